// SPDX-License-Identifier: MIT
#include "JsonTree.h"

#include <optional>
#include <utility>
#include <vector>

#include "Text.h"

namespace {

using Json = nlohmann::json;

// A text of a message this long is a document's. The parser would build it a byte at a time, in a
// buffer of its own and again in a record of the token it reads, both growing by copies: three
// times the document for a moment. It is decoded instead where it stands in the message.
constexpr std::size_t LongText = std::size_t{1} << 20;

// The closing quote of the string literal whose opening quote stands at open; npos when it has none.
std::size_t closingQuote(std::string_view json, std::size_t open)
{
    for (auto at = open + 1; at < json.size(); ++at) {
        if (json[at] == '"')
            return at;
        if (json[at] == '\\')
            ++at; // the escaped byte
    }
    return std::string_view::npos;
}

// What follows a backslash in a literal, and the byte it stands for.
constexpr std::string_view Escaped = "\"\\/bfnrt", Meant = "\"\\/\b\f\n\r\t";

// Whether the contents of a literal are a text the parser takes, and take no more than dropping each
// backslash and giving the byte it escapes its meaning: a code point given by number is the parser's.
bool decodesSimply(std::string_view contents)
{
    for (std::size_t at = 0; at < contents.size(); ++at) {
        if (static_cast<unsigned char>(contents[at]) < 0x20)
            return false; // the parser refuses control characters
        if (contents[at] == '\\' && (++at == contents.size() || Escaped.find(contents[at]) == Escaped.npos))
            return false;
    }
    return IsValidUtf8(contents);
}

// Decodes contents as decodesSimply allows, in their own room: the text is never longer.
void decodeInPlace(std::string& contents)
{
    std::size_t kept = 0;
    for (std::size_t at = 0; at < contents.size(); ++at) {
        if (contents[at] == '\\')
            contents[kept++] = Meant[Escaped.find(contents[++at])];
        else
            contents[kept++] = contents[at];
    }
    contents.resize(kept);
}

// The quotes around the first literal of json with LongText bytes or more that decodesSimply, and
// the number of literals, keys and values alike, before it.
struct Literal {
    std::size_t open, close, ordinal;
};
std::optional<Literal> longLiteral(std::string_view json)
{
    std::size_t ordinal = 0;
    for (auto open = json.find('"'); open != json.npos; ++ordinal) {
        const auto close = closingQuote(json, open);
        if (close == json.npos)
            return std::nullopt;
        if (close - open > LongText && decodesSimply(json.substr(open + 1, close - open - 1)))
            return Literal{open, close, ordinal};
        open = json.find('"', close + 1);
    }
    return std::nullopt;
}

// Builds the tree from nlohmann-json's events. The arrays and objects open are pointed to: no
// element is added beside an open one, so none moves while it is open.
class TreeBuilder {
public:
    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Json::number_integer_t value) { return put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return put(value); }
    bool string(Json::string_t& value) { return put(std::move(textOf(value))); }
    bool binary(Json::binary_t& value) { return put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(Json::string_t& name)
    {
        key_ = std::move(textOf(name));
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    Json take() { return std::move(root_); }
    // The literal of the ordinal (from 0) stands for text, which the message held there.
    void decodedAlready(std::size_t ordinal, std::string text)
    {
        longOrdinal_ = ordinal;
        longText_ = std::move(text);
    }

private:
    Json::string_t& textOf(Json::string_t& parsed) { return literals_++ == longOrdinal_ ? longText_ : parsed; }
    Json* place(Json value)
    {
        if (open_.empty())
            return &(root_ = std::move(value));
        auto& parent = *open_.back();
        if (parent.is_object())
            return &(parent[key_] = std::move(value));
        parent.push_back(std::move(value));
        return &parent.back();
    }
    bool put(Json value)
    {
        place(std::move(value));
        return true;
    }
    bool open(Json container)
    {
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close()
    {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Json*> open_;
    Json::string_t key_;
    std::size_t literals_ = 0, longOrdinal_ = std::string::npos;
    std::string longText_;
};

} // namespace

std::optional<Json> ParseJsonTree(std::string text)
{
    TreeBuilder builder;
    if (const auto literal = longLiteral(text)) {
        // The message keeps an empty literal in its place; the text keeps the message's room.
        auto rest = text.substr(0, literal->open + 1) + text.substr(literal->close);
        text.erase(literal->close);
        text.erase(0, literal->open + 1);
        decodeInPlace(text);
        text.shrink_to_fit(); // held as long as the document: without the room of its escapes
        builder.decodedAlready(literal->ordinal, std::move(text));
        text = std::move(rest);
    }
    if (!Json::sax_parse(text, &builder))
        return std::nullopt;
    return builder.take();
}
