#include "common/gridexport.h"
#include "common/modMain.h"
#include "c_locale.h"
#include "program_folder.h"
#include "small_disk.h"
#include "xlsx_cells.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cstdio>
#include <gtest/gtest.h>

using namespace gridexport;
using testsupport::readCells;
using testsupport::unzipPart;

namespace {

class TableGrid : public Source {
public:
    TableGrid(QString caption, std::vector<int> widths, std::vector<QStringList> rows)
        : caption_(std::move(caption)), widths_(std::move(widths)), rows_(std::move(rows)) {}
    QString caption() const override { return caption_; }
    int columnCount() const override { return int(widths_.size()); }
    int rowCount() const override { return int(rows_.size()); }
    int columnWidth(int col) const override { return widths_[size_t(col)]; }
    QString text(int row, int col) const override { return rows_[size_t(row)].value(col); }

private:
    QString caption_;
    std::vector<int> widths_;
    std::vector<QStringList> rows_;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TableGrid sampleGrid()
{
    return TableGrid(QStringLiteral("Přehled faktur"), {1200, 0, 800, 1600, 900},
                     {
                         {"Číslo", "Skryté", "Datum", "Odběratel; firma", "  "},
                         {"2024001", "x", "05.03.2024", "Novák; syn", "a"},
                         {"2024002", "y", "06.03.2024", "Řádek\r\ndruhý\tzde", "b"},
                         {"=1+1", "z", "07.03.2024", "Žlutá", "c"},
                     });
}

// Amounts, codes and dates as an invoice overview shows them.
TableGrid amountsGrid()
{
    return TableGrid(QStringLiteral("Faktury"), {1200, 1500, 1100, 900},
                     {
                         {"Číslo", "Vystaveno", "Kč", "IČ"},
                         {"2024001", "05.03.2024", QString::fromUtf8("1\u00a0234,50"), "00123456"},
                         {"=1+1", "5.3.2024 10:15", "-0,5", "110 00"},
                     });
}

// A date as the spreadsheet counts it: days from 30.12.1899.
QString serial(const QDate &d) { return QString::number(QDate(1899, 12, 30).daysTo(d)); }


} // namespace

TEST(ColumnLetter, OneAndTwoLetters)
{
    struct Case { int n; const char *letters; };
    const Case cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}};
    for (const Case &c : cases)
        EXPECT_EQ(modMain::ColumnLetter(c.n), c.letters) << c.n;
}

TEST(GridExport, OnlyShownColumnsWithAHeader)
{
    const TableGrid g = sampleGrid();
    EXPECT_EQ(exportedColumns(g), (std::vector<int>{0, 2, 3}));
}

using GridExportFiles = testsupport::ProgramFolderTest;

TEST_F(GridExportFiles, TextAndCsvFilesInWindows1250)
{
    const TableGrid g = sampleGrid();
    const QString txt = folder().file(QStringLiteral("export.txt"));
    const QString csv = folder().file(QStringLiteral("export.csv"));
    folder().write(QStringLiteral("export.txt"), QByteArray(5000, 'x'));  // replaced, not appended to
    ASSERT_EQ(writeText(g, txt, QLatin1Char('\t')).outcome, Outcome::Completed);
    ASSERT_EQ(writeText(g, csv, QLatin1Char(';')).outcome, Outcome::Completed);

    EXPECT_EQ(modMain::FromWindows1250(readFile(txt)),
              "Číslo\tDatum\tOdběratel; firma\r\n"
              "2024001\t05.03.2024\tNovák, syn\r\n"
              "2024002\t06.03.2024\tŘádekdruhýzde\r\n"
              "=1+1\t07.03.2024\tŽlutá\r\n");
    EXPECT_EQ(modMain::FromWindows1250(readFile(csv)),
              "Číslo;Datum;\"Odběratel; firma\"\r\n"
              "2024001;05.03.2024;Novák, syn\r\n"
              "2024002;06.03.2024;Řádekdruhýzde\r\n"
              "=1+1;07.03.2024;Žlutá\r\n");
    EXPECT_EQ(readFile(txt).left(2), QByteArray("\xc8\xed"));  // "Čí" in Windows-1250
}

