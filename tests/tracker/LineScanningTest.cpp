// SPDX-License-Identifier: MIT
// How the Tracker's rules read a line's bytes: the same wherever in a long line a byte stands.
#include <gtest/gtest.h>

#include "GeometryLine.h"
#include "NumberFormats.h"
#include "TrackerTestParts.h"
#include "TrackerText.h"

namespace {

// Words are parted by single ASCII blanks, so each blank is a spot where the tests below can put
// other blanks or a line break; on its own the text reads as one plain line.
const std::string Quad = "4 16 -10.5 0 10 10 0 10 10 0 -10 -10 0 -11"; // no part of it is "0" alone

// Runs a TrackerLines reader over the text and keeps every line it yields, in order; next fills
// the one reused variable and returns false once the text is used up.
std::vector<TrackerLine> linesOf(std::string_view text)
{
    std::vector<TrackerLine> lines;
    TrackerLines reader(text);
    for (TrackerLine line; reader.next(line);)
        lines.push_back(line);
    return lines;
}

TEST(LineScanning, NumberFindingsStandAnywhereInALine)
{
    // After a first word of 0 to 40 letters, each number stands at every offset of the line.
    for (std::size_t letters = 0; letters <= 40; ++letters) {
        // The first word and its blank shift each number by letters + 1 bytes: with 3 letters,
        // "aaa 01 5" puts "01" at offset 4, and 40 letters put it at offset 41.
        const auto before = std::string(letters, 'a') + ' ';
        EXPECT_EQ(CheckNumberFormats(before + "01 5").leadingZero, "01") << letters;
        EXPECT_EQ(CheckNumberFormats(before + "-01 5").leadingZero, "-01") << letters;
        EXPECT_EQ(CheckNumberFormats(before + "-00.5 5").leadingZero, "-00.5") << letters;
        EXPECT_EQ(CheckNumberFormats(before + "2.0").trailingZero, "2.0") << letters;
        EXPECT_EQ(CheckNumberFormats(before + "2.50 5").trailingZero, "2.50") << letters;
        // "0.123456" has six decimals and is reported as too precise, while "0.12345" in the
        // passing line below, with five, is not.
        EXPECT_EQ(CheckNumberFormats(before + "0.123456 5").tooPrecise, "0.123456") << letters;
        // Words like these give no finding at any offset: "a01" is part of a word, and "0" alone
        // has no leading zero.
        const auto passing = CheckNumberFormats(before + "10.5 100 1.05 -0.5 0.12345 a01 0 01");
        EXPECT_TRUE(passing.leadingZero.empty() && passing.trailingZero.empty() && passing.tooPrecise.empty())
            << letters;
    }
}

TEST(LineScanning, NumbersReadToTheirExactValues)
{
    // Runs of digits shorter and longer than eight, before and after the dot, inside the line and
    // as its last word.
    const std::pair<const char*, double> numbers[] = {{"7", 7.0},
                                                      {"0.3", 0.3}, // not 3 * 0.1
                                                      {"-0.00003", -0.00003},
                                                      {"12345678", 12345678.0},
                                                      {"123456789", 123456789.0},
                                                      {"-9876543210.5", -9876543210.5},
                                                      {"0.12345678", 0.12345678},
                                                      {"1.000000001", 1.000000001},
                                                      {"-.5", -0.5},
                                                      {"87654321.1234567", 87654321.1234567},
                                                      {"123456789012345", 123456789012345.0},
                                                      {"1234567890123456", 1234567890123456.0},
                                                      {"-.1234567890123456", -0.1234567890123456}};
    for (const auto& [text, value] : numbers) {
        // The number stands as the third word and again as the last, so read.numbers[0] and
        // read.numbers[5] are the same text read inside the line and at its end; the type 2 and
        // colour 24 are not counted in numbers.
        const auto line = std::string("2 24 ") + text + " 0 0 1 1 " + text;
        GeometryLine read;
        ASSERT_TRUE(ReadGeometryLine(line, read)) << line;
        // EXPECT_EQ compares doubles exactly, so the value read must be the very double the
        // compiler gives the literal, for short runs and for the 16-digit ones alike.
        EXPECT_EQ(read.numbers[0], value) << text;
        EXPECT_EQ(read.numbers[5], value) << text;
    }
}

TEST(LineScanning, BlanksMakeALineOtherThanPlainAnywhere)
{
    // Unchanged, Quad reads as one line, and a plain one.
    ASSERT_EQ(linesOf(Quad).size(), 1u);
    EXPECT_TRUE(linesOf(Quad)[0].plain);
    // Positions start at 1 and only those holding a blank are used; each is replaced in turn by
    // one of the blank runs below.
    for (std::size_t at = 1; at < Quad.size(); ++at) {
        if (Quad[at] != ' ')
            continue;
        // Two spaces, a TAB, or a space followed by a two-byte UTF-8 blank stand where one space
        // stood.
        for (const auto* blanks : {"  ", "\t", " \xC2\xA0"}) {
            const auto line = Quad.substr(0, at) + blanks + Quad.substr(at + 1);
            const auto lines = linesOf(line);
            ASSERT_EQ(lines.size(), 1u) << line;
            // Any of these runs, at any blank of the line, makes it not plain.
            EXPECT_FALSE(lines[0].plain) << line;
            // Not plain does not mean wrong: put in a part's body, the line yields no finding at
            // all.
            EXPECT_EQ(bodyFindings(line + "\r\n"), LineIds{}) << "its blanks are collapsed: " << line;
        }
    }
    // Blanks are not the only cause: a non-ASCII letter after Quad also makes the line not plain.
    EXPECT_FALSE(linesOf(Quad + " \xC3\xA9")[0].plain) << "a letter above ASCII";
}

TEST(LineScanning, LinesReadTheSameWhereverTheyStandInTheText)
{
    // A first line of every length up to past 64 bytes moves the quad's blanks across every offset
    // in the text, and its bytes are looked at by blocks.
    for (std::size_t letters = 0; letters <= 70; ++letters) {
        // The first line is letters + 4 bytes long, so a blank at offset p in Quad lands at text
        // offset letters + 4 + p; the 71 counts give 71 consecutive offsets, so each blank falls
        // on every position within a 64-byte block.
        const auto first = "0 " + std::string(letters, 'a') + "\r\n";
        const auto plainText = first + Quad + "\r\n";
        const auto plainLines = linesOf(plainText);
        ASSERT_EQ(plainLines.size(), 2u) << letters;
        EXPECT_TRUE(plainLines[1].plain) << letters;
        // The plain line's text is Quad without its "\r\n".
        EXPECT_EQ(plainLines[1].text, Quad) << letters;
        for (std::size_t at = 1; at < Quad.size(); ++at) {
            if (Quad[at] != ' ')
                continue;
            for (const auto* blanks : {"  ", "\t"}) {
                const auto line = Quad.substr(0, at) + blanks + Quad.substr(at + 1);
                const auto text = first + line + "\r\n";
                const auto lines = linesOf(text);
                ASSERT_EQ(lines.size(), 2u) << letters << ": " << line;
                // The changed line is not plain, and its text keeps the extra blanks as written
                // rather than collapsed.
                EXPECT_FALSE(lines[1].plain) << letters << ": " << line;
                EXPECT_EQ(lines[1].text, line) << letters;
            }
        }
    }
}

TEST(LineScanning, EveryBreakEndsALineAnywhere)
{
    // Each of these ends a line; "\r\n" ends only one, so the inserted break and the final "\r\n"
    // always make two lines.
    for (const auto* lineBreak : {"\r", "\n", "\r\n", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"})
        for (std::size_t at = 1; at < Quad.size(); ++at) {
            // The break splits Quad at every byte offset from 1 on, even inside a word: at 3 the
            // lines are "4 1" and "6 -10.5 …".
            const auto text = Quad.substr(0, at) + lineBreak + Quad.substr(at) + "\r\n";
            const auto lines = linesOf(text);
            ASSERT_EQ(lines.size(), 2u) << at;
            // Trimming is needed because a split beside a blank leaves it at an edge: at 1 the
            // second line begins " 16".
            EXPECT_EQ(lines[0].text, TrimTrackerLine(Quad.substr(0, at))) << at;
            EXPECT_EQ(lines[1].text, TrimTrackerLine(Quad.substr(at))) << at;
            // The second line is numbered 2 for every kind of break, so a multi-byte break or
            // "\r\n" counts once.
            EXPECT_EQ(lines[1].number, 2) << at;
        }
}

TEST(LineScanning, AZeroBeforeBlanksAloneIsAnInvalidLine)
{
    // Not emptied as "0" or "0 //" are: trimmed, it is a type 0 line without a word.
    EXPECT_EQ(bodyFindings("1 16 0 0 0 1 0 0 0 1 0 0 0 1 stud.dat\r\n0 \t \r\n"), (LineIds{{2, "line.invalid"}}));
}

} // namespace
