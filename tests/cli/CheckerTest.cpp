// SPDX-License-Identifier: MIT
// check as CI and editors use it: compiler-style lines in file order, rules chosen on the command
// line or by quillmark.toml, every id explained, SARIF and GitHub paths where those tools look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "CliRun.h"
#include "FileReport.h"
#include "RuleTexts.h"
#include "SaveChecks.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// A full header with CR LF line ends and a closing blank line; tests splice it with find and
// substr, taking it from its first "\r\n" to put in another description, or from the !LDRAW_ORG
// line to replace the first three lines.
const std::string Header = "0 Brick  2 x  4\r\n0 Name: 3001.dat\r\n0 Author: Sam Sample [ssample]\r\n"
                           "0 !LDRAW_ORG Part UPDATE 2024-01\r\n"
                           "0 !LICENSE Licensed under CC BY 4.0 : see CAreadme.txt\r\n0 BFC CERTIFY CCW\r\n\r\n";
// A triangle line whose "1.50" has a needless trailing zero, which the tests expect reported as
// numbers.trailingzeros.
const std::string TrailingZero = "3 16 0 0 0 1 0 0 0 1.50 0\r\n";
// A triangle line whose "01" has a needless leading zero, which the tests expect reported as
// numbers.leadingzeros.
const std::string LeadingZero = "3 16 01 0 0 0 0 0 1 1 0\r\n";

// Splits on '\n' alone, so a CR before it stays in the line; a last line without a line end still
// counts, and empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Keeps the bracketed id that ends each line; lines without one, such as "path: ok", add nothing.
// Being a set, it records which ids appear, not how often or in what order.
std::set<std::string> idsIn(const std::string& textOutput)
{
    std::set<std::string> ids;
    // Lowercase letters, digits, dots and hyphens only; the $ ties the match to the line end, so a
    // bracket earlier in a message is passed over.
    const std::regex id(R"(\[([a-z0-9.-]+)\]$)");
    for (const auto& line : linesOf(textOutput))
        if (std::smatch found; std::regex_search(line, found, id))
            ids.insert(found[1]);
    return ids;
}

// The setup lambda changes the working folder before the run, so relative arguments and the config
// lookup start from folder.
CliRun checkIn(const fs::path& folder, const std::vector<std::string>& args)
{
    return RunCliInChild(args, [&folder] { fs::current_path(folder); });
}

// Every id a check can report: the save checks' (all of them fail on an empty record), the fix-ups'
// and the Tracker's, which its rules only take from the table (a missing one stops their tests).
TEST(Checker, ExplainsEveryIdTheProgramCanReport)
{
    // An empty record, with NeedsWork set and a 65-character description added, so the refusals
    // that depend on these two fields join the list too.
    HeaderData empty;
    empty.NeedsWork = true;
    empty.PartDescription = std::string(65, 'x');
    const auto refusalIds = EvaluateSaveChecks(empty).refusalIds;
    std::vector<std::string> ids(refusalIds.begin(), refusalIds.end());
    // Added by hand, since its id is not taken from this record's refusals.
    ids.emplace_back(SaveCheckIds::UserName);
    // All four flags are set, so the names of the fix-ups behind each flag are listed.
    for (const auto& fixup : FixUpNames({true, true, true, true}))
        ids.emplace_back(fixup.id);
    for (const auto& rule : RuleTexts())
        ids.emplace_back(rule.id);
    // A floor on the count, so the loop cannot pass with few or no ids when a source comes back
    // short.
    ASSERT_GT(ids.size(), 50u);
    // With ECMAScript grammar '.' stops at a line end, so each of the Checks, Why, Repair and
    // Example sections must be exactly one indented line. Group 1 captures the id from the title
    // line, so the output can be matched against the id asked for.
    const std::regex sections("^([a-z0-9.-]+): .+\n\nChecks:\n  .+\nWhy:\n  .+\nRepair:\n  .+\nExample:\n  .+\n$");
    for (const auto& id : ids) {
        const auto run = RunCliWith({"explain", id});
        EXPECT_EQ(run.status, 0) << id << ": " << run.err;
        std::smatch found;
        EXPECT_TRUE(std::regex_match(run.out, found, sections) && found[1] == id) << run.out;
    }
    // A near miss of a real id fails with status 2 and names the nearest id instead of printing
    // nothing.
    const auto misspelt = RunCliWith({"explain", "licence.approved"});
    EXPECT_EQ(misspelt.status, 2);
    EXPECT_NE(misspelt.err.find("did you mean 'license.approved'?"), std::string::npos) << misspelt.err;
}

