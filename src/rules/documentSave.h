#pragma once

// What the invoice save and the order save write the same way: the value forms of
// their statements, the VAT rates of a year as numbers, and the statements
// that store a document's lines.

#include <QString>
#include <vector>

namespace platform::db {
class Database;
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

// The working table of a line rewrite: the prefix, the user's suffix and the station,
// so that one login on two stations never rebuilds the same table.
QString WorkTable(const QString &prefix);

// Stores a document's lines in `table` inside the save's transaction: a stored
// document's old lines are deleted first, all at once, so that a failure takes them
// back with the rest; then one insert a line, its statement built in one buffer that
// every line reuses.
class LineWriter {
public:
    // `columns`: the columns after Inter, comma-separated; Inter is `key` on every line.
    LineWriter(platform::db::Database &db, const QString &table, const QString &columns, qint64 key, bool stored);
    // The line's next value, in the columns' order: a literal as it stands, or a cell
    // written as Text, LongText or Number write it.
    void add(const QString &literal);
    void text(const QString &cell);
    void longText(const QString &cell);
    void number(const QString &cell);
    // Runs the line's insert and starts the next line.
    void store();

private:
    platform::db::Database &db_;
    QString head_;
    QString sql_;
};

} // namespace documentSave
