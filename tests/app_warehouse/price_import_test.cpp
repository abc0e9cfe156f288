// The price-list import from .xlsx and .xls files made here (and broken ones), in its
// three modes, with the opening stock it posts; and the wipe of the stock and price list.

#include "ledger_rows.h"
#include "mainwin_fixture.h"

#include "rules/modMain_locks.h"
#include "warehouse/frmSkladImport.h"
#include "warehouse/frmSkladPohyby.h"
#include "warehouse/frmSkladPrijem.h"
#include "warehouse/frmSkladVydej.h"
#include "rules/modStockLedger.h"
#include "warehouse/priceListSheet.h"

#include <xlsxwriter.h>
#include <zlib.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <variant>

using stocktest::ledgerTexts;
using stocktest::rowTexts;

namespace {

// A cell of a made sheet: a text, a number or nothing.
using Value = std::variant<std::monostate, const char *, double>;
using Row = std::vector<Value>;

void writeXlsx(const QString &path, const std::vector<Row> &rows)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    workbook_add_worksheet(wb, "Druhý");
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (auto *s = std::get_if<const char *>(&rows[r][c]))
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), *s, nullptr);
            else if (auto *d = std::get_if<double>(&rows[r][c]))
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *d, nullptr);
        }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// Python's text literal of a UTF-8 text.
QByteArray pythonText(const char *s)
{
    QByteArray t(s);
    t.replace('\\', "\\\\").replace('\'', "\\'");
    return '\'' + t + '\'';
}

// The same rows as an .xls workbook made with xlwt, then `extra`: Python over `ws`, the
// first sheet, where formula(row, col, text, result) writes a formula with the result
// Excel stores with it (xlwt stores none): a number, a text, True / False, ('e', code),
// or None for no result.
void writeXlsWith(const QString &path, const std::vector<Row> &rows, const QByteArray &extra)
{
    QByteArray script = R"(import datetime, struct, sys, xlwt
from xlwt import Cell
results = {}
def stored(key):
    v = results.get(key)
    if v is None:
        return struct.pack('<6BH', 3, 0, 0, 0, 0, 0, 0xFFFF), b''
    if isinstance(v, bool):
        return struct.pack('<6BH', 1, 0, int(v), 0, 0, 0, 0xFFFF), b''
    if isinstance(v, tuple):
        return struct.pack('<6BH', 2, 0, v[1], 0, 0, 0, 0xFFFF), b''
    if isinstance(v, str):
        body = struct.pack('<HB', len(v), 1) + v.encode('utf-16-le')
        return struct.pack('<6BH', 0, 0, 0, 0, 0, 0, 0xFFFF), struct.pack('<2H', 0x0207, len(body)) + body
    return struct.pack('<d', v), b''
def biff(self):
    value, after = stored((self.rowx, self.colx))
    data = struct.pack('<3H', self.rowx, self.colx, self.xf_idx) + value + struct.pack('<HL', 0, 0) + self.frmla.rpn()
    return struct.pack('<2H', 0x0006, len(data)) + data + after
Cell.FormulaCell.get_biff_data = biff
def formula(r, c, text, result=None):
    results[(r, c)] = result
    ws.write(r, c, xlwt.Formula(text))
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('List1')
)";
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            QByteArray value;
            if (auto *s = std::get_if<const char *>(&rows[r][c]))
                value = pythonText(*s);
            else if (auto *d = std::get_if<double>(&rows[r][c]))
                value = QByteArray::number(*d, 'g', 17);
            else
                continue;
            script += "ws.write(" + QByteArray::number(qulonglong(r)) + ", " + QByteArray::number(qulonglong(c)) + ", " +
                      value + ")\n";
        }
    script += extra + "\nwb.add_sheet('Druhý').write(0, 0, 'x')\nwb.save(sys.argv[1])\n";
    // Debian's python3 with python3-xlwt, whatever python3 comes first on the path.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    ASSERT_TRUE(python.waitForFinished(30000)) << "python3-xlwt (scripts/deps) is needed";
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

