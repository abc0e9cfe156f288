#pragma once

// The first worksheet of an import file, columns A to H from row 1 down to the first
// row whose A is empty. The kind of file is told by its first bytes, not its name: a
// zip (PK) is read as .xlsx with QXmlStreamReader over zipreader (QuaZip cannot be in
// one program with libxlsxwriter: both bring minizip's functions under the same
// names, and the export's workbook then crashes), a compound document
// (D0 CF 11 E0) as .xls with the program's own reader (xlsReader.h).
//
// What the readers were found to do (tried on files made for it):
// - .xlsx: shared strings are optional (a sheet of inline strings has none); a formula
//   cell gives its stored result; a cell of the error kind ("e") is an error value;
//   dates are numbers, as the sheet stores them; a zip that is broken, encrypted or
//   lacks the workbook, its relations or the first sheet does not open.
// - .xls: see xlsReader.h.

#include <QString>
#include <array>
#include <vector>

namespace pricelistimport {

struct Cell {
    enum Kind { Empty, Number, Text, Boolean, Error } kind = Empty;
    double number = 0;  // Number, Boolean (-1 or 0)
    QString text;       // Text
};
using SheetRow = std::array<Cell, 8>;

struct Sheet {
    enum Status { Read, OpenFailed, ReadFailed } status = OpenFailed;
    QString error;
    std::vector<SheetRow> rows;
};

// The filled rows at most: row numbers of one document's lines.
inline constexpr int kMaxRows = 32766;

Sheet ReadSheet(const QString &path);

// The refusal of a sheet with more filled rows.
QString TooManyRowsText();

} // namespace pricelistimport
