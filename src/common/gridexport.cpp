#include "gridexport.h"

#include "modMain.h"
#include "platform/core/cnumeric.h"
#include "platform/core/filewrite.h"
#include "platform/core/services.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <memory>
#include <minizip/unzip.h>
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

struct ZipCloser {
    void operator()(void *zip) const { unzClose(zip); }
};

// Why `folder` could not take a file of `size` bytes: the system's reason when it has
// no such room now, else empty.
QString roomRefusal(const QString &folder, qint64 size)
{
    QTemporaryFile probe(folder + QStringLiteral("/.roomXXXXXX"));
    if (!probe.open())
        return probe.errorString();
    const int e = ::posix_fallocate(probe.handle(), 0, off_t(size));
    return e == 0 ? QString() : qt_error_string(e);
}

// Why the workbook at `path` is not whole, empty when every part of it reads to its
// end. The writer keeps each part in a temporary file until its close and takes a failed
// write there without a word, so a part can come out cut though the close succeeds.
QString notWhole(const QString &path)
{
    const std::unique_ptr<void, ZipCloser> zip(unzOpen64(QFile::encodeName(path).constData()));
    if (!zip)
        return QStringLiteral("Sešit nelze přečíst: ") + path;
    for (int rc = unzGoToFirstFile(zip.get()); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zip.get())) {
        if (rc != UNZ_OK || unzOpenCurrentFile(zip.get()) != UNZ_OK)
            return QStringLiteral("Sešit nelze přečíst: ") + path;
        // Read piece by piece: a part may be far larger than the room it takes packed.
        QXmlStreamReader xml;
        QXmlStreamReader::TokenType last = QXmlStreamReader::NoToken;
        qint64 size = 0;
        char chunk[1 << 16];
        int read;
        while ((read = unzReadCurrentFile(zip.get(), chunk, sizeof chunk)) > 0) {
            size += read;
            xml.addData(QByteArray(chunk, read));
            do
                last = xml.readNext();
            while (last != QXmlStreamReader::Invalid && last != QXmlStreamReader::EndDocument);
            if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                break;
        }
        // The close checks the part's CRC.
        if (unzCloseCurrentFile(zip.get()) != UNZ_OK || read < 0)
            return QStringLiteral("Sešit nelze přečíst: ") + path;
        if (last != QXmlStreamReader::EndDocument) {
            // The part ends where its temporary file met the end of the disk's room: the
            // disk is asked for that room again, and a little more.
            const QString why = roomRefusal(QFileInfo(path).absolutePath(), size + (qint64(1) << 16));
            return why.isEmpty() ? QStringLiteral("Sešit nebyl zapsán celý: ") + path : why + QStringLiteral(": ") + path;
        }
    }
    return {};
}

lxw_datetime toLxw(const SheetCell &c)
{
    return {c.date.year(), c.date.month(), c.date.day(), c.time.hour(), c.time.minute(), double(c.time.second())};
}

// The spreadsheet's number format that shows a cell as the grid showed it.
QByteArray numberFormatOf(const SheetCell &c)
{
    if (c.kind == SheetCell::Date)
        return c.withSeconds ? "dd.mm.yyyy h:mm:ss" : c.withTime ? "dd.mm.yyyy h:mm" : "dd.mm.yyyy";
    if (!c.grouped && c.decimals == 0)
        return {};
    QByteArray f = c.grouped ? "#,##0" : "0";
    if (c.decimals > 0)
        f += '.' + QByteArray(c.decimals, '0');
    return f;
}

} // namespace

