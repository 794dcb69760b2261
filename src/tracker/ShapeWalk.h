// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>
#include <string_view>

// What a plain reading of a line's shape found: a Unicode pattern settles an Unsure line.
enum class ShapeVerdict { No, Yes, Unsure };

// Whether the line has the shape: the plain reading's verdict, or the pattern's (matchesPattern)
// when that is Unsure.
template <typename MatchesPattern>
bool HasShape(ShapeVerdict verdict, const MatchesPattern& matchesPattern)
{
    return verdict == ShapeVerdict::Unsure ? matchesPattern() : verdict == ShapeVerdict::Yes;
}

inline char32_t ShapeUnitAt(std::string_view text, std::size_t k) { return static_cast<unsigned char>(text[k]); }
inline char32_t ShapeUnitAt(QStringView text, qsizetype k) { return text[k].unicode(); }

// Reads a line unit by unit (UTF-8 bytes or UTF-16 units), front to back, as a pattern of
// literals, blanks and digits would. Every ASCII unit is settled here; a unit beyond ASCII where
// a blank or a digit is wanted may be one of Unicode's, and leaves the line Unsure. Each step
// is false once the line failed, and verdict() says how.
template <typename Text>
class ShapeWalk {
public:
    explicit ShapeWalk(Text text) : text_(text) {}

    bool atEnd() const { return at_ >= text_.size(); }
    char32_t unit() const { return ShapeUnitAt(text_, at_); }
    bool ascii() const { return !atEnd() && unit() < 0x80; }
    void skip() { ++at_; }
    auto offset() const { return at_; }
    ShapeVerdict verdict() const { return verdict_; }

    bool fail(ShapeVerdict why)
    {
        verdict_ = why;
        return false;
    }

    // Takes word when the line goes on with it.
    bool tryLiteral(std::string_view word)
    {
        if (static_cast<std::size_t>(text_.size() - at_) < word.size())
            return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (ShapeUnitAt(text_, at_ + static_cast<decltype(at_)>(k)) != static_cast<unsigned char>(word[k]))
                return false;
        at_ += static_cast<decltype(at_)>(word.size());
        return true;
    }
    bool literal(std::string_view word) { return tryLiteral(word) || fail(ShapeVerdict::No); }

    // One or more spaces or TABs ("\h+"): the run stops at the first unit that is not one.
    bool blanks()
    {
        const auto from = at_;
        while (ascii() && (unit() == ' ' || unit() == '\t'))
            ++at_;
        if (!atEnd() && !ascii())
            return fail(ShapeVerdict::Unsure);
        return at_ > from || fail(ShapeVerdict::No);
    }

    // count digits ("\d{count}").
    bool digits(int count)
    {
        for (int k = 0; k < count; ++k, ++at_) {
            if (!atEnd() && !ascii())
                return fail(ShapeVerdict::Unsure);
            if (atEnd() || unit() < '0' || unit() > '9')
                return fail(ShapeVerdict::No);
        }
        return true;
    }

private:
    Text text_;
    decltype(Text().size()) at_ = 0;
    ShapeVerdict verdict_ = ShapeVerdict::No;
};
