#include "invoice_fixture.h"

#include "lookup/frmPopis.h"
#include "platform/forms/forms.h"

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::forms;

namespace {

class EditorTextsTest : public invoicetest::InvoiceTest {
protected:
    void text(int language, const QString &name, const QString &body, const QString &block = QString())
    {
        exec(QStringLiteral("insert into S_DefiniceTextu (Jazyk, Nazev, Popis, DefaultBlok) values (%1, %2, %3, %4)")
                 .arg(language)
                 .arg(modMain::ToSqlLiteral(platform::Variant(name)), modMain::ToSqlLiteral(platform::Variant(body), false, true, true),
                      modMain::ToSqlLiteral(platform::Variant(block))));
    }
};

TEST_F(EditorTextsTest, NewInvoiceTakesTheDefaultsOfItsDirectionAndLanguage)
{
    modMain::gDocLanguage = QStringLiteral("1");
    text(1, QStringLiteral("A"), QStringLiteral("Děkujeme.\r\n\tTým"), QStringLiteral("Vydaná faktura - konečný text"));
    text(1, QStringLiteral("B"), QStringLiteral("Přijato."), QStringLiteral("Přijatá faktura - konečný text"));
    text(1, QStringLiteral("C"), QStringLiteral("Nakládka v 8:00"), QStringLiteral("Vydaná faktura - nakládka"));
    text(1, QStringLiteral("D"), QStringLiteral("Později čtená"), QStringLiteral("Vydaná faktura - nakládka"));
    text(1, QStringLiteral("E"), QStringLiteral("Objednávka"), QStringLiteral("Objednávka - konečný text"));
    text(2, QStringLiteral("F"), QStringLiteral("English"), QStringLiteral("Vydaná faktura - průvodní text"));

    auto v = editor(Mode::New, QStringLiteral("V"));
    EXPECT_EQ(v->txtSkupina(6).Text(), QStringLiteral("Děkujeme.\r\n\tTým"));
    // Of two rows naming one block the last read stays.
    EXPECT_EQ(v->txtSkupina(2).Text(), QStringLiteral("Později čtená"));
    EXPECT_TRUE(v->txtSkupina(3).Text().isEmpty());
    EXPECT_TRUE(v->txtSkupina(4).Text().isEmpty());
    EXPECT_FALSE(v->bChanged);

    auto p = editor(Mode::New, QStringLiteral("P"));
    EXPECT_EQ(p->txtSkupina(6).Text(), QStringLiteral("Přijato."));
    EXPECT_TRUE(p->txtSkupina(2).Text().isEmpty());

    // Under Tarvolin the hidden blocks are filled all the same and saved.
    modMain::gAppTitle = QStringLiteral("Tarvolin");
    auto t = editor(Mode::New, QStringLiteral("V"));
    EXPECT_FALSE(t->fraSkupina(2).Visible());
    EXPECT_TRUE(t->fraSkupina(6).Visible());
    EXPECT_FALSE(t->txtSkupina(2).Text().isEmpty());
    t->nInter = 77;
    t->flg.setRows(1);
    t->bChanged = true;
    t->SaveInvoice();
    ASSERT_TRUE(t->bSaved);
    EXPECT_EQ(value(QStringLiteral("select Text1 from F_VyfA where Inter=77")), t->txtSkupina(2).Text());
    EXPECT_EQ(value(QStringLiteral("select Text4 from F_VyfA where Inter=77")), QStringLiteral("Děkujeme.\r\n\tTým"));
}

TEST_F(EditorTextsTest, StoredTextFillsTheGroupWhoseButtonOpenedTheMenu)
{
    modMain::gDocLanguage = QStringLiteral("1");
    auto f = editor(Mode::New, QStringLiteral("V"));
    EXPECT_TRUE(f->cmdSkupinaVzor(6).Visible());

    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->cmdSkupinaVzor(4).Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "Nejsou definovány žádné texty. Texty nadefinujte v definicích systému.")});

    text(1, QStringLiteral("Zeta"), QStringLiteral("poslední"));
    text(1, QStringLiteral("Alfa"), QStringLiteral("první\r\nřádek"));
    text(2, QStringLiteral("Beta"), QStringLiteral("jiný jazyk"));
    f->txtSkupina(4).setText(QStringLiteral("dřívější"));
    f->txtSkupina(6).setText(QStringLiteral("konec"));
    f->bChanged = false;
    {
        ModalScript script;
        QStringList shown;
        script.onPopup(QStringLiteral("mnuVzory"), [&shown](MenuItem &menu) -> MenuItem * {
            MenuItem *pick = nullptr;
            for (MenuItem *m : menu.children())
                if (m->Visible()) {
                    shown << m->Caption();
                    if (m->Caption() == QLatin1String("Alfa"))
                        pick = m;
                }
            return pick;
        });
        f->cmdSkupinaVzor(6).Click();
        f->cmdSkupinaVzor(4).Click();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Alfa"), QStringLiteral("Zeta"), QStringLiteral("Alfa"),
                                      QStringLiteral("Zeta")}));
    }
    EXPECT_EQ(f->txtSkupina(4).Text(), QStringLiteral("první\r\nřádek"));
    EXPECT_EQ(f->txtSkupina(6).Text(), QStringLiteral("první\r\nřádek"));
    EXPECT_TRUE(f->bChanged);

    // A text renamed after the menu was built is not found.
    f->txtSkupina(4).setText(QStringLiteral("beze změny"));
    {
        ModalScript script;
        script.onPopup(QStringLiteral("mnuVzory"), [this](MenuItem &menu) -> MenuItem * {
            exec(QStringLiteral("update S_DefiniceTextu set Nazev='Omega' where Nazev='Zeta'"));
            for (MenuItem *m : menu.children())
                if (m->Caption() == QLatin1String("Zeta"))
                    return m;
            return nullptr;
        });
        services().msgBoxAnswers.enqueue(platform::vbOK);
        f->cmdSkupinaVzor(4).Click();
    }
    EXPECT_EQ(messages().last(), QStringLiteral("Definice nebyla nalezena"));
    EXPECT_EQ(f->txtSkupina(4).Text(), QStringLiteral("beze změny"));
}

} // namespace
