#pragma once

// The first worksheet of an .xls workbook (BIFF8, also BIFF5), columns A to H, read from
// its compound document and its records here. FreeXL (1.0.6), tried on files made
// for it first, gave a formula cell as empty even with its stored result, an error
// value or a boolean as the integer 0 or 1, and crashed on a file with four damaged
// bytes; so it is not used. What is read:
// - numbers (NUMBER, RK, MULRK), texts (LABELSST with the shared strings, LABEL,
//   RSTRING), booleans and error values (BOOLERR);
// - a formula cell gives its stored result: a number, a text (the STRING record after
//   it), a boolean, an error value, or nothing when none is stored;
// - a date is the day number the sheet stores, as the .xlsx reader gives it;
// - a file encrypted with a password (FILEPASS) is refused; a sheet or workbook that
//   is only protected by a password reads as any other;
// - a compound document or records that do not hold together are refused with the
//   reason; BIFF5's 8-bit texts are read in the workbook's code page (1250 or Latin-1).

#include "priceListSheet.h"

namespace pricelistimport {

// The rows from row 1 down to the first whose A is empty; status and error as
// ReadSheet gives them.
Sheet ReadXls(const QString &path);

} // namespace pricelistimport
