#pragma once

// The archive of old documents: invoices, orders and jobs older than a number of
// months move, head and lines, from ZuqData.mdb into ZuqDataArchiv.mdb (the same
// schema) and come back on request. Each phase of a move runs in one transaction of a
// workspace that holds both files, so a document is never in both or in neither.

#include "platform/db/dao.h"

#include <QDate>
#include <QString>
#include <functional>

namespace modMain {

QString ArchiveFilePath();

// Copies the current row of `row` (a row of `table` read from `source`) into the same
// table of `target`, by position, values exactly as they are. A row of the target with
// the same key is replaced. With removeFromSource the row leaves the source once its
// copy is written. Returns the number of rows written (1). Errors reach the caller.
long CopyTableRow(platform::db::Database &source, platform::db::Database &target, platform::db::Recordset &row,
                  const QString &table, bool removeFromSource, const QString &key1 = {}, const QString &key2 = {},
                  const QString &key3 = {});

// The data version of an archive as modData::ReadDataVersion reads it (a version taken
// from the tables is logged); an archive whose tables match no version throws, naming it.
QString ArchiveDataVersion(platform::db::Database &archive);
// Documents dated before this day move: today minus ArchivacePlatnost months (13 when
// the value cannot be read).
QDate ArchiveCutOffDate();

// What the archiving tells the user while it runs: the translated text of each step,
// and its end (before a message, and when done). The caller shows it in its wait
// window; without one the archiving runs unseen.
struct ArchiveProgress {
    std::function<void(const QString &text)> step;
    std::function<void()> done;
};
void ArchiveOldDocuments(const ArchiveProgress &progress = {});
// Moves the heads of `heads` (of the archive view's working copy, from the current
// position on) and their lines back into the main data file. kind "f_vyfa" or "f_obja".
void RestoreFromArchive(const QString &kind, platform::db::Recordset &heads);

// The edits that the archive view refuses: true (after the message) while the
// archive is shown. Windows that write stored documents, settings or code lists ask
// it before they write.
bool RefuseInArchive(const QString &title);

} // namespace modMain
