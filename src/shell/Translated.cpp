// SPDX-License-Identifier: MIT
#include "Translated.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <unordered_map>

namespace {

// The English sentence as a pattern that captures its values; its markers stand in the order
// %1, %2, so capture n is the value of %n.
QRegularExpression compiledPatternOf(const QString& sentence)
{
    // A marker is "%" followed by one digit from 1 to 9, so "%0" and "%10" are not treated as
    // markers.
    static const QRegularExpression markers("%[1-9]");
    // For "Colour %1 is not defined in LDConfig.ldr.", the pattern is \A, then the escaped "Colour
    // ", then (.+), then the escaped rest, then \z. The text around each marker must match
    // literally across the whole line.
    QString pattern = "\\A";
    qsizetype from = 0;
    for (auto it = markers.globalMatch(sentence); it.hasNext();) {
        const auto marker = it.next();
        pattern += QRegularExpression::escape(sentence.mid(from, marker.capturedStart() - from)) + "(.+)";
        from = marker.capturedEnd();
    }
    return QRegularExpression(pattern + QRegularExpression::escape(sentence.mid(from)) + "\\z");
}

// Each sentence is compiled once per thread: a dialog may word thousands of findings.
const QRegularExpression& patternOf(const char* sentence)
{
    // Each thread has its own cache, so threads need no lock. The cache is keyed by pointer rather
    // than by text, which suits sentences held in static tables whose addresses stay fixed.
    thread_local std::unordered_map<const char*, QRegularExpression> compiled;
    // try_emplace inserts an empty expression only on the first lookup, and it is compiled once
    // right after.
    auto [at, isNew] = compiled.try_emplace(sentence);
    if (isNew)
        at->second = compiledPatternOf(QString::fromUtf8(sentence));
    return at->second;
}

} // namespace

std::string Translated(const char* context, const char* text)
{
    // With no translation installed, QCoreApplication::translate returns the source text
    // unchanged.
    return QCoreApplication::translate(context, text).toStdString();
}

// Replaces each %n with values[n-1]. A marker that has no value stays as written: with two values,
// "%3" is kept as "%3". Inserted values are not scanned again, so a value containing "%1" stays
// literal.
std::string Filled(std::string_view text, const std::vector<std::string>& values)
{
    std::string filled;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const bool marker = text[k] == '%' && k + 1 < text.size() && text[k + 1] >= '1' && text[k + 1] <= '9';
        // A position that is not a marker gets the index values.size(), which fails the test below
        // and copies the character as it is.
        const auto index = marker ? static_cast<std::size_t>(text[k + 1] - '1') : values.size();
        if (index < values.size()) {
            filled += values[index];
            ++k;
        } else {
            filled += text[k];
        }
    }
    return filled;
}

std::string TranslatedLine(const char* context, std::span<const char* const> sentences, const std::string& line,
                           const std::function<std::string(const std::string&)>& valueWords)
{
    // Tries the whole line as a translated text first. Without a translation, translate returns
    // the line itself, the comparison finds them equal, and the pattern search runs.
    if (auto exact = Translated(context, line.c_str()); exact != line)
        return exact;
    const auto text = QString::fromStdString(line);
    // Sentences are tried in the order given, and the first one that matches wins. Each captured
    // value passes through valueWords when one is supplied. A line that matches no sentence is
    // returned unchanged.
    for (const char* sentence : sentences) {
        const auto match = patternOf(sentence).match(text);
        if (!match.hasMatch())
            continue;
        std::vector<std::string> values;
        for (int k = 1; k <= match.lastCapturedIndex(); ++k) {
            auto value = match.captured(k).toStdString();
            values.push_back(valueWords ? valueWords(value) : std::move(value));
        }
        return Filled(Translated(context, sentence), values);
    }
    return line;
}
