#pragma once

// The price-list overview without its window: the 28 grid columns (they follow stock
// keeping and the VAT setting of the prices), the list statement of a selection, the
// name search and the cells of a row.

#include "common/numberTexts.h"
#include "platform/db/dao.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace pricelistpre {

inline constexpr int kColumns = 28;
inline constexpr int kCodeColumn = 0;
inline constexpr int kNameColumn = 1;

struct ColumnSpec {
    QString caption;  // Czech text as the set-up writes it
    QString source;   // the M_Cenik column (aColumns(c, 0), SrcPol); empty: none
    QString kind;     // "" text, "N" number
    int width = 0;    // default width in twips
    bool rightAligned = false;
};

// The columns as stock keeping and the prices' VAT setting give them.
std::vector<ColumnSpec> Columns(bool stockKeeping, bool withVat);

struct Selection {
    QString cSelect, cFrom, cFilter, cSearch, cOrderBy;
    int nSortCol = kNameColumn;
    bool bSortAscending = true;
    QString cFilterCaption, cSearchCaption;
};
// The list statement; fills the defaults of an empty order (Ident ascending, the
// type-ahead in the name column). caption receives the text of lblVyber.
QString BuildSelect(Selection &s, QString *caption = nullptr);

// Whether the selection with `condition` in place of its filter finds a row: one row
// is enough, in no order.
QString ProbeSelect(const Selection &s, const QString &condition);

// The name search: the test statement, the condition in force and its wording.
QString SearchTestSql(const QString &text);
QString SearchCondition(const QString &text);
QString SearchCaption(const QString &text);

// The 28 cells of each record, read from the recordset's current position.
class RowReader {
public:
    explicit RowReader(platform::db::Recordset &rs);
    QStringList cells();
    // The cell of one column alone.
    QString cell(int column);

private:
    QString price(double value);

    std::vector<platform::db::Field> fields_;
    // Prices repeat over a list and their format costs more than the rest of a row:
    // each value is formatted once per fill.
    QString pattern_;
    NumberTexts prices_;
};

} // namespace pricelistpre
