// SPDX-License-Identifier: MIT
#include "FileRepairs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <list>
#include <map>
#include <tuple>

#include "Composer.h"
#include "FindingPlaces.h"
#include "LineMemo.h"
#include "Text.h"

namespace {

// The Tracker's order of the header lines, by key; a line the file lacks is added after the last
// line of its own key or of one before it.
constexpr std::array<std::string_view, 11> HeaderOrder = {"",    "NAME:",    "AUTHOR:",  "LDRAW_ORG", "LICENSE", "HELP",
                                                          "BFC", "CATEGORY", "KEYWORDS", "CMDLINE",   "HISTORY"};
// The keys a header has one line of at most.
constexpr std::array<std::string_view, 7> SingleLines = {"",        "NAME:", "AUTHOR:", "LDRAW_ORG",
                                                         "LICENSE", "BFC",   "CATEGORY"};
constexpr std::string_view HistoryKey = "HISTORY";

std::size_t rankOf(std::string_view key)
{
    return static_cast<std::size_t>(std::find(HeaderOrder.begin(), HeaderOrder.end(), key) - HeaderOrder.begin());
}

bool isSingle(std::string_view key)
{
    return std::find(SingleLines.begin(), SingleLines.end(), key) != SingleLines.end();
}

// The non-blank lines of a composed header with their keys, in their order: views into the
// header's text, which is kept as long as they are. A header has a dozen lines or so: a list
// walked per key costs less than a map built for them.
struct KeyedLine {
    std::string key;
    std::string_view line;
    bool first = false; // the header's first line, whose key is read differently
};
using KeyedLines = std::vector<KeyedLine>;
// Keys of header lines, sorted, each once: views of the keys of lines kept meanwhile.
using Keys = std::vector<std::string_view>;

// The key of the line at index of a header, taken from an earlier header's line of the same bytes
// at the same place from its start or from its end: a repair changes a line or two of a header,
// and reading a key costs more than comparing a line.
const std::string* earlierKey(const KeyedLines& earlier, const KeyedLine& line, std::size_t index, std::size_t fromEnd)
{
    const auto same = [&line](const KeyedLine& other) { return other.line == line.line && other.first == line.first; };
    if (index < earlier.size() && same(earlier[index]))
        return &earlier[index].key;
    if (fromEnd < earlier.size() && same(earlier[earlier.size() - 1 - fromEnd]))
        return &earlier[earlier.size() - 1 - fromEnd].key;
    return nullptr;
}

KeyedLines keyedLines(std::string_view composed, const KeyedLines& earlier = {})
{
    KeyedLines lines;
    lines.reserve(std::max<std::size_t>(earlier.size() + 2, 16)); // a header has a dozen lines or so
    bool first = true;
    for (std::size_t at = 0; at < composed.size();) {
        const auto end = std::min(composed.find(CrLf, at), composed.size());
        const auto line = composed.substr(at, end - at);
        if (!line.empty())
            lines.push_back({{}, line, first});
        first = false;
        at = end + CrLf.size();
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (const auto* key = earlierKey(earlier, lines[k], k, lines.size() - 1 - k))
            lines[k].key = *key;
        else
            lines[k].key = HeaderLineKey(lines[k].line, lines[k].first);
    }
    return lines;
}

std::vector<std::string_view> linesOf(const KeyedLines& lines, std::string_view key)
{
    std::vector<std::string_view> found;
    for (const auto& line : lines)
        if (line.key == key)
            found.push_back(line.line);
    return found;
}

bool sameLines(const KeyedLines& before, const KeyedLines& after, std::string_view key)
{
    auto a = before.begin(), b = after.begin();
    for (;; ++a, ++b) {
        a = std::find_if(a, before.end(), [&key](const KeyedLine& line) { return line.key == key; });
        b = std::find_if(b, after.end(), [&key](const KeyedLine& line) { return line.key == key; });
        if (a == before.end() || b == after.end())
            return a == before.end() && b == after.end();
        if (a->line != b->line)
            return false;
    }
}

// The keys whose lines differ, in either header. Most repairs change no line, or one: only the
// keys of the lines between what the headers share at their start and at their end can differ.
Keys keysChanged(const KeyedLines& before, const KeyedLines& after)
{
    if (&before == &after)
        return {};
    const auto same = [](const KeyedLine& a, const KeyedLine& b) { return a.line == b.line && a.key == b.key; };
    const auto start = static_cast<std::size_t>(
        std::mismatch(before.begin(), before.end(), after.begin(), after.end(), same).first - before.begin());
    std::size_t end = 0; // lines shared at the end, after the start
    while (end < before.size() - start && end < after.size() - start &&
           same(before[before.size() - 1 - end], after[after.size() - 1 - end]))
        ++end;
    Keys keys;
    for (const auto* lines : {&before, &after})
        for (auto k = start; k < lines->size() - end; ++k)
            if (const std::string_view key = (*lines)[k].key;
                std::find(keys.begin(), keys.end(), key) == keys.end() && !sameLines(before, after, key))
                keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string shownKey(std::string_view key) { return key.empty() ? "description" : std::string(key); }

// Writes the changes of the composed header's lines as edits of the file's own header lines.
class HeaderEditor {
public:
    // known: the lines of the header composed of read, whose keys most of the file's lines share.
    HeaderEditor(const FindingPlaces& places, const HeaderData& read, const KeyedLines& known) : places_(places)
    {
        lines_.reserve(known.size() + 1);
        std::size_t index = 0;
        for (std::size_t at = 0; at <= read.OldHeader.size(); ++index) {
            const auto end = std::min(read.OldHeader.find(CrLf, at), read.OldHeader.size());
            const KeyedLine line{{}, std::string_view(read.OldHeader).substr(at, end - at), index == 0};
            if (index > 0 || !line.line.empty()) {
                const auto* key = earlierKey(known, line, lines_.size(), known.size());
                lines_.push_back({key != nullptr ? *key : HeaderLineKey(line.line, line.first),
                                  read.OldHeaderLines.fileLineOf(index)});
            }
            at = end + CrLf.size();
        }
    }

    // The edits that turn the file's lines of key from before into after; false when the change
    // is none an edit of single lines makes.
    bool change(std::string_view key, const std::vector<std::string_view>& before,
                const std::vector<std::string_view>& after, std::vector<std::pair<TextEdit, std::size_t>>& edits,
                std::vector<std::size_t>& lines) const
    {
        if (isSingle(key)) {
            const auto* own = lineOf(key, false);
            if (own != nullptr && !after.empty())
                edits.emplace_back(replaced(*own, after.front(), key.empty(), lines), 0);
            else if (own != nullptr)
                edits.emplace_back(removed(*own, lines), 0);
            else if (!after.empty())
                edits.emplace_back(added(key, after.front(), lines), rankOf(key) * 100);
            return true;
        }
        if (key != HistoryKey || after.size() < before.size() ||
            !std::equal(before.begin(), before.end(), after.begin()))
            return false;
        for (auto k = before.size(); k < after.size(); ++k)
            edits.emplace_back(added(key, after[k], lines), rankOf(key) * 100 + k);
        return true;
    }

private:
    struct DiskLine {
        std::string key;
        std::size_t readerLine;
    };

    // The first (or last) line of the file's header with the key.
    const DiskLine* lineOf(std::string_view key, bool last) const
    {
        const DiskLine* found = nullptr;
        for (const auto& line : lines_)
            if (line.key == key && (found == nullptr || last))
                found = &line;
        return found;
    }

    TextEdit replaced(const DiskLine& line, std::string_view newLine, bool first, std::vector<std::size_t>& lines) const
    {
        const auto [begin, end] = places_.readerLine(line.readerLine);
        const auto text = places_.bytes().substr(begin, end - begin);
        lines.push_back(places_.at(begin, end).line);
        const auto value = HeaderLineValue(text, first);
        if (value.empty())
            return {begin, end, std::string(newLine)};
        const auto valueBegin = begin + static_cast<std::size_t>(value.data() - text.data());
        return {valueBegin, valueBegin + value.size(), std::string(HeaderLineValue(newLine, first))};
    }

    TextEdit removed(const DiskLine& line, std::vector<std::size_t>& lines) const
    {
        const auto [begin, end] = places_.readerLine(line.readerLine);
        lines.push_back(places_.at(begin, end).line);
        return {begin, places_.readerLine(line.readerLine + 1).first, {}};
    }

    // The new line goes after the last line of its key or of one before it in the Tracker's order,
    // with that line's own line end.
    TextEdit added(std::string_view key, std::string_view newLine, std::vector<std::size_t>& lines) const
    {
        const DiskLine* anchor = nullptr;
        for (const auto& line : lines_)
            if (rankOf(line.key) <= rankOf(key))
                anchor = &line;
        if (anchor == nullptr) {
            const auto start = places_.readerLine(1).first;
            lines.push_back(places_.at(start, start).line);
            return {start, start, std::string(newLine) + lineEnd(places_.readerLine(1).second)};
        }
        const auto end = places_.readerLine(anchor->readerLine).second;
        lines.push_back(places_.at(end, end).line + 1);
        return {end, end, lineEnd(end) + std::string(newLine)};
    }

    // The line end at offset, else the file's first, else CR LF.
    std::string lineEnd(std::size_t offset) const
    {
        const auto bytes = places_.bytes();
        auto at = offset < bytes.size() && (bytes[offset] == '\r' || bytes[offset] == '\n')
                      ? offset
                      : std::min(bytes.find_first_of("\r\n"), bytes.size());
        if (at == bytes.size())
            return std::string(CrLf);
        if (bytes[at] == '\n')
            return "\n";
        return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? std::string(CrLf) : "\r";
    }

    const FindingPlaces& places_;
    std::vector<DiskLine> lines_;
};

// The findings that stop the Tracker's other rules, so that no repair is sure.
bool stopsTheRules(const TrackerFinding& finding) { return finding.id == "missing" || finding.id == "authorinvalid"; }

void addLine(std::vector<std::size_t>& lines, std::size_t line)
{
    if (lines.empty() || lines.back() != line)
        lines.push_back(line);
}

// The index in TrackerFixes() of the chosen repair of body lines that clears the finding id; none:
// the table's size.
std::size_t lineFixOf(std::string_view id, FixMask chosen)
{
    const auto& fixes = TrackerFixes();
    for (std::size_t k = 0; k < fixes.size(); ++k)
        if ((chosen & FixBit(k)) != 0 && fixes[k].repairLine != nullptr && id == fixes[k].id)
            return k;
    return fixes.size();
}

// The repairs asked of one line (the parser's), one after the other on what the one before left.
void repairLine(const FindingPlaces& places, std::size_t readerLine, FixMask asked, std::vector<FileRepair>& repairs,
                std::vector<std::pair<TextEdit, std::size_t>>& edits)
{
    const auto [begin, end] = places.readerLine(readerLine);
    const auto original = places.bytes().substr(begin, end - begin);
    const auto line = places.at(begin, end).line;
    std::string text; // the line once a repair rewrote it
    std::string_view now = original;
    const auto& fixes = TrackerFixes();
    for (std::size_t k = 0; k < fixes.size(); ++k) {
        if ((asked & FixBit(k)) == 0)
            continue;
        auto& repair = repairs[k];
        FixNote note;
        if (auto rewritten = fixes[k].repairLine(now, line, note)) {
            text = std::move(*rewritten);
            now = text;
            addLine(repair.lines, line);
        }
        repair.fixed += note.fixed;
        repair.numbers += note.numbers;
        repair.left.insert(repair.left.end(), note.left.begin(), note.left.end());
    }
    if (now != original)
        edits.push_back({{begin, end, std::move(text)}, 0});
}

// The repairs of body lines, each on the lines that have its finding.
void repairBodyLines(const FindingPlaces& places, const std::vector<TrackerFinding>& findings, FixMask chosen,
                     std::vector<std::pair<TextEdit, std::size_t>>& edits, FileRepairs& result)
{
    const auto& fixes = TrackerFixes();
    std::vector<std::pair<std::size_t, FixMask>> lineRepairs; // by the parser's line
    for (const auto& finding : findings)
        if (const auto k = finding.line > 0 ? lineFixOf(finding.id, chosen) : fixes.size(); k < fixes.size())
            lineRepairs.emplace_back(places.readerLineAt(places.of(finding).begin), FixBit(k));
    if (lineRepairs.empty())
        return;
    std::sort(lineRepairs.begin(), lineRepairs.end());
    std::vector<FileRepair> repairs(fixes.size());
    FixMask ran = 0;
    for (auto at = lineRepairs.begin(); at != lineRepairs.end();) {
        const auto readerLine = at->first;
        FixMask asked = 0;
        for (; at != lineRepairs.end() && at->first == readerLine; ++at)
            asked |= at->second;
        repairLine(places, readerLine, asked, repairs, edits);
        ran |= asked;
    }
    for (std::size_t k = 0; k < fixes.size(); ++k)
        if ((ran & FixBit(k)) != 0) {
            repairs[k].id = fixes[k].id;
            result.repairs.push_back(std::move(repairs[k]));
        }
}

// A copy of a record's fields that holds its body, lent for as long as the copy lives: the header
// repairs change no body, which may be megabytes.
class LentBody {
public:
    explicit LentBody(HeaderData& owner) : owner_(owner)
    {
        auto body = std::move(owner.Body);
        record_ = owner;
        record_.Body = std::move(body);
    }
    ~LentBody() { owner_.Body = std::move(record_.Body); }
    LentBody(const LentBody&) = delete;
    LentBody& operator=(const LentBody&) = delete;
    HeaderData& record() { return record_; }

private:
    HeaderData& owner_;
    HeaderData record_;
};

// The chosen repairs of the header's fields whose findings the record has: the others would run
// for nothing.
FixMask headerFixesToRun(FixMask chosen, const FoundIds& found)
{
    const auto& fixes = TrackerFixes();
    FixMask run = 0;
    for (std::size_t k = 0; k < fixes.size(); ++k)
        if ((chosen & FixBit(k)) != 0 && fixes[k].repairLine == nullptr &&
            std::binary_search(found.begin(), found.end(), std::string_view(fixes[k].id)))
            run |= FixBit(k);
    return run;
}

} // namespace

std::string ApplyEdits(std::string_view bytes, const std::vector<TextEdit>& edits, std::size_t at)
{
    // One allocation for the whole file, and no copy of it on the way out.
    std::size_t size = bytes.size();
    for (const auto& edit : edits)
        size += edit.replacement.size() - (edit.end - edit.begin);
    std::string result;
    result.reserve(size);
    std::size_t copied = 0; // of bytes
    for (const auto& edit : edits) {
        result.append(bytes.substr(copied, edit.begin - at - copied)).append(edit.replacement);
        copied = edit.end - at;
    }
    result.append(bytes.substr(copied));
    return result;
}

FileRepairs RepairsOf(std::string_view bytes, const HeaderData& read, HeaderData& edited, FixMask chosen,
                      const FixContext& context)
{
    FileRepairs result;
    const auto composed = ComposeHeader(edited);
    LineMemo memo;
    memo.keepsText(bytes); // most files are checked as they were read
    const auto findings =
        CheckRecordForTracker(edited, composed, context.header.categories, context.colours, &memo, bytes);
    if (const auto stop = std::find_if(findings.begin(), findings.end(), stopsTheRules); stop != findings.end()) {
        result.left = std::string(stop->id) + ": " + stop->text.str();
        return result;
    }
    const FindingPlaces places(bytes, edited, composed);

    // The header: the edits asked for, then each repair of the record, one step after the other.
    const auto found = FoundIdsOf(findings);
    const auto headerFixes = headerFixesToRun(chosen, found);
    const auto stepCount = static_cast<std::size_t>(std::popcount(headerFixes)) + 1;
    std::vector<std::pair<std::string, Keys>> steps; // who changed which keys
    steps.reserve(stepCount);
    std::vector<FixNote> notes;
    notes.reserve(stepCount);
    // Without header edits asked for, the header read is the one edited: its lines are split once.
    const auto readText = &read == &edited ? std::string() : ComposeHeader(read);
    const bool readIsEdited = &read == &edited || readText == composed;
    const auto editedLines = keyedLines(composed);
    const auto readLines = readIsEdited ? KeyedLines{} : keyedLines(readText, editedLines);
    const auto& before = readIsEdited ? editedLines : readLines;
    const KeyedLines* previous = &editedLines;
    std::string_view previousText = composed;
    // Each header a repair changed, with its lines, which view it.
    std::list<std::pair<std::string, KeyedLines>> changed;
    steps.emplace_back("", keysChanged(before, *previous));
    notes.emplace_back();
    const auto noteStep = [&](const FixDone& done, const HeaderData& header) {
        notes.push_back(done.note);
        // Most repairs find nothing to change: their header is the one before, line for line.
        auto nowText = ComposeHeader(header);
        if (nowText == previousText) {
            steps.emplace_back(done.id, Keys{});
            return;
        }
        auto& [text, lines] = changed.emplace_back(std::move(nowText), KeyedLines{});
        lines = keyedLines(text, *previous);
        steps.emplace_back(done.id, keysChanged(*previous, lines));
        previous = &lines;
        previousText = text;
    };
    if (headerFixes != 0) {
        LentBody repaired(edited); // until the body lines are placed below
        FixForTracker(repaired.record(), headerFixes, context, found, memo, noteStep);
    }

    std::vector<std::pair<TextEdit, std::size_t>> edits; // with their order among insertions at one place
    std::map<std::string_view, std::vector<std::size_t>> keyLines;
    if (const auto keys = keysChanged(before, *previous); !keys.empty()) {
        const HeaderEditor editor(places, read, before);
        for (const auto key : keys) {
            if (!editor.change(key, linesOf(before, key), linesOf(*previous, key), edits, keyLines[key])) {
                result.left = "the change of the " + shownKey(key) + " lines needs --recompose";
                return result;
            }
        }
    }
    for (std::size_t k = 0; k < steps.size(); ++k) {
        auto& [id, keys] = steps[k];
        std::vector<std::size_t> lines;
        for (const auto key : keys)
            if (const auto place = keyLines.find(key); place != keyLines.end())
                lines.insert(lines.end(), place->second.begin(), place->second.end());
        if (lines.empty() && notes[k].left.empty())
            continue;
        std::sort(lines.begin(), lines.end());
        result.repairs.push_back(
            {std::move(id), std::move(lines), notes[k].fixed, notes[k].numbers, std::move(notes[k].left)});
    }
    repairBodyLines(places, findings, chosen, edits, result);
    // Insertions at one place go in the Tracker's order.
    std::stable_sort(edits.begin(), edits.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.begin, a.second) < std::tie(b.first.begin, b.second);
    });
    result.edits.reserve(edits.size());
    for (auto& [edit, order] : edits)
        result.edits.push_back(std::move(edit));
    return result;
}
