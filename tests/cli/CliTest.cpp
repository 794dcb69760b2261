// SPDX-License-Identifier: MIT
// quillmark-cli's commands: what each prints, writes and exits with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <map>
#include <nlohmann/json.hpp>
#include <pty.h>
#include <sched.h>
#include <set>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CliApp.h"
#include "CliRun.h"
#include "Corpus.h"
#include "TempDir.h"
#include "TrackerFixes.h"
#include "UnifiedDiff.h"

namespace fs = std::filesystem;

namespace {

// GoodPart has a description, an author with a bracketed user name, a part type, a licence and a
// BFC line, then one body line. Plain check passes it with "ok", but with --tracker it exits 1
// because it has no Name line and its licence "L" is not one the Tracker knows.
const std::string GoodPart = "0 Brick\r\n0 Author: Sam Sample [ssample]\r\n0 !LDRAW_ORG Part\r\n0 !LICENSE L\r\n"
                             "0 BFC CERTIFY CCW\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat\r\n";
// A child's exit status that says it could not set itself up.
constexpr int NoNamespace = 125;

// NoAuthorPart has no author, type, licence or BFC line, so check lists four refusals. Its COLOR
// line in the header and its ROTATION line are the two fix-ups reported for it.
const std::string NoAuthorPart = "0 Brick\r\n0 COLOR 4 red\r\n0 ROTATION CENTER 0 0 0\r\n1 16 a.dat\r\n";
// NoUserPart is refused twice over: its 70-character description is longer than the 64-character
// limit, and its author line has no bracketed user name. Its body also has a WRITE line, which a
// save offers as a fix-up.
const std::string NoUserPart = "0 " + std::string(70, 'x') +
                               "\r\n0 Author: Sam\r\n0 !LDRAW_ORG Part\r\n"
                               "0 !LICENSE L\r\n0 BFC CERTIFY CCW\r\n0 WRITE hello\r\n";
// SamplePart carries a TAB in its description, a Name line, a KEYWORDS line and the single byte
// 0xE9. The fields and print tests use it to show how each of these is read back.
const std::string SamplePart = "0 Brick\t2 x 4\r\n0 Name: 3001.dat\r\n0 Author: Sam Sample [ssample]\r\n"
                               "0 BFC CERTIFY CCW\r\n0 !KEYWORDS a, b\r\n0 Caf\xe9\r\n"
                               "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001s01.dat\r\n";

// In a child run as root, becomes the user nobody, for whom permissions count.
void becomeUnprivileged()
{
    // Only root drops its privileges here; any other user already meets permission checks. The
    // groups and group ids are set before the user id, because once the user id is no longer 0 the
    // process may not change them. A failure at any step ends the child with the same status as
    // NoNamespace.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                             ::setresuid(65534, 65534, 65534) != 0))
        ::_exit(125);
}

// Lets the child open no more than allowed descriptors beside those it has open.
void allowDescriptors(int allowed)
{
    // dup returns the lowest free descriptor number, so duplicating standard input and closing the
    // copy at once finds it. For example, with 0, 1 and 2 open it returns 3; with allowed = 2 the
    // limit becomes 5, so only descriptors 3 and 4 may still be opened.
    const int lowestFree = ::dup(STDIN_FILENO);
    ::close(lowestFree);
    // The soft and the hard limit are set to the same value.
    const rlimit limit{rlim_t(lowestFree + allowed), rlim_t(lowestFree + allowed)};
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// fields writes one JSON object per file it can read. A missing file among the arguments still
// makes the run exit with status 2, while the readable file's line is still written.
TEST(CliFields, OneJsonLinePerFileAndTheUnreadableNamedOnStandardError)
{
    TempDir dir;
    const auto path = dir.write("3001.dat", SamplePart);
    // Status 2 here comes from the one unreadable argument, even though the other file was read.
    const auto run = RunCliWith({"fields", path, dir.file("missing.dat")});
    EXPECT_EQ(run.status, 2);
    // This is an ASSERT because json::parse throws on text that holds more than one JSON value, so
    // a second line would break the next step.
    ASSERT_EQ(lineCount(run.out), 1u);
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["FilePath"], path);
    EXPECT_EQ(json["FileFolder"], dir.path().string());
    // The TAB is dropped, not turned into a space, so "Brick\t2 x 4" becomes "Brick2 x 4";
    // standard error carries the warning checked below.
    EXPECT_EQ(json["PartDescription"], "Brick2 x 4");
    EXPECT_EQ(json["Keywords"], nlohmann::json::array({"a, b"}));
    // Body is the lines after the header without the last CRLF. The byte 0xE9 arrives in the JSON
    // as U+00E9.
    EXPECT_EQ(json["Body"], "0 Caf\u00e9\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001s01.dat");
    EXPECT_NE(run.err.find("A TAB character was found"), std::string::npos);
    EXPECT_NE(run.err.find("cannot read " + dir.file("missing.dat")), std::string::npos);
    // The length 8 is given so that the two NUL bytes stay in the string; without it the text
    // would stop at the first NUL.
    const auto binary = RunCliWith({"fields", dir.write("picture.dat", std::string("\x89PNG\r\n\0\0", 8))});
    EXPECT_EQ(binary.status, 2);
    EXPECT_EQ(binary.out, "");
    EXPECT_EQ(binary.err, "quillmark-cli: " + dir.file("picture.dat") + " is not an LDraw text file.\n");
}

// A byte order mark before the first line is kept there, and the header after it is read.
TEST(CliPrint, WritesTheComposedHeaderTheBodyAndOneCrLf)
{
    TempDir dir;
    const auto run = RunCliWith({"print", dir.write("3001.dat", SamplePart)});
    EXPECT_EQ(run.status, 0);
    // Print separates the Author, BFC and KEYWORDS groups with blank CRLF lines. It writes the
    // body bytes as they were, including the raw 0xE9, and ends with exactly one CRLF.
    EXPECT_EQ(run.out, "0 Brick2 x 4\r\n0 Name: 3001.dat\r\n0 Author: Sam Sample [ssample]\r\n\r\n"
                       "0 BFC CERTIFY CCW\r\n\r\n0 !KEYWORDS a, b\r\n\r\n"
                       "0 Caf\xe9\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001s01.dat\r\n");
    const std::string mark = "\xEF\xBB\xBF";
    // The same mark is prepended to the input and expected in front of the otherwise identical
    // output.
    EXPECT_EQ(RunCliWith({"print", dir.write("bom.dat", mark + SamplePart)}).out, mark + run.out);
}

TEST(CliCheck, ListsEveryFindingInLinesOrJsonAndNeverWritesAndExitsWithTheWorst)
{
    TempDir dir;
    const auto good = dir.write("good.dat", GoodPart);
    const auto bad = dir.write("bad.dat", NoAuthorPart);
    // With --quiet the output holds only the per-file lines, so the exit status of 1 is the worst
    // status among the two files.
    const auto run = RunCliWith({"check", "--quiet", good, bad});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, good + ": ok\n" + bad + ":1:1: error: You need to mention the Author! [save.author]\n" + bad +
                           ":1:1: error: You need to set the BFC type! [save.bfc]\n" + bad +
                           ":1:1: error: You need to set the License type! [save.license]\n" + bad +
                           ":1:1: error: You need to set the Part type! [save.type]\n" + bad +
                           ":1:1: warning: The author line names no user. [save.username]\n" + bad +
                           ":1:1: note: A save would offer a fix-up: 0 ROTATION lines in the body. "
                           "[save.fixup.rotation]\n" +
                           bad +
                           ":2:9: note: A save would offer a fix-up: COLOR lines in the header. [save.fixup.color]\n");
    const auto json = nlohmann::json::parse(RunCliWith({"check", "--json", bad}).out);
    EXPECT_EQ(json["FilePath"], bad);
    // In JSON a refusal keeps its full CRLF-separated text, while the line output above shows only
    // its first sentence.
    EXPECT_EQ(json["refusals"][0], "You need to mention the Author!\r\nSaving the file is not possible");
    EXPECT_EQ(json["missing_username"], true);
    // All four fix-up kinds are listed in the JSON, and each is true only where that fix-up is
    // offered.
    EXPECT_EQ(json["fixups"],
              (nlohmann::json{{"certify_invertnext", false}, {"rotation", true}, {"write", false}, {"color", true}}));
    // Check leaves the file's bytes as they were and adds no backup beside it.
    EXPECT_EQ(ReadBytes(bad), NoAuthorPart);
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"good.dat", "bad.dat"}));
    EXPECT_EQ(RunCliWith({"check", "--quiet", bad, good}).status, 1) << "the worst file's status, not the last one's";
    // --tracker adds the Tracker's rules, under which GoodPart fails.
    EXPECT_EQ(RunCliWith({"check", "--quiet", "--tracker", good}).status, 1) << "no name line, an unknown licence";

    const auto folder = dir.path().string(); // names shown without control characters, JSON paths as UTF-8
    // A newline in the name shows as \n, while ESC and DEL show as \x escapes.
    EXPECT_EQ(RunCliWith({"check", "--quiet", dir.write("a\nb\x1b\x7f.dat", GoodPart)}).out,
              folder + "/a\\nb\\x1b\\x7f.dat: ok\n");
    const auto utf8 = dir.write("\xc3\xa9t\xc3\xa9.dat", GoodPart);
    const auto latin1 = dir.write("\xe9t\xe9.dat", GoodPart);
    EXPECT_EQ(nlohmann::json::parse(RunCliWith({"check", "--json", utf8}).out)["FilePath"], utf8);
    // A name whose bytes are not valid UTF-8 is read as Latin-1, so both files' FilePath equals
    // the UTF-8 spelling of the name.
    EXPECT_EQ(nlohmann::json::parse(RunCliWith({"check", "--json", latin1}).out)["FilePath"], utf8);
}

