#pragma once

// The exchange-rate table F_Kurzy as its editor shows and writes it: the cell texts
// of a typed entry, and the save of the edited rows.

#include <QString>
#include <vector>

namespace modKurzovniListek {

// The grid's columns.
enum Column { colInter = 0, colDatum, colDatumDo, colZeme, colMena, colMnozstvi, colKod, colKurz, colState, colCount };

// What a cell shows for what was typed into it: dates as "dd.mm.yyyy" (empty when
// unreadable), the amount as a whole number, the rate with six decimals (1 for 0),
// any other column the text as typed.
QString CellText(int col, const QString &typed);

// One grid row: the cells of the columns above.
struct RateRow {
    QString cells[colCount];
    const QString &operator[](int c) const { return cells[c]; }
    QString &operator[](int c) { return cells[c]; }
};

// Why the rows cannot be saved, or an empty text: a kept row with a currency code
// and the rate 0.
QString CheckRates(const std::vector<RateRow> &rows);

// Writes every row by its state ("N" inserted, "U" rewritten, "D" deleted by its
// Inter, "X" nothing) in one transaction; a refused statement writes nothing and
// shows the engine's text under the title.
bool SaveRates(const std::vector<RateRow> &rows, const QString &title);

} // namespace modKurzovniListek
