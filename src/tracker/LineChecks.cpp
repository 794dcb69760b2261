// SPDX-License-Identifier: MIT
#include "LineChecks.h"

#include <cstdio>
#include <span>
#include <string>

#include "CheckCancel.h"
#include "FindingPlaces.h"
#include "Geometry.h"
#include "GeometryLine.h"
#include "LineMemo.h"
#include "MetaLine.h"
#include "NumberFormats.h"
#include "TrackerText.h"

namespace {

// From this size on a text's lines are counted before its findings come: below it, the copies of
// a growing list of findings hold a few megabytes at most, less than counting costs.
constexpr std::size_t LargeText = std::size_t{16} << 20;

// The findings whose texts show a word of the line or an angle are made apart from the rules that
// find them: the rules run on every line, and without a text to build they need no room for one.
[[gnu::cold, gnu::noinline]] void errorShowing(Findings& findings, const char* id, std::string_view before,
                                               std::string_view shown, std::string_view after, int number)
{
    findings.error(id, std::string(before).append(shown).append(after), number);
}

[[gnu::cold, gnu::noinline]] void sayAngle(Findings& findings, FindingLevel level, const char* id,
                                           std::string_view before, double angle, int number)
{
    char degrees[32];
    std::snprintf(degrees, sizeof degrees, "%.3f°.", angle);
    auto text = std::string(before).append(degrees);
    if (level == FindingLevel::Error)
        findings.error(id, std::move(text), number);
    else
        findings.warning(id, std::move(text), number);
}

std::array<Point, 4> pointsOf(const GeometryLine& line)
{
    std::array<Point, 4> points{};
    for (std::size_t k = 0; k < 4; ++k)
        points[k] = {line.numbers[3 * k], line.numbers[3 * k + 1], line.numbers[3 * k + 2]};
    return points;
}

void checkNumbers(const NumberFormatFindings& found, int number, Findings& findings)
{
    if (!found.tooPrecise.empty())
        errorShowing(findings, "numbers.decimalprecision", "The number \"", found.tooPrecise,
                     "\" has more than 5 decimal places.", number);
    if (!found.trailingZero.empty())
        errorShowing(findings, "numbers.trailingzeros", "The number \"", found.trailingZero,
                     "\" ends in a needless zero.", number);
    if (!found.leadingZero.empty())
        errorShowing(findings, "numbers.leadingzeros", "The number \"", found.leadingZero,
                     "\" starts with a needless zero.", number);
}

void checkColour(const GeometryLine& line, const ColourCodes& colours, int number, Findings& findings)
{
    if (!line.directColour && !colours.contains(line.colour))
        errorShowing(findings, "line.invalidcolor", "Colour ", line.colourText, " is not defined in LDConfig.ldr.",
                     number);
    const bool edgeColour = !line.directColour && line.colour == 24;
    if (line.type == 1 && edgeColour)
        findings.error("line.invalidcolor", "A subfile may not be placed in the edge colour 24.", number);
    if ((line.type == 3 || line.type == 4) && edgeColour)
        findings.error("line.invalidcolor24", "Triangles and quads may not use the edge colour 24.", number);
    if ((line.type == 2 || line.type == 5) && !edgeColour)
        errorShowing(findings, "line.invalidcoloredlines", "Lines and optional lines must use the edge colour 24, not ",
                     line.colourText, ".", number);
}

// The points that must differ: a line's two ends, a triangle's or quad's corners, and an optional
// line's two control points.
bool hasIdenticalPoints(const GeometryLine& line, const std::array<Point, 4>& p)
{
    switch (line.type) {
    case 2: return p[0] == p[1];
    case 3: return p[0] == p[1] || p[1] == p[2] || p[2] == p[0];
    case 4: return p[0] == p[1] || p[1] == p[2] || p[2] == p[3] || p[3] == p[0] || p[0] == p[2] || p[1] == p[3];
    case 5: return p[0] == p[1] || p[2] == p[3];
    default: return false;
    }
}

void checkQuadShape(const std::array<Point, 4>& p, int number, Findings& findings)
{
    if (!IsConvexQuad(p)) {
        findings.error("line.notconvex", "The quad is concave or crossed (a bow-tie).", number);
        return;
    }
    const auto bend = QuadBend(p);
    if (!bend)
        return;
    if (*bend > 3)
        sayAngle(findings, FindingLevel::Error, "line.notcoplaner", "The quad is not flat: it bends by ", *bend,
                 number);
    else if (*bend > 1)
        sayAngle(findings, FindingLevel::Warning, "warning.notcoplaner", "The quad is not quite flat: it bends by ",
                 *bend, number);
}

// formats: what the number rules find in the whole line.
void checkBodyLine(const GeometryLine& line, const NumberFormatFindings& formats, const LinePart& part, int number,
                   Findings& findings)
{
    checkNumbers(formats, number, findings);
    checkColour(line, part.colours, number, findings);
    CheckLineGeometry(line, number, findings);
}

// A file name as the Tracker compares it with the part's name: lower case (ASCII), trimmed.
bool placesItself(const GeometryLine& line, std::string_view name)
{
    if (line.file.size() != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = line.file[i];
        if ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) != name[i])
            return false;
    }
    return true;
}

} // namespace

