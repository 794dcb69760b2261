// SPDX-License-Identifier: MIT
#include "LineEnds.h"

#include <cstring>

#include "Text.h"

bool IsUnixLineEnd(std::string_view text)
{
    // The first line as the line reader returns it ends at the first CR: it holds an LF when one
    // comes before any CR. Both are looked for only up to the first LF, which a file with either
    // kind of line end has within its first line, where the reader would read a whole LF file.
    const auto lf = text.find('\n');
    return lf != std::string_view::npos && text.substr(0, lf).find('\r') == std::string_view::npos;
}

namespace {

// Moves text[start, end) so that it ends at target (target >= end), returning its new start.
std::size_t moveBack(std::string& text, std::size_t start, std::size_t end, std::size_t target)
{
    const auto length = end - start;
    std::memmove(text.data() + target - length, text.data() + start, length);
    return target - length;
}

// The last byte before end that is c, or npos: memrchr reads a word at a time where rfind reads
// byte by byte, and a Unix file has a line end to find every few dozen bytes.
std::size_t lastBefore(const std::string& text, char c, std::size_t end)
{
    const auto* found = static_cast<const char*>(memrchr(text.data(), c, end));
    return found == nullptr ? std::string::npos : static_cast<std::size_t>(found - text.data());
}

} // namespace

// Both conversions below work from the end of the text toward its start, so that a byte is read
// before anything is written over it.
void LfToCrLf(std::string& text)
{
    std::size_t bareLfs = 0;
    for (auto lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf + 1))
        bareLfs += lf == 0 || text[lf - 1] != '\r';
    auto end = text.size();
    text.resize(text.size() + bareLfs);
    auto target = text.size();
    while (target > end) {
        const auto lf = lastBefore(text, '\n', end);
        target = moveBack(text, lf, end, target);
        end = lf;
        if (lf == 0 || text[lf - 1] != '\r')
            text[--target] = '\r';
    }
}

void AppendWithCrLf(std::string& out, std::string_view text)
{
    std::size_t from = 0;
    for (auto at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', from)) {
        out.append(text.substr(from, at - from));
        out.append(at == 0 || text[at - 1] != '\r' ? CrLf : "\n");
        from = at + 1;
    }
    out.append(text.substr(from));
}

void WidenLoneCrs(std::string& text, std::size_t from, std::size_t gap)
{
    const auto size = text.size();
    const auto loneAt = [&text, size](std::size_t cr) { return cr + 1 == size || text[cr + 1] != '\n'; };
    std::size_t loneCrs = 0;
    for (auto cr = text.find('\r', from); cr != std::string::npos; cr = text.find('\r', cr + 1))
        loneCrs += loneAt(cr);
    text.resize(size + gap + loneCrs);
    auto target = text.size();
    auto end = size;
    auto searchEnd = size; // the CRs below this position are still to be moved
    while (end > from) {
        const auto cr = searchEnd > from ? lastBefore(text, '\r', searchEnd) : std::string::npos;
        const bool atCr = cr != std::string::npos && cr >= from;
        const bool lone = atCr && loneAt(cr);
        const auto start = atCr ? cr + 1 : from;
        target = moveBack(text, start, end, target);
        end = start;
        searchEnd = atCr ? cr : from;
        if (lone)
            text[--target] = '\n';
    }
}

std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement)
{
    if (search.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t copiedUpTo = 0;
    for (auto found = text.find(search); found != std::string_view::npos; found = text.find(search, copiedUpTo)) {
        result.append(text, copiedUpTo, found - copiedUpTo);
        result.append(replacement);
        copiedUpTo = found + search.size();
    }
    result.append(text, copiedUpTo);
    return result;
}
