#pragma once

// Care of the main data file: the test opening and the fallback from the older
// database password, repair with compaction, the version check (the upgrade's backup
// and restore are modData's), the temporary folder,
// opening files with their associated program and the fix-ups after a maintenance.
//
// The data file is only ever replaced while no other station has it open (the "open"
// lock taken exclusive); copies of an open file are online backups, never raw copies.

#include "common/modMain.h"
#include "common/modMain_shell.h"

#include <QString>

namespace modMain {

// The database passwords: settings of the installation ("DatabasePassword",
// "OldDatabasePassword" under its key) with these defaults; kept and passed to the
// engine, which has no use for them.
inline QString gDatabasePassword = QStringLiteral("tulk#");
inline QString gOldDatabasePassword = QStringLiteral("mevox");

QString DataFilePath();      // the program folder's ZuqData.mdb, whatever its letter case
QString BackupFolderPath();  // the program folder's AutZaloha, without a trailing "/"
// "yymmddhhmmss" of the clock seam's local time.
QString CopyTimeStamp();
// Copies a closed file over a target: written in a part beside the file the target
// stands for, then renamed over it, so the target is never half written; a failure
// throws error 75 naming the file that could not be read or written, with the reason.
void CopyFileOver(const QString &from, const QString &to);

// The system's folder for temporary files, without a trailing "/".
QString GetTempFolder();
// A folder of this run's own under the temporary folder (mode 0700, a unique name),
// where working copies of data files go; created at the first call.
QString PrivateTempFolder();
// Removes it with what is left in it, at the end of the run.
void RemovePrivateTempFolder();

// Files handed to another program (the PDF viewer, the mail client), which may read
// them long after the hand-over: a folder of this station's own in the program
// folder ("Temp/<station>/", created on demand), emptied at the station's next start
// and at its exit.
QString HandOverFolder();
void RemoveHandOverFiles();

// True when the data file was repaired and compacted; a failure has been shown.
bool RepairAndCompact(bool silent);
// The test opening: false when the data file cannot be opened, even after the fallback
// from the older password (shown). With `keepOpen` the opened file stays open as the
// run's gDatabase, so that the start opens it once.
bool TestOpenDataFile(bool keepOpen = false);
// Closes the run's database and its workspace, where they are open.
void CloseRunDatabase();
// At start-up, before the data file is opened: a file that is not the program's data
// file, or a damaged one, is told with its name and left untouched; false ends the
// start. With `repairWanted` (the Ctrl key held) a damaged file goes on to the repair.
bool CheckDataFileAtStart(bool repairWanted);
bool CompactWithOldPassword();

// False when the program is to end (the refusals and a failed upgrade have been shown).
bool CheckDataVersion();

// One column of the settings row (the first row of S_Param) read alone instead of the
// whole wide row: false when the table has no row. A table without the column raises
// 3265 naming it, as that field of the whole row does, and an empty one gives false.
bool ReadParamField(platform::db::Database &db, const QString &column, Variant &value);

void ApplyDataFixups();

} // namespace modMain
