// SPDX-License-Identifier: MIT
#include "LineLists.h"

#include <QString>

#include "Dates.h"
#include "Dialogs.h"
#include "HistoryLine.h"
#include "Text.h"
#include "Translated.h"

namespace {

// IsHistoryLine judges a whole file line, so the keyword is put in front of what the user typed
// after it. Surrounding blanks are trimmed first so they cannot make a well-formed entry fail.
bool inTrackerHistoryForm(const std::string& typed)
{
    return IsHistoryLine("0 !HISTORY " + std::string(TrimBlanks(typed)));
}

} // namespace

// Blank or all-blank input adds nothing and returns false. Anything else is appended with its
// surrounding blanks trimmed, so the list never holds an empty entry.
bool AddLineEntry(EntryList& list, const std::string& typed)
{
    const auto entry = TrimBlanks(typed);
    if (entry.empty())
        return false;
    list.push_back(entry);
    return true;
}

// Leaves the list as it is and returns false when the typed text is blank or row is past the end.
// A valid edit replaces the row in place with the trimmed text.
bool EditLineEntry(EntryList& list, std::size_t row, const std::string& typed)
{
    const auto entry = TrimBlanks(typed);
    if (entry.empty() || row >= list.size())
        return false;
    list.replace(row, entry);
    return true;
}

// A row past the end, including any row of an empty list, is ignored without a report.
void DeleteLineEntry(EntryList& list, std::size_t row)
{
    if (row < list.size())
        list.erase(row);
}

// Gives the date, then the user name in brackets, then a trailing blank, so the text the user adds
// after it becomes the comment. For user "ann" the stub is the formatted date followed by " [ann]
// ".
std::string HistoryStub(const LocalDateTime& today, const std::string& userName)
{
    return FormatDate(today.year, today.month, today.day) + " [" + userName + "] ";
}

// Each round of the loop reopens the input box with the last text typed, so a refused history line
// comes back for editing rather than being lost. Text that is not for history, blank text and text
// in the Tracker's form all return at once. Only an explicit Yes in the warning keeps a line that
// is not in that form.
std::string AskForLine(Dialogs& dialogs, const std::string& prompt, const std::string& title,
                       const std::string& defaultText, bool history)
{
    std::string typed = defaultText;
    for (;;) {
        typed = dialogs.input(prompt, title, typed);
        if (!history || TrimBlanks(typed).empty() || inTrackerHistoryForm(typed))
            return typed;
        // The warning's default answer is No, so pressing Enter returns to editing rather than
        // keeping the line.
        const auto keep = dialogs.message(
            {Filled(Translated("LineLists", "The Parts Tracker takes history lines only as \"YYYY-MM-DD [user] what "
                                            "changed\" (or {Real Name} in place of [user]), and would refuse\r\n%1\r\n"
                                            "Keep it as it is?"),
                    {typed}),
             Translated("LineLists", "History"), Buttons::YesNo, Icon::Exclamation, Answer::No});
        if (keep == Answer::Yes)
            return typed;
    }
}
