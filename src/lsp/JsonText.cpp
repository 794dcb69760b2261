// SPDX-License-Identifier: MIT
#include "JsonText.h"

#include <nlohmann/json.hpp>

#include "Text.h"

void AppendJsonString(std::string& out, std::string_view text)
{
    if (!IsValidUtf8(text)) {
        // Rare: the library's replacement decides where each invalid sequence ends.
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    // Most of a message is plain characters: they go in runs, the few to escape one by one.
    std::size_t run = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20)
            continue;
        out.append(text.substr(run, at - run));
        run = at + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += Hex[(c >> 4) & 0xF];
            out += Hex[c & 0xF];
        }
    }
    out.append(text.substr(run));
    out += '"';
}
