#include "order_fixture.h"

#include "platform/forms/forms.h"

using namespace platform::forms;
using namespace orderRecord;

namespace {

class OrderDatesTest : public ordertest::OrderTest {
public:
    void vat(const char *rate, const char *year, bool isDefault = false)
    {
        exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', %4, '%1', '%2', '%3')")
                 .arg(QString::fromLatin1(rate), isDefault ? QStringLiteral("A") : QString(), QString::fromLatin1(year))
                 .arg(++tridit));
    }
    int tridit = 0;
};

} // namespace

TEST_F(OrderDatesTest, ReceiptDateDecidesTheRateAndTheVatRates)
{
    vat("21", "2024", true);
    vat("12", "2024");
    vat("0", "2024");
    vat("20", "2020");
    rate("EUR", 24, "#3/1/2024#", "#3/3/2024#");
    rate("EUR", 25, "#12/16/2026#", "#12/16/2026#");
    rate("EUR", 19, "#1/1/1900#", "#1/1/1900#");
    rate("EUR", 25, "#12/1/2026#", "#12/15/2026#");  // the currency switch of each case finds one
    struct Case {
        const char *typed;
        const char *currency;
        const char *shown;      // the box after it is left
        const char *kurz;       // the rate box after the check ("" untouched)
        float defaultRate, basic, reduced;
        bool warned;
    };
    const Case cases[] = {
        {"", "EUR", "", "25,000000", 21, 21, 12, false},
        {"5", "Kč", "05.12.2026", "", 21, 21, 12, false},
        {"31.2.2024", "EUR", "02.03.2024", "24,000000", 21, 21, 12, false},
        {"1.1.1900", "EUR", "01.01.1900", "19,000000", 21, 21, 12, false},
        {"1.6.2021", "EUR", "01.06.2021", "1,000000", -1, 20, 7, true},
        {"1.6.2019", "Kč", "01.06.2019", "", -1, 21, 12, false},
    };
    auto f = editor(Mode::New, Job);
    f->bIsLoaded = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        services().msgBoxes.clear();
        f->bIgnoreClicks = true;
        f->cmbMena.setListIndex(QString::fromUtf8(c.currency) == QStringLiteral("EUR") ? 1 : 0);
        f->bIgnoreClicks = false;
        f->txtKurz.setText(QStringLiteral("untouched"));
        f->nVatRateReduced = 7;
        if (c.warned)
            services().msgBoxAnswers.enqueue(platform::vbOK);
        f->txtPrijeti.setText(QString::fromLatin1(c.typed));
        bool cancel = false;
        f->txtPrijeti_Validate(cancel);
        f->txtPrijeti_LostFocus();
        EXPECT_EQ(f->txtPrijeti.Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(f->txtKurz.Text(), *c.kurz ? QString::fromLatin1(c.kurz) : QStringLiteral("untouched"));
        EXPECT_EQ(f->nVatRateDefault, c.defaultRate);
        EXPECT_EQ(f->nVatRateBasic, c.basic);
        EXPECT_EQ(f->nVatRateReduced, c.basic == 20 ? 7.0f : c.reduced) << "a single rate keeps the reduced one";
        EXPECT_EQ(messages(), c.warned ? QStringList{QStringLiteral(
                                             "Pro datum 01.06.2021 není měna navedena v kurzovním lístku (číselníku).")}
                                       : QStringList());
    }
}

TEST_F(OrderDatesTest, ReceiptDateIsCheckedOnlyWhenLoadedAndEditable)
{
    vat("10", "2000", true);
    head(1, QStringLiteral("Strana"), QStringLiteral("0"));
    head(2, QStringLiteral("Strana, Vzor"), QStringLiteral("0, 'V'"), QStringLiteral("F_ObjAVzor"));
    struct Case {
        quint8 mode;
        int inter;
        bool loaded;
        bool checked;
    };
    const Case cases[] = {{Mode::New, 0, false, false}, {Mode::New, 0, true, true}, {Mode::Update, 1, true, true},
                          {Mode::View, 1, true, false}, {Mode::TemplateUpdate, 2, true, true},
                          {Mode::TemplateView, 2, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        auto f = editor(c.mode, Job, c.inter);
        f->bIsLoaded = c.loaded;
        f->nVatRateDefault = 99;
        bool cancel = false;
        f->txtPrijeti_Validate(cancel);
        EXPECT_EQ(f->nVatRateDefault, c.checked ? 10.0f : 99.0f);
    }
}

TEST_F(OrderDatesTest, TypedRateIsNormalisedAndTotalsFollow)
{
    rate("EUR", 25);
    head(1, QStringLiteral("Strana, Mena, Kurz, Dph"), QStringLiteral("1, 'EUR', 25, True"));
    line(1, 1, QStringLiteral("Mnozstvi, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc"),
         QStringLiteral("1, 100, 121, 100, 21, 21, 100"));
    auto f = editor(Mode::Update, Order, 1);
    for (const char *typed : {"25,5", "25.5"}) {
        SCOPED_TRACE(typed);
        f->txtKurz.setText(QString::fromLatin1(typed));
        bool cancel = false;
        f->txtKurz_Validate(cancel);
        EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("25,500000"));
        EXPECT_EQ(f->txtKc.Text(), QStringLiteral("3085,50"));
    }
    f->txtKurz.setText(QStringLiteral("x"));
    bool cancel = false;
    f->txtKurz_Validate(cancel);
    EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("0,000000"));
    EXPECT_EQ(f->txtKc.Text(), QStringLiteral("0,00"));
    EXPECT_FALSE(f->bChanged) << "a typed rate alone marks nothing";
}

TEST_F(OrderDatesTest, CurrencyChangeOffersTheAccountOfThatCurrency)
{
    ownFirm(QStringLiteral("Dph"), QStringLiteral("True"));
    account("A", "Kč", "111");
    account("C", "EUR", "333");
    account("B", "EUR", "222");
    rate("EUR", 25.12);
    auto f = editor(Mode::New, Job);
    f->bIsLoaded = true;
    services().msgBoxAnswers.enqueue(platform::vbYes);
    f->cmbMena.setListIndex(1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Změnit účet majitele dle nastavené měny?")});
    EXPECT_EQ(f->txtU.Text(), QStringLiteral("222")) << "the lowest description";
    EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("25,120000"));
    EXPECT_TRUE(f->txtKc.Visible());
    EXPECT_TRUE(f->txtKcZD.Visible());
    EXPECT_TRUE(f->bChanged);
    // Back to Kč, No: the EUR account stays; it is one in EUR, so going back asks nothing.
    services().msgBoxAnswers.enqueue(platform::vbNo);
    f->cmbMena.setListIndex(0);
    EXPECT_EQ(f->txtU.Text(), QStringLiteral("222"));
    const qsizetype asked = services().msgBoxes.size();
    EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("1"));
    EXPECT_FALSE(f->txtKurz.Visible());
    EXPECT_FALSE(f->txtKc.Visible());
    f->cmbMena.setListIndex(1);
    EXPECT_EQ(services().msgBoxes.size(), asked);
    // Without VAT only the domestic total is shown.
    f->bIgnoreClicks = true;
    f->cmbDPH.setListIndex(WithoutVat);
    f->bIgnoreClicks = false;
    f->cmbMena_Click();
    EXPECT_TRUE(f->txtKc.Visible());
    EXPECT_FALSE(f->txtKcZD.Visible());
}
