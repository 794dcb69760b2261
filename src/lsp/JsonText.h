// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// JSON written as text, for the messages too large to build as a tree first (a part's thousands
// of diagnostics): the same text nlohmann-json's dump gives the server's other messages.

// Appends text as a JSON string, quotes included. Control characters, quotes and backslashes are
// escaped, every other character kept; each invalid UTF-8 sequence becomes U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);
