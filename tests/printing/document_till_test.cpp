#include "document_payments_fixture.h"

#include <QFile>
#include <deque>

using namespace documenttest;

namespace {

class TillReceiptTest : public DocumentTest {
protected:
    struct Head {
        const char *faktura = "FV24-0173";
        const char *typFa = "K";
        bool dph = true;
        double sleva = 0;
        const char *dvystav = "#3/10/2024#";
        const char *mena = "Kč";
        const char *mNazev = "Prodejna Alfa";
    };
    struct Line {
        const char *typ = "";
        const char *ident = "ZB-1";
        const char *pozn = "Zboží první";
        double mnozstvi = 1, kcMJDan = 121, kcSleva = 0, procDane = 21, kc = 100, kcDan = 21;
    };
    void addHead(const Head &h)
    {
        exec(QStringLiteral("INSERT INTO F_VyfA (Inter, Rok, Smer, Faktura, FaRada, TypFa, Dph, Sleva, DVystav, DDan, Mena, "
                            "mNazev, mUlice, mMesto, mPSC, mICO, mDIC) VALUES (1, 2024, 'V', %1, 'FV', %2, %3, %4, %5, %5, "
                            "%6, %7, 'Hlavní 1', 'Brno', '60200', '11223344', 'CZ11223344')")
                 .arg(lit(h.faktura), lit(h.typFa))
                 .arg(h.dph ? -1 : 0)
                 .arg(h.sleva)
                 .arg(QString::fromUtf8(h.dvystav ? h.dvystav : "Null"), lit(h.mena), lit(h.mNazev)));
    }
    void addLine(const Line &l, const char *table = "F_VyfB")
    {
        exec(QStringLiteral("INSERT INTO %1 (Inter, Radek, Typ, Ident, Pozn, Mnozstvi, KcMJDan, KcSleva, ProcDane, Kc, "
                            "KcDan) VALUES (1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
                 .arg(QLatin1String(table))
                 .arg(++radek)
                 .arg(lit(l.typ), lit(l.ident), lit(l.pozn))
                 .arg(l.mnozstvi)
                 .arg(l.kcMJDan)
                 .arg(l.kcSleva)
                 .arg(l.procDane)
                 .arg(l.kc)
                 .arg(l.kcDan));
    }
    // The working table as the overview's print action leaves it.
    void copyLines()
    {
        try {
            exec(QStringLiteral("DROP TABLE Tmp_RBST1"));
        } catch (const platform::VbError &) {
        }
        exec(QStringLiteral("select * into Tmp_RBST1 from F_VyfB Where Inter=1"));
    }
    void receipt(const Head &h, const std::vector<Line> &lines)
    {
        exec(QStringLiteral("DELETE FROM F_VyfA"));
        exec(QStringLiteral("DELETE FROM F_VyfB"));
        radek = 0;
        addHead(h);
        for (const Line &l : lines)
            addLine(l);
        copyLines();
    }
    bool drawReceipt(PrintDeviceKind kind = deviceKindPdf)
    {
        f->nDocumentKind = printTillReceipt;
        f->nDocInter = 1;
        return draw([](frmTisk &w) { return w.RenderTillReceipt(); }, kind);
    }
    // The words from the first one equal to `from` on.
    QStringList wordsFrom(const QString &from) const
    {
        const QStringList w = words();
        const qsizetype i = w.indexOf(from);
        return i < 0 ? QStringList() : w.mid(i);
    }
    int radek = 0;
};

} // namespace

TEST_F(TillReceiptTest, TotalsLayoutsAndCashRounding)
{
    const QString thanks = QStringLiteral("Děkujeme za Váš nákup");
    struct Case {
        double sleva;
        const char *unit;
        QStringList totals;
    };
    // One line of 100,25 with VAT; with a discount it stood at 111,39 before.
    const Case cases[] = {
        {0, "0.01", {"Celkem zaplaceno", "100,25 Kč", "Částka DPH 21%", "17,40", "FV24-0173", thanks}},
        {0, "0.5",
         {"Cena celkem", "100,25 Kč", "Haléřové vyrovnání", "0,25 Kč", "Celkem zaplaceno", "100,50 Kč", "Částka DPH 21%",
          "17,40", "FV24-0173", thanks}},
        {10, "0.01",
         {"Cena před slevou", "111,39 Kč", "Sleva celkem", "-11,14 Kč", "Celkem zaplaceno", "100,25 Kč",
          "Částka DPH 21%", "17,40", "FV24-0173", thanks}},
        {10, "0.5",
         {"Cena před slevou", "111,39 Kč", "Sleva celkem", "-11,14 Kč", "Cena celkem", "100,25 Kč",
          "Haléřové vyrovnání", "0,25 Kč", "Celkem zaplaceno", "100,50 Kč", "Částka DPH 21%", "17,40", "FV24-0173",
          thanks}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.sleva).arg(QLatin1String(c.unit)).toStdString());
        receipt({.sleva = c.sleva}, {{.kcMJDan = 111.39, .kc = 82.85, .kcDan = 17.40}});
        roundingUnit("Kč", c.unit);
        ASSERT_TRUE(drawReceipt()) << (services.msgBoxes.empty() ? std::string() : services.msgBoxes[0].text.toStdString());
        EXPECT_EQ(wordsFrom(c.totals[0]), c.totals);
        EXPECT_TRUE(line(QStringLiteral("Celkem zaplaceno")).endsWith(QStringLiteral(" bold")));
        // A rule stands between the discount rows and the total paid.
        const double paidY = yOf(QStringLiteral("Celkem zaplaceno"));
        const int rulesAbove = int(shapes().filter(QRegularExpression(QStringLiteral("^line 5.00,([0-9.]+) 70.00"))).size());
        EXPECT_EQ(rulesAbove, c.sleva ? 5 : 4) << paidY;
    }
    // The rounding of the total paid, unit by unit; a unit the list does not know rounds nothing.
    struct Rounding {
        const char *unit;
        double paid;
        const char *difference, *total;
    };
    const Rounding roundings[] = {
        {"0.5", 100.24, "-0,24 Kč", "100,00 Kč"}, {"0.5", 100.25, "0,25 Kč", "100,50 Kč"},
        {"0.5", 100.74, "-0,24 Kč", "100,50 Kč"}, {"0.5", 100.75, "0,25 Kč", "101,00 Kč"},
        {"0.1", 100.25, "0,05 Kč", "100,30 Kč"},  {"1", 100.50, "0,50 Kč", "101,00 Kč"},
        {"1", 100.49, "-0,49 Kč", "100,00 Kč"},   {"0,5", 100.49, nullptr, "100,49 Kč"},
        {"", 100.49, nullptr, "100,49 Kč"},
    };
    for (const Rounding &r : roundings) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(r.unit)).arg(r.paid).toStdString());
        receipt({}, {{.kc = r.paid - 20, .kcDan = 20}});
        roundingUnit("Kč", r.unit);
        ASSERT_TRUE(drawReceipt());
        const QStringList w = wordsFrom(QStringLiteral("Celkem zaplaceno"));
        ASSERT_GE(w.size(), 2);
        EXPECT_EQ(w[1], QString::fromUtf8(r.total));
        const QStringList d = wordsFrom(QStringLiteral("Haléřové vyrovnání"));
        if (r.difference)
            EXPECT_EQ(d.value(1), QString::fromUtf8(r.difference));
        else
            EXPECT_TRUE(d.isEmpty());
    }
}

