// SPDX-License-Identifier: MIT
#include "HeaderFixes.h"

#include <QString>

#include "HeaderEdits.h"
#include "HeaderFacts.h"
#include "SaveChecks.h"
#include "Text.h"

namespace {

// Turns the header's stored bytes into text by its encoding, UTF-8 when Encoding is Utf8 and
// Latin-1 otherwise; written turns text back the same way, so each fix reads, edits and stores in
// one encoding.
QString shown(const HeaderData& header, const std::string& bytes)
{
    const auto size = static_cast<qsizetype>(bytes.size());
    return header.Encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes.data(), size)
                                                 : QString::fromLatin1(bytes.data(), size);
}

std::string written(const HeaderData& header, const QString& text)
{
    // On the Latin-1 side, characters outside Latin-1 cannot be kept as they were.
    return header.Encoding == TextEncoding::Utf8 ? text.toStdString() : text.toLatin1().toStdString();
}

// A new description is only taken when the save would take it.
bool setDescription(HeaderData& header, const HeaderFixContext& context, const QString& description, FixNote& note,
                    const char* change)
{
    const auto bytes = written(header, description);
    // With limitDescription off, any length is taken. A refusal leaves the header untouched,
    // records why in note.left, and its false return tells the caller to count no fix.
    if (context.limitDescription && CharacterCount(bytes, header.Encoding) > DescriptionLimit) {
        note.left.push_back(std::string(change) + " would make the description longer than " +
                            std::to_string(DescriptionLimit) + " characters");
        return false;
    }
    header.PartDescription = bytes;
    return true;
}

// The description's leading run of "~", "_", "=" and "|" does not belong to its words.
QString descriptionWords(const QString& description)
{
    // "~|Brick 2 x 4" gives "Brick 2 x 4".
    qsizetype start = 0;
    while (start < description.size() && QStringLiteral("~_=|").contains(description.at(start)))
        ++start;
    return description.mid(start);
}

// The longest active category that the description begins with, as whole words.
QString categoryBeginning(const QString& words, const StringList& categories, const HeaderData& header)
{
    QString best;
    // Keeps the longest match: for "Brick Round 1 x 1", "Brick Round" beats "Brick".
    for (const auto& entry : categories) {
        // A category that starts with a character of its own, ASCII in either encoding, begins no
        // description that starts otherwise: most are passed over without being converted.
        if (!entry.empty() && static_cast<unsigned char>(entry.front()) < 0x80 &&
            (words.isEmpty() || words.front() != QLatin1Char(entry.front())))
            continue;
        const auto category = shown(header, entry);
        // The list of retired categories is looked up last: few entries begin the description.
        if (entry == "<none>" || category.size() <= best.size() || !words.startsWith(category) ||
            RetiredCategories.contains(category))
            continue;
        // The match must end at a word's end: "Bricks 2" does not begin with the category "Brick",
        // since "s" is a letter.
        if (words.size() == category.size() || !words.at(category.size()).isLetterOrNumber())
            best = category;
    }
    return best;
}

} // namespace

void FixLicence(HeaderData& header, const HeaderFixContext& context, FixNote& note)
{
    // Counted as one fix whatever the header held before.
    HeaderEdits edits;
    edits.license = std::string(CurrentLicense);
    ApplyHeaderEdits(header, edits, context.today);
    ++note.fixed;
}

void FixNameFolder(HeaderData& header, const HeaderFixContext& context, FixNote& note)
{
    HeaderEdits edits;
    edits.nameFromPath = true;
    ApplyHeaderEdits(header, edits, context.today);
    ++note.fixed;
}

void FixDescriptionNumbers(HeaderData& header, const HeaderFixContext& context, FixNote& note)
{
    auto description = shown(header, header.PartDescription);
    const auto numbers = SingleBlankNumbers(description);
    // Each match starts at its blank, so inserting a blank there doubles it. Going from the last
    // match to the first keeps the earlier starts valid: "Tile 1 x 2" has starts 4 and 8, and
    // becomes "Tile 1 x  2", then "Tile  1 x  2".
    for (auto number = numbers.rbegin(); number != numbers.rend(); ++number)
        description.insert(number->start, ' ');
    // With no numbers, the unchanged description is stored again and nothing is added to fixed.
    if (setDescription(header, context, description, note, "a second blank before each number"))
        note.fixed += static_cast<int>(numbers.size());
}

void FixPatternWord(HeaderData& header, const HeaderFixContext& context, FixNote& note)
{
    if (setDescription(header, context, shown(header, header.PartDescription) + " Pattern", note, "\" Pattern\""))
        ++note.fixed;
}

void FixRetiredCategory(HeaderData& header, const HeaderFixContext& context, FixNote& note)
{
    const auto description = descriptionWords(shown(header, header.PartDescription));
    const bool fromDescription = header.Category.empty() || header.Category == "<none>";
    const auto retired = fromDescription ? description.section(' ', 0, 0, QString::SectionSkipEmpty)
                                         : shown(header, header.Category).simplified();
    // Forklift maps straight to Vehicle; any other retired category is replaced by the longest
    // active category that begins the description.
    const auto active =
        retired == "Forklift" ? QStringLiteral("Vehicle") : categoryBeginning(description, context.categories, header);
    // No active category begins the description: the header is left unchanged and the case is
    // noted.
    if (active.isEmpty()) {
        note.left.push_back("the category " + retired.toStdString() + " needs a category chosen by hand");
        return;
    }
    header.Category = written(header, active);
    ++note.fixed;
}
