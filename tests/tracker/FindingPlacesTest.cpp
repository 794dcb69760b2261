// SPDX-License-Identifier: MIT
// Where on disk a finding lies: line and column as editors count them, and the bytes it is about,
// whatever line ends the file has.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include "Composer.h"
#include "FindingPlaces.h"
#include "LineEndText.h"
#include "ParseProgress.h"
#include "Parser.h"
#include "ScriptedDialogs.h"
#include "TrackerTestParts.h"

namespace {

struct Placed {
    std::string id;
    FindingPlace place;
    std::string bytes; // what the range holds
};

enum class Body { Held, LetGo };

// The findings of the file's bytes with their places, found with the record's body or without it;
// with "everyLine", a finding on every line of the checked text too, and on two lines past it.
std::vector<Placed> placedFindings(const std::string& bytes, Body body = Body::Held, bool everyLine = false)
{
    HeaderData header;
    header.FilePath = "/lib/parts/3001.dat";
    ParseProgress progress;
    ScriptedDialogs dialogs;
    ParsePartFileContent(header, bytes, dialogs, progress);
    const auto composed = ComposeHeader(header);
    auto findings = CheckRecordForTracker(header, composed, Categories, Colours());
    const auto bodyLines = BodyLineCount(header.Body);
    for (std::size_t line = 1; everyLine && line <= BodyLineCount(composed) + bodyLines + 2; ++line)
        findings.push_back({"line.invalid", FindingLevel::Error, static_cast<int>(line), ""});
    if (body == Body::LetGo)
        header.Body.clear();
    const auto places = body == Body::LetGo ? FindingPlaces(bytes, header, composed, bodyLines)
                                            : FindingPlaces(bytes, header, composed);
    std::vector<Placed> placed;
    for (const auto& finding : findings) {
        const auto place = places.of(finding);
        placed.push_back({std::string(finding.id), place, bytes.substr(place.begin, place.end - place.begin)});
    }
    return placed;
}

const Placed& findingOf(const std::vector<Placed>& placed, const std::string& id)
{
    static const Placed none{"none", {}, {}};
    for (const auto& finding : placed)
        if (finding.id == id)
            return finding;
    ADD_FAILURE() << "no finding " << id;
    return none;
}

TEST(FindingPlaces, ANumberIsPlacedOnItsLineAndColumnWhateverTheLineEnds)
{
    const auto crLf = cleanPart("Brick  2 x  4", "3001.dat", "Part", "3 16  1.50 0 0 1 0 0 0 1 0\r\n");
    for (const auto& end : {"\r\n", "\n"}) {
        const auto found = findingOf(placedFindings(WithLineEnds(crLf, end)), "numbers.trailingzeros");
        EXPECT_FALSE(found.place.wholeFile);
        EXPECT_EQ(found.place.line, 9u) << "after the eight header lines and blank lines";
        EXPECT_EQ(found.place.column, 7u);
        EXPECT_EQ(found.bytes, "1.50");
    }
}

TEST(FindingPlaces, ALoneCrStaysInsideItsLine)
{
    // The parser and the Tracker end a line at the lone CR; editors and "path:line:col" readers do
    // not, so the number after it is on the same line, further right.
    const auto text = cleanPart("Brick  2 x  4", "3001.dat", "Part",
                                "2 24 0 0 0 1 0 0\r3 16 1.50 0 0 1 0 0 0 1 0\r\n"
                                "0 // a comment\r with a CR\r\n4 16 0 0 0 01 0 0 1 1 0 0 1 0\r\n");
    const auto placed = placedFindings(text);
    const auto trailing = findingOf(placed, "numbers.trailingzeros");
    EXPECT_EQ(trailing.place.line, 9u);
    EXPECT_EQ(trailing.place.column, 23u) << "the 16 bytes before the CR, the CR, then \"3 16 \"";
    EXPECT_EQ(trailing.bytes, "1.50");
    const auto leading = findingOf(placed, "numbers.leadingzeros");
    EXPECT_EQ(leading.place.line, 11u) << "a lone CR inside a line is no line break";
    EXPECT_EQ(leading.place.column, 12u);
    EXPECT_EQ(leading.bytes, "01");
}

TEST(FindingPlaces, EveryBreakOfTheTrackerInsideALineIsCounted)
{
    // The Tracker ends a line at each of these; an editor does not, so both findings keep their
    // editor's line, the first one further right by the break's bytes. The break stands at each
    // offset of a line's first twenty-odd bytes, the last number before it growing.
    for (const std::string lineBreak : {"\r", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"})
        for (std::size_t digits = 1; digits <= 10; ++digits) {
            const auto placed = placedFindings(cleanPart("Brick  2 x  4", "3001.dat", "Part",
                                                         "2 24 0 0 0 1 0 " + std::string(digits, '1') + lineBreak +
                                                             "3 16 1.50 0 0 1 0 0 0 1 0\r\n"
                                                             "4 16 0 0 0 01 0 0 1 1 0 0 1 0\r\n"));
            const auto trailing = findingOf(placed, "numbers.trailingzeros");
            EXPECT_EQ(trailing.place.line, 9u) << lineBreak << digits;
            EXPECT_EQ(trailing.place.column, 21u + digits + lineBreak.size()) << lineBreak << digits;
            const auto leading = findingOf(placed, "numbers.leadingzeros");
            EXPECT_EQ(leading.place.line, 10u) << lineBreak << digits;
            EXPECT_EQ(leading.bytes, "01") << lineBreak << digits;
        }
}

TEST(FindingPlaces, ABreakOfTheTrackerIsCountedWhereverItStandsInALongLine)
{
    // The bytes of a line are searched for breaks many at a time: a break at each offset of a line
    // longer than several such runs, before, on and after their bounds, and in the last few bytes.
    for (const std::string lineBreak : {"\v", "\xE2\x80\xA9"})
        for (std::size_t offset = 3; offset <= 70; ++offset) {
            const auto placed = placedFindings(
                cleanPart("Brick  2 x  4", "3001.dat", "Part",
                          "0 " + std::string(offset - 2, 'a') + lineBreak + "3 16 1.50 0 0 1 0 0 0 1 0\r\n"));
            const auto trailing = findingOf(placed, "numbers.trailingzeros");
            EXPECT_EQ(trailing.place.line, 9u) << lineBreak << offset;
            EXPECT_EQ(trailing.place.column, offset + lineBreak.size() + 6) << lineBreak << offset;
        }
}

TEST(FindingPlaces, AHeaderFindingIsPlacedOnItsLinesValue)
{
    auto text = cleanPart();
    text.replace(text.find("Licensed under CC BY 4.0"), 24, "Redistributable");
    const auto placed = placedFindings(WithLineEnds(text, "\n"));
    const auto licence = findingOf(placed, "license.approved");
    EXPECT_EQ(licence.place.line, 5u);
    EXPECT_EQ(licence.place.column, 12u);
    EXPECT_EQ(licence.bytes, "Redistributable : see CAreadme.txt");

    const auto missing = findingOf(placedFindings("0 Brick 2 x 4\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 stud.dat\n"), "missing");
    EXPECT_TRUE(missing.place.wholeFile) << "a finding about the file as a whole";
    EXPECT_EQ(missing.place.line, 1u);
    EXPECT_EQ(missing.place.column, 1u);
}

TEST(FindingPlaces, AHeaderLineIsFoundByItsKeywordInAnyCaseOrForm)
{
    // "!LDRAW" stands for "!LDRAW_ORG", and a keyword's case does not matter.
    const std::string bytes = "0 Brick  2 x  4\r\n0 Name: 3001.dat\r\n0 author: Jane Doe [jdoe]\r\n0 !LDRAW Part\r\n"
                              "0 !license CC\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 stud.dat\r\n";
    HeaderData header;
    ParseProgress progress;
    ScriptedDialogs dialogs;
    ParsePartFileContent(header, bytes, dialogs, progress);
    const auto composed = ComposeHeader(header);
    const FindingPlaces places(bytes, header, composed);
    const auto valueAt = [&](std::string_view keyword) {
        const auto place = places.ofHeaderKeyword(keyword);
        return std::pair(std::size_t{place.line}, bytes.substr(place.begin, place.end - place.begin));
    };
    EXPECT_EQ(valueAt("Author:"), std::pair(std::size_t{3}, std::string("Jane Doe [jdoe]")));
    EXPECT_EQ(valueAt("!LDRAW_ORG"), std::pair(std::size_t{4}, std::string("Part")));
    EXPECT_EQ(valueAt("!LICENSE"), std::pair(std::size_t{5}, std::string("CC")));
    EXPECT_TRUE(places.ofHeaderKeyword("BFC").wholeFile) << "no line has it";
}

TEST(FindingPlaces, ALineFindingCoversItsLine)
{
    const auto text = cleanPart("Brick  2 x  4", "3001.dat", "Part", "\r\n\r\n7 16 junk\r\n");
    const auto invalid = findingOf(placedFindings(text), "line.invalid");
    EXPECT_EQ(invalid.place.line, 11u) << "blank lines count on disk";
    EXPECT_EQ(invalid.place.column, 1u);
    EXPECT_EQ(invalid.bytes, "7 16 junk");
}

TEST(FindingPlaces, ARecordThatLetItsBodyGoPlacesAsOneThatHoldsIt)
{
    // The body holds the file's lines trimmed, some of them from among the header's, and the
    // Tracker breaks some of them further; the walk finds all that in the file's own lines.
    const auto body = std::string("0 // a comment\r with a CR  \r\n  2 24 0 0 0 1 0 0\xE2\x80\xA8") +
                      "3 16 1.50 0 0 1 0 0 0 1 0  \r\n\r\n 0 a\nb \r\n4 16 0 0 0 01 0 0 1 1 0 0 1 0\r\n7 16 junk\r\n";
    auto withMeta = cleanPart("Brick  2 x  4", "3001.dat", "Part", body);
    withMeta.insert(withMeta.find("0 !LICENSE"), "0 UNKNOWN meta  \r\n  0 !HISTORY 2004-03-12 [a] x\r\n");
    for (const auto& text : {withMeta, WithLineEnds(withMeta, "\n"), withMeta.substr(0, withMeta.size() - 2)}) {
        const auto held = placedFindings(text, Body::Held, true);
        const auto letGo = placedFindings(text, Body::LetGo, true);
        ASSERT_EQ(held.size(), letGo.size());
        EXPECT_GT(held.size(), 20u);
        for (std::size_t k = 0; k < held.size(); ++k) {
            EXPECT_EQ(letGo[k].id, held[k].id);
            EXPECT_EQ(letGo[k].place.wholeFile, held[k].place.wholeFile) << held[k].id << " " << k;
            EXPECT_EQ(letGo[k].place.line, held[k].place.line) << held[k].id;
            EXPECT_EQ(letGo[k].place.column, held[k].place.column) << held[k].id;
            EXPECT_EQ(letGo[k].bytes, held[k].bytes) << held[k].id;
        }
    }
}

TEST(FindingPlaces, AnyByteIsPlacedOnItsLinesWhateverWasAskedBefore)
{
    // The parser's lines end at CR LF and at the lone CR; an editor's at LF only. Each question is
    // the first one its places are asked.
    const std::string bytes = "0 a\r\n0 b\r0 c\r\n0 d\r\n";
    const HeaderData header;
    const std::string composed;
    const std::pair<std::size_t, std::size_t> readerLines[] = {{0, 1}, {5, 2}, {10, 3}, {15, 4}, {18, 4}};
    for (const auto& [offset, readerLine] : readerLines)
        EXPECT_EQ(FindingPlaces(bytes, header, composed).readerLineAt(offset), readerLine) << offset;
    const std::tuple<std::size_t, std::size_t, std::size_t> editorPlaces[] = {
        {0, 1, 1}, {5, 2, 1}, {10, 2, 6}, {15, 3, 2}, {18, 3, 5}};
    for (const auto& [offset, line, column] : editorPlaces) {
        const auto place = FindingPlaces(bytes, header, composed).at(offset, offset);
        EXPECT_EQ(place.line, line) << offset;
        EXPECT_EQ(place.column, column) << offset;
    }
}

} // namespace

// A place is held in 32 bits: a file of 4 GiB or more is refused as one too large for memory,
// not placed wrong. The bytes are addresses only, never touched.
TEST(FindingPlaces, AFileOf4GiBOrMoreIsRefused)
{
    constexpr std::size_t Limit = std::size_t{1} << 32;
    void* const mapped = ::mmap(nullptr, Limit, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    const HeaderData header;
    const std::string composed;
    const auto bytes = [mapped](std::size_t size) { return std::string_view(static_cast<const char*>(mapped), size); };
    EXPECT_NO_THROW(FindingPlaces(bytes(Limit - 1), header, composed));
    EXPECT_THROW(FindingPlaces(bytes(Limit), header, composed), std::bad_alloc);
    ::munmap(mapped, Limit);
}
