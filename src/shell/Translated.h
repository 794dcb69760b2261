// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The window's text in the user's language, as UTF-8; the English text while no translation is
// loaded (tests, the command line). Each text is a whole sentence with %1, %2... for the paths
// and values, so that a translation may put them where its language wants them.
std::string Translated(const char* context, const char* text);

// text with %1 ... %9 replaced by values[0] ... values[8], in one pass: a value is copied byte for
// byte (a path need not be UTF-8) and never read for markers of its own. A marker without a value
// stays as it is.
std::string Filled(std::string_view text, const std::vector<std::string>& values);
