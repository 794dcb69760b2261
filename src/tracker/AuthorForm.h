// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// "Real Name [username]", either part alone accepted: a real name without "[" or "]" that ends
// in no blank, blanks, and a user name of letters, digits, "_", "." and "-" in brackets; a line
// feed may end it.
bool IsWellFormedAuthor(const QString& author);
