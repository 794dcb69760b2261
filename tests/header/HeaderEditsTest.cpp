// SPDX-License-Identifier: MIT
// The header edits that quillmark-cli edit makes on many files at once.
#include <gtest/gtest.h>
#include <tuple>

#include "Dates.h"
#include "HeaderEdits.h"

namespace {

// A fixed date keeps the history lines that ApplyHeaderEdits adds reproducible: "Header edits"
// comes out dated 2024-05-06.
const LocalDateTime Today{2024, 5, 6, 12, 0, 0};

// Each test starts from a fresh copy of this unofficial subpart, which has the CCAL 2.0 licence,
// CCW winding, two keyword entries and one history line.
HeaderData partRecord()
{
    HeaderData h;
    h.FilePath = "/lib/parts/s/3001s01.dat";
    h.PartName = "3001s01.dat";
    h.AuthorRealName = "Sam Sample";
    h.AuthorUserName = "ssample";
    h.PartType = "Unofficial_Subpart";
    h.License = "Redistributable under CCAL version 2.0 : see CAreadme.txt";
    h.Bfc = "CERTIFY CCW";
    h.Category = "Brick";
    h.Keywords = {"Bricks, wall", "Corner"};
    h.History = {"2004-03-04 [ssample] made"};
    return h;
}

TEST(HeaderEdits, EachSetFieldChangesTheRecordAndNothingElse)
{
    auto h = partRecord();
    HeaderEdits edits;
    edits.description = "~Brick  2 x 4";
    edits.author = "[jtester]";
    edits.type = "Part";
    edits.update = "2024-01";
    edits.bfc = "NOCERTIFY";
    edits.category = "";
    // With "bricks" and "corner" removed, only "wall" is left of the old keywords. The added words
    // that repeat a kept one in another case ("WALL", "stud"), and the empty word after the last
    // comma, are dropped: the result is {"wall", "Stud"}.
    edits.addKeywords = SplitKeywords("WALL, Stud, stud,");
    edits.removeKeywords = {"bricks", "corner"};
    edits.addHistory = "Header edits";
    edits.historyUser = "jtester";
    edits.nameFromPath = true;
    // nullopt means the edits were accepted; a refusal comes back as a message.
    EXPECT_EQ(ApplyHeaderEdits(h, edits, Today), std::nullopt);
    EXPECT_EQ(h.PartDescription, "~Brick  2 x 4");
    EXPECT_EQ(h.AuthorRealName, "Sam Sample");
    // An author given only as "[name]" replaces just the user name and keeps the real name.
    EXPECT_EQ(h.AuthorUserName, "jtester");
    EXPECT_EQ(h.PartType, "Part");
    EXPECT_EQ(h.UpdateTag, "2024-01");
    EXPECT_EQ(h.License, partRecord().License);
    EXPECT_EQ(h.Bfc, "NOCERTIFY");
    EXPECT_EQ(h.Category, "");
    EXPECT_EQ(h.Keywords, (EntryList{"wall", "Stud"}));
    EXPECT_EQ(h.History, (EntryList{"2004-03-04 [ssample] made", "2024-05-06 [jtester] Header edits"}));
    // The type "Part" is set in the same call before the name is derived, and it adds no folder,
    // so the name stays bare.
    EXPECT_EQ(h.PartName, "3001s01.dat") << "the type set before the name";
    edits = {};
    // Without brackets, the author's blanks are trimmed and only the real name changes.
    edits.author = " Jo Tester  ";
    ApplyHeaderEdits(h, edits, Today);
    EXPECT_EQ(h.AuthorRealName + "|" + h.AuthorUserName, "Jo Tester|jtester");
}

// A licence is never widened: only a file under neither current text gets one, by the date of
// its first history line.
TEST(HeaderEdits, CurrentLicenceKeepsTheCurrentTextsAndDatesTheOthersByTheFirstHistoryLine)
{
    // The CCAL text, which is neither of the current licences.
    const std::string other(partRecord().License);
    HeaderEdits edits;
    edits.license = std::string(CurrentLicense);
    edits.addHistory = "Header edits"; // dated today, and never the first line that counts
    edits.historyUser = "jtester";
    // "before" and "since" differ in the first line's date, 2023-03-04 against 2023-03-05.
    // "undated" puts the day first, which counts as no date, so it licenses as "none" does.
    const EntryList none, before{"2023-03-04 [a] x", "2024-01-01 [b] y"}, since{"2023-03-05 [a] x"},
        undated{"05-03-2023 [a] x"};
    for (const auto& [license, history, wanted] : {std::tuple{std::string(CcBy4License), none, CcBy4License},
                                                   {std::string(CcBy4License), before, CcBy4License},
                                                   {std::string(Cc0License), none, Cc0License},
                                                   {std::string(Cc0License), before, Cc0License},
                                                   {other, none, CcBy2And4License},
                                                   {other, before, CcBy2And4License},
                                                   {other, undated, CcBy2And4License},
                                                   {other, since, CcBy4License}}) {
        auto h = partRecord();
        h.License = license;
        h.History = history;
        ApplyHeaderEdits(h, edits, Today);
        EXPECT_EQ(h.License, wanted) << license << " with " << history.size() << " history lines";
    }
}

TEST(HeaderEdits, NameFromPathWithTheFolderOfTheType)
{
    // The Unofficial_ prefix does not change the folder. Types without a folder of their own, as
    // alias and plain primitive show, give the bare file name, and folders are joined with a
    // backslash.
    for (const auto& [type, name] :
         {std::pair{"Subpart", "s\\3001s01.dat"}, std::pair{"Unofficial_8_Primitive", "8\\3001s01.dat"},
          std::pair{"48_Primitive", "48\\3001s01.dat"}, std::pair{"Helper", "helpers\\3001s01.dat"},
          std::pair{"Part Alias", "3001s01.dat"}, std::pair{"Unofficial_Primitive", "3001s01.dat"}}) {
        auto h = partRecord();
        h.PartType = type;
        HeaderEdits edits;
        edits.nameFromPath = true;
        ApplyHeaderEdits(h, edits, Today);
        EXPECT_EQ(h.PartName, name) << type;
    }
}

TEST(HeaderEdits, AWindingIsNeverTurnedRound)
{
    auto h = partRecord();
    HeaderEdits edits;
    edits.bfc = "CERTIFY CW";
    edits.description = "changed";
    // The refusal applies none of the edits, so the description set beside it stays the record's
    // empty one.
    EXPECT_EQ(
        ApplyHeaderEdits(h, edits, Today),
        "the BFC statement CERTIFY CCW is not turned into CERTIFY CW: that needs every polygon's winding reversed");
    EXPECT_EQ(h.PartDescription, "");
    // Dropping the certification from CCW needs no winding change and is accepted.
    edits.bfc = "NOCERTIFY";
    EXPECT_EQ(ApplyHeaderEdits(h, edits, Today), std::nullopt);
}

// History lines and new ones carry their dates as YYYY-MM-DD, each part zero-padded.
TEST(HeaderEdits, DatesAreWrittenZeroPaddedYearMonthDay)
{
    EXPECT_EQ(FormatDate(2024, 11, 30), "2024-11-30");
    // Years are padded to four digits and longer years kept whole. DateOfWord pads a one-digit
    // month or day in the same way.
    EXPECT_EQ(FormatDate(987, 3, 7), "0987-03-07");
    EXPECT_EQ(FormatDate(12345, 1, 1), "12345-01-01");
    EXPECT_EQ(DateOfWord("2004-3-9"), "2004-03-09");
}

} // namespace
