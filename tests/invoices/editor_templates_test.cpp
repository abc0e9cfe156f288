#include "invoice_fixture.h"

#include "common/waitwindows.h"
#include "platform/forms/forms.h"

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::forms;

namespace {

class EditorTemplatesTest : public invoicetest::InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gHomeCurrency = QStringLiteral("Kč");
        int order = 0;
        for (const char *rate : {"0", "12", "21"})
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', %1, '%2', '', '2024')")
                     .arg(++order)
                     .arg(QString::fromLatin1(rate)));
    }
    // The items of the template submenu as "caption=tag", and the submenu's state.
    struct Popup {
        bool loadEnabled = false;
        QStringList items;
    };
    static Popup read(MenuItem &popup)
    {
        Popup p;
        MenuItem *load = popup.find(QStringLiteral("mnuNacti"));
        p.loadEnabled = load->Enabled();
        for (MenuItem *m : load->children())
            if (m->Visible())
                p.items << m->Caption() + QStringLiteral("=") + m->Tag();
        return p;
    }
    int count(const QString &table, const QString &where = QStringLiteral("1=1"))
    {
        return value(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
    }
};

TEST_F(EditorTemplatesTest, PopupListsTheTemplatesOfTheDirection)
{
    auto f = editor(Mode::New, QStringLiteral("V"));
    EXPECT_TRUE(f->cmdVzor.Visible());
    Popup shown;
    ModalScript script;
    script.onPopup(QStringLiteral("popup_vz"), [&shown](MenuItem &menu) -> MenuItem * {
        shown = read(menu);
        return nullptr;
    });
    f->cmdVzor.Click();
    EXPECT_FALSE(shown.loadEnabled);
    EXPECT_TRUE(f->mnuUloz.Enabled());

    head(61, QStringLiteral("Smer, Vzor"), QStringLiteral("'V', 'Měsíční'"), QStringLiteral("F_VyfAVzor"));
    head(62, QStringLiteral("Smer, Vzor"), QStringLiteral("'V', 'Adresát'"), QStringLiteral("F_VyfAVzor"));
    head(63, QStringLiteral("Smer, Vzor"), QStringLiteral("'P', 'Nákup'"), QStringLiteral("F_VyfAVzor"));
    f->cmdVzor.Click();
    EXPECT_TRUE(shown.loadEnabled);
    EXPECT_EQ(shown.items, (QStringList{QStringLiteral("Adresát=62"), QStringLiteral("Měsíční=61")}));
    // Templates removed elsewhere shrink the list; the first item stays.
    exec(QStringLiteral("delete * from F_VyfAVzor where Inter=62"));
    f->cmdVzor.Click();
    EXPECT_EQ(shown.items, QStringList{QStringLiteral("Měsíční=61")});
}

