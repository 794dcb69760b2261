// SPDX-License-Identifier: MIT
#include "Paths.h"

#include <filesystem>

#include "ErrorReport.h"
#include "Folders.h"
#include "Text.h"

// The pieces of a path between its "/"s, as the split at each "/" gives them: the last one is
// the name, the others joined again the folder.
std::string DateiNurName(const std::string& path, Dialogs& dialogs)
{
    const auto trimmed = TrimBlanks(path);
    if (trimmed.empty()) {
        ReportError(dialogs, QmError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range"),
                    {"DateiNurName", OwnerKind::Modul, "modFunctions"});
        return {};
    }
    const auto slash = trimmed.rfind('/');
    return std::string(slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1));
}

std::string DateiNurPfad(const std::string& path)
{
    const auto trimmed = TrimBlanks(path);
    const auto slash = trimmed.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return slash == 0 ? "/" : std::string(trimmed.substr(0, slash));
}

namespace {

// The pieces of an absolute path joined again without its "." and empty ones.
std::string withoutDotPieces(const std::filesystem::path& absolute)
{
    std::string joined;
    for (const auto& piece : absolute) {
        const auto text = piece.string();
        if (text == "." || text.empty())
            continue;
        if (!joined.empty() && joined.back() != '/')
            joined += '/';
        joined += text;
    }
    return joined;
}

} // namespace

std::string AbsolutePath(const std::string& path)
{
    if (path.empty() || IsPlainAbsolutePath(path))
        return path;
    return withoutDotPieces(std::filesystem::absolute(path));
}

std::string AbsolutePathFrom(const std::string& path, const std::string& currentFolder)
{
    const std::filesystem::path given(path);
    if (path.empty() || IsPlainAbsolutePath(path) || currentFolder.empty())
        return AbsolutePath(path);
    return withoutDotPieces(given.is_absolute() ? given : std::filesystem::path(currentFolder) / given);
}
