// SPDX-License-Identifier: MIT
#include "GeometryLine.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>

#include "TrackerText.h"

namespace {

struct NumberPrefix {
    std::size_t longest = 0;  // the length of the longest prefix that is a number, or 0
    bool ascii = true;        // its digits are ASCII ones
    std::uint64_t digits = 0; // its digits as one whole number, while they are few
    int count = 0, fraction = 0;
};

// Reads the digits of text from i on, within its first atMost bytes.
void readDigits(std::string_view text, std::size_t& i, std::size_t atMost, NumberPrefix& number, bool inFraction)
{
    const auto start = i;
    const int countBefore = number.count;
    while (i < atMost) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (const unsigned digit = c - '0'; digit < 10) {
            number.digits = number.digits * 10 + digit;
            ++number.count;
            ++i;
            continue;
        }
        const auto length = c < 0x80 ? 0 : DigitLength(text.substr(i));
        if (length == 0 || i + length > atMost)
            break;
        number.ascii = false;
        i += length;
    }
    if (i > start)
        number.longest = i;
    if (inFraction)
        number.fraction += number.count - countBefore;
}

// The number at the start of text within its first atMost bytes.
NumberPrefix numberAt(std::string_view text, std::size_t atMost, bool plusAllowed)
{
    NumberPrefix result;
    std::size_t i = !text.empty() && (text[0] == '-' || (plusAllowed && text[0] == '+')) ? 1 : 0;
    readDigits(text, i, atMost, result, false);
    if (i < atMost && text[i] == '.') {
        ++i;
        readDigits(text, i, atMost, result, true);
    }
    return result;
}