void CheckLineGeometry(const GeometryLine& line, int number, Findings& findings)
{
    if (line.type == 1) {
        if (IsSingularPlacement(line.numbers))
            findings.error("line.singular", "The subfile's placement matrix is singular.", number);
        return;
    }
    const auto points = pointsOf(line);
    if (hasIdenticalPoints(line, points)) {
        findings.error("line.identicalpoints", "Two of the line's points are the same.", number);
        return;
    }
    if (line.type != 3 && line.type != 4)
        return;
    if (const auto angle = ColinearAngle(points.data(), line.type)) {
        sayAngle(findings, FindingLevel::Error, "line.colinear", "The points lie (nearly) on one line: a corner of ",
                 *angle, number);
        return;
    }
    if (line.type == 4)
        checkQuadShape(points, number, findings);
}

namespace {

// Reads each line's shape; hands the body's valid geometry to the rules. An embedded line is one of
// the body wherever it stands: it is no header line, so the body begins with it at the latest. With
// a memo, a line read before is taken over from it.
class LineReader {
public:
    // recalling: memo has lines of the last text to lend.
    LineReader(const LinePart& part, Findings& findings, LineMemo* memo, bool recalling)
        : part_(part), findings_(findings), memo_(memo), recalling_(recalling)
    {
    }

    void read(const TrackerLine& line, std::size_t start, std::size_t end)
    {
        if (!recalling_ || !memo_->recall(line, start, end, findings_, said_))
            check(line, said_);
        take(said_);
        if (memo_ != nullptr && (said_.placesItself || said_.stickerInColour))
            memo_->note(line, said_);
    }

    // What was said of lines read before, taken over from the memo.
    void take(const LineMemo::Said& said)
    {
        placesItself_ = placesItself_ || said.placesItself;
        stickerInColour_ = stickerInColour_ || said.stickerInColour;
    }

    void finish()
    {
        if (placesItself_)
            findings_.error("circularreference", "The file places itself as a subfile.");
        if (stickerInColour_)
            findings_.warning("warning.stickercolor",
                              "The sticker shortcut places a sticker in a colour other than 16: make sure it goes "
                              "on a surface meant to be transparent.");
    }

private:
    void check(const TrackerLine& line, LineMemo::Said& said)
    {
        said = {};
        text_ = line.plain ? line.text : CollapseBlanks(line.text, buffer_);
        const bool geometry = text_[0] >= '1' && text_[0] <= '5';
        const bool meta = text_.size() > 2 && text_[0] == '0' && text_[1] == ' ';
        const auto word = meta ? MetaWordOf(text_) : MetaWord::Other;
        const bool valid =
            geometry ? ReadGeometryLine(text_, shape_) : meta && IsValidMetaLine(text_, word, line.first);
        if (!valid)
            errorShowing(findings_, "line.invalid", "Not a valid LDraw line: \"", text_, "\"", line.number);
        else if (geometry)
            readGeometry(shape_, line.number, said);
        else if (word == MetaWord::Embedded && ReadGeometryLine(EmbeddedLine(text_), shape_))
            checkBodyLine(shape_, CheckNumberFormats(text_), part_, line.number, findings_);
    }

    void readGeometry(const GeometryLine& shape, int number, LineMemo::Said& said)
    {
        checkBodyLine(shape, shape.numberFormats, part_, number, findings_);
        if (shape.type != 1)
            return;
        said.placesItself = placesItself(shape, part_.name);
        said.stickerInColour = part_.stickerShortcut && (shape.directColour || shape.colour != 16);
    }

    const LinePart& part_;
    Findings& findings_;
    LineMemo* memo_;
    bool recalling_;
    LineMemo::Said said_;
    std::string buffer_;
    std::string_view text_; // the current line, blanks collapsed
    // The current line read, kept from line to line: a valid line's reading sets all the rules look
    // at, and clearing it for every line cost a tenth of reading its numbers.
    GeometryLine shape_;
    bool placesItself_ = false, stickerInColour_ = false;
};

} // namespace

void CheckLines(std::string_view text, const LinePart& part, Findings& findings, LineMemo* memo)
{
    // A large part may have a finding on most of its lines: room for one a line is set aside at
    // once, as growing would copy hundreds of thousands of them and hold the old room beside the
    // new. What is never written to takes no memory, only addresses.
    if (text.size() >= LargeText)
        findings.reserve(findings.list().size() + BodyLineCount(text));
    const bool recalling = memo != nullptr && memo->begin(text, part);
    LineReader reader(part, findings, memo, recalling);
    TrackerLines lines(text);
    const auto headerFindings = findings.list().size();
    int count = 0;
    std::size_t start = 0;
    for (TrackerLine line; lines.next(line); start = lines.offset()) {
        count = line.number;
        if (count % 4096 == 0) // a huge part's check, no longer wanted, ends within moments
            ThrowIfCheckCancelled();
        if (recalling && memo->sharesRest(start)) {
            LineMemo::Said rest;
            count = memo->recallRest(line.number, findings, rest);
            reader.take(rest);
            break;
        }
        if (!line.text.empty())
            reader.read(line, start, lines.offset());
    }
    if (memo != nullptr)
        memo->end(text, count, std::span(findings.list()).subspan(headerFindings));
    reader.finish();
}
