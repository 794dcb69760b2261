// SPDX-License-Identifier: MIT
#include "UnifiedDiff.h"

#include <algorithm>
#include <vector>

#include "SharedBytes.h"

namespace {

using Lines = std::vector<std::string_view>;

Lines linesOf(std::string_view text)
{
    Lines lines;
    // Room for lines of twenty bytes or more, as good as all are: one pass over the text.
    lines.reserve(text.size() / 20 + 1);
    for (std::size_t start = 0; start < text.size();) {
        const auto end = std::min(text.find('\n', start), text.size() - 1) + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// The LFs in text, found by memchr: a byte at a time costs more on long stretches.
std::size_t lineFeeds(std::string_view text)
{
    std::size_t count = 0;
    for (auto at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        ++count;
    return count;
}

enum class Op { Keep, Remove, Add };

// Myers' search for the shortest edit script: row d holds, for each diagonal k = x - y from -d to
// d, the furthest x that d added or removed lines reach. The rows lie one after the other in one
// vector, row d from d * d on, so that a search grows one allocation rather than making one a row.
class Trace {
public:
    // Room for the rows of a search of up to SmallSteps steps, which most diffs of a repair need.
    Trace() { xs_.reserve(SmallSteps * SmallSteps); }

    long at(long d, long k) const { return xs_[index(d, k)]; }
    long steps() const { return steps_ - 1; }
    // Step d on diagonal k came down from k + 1 (a line added) rather than across from k - 1 (removed).
    bool cameDown(long d, long k) const { return k == -d || (k != d && at(d - 1, k - 1) < at(d - 1, k + 1)); }

    // False when the ends lie more than maxSteps apart.
    template <typename Same>
    bool search(long n, long m, long maxSteps, Same same)
    {
        for (long d = 0; d <= std::min(n + m, maxSteps); ++d) {
            xs_.resize(static_cast<std::size_t>((d + 1) * (d + 1)));
            steps_ = d + 1;
            bool reached = false;
            for (long k = -d; k <= d; k += 2) {
                long x = d == 0 ? 0 : cameDown(d, k) ? at(d - 1, k + 1) : at(d - 1, k - 1) + 1;
                while (x < n && x - k < m && same(x, x - k))
                    ++x;
                xs_[index(d, k)] = x;
                reached = reached || (x >= n && x - k >= m);
            }
            if (reached)
                return true;
        }
        return false;
    }

    // The path from the end back to the start, as operations in their forward order, after script's:
    // walked backwards, then turned round.
    void appendPath(long x, long y, std::vector<Op>& script) const
    {
        const auto start = script.size();
        for (long d = steps(); d > 0; --d) {
            const long k = x - y;
            const bool down = cameDown(d, k);
            const long startX = down ? at(d - 1, k + 1) : at(d - 1, k - 1) + 1;
            for (; x > startX; --x, --y)
                script.push_back(Op::Keep);
            script.push_back(down ? Op::Add : Op::Remove);
            x -= down ? 0 : 1;
            y -= down ? 1 : 0;
        }
        script.insert(script.end(), static_cast<std::size_t>(x), Op::Keep);
        std::reverse(script.begin() + static_cast<long>(start), script.end());
    }

private:
    static constexpr std::size_t SmallSteps = 8;
    static std::size_t index(long d, long k) { return static_cast<std::size_t>(d * d + k + d); }

    std::vector<long> xs_;
    long steps_ = 0;
};

// The shortest edit script between a and b, the kept lines at both ends taken off first. Lines
// too far apart for a short search are all replaced.
std::vector<Op> editScript(const Lines& a, const Lines& b)
{
    std::size_t head = 0, tail = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const auto n = static_cast<long>(a.size() - head - tail), m = static_cast<long>(b.size() - head - tail);
    const auto same = [&](long x, long y) {
        return a[head + static_cast<std::size_t>(x)] == b[head + static_cast<std::size_t>(y)];
    };
    std::vector<Op> script;
    script.reserve(a.size() + b.size() - head - tail);
    script.insert(script.end(), head, Op::Keep);
    Trace trace;
    if (trace.search(n, m, 1000, same)) {
        trace.appendPath(n, m, script);
    } else {
        script.insert(script.end(), static_cast<std::size_t>(n), Op::Remove);
        script.insert(script.end(), static_cast<std::size_t>(m), Op::Add);
    }
    script.insert(script.end(), tail, Op::Keep);
    return script;
}

constexpr std::size_t Context = 3;

// The whole lines a and b share at both ends, but for the context a hunk shows of them: the diff
// of what lies between, with the lines before it counted, is the diff of the whole.
struct Shared {
    std::size_t head = 0, tail = 0; // bytes
    std::size_t headLines = 0;
};

// Where the line that holds the byte at offset starts.
std::size_t lineStart(std::string_view text, std::size_t offset)
{
    const auto lineFeed = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
    return lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
}

Shared sharedLines(std::string_view a, std::string_view b, std::size_t linesBefore)
{
    Shared shared;
    // Back to the start of the line the first difference lies in, then over the context before it.
    const auto firstChanged = lineStart(a, SharedStart(a, b, std::min(a.size(), b.size())));
    auto head = firstChanged;
    for (std::size_t line = 0; line < Context && head > 0; ++line)
        head = lineStart(a, head - 1);
    shared.head = head;
    shared.headLines = linesBefore + lineFeeds(a.substr(0, head));
    // On to the start of the first line after the last difference that starts in both, then over
    // the context after it. The end shared stays clear of the first changed line: the line diff
    // matches lines from the start first, and a byte shared at the end may be one it matches there.
    const auto end = SharedEnd(a, b, std::min(a.size(), b.size()) - firstChanged);
    auto tailStart = a.find('\n', a.size() - end);
    tailStart = tailStart == std::string_view::npos ? a.size() : tailStart + 1;
    for (std::size_t line = 0; line < Context && tailStart < a.size(); ++line) {
        const auto lineFeed = a.find('\n', tailStart);
        tailStart = lineFeed == std::string_view::npos ? a.size() : lineFeed + 1;
    }
    shared.tail = a.size() - tailStart;
    return shared;
}

void addRange(std::string& out, std::size_t start, std::size_t count)
{
    // An empty range names the line before it; a range of one line has no count.
    out += std::to_string(count == 0 ? start : start + 1);
    if (count != 1) {
        out += ',';
        out += std::to_string(count);
    }
}

void addLine(std::string& out, char sign, std::string_view line)
{
    out += sign;
    out += line;
    if (!line.ends_with('\n'))
        out += "\n\\ No newline at end of file\n";
}

} // namespace

std::string UnifiedDiff(std::string_view before, std::string_view after, const std::string& from, const std::string& to,
                        std::size_t linesBefore)
{
    if (before == after)
        return {};
    const auto shared = sharedLines(before, after, linesBefore);
    const auto middleA = before.substr(shared.head, before.size() - shared.head - shared.tail);
    const auto middleB = after.substr(shared.head, after.size() - shared.head - shared.tail);
    const auto a = linesOf(middleA), b = linesOf(middleB);
    const auto script = editScript(a, b);
    // Room for the names, every line of both and the hunks' heads: the diff grows seldom.
    std::string out;
    out.reserve(from.size() + to.size() + middleA.size() + middleB.size() + 80);
    out.append("--- ").append(from).append("\n+++ ").append(to) += '\n';
    const auto headSize = out.size();
    std::size_t i = 0, x = 0, y = 0; // position in the script, in a, in b
    while (i < script.size()) {
        const auto change =
            std::find_if(script.begin() + static_cast<long>(i), script.end(), [](Op op) { return op != Op::Keep; });
        if (change == script.end())
            break;
        // Start the hunk up to three kept lines before the change.
        const auto skip = static_cast<std::size_t>(change - script.begin()) - i;
        const auto lead = std::min(skip, Context);
        i += skip - lead;
        x += skip - lead;
        y += skip - lead;
        // End it where more than six kept lines follow a change, or at the end.
        std::size_t end = i, keptRun = 0, lastChange = i;
        for (; end < script.size() && keptRun <= 2 * Context; ++end) {
            keptRun = script[end] == Op::Keep ? keptRun + 1 : 0;
            lastChange = script[end] == Op::Keep ? lastChange : end;
        }
        end = std::min(script.size(), lastChange + 1 + Context);
        const auto hunk = script.begin() + static_cast<long>(i), hunkEnd = script.begin() + static_cast<long>(end);
        out += "@@ -";
        addRange(out, shared.headLines + x,
                 static_cast<std::size_t>(std::count_if(hunk, hunkEnd, [](Op op) { return op != Op::Add; })));
        out += " +";
        addRange(out, shared.headLines + y,
                 static_cast<std::size_t>(std::count_if(hunk, hunkEnd, [](Op op) { return op != Op::Remove; })));
        out += " @@\n";
        for (; i < end; ++i) {
            const auto op = script[i];
            addLine(out, op == Op::Keep ? ' ' : op == Op::Remove ? '-' : '+', op == Op::Add ? b[y] : a[x]);
            x += op != Op::Add ? 1 : 0;
            y += op != Op::Remove ? 1 : 0;
        }
    }
    if (out.size() == headSize)
        return {};
    return out;
}

EditedStretch StretchOfEdits(std::string_view text, const std::vector<TextEdit>& edits)
{
    if (edits.empty())
        return {};
    // The diff's first change lies on the line of the first edit or after it, and its context
    // reaches as many lines before that; its last change lies on the line of the last edit or
    // before it, and its context as many lines after that line.
    auto begin = lineStart(text, edits.front().begin);
    for (std::size_t line = 0; line < Context && begin > 0; ++line)
        begin = lineStart(text, begin - 1);
    auto end = edits.back().end;
    for (std::size_t line = 0; line <= Context && end < text.size(); ++line) {
        const auto lineFeed = text.find('\n', end);
        end = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
    }
    const auto before = text.substr(begin, end - begin);
    return {before, ApplyEdits(before, edits, begin), lineFeeds(text.substr(0, begin))};
}
