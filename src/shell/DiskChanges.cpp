// SPDX-License-Identifier: MIT
#include "DiskChanges.h"

#include <QCoreApplication>
#include <sys/stat.h>

#include "Dialogs.h"

std::string DiskMark(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
           std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
}

bool ChangedOnDisk(const HeaderData& header)
{
    if (!header.Part || !header.ReadStamp || DiskMark(header.FilePath).empty())
        return false;
    return !header.Part->unchangedSince(*header.ReadStamp);
}

bool AskToReload(const HeaderData& header, Dialogs& dialogs)
{
    // The path goes in as the bytes it is, which a translated text need not be able to hold.
    auto text = QCoreApplication::translate("DiskChanges",
                                            "%1 was changed by another program. Reload it and lose your changes?")
                    .toStdString();
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, header.FilePath);
    MessageBox box{text, QCoreApplication::translate("DiskChanges", "Changed by Another Program").toStdString(),
                   Buttons::YesNo, Icon::Question, header.FileChanged ? Answer::No : Answer::Yes};
    box.yesText = QCoreApplication::translate("DiskChanges", "&Reload").toStdString();
    box.noText = QCoreApplication::translate("DiskChanges", "&Keep editing").toStdString();
    return dialogs.message(box) == Answer::Yes;
}
