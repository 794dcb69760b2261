// SPDX-License-Identifier: MIT
// The lines of a part checked again after each edit, with what the check of the version before
// left, say exactly what a check from nothing says.
#include <gtest/gtest.h>
#include <tuple>

#include "ColourCodes.h"
#include "Findings.h"
#include "LineChecks.h"
#include "LineMemo.h"
#include "TrackerTestParts.h"

namespace {

using Said = std::vector<std::tuple<int, std::string, std::string>>; // line, id, text

Said linesFindings(std::string_view text, const LinePart& part, LineMemo* memo)
{
    Findings findings;
    CheckLines(text, part, findings, memo);
    Said all;
    for (const auto& finding : findings.take())
        all.emplace_back(finding.line, finding.id, finding.text);
    return all;
}

// Lines whose findings hang on the part around them: a subfile line that places the part itself
// (its name), a sticker in colour 4 (a sticker shortcut), colour 600 (the colour codes), between
// lines with findings of their own and clean ones.
const std::string Body = "0 // the body\r\n"
                         "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n"
                         "3 16 0 0 0 1 0 0 0 1.0 0\r\n"
                         "1 4 0 0 0 1 0 0 0 1 0 0 0 1 sticker.dat\r\n"
                         "3 600 0 0 0 1 0 0 0 1 0\r\n"
                         "2 16 0 0 0 1 0 0\r\n"
                         "0 !: 3 16 0 0 0 1 0 0 0 1 01\r\n"
                         "4 16 0 0 0 1 0 0 0 1 0 1 1 0\r\n";
// A line valid only as the Tracker's line 1, then the body.
const std::string Described = "0 A description\r\n" + Body;
// The first line and one more before the body, as a header that gained a line; the body with a line
// in its midst that no longer reads.
const std::string Tagged = "0 A description\r\n0 !KEYWORDS Tall\r\n";
const std::string Changed = [] {
    auto text = Body;
    return text.replace(text.find("2 16 0 0 0 1 0 0\r\n"), 18, "2 16 0 0 0 1 0 0 0\r\n");
}();
// A line "0" and a NUL: as the text's last line it is "0", which the Tracker empties; before another
// line it is an invalid line.
const std::string ZeroAndNul("0\0\r\n\r\n", 6);

struct Version {
    std::string text;
    const ColourCodes& colours;
    const char* name;
    bool stickerShortcut;
    const char* edit;
};

TEST(LineMemo, EditedLinesSayWhatAFreshCheckSays)
{
    const ColourCodes& usual = Colours();
    const ColourCodes withSixHundred({16, 24, 4, 600});
    const std::vector<Version> versions = {
        {Body, usual, "3001.dat", false, "the first check"},
        {Body, usual, "3001.dat", false, "the same text again"},
        {Body + "3 16 0 0 0 1 0 0 0 1.50 0\r\n", usual, "3001.dat", false, "a line added at the end"},
        {"2 24 0 0 0 1 0 0\r\n" + Body, usual, "3001.dat", false, "a line added at the start"},
        {Body.substr(Body.find("3 16")), usual, "3001.dat", false, "lines deleted from the start"},
        {Body, withSixHundred, "3001.dat", false, "other colour codes"},
        {Body, withSixHundred, "3002.dat", false, "another name"},
        {Body, withSixHundred, "3002.dat", true, "a sticker shortcut"},
        {"\r\n\r\n" + Described, usual, "3001.dat", false, "blank lines before the first line"},
        {"0 // note\r\n\r\n" + Described, usual, "3001.dat", false, "a line before the first"},
        {"\r\n\r\n" + Described, usual, "3001.dat", false, "and away again"},
        {Described + ZeroAndNul, usual, "3001.dat", false, "a NUL and blank lines at the end"},
        {Described + ZeroAndNul + "2 24 0 0 0 1 0 0\r\n", usual, "3001.dat", false, "a line after them"},
        {Described + ZeroAndNul, usual, "3001.dat", false, "and away again"},
        {Described, usual, "3001.dat", false, "and a plain end"},
        {Tagged + Body, usual, "3001.dat", false, "a line added after the first"},
        {Tagged + Body, usual, "3002.dat", false, "a name that no longer places the part itself"},
        {Tagged + Body, usual, "3002.dat", true, "a sticker shortcut again"},
        {Tagged + Changed, usual, "3002.dat", true, "a line changed amid the body"},
        {Described +
             "0 // \xE1\x80\xA8"
             "3 16 0 0 0 1 0 0 0 1.0 0\r\n" +
             Body,
         usual, "3001.dat", false, "a comment ending in a letter"},
        {Described +
             "0 // \xE2\x80\xA8"
             "3 16 0 0 0 1 0 0 0 1.0 0\r\n" +
             Body,
         usual, "3001.dat", false, "whose last bytes become a line break"},
    };
    LineMemo memo;
    for (const auto& version : versions) {
        const LinePart part{version.colours, version.name, version.stickerShortcut};
        EXPECT_EQ(linesFindings(version.text, part, &memo), linesFindings(version.text, part, nullptr))
            << "after " << version.edit;
    }
}

// A text the caller keeps is viewed, one it gives up is taken over, any other is copied: whichever,
// the next check, after the caller's text is gone, says what a fresh check says.
TEST(LineMemo, TextsKeptTakenOrCopiedOutliveTheirCaller)
{
    const LinePart part{Colours(), "3001.dat", false};
    const auto next = Tagged + Changed;
    const std::string kept = Described;
    LineMemo taken, copied;
    {
        auto made = Described;
        taken.keepsText(made);
        linesFindings(made, part, &taken);
        taken.takeText(std::move(made));
        const std::string other = Described;
        copied.keepsText(kept);
        linesFindings(other, part, &copied);
    }
    EXPECT_EQ(linesFindings(next, part, &taken), linesFindings(next, part, nullptr));
    EXPECT_EQ(linesFindings(next, part, &copied), linesFindings(next, part, nullptr));
}

} // namespace
