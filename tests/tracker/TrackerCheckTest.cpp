// SPDX-License-Identifier: MIT
// The Parts Tracker's header rules: for each family a header that passes and one that breaks it.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "CheckCancel.h"
#include "Composer.h"
#include "ParseProgress.h"
#include "Parser.h"
#include "ScriptedDialogs.h"
#include "TrackerCheck.h"
#include "TrackerTestParts.h"

namespace {

TEST(TrackerRules, AMissingOrMalformedHeaderLineStopsEveryOtherRule)
{
    auto text = cleanPart("Brick 1 x 2", "x3001.dat");
    // 15 is the length of "Jane Doe [jdoe]"; the blank inside "[j d]" makes the author line
    // malformed.
    text.replace(text.find("Jane Doe [jdoe]"), 15, "Jane [j d]");
    // The name x3001.dat and the lone-blank "1" would each give a finding of their own, as tests
    // below show, so a single finding proves those rules did not run.
    const auto findings = CheckForTracker(text, "x3001.dat", Categories, Colours());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].id, "authorinvalid");
    EXPECT_EQ(findings[0].level, FindingLevel::Error);
    // "Mystery" is no known type, so the !LDRAW_ORG line counts as missing rather than as wrong.
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Mystery")), Ids{"missing"});
    // A one-digit month fails the whole line, again reported as missing rather than as a bad
    // release.
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part UPDATE 2004-3")), Ids{"missing"}) << "read as a whole";
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part\t UPDATE 2004-03")), Ids{}) << "its blanks collapsed";
    auto commentFirst = cleanPart();
    commentFirst.replace(0, commentFirst.find("\r\n"), "0 // Brick  2 x  4");
    EXPECT_EQ(idsOf(commentFirst), Ids{"missing"}) << "line 1 is a header meta, not the description";
    auto userOnly = cleanPart();
    // A bracketed user name with no real name is accepted.
    userOnly.replace(userOnly.find("Jane Doe [jdoe]"), 15, "[jdoe]");
    EXPECT_EQ(idsOf(userOnly), Ids{});
    auto twoNames = cleanPart();
    // The inserted Name line comes after the first one, which names 3001.dat and agrees with the
    // file, so no name rule fires.
    twoNames.insert(twoNames.find("0 Author:"), "0 Name: 3002.dat\r\n");
    EXPECT_EQ(idsOf(twoNames), Ids{}) << "the first name line counts";
}

TEST(TrackerRules, LicenceAndBfc)
{
    auto text = cleanPart();
    // The unchanged clean part gives no finding at all.
    EXPECT_EQ(CheckForTracker(text, "3001.dat", Categories, Colours()).size(), 0u);
    text.replace(text.find("Licensed under CC BY 4.0"), 24, "Licensed  under CC BY 4.0"); // blanks collapse
    EXPECT_EQ(idsOf(text), Ids{});
    // Each change breaks one rule: a licence the library does not accept, and a CERTIFY line with
    // CW instead of CCW.
    text.replace(text.find("CC BY 4.0"), 9, "CCAL 2.0");
    text.replace(text.find("CERTIFY CCW"), 11, "CERTIFY CW");
    EXPECT_EQ(idsOf(text), (Ids{"license.approved", "bfc"}));
    // The message names the value as read, in quotes, non-ASCII letters included.
    text.replace(text.find("CCAL 2.0"), 8, "CCAL \xC3\xA9");
    const auto findings = CheckForTracker(text, "3001.dat", Categories, Colours());
    ASSERT_FALSE(findings.empty());
    // The licence finding comes first, and its text quotes the licence value whole, its UTF-8
    // bytes as they were.
    EXPECT_EQ(findings[0].text,
              "The licence \"Licensed under CCAL \xC3\xA9 : see CAreadme.txt\" is not one the library accepts.");
}

