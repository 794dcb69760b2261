// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Whether a file name (with or without its folder and ".dat", in any letter case) is a pattern's
// name. It ends in a suffix of pattern tokens ("p" and two to four characters), maybe with colour
// or flex tokens ("c01", "d01", "k01") and a trailing "-f" token. The suffix is the leftmost tail
// made of such tokens in their loose form; it must then read in the strict form, and its last
// token (before "-f") must be a pattern token. So "3626bpx1", "973p37", "4073pc01" ("pc01": p, a
// c/d, a character, a character up to "l") and "3001p1234" are patterns; "22385p026" ("p02" then
// a lone "6"), "3002p18b" and "3001p01c01" (ends in "c01") are not.
bool IsPatternName(const QString& fileName);
