#pragma once

#include <QString>

namespace platform {

// Folders are written with "/" and end with "/".
QString withTrailingSlash(const QString &folder);
// "\" in a path written the Windows way becomes "/".
QString toUnixPath(const QString &path);

// Finds a file of the program's own in `folder` whatever its letter case
// ("ZUQData.mdb" finds ZuqData.mdb). Returns the existing path, or folder + name
// when there is none, so a new file gets the name as written.
QString findProgramFile(const QString &folder, const QString &name);

// The folder of the running executable, with a trailing "/".
QString programFolder();

} // namespace platform
