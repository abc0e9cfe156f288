#pragma once

// What the invoice save and the order save write the same way: the value forms of
// their statements, the VAT rates of a year compared as numbers, and the working
// table of a line rewrite.

#include <QString>
#include <vector>

namespace platform::db {
class Database;
}
namespace platform::forms {
class FlexGrid;
}

namespace documentSave {

// A text (tabs become blanks, line breaks go), a long text (both stay), a number from
// a text (blanks go, a comma is the point, empty is 0), a date from a text (empty: no
// date), a Boolean and an integer, each as the statement takes it.
QString Text(const QString &text);
QString LongText(const QString &text);
QString Number(const QString &text);
QString Date(const QString &text);
QString Boolean(bool value);
QString Integer(qint64 value);

// The rates of the code list valid in the year, as numbers: the rows of the greatest
// year not after it.
std::vector<double> RatesOfYear(platform::db::Database &db, int year);
// The first shown item row of the grid (type column 13 blank) whose rate (column 8) is
// none of the rates, compared as numbers with an empty cell as 0; 0 when all are.
int RowWithRateOutside(const platform::forms::FlexGrid &flg, const std::vector<double> &rates);

// The working table of a line rewrite: the prefix, the user's suffix and the station,
// so that one login on two stations never rebuilds the same table.
QString WorkTable(const QString &prefix);
// The working table `work` empty, with the columns of the line table `table`: the last
// save's table emptied in place where it is still so (no schema changes, so no statement
// is prepared again), else dropped and made anew.
void EmptyWorkTable(platform::db::Database &db, const QString &work, const QString &table);

} // namespace documentSave