TEST(TrackerRules, TypeQualifiersAndPaths)
{
    EXPECT_EQ(idsOf(cleanPart("~Brick Sub", "s\\3001s01.dat", "Subpart"), "3001s01.dat"), Ids{});
    EXPECT_EQ(idsOf(cleanPart("~Brick Sub", "3001s01.dat", "Subpart"), "3001s01.dat"), Ids{"type.path"});
    EXPECT_EQ(idsOf(cleanPart("Brick", "x3001.dat"), "x3001.dat"), Ids{"name.xparts"});
    EXPECT_EQ(idsOf(cleanPart("=Brick", "3001.dat", "Part Alias")), Ids{});
    // An alias that is a Subpart gives type.alias, and its description, lacking "~", also gives
    // description.subpartdesc.
    EXPECT_EQ(idsOf(cleanPart("=Brick", "s\\3001.dat", "Subpart Alias")),
              (Ids{"type.alias", "description.subpartdesc"}));
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part Physical_Colour")), Ids{"type.phycolor"});
    EXPECT_EQ(idsOf(cleanPart("Hose Flex", "73590k01.dat", "Part Flexible_Section"), "73590k01.dat"), Ids{});
    // Flexible_Section on a Shortcut breaks the type rule, and the name 73590, unlike 73590k01
    // above, breaks the name rule.
    EXPECT_EQ(idsOf(cleanPart("Hose Flex", "73590.dat", "Shortcut Flexible_Section"), "73590.dat"),
              (Ids{"type.flex", "name.flex"}));
    // The Name line says 3001.dat while the file is 3002.dat.
    EXPECT_EQ(idsOf(cleanPart(), "3002.dat"), Ids{"name.filename"});
    EXPECT_EQ(idsOf(cleanPart("Hose Flex", "73590.dat", "Part Flexible_Section", "0 !CATEGORY Tyre\r\n"), "73590.dat"),
              Ids{"category.invalid"})
        << "no name rule for a flexible section of an unknown category";
    // The name's "x" prefix gives name.xparts, and "x12.dat" differs from the file name "12.dat".
    EXPECT_EQ(idsOf(cleanPart("~Brick Sub", "s\\x12.dat", "Subpart"), "12.dat"), (Ids{"name.xparts", "name.filename"}))
        << "the name is read, not the file's";
    // Only the folder rule fires: no description.thirdpartydesc, unlike for t3001.dat below, and
    // no name.filename.
    EXPECT_EQ(idsOf(cleanPart("Brick", "s\\t12.dat"), "t12.dat"), Ids{"type.path"}) << "\"\\\" does not split it";
}

TEST(TrackerRules, DescriptionPrefixesAndCharacters)
{
    // Without "~" a Subpart's description breaks its rule; likewise "=" for an alias and "|" for a
    // t-prefixed name below.
    EXPECT_EQ(idsOf(cleanPart("Brick Sub", "s\\3001s01.dat", "Subpart"), "3001s01.dat"),
              Ids{"description.subpartdesc"});
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part Alias")), Ids{"description.aliasdesc"});
    EXPECT_EQ(idsOf(cleanPart("Brick", "t3001.dat"), "t3001.dat"), Ids{"description.thirdpartydesc"});
    EXPECT_EQ(idsOf(cleanPart("|Brick", "t3001.dat"), "t3001.dat"), Ids{});
    // A Moved category gives description.movedorobsolete.
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part", "0 !CATEGORY Moved\r\n")),
              Ids{"description.movedorobsolete"});
    // The TAB is an invalid character and also a lone blank before "2", so both rules fire.
    EXPECT_EQ(idsOf(cleanPart("Brick\t2")), (Ids{"description.invalidchars", "warning.descriptionnumbers"}));
    for (const auto* other : {"\u200B", "\uE000", "\u0378", "\x7F"}) { // format, private use, unassigned, delete
        EXPECT_EQ(idsOf(cleanPart(std::string("Brick x") + other + "x")), Ids{"description.invalidchars"}) << other;
        // Put in the name, the character gives name.invalidchars, and the name then no longer
        // equals the file name 3001.dat.
        EXPECT_EQ(idsOf(cleanPart("Brick", std::string("3001") + other + ".dat")),
                  (Ids{"name.invalidchars", "name.filename"}))
            << other;
    }
    // "1" after one blank warns; "Type" before the number, or "White" after it, keeps the warning
    // away.
    EXPECT_EQ(idsOf(cleanPart("Brick 1 x 2")), Ids{"warning.descriptionnumbers"});
    EXPECT_EQ(idsOf(cleanPart("Technic Ball Joint Type 2")), Ids{});
    EXPECT_EQ(idsOf(cleanPart("Brick with 1 White Stripe")), Ids{}) << "before White";
}

