// SPDX-License-Identifier: MIT
#include "ConsoleDialogs.h"

#include <cstdint>
#include <cstring>

#include "LineEnds.h"

ConsoleDialogs::ConsoleDialogs(std::ostream& err, Answerer answerer) : err_(err), answerer_(std::move(answerer)) {}

Answer ConsoleDialogs::message(const MessageBox& box)
{
    lastMessage_ = box.text;
    lastTitle_ = box.title;
    if (box.buttons != Buttons::Ok && answerer_)
        return answerer_(box);
    // A text that names the file itself is not prefixed with it a second time.
    const auto line = OneLine(box.text);
    err_ << (line.starts_with(currentFile_ + ": ") ? "" : currentFile_ + ": ") << line << '\n';
    return box.buttons == Buttons::Ok ? Answer::Ok : box.defaultButton;
}

std::string ConsoleDialogs::input(const std::string& /*prompt*/, const std::string& /*title*/,
                                  const std::string& /*defaultText*/)
{
    return {};
}

std::optional<std::string> ConsoleDialogs::openFile(const OpenFileRequest& /*request*/) { return std::nullopt; }

void ConsoleDialogs::setCurrentFile(const std::string& path) { currentFile_ = ShownText(path); }

namespace {

// Whether one of the eight bytes of word is a control character (below 0x20, or 0x7F). Exact as
// to whether there is one, not as to where.
bool mayHoldControl(std::uint64_t word)
{
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    const auto below = (word - ones * 0x20) & ~word;
    const auto deletes = word ^ (ones * 0x7F);
    const auto zeros = (deletes - ones) & ~deletes;
    return ((below | zeros) & highs) != 0;
}

} // namespace

void AppendShownText(std::string& shown, std::string_view text)
{
    const auto plain = [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code >= 0x20 && code != 0x7F;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Runs of plain bytes, most of a text, are passed eight at a time and copied whole.
        auto end = at;
        for (std::uint64_t word; end + sizeof word <= text.size(); end += sizeof word) {
            std::memcpy(&word, text.data() + end, sizeof word);
            if (mayHoldControl(word))
                break;
        }
        while (end < text.size() && plain(text[end]))
            ++end;
        shown.append(text.substr(at, end - at));
        if ((at = end) == text.size())
            break;
        const char c = text[at];
        const auto code = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r' || c == '\t')
            shown += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        else {
            constexpr char Hex[] = "0123456789abcdef";
            shown += "\\x";
            shown += Hex[code >> 4];
            shown += Hex[code & 0xF];
        }
    }
}

std::string ShownText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    AppendShownText(shown, text);
    return shown;
}

std::string QuotedText(std::string_view text)
{
    // Appended front to back: a quote put before the shown text would move all of it.
    std::string quoted = "'";
    AppendShownText(quoted, text);
    quoted += '\'';
    return quoted;
}

std::string OneLine(const std::string& text) { return ShownText(ReplaceAll(text, "\r\n", "; ")); }