void writeXls(const QString &path, const std::vector<Row> &rows) { writeXlsWith(path, rows, {}); }

// A zip of stored members, as a hand-made workbook needs it.
void writeStoredZip(const QString &path, const std::vector<std::pair<QString, QByteArray>> &members)
{
    QByteArray out, dir;
    auto u16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray &b, quint32 v) { u16(b, quint16(v & 0xFFFF)); u16(b, quint16(v >> 16)); };
    for (const auto &[name, data] : members) {
        const QByteArray n = name.toUtf8();
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
        const quint32 offset = quint32(out.size());
        out.append("PK\x03\x04", 4);
        for (quint16 v : {20, 0, 0, 0, 0})
            u16(out, v);
        u32(out, crc);
        u32(out, quint32(data.size()));
        u32(out, quint32(data.size()));
        u16(out, quint16(n.size()));
        u16(out, 0);
        out.append(n).append(data);
        dir.append("PK\x01\x02", 4);
        for (quint16 v : {20, 20, 0, 0, 0, 0})
            u16(dir, v);
        u32(dir, crc);
        u32(dir, quint32(data.size()));
        u32(dir, quint32(data.size()));
        for (quint16 v : std::initializer_list<quint16>{quint16(n.size()), 0, 0, 0, 0})
            u16(dir, v);
        u32(dir, 0);
        u32(dir, offset);
        dir.append(n);
    }
    const quint32 dirOffset = quint32(out.size());
    out.append(dir);
    out.append("PK\x05\x06", 4);
    for (quint16 v : std::initializer_list<quint16>{0, 0, quint16(members.size()), quint16(members.size())})
        u16(out, v);
    u32(out, quint32(dir.size()));
    u32(out, dirOffset);
    u16(out, 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out);
}

// A workbook written by hand: inline strings, no shared strings, any cell XML.
void writeRawXlsx(const QString &path, const QString &sheetData)
{
    writeStoredZip(path, {
        {QStringLiteral("xl/workbook.xml"),
         QByteArray("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                    "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>")},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         QByteArray("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId7\" Type=\"x\" Target=\"/xl/worksheets/data.xml\"/></Relationships>")},
        {QStringLiteral("xl/worksheets/data.xml"),
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + sheetData.toUtf8() +
             "</sheetData></worksheet>"},
    });
}

class PriceImportTest : public mainwintest::MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS) VALUES ('OLD', 'Staré', 'ks', 1, 2)"));
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS) VALUES ('K0', 'Nula', 'ks', 3, 4)"));
        exec(QStringLiteral("INSERT INTO M_SkladA (Ident, StavMJ, ZasobaMJ, ZasobaKC) VALUES ('OLD', 5, 5, 5)"));
        exec(QStringLiteral("INSERT INTO M_SkladB (Ident, Radek, ZasobaMJ) VALUES ('OLD', 1, 5)"));
        exec(QStringLiteral("INSERT INTO M_SkladB (Ident, Radek, ZasobaMJ) VALUES ('OLD', 2, 0)"));
        exec(QStringLiteral("INSERT INTO M_PohybA (Inter, Doklad, PV, Cena) VALUES (90, 4, 'I', 5)"));
        exec(QStringLiteral("INSERT INTO M_PohybB (Inter, Radek, Ident, Mnozstvi) VALUES (90, 1, 'OLD', 5)"));
        file_ = folder().file(QStringLiteral("ceník.xlsx"));
        w = new frmSkladImport;
        w->Load();
        tables_ = tableNames();
    }
    void TearDown() override
    {
        if (w)
            w->Unload();
        MainWindowTest::TearDown();
    }
    QStringList tableNames() const
    {
        QStringList names;
        for (const auto &t : modMain::gDatabase->TableDefs())
            names << t.name;
        names.sort();
        return names;
    }
    // Runs the import in the mode with Yes to its question; returns the last message.
    QString import(platform::forms::OptionButton &mode)
    {
        mode.setValue(true);
        w->txtSoubor.setText(file_);
        services.msgBoxAnswers.clear();
        services.msgBoxAnswers << platform::vbYes << platform::vbOK;
        services.msgBoxes.clear();
        w->cmdOK_Click();
        EXPECT_EQ(tableNames(), tables_);  // the working table went
        EXPECT_FALSE(w->lblStatus.Visible());
        return services.msgBoxes.empty() ? QString() : services.msgBoxes.back().text;
    }

    QString file_;
    QStringList tables_;
    QPointer<frmSkladImport> w;
};

} // namespace