// The demo part that comes with the program teaches what the Parts Tracker accepts: its rules and
// the save checks find nothing in it.
TEST(CliCheck, TheDemoPartPassesTheTrackersRules)
{
    // QUILLMARK_DATA_DIR is a string literal that the preprocessor joins with "/demo.dat".
    const std::string demo = QUILLMARK_DATA_DIR "/demo.dat";
    const auto run = RunCliWith({"check", "--tracker", demo});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, demo + ": ok\n");
}

TEST(CliSave, SavesGoodFilesWithBackupSkipsRefusedOnesAndReportsFailures)
{
    TempDir dir;
    const auto good = dir.write("good.dat", GoodPart);
    const auto bad = dir.write("bad.dat", NoAuthorPart);
    const auto noDot = dir.write("noext", GoodPart); // no backup name without "."
    // What print writes for GoodPart is what save must leave in the file.
    const auto printed = RunCliWith({"print", good}).out;
    const auto run = RunCliWith({"save", "--quiet", good, bad, noDot, dir.file("missing.dat")});
    // The four files end up as one saved, one refused, one failed and one unreadable, and the run
    // exits with status 3.
    EXPECT_EQ(run.status, 3);
    // With --quiet, standard error holds only the unreadable file's message and no summary.
    EXPECT_EQ(run.err, "quillmark-cli: cannot read " + dir.file("missing.dat") + ": File not found\n")
        << "quiet, nothing else";
    EXPECT_EQ(ReadBytes(good), printed);
    EXPECT_EQ(ReadBytes(bad), NoAuthorPart);
    EXPECT_EQ(ReadBytes(noDot), GoodPart);
    // The backup is written in the file's own folder, named from the part's name up to its ".",
    // then "_Backup_" and more.
    EXPECT_NE(run.out.find("saved " + good + " (backup: " + dir.path().string() + "/good_Backup_"), std::string::npos);
    EXPECT_NE(run.out.find("skipped " + bad + ": You need to mention the Author!\n"), std::string::npos);
    EXPECT_NE(run.out.find("failed " + noDot + ": no \".\" in the file's name to build a backup's name from\n"),
              std::string::npos)
        << run.out;
    // Four names in the folder means three parts and one backup: only good.dat was backed up.
    EXPECT_EQ(NamesIn(dir.path()).size(), 4u);
}

