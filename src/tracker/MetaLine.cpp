// SPDX-License-Identifier: MIT
#include "MetaLine.h"

#include <QRegularExpression>
#include <utility>
#include <vector>

#include "GeometryLine.h"
#include "HeaderFacts.h"
#include "HistoryLine.h"
#include "ShapeWalk.h"

namespace {

using Pattern = QRegularExpression;
// With this option \d and \S follow Unicode properties, so the patterns built with it accept
// digits outside ASCII where they ask for \d.
constexpr auto Unicode = QRegularExpression::UseUnicodePropertiesOption;

// MetaWordOf compares a line's first word whole against these; "Name:" and "Author:" are absent
// because they are matched as prefixes before this table is searched.
const std::pair<std::string_view, MetaWord> Words[] = {
    {"!LDRAW_ORG", MetaWord::LDrawOrg},
    {"!LICENSE", MetaWord::License},
    {"!HELP", MetaWord::Help},
    {"!CATEGORY", MetaWord::Category},
    {"!KEYWORDS", MetaWord::Keywords},
    {"!CMDLINE", MetaWord::CmdLine},
    {"BFC", MetaWord::Bfc},
    {"!PREVIEW", MetaWord::Preview},
    {"!HISTORY", MetaWord::History},
    {"!TEXMAP", MetaWord::TexMap},
    {"//", MetaWord::Comment},
    {"!:", MetaWord::Embedded},
    {"!COLOUR", MetaWord::Colour},
    {"!AVATAR", MetaWord::Avatar},
};

// The size is passed explicitly, as a view need not end in a NUL.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The search starts at 2 to pass "0 ", so the result starts with the blank that ends the first
// word: "0 BFC CW" gives " CW". A line of one word gives an empty view.
std::string_view afterWord(std::string_view text)
{
    const auto end = text.find(' ', 2);
    return end == std::string_view::npos ? std::string_view() : text.substr(end);
}

// The words after the line's first word.
std::size_t wordCount(std::string_view rest)
{
    // As rest starts with a blank and blanks are single, each blank before a word counts once: "
    // CERTIFY CCW" gives 2, an empty rest 0.
    std::size_t count = 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
        count += rest[i] == ' ' && i + 1 < rest.size() ? 1 : 0;
    return count;
}

std::string_view wordAt(std::string_view rest, std::size_t index)
{
    std::size_t start = 0;
    // Each round moves past one more blank, so index 0 lands on the first word. " CERTIFY CCW" at
    // index 1: start becomes 1, then 9, giving "CCW".
    for (std::size_t i = 0; i <= index; ++i)
        start = rest.find(' ', start) + 1;
    return rest.substr(start, rest.find(' ', start) - start);
}

// Setting bit 0x20 folds ASCII capitals onto small letters, which is enough for the letter-only
// BFC words compared here.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20))
            return false;
    return true;
}

// "0 Name:" and one word, the blank after the colon optional.
bool validName(std::string_view text)
{
    // Skips "0 Name:"; a single blank after the colon is dropped. "0 Name: 3001.dat" leaves
    // "3001.dat" and passes, while "0 Name:" leaves nothing and fails.
    auto rest = text.substr(7);
    if (!rest.empty() && rest[0] == ' ')
        rest.remove_prefix(1);
    return !rest.empty() && rest.find(' ') == std::string_view::npos;
}

// "0 Author:", an optional real name without "[", an optional "[user]".
bool validAuthor(std::string_view text)
{
    // Without "[" any author text passes. With one, the first byte outside the allowed set must be
    // the closing "]" at the very end: "[user_1]" passes, while "[]" is too short.
    const auto open = text.find('[');
    if (open == std::string_view::npos)
        return true;
    const auto user = text.substr(open + 1);
    return user.size() >= 2 && user.back() == ']' &&
           user.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-") ==
               user.size() - 1;
}

bool validBfc(std::string_view rest)
{
    // The command alone may be in any case. A winding after it is allowed only when the command is
    // CERTIFY or CLIP in capitals, so "BFC certify CCW" fails and "BFC CERTIFY ccw" passes.
    const auto count = wordCount(rest);
    if (count < 1 || count > 2)
        return false;
    const auto command = wordAt(rest, 0);
    bool known = false;
    for (const auto name : {"NOCERTIFY", "CERTIFY", "CW", "CCW", "CLIP", "NOCLIP", "INVERTNEXT"})
        known = known || equalsIgnoringCase(command, name);
    if (!known || count == 1)
        return known;
    const auto winding = wordAt(rest, 1);
    return (command == "CERTIFY" || command == "CLIP") &&
           (equalsIgnoringCase(winding, "CW") || equalsIgnoringCase(winding, "CCW"));
}

