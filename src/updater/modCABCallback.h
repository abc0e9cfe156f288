#pragma once

#include "clsCABFile.h"

#include <QStringList>

namespace modCABCallback {

// Extracts every file of the cabinet into the folder, keeping the cabinet's folders,
// writing at most `limit` bytes in all; returns the bytes written. Errors reach the
// caller as platform::VbError.
qint64 ExtractCabinet(const QString &cabinetPath, const QString &targetFolder,
                      qint64 limit = clsCABFile::kMaxExpansion);

// Takes one file's record: its full name joins the list of the last extraction.
void AddFileInfo(const CabFileInfo &info);
// The full names of the files of the cabinet last extracted.
const QStringList &CabinetFiles();

} // namespace modCABCallback
