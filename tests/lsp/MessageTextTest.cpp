// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>
#include <unistd.h>

#include "Framing.h"
#include "JsonText.h"

namespace {

std::string jsonString(std::string_view text)
{
    std::string out;
    AppendJsonString(out, text);
    return out;
}

std::string dumped(const std::string& text)
{
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

// The diagnostics' text says what the server's other messages say of the same string.
TEST(JsonText, EscapesAsTheOtherMessagesAndReplacesInvalidUtf8)
{
    EXPECT_EQ(jsonString("say \"hi\" \\ now"), R"("say \"hi\" \\ now")");
    EXPECT_EQ(jsonString("a\tb\r\nc\x01\x1f\x7f"), "\"a\\tb\\r\\nc\\u0001\\u001f\x7f\"");
    const std::string texts[] = {
        "",
        "The number \"0.50\" ends in a needless zero.",
        std::string("\b\f\x00\x10 end", 7),
        "caf\xC3\xA9 \xF0\x9F\x98\x80",           // valid: kept as it is
        "bad \xC3 end",                           // a lead byte without its follower
        "bad \xE2\x82 and \xFF\xFE and \xC0\xAF", // cut short, never valid, overlong
    };
    for (const auto& text : texts)
        EXPECT_EQ(jsonString(text), dumped(text)) << text;
    EXPECT_EQ(nlohmann::json::parse(jsonString("bad \xC3 end")), "bad \xEF\xBF\xBD end");
}

// A body made in pieces arrives as one message, small or larger than the server holds whole.
TEST(Framing, PiecesArriveAsOneMessage)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string large;
    for (int k = 0; large.size() <= (std::size_t{17} << 20); ++k)
        large += "{\"piece\":" + std::to_string(k) + "}" + std::string(static_cast<std::size_t>(k % 300), ' ');
    const std::string pieces[] = {"{\"small\":", "1}"};
    std::thread writer([&] {
        MessageWriter out(ends[1]);
        out.send([&pieces](const auto& write) {
            for (const auto& piece : pieces)
                write(piece);
        });
        // Pieces of every size, one larger than a write, beside the many small ones.
        out.send([&large](const auto& write) {
            const std::string_view text(large);
            std::size_t at = 0;
            for (std::size_t size = 1; at + size < text.size() - 10; at += size, size = size * 7 % 100003 + 1)
                write(text.substr(at, size));
            write(text.substr(at, text.size() - 10 - at));
            write(text.substr(text.size() - 10)); // the last piece: a small one
        });
        ::close(ends[1]);
    });
    MessageReader in(ends[0]);
    EXPECT_EQ(in.next().body, "{\"small\":1}");
    const auto read = in.next();
    EXPECT_EQ(read.status, MessageReader::Status::Message);
    EXPECT_TRUE(read.body == large) << read.body.size() << " bytes, not " << large.size();
    EXPECT_EQ(in.next().status, MessageReader::Status::End);
    writer.join();
    ::close(ends[0]);
}