TEST(TrackerRules, CategoriesAndObsoleteParts)
{
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part", "0 !CATEGORY Tyre\r\n")), Ids{"category.invalid"});
    // Blanks inside the category collapse to one before it is looked up.
    EXPECT_EQ(idsOf(cleanPart("Hat", "3001.dat", "Part", "0 !CATEGORY Minifig  \t Accessory\r\n")), Ids{});
    // With no category line, "Minifig" is read from the description and warned about.
    EXPECT_EQ(idsOf(cleanPart("Minifig Hat")), Ids{"warning.minifigcategory"});
    // An obsolete part needs "~", "Obsolete" in its description and the Obsolete category;
    // "~Brick" alone with the category still fails.
    EXPECT_EQ(idsOf(cleanPart("~Brick (Obsolete)")), Ids{"obsoleteimproper"});
    EXPECT_EQ(idsOf(cleanPart("~Brick (Obsolete)", "3001.dat", "Part", "0 !CATEGORY Obsolete\r\n")), Ids{});
    EXPECT_EQ(idsOf(cleanPart("~Obsolete Brick", "3001.dat", "Part", "0 !CATEGORY Obsolete\r\n")), Ids{});
    EXPECT_EQ(idsOf(cleanPart("~Brick", "3001.dat", "Part", "0 !CATEGORY Obsolete\r\n")), Ids{"obsoleteimproper"});
}

TEST(TrackerRules, ALatin1CategoryOfTheListIsReadAsSuch)
{
    // "\xe9" alone is not valid UTF-8, so the list entry is read as Latin-1 and matches the
    // two-byte UTF-8 spelling the part uses below.
    const StringList categories = {"Brick", "Caf\xe9"}; // not UTF-8: read as Latin-1
    const auto ids = [&categories](const std::string& category) {
        Ids found;
        for (const auto& finding :
             CheckForTracker(cleanPart("Brick", "3001.dat", "Part", "0 !CATEGORY " + category + "\r\n"), "3001.dat",
                             categories, Colours()))
            found.emplace(finding.id);
        return found;
    };
    EXPECT_EQ(ids("Caf\xc3\xa9"), Ids{});
    EXPECT_EQ(ids("Cafe"), Ids{"category.invalid"});
    // An extra letter after it is no match: the whole name is compared.
    EXPECT_EQ(ids("Caf\xc3\xa9s"), Ids{"category.invalid"});
}

TEST(TrackerRules, AFirstLineThatIsAHeaderLineIsNoDescription)
{
    for (const auto* blanks : {" ", "   "}) {
        const auto part = cleanPart();
        const auto text = "0" + std::string(blanks) + part.substr(part.find("Name:"));
        std::vector<std::string> texts;
        for (const auto& finding : CheckForTracker(text, "3001.dat", Categories, Colours()))
            texts.push_back(finding.text.str());
        EXPECT_EQ(texts.front(), "The description (line 1) is missing.") << text;
    }
}

TEST(TrackerRules, WithoutACategoryLineTheDescriptionsFirstWordIsTheCategory)
{
    // After the prefix of "~", "_", "=" and "|" and any blanks; a word ends at an ASCII blank only.
    EXPECT_EQ(idsOf(cleanPart("|~ Brick  2 x  4")), Ids{});
    EXPECT_EQ(idsOf(cleanPart("Brick\tTyre")), Ids{"description.invalidchars"}); // a TAB is a control
    // That two-byte blank is not ASCII, so "Brick" and "Tyre" stay one word, which is no known
    // category.
    EXPECT_EQ(idsOf(cleanPart("Brick\xC2\xA0Tyre")), Ids{"category.invalid"});
    // The first word "Tyre" is taken as the category and refused.
    EXPECT_EQ(idsOf(cleanPart("Tyre Brick")), Ids{"category.invalid"});
}

TEST(TrackerRules, PatternsNeedTheirWordAndASetKeyword)
{
    const auto pattern = [](const std::string& description, const std::string& extra) {
        // 3001p01.dat is read as a pattern name, so the pattern rules apply.
        return idsOf(cleanPart(description, "3001p01.dat", "Part", extra), "3001p01.dat");
    };
    EXPECT_EQ(pattern("Brick with Stars Pattern (Blue)", "0 !KEYWORDS Set 6080\r\n"), Ids{});
    // The "cmf" keyword satisfies the keyword rule here; only the missing "Pattern" word is
    // reported.
    EXPECT_EQ(pattern("Brick with Stars", "0 !KEYWORDS cmf, stars\r\n"), Ids{"description.patternword"});
    EXPECT_EQ(pattern("Brick with Stars", "0 !KEYWORDS Colour Combination, Set 1\r\n"), Ids{});
    EXPECT_EQ(pattern("Brick with Stars Pattern", "0 !KEYWORDS stars\r\n"), Ids{"keywords.patternset"});
    // With a c01 name the pattern rules stay out; only the Name line's mismatch with the file name
    // is found.
    EXPECT_EQ(idsOf(cleanPart("Brick with Stars"), "3001c01.dat"), Ids{"name.filename"}) << "c01 is no pattern";
}

