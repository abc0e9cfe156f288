#include "gridexport.h"

#include "modMain.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <xlsxwriter.h>

namespace gridexport {

namespace {

bool stopNow(const Progress &p) { return p.stopRequested && p.stopRequested(); }

void reportRow(const Progress &p, int row, int rows)
{
    if (p.rowWritten)
        p.rowWritten(row, rows);
}

QString cleanCell(QString s)
{
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    s.remove(QLatin1Char('\t'));
    s.replace(QLatin1Char(';'), QLatin1Char(','));
    return s;
}

QString csvHeader(const QString &h)
{
    if (!h.contains(QLatin1Char(';')) && !h.contains(QLatin1Char('"')))
        return h;
    QString q = h;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

struct WorkbookCloser {
    void operator()(lxw_workbook *wb) const { workbook_close(wb); }
};

QString lxwError(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

} // namespace

std::vector<int> exportedColumns(const Source &grid)
{
    std::vector<int> cols;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.columnWidth(c) != 0 && !grid.text(0, c).trimmed().isEmpty())
            cols.push_back(c);
    return cols;
}

Result writeText(const Source &grid, const QString &path, QChar separator, const Progress &progress)
{
    Result r;
    if (QFile::exists(path)) {
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        if (!QFile::remove(path))
            return {Outcome::Failed, QFile(path).errorString()};
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {Outcome::Failed, f.errorString()};
    const std::vector<int> cols = exportedColumns(grid);
    const bool csv = separator == QLatin1Char(';');

    QStringList header;
    for (int c : cols)
        header << (csv ? csvHeader(grid.text(0, c)) : grid.text(0, c));
    const auto writeLine = [&f](const QString &line) {
        return f.write(modMain::ToWindows1250(line + QStringLiteral("\r\n"))) >= 0;
    };
    if (!writeLine(header.join(separator)))
        return {Outcome::Failed, f.errorString()};

    const int rows = grid.rowCount();
    for (int row = 1; row < rows; ++row) {
        QStringList cells;
        for (int c : cols)
            cells << cleanCell(grid.text(row, c));
        if (!writeLine(cells.join(separator)))
            return {Outcome::Failed, f.errorString()};
        if (stopNow(progress))
            return {Outcome::Stopped, {}};
        reportRow(progress, row, rows);
    }
    if (!f.flush())
        return {Outcome::Failed, f.errorString()};
    return r;
}

Result writeSpreadsheet(const Source &grid, const QString &path, SheetStyle style, const Progress &progress)
{
    const std::vector<int> cols = exportedColumns(grid);
    if (cols.empty())
        return {Outcome::Failed, QStringLiteral("Přehled nemá žádný sloupec k exportu.")};
    if (cols.size() > 16384)
        return {Outcome::Failed, lxwError(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)};

    QFile::remove(path);
    std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new(path.toUtf8().constData()));
    if (!wb)
        return {Outcome::Failed, QStringLiteral("Soubor nelze vytvořit: ") + path};
    // The sheet's name is the overview's title as far as a sheet name may carry it.
    QString sheetName = grid.caption();
    for (QChar bad : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char(':'), QLatin1Char('*'), QLatin1Char('?'),
                      QLatin1Char('/'), QLatin1Char('\\')})
        sheetName.replace(bad, QLatin1Char(' '));
    sheetName = sheetName.trimmed().left(31);
    if (sheetName.startsWith(QLatin1Char('\'')) || sheetName.endsWith(QLatin1Char('\'')))
        sheetName = sheetName.remove(QLatin1Char('\'')).trimmed();
    lxw_worksheet *ws = workbook_add_worksheet(wb.get(), sheetName.isEmpty() ? nullptr : sheetName.toUtf8().constData());
    if (!ws)
        ws = workbook_add_worksheet(wb.get(), nullptr);

    lxw_format *title = workbook_add_format(wb.get());
    format_set_font_size(title, 14);
    format_set_bold(title);
    format_set_align(title, LXW_ALIGN_LEFT);
    lxw_format *head = workbook_add_format(wb.get());
    format_set_font_size(head, 10);
    format_set_bold(head);
    format_set_bg_color(head, (200 << 16) | (200 << 8) | 200);
    format_set_pattern(head, LXW_PATTERN_SOLID);

    const auto utf8 = [](const QString &s) { return s.toUtf8(); };
    const lxw_col_t lastCol = lxw_col_t(cols.size() - 1);
    lxw_error e = cols.size() > 1
                      ? worksheet_merge_range(ws, 0, 0, 0, lastCol, utf8(grid.caption()).constData(), title)
                      : worksheet_write_string(ws, 0, 0, utf8(grid.caption()).constData(), title);
    if (e != LXW_NO_ERROR)
        return {Outcome::Failed, lxwError(e)};

    std::vector<int> longest(cols.size(), 0);
    for (size_t n = 0; n < cols.size(); ++n) {
        const QString h = grid.text(0, cols[n]);
        e = worksheet_write_string(ws, 4, lxw_col_t(n), utf8(h).constData(), head);
        if (e != LXW_NO_ERROR)
            return {Outcome::Failed, lxwError(e)};
        longest[n] = int(h.size());
        if (style == SheetStyle::Excel)
            worksheet_set_column(ws, lxw_col_t(n), lxw_col_t(n), double(grid.columnWidth(cols[n]) / 80), nullptr);
    }

    const int rows = grid.rowCount();
    if (rows - 1 > int(LXW_ROW_MAX) - 6)
        return {Outcome::Failed, lxwError(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)};
    for (int row = 1; row < rows; ++row) {
        for (size_t n = 0; n < cols.size(); ++n) {
            const QString cell = grid.text(row, cols[n]);
            longest[n] = std::max(longest[n], int(cell.size()));
            // Every cell is a text: a leading "=" never makes a formula.
            e = worksheet_write_string(ws, lxw_row_t(row + 4), lxw_col_t(n), utf8(cell).constData(), nullptr);
            if (e != LXW_NO_ERROR)
                return {Outcome::Failed, lxwError(e)};
        }
        if (stopNow(progress))
            return {Outcome::Stopped, {}};
        reportRow(progress, row, rows);
    }

    if (style == SheetStyle::Excel) {
        worksheet_set_zoom(ws, 75);
        worksheet_freeze_panes(ws, 5, 0);
        worksheet_set_selection(ws, 5, 0, 5, 0);
    } else {
        // The widest text of each column, as Calc's optimal width gives it.
        for (size_t n = 0; n < cols.size(); ++n)
            worksheet_set_column(ws, lxw_col_t(n), lxw_col_t(n), std::min(255.0, longest[n] * 1.1 + 1), nullptr);
    }
    e = workbook_close(wb.release());
    if (e != LXW_NO_ERROR)
        return {Outcome::Failed, lxwError(e)};
    return {};
}

} // namespace gridexport

QString modMain::ColumnLetter(int column)
{
    const int m = column - 1, q = m / 26, s = m % 26;
    const QChar last(QLatin1Char(char('A' + s)));
    return q == 0 ? QString(last) : QString(QLatin1Char(char('A' + q - 1))) + last;
}