TEST_F(PriceImportTest, NewItemsWithTheirOpeningStock)
{
    writeXlsx(file_, {
        {"Kód", "Název", "MJ", "Množství", "Nákup", "Cena 1", "Cena 2", "Cena 3"},
        {"A1", "Šroub O'Neil", "ks", 2.5, 123456.78, 10.0, 11.0, 12.0},
        {"OLD", "Jiné", "m", 9.0},
        {"B2", {}, {}, {}, 4.0},
        {"12.05.2019", "Datum jako kód", "ks", 0.0, 1.0},
        {},
        {"Z9", "Pod mezerou", "ks", 1.0},
    });
    EXPECT_EQ(import(w->optNove), QStringLiteral("Importováno 5 záznamů."));
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Naimportovat pouze nové položky ze souboru?"));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Ident, Nazev, MJ, CenaN, CenaS, CenaS2, CenaS3 FROM M_Cenik ORDER BY Ident")),
              (QStringList{"12.05.2019 Datum jako kód ks 1 0 0 0", "A1 Šroub O'Neil ks 123456,78 10 11 12", "B2   4 0 0 0",
                           "K0 Nula ks 3 4  ", "OLD Staré ks 1 2  "}));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from M_Cenik where Typ is not null")), QStringLiteral("0"));
    // One document "I" after the highest, its lines in sheet order, lot 1 each.
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Doklad, PV, ICO, Faktura, Cena, Pozn FROM M_PohybA WHERE Inter<>90")),
              QStringList{"5 I   308641,95 Import položek"});
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT B.Radek, B.Ident, B.Mnozstvi, B.MJ, B.Cena, B.RadekSkladu FROM M_PohybB B "
                                      "WHERE B.Inter<>90 ORDER BY B.Radek")),
              (QStringList{"1 A1 2,5 ks 123456,78 1", "2 B2 0  4 1", "3 12.05.2019 0 ks 1 1"}));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Ident, StavMJ, PrijemMJ, ZasobaMJ, StavKC, ZasobaKC, CenaPr, ZbyvaVydatMJ, "
                                      "Inventura, Prijem FROM M_SkladA WHERE Ident='A1'")),
              QStringList{"A1 2,5 0 2,5 308641,95 308641,95 123456,78 0 16.12.2026 "});
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Ident, Radek, StavMJ, ZasobaMJ, ZasobaKC, Cena FROM M_SkladB WHERE Ident='B2'")),
              QStringList{"B2 1 0 0 0 4"});

    // Every code there already: nothing new, and no document.
    const QStringList before = ledgerTexts({"M_Cenik"});
    EXPECT_EQ(import(w->optNove), QStringLiteral("Import neobsahuje žádné nové položky."));
    EXPECT_EQ(ledgerTexts({"M_Cenik"}), before);
}

