// SPDX-License-Identifier: MIT
#include "FileFindings.h"

#include <algorithm>

#include "FileReport.h"
#include "Text.h"

namespace {

// Without a CR the whole text is kept.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\r')); }

// Any level other than Error becomes a warning, so no Parts Tracker finding ever becomes a note.
Severity severityOf(FindingLevel level) { return level == FindingLevel::Error ? Severity::Error : Severity::Warning; }

} // namespace

const char* SeverityText(Severity severity)
{
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    // Note breaks out to the return below, so every path returns a text.
    case Severity::Note: break;
    }
    return "note";
}

std::vector<FileFinding> SaveCheckFindings(const SaveFindings& save, const FindingPlaces& places)
{
    std::vector<FileFinding> findings;
    // refusalIds[k] is read for each refusal k, so the two lists run in step.
    for (std::size_t k = 0; k < save.refusals.size(); ++k)
        findings.push_back({save.refusalIds[k], firstLine(save.refusals[k]),
                            places.ofHeaderKeyword(HeaderKeywordOfSaveCheck(save.refusalIds[k])), Severity::Error});
    if (save.missingUserName)
        findings.push_back({SaveCheckIds::UserName, "The author line names no user.", places.ofHeaderKeyword("Author:"),
                            Severity::Warning});
    // Only the colour fix-up has a place in the file, the COLOR header line. The others get a
    // default FindingPlace.
    for (const auto& [offered, what, id] : FixUpNames(save.fixups))
        if (offered)
            findings.push_back(
                {id, std::string("A save would offer a fix-up: ") + what + ".",
                 std::string_view(id) == "save.fixup.color" ? places.ofHeaderKeyword("COLOR") : FindingPlace{},
                 Severity::Note});
    return findings;
}

void SortByPlace(std::vector<FileFinding>& findings)
{
    const auto place = [](const FileFinding& finding) { return std::pair(finding.place.line, finding.place.column); };
    const auto before = [&place](const FileFinding& a, const FileFinding& b) { return place(a) < place(b); };
    // The line rules' findings come in the order of their lines, after the few about the header:
    // only those are sorted, then merged in, which borrows room for them alone rather than for
    // half of all the findings of a large part.
    const auto after = [&before](const FileFinding& a, const FileFinding& b) { return before(b, a); };
    const auto sortedTail = std::is_sorted_until(findings.rbegin(), findings.rend(), after).base();
    // Both stable_sort and inplace_merge keep equal places in their order, so at one place a head
    // finding precedes a tail finding.
    std::stable_sort(findings.begin(), sortedTail, before);
    std::inplace_merge(findings.begin(), sortedTail, findings.end(), before);
}

FileFinding DescriptionLengthWarning(const HeaderData& header, const FindingPlaces& places)
{
    // The count is taken in the header's own encoding, so a multi-byte character counts once.
    return {SaveCheckIds::DescriptionLength,
            "The description has " + std::to_string(CharacterCount(header.PartDescription, header.Encoding)) +
                " characters, more than " + std::to_string(DescriptionLimit) +
                "; older tools may cut it, the Parts Tracker takes it.",
            places.ofHeaderKeyword(""), Severity::Warning};
}

void AddTrackerFileFindings(std::vector<FileFinding>& findings, std::vector<TrackerFinding>&& tracker,
                            const FindingPlaces& places)
{
    // Reserving once avoids growing the vector step by step while the findings are added.
    findings.reserve(findings.size() + tracker.size());
    for (auto& finding : tracker) {
        const auto place = places.of(finding);
        // The text is moved out of tracker rather than copied.
        findings.push_back({finding.id, std::move(finding.text), place, severityOf(finding.level)});
    }
    // Swapping with an empty vector frees tracker's storage, which clear() would keep.
    std::vector<TrackerFinding>().swap(tracker);
}
