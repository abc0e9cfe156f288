#include "bank_fixture.h"

#include "platform/forms/modaldriver.h"
#include "two_stations.h"


using banktest::BankTest;
using gpctest::head;
using gpctest::item;

namespace {

class BankPairingTest : public BankTest {
protected:
    // Reads the file and confirms it; the report window is closed as it opens.
    QPointer<frmVypisyAkt> confirmed(const QByteArray &bytes)
    {
        auto f = imported(bytes);
        EXPECT_TRUE(f->cmdOK.Enabled());
        script_.on<frmInputBox>([this](frmInputBox &box) {
            reports_ << box.txtText.Text();
            box.cmdKonec_Click();
        });
        f->cmdOK_Click();
        return f;
    }
    QString payments(int invoice)
    {
        return value(QStringLiteral("select count(*) & ';' & sum(Platba) from F_VyfPlatby where Inter=%1").arg(invoice));
    }

    platform::forms::ModalScript script_;
    QStringList reports_;
};

} // namespace

TEST_F(BankPairingTest, EachLineIsStoredAndPairedOrToldWhyNot)
{
    invoice(100, "V", "12345");          // issued
    invoice(101, "P", "12345");          // received, same number
    invoice(102, "P", "PF5");             // received, the supplier's VS 777
    exec("update F_VyfA set VS='777' where Inter=102");
    invoice(103, "V", "4444", "EUR");    // issued in another currency
    invoice(104, "V", "5555", "");       // no currency: the home one
    auto f = confirmed(head() + item("2", "000000012345", "0000012345") +   // 1 credit: issued 12345
                       item("1", "000000123450", "0000000777") +             // 2 debit: received VS 777
                       item("2", "000000001000", "0000000000") +             // 3 empty VS
                       item("5", "000000001000", "0000012345") +             // 4 not for pairing
                       item("2", "000000001000", "0000009999") +             // 5 no issued invoice
                       item("1", "000000001000", "0000009999") +             // 6 no received invoice
                       item("2", "000000001000", "0000004444") +             // 7 another currency
                       item("2", "000000000050", "0000005555"));             // 8 no currency on the invoice
    EXPECT_TRUE(f.isNull() || f->isUnloaded());
    const QString report =
        "Ř. 1 - Spárování platby s vydanou fakturou '0000012345' proběhlo úspěšně.\r\n"
        "Ř. 2 - Spárování platby s přijatou fakturou '0000000777' proběhlo úspěšně.\r\n"
        "Ř. 3 - VS je prázdný. Spárování platby neproběhlo.\r\n"
        "Ř. 4 - Kód účtování '?' není nastaven pro párování plateb.\r\n"
        "Ř. 5 - VS '0000009999' nebyl nalezen v evidenci vydaných faktur. Spárování platby neproběhlo.\r\n"
        "Ř. 6 - VS '0000009999' nebyl nalezen v evidenci přijatých faktur. Spárování platby neproběhlo.\r\n"
        "Ř. 7 - Měna faktury se liší od měny výpisu. Spárování platby neproběhlo.\r\n"
        "Ř. 8 - Spárování platby s vydanou fakturou '0000005555' proběhlo úspěšně.\r\n";
    EXPECT_EQ(reports_, QStringList{report});
    EXPECT_EQ(value("select Parovani from F_VypisA"), report);
    EXPECT_EQ(value("select CVypisu & ' ' & Rok & ' ' & Ucet & ' ' & Nazev & ' ' & SZustatek & ' ' & DSZustatku & ' ' & NZustatek & "
                    "' ' & Kredit & ' ' & Debet & ' ' & Kurz & ' ' & Mena from F_VypisA"),
              "5 2012 000019-0000123457/0100 FIRMA ŠETRNÁ s.r.o.  12345,67 01.03.2012 20000 8154,33 500 1 Kč");
    EXPECT_EQ(value("select count(*) from F_VypisB"), "8");
    EXPECT_EQ(value("select Protiucet & '|' & Castka & '|' & KodUctovani & '|' & VS & '|' & KS & '|' & Valuta & '|' & DSplatnosti "
                    "from F_VypisB where Radek=2"),
              "000000-0000987654/0100|-1234,5|V|0000000777|0308|140312|15.03.2012");
    EXPECT_EQ(value("select KodUctovani from F_VypisB where Radek=4"), "?");
    // The payments point back to their lines; a debit line pays its amount without the sign.
    EXPECT_EQ(value("select Radek & ' ' & Platba & ' ' & Datum & ' ' & Pozn & ' ' & RadekV from F_VyfPlatby where Inter=100"),
              "1 123,45 15.03.2012 Bank.výpis 2012/5 1");
    EXPECT_EQ(value("select Platba & ' ' & RadekV from F_VyfPlatby where Inter=102"), "1234,5 2");
    EXPECT_EQ(value("select InterV from F_VyfPlatby where Inter=102"), QString::number(value("select Inter from F_VypisA").toInt()));
    EXPECT_EQ(value("select Zaplaceno & ' ' & DUhraz from F_VyfA where Inter=100"), "123,45 15.03.2012");
    EXPECT_EQ(value("select Zaplaceno from F_VyfA where Inter=104"), "0,5");
    for (int untouched : {101, 103})
        EXPECT_EQ(payments(untouched), "0;") << untouched;
}