TEST_F(PriceImportTest, ReadingErrorsChangeNothing)
{
    const QStringList before = ledgerTexts({"M_Cenik", "M_Inventura"});
    struct Case { std::vector<Row> rows; const char *message; };
    const Case cases[] = {
        {{{"A", "a", "ks", 1.0}, {"B", "b", "ks", 1.0}, {"C", "c", "ks", 1.0}, {"D", "d", "ks", 1.0},
          {"E", "e", "ks", "pět"}},
         "Během importu došlo k chybě: \r\nNeshoda typů - D5"},
        {{{"A", "a", "ks", 1.0}, {"B", "b"}, {"a", "dvakrát"}},
         "Během importu došlo k chybě: \r\nKód položky 'a' je v souboru uveden vícekrát (řádky 1, 3)."},
        {{{"KOD-DELSI-NEZ-DVACET-ZNAKU", "x"}}, nullptr},
    };
    for (auto write : {writeXlsx, writeXls})
        for (const Case &c : cases) {
            write(file_, c.rows);
            const QString m = import(w->optVsechnySmazat);
            if (c.message)
                EXPECT_EQ(m, QString::fromUtf8(c.message));
            else
                EXPECT_TRUE(m.startsWith(QStringLiteral("Během importu došlo k chybě: \r\n"))) << m.toStdString();
            EXPECT_EQ(ledgerTexts({"M_Cenik", "M_Inventura"}), before);
        }
    // An empty A1: nothing to import, in either wording.
    writeXlsx(file_, {{{}, "bez kódu", "ks", 1.0}, {"A", "a"}});
    EXPECT_EQ(import(w->optVsechnySmazat), QStringLiteral("Import neobsahuje žádné položky."));
    EXPECT_EQ(ledgerTexts({"M_Cenik", "M_Inventura"}), before);

    // An error value in A of a hand-made sheet (inline strings, no shared strings).
    writeRawXlsx(file_, QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>X</t></is></c>"
                                       "<c r=\"D1\"><f>0.5*3</f><v>1.5</v></c><c r=\"E1\" t=\"str\"><f>\"7\"</f><v>7</v></c></row>"
                                       "<row r=\"2\"><c r=\"A2\" t=\"e\"><v>#N/A</v></c></row>"));
    // Formulas give their stored results; the error value is a kind of its own.
    const pricelistimport::Sheet sheet = pricelistimport::ReadSheet(file_);
    ASSERT_EQ(sheet.status, pricelistimport::Sheet::Read);
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0][3].number, 1.5);
    EXPECT_EQ(sheet.rows[0][4].text, QStringLiteral("7"));
    EXPECT_EQ(sheet.rows[1][0].kind, pricelistimport::Cell::Error);
    EXPECT_EQ(import(w->optNove),
              QStringLiteral("Během importu došlo k chybě: \r\nData nelze konvertovat do SQL ( VarType=10 ) - A2"));
    EXPECT_EQ(ledgerTexts({"M_Cenik", "M_Inventura"}), before);
}

