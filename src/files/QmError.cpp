// SPDX-License-Identifier: MIT
#include "QmError.h"

#include <cerrno>
#include <new>
#include <sys/stat.h>
#include <system_error>

#include "Folders.h"

namespace {

// True only when the folder part of path exists and is a directory; stat follows links. Without
// it, a missing file could not be told apart from a missing folder on ENOENT.
bool folderOfPathExists(const std::string& path)
{
    struct stat info {};
    return ::stat(FolderOf(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The system's own words for an errno value ("No such file or directory"), safe on any thread.
std::string systemReason(int errnoValue) { return std::generic_category().message(errnoValue); }

} // namespace

// The description is also what() returns. The detail is kept apart so that a report can put it on
// a line of its own.
QmError::QmError(int number, std::string description, std::string detail)
    : std::runtime_error(description), number_(number), description_(std::move(description)), detail_(std::move(detail))
{
}

QmError InvalidCallError() { return {ErrorNumber::InvalidCall, "Invalid procedure call or argument"}; }

// Checked in this order: a QmError of any kind is returned as a plain QmError with its number,
// description and detail. A bad_alloc becomes 7. Any other exception becomes 51.
QmError ErrorOf(const std::exception& failure)
{
    if (const auto* known = dynamic_cast<const QmError*>(&failure))
        return *known;
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr)
        return OutOfMemoryError();
    return {51, "Internal error"};
}

QmError InputPastEndOfFileError() { return {ErrorNumber::InputPastEndOfFile, "Input past end of file"}; }

QmError OutOfMemoryError() { return {ErrorNumber::OutOfMemory, "Out of memory"}; }

QmError PathFileAccessError(std::string detail)
{
    return {ErrorNumber::PathFileAccessError, "Path/File access error", std::move(detail)};
}

QmError NoRegularFileError(const std::string& path, bool folder)
{
    // A folder gets the system's own words for EISDIR after the path. Any other kind of file that
    // is not a regular one gets the fixed words.
    return PathFileAccessError(path + ": " + (folder ? systemReason(EISDIR) : std::string("Not a regular file")));
}

namespace {

QmError classicErrorOf(int errnoValue, const std::string& path)
{
    auto detail = path + ": " + systemReason(errnoValue);
    // Each errno value with a classic number of its own is mapped here. EACCES and EPERM share 70,
    // and ENOSPC and EDQUOT share 61.
    switch (errnoValue) {
    // If "/a/b.txt" is missing and "/a" is a folder, the result is 53 (File not found). If "/a" is
    // missing too, it is 76 (Path not found).
    case ENOENT:
        if (folderOfPathExists(path))
            return {ErrorNumber::FileNotFound, "File not found", std::move(detail)};
        return {ErrorNumber::PathNotFound, "Path not found", std::move(detail)};
    case ENOTDIR: return {ErrorNumber::PathNotFound, "Path not found", std::move(detail)};
    case EEXIST: return {ErrorNumber::FileAlreadyExists, "File already exists", std::move(detail)};
    case EACCES:
    case EPERM: return {ErrorNumber::PermissionDenied, "Permission denied", std::move(detail)};
    case ENOSPC:
    case EDQUOT: return {ErrorNumber::DiskFull, "Disk full", std::move(detail)};
    case EIO: return {ErrorNumber::DeviceIoError, "Device I/O error", std::move(detail)};
    default: return PathFileAccessError(std::move(detail)); // a read-only file system among them
    }
}

} // namespace

QmError OsError(int errnoValue, const std::string& path)
{
    auto error = classicErrorOf(errnoValue, path);
    // Set only here, through friendship, so that ReasonInWords can give the system's wording for
    // an OS failure.
    error.systemError_ = errnoValue;
    return error;
}

namespace {

// A sentence's words, to follow a path and a colon.
std::string beganInLowerCase(std::string words)
{
    // Only an ASCII capital is lowered, so "Permission denied" becomes "permission denied".
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z')
        words[0] = static_cast<char>(words[0] - 'A' + 'a');
    return words;
}

} // namespace

std::string ReasonInWords(int errnoValue) { return beganInLowerCase(systemReason(errnoValue)); }

std::string ReasonInWords(const QmError& error)
{
    // The system's reason is preferred when an errno stands behind the error. Otherwise the
    // classic description is used.
    return error.systemError() != 0 ? ReasonInWords(error.systemError()) : beganInLowerCase(error.description());
}
