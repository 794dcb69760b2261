// SPDX-License-Identifier: MIT
// fix's repairs as edits of the file as it stands: several repairs of one line, and a record lent
// to the repairs that comes back as it went.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <thread>

#include "Composer.h"
#include "FileRepairs.h"
#include "OpenPart.h"
#include "ParseProgress.h"
#include "Parser.h"
#include "TempDir.h"
#include "TrackerFixes.h"
#include "TrackerTestParts.h"

namespace {

HeaderData readPart(const std::string& text, const std::string& fileName)
{
    HeaderData header;
    header.FilePath = "/lib/parts/" + fileName;
    ParseProgress progress;
    ParseHeaderText(header, text, progress);
    return header;
}

// Without header edits, as fix and the language server repair a file: the record read is the one
// repaired.
FileRepairs repairsOf(const std::string& text, HeaderData& header)
{
    const FixContext context{{Categories, true, {2024, 5, 6, 12, 0, 0}}, Colours()};
    return RepairsOf(text, header, header, FixMaskOf(DefaultFixIds()), context);
}

FileRepairs repairsOf(const std::string& text, const std::string& fileName = "3001.dat")
{
    auto header = readPart(text, fileName);
    return repairsOf(text, header);
}

// The repairs, one a line, for comparing two of them.
std::string listed(const FileRepairs& repairs)
{
    std::string list;
    for (const auto& edit : repairs.edits)
        list += "edit " + std::to_string(edit.begin) + "-" + std::to_string(edit.end) + ": " + edit.replacement + "\n";
    for (const auto& repair : repairs.repairs) {
        list += repair.id + " fixed " + std::to_string(repair.fixed) + ", lines";
        for (const auto line : repair.lines)
            list += " " + std::to_string(line);
        list += "\n";
    }
    return list + repairs.left;
}

// A part of old, whose licence the Tracker no longer takes, so that the header repairs run.
std::string oldLicence(std::string text)
{
    text.replace(text.find("Licensed under CC BY 4.0"), 24, "Redistributable under CCAL version 2.0");
    return text;
}

TEST(FileRepairs, TwoRepairsOfOneLineEachTakeTheLineTheOneBeforeLeft)
{
    const auto text = cleanPart("Brick  2 x  4", "3001.dat", "Part", "3 16 01.50 0 0 1 0 0 0 1 0\r\n");
    const auto repairs = repairsOf(text);
    EXPECT_NE(ApplyEdits(text, repairs.edits).find("\r\n3 16 1.5 0 0 1 0 0 0 1 0\r\n"), std::string::npos)
        << listed(repairs);
    const auto line = static_cast<std::size_t>(std::count(text.begin(), text.begin() + text.find("3 16"), '\n')) + 1;
    for (const auto* id : {"numbers.trailingzeros", "numbers.leadingzeros"}) {
        const auto repair = std::find_if(repairs.repairs.begin(), repairs.repairs.end(),
                                         [id](const FileRepair& repair) { return repair.id == id; });
        ASSERT_NE(repair, repairs.repairs.end()) << id << "\n" << listed(repairs);
        EXPECT_EQ(repair->lines, std::vector<std::size_t>{line}) << id;
        EXPECT_EQ(repair->numbers, 1) << id;
    }
}

TEST(FileRepairs, TheRecordRepairedIsAsItWasAfterwardsAndKeepsNoHoldOnItsFile)
{
    TempDir dir;
    const auto text = oldLicence(cleanPart("Minifig Hat", "3001.dat", "Part", "2 16 0 0 0 1.0 0 0\r\n"));
    auto header = readPart(text, "3001.dat");
    header.Part = OpenPart::openPath(dir.write("3001.dat", text));
    const auto composed = ComposeHeader(header);
    const auto body = header.Body;
    HeaderData copy = header;
    const FixContext context{{Categories, true, {2024, 5, 6, 12, 0, 0}}, Colours()};
    const auto repairs = RepairsOf(text, copy, header, FixMaskOf(DefaultFixIds()), context);
    EXPECT_FALSE(repairs.repairs.empty()) << "the licence and the number are repaired";
    EXPECT_EQ(ComposeHeader(header), composed);
    EXPECT_EQ(header.Body, body);
    EXPECT_EQ(header.Part.use_count(), 2) << "the record and its copy hold the file, nothing else";
    EXPECT_EQ(listed(repairsOf(text, header)), listed(repairs)) << "the record read may be the one repaired";
}

TEST(FileRepairs, AFilesRepairsDoNotDependOnTheFileRepairedBefore)
{
    const auto first = oldLicence(cleanPart("Minifig Hat 1 x 2", "3001.dat", "Part", "2 16 0 0 0 1.0 0 0\r\n"));
    const auto second =
        oldLicence(cleanPart("Hose Flexible 12L", "73590.dat", "Part", "3 16 0 0 0 1 0 0 0 1 0.50\r\n"));
    std::string alone;
    std::thread([&] { alone = listed(repairsOf(second, "73590.dat")); }).join();
    repairsOf(first);
    EXPECT_EQ(listed(repairsOf(second, "73590.dat")), alone);
    EXPECT_NE(alone.find("license.approved"), std::string::npos) << alone;
}

// The repairs a file is given are picked by their bits: two repairs sharing one would run together.
TEST(FileRepairs, EachRepairIsPickedByABitOfItsOwn)
{
    std::set<FixMask> bits;
    for (const auto& fix : TrackerFixes()) {
        const auto bit = FixMaskOf({fix.id});
        EXPECT_EQ(std::popcount(bit), 1) << fix.id;
        bits.insert(bit);
    }
    EXPECT_EQ(bits.size(), TrackerFixes().size());
}

} // namespace
