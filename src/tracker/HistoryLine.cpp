// SPDX-License-Identifier: MIT
#include "HistoryLine.h"

#include <QRegularExpression>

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

enum class Verdict { No, Yes, Unsure };

char32_t unitAt(std::string_view text, std::size_t k) { return static_cast<unsigned char>(text[k]); }
char32_t unitAt(QStringView text, qsizetype k) { return text[k].unicode(); }

// Walks a history line unit by unit (UTF-8 bytes or UTF-16 units). Every ASCII unit is settled
// here; a unit beyond ASCII where a blank, a digit or the comment's first character is wanted
// may be one of Unicode's, and leaves the line Unsure.
template <typename Text>
class HistoryWalk {
public:
    explicit HistoryWalk(Text text) : text_(text) {}

    Verdict verdict()
    {
        if (!literal("0") || !blanks() || !literal("!HISTORY") || !blanks() || !digits(4) || !literal("-") ||
            !digits(2) || !literal("-") || !digits(2) || !blanks() || !user() || !blanks())
            return result_;
        if (at_ >= size())
            return Verdict::No;
        const auto c = unitAt(text_, at_);
        if (c >= 0x80)
            return Verdict::Unsure;
        return c == ' ' || (c >= '\t' && c <= '\r') ? Verdict::No : Verdict::Yes;
    }

private:
    auto size() const { return text_.size(); }
    bool ascii() const { return at_ < size() && unitAt(text_, at_) < 0x80; }

    bool fail(Verdict why)
    {
        result_ = why;
        return false;
    }

    bool literal(std::string_view word)
    {
        for (const char c : word) {
            if (at_ >= size() || unitAt(text_, at_) != static_cast<char32_t>(c))
                return fail(Verdict::No);
            ++at_;
        }
        return true;
    }

    // One or more; the run stops at the first unit that is not a space or TAB.
    bool blanks()
    {
        const auto from = at_;
        while (ascii() && (unitAt(text_, at_) == ' ' || unitAt(text_, at_) == '\t'))
            ++at_;
        if (at_ < size() && !ascii())
            return fail(Verdict::Unsure);
        return at_ > from || fail(Verdict::No);
    }

    bool digits(int count)
    {
        for (int k = 0; k < count; ++k, ++at_) {
            if (at_ < size() && !ascii())
                return fail(Verdict::Unsure);
            if (at_ >= size() || unitAt(text_, at_) < '0' || unitAt(text_, at_) > '9')
                return fail(Verdict::No);
        }
        return true;
    }

    static bool userNameCharacter(char32_t c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    }

    // "[user]" of letters, digits, "_", "." and "-", or "{Real Name}" of anything but "}".
    bool user()
    {
        if (at_ >= size())
            return fail(Verdict::No);
        const auto open = unitAt(text_, at_);
        if (open != '[' && open != '{')
            return fail(Verdict::No);
        const char32_t close = open == '[' ? ']' : '}';
        const auto from = ++at_;
        while (at_ < size() && unitAt(text_, at_) != close) {
            if (open == '[' && !userNameCharacter(unitAt(text_, at_)))
                return fail(Verdict::No);
            ++at_;
        }
        if (at_ >= size() || at_ == from)
            return fail(Verdict::No);
        ++at_;
        return true;
    }

    Text text_;
    decltype(Text().size()) at_ = 0;
    Verdict result_ = Verdict::No;
};

} // namespace

bool IsHistoryLine(const QString& line)
{
    const auto verdict = HistoryWalk<QStringView>(line).verdict();
    return verdict == Verdict::Unsure ? matchesFullShape(line) : verdict == Verdict::Yes;
}

bool IsHistoryLine(std::string_view utf8Line)
{
    const auto verdict = HistoryWalk<std::string_view>(utf8Line).verdict();
    return verdict == Verdict::Unsure
               ? matchesFullShape(QString::fromUtf8(utf8Line.data(), static_cast<qsizetype>(utf8Line.size())))
               : verdict == Verdict::Yes;
}
