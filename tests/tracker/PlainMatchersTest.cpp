// SPDX-License-Identifier: MIT
// Shapes read without a regular expression, or with one only when a plain look cannot settle
// them: the same verdicts as the patterns read with Unicode's blanks and digits.
#include <QRegularExpression>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "AuthorForm.h"
#include "HeaderFacts.h"
#include "HistoryLine.h"
#include "MetaLine.h"

namespace {

bool byPattern(const std::string& line)
{
    static const QRegularExpression shape(
        "^0\\h+!HISTORY\\h+\\d{4}-\\d{2}-\\d{2}\\h+(?:\\[[A-Za-z0-9_.-]+\\]|\\{[^}]+\\})\\h+\\S",
        QRegularExpression::UseUnicodePropertiesOption);
    return shape.match(QString::fromUtf8(line)).hasMatch();
}

// Each part of a line, its first variant the one of a valid line.
const std::vector<std::string> Blanks = {
    " ", "\t", "  \t ", "", "\u00A0", "\u3000", " \u2009", "\u00A0\u00A0 ", "\n", "\u0085", "\v", " \xff"};
const std::array<std::vector<std::string>, 9> HistoryParts = {{
    {"0", " 0", "00", "O", "\u0660", ""},
    Blanks,
    {"!HISTORY", "!history", "HISTORY", "!HISTORYX", "!HISTOR"},
    Blanks,
    {"2024-01-02", "\u0662\u0660\u0662\u0664-01-02", "\uFF12\uFF10\uFF12\uFF14-\uFF10\uFF11-02", "2024-1-02",
     "20240-01-02", "2024/01/02", "2024-01-0", "2024-01-022", "202a-01-02", "2024\u201301-02"},
    Blanks,
    {"[ab]", "[a.b_c-D9]", "[]", "[a b]", "[\u00e9]", "[a", "{Jane Doe}", "{}", "{\u00e9 \u4e2d}", "{a", "{a}b}",
     "{[x]}", "[a]]", "ab", "{\xff}", "[\xff]"},
    Blanks,
    {"made", "", " ", "\u00e9", "\u0085", "\u00A0x", "\v", "\r", "\u2028", "\xff", "}", "-"},
}};

// Calls check on each line made of parts, one variant of each, that differs from the line of
// first variants in one or two parts.
template <std::size_t Count, typename Check>
void forLinesOfParts(const std::array<std::vector<std::string>, Count>& parts, const Check& check)
{
    for (std::size_t a = 0; a < Count; ++a)
        for (std::size_t b = a; b < Count; ++b)
            for (std::size_t i = 0; i < parts[a].size(); ++i)
                for (std::size_t j = 0; j < parts[b].size(); ++j) {
                    std::array<std::size_t, Count> choice{};
                    choice[a] = i;
                    choice[b] = j;
                    std::string line;
                    for (std::size_t k = 0; k < Count; ++k)
                        line += parts[k][choice[k]];
                    check(line);
                }
}

} // namespace

// "0, blanks, !HISTORY, blanks, a date, blanks, [user] or {Real Name}, blanks, a character that
// is no blank", on lines that vary one or two of its parts.
TEST(PlainMatchers, HistoryLineReadsAsThePatternWhateverOneOrTwoPartsAre)
{
    std::size_t accepted = 0, refused = 0;
    forLinesOfParts(HistoryParts, [&](const std::string& line) {
        const bool expected = byPattern(line);
        EXPECT_EQ(IsHistoryLine(line), expected) << line;
        EXPECT_EQ(IsHistoryLine(QString::fromUtf8(line)), expected) << line;
        ++(expected ? accepted : refused);
    });
    // The variants make lines of both kinds.
    EXPECT_GT(accepted, 100u);
    EXPECT_GT(refused, 100u);
}

