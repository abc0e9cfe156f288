// The overview's payment buttons open the payments of the current invoice and its
// cash document of the overview's direction, and follow their rights.
#include "overview_fixture.h"

#include "invoices/frmFakturyPlatbyNova.h"
#include "invoices/frmFakturyPreVyf.h"
#include "invoices/frmFakturyPrijDoklad.h"
#include "invoices/invoiceList.h"
#include "platform/forms/modaldriver.h"

#include <QPointer>

namespace {

class OverviewPaymentsTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        exec("insert into F_VyfA (Inter, Smer, Rok, Faktura, Kc, ZalohaKc, Zaplaceno, Mena, DVystav, Archiv) values "
             "(1, 'V', 2026, '9', 1210, 0, 0, 'Kč', #12/1/2026#, False)");
        exec("insert into F_VyfA (Inter, Smer, Rok, Faktura, Kc, ZalohaKc, Zaplaceno, Mena, DVystav, Archiv) values "
             "(4, 'P', 2026, '100', 300, 0, 0, 'Kč', #12/1/2026#, False)");
        modMain::SaveSettingValue(QStringLiteral("frmFakturyPreVyf.chkAllFa"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        platform::forms::DoEvents();
        DataTest::TearDown();
    }
    void open(const QString &smer)
    {
        overviewtest::showInvoiceList(w, keep, smer);
        ASSERT_EQ(w->flgGrid.Rows(), 2);
        w->flgGrid.setRow(1);
    }
    frmFakturyPreVyf::Keep keep;
    QPointer<frmFakturyPreVyf> w;
};

} // namespace

TEST_F(OverviewPaymentsTest, ButtonsOpenTheInvoicesPaymentsAndCashDocument)
{
    platform::forms::ModalScript script;
    QStringList seen;
    script.on<frmFakturyPlatbyNova>([&](frmFakturyPlatbyNova &d) {
        seen << d.txtFa.Text();
        d.cmdKonec_Click();
    });
    script.on<frmFakturyPrijDoklad>([&](frmFakturyPrijDoklad &d) {
        seen << d.Caption() + QLatin1Char(' ') + d.txtFa.Text();
        d.cmdKonec_Click();
    });
    open(QStringLiteral("V"));
    EXPECT_TRUE(w->cmdZaplat.Enabled());
    w->cmdZaplat_Click();
    w->cmdPD_Click();
    open(QStringLiteral("P"));
    w->cmdPD_Click();
    EXPECT_EQ(seen, QStringList({"9", "Příjmový doklad 9", "Výdajový doklad 100"}));
}

TEST_F(OverviewPaymentsTest, RightsTurnTheButtonsOff)
{
    exec(QStringLiteral("insert into S_Prist (KodFunkce, Login) values ('platbafak', %1)").arg(modMain::ToSqlLiteral(modMain::gUserLogin)));
    exec(QStringLiteral("insert into S_Prist (KodFunkce, Login) values ('navvd', %1)").arg(modMain::ToSqlLiteral(modMain::gUserLogin)));
    open(QStringLiteral("V"));
    EXPECT_FALSE(w->cmdZaplat.Enabled());
    EXPECT_TRUE(w->cmdPD.Enabled());
    open(QStringLiteral("P"));
    EXPECT_FALSE(w->cmdPD.Enabled());
}