// On a read-only file system, save and edit name the file that cannot be written and the reason
// in words. The file system is made read-only for the child alone, in a mount namespace of its
// own; where the system gives none, the test is skipped.
TEST(CliSave, AReadOnlyFileSystemIsSaidInWords)
{
    TempDir dir;
    const auto part = dir.write("a.dat", GoodPart);
    // The lambda runs in the child before the program. A mount namespace alone works as root;
    // otherwise a new user namespace grants the right to make one. Mounts are made private so the
    // bind does not reach the parent. The folder is then bound onto itself, and only a remount can
    // make that bind read-only.
    const auto readOnly = [&dir] {
        const auto* folder = dir.path().c_str();
        if ((::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || // nothing leaks out
            ::mount(folder, folder, nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ::_exit(NoNamespace);
    };
    const std::vector<std::vector<std::string>> commands = {{"save", "--no-backup", part},
                                                            {"edit", "--description", "Plate", "--no-backup", part}};
    for (const auto& args : commands) {
        const auto run = RunCliInChild(args, readOnly);
        // Status NoNamespace means the child could not set itself up, so the test is skipped.
        if (run.status == NoNamespace)
            GTEST_SKIP() << "no mount namespace for this user";
        EXPECT_NE(run.status, 0) << args[0];
        // EROFS is reported in lower-case words after the file's path.
        EXPECT_NE(run.out.find("failed " + part + ": read-only file system\n"), std::string::npos)
            << args[0] << ": " << run.out << run.err;
    }
    // The read-only mount existed only in the child's namespace, so the parent reads the file
    // unchanged.
    EXPECT_EQ(ReadBytes(part), GoodPart);
}

// " parts/a.dat" is not parts/a.dat.
TEST(CliSave, APathIsTakenByteForByte)
{
    TempDir dir;
    fs::create_directory(dir.path() / " parts");
    fs::create_directory(dir.path() / "parts");
    const auto named = dir.write(" parts/a.dat", GoodPart);
    dir.write("parts/a.dat", GoodPart);
    // The child runs in the temporary folder, so the relative path with its leading space must
    // reach " parts", not "parts".
    const auto run = RunCliInChild({"save", " parts/a.dat"}, [&dir] { fs::current_path(dir.path()); });
    EXPECT_EQ(run.status, 0) << run.err;
    // Save composes the header with blank lines, so a written GoodPart no longer equals its input.
    EXPECT_NE(ReadBytes(named), GoodPart);
    EXPECT_EQ(NamesIn(dir.path() / " parts").size(), 2u) << "the backup beside the file";
    EXPECT_EQ(NamesIn(dir.path() / "parts"), std::set<std::string>{"a.dat"});
    EXPECT_EQ(ReadBytes(dir.file("parts/a.dat")), GoodPart);
}

TEST(CliSave, MissingUserNameFixesAndLongDescriptionsEachNeedTheirFlag)
{
    TempDir dir;
    const auto part = dir.write("nouser.dat", NoUserPart);
    // --allow-missing-username alone still leaves the 70-character description refused.
    EXPECT_EQ(RunCliWith({"save", "--no-backup", "--allow-missing-username", part}).status, 1) << "too long";
    EXPECT_EQ(RunCliWith({"save", "--no-backup", "--no-length-limit", part}).status, 1) << "no user name";
    // Neither refused run wrote anything to the file.
    EXPECT_EQ(ReadBytes(part), NoUserPart);
    EXPECT_EQ(RunCliWith({"save", "--no-backup", "--no-length-limit", "--allow-missing-username", part}).status, 0);
    // Without --fix, the WRITE line stays as it is.
    EXPECT_NE(ReadBytes(part).find("0 WRITE hello"), std::string::npos);
    RunCliWith({"save", "--no-backup", "--no-length-limit", "--allow-missing-username", "--fix", part});
    // With --fix, "0 WRITE hello" becomes "0 hello".
    EXPECT_NE(ReadBytes(part).find("0 hello"), std::string::npos);
    // --no-backup in every run leaves only the part in the folder.
    EXPECT_EQ(NamesIn(dir.path()).size(), 1u);
}

// An output that takes what it is given into its buffer and fails when the buffer is written out,
// as a full disk does.
class FullDiskBuffer : public std::streambuf {
public:
    // Writes land in a 64 KiB put area. overflow is not overridden, so the base class's version
    // fails once the area is full. In this test only sync fails, because one file's output fits.
    FullDiskBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }

protected:
    // Failing with errno set to ENOSPC lets the program name the reason, which the test expects to
    // read as "(ENOSPC)".
    int sync() override
    {
        errno = ENOSPC;
        return -1;
    }

private:
    char buffer_[64 * 1024];
};

// A check's lines wait in the buffer of its output; an output that cannot take them at the end
// fails the run instead of ending it with "ok".
TEST(CliBatch, OutputThatFailsAtTheEndFailsTheRun)
{
    TempDir dir;
    const auto path = dir.write("a.dat", GoodPart);
    // RunCli runs in this process with argc 3, taking the stream below as standard output.
    const char* argv[] = {"quillmark-cli", "check", path.c_str()};
    FullDiskBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    // The file itself is fine; status 3 comes from the failed flush alone.
    EXPECT_EQ(RunCli(3, argv, out, err), 3);
    EXPECT_NE(err.str().find("standard output closed (ENOSPC); the run ends here"), std::string::npos) << err.str();
}

TEST(CliBatch, FoldersGivePartFilesOfAnyCaseInPathOrderWithoutFollowingLinkedFolders)
{
    TempDir dir;
    fs::create_directories(dir.path() / "lib/parts/s");
    fs::create_directories(dir.path() / "elsewhere");
    const auto lib = (dir.path() / "lib").string();
    // readme.txt is left out of the walk, while .DAT and .Dat count as part files just as .dat
    // does.
    for (const auto* name : {"/parts/s/b.DAT", "/parts/a.dat", "/parts/readme.txt", "/c.Dat"})
        TempDir::writeTo(lib + name, GoodPart);
    TempDir::writeTo(dir.file("elsewhere/linked.dat"), GoodPart);
    // The linked folder is not entered, and the linked file below it is skipped too; together they
    // are the "2 links skipped".
    fs::create_directory_symlink(dir.path() / "elsewhere", lib + "/link");
    const auto outside = dir.write("elsewhere/outside.dat", GoodPart);
    fs::create_symlink(outside, lib + "/parts/out.dat");
    // A file named as an argument is checked whatever its extension.
    const auto single = dir.write("z.txt", GoodPart);
    const auto run = RunCliWith({"check", single, lib});
    // Arguments come in the order given, then each folder's files in byte order of path: "c.Dat"
    // before "parts/..." because 'c' is below 'p'.
    EXPECT_EQ(run.out,
              single + ": ok\n" + lib + "/c.Dat: ok\n" + lib + "/parts/a.dat: ok\n" + lib + "/parts/s/b.DAT: ok\n");
    // Four files are the named z.txt and the three part files; readme.txt is not counted.
    EXPECT_EQ(run.err, "4 files, 0 refused, 0 without user name, 0 unreadable, 2 links skipped\n");
    EXPECT_EQ(RunCliWith({"save", lib}).status, 0);
    // Saving through the folder touched neither the file behind the link nor the linked folder,
    // and left no backup there.
    EXPECT_EQ(ReadBytes(outside), GoodPart);
    EXPECT_EQ(NamesIn(dir.path() / "elsewhere"), (std::set<std::string>{"linked.dat", "outside.dat"}));
}

TEST(CliBatch, BackupsAreNotWalkedAndAFileAlreadySavedIsNotWrittenAgain)
{
    TempDir dir;
    const auto folder = dir.path().string();
    const auto part = dir.write("a.dat", GoodPart);
    ASSERT_EQ(RunCliWith({"save", folder}).status, 0);
    const auto names = NamesIn(dir.path());
    // Names are sorted, and a backup named "a_Backup_..." sorts after "a.dat" because '_' (0x5F)
    // is above '.' (0x2E).
    const auto backup = dir.file(*names.rbegin()); // after "a.dat"
    const auto again = RunCliWith({"save", "--no-backup", folder});
    // The second walk finds nothing to change, so it writes nothing and reports the file as
    // unchanged.
    EXPECT_EQ(again.out, "unchanged " + part + "\n");
    // The backup left by the first save is counted as skipped in the walk, not checked.
    EXPECT_EQ(again.err, "1 file, 0 refused, 0 without user name, 0 unreadable, 1 backup skipped; "
                         "0 saved, 1 unchanged, 0 skipped, 0 failed\n");
    EXPECT_EQ(RunCliWith({"save", folder}).status, 0);
    // A save with backups on makes no new backup when it leaves the file as it was.
    EXPECT_EQ(NamesIn(dir.path()), names) << "no backup of a file left as it was";
    EXPECT_EQ(ReadBytes(backup), GoodPart);
    EXPECT_EQ(RunCliWith({"check", backup}).out, backup + ": ok\n") << "named, a backup is a file like any";
}

// Run by a user who may not read one folder, with one descriptor to spare, then none. A first run
// in each child lets the sanitizers make the checks for which they take descriptors themselves.
TEST(CliBatch, AWalkHoldsTwoDescriptorsHoweverDeepAndReportsWhatItCannotRead)
{
    TempDir dir;
    // Others get read and search rights, so the user nobody can enter the temporary folder.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const auto folder = dir.path().string();
    std::string deep = folder;
    // Forty levels deep show that the walk's descriptor use does not grow with depth while only
    // two are allowed.
    for (int level = 0; level < 40; ++level)
        deep += "/d";
    fs::create_directories(deep);
    const auto part = dir.write(deep + "/a.dat", GoodPart);
    const auto locked = dir.path() / "locked";
    fs::create_directory(locked);
    dir.write("locked/b.dat", GoodPart);
    // With no permissions on it, opening the locked folder fails for nobody with EACCES.
    fs::permissions(locked, fs::perms::none);
    const auto run = RunCliInChild({"check", "-j", "1", folder}, [&folder] {
        RunCliWith({"check", folder});
        becomeUnprivileged();
        allowDescriptors(2); // a folder, and its subfolder while the walk steps down into it
    });
    // The locked folder makes the exit status 2, yet the file forty levels down is still checked.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, part + ": ok\n");
    EXPECT_EQ(run.err, "quillmark-cli: cannot read folder " + locked.string() +
                           ": Permission denied\n1 file, 0 refused, 0 without user name, 1 unreadable\n");
    // No privileges are dropped here. With no descriptor to spare, even the top folder cannot be
    // opened (EMFILE), and the message names it.
    const auto none = RunCliInChild({"check", folder}, [&folder] {
        RunCliWith({"check", folder});
        allowDescriptors(0);
    });
    // The owner's rights come back so that the locked folder can be read and removed again.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("cannot read folder " + folder + ": Too many open files\n"), std::string::npos);
}

TEST(CliBatch, JobsOutsideOneTo1024AreRefusedAndThreadsThatCannotStartAreNotNeeded)
{
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    for (const auto* name : {"1.dat", "2.dat", "3.dat"})
        dir.write(name, GoodPart);
    // 0, -1 and 5000 all lie outside 1 to 1024; each ends the run with status 2 and a message that
    // repeats the value.
    for (const auto* jobs : {"0", "-1", "5000"}) {
        const auto run = RunCliWith({"check", "-j", jobs, dir.path().string()});
        EXPECT_EQ(run.status, 2) << jobs;
        EXPECT_NE(run.err.find("--jobs: Value " + std::string(jobs) + " not in range 1 to 1024"), std::string::npos);
    }
    // On Linux, RLIMIT_NPROC counts threads of the user nobody, so with a limit of 1 new threads
    // cannot start. The check must still finish all three files with status 0.
    const auto run = RunCliInChild({"check", "-j", "4", dir.path().string()}, [] {
        becomeUnprivileged();
        const rlimit noNewThreads{1, 1};
        ::setrlimit(RLIMIT_NPROC, &noNewThreads);
    });
    EXPECT_EQ(run.status, 0) << run.err;
    // One output line per file shows that no file was lost when threads could not start.
    EXPECT_EQ(lineCount(run.out), 3u);
}

TEST(CliBatch, SummaryCountsEachFinding)
{
    TempDir dir;
    dir.write("good.dat", GoodPart);
    dir.write("bad1.dat", NoUserPart);
    dir.write("bad2.dat", NoUserPart);
    // The three files in the folder plus the missing one make "4 files".
    const auto run = RunCliWith({"check", dir.path().string(), dir.file("missing.dat")});
    EXPECT_EQ(run.status, 2);
    // substr skips the missing file's message, which comes before the summary. Each refusal and
    // fix-up line groups files by message and shows their count in parentheses.
    EXPECT_EQ(run.err.substr(run.err.find("4 files")),
              "4 files, 2 refused, 2 without user name, 1 unreadable\n"
              "  refused (2): Length of the part description is limited to 64 characters!\n"
              "  fix-up offered (2): 0 WRITE lines in the body\n");
}

TEST(CliTracker, ColoursComeFromTheLibrarysLDConfig)
{
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "library/parts");
    // This LDConfig.ldr, at the library's root, defines colour 16 alone.
    dir.write("library/LDConfig.ldr", "0 !COLOUR Main_Colour CODE 16 VALUE #FFFF80 EDGE #333333\r\n");
    const auto bad = dir.write("library/parts/3001.dat",
                               "0 Brick  2 x  4\r\n0 Name: 3001.dat\r\n0 Author: Sam Sample [ssample]\r\n"
                               "0 !LDRAW_ORG Part UPDATE 2024-01\r\n"
                               "0 !LICENSE Licensed under CC BY 4.0 : see CAreadme.txt\r\n0 BFC CERTIFY CCW\r\n"
                               "3 16 0 0 0 1 0 0 0 1 0\r\n3 4 0 0 0 1 0 0 0 1 0\r\n");
    const auto text = RunCliWith({"check", "--tracker", "--quiet", bad});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, bad + ":8:1: error: Colour 4 is not defined in LDConfig.ldr. [line.invalidcolor]\n");
    const auto malformed = dir.write("LDConfig.ldr", "0 !COLOUR Red CODE 4\r\n");
    // The part is given twice. This LDConfig gives colour 4 only a name and a code, with no VALUE
    // or EDGE.
    const auto builtIn = RunCliWith({"check", "--tracker", "--quiet", "--ldconfig", malformed, bad, bad});
    EXPECT_EQ(builtIn.out.find("invalidcolor"), std::string::npos) << "the built-in list has 4";
    // One line on standard error means the unusable LDConfig is reported once per run, not once
    // per file.
    EXPECT_EQ(std::count(builtIn.err.begin(), builtIn.err.end(), '\n'), 1) << builtIn.err;
    EXPECT_NE(builtIn.err.find(malformed), std::string::npos);
}

