// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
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
