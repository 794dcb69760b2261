// SPDX-License-Identifier: MIT
#include "SaveAs.h"

#include <sys/stat.h>

#include "Dialogs.h"
#include "ErrorReport.h"
#include "OpenPart.h"
#include "Paths.h"
#include "SettingsStore.h"
#include "Translated.h"

namespace {

// lstat looks at the entry itself, so a symbolic link counts even when its target is missing. Any
// lstat failure, including a denied lookup, reads as nothing being named.
bool somethingIsNamed(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The "Name:" line's file name, after its folder ("s\\3001s01.dat" names "3001s01.dat").
std::string nameLineFile(const std::string& partName) { return partName.substr(partName.rfind('\\') + 1); }

// Where the document is saved; put back when a Save As ends short of a save.
struct Place {
    // These three texts are the fields a Save As rewrites, kept so they can be restored exactly.
    std::string filePath, fileFolder, partName;
    // The part handle is shared, so putting it back restores the same object the document held.
    std::shared_ptr<OpenPart> part;
    std::optional<FileStamp> readStamp;
};

// Copies the place of the document before a Save As changes it.
Place placeOf(const HeaderData& header)
{
    return {header.FilePath, header.FileFolder, header.PartName, header.Part, header.ReadStamp};
}

// The place is taken by value so its strings and handle can be moved back into the header.
void putBack(HeaderData& header, Place place)
{
    header.FilePath = std::move(place.filePath);
    header.FileFolder = std::move(place.fileFolder);
    header.PartName = std::move(place.partName);
    header.Part = std::move(place.part);
    header.ReadStamp = place.readStamp;
}

// Asks nothing when the Name: line's file name already equals the new file name. With PartName
// "s\\3001s01.dat" and a new file "3001s02.dat", a Yes turns it into "s\\3001s02.dat", because
// only the part after the last "\\" is replaced and the folder prefix stays.
void offerNewName(HeaderData& header, const std::string& fileName, Dialogs& dialogs,
                  const std::function<void()>& recompose)
{
    const auto said = nameLineFile(header.PartName);
    if (said == fileName)
        return;
    const auto question =
        said.empty() ? Filled(Translated("SaveAs", "The new file is named %1, and its Name: line says nothing. "
                                                   "Write %1 into the Name: line?"),
                              {fileName})
                     : Filled(Translated("SaveAs", "The new file is named %1, and its Name: line says %2. "
                                                   "Write %1 into the Name: line?"),
                              {fileName, said});
    // Any answer but Yes leaves the Name: line unchanged and skips the recompose.
    if (dialogs.message(QuestionBox(question, Translated("SaveAs", "Save As"))) != Answer::Yes)
        return;
    header.PartName = header.PartName.substr(0, header.PartName.size() - said.size()) + fileName;
    // The header text is recomposed so that what gets saved carries the new name.
    recompose();
}

} // namespace

// A document with no part read gives no reason. Otherwise a denial code of 0 means the part can be
// written, and any other code is put into words.
std::string WhyNotWritable(const HeaderData& header)
{
    if (!header.Part)
        return {};
    const int denial = header.Part->whyNotWritable();
    return denial == 0 ? std::string() : ReasonInWords(denial);
}

// Yes, the default, leads to Save As and No keeps the user editing. A writable part returns
// without asking anything.
UnwritableAnswer AskAboutUnwritablePart(const HeaderData& header, Dialogs& dialogs)
{
    const auto why = WhyNotWritable(header);
    if (why.empty())
        return UnwritableAnswer::Writable;
    const auto text = Filled(Translated("SaveAs", "Cannot save %1: %2.\r\nSave your changes in another file?"),
                             {header.FilePath, why});
    MessageBox box{text, Translated("SaveAs", "Read-Only File"), Buttons::YesNo, Icon::Exclamation, Answer::Yes};
    box.yesText = Translated("SaveAs", "Save &As…");
    box.noText = Translated("SaveAs", "&Keep editing");
    return dialogs.message(box) == Answer::Yes ? UnwritableAnswer::SaveAs : UnwritableAnswer::Stay;
}

// A chosen path is made absolute. An empty result from the dialog passes through unchanged.
std::optional<std::string> ChooseNewName(const HeaderData& header, Dialogs& dialogs)
{
    auto chosen = dialogs.openFile({Translated("SaveAs", "Save DAT-File As"),
                                    Translated("SaveAs", "LDraw DAT-File (*.dat)"), "dat", header.FileFolder, true});
    if (chosen)
        *chosen = AbsolutePath(*chosen);
    return chosen;
}

// The replace question defaults to No, and declining returns before anything in the header has
// changed. After that, the header points at the new path and the save runs. A save that does not
// succeed puts the old place back, so the document still refers to the file it was read from. The
// last folder and the recent-files list are updated only after a successful save.
SaveOutcome SaveUnderNewName(AppState& app, Services& services, const std::string& path,
                             const std::function<SaveOutcome()>& save, const std::function<void()>& recompose)
{
    auto& header = app.Header;
    if (somethingIsNamed(path) &&
        services.dialogs.message(
            {Filled(Translated("SaveAs", "%1 already exists.\r\nDo you want to replace it?"), {path}),
             Translated("SaveAs", "Save As"), Buttons::YesNo, Icon::Exclamation, Answer::No}) != Answer::Yes)
        return SaveOutcome::Declined;
    auto before = placeOf(header);
    header.FilePath = path;
    header.FileFolder = DateiNurPfad(path);
    header.Part = nullptr; // the file at path, found when written; the part read stays as it is
    header.ReadStamp = std::nullopt;
    offerNewName(header, DateiNurName(path, services.dialogs), services.dialogs, recompose);
    const auto outcome = save();
    if (outcome != SaveOutcome::Saved) {
        // The rename is detected before putBack overwrites PartName. Recomposing restores header
        // text that matches the old name.
        const bool renamed = header.PartName != before.partName;
        putBack(header, std::move(before));
        if (renamed)
            recompose();
        return outcome;
    }
    StoreLastPath(services.store, header.FileFolder);
    PushRecentFile(services.store, path, app.Recent.MaxRecentFiles);
    ShowRecentFiles(app.Recent, services.store);
    return outcome;
}
