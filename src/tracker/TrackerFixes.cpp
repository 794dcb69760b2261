// SPDX-License-Identifier: MIT
#include "TrackerFixes.h"

#include <algorithm>

#include "Composer.h"
#include "LineMemo.h"
#include "TrackerCheck.h"

namespace {

// The body's first line in the saved file comes after the composed header's lines.
int firstBodyLine(const HeaderData& header)
{
    // Counts the newlines of the header as ComposeHeader writes it now: with six of them, the
    // body's first line is numbered 7, so a repair's line numbers match those the check reports.
    const auto composed = ComposeHeader(header);
    return static_cast<int>(std::count(composed.begin(), composed.end(), '\n')) + 1;
}

template <NumberFix Fix>
void fixNumbers(HeaderData& header, const HeaderFixContext&, FixNote& note)
{
    note = FixNumbers(header.Body, Fix, firstBodyLine(header));
    // Once a body repair has changed something, BodyChanged stays true even when a later repair
    // changes nothing.
    header.BodyChanged = header.BodyChanged || note.fixed > 0;
}

void fixLineColours(HeaderData& header, const HeaderFixContext&, FixNote& note)
{
    note = FixLineColours(header.Body, firstBodyLine(header));
    header.BodyChanged = header.BodyChanged || note.fixed > 0;
}

// The one-line form of fixNumbers: it repairs the single line numbered number and tells through
// note what it did.
template <NumberFix Fix>
std::optional<std::string> numbersOfLine(std::string_view line, std::size_t number, FixNote& note)
{
    return FixLineNumbers(line, Fix, number, note);
}

std::optional<std::string> colourOfLine(std::string_view line, std::size_t, FixNote& note)
{
    return FixLineColour(line, note);
}

FoundIds idsFound(const HeaderData& header, const FixContext& context, LineMemo& memo)
{
    // The memo lets the line rules reuse what they said of the previous check of this record.
    return FoundIdsOf(
        CheckRecordForTracker(header, ComposeHeader(header), context.header.categories, context.colours, &memo));
}

// The binary search needs ids sorted, as FoundIdsOf leaves them.
bool has(const FoundIds& ids, std::string_view id) { return std::binary_search(ids.begin(), ids.end(), id); }

// The header's fields without the body, which no checked repair changes.
HeaderData headerFields(HeaderData& header)
{
    // Moving the body out keeps the copy below from duplicating it; it is moved back at once.
    auto body = std::move(header.Body);
    HeaderData fields = header;
    header.Body = std::move(body);
    return fields;
}

void restoreHeaderFields(HeaderData& header, HeaderData fields)
{
    // Keeps the body as it stands now and puts back only the saved header fields.
    fields.Body = std::move(header.Body);
    header = std::move(fields);
}

} // namespace

const std::vector<TrackerFix>& TrackerFixes()
{
    // A fix's bit in a FixMask is its index in this table, so reordering the entries changes what
    // a mask selects. The fields are the id of the finding the fix answers, whether it is on by
    // default, whether the check is run again after it, the repair of the record, and a repair of
    // one line.
    static const std::vector<TrackerFix> fixes = {
        {"license.approved", true, false, FixLicence},
        {"type.path", true, true, FixNameFolder},
        {"warning.descriptionnumbers", true, true, FixDescriptionNumbers},
        {"description.patternword", true, true, FixPatternWord},
        {"warning.minifigcategory", true, true, FixRetiredCategory},
        {"numbers.trailingzeros", true, false, fixNumbers<NumberFix::TrailingZeros>,
         numbersOfLine<NumberFix::TrailingZeros>},
        {"numbers.leadingzeros", true, false, fixNumbers<NumberFix::LeadingZeros>,
         numbersOfLine<NumberFix::LeadingZeros>},
        {"numbers.decimalprecision", true, false, fixNumbers<NumberFix::DecimalPrecision>,
         numbersOfLine<NumberFix::DecimalPrecision>},
        // Changes how the part looks, so only when asked for by name.
        {"line.invalidcoloredlines", false, false, fixLineColours, colourOfLine},
    };
    return fixes;
}

std::set<std::string> DefaultFixIds()
{
    std::set<std::string> ids;
    for (const auto& fix : TrackerFixes())
        if (fix.onByDefault)
            ids.insert(fix.id);
    return ids;
}

FixMask FixMaskOf(const std::set<std::string>& ids)
{
    const auto& fixes = TrackerFixes();
    FixMask mask = 0;
    // Ids that name no fix in the table are ignored.
    for (std::size_t k = 0; k < fixes.size(); ++k)
        if (std::find(ids.begin(), ids.end(), fixes[k].id) != ids.end())
            mask |= FixBit(k);
    return mask;
}

FoundIds FoundIdsOf(const std::vector<TrackerFinding>& findings)
{
    FoundIds ids;
    ids.reserve(findings.size());
    for (const auto& finding : findings)
        ids.push_back(finding.id);
    // Sorted and without duplicates, so has() can binary-search the list.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<FixDone> FixForTracker(HeaderData& header, const std::set<std::string>& chosen, const FixContext& context)
{
    LineMemo memo;
    const auto found = idsFound(header, context, memo);
    // Checks the record once, then repairs with no step callback.
    return FixForTracker(header, FixMaskOf(chosen), context, found, memo, {});
}

std::vector<FixDone> FixForTracker(HeaderData& header, FixMask chosen, const FixContext& context,
                                   const FoundIds& before, LineMemo& memo,
                                   const std::function<void(const FixDone&, const HeaderData&)>& step)
{
    std::vector<FixDone> done;
    const auto& fixes = TrackerFixes();
    for (std::size_t k = 0; k < fixes.size(); ++k) {
        const auto& fix = fixes[k];
        // A fix runs only when chosen and when its finding was there before any fix ran.
        if ((chosen & FixBit(k)) == 0 || !has(before, fix.id))
            continue;
        auto& [id, note] = done.emplace_back(FixDone{fix.id, {}});
        // The header fields are copied only for fixes that are checked after they run.
        auto fields = fix.checkedAfter ? headerFields(header) : HeaderData{};
        fix.apply(header, context.header, note);
        if (fix.checkedAfter && note.fixed > 0) {
            const auto after = idsFound(header, context, memo);
            // A finding counts as new against before, the findings from before the first fix, not
            // against those after the previous fix.
            const auto brought =
                std::find_if(after.begin(), after.end(), [&](std::string_view a) { return !has(before, a); });
            if (brought != after.end()) {
                // For example, if renaming the folder brought "name.filename", the header fields
                // go back and the note reads "fixing it would bring name.filename" with nothing
                // fixed.
                restoreHeaderFields(header, std::move(fields));
                note = {0, 0, {"fixing it would bring " + std::string(*brought)}};
            }
        }
        // Called after each fix that was tried, with the header as it now stands.
        if (step)
            step(done.back(), header);
    }
    return done;
}
