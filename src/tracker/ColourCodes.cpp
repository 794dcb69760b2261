// SPDX-License-Identifier: MIT
#include "ColourCodes.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "MetaLine.h"
#include "Text.h"
#include "TrackerText.h"

// Sorting and dropping duplicates lets contains() binary-search the vector, while codes 0 to 1023
// are also marked in the bitset for a direct lookup; a negative code lives only in the vector.
ColourCodes::ColourCodes(std::vector<long> codes) : codes_(std::move(codes))
{
    std::sort(codes_.begin(), codes_.end());
    codes_.erase(std::unique(codes_.begin(), codes_.end()), codes_.end());
    for (const auto code : codes_)
        if (code >= 0 && code < SmallCodes)
            small_.set(static_cast<std::size_t>(code));
}

namespace {
constexpr long MaxRange = 100000; // a range that long is a typing error, not a list
} // namespace

std::optional<ColourCodes> ReadColourRanges(std::string_view text)
{
    std::vector<long> codes;
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto skipSeparators = [&] {
        while (p < end && (*p == ',' || IsTrimmed(*p)))
            ++p;
    };
    // Each item is one number or a "first-last" range, and any run of commas and blanks separates
    // items: "0-2, 5" gives 0, 1, 2 and 5.
    for (skipSeparators(); p < end; skipSeparators()) {
        long first = 0, last = 0;
        auto read = std::from_chars(p, end, first);
        if (read.ec != std::errc())
            return std::nullopt;
        last = first;
        // A range that runs backwards, such as "3-1", or spans more than MaxRange codes makes the
        // whole text unreadable.
        if (read.ptr < end && *read.ptr == '-') {
            read = std::from_chars(read.ptr + 1, end, last);
            if (read.ec != std::errc() || last < first || last - first > MaxRange)
                return std::nullopt;
        }
        // Ranges are expanded code by code, and overlaps such as "0-5,3" are merged by the
        // constructor.
        for (long code = first; code <= last; ++code)
            codes.push_back(code);
        p = read.ptr;
        // A number must be followed by a separator or the end, so "12x" is rejected rather than
        // read as 12.
        if (p < end && *p != ',' && !IsTrimmed(*p))
            return std::nullopt;
    }
    // A text of only separators, or an empty one, has no codes and gives none.
    if (codes.empty())
        return std::nullopt;
    return ColourCodes(std::move(codes));
}

std::optional<ColourCodes> ReadLDConfig(std::string_view text)
{
    // Bytes that are not valid UTF-8 are converted from Latin-1 before the lines are read.
    const auto utf8 = IsValidUtf8(text) ? std::string(text) : Latin1ToUtf8(text);
    std::vector<long> codes;
    TrackerLines lines(utf8);
    std::string buffer;
    for (TrackerLine line; lines.next(line);) {
        // The "0 !COLOUR " prefix is tested on the collapsed form of each line, built in a buffer
        // reused for every line.
        const auto collapsed = CollapseBlanks(line.text, buffer);
        if (collapsed.starts_with("0 !COLOUR "))
            if (const auto code = ColourDefinitionCode(collapsed))
                codes.push_back(*code);
    }
    if (codes.empty())
        return std::nullopt;
    return ColourCodes(std::move(codes));
}
