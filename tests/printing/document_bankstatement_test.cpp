#include "document_payments_fixture.h"

#include <QFile>

using namespace documenttest;

namespace {

class BankStatementTest : public DocumentTest {
protected:
    void addStatement(const char *kurz = "1")
    {
        exec(QStringLiteral("INSERT INTO F_VypisA (Inter, CVypisu, DVypisu, Ucet, Nazev, SZustatek, DSZustatku, "
                            "NZustatek, Debet, Kredit, Mena, Kurz) VALUES (1, 12, #3/5/2024#, '2000145399/0800', "
                            "'Vlastní firma', 1234567.5, #3/4/2024#, 1235067.5, 500, 1000, 'Kč', %1)")
                 .arg(QString::fromLatin1(kurz ? kurz : "Null")));
    }
    void addLine(int radek, const char *castka)
    {
        exec(QStringLiteral("INSERT INTO F_VypisB (Inter, Radek, DSplatnosti, DUdaje, VS, KS, SS, Castka, Protiucet, "
                            "Doklad) VALUES (1, %1, #3/5/2024#, 'Platba', 'VS%1', '0308', 'SS%1', %2, "
                            "'19-123456/0100', 'D%1')")
                 .arg(radek)
                 .arg(QString::fromLatin1(castka ? castka : "Null")));
    }
    void addLines(int from, int to)
    {
        Batch b(*ws);
        for (int i = from; i <= to; ++i)
            addLine(i, "100");
    }
    bool drawStatement(PrintDeviceKind kind = deviceKindPdf)
    {
        f->nDocumentKind = printBankStatement;
        f->nDocInter = 1;
        return draw([](frmTisk &w) { return w.RenderBankStatement(); }, kind);
    }
    // The y of each row's third line (its document number at x 30) on the page.
    std::vector<double> rowEnds(int page) const
    {
        std::vector<double> out;
        for (const QString &t : texts(page))
            if (t.startsWith(QLatin1String("30.00,")) && t.contains(QStringLiteral("\"D")) &&
                !t.contains(QStringLiteral("\"Doklad\"")))
                out.push_back(t.section(QLatin1Char(','), 1, 1).section(QLatin1Char(' '), 0, 0).toDouble());
        return out;
    }
};

} // namespace

TEST_F(BankStatementTest, HeadRateAndAmountColumns)
{
    struct Case {
        const char *kurz;
        QString rate;  // empty: no rate line
    };
    const Case cases[] = {{"1", QString()}, {"25.5", QStringLiteral("25,500000")}, {nullptr, QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kurz ? c.kurz : "Null");
        exec(QStringLiteral("DELETE FROM F_VypisA"));
        addStatement(c.kurz);
        ASSERT_TRUE(drawStatement());
        EXPECT_EQ(line(QStringLiteral("Kurz:")) != QLatin1String("-"), !c.rate.isEmpty());
        if (!c.rate.isEmpty()) {
            EXPECT_EQ(line(c.rate), QStringLiteral("92.00,%1 \"%2\" align 0 bold")
                                        .arg(yOf(QStringLiteral("Obraty kredit:")), 0, 'f', 2)
                                        .arg(c.rate));
        }
    }
    // Amounts grouped whatever the setting says, head dates as d.m.yyyy.
    EXPECT_EQ(line(QStringLiteral("1 234 567,50")), QStringLiteral("55.00,%1 \"1 234 567,50\" align 1 bold")
                                                       .arg(yOf(QStringLiteral("Starý zůstatek:")), 0, 'f', 2));
    EXPECT_EQ(line(QStringLiteral("5.3.2024")), QStringLiteral("23.00,%1 \"5.3.2024\" align 0 bold")
                                                   .arg(yOf(QStringLiteral("Ze dne:")), 0, 'f', 2));
    EXPECT_DOUBLE_EQ(yOf(QStringLiteral("Č.výpisu:")), 15);
    EXPECT_NEAR(yOf(QStringLiteral("Starý zůstatek:")), 15 + 10 / 2.8346457 + 10, 0.01);

    // A debit in the fourth column with its sign, a credit and a zero in the fifth, no amount in neither.
    addLine(1, "-1500.25");
    addLine(2, "2500");
    addLine(3, "0");
    addLine(4, nullptr);
    ASSERT_TRUE(drawStatement());
    EXPECT_TRUE(line(QStringLiteral("-1 500,25")).startsWith(QStringLiteral("140.00,")));
    EXPECT_TRUE(line(QStringLiteral("2 500,00")).startsWith(QStringLiteral("170.00,")));
    EXPECT_TRUE(line(QStringLiteral("0,00")).startsWith(QStringLiteral("170.00,")));
    const double fourth = yOf(QStringLiteral("VS4"));
    EXPECT_TRUE(texts().filter(QStringLiteral(",%1 ").arg(fourth, 0, 'f', 2)).filter(QRegularExpression(QStringLiteral("^1[47]0\\.00,"))).isEmpty());
    // A line's due date in the regional short form.
    EXPECT_TRUE(line(QStringLiteral("05.03.2024")).startsWith(QStringLiteral("5.00,")));
    // The first row 6 mm below the third heading line, every later one 5 mm below the row before.
    const double third = yOf(QStringLiteral("Doklad"));
    EXPECT_NEAR(yOf(QStringLiteral("VS1")), third + 6, 0.01);
    EXPECT_NEAR(yOf(QStringLiteral("VS2")), yOf(QStringLiteral("D1")) + 5, 0.01);
    EXPECT_TRUE(shapes().contains(QStringLiteral("line 5.00,%1 195.00,%1").arg(third + 4.5, 0, 'f', 2)));
}

