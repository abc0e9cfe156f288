#include "common/gridexport.h"
#include "common/modMain.h"
#include "program_folder.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace gridexport;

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

QByteArray unzipPart(const QString &xlsx, const QString &part)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, part});
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

// OOXML writes control characters as _xHHHH_.
QString unescapeOoxml(QString s)
{
    static const QRegularExpression esc(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QRegularExpressionMatch m;
    while ((m = esc.match(s)).hasMatch())
        s.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
    return s;
}

// The cells of the first sheet by their names ("A1"), with shared strings resolved.
QMap<QString, QString> readCells(const QString &xlsx)
{
    QStringList shared;
    {
        QXmlStreamReader x(unzipPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                current += unescapeOoxml(x.readElementText());
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                shared << current;
                inSi = false;
            }
        }
    }
    QMap<QString, QString> cells;
    QXmlStreamReader x(unzipPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("f")) {
            cells.insert(ref, QStringLiteral("FORMULA:") + x.readElementText());
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            cells.insert(ref, type == QLatin1String("s") ? shared.value(v.toInt()) : v);
        }
    }
    return cells;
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
        {"A6", "2024001"}, {"B6", "05.03.2024"}, {"C6", "Novák; syn"},
        {"A7", "2024002"}, {"B7", "06.03.2024"}, {"C7", "Řádek\r\ndruhý\tzde"},
        {"A8", "=1+1"}, {"B8", "07.03.2024"}, {"C8", "Žlutá"},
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