TEST_F(BankPairingTest, SameValuesRepeatedLinesAndOverpayments)
{
    // Two issued invoices of one printed VS: the newest takes the payment.
    invoice(200, "V", "3000");
    invoice(201, "V", "FV3000");
    // An invoice with a payment already, paid in full by it.
    invoice(300, "V", "42", "Kč", "0.3");
    exec("insert into F_VyfPlatby (Inter, Radek, Platba, Datum) values (300, 4, 0.1, #3/1/2012#)");
    auto f = confirmed(head() + item("2", "000000000010", "0000003000") + item("2", "000000000020", "0000000042") +
                       item("2", "000000000020", "0000000042", "100312"));
    EXPECT_EQ(payments(200), "0;");
    EXPECT_EQ(payments(201), "1;0,1");
    // Two lines of one VS: two payments numbered on, the sum exact to the haléř, past the amount.
    EXPECT_EQ(value("select Radek & '=' & Platba from F_VyfPlatby where Inter=300 and InterV is not null order by Radek"), "5=0,2");
    EXPECT_EQ(payments(300), "3;0,5");
    EXPECT_EQ(value("select Zaplaceno & ' ' & DUhraz from F_VyfA where Inter=300"), "0,5 15.03.2012");
    // Exact: no binary tail that a comparison with the amount would see.
    EXPECT_EQ(value("select count(*) from F_VyfA where Inter=300 and Zaplaceno=0.5 and Zaplaceno-Kc=0.2"), "1");
    EXPECT_EQ(value("select count(*) from F_VyfPlatby where Inter=300 and Radek=6"), "1");
}

TEST_F(BankPairingTest, AnInvoiceIsFoundByTheVariableSymbolItPrints)
{
    struct Case {
        const char *what, *smer, *series, *number, *vs, *direction, *lineVs;
        bool paired;
    };
    const Case cases[] = {
        {"issued, prefixed series", "V", "'FV'", "FV26001", "Null", "2", "0000026001", true},
        {"issued, without a series: every digit", "V", "''", "26-0077", "Null", "2", "0000260077", true},
        {"issued, a stored VS is not what it prints", "V", "'FV'", "FV26002", "'4711'", "2", "0000004711", false},
        {"received, the supplier's VS", "P", "'PF'", "PF26003", "'5511'", "1", "0000005511", true},
        {"received, not by its own number", "P", "'PF'", "PF26004", "'5512'", "1", "0000026004", false},
        {"received without a VS: by its number's value", "P", "''", "26006/2026", "Null", "1", "0000026006", true},
        {"received with a blank VS: the same", "P", "'PF'", "0026007", "'  '", "1", "0000026007", true},
        {"received without a VS, no digits in front", "P", "'PF'", "PF26008", "Null", "1", "0000026008", false},
        {"a debit never pays an issued invoice", "V", "'FV'", "FV26005", "Null", "1", "0000026005", false},
    };
    QByteArray file = head();
    int inter = 600;
    for (const Case &c : cases) {
        invoice(++inter, c.smer, c.number);
        exec(QStringLiteral("update F_VyfA set FaRada=%1, VS=%2 where Inter=%3")
                 .arg(QString::fromLatin1(c.series), QString::fromLatin1(c.vs))
                 .arg(inter));
        file += item(c.direction, "000000001000", c.lineVs);
    }
    confirmed(file);
    ASSERT_EQ(reports_.size(), 1);
    const QStringList lines = reports_[0].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), int(std::size(cases)));
    inter = 600;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lines[int(i)].contains(QStringLiteral("proběhlo úspěšně")), c.paired) << lines[int(i)].toStdString();
        EXPECT_EQ(payments(++inter), c.paired ? QStringLiteral("1;10") : QStringLiteral("0;"));
    }
}

