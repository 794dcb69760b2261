// SPDX-License-Identifier: MIT
#include "TextCheck.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "ColourSource.h"
#include "Composer.h"
#include "ConsoleDialogs.h"
#include "FileReport.h"
#include "FindingPlaces.h"
#include "OpenDocument.h"
#include "ParseProgress.h"

namespace {

// Takes the refusal of the check id out of findings; whether there was one.
bool takeRefusal(SaveFindings& findings, std::string_view id)
{
    const auto found = std::find(findings.refusalIds.begin(), findings.refusalIds.end(), id);
    if (found == findings.refusalIds.end())
        return false;
    findings.refusals.erase(findings.refusals.begin() + (found - findings.refusalIds.begin()));
    findings.refusalIds.erase(found);
    return true;
}

// A body from this size on is let go before the findings are placed: what a smaller one would
// save is little next to the program, and walking it costs fewer steps than the file's lines.
constexpr std::size_t BodyLetGoFrom = std::size_t{16} << 20;

// The places of a check's findings. A large part's body is as large as its file: it is let go
// before the placed findings take their room, and the places are found in the file's lines.
FindingPlaces placesOf(const RecordCheck& check, HeaderData& header, std::string_view fileBytes)
{
    if (header.Body.size() < BodyLetGoFrom)
        return {fileBytes, header, check.composed};
    const auto bodyLines = BodyLineCount(header.Body);
    std::string().swap(header.Body);
    return {fileBytes, header, check.composed, bodyLines};
}

HeaderData openText(const std::string& bytes, const std::string& path, Dialogs& dialogs)
{
    HeaderData header;
    ParseProgress silent;
    OpenPartFileBytes(header, path, bytes, dialogs, silent);
    return header;
}

} // namespace

void KeepReported(CheckedFile& file, const RuleChoice& choice)
{
    auto& save = file.save;
    for (std::size_t k = save.refusals.size(); k-- > 0;)
        if (!choice.reports(save.refusalIds[k])) {
            save.refusals.erase(save.refusals.begin() + static_cast<std::ptrdiff_t>(k));
            save.refusalIds.erase(save.refusalIds.begin() + static_cast<std::ptrdiff_t>(k));
        }
    save.missingUserName = save.missingUserName && choice.reports(SaveCheckIds::UserName);
    auto& fixups = save.fixups;
    const auto names = FixUpNames(fixups);
    bool* const offered[] = {&fixups.certifyInvertNext, &fixups.rotation, &fixups.write, &fixups.color};
    for (std::size_t k = 0; k < names.size(); ++k)
        *offered[k] = *offered[k] && choice.reports(names[k].id);
    file.lengthWarning = file.lengthWarning && choice.reports(SaveCheckIds::DescriptionLength);
    std::erase_if(file.tracker, [&choice](const TrackerFinding& finding) { return !choice.reports(finding.id); });
}

RecordCheck CheckRecord(HeaderData& header, std::string_view fileBytes, const PartSettings& settings,
                        const TrackerLists& lists, Dialogs& dialogs, LineMemo* memo)
{
    RecordCheck check;
    check.file.save = EvaluateSaveChecks(header, settings.limitDescription);
    check.composed = ComposeHeader(header);
    auto& file = check.file;
    if (lists.categories != nullptr) {
        // The Tracker takes a long description: under its rules the length alone only warns.
        file.lengthWarning = takeRefusal(file.save, SaveCheckIds::DescriptionLength);
        const auto tell = [&dialogs](const std::string& text) { dialogs.message({text}); };
        const auto& codes = settings.ldconfig.empty() ? lists.colours->forPart(header.FilePath, tell)
                                                      : lists.colours->ofLDConfig(settings.ldconfig, tell);
        file.tracker = CheckRecordForTrackerInPlace(header, check.composed, *lists.categories, codes, memo, fileBytes);
        file.trackerChecked = true;
    }
    KeepReported(file, settings.choice);
    return check;
}

std::vector<FileFinding> PlacedFindings(RecordCheck& check, HeaderData& header, std::string_view fileBytes)
{
    auto& file = check.file;
    const auto places = placesOf(check, header, fileBytes);
    auto findings = SaveCheckFindings(file.save, places);
    if (file.lengthWarning)
        findings.push_back(DescriptionLengthWarning(header, places));
    AddTrackerFileFindings(findings, std::move(file.tracker), places);
    SortByPlace(findings);
    return findings;
}

FileRepairs RepairPartText(const std::string& bytes, const std::string& path, const std::set<std::string>& chosen,
                           const FixContext& context)
{
    std::ostringstream unheard;
    ConsoleDialogs dialogs(unheard);
    auto header = openText(bytes, path, dialogs);
    // No header edits: the record as read is the one repaired.
    return RepairsOf(bytes, header, header, FixMaskOf(chosen), context);
}

std::vector<FileFinding> CheckPartText(const std::string& bytes, const std::string& path, const PartSettings& settings,
                                       const TrackerLists& lists, LineMemo* memo)
{
    std::ostringstream unheard;
    ConsoleDialogs dialogs(unheard);
    // The record's body takes the bytes it reads; the places are found in the text as given.
    auto header = openText(bytes, path, dialogs);
    auto check = CheckRecord(header, bytes, settings, lists, dialogs, memo);
    return PlacedFindings(check, header, bytes);
}
