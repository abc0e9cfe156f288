#pragma once

#include "clsCABFile.h"

#include <QStringList>

namespace modCABCallback {

// Extracts every file of the cabinet into the folder, keeping the cabinet's folders.
// Errors reach the caller as platform::VbError.
void ExtractCabinet(const QString &cabinetPath, const QString &targetFolder);

// Takes one file's record: its full name joins the list of the last extraction.
void AddFileInfo(const CabFileInfo &info);
// The full names of the files of the cabinet last extracted.
const QStringList &CabinetFiles();

} // namespace modCABCallback
