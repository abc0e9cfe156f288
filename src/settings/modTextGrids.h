#pragma once

// The three grid editors of printed texts (S_LokalizacePrn), program texts
// (S_LokalizaceApp) and item templates (F_Polozky) without a window: their columns,
// the rows as the grid shows them, the cell commits and the save.

#include <QString>
#include <QStringList>
#include <vector>

namespace platform::db {
class Database;
class Workspace;
}

namespace modTextGrids {

enum class GridKind { PrintTexts, AppTexts, ItemTemplates };

struct GridColumn {
    const char *caption;
    int width;
    bool right;     // aligned right
    int maxLength;  // of the cell editor
};
std::vector<GridColumn> Columns(GridKind kind);

// The status of a grid row: as stored, new (and every loaded item template), edited,
// deleted.
namespace RowStatus {
inline constexpr const char *Stored = "X";
inline constexpr const char *New = "N";
inline constexpr const char *Updated = "U";
inline constexpr const char *Deleted = "D";
}

// A grid row: the cells in column order and its RowStatus.
// A row also knows whether the table holds it, so that deleting a row added since
// never deletes a stored one of the same base text.
struct GridRow {
    QStringList cells;
    QString status;
    bool stored = false;
};
// The table's rows in name order, blanks around the texts removed; the quantity and
// the price of item templates in their number patterns.
std::vector<GridRow> ReadRows(platform::db::Database &db, GridKind kind);

// A cell as the editor commits it: item templates' quantity and price read from the
// front of the text (a decimal comma as the point) in their patterns, others as typed.
QString CommittedCell(GridKind kind, int col, const QString &text);
// The base text asked for a new printed text: without surrounding blanks, at most 150
// characters.
QString NewBaseText(const QString &answer);
// The cells of a new row.
QStringList NewRowCells(GridKind kind, const QString &baseText);

// Writes the rows in one transaction of ws, with fail-on-error: printed texts row by row
// by status, the other two tables rewritten from every row not deleted. A refused row
// rolls everything back; failedRow then holds its index and the engine's text reaches the
// caller. Printed texts' rows are "X" after a save that went through.
struct SaveFailure {
    int row = -1;
    QString description;
};
bool SaveRows(platform::db::Database &db, platform::db::Workspace &ws, GridKind kind, std::vector<GridRow> &rows,
              SaveFailure &failure);

} // namespace modTextGrids
