// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <unistd.h>

#include "Framing.h"
#include "JsonText.h"
#include "JsonTree.h"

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

// A document's text, too large to copy, and the message read with its last bytes both arrive whole.
TEST(Framing, ALargeMessageAndTheOneAfterItArriveWhole)
{
    const std::string large = "\"" + std::string(std::size_t{1} << 20, 'x') + "\"", small = "{\"next\":1}";
    const auto framed = [](const std::string& body) {
        return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    // A file, not a pipe: each read takes all it asks for, so the last read of the large message
    // takes the next one with it.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    ASSERT_NE(file, nullptr);
    const auto bytes = framed(large) + framed(small);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file.get()), bytes.size());
    std::fflush(file.get());
    ::lseek(::fileno(file.get()), 0, SEEK_SET);
    MessageReader in(::fileno(file.get()));
    EXPECT_TRUE(in.next().body == large);
    EXPECT_EQ(in.next().body, small);
    EXPECT_EQ(in.next().status, MessageReader::Status::End);
}

// A message's tree is the one nlohmann-json's parse makes; what is not JSON has none.
TEST(JsonTree, IsTheTreeOfTheParse)
{
    const char* messages[] = {
        R"({"jsonrpc":"2.0","id":3,"method":"textDocument/didOpen","params":{"textDocument":)"
        R"({"uri":"file:///p/3001.dat","text":"0 Brick\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat","version":1}}})",
        R"({"list":[1,-2,3.5e2,true,false,null,"s",[],{},[{"a":[{"b":"c"},[]]}],18446744073709551615],"k":{}})",
        R"({"twice":1,"twice":[2]})",
        R"([[[]],{"a":{"b":{}}}])",
        R"("just a text")",
        "42",
    };
    for (const char* message : messages) {
        const auto tree = ParseJsonTree(message);
        ASSERT_TRUE(tree.has_value()) << message;
        EXPECT_EQ(*tree, nlohmann::json::parse(message)) << message;
    }
    for (const char* broken : {"", "{", R"({"a":1,})", "[1] 2", "\"\xC3\"", "{\"a\" 1}"})
        EXPECT_FALSE(ParseJsonTree(broken).has_value()) << broken;
}

// A document's text of megabytes makes the same tree too, whatever its escapes, wherever it stands
// among the other texts; one the parser refuses is refused.
TEST(JsonTree, IsTheTreeOfTheParseWithADocumentsText)
{
    std::string text;
    while (text.size() < (std::size_t{1} << 20))
        text += R"(0 \"Brick\" \\ 1\/2 \b\f\n\r\t caf)"
                "\xC3\xA9 \xE2\x82\xAC\\r\\n";
    const auto message = [&text](std::string_view inside) {
        return R"({"uri":"file:///p/3001.dat","a":["x",")" + text + std::string(inside) +
               R"("],"text":"y","version":1})";
    };
    for (const char* inside : {"", R"(\u00e9\ud83d\ude00)", "\\\\"}) {
        const auto tree = ParseJsonTree(message(inside));
        ASSERT_TRUE(tree.has_value()) << inside;
        EXPECT_EQ(*tree, nlohmann::json::parse(message(inside))) << inside;
    }
    const auto asKey = "{\"" + text + R"(":1,"b":"c"})";
    EXPECT_EQ(ParseJsonTree(asKey), nlohmann::json::parse(asKey));
    for (const char* broken : {"\x01", "\xC3", "\xED\xA0\x80", R"(\x)", R"(\u12)", R"(\ud800)", "\\"})
        EXPECT_FALSE(ParseJsonTree(message(broken)).has_value()) << broken;
}
