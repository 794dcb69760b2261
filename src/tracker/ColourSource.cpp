// SPDX-License-Identifier: MIT
#include "ColourSource.h"

#include <filesystem>

#include "Folders.h"
#include "PartFile.h"
#include "QmError.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* LDConfigName = "LDConfig.ldr";
} // namespace

// The given file is read once, here; given_ points into its byFile_ entry, which the unique_ptr
// keeps at one address however the map grows.
ColourSource::ColourSource(ColourCodes builtIn, const std::string& givenLDConfig, const Report& report)
    : builtIn_(std::move(builtIn))
{
    if (!givenLDConfig.empty())
        given_ = &readLDConfig(givenLDConfig, report);
}

// A given file wins over everything else, and an unsaved part gets the built-in list; only after
// that is the cache or the filesystem consulted.
const ColourCodes& ColourSource::forPart(const std::string& partPath, const Report& report)
{
    if (given_ != nullptr)
        return *given_;
    if (partPath.empty()) // a file never saved has no folder to search
        return builtIn_;
    // The lock covers byFolder_, byFile_ and workingFolder_, which every path below may change.
    const std::lock_guard lock(mutex_);
    std::error_code error;
    // The folder of most parts of a run was searched already, for a part before them.
    // The working folder stays the same over a run: it is asked for once, not for every part.
    if (!IsPlainAbsolutePath(partPath) && !workingFolder_)
        workingFolder_ = fs::current_path(error).string();
    const auto start = IsPlainAbsolutePath(partPath) ? FolderOf(partPath)
                                                     : (fs::path(*workingFolder_) / partPath).parent_path().string();
    if (const auto known = byFolder_.find(start); known != byFolder_.end())
        return *known->second;
    auto folder = fs::path(start);
    std::vector<std::string> passed;
    const ColourCodes* found = &builtIn_;
    // The walk stops at a folder already answered, at a folder holding an LDConfig.ldr, or at the
    // root or an empty path. For /lib/parts/s/x.dat with /lib/LDConfig.ldr, it passes
    // /lib/parts/s, /lib/parts and /lib.
    for (;; folder = folder.parent_path()) {
        if (const auto known = byFolder_.find(folder.string()); known != byFolder_.end()) {
            found = known->second;
            break;
        }
        passed.push_back(folder.string());
        if (const auto candidate = folder / LDConfigName; fs::is_regular_file(candidate, error)) {
            found = &readLDConfig(candidate.string(), report);
            break;
        }
        if (folder == folder.parent_path() || folder.empty())
            break;
    }
    // Every folder passed, including the one where the file was found, gets the same answer, so
    // later parts in them skip the filesystem.
    for (const auto& name : passed)
        byFolder_[name] = found;
    return *found;
}

const ColourCodes& ColourSource::ofLDConfig(const std::string& path, const Report& report)
{
    const std::lock_guard lock(mutex_);
    return readLDConfig(path, report);
}

const ColourCodes& ColourSource::readLDConfig(const std::string& path, const Report& report)
{
    // operator[] adds an empty entry for a new path; a filled one means the file was read before,
    // and nothing is reported again.
    auto& codes = byFile_[path];
    if (codes)
        return *codes;
    try {
        const FileBytes bytes(path);
        if (auto read = ReadLDConfig(bytes.view()))
            codes = std::make_unique<ColourCodes>(std::move(*read));
        else
            report(path + " defines no colour in the shape the Parts Tracker reads; the built-in colour list is "
                          "used instead.");
    } catch (const QmError& failure) {
        report("Cannot read " + path + " (" + failure.description() + "); the built-in colour list is used instead.");
    }
    // A file that failed is given a copy of the built-in list under its own path, so its failure
    // is reported only once.
    if (!codes)
        codes = std::make_unique<ColourCodes>(builtIn_);
    return *codes;
}

ColourCodes ReadBuiltInColours(const std::string& path)
{
    const FileBytes bytes(path);
    auto codes = ReadColourRanges(bytes.view());
    if (!codes)
        throw QmError(ErrorNumber::InputPastEndOfFile, path + " holds no list of colour codes");
    return std::move(*codes);
}
