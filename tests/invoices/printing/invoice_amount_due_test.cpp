// The amount due of a rounded invoice is one figure on the printout, in the e-mail and
// in the payment dialog.

#include "invoice_fixture.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "invoices/frmFakturyPlatbyNova.h"
#include "rules/invoicePayments.h"
#include "platform/forms/modaldriver.h"
#include "printing/printprimitives.h"

using namespace invoicetest;

namespace {

class AmountDueTest : public InvoiceRenderTest {
protected:
    // The payment writes run in a transaction of the program's workspace.
    void SetUp() override
    {
        InvoiceRenderTest::SetUp();
        modMain::gWorkspace = ws;
    }
    void TearDown() override
    {
        modMain::gWorkspace.reset();
        InvoiceRenderTest::TearDown();
    }
    // The e-mail's "Zbývá uhradit" line of the invoice as it is stored now.
    QString mailLine()
    {
        auto def = db->OpenRecordset(QStringLiteral("select * from S_Upominky"), platform::db::dbOpenSnapshot);
        auto inv = db->OpenRecordset(QStringLiteral("select * from F_VyfA where Inter=1"), platform::db::dbOpenSnapshot);
        return modMain::BuildItemDetailText(1, *def, *inv);
    }
    // The largest new payment the dialog takes: the proposed one, a cent more refused.
    QString acceptedByTheDialog()
    {
        QString proposed;
        bool moreRefused = false;
        platform::forms::ModalScript script;
        script.on<frmFakturyPlatbyNova>([&](frmFakturyPlatbyNova &d) {
            proposed = d.txtNova.Text();
            services.msgBoxAnswers.enqueue(platform::vbOK);
            d.txtNova.setText(invoicePayments::amountText(invoicePayments::amountOf(proposed) + 0.01));
            d.cmdSave_Click();
            moreRefused = !d.bOK;
            d.txtNova.setText(proposed);
            d.cmdSave_Click();
        });
        QPointer<frmFakturyPlatbyNova> d = new frmFakturyPlatbyNova;
        d->Zaplat(1, true);
        EXPECT_TRUE(moreRefused);
        EXPECT_TRUE(d->bOK);
        d->Unload();
        return proposed;
    }
};

} // namespace

TEST_F(AmountDueTest, ARoundedTransferInvoiceAsksOneFigureEverywhere)
{
    // 181,50 Kč, rounded to whole crowns as the delivered code list rounds them.
    exec({"UPDATE F_VyfA SET Kc=181.5, KcDan=31.5, Zaplaceno=0, FUhrady='Převodem'",
          "UPDATE S_CisB SET Popis='1' WHERE Ciselnik='mena' AND Hodnota='Kč'",
          "INSERT INTO S_Upominky (Nazev, Pol1, Pol1popis) VALUES ('Základní definice', 1002, 'Zbývá uhradit')"});
    ASSERT_TRUE(render());
    EXPECT_NE(line(QStringLiteral("Haléřové vyrovnání")), QStringLiteral("-"));
    EXPECT_NE(line(QStringLiteral("182,00 Kč")), QStringLiteral("-")) << "the printed amount due";
    EXPECT_EQ(mailLine(), QStringLiteral("Zbývá uhradit: 182,00 Kč"));
    EXPECT_EQ(acceptedByTheDialog(), QStringLiteral("182,00"));

    // Paid as asked: nothing is left, in the e-mail nor in the dialog's remainder.
    QString error;
    ASSERT_EQ(invoicePayments::writeFirstPayment(1, 182, QDate(2024, 3, 20), QString(), error),
              invoicePayments::WriteResult::Written)
        << error.toStdString();
    EXPECT_EQ(mailLine(), QStringLiteral("Zbývá uhradit: 0,00 Kč"));
    const invoicePayments::Head h = invoicePayments::readHead(1);
    EXPECT_EQ(invoicePayments::remainingAfter(h.kc + h.rounding, h.zalohaKc, h.zaplaceno, 0), 0);
    // A cent more than asked is refused by the write as by the dialog.
    EXPECT_EQ(invoicePayments::writeFirstPayment(1, 182.01, QDate(2024, 3, 20), QString(), error),
              invoicePayments::WriteResult::Overpaid);
}
