#pragma once

// The export of an overview's grid to a TXT or CSV file (Windows-1250, CR LF) or to
// a spreadsheet (.xlsx, for both the "Excel" and the "Calc" export). The window
// frmStatus drives these with its progress bar and Stop button; they need no window.

#include <QDate>
#include <QTime>
#include <QString>
#include <functional>
#include <vector>

namespace gridexport {

// What the export reads of a grid: row 0 holds the headers, rows 1 to the last the
// records as displayed; a column of width 0 is hidden.
class Source {
public:
    virtual ~Source() = default;
    virtual QString caption() const = 0;  // the overview's title
    virtual int columnCount() const = 0;
    virtual int rowCount() const = 0;     // the header row included
    virtual int columnWidth(int col) const = 0;  // twips
    virtual QString text(int row, int col) const = 0;
};

// Called after each record row; the export stops when stopRequested() answers true
// right after the next row has been written.
struct Progress {
    std::function<void(int row, int rowCount)> rowWritten;
    std::function<bool()> stopRequested;
};

enum class Outcome { Completed, Stopped, Failed };

struct Result {
    Outcome outcome = Outcome::Completed;
    QString error;  // the failure's own description
    bool begun = true;  // the file was made: a text file stands as far as it was written
};

enum class SheetStyle { Excel, Calc };

// A grid cell's text as a spreadsheet cell: a number as the grid writes one (digits,
// in groups of three or not, with the regional decimal comma; no leading zero and at
// most 15 digits, so that codes such as 00123 stay texts), a date d.m.yyyy with an
// optional time h:mm or h:mm:ss, or else a text.
struct SheetCell {
    enum Kind { Text, Number, Date } kind = Text;
    double number = 0;
    QDate date;
    QTime time;
    int decimals = 0;       // digits after the decimal comma
    bool grouped = false;   // written with thousands separators
    bool withTime = false;
    bool withSeconds = false;
};
SheetCell readSheetCell(const QString &text);

// The exported columns: shown, with a header that is not blank, left to right.
std::vector<int> exportedColumns(const Source &grid);

// A text file: the header line as it stands (a CSV header holding ";" or a quote is
// quoted), then one line per record with CR, LF and TAB removed and ";" turned into
// ",". An existing file is replaced.
Result writeText(const Source &grid, const QString &path, QChar separator, const Progress &progress = {});

// A workbook: the title merged over row 1, the headers in row 5, the records from
// row 6, numbers and dates as such (readSheetCell), every other cell as a text, never
// a formula. Its numbers are written with a decimal point whatever the locale. The
// writer's temporary files lie beside it, and it is read back: a part cut short by a
// full disk fails the export with the reason.
Result writeSpreadsheet(const Source &grid, const QString &path, SheetStyle style, const Progress &progress = {});

} // namespace gridexport
