#pragma once

// The check for a newer build on the maker's server and the hand-over to the updater
// ZuqUpdate through the one-line script Aktualizace.bat in the program folder.

#include <QDateTime>
#include <QString>

namespace modMain {

// Silent (start-up) or menu mode. Either returns false or, after starting the updater,
// ends the program and returns true: a caller still running (the start-up, before its
// event loop) ends there.
bool CheckForNewVersion(bool menuMode);

// ---- the pieces ----
// Whether a file may run as the program's updater: a regular file (no link), executable,
// writable by its owner only, owned by the owner of the program folder, and built by this
// project (it carries the file version tag).
bool IsInstalledUpdater(const QString &path);
// The line of Aktualizace.bat: the updater and its one argument, each quoted for the shell.
QString UpdaterCommandLine(const QString &programFolder, const QString &title, bool beta);
// "dd.mm.yyyy hh:mm:ss" as a time; invalid when a part is no number or no time.
QDateTime ParseAnswerTime(const QString &text);

} // namespace modMain
