#pragma once

// The change-history overview without its window: its columns, the list statement of
// a selection with its caption, the search in the descriptions and the grid texts of
// a history row.

#include <QString>
#include <QStringList>

namespace platform::db {
class Recordset;
}

namespace modHistorieZmen {

inline constexpr int kColumns = 5;
inline constexpr int kInterColumn = 4;

struct Column {
    QString header;  // Czech base text; empty for the hidden Inter
    QString source;  // the column sorted and filtered; empty: none
    QString srcPol;  // the sort dialog's name
    int width = 0;   // twips
};
const Column &ColumnAt(int column);

// The default order of the list.
QString DefaultOrder();

// What the list shows: the column filter and the search, each with its wording.
struct Selection {
    QString cSelect, cFrom, cFilter, cSearch, cOrder;
    QString cFilterCaption, cSearchCaption;
    bool bOrderAscending = true;
    int nOrderColumn = 0;
};

// The list statement; an empty order becomes the default (column 0, ascending).
// caption receives the text for lblVyber.
QString BuildSelect(Selection &s, QString *caption = nullptr);

// Whether the list would have a row with this column filter beside the search in
// force: one row at most, in no order.
QString ProbeSql(const Selection &s, const QString &filter);

// The search for a text in the descriptions: the test whether a row matches, the
// condition that lists every event of each matched document, and its wording.
QString SearchTestSql(const QString &text);
QString SearchCondition(const QString &text);
QString SearchCaption(const QString &text);

// Reads the rows of a recordset as the five cell texts of the grid.
class RowReader {
public:
    explicit RowReader(platform::db::Recordset &rs);
    QStringList cells();
    // One of them alone, reading only the field its column shows.
    QString cell(int column);
    // The Inter cell alone.
    QString key();

private:
    platform::db::Recordset &rs_;
    int inter_, login_, datum_, cas_, popis_;
};

} // namespace modHistorieZmen