TEST_F(EditorTemplatesTest, RefillKeepsNumberSeriesAndInterAndTakesTheTemplate)
{
    head(61, QStringLiteral("Smer, DruhFa, Mena, Vzor, Faktura, Text4, Pozn, DVystav, DSplat"),
         QStringLiteral("'V', 'F', 'Kč', 'Měsíční', 'VZ9', 'ze vzoru', 'poznámka vzoru', #1/1/2020#, #1/11/2020#"),
         QStringLiteral("F_VyfAVzor"));
    exec(QStringLiteral("insert into F_VyfBVzor (Inter, Radek, Pozn, Mnozstvi, KcMJ, ProcDane, Kc) values (61, 1, 'Nájem', 1, 100, 21, 121)"));
    exec(QStringLiteral("insert into F_VyfKopie (Inter, Obdobi, Typ, Pocet) values (61, 0, 1, 30)"));
    auto f = editor(Mode::New, QStringLiteral("V"));
    f->txtFa.setText(QStringLiteral("2026001"));
    const qint32 inter = f->nInter;
    ASSERT_GT(inter, 0);
    {
        ModalScript script;
        script.onPopup(QStringLiteral("popup_vz"), QStringLiteral("mnuNactiVzor"), 0);
        f->cmdVzor.Click();
    }
    EXPECT_EQ(f->nInter, inter);
    EXPECT_EQ(f->Funkce(), Mode::New);
    EXPECT_TRUE(f->bIsLoaded);
    EXPECT_EQ(f->txtFa.Text(), QStringLiteral("2026001"));
    EXPECT_EQ(f->txtPozn.Text(), QStringLiteral("poznámka vzoru"));
    EXPECT_EQ(f->txtSkupina(6).Text(), QStringLiteral("ze vzoru"));
    EXPECT_EQ(f->txtDVystaveni.Text(), QStringLiteral("16.12.2026"));
    EXPECT_EQ(f->txtDSplatnosti.Text(), QStringLiteral("26.12.2026"));
    EXPECT_EQ(f->flg.Rows(), 2);
    EXPECT_EQ(f->flg.TextMatrix(1, 1), QStringLiteral("Nájem"));
    EXPECT_EQ(f->chkAK.Value(), vbChecked);
    EXPECT_EQ(f->txtAKDenTyp1Pocet.Text(), QStringLiteral("30"));
    EXPECT_TRUE(f->bChanged) << "what the template brought is not stored yet";

    // Saving afterwards writes the invoice itself, under its own number.
    f->SaveInvoice();
    ASSERT_TRUE(f->bSaved) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("select Faktura from F_VyfA where Inter=%1").arg(inter)), QStringLiteral("2026001"));
    EXPECT_EQ(value(QStringLiteral("select Faktura from F_VyfAVzor where Inter=61")), QStringLiteral("VZ9"));
    EXPECT_EQ(value(QStringLiteral("select Pocet from F_VyfKopie where Inter=%1").arg(inter)), QStringLiteral("30"));

    // A template removed meanwhile leaves the invoice as it is.
    f->txtPozn.setText(QStringLiteral("rozpracováno"));
    exec(QStringLiteral("delete * from F_VyfAVzor"));
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->mnuNactiVzor_Click(0);
    EXPECT_EQ(f->txtPozn.Text(), QStringLiteral("rozpracováno"));
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_FALSE(f->tmrUnload.Enabled());
    EXPECT_EQ(messages().last(), QStringLiteral("Vzor nebyl nalezen. Mohl být mezitím smazán na jiné stanici."));
}