bool validPreview(std::string_view rest)
{
    // A colour of ASCII digits followed by twelve numbers that IsTrackerNumber accepts.
    if (wordCount(rest) != 13)
        return false;
    const auto colour = wordAt(rest, 0);
    for (std::size_t i = 0; i < colour.size(); ++i)
        if (colour[i] < '0' || colour[i] > '9')
            return false;
    for (std::size_t i = 1; i < 13; ++i)
        if (!IsTrackerNumber(wordAt(rest, i)))
            return false;
    return true;
}

bool validLDrawOrg(std::string_view text)
{
    // Only the line's start is matched, so anything may follow the date.
    static const Pattern configuration("^0 !LDRAW_ORG Configuration UPDATE \\d{4}-\\d{2}-\\d{2}", Unicode);
    return IsPartTypeLine(text) || configuration.match(qt(text)).hasMatch();
}

bool validTexMap(std::string_view text)
{
    // The keyword stands alone, or it is followed by a projection, nine to eleven numbers, a .png
    // file and an optional GLOSSMAP .png.
    static const Pattern shape("^0 !TEXMAP (?:START|NEXT|FALLBACK|END)(?: (?:PLANAR|CYLINDRICAL|SPHERICAL)"
                               "(?: [-+]?(?:\\d+|\\d*\\.\\d+)){9,11} \\S+\\.png(?: GLOSSMAP \\S+\\.png)?)?$",
                               Unicode);
    return shape.match(qt(text)).hasMatch();
}

// A category, a description, a placement of nine numbers and the file shown.
bool validAvatar(std::string_view text)
{
    // Built without the Unicode option; each quoted field must be non-empty and free of quotes.
    static const Pattern shape("^0 !AVATAR CATEGORY \"[^\"]+\" DESCRIPTION \"[^\"]+\" PART(?: -?\\d+(?:\\.\\d+)?){9} "
                               "\"[^\"]+\"$");
    return shape.match(qt(text)).hasMatch();
}

} // namespace

MetaWord MetaWordOf(std::string_view text)
{
    // With no blank after the word, the count npos - 2 runs the view to its end. As a prefix
    // match, "Name:3001.dat" also counts as Name.
    const auto word = text.substr(2, text.find(' ', 2) - 2);
    if (word.substr(0, 5) == "Name:")
        return MetaWord::Name;
    if (word.substr(0, 7) == "Author:")
        return MetaWord::Author;
    for (const auto& [name, kind] : Words)
        if (word == name)
            return kind;
    return MetaWord::Other;
}

