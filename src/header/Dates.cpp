// SPDX-License-Identifier: MIT
#include "Dates.h"

#include <cstdio>

namespace {

// Reads between minDigits and maxDigits decimal digits from the front of text.
std::optional<int> takeNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits)
{
    // Digits are counted up to maxDigits, and text is left untouched when there are too few. A
    // five-digit year therefore leaves its fifth digit in front of the dash check, which fails.
    std::size_t digits = 0;
    int value = 0;
    while (digits < text.size() && digits < maxDigits && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits < minDigits)
        return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

bool takeDash(std::string_view& text)
{
    if (text.empty() || text.front() != '-')
        return false;
    text.remove_prefix(1);
    return true;
}

// This is the Gregorian rule: a year divisible by 100 is a leap year only when it is also
// divisible by 400.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, because the caller's short-circuit tests rule out every other value
    // before this call.
    return (month == 2 && isLeapYear(year)) ? 29 : days[month - 1];
}

} // namespace

// Accepts a four-digit year and a one- or two-digit month and day, joined by dashes, with nothing
// after them. Day 29 of month 2 passes only in a leap year. The result is always padded to two
// digits.
std::optional<std::string> DateOfWord(std::string_view word)
{
    const auto year = takeNumber(word, 4, 4);
    if (!year || !takeDash(word))
        return std::nullopt;
    const auto month = takeNumber(word, 1, 2);
    if (!month || !takeDash(word))
        return std::nullopt;
    const auto day = takeNumber(word, 1, 2);
    if (!day || !word.empty())
        return std::nullopt;
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    return FormatDate(*year, *month, *day);
}

std::string FormatDate(int year, int month, int day)
{
    // A fix of a folder formats every history date of every part: the usual dates are written
    // digit by digit, which costs a tenth of snprintf.
    if (year >= 0 && year <= 9999 && month >= 0 && month <= 99 && day >= 0 && day <= 99) {
        std::string date = "0000-00-00";
        const auto put = [&date](std::size_t end, int value) {
            // Digits are written right to left, ending just before end, and stop once the value is
            // 0. Leading places keep their '0', so put(7, 3) writes '3' at index 6.
            for (auto at = end; value != 0; value /= 10)
                date[--at] = static_cast<char>('0' + value % 10);
        };
        put(4, year);
        put(7, month);
        put(10, day);
        return date;
    }
    // Any value outside those ranges, such as a negative or five-digit year, takes the slower
    // snprintf path with the same minimum widths.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}