TEST_F(GridExportFiles, HeaderOnlyAndStopAfterTheNextRow)
{
    const TableGrid empty(QStringLiteral("Prázdný"), {100, 100}, {{"A", "B"}});
    const QString path = folder().file(QStringLiteral("e.csv"));
    ASSERT_EQ(writeText(empty, path, QLatin1Char(';')).outcome, Outcome::Completed);
    EXPECT_EQ(readFile(path), "A;B\r\n");

    std::vector<QStringList> rows = {{"N"}};
    for (int i = 1; i <= 10; ++i)
        rows.push_back({QString::number(i)});
    const TableGrid ten(QStringLiteral("Deset"), {100}, rows);
    bool stop = false;
    std::vector<int> seen;
    Progress p;
    p.rowWritten = [&](int row, int count) {
        seen.push_back(row);
        EXPECT_EQ(count, 11);
        if (row == 3)
            stop = true;  // pressed while row 3 was being reported
    };
    p.stopRequested = [&] { return stop; };
    EXPECT_EQ(writeText(ten, path, QLatin1Char('\t'), p).outcome, Outcome::Stopped);
    EXPECT_EQ(readFile(path), "N\r\n1\r\n2\r\n3\r\n4\r\n");
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(GridExportFiles, AFileThatCannotBeWrittenFails)
{
    const TableGrid g = sampleGrid();
    const Result r = writeText(g, folder().file(QStringLiteral("no/such/folder/x.txt")), QLatin1Char('\t'));
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(GridExportFiles, SpreadsheetOpenedBackCellByCell)
{
    const TableGrid g = sampleGrid();
    const QString path = folder().file(QStringLiteral("export.xlsx"));
    ASSERT_EQ(writeSpreadsheet(g, path, SheetStyle::Excel).outcome, Outcome::Completed);
    const QMap<QString, QString> cells = readCells(path);
    const QMap<QString, QString> expected = {
        {"A1", "Přehled faktur"},
        {"A5", "Číslo"}, {"B5", "Datum"}, {"C5", "Odběratel; firma"},
        {"A6", "2024001"}, {"B6", serial({2024, 3, 5})}, {"C6", "Novák; syn"},
        {"A7", "2024002"}, {"B7", serial({2024, 3, 6})}, {"C7", "Řádek\r\ndruhý\tzde"},
        {"A8", "=1+1"}, {"B8", serial({2024, 3, 7})}, {"C8", "Žlutá"},
    };
    // Cells outside these are empty (the merged title's other cells carry no value).
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        if (!it.value().isEmpty()) {
            EXPECT_EQ(expected.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(cells.value(it.key()), it.value()) << it.key().toStdString();

    const QByteArray sheet = unzipPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A1:C1\"/>"));
    EXPECT_TRUE(sheet.contains("zoomScale=\"75\""));
    EXPECT_TRUE(sheet.contains("topLeftCell=\"A6\""));
    EXPECT_TRUE(sheet.contains("width=\"15.7109375\""));  // 1200 twips / 80 = 15 characters
}

// A long workbook written into a folder with room while the system's temporary folder
// has little (a real file system with that room): the writer's temporary files lie
// beside the workbook, and it reads back whole.
TEST_F(GridExportFiles, ALongWorkbookIsWholeWhileTheTemporaryFolderIsFull)
{
    const QString temp = folder().file(QStringLiteral("tmp"));
    testsupport::SmallDisk disk(temp);
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system: " << disk.why().toStdString();
    ASSERT_TRUE(disk.leaveRoom(64 * 1024));
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    std::vector<QStringList> rows{{"Číslo", "Název"}};
    QMap<QString, QString> expected{{"A1", "Dlouhý přehled"}, {"A5", "Číslo"}, {"B5", "Název"}};
    for (int i = 1; i <= 5000; ++i) {
        rows.push_back({QString::number(i), QStringLiteral("Položka %1").arg(i)});
        expected.insert(QStringLiteral("A%1").arg(i + 5), QString::number(i));
        expected.insert(QStringLiteral("B%1").arg(i + 5), QStringLiteral("Položka %1").arg(i));
    }
    const TableGrid g(QStringLiteral("Dlouhý přehled"), {1200, 2000}, rows);
    const QString path = folder().file(QStringLiteral("long.xlsx"));
    const Result r = writeSpreadsheet(g, path, SheetStyle::Calc);
    qputenv("TMPDIR", previous);
    EXPECT_EQ(r.outcome, Outcome::Completed) << r.error.toStdString();
    EXPECT_TRUE(readCells(path) == expected) << "the workbook is cut";
}

TEST_F(GridExportFiles, SpreadsheetTitleOver27ColumnsAndNoColumnAtAll)
{
    std::vector<int> widths(27, 500);
    QStringList header;
    for (int i = 1; i <= 27; ++i)
        header << QStringLiteral("S%1").arg(i);
    const TableGrid wide(QStringLiteral("Široký"), widths, {header});
    const QString path = folder().file(QStringLiteral("wide.xlsx"));
    ASSERT_EQ(writeSpreadsheet(wide, path, SheetStyle::Calc).outcome, Outcome::Completed);
    EXPECT_TRUE(unzipPart(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<mergeCell ref=\"A1:AA1\"/>"));
    EXPECT_EQ(readCells(path).value(QStringLiteral("AA5")), "S27");

    const TableGrid none(QStringLiteral("Nic"), {0, 100}, {{"skrytý", " "}});
    const Result r = writeSpreadsheet(none, folder().file(QStringLiteral("none.xlsx")), SheetStyle::Excel);
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(SheetCell, NumbersAndDatesAsTheGridWritesThem)
{
    using K = SheetCell::Kind;
    struct Case { const char *text; K kind; double number = 0; int decimals = 0; bool grouped = false; };
    const Case cases[] = {
        {"2024001", K::Number, 2024001, 0, false}, {"1\u00a0234,50", K::Number, 1234.5, 2, true},
        {"1 234 567", K::Number, 1234567, 0, true}, {"-0,5", K::Number, -0.5, 1, false}, {"0", K::Number, 0, 0, false},
        {"0,000000000000001", K::Number, 1e-15, 15, false},
        // Codes with leading zeros, postal codes, long account numbers and other texts.
        {"00123456", K::Text}, {"110 00", K::Text}, {"1234567890123456", K::Text}, {"12 34", K::Text},
        {"1.5", K::Text}, {"1,5 Kč", K::Text}, {"=1+1", K::Text}, {"", K::Text}, {" 5", K::Text}, {",5", K::Text},
        {"05.03.2024", K::Date}, {"5.3.2024 10:15", K::Date}, {"05.03.2024 10:15:30", K::Date},
        {"31.02.2024", K::Text}, {"30.12.1899", K::Text}, {"05.03.24", K::Text}, {"5.3.2024 25:00", K::Text},
    };
    for (const Case &c : cases) {
        const SheetCell cell = readSheetCell(QString::fromUtf8(c.text));
        EXPECT_EQ(cell.kind, c.kind) << c.text;
        if (c.kind == K::Number) {
            EXPECT_DOUBLE_EQ(cell.number, c.number) << c.text;
            EXPECT_EQ(cell.decimals, c.decimals) << c.text;
            EXPECT_EQ(cell.grouped, c.grouped) << c.text;
        }
    }
    const SheetCell stamp = readSheetCell(QStringLiteral("05.03.2024 10:15:30"));
    EXPECT_EQ(stamp.date, QDate(2024, 3, 5));
    EXPECT_EQ(stamp.time, QTime(10, 15, 30));
    EXPECT_TRUE(stamp.withSeconds);
}

// A Czech desktop's locale writes "14,7" where the file format wants 14.7: the
// exports of both styles are read back and every number in them must be plain.
TEST_F(GridExportFiles, SpreadsheetUnderACzechLocaleIsValidAndTyped)
{
    const testsupport::CLocale czech("cs_CZ.UTF-8");
    ASSERT_TRUE(czech.ok()) << "the locale cs_CZ.UTF-8 is missing: scripts/deps generates it";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 1.5);
    ASSERT_STREQ(probe, "1,5");  // the locale is in force

    for (SheetStyle style : {SheetStyle::Excel, SheetStyle::Calc}) {
        const QString path = folder().file(style == SheetStyle::Excel ? QStringLiteral("x.xlsx") : QStringLiteral("c.xlsx"));
        ASSERT_EQ(writeSpreadsheet(amountsGrid(), path, style).outcome, Outcome::Completed);
        QMap<QString, QString> types;
        const QMap<QString, QString> cells = readCells(path, &types);
        const QMap<QString, QPair<QString, QString>> expected = {
            {"A6", {"2024001", "n"}}, {"B6", {serial({2024, 3, 5}), "n"}}, {"C6", {"1234.5", "n"}}, {"D6", {"00123456", "s"}},
            {"A7", {"=1+1", "s"}}, {"B7", {QString(), "n"}}, {"C7", {"-0.5", "n"}},
            {"D7", {"110 00", "s"}},
        };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            EXPECT_EQ(types.value(it.key()), it.value().second) << it.key().toStdString();
            if (it.key() == QLatin1String("B7"))  // the date with its time of day
                EXPECT_NEAR(cells.value(it.key()).toDouble(), 45356 + (10 * 60 + 15) / 1440.0, 1e-9);
            else
                EXPECT_EQ(cells.value(it.key()), it.value().first) << it.key().toStdString();
        }

        // Every width and margin reads as a number with a decimal point.
        QXmlStreamReader x(unzipPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        QList<double> widths;
        int margins = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("col")) {
                bool ok = false;
                widths << x.attributes().value(QLatin1String("width")).toDouble(&ok);
                EXPECT_TRUE(ok) << x.attributes().value(QLatin1String("width")).toString().toStdString();
            } else if (x.name() == QLatin1String("pageMargins")) {
                for (const QXmlStreamAttribute &a : x.attributes()) {
                    bool ok = false;
                    EXPECT_GE(a.value().toDouble(&ok), 0);
                    EXPECT_TRUE(ok) << a.name().toString().toStdString() << "=" << a.value().toString().toStdString();
                    ++margins;
                }
            }
        }
        EXPECT_FALSE(x.hasError());
        EXPECT_EQ(margins, 6);
        ASSERT_EQ(widths.size(), 4);
        if (style == SheetStyle::Excel)
            EXPECT_DOUBLE_EQ(widths[0], 15.7109375);  // 1200 twips / 80 = 15 characters
        else
            EXPECT_GT(widths[1], 10);  // "5.3.2024 10:15" as Calc's optimal width gives it

        // The numbers and dates keep the look the grid gave them.
        const QByteArray styles = unzipPart(path, QStringLiteral("xl/styles.xml"));
        EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00\"")) << styles.constData();
        EXPECT_TRUE(styles.contains("formatCode=\"dd.mm.yyyy\""));
        EXPECT_TRUE(styles.contains("formatCode=\"dd.mm.yyyy h:mm\""));
    }
}
