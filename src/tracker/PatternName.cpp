// SPDX-License-Identifier: MIT
#include "PatternName.h"

#include <algorithm>
#include <cstdint>

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// A character of a token: an ASCII digit or small letter.
bool isCharacter(QChar c) { return isDigit(c) || (c >= u'a' && c <= u'z'); }

// Whether a token in its loose form, length characters long, starts at at: "p" and two to four
// characters, or a c, d or k and two.
bool isLooseToken(QStringView text, qsizetype at, qsizetype length)
{
    const auto first = text[at];
    if (first != u'p' && (length != 3 || (first != u'c' && first != u'd' && first != u'k')))
        return false;
    for (auto k = at + 1; k < at + length; ++k)
        if (!isCharacter(text[k]))
            return false;
    return true;
}

// Where the leftmost tail of base[0, end) made of loose tokens starts; -1 when none ends at end.
// Each position is settled from the end on by the three token lengths that may start there.
qsizetype looseTokensStart(QStringView base, qsizetype end)
{
    qsizetype start = -1;
    std::uint32_t tails = 1u << 1; // bit j: the text from the position j on is tokens, or is empty
    for (auto at = end - 1; at >= 0; --at) {
        bool tokens = false;
        for (qsizetype length = 3; length <= 5 && !tokens; ++length)
            tokens = at + length <= end && (tails >> length & 1u) != 0 && isLooseToken(base, at, length);
        if (tokens)
            start = at;
        tails = (tails << 1 | (tokens ? 2u : 0u)) & 0x3Fu;
    }
    return start;
}

// The length of the strict token at at, the first form that fits ("p" and four digits; "p", a c
// or d, a character and one up to "l"; "p" and two characters; a c, d or k and two characters;
// "-f" and a character), and its kind: "p", the c, d or k, or "-". 0 when none fits.
qsizetype strictToken(QStringView text, qsizetype at, QChar& kind)
{
    const auto left = text.size() - at;
    const auto first = text[at];
    kind = first;
    if (first == u'p') {
        if (left >= 5 && std::all_of(text.begin() + at + 1, text.begin() + at + 5, isDigit))
            return 5;
        if (left >= 4 && (text[at + 1] == u'c' || text[at + 1] == u'd') && isCharacter(text[at + 2]) &&
            (isDigit(text[at + 3]) || (text[at + 3] >= u'a' && text[at + 3] <= u'l')))
            return 4;
    }
    if ((first == u'p' || first == u'c' || first == u'd' || first == u'k') && left >= 3 && isCharacter(text[at + 1]) &&
        isCharacter(text[at + 2]))
        return 3;
    if (first == u'-' && left >= 3 && text[at + 1] == u'f' && isCharacter(text[at + 2]))
        return 3;
    return 0;
}

} // namespace

bool IsPatternName(const QString& fileName)
{
    auto base = fileName.toLower();
    base = base.mid(std::max(base.lastIndexOf('\\'), base.lastIndexOf('/')) + 1);
    if (base.endsWith(QLatin1String(".dat")))
        base.chop(4);
    if (!base.contains(u'p')) // the last of its tokens is no pattern token, if it has any
        return false;
    // The suffix ends at the end of the name, or before an LF that ends it; a "-f" token stands
    // last, as the other tokens hold no "-".
    auto end = base.size();
    if (end > 0 && base[end - 1] == u'\n')
        --end;
    auto tokensEnd = end;
    if (end >= 3 && base[end - 3] == u'-' && base[end - 2] == u'f' && isCharacter(base[end - 1]))
        tokensEnd -= 3;
    const auto start = looseTokensStart(base, tokensEnd);
    if (start < 0)
        return false;
    const QStringView suffix = QStringView(base).sliced(start, end - start);
    QChar last, beforeLast;
    for (qsizetype at = 0; at < suffix.size();) {
        QChar kind;
        const auto length = strictToken(suffix, at, kind);
        if (length == 0)
            return false;
        beforeLast = last;
        last = kind;
        at += length;
    }
    return (last == u'-' ? beforeLast : last) == u'p';
}