// Hunks as diff -u makes them: three lines of context, near changes in one hunk, an insertion at
// the start, a last line without a line end.
TEST(UnifiedDiff, AsDiffMakesIt)
{
    std::string before, after = "new\n";
    for (int line = 1; line <= 30; ++line) {
        // Every tenth line ends in CRLF, so the diff has to compare line ends as well as text.
        const auto text = "line " + std::to_string(line) + (line % 10 == 0 ? "\r\n" : "\n");
        before += text;
        after += line == 5 || line == 11 || line == 25 ? "" : line == 30 ? "line 30" : text;
    }
    TempDir dir;
    // tail -n +3 drops diff's two header lines with their names and times; UnifiedDiff's own
    // header is compared in their place.
    const auto command = "diff -u '" + dir.write("a", before) + "' '" + dir.write("b", after) + "' | tail -n +3 >'" +
                         dir.file("diff") + "'";
    // diff exits with 1 when files differ, but the pipeline's status is tail's, so 0 means the
    // command ran.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(UnifiedDiff(before, after, "a/p.dat", "b/p.dat"),
              "--- a/p.dat\n+++ b/p.dat\n" + ReadBytes(dir.file("diff")));
    EXPECT_EQ(UnifiedDiff(before, before, "a/p.dat", "b/p.dat"), "");
    // Against an empty text the hunk reads "-0,0"; a count of 1 is left out, as diff does.
    EXPECT_EQ(UnifiedDiff("", "x\n", "a/p.dat", "b/p.dat"), "--- a/p.dat\n+++ b/p.dat\n@@ -0,0 +1 @@\n+x\n");
    // A changed line amid others has three lines of context on both sides.
    EXPECT_EQ(UnifiedDiff("a\nb\nc\nd\ne\nf\ng\nh\n", "a\nb\nc\nD\ne\nf\ng\nh\n", "a/p.dat", "b/p.dat"),
              "--- a/p.dat\n+++ b/p.dat\n@@ -1,7 +1,7 @@\n a\n b\n c\n-d\n+D\n e\n f\n g\n");
    // Of a run of like lines, the last is the one removed, with the full context after it.
    EXPECT_EQ(UnifiedDiff("a\n\n\n\nb\nc\nd\ne\nf\n", "a\n\n\nb\nc\nd\ne\nf\n", "a/p.dat", "b/p.dat"),
              "--- a/p.dat\n+++ b/p.dat\n@@ -1,7 +1,6 @@\n a\n \n \n-\n b\n c\n d\n");
}

