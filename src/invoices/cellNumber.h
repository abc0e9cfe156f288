#pragma once

// Numbers typed into the cells of the invoice's item grid.

#include <QString>

namespace cellNumber {

// A quantity or price text as a number: blanks dropped, a comma read as the point, so
// "1 234,50" is 1234.5 everywhere it is used. Raises what ToSqlLiteral raises for a text
// that is no number.
double Read(const QString &text);

// The same read the general way always (the text as a numeric SQL literal, then its
// leading number), which Read gives for every text.
double ReadTheGeneralWay(const QString &text);

} // namespace cellNumber