TEST_F(BankPairingTest, GeneratedNumberIsDrawnAgainAtTheSave)
{
    invoice(400, "V", "1");
    const QByteArray file = head("0000190000123457", "   ") + item("2", "000000000100", "0000000001");
    auto a = imported(file);
    auto b = imported(file);
    EXPECT_EQ(a->txtCislo.Text(), "1001");
    EXPECT_EQ(b->txtCislo.Text(), "1001");
    script_.on<frmInputBox>([](frmInputBox &box) { box.cmdKonec_Click(); });
    a->cmdOK_Click();
    b->cmdOK_Click();
    EXPECT_EQ(value("select min(CVypisu) & ' ' & max(CVypisu) from F_VypisA"), "1001 1002");
    EXPECT_EQ(value("select Pozn from F_VyfPlatby where Radek=2"), "Bank.výpis 2012/1002");
    EXPECT_EQ(payments(400), "2;2");
}

TEST_F(BankPairingTest, FailureOnTheLastLineStoresNothingAndKeepsTheWindow)
{
    invoice(500, "V", "1");
    raw("CREATE TRIGGER t BEFORE INSERT ON F_VypisB WHEN NEW.Radek=3 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto f = imported(head() + item("2", "000000000100", "0000000001") + item("2", "000000000100", "0000000001") +
                      item("2", "000000000100", "0000000001"));
    services().msgBoxes.clear();
    services().msgBoxAnswers << platform::vbOK;
    f->cmdOK_Click();
    ASSERT_FALSE(f.isNull());
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_TRUE(f->cPairingReport.isEmpty());
    EXPECT_TRUE(f->cmdOK.Enabled());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Při ukládání údajů došlo k chybě. Výpis nebude uložen ani spárován.\r\n"));
    EXPECT_TRUE(messages()[0].contains("disk full"));
    EXPECT_EQ(services().msgBoxes[0].style, platform::vbInformation);
    EXPECT_EQ(script_.opened(), QStringList());
    for (const char *table : {"F_VypisA", "F_VypisB", "F_VyfPlatby"})
        EXPECT_EQ(value(QStringLiteral("select count(*) from ") + table), "0") << table;
    EXPECT_EQ(value("select Zaplaceno from F_VyfA"), "0");
    EXPECT_EQ(modMain::gWorkspace->transactionLevel(), 0);

    // OK tried again once the cause is gone stores the statement.
    raw("DROP TRIGGER t");
    script_.on<frmInputBox>([](frmInputBox &box) { box.cmdKonec_Click(); });
    f->cmdOK_Click();
    EXPECT_EQ(value("select count(*) from F_VypisB"), "3");
    EXPECT_EQ(value("select Zaplaceno from F_VyfA"), "3");
}

TEST_F(BankPairingTest, StatementWithoutLinesShowsNoReport)
{
    auto f = confirmed(head());
    EXPECT_EQ(reports_, QStringList());
    EXPECT_EQ(value("select count(*) & ' ' & Parovani from F_VypisA group by Parovani"), "1 ");
}

namespace {

// Stores a statement without a number; the number it stored less 1000, 0 for a failure.
int saveWithoutNumber(qint32 inter)
{
    gpcStatement::Statement s;
    s.inter = inter;
    s.year = 2012;
    s.numberGenerated = true;
    s.account = QStringLiteral("000019-0000123457/0100");
    s.currency = QStringLiteral("Kč");
    s.date = QDate(2012, 3, 15);
    gpcStatement::SaveResult r;
    for (int attempt = 0; attempt < 20 && !r.ok; ++attempt)
        r = gpcStatement::saveAndPair(s);
    return r.ok ? r.number - 1000 : 0;
}

} // namespace

TEST_F(BankPairingTest, TwoStationsSavingAtOnceStoreTwoNumbers)
{
    exec("insert into F_VypisA (Inter, Rok, CVypisu, Ucet) values (1, 2012, 1001, '000019-0000123457/0100')");
    station->leave();
    const auto [theirs, mine] = testsupport::RunOnTwoStations(file, 3, 2, saveWithoutNumber);
    station->enter();
    EXPECT_EQ(std::min(mine, theirs), 2);
    EXPECT_EQ(std::max(mine, theirs), 3);
    EXPECT_EQ(value("select count(*) from F_VypisA where Rok=2012"), "3");
}
