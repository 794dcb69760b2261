// SPDX-License-Identifier: MIT
#include "Folders.h"

// Finds a path's folder by cutting at its last slash, and tells whether an absolute path has no
// empty, "." or trailing piece.
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/a" the slash is at 0: the folder is "/", not empty.
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsPlainAbsolutePath(std::string_view path)
{
    return path.starts_with('/') && !path.ends_with('/') && !path.ends_with("/.") &&
           path.find("//") == std::string_view::npos && path.find("/./") == std::string_view::npos;
}
