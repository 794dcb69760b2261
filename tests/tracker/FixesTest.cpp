// SPDX-License-Identifier: MIT
// The repairs of the Parts Tracker's findings: each number form, description, category and line,
// and what a repaired file holds afterwards.
#include <gtest/gtest.h>

#include "BodyFixes.h"
#include "Composer.h"
#include "NumberRewrite.h"
#include "ParseProgress.h"
#include "Parser.h"
#include "TrackerFixes.h"
#include "TrackerTestParts.h"

namespace {

using Notes = std::vector<std::string>;

// Each rewrite touches only its own form: "010.50" loses its leading zero but keeps the trailing
// one, and "-0" passes the leading-zero rewrite unchanged.
TEST(NumberRewrite, EachNumberFormKeepsItsValue)
{
    // Dropping trailing zeros can empty the fraction, and then the point goes too: "1.0" is "1",
    // ".0" is "0", and a zero also loses its sign, so "-0.0" is "0".
    for (const auto& [number, expected] : std::vector<std::pair<const char*, const char*>>{
             {"1.0", "1"}, {"-0.0", "0"}, {".500", ".5"}, {"2.50", "2.5"}, {".0", "0"}, {"10", "10"}, {"0", "0"}})
        EXPECT_EQ(WithoutTrailingZeros(number), expected) << number;
    // One digit always stays before the point and the sign stays in front: "-00.5" keeps one zero
    // as "-0.5", and "00" is "0".
    for (const auto& [number, expected] : std::vector<std::pair<const char*, const char*>>{
             {"007", "7"}, {"-00.5", "-0.5"}, {"00", "0"}, {"010.50", "10.50"}, {"0.5", "0.5"}, {"-0", "-0"}})
        EXPECT_EQ(WithoutLeadingZeros(number), expected) << number;
    // Rounding goes half away from zero and may carry into the whole part: "0.123455" is
    // "0.12346", "-9.999995" is "-10". It rounds once from all digits, so "0.1234549" is
    // "0.12345", where rounding first to six places would give "0.12346". A result of zero loses
    // its sign, as "-0.000004" shows.
    for (const auto& [number, expected] : std::vector<std::pair<const char*, const char*>>{{"1.0000005", "1"},
                                                                                           {"0.999999", "1"},
                                                                                           {"-9.999995", "-10"},
                                                                                           {".999999", "1"},
                                                                                           {"0.123455", "0.12346"},
                                                                                           {"-0.123455", "-0.12346"},
                                                                                           {"0.1234549", "0.12345"},
                                                                                           {"-0.000004", "0"},
                                                                                           {"1.12345", "1.12345"}})
        EXPECT_EQ(RoundedToFiveDecimals(number), expected) << number;
}

// FixNumbers rewrites the body it is given in place; this helper passes its own copy, hands that
// copy back, and copies the reasons for what was left into left when a vector is passed.
std::string fixedBody(std::string body, NumberFix fix, Notes* left = nullptr)
{
    const auto note = FixNumbers(body, fix, 1);
    if (left != nullptr)
        *left = note.left;
    return body;
}

TEST(BodyFixes, OnlyTheNumbersOfLinesWithTheFindingChange)
{
    // Only the numbers change: the double blank and the tab between words stay, the "2.0" ending
    // the first line loses its zero, and both CRLF-separated lines are rewritten.
    EXPECT_EQ(fixedBody("3  16\t1.50  0 0 1 0 0 0 1 2.0\r\n2 24 1.0 0 0 1 0 0", NumberFix::TrailingZeros),
              "3  16\t1.5  0 0 1 0 0 0 1 2\r\n2 24 1 0 0 1 0 0")
        << "the blanks between the words stay, a number at the end of a line too";
    // The numbers of a "0 !:" line are rewritten like a triangle's, while the "1.0" after "0
    // !TEXMAP END" stays.
    EXPECT_EQ(fixedBody("0 !: 3 16 1.0 0 0 1 0 0 0 1 0\r\n0 !TEXMAP END 1.0", NumberFix::TrailingZeros),
              "0 !: 3 16 1 0 0 1 0 0 0 1 0\r\n0 !TEXMAP END 1.0");
    Notes left;
    // The needless zeros of "007" go, the colour "016" is left with a note, and the "010" inside
    // the file name is never read as a number.
    EXPECT_EQ(fixedBody("1 016 007 0 0 1 0 0 0 1 0 0 0 1 010.dat", NumberFix::LeadingZeros, &left),
              "1 016 7 0 0 1 0 0 0 1 0 0 0 1 010.dat");
    EXPECT_EQ(left, Notes{"line 1: the colour code \"016\" is kept as it is"});
    // Each number with more than five decimals is rounded on its own: "0.1234567" to "0.12346",
    // "0.999999" and "1.0000005" both to "1".
    EXPECT_EQ(fixedBody("3 16 0.1234567 0 0 1 0 0 0 0.999999 1.0000005", NumberFix::DecimalPrecision),
              "3 16 0.12346 0 0 1 0 0 0 1 1");
    // A decimal inside a subfile's name stays, and the note quotes the whole word that holds it.
    EXPECT_EQ(fixedBody("1 16 0 0 0 1 0 0 0 1 0 0 0 1 s\\1.123456.dat", NumberFix::DecimalPrecision, &left),
              "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s\\1.123456.dat");
    EXPECT_EQ(left, Notes{"line 1: \"s\\1.123456.dat\" is no number of the line (it is in the file name)"});
    // The last number may run into the file name, which no rewrite touches.
    EXPECT_EQ(fixedBody("1 16 0 0 0 1 0 0 0 1 0 0 0 1.123456s.dat", NumberFix::DecimalPrecision, &left),
              "1 16 0 0 0 1 0 0 0 1 0 0 0 1.123456s.dat");
    EXPECT_EQ(left, Notes{"line 1: \"1.123456s.dat\" is no number of the line (it is in the file name)"});
}

// When rounding a line would bring a new geometry finding, the whole line is left unrounded and
// its note names that finding.
TEST(BodyFixes, RoundingThatWouldBreakTheGeometryIsLeft)
{
    // Rounding "0.000001" to five places gives 0, which empties the matrix's first row.
    const std::string singular = "1 16 0 0 0 0.000001 0 0 0 1 0 0 0 1 stud.dat";
    const std::string concave = "4 16 0.000015 0.000012 0 0 0 0 0.00004 0 0 0.00004 0.00003 0";
    Notes left;
    // Both lines come back exactly as given; neither is partly rounded.
    EXPECT_EQ(fixedBody(singular + "\r\n" + concave, NumberFix::DecimalPrecision, &left), singular + "\r\n" + concave);
    EXPECT_EQ(left,
              (Notes{"line 1: rounding would make it line.singular", "line 2: rounding would make it line.notconvex"}));
}

// Only line types 2 and 5 change: their colours 16 and 0x2FF0000 become 24, the triangle keeps 16,
// and the edge line already in 24 is not counted, hence 2.
TEST(BodyFixes, LinesAndOptionalLinesTakeTheEdgeColour)
{
    std::string body =
        "2 16 0 0 0 1 0 0\r\n5 0x2FF0000 0 0 0 1 0 0 0 1 0 1 1 0\r\n3 16 0 0 0 1 0 0 0 1 0\r\n2 24 0 0 0 1 0 0";
    EXPECT_EQ(FixLineColours(body, 1).fixed, 2);
    EXPECT_EQ(body, "2 24 0 0 0 1 0 0\r\n5 24 0 0 0 1 0 0 0 1 0 1 1 0\r\n3 16 0 0 0 1 0 0 0 1 0\r\n2 24 0 0 0 1 0 0");
}

// The outcome of one fixPart run: the composed file text, then one note for each fix that changed
// or left something, in the order FixForTracker returns them.
struct Fixed {
    std::string text; // what the save writes
    Notes notes;
};

// Parses text as the part at /lib/parts/ plus fileName, runs the chosen fixes with the test
// categories and colours, and composes the file again. A fix with a count above zero becomes
// "fixed <id> <count>"; each reason it left something becomes "left <id>: <why>".
Fixed fixPart(std::string text, const std::string& fileName, std::set<std::string> chosen = DefaultFixIds(),
              bool limitDescription = true)
{
    HeaderData header;
    header.FilePath = "/lib/parts/" + fileName;
    ParseProgress progress;
    // The text is moved into the parse, which fills the header's fields and its Body; both are
    // read again when the file is composed.
    ParseHeaderText(header, std::move(text), progress);
    // limitDescription decides whether the 64-character limit stops a description fix, as the last
    // description-number case shows.
    const FixContext context{{Categories, limitDescription, {2024, 5, 6, 12, 0, 0}}, Colours()};
    Fixed fixed;
    for (const auto& [id, note] : FixForTracker(header, chosen, context)) {
        if (note.fixed > 0)
            fixed.notes.push_back("fixed " + id + " " + std::to_string(note.fixed));
        for (const auto& why : note.left)
            fixed.notes.push_back("left " + id + ": " + why);
    }
    // The header is composed anew from its fields, then the fixed body follows, closed by one
    // CRLF.
    fixed.text = ComposeHeader(header) + header.Body + "\r\n";
    return fixed;
}

// The description line of a fixed clean part.
std::string fixedDescription(const std::string& description, const std::string& fileName = "3001.dat",
                             const std::string& extra = "")
{
    const auto text = fixPart(cleanPart(description, fileName, "Part", extra), fileName).text;
    // The description is the first line after its "0 ": from "0 Brick  1 x  2\r\n..." this gives
    // "Brick  1 x  2".
    return text.substr(2, text.find("\r\n") - 2);
}

TEST(HeaderFixes, DescriptionNumbersTakeASecondBlankWhereTheTrackerAsks)
{
    // The second blank goes only before some numbers: in "Brick 1 x 2 Phase 1 with 2 Balls" only
    // before those of "1 x 2", in "Hose 3\" with 1 Stripe 4" only before the last.
    EXPECT_EQ(fixedDescription("Brick 1 x 2"), "Brick  1 x  2");
    EXPECT_EQ(fixedDescription("Technic Axle 2 Notched Type 2"), "Technic Axle  2 Notched Type 2");
    EXPECT_EQ(fixedDescription("Brick 1 x 2 Phase 1 with 2 Balls"), "Brick  1 x  2 Phase 1 with 2 Balls");
    EXPECT_EQ(fixedDescription("Hose 3\" with 1 Stripe 4"), "Hose 3\" with 1 Stripe  4");
    const std::string longest(60, 'B');
    // 60 letters and " 1 x 2" make 66 characters; the two extra blanks would make 68, so the
    // description stays as it is and a note gives the reason.
    const auto tooLong = fixPart(cleanPart(longest + " 1 x 2"), "3001.dat");
    EXPECT_EQ(tooLong.notes, (Notes{"left warning.descriptionnumbers: a second blank before each number would make "
                                    "the description longer than 64 characters"}));
    EXPECT_NE(
        fixPart(cleanPart(longest + " 1 x 2"), "3001.dat", DefaultFixIds(), false).text.find(longest + "  1 x  2"),
        std::string::npos)
        << "without the length limit";
}

TEST(HeaderFixes, RetiredCategoriesTakeTheirReplacementOrAreLeft)
{
    // Gives the word after "0 !CATEGORY ", which is 12 characters long, up to that line's CR; when
    // the fixed file has no category line, it gives the first note instead.
    const auto category = [](const std::string& description, const std::string& extra = "") {
        const auto fixed = fixPart(cleanPart(description, "3001.dat", "Part", extra), "3001.dat");
        const auto at = fixed.text.find("0 !CATEGORY ");
        return at == std::string::npos ? fixed.notes.at(0)
                                       : fixed.text.substr(at + 12, fixed.text.find('\r', at) - at - 12);
    };
    // A retired first word gets its replacement as the category line: "Forklift Arm" gets Vehicle.
    EXPECT_EQ(category("Forklift Arm"), "Vehicle");
    EXPECT_EQ(category("Minifig Accessory Hat"), "Minifig Accessory");
    // A category line the part already holds is rewritten too: Lever becomes Technic.
    EXPECT_EQ(category("Technic Lever  3", "0 !CATEGORY Lever\r\n"), "Technic");
    // Without a replacement the file gets no category line, and the note asks for a category
    // chosen by hand; the other retired words are left in the same way.
    EXPECT_EQ(category("Minifig Accessoryx Hat"),
              "left warning.minifigcategory: the category Minifig needs a category chosen by hand");
    for (const auto* retired : {"Pov-RAY Logo", "Grab Jaw", "Lever Small"})
        EXPECT_EQ(category(retired).find("left warning.minifigcategory: "), 0u) << retired;
}

TEST(HeaderFixes, LicenceNameFolderAndPatternWord)
{
    auto old = cleanPart("Brick with Stars", "3001p01.dat", "Part", "0 !KEYWORDS Set 6080\r\n");
    // The older licence wording replaces exactly the 24 characters of "Licensed under CC BY 4.0".
    old.replace(old.find("Licensed under CC BY 4.0"), 24, "Redistributable under CCAL version 2.0");
    const auto fixed = fixPart(old, "3001p01.dat");
    EXPECT_NE(fixed.text.find("0 Brick with Stars Pattern\r\n"), std::string::npos);
    EXPECT_NE(fixed.text.find("0 !LICENSE Licensed under CC BY 2.0 and CC BY 4.0 : see CAreadme.txt\r\n"),
              std::string::npos);
    // The notes come in the order FixForTracker reports its fixes: the licence first.
    EXPECT_EQ(fixed.notes, (Notes{"fixed license.approved 1", "fixed description.patternword 1"}));
    EXPECT_NE(
        fixPart(cleanPart("~Brick Sub", "3001s01.dat", "Subpart"), "3001s01.dat").text.find("0 Name: s\\3001s01.dat"),
        std::string::npos);
    // The Name line says s\3001.dat while the file is x3001.dat; the name is kept, and the note
    // gives the finding a fix would bring.
    const auto xName = fixPart(cleanPart("Brick", "s\\3001.dat"), "x3001.dat");
    EXPECT_NE(xName.text.find("0 Name: s\\3001.dat\r\n"), std::string::npos);
    EXPECT_EQ(xName.notes, Notes{"left type.path: fixing it would bring name.xparts"});
    // Under DefaultFixIds a type 2 line keeps its colour 16.
    EXPECT_NE(fixPart(cleanPart("Brick", "3001.dat", "Part", "2 16 0 0 0 1 0 0\r\n"), "3001.dat").text.find("2 16 "),
              std::string::npos)
        << "lines keep their colour unless asked";
}

TEST(TrackerFixes, AFixedFileHasNoneOfTheFixedFindingsNoNewOneAndStaysAsItIs)
{
    // A subpart with a finding for each chosen fix: the old licence, a type 2 line in 16, "1.0",
    // "1.1234567" and the subpart path; "007" and the description numbers are there too but are
    // not chosen.
    auto old = cleanPart("Minifig Hat 1 x 2", "3001s01.dat", "Subpart",
                         "2 16 0 0 0 1.0 0 0\r\n3 16 007 0 0 1 0 0 0 1.1234567 0\r\n");
    old.replace(old.find("Licensed under CC BY 4.0"), 24, "Redistributable under CCAL version 2.0");
    const auto before = idsOf(old, "3001s01.dat");
    const auto fixed = fixPart(old, "3001s01.dat",
                               {"license.approved", "type.path", "numbers.trailingzeros", "numbers.decimalprecision",
                                "line.invalidcoloredlines"});
    EXPECT_EQ(before, (Ids{"license.approved", "type.path", "description.subpartdesc", "warning.descriptionnumbers",
                           "numbers.trailingzeros", "numbers.leadingzeros", "numbers.decimalprecision",
                           "line.invalidcoloredlines"}));
    // The chosen findings are gone and no new one appears; the three that remain were not chosen,
    // so "007" keeps its zeros.
    EXPECT_EQ(idsOf(fixed.text, "3001s01.dat"),
              (Ids{"description.subpartdesc", "warning.descriptionnumbers", "numbers.leadingzeros"}));
    // A second run with the same fixes over the fixed text changes nothing and writes no note.
    const auto again = fixPart(fixed.text, "3001s01.dat",
                               {"license.approved", "type.path", "numbers.trailingzeros", "numbers.decimalprecision",
                                "line.invalidcoloredlines"});
    EXPECT_EQ(again.text, fixed.text);
    EXPECT_EQ(again.notes, Notes{});
}

} // namespace
