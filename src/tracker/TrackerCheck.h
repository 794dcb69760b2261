// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ColourCodes.h"
#include "FindingText.h"
#include "HeaderData.h"

class LineMemo;

// The Parts Tracker's admission rules for a part file's header and lines, checked offline. They
// are the library's, stricter than the save checks, and change nothing. The rules that need the
// Tracker's database (registered authors, duplicates, held subfiles) are out of reach here.

enum class FindingLevel { Error, Warning }; // an error: the Tracker refuses the upload

// In this order its fields leave no padding: a large part has hundreds of thousands.
struct TrackerFinding {
    std::string_view id; // the Tracker's own id of the rule, such as "license.approved": a text of the program's
    FindingLevel level;
    int line = 0;     // the line of the checked text it is about; 0 for the file as a whole
    FindingText text; // what is wrong, naming the offending value
};

const char* LevelText(FindingLevel level); // "error" or "warning"

// text is what saving writes (the composed header and the body), fileName the file's own name,
// categories the official categories, colours the codes of LDConfig.ldr. memo, when given, holds
// what the line rules said of the last text checked with it, an earlier version of this one.
std::vector<TrackerFinding> CheckForTracker(std::string_view text, const std::string& fileName,
                                            const StringList& categories, const ColourCodes& colours,
                                            LineMemo* memo = nullptr);

// The same for the record as it would be saved. fileBytes, the file the record was read from, is
// checked itself when it is that text, as it is for most files: the text is then not made.
std::vector<TrackerFinding> CheckRecordForTracker(const HeaderData& header, const std::string& composedHeader,
                                                  const StringList& categories, const ColourCodes& colours,
                                                  LineMemo* memo = nullptr, std::string_view fileBytes = {});
// The same, with the text read where the body stands: the composed header is put before it and the
// line end after it for the check, and taken away again after it, also when the check throws. A
// large part is thus held once, not twice; room the body has beyond its size saves moving it.
std::vector<TrackerFinding> CheckRecordForTrackerInPlace(HeaderData& header, const std::string& composedHeader,
                                                         const StringList& categories, const ColourCodes& colours,
                                                         LineMemo* memo = nullptr, std::string_view fileBytes = {});
