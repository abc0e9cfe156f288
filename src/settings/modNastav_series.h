#pragma once

// The numbering series of the settings window without a window: the kinds and their
// grids, the columns of the grids, the cell values, the series and group rows in the
// user's working copies and the checks against the documents.

#include "common/gridCellEditor.h"
#include "settings/modNastav.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {
class Variant;
}

namespace modNastav {

// A document kind with series, by the index of its grid (0 issued invoices, 1 orders,
// 2 jobs, 3 received invoices).
struct SeriesKind {
    int grid;
    const char *typ;        // S_SkupinyRad.Typ
    int table;              // index of kSeriesTables
    const char *typeColumn; // TypFa or Typ
    const char *documents;  // the unnumbered documents of a series, without the name's literal
    const char *firstGroup; // the group of the main window's first-run series (Czech)
};
const SeriesKind &KindOfGrid(int grid);
// nullptr for a letter that is no kind.
const SeriesKind *KindOfTyp(const QString &typ);
QString SeriesCopyName(int grid);

enum class SeriesColumn { Name, Prefix, Number, Logo, Stamp, Type, DueDays, HandledBy, Sort, DeliveryNote, Visibility };
int SeriesColumnCount(int grid);
SeriesColumn ColumnRole(int grid, int col);
// -1 when the grid has no such column.
int ColumnOf(int grid, SeriesColumn role);
bool IsNumberColumn(SeriesColumn role);
// The text box's character limit of a column; 0 for the list and file columns.
int SeriesMaxLength(SeriesColumn role);

// The type cell of a stored code and back (every text translated).
QString TypeText(const platform::Variant &code);
QString TypeCode(const QString &text);
// The lists of the list columns; empty for the text columns. "Zboží z ceníku" only
// with stock keeping and never for received invoices.
std::vector<gridcell::CellChoice> SeriesChoices(int grid, SeriesColumn role, bool stockKeeping);
// A number cell as it is committed: "," read as ".", the leading number rounded to a
// whole number (halves away from zero), without separators.
QString WholeNumberText(const QString &text);

// The group row of a kind and name in the groups' copy.
struct SeriesGroup {
    bool commonLogo = false;  // JednotneRady
    QString prefix;           // JednotnyPrefix
    qint64 number = 0;        // JednotneCislo
    LogoStampSet logo;
};
SeriesGroup ReadSeriesGroup(platform::db::Database &db, const QString &typ, const QString &group);
// The series of a group as grid rows (cell texts in column order), by Tridit.
std::vector<QStringList> ReadSeriesRows(platform::db::Database &db, int grid, const QString &group);
// Writes the group row and replaces the group's series by the rows, in one transaction
// of ws; a failed statement leaves the copies as they were and reaches the caller.
void WriteSeriesGroup(platform::db::Database &db, platform::db::Workspace &ws, int grid, const QString &group,
                      const SeriesGroup &values, const std::vector<QStringList> &rows);

// Whether a document of the grid's kind and side uses the series and has no number yet.
bool HasUnnumberedDocument(platform::db::Database &db, int grid, const QString &series);
// Whether a series of another group of the kind has the name (letter case ignored).
bool SeriesNameInOtherGroup(platform::db::Database &db, int grid, const QString &shownGroup, const QString &name);

// ---- groups in the copy ----

// A group name as typed: without surrounding blanks, at most 50 characters.
QString GroupNameOf(const QString &answer);
QStringList ReadKindGroups(platform::db::Database &db, const QString &typ);
// Letter case ignored, as the key compares.
bool GroupExists(platform::db::Database &db, const QString &typ, const QString &name);
void InsertGroup(platform::db::Database &db, const QString &typ, const QString &name);
// The group row and its series' Skupina, in one transaction of ws.
void RenameGroup(platform::db::Database &db, platform::db::Workspace &ws, const QString &typ, const QString &from,
                 const QString &to);
// The group row and its series, in one transaction of ws.
void DeleteGroup(platform::db::Database &db, platform::db::Workspace &ws, const QString &typ, const QString &name);
// Every kind gets a group: one with neutral values for each Skupina of its series that
// no group row holds, and the first-run group for a kind with none at all.
void EnsureSeriesGroups(platform::db::Database &db);

} // namespace modNastav
