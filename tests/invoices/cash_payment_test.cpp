#include "invoice_fixture.h"

#include "invoices/frmFakturyPrijDoklad.h"
#include "platform/forms/modaldriver.h"

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::forms;

namespace {

class CashPaymentTest : public invoicetest::InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        exec("update S_Param set PrijDoklad=40, VydDoklad=70");
        frmFakturyPrijDoklad::printDocument() = [this](qint32 inter) { printed << inter; };
        modMain::gAutoNumberCashReceipts = modMain::gAutoNumberCashPayments = false;
    }
    void TearDown() override
    {
        frmFakturyPrijDoklad::printDocument() = nullptr;
        modMain::gAutoNumberCashReceipts = modMain::gAutoNumberCashPayments = false;
        InvoiceTest::TearDown();
    }
    // An invoice of 1 210.00 with VAT whose lines carry the rates given.
    void invoice(int inter, const char *smer, bool withVat, std::initializer_list<int> rates, const char *paid = "0")
    {
        head(inter, "Smer, Faktura, Kc, ZalohaKc, Zaplaceno, Mena, Dph, ICO, Nazev, PSC, IcDph",
             QStringLiteral("'%1', 'F%2', 1210, 0, %3, 'Kč', %4, '12345678', 'Firma s.r.o.', '11000', 'SK1'")
                 .arg(QString::fromLatin1(smer))
                 .arg(inter)
                 .arg(QString::fromLatin1(paid), withVat ? QStringLiteral("True") : QStringLiteral("False")));
        int row = 0;
        for (int rate : rates)
            exec(QStringLiteral("insert into F_VyfB (Inter, Radek, ProcDane, Kc) values (%1, %2, %3, 100)").arg(inter).arg(++row).arg(rate));
    }
    QString document(const QString &columns)
    {
        return value(QStringLiteral("select ") + columns + QStringLiteral(" from F_PrijDoklad"));
    }
    QList<qint32> printed;
};

} // namespace

TEST_F(CashPaymentTest, OneRateSplitsAndWritesDocumentRowAndHead)
{
    invoice(70, "V", true, {21, 21});
    exec("insert into F_VyfPlatby (Inter, Radek, Platba, Datum) values (70, 1, 5, #12/1/2026#)");
    exec("insert into F_VyfPlatby (Inter, Radek, Platba, Datum) values (70, 2, 5, #12/2/2026#)");
    modMain::SaveSettingValue("PDsDPH", "1");
    ModalScript script;
    QStringList seen;
    script.on<frmFakturyPrijDoklad>([&](frmFakturyPrijDoklad &d) {
        seen = QStringList{d.Caption(), d.txtZbyva.Text(), d.txtCastka.Text(), d.txtZD.Text(), d.txtD.Text(), d.txtUcelPlatby.Text()};
        d.txtPD.setText("12.7");
        d.txtPD_LostFocus();
        EXPECT_EQ(d.txtPD.Text(), "12");
        d.txtDatum.setText("15.12.2026");  // yesterday
        services().msgBoxAnswers.enqueue(platform::vbYes);
        d.cmdSave_Click();
    });
    frmFakturyPrijDoklad::Zaplat(70, "P");
    EXPECT_EQ(seen, QStringList({"Příjmový doklad", "1 210,00", "1 210,00", "1 000,00", "210,00", "Platba faktury F70"}));
    EXPECT_EQ(messages(), QStringList({"Vystavit a vytisknout nový příjmový doklad?"}));
    EXPECT_EQ(document("Kc & '/' & KcDan & '/' & iif(Dph,1,0) & '/' & Smer & '/' & Doklad & '/' & InterFa & '/' & Nazev & '/' & "
                       "IcDph & '/' & format(Datum,'dd.mm.yyyy') & '/' & Inter"),
              "1210/210/1/P/12/70/Firma s.r.o./SK1/15.12.2026/1");
    EXPECT_EQ(printed, QList<qint32>({1}));  // the new document
    EXPECT_EQ(value("select platba & '/' & pozn & '/' & format(datum,'dd.mm.yyyy') from f_vyfplatby where inter=70 and radek=3"),
              "1210/Platba faktury F70/15.12.2026");
    EXPECT_EQ(value("select zaplaceno & '/' & format(duhraz,'dd.mm.yyyy') from f_vyfa where inter=70"), "1210/16.12.2026");
}

