// SPDX-License-Identifier: MIT
#include "PathFromHere.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

fs::path resolved(const std::string& folder)
{
    std::error_code error;
    return fs::weakly_canonical(fs::path(folder), error);
}

} // namespace

fs::path CurrentFolderResolved()
{
    std::error_code error;
    return resolved(fs::current_path(error).string());
}

PathFromHere SavedPathFromHere(const std::string& path, const fs::path& here)
{
    std::error_code error;
    auto saved = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error)
        saved = fs::absolute(path, error).lexically_normal();
    const auto relative = saved.lexically_relative(here);
    if (!relative.empty() && *relative.begin() != ".." && relative != ".")
        return {relative.string(), true};
    return {saved.string(), false};
}

PathFromHere SavedPathFrom(const std::string& path, const std::string& folder)
{
    return SavedPathFromHere(path, resolved(folder));
}