// The diff of the stretch around a file's edits is the diff of the whole files: edits near either
// end, far apart, removing or adding lines (several at once), ending on a line end or just before the file's end,
// and edits that give back the bytes they replace.
TEST(UnifiedDiff, TheStretchOfEditsDiffsAsTheWholeFiles)
{
    std::string text;
    for (int line = 1; line <= 40; ++line)
        text += "line " + std::to_string(line) + (line % 7 == 0 ? "\r\n" : "\n");
    text += "last";
    const auto at = [&text](std::string_view line) { return text.find(line); };
    // Each edit is a start offset, an end offset and a replacement. The fourth case writes back
    // "line" over "line" and so changes nothing; the last replaces "ast" up to the end of the
    // text.
    const std::vector<std::vector<TextEdit>> cases = {
        {{at("line 1\n"), at("line 2\n"), ""}},
        {{at("line 10\n"), at("line 15\n"), ""}},
        {{at("line 5\n"), at("line 5\n") + 6, "LINE 5"}, {at("line 30\n"), at("line 30\n"), "new\n"}},
        {{at("line 21\r"), at("line 21\r") + 4, "line"}},
        {{at("line 20\n") + 5, at("line 20\n") + 7, "3"}, {at("line 21\r") + 5, at("line 21\r") + 7, "20"}},
        {{at("line 38\n"), at("line 39\n"), ""}, {text.size(), text.size(), "\n"}},
        {{at("last") + 1, text.size(), "ost"}},
    };
    for (const auto& edits : cases) {
        const auto after = ApplyEdits(text, edits);
        const auto stretch = StretchOfEdits(text, edits);
        // The stretch's two sides are equal exactly when the edits give back the text they started
        // from.
        EXPECT_EQ(stretch.before == stretch.after, after == text);
        // linesBefore lets the hunks count their line numbers from the stretch's place in the
        // whole file.
        EXPECT_EQ(UnifiedDiff(stretch.before, stretch.after, "a/p.dat", "b/p.dat", stretch.linesBefore),
                  UnifiedDiff(text, after, "a/p.dat", "b/p.dat"));
    }
}

