// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <span>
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

// A line that English-speaking code composed, in the window's language: its translation when the
// whole line is a text of context, else the first of sentences whose words around %1, %2...
// match it, translated, with the values it held filled in (each through valueWords first, when
// given). A line that matches nothing stays as it is.
std::string TranslatedLine(const char* context, std::span<const char* const> sentences, const std::string& line,
                           const std::function<std::string(const std::string&)>& valueWords = nullptr);
