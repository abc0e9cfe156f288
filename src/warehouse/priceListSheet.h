#pragma once

// The first worksheet of an import file, columns A to H from row 1 down to the first
// row whose A is empty. The kind of file is told by its first bytes, not its name: a
// zip (PK) is read as .xlsx with QXmlStreamReader over the system's minizip (the one
// libxlsxwriter itself links), a compound document (D0 CF 11 E0) as .xls with the
// program's own reader (xlsReader.h).
//
// The file comes from outside and may be damaged or made to harm: whatever its bytes,
// a reader gives the sheet or a Czech reason, within bounded memory. An .xlsx member
// is inflated piece by piece and may unpack to 64 MB at most; the texts kept from the
// workbook may take 48 MB; a cell holds 32,767 characters at most, as in Excel; a
// reference lies within the format's columns A to XFD.
//
// What the readers were found to do (tried on files made for it):
// - .xlsx: shared strings are optional (a sheet of inline strings has none); a formula
//   cell gives its stored result; a cell of the error kind ("e") is an error value;
//   dates are numbers, as the sheet stores them; a zip that is broken, encrypted or
//   lacks the workbook, its relations or the first sheet does not open.
// - .xls: see xlsReader.h.

#include <QIODevice>
#include <QString>
#include <QStringList>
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
inline constexpr int kMaxCellText = 32767;
inline constexpr int kMaxColumns = 16384;  // A to XFD

// What the texts kept from one workbook may take in memory together.
class TextBudget {
public:
    void take(const QString &text);  // refuses the workbook past the limit

private:
    static constexpr qint64 kLimit = qint64(48) << 20;
    qint64 used_ = 0;
};

Sheet ReadSheet(const QString &path);

// The refusal of a sheet with more filled rows.
QString TooManyRowsText();
// The refusal of a file whose reading ran out of memory.
QString OutOfMemoryText();

// The two XML parts of an .xlsx sheet, read as the import reads them once they are out
// of the zip: the shared strings, and the rows of the sheet (status left to the
// caller). Each gives the reason it refused the part, empty when it read it.
QString ReadSharedStrings(QIODevice &in, QStringList &shared, TextBudget &budget);
QString ReadSheetRows(QIODevice &in, const QStringList &shared, TextBudget &budget, Sheet &sheet);

} // namespace pricelistimport
