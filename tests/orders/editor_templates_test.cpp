#include "order_fixture.h"

#include "common/waitwindows.h"
#include "platform/forms/forms.h"

using namespace platform::forms;
using namespace orderRecord;
using namespace invoiceCalc;

namespace {

class OrderTemplatesTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        int order = 0;
        for (const char *rate : {"0", "21"})
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', %1, '%2', '2020')")
                     .arg(++order)
                     .arg(QString::fromLatin1(rate)));
        script.on<SaveBox>([this](SaveBox &b) {
            confirmations << b.lbl.Caption();
            b.cmd.setValue(true);
        });
    }
    void stored(int inter, int side, const char *name, const char *partner)
    {
        head(inter, QStringLiteral("Strana, Vzor, Nazev"),
             QStringLiteral("%1, '%2', '%3'").arg(side).arg(QString::fromUtf8(name), QString::fromUtf8(partner)),
             QStringLiteral("F_ObjAVzor"));
        line(inter, 1, QStringLiteral("Pozn, Mnozstvi, KcMJ, ProcDane"), QStringLiteral("'ze vzoru', 1, 10, 21"),
             QStringLiteral("F_ObjBVzor"));
    }
    // The templates the menu offers (name=inter), or "off" when it offers none.
    QString offered(frmObjednavkyAkt &f)
    {
        QStringList seen;
        ModalScript menu;
        menu.onPopup(QStringLiteral("popup_vz"), [&seen, &f](MenuItem &) -> MenuItem * {
            if (!f.mnuNacti.Enabled())
                return nullptr;
            for (MenuItem *m : f.mnuNacti.children())
                if (m->Visible())
                    seen << m->Caption() + QLatin1Char('=') + m->Tag();
            return nullptr;
        });
        f.cmdVzor_Click();
        return f.mnuNacti.Enabled() ? seen.join(QLatin1Char(' ')) : QStringLiteral("off");
    }
    QString templates()
    {
        QStringList out;
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Strana, Vzor, (select count(*) from F_ObjBVzor b where b.Inter=a.Inter) from F_ObjAVzor a "
                           "order by Strana, Vzor, Inter"),
            platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3").arg(rs->Fields(0).Value().toString(), rs->Fields(1).Value().toString(),
                                                  rs->Fields(2).Value().toString());
        return out.join(QLatin1Char(' '));
    }
    ModalScript script;
    QStringList confirmations;
};

} // namespace

TEST_F(OrderTemplatesTest, TheMenuOffersTheSidesTemplatesByName)
{
    auto f = editor(Mode::New, Order);
    EXPECT_EQ(offered(*f), QStringLiteral("off"));
    stored(20, Order, "Zeta", "Z");
    stored(21, Order, "Alfa", "A");
    stored(22, Job, "Beta", "B");
    stored(23, Order, "Gama", "G");
    EXPECT_EQ(offered(*f), QStringLiteral("Alfa=21 Gama=23 Zeta=20"));
    exec(QStringLiteral("delete from F_ObjAVzor where Inter in (21, 23)"));
    EXPECT_EQ(offered(*f), QStringLiteral("Zeta=20")) << "the entries above the first are made anew";
    auto j = editor(Mode::New, Job);
    EXPECT_EQ(offered(*j), QStringLiteral("Beta=22"));
}

