// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// A message's JSON as a tree, as nlohmann-json's parse makes it, but with each text moved from
// the parser into the tree rather than copied: the text of a document a message carries may be
// tens of megabytes, which a copy would hold twice for a moment. Such a text is decoded in the
// room of the message, which is taken. nullopt when it is not JSON.
std::optional<nlohmann::json> ParseJsonTree(std::string text);