bool IsValidMetaLine(std::string_view text, MetaWord word, bool firstLine)
{
    const auto rest = afterWord(text);
    switch (word) {
    case MetaWord::Name: return validName(text);
    case MetaWord::Author: return validAuthor(text);
    case MetaWord::LDrawOrg: return validLDrawOrg(text);
    case MetaWord::License:
    case MetaWord::Help:
    case MetaWord::Category:
    case MetaWord::Keywords:
    case MetaWord::CmdLine:
    // These need only some word after their keyword.
    case MetaWord::Comment: return !rest.empty();
    case MetaWord::Bfc: return validBfc(rest);
    case MetaWord::Preview: return validPreview(rest);
    case MetaWord::History: return IsHistoryLine(text);
    case MetaWord::TexMap: return validTexMap(text);
    case MetaWord::Embedded: {
        GeometryLine line;
        // The text after the marker must read as a geometry line; line is only scratch space for
        // the reader.
        return ReadGeometryLine(EmbeddedLine(text), line);
    }
    case MetaWord::Colour: return ColourDefinitionCode(text).has_value();
    case MetaWord::Avatar: return validAvatar(text);
    case MetaWord::Other: return firstLine;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

bool IsHeaderMetaLine(std::string_view text, MetaWord word, bool firstLine)
{
    switch (word) {
    case MetaWord::Name:
    case MetaWord::Author:
    case MetaWord::License:
    case MetaWord::Help:
    case MetaWord::Category:
    case MetaWord::Keywords:
    case MetaWord::CmdLine:
    case MetaWord::Preview:
    case MetaWord::History: return true;
    case MetaWord::LDrawOrg: {
        // Only the type word decides, after any "Unofficial_" is stripped; the rest of the line is
        // not looked at here.
        auto type = wordAt(afterWord(text), 0);
        if (type.substr(0, 11) == "Unofficial_")
            type.remove_prefix(11);
        return KnownPartTypes.contains(qt(type));
    }
    case MetaWord::Bfc: {
        // Compared in capitals, unlike in validBfc, so "BFC certify" is valid but is not a header
        // line.
        const auto command = wordAt(afterWord(text), 0);
        return command == "CERTIFY" || command == "NOCERTIFY";
    }
    case MetaWord::Embedded: return false;
    default: return firstLine;
    }
}

// Drops the five bytes "0 !: "; a line of five bytes or fewer gives an empty view.
std::string_view EmbeddedLine(std::string_view text) { return text.size() > 5 ? text.substr(5) : std::string_view(); }

std::optional<long> ColourDefinitionCode(std::string_view text)
{
    // A material's parameters: its kind, then each of the others at most once and in this order.
    static const QString hex = "(?:0x|#)[0-9A-Fa-f]{6}", byte = "(?:25[0-5]|2[0-4]\\d|1?\\d{1,2})",
                         fraction = "(?:0|0\\.\\d+|1|1\\.0+)", size = "(?:[1-9]\\d*(?:\\.\\d+)?|0?\\.\\d*[1-9]\\d*)";
    // The material's kind, then each of its parameters at most once, in the fixed order written
    // here.
    static const QString material = "(?:GLITTER|SPECKLE|FABRIC)(?: VALUE " + hex + ")?(?: ALPHA " + byte +
                                    ")?(?: LUMINANCE " + byte + ")?(?: FRACTION " + fraction + ")?(?: VFRACTION " +
                                    fraction + ")?(?: SIZE " + size + ")?(?: MINSIZE " + size + " MAXSIZE " + size +
                                    ")?(?: (?:VELVET|CANVAS|STRING|FUR))?";
    // EDGE takes either a colour code or a hex value. Finish words may repeat, and a MATERIAL
    // block may follow them.
    static const Pattern shape("^0 !COLOUR [A-Za-z0-9_]+ CODE (\\d+) VALUE " + hex + " EDGE (?:\\d+|" + hex +
                               ")(?: ALPHA " + byte + ")?(?: LUMINANCE " + byte +
                               ")?(?: (?:CHROME|PEARLESCENT|RUBBER|MATTE_METALLIC|METAL|MATERIAL))*(?: MATERIAL " +
                               material + ")?$");
    const auto match = shape.match(qt(text));
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    // ok is false when the digits overflow long, so such a line yields no code although its shape
    // fits.
    const auto code = match.captured(1).toLong(&ok);
    return ok ? std::optional<long>(code) : std::nullopt;
}

namespace {

bool matchesFullPartType(const QString& text)
{
    // Built once, on first use, from the known types joined as alternatives.
    static const Pattern partType("^0 !LDRAW_ORG (?:Unofficial_)?(?:" + KnownPartTypes.join('|') +
                                      ")(?: (?:Alias|Physical_Colour|Flexible_Section))?"
                                      "(?: (?:ORIGINAL|UPDATE \\d{4}-\\d{2}))?$",
                                  Unicode);
    return partType.match(text).hasMatch();
}

// The type and its optional qualifier and release, read plainly; a digit of the release beyond
// ASCII leaves the line Unsure.
template <typename Text>
ShapeVerdict partTypeShape(Text text)
{
    // A byte-by-byte walk that settles most lines without the regular expression.
    ShapeWalk walk(text);
    if (!walk.literal("0 !LDRAW_ORG "))
        return walk.verdict();
    walk.tryLiteral("Unofficial_");
    // No type's name starts another's, nor a qualifier a release: the first that fits is the one.
    static const auto types = [] {
        std::vector<std::string> names;
        for (const auto& type : KnownPartTypes)
            names.push_back(type.toStdString());
        return names;
    }();
    bool typed = false;
    // Once a type has matched, the short-circuit stops further literals from being tried.
    for (const auto& type : types)
        typed = typed || walk.tryLiteral(type);
    if (!typed)
        return ShapeVerdict::No;
    // At most one qualifier is taken.
    for (const auto* qualifier : {" Alias", " Physical_Colour", " Flexible_Section"})
        if (walk.tryLiteral(qualifier))
            break;
    // Either " ORIGINAL" or " UPDATE " with "dddd-dd"; a failed date returns the walk's own
    // verdict, which may be Unsure. A line with neither falls through to the end test.
    if (!walk.tryLiteral(" ORIGINAL") && walk.tryLiteral(" UPDATE ") &&
        !(walk.digits(4) && walk.literal("-") && walk.digits(2)))
        return walk.verdict();
    // "$" stands at the end, or before a line feed that ends the text.
    if (!walk.atEnd() && walk.unit() == '\n')
        walk.skip();
    return walk.atEnd() ? ShapeVerdict::Yes : ShapeVerdict::No;
}

} // namespace

bool IsPartTypeLine(const QString& text)
{
    // The walk's verdict is handed to HasShape together with the full pattern as its second check.
    return HasShape(partTypeShape(QStringView(text)), [&text] { return matchesFullPartType(text); });
}

bool IsPartTypeLine(std::string_view utf8Text)
{
    // The view is captured by value; the conversion to QString happens only if the lambda runs.
    return HasShape(partTypeShape(utf8Text), [utf8Text] { return matchesFullPartType(qt(utf8Text)); });
}