TEST_F(TillReceiptTest, VatRowsFollowTheRatesOfTheIssueYear)
{
    for (const char *sql : {"INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 1, '19', '2008')",
                            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 2, '9', '2008')",
                            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 3, '20', '2010')",
                            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 4, '10', '2010')",
                            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 5, '21', '2024')",
                            "INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext2) VALUES ('dan', 6, '12', '2024')"})
        exec(QString::fromUtf8(sql));
    roundingUnit("Kč", "0.01");
    struct Case {
        const char *what, *issued;
        QStringList vatRows;
    };
    // Lines at 19 % and 9 % and, only in the working table, 12 %: a rate of 2024 that
    // joins the list in order, or is appended after all others in 2009.
    const Case cases[] = {
        {"issued in 2009: the rates from 2008", "#6/1/2009#",
         {"Částka DPH 9%", "0,90", "Částka DPH 19%", "1,90", "Částka DPH 12%", "1,20"}},
        {"no issue date: the rates of this year", nullptr,
         {"Částka DPH 9%", "0,90", "Částka DPH 12%", "1,20", "Částka DPH 19%", "1,90"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        receipt({.dvystav = c.issued}, {{.procDane = 19, .kc = 10, .kcDan = 1.9}, {.procDane = 9, .kc = 10, .kcDan = 0.9}});
        addLine({.procDane = 12, .kc = 10, .kcDan = 1.2}, "Tmp_RBST1");
        ASSERT_TRUE(drawReceipt());
        EXPECT_EQ(wordsFrom(QStringLiteral("Částka DPH 9%")).mid(0, 6), c.vatRows);
        EXPECT_TRUE(wordsFrom(QStringLiteral("Celkem zaplaceno")).contains(QStringLiteral("34,00 Kč")));
    }
    // A rate of this year's list that no line uses prints no row; a line at a rate of
    // the list adds to it.
    receipt({.dvystav = nullptr}, {{.procDane = 12, .kc = 100, .kcDan = 12}});
    ASSERT_TRUE(drawReceipt());
    EXPECT_EQ(words().filter(QStringLiteral("Částka DPH")), QStringList{QStringLiteral("Částka DPH 12%")});
}

TEST_F(TillReceiptTest, LinesOfEachInvoiceType)
{
    roundingUnit("Kč", "0.01");
    const std::vector<Line> lines = {
        {.ident = "ZB-1", .pozn = "Šroubky", .mnozstvi = 2, .kcMJDan = 12.1, .kc = 20, .kcDan = 4.2},
        {.typ = "T", .ident = "", .pozn = "Textový řádek"},
        {.typ = "P", .ident = "", .pozn = "Poznámka"},
        {.ident = "ZB-0", .pozn = "Nulový řádek", .mnozstvi = 0, .kcMJDan = 0, .kc = 0, .kcDan = 0},
    };
    struct Case {
        Head head;
        QStringList firstRows;  // from the first heading on, to the rule's total
    };
    const Case cases[] = {
        {{.typFa = "K"},
         {"DPH", "Cena/mj", "Množ", "Celkem", "Zboží", "Popis", "21%", "12,10", "2,00", "24,20", "ZB-1", "Šroubky",
          "ZB-0", "Nulový řádek", "Celkem zaplaceno", "24,20 Kč"}},
        {{.typFa = "Z"},
         {"DPH", "Cena/mj", "Množ", "Celkem", "Popis", "21%", "12,10", "2,00", "24,20", "Šroubky", "Nulový řádek",
          "Celkem zaplaceno", "24,20 Kč"}},
        {{.typFa = "S", .dph = false},
         {"Popis", "Celkem", "", "24,20", "Šroubky", "Nulový řádek", "Celkem zaplaceno", "24,20 Kč"}},
        {{.typFa = "K", .dph = false},
         {"", "Cena/mj", "Množ", "Celkem", "Zboží", "Popis", "", "12,10", "2,00", "24,20", "ZB-1", "Šroubky", "ZB-0",
          "Nulový řádek", "Celkem zaplaceno", "24,20 Kč"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.head.typFa);
        receipt(c.head, lines);
        ASSERT_TRUE(drawReceipt());
        // texts() keeps the empty cells that words() leaves out.
        QStringList all;
        for (const QString &t : texts())
            all << t.section(QLatin1Char('"'), 1, 1);
        const qsizetype from = all.indexOf(c.firstRows[0], all.indexOf(QStringLiteral("Datum zd.plnění:")) + 2);
        ASSERT_GE(from, 0);
        EXPECT_EQ(all.mid(from, c.firstRows.size()), c.firstRows);
        EXPECT_FALSE(all.contains(QStringLiteral("Textový řádek")));
        EXPECT_FALSE(all.contains(QStringLiteral("Poznámka")));
        // Services without VAT have their description on the amount line.
        EXPECT_EQ(yOf(QStringLiteral("Šroubky")) == yOf(QStringLiteral("24,20")),
                  c.head.typFa == QLatin1String("S") && !c.head.dph);
    }

    // An invoice type the receipt does not know stops it after the header.
    receipt({.typFa = "X"}, lines);
    EXPECT_FALSE(drawReceipt());
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Typ faktury není definován. Kontaktujte výrobce programu."));
    EXPECT_EQ(services.msgBoxes[0].style & 0x70, platform::vbCritical);
    EXPECT_NE(line(QStringLiteral("Prodejna Alfa")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("Cena/mj")), QStringLiteral("-"));

    // Without lines the type is not looked at: no headings, one rule below the dates.
    receipt({.typFa = "X"}, {});
    ASSERT_TRUE(drawReceipt());
    EXPECT_EQ(line(QStringLiteral("DPH")), QStringLiteral("-"));
    const double supply = yOf(QStringLiteral("Datum zd.plnění:"));
    QStringList rules = shapes().filter(QStringLiteral(" 70.00,"));
    ASSERT_EQ(rules.size(), 3);
    EXPECT_EQ(rules[1], QStringLiteral("line 5.00,%1 70.00,%1").arg(supply + 5, 0, 'f', 2));
    EXPECT_EQ(rules[2], QStringLiteral("line 5.00,%1 70.00,%1").arg(supply + 4, 0, 'f', 2));
    EXPECT_EQ(wordsFrom(QStringLiteral("Celkem zaplaceno")).mid(0, 2),
              (QStringList{QStringLiteral("Celkem zaplaceno"), QStringLiteral("0,00 Kč")}));
    EXPECT_TRUE(words().filter(QStringLiteral("Částka DPH")).isEmpty());
}

TEST_F(TillReceiptTest, HeaderWithLogoAndWithoutNumber)
{
    exec(QStringLiteral("UPDATE S_Param SET JednotneLogo=0, JednotneRady=-1, LogoVF=%1")
             .arg(modMain::ToSqlLiteral(picture("logo.jpg", 300, 40))));
    receipt({.faktura = ""}, {{}});
    ASSERT_TRUE(drawReceipt());
    // A logo wider than the column is squeezed to it from its left edge.
    const QStringList logo = dev->log.filter(QStringLiteral("picture "));
    ASSERT_EQ(logo.size(), 1);
    EXPECT_TRUE(logo[0].endsWith(QStringLiteral("logo.jpg 5.00,10.00 65.00x10.58"))) << logo[0].toStdString();
    EXPECT_NEAR(yOf(QStringLiteral("Prodejna Alfa")), 30.58, 0.01);
    EXPECT_NE(line(QStringLiteral("DAŇOVÝ DOKLAD")), QStringLiteral("-"));
    EXPECT_EQ(line(QStringLiteral("DAŇOVÝ DOKLAD č.")), QStringLiteral("-"));
    EXPECT_EQ(f->cDocFileName, QStringLiteral("PAR"));
    // Without a number there is nothing to scan.
    EXPECT_TRUE(dev->log.filter(QStringLiteral("fillbox")).isEmpty());
}

// A firm name too wide for the column prints at the largest whole size that fits;
// the lines after it are back at 9 pt.
namespace {

// Each text with the type size it was written in.
struct SizedDevice : RecordingDevice {
    SizedDevice() : RecordingDevice(deviceKindPdf) {}
    void writeText(const QString &text, int align) override
    {
        sizes << QStringLiteral("%1 %2").arg(text).arg(font().Size);
        RecordingDevice::writeText(text, align);
    }
    QStringList sizes;
};

} // namespace

TEST_F(TillReceiptTest, LongFirmNameShrinksToTheColumn)
{
    // 40 characters: 72 mm at 9 pt, 64 mm at 8 pt in the recording metric.
    receipt({.mNazev = "Prodejna se zbožím a službami pro domácn"}, {{}});
    SizedDevice sized;
    f->nDocumentKind = printTillReceipt;
    f->nDocInter = 1;
    f->SelectDevice(sized);
    ASSERT_TRUE(f->RenderTillReceipt());
    ASSERT_GE(sized.sizes.size(), 2);
    EXPECT_EQ(sized.sizes[0], QStringLiteral("Prodejna se zbožím a službami pro domácn 8"));
    EXPECT_EQ(sized.sizes[1], QStringLiteral("Hlavní 1 9"));
}

// No digit of the own firm's phone is cut: without a fax the "Fax:" caption is left out
// and the phone runs on; beside a fax it prints smaller until it fits before "Fax:".
TEST_F(TillReceiptTest, PhoneAndFaxPrintWhole)
{
    struct Case {
        const char *phone, *fax;
        QStringList wanted;
    };
    // 16 characters: 28.8 mm at 9 pt, 21.1 mm at 6 pt in the recording metric.
    const Case cases[] = {
        {"+420 602 123 456", "+420 602 123 457",
         {"Tel: 9", "+420 602 123 456 6", "Fax: 9", "+420 602 123 457 6"}},
        {"+420 602 123 456", "", {"Tel: 9", "+420 602 123 456 9"}},
        {"541 000 111", "541 000 112", {"Tel: 9", "541 000 111 9", "Fax: 9", "541 000 112 9"}},
    };
    receipt({}, {{}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phone + std::string(" / ") + c.fax);
        exec(QStringLiteral("UPDATE F_Majitel1 SET Telefon=%1, Fax=%2").arg(lit(c.phone), lit(c.fax)));
        SizedDevice sized;
        f->nDocumentKind = printTillReceipt;
        f->nDocInter = 1;
        f->SelectDevice(sized);
        ASSERT_TRUE(f->RenderTillReceipt());
        const qsizetype tel = sized.sizes.indexOf(QStringLiteral("Tel: 9"));
        ASSERT_GE(tel, 0);
        EXPECT_EQ(sized.sizes.mid(tel, c.wanted.size()).join(QStringLiteral(" | ")).toStdString(),
                  c.wanted.join(QStringLiteral(" | ")).toStdString());
        EXPECT_EQ(sized.sizes.filter(QStringLiteral("Fax:")).size(), c.fax[0] ? 1 : 0);
        // The line after them is back at 9 pt.
        EXPECT_EQ(sized.sizes.value(tel + c.wanted.size()).toStdString(), "DAŇOVÝ DOKLAD č. 9");
    }

    // In the PDF's own type, read back.
    exec(QStringLiteral("UPDATE F_Majitel1 SET Telefon='+420 602 123 456', Fax='+420 602 123 457'"));
    frmTisk &w = frmTisk::instance();
    w.TiskParagonu(1, true);
    w.cmdPDF_Click();
    const QString path = folder().file(QStringLiteral("pdf/PARFV24-0173.pdf"));
    ASSERT_TRUE(QFile::exists(path));
    const QString text = pdfWords(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Tel: +420 602 123 456 Fax: +420 602 123 457"))) << text.toStdString();
    if (qEnvironmentVariableIsSet("TARVOLIN_KEEP_PRINTS"))
        QFile::copy(pngOf(path, 1, 150, folder().file(QStringLiteral("phone"))),
                    qEnvironmentVariable("TARVOLIN_KEEP_PRINTS") + QStringLiteral("/till-phone.png"));
}

TEST_F(TillReceiptTest, MissingCurrencyOrOwnFirmStopsBeforeDrawing)
{
    struct Case {
        const char *what;
        Head head;
        bool noFirm;
        QString text;
    };
    const Case cases[] = {
        {"currency not in the code list", {.mena = "USD"}, false,
         QStringLiteral("Měna USD není navedena v číselníku. Nelze pokračovat v tisku")},
        {"no own firm", {}, true, QStringLiteral("Nejsou navedeny údaje majitele. Nelze pokračovat v tisku")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        receipt(c.head, {{}});
        if (c.noFirm)
            exec(QStringLiteral("DELETE FROM F_Majitel1"));
        EXPECT_FALSE(drawReceipt());
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_EQ(services.msgBoxes[0].text, c.text);
        EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Tisk"));
        EXPECT_TRUE(texts().isEmpty());
    }
}

// A receipt longer than its page goes on over further pages under the headings; no
// line is lost and every line is in the sums.
TEST_F(TillReceiptTest, LongReceiptContinuesOnFurtherPages)
{
    roundingUnit("Kč", "0.01");
    std::vector<Line> lines;
    std::deque<QByteArray> idents;
    for (int i = 1; i <= 150; ++i) {
        idents.push_back(QStringLiteral("ZB-%1").arg(i).toUtf8());
        lines.push_back({.ident = idents.back().constData(), .pozn = "Položka", .kc = 10, .kcDan = 2.1});
    }
    for (PrintDeviceKind kind : {deviceKindPdf, deviceKindPrinter}) {
        SCOPED_TRACE(kind);
        receipt({}, lines);
        ASSERT_TRUE(drawReceipt(kind));
        const double bottom = kind == deviceKindPrinter ? 297 - 23 : 275;
        EXPECT_GE(pages(), 3);
        for (int p = 0; p < pages(); ++p) {
            if (!words(p).filter(QStringLiteral("ZB-")).isEmpty()) {
                EXPECT_EQ(words(p).count(QStringLiteral("Cena/mj")), 1) << p;
            }
            for (const QString &t : texts(p))
                EXPECT_LE(t.section(QLatin1Char(','), 1, 1).section(QLatin1Char(' '), 0, 0).toDouble(), bottom) << t.toStdString();
        }
        for (int i = 1; i <= 150; ++i)
            EXPECT_EQ(words().count(QStringLiteral("ZB-%1").arg(i)), 1) << i;
        EXPECT_EQ(wordsFrom(QStringLiteral("Celkem zaplaceno")).mid(0, 4),
                  (QStringList{QStringLiteral("Celkem zaplaceno"), QStringLiteral("1815,00 Kč"),
                               QStringLiteral("Částka DPH 21%"), QStringLiteral("315,00")}));
        EXPECT_EQ(words(pages() - 1).last(), QStringLiteral("Děkujeme za Váš nákup"));
    }
}

// As a user gets it: saved from the preview and as the mail attachment, read back by
// poppler, the barcode read by zbarimg from a 300 dpi picture.
TEST_F(TillReceiptTest, ToPdfAndMailAttachmentWithReadableBarcode)
{
    roundingUnit("Kč", "1");
    receipt({}, {{.ident = "ZB-1", .pozn = "Šroubky M6", .mnozstvi = 3, .kcMJDan = 40.1, .kc = 99.42, .kcDan = 20.88},
                 {.ident = "SL-2", .pozn = "Montáž", .kcMJDan = 60.5, .kc = 50, .kcDan = 10.5}});
    frmTisk &w = frmTisk::instance();
    w.TiskParagonu(1, true);
    ASSERT_TRUE(w.tmr.isRunning());
    EXPECT_EQ(w.DefNadpis, QStringLiteral("Tisk zjednodušeného daňového dokladu"));
    w.cmdPDF_Click();
    w.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmTisk::instance().TiskParagonu(1, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QString &path : {folder().file(QStringLiteral("pdf/PARFV24-0173.pdf")),
                                folder().file(QStringLiteral("Temp/mail-att-FV24-0173.pdf"))}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFile::exists(path));
        const QString text = pdfWords(path);
        for (const char *want : {"Prodejna Alfa", "IČ: 11223344", "DIČ: CZ11223344", "Tel: 541 000 111",
                                 "DAŇOVÝ DOKLAD č. FV24-0173", "Datum vystavení: 10.03.2024", "21% 40,10 3,00 120,30",
                                 "ZB-1 Šroubky M6", "SL-2 Montáž", "Cena celkem 180,80 Kč",
                                 "Haléřové vyrovnání 0,20 Kč", "Celkem zaplaceno 181,00 Kč", "Částka DPH 21% 31,38",
                                 "Děkujeme za Váš nákup"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
        const QString png = pngOf(path, 1, 300, folder().file(QStringLiteral("receipt")));
        EXPECT_EQ(barcodesIn(png), QStringLiteral("CODE-128:FV24-0173"));
    }
}