// A stored invoice refilled from a template in its own currency: closing asks, and No keeps it open.
TEST_F(EditorTemplatesTest, ClosingAfterARefillAsksBeforeTheTemplatesContentIsLost)
{
    head(7, QStringLiteral("Smer, DruhFa, Mena, Pozn"), QStringLiteral("'V', 'F', 'Kč', 'původní'"));
    head(61, QStringLiteral("Smer, DruhFa, Mena, Vzor, Pozn"), QStringLiteral("'V', 'F', 'Kč', 'Měsíční', 'ze vzoru'"),
         QStringLiteral("F_VyfAVzor"));
    auto f = editor(Mode::Update, QStringLiteral("V"), 7);
    ASSERT_FALSE(f->bChanged);
    f->mnuNactiVzor(0).setTag(QStringLiteral("61"));
    f->mnuNactiVzor_Click(0);
    ASSERT_EQ(f->txtPozn.Text(), QStringLiteral("ze vzoru"));
    const QStringList before = messages();
    services().msgBoxAnswers.enqueue(platform::vbNo);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(messages(), before + QStringList{QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?")});
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_VyfA where Inter=7")), QStringLiteral("původní"));
    services().msgBoxAnswers.enqueue(platform::vbYes);
    EXPECT_TRUE(f->Unload());
}

TEST_F(EditorTemplatesTest, ForeignTemplateOnANewInvoiceReadsTheRateAgain)
{
    exec(QStringLiteral("insert into F_Kurzy (Datum, DatumDo, Zeme, Mena, Mnozstvi, Kod, Kurz) values "
                        "(#12/16/2026#, #12/16/2026#, 'x', 'x', 1, 'EUR', 25.5)"));
    head(61, QStringLiteral("Smer, DruhFa, Vzor, Mena, Kurz"), QStringLiteral("'V', 'F', 'Eura', 'EUR', 20"),
         QStringLiteral("F_VyfAVzor"));
    auto f = editor(Mode::New, QStringLiteral("V"));
    f->mnuNactiVzor(0).setTag(QStringLiteral("61"));
    f->mnuNactiVzor_Click(0);
    EXPECT_EQ(f->txtMenaFa.Text(), QStringLiteral("EUR"));
    EXPECT_EQ(f->txtKurz.Text(), QStringLiteral("25,500000"));
    EXPECT_TRUE(f->bChanged);
}

TEST_F(EditorTemplatesTest, SaveAsTemplateAndOverwrite)
{
    auto f = editor(Mode::New, QStringLiteral("V"));
    f->flg.setRows(1);
    f->txtPozn.setText(QStringLiteral("první"));
    f->chkAK.setValue(vbChecked);
    int notices = 0;
    QString notice;
    ModalScript script;
    script.on<SaveBox>([&](SaveBox &b) {
        ++notices;
        notice = b.lbl.Caption();
    });

    services().inputAnswers.enqueue(QString());
    f->mnuUloz_Click();
    EXPECT_EQ(count(QStringLiteral("F_VyfAVzor")), 0);

    services().inputAnswers.enqueue(QStringLiteral("Měsíční"));
    f->mnuUloz_Click();
    ASSERT_EQ(count(QStringLiteral("F_VyfAVzor")), 1);
    EXPECT_EQ(services().inputPrompts.last(), QStringLiteral("Název nového vzoru faktury"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(notice, QStringLiteral("Vzor byl uložen"));
    const QString first = value(QStringLiteral("select Inter from F_VyfAVzor"));
    EXPECT_EQ(count(QStringLiteral("F_VyfKopie"), QStringLiteral("Inter=") + first), 1);

    // No keeps the old template and says nothing more.
    f->txtPozn.setText(QStringLiteral("druhá"));
    services().inputAnswers.enqueue(QStringLiteral("Měsíční"));
    services().msgBoxAnswers.enqueue(platform::vbNo);
    f->mnuUloz_Click();
    EXPECT_EQ(messages().last(), QStringLiteral("Tento vzor již existuje. Chcete jej přepsat?"));
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_VyfAVzor")), QStringLiteral("první"));
    EXPECT_EQ(notices, 1);

    // Yes replaces it whole: a new number, the old head, lines and rule gone.
    services().inputAnswers.enqueue(QStringLiteral("Měsíční"));
    services().msgBoxAnswers.enqueue(platform::vbYes);
    f->mnuUloz_Click();
    EXPECT_EQ(count(QStringLiteral("F_VyfAVzor")), 1);
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_VyfAVzor")), QStringLiteral("druhá"));
    const QString second = value(QStringLiteral("select Inter from F_VyfAVzor"));
    EXPECT_NE(second, first);
    EXPECT_EQ(count(QStringLiteral("F_VyfKopie"), QStringLiteral("Inter=") + first), 0);
    EXPECT_EQ(count(QStringLiteral("F_VyfKopie"), QStringLiteral("Inter=") + second), 1);
    EXPECT_EQ(notices, 2);
    // The invoice itself was never written.
    EXPECT_EQ(count(QStringLiteral("F_VyfA")), 0);
}

TEST_F(EditorTemplatesTest, TemplateModesKeepTheirOwnSchedule)
{
    head(61, QStringLiteral("Smer, DruhFa, Mena, Vzor"), QStringLiteral("'V', 'F', 'Kč', 'Měsíční'"), QStringLiteral("F_VyfAVzor"));
    exec(QStringLiteral("insert into F_VyfKopie (Inter, Obdobi, Typ, Pocet) values (61, 0, 1, 7)"));
    auto view = editor(Mode::TemplateView, QStringLiteral("V"), 61, QStringLiteral("Měsíční"));
    EXPECT_EQ(view->chkAK.Value(), vbChecked);
    EXPECT_FALSE(view->fraSkupina(7).Enabled());
    EXPECT_FALSE(view->cmdSkupinaVzor(6).Enabled());
    EXPECT_TRUE(view->txtSkupina(6).Locked());

    auto f = editor(Mode::TemplateUpdate, QStringLiteral("V"), 61, QStringLiteral("Měsíční"));
    f->flg.setRows(1);
    f->txtAKDenTyp1Pocet.setText(QStringLiteral("10"));
    f->SaveInvoice();
    ASSERT_TRUE(f->bSaved) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("select Pocet from F_VyfKopie where Inter=61")), QStringLiteral("10"));
    EXPECT_EQ(value(QStringLiteral("select AutKopie from F_VyfAVzor where Inter=61")), QStringLiteral("A"));
}

} // namespace
