#pragma once

// Helpers the main window's sources share.

#include <QString>

namespace mainwin {

// A per-installation registry value as text, or the default when it cannot be read.
QString registryText(const QString &name, const QString &defaultValue);
// The number a registry text reads as (VB's Val).
double registryNumber(const QString &name, const QString &defaultValue);
// A consistent copy of a data file that may be open here and on other stations.
void onlineCopy(const QString &source, const QString &destination);
// The program folder's ZuqDataArchiv.mdb.
QString archiveFilePath();

} // namespace mainwin
