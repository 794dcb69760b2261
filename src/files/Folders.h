// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The folder a path's file stands in, as the file system takes it: "." for a bare name, "/" for a
// file in the root.
std::string FolderOf(const std::string& path);

// Whether path is absolute and each of its pieces a name: no empty piece ("//"), no "." piece
// and no "/" at the end. The file system's path functions give such a path back as it is, and
// its folder is FolderOf's; most paths of a folder run are such.
bool IsPlainAbsolutePath(std::string_view path);