TEST_F(OrderTemplatesTest, FillingFromATemplateKeepsTheDocumentAndMarksItChanged)
{
    stored(30, Order, "Měsíční", "Dodavatel ze vzoru");
    head(5, QStringLiteral("Strana, Nazev"), QStringLiteral("1, 'Původní'"));
    auto f = editor(Mode::Update, Order, 5);
    f->bIsLoaded = true;
    const int states = f->cmbStav.ListCount();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        f->mnuNactiVzor(0).setTag(QStringLiteral("30"));
        f->mnuNactiVzor_Click(0);
        EXPECT_EQ(f->nInter, 5);
        EXPECT_EQ(f->Funkce(), Mode::Update);
        EXPECT_TRUE(f->bIsLoaded);
        EXPECT_TRUE(f->bChanged) << "closing asks before the filled content is lost";
        EXPECT_EQ(f->txtNazevOdb.Text(), QStringLiteral("Dodavatel ze vzoru"));
        EXPECT_EQ(f->flg.TextMatrix(1, ColPopis), QStringLiteral("ze vzoru"));
        EXPECT_EQ(f->cmbStav.ListCount(), states);
    }
    // The document's save writes the document, not the template.
    f->SaveOrder();
    ASSERT_TRUE(f->bSaved);
    EXPECT_EQ(value(QStringLiteral("select Nazev from F_ObjA where Inter=5")), QStringLiteral("Dodavatel ze vzoru"));
    EXPECT_EQ(templates(), QStringLiteral("1:Měsíční:1"));
    // Gone meanwhile: said, the document untouched.
    exec(QStringLiteral("delete from F_ObjAVzor"));
    f->bChanged = false;
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->mnuNactiVzor_Click(0);
    EXPECT_EQ(messages().back(), QStringLiteral("Vzor nebyl nalezen. Mohl být mezitím smazán na jiné stanici."));
    EXPECT_FALSE(f->bChanged);
}

TEST_F(OrderTemplatesTest, SavingAsATemplateAsksBeforeReplacingOneOfTheSameSide)
{
    stored(40, Order, "Měsíční", "starý");
    stored(41, Job, "Týdenní", "zakázka");
    auto f = editor(Mode::New, Order);
    f->bIsLoaded = true;
    f->bChanged = true;
    const qint32 inter = f->nInter;

    // A new name, and the name of the other side's template: stored without a question.
    services().inputAnswers << QStringLiteral("Roční") << QStringLiteral("Týdenní");
    f->mnuUloz_Click();
    f->mnuUloz_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(confirmations, (QStringList{QStringLiteral("Vzor byl uložen"), QStringLiteral("Vzor byl uložen")}));
    EXPECT_EQ(templates(), QStringLiteral("0:Týdenní:1 1:Měsíční:1 1:Roční:1 1:Týdenní:1"));
    EXPECT_EQ(f->nInter, inter);
    EXPECT_EQ(f->Funkce(), Mode::New);
    EXPECT_TRUE(f->bChanged);

    // The same side's name: No stores nothing and confirms nothing; Yes replaces it whole.
    confirmations.clear();
    services().inputAnswers << QStringLiteral("Měsíční") << QStringLiteral("Měsíční");
    services().msgBoxAnswers << platform::vbNo << platform::vbYes;
    f->mnuUloz_Click();
    EXPECT_TRUE(confirmations.isEmpty());
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjAVzor where Inter=40")), QStringLiteral("1"));
    f->mnuUloz_Click();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Tento vzor již existuje. Chcete jej přepsat?"),
                                       QStringLiteral("Tento vzor již existuje. Chcete jej přepsat?")}));
    EXPECT_EQ(confirmations, QStringList{QStringLiteral("Vzor byl uložen")});
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjAVzor where Inter=40")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjBVzor where Inter=40")), QStringLiteral("0"));
    EXPECT_EQ(templates(), QStringLiteral("0:Týdenní:1 1:Měsíční:1 1:Roční:1 1:Týdenní:1"));

    // A replacing save that fails keeps the old template.
    const QString kept = value(QStringLiteral("select Inter from F_ObjAVzor where Vzor='Měsíční'"));
    f->flg.setTextMatrix(1, ColKod, QString(30, QLatin1Char('x')));
    confirmations.clear();
    services().inputAnswers << QStringLiteral("Měsíční");
    services().msgBoxAnswers << platform::vbYes << platform::vbOK;
    f->mnuUloz_Click();
    EXPECT_TRUE(messages().back().startsWith(QStringLiteral("Při ukládání údajů došlo k chybě."))) << messages().back().toStdString();
    EXPECT_TRUE(confirmations.isEmpty());
    EXPECT_EQ(value(QStringLiteral("select Inter from F_ObjAVzor where Vzor='Měsíční'")), kept);
    EXPECT_EQ(templates(), QStringLiteral("0:Týdenní:1 1:Měsíční:1 1:Roční:1 1:Týdenní:1"));

    // Cancelled name: nothing.
    services().inputAnswers << QString();
    f->mnuUloz_Click();
    EXPECT_EQ(templates(), QStringLiteral("0:Týdenní:1 1:Měsíční:1 1:Roční:1 1:Týdenní:1"));
}
