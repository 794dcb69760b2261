// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "FileRepairs.h"

// The changes from before to after as "diff -u" shows them (three lines of context, lines ending
// at LF, a CR kept in its line), headed "--- from" and "+++ to". Empty when the two are equal. Past
// some thousands of differing lines the changed stretch is shown as one replacement instead of the
// shortest one.
// before and after may be stretches of whole lines of two texts, linesBefore lines after their
// start, as EditedStretch gives them.
std::string UnifiedDiff(std::string_view before, std::string_view after, const std::string& from, const std::string& to,
                        std::size_t linesBefore = 0);

// A stretch of whole lines of a text and the same stretch with edits made (edits as ApplyEdits takes
// them), holding every edit and the lines of context a diff shows around them: their diff, told the
// lines before them, is that of the whole texts, and they are equal when the edits change nothing.
// A large part repaired in a few lines is neither copied whole nor compared byte for byte.
struct EditedStretch {
    std::string_view before;
    std::string after;
    std::size_t linesBefore = 0;
};
EditedStretch StretchOfEdits(std::string_view text, const std::vector<TextEdit>& edits);
