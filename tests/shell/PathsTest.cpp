// SPDX-License-Identifier: MIT
#include <filesystem>
#include <gtest/gtest.h>

#include "Folders.h"
#include "Paths.h"
#include "ScriptedDialogs.h"

namespace {

TEST(PathHelpers, NameAndFolder)
{
    ScriptedDialogs dialogs;
    EXPECT_EQ(DateiNurName("/home/ann/parts/3001.dat", dialogs), "3001.dat");
    EXPECT_EQ(DateiNurName("  3001.dat ", dialogs), "3001.dat");
    EXPECT_EQ(DateiNurName("parts/", dialogs), "");
    EXPECT_EQ(DateiNurName("a\\b.dat", dialogs), "a\\b.dat");
    EXPECT_EQ(DateiNurPfad("/home/ann/parts/3001.dat"), "/home/ann/parts");
    EXPECT_EQ(DateiNurPfad("/3001.dat"), "/");
    EXPECT_EQ(DateiNurPfad("3001.dat"), "");
    EXPECT_EQ(DateiNurPfad("parts/s/3001s01.dat"), "parts/s");
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace

TEST(Paths, APlainAbsolutePathIsTakenAsItIs)
{
    // Plain: the file system's functions give it back, and its folder is the one they find.
    for (const std::string path : {"/a", "/a/b.dat", "/a/../b.dat", "/a/.b", "/a/b./c", "/a/...", "/a b/c"}) {
        EXPECT_TRUE(IsPlainAbsolutePath(path)) << path;
        EXPECT_EQ(AbsolutePath(path), path);
        EXPECT_EQ(FolderOf(path), std::filesystem::path(path).parent_path().string()) << path;
    }
    // Not plain: each is written otherwise as an absolute path.
    for (const std::string path : {"", "/", "a/b", "/a//b", "//a", "/a/", "/a/.", "/a/./b", "/./a", "./a"}) {
        EXPECT_FALSE(IsPlainAbsolutePath(path)) << path;
        if (path != "/" && !path.empty()) {
            EXPECT_NE(AbsolutePath(path), path) << path;
        }
    }
}

// A run gives the working folder once: the paths come out as AbsolutePath makes them from it.
TEST(Paths, AnAbsolutePathFromAGivenWorkingFolder)
{
    const auto here = std::filesystem::current_path().string();
    for (const std::string path : {"a.dat", "./a.dat", "parts/./s/a.dat", "parts//a.dat", "../a.dat", "/x/./a.dat"})
        EXPECT_EQ(AbsolutePathFrom(path, here), AbsolutePath(path)) << path;
    EXPECT_EQ(AbsolutePathFrom("parts/./s/a.dat", "/lib"), "/lib/parts/s/a.dat");
    EXPECT_EQ(AbsolutePathFrom("/x/a.dat", "/lib"), "/x/a.dat");
    EXPECT_EQ(AbsolutePathFrom("a.dat", ""), AbsolutePath("a.dat")) << "an unknown working folder is asked for";
}
