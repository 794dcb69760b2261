// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ColourCodes.h"
#include "TrackerCheck.h"
#include "TrackerText.h"

class Findings;
struct LinePart;

// What the line rules said of each line of the last text checked, so that the next version of the
// same text (a part edited in an editor, one keystroke after the other) has only its changed lines
// checked again. A line's findings depend on its bytes, on whether it is the Tracker's line 1 (where
// any meta line is valid) and on what the rules read of the part: the colour codes, the "0 Name:"
// value and whether it is a sticker shortcut; not on the lines around it. So a line is taken over
// when it lies wholly in the bytes both versions share from their start or up to their end, is
// line 1 in neither, and the part reads the same. Anything else is checked anew.
class LineMemo {
public:
    // What the rules said of one line besides its findings.
    struct Said {
        bool placesItself = false;    // a subfile line that names the part itself
        bool stickerInColour = false; // a sticker placed in a colour other than 16
    };

    // Starts a check of text for part: finds what the last text shares with it. False when it shares
    // nothing, and no line need be asked for.
    bool begin(std::string_view text, const LinePart& part);
    // What was said of a line of the text begun, the bytes [start, end) with its break, that lies in
    // the bytes both texts start with: its findings added to findings on its line; false when it
    // must be checked.
    bool recall(const TrackerLine& line, std::size_t start, std::size_t end, Findings& findings, Said& said) const;
    // Whether the line of the text begun that starts at byte start, and every line after it, lie in
    // the bytes the last text ends with too, so that the rest of the text can be taken over at once.
    bool sharesRest(std::size_t start) const;
    // Takes over what was said of the rest of the text begun from its line number on (that of a
    // sharesRest line): the findings are added to findings on their lines, and said tells whether any
    // of these lines places the part itself or a sticker in colour. Gives the text's last line number.
    int recallRest(int number, Findings& findings, Said& said);
    // Notes what was said of a line of the text begun besides its findings; a line of which nothing
    // was said need not be noted.
    void note(const TrackerLine& line, const Said& said);
    // The check of the text begun, of lineCount lines, is done: it is the last text from now on.
    // lineFindings are the findings of its lines, in their order.
    void end(std::string_view text, int lineCount, std::span<const TrackerFinding> lineFindings);
    // The caller keeps text, unchanged, for as long as the memo lives: when a check of these very
    // bytes ends, the memo views them instead of copying them, as a fix does with the file it read.
    void keepsText(std::string_view text) { kept_ = text; }
    // The caller gives up the text it kept for the check just ended: the memo holds it from now on.
    void takeText(std::string&& text);

private:
    struct Memory {
        std::string copy;      // the text checked, unless its caller keeps it
        std::string_view kept; // the text checked, when its caller keeps it
        bool isKept = false;
        std::string_view text() const { return isKept ? kept : std::string_view(copy); }
        std::vector<TrackerFinding> findings; // in the order of their lines
        std::vector<int> placesItself, stickerInColour;
        int lineCount = 0;
        std::pair<std::size_t, std::size_t> bounds; // of the text the Tracker keeps once trimmed
        std::optional<ColourCodes> colours;
        std::string name;
        bool stickerShortcut = false;
        bool valid = false;
    };
    // The number of the last text's line that reads as the new text's line does in the bytes both
    // start with, or 0.
    int oldLineOf(int number, std::size_t start, std::size_t end) const;
    // The line count of the text begun, whose line numbers recallRest shifts the last text's by.
    int lineCountSharingRest(std::string_view text) const;

    Memory last_, next_;
    std::size_t prefix_ = 0, suffix_ = 0; // the bytes the two texts share at their start and end
    std::size_t newSize_ = 0;
    std::string_view kept_;
};