TEST_F(PriceImportTest, XlsCellsAsTheSheetStoresThem)
{
    file_ = folder().file(QStringLiteral("ceník.xls"));
    // Formulas with their stored results, a date with its time, booleans; the sheet
    // and the workbook protected by a password (not encrypted: they read).
    writeXlsWith(file_,
                 {
                     {"Kód", "Název", "MJ", "Množství", "Nákup", "Cena 1", "Cena 2", "Cena 3"},
                     {"A1", "Šroub O'Neil", "ks", 2.5, 123456.78},
                     {{}, "Kód ze vzorce", {}, 1.0},
                     {"D4", "Datum"},
                 },
                 "formula(1, 5, 'E2*2', 246913.56)\n"
                 "formula(1, 6, 'F2+1')\n"
                 "formula(2, 0, '\"K\"&\"3\"', 'K3')\n"
                 "formula(2, 2, '1=1', True)\n"
                 "ws.row(3).set_cell_boolean(2, False)\n"
                 "ws.write(3, 7, datetime.datetime(2019, 5, 12, 13, 30), xlwt.easyxf(num_format_str='DD.MM.YYYY HH:MM'))\n"
                 "ws.protect = True\nws.password = 'tajne'\nwb.protect = True\nwb.password = 'tajne'\n");
    const pricelistimport::Sheet sheet = pricelistimport::ReadSheet(file_);
    ASSERT_EQ(sheet.status, pricelistimport::Sheet::Read) << sheet.error.toStdString();
    ASSERT_EQ(sheet.rows.size(), 4u);
    EXPECT_EQ(sheet.rows[1][5].number, 246913.56);
    EXPECT_EQ(sheet.rows[1][6].kind, pricelistimport::Cell::Empty) << "no stored result";
    EXPECT_EQ(sheet.rows[2][0].text, QStringLiteral("K3"));
    EXPECT_EQ(sheet.rows[3][7].number, 43597.5625);
    EXPECT_EQ(import(w->optNove), QStringLiteral("Importováno 4 záznamů."));  // the heading counted, as ever
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Ident, Nazev, MJ, CenaN, CenaS, CenaS2, CenaS3 FROM M_Cenik "
                                      "WHERE Ident<>'OLD' AND Ident<>'K0' ORDER BY Ident")),
              (QStringList{"A1 Šroub O'Neil ks 123456,78 246913,56 0 0", "D4 Datum False 0 0 0 43597,5625",
                           "K3 Kód ze vzorce True 0 0 0 0"}));

    // An error value, also as a formula's result: in a number column a type mismatch,
    // in a text column no conversion; nothing is written.
    const QStringList before = ledgerTexts({"M_Cenik", "M_Inventura"});
    struct Case { Row second; const char *extra; const char *message; };
    const Case errors[] = {
        {{"E2"}, "ws.row(1).set_cell_error(3, '#DIV/0!')", "Neshoda typů - D2"},
        {{"E2"}, "ws.row(1).set_cell_error(1, '#NULL!')", "Data nelze konvertovat do SQL ( VarType=10 ) - B2"},
        {{{}, "b"}, "formula(1, 0, '1/0', ('e', 7))", "Data nelze konvertovat do SQL ( VarType=10 ) - A2"},
    };
    for (const auto &[second, extra, message] : errors) {
        writeXlsWith(file_, {{"E1", "a", "ks", 1.0}, second}, extra);
        EXPECT_EQ(import(w->optNove), QStringLiteral("Během importu došlo k chybě: \r\n") + QString::fromUtf8(message)) << extra;
        EXPECT_EQ(ledgerTexts({"M_Cenik", "M_Inventura"}), before);
    }

    // Many texts: the shared strings go on in CONTINUE records, texts broken there too.
    writeXlsWith(file_, {},
                 "for i in range(400):\n"
                 "    ws.write(i, 0, 'K%03d' % i)\n"
                 "    ws.write(i, 1, 'Žluťoučký kůň úpěl ďábelské ódy %03d' % i)\n");
    const pricelistimport::Sheet many = pricelistimport::ReadSheet(file_);
    ASSERT_EQ(many.rows.size(), 400u) << many.error.toStdString();
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(many.rows[i][1].text, QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy %1").arg(i, 3, 10, QLatin1Char('0')));
}

