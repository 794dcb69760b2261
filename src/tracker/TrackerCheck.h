// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ColourCodes.h"
#include "HeaderData.h"

// The Parts Tracker's admission rules for a part file's header and lines, checked offline. They
// are the library's, stricter than the save checks, and change nothing. The rules that need the
// Tracker's database (registered authors, duplicates, held subfiles) are out of reach here.

enum class FindingLevel { Error, Warning }; // an error: the Tracker refuses the upload

struct TrackerFinding {
    std::string id; // the Tracker's own id of the rule, such as "license.approved"
    FindingLevel level;
    std::string text; // what is wrong, naming the offending value
    int line = 0;     // the line of the checked text it is about; 0 for the file as a whole
};

const char* LevelText(FindingLevel level); // "error" or "warning"

// What the line rules found on a record's body, with all else they follow from: the body's text as
// checked, what the header's lines leave behind and the part's name and kind; the line the body
// starts on only moves the findings' lines. The repairs check a record again after each change of
// its header; with all of these equal, the body's findings are taken from the check before instead
// of reading every body line again.
struct BodyLineFindings {
    struct Start {
        bool firstLineSeen = false, inBody = false, placesItself = false, stickerInColour = false;
        bool operator==(const Start&) const = default;
    };
    int firstLine = 0; // 0: nothing kept
    Start start;
    std::string body;
    std::string name;
    bool stickerShortcut = false;
    const ColourCodes* colours = nullptr;
    std::vector<TrackerFinding> findings; // of the body's lines and of the file as a whole
};

// text is what saving writes (the composed header and the body), fileName the file's own name,
// categories the official categories, colours the codes of LDConfig.ldr.
std::vector<TrackerFinding> CheckForTracker(std::string_view text, const std::string& fileName,
                                            const StringList& categories, const ColourCodes& colours);

// The same for the record as it would be saved.
std::vector<TrackerFinding> CheckRecordForTracker(const HeaderData& header, const std::string& composedHeader,
                                                  const StringList& categories, const ColourCodes& colours);
// The same, taking the body's findings from body when they still hold and keeping them there.
std::vector<TrackerFinding> CheckRecordForTracker(const HeaderData& header, const std::string& composedHeader,
                                                  const StringList& categories, const ColourCodes& colours,
                                                  BodyLineFindings& body);
