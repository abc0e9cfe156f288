// The editor's e-mail button: its own invoice, whatever the invoice overview shows,
// with the definitions listed even when that overview has not been opened.
#include "invoice_fixture.h"

#include "app/frmMenu.h"
#include "frames/popups_env.h"
#include "frames/popups_holder.h"
#include "invoices/frmFakturyPreVyf.h"
#include "platform/forms/menu.h"
#include "platform/forms/modaldriver.h"

namespace {

class EditorMailTest : public invoicetest::InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        popups::entryPoints().issuedInvoiceList = [] {
            return static_cast<platform::forms::Form *>(&modMain::gIssuedInvoiceList());
        };
        popups::entryPoints().invoiceMail = true;
        exec(QStringLiteral("insert into S_Upominky (Nazev, Subjekt, Adresa, Hlava, Polozky, Pol1, Pol1popis, Pata, "
                            "Priloha) values ('Upomínka', 'Faktura', False, 'Hlava', True, 2, 'Faktura', 'Pata', False)"));
        exec(QStringLiteral("insert into F_Organ (ICO, Nazev, EMail) values ('111', 'Alfa', 'alfa@stavby.cz')"));
        head(5, QStringLiteral("Smer, Faktura, FaRada, DruhFa, TypFa, ICO, Nazev, Kc, KcDan, ZalohaKc, Zaplaceno, Mena, "
                               "DVystav, DSplat"),
             QStringLiteral("'V', '2026005', 'FV', 'F', 'S', '111', 'Alfa', 1000, 0, 0, 0, 'Kč', #12/1/2026#, "
                            "#12/15/2026#"));
    }
    void TearDown() override
    {
        popups::entryPoints().issuedInvoiceList = {};
        popups::entryPoints().invoiceMail = false;
        InvoiceTest::TearDown();
        if (frmMenu::exists())
            frmMenu::release();
    }
};

} // namespace

TEST_F(EditorMailTest, EmailButtonSendsTheEditorsOwnInvoice)
{
    auto f = editor(Mode::Update, QStringLiteral("V"), 5);
    ASSERT_TRUE(f->cmdEmal.Enabled());
    platform::forms::ModalScript script;
    bool severalOffered = true;
    QString tag;
    script.onPopup(QStringLiteral("popVF_email"), [&](platform::forms::MenuItem &popup) -> platform::forms::MenuItem * {
        popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
        severalOffered = menu->item(QStringLiteral("popVF_EmailFakturaJednotlive"))->Visible();
        tag = popup.Tag();
        return menu->item(QStringLiteral("popVF_EmailFakturaDefinice"));
    });
    f->cmdEmal_Click();
    EXPECT_FALSE(severalOffered);
    EXPECT_EQ(tag, QStringLiteral("5"));
    ASSERT_EQ(services().mails.size(), 1u);
    EXPECT_EQ(services().mails[0].to, QStringList({"alfa@stavby.cz"}));
    EXPECT_EQ(services().mails[0].body, QStringLiteral("Hlava\r\n\r\nFaktura: 2026005         \r\n\r\nPata"));
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    EXPECT_TRUE(menu->item(QStringLiteral("popVF_email"))->Tag().isEmpty());
    EXPECT_TRUE(menu->item(QStringLiteral("popVF_EmailFakturaJednotlive"))->Visible());
}
