// SPDX-License-Identifier: MIT
#include "HistoryLine.h"

#include <QRegularExpression>

#include "ShapeWalk.h"

namespace {

// The shape as a whole, with Unicode's blanks and digits: the last word on a line the ASCII
// characters do not settle.
bool matchesFullShape(const QString& line)
{
    static const QRegularExpression shape(
        "^0\\h+!HISTORY\\h+\\d{4}-\\d{2}-\\d{2}\\h+(?:\\[[A-Za-z0-9_.-]+\\]|\\{[^}]+\\})\\h+\\S",
        QRegularExpression::UseUnicodePropertiesOption);
    return shape.match(line).hasMatch();
}

bool userNameCharacter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// "[user]" of letters, digits, "_", "." and "-", or "{Real Name}" of anything but "}".
template <typename Text>
bool user(ShapeWalk<Text>& walk)
{
    const bool square = walk.tryLiteral("[");
    if (!square && !walk.literal("{"))
        return false;
    const char32_t close = square ? ']' : '}';
    const auto from = walk.offset();
    for (; !walk.atEnd() && walk.unit() != close; walk.skip())
        if (square && !userNameCharacter(walk.unit()))
            return walk.fail(ShapeVerdict::No);
    if (walk.atEnd() || walk.offset() == from)
        return walk.fail(ShapeVerdict::No);
    walk.skip();
    return true;
}

template <typename Text>
ShapeVerdict historyShape(Text line)
{
    ShapeWalk walk(line);
    if (!walk.literal("0") || !walk.blanks() || !walk.literal("!HISTORY") || !walk.blanks() || !walk.digits(4) ||
        !walk.literal("-") || !walk.digits(2) || !walk.literal("-") || !walk.digits(2) || !walk.blanks() ||
        !user(walk) || !walk.blanks())
        return walk.verdict();
    // A character that is no blank: the blanks before it stopped at an ASCII one or the end.
    if (walk.atEnd())
        return ShapeVerdict::No;
    const auto c = walk.unit();
    return c == ' ' || (c >= '\t' && c <= '\r') ? ShapeVerdict::No : ShapeVerdict::Yes;
}

} // namespace

bool IsHistoryLine(const QString& line)
{
    return HasShape(historyShape(QStringView(line)), [&line] { return matchesFullShape(line); });
}

bool IsHistoryLine(std::string_view utf8Line)
{
    return HasShape(historyShape(utf8Line), [utf8Line] {
        return matchesFullShape(QString::fromUtf8(utf8Line.data(), static_cast<qsizetype>(utf8Line.size())));
    });
}
