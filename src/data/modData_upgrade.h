#pragma once

// The upgrade of a data file written by an older version of the program, the default
// label templates, and the fresh data file delivered with the program (ZuqData.upg).

#include "platform/db/dao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace modData {

// Brings the file open in modMain::gDatabase from the version in modMain::gDataVersion
// ("1.0.0" for a file of the oldest tables) to the current structure and content. Runs
// only while no other station has the file open: it reopens the file exclusively for
// the run (and shared again before it returns; modMain::gDatabase is then a new
// object). The file that is converted is the one that is backed up and, after a
// failure, put back: the archive file when the archive is converted. The conversion and
// the program's version in S_Param.Verze are written in one transaction: a conversion
// that stops on the way, by an error or a kill, leaves the file as it was before it.
bool ConvertDataFile(bool archive);

// The safety net of one conversion. The defaults below copy the file being converted
// into "AutZaloha" of the program folder (as "<name>.yymmddhhmmss") and into a private
// temporary folder of this run (platform::makeRunFolder with kTempCopyFolderPrefix, so
// that a start after a killed conversion removes it); the restore copies the temporary
// copy back while nobody has the file open and reopens it into modMain::gDatabase. A
// failure that the transaction's rollback undid whole needs no restore. Start-up may
// put its own in place.
struct ConversionCare {
    std::function<bool(const QString &dataFile)> backup;
    std::function<bool(const QString &dataFile)> restore;
    std::function<void()> deleteTempCopy;
};
ConversionCare &conversionCare();
inline constexpr char kTempCopyFolderPrefix[] = "zuq-upgrade-";
bool BackupBeforeConversion(const QString &dataFile);
bool RestoreAfterFailedConversion(const QString &dataFile);
void DeleteTempDataCopy();
// The temporary copy of the running conversion; empty when there is none.
QString TempDataCopyPath();

// The default label template of a layout position 0 to 9 into S_Stitky; any other
// number inserts nothing. Errors reach the caller.
void InsertStitku(platform::db::Database &db, qint16 position);
void InsertStitku(qint16 position);  // on modMain::gDatabase

// Creates a new data file at `path` (which must not exist) with the current schema and
// every default row of the version steps, as a file upgraded from "1.0.0", and then the
// rows a new firm needs: the one S_Param row at the program's version, the VAT rates in
// force and the currencies Kč (the domestic one), EUR and USD. Raises VbError / DbError on failure.
void BuildFreshDataFile(const QString &path);
// Brings a database to the current structure by the steps from "1.0.0" without any
// window, message or setting outside the file (the path of the fresh file and of a new
// archive file built silently).
void BuildFromEmpty(platform::db::Database &db);

// The rows that BuildFreshDataFile adds after the steps, as (table, key condition).
struct SeededRow {
    QString table;
    QString condition;  // Jet SQL condition selecting the row
};
const std::vector<SeededRow> &seededRows();

namespace testing {
// Called before every statement that the conversion executes, with the threshold of the
// running step ("" outside the steps) and the statement; a test may throw from it.
void setStatementHook(std::function<void(const QString &threshold, const QString &sql)> hook);
} // namespace testing

} // namespace modData
