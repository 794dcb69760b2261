// SPDX-License-Identifier: MIT
#include "DryRunDiff.h"

#include <algorithm>

#include "ConsoleDialogs.h"
#include "PathFromHere.h"
#include "UnifiedDiff.h"

namespace {

// Control characters are the bytes below a space, plus DEL. The cast to unsigned char makes bytes
// 0x80 and up count as 128 to 255, so the bytes of a UTF-8 name never count as control characters.
bool isControl(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7F;
}

// A blank counts as leading either at the very start or right after the first slash. In "a/ x.dat"
// that slash ends the "a/" prefix, so the name is quoted.
bool needsQuotes(const std::string& name)
{
    const auto slash = name.find('/');
    // When the slash is the last character, name[slash + 1] reads the string's terminating null,
    // which is no blank.
    const bool blankAtStart = name.starts_with(' ') || (slash != std::string::npos && name[slash + 1] == ' ');
    return blankAtStart || name.ends_with(' ') ||
           std::any_of(name.begin(), name.end(), [](char c) { return isControl(c) || c == '"' || c == '\\'; });
}

// Each control character without a short escape becomes a backslash and three octal digits, as C
// writes it. For example, byte 0x01 becomes \001 and DEL becomes \177.
std::string cQuoted(const std::string& name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\t': quoted += "\\t"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        default:
            if (isControl(c)) {
                const auto code = static_cast<unsigned char>(c);
                quoted += '\\';
                // A control character is below 0x80, so its first octal digit is only ever 0 or 1.
                quoted += static_cast<char>('0' + (code >> 6));
                quoted += static_cast<char>('0' + ((code >> 3) & 7));
                quoted += static_cast<char>('0' + (code & 7));
            } else {
                quoted += c;
            }
        }
    }
    return quoted + '"';
}

// Quoting takes precedence; only an unquoted name gets the tab. For example, "a/my part.dat"
// becomes "a/my part.dat" followed by a tab, while "a/ x.dat" is quoted and gets no tab.
std::string diffName(std::string name)
{
    if (needsQuotes(name))
        return cQuoted(name);
    if (name.find(' ') != std::string::npos)
        name += '\t';
    return name;
}

} // namespace

DiffNames DiffNamesOf(const std::string& path, SavedPaths& paths)
{
    const auto saved = paths.fromHere(path);
    if (!saved.belowHere)
        return {diffName(saved.path), diffName(saved.path), false};
    return {diffName("a/" + saved.path), diffName("b/" + saved.path), true};
}

// insert reports true only for a name not yet in the set. The lock lets several files be checked
// at once.
bool DiffedFiles::firstTime(const std::string& name)
{
    const std::lock_guard lock(mutex_);
    return names_.insert(name).second;
}

std::string DryRunDiff(const std::string& path, std::string_view before, std::string_view after, DiffedFiles& diffed,
                       std::string& note, std::size_t linesBefore)
{
    // The names come from the shared SavedPaths, so a link and its target both give the same from
    // name.
    const auto names = DiffNamesOf(path, diffed.saved());
    auto diff = UnifiedDiff(before, after, names.from, names.to, linesBefore);
    // A name is claimed only when there is a diff. An unchanged file therefore leaves its name
    // free for a later naming of the same file that does change it.
    if (!diff.empty() && !diffed.firstTime(names.from))
        return {};
    // The note goes once per printed diff and never for an empty one.
    if (!diff.empty() && !names.applies)
        note += "quillmark-cli: " + ShownText(path) +
                " lies outside the current folder: its diff names it by its absolute path, and patch -p1 run "
                "here cannot apply it\n";
    return diff;
}