// Real files: one refused (no user name), two edited. The dry run's diff, applied by patch to a
// copy, gives what the edit writes; an edit that changes nothing more writes nothing.
TEST(CliEdit, TheDryRunsDiffIsWhatTheEditWritesAndUnknownListValuesAreRefusedFirst)
{
    TempDir dir;
    const std::vector<std::string> names = {"104.dat", "391.dat", "s/2895s01.dat"};
    // lib and copy/lib each get the same three corpus files.
    for (const auto* copy : {"lib/s", "copy/lib/s"})
        fs::create_directories(dir.path() / copy);
    std::error_code missing;
    for (const auto& name : names)
        for (const auto* copy : {"lib/", "copy/lib/"})
            if (!fs::copy_file(QUILLMARK_CORPUS_DIR "/parts/" + name, dir.file(copy + name), missing))
                GTEST_SKIP() << "no corpus folder beside the project";
            else
                fs::permissions(dir.file(copy + name), fs::perms::owner_write, fs::perm_options::add);
    std::vector<std::string> edit = {"edit",   "--license", "current", "--name-from-path", "--add-history",
                                     "Edited", "--as",      "jtester", "--no-backup",      "lib"};
    // The child runs in the temporary folder, so paths print as lib/..., which the diff's a/ and
    // b/ prefixes and patch -p1 depend on.
    const auto inDir = [&dir] { fs::current_path(dir.path()); };
    edit.push_back("--dry-run");
    const auto dry = RunCliInChild(edit, inDir);
    edit.pop_back();
    // Status 1 comes from 391.dat, which is refused for its missing user name.
    EXPECT_EQ(dry.status, 1);
    EXPECT_NE(dry.err.find("; 0 saved, 2 would be saved, 0 unchanged, 1 skipped, 0 failed\n"), std::string::npos);
    EXPECT_EQ(dry.out.find("--- a/lib/104.dat\n+++ b/lib/104.dat\n@@ -2,10 +2,12 @@\n 0 Name: 104.dat\r\n"), 0u);
    // A dry run writes nothing.
    EXPECT_EQ(ReadBytes(dir.file("lib/104.dat")), ReadBytes(dir.file("copy/lib/104.dat")));
    TempDir::writeTo(dir.file("edits.diff"), dry.out);
    ASSERT_EQ(std::system(("cd '" + dir.file("copy") + "' && patch -s -p1 <../edits.diff").c_str()), 0);
    EXPECT_EQ(RunCliInChild(edit, inDir).status, 1);
    for (const auto& name : names)
        EXPECT_TRUE(ReadBytes(dir.file("lib/" + name)) == ReadBytes(dir.file("copy/lib/" + name))) << name;
    EXPECT_NE(ReadBytes(dir.file("lib/104.dat")).find("0 !HISTORY 2"), std::string::npos);
    // Without --add-history nothing is left to change, so both editable files are unchanged and
    // 391.dat is still skipped.
    const auto again = RunCliInChild({"edit", "--license", "current", "--name-from-path", "--no-backup", "lib"}, inDir);
    EXPECT_EQ(again.out, "unchanged lib/104.dat\nskipped lib/391.dat: no user name set\nunchanged lib/s/2895s01.dat\n");
    // An unknown --type value is refused with status 2 and nothing on standard output.
    const auto unknown = RunCliWith({"edit", "--type", "Brik", "--no-backup", dir.file("lib")});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err.find("quillmark-cli: --type Brik is not in the list: Part, Subpart, "), 0u);
    const auto before = ReadBytes(dir.file("lib/104.dat"));
    // --json writes the old and new headers, and the part's bytes are checked below to be left as
    // they were.
    const auto json =
        nlohmann::json::parse(RunCliWith({"edit", "--json", "--description", "X", dir.file("lib/104.dat")}).out);
    EXPECT_EQ(json["new_header"].get<std::string>().rfind("0 X\r\n0 Name: 104.dat\r\n", 0), 0u);
    EXPECT_EQ(json["old_header"].get<std::string>().rfind("0 Antenna  6H\r\n", 0), 0u);
    EXPECT_EQ(ReadBytes(dir.file("lib/104.dat")), before);
}

