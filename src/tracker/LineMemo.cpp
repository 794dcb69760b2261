// SPDX-License-Identifier: MIT
#include "LineMemo.h"

#include <algorithm>

#include "Findings.h"
#include "LineChecks.h"
#include "SharedBytes.h"

namespace {

// Where the text the Tracker keeps once trimmed starts and ends: the line it starts on is its
// line 1, and the one it ends in loses the blanks and NULs after it.
std::pair<std::size_t, std::size_t> contentBounds(std::string_view text)
{
    std::size_t first = 0, last = text.size();
    while (first < last && IsTrimmed(text[first]))
        ++first;
    while (last > first && IsTrimmed(text[last - 1]))
        --last;
    return {first, last};
}

int countLines(std::string_view text)
{
    TrackerLines lines(text);
    int count = 0;
    for (TrackerLine line; lines.next(line);)
        count = line.number;
    return count;
}

// A line break is at most three bytes (U+2028): a line whose break before it lies wholly in the
// shared end starts a line in both texts, and so does every line after it.
constexpr std::size_t LongestBreak = 3;

bool byLine(const TrackerFinding& finding, int line) { return finding.line < line; }

} // namespace

bool LineMemo::begin(std::string_view text, const LinePart& part)
{
    next_ = Memory{};
    next_.colours = part.colours;
    next_.name = part.name;
    next_.stickerShortcut = part.stickerShortcut;
    next_.bounds = contentBounds(text);
    newSize_ = text.size();
    prefix_ = suffix_ = 0;
    if (!last_.valid || last_.colours != part.colours || last_.name != part.name ||
        last_.stickerShortcut != part.stickerShortcut)
        return false;
    const std::string_view old = last_.text();
    const auto shortest = std::min(old.size(), text.size());
    prefix_ = SharedStart(text, old, shortest);
    suffix_ = SharedEnd(text, old, shortest - prefix_);
    if (suffix_ > LongestBreak)
        next_.lineCount = lineCountSharingRest(text);
    return prefix_ > 0 || suffix_ > LongestBreak;
}

int LineMemo::lineCountSharingRest(std::string_view text) const
{
    // The lines from the first the rest of which the texts share are the same lines in both: the
    // texts differ in their counts by as many lines as they do up to it. A repair of the header
    // counts the header's lines rather than the whole of a large body.
    TrackerLines lines(text);
    std::size_t start = 0;
    for (TrackerLine line; lines.next(line); start = lines.offset()) {
        if (!sharesRest(start))
            continue;
        const auto old = last_.text();
        const auto oldStart = start - text.size() + old.size();
        TrackerLines oldLines(old);
        std::size_t oldAt = 0;
        for (TrackerLine oldLine; oldAt <= oldStart && oldLines.next(oldLine); oldAt = oldLines.offset())
            if (oldAt == oldStart)
                return last_.lineCount + line.number - oldLine.number;
        break;
    }
    return countLines(text);
}

int LineMemo::oldLineOf(int number, std::size_t start, std::size_t end) const
{
    // The Tracker's line 1 takes any meta line: it is checked anew, and no line is taken for one
    // that was line 1.
    if (start <= next_.bounds.first)
        return 0;
    const auto [oldFirst, oldLast] = last_.bounds;
    // An old line cut short by the end of the text the Tracker keeps may have been one it empties
    // and passes over, of which nothing is noted; in the shared end both lines are cut alike.
    if (end <= prefix_ && end < newSize_)
        return start > oldFirst && end <= oldLast ? number : 0;
    return 0;
}

bool LineMemo::sharesRest(std::size_t start) const
{
    // Not the Tracker's line 1 in either text; its break before it is the same in both.
    return start > next_.bounds.first && start >= newSize_ - suffix_ + LongestBreak &&
           start - newSize_ + last_.text().size() > last_.bounds.first;
}

int LineMemo::recallRest(int number, Findings& findings, Said& said)
{
    const int shift = next_.lineCount - last_.lineCount;
    const int old = number - shift;
    for (auto finding = std::lower_bound(last_.findings.begin(), last_.findings.end(), old, byLine);
         finding != last_.findings.end(); ++finding)
        findings.repeat(*finding, finding->line + shift);
    const auto noteRest = [&](const std::vector<int>& lines, std::vector<int>& noted) {
        const auto from = std::lower_bound(lines.begin(), lines.end(), old);
        for (auto line = from; line != lines.end(); ++line)
            noted.push_back(*line + shift);
        return from != lines.end();
    };
    said.placesItself = noteRest(last_.placesItself, next_.placesItself);
    said.stickerInColour = noteRest(last_.stickerInColour, next_.stickerInColour);
    return next_.lineCount;
}

bool LineMemo::recall(const TrackerLine& line, std::size_t start, std::size_t end, Findings& findings, Said& said) const
{
    const int old = oldLineOf(line.number, start, end);
    if (old == 0)
        return false;
    const auto from = std::lower_bound(last_.findings.begin(), last_.findings.end(), old, byLine);
    for (auto finding = from; finding != last_.findings.end() && finding->line == old; ++finding)
        findings.repeat(*finding, line.number);
    said.placesItself = std::binary_search(last_.placesItself.begin(), last_.placesItself.end(), old);
    said.stickerInColour = std::binary_search(last_.stickerInColour.begin(), last_.stickerInColour.end(), old);
    return true;
}

void LineMemo::note(const TrackerLine& line, const Said& said)
{
    if (said.placesItself)
        next_.placesItself.push_back(line.number);
    if (said.stickerInColour)
        next_.stickerInColour.push_back(line.number);
}

void LineMemo::end(std::string_view text, int lineCount, std::span<const TrackerFinding> lineFindings)
{
    last_ = Memory{}; // let go before the copies below, not beside them
    // Same bytes in the same place: the text the caller keeps, and no copy of it is needed.
    next_.isKept = text.data() == kept_.data() && text.size() == kept_.size();
    if (next_.isKept)
        next_.kept = text;
    else
        next_.copy.assign(text);
    next_.findings.assign(lineFindings.begin(), lineFindings.end());
    next_.lineCount = lineCount;
    next_.valid = true;
    last_ = std::move(next_);
    next_ = Memory{};
}

void LineMemo::takeText(std::string&& text)
{
    kept_ = {};
    if (!last_.isKept || last_.kept.data() != text.data())
        return;
    // A short text lives in the string itself and moves: the memo reads its own string from now on.
    last_.copy = std::move(text);
    last_.isKept = false;
}
