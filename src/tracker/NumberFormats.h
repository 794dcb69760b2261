// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

// The Parts Tracker's rules on how numbers are written, run over a line's text (trimmed, blanks
// collapsed) as bytes: digits are ASCII ones, and a blank is a space, a TAB or the byte 0xA0.
// Each names the offending word, or is empty when the rule passes.
struct NumberFormatFindings {
    // The first fraction of five digits or more has six or more: "0.123456". Only that first
    // long fraction counts: "0.12345 ... 1.123456" passes.
    std::string_view tooPrecise;
    // A fraction that ends in 0 before a blank or the end: "1.0", "1.50", "0.000".
    std::string_view trailingZero;
    // A word "0" and more digits, with an optional fraction, followed by a blank: "01", "-00.5",
    // a colour "016". The text's last word is never one, since no blank follows it.
    std::string_view leadingZero;
};

// The three rules over a line read word by word, in the order of its words: a reader that has
// taken a number apart already tells its shape, and hands any other words over as text.
class NumberFormatScan {
public:
    // text: whole words of the line, with the blank that follows the last of them, if one does.
    void scan(std::string_view text);
    // A number of ASCII digits, "-?\d*(\.\d+)?" with whole digits before the dot and fraction
    // digits after it; followed: a blank follows it in the line.
    // The word's own shape is tested first: it rules out nearly every number at once.
    void number(std::string_view word, std::size_t whole, std::size_t fraction, bool followed)
    {
        if (fraction > 0) {
            if (fraction >= 5 && !precisionDecided_) {
                precisionDecided_ = true;
                found_.tooPrecise = fraction >= 6 ? word : std::string_view();
            }
            if (word.back() == '0' && found_.trailingZero.empty())
                found_.trailingZero = word;
        }
        if (whole >= 2 && word[word[0] == '-' ? 1 : 0] == '0' && followed && found_.leadingZero.empty())
            found_.leadingZero = word;
    }
    // Whether number may find something in a number with these digit counts, first digit and last
    // byte: most numbers pass every rule, and a reader needs to make no word of them.
    static bool mayFind(std::size_t whole, std::size_t fraction, unsigned char firstDigit, unsigned char last)
    {
        return fraction >= 5 || (fraction > 0 && last == '0') || (whole >= 2 && firstDigit == '0');
    }
    const NumberFormatFindings& found() const { return found_; }

private:
    void checkAt(std::string_view text, std::size_t i);
    void checkFraction(std::string_view text, std::size_t dot);

    NumberFormatFindings found_;
    bool precisionDecided_ = false;
};

// The three rules over text.
NumberFormatFindings CheckNumberFormats(std::string_view text);
