// SPDX-License-Identifier: MIT
#include "HeaderFacts.h"

#include <QRegularExpression>
#include <QStringTokenizer>
#include <optional>

#include "MetaLine.h"

namespace {

QString qt(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The value after a meta line's keyword ("0 !LICENSE value"), or nothing for another line. The
// keyword is ASCII: the bytes settle it, and only the value becomes text.
std::optional<QString> valueAfter(std::string_view line, std::string_view keyword)
{
    const auto end = 2 + keyword.size();
    if (!line.starts_with("0 ") || line.substr(2, keyword.size()) != keyword || (line.size() > end && line[end] != ' '))
        return std::nullopt;
    return qt(line.substr(end)).trimmed();
}

// value with runs of blanks collapsed, as QString::simplified gives it. Most values are printable
// ASCII with single blanks between words already: they are kept rather than built anew.
QString simplifiedValue(const QString& value)
{
    bool simple = value.isEmpty() || value.back() != u' ';
    for (qsizetype k = 0; simple && k < value.size(); ++k) {
        const auto c = value[k].unicode();
        simple = c == u' ' ? k > 0 && value[k - 1] != u' ' : c > u' ' && c < 0x80;
    }
    return simple ? value : value.simplified();
}

// A type line that does not read as a whole as a part type names none.
void takeTypeLine(HeaderFacts& facts, const QString& value)
{
    const auto type = simplifiedValue(value);
    if (!IsPartTypeLine("0 !LDRAW_ORG " + type))
        return;
    static const QStringList qualifiers = {"Alias", "Flexible_Section", "Physical_Colour"};
    // The first two words, read in place: the type has one blank between its words.
    const auto blank = type.indexOf(u' ');
    facts.hasType = true;
    facts.type = blank < 0 ? type : type.left(blank);
    if (blank < 0)
        return;
    const auto rest = QStringView(type).sliced(blank + 1);
    const auto end = rest.indexOf(u' ');
    const auto second = end < 0 ? rest : rest.first(end);
    if (qualifiers.contains(second))
        facts.qualifier = second.toString();
}

// The first run of characters that are not separators; empty when there is none.
template <typename IsSeparator>
QStringView firstWord(QStringView text, IsSeparator isSeparator)
{
    qsizetype start = 0;
    while (start < text.size() && isSeparator(text[start]))
        ++start;
    auto end = start;
    while (end < text.size() && !isSeparator(text[end]))
        ++end;
    return text.mid(start, end - start);
}

// The blanks that separate a description's first word: the ASCII ones only (TAB to CR and the
// space), as a plain regular expression's "\s" has them.
bool isAsciiSpace(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The description's leading run of "~", "_", "=" and "|".
QString prefixOf(const QString& description)
{
    qsizetype length = 0;
    while (length < description.size() && QStringView(u"~_=|").contains(description[length]))
        ++length;
    return description.left(length);
}

// Line 1 is the description unless it is one of the header's own meta lines.
bool isHeaderMeta(const QString& line)
{
    static const QStringList metas = {"!LDRAW_ORG", "!LICENSE", "!HELP",    "BFC",      "!CATEGORY",
                                      "!KEYWORDS",  "!CMDLINE", "!HISTORY", "!PREVIEW", "//"};
    const auto word = firstWord(QStringView(line).mid(2), [](QChar c) { return c == u' '; });
    return word.startsWith(u"Name:") || word.startsWith(u"Author:") || metas.contains(word);
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A line of type 1 to 5 ends the header, even with blanks before it.
bool isGeometryLine(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && isSpace(line[i]))
        ++i;
    return i + 1 < line.size() && line[i] >= '1' && line[i] <= '5' && isSpace(line[i + 1]);
}

// Every line that takeHeaderLine takes starts with "0 " and the first letter of its keyword: the
// others ("0 // comments", for a start) need not become text.
bool mayBeHeaderLine(std::string_view bytes)
{
    return bytes.size() > 2 && bytes.starts_with("0 ") &&
           std::string_view("NA!B").find(bytes[2]) != std::string_view::npos;
}

// The meta lines whose keyword starts with "!".
void takeMetaLine(HeaderFacts& facts, std::string_view line, QString& firstCategory)
{
    if (auto v = valueAfter(line, "!LDRAW_ORG")) {
        takeTypeLine(facts, *v);
    } else if ((v = valueAfter(line, "!LICENSE"))) {
        facts.hasLicense = true;
        facts.license = simplifiedValue(*v);
    } else if ((v = valueAfter(line, "!CATEGORY"))) {
        if (firstCategory.isNull())
            firstCategory = simplifiedValue(*v);
    } else if ((v = valueAfter(line, "!KEYWORDS"))) {
        for (const auto keyword : QStringTokenizer(*v, u','))
            if (const auto word = keyword.trimmed(); !word.isEmpty())
                facts.keywords << word.toString();
    } else if (line.starts_with("0 !HISTORY")) {
        facts.historyLines << qt(line);
    } else if (line.starts_with("0 !PREVIEW")) {
        facts.previewLines << qt(line);
    }
}

// Each keyword taken starts with a letter of its own or with "!": that byte picks the few to try.
void takeHeaderLine(HeaderFacts& facts, std::string_view line, QString& firstCategory)
{
    switch (line.size() > 2 ? line[2] : '\0') {
    case 'N':
        if (const auto v = valueAfter(line, "Name:"); v && facts.name.isEmpty()) {
            facts.hasName = !v->isEmpty();
            facts.name = *v;
        }
        break;
    case 'A':
        if (const auto v = valueAfter(line, "Author:")) {
            facts.hasAuthor = true;
            facts.author = *v;
        }
        break;
    case 'B':
        if (line.starts_with("0 BFC") && facts.firstBfcLine.isNull())
            facts.firstBfcLine = qt(line);
        break;
    case '!': takeMetaLine(facts, line, firstCategory); break;
    default: break;
    }
}

} // namespace

QString PlainType(const QString& type)
{
    const QLatin1String unofficial("Unofficial_");
    return type.startsWith(unofficial) ? type.mid(unofficial.size()) : type;
}

const QStringList RetiredCategories = {"Minifig", "Pov-RAY", "Lever", "Grab", "Forklift"};

namespace {

// Whether a character may be a blank or a digit of Unicode's: every one beyond ASCII is left to
// the pattern.
bool maySpace(char16_t c) { return c >= 0x80 || c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool mayNotSpace(char16_t c) { return c >= 0x80 || !maySpace(c); }
bool mayDigit(char16_t c) { return c >= 0x80 || (c >= u'0' && c <= u'9'); }

// Whether description has a lone blank before a digit, the start of every number the pattern
// finds: a well-made description has none, and its pattern need not run.
bool mayHaveSingleBlankNumber(QStringView description)
{
    for (qsizetype k = 0; k + 1 < description.size(); ++k)
        if (maySpace(description[k].unicode()) && mayDigit(description[k + 1].unicode()) &&
            (k == 0 || mayNotSpace(description[k - 1].unicode())))
            return true;
    return false;
}

} // namespace

std::vector<SingleBlankNumber> SingleBlankNumbers(const QString& description)
{
    if (!mayHaveSingleBlankNumber(description))
        return {};
    static const QRegularExpression singleBlankNumber(
        QStringLiteral("(?<!\\s)\\s(?<!Type\\s)(?<!Phase\\s)(?<!Functions\\s)\\d(?:\\.\\d+)?\\b(?![\\d\"/-])"
                       "(?!\\s+(?:Ball|Balls|Stripe|Stripes|White)\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    std::vector<SingleBlankNumber> numbers;
    for (auto it = singleBlankNumber.globalMatch(description); it.hasNext();) {
        const auto match = it.next();
        numbers.push_back({match.capturedStart(0), match.capturedLength(0)});
    }
    return numbers;
}

const QStringList KnownPartTypes = {"Part",         "Subpart",  "Primitive", "8_Primitive",
                                    "48_Primitive", "Shortcut", "Helper"};

HeaderFacts ReadHeaderFacts(std::string_view text)
{
    HeaderFacts facts;
    QString firstCategory;
    for (std::size_t start = 0, number = 0; start <= text.size(); ++number) {
        const auto end = std::min(text.find("\r\n", start), text.size());
        const auto bytes = text.substr(start, end - start);
        start = end + 2;
        if (isGeometryLine(bytes))
            break;
        if (number > 0 && !mayBeHeaderLine(bytes))
            continue;
        if (number > 0) {
            takeHeaderLine(facts, bytes, firstCategory);
            continue;
        }
        const auto line = qt(bytes);
        if (line.startsWith(u"0 ") && !isHeaderMeta(line))
            facts.description = line.mid(2).trimmed();
        else if (isHeaderMeta(line))
            takeHeaderLine(facts, bytes, firstCategory);
    }
    facts.prefix = prefixOf(facts.description);
    facts.category = !firstCategory.isNull()
                         ? firstCategory
                         : firstWord(QStringView(facts.description).mid(facts.prefix.size()), isAsciiSpace).toString();
    return facts;
}
