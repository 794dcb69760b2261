// SPDX-License-Identifier: MIT
#include "MessageLines.h"

#include <QtGlobal>
#include <array>
#include <functional>

#include "Translated.h"

namespace {

// The core's sentences with %1, %2 where it puts a path, a reason or a setting's name, exactly as
// it composes them.
constexpr std::array Sentences = {
    QT_TRANSLATE_NOOP("Messages", "%1 does not look like an LDraw file. Open it anyway?"),
    QT_TRANSLATE_NOOP("Messages", "%1 is not an LDraw text file."),
    QT_TRANSLATE_NOOP("Messages", "%1 lifts this limit when it is cleared."),
    QT_TRANSLATE_NOOP("Messages", "restored %1 from an interrupted save"),
    QT_TRANSLATE_NOOP("Messages", "%1: the copy an interrupted save kept of a file that is gone; it is left as it is"),
    QT_TRANSLATE_NOOP("Messages", "%1: a copy left by another user's interrupted save is at %2; it was not applied"),
    QT_TRANSLATE_NOOP("Messages", "%1: a copy left by another user's interrupted save is at %2; it was not applied; "
                                  "the file stays as that save left it until that user saves it again"),
    QT_TRANSLATE_NOOP(
        "Messages", "%1: an interrupted save was not restored because the file changed since; its old bytes are in %2"),
    QT_TRANSLATE_NOOP("Messages", "%1 is locked by another program"),
    QT_TRANSLATE_NOOP("Messages", "cannot make the backup %1: %2"),
    QT_TRANSLATE_NOOP("Messages", "Cannot save %1: %2."),
    QT_TRANSLATE_NOOP(
        "Messages",
        "%1: changed while saving; the file as another program left it is in %2, and its old bytes are back"),
    // The report of a failed procedure, and the descriptions of the errors it names.
    QT_TRANSLATE_NOOP("Messages", "Error %1 (%2) in procedure %3 of Formular %4"),
    QT_TRANSLATE_NOOP("Messages", "Error %1 (%2) in procedure %3 of Modul %4"),
    QT_TRANSLATE_NOOP("Messages", "Error %1 (%2) in procedure %3 of Module %4"),
    QT_TRANSLATE_NOOP("Messages", "File not found"),
    QT_TRANSLATE_NOOP("Messages", "Path not found"),
    QT_TRANSLATE_NOOP("Messages", "File already exists"),
    QT_TRANSLATE_NOOP("Messages", "Permission denied"),
    QT_TRANSLATE_NOOP("Messages", "Disk full"),
    QT_TRANSLATE_NOOP("Messages", "Device I/O error"),
    QT_TRANSLATE_NOOP("Messages", "Path/File access error"),
    QT_TRANSLATE_NOOP("Messages", "Input past end of file"),
    QT_TRANSLATE_NOOP("Messages", "Out of memory"),
    QT_TRANSLATE_NOOP("Messages", "Internal error"),
    QT_TRANSLATE_NOOP("Messages", "Subscript out of range"),
    QT_TRANSLATE_NOOP("Messages", "%1: Not a regular file"),
    QT_TRANSLATE_NOOP("Messages", "%1 holds no list of colour codes"),
    QT_TRANSLATE_NOOP("Messages", "The list file %1 is larger than 1 MB"),
};

} // namespace

// Works on UTF-8 bytes: toStdString encodes the line as UTF-8 and fromStdString decodes the result
// the same way, so a path with non-ASCII characters comes back unchanged. The "Messages" context
// passed to both TranslatedLine calls matches the context of every entry in Sentences, which keeps
// the lookup in step with the texts marked for translation.
QString MessageLineInWindowLanguage(const QString& line)
{
    // A value may be a sentence of the core itself: the description in an error's report.
    const std::function<std::string(const std::string&)> valueWords = [&valueWords](const std::string& value) {
        // Declared as a std::function, not auto, so that the lambda can name itself in its own
        // initializer. Every value handed to it is matched against the same Sentences, and that
        // value's own values against them in turn. For example, in "Error 53 (File not found) in
        // procedure X of Module Y", "File not found" is an entry of its own, so it is translated
        // before it goes into the sentence. The reference capture stays valid for the whole call,
        // because valueWords lives until this function returns.
        return TranslatedLine("Messages", Sentences, value, valueWords);
    };
    // The whole line is looked up first; its values reach valueWords only through TranslatedLine.
    return QString::fromStdString(TranslatedLine("Messages", Sentences, line.toStdString(), valueWords));
}