// Save checks, fix-up notes and the Tracker's findings come from three places in three orders:
// an editor's list wants them by line and column, as compilers write them.
TEST(Checker, TextLinesAreCompilerStyleInTheOrderOfTheFile)
{
    TempDir dir;
    // A description with single blanks and an author without a bracketed user name replace the
    // first three header lines. A ROTATION CENTER line sits between the two number lines, so
    // findings come from the save checks, the fix-ups and the Tracker at once.
    const auto part = dir.write("3001.dat", "0 Brick 2 x 4\r\n0 Name: 3001.dat\r\n0 Author: Sam Sample\r\n" +
                                                Header.substr(Header.find("0 !LDRAW_ORG")) + TrailingZero +
                                                "0 ROTATION CENTER 0 0 0 1 \"x\"\r\n" + LeadingZero);
    const auto run = RunCliWith({"check", "--tracker", "--quiet", part});
    // With --quiet every stdout line must be a finding of the form path:line:column: level:
    // message [id]; any other line fails the ASSERT below.
    const std::regex form("^" + part + R"(:(\d+):(\d+): (error|warning|note): .+ \[[a-z.-]+\]$)");
    std::vector<std::pair<int, int>> places;
    for (const auto& line : linesOf(run.out)) {
        std::smatch found;
        ASSERT_TRUE(std::regex_match(line, found, form)) << line;
        places.emplace_back(std::stoi(found[1]), std::stoi(found[2]));
    }
    // Pairs compare line first, then column, so (3, 5) comes before (4, 1); equal places may stand
    // side by side.
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << run.out;
    const std::set<std::string> expected = {
        "save.username",         "save.fixup.rotation",  "warning.descriptionnumbers",
        "numbers.trailingzeros", "numbers.leadingzeros", "line.invalid"};
    EXPECT_EQ(idsIn(run.out), expected) << run.out;
    EXPECT_EQ(places.front(), std::pair(1, 1)) << "the description's line, and the note about the whole body";
}

TEST(Checker, SelectAndIgnoreTakeIdsAndGroupsAndFailOnSetsTheExitStatus)
{
    TempDir dir;
    // The header with a single-blank description, followed by both number lines: one Tracker
    // warning and two number errors.
    const auto part =
        dir.write("3001.dat", "0 Brick 2 x 4" + Header.substr(Header.find("\r\n")) + TrailingZero + LeadingZero);
    // The extra options go after the path, so each call varies only them.
    const auto ids = [&](const std::vector<std::string>& options) {
        std::vector<std::string> args = {"check", "--tracker", "--quiet", part};
        args.insert(args.end(), options.begin(), options.end());
        return idsIn(RunCliWith(args).out);
    };
    EXPECT_EQ(ids({}),
              (std::set<std::string>{"warning.descriptionnumbers", "numbers.trailingzeros", "numbers.leadingzeros"}));
    // A prefix ending in a dot selects a group: "numbers." keeps both number ids and drops the
    // description warning.
    EXPECT_EQ(ids({"--select", "numbers."}), (std::set<std::string>{"numbers.trailingzeros", "numbers.leadingzeros"}));
    // --select takes a comma list mixing a group and an id; --ignore then removes one id from what
    // select kept.
    EXPECT_EQ(ids({"--select", "numbers.,warning.descriptionnumbers", "--ignore", "numbers.leadingzeros"}),
              (std::set<std::string>{"warning.descriptionnumbers", "numbers.trailingzeros"}));
    // A group without its dot, a prefix that matches no group and a truncated id each fail with
    // status 2: only whole ids and dot-ended prefixes of real ids are accepted.
    for (const auto* notAGroup : {"numbers", "number.", "numbers.leadingzero"}) {
        const auto run = RunCliWith({"check", "--select", notAGroup, part});
        EXPECT_EQ(run.status, 2) << notAGroup;
        EXPECT_NE(run.err.find("is no rule's id"), std::string::npos) << run.err;
    }
    const auto status = [&](const std::vector<std::string>& options) {
        std::vector<std::string> args = {"check", "--tracker", "--quiet", part};
        args.insert(args.end(), options.begin(), options.end());
        return RunCliWith(args).status;
    };
    // By default the number errors give status 1. Ignoring them leaves only the warning, which
    // passes; --fail-on warning makes it fail, and --fail-on never gives 0 even with errors.
    EXPECT_EQ(status({}), 1);
    EXPECT_EQ(status({"--ignore", "numbers."}), 0) << "a warning alone passes";
    EXPECT_EQ(status({"--ignore", "numbers.", "--fail-on", "warning"}), 1);
    EXPECT_EQ(status({"--fail-on", "never"}), 0);
}