// The subparts of the corpus: real files in hundreds, checked with the Parts Tracker's rules too.
TEST(CliBatch, ManyThreadsWriteWhatOneThreadWrites)
{
    const std::string subparts = QUILLMARK_CORPUS_DIR "/parts/s";
    const auto files = CorpusPartFiles();
    // The trailing "/" in the prefix keeps a folder whose name only begins with "s" from counting.
    const auto inSubparts = std::count_if(files.begin(), files.end(), [&subparts](const fs::path& file) {
        return file.string().rfind(subparts + "/", 0) == 0;
    });
    if (inSubparts == 0)
        GTEST_SKIP() << "no corpus folder beside the project";
    const auto one = RunCliWith({"check", "--json", "--tracker", "-j", "1", subparts});
    const auto many = RunCliWith({"check", "--json", "--tracker", "-j", "7", subparts});
    // One thread and seven give identical standard output and standard error.
    EXPECT_EQ(one.out, many.out);
    EXPECT_EQ(one.err, many.err);
    // --json gives one line per subpart.
    EXPECT_EQ(lineCount(one.out), static_cast<std::size_t>(inSubparts));
}

// What standard error showed when the quillmark-cli program checked folder with it on a
// pseudo-terminal or a pipe.
std::string standardErrorOfCheck(const std::string& folder, bool onTerminal)
{
    int ends[2];
    // openpty returns the controlling side in ends[0] and the terminal in ends[1], just as pipe
    // returns its read end first. In both cases the child writes to ends[1] and the parent reads
    // ends[0].
    if (onTerminal ? ::openpty(&ends[0], &ends[1], nullptr, nullptr, nullptr) != 0 : ::pipe(ends) != 0)
        return "no terminal or pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDERR_FILENO);
        ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO);
        ::execl(QUILLMARK_CLI, "quillmark-cli", "check", folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    // The parent closes its copy of the writing end first, so reading can end once the child's
    // copies are closed.
    auto shown = readAll(ends[0]);
    ::waitpid(child, nullptr, 0);
    return shown;
}

