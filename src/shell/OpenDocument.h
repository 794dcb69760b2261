// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "HeaderData.h"

class Dialogs;
class ParseProgress;

// Takes path as the file being opened: FilePath, PartName and FileFolder from it, FileLoaded on,
// FileChanged off. Does not look at the disk.
void TakeFileToOpen(HeaderData& header, const std::string& path, Dialogs& dialogs);

// What the window does to the record once the parse has filled it: the real name box takes the
// parsed name, and TABs leave the description. True when TABs were removed.
bool FinishOpenedRecord(HeaderData& header, Dialogs& dialogs);

// Opens part-file bytes already read the way the Open command opens a file, without a window:
// reset, take the path, parse, finish. Used by the command-line tool and the language server. The
// bytes stay as they are, their owner's: the body is copied out of them.
void OpenPartFileBytes(HeaderData& header, const std::string& path, std::string_view bytes, Dialogs& dialogs,
                       ParseProgress& progress);
