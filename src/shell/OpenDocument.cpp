// SPDX-License-Identifier: MIT
#include "OpenDocument.h"

#include "DescriptionTabs.h"
#include "ParseProgress.h"
#include "Parser.h"
#include "Paths.h"

// PartName comes from DateiNurName, which reports a blank path through dialogs and then leaves
// PartName empty. Clearing FileChanged marks the freshly opened file as unedited.
void TakeFileToOpen(HeaderData& header, const std::string& path, Dialogs& dialogs)
{
    header.FilePath = path;
    header.PartName = DateiNurName(path, dialogs);
    header.FileFolder = DateiNurPfad(path);
    header.FileLoaded = true;
    header.FileChanged = false;
}

// The real name is copied from the parsed record before the TAB removal, and the function returns
// the result of that removal.
bool FinishOpenedRecord(HeaderData& header, Dialogs& dialogs)
{
    header.AuthorRealName = header.ParsedRealName;
    return RemoveDescriptionTabs(header, dialogs);
}

// Loading stays set across the reset, the path, the parse and the finish, and is cleared only
// after all four. The result of FinishOpenedRecord is not used here.
void OpenPartFileBytes(HeaderData& header, const std::string& path, std::string_view bytes, Dialogs& dialogs,
                       ParseProgress& progress)
{
    header.Loading = true;
    ResetHeaderRecord(header);
    TakeFileToOpen(header, path, dialogs);
    ParsePartFileBytes(header, bytes, dialogs, progress);
    FinishOpenedRecord(header, dialogs);
    header.Loading = false;
}
