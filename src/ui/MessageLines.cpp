// SPDX-License-Identifier: MIT
#include "MessageLines.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <array>
#include <vector>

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
};

// The English sentence as a pattern that captures its values; its markers stand in the order
// %1, %2, so capture n is the value of %n.
QRegularExpression patternOf(const QString& sentence)
{
    static const QRegularExpression markers("%[1-9]");
    QString pattern = "\\A";
    qsizetype from = 0;
    for (auto it = markers.globalMatch(sentence); it.hasNext();) {
        const auto marker = it.next();
        pattern += QRegularExpression::escape(sentence.mid(from, marker.capturedStart() - from)) + "(.+)";
        from = marker.capturedEnd();
    }
    return QRegularExpression(pattern + QRegularExpression::escape(sentence.mid(from)) + "\\z");
}

} // namespace

QString MessageLineInWindowLanguage(const QString& line)
{
    auto exact = QCoreApplication::translate("Messages", line.toUtf8().constData());
    if (exact != line)
        return exact;
    for (const char* sentence : Sentences) {
        const auto match = patternOf(QString::fromUtf8(sentence)).match(line);
        if (!match.hasMatch())
            continue;
        std::vector<std::string> values;
        for (int k = 1; k <= match.lastCapturedIndex(); ++k)
            values.push_back(match.captured(k).toStdString());
        return QString::fromStdString(Filled(Translated("Messages", sentence), values));
    }
    return line;
}
