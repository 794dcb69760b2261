// SPDX-License-Identifier: MIT
#include "DiskChanges.h"

#include <sys/stat.h>

#include "Dialogs.h"
#include "Translated.h"

std::string DiskMark(const std::string& path)
{
    struct stat info {};
    // A failed stat, for a missing or unreachable file, gives the empty mark.
    if (::stat(path.c_str(), &info) != 0)
        return {};
    // Device and inode tell a file renamed into place from the one that was there; the change
    // time, to the nanosecond, marks an edit that keeps the size the same.
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
           std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
}

bool ChangedOnDisk(const HeaderData& header)
{
    // With no part, no stamp, or no file at the path any more, nothing counts as changed.
    if (!header.Part || !header.ReadStamp || DiskMark(header.FilePath).empty())
        return false;
    return !header.Part->unchangedSince(*header.ReadStamp);
}

bool AskToReload(const HeaderData& header, Dialogs& dialogs)
{
    const auto text =
        Filled(Translated("DiskChanges", "%1 was changed by another program. Reload it and lose your changes?"),
               {header.FilePath});
    MessageBox box{text, Translated("DiskChanges", "Changed by Another Program"), Buttons::YesNo, Icon::Question,
                   header.FileChanged ? Answer::No : Answer::Yes};
    box.yesText = Translated("DiskChanges", "&Reload");
    box.noText = Translated("DiskChanges", "&Keep editing");
    return dialogs.message(box) == Answer::Yes;
}