TEST_F(PriceImportTest, FilesThatDoNotOpen)
{
    const QStringList before = ledgerTexts({"M_Cenik"});
    writeXlsx(file_, {{"A", "a", "ks", 1.0}});
    QFile f(file_);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray whole = f.readAll();
    f.resize(whole.size() / 2);
    f.close();
    QFile other(folder().file(QStringLiteral("jiny.xls")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\x01'));
    other.close();
    QFile text(folder().file(QStringLiteral("text.xls")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Kód;Název\nA;a\n");
    text.close();
    QStringList paths{file_, other.fileName(), text.fileName()};
    // An .xls workbook cut short, anywhere from the end to within its header.
    const QString xls = folder().file(QStringLiteral("cely.xls"));
    writeXls(xls, {{"A", "a", "ks", 1.0}, {"B", "b", "ks", 2.0}});
    QFile made(xls);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    const QByteArray book = made.readAll();
    for (qsizetype length : {book.size() - 1, book.size() - 600, book.size() / 2, qsizetype(1500), qsizetype(520)}) {
        QFile cut(folder().file(QStringLiteral("cut%1.xls").arg(length)));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(book.left(length));
        paths << cut.fileName();
    }
    // Damaged bytes anywhere: the sheet is read or refused with its reason.
    const QString damaged = folder().file(QStringLiteral("poskozeny.xls"));
    for (qsizetype at = 0; at + 4 <= book.size(); at += 28) {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(book.left(at) + QByteArray(4, '\xFF') + book.mid(at + 4));
        f.close();
        const pricelistimport::Sheet sheet = pricelistimport::ReadSheet(damaged);
        EXPECT_TRUE(sheet.status == pricelistimport::Sheet::Read || !sheet.error.isEmpty()) << at;
    }
    for (const QString &path : paths) {
        file_ = path;
        const QString m = import(w->optVsechnySmazat);
        EXPECT_TRUE(m.startsWith(QStringLiteral("Chyba při otevírání souboru Microsoft Excel.\r\n")))
            << path.toStdString() << ": " << m.toStdString();
        EXPECT_EQ(services.msgBoxes.back().style & 0xF0, platform::vbCritical);
        EXPECT_EQ(ledgerTexts({"M_Cenik"}), before);
    }
    // A path that is not there is told before anything starts.
    file_ = folder().file(QStringLiteral("neni.xlsx"));
    EXPECT_EQ(import(w->optNove), QStringLiteral("Importní soubor nebyl nalezen"));
}

TEST_F(PriceImportTest, WipeAllAndReplaceImportedModes)
{
    // Everything goes but the items without stock, which keep name and prices.
    writeXlsx(file_, {{"K0", "Nový název", "bal", 3.0, 7.0, 8.0}, {"N", "Nové", "ks", 1.0, 2.0}});
    EXPECT_EQ(import(w->optVsechnySmazat), QStringLiteral("Importováno 2 záznamů."));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Ident, Nazev, MJ, CenaN, CenaS FROM M_Cenik ORDER BY Ident")),
              (QStringList{"K0 Nula ks 3 4", "N Nové ks 2 0"}));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Ident, ZasobaMJ, CenaPr FROM M_SkladA ORDER BY Ident")),
              (QStringList{"K0 3 7", "N 1 2"}));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Doklad FROM M_PohybA")), QStringList{"5"});  // after the deleted 4
    EXPECT_EQ(cell(QStringLiteral("select count(*) from M_PohybB")), QStringLiteral("2"));

    // The imported item's rows are replaced, its documents stay.
    writeXlsx(file_, {{"N", "Nové 2", "m", 6.0, 5.0}});
    EXPECT_EQ(import(w->optVsechnyNemazat), QStringLiteral("Importováno 1 záznamů."));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Nazev, MJ FROM M_Cenik WHERE Ident='N'")), QStringList{"Nové 2 m"});
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Radek, ZasobaMJ, Cena FROM M_SkladB WHERE Ident='N'")), QStringList{"1 6 5"});
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Doklad FROM M_PohybA ORDER BY Doklad")), (QStringList{"5", "6"}));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from M_SkladA where Ident='K0'")), QStringLiteral("1"));

    // A new code with stock rows left from a deleted item is refused by its name.
    exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ) VALUES ('ZBYTEK', 0)"));
    writeXlsx(file_, {{"ZBYTEK", "x", "ks", 1.0}});
    EXPECT_EQ(import(w->optNove), QStringLiteral("Během importu došlo k chybě: \r\nPoložka s novým kódem 'ZBYTEK' již existuje ve skladu."));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from M_Cenik where Ident='ZBYTEK'")), QStringLiteral("0"));
}

