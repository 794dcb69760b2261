// SPDX-License-Identifier: MIT
#include "CliFiles.h"

#include <algorithm>
#include <filesystem>

#include "ColourSource.h"
#include "ConsoleDialogs.h"
#include "FileSave.h"
#include "KeepFile.h"
#include "ListFolder.h"
#include "OpenDocument.h"
#include "ParseProgress.h"
#include "PartFile.h"
#include "QmError.h"
#include "StandardLists.h"
#include "TextFile.h"

// A NotTextFileError's text already names the file, so it is printed alone. Every other failure
// gets the path and a one-line description.
void ReportUnreadable(const std::string& path, const std::exception& failure, std::ostream& err)
{
    if (dynamic_cast<const NotTextFileError*>(&failure) != nullptr) {
        err << "quillmark-cli: " << ShownText(failure.what()) << '\n'; // it names the file itself
        return;
    }
    err << "quillmark-cli: cannot read " << ShownText(path) << ": " << OneLine(ErrorOf(failure).description()) << '\n';
}

namespace {

// A failure while working on one file (running out of memory, say) ends that file, not the run.
int handleCatching(const std::string& path, HeaderData& header, std::ostream& err,
                   const std::function<int(HeaderData&)>& handle)
{
    // Only std::exception is caught; such a failure ends this file with Unreadable while the loop
    // goes on.
    try {
        return handle(header);
    } catch (const std::exception& failure) {
        ReportUnreadable(path, failure, err);
        return ExitStatus::Unreadable;
    }
}

} // namespace

namespace {

// The bytes a read-only command reports a part from: those an interrupted save's restore would
// give it, said on err; none when the part is as its last save left it.
std::optional<std::string> bytesAfterRestore(const OpenPart& part, const std::string& path, std::ostream& err,
                                             const KeepSearch& keeps)
{
    // examine only looks; nothing is written. Only Restorable yields bytes. The other states print
    // a notice and leave the part's present bytes to be checked, and a state none of the ifs name
    // prints nothing.
    const auto finding = keeps.examine(part);
    if (finding.state == KeepFinding::State::Restorable) {
        err << ShownText(path) << ": an interrupted save will be restored by the next save\n";
        return finding.oldBytes;
    }
    if (finding.state == KeepFinding::State::Changed)
        err << OneLine(KeepNotRestoredError(path, finding.keepPath).description()) << '\n';
    if (finding.state == KeepFinding::State::OthersCopy)
        err << OneLine(OthersCopyNotice(path, finding)) << '\n';
    if (finding.state == KeepFinding::State::Orphan)
        err << ShownText(path) << ": " << OneLine(OrphanCopyNotice(finding.keepPath)) << '\n';
    return std::nullopt;
}

} // namespace

std::optional<ReadPart> ReadForCli(const std::shared_ptr<OpenPart>& part, const std::string& path,
                                   ConsoleDialogs& dialogs, std::ostream& err, const ReplaceOptions* writing,
                                   int& status, RunReads& reads)
{
    // Dialog messages raised while this file is read or parsed are prefixed with its path.
    dialogs.setCurrentFile(path);
    try {
        std::optional<std::string> restored;
        if (writing == nullptr)
            restored = bytesAfterRestore(*part, path, err, reads.keeps);
        else if (RestoreInterruptedSaveOf(*part, dialogs, *writing) == RestoreOutcome::CopyKept) {
            status = ExitStatus::SaveFailed;
            return std::nullopt;
        }
        // A command that only reads did nothing with the part since it opened it; one that writes
        // may have restored it meanwhile.
        ReadPart read{{},
                      writing == nullptr ? FileBytes::asOpened(*part, TextFileCheck(path), &reads.memory)
                                         : FileBytes(*part, TextFileCheck(path), &reads.memory),
                      std::move(restored)};
        auto& header = read.header;
        ParseProgress silent;
        // The bytes parsed are read.bytes(), the restored ones when present, so findings and
        // repairs refer to exactly these bytes.
        OpenPartFileBytes(header, path, read.bytes(), dialogs, silent);
        header.Part = part;
        // The stamp comes from the FileBytes already read, not from a second look at the file.
        header.ReadStamp = read.file.stamp();
        return read;
    } catch (const std::exception& failure) {
        ReportUnreadable(path, failure, err);
        status = ExitStatus::Unreadable;
        return std::nullopt;
    }
}

std::optional<ReadPart> OpenForCli(const PartFileEntry& entry, ConsoleDialogs& dialogs, std::ostream& err, int& status,
                                   RunReads& reads)
{
    try {
        // The outer try also covers OpenEntry, which can throw before ReadForCli's own handler is
        // reached. A null writing marks the read as read-only.
        return ReadForCli(OpenEntry(entry), entry.path, dialogs, err, nullptr, status, reads);
    } catch (const std::exception& failure) {
        ReportUnreadable(entry.path, failure, err);
        status = ExitStatus::Unreadable;
        return std::nullopt;
    }
}

int ForEachOpenedFile(const std::vector<std::string>& paths, ConsoleDialogs& dialogs, std::ostream& err,
                      const std::function<int(HeaderData&)>& handle)
{
    int status = ExitStatus::Ok;
    // One RunReads serves every file of this loop, which runs them one after another.
    RunReads reads;
    for (const auto& path : paths) {
        int opening = ExitStatus::Ok;
        auto opened = OpenForCli({path, nullptr, {}}, dialogs, err, opening, reads);
        // max keeps the worst status: a Refused file (1) and an Unreadable one (2) give 2.
        status = std::max(status, opened ? handleCatching(path, opened->header, err, handle) : opening);
    }
    return status;
}

std::string ProgramFolder()
{
    std::error_code error;
    // /proc/self/exe exists on Linux. When it cannot be read, read_symlink gives an empty path,
    // and this returns an empty string.
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

bool ReadStandardList(ListKind kind, StringList& entries, std::ostream& err)
{
    const auto path = ListFilePath(ListFolderOfThisProgram(ProgramFolder()), kind);
    try {
        // entries is assigned only once the whole file has been read, so on failure it keeps its
        // old contents. Only QmError is caught.
        entries = ReadListFile(path);
        return true;
    } catch (const QmError& failure) {
        err << "quillmark-cli: cannot read the list " << path << ": " << failure.description() << '\n';
        return false;
    }
}

std::unique_ptr<ColourSource> ColourSourceFor(const std::string& ldconfig, std::ostream& err)
{
    const auto path = DataFileOfThisProgram(ProgramFolder(), BuiltInColoursFile);
    try {
        // The message callback holds err by reference, so err must outlive the returned
        // ColourSource.
        return std::make_unique<ColourSource>(ReadBuiltInColours(path), ldconfig, [&err](const std::string& text) {
            err << "quillmark-cli: " << text << '\n';
        });
    } catch (const QmError& failure) {
        err << "quillmark-cli: cannot read the colour list " << path << ": " << failure.description() << '\n';
        // Only a QmError becomes null; other exceptions pass to the caller.
        return nullptr;
    }
}
