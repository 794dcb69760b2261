// SPDX-License-Identifier: MIT
#include "PathFromHere.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// weakly_canonical follows the links of the part of the path that exists and normalises the rest
// lexically. On an error it gives an empty path.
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
    // If this fails, the path is made absolute and lexically normalised without following links.
    auto saved = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error)
        saved = fs::absolute(path, error).lexically_normal();
    const auto relative = saved.lexically_relative(here);
    // An empty relative path means there is no route from here. A leading ".." means the file lies
    // outside the folder, and "." means the folder itself. Each of these keeps the absolute path.
    // For example, with here at /home/u/parts, "../x.dat" gives "/home/u/x.dat" and false.
    if (!relative.empty() && *relative.begin() != ".." && relative != ".")
        return {relative.string(), true};
    return {saved.string(), false};
}

PathFromHere SavedPathFrom(const std::string& path, const std::string& folder)
{
    return SavedPathFromHere(path, resolved(folder));
}

// The trailing slash keeps /home/u/partsold/x.dat from counting as below /home/u/parts. A root
// folder already ends in a slash.
SavedPaths::SavedPaths()
    : here_(CurrentFolderResolved()), below_(here_.string().ends_with('/') ? here_.string() : here_.string() + '/')
{
}

// Plain strings rather than paths: a path object costs more to build than the folder's links to
// follow, once they are known.
PathFromHere SavedPaths::fromHere(const std::string& path)
{
    const auto slash = path.rfind('/');
    const auto name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    struct stat file {};
    // A name that is a link, or that is no plain name ("." , ".."), needs its whole path followed.
    if (name.empty() || name == "." || name == ".." || ::lstat(path.c_str(), &file) != 0 || S_ISLNK(file.st_mode))
        return SavedPathFromHere(path, here_);
    // "x.dat" gives ".", "/x.dat" gives "/" (max keeps the root rather than an empty string), and
    // "sub/x.dat" gives "sub".
    const auto folder = slash == std::string::npos ? std::string(".") : path.substr(0, std::max<std::size_t>(slash, 1));
    std::string saved;
    {
        // The lock spans the lookup, the filesystem call and the insert, so two threads never
        // resolve the same folder at once.
        const std::lock_guard lock(mutex_);
        auto known = folders_.find(folder);
        if (known == folders_.end()) {
            std::error_code error;
            auto followed = fs::weakly_canonical(fs::absolute(folder, error), error).string();
            // A folder that fails to resolve is not cached, so each of its files is resolved on
            // its own.
            if (error)
                return SavedPathFromHere(path, here_);
            known = folders_.emplace(folder, followed.ends_with('/') ? followed : followed + '/').first;
        }
        saved = known->second;
    }
    saved.append(name);
    // A path starting with below_ is shown relative by cutting that prefix off.
    if (saved.starts_with(below_))
        return {saved.substr(below_.size()), true};
    return {saved, false};
}