// The number's value; numbers written with other than ASCII digits count as 0, as the Tracker's
// conversion has them. A short decimal is its digits as a whole number divided by a power of ten:
// both are exact doubles, so the one division rounds as a full conversion would. Most numbers of
// a part are short; the others take the full conversion.
double valueOf(std::string_view number, const NumberPrefix& read)
{
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (!read.ascii)
        return 0;
    if (read.count <= 15) {
        const auto value = static_cast<double>(read.digits) / PowersOfTen[read.fraction];
        return number[0] == '-' ? -value : value;
    }
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

// The next space-delimited word of text from pos on; pos moves past it.
std::string_view nextWord(std::string_view text, std::size_t& pos)
{
    auto end = pos;
    while (end < text.size() && text[end] != ' ')
        ++end;
    const auto word = text.substr(pos, end - pos);
    pos = end;
    return word;
}

// A colour code as a number, one ASCII digit longer: -1 once too long to be one.
long withDigit(long colour, int digit) { return colour < 0 || colour > 99999999 ? -1 : colour * 10 + digit; }

bool readColour(std::string_view word, GeometryLine& line)
{
    if (word.size() == 9 && word.substr(0, 3) == "0x2") {
        line.directColour = word.find_first_not_of("0123456789abcdefABCDEF", 3) == std::string_view::npos;
        return line.directColour;
    }
    line.colour = 0;
    bool ascii = true;
    for (std::size_t i = 0, digit = 0; i < word.size(); i += digit) {
        if ((digit = DigitLengthAt(word, i)) == 0)
            return false;
        ascii = ascii && digit == 1;
        if (ascii)
            line.colour = withDigit(line.colour, word[i] - '0');
    }
    if (!ascii)
        line.colour = 0;
    return !word.empty();
}

// The type digit and the colour, each followed by a blank; pos moves to that blank.
bool readStart(std::string_view text, std::size_t& pos, GeometryLine& line)
{
    line.type = text[0] - '0';
    line.directColour = false;
    if (text.size() < 3 || text[1] != ' ')
        return false;
    pos = 2;
    line.colourText = nextWord(text, pos);
    return readColour(line.colourText, line) && pos < text.size();
}

bool readNumber(std::string_view word, double& value)
{
    const auto number = numberAt(word, word.size(), false);
    if (number.longest != word.size() || word.empty())
        return false;
    value = valueOf(word, number);
    return true;
}

// The number at pos that is not a plain one; pos moves past it, and its form is scanned.
bool readOtherNumber(std::string_view text, std::size_t& pos, double& value, NumberFormatScan& formats)
{
    const auto start = pos;
    const auto word = nextWord(text, pos);
    formats.scan(text.substr(start, pos - start + (pos < text.size() ? 1 : 0)));
    return readNumber(word, value);
}

// The numbers' bytes copied with a blank and a NUL after them: the digits of every number, the last
// one's too, then run up to a byte that is no digit, and no reading needs to test for the line's
// end. A number looked for after the last one starts at the NUL, which no number does.
class PaddedCopy {
public:
    explicit PaddedCopy(std::string_view text)
    {
        auto* const bytes = text.size() + 2 <= sizeof local_ ? local_ : longCopy(text.size());
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = ' ';
        bytes[text.size() + 1] = '\0';
        bytes_ = reinterpret_cast<const unsigned char*>(bytes);
    }
    // As unsigned bytes, a digit's value needs no widening of its sign.
    const unsigned char* bytes() const { return bytes_; }

private:
    // Room for a line longer than most.
    [[gnu::noinline]] char* longCopy(std::size_t size)
    {
        long_ = std::make_unique_for_overwrite<char[]>(size + 2);
        return long_.get();
    }

    char local_[256];
    std::unique_ptr<char[]> long_; // made and let go for a long line alone
    const unsigned char* bytes_ = nullptr;
};

// A byte less '0', as the reading of digits ends on it.
constexpr unsigned afterDigits(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

// Adds the digits from p on to digits; p moves past them. The byte after them, less '0'.
[[gnu::always_inline]] inline unsigned readDigits(const unsigned char*& p, std::uint64_t& digits)
{
    unsigned digit = 0;
    while ((digit = *p - unsigned{'0'}) < 10) {
        digits = digits * 10 + digit;
        ++p;
    }
    return digit;
}

// The numbers of text, each after a blank, from the one at pos on; pos moves past the last.
// Most are plain: ASCII digits with an optional "-" and fraction, followed by a blank or the end,
// read here in one pass; the general reading takes any other word.
bool readNumbers(std::string_view text, std::size_t& pos, std::size_t count, GeometryLine& line,
                 NumberFormatScan& formats)
{
    // A number divided by a signed power of ten: dividing by 1 is exact, and by -p rounds to the
    // negated quotient by p, so each value is the one its digits give, in one division.
    static constexpr double Divisors[2][16] = {
        {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15},
        {-1e0, -1e1, -1e2, -1e3, -1e4, -1e5, -1e6, -1e7, -1e8, -1e9, -1e10, -1e11, -1e12, -1e13, -1e14, -1e15}};
    const auto rest = std::string_view(text.data() + pos, text.size() - pos); // pos lies within text
    const PaddedCopy copy(rest);
    const auto* const bytes = copy.bytes();
    const auto* const end = bytes + rest.size();
    const auto* p = bytes; // the blank before the next number
    for (std::size_t i = 0; i < count; ++i) {
        const auto* const start = ++p;
        const std::size_t negative = *p == '-' ? 1 : 0;
        p += negative;
        std::uint64_t digits = 0;
        const auto* const wholeStart = p;
        auto after = readDigits(p, digits);
        const auto whole = static_cast<std::size_t>(p - wholeStart);
        std::size_t fraction = 0;
        // A number ends in a digit, its fraction's once it has a dot: "1.", "-" and "" are no numbers,
        // and the general reading finds they are not. A dot that no digit follows counts as the byte
        // that ends the number, and no digits at all wrap around to a count too large: one test
        // below sends all of them there. Most numbers pass it, which the branch is told.
        if (after == afterDigits('.')) {
            const auto* const dot = p++;
            after = readDigits(p, digits);
            fraction = static_cast<std::size_t>(p - dot) - 1;
            if (fraction == 0)
                after = afterDigits('.');
        }
        // Up to 15 digits are exact in a double and in its conversion from a signed integer.
        if (after != afterDigits(' ') || whole + fraction - 1 >= 15) [[unlikely]] {
            if (start > end) // the line ended before it
                return false;
            auto at = static_cast<std::size_t>(start - bytes);
            if (!readOtherNumber(rest, at, line.numbers[i], formats))
                return false;
            p = bytes + at;
            continue;
        }
        if (NumberFormatScan::mayFind(whole, fraction, *wholeStart, p[-1]))
            formats.number(std::string_view(rest.data() + (start - bytes), static_cast<std::size_t>(p - start)), whole,
                           fraction, p < end);
        line.numbers[i] = static_cast<double>(static_cast<std::int64_t>(digits)) / Divisors[negative][fraction];
    }
    pos += static_cast<std::size_t>(p - bytes);
    return true;
}

// The type digit and the colour with the blank after them: the type digit is never a number the
// rules find, nor a direct colour; a colour code of ASCII digits is a whole number; any other is
// scanned. Inlined into both readers: the call cost some two fifths of reading a start.
[[gnu::always_inline]] inline bool readStartScanned(std::string_view text, std::size_t& pos, GeometryLine& line,
                                                    NumberFormatScan& formats)
{
    // The common start, a colour code of ASCII digits and a blank, read in one pass.
    long colour = 0;
    std::size_t end = 2;
    for (unsigned digit = 0; end < text.size() && (digit = static_cast<unsigned char>(text[end]) - unsigned{'0'}) < 10;
         ++end)
        colour = withDigit(colour, static_cast<int>(digit));
    if (end > 2 && end < text.size() && text[end] == ' ' && text[1] == ' ') {
        line.type = text[0] - '0';
        line.directColour = false;
        line.colour = colour;
        line.colourText = std::string_view(text.data() + 2, end - 2);
        pos = end;
        formats.number(line.colourText, line.colourText.size(), 0, true);
        return true;
    }
    if (!readStart(text, pos, line))
        return false;
    if (!line.directColour)
        formats.scan(text.substr(0, pos + 1));
    return true;
}

// Types 2 to 5: the colour, count numbers and nothing else.
bool readPointsLine(std::string_view text, std::size_t count, GeometryLine& line)
{
    std::size_t pos = 0;
    NumberFormatScan formats;
    if (!readStartScanned(text, pos, line, formats) || !readNumbers(text, pos, count, line, formats))
        return false;
    // A word after the numbers makes the line invalid: the number rules need not look at it.
    line.numberFormats = formats.found();
    return pos == text.size() || (pos + 1 == text.size() && text[pos] == ' ');
}

// Type 1: the colour, twelve numbers and a file name. The blank before the file name is optional,
// so the last number is the longest that leaves a name behind it: "... 0 1x.dat" places "x.dat"
// with 1 as the last entry.
bool readSubfileLine(std::string_view text, GeometryLine& line)
{
    std::size_t pos = 0;
    NumberFormatScan formats;
    if (!readStartScanned(text, pos, line, formats) || !readNumbers(text, pos, 11, line, formats))
        return false;
    if (pos >= text.size() || text[pos] != ' ')
        return false;
    const auto rest = text.substr(pos + 1);
    formats.scan(rest);
    line.numberFormats = formats.found();
    const auto number = numberAt(rest, rest.size() - std::min<std::size_t>(rest.size(), 1), false);
    if (number.longest == 0)
        return false;
    line.numbers[11] = valueOf(rest.substr(0, number.longest), number);
    auto file = rest.substr(number.longest);
    while (!file.empty() && file.front() == ' ')
        file.remove_prefix(1);
    while (!file.empty() && file.back() == ' ')
        file.remove_suffix(1);
    line.file = file;
    return !file.empty();
}

} // namespace

bool IsTrackerNumber(std::string_view text, bool plusAllowed)
{
    return !text.empty() && numberAt(text, text.size(), plusAllowed).longest == text.size();
}

bool ReadGeometryLine(std::string_view text, GeometryLine& line)
{
    switch (text.empty() ? 0 : text[0]) {
    case '1': return readSubfileLine(text, line);
    case '2': return readPointsLine(text, 6, line);
    case '3': return readPointsLine(text, 9, line);
    case '4':
    case '5': return readPointsLine(text, 12, line);
    default: return false;
    }
}
