// SPDX-License-Identifier: MIT
#include "Documents.h"

#include <algorithm>

namespace {

// Value of one hex digit of either case, or -1 for any other byte.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 maps ASCII 'A' to 'F' onto 'a' to 'f' (0x41 'A' becomes 0x61 'a', value
    // 10); any other byte fails the range test below.
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace

const LineIndex& Document::lines() const
{
    // Built from the current text; change resets it after each change, so the next call builds it
    // anew.
    if (!lines_)
        lines_ = std::make_unique<LineIndex>(*text_);
    return *lines_;
}

Document Document::frozen() const
{
    // The copy starts without a line index: its first lines() builds its own, so the two never
    // share the mutable index.
    Document copy;
    copy.uri = uri;
    copy.path = path;
    copy.version = version;
    copy.text_ = text_; // a change copies the text while it is shared
    return copy;
}

std::optional<std::string> PathOfUri(std::string_view uri)
{
    constexpr std::string_view scheme = "file://";
    if (!uri.starts_with(scheme))
        return std::nullopt;
    uri.remove_prefix(scheme.size());
    if (!uri.starts_with('/')) // file://host/path: only this machine's files are read
        return std::nullopt;
    std::string path;
    for (std::size_t k = 0; k < uri.size(); ++k) {
        // Only a % followed by two hex digits is decoded; any other % stays as it is, so "/a%20b"
        // gives "/a b" and "/50%" stays "/50%".
        if (uri[k] == '%' && k + 2 < uri.size() && hexValue(uri[k + 1]) >= 0 && hexValue(uri[k + 2]) >= 0) {
            path += static_cast<char>(hexValue(uri[k + 1]) * 16 + hexValue(uri[k + 2]));
            k += 2;
        } else
            path += uri[k];
    }
    return path;
}

Document& Documents::open(const std::string& uri, std::string text, long long version)
{
    // operator[] reuses the entry of a uri opened already: its text, version and line index are
    // all replaced.
    auto& document = documents_[uri];
    document.uri = uri;
    document.path = PathOfUri(uri).value_or("");
    document.text_ = std::make_shared<std::string>(std::move(text));
    document.version = version;
    document.lines_.reset();
    return document;
}

bool Documents::change(const std::string& uri, long long version, const std::vector<TextChange>& changes,
                       PositionEncoding encoding)
{
    auto* document = find(uri);
    if (document == nullptr)
        return false;
    // A check may still read the text as it was.
    if (document->text_.use_count() > 1)
        document->text_ = std::make_shared<std::string>(*document->text_);
    auto& text = *document->text_;
    for (const auto& change : changes) {
        if (!change.range) {
            text = change.text;
        } else {
            const auto& lines = document->lines();
            const auto from = lines.offsetOf(text, change.range->first, encoding);
            // A range whose end lies before its start is taken as empty, so the change is inserted
            // at the start.
            const auto to = std::max(from, lines.offsetOf(text, change.range->second, encoding));
            text.replace(from, to - from, change.text);
        }
        // Reset after every change, not once at the end, because each next range counts in the
        // text this one left.
        document->lines_.reset();
    }
    document->version = version;
    return true;
}

Document* Documents::find(const std::string& uri)
{
    const auto found = documents_.find(uri);
    // The pointer stays valid until the uri is closed, since std::map does not move its elements.
    return found == documents_.end() ? nullptr : &found->second;
}
