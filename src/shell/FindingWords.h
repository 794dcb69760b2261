// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A finding of the Parts Tracker's rules, or the reason a repair is left undone, in the window's
// language. The checks write English for the command line, whose output scripts read; the window
// recognises each sentence by its words and puts its values (names, numbers, quoted lines) into
// the translated sentence as they stand.
std::string FindingInWindowLanguage(const std::string& text);