// ruff's and EditorConfig's way: the nearest quillmark.toml above a file holds, its globs are
// relative to its own folder, whatever the working folder.
TEST(Checker, TheNearestConfigFileAboveAFileHoldsWithGlobsFromItsFolder)
{
    TempDir dir;
    // parts/s matches the pattern in lib's config, while parts/extra/s does not, since the glob is
    // taken from lib. own holds a config of its own.
    fs::create_directories(dir.path() / "lib/parts/s");
    fs::create_directories(dir.path() / "lib/parts/extra/s");
    fs::create_directories(dir.path() / "lib/own");
    dir.write("lib/quillmark.toml", "# the library's settings\nselect = [\"numbers.\", \"save.\"]\n"
                                    "fail-on = \"warning\"\n\n[per-file-ignores]\n"
                                    "\"parts/s/*.dat\" = [\"numbers.trailingzeros\"]\n");
    // As the nearest config for c.dat, this one holds alone: it ignores leading zeros and has no
    // select, so lib's select does not reach c.dat.
    dir.write("lib/own/quillmark.toml", "ignore = [\"numbers.leadingzeros\"]\n");
    const auto body = TrailingZero + LeadingZero;
    dir.write("lib/parts/s/a.dat", Header + body);
    dir.write("lib/parts/extra/s/b.dat", Header + body);
    dir.write("lib/own/c.dat", Header + body);
    // The run starts from lib/parts/extra with "../..", a working folder that differs from both
    // config folders, and findings keep the paths as given.
    const auto run = checkIn(dir.path() / "lib/parts/extra", {"check", "--tracker", "--quiet", "../.."});
    const auto has = [&](const std::string& file, const char* id) {
        return run.out.find(file + ":") != std::string::npos &&
               std::regex_search(run.out, std::regex(file + R"(:\d+:\d+: [a-z]+: .*\[)" + id + "\\]"));
    };
    EXPECT_FALSE(has("../../parts/s/a.dat", "numbers.trailingzeros")) << run.out;
    EXPECT_TRUE(has("../../parts/s/a.dat", "numbers.leadingzeros")) << run.out;
    EXPECT_TRUE(has("../../parts/extra/s/b.dat", "numbers.trailingzeros")) << "not below the config's parts/s";
    EXPECT_TRUE(has("../../own/c.dat", "numbers.trailingzeros")) << "its own config, without select";
    EXPECT_FALSE(has("../../own/c.dat", "numbers.leadingzeros")) << run.out;
    // Trailing-zero errors remain in b.dat and c.dat, so the run fails.
    EXPECT_EQ(run.status, 1);
    // --isolated reads no config file, so a.dat's trailing zero is reported even though lib's
    // per-file ignore would drop it.
    const auto isolated = checkIn(dir.path() / "lib", {"check", "--tracker", "--quiet", "--isolated", "parts/s"});
    EXPECT_TRUE(std::regex_search(isolated.out, std::regex("a.dat:.*numbers.trailingzeros")));
    // --config puts the named file in place of the nearest one: own's config has no per-file
    // ignores but ignores leading zeros, so a.dat shows its trailing zero and no file shows a
    // leading zero.
    const auto named =
        checkIn(dir.path() / "lib", {"check", "--tracker", "--quiet", "--config", "own/quillmark.toml", "parts/s"});
    EXPECT_TRUE(std::regex_search(named.out, std::regex("a.dat:.*numbers.trailingzeros"))) << named.out;
    EXPECT_FALSE(std::regex_search(named.out, std::regex("numbers.leadingzeros"))) << named.out;
}