TEST_F(CashPaymentTest, SeveralRatesWarnAndTheTotalMustMatch)
{
    invoice(71, "V", true, {21, 12});
    modMain::SaveSettingValue("PDsDPH", "1");
    services().msgBoxAnswers << platform::vbOK << platform::vbOK << platform::vbYes;
    ModalScript script;
    QString start;
    script.on<frmFakturyPrijDoklad>([&](frmFakturyPrijDoklad &d) {
        start = d.txtCastka.Text();
        d.txtPD.setText("3");
        d.txtZD.setText("1000");
        d.txtD.setText("200");
        d.txtCastka.setText("1210");
        d.cmdSave_Click();
        EXPECT_FALSE(d.isUnloaded());
        d.txtCastka.setText("1200");
        d.cmdSave_Click();
    });
    frmFakturyPrijDoklad::Zaplat(71, "P");
    EXPECT_EQ(start, "0,00");
    EXPECT_EQ(messages(), QStringList({"Faktura obsahuje různá procenta daně. Naveďte správnou částku základu daně a daň.",
                                       "Celková částka neodpovídá základu daně a dani.",
                                       "Vystavit a vytisknout nový příjmový doklad?"}));
    EXPECT_EQ(document("Kc & '/' & KcDan"), "1200/200");
}

TEST_F(CashPaymentTest, WithoutVatTheFrameIsHiddenAndAutomaticNumbersAreDrawn)
{
    struct Case {
        const char *name;
        bool withVat, vatPayer;
    };
    const Case cases[] = {{"invoice without VAT", false, true}, {"firm not a VAT payer", true, false}};
    modMain::gAutoNumberCashPayments = true;
    modMain::SaveSettingValue("VDsDPH", "1");
    int inter = 80;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from F_PrijDoklad");
        invoice(++inter, "P", c.withVat, {21});
        modMain::gVatPayer = c.vatPayer;
        ModalScript script;
        bool frame = true;
        QString number;
        script.on<frmFakturyPrijDoklad>([&](frmFakturyPrijDoklad &d) {
            frame = d.fraDPH.Visible();
            number = d.txtPD.Text();
            services().msgBoxAnswers.enqueue(platform::vbYes);
            d.cmdSave_Click();
        });
        frmFakturyPrijDoklad::Zaplat(inter, "V");
        EXPECT_FALSE(frame);
        EXPECT_EQ(number, "Automaticky");
        EXPECT_EQ(document("Kc & '/' & KcDan & '/' & iif(Dph,1,0) & '/' & Smer"), "1210/0/0/V");
    }
    EXPECT_EQ(value("select VydDoklad from S_Param"), "72");
    EXPECT_EQ(value("select PrijDoklad from S_Param"), "40");
    modMain::gVatPayer = true;
}

