#pragma once

// Starting a program and the path helpers of the cabinet reader. Paths use "/".

#include <QString>

namespace modExecCmd {

// Starts the program (an absolute path, no shell) with the blank-separated
// parameters, without waiting. Returns a value above 32 when it started; otherwise
// sounds the warning tone, shows why in a box titled "Otevřít soubor" and returns 0.
qint32 OpenWithShell(const QString &file, bool wait, const QString &parameters);

// The shell's result code for a failed start, from the errno that refused it.
int ShellCodeOfErrno(int error);
// The box's text for a shell result code (the file follows texts ending with ": ").
QString ShellErrorText(int code);

// The text with a trailing "/" ("" gives "/").
QString AddBackslash(const QString &text);
// At the last "/": folder with its "/" and the name; no "/": no folder.
void SplitFolderAndName(const QString &path, QString &folder, QString &name);
// Makes the folder and any missing folders above it. A trailing "/" is removed, also
// from the caller's text. True when the folder was made or could not be made because
// it exists or access was refused; False for an empty path or another failure.
bool MakeDirectory(QString &path);

} // namespace modExecCmd
