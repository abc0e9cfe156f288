#include "order_fixture.h"

#include "rules/invoiceCalc.h"
#include "platform/forms/forms.h"

using namespace platform::forms;
using namespace orderRecord;

namespace {

// What the editors say of a currency without a rate.
const QString kRateMissing = QStringLiteral("Měna není navedena v kurzovním lístku (číselníku).\r\n"
                                            "Kurz lze napsat do pole kurzu, nebo kurz měny doplnit v nabídce "
                                            "Vydané faktury – Kurzovní lístek.");

class OrderNewTest : public ordertest::OrderTest {};

} // namespace

TEST_F(OrderNewTest, NewDocumentStartsFromTheOwnFirm)
{
    ownFirm(QStringLiteral("PDP, Dph"), QStringLiteral("True, True"));
    account("A", "Kč", "111");
    for (quint8 side : {quint8(Job), quint8(Order)}) {
        SCOPED_TRACE(side);
        auto f = editor(Mode::New, side);
        EXPECT_EQ(f->cmbDPH.ListIndex(), side == Job ? ReverseCharge : WithVat) << "an order never starts reverse-charged";
        EXPECT_EQ(f->cmbDPH.Tag(), QString::number(f->cmbDPH.ListIndex()));
        EXPECT_EQ(f->lblNazev.Caption(), QStringLiteral("Moje firma"));
        EXPECT_EQ(f->lblRegistrace.Caption(), QStringLiteral("Zapsána u KS"));
        EXPECT_EQ(f->cOwnPhone, QStringLiteral("777"));
        EXPECT_EQ(f->txtU.Text(), QStringLiteral("111"));
        EXPECT_EQ(f->txtIban.Text(), QStringLiteral("CZ65111"));
        EXPECT_EQ(f->cmbMena.Text(), QStringLiteral("Kč"));
        EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("1,000000"));
        EXPECT_EQ(f->Caption(), side == Job ? QStringLiteral("Navádění zakázky") : QStringLiteral("Navádění objednávky"));
        EXPECT_GE(f->nInter, 100);
        EXPECT_EQ(f->txtRok.Text(), QStringLiteral("2026"));
        EXPECT_EQ(f->txtPrijeti.Text(), QString());
        EXPECT_TRUE(f->bNova);
        EXPECT_FALSE(f->bChanged);
        ASSERT_EQ(f->flg.Rows(), 2) << "one empty item line";
        EXPECT_EQ(f->flg.TextMatrix(1, invoiceCalc::ColDph), QStringLiteral("21"));
        EXPECT_EQ(f->flg.TextMatrix(1, invoiceCalc::ColMnozstvi), QStringLiteral("0,00"));
    }
    exec(QStringLiteral("delete * from F_Majitel1"));
    ownFirm(QStringLiteral("Dph"), QStringLiteral("False"));
    auto f = editor(Mode::New, Job);
    EXPECT_EQ(f->cmbDPH.ListIndex(), WithoutVat);
    EXPECT_EQ(f->flg.TextMatrix(1, invoiceCalc::ColDph), QStringLiteral("0"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OrderNewTest, WithoutAnOwnFirmTheSnapshotStaysEmpty)
{
    auto f = editor(Mode::New, Order);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->tmrUnload.Enabled());
    EXPECT_EQ(f->lblNazev.Caption(), QString());
    EXPECT_EQ(f->lblRegistrace.Caption(), QString());
    EXPECT_EQ(f->cmbDPH.ListIndex(), WithVat);
    EXPECT_EQ(f->cmbMena.Text(), QStringLiteral("Kč"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OrderNewTest, TypeAndPriceEntryOfANewDocument)
{
    struct Case {
        const char *name;
        const char *setting;
        bool stock;
        const char *seriesType;  // nullptr: not numbered by series
        const char *lastType;    // the document entered last; nullptr: none
        const char *type;
        bool gross;
    };
    const Case cases[] = {
        {"no documents, stock keeping", " TRUE ", true, nullptr, nullptr, "Zboží z ceníku", true},
        {"no documents", "truee", false, nullptr, nullptr, "Zboží", false},
        {"the last document's type", "false", false, nullptr, "S", "Služby", false},
        {"a series of services keeps the option", "true", false, "S", "Z", "Služby", false},
        {"a series without a type", "true", false, "", "S", "Služby", true},
    };
    int inter = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        modMain::gStockKeeping = c.stock;
        modMain::gSeriesNumberingJobs = c.seriesType != nullptr;
        exec(QStringLiteral("delete * from S_ZakRady"));
        if (c.seriesType)
            exec(QStringLiteral("insert into S_ZakRady (NazevRady, Typ, Zakaz, Tridit) values ('R1', '%1', 'A', 1)")
                     .arg(QString::fromLatin1(c.seriesType)));
        if (c.lastType)
            head(inter++, QStringLiteral("Strana, TypObj"), QStringLiteral("1, '%1'").arg(QString::fromLatin1(c.lastType)));
        modMain::SaveSettingValue(QStringLiteral("ObjCenaDph"), QString::fromLatin1(c.setting));
        auto f = editor(Mode::New, Job, 0, QString(), QStringLiteral("R1"));
        EXPECT_EQ(f->txtTypObj.Text(), QString::fromUtf8(c.type));
        EXPECT_EQ(f->optVD.Value(), c.gross);
        EXPECT_EQ(f->txtObjRada.Text(), c.seriesType ? QStringLiteral("R1") : QString());
        if (QString::fromUtf8(c.type) == QStringLiteral("Služby")) {
            EXPECT_EQ(f->flg.TextMatrix(1, invoiceCalc::ColMnozstvi), QStringLiteral("1,00"));
        }
    }
}

TEST_F(OrderNewTest, CurrencyOfTheFirstAccount)
{
    ownFirm();
    struct Case {
        const char *name;
        bool euroFirst;
        bool withRate;
        const char *currency, *kurz;
        bool rateShown, warned;
    };
    const Case cases[] = {
        {"euro with a rate", true, true, "EUR", "25,120000", true, false},
        {"euro without a rate", true, false, "EUR", "1,000000", true, true},
        {"domestic first", false, true, "Kč", "1,000000", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete * from F_MajitelUcty"));
        exec(QStringLiteral("delete * from F_Kurzy"));
        account(c.euroFirst ? "A" : "B", "EUR", "222");
        account(c.euroFirst ? "B" : "A", "Kč", "111");
        if (c.withRate)
            rate("EUR", 25.12);
        services().msgBoxes.clear();
        if (c.warned)
            services().msgBoxAnswers.enqueue(platform::vbOK);
        auto f = editor(Mode::New, Order);
        EXPECT_EQ(f->cmbMena.Text(), QString::fromUtf8(c.currency));
        EXPECT_EQ(f->txtKurz.Text(), QString::fromLatin1(c.kurz));
        EXPECT_EQ(f->txtKurz.Visible(), c.rateShown);
        EXPECT_EQ(messages(), c.warned ? QStringList{kRateMissing}
                                       : QStringList());
        EXPECT_FALSE(f->bChanged);
    }
}

TEST_F(OrderNewTest, DefaultTextBlocksBySideAndLanguage)
{
    const char *const rows[] = {
        "(1, 'a', 'nakládka obj', 'Objednávka - nakládka')",
        "(1, 'b', 'konec obj', 'Objednávka - konečný text')",
        "(1, 'c', 'konec obj 2', 'Objednávka - konečný text')",
        "(1, 'd', 'průvodní zak', 'Zakázka - průvodní text')",
        "(1, 'e', 'vykládka přeložená', 'Order - unloading')",
        "(2, 'f', 'jiný jazyk', 'Objednávka - vykládka')",
    };
    for (const char *r : rows)
        exec(QStringLiteral("insert into S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) values ") + QString::fromUtf8(r));
    {
        auto f = editor(Mode::New, Order);
        EXPECT_EQ(f->txtSkupina(0).Text(), QStringLiteral("nakládka obj"));
        EXPECT_EQ(f->txtSkupina(1).Text(), QString());
        EXPECT_EQ(f->txtSkupina(2).Text(), QString());
        EXPECT_EQ(f->txtSkupina(4).Text(), QStringLiteral("konec obj 2")) << "the row read last";
        EXPECT_FALSE(f->bChanged);
    }
    {
        auto f = editor(Mode::New, Job);
        EXPECT_EQ(f->txtSkupina(0).Text(), QString());
        EXPECT_EQ(f->txtSkupina(2).Text(), QStringLiteral("průvodní zak"));
        EXPECT_EQ(f->txtSkupina(4).Text(), QString());
    }
    // A row stored under a translated program holds the translation.
    speak(QStringLiteral("en"));
    modMain::gUiTexts->add(QStringLiteral("Objednávka - vykládka"), QStringLiteral("Order - unloading"));
    auto f = editor(Mode::New, Order);
    EXPECT_EQ(f->txtSkupina(1).Text(), QStringLiteral("vykládka přeložená"));
    EXPECT_EQ(f->txtSkupina(0).Text(), QStringLiteral("nakládka obj"));
}

TEST_F(OrderNewTest, CopyInForeignCurrencyTakesTheRateOfItsReceiptDate)
{
    head(3, QStringLiteral("Strana, Mena, Kurz, Prijeti"), QStringLiteral("1, 'EUR', 20, #12/10/2026#"));
    line(3, 1, QStringLiteral("Mnozstvi, KcMJ, KcSleva, ProcDane, Kc, KcDan"), QStringLiteral("1, 10, 10, 0, 10, 0"));
    rate("EUR", 25, "#12/1/2026#", "#12/31/2026#");
    QPointer<frmObjednavkyAkt> f = new frmObjednavkyAkt;
    windows_.push_back(f.data());
    f->setFunkce(Mode::Update);
    f->Aktualizace(3);
    f->bNova = true;
    f->Load();
    EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("25,000000"));
    EXPECT_TRUE(f->bChanged);
    // Without a rate for the date it is said at the first activation, not left at 1 unsaid.
    exec(QStringLiteral("delete * from F_Kurzy"));
    QPointer<frmObjednavkyAkt> g = new frmObjednavkyAkt;
    windows_.push_back(g.data());
    g->setFunkce(Mode::Update);
    g->Aktualizace(3);
    g->bNova = true;
    g->Load();
    EXPECT_EQ(g->txtKurz.Text(), QStringLiteral("1,000000"));
    EXPECT_TRUE(messages().isEmpty());
    services().msgBoxAnswers.enqueue(platform::vbOK);
    g->Show();
    DoEvents();
    EXPECT_EQ(messages(), QStringList{kRateMissing});
}
