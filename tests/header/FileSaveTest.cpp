// SPDX-License-Identifier: MIT
// Saving a part file: what ends on disk, and what a save must never lose: the old bytes when it
// fails, files behind links, other names of the same file, another program's changes, another
// user's file, and the file itself when the save is killed.
#include <gtest/gtest.h>

#include <unistd.h>

#include "Dialogs.h"
#include "ErrorNumber.h"
#include "FileSave.h"
#include "FixedClock.h"
#include "QmError.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// The fixture's header has this body line, so a save writes NewHeader, then the body, then a CRLF,
// which gives NewContent.
const std::string OldContent = "0 old\r\n1 16 a.dat\r\n";
const std::string NewHeader = "0 new\r\n\r\n";
const std::string NewContent = "0 new\r\n\r\n1 16 a.dat\r\n";
// The fixture's clock must yield the stamp used at 525; the tests below expect this exact name
// beside 3001.dat.
const std::string BackupName = "3001_Backup_2008-08-10_14-05-09.dat";

TEST(MakeBackupName, StampBetweenBaseAndExtensionAndIsBackupNameKnowsItsNames)
{
    const LocalDateTime stamp{2008, 8, 10, 14, 5, 9};
    EXPECT_EQ(MakeBackupName("/parts/3001.dat", stamp), "/parts/3001_Backup_2008-08-10_14-05-09.dat");
    EXPECT_EQ(MakeBackupName("/parts/3001.old.dat", stamp), "/parts/3001_Backup_2008-08-10_14-05-09.old.dat");
    EXPECT_EQ(MakeBackupName("3001.dat", stamp), "3001_Backup_2008-08-10_14-05-09.dat");
    // A name of only spaces falls back to a default base with a .txt extension, while spaces
    // around a real name are kept as they stand.
    EXPECT_EQ(MakeBackupName("  ", stamp), "unbenannt_Backup_2008-08-10_14-05-09.txt");
    EXPECT_EQ(MakeBackupName(" parts/3001.dat ", stamp), " parts/3001_Backup_2008-08-10_14-05-09.dat ");
    // The only "." is in a folder's name, so there is no extension to put the stamp before, and
    // the call throws.
    EXPECT_THROW(MakeBackupName("/my.parts/3001", stamp), QmError);
    // A taken name gets " (n)" after the stamp (see 590), and a second extension stays after it.
    for (const auto* name : {"3001_Backup_2008-08-10_14-05-09.dat", "3001_Backup_2008-08-10_14-05-09 (12).old.dat"})
        EXPECT_TRUE(IsBackupName(name)) << name;
    // Rejected names: no extension, a non-digit in the stamp, "-" for "_", and a counter that is
    // not a number.
    for (const auto* name : {"3001_Backup_2008-08-10_14-05-09", "3001_Backup_2008-08-10_14-05-0x.dat",
                             "3001-Backup_2008-08-10_14-05-09.dat", "3001_Backup_2008-08-10_14-05-09 (x).dat"})
        EXPECT_FALSE(IsBackupName(name)) << name;
}

// Each test starts with a fresh folder holding 3001.dat with OldContent, and a header marked as
// changed whose body matches that file.
class FileSaving : public ::testing::Test {
protected:
    FileSaving()
    {
        h.FilePath = dir.write("3001.dat", OldContent);
        h.Body = "1 16 a.dat";
        h.FileChanged = true;
    }
    // The header goes in by name, so the FileChanged and ReadStamp that one save leaves are what
    // the next save sees.
    FileSaveResult save(bool backup) { return FileSave(h, NewHeader, backup, clock, dialogs); }
    // Saving fails, is reported with the path and the reason in words, and the folder holds the
    // old part file alone.
    void expectSaveFails(bool backup, const std::string& reason)
    {
        // New dialogs, so that messages from an earlier save in the same test are not counted;
        // exactly one Ok is scripted.
        dialogs = ScriptedDialogs();
        dialogs.expectMessage(Answer::Ok);
        EXPECT_FALSE(save(backup).saved);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "Cannot save " + h.FilePath + ": " + reason + ".");
        EXPECT_TRUE(h.FileChanged);
        EXPECT_EQ(ReadBytes(h.FilePath), OldContent);
        // Besides the old bytes, no backup and no other file may be left in the folder.
        EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{fs::path(h.FilePath).filename().string()});
    }

    TempDir dir;
    HeaderData h;
    ScriptedDialogs dialogs;
    FixedClock clock;
};

TEST_F(FileSaving, WritesTheNewTextKeepingPermissionsAndTheOldInTheBackup)
{
    ::chmod(h.FilePath.c_str(), 0640);
    EXPECT_TRUE(save(false).saved);
    EXPECT_FALSE(h.FileChanged);
    EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"3001.dat"});
    EXPECT_EQ(StatOf(h.FilePath).st_mode & 0777, 0640u);
    TempDir::writeTo(h.FilePath, OldContent);
    // The file was rewritten after the first save; clearing the stamp keeps the next save from
    // asking whether to overwrite a change on disk.
    h.ReadStamp.reset();
    h.ByteOrderMark = true; // read before the first line, and written back there
    const auto result = save(true);
    EXPECT_EQ(result.backupPath, dir.file(BackupName));
    EXPECT_EQ(ReadBytes(result.backupPath), OldContent);
    EXPECT_EQ(ReadBytes(h.FilePath), "\xEF\xBB\xBF" + NewContent);
}

