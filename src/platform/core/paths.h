#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Folders are written with "/" and end with "/".
QString withTrailingSlash(const QString &folder);
// "\" in a path written the Windows way becomes "/".
QString toUnixPath(const QString &path);

// Finds a file of the program's own in `folder` whatever its letter case
// ("ZUQData.mdb" finds ZuqData.mdb). Returns the existing path, or folder + name
// when there is none, so a new file gets the name as written.
QString findProgramFile(const QString &folder, const QString &name);

// The names of a folder's entries, of every kind, hidden ones too (not "." and ".."), in
// no order; empty for a folder that cannot be read. Only the names are read, no entry's
// details, so a folder of many entries costs little.
QStringList entryNames(const QString &folder);

// A temporary folder of this run, "<temp>/<prefix><pid>-XXXXXX", the user's alone
// (0700); empty when it cannot be made, errno telling why.
QString makeRunFolder(const QString &prefix);
// Removes what runs of the program left in the temporary folder: the folders that
// makeRunFolder(prefix) made (the name exactly as it makes it) whose run has ended,
// killed or not, and this run's own with `ownToo`. Nothing else: no file or link of such
// a name, no folder of another name (nor of the name in other letters' case) or of
// another user, none of a run that still goes.
void removeRunFolders(const QString &prefix, bool ownToo);

// The folder of the running executable, with a trailing "/".
QString programFolder();

} // namespace platform