namespace {

std::vector<std::pair<qsizetype, qsizetype>> singleBlankNumbersByPattern(const QString& description)
{
    static const QRegularExpression singleBlankNumber(
        QStringLiteral("(?<!\\s)\\s(?<!Type\\s)(?<!Phase\\s)(?<!Functions\\s)\\d(?:\\.\\d+)?\\b(?![\\d\"/-])"
                       "(?!\\s+(?:Ball|Balls|Stripe|Stripes|White)\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    std::vector<std::pair<qsizetype, qsizetype>> numbers;
    for (auto it = singleBlankNumber.globalMatch(description); it.hasNext();) {
        const auto match = it.next();
        numbers.emplace_back(match.capturedStart(0), match.capturedLength(0));
    }
    return numbers;
}

} // namespace

// A lone blank before a number, in descriptions made of a word, a gap and a number, each varied.
TEST(PlainMatchers, SingleBlankNumbersAreThoseOfThePattern)
{
    const std::vector<QString> words = {"Brick", "",       "Type", "x",     "1",         "\u00e9",
                                        "-",     "\u4e2d", "\"",   "PHASE", "functions", "a_"};
    const std::vector<QString> gaps = {" ",       "  ", "",       "\t",      "\u00A0", "\u3000",
                                       " \u2009", "\n", "\u0085", "\u00A0 ", "\v",     "\u200B"};
    const std::vector<QString> numbers = {"1",        "2.5",     "12",        "1\"",   "1/2", "1-",      "\u0661",
                                          "\uFF11",   "x1",      "1 Ball",    "1a",    "1.",  ".5",      "1\u00A0White",
                                          "2.5\"",    "1.25/",   "1.5-",      "1.5.2", "1_",  "1 balls", "1  Stripes,",
                                          "1 Whitey", "1\tBALL", "1.5 White", "3.14",  "1.x", "1  2"};
    std::size_t found = 0, none = 0;
    for (const auto& word : words)
        for (const auto& gap : gaps)
            for (const auto& number : numbers)
                for (const auto& description : {word + gap + number, word + gap + number + " x" + gap + number}) {
                    const auto expected = singleBlankNumbersByPattern(description);
                    std::vector<std::pair<qsizetype, qsizetype>> actual;
                    for (const auto& [start, length] : SingleBlankNumbers(description))
                        actual.emplace_back(start, length);
                    EXPECT_EQ(actual, expected) << description.toStdString();
                    ++(expected.empty() ? none : found);
                }
    EXPECT_GT(found, 100u);
    EXPECT_GT(none, 100u);
}

// "0 !LDRAW_ORG", a type the library knows with its optional "Unofficial_", qualifier and
// release, on lines that vary one or two of these parts.
TEST(PlainMatchers, PartTypeLineReadsAsThePatternWhateverOneOrTwoPartsAre)
{
    static const QRegularExpression partType(
        "^0 !LDRAW_ORG (?:Unofficial_)?(?:Part|Subpart|Primitive|8_Primitive|48_Primitive|Shortcut|Helper)"
        "(?: (?:Alias|Physical_Colour|Flexible_Section))?(?: (?:ORIGINAL|UPDATE \\d{4}-\\d{2}))?$",
        QRegularExpression::UseUnicodePropertiesOption);
    const std::array<std::vector<std::string>, 6> parts = {{
        {"0 !LDRAW_ORG ", "0 !LDRAW_ORG  ", "0 !ldraw_org ", "0  !LDRAW_ORG ", "0 !LDRAW_ORG", "0 !LDRAW_ORG\t"},
        {"", "Unofficial_", "unofficial_", "Unofficial", "Unofficial_Unofficial_"},
        {"Part", "Subpart", "Primitive", "8_Primitive", "48_Primitive", "Shortcut", "Helper", "part", "Parts", "",
         "Configuration", "4_Primitive", "Part\u00A0"},
        {"", " Alias", " Physical_Colour", " Flexible_Section", "  Alias", " alias", " Aliasx", " Alias Alias",
         " Alias Flexible_Section"},
        {"", " ORIGINAL", " UPDATE 2004-01", " UPDATE 2004-1", " UPDATE \u0662\u0660\u0660\u0664-01",
         " UPDATE 2004-0\u0661", " UPDATE \uFF12\uFF10\uFF10\uFF14-01", " UPDATE 2004-01-02", " ORIGINAL ", " UPDATE",
         " original", " UPDATE 20040-01", " UPDATE 2004-01 ORIGINAL"},
        {"", "\n", "\r", "\n\n", " ", "\r\n", "\u2028", "x"},
    }};
    std::size_t accepted = 0, refused = 0;
    forLinesOfParts(parts, [&](const std::string& line) {
        const bool expected = partType.match(QString::fromUtf8(line)).hasMatch();
        EXPECT_EQ(IsPartTypeLine(line), expected) << line;
        EXPECT_EQ(IsPartTypeLine(QString::fromUtf8(line)), expected) << line;
        ++(expected ? accepted : refused);
    });
    EXPECT_GT(accepted, 50u);
    EXPECT_GT(refused, 50u);
}

// A real name without brackets ending in no blank, blanks, and "[user]", each part optional, on
// authors that vary one or two of these parts; blanks are ASCII's, and a line feed may end it.
TEST(PlainMatchers, AuthorFormReadsAsThePatternWhateverOneOrTwoPartsAre)
{
    static const QRegularExpression form(QStringLiteral("^(?:[^\\[\\]]*[^\\[\\]\\s])?\\s*(?:\\[[A-Za-z0-9_.-]+\\])?$"));
    const std::array<std::vector<std::string>, 4> parts = {{
        {"Jane Doe", "", "J", "Jane ", "Jane\u00A0", "Jane\u0085", "\u00e9", "Ja]ne", "Ja[ne", " ", "\t", "x\n"},
        {" ", "", "  \t", "\n", "\v", "\u00A0", "\u3000", "\r\n"},
        {"[jdoe]", "", "[J.D_o-e9]", "[]", "[j doe]", "[j\u00e9]", "[j", "j]", "[[j]", "[j]]", "[j][k]", "{j}"},
        {"", "\n", "\n\n", " ", "x", "\r", "]"},
    }};
    std::size_t accepted = 0, refused = 0;
    forLinesOfParts(parts, [&](const std::string& author) {
        const auto text = QString::fromUtf8(author);
        const bool expected = form.match(text).hasMatch();
        EXPECT_EQ(IsWellFormedAuthor(text), expected) << author;
        ++(expected ? accepted : refused);
    });
    EXPECT_GT(accepted, 50u);
    EXPECT_GT(refused, 50u);
}
