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
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += Hex[(c >> 4) & 0xF];
                out += Hex[c & 0xF];
            } else
                out += c;
        }
    }
    out += '"';
}
