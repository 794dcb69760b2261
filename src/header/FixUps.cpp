// SPDX-License-Identifier: MIT
#include "FixUps.h"

#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "LineEnds.h"
#include "Text.h"

namespace {

constexpr std::string_view CertifyInvertNext = "0 BFC CERTIFY INVERTNEXT";
constexpr std::string_view RotationStart = "0 ROTATION ";
constexpr std::string_view WriteStart = "0 WRITE";

bool isRotationLine(std::string_view line) { return StartsWithIgnoreCase(line, RotationStart); }

// "0 WRITE" as a word of its own at the start of the line ("0 WRITES" is another word).
bool isWriteLine(std::string_view line)
{
    return StartsWithIgnoreCase(line, WriteStart) &&
           (line.size() == WriteStart.size() || line[WriteStart.size()] == ' ');
}

// Calls visit with each line of the body, the lines being separated by CR LF.
template <typename Visit>
void forEachLine(std::string_view body, Visit&& visit)
{
    for (std::size_t start = 0;;) {
        const auto end = body.find(CrLf, start);
        visit(body.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return;
        start = end + CrLf.size();
    }
}

// Setting bit 5 lowers an ASCII letter; only 'B' and 'b' become 'b', and so on.
bool isFixUpLetter(char c)
{
    const auto lowered = static_cast<char>(c | 0x20);
    return lowered == 'b' || lowered == 'r' || lowered == 'w';
}

// Each of the three fix-ups starts with "0 " and the first letter of BFC, ROTATION or WRITE, a
// sequence that the numbers and names of geometry lines never hold.
bool mayStartFixUp(const char* p) { return p[0] == '0' && p[1] == ' ' && isFixUpLetter(p[2]); }

constexpr std::size_t Block = 16;

// One bit for each of the 16 positions at p where a fix-up may start. Reads 18 bytes.
unsigned fixUpStartsIn(const char* p)
{
#ifdef __SSE2__
    const auto load = [p](int offset) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + offset)); };
    const auto lowered = _mm_or_si128(load(2), _mm_set1_epi8(0x20));
    const auto letter = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(lowered, _mm_set1_epi8('b')), _mm_cmpeq_epi8(lowered, _mm_set1_epi8('r'))),
        _mm_cmpeq_epi8(lowered, _mm_set1_epi8('w')));
    // Most blocks of a body hold none of the three letters, while "0 " is everywhere among its
    // numbers: the rest of the test waits for a letter.
    if (_mm_movemask_epi8(letter) == 0)
        return 0;
    const auto starts = _mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(load(0), _mm_set1_epi8('0')), _mm_cmpeq_epi8(load(1), _mm_set1_epi8(' '))),
        letter);
    return static_cast<unsigned>(_mm_movemask_epi8(starts));
#else
    unsigned starts = 0;
    for (std::size_t k = 0; k < Block; ++k)
        starts |= unsigned{mayStartFixUp(p + k)} << k;
    return starts;
#endif
}

#ifdef __SSE2__
// Whether one of the 64 bytes from p on is a letter that starts a fix-up: the common case of none
// is told for four blocks at once.
bool mayHoldFixUpLetter(const char* p)
{
    auto letters = _mm_setzero_si128();
    for (int offset = 0; offset < 64; offset += 16) {
        const auto lowered =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + offset)), _mm_set1_epi8(0x20));
        letters = _mm_or_si128(letters, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(lowered, _mm_set1_epi8('b')),
                                                                  _mm_cmpeq_epi8(lowered, _mm_set1_epi8('r'))),
                                                     _mm_cmpeq_epi8(lowered, _mm_set1_epi8('w'))));
    }
    return _mm_movemask_epi8(letters) != 0;
}
#endif

bool startsLine(std::string_view body, std::size_t i) { return i == 0 || (i >= 2 && body.substr(i - 2, 2) == CrLf); }

void takeFixUpAt(std::string_view body, std::size_t i, BodyFixUps& found)
{
    const auto rest = body.substr(i);
    if (static_cast<char>(rest[2] | 0x20) == 'b') {
        found.certifyInvertNext = found.certifyInvertNext || StartsWithIgnoreCase(rest, CertifyInvertNext);
        return;
    }
    if (!startsLine(body, i))
        return;
    const auto line = rest.substr(0, rest.find(CrLf));
    found.rotation = found.rotation || isRotationLine(line);
    found.write = found.write || isWriteLine(line);
}

} // namespace

// A body of megabytes is mostly geometry: one pass looks for all three, sixteen bytes at a time.
BodyFixUps FindBodyFixUps(std::string_view body)
{
    BodyFixUps found;
    std::size_t i = 0;
#ifdef __SSE2__
    // The letters after the "0 " of a fix-up start, sixty-four bytes at a time.
    for (; i + 4 * Block + 2 <= body.size(); i += 4 * Block) {
        if (!mayHoldFixUpLetter(body.data() + i + 2))
            continue;
        for (std::size_t block = i; block < i + 4 * Block; block += Block)
            for (auto starts = fixUpStartsIn(body.data() + block); starts != 0; starts &= starts - 1)
                takeFixUpAt(body, block + static_cast<std::size_t>(std::countr_zero(starts)), found);
    }
#endif
    for (; i + Block + 2 <= body.size(); i += Block)
        for (auto starts = fixUpStartsIn(body.data() + i); starts != 0; starts &= starts - 1)
            takeFixUpAt(body, i + static_cast<std::size_t>(std::countr_zero(starts)), found);
    for (; i + 2 < body.size(); ++i)
        if (mayStartFixUp(body.data() + i))
            takeFixUpAt(body, i, found);
    return found;
}

bool HasCertifyInvertNext(std::string_view body) { return FindBodyFixUps(body).certifyInvertNext; }

void FixCertifyInvertNext(std::string& body)
{
    body = ReplaceAll(body, "0 BFC CERTIFY INVERTNEXT", "0 BFC INVERTNEXT");
}

bool HasRotationLines(std::string_view body) { return FindBodyFixUps(body).rotation; }

void DeleteRotationLines(std::string& body)
{
    std::string kept;
    kept.reserve(body.size());
    forEachLine(body, [&kept](std::string_view line) {
        if (isRotationLine(line))
            return;
        if (!kept.empty())
            kept += CrLf;
        kept += line;
    });
    body = std::move(kept);
}

bool HasWriteLines(std::string_view body) { return FindBodyFixUps(body).write; }

void RemoveWriteKeywords(std::string& body)
{
    std::string fixed;
    fixed.reserve(body.size());
    bool first = true;
    forEachLine(body, [&](std::string_view line) {
        if (!first)
            fixed += CrLf;
        first = false;
        if (isWriteLine(line)) {
            fixed += '0';
            line.remove_prefix(WriteStart.size());
        }
        fixed += line;
    });
    body = std::move(fixed);
}

bool HasColorLines(const HeaderData& header) { return !header.ColorLines.empty(); }

void ClearColorLines(HeaderData& header) { header.ColorLines.clear(); }