SheetCell readSheetCell(const QString &text)
{
    SheetCell cell;
    // The pattern follows the regional separators; it is made again only when they change.
    static QString separators;
    static QRegularExpression number;
    const QString now = QString(platform::regional().thousandsSeparator()) + platform::regional().decimalSeparator();
    if (now != separators) {
        separators = now;
        number.setPattern(QStringLiteral("^(-?)(0|[1-9][0-9]{0,2}(?:(?: |%1)[0-9]{3})+|[1-9][0-9]*)(?:%2([0-9]+))?$")
                              .arg(QRegularExpression::escape(now.left(1)), QRegularExpression::escape(now.mid(1))));
    }
    QRegularExpressionMatch m = number.match(text);
    if (m.hasMatch()) {
        QString digits = m.captured(2);
        cell.grouped = digits.size() > 3 && !digits.at(digits.size() - 4).isDigit();
        static const QRegularExpression separator(QStringLiteral("[^0-9]"));
        digits.remove(separator);
        const QString fraction = m.captured(3);
        // More digits than a double keeps stay a text, as an account number must.
        if ((digits == QLatin1String("0") ? 0 : digits.size()) + fraction.size() > 15)
            return cell;
        cell.kind = SheetCell::Number;
        cell.decimals = int(fraction.size());
        cell.number = (m.captured(1) + digits + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction)).toDouble();
        return cell;
    }
    static const QRegularExpression date(
        QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})(?: ([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    m = date.match(text);
    if (m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        const bool withTime = m.capturedLength(4) > 0, withSeconds = m.capturedLength(6) > 0;
        const QTime t = withTime ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()) : QTime(0, 0);
        // A spreadsheet counts its days from 1900.
        if (d.isValid() && t.isValid() && d.year() >= 1900) {
            cell.kind = SheetCell::Date;
            cell.date = d;
            cell.time = t;
            cell.withTime = withTime;
            cell.withSeconds = withSeconds;
        }
    }
    return cell;
}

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
            return {Outcome::Failed, QFile(path).errorString(), false};
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return {Outcome::Failed, f.errorString(), false};
    const std::vector<int> cols = exportedColumns(grid);
    const bool csv = separator == QLatin1Char(';');

    QStringList header;
    for (int c : cols)
        header << (csv ? csvHeader(grid.text(0, c)) : grid.text(0, c));
    QString why;
    const auto writeLine = [&f, &why](const QString &line) {
        const QByteArray bytes = modMain::ToWindows1250(line + QStringLiteral("\r\n"));
        return platform::writeAll(f, bytes.constData(), bytes.size(), why);
    };
    if (!writeLine(header.join(separator)))
        return {Outcome::Failed, why};

    const int rows = grid.rowCount();
    for (int row = 1; row < rows; ++row) {
        QStringList cells;
        for (int c : cols)
            cells << cleanCell(grid.text(row, c));
        if (!writeLine(cells.join(separator)))
            return {Outcome::Failed, why};
        if (stopNow(progress))
            return {Outcome::Stopped, {}};
        reportRow(progress, row, rows);
    }
    return r;
}

Result writeSpreadsheet(const Source &grid, const QString &path, SheetStyle style, const Progress &progress)
{
    const std::vector<int> cols = exportedColumns(grid);
    if (cols.empty())
        return {Outcome::Failed, QStringLiteral("Přehled nemá žádný sloupec k exportu.")};
    if (cols.size() > 16384)
        return {Outcome::Failed, lxwError(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)};

    // The writer formats its numbers (widths, margins, values) with printf.
    const platform::CNumericScope decimalPoint;
    QFile::remove(path);
    // The writer's temporary files lie beside the workbook, on the disk it is written to.
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    options.tmpdir = folder.data();
    std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new_opt(path.toUtf8().constData(), &options));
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

    // One format per number form met, made as the cells need them.
    std::map<QByteArray, lxw_format *> numberFormats;
    const auto formatOf = [&](const SheetCell &c) -> lxw_format * {
        const QByteArray code = numberFormatOf(c);
        if (code.isEmpty())
            return nullptr;
        lxw_format *&f = numberFormats[code];
        if (!f) {
            f = workbook_add_format(wb.get());
            format_set_num_format(f, code.constData());
        }
        return f;
    };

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
            // A text stays a text: a leading "=" never makes a formula.
            const SheetCell value = readSheetCell(cell);
            const lxw_row_t r = lxw_row_t(row + 4);
            if (value.kind == SheetCell::Number) {
                e = worksheet_write_number(ws, r, lxw_col_t(n), value.number, formatOf(value));
            } else if (value.kind == SheetCell::Date) {
                lxw_datetime dt = toLxw(value);
                e = worksheet_write_datetime(ws, r, lxw_col_t(n), &dt, formatOf(value));
            } else {
                e = worksheet_write_string(ws, r, lxw_col_t(n), utf8(cell).constData(), nullptr);
            }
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
    // The close's failed writes leave their reason in errno, as the writer itself reads it.
    errno = 0;
    e = workbook_close(wb.release());
    if (e != LXW_NO_ERROR)
        return {Outcome::Failed, errno != 0 ? qt_error_string(errno) + QStringLiteral(": ") + path : lxwError(e)};
    const QString cut = notWhole(path);
    if (!cut.isEmpty())
        return {Outcome::Failed, cut};
    return {};
}

} // namespace gridexport

QString modMain::ColumnLetter(int column)
{
    const int m = column - 1, q = m / 26, s = m % 26;
    const QChar last(QLatin1Char(char('A' + s)));
    return q == 0 ? QString(last) : QString(QLatin1Char(char('A' + q - 1))) + last;
}
