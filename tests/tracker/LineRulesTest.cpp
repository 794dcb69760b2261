// SPDX-License-Identifier: MIT
// The Parts Tracker's rules on a part's lines: for each family, lines that pass and lines that fail.
#include <gtest/gtest.h>

#include "ColourCodes.h"
#include "TrackerTestParts.h"

namespace {

using L = LineIds;
const std::string Triangle = "3 16 0 0 0 1 0 0 0 1 0\r\n";

// The ids found on the first body line alone.
Ids onLine(const std::string& line, const ColourCodes& colours = Colours())
{
    Ids ids;
    for (const auto& [number, id] : bodyFindings(line + "\r\n", colours))
        if (number == 1)
            ids.insert(id);
    return ids;
}

TEST(LineShapes, GeometryLinesHaveTheirTypesNumbersAndColours)
{
    // Accepted: runs of blanks, tabs and UTF-8 no-break spaces between words, numbers such as ".5"
    // and "-.5", a direct colour of lower-case 0x2 and six hex digits, and file names with a
    // folder, with a blank, or joined to the last number.
    for (const auto* line : {"2 24 0 0 0 1 0 0", "3 16 0 0 0 1 0 0 0 1 0", "4  16 0 0 0 1 0 0 1 1 0 0  1 0",
                             "3\t16  .5 -.5 0 1 0 0\xC2\xA0\xC2\xA0"
                             "0 1 0",
                             "4 16 0 0 0 1 0 0 1 1 0 0 1 0", "5 24 0 0 0 1 0 0 0 1 0 1 1 0",
                             "3 0x2FF0000 0 0 0 1 0 0 0 1 0", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s\\3001s01.dat",
                             "1 16 0 0 0 1 0 0 0 1 0 0 0 1x.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 a01 b.dat"})
        EXPECT_EQ(onLine(line), Ids{}) << line;
    // Rejected: a word too few or too many, a plus sign, a point with no digit after it, a sign
    // alone, exponents, a comma, an upper-case 0X, a direct colour a digit short, a subfile line
    // with no name, line type 6, and no blank after the type.
    for (const auto* line :
         {"3 16 0 0 0 1 0 0 0 1", "3 16 0 0 0 1 0 0 0 1 0 7", "3 16 +5 0 0 1 0 0 0 1 0", "3 16 5. 0 0 1 0 0 0 1 0",
          "3 16 0 0 0 1 0 0 0 1 5.", "3 16 - 0 0 1 0 0 0 1 0", "3 16 0 0 0 1 0 0 0 1 -", "3 16 -. 0 0 1 0 0 0 1 0",
          "3 16 1e3 0 1 0 0 0 1 0" /* no two numbers, though nine with them */, "3 16 1e3 0 0 1 0 0 0 1 0",
          "3 16 1,5 0 0 1 0 0 0 1 0", "3 0X2FF0000 0 0 0 1 0 0 0 1 0", "3 0x2FF000 0 0 0 1 0 0 0 1 0",
          "1 16 0 0 0 1 0 0 0 1 0 0 0 1", "6 16 0 0 0", "3x16 0 0 0 1 0 0 0 1 0"})
        EXPECT_EQ(onLine(line), Ids{"line.invalid"}) << line;
}

TEST(LineShapes, MetaLinesHaveTheShapeTheirWordAsks)
{
    // Accepted: among others a bare "0" and "0 //", a lower-case "nocertify" after BFC, and colour
    // lines with ALPHA, finish words or GLITTER and SPECKLE materials with their values.
    for (const auto* line :
         {"0 // a comment", "0 BFC INVERTNEXT", "0 BFC CLIP CW", "0 BFC nocertify", "0 !: 3 16 0 0 0 1 0 0 0 1 0",
          "0 !TEXMAP START PLANAR 0 0 0 1 0 0 0 1 0 a.png", "0 !TEXMAP END", "0 !HELP use it", "0 Name: 3001.dat",
          "0 !HISTORY 2024-01-02 {Jo} x", "0", "0 //", "0 !COLOUR Red CODE 4 VALUE #C91A09 EDGE #333333",
          "0 !COLOUR Chrome_Silver CODE 383 VALUE 0xE0E0E0 EDGE #A4A4A4 ALPHA 255 CHROME METAL",
          "0 !COLOUR Glitter CODE 114 VALUE #DF6695 EDGE #9A2A66 ALPHA 128 MATERIAL GLITTER VALUE #FFFFFF "
          "FRACTION 0.17 VFRACTION 0.2 SIZE 1",
          "0 !COLOUR Speckle CODE 132 VALUE #000000 EDGE #898788 MATERIAL SPECKLE FRACTION 1.00 MINSIZE .5 MAXSIZE 3",
          "0 !AVATAR CATEGORY \"Figure\" DESCRIPTION \"A man\" PART 0 -1.5 0 1 0 0 0 1 0 \"3626.dat\""})
        EXPECT_EQ(onLine(line), Ids{}) << line;
    // Rejected: among others a comment without slashes or without the blank after them, "bfc" in
    // lower case, BFC words in another order, "!:" with no blank after it or holding a comment,
    // unknown meta words, ALPHA 256, a hyphen in a colour name, FRACTION 1.5, a SPECKLE given only
    // MINSIZE, and a no-break space before the line type.
    for (const auto* line : {"0 a comment without slashes",
                             "0 //comment",
                             "0 bfc certify",
                             "0 BFC certify ccw",
                             "0 BFC CCW CLIP",
                             "0 !:3 16 0 0 0 1 0 0 0 1 0",
                             "0 !: 0 // inside",
                             "0 !LDCAD GROUP",
                             "0 WRITE hello",
                             "0 !HELP",
                             "0 Name: a b",
                             "0 !TEXMAP BEGIN",
                             "0 !PREVIEW 16 0 0",
                             "x",
                             "0 !COLOUR Red CODE 4 VALUE #C91A09 EDGE #333333 ALPHA 256",
                             "0 !COLOUR Red-2 CODE 4 VALUE #C91A09 EDGE #333333",
                             "0 !COLOUR Red CODE 4 VALUE #C91A09 EDGE #333333 MATERIAL GLITTER FRACTION 1.5",
                             "0 !COLOUR Red CODE 4 VALUE #C91A09 EDGE #333333 MATERIAL SPECKLE MINSIZE 1",
                             "0 !COLOUR Red CODE 4 VALUE #C91A09 EDGE #333333 MATERIAL PLASTIC",
                             "0 !AVATAR CATEGORY \"Figure\" DESCRIPTION \"A man\" PART .5 0 0 1 0 0 0 1 0 \"a.dat\"",
                             "0 !AVATAR CATEGORY \"Figure\" DESCRIPTION \"A man\" PART 0 0 1 0 0 0 1 0 \"a.dat\"",
                             "\xC2\xA0"
                             "0 // nbsp first"})
        EXPECT_EQ(onLine(line), Ids{"line.invalid"}) << line;
    // After the header, where a second author line does not replace the first.
    EXPECT_EQ(bodyFindings("1 16 0 0 0 1 0 0 0 1 0 0 0 1 stud.dat\r\n0 Author: Jo [j d]\r\n"),
              (L{{2, "line.invalid"}}));
}

TEST(LineShapes, LineNumbersCountTheCheckedTextsLines)
{
    // CRLF, a lone LF and a lone CR each end a line, and the blank line counts, so the bad lines
    // are numbered 1, 4, 5 and 6.
    EXPECT_EQ(bodyFindings("0 bad\r\n\r\n0 //\r\n0 bad\n0 bad\r0 bad\r\n"),
              (L{{1, "line.invalid"}, {4, "line.invalid"}, {5, "line.invalid"}, {6, "line.invalid"}}));
    // A text with no header gives only findings with the id "missing"; the ASSERT stops the loop
    // from passing on an empty list.
    const auto noHeader = CheckForTracker("0 any words here\r\n0 bad\r\n", "3001.dat", Categories, Colours());
    ASSERT_FALSE(noHeader.empty());
    for (const auto& finding : noHeader)
        EXPECT_EQ(finding.id, "missing") << "nothing else runs without the header";
}

TEST(NumberFormats, DecimalsTrailingAndLeadingZeros)
{
    // Five decimals pass; six are flagged on the next line.
    EXPECT_EQ(onLine("3 16 0.12345 0 0 1 0 0 0 1 0"), Ids{});
    EXPECT_EQ(onLine("3 16 0.123456 0 0 1 0 0 0 1 0"), Ids{"numbers.decimalprecision"});
    EXPECT_EQ(onLine("3 16 0.12345 0 0 1.123456 0 0 0 1 0"), Ids{}) << "only the first long fraction counts";
    // Zeros inside a number or before its point are not trailing zeros, so "1.05", "10" and "100"
    // pass.
    EXPECT_EQ(onLine("3 16 1.05 10 100 1 0 0 0 0.5 0"), Ids{});
    EXPECT_EQ(onLine("3 16 2.0 0 0 1 0 0 0 1 0"), Ids{"numbers.trailingzeros"});
    // A fraction of only zeros counts as needless, here in the last word.
    EXPECT_EQ(onLine("3 16 0 0 0 1 0 0 0 1 0.000"), Ids{"numbers.trailingzeros"});
    EXPECT_EQ(onLine("3 16 0.5 0 0 -0.5 0 0 0 2 0"), Ids{});
    EXPECT_EQ(onLine("3 16 01 0 0 0 0 0 0 2 0"), Ids{"numbers.leadingzeros"});
    // Both the colour "016" and "-00.5" have needless zeros, yet the id appears once.
    EXPECT_EQ(onLine("3 016 -00.5 0 0 0 0 0 0 2 0"), Ids{"numbers.leadingzeros"});
    EXPECT_EQ(onLine("3 16 0 0 0 1 0 0 0 2 010"), Ids{}) << "the last word is never examined";
    // The numbers of a "0 !:" line are held to the same rules.
    EXPECT_EQ(onLine("0 !: 3 16 0.123456 0 0 1 0 0 0 1 0"), Ids{"numbers.decimalprecision"});
}

// The texts of the number rules' findings on the first body line.
std::vector<std::string> numberTexts(const std::string& line)
{
    std::vector<std::string> texts;
    // Places line as the first body line of a clean part, checks the whole file, and keeps, in
    // order, the texts of ids starting with "numbers.".
    for (const auto& finding : CheckForTracker(cleanPart("Brick  2 x  4", "3001.dat", "Part", line + "\r\n"),
                                               "3001.dat", Categories, Colours()))
        if (finding.id.starts_with("numbers."))
            texts.push_back(finding.text.str());
    return texts;
}

TEST(NumberFormats, EachRuleNamesTheFirstWordItFindsWhereverItStands)
{
    using T = std::vector<std::string>;
    // The endings each rule puts after the quoted word.
    const std::string leading = " starts with a needless zero.", trailing = " ends in a needless zero.",
                      precise = " has more than 5 decimal places.";
    // The colour, a number too long to read at once, the numbers of a subfile line's end, and
    // numbers before and as the last word.
    EXPECT_EQ(numberTexts("3 016 0 0 0 1 0 0 0 1 0"), T{"The number \"016\"" + leading});
    // A number is quoted whole, however long it is.
    EXPECT_EQ(numberTexts("3 16 0.1234567890123456 0 0 1 0 0 0 1 0"), T{"The number \"0.1234567890123456\"" + precise});
    EXPECT_EQ(numberTexts("3 16 0.12345 0 0 0.1234567890123456 0 0 0 1 0"), T{});
    // On a subfile line the numbers just before the name are checked too.
    EXPECT_EQ(numberTexts("1 16 0 0 0 1 0 0 0 1 0 0 0 1.50 a.dat"), T{"The number \"1.50\"" + trailing});
    EXPECT_EQ(numberTexts("1 16 0 0 0 1 0 0 0 1 0 0 0 01 a.dat"), T{"The number \"01\"" + leading});
    // Of "1.0" and "2.50" only the first is named: one text for each rule on the line.
    EXPECT_EQ(numberTexts("2 24 0 0 0 1 1.0 2.50"), T{"The number \"1.0\"" + trailing});
    EXPECT_EQ(numberTexts("2 24 0 0 0 1 0 2.50"), T{"The number \"2.50\"" + trailing});
    // Likewise "01" is named, and "-02" after it is not.
    EXPECT_EQ(numberTexts("2 24 0 0 01 1 0 -02"), T{"The number \"01\"" + leading});
}

TEST(Colours, ACodeIsKnownWhateverItsSize)
{
    // Codes below, at and far above 1024 are found, and only the codes that were given.
    const ColourCodes codes({0, 1023, 1024, 100000});
    for (const long code : {0L, 1023L, 1024L, 100000L})
        EXPECT_TRUE(codes.contains(code)) << code;
    for (const long code : {-1L, 1L, 1022L, 1025L, 99999L})
        EXPECT_FALSE(codes.contains(code)) << code;
}

TEST(Colours, CodesComeFromTheValidColourLinesOfAnLDConfig)
{
    // Of the five colour lines, the one whose VALUE has only five hex digits is not read, which
    // leaves codes 0, 16, 24 and 36.
    const auto ldconfig = ReadLDConfig("0 LDraw.org Configuration File\r\n"
                                       "0 !COLOUR Black  CODE   0 VALUE #1B2A34 EDGE #808080\r\n"
                                       "0 !COLOUR Main_Colour CODE 16 VALUE #FFFF80 EDGE #333333\r\n"
                                       "0 !COLOUR Edge_Colour CODE 24 VALUE #7F7F7F EDGE 0\r\n"
                                       "0 !COLOUR Trans_Red CODE 36 VALUE #C91A09 EDGE #333333 ALPHA 128\r\n"
                                       "0 !COLOUR Short CODE 5 VALUE #C91A0 EDGE #333333\r\n");
    ASSERT_TRUE(ldconfig.has_value());
    EXPECT_EQ(ldconfig->size(), 4u);
    EXPECT_EQ(onLine("3 36 0 0 0 1 0 0 0 1 0", *ldconfig), Ids{});
    // A direct colour needs no LDConfig entry.
    EXPECT_EQ(onLine("3 0x2FF0000 0 0 0 1 0 0 0 1 0", *ldconfig), Ids{});
    // Code 5 is unknown because its line was not read.
    EXPECT_EQ(onLine("3 5 0 0 0 1 0 0 0 1 0", *ldconfig), Ids{"line.invalidcolor"});
    // Colour 24 is refused on a subfile line and on a triangle, under different ids; type 2 and 5
    // lines not in 24 get a third id.
    EXPECT_EQ(onLine("1 24 0 0 0 1 0 0 0 1 0 0 0 1 stud.dat", *ldconfig), Ids{"line.invalidcolor"});
    EXPECT_EQ(onLine("3 24 0 0 0 1 0 0 0 1 0", *ldconfig), Ids{"line.invalidcolor24"});
    EXPECT_EQ(onLine("2 16 0 0 0 1 0 0", *ldconfig), Ids{"line.invalidcoloredlines"});
    EXPECT_EQ(onLine("5 0x2FF0000 0 0 0 1 0 0 0 1 0 1 1 0", *ldconfig), Ids{"line.invalidcoloredlines"});
    // Checking the whole body gives exactly one finding for the subfile line in 24.
    EXPECT_EQ(bodyFindings("1 24 0 0 0 1 0 0 0 1 0 0 0 1 stud.dat\r\n", *ldconfig).size(), 1u);
    EXPECT_FALSE(ReadLDConfig("0 !COLOUR Red CODE 4 VALUE #C91A09\r\n").has_value()) << "EDGE is required";
}

TEST(Matrix, APlacementMustNotBeSingular)
{
    // A rotation that swaps axes is not singular; a zero row is.
    EXPECT_EQ(onLine("1 16 0 0 0 0 0 1 0 1 0 -1 0 0 stud.dat"), Ids{});
    EXPECT_EQ(onLine("1 16 0 0 0 1 0 0 0 0 0 0 0 1 stud.dat"), Ids{"line.singular"});
    // A uniform scale of .0003 passes and one of .0002 is singular, so the limit lies between
    // them.
    EXPECT_EQ(onLine("1 16 0 0 0 .0003 0 0 0 .0003 0 0 0 .0003 stud.dat"), Ids{});
    EXPECT_EQ(onLine("1 16 0 0 0 .0002 0 0 0 .0002 0 0 0 .0002 stud.dat"), Ids{"line.singular"});
    EXPECT_EQ(onLine("1 16 0 0 0 -1 0 0 0 1 0 0 0 1 stud.dat"), Ids{}) << "a mirror is no singular placement";
}

TEST(Points, IdenticalColinearConvexAndFlat)
{
    // The second and third points are equal, since "1.0" reads as 1; the trailing zero brings its
    // own id.
    EXPECT_EQ(onLine("3 16 0 0 0 1 0 0 1.0 0 0"), (Ids{"line.identicalpoints", "numbers.trailingzeros"}));
    EXPECT_EQ(onLine("4 16 0 0 0 1 0 0 0 0 0 0 1 0"), Ids{"line.identicalpoints"}) << "points 1 and 3";
    // "-0" equals 0, so both ends of the edge line are the same point.
    EXPECT_EQ(onLine("2 24 0 0 0 -0 0 0"), Ids{"line.identicalpoints"});
    EXPECT_EQ(onLine("5 24 0 0 0 1 0 0 1 1 0 1 1 0"), Ids{"line.identicalpoints"}) << "the control points";
    EXPECT_EQ(onLine("3 16 0 0 0 1 0 0 2 0.002 0"), Ids{}) << "179.885 degrees";
    EXPECT_EQ(onLine("3 16 0 0 0 1 0 0 2 0.001 0"), Ids{"line.colinear"}) << "179.943 degrees";
    // With sides 1000 long, an offset of 0.3 is still colinear: the angle decides, not the
    // distance.
    EXPECT_EQ(onLine("3 16 0 0 0 1000 0 0 1000 0.3 0"), Ids{"line.colinear"}) << "0.0172 degrees";
    EXPECT_EQ(onLine("3 16 0 0 0 1 0 0 2 0 0"), Ids{"line.colinear"}) << "exactly on one line";
    EXPECT_EQ(onLine("4 16 0 0 0 1 0 0 2 0 0 0 1 0"), Ids{"line.colinear"});
    // A unit square is clean; the bow-tie and dart after it are concave.
    EXPECT_EQ(onLine("4 16 0 0 0 1 0 0 1 1 0 0 1 0"), Ids{});
    EXPECT_EQ(onLine("4 16 0 0 0 1 0 0 0 1 0 1 1 0"), Ids{"line.notconvex"}) << "bow-tie";
    EXPECT_EQ(onLine("4 16 0 0 0 2 0 0 0.5 0.5 0 0 2 0"), Ids{"line.notconvex"}) << "dart";
    // Lifting one corner of the unit square bends it: up to about one degree passes, just over one
    // brings a warning, and 3.24 degrees brings an error.
    EXPECT_EQ(onLine("4 16 0 0 0 1 0 0 1 1 0.01 0 1 0"), Ids{}) << "0.81 degrees";
    EXPECT_EQ(onLine("4 16 0 0 0 1 0 0 1 1 0.0123 0 1 0"), Ids{}) << "0.997 degrees";
    EXPECT_EQ(onLine("4 16 0 0 0 1 0 0 1 1 0.0124 0 1 0"), Ids{"warning.notcoplaner"}) << "1.005 degrees";
    EXPECT_EQ(onLine("4 16 0 0 0 1 0 0 1 1 0.03 0 1 0"), Ids{"warning.notcoplaner"}) << "2.43 degrees";
    EXPECT_EQ(onLine("4 16 0 0 0 1 0 0 1 1 0.04 0 1 0"), Ids{"line.notcoplaner"}) << "3.24 degrees";
    EXPECT_EQ(onLine("4 16 0 0 0 1 0 0 1 1 0.1 0 1 0"), Ids{"line.notcoplaner"}) << "8.07 degrees";
    // Flatness holds in any plane: a square lying in x = 0 passes.
    EXPECT_EQ(onLine("4 16 0 0 0 0 0 1 0 1 1 0 1 0"), Ids{}) << "flat across x";
    EXPECT_EQ(onLine("4 16 0 0 0 1 0 0 1 0 1 0 0.1 1"), Ids{"line.notcoplaner"}) << "flat across y but its last corner";
    EXPECT_EQ(onLine("4 16 0 0 0 0 0 1 1 0 0 1 0 1"), Ids{"line.notconvex"}) << "a bow-tie flat across y";
}

// The same dart is built twelve ways, flat across each of the three axes and starting from each of
// its four corners.
TEST(Points, ADartFlatAcrossAnyAxisIsConcaveWhereverItsDentLies)
{
    // The two in-plane coordinates of each corner; the dent lies at (0.5, 0.5).
    const std::string dart[4][2] = {{"0", "0"}, {"2", "0"}, {"0.5", "0.5"}, {"0", "2"}}; // dented at the third
    // flat is the axis set to 3 at every corner; first turns the corner order, so the dent stands
    // at each of the four places in turn.
    for (int flat = 0; flat < 3; ++flat)
        for (int first = 0; first < 4; ++first) {
            std::string line = "4 16";
            for (int k = 0; k < 4; ++k) {
                const auto& corner = dart[(first + k) % 4];
                for (int axis = 0; axis < 3; ++axis)
                    line += " " + (axis == flat ? std::string("3") : corner[(axis - flat + 2) % 3]);
            }
            EXPECT_EQ(onLine(line), Ids{"line.notconvex"}) << line;
        }
}

TEST(Points, AFlatQuadTooSmallOrLargeForTheLengthsOfItsNormalsIsNoConvexOne)
{
    // The squares of their lengths underflow to 0 or overflow: the normals are no numbers, or zero.
    const auto square = [](const std::string& side) {
        // The corners (0,0,0), (s,0,0), (s,s,0) and (0,s,0) of a square with side s.
        return "4 16 0 0 0 " + side + " 0 0 " + side + " " + side + " 0 0 " + side + " 0";
    };
    // tiny is 1e-90 and huge is 1e80, both written out in full; tiny also has more than five
    // decimals.
    const auto tiny = "0." + std::string(89, '0') + "1", huge = "1" + std::string(80, '0');
    EXPECT_EQ(onLine(square(tiny)), (Ids{"line.notconvex", "numbers.decimalprecision"}));
    EXPECT_EQ(onLine(square(huge)), Ids{"line.notconvex"});
    // "0.00001" has only five decimals, and the square is found clean.
    EXPECT_EQ(onLine(square("0.00001")), Ids{}) << "small, but not too small";
}

TEST(Points, PointsOnOneLineFarFromThePartsScaleAreColinear)
{
    // The squares of their distances underflow or overflow, their lengths do not.
    const auto points = [](const std::string& one, const std::string& two) {
        // Three points along x: the origin, then one, then two.
        return "3 16 0 0 0 " + one + " 0 0 " + two + " 0 0";
    };
    // tiny + "1" is 1e-80 and "1" + huge is 1e80; the third point lies twice as far out as the
    // second.
    const auto tiny = "0." + std::string(79, '0'), huge = std::string(80, '0');
    EXPECT_EQ(onLine(points(tiny + "1", tiny + "2")), (Ids{"line.colinear", "numbers.decimalprecision"}));
    EXPECT_EQ(onLine(points("1" + huge, "2" + huge)), Ids{"line.colinear"});
}

TEST(StickerColour, AStickerShortcutPlacesItsStickersInColour16)
{
    // Builds a part of the given type in category Sticker Shortcut with the one body line, and
    // returns its ids.
    const auto sticker = [](const std::string& type, const std::string& line) {
        return idsOf(cleanPart("Sticker  1 x  2", "3999.dat", type, "0 !CATEGORY Sticker Shortcut\r\n" + line + "\r\n"),
                     "3999.dat");
    };
    // Colour 16 passes; colour 4, in an unofficial shortcut too, and a direct colour both bring
    // the warning.
    EXPECT_EQ(sticker("Shortcut", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3999s01.dat"), Ids{});
    EXPECT_EQ(sticker("Unofficial_Shortcut", "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3999s01.dat"), Ids{"warning.stickercolor"});
    EXPECT_EQ(sticker("Shortcut", "1 0x2FF0000 0 0 0 1 0 0 0 1 0 0 0 1 3999s01.dat"), Ids{"warning.stickercolor"});
}

TEST(SelfReference, ThePartsNameAsWrittenAgainstLowerCasedFiles)
{
    // The subfile name written in upper case as "3001.DAT" still names the part itself; in a "0
    // !:" line the same name is not reported.
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.DAT\r\n")),
              Ids{"circularreference"});
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part", "0 !: 1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n")), Ids{});
}

} // namespace
