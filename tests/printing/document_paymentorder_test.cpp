#include "document_payments_fixture.h"

#include <QFile>

using namespace documenttest;

namespace {

class PaymentOrderTest : public DocumentTest {
protected:
    void addOrder(const char *prefix = "19", const char *account = "123456")
    {
        exec(QStringLiteral("INSERT INTO F_PrikazA (Inter, Banka, PredUcet, Ucet, KodB, Kc, DNaKdy) VALUES (1, "
                             "'Komerční banka', %1, %2, '0100', 12345.6, #5/6/2024#)")
                 .arg(lit(prefix), lit(account)));
    }
    void addPayment(int radek, const char *prefix, const char *account, double kc,
                    const char *pozn = "Faktura za duben")
    {
        exec(QStringLiteral("INSERT INTO F_PrikazB (Inter, Radek, PredUcet, Ucet, KodB, Kc, VS, KS, SS, Pozn) VALUES "
                            "(1, %1, %2, %3, '0800', %4, %5, '0308', '77', %6)")
                 .arg(radek)
                 .arg(lit(prefix), lit(account))
                 .arg(kc)
                 .arg(lit(QStringLiteral("VS%1").arg(radek).toUtf8().constData()), lit(pozn)));
    }
    void addPayments(int n)
    {
        Batch b(*ws);
        for (int i = 1; i <= n; ++i)
            addPayment(i, "", "2000145399", 100 + i);
    }
    bool drawOrder(quint8 type)
    {
        f->nDocumentKind = printPaymentOrder;
        f->nSubKind = type;
        f->nDocInter = 1;
        return draw([](frmTisk &w) { return w.RenderPaymentOrder(); });
    }
};

} // namespace

TEST_F(PaymentOrderTest, AccountNumbersAndTheHead)
{
    addOrder("19", "123456");
    struct Case {
        const char *prefix, *account, *printed;
    };
    const Case cases[] = {
        {"", "2000145399", "0000-2000145399"},   {"  ", "123", "0000-0000000123"},
        {nullptr, "123", "0000-0000000123"},     {"19", "123456", "0019-0000123456"},
        {"000123", "1", "0123-0000000001"},      {"123456", "1", "123456-0000000001"},
        {"12", "12-34", "0012-12-34"},
    };
    int radek = 0;
    for (const Case &c : cases)
        addPayment(++radek, c.prefix, c.account, 1);
    ASSERT_TRUE(drawOrder(1));
    QStringList accounts;
    for (const QString &t : texts())
        if (const double y = t.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(','), 1, 1).toDouble();
            t.startsWith(QLatin1String("7.00,")) && y >= 45 && y < 90)
            accounts << t.section(QLatin1Char('"'), 1, 1);
    QStringList want;
    for (const Case &c : cases)
        want << QString::fromLatin1(c.printed);
    EXPECT_EQ(accounts, want);
    EXPECT_EQ(line(QStringLiteral("Hromadný příkaz k úhradě")), QStringLiteral("195.00,5.00 \"Hromadný příkaz k úhradě\" align 1 bold"));
    EXPECT_EQ(line(QStringLiteral("0019-0000123456")), QStringLiteral("7.00,31.00 \"0019-0000123456\" align 0"));
    EXPECT_EQ(line(QStringLiteral("Celkem Kč")), QStringLiteral("98.00,26.00 \"Celkem Kč\" align 1"));
    EXPECT_EQ(line(QStringLiteral("12345,60")), QStringLiteral("98.00,31.00 \"12345,60\" align 1"));
    // The box around the due date follows its printed width.
    const double w = 8 * 10 * 0.2 * 1.1;  // "6.5.2024" in 10 pt bold
    EXPECT_EQ(line(QStringLiteral("6.5.2024")), QStringLiteral("193.00,15.00 \"6.5.2024\" align 1 bold"));
    EXPECT_TRUE(shapes().contains(QStringLiteral("box %1,13.50 195.00,20.00").arg(190.5 - w, 0, 'f', 2)));
    // Thousands are grouped only when the setting is on.
    modMain::gThousandsSeparator = true;
    ASSERT_TRUE(drawOrder(1));
    EXPECT_NE(line(QStringLiteral("12 345,60")), QStringLiteral("-"));
}

