// SPDX-License-Identifier: MIT
#include "SaveStops.h"

#include <algorithm>
#include <string_view>

#include "FindingPlaces.h"
#include "FindingWords.h"
#include "PartFile.h"
#include "SaveChecks.h"
#include "TrackerFixes.h"
#include "Translated.h"

namespace {

// Takes the text up to the first '\r'. Text without one comes back whole, because find returns
// npos and substr then takes everything.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\r')); }

// The field or preference that lifts a save check.
std::string liftOf(std::string_view id, const StopContext& context)
{
    // The switch name from the context is filled in, so the hint names the preference that turns
    // the limit off.
    if (id == SaveCheckIds::DescriptionLength)
        return Filled(Translated("SaveStops", "Lifted by a description of 64 characters or fewer, or by clearing %1."),
                      {context.limitSwitch});
    if (id == SaveCheckIds::Author)
        return Translated("SaveStops", "Lifted by a name in the Real Name field.");
    if (id == SaveCheckIds::UserName)
        return Translated("SaveStops", "Save asks whether to save without one; the Username field lifts it.");
    if (id == SaveCheckIds::Bfc)
        return Translated("SaveStops", "Lifted by a choice in the BFC Statement field.");
    if (id == SaveCheckIds::License)
        return Translated("SaveStops", "Lifted by a choice in the License Type field.");
    if (id == SaveCheckIds::PartType)
        return Translated("SaveStops", "Lifted by a choice in the Part Type field.");
    // Any save-check id not named above falls back to the Comments list.
    return Translated("SaveStops", "Lifted by a line in the Comments list.");
}

void addSaveCheckRows(std::vector<StopRow>& rows, const HeaderData& header, const StopContext& context)
{
    const auto save = EvaluateSaveChecks(header, context.limitDescription);
    for (std::size_t k = 0; k < save.refusals.size(); ++k)
        rows.push_back({{save.refusalIds[k], FindingLevel::Error, 0, firstLine(save.refusals[k])},
                        false,
                        liftOf(save.refusalIds[k], context)});
    if (save.missingUserName)
        rows.push_back({{SaveCheckIds::UserName, FindingLevel::Warning, 0,
                         Translated("SaveStops", "The author line names no user.")},
                        false,
                        liftOf(SaveCheckIds::UserName, context)});
}

// A linear scan over every tracker repair, comparing each repair's id with id.
bool hasRepair(std::string_view id)
{
    const auto& fixes = TrackerFixes();
    return std::any_of(fixes.begin(), fixes.end(), [&id](const TrackerFix& fix) { return id == fix.id; });
}

// Tries the repair of id on a copy of the document: whether it changes anything, and if not, why.
void judgeRepair(StopRow& row, const HeaderData& header, const StopContext& context)
{
    // The repair runs on a copy, so the document shown in the window is never changed. The first
    // result that fixed something marks the row repairable and ends the trial. Otherwise the
    // reasons left are translated and joined with "; ".
    auto trial = header;
    const FixContext fixing{{context.categories, context.limitDescription, context.today}, context.colours};
    std::string why;
    for (const auto& done : FixForTracker(trial, {std::string(row.finding.id)}, fixing)) {
        if (done.note.fixed > 0) {
            row.repairable = true;
            return;
        }
        for (const auto& left : done.note.left)
            why += (why.empty() ? "" : "; ") + FindingInWindowLanguage(left);
    }
    // With no reasons collected the repair would change nothing. Otherwise the reasons become the
    // note.
    row.note = why.empty() ? Translated("SaveStops", "No repair here: it would change nothing.")
                           : Filled(Translated("SaveStops", "No repair here: %1."), {why});
}

// Each row's line on disk, counted as the command line counts it; 0 for the file as a whole. The
// file is read again for them only when there are rows.
void placeRows(std::vector<StopRow>& rows, const HeaderData& header, const std::string& composedHeader)
{
    // With no rows or no part read, each row keeps its line: 0 for save checks and the finding's
    // own line for the others.
    if (rows.empty() || !header.Part)
        return;
    const FileBytes bytes(*header.Part);
    // Save-check rows are placed at the header keyword their check concerns, and other rows at
    // their finding.
    const FindingPlaces places(bytes.view(), header, composedHeader);
    for (auto& row : rows) {
        const auto place = IsSaveCheckRow(row) ? places.ofHeaderKeyword(HeaderKeywordOfSaveCheck(row.finding.id))
                                               : places.of(row.finding);
        row.finding.line = place.wholeFile ? 0 : static_cast<int>(place.line);
    }
}

} // namespace

// Save-check rows come first, then the tracker findings in their own order. All rows are placed on
// disk lines at the end.
std::vector<StopRow> WhatStopsTheSave(const HeaderData& header, const std::string& composedHeader,
                                      const StopContext& context)
{
    std::vector<StopRow> rows;
    addSaveCheckRows(rows, header, context);
    for (auto& finding : CheckRecordForTracker(header, composedHeader, context.categories, context.colours)) {
        StopRow row{std::move(finding), false, {}};
        if (hasRepair(row.finding.id)) { // one trial per id: the rows of an id share its outcome
            // The search covers every row added so far, save-check rows included, and the first
            // row with the same id supplies the repair outcome and note.
            const auto same = std::find_if(rows.begin(), rows.end(),
                                           [&row](const StopRow& other) { return other.finding.id == row.finding.id; });
            if (same != rows.end()) {
                row.repairable = same->repairable;
                row.note = same->note;
            } else
                judgeRepair(row, header, context);
        }
        rows.push_back(std::move(row));
    }
    placeRows(rows, header, composedHeader);
    return rows;
}

// Save-check rows are recognised only by the "save." prefix of their id.
bool IsSaveCheckRow(const StopRow& row) { return row.finding.id.starts_with("save."); }