TEST_F(CashPaymentTest, RefusalsLeaveTheDialogOpenAndWriteNothing)
{
    invoice(90, "V", false, {});
    struct Case {
        const char *name;
        std::function<void(frmFakturyPrijDoklad &)> change;
        int answer;
        const char *message;
    };
    const Case cases[] = {
        {"one haléř more", [](frmFakturyPrijDoklad &d) { d.txtCastka.setText("1210,01"); }, platform::vbOK,
         "Částka platby je vyšší něž částka která zbývá zaplatit."},
        {"nothing", [](frmFakturyPrijDoklad &d) { d.txtCastka.setText("0"); }, platform::vbOK, "Částka platby musí být větší než 0."},
        {"no number", [](frmFakturyPrijDoklad &d) { d.txtPD.setText(""); }, platform::vbOK, "Číslo dokladu musí být vyplněno.\r\nČíslo lze napsat do pole čísla dokladu, nebo číslování zapnout v nabídce "
         "Systém – Parametry – Nastavení, na záložce „Příjmové doklady“ volbou „Automaticky číslovat příjmové doklady“."},
        {"no date", [](frmFakturyPrijDoklad &d) { d.txtDatum.setText(""); }, platform::vbOK, "Zadejte platné datum dokladu."},
        {"the answer No", [](frmFakturyPrijDoklad &) {}, platform::vbNo, "Vystavit a vytisknout nový příjmový doklad?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        services().msgBoxes.clear();
        services().msgBoxAnswers.enqueue(c.answer);
        ModalScript script;
        bool stayed = false;
        script.on<frmFakturyPrijDoklad>([&](frmFakturyPrijDoklad &d) {
            d.cmd100P_Click();
            d.txtPD.setText("5");
            c.change(d);
            d.cmdSave_Click();
            stayed = !d.isUnloaded();
        });
        frmFakturyPrijDoklad::Zaplat(90, "P");
        EXPECT_TRUE(stayed);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(document("count(*)"), "0");
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(CashPaymentTest, NullPaidLongPurposeAndAFailedRowLeavingNothing)
{
    invoice(95, "V", false, {});
    exec("update f_vyfa set zaplaceno=null where inter=95");
    const QString purpose = QString(100, QLatin1Char('u'));
    const auto pay = [&](frmFakturyPrijDoklad &d) {
        d.txtCastka.setText("100");
        d.txtPD.setText("7");
        d.txtUcelPlatby.setText(purpose);
        d.cmdSave_Click();
    };
    {
        ModalScript script;
        services().msgBoxAnswers.enqueue(platform::vbYes);
        script.on<frmFakturyPrijDoklad>(pay);
        frmFakturyPrijDoklad::Zaplat(95, "P");
    }
    EXPECT_EQ(value("select zaplaceno from f_vyfa where inter=95"), "100");
    EXPECT_EQ(document("Ucel"), purpose);
    EXPECT_EQ(value("select pozn from f_vyfplatby where inter=95"), purpose.left(80));

    // The next row number does not fit the payments table: nothing of this payment stays.
    exec("update f_vyfplatby set radek=32767 where inter=95");
    services().msgBoxes.clear();
    services().msgBoxAnswers << platform::vbYes << platform::vbOK;
    ModalScript script;
    bool stayed = false;
    script.on<frmFakturyPrijDoklad>([&](frmFakturyPrijDoklad &d) {
        pay(d);
        stayed = !d.isUnloaded();
    });
    frmFakturyPrijDoklad::Zaplat(95, "P");
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].startsWith("Při ukládání záznamu došlo k chybě\r\n"));
    EXPECT_EQ(document("count(*)"), "1");
    EXPECT_EQ(value("select count(*) from f_vyfplatby"), "1");
    EXPECT_EQ(value("select zaplaceno from f_vyfa where inter=95"), "100");
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(CashPaymentTest, AFailedOrRefusedPaymentTakesNoNumbers)
{
    modMain::gAutoNumberCashReceipts = true;
    invoice(96, "V", false, {});
    exec("insert into F_VyfPlatby (Inter, Radek, Platba) values (96, 32767, 1)");
    const QString before = value("select Inter & ' ' & PrijDoklad from S_Param");
    const auto pay = [&](const QList<int> &answers) {
        services().msgBoxes.clear();
        services().msgBoxAnswers << answers;
        ModalScript script;
        script.on<frmFakturyPrijDoklad>([](frmFakturyPrijDoklad &d) {
            d.txtCastka.setText("100");
            d.cmdSave_Click();
        });
        frmFakturyPrijDoklad::Zaplat(96, "P");
    };
    // The payment row fails after both counters were drawn: they are as they were.
    pay({platform::vbYes, platform::vbOK});
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].startsWith("Při ukládání záznamu došlo k chybě\r\n"));
    EXPECT_EQ(value("select Inter & ' ' & PrijDoklad from S_Param"), before);
    EXPECT_EQ(document("count(*)"), "0");
    // The counter's number is taken: told, only the number counter moves on.
    exec("delete from F_VyfPlatby where Inter=96");
    exec("insert into F_PrijDoklad (Inter, Smer, Doklad) values (500, 'P', 40)");
    pay({platform::vbYes, platform::vbOK});
    EXPECT_EQ(messages().last(), "Doklad s číslem 40 již existuje. Změňte číselnou řadu v parametrech systému.");
    EXPECT_EQ(value("select PrijDoklad from S_Param"), "41");
    EXPECT_EQ(value("select count(*) from F_VyfPlatby"), "0");
    pay({platform::vbYes});
    EXPECT_EQ(value("select Doklad & '/' & InterFa from F_PrijDoklad where Inter<>500"), "41/96");
    EXPECT_EQ(value("select PrijDoklad from S_Param"), "42");
    EXPECT_TRUE(printed.size() == 1);
}

TEST_F(CashPaymentTest, HalfButtonWritesHalfOfWhatIsLeftWithItsDecimals)
{
    // Paid so far -> half of the 1 210.00 invoice's rest.
    const std::pair<const char *, const char *> cases[] = {
        {"0", "605,00"}, {"-25", "617,50"}, {"0.01", "605,00"}, {"0.9", "604,55"}, {"1209.97", "0,02"}, {"1208.99", "0,51"}};
    int inter = 100;
    for (const auto &[paid, half] : cases) {
        SCOPED_TRACE(paid);
        invoice(++inter, "V", false, {}, paid);
        ModalScript script;
        QString written;
        script.on<frmFakturyPrijDoklad>([&](frmFakturyPrijDoklad &d) {
            d.cmd50P_Click();
            written = d.txtCastka.Text();
            d.cmdKonec_Click();
        });
        frmFakturyPrijDoklad::Zaplat(inter, "P");
        EXPECT_EQ(written, QString::fromLatin1(half));
    }
}