TEST(TrackerRules, HistoryPreviewAndSelfReference)
{
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part",
                              "0 !HISTORY 2024-01-02 [jdoe] made\r\n0 !HISTORY 2024-01-03 {Jane Doe} fixed\r\n"
                              "0 !PREVIEW 16 0 0 0 0 0 1 0 1 0 -1 0 0\r\n")),
              Ids{});
    // A date with one-digit month and day, or no text after the user below, breaks the history
    // rule, and the line is also reported as invalid.
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part", "0 !HISTORY 2024-1-2 [jdoe] made\r\n")),
              (Ids{"history.invalid", "line.invalid"}));
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part", "0 !HISTORY 2024-01-02 [jdoe]\r\n")),
              (Ids{"history.invalid", "line.invalid"}));
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part", "0 !PREVIEW 16 0 0 0 1 1 0 0 1 0 0 0 1\r\n")),
              Ids{"warning.previewinvalid"});
    // The line refers to the file itself; the names are compared without case.
    EXPECT_EQ(idsOf(cleanPart("Brick", "3001.dat", "Part", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.DAT\r\n")),
              Ids{"circularreference"});
}

} // namespace

namespace {

bool warns(const std::string& description, const char* id = "warning.descriptionnumbers")
{
    // True when the clean part with this description has the id among its findings; the default id
    // is the lone-blank number warning.
    return idsOf(cleanPart(description)).contains(id);
}

TEST(TrackerRules, AcceptedLicencesFoldersAndTheFirstBfcLine)
{
    auto cc0 = cleanPart();
    // 24 is again the length of the replaced text; a CC0 marking is accepted too.
    cc0.replace(cc0.find("Licensed under CC BY 4.0"), 24, "Marked with CC0 1.0");
    EXPECT_EQ(idsOf(cc0), Ids{});
    EXPECT_EQ(idsOf(cleanPart("Cylinder  1.0", "8\\4-4cyli.dat", "8_Primitive"), "4-4cyli.dat"), Ids{});
    EXPECT_EQ(idsOf(cleanPart("Cylinder  1.0", "48\\4-4cyli.dat", "8_Primitive"), "4-4cyli.dat"), Ids{"type.path"});
    // INVERTNEXT as the first body line after the CERTIFY line adds no finding.
    EXPECT_EQ(idsOf(cleanPart("Brick  2 x  4", "3001.dat", "Part", "0 BFC INVERTNEXT\r\n")), Ids{})
        << "a body that starts with INVERTNEXT";
}

TEST(TrackerRules, RetiredCategoriesOnPartsOnlyNameTheirReplacement)
{
    // Returns the text of the first minifig-category warning for this description and type, or
    // "none" when there is none.
    const auto message = [](const std::string& description, const std::string& type = "Part") {
        for (const auto& f :
             CheckForTracker(cleanPart(description, "3001.dat", type), "3001.dat", Categories, Colours()))
            if (f.id == "warning.minifigcategory")
                return f.text.str();
        return std::string("none");
    };
    // Each retired category's message names its replacement, or says there is none.
    EXPECT_NE(message("Minifig Hat").find("use a suitable active Minifig category"), std::string::npos);
    EXPECT_NE(message("Forklift Arm", "Shortcut").find("use Vehicle"), std::string::npos);
    EXPECT_NE(message("Lever Small").find("no replacement"), std::string::npos);
    // Subparts and primitives get no such warning, and a lower-case "minifig" does not match the
    // category.
    EXPECT_EQ(message("~Minifig Hat", "Subpart"), "none");
    EXPECT_EQ(message("Lever Small", "Primitive"), "none");
    EXPECT_EQ(message("minifig Hat"), "none") << "compared with its case";
}

TEST(TrackerRules, DescriptionNumbersAfterOneBlank)
{
    // Each has a lone-blank number: "1" after one blank, "0.25" after "x", and "2" in the last,
    // where "1" follows two blanks.
    for (const auto* description : {"Brick 1 x 2", "Cone 18 x 0.25", "Brick  1 x 2"})
        EXPECT_TRUE(warns(description)) << description;
    // None warns: both numbers after two blanks, multi-digit numbers, and numbers followed by an
    // inch mark, a hyphen, "Ball", "White" or "/", or after "Type".
    for (const auto* description : {"Brick  1 x  2", "Tile 12 x 12", "Hose 3\"", "Wheel 3-Spoke", "Type 2 Ball",
                                    "Technic Ball Joint Type 2", "Brick with 1 White Stripe", "Tile 1/2"})
        EXPECT_FALSE(warns(description)) << description;
}

TEST(TrackerRules, PatternNamesAreSplitAsTheTrackerSplitsThem)
{
    // Each base is read as a pattern name, an upper-case P included, so "Brick with Stars" lacks
    // its Pattern word.
    for (const auto* base : {"3626bpx1", "973p37", "4073pc01", "3001p1234", "3001P01", "3001p01-f1"}) {
        const auto file = std::string(base) + ".dat";
        EXPECT_TRUE(idsOf(cleanPart("Brick with Stars", file), file).contains("description.patternword")) << base;
    }
    // These are not read as pattern names, so no rule fires and the Name line matches the file.
    for (const auto* base : {"22385p026", "3002p18b", "3001p01c01", "3001c01"}) {
        const auto file = std::string(base) + ".dat";
        EXPECT_EQ(idsOf(cleanPart("Brick with Stars", file), file), Ids{}) << base;
    }
}

TEST(TrackerRules, HistoryUsersAndBlanks)
{
    const auto history = [](const std::string& line) { return idsOf(cleanPart("Brick", "3001.dat", "Part", line)); };
    // TABs and doubled blanks between the parts are accepted.
    EXPECT_EQ(history("0 !HISTORY\t2024-01-02  {Jane Doe}\tmade\r\n"), Ids{});
    // A user name holding a blank breaks both the history rule and the line.
    EXPECT_EQ(history("0 !HISTORY 2024-01-02 [J.C. Tchang] made\r\n"), (Ids{"history.invalid", "line.invalid"}));
}

// The check made where the body stands says what the check of a copy says, and leaves the body as it
// was, also when it is given up half-way (a language server's check of an older version).
TEST(TrackerRules, ACheckInTheBodysRoomLeavesTheBodyAsItWas)
{
    // Only FilePath is set by hand; ParsePartFileContent fills the rest of the header.
    HeaderData header;
    header.FilePath = "/lib/parts/3001.dat";
    ParseProgress progress;
    ScriptedDialogs dialogs;
    std::string body = "2 16 0 0 0 1 1 1\r\n4 16 0 0 0 1 0 0 0 0 1 1 0 0\r\n";
    for (int k = 0; k < 5000; ++k) // past the lines after which a check looks whether it is still wanted
        body += "0 // line " + std::to_string(k) + "\r\n";
    ParsePartFileContent(header, cleanPart() + body, dialogs, progress);
    // A copy of the body as parsed, to compare with after each check.
    const auto bodyRead = header.Body;
    const auto composed = ComposeHeader(header);
    // The same header is checked twice: once through a copy and once in place.
    const auto copied = CheckRecordForTracker(header, composed, Categories, Colours());
    const auto inPlace = CheckRecordForTrackerInPlace(header, composed, Categories, Colours());
    ASSERT_FALSE(inPlace.empty());
    // Both must give the same findings, compared by id, text and line, in order.
    ASSERT_EQ(copied.size(), inPlace.size());
    for (std::size_t k = 0; k < copied.size(); ++k)
        EXPECT_TRUE(copied[k].id == inPlace[k].id && copied[k].text == inPlace[k].text.view() &&
                    copied[k].line == inPlace[k].line)
            << inPlace[k].id << ": " << inPlace[k].text.view();
    // The in-place check leaves the body equal to what was parsed.
    EXPECT_TRUE(header.Body == bodyRead);
    // With the flag already true, the in-place check gives up by throwing CheckCancelled, and the
    // body must still be as parsed afterwards.
    const std::atomic<bool> cancelled = true;
    const CancelChecksWhen cancel(cancelled);
    EXPECT_THROW(CheckRecordForTrackerInPlace(header, composed, Categories, Colours()), CheckCancelled);
    EXPECT_TRUE(header.Body == bodyRead);
}

} // namespace