TEST(Checker, AnUnknownKeyOrIdInAConfigFileIsAnErrorNamingFileAndLine)
{
    TempDir dir;
    dir.write("3001.dat", Header + TrailingZero);
    // Four broken configs: a misspelt key on the third line with a suggestion, a misspelt id
    // inside an array that spans several lines, reported on the line where the id stands, a bad
    // fail-on value, and an unclosed array, where only the file name is expected.
    for (const auto& [config, said] :
         {std::pair<std::string, std::string>{"select = [\"numbers.\"]\n\nfail_on = \"warning\"\n",
                                              "quillmark.toml:3: unknown key 'fail_on'; did you mean 'fail-on'?"},
          {"[per-file-ignores]\n\"*.dat\" = [\n  \"numbers.leadingzero\"]\n",
           "quillmark.toml:3: 'numbers.leadingzero' is no rule's id; did you mean 'numbers.leadingzeros'?"},
          {"fail-on = \"sometimes\"\n", "quillmark.toml:1: fail-on is"},
          {"select = [\"numbers.\"\n", "quillmark.toml:"}}) {
        dir.write("quillmark.toml", config);
        const auto run = checkIn(dir.path(), {"check", "--tracker", "--quiet", "3001.dat"});
        EXPECT_EQ(run.status, 2) << config;
        // dir.file puts the folder in front, so the message must start with the config's full
        // path.
        EXPECT_NE(run.err.find("quillmark-cli: " + dir.file(said)), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "no file checked under a wrong config";
        // The same config named with --config, and without --tracker, fails with status 2 as well.
        const auto named = checkIn(dir.path(), {"check", "--config", "quillmark.toml", "3001.dat"});
        EXPECT_EQ(named.status, 2) << config;
    }
}

// Under the Tracker's rules a long description only warns: the Tracker takes it. A save (and check
// without --tracker) refuses it unless the limit is lifted.
TEST(Checker, ALongDescriptionIsAWarningUnderTheTrackersRules)
{
    TempDir dir;
    const std::string description = "0 Brick  2 x  4 with a Description Long Enough to Pass the Limit of 64";
    const auto part =
        dir.write("3001.dat", description + Header.substr(Header.find("\r\n")) + "3 16 0 0 0 1 0 0 0 1 0\r\n");
    const auto tracker = RunCliWith({"check", "--tracker", "--quiet", part});
    EXPECT_EQ(tracker.status, 0) << tracker.out;
    // The two characters of "0 " are left out, just as the finding's column 3 starts after them;
    // for a line "0 Brick" the count would be 5.
    const auto characters = std::to_string(description.size() - 2);
    EXPECT_NE(tracker.out.find(part + ":1:3: warning: The description has " + characters + " characters"),
              std::string::npos)
        << tracker.out;
    EXPECT_EQ(RunCliWith({"check", "--tracker", "--quiet", "--fail-on", "warning", part}).status, 1);
    // In JSON the Tracker's acceptance shows up as no refusals and the length finding under
    // warnings, with the save check's id.
    const auto json = nlohmann::json::parse(RunCliWith({"check", "--tracker", "--json", part}).out);
    EXPECT_EQ(json["refusals"].size(), 0u);
    EXPECT_EQ(json["warnings"][0]["id"], SaveCheckIds::DescriptionLength);
    // Without --tracker the same length is a refusal and fails the run.
    const auto plain = RunCliWith({"check", "--quiet", part});
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.out.find(part + ":1:3: error: Length of the part description"), std::string::npos) << plain.out;
    EXPECT_EQ(RunCliWith({"check", "--tracker", "--quiet", "--no-length-limit", part}).out, part + ": ok\n");
}

