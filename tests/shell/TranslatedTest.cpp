// SPDX-License-Identifier: MIT
// Whole sentences with markers for the paths and values: a translation puts them where its
// language wants them, and the paths arrive as the file system spells them.
#include <gtest/gtest.h>

#include "Translated.h"

namespace {

TEST(FilledTest, PutsEachValueAtItsMarkerInTheTranslationsOrder)
{
    EXPECT_EQ(Filled("%2 heißt %1, %1 bleibt", {"3001.dat", "Die Datei"}), "Die Datei heißt 3001.dat, 3001.dat bleibt");
    EXPECT_EQ(Filled("%1 already exists.", {"/parts/a.dat"}), "/parts/a.dat already exists.");
}

TEST(FilledTest, CopiesValuesByteForByteAndNeverReadsThemForMarkers)
{
    const std::string latin1Path = "/parts/gr\xFC\xDF/%2.dat";
    EXPECT_EQ(Filled("Cannot save %1: %2.", {latin1Path, "permission denied"}),
              "Cannot save /parts/gr\xFC\xDF/%2.dat: permission denied.");
}

TEST(FilledTest, LeavesAMarkerWithoutAValueAndOtherPercentSignsAsTheyAre)
{
    EXPECT_EQ(Filled("%1 of %2 at 100%", {"one"}), "one of %2 at 100%");
    EXPECT_EQ(Filled("%0 and %", {"one"}), "%0 and %");
}

} // namespace
