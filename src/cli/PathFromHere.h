// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

// The file a path names as a save writes it (links followed, "." and ".." gone), from the
// current folder: relative when it lies below the current folder, else absolute.
struct PathFromHere {
    std::string path;
    bool belowHere = false;
};

// here: the current folder with its links followed (CurrentFolderResolved), which stays for a run
// and is resolved once for all of its paths.
PathFromHere SavedPathFromHere(const std::string& path, const std::filesystem::path& here);
std::filesystem::path CurrentFolderResolved();

// The same from folder instead of the current folder.
PathFromHere SavedPathFrom(const std::string& path, const std::string& folder);

// SavedPathFromHere for the many files of a run: the links of a folder are followed once for all
// of its files, and only a file that is a link itself is followed on its own. Safe to use from
// several threads.
class SavedPaths {
public:
    SavedPaths();
    PathFromHere fromHere(const std::string& path);

private:
    const std::filesystem::path here_;
    const std::string below_; // here_ with a slash after it: what the paths below it start with
    std::mutex mutex_;
    std::map<std::string, std::string> folders_; // a folder as named, to its links followed and a slash
};