TEST_F(PaymentOrderTest, ColumnsOfEachType)
{
    addOrder();
    addPayment(1, "", "2000145399", 1500, "Zpráva pro příjemce, která je delší než šedesát čtyři milimetrů");
    struct Case {
        quint8 type;
        QStringList headings;
        std::vector<double> headingX;
        QString message;  // empty: no message column
    };
    const Case cases[] = {
        {1,
         {"Číslo účtu příjemce", "Banka", "Částka Kč", "Variabilní symbol", "Konstantní symbol", "Specifický symbol"},
         {7, 52, 98, 102, 132, 165},
         QString()},
        {2,
         {"Číslo účtu příjemce", "Banka", "Částka Kč", "Var.symbol", "Konst.symbol", "Spec.symbol",
          "Zpráva pro příjemce"},
         {7, 35, 65, 69, 89, 109, 130},
         QStringLiteral("Zpráva pro příjemce, která je delší než ")},
        {3,
         {"Číslo účtu příjemce", "Banka", "Částka Kč", "Var.symbol", "Konst.symbol", "Spec.symbol"},
         {7, 35, 65, 69, 89, 109},
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(drawOrder(c.type));
        const QStringList heading = texts().filter(QStringLiteral(",40.00 "));
        ASSERT_EQ(heading.size(), c.headings.size());
        for (int i = 0; i < heading.size(); ++i) {
            EXPECT_EQ(heading[i].section(QLatin1Char('"'), 1, 1), c.headings[i]);
            EXPECT_DOUBLE_EQ(heading[i].section(QLatin1Char(','), 0, 0).toDouble(), c.headingX[size_t(i)]);
        }
        const QStringList row = texts().filter(QStringLiteral(",45.00 "));
        EXPECT_EQ(row.filter(QStringLiteral("\"VS1\"")).value(0).section(QLatin1Char(','), 0, 0).toDouble(),
                  c.headingX[3]);
        const QStringList message = row.filter(QStringLiteral("Zpráva"));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(message.isEmpty());
        } else {
            ASSERT_EQ(message.size(), 1);
            EXPECT_EQ(message[0].section(QLatin1Char('"'), 1, 1), c.message);
        }
        EXPECT_TRUE(shapes().contains(QStringLiteral("box 5.00,39.00 195.00,49.00")));
    }
}

TEST_F(PaymentOrderTest, NoPaymentsAndLongOrdersOverPages)
{
    addOrder();
    const QString issued = QStringLiteral("Vystaveno dne 16.12.2026");
    // No payments: the heading row only, the issue line at 66.
    ASSERT_TRUE(drawOrder(1));
    EXPECT_TRUE(shapes().contains(QStringLiteral("box 5.00,39.00 195.00,45.00")));
    EXPECT_DOUBLE_EQ(yOf(issued), 66);
    EXPECT_DOUBLE_EQ(yOf(QString(76, QLatin1Char('.'))), 66);
    EXPECT_EQ(pages(), 1);

    struct Case {
        int payments;
        QStringList boxes;  // one a page
        double issueY;
    };
    const Case cases[] = {
        {49, {"box 5.00,39.00 195.00,241.00"}, 262},
        {50, {"box 5.00,39.00 195.00,241.00", "box 5.00,15.00 195.00,25.00"}, 46},
        {60, {"box 5.00,39.00 195.00,265.00", "box 5.00,15.00 195.00,41.00"}, 62},
    };
    int have = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payments);
        {
            Batch b(*ws);
            for (int i = have + 1; i <= c.payments; ++i)
                addPayment(i, "", "2000145399", 100 + i);
        }
        have = c.payments;
        ASSERT_TRUE(drawOrder(1));
        ASSERT_EQ(pages(), c.boxes.size());
        for (int p = 0; p < pages(); ++p) {
            QStringList boxes;
            int at = 0;
            for (const QString &l : dev->log) {
                if (l == QLatin1String("page"))
                    ++at;
                else if (at == p && l.startsWith(QLatin1String("box 5.00,")) && !l.startsWith(QLatin1String("box 5.00,25")))
                    boxes << l.section(QLatin1String(" width"), 0, 0);
            }
            EXPECT_EQ(boxes, QStringList{c.boxes[p]}) << p;
            EXPECT_EQ(words(p).count(QStringLiteral("Číslo účtu příjemce")), 1) << p;
        }
        for (int i = 1; i <= c.payments; ++i)
            EXPECT_EQ(words().count(QStringLiteral("VS%1").arg(i)), 1) << i;
        EXPECT_DOUBLE_EQ(yOf(issued, pages() - 1), c.issueY);
        for (const QString &t : texts())
            EXPECT_LE(t.section(QLatin1Char(','), 1, 1).section(QLatin1Char(' '), 0, 0).toDouble(), 265);
    }
}

TEST_F(PaymentOrderTest, ToPdfAndFailure)
{
    addOrder();
    addPayment(1, "", "2000145399", 1500.5);
    addPayment(2, "51", "77", 20);
    frmTisk &w = frmTisk::instance();
    w.TiskPrikazu(2, 1, QString());
    ASSERT_TRUE(w.tmr.isRunning());
    EXPECT_EQ(w.DefNadpis, QStringLiteral("Tisk příkazu k úhradě"));
    w.cmdPDF_Click();
    const QString path = folder().file(QStringLiteral("pdf/Příkaz k úhradě 1 2024-05-06.pdf"));
    ASSERT_TRUE(QFile::exists(path));
    const QString text = pdfWords(path);
    for (const char *want : {"Hromadný příkaz k úhradě", "Komerční banka Splatný dne: 6.5.2024",
                             "0019-0000123456 0100 12345,60", "0000-2000145399 0800 1500,50 VS1 0308 77 Faktura za duben",
                             "0051-0000000077 0800 20,00 VS2", "Vystaveno dne 16.12.2026"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    EXPECT_TRUE(QFile::exists(pngOf(path, 1, 60, folder().file(QStringLiteral("order")))));
    w.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // An order deleted meanwhile: the failure is told and the window closes.
    services.msgBoxes.clear();
    services.msgBoxAnswers << platform::vbOK;
    frmTisk::instance().TiskPrikazu(1, 99, QString());
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Chyba při tisku příkazu k úhradě.\r\n")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmTisk::existing(), nullptr);
}
