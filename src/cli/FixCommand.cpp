// SPDX-License-Identifier: MIT
#include "FixCommand.h"

#include <algorithm>
#include <optional>
#include <set>

#include "Batch.h"
#include "CliFiles.h"
#include "Clock.h"
#include "ClosestWord.h"
#include "ColourSource.h"
#include "ConsoleDialogs.h"
#include "FileRepairs.h"
#include "ListFolder.h"
#include "QmError.h"
#include "TrackerFixes.h"

namespace {

// The repairs chosen, or none when only names one that does not exist.
std::optional<std::set<std::string>> chosenFixes(const std::vector<std::string>& only, std::ostream& err)
{
    // An empty --only means the default set of repairs.
    if (only.empty())
        return DefaultFixIds();
    std::set<std::string> chosen;
    // The first unknown id ends the loop with the full list of repairs, so one message covers one
    // typo.
    for (const auto& id : only) {
        const auto& fixes = TrackerFixes();
        if (std::none_of(fixes.begin(), fixes.end(), [&id](const TrackerFix& fix) { return id == fix.id; })) {
            std::vector<std::string> ids;
            for (const auto& fix : fixes)
                ids.emplace_back(fix.id);
            err << "quillmark-cli: --only " << ShownText(id) << " is no repair's id";
            // An empty result from ClosestWord means no suggestion is printed.
            if (const auto closest = ClosestWord(id, ids); !closest.empty())
                err << "; did you mean " << closest << "?";
            err << " The repairs are:";
            for (const auto& known : ids)
                err << (&known == &ids.front() ? " " : ", ") << known;
            err << '\n';
            return std::nullopt;
        }
        // The set drops an id given twice.
        chosen.insert(id);
    }
    return chosen;
}

std::vector<std::string> notesOf(const std::vector<FixDone>& done)
{
    std::vector<std::string> notes;
    // A fix gives one note for its count, only when it fixed something, plus one note for each
    // reason it left a finding.
    for (const auto& [id, note] : done) {
        if (note.fixed > 0)
            notes.push_back("fixed " + id + " (" + std::to_string(note.fixed) + ")");
        for (const auto& why : note.left)
            notes.push_back("left " + id + ": " + why);
    }
    return notes;
}

// "line 5", "lines 5, 9", "lines 40–88", after text.
void appendLines(std::string& text, const std::vector<std::size_t>& lines)
{
    if (lines.size() == 1) {
        text.append("line ").append(std::to_string(lines.front()));
        return;
    }
    text.append("lines ").append(std::to_string(lines.front()));
    text.append(lines.size() == 2 ? ", " : "\u2013").append(std::to_string(lines.back()));
}

// "fixed numbers.trailingzeros (3 numbers, lines 5, 9)": what a repair that changed lines did.
std::string changedNote(const FileRepair& repair)
{
    std::string note;
    note.reserve(64); // most notes fit
    // An empty id stands for an edit of the header rather than a named repair.
    if (repair.id.empty()) {
        note.append("edited the header (");
    } else {
        note.append("fixed ").append(repair.id).append(" (");
        if (repair.numbers > 0)
            note.append(std::to_string(repair.numbers))
                .append(repair.id == "line.invalidcoloredlines" ? " colour" : " number")
                .append(repair.numbers == 1 ? ", " : "s, ");
    }
    appendLines(note, repair.lines);
    return note += ')';
}

// The log of a file's repairs: each one that changed a line, with where, and each finding left.
std::vector<std::string> repairNotes(const std::vector<FileRepair>& repairs)
{
    std::vector<std::string> notes;
    for (const auto& repair : repairs) {
        // A repair that changed no line gives no changed note, but its left reasons are still
        // listed.
        if (!repair.lines.empty())
            notes.push_back(changedNote(repair));
        for (const auto& why : repair.left)
            notes.push_back("left " + repair.id + ": " + why);
    }
    return notes;
}

} // namespace

int RunFix(const std::vector<std::string>& arguments, const FixOptions& fix, const SaveOptions& options,
           EditOptions edit, const BatchOptions& batch, std::ostream& out, std::ostream& err)
{
    // --only is checked before any list or data file is read, so a mistyped id returns a usage
    // status at once.
    const auto chosen = chosenFixes(fix.only, err);
    if (!chosen)
        return ExitStatus::Usage;
    StringList categories;
    if (!ReadStandardList(ListKind::Category, categories, err))
        return ExitStatus::Unreadable;
    // The repairs do not depend on the colour codes: the checks around them only need the same ones.
    const auto coloursPath = DataFileOfThisProgram(ProgramFolder(), BuiltInColoursFile);
    std::optional<ColourCodes> colours;
    try {
        colours = ReadBuiltInColours(coloursPath);
    } catch (const QmError& failure) {
        err << "quillmark-cli: cannot read the colour list " << coloursPath << ": " << failure.description() << '\n';
        return ExitStatus::Unreadable;
    }
    // The clock is read once, so every file of the run is judged at the same moment.
    const FixContext context{{categories, batch.limitDescription, SystemClock().now()}, *colours};
    // recompose runs FixForTracker on each file's parsed header after the edits and logs its
    // notes. Otherwise RunRepair changes the file's bytes.
    if (fix.recompose) {
        edit.afterEdits = [&](HeaderData& header) { return notesOf(FixForTracker(header, *chosen, context)); };
        return RunEdit(arguments, options, std::move(edit), batch, out, err);
    }
    // The set is turned into a mask once, before the lambda, which runs once per file.
    const auto chosenFixes = FixMaskOf(*chosen);
    return RunRepair(
        arguments, options, edit, batch, out, err,
        [&](std::string_view bytes, const HeaderData& read, HeaderData& edited) {
            auto repaired = RepairsOf(bytes, read, edited, chosenFixes, context);
            return FileEdits{std::move(repaired.edits), repairNotes(repaired.repairs), std::move(repaired.left)};
        });
}