// Code scanning resolves URIs against %SRCROOT%, and merges results with equal prints.
TEST(Checker, SarifUrisAreRelativeToTheWorkingFolderAndEqualFindingsKeepTheirOwnPrints)
{
    // One folder is the working folder, the other lies outside it.
    TempDir dir, elsewhere;
    fs::create_directory(dir.path() / "parts");
    // Two equal trailing-zero lines give the same finding on two lines.
    dir.write("parts/3001.dat", Header + TrailingZero + TrailingZero);
    const auto outside = elsewhere.write("3001.dat", Header + LeadingZero);
    const auto run = checkIn(dir.path(), {"check", "--tracker", "--format", "sarif", "parts", outside});
    EXPECT_EQ(run.status, 1);
    const auto log = nlohmann::json::parse(run.out);
    const auto& logRun = log["runs"][0];
    const auto root = logRun["originalUriBaseIds"]["%SRCROOT%"]["uri"].get<std::string>();
    // %SRCROOT% is the working folder as a file URI with a closing slash, after canonical has
    // resolved any links, so relative uris resolve beneath it.
    EXPECT_EQ(root, "file://" + fs::canonical(dir.path()).string() + "/");
    std::set<std::string> prints;
    std::size_t inParts = 0, fromOutside = 0;
    for (const auto& result : logRun["results"]) {
        const auto& artifact = result["locations"][0]["physicalLocation"]["artifactLocation"];
        // A file below the working folder gets a relative uri with a base id; one outside gets an
        // absolute file URI and no base id.
        if (artifact["uri"] == "parts/3001.dat") {
            EXPECT_EQ(artifact["uriBaseId"], "%SRCROOT%");
            ++inParts;
        } else {
            EXPECT_EQ(artifact["uri"], "file://" + fs::canonical(outside).string());
            EXPECT_FALSE(artifact.contains("uriBaseId"));
            ++fromOutside;
        }
        prints.insert(result["partialFingerprints"]["findingHash/v1"].get<std::string>());
        // ruleIndex points into the driver's rules; the rule found there must carry the result's
        // ruleId and a help link ending in that id's anchor.
        const auto& rule = logRun["tool"]["driver"]["rules"][result["ruleIndex"].get<std::size_t>()];
        EXPECT_EQ(rule["id"], result["ruleId"]);
        EXPECT_TRUE(rule["helpUri"].get<std::string>().ends_with("docs/rules.md#" + rule["id"].get<std::string>()));
    }
    EXPECT_GE(inParts, 2u) << "the same finding on two lines";
    EXPECT_EQ(fromOutside, 1u);
    // Every print is distinct, including those of the two equal findings on different lines.
    EXPECT_EQ(prints.size(), inParts + fromOutside) << "each result its own print";
}

// Actions knows ::error, ::warning and ::notice (a ::note vanishes), and its paths are those of the
// workspace.
TEST(Checker, GithubAnnotationsAreNoticesAndPathsOfTheWorkspace)
{
    TempDir dir;
    fs::create_directories(dir.path() / "repo/parts");
    // The ROTATION CENTER line yields the save.fixup.rotation note.
    dir.write("repo/parts/3001.dat", Header + "0 ROTATION CENTER 0 0 0 1 \"x\"\r\n");
    // The working folder is dir and GITHUB_WORKSPACE is dir/repo, so the annotation path is taken
    // from the workspace: parts/3001.dat, not repo/parts/3001.dat.
    const auto run = RunCliInChild({"check", "--format", "github", "repo/parts"}, [&dir] {
        fs::current_path(dir.path());
        ::setenv("GITHUB_WORKSPACE", dir.file("repo").c_str(), 1);
    });
    EXPECT_NE(run.out.find("::notice file=parts/3001.dat,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(",title=save.fixup.rotation::"), std::string::npos) << run.out;
    // checkIn sets no GITHUB_WORKSPACE, and the path comes out relative to the working folder.
    const auto here = checkIn(dir.path(), {"check", "--format", "github", "repo/parts"});
    EXPECT_NE(here.out.find("::notice file=repo/parts/3001.dat,"), std::string::npos) << here.out;
}

} // namespace