TEST(CliBatch, AProgressLineOnlyOnATerminal)
{
    TempDir dir;
    for (const auto* name : {"1.dat", "2.dat", "3.dat"})
        dir.write(name, GoodPart);
    const auto onTerminal = standardErrorOfCheck(dir.path().string(), true);
    // On a terminal each progress line starts with a carriage return and ESC [K, which clear the
    // line before it is rewritten.
    EXPECT_NE(onTerminal.find("\r\033[K3 of 3 files, "), std::string::npos) << onTerminal;
    // The final summary overwrites the last progress line in the same way.
    EXPECT_NE(onTerminal.find("\r\033[K3 files, 0 refused"), std::string::npos) << onTerminal;
    // On a pipe only the summary is written, with no control characters.
    EXPECT_EQ(standardErrorOfCheck(dir.path().string(), false),
              "3 files, 0 refused, 0 without user name, 0 unreadable\n");
}

} // namespace

namespace {

// Per file, the ids of check --tracker --json over a folder.
std::map<std::string, std::set<std::string>> trackerIds(const std::string& output)
{
    // operator[] gives every file an entry, even one with no findings, so later lookups with at()
    // find every checked file.
    std::map<std::string, std::set<std::string>> ids;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto json = nlohmann::json::parse(line);
        auto& of = ids[json["FilePath"].get<std::string>()];
        for (const auto& finding : json["tracker"])
            of.insert(finding["id"].get<std::string>());
    }
    return ids;
}

// A third of the real subparts, copied twice: the dry run's diff applied to one copy gives the bytes that fix
// writes into the other; afterwards the check finds in each file written no fixed id but those fix
// says it left, and no id the file did not have; a second fix writes nothing.
TEST(CliFix, AFolderIsFixedOnceAndTheDryRunsDiffIsWhatFixWrites)
{
    TempDir dir;
    for (const auto* copy : {"lib/s", "copy/lib/s"}) {
        fs::create_directories(dir.path() / copy);
        std::error_code missing;
        // file restarts at 0 for each copy, so both copies take every third entry in the order the
        // folder is iterated.
        int file = 0;
        // With an error_code, a missing corpus folder sets missing and yields no entries instead
        // of throwing.
        for (const auto& entry : fs::directory_iterator(QUILLMARK_CORPUS_DIR "/parts/s", missing)) {
            if (file++ % 3 != 0)
                continue; // a third of them is variety enough
            fs::copy_file(entry.path(), dir.path() / copy / entry.path().filename());
            fs::permissions(dir.path() / copy / entry.path().filename(), fs::perms::owner_write, fs::perm_options::add);
        }
        if (missing)
            GTEST_SKIP() << "no corpus folder beside the project";
    }
    const auto inDir = [&dir] { fs::current_path(dir.path()); };
    // Ids per file before any change, compared with those after the fix command has run.
    const auto before = trackerIds(RunCliInChild({"check", "--tracker", "--json", "--quiet", "lib"}, inDir).out);
    const std::vector<std::string> fix = {"fix", "lib"};
    auto dryRun = fix;
    dryRun.push_back("--dry-run");
    TempDir::writeTo(dir.file("fixes.diff"), RunCliInChild(dryRun, inDir).out);
    // patch -p1 strips the a/ and b/ prefixes, so the diff written from the temporary folder
    // applies inside copy.
    ASSERT_EQ(std::system(("cd '" + dir.file("copy") + "' && patch -s -p1 <../fixes.diff").c_str()), 0);
    const auto fixed = RunCliInChild(fix, inDir);
    for (const auto& entry : fs::directory_iterator(dir.path() / "lib/s"))
        EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(dir.path() / "copy/lib/s" / entry.path().filename()))
            << entry.path();
    const auto after = trackerIds(RunCliInChild({"check", "--tracker", "--json", "--quiet", "lib"}, inDir).out);
    int cleared = 0;
    for (const auto& [path, ids] : after) {
        if (fixed.out.find("left " + path + ": ") != std::string::npos)
            continue; // a finding stops the Tracker's other rules: not written
        for (const auto& id : ids) {
            // No file may gain an id it did not have before.
            EXPECT_TRUE(before.at(path).contains(id)) << path << " has " << id << " only after the fix";
            // An id that is fixed by default and still found must be named in fix's output as left
            // for that file.
            if (DefaultFixIds().contains(id)) {
                EXPECT_NE(fixed.out.find(path + ": left " + id + ": "), std::string::npos) << path << " " << id;
            }
        }
        // cleared adds up, over the written files, how many ids each one lost.
        cleared += static_cast<int>(before.at(path).size() - ids.size());
    }
    EXPECT_GT(cleared, 100) << "the licence alone is old in every file";
    const auto again = RunCliInChild(fix, inDir);
    // A second run writes no file and its summary says 0 saved.
    EXPECT_EQ(again.out.find("saved "), std::string::npos) << again.out;
    EXPECT_NE(again.err.find(" 0 saved,"), std::string::npos) << again.err;
}

} // namespace
