// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string_view>

// "0 !HISTORY YYYY-MM-DD [user] comment" or "{Real Name}" for the user; blanks of any width,
// Unicode blanks and digits included.
bool IsHistoryLine(const QString& line);
// The same for a line of UTF-8 text.
bool IsHistoryLine(std::string_view utf8Line);