// Replacing an item's stock by the import leaves its older documents without the lots
// they moved: they are closed with the import's day, so correcting an older receipt or
// issue is refused with the close's message and changes nothing.
TEST_F(PriceImportTest, ReplacingAnItemClosesItsOlderDocuments)
{
    exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN) VALUES ('N', 'Nové', 'ks', 5)"));
    const QDate today = platform::appClock().today();
    const std::vector<modStockLedger::StockLine> line{{QStringLiteral("N"), 10, 5, std::nullopt, QStringLiteral("ks")}};
    ASSERT_TRUE(modStockLedger::postReceipt({today, {}, {}, {}}, line).ok());
    ASSERT_TRUE(modStockLedger::postIssue({today, {}, {}, {}}, {{QStringLiteral("N"), 3, 0, std::nullopt, QStringLiteral("ks")}}).ok());
    writeXlsx(file_, {{"N", "Nové", "ks", 20.0, 6.0}});
    EXPECT_EQ(import(w->optVsechnyNemazat), QStringLiteral("Importováno 1 záznamů."));
    EXPECT_EQ(cell(QStringLiteral("select Format(Uzaverka, 'dd.mm.yyyy') from S_Param")), today.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT Radek, ZasobaMJ FROM M_SkladB WHERE Ident='N'")), QStringList{"1 20"});

    const QStringList before = ledgerTexts();
    frmSkladPohyby::instance().Show();
    frmSkladPohyby &overview = *frmSkladPohyby::existing();
    for (const char *kind : {"P", "V"}) {
        SCOPED_TRACE(kind);
        for (int r = 1; r < overview.flgA.Rows(); ++r)
            if (overview.flgA.TextMatrix(r, 2) == QLatin1String(kind))
                overview.flgA.setRow(r);
        ASSERT_EQ(overview.flgA.TextMatrix(overview.flgA.Row(), 2), QLatin1String(kind));
        services.msgBoxAnswers << platform::vbOK;
        overview.AktPohyb();
        ASSERT_FALSE(services.msgBoxes.empty());
        EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Datum pohybu je stejný nebo nižší než datum uzávěrky. Aktualizaci nelze provést."));
        EXPECT_EQ(frmSkladPrijem::existing(), nullptr);
        EXPECT_EQ(frmSkladVydej::existing(), nullptr);
    }
    overview.Unload();
    EXPECT_EQ(ledgerTexts(), before);
}

TEST_F(PriceImportTest, RefusedWhileAnotherStationWorksInTheStock)
{
    apptest::Station other(file, QStringLiteral("PC2"), QStringLiteral("petr"));
    station->leave();
    other.registerStation();
    apptest::as(other, [] { EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("SV"), QStringLiteral("Výdej"))); });
    station->enter();
    tables_ = tableNames();
    writeXlsx(file_, {{"A", "a", "ks", 1.0}});
    const QStringList before = ledgerTexts({"M_Cenik"});
    EXPECT_EQ(import(w->optNove), QStringLiteral("Ve výdeji ze skladu pracuje jiný uživatel"));
    EXPECT_EQ(services.msgBoxes.back().title, QStringLiteral("Import"));
    EXPECT_EQ(services.msgBoxes.size(), 1u);  // before the mode's question
    services.msgBoxes.clear();
    w->cmdDelete_Click();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Ve výdeji ze skladu pracuje jiný uživatel"));
    EXPECT_EQ(ledgerTexts({"M_Cenik"}), before);
}

TEST_F(PriceImportTest, WipeAsksForTheStockAndThePriceListApart)
{
    services.msgBoxAnswers.clear();
    services.msgBoxAnswers << platform::vbNo << platform::vbYes;
    w->cmdDelete_Click();
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Smazat všechna data skladu?"));
    EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Smazání dat skladu"));
    EXPECT_EQ(services.msgBoxes[0].style & platform::vbDefaultButton2, platform::vbDefaultButton2);
    EXPECT_EQ(services.msgBoxes[1].title, QStringLiteral("Smazání dat ceníku"));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from M_Cenik")), QStringLiteral("0"));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from M_SkladB")), QStringLiteral("2"));
    services.msgBoxAnswers << platform::vbYes << platform::vbNo;
    w->cmdDelete_Click();
    for (const char *t : {"M_SkladA", "M_SkladB", "M_PohybA", "M_PohybB"})
        EXPECT_EQ(cell(QStringLiteral("select count(*) from ") + QLatin1String(t)), QStringLiteral("0")) << t;

    // The file dialog offers both kinds; a cancel empties the path.
    w->txtSoubor.setText(QStringLiteral("/x.xls"));
    services.openFileAnswers << QString();
    w->picSoubor_Click();
    EXPECT_EQ(w->txtSoubor.Text(), QString());
    EXPECT_EQ(services.fileDialogs.back().title, QStringLiteral("Vyhledání importního souboru XLS"));
    EXPECT_EQ(services.fileDialogs.back().filter, QStringLiteral("Importní XLS (*.xls *.xlsx)"));
}