TEST_F(BankStatementTest, PagesBreakAfterTheRowThatReaches260)
{
    addStatement();
    // No lines: head, headings and foot on one page.
    ASSERT_TRUE(drawStatement());
    EXPECT_EQ(pages(), 1);
    EXPECT_NE(line(QStringLiteral("(ve prospěch)")), QStringLiteral("-"));
    EXPECT_EQ(words().mid(words().size() - 3),
              (QStringList{QStringLiteral("1"), QStringLiteral("Zuq software"), QStringLiteral("www.tarvolin.cz")}));

    addLines(1, 60);
    ASSERT_TRUE(drawStatement());
    ASSERT_GE(pages(), 2);
    int counted = 0;
    for (int p = 0; p < pages(); ++p) {
        SCOPED_TRACE(p);
        const std::vector<double> ends = rowEnds(p);
        ASSERT_FALSE(ends.empty());
        counted += int(ends.size());
        if (p + 1 < pages()) {
            EXPECT_GE(ends.back(), 260);
            if (ends.size() > 1) {
                EXPECT_LT(ends[ends.size() - 2], 260);
            }
        }
        EXPECT_EQ(words(p).contains(QStringLiteral("Č.výpisu:")), p == 0);
        if (p > 0) {
            EXPECT_DOUBLE_EQ(yOf(QStringLiteral("Datum"), p), 15);
        }
        EXPECT_EQ(line(QString::number(p + 1), p), QStringLiteral("100.00,278.00 \"%1\" align 2").arg(p + 1));
    }
    EXPECT_EQ(counted, 60);

    // When the last line is the one that reaches 260, no empty page follows.
    const int firstPage = int(rowEnds(0).size());
    exec(QStringLiteral("DELETE FROM F_VypisB WHERE Radek>%1").arg(firstPage));
    ASSERT_TRUE(drawStatement());
    EXPECT_EQ(pages(), 1);
}

TEST_F(BankStatementTest, CopiesOnThePrinterAndPdf)
{
    addStatement("25.5");
    addLines(1, 70);
    // Three copies are three jobs, each numbering its pages from 1.
    f->nDocumentKind = printBankStatement;
    f->nDocInter = 1;
    f->SelectDevice(f->printer());
    printer->log.clear();
    f->nCopies = 3;
    f->RenderToDevice();
    EXPECT_EQ(printer->log.count(QStringLiteral("end")), 3);
    EXPECT_EQ(printer->log.filter(QStringLiteral("\"1\"")).size(), 3);

    frmTisk &w = frmTisk::instance();
    w.TiskVypisu(1);
    ASSERT_TRUE(w.tmr.isRunning());
    EXPECT_EQ(w.DefNadpis, QStringLiteral("Tisk bankovního výpisu"));
    EXPECT_EQ(w.lbl.Caption(), QStringLiteral("1/%1").arg(w.preview().pageCount()));
    EXPECT_GE(w.preview().pageCount(), 2);
    w.cmdPDF_Click();
    // Named after the statement: its number, day and account.
    const QString path = folder().file(QStringLiteral("pdf/Bankovní výpis 12 2024-03-05 2000145399-0800.pdf"));
    ASSERT_TRUE(QFile::exists(path));
    const QString text = pdfWords(path);
    for (const char *want : {"Bankovní výpis", "Č.výpisu: 12 Číslo účtu: 2000145399/0800",
                             "Starý zůstatek: 1 234 567,50 Datum starého zůstatku: 4.3.2024", "Kurz: 25,500000",
                             "Nový zůstatek: 1 235 067,50", "05.03.2024 Platba VS70 100,00", "19-123456/0100 0308",
                             "D70 SS70", "Zuq software www.tarvolin.cz"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    EXPECT_TRUE(QFile::exists(pngOf(path, 2, 60, folder().file(QStringLiteral("statement")))));
    w.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A statement deleted meanwhile.
    services.msgBoxes.clear();
    services.msgBoxAnswers << platform::vbOK;
    frmTisk::instance().TiskVypisu(99);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Chyba při tisku bankovního výpisu.\r\n")));
}