TEST_F(FileSaving, ABackupNameIsNeverOverwrittenButNumbered)
{
    ASSERT_TRUE(save(true).saved);
    h.Body = "2 24 b";
    // The fixed clock gives both saves the same second. The second backup holds what the first
    // save wrote, and the first backup is left as it was.
    const auto second = save(true); // the same second: the name is taken
    ASSERT_TRUE(second.saved);
    EXPECT_EQ(second.backupPath, dir.file("3001_Backup_2008-08-10_14-05-09 (2).dat"));
    EXPECT_EQ(ReadBytes(second.backupPath), NewContent);
    EXPECT_EQ(ReadBytes(dir.file(BackupName)), OldContent);
}

TEST_F(FileSaving, RefusedSavesAreReportedAndWriteNothing)
{
    // "README" has no ".", so no backup name can be built and nothing is written.
    fs::rename(h.FilePath, dir.file("README"));
    h.FilePath = dir.file("README");
    expectSaveFails(true, "no \".\" in the file's name to build a backup's name from");
    fs::rename(h.FilePath, dir.file("3001.dat"));
    h.FilePath = dir.file("3001.dat");
    ::chmod(h.FilePath.c_str(), 0444);
    // A read-only part fails both with and without a backup, and no backup copy is left behind.
    expectSaveFails(false, "permission denied");
    expectSaveFails(true, "permission denied");
    // The folder does not exist, so only the message is checked.
    h.FilePath = (dir.path() / "gone" / "3001.dat").string();
    dialogs = ScriptedDialogs();
    dialogs.expectMessage(Answer::Ok);
    EXPECT_FALSE(save(false).saved);
    EXPECT_EQ(dialogs.messages.back().text, "Cannot save " + h.FilePath + ": no such file or directory.");
}

TEST_F(FileSaving, RelativePathKeepsItsBackupBesideIt)
{
    const auto previous = fs::current_path();
    // The working folder belongs to the whole process, so it is set back before anything is
    // asserted.
    fs::current_path(dir.path());
    h.FilePath = "3001.dat";
    const auto result = save(true);
    fs::current_path(previous);
    // The backup path stays relative, as the part's path was.
    EXPECT_EQ(result.backupPath, BackupName);
    EXPECT_EQ(ReadBytes(dir.file(BackupName)), OldContent);
}

TEST_F(FileSaving, ThroughASymbolicLinkTheTargetIsWrittenAndTheLinkStays)
{
    fs::create_directory(dir.path() / "models");
    h.FilePath = dir.file("models/link.dat");
    // The link's target is relative to models. The backup goes beside the target, and models keeps
    // only the link (635).
    fs::create_symlink("../3001.dat", h.FilePath);
    const auto result = save(true);
    ASSERT_TRUE(result.saved);
    EXPECT_TRUE(fs::is_symlink(h.FilePath));
    EXPECT_EQ(ReadBytes(dir.file("3001.dat")), NewContent);
    EXPECT_EQ(result.backupPath, dir.file(BackupName));
    EXPECT_TRUE(S_ISREG(StatOf(result.backupPath).st_mode));
    EXPECT_EQ(ReadBytes(result.backupPath), OldContent);
    EXPECT_EQ(NamesIn(dir.path() / "models"), std::set<std::string>{"link.dat"});
}

TEST_F(FileSaving, EveryHardLinkShowsTheNewContent)
{
    fs::create_hard_link(h.FilePath, dir.file("other.dat"));
    const auto inode = StatOf(h.FilePath).st_ino;
    for (const bool backup : {false, true})
        ASSERT_TRUE(save(backup).saved);
    EXPECT_EQ(ReadBytes(dir.file("other.dat")), NewContent);
    // The same inode means the file was written in place, which is why the other hard link shows
    // the new content.
    EXPECT_EQ(StatOf(h.FilePath).st_ino, inode);
    EXPECT_EQ(ReadBytes(dir.file(BackupName)), NewContent); // a copy, not a third name
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"3001.dat", "other.dat", BackupName}));
}

TEST_F(FileSaving, AFileChangedOnDiskIsOverwrittenOnlyAfterAsking)
{
    // The stamp is taken before another program rewrites the file, so the save sees a change on
    // disk.
    h.ReadStamp = OpenPart::openPath(h.FilePath)->stamp();
    const std::string theirs = OldContent + "1 16 b.dat\r\n";
    TempDir::writeTo(h.FilePath, theirs);
    dialogs.expectMessage(Answer::No);
    EXPECT_FALSE(save(false).saved);
    const auto& box = dialogs.messages[0];
    EXPECT_EQ(box.title, "File Changed on Disk");
    EXPECT_NE(box.text.find(h.FilePath), std::string::npos);
    // The default button is No, so accepting the default keeps the other program's bytes.
    EXPECT_EQ(box.defaultButton, Answer::No);
    EXPECT_EQ(ReadBytes(h.FilePath), theirs);
    EXPECT_TRUE(h.FileChanged);

    // With Yes the save overwrites the file. The count of two at 668 shows that the third save
    // asked nothing.
    dialogs.expectMessage(Answer::Yes);
    EXPECT_TRUE(save(false).saved);
    EXPECT_EQ(ReadBytes(h.FilePath), NewContent);
    EXPECT_TRUE(save(false).saved); // the stamp is now the saved file's: no question
    EXPECT_EQ(dialogs.messages.size(), 2u);
    fs::remove(h.FilePath); // a file that is gone counts as changed too
    dialogs.expectMessage(Answer::No);
    EXPECT_FALSE(save(false).saved);
}

} // namespace
