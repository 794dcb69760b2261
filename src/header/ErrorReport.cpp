// SPDX-License-Identifier: MIT
#include "ErrorReport.h"

#include "Dialogs.h"

namespace {

// The return after the switch covers a kind value outside the enumerators. It falls back to the
// Modul spelling.
const char* ownerWord(OwnerKind kind)
{
    switch (kind) {
    case OwnerKind::Formular: return " of Formular ";
    case OwnerKind::Modul: return " of Modul ";
    case OwnerKind::Module: return " of Module ";
    }
    return " of Modul ";
}

} // namespace

std::string ErrorReportText(const QmError& error, const Procedure& procedure)
{
    // For example, "Error 53 (File not found) in procedure Load of Modul Files".
    auto text = "Error " + std::to_string(error.number()) + " (" + error.description() + ") in procedure " +
                procedure.name + ownerWord(procedure.kind) + procedure.owner;
    // CR LF puts the detail on the report's second line.
    if (!error.detail().empty()) // what an author can act on: which file, and why
        text += "\r\n" + error.detail();
    return text;
}

void ReportError(Dialogs& dialogs, const QmError& error, const Procedure& procedure)
{
    dialogs.message(StopBox(ErrorReportText(error, procedure)));
}

std::string CannotSaveText(const std::string& path, const std::string& reason)
{
    return "Cannot save " + path + ": " + reason + ".";
}

std::string CannotSaveText(const std::string& path, const QmError& error)
{
    // The reason is lower-cased, so the text reads "Cannot save <path>: permission denied.".
    return CannotSaveText(path, ReasonInWords(error));
}
