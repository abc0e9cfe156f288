#include "order_fixture.h"

#include "rules/invoiceCalc.h"
#include "platform/forms/forms.h"

using namespace platform::forms;
using namespace orderRecord;

namespace {

class OrderHeaderTest : public ordertest::OrderTest {};

const QString kQuestion = QStringLiteral("Některé údaje v řádcích zakázky budou smazány. Pokračovat?");

} // namespace

TEST_F(OrderHeaderTest, TypeChangeAsksBeforeLinesLoseData)
{
    modMain::gStockKeeping = true;
    head(1, QStringLiteral("Strana, TypObj, Dph"), QStringLiteral("0, 'K', True"));
    line(1, 1, QStringLiteral("Ident, Mnozstvi, KcMJ, KcSleva, ProcDane, Kc, KcDan"),
         QStringLiteral("'A', 3, 10, 10, 21, 30, 6.3"));
    auto f = editor(Mode::Update, Job, 1);
    const int priceList = 0, goods = 1, services = 2;
    // Before the first activation nothing happens.
    f->txtTypObj_DropDown();
    f->txtTypObj.setListIndex(services);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(f->flg.ColWidth(invoiceCalc::ColKod), 1500);
    f->bIgnoreClicks = true;
    f->txtTypObj.setListIndex(priceList);
    f->bIgnoreClicks = false;
    f->bIsLoaded = true;
    f->cPrevTypObj = f->txtTypObj.Text();

    // No: the type shown goes back, the grid and the mark stay.
    services_->msgBoxAnswers.enqueue(platform::vbNo);
    f->txtTypObj_DropDown();
    f->txtTypObj.setListIndex(services);
    EXPECT_EQ(messages(), QStringList{kQuestion});
    EXPECT_EQ(f->txtTypObj.ListIndex(), priceList);
    EXPECT_EQ(f->flg.ColWidth(invoiceCalc::ColKod), 1500);
    EXPECT_FALSE(f->bChanged);

    // From the keyboard, without a drop-down, the type compared is the one shown before:
    // goods after price-list goods asks, and services after goods asks again.
    services_->msgBoxAnswers.enqueue(platform::vbYes);
    f->txtTypObj.setListIndex(goods);
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(f->flg.ColWidth(invoiceCalc::ColKod), 0);
    services_->msgBoxAnswers.enqueue(platform::vbYes);
    f->txtTypObj.setListIndex(services);
    EXPECT_EQ(messages().size(), 3);
    EXPECT_EQ(f->flg.ColWidth(invoiceCalc::ColKod), 0);
    EXPECT_EQ(f->flg.ColWidth(invoiceCalc::ColMnozstvi), 0);
    EXPECT_EQ(f->flg.TextMatrix(1, invoiceCalc::ColMnozstvi), QStringLiteral("1,00"));
    EXPECT_EQ(f->flg.TextMatrix(1, invoiceCalc::ColKc), QStringLiteral("10,00")) << "the line follows its quantity";
    EXPECT_TRUE(f->bChanged);
    // Back to goods asks nothing and shows the quantity again.
    f->txtTypObj.setListIndex(goods);
    EXPECT_EQ(messages().size(), 3);
    EXPECT_EQ(f->flg.ColWidth(invoiceCalc::ColMnozstvi), 900);
}

TEST_F(OrderHeaderTest, HeadFieldsMarkTheDocumentChanged)
{
    for (bool series : {false, true}) {
        SCOPED_TRACE(series ? "numbered from a series" : "numbered by hand");
        modMain::gSeriesNumberingJobs = series;
        auto f = editor(Mode::New, Job);
        ASSERT_FALSE(f->bChanged);
        f->txtObj.setText(QStringLiteral("Z1"));
        EXPECT_EQ(f->bChanged, !series);
        f->bChanged = false;
        for (TextBox *t : {&f->txtObjZak, &f->txtRok, &f->txtPozn, &f->txtTermin, &f->txtPscOdb, &f->txtSkupina(4)}) {
            t->setText(QStringLiteral("9"));
            EXPECT_TRUE(f->bChanged) << t->Name().toStdString();
            f->bChanged = false;
        }
        f->txtStatOdb.setText(QStringLiteral("ČR"));
        EXPECT_FALSE(f->bChanged) << "the country has no change mark";
        f->chkPotvrzeni.setValue(vbChecked);
        EXPECT_TRUE(f->bChanged);
    }
}

TEST_F(OrderHeaderTest, OwnFirmRefreshTakesTheRunLanguageAndItsFirstAccount)
{
    ownFirm();
    ownFirm(QString(), QString(), 2);
    exec(QStringLiteral("update F_Majitel2 set Nazev='Druhá firma'"));
    account("A", "Kč", "111");
    account("B", "EUR", "222");
    account("A", "Kč", "999", 2);
    head(1, QStringLiteral("Strana, Jazyk, Mena, Kurz, mNazev, Ucet"), QStringLiteral("0, '2', 'EUR', 25, 'Stará', '222'"));
    auto f = editor(Mode::Update, Job, 1);
    f->cmdRefMaj_Click();
    EXPECT_EQ(f->lblNazev.Caption(), QStringLiteral("Moje firma")) << "the run's language, not the document's";
    EXPECT_EQ(f->txtU.Text(), QStringLiteral("111"));
    EXPECT_EQ(f->cmbMena.Text(), QStringLiteral("EUR")) << "the currency stays";
    EXPECT_TRUE(f->bChanged);
}
