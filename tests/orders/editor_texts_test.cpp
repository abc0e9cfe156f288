#include "order_fixture.h"

#include "lookup/frmPopis.h"
#include "common/waitwindows.h"
#include "printing/frmTisk.h"
#include "platform/forms/forms.h"

using namespace platform::forms;
using namespace orderRecord;
using namespace invoiceCalc;

namespace {

class OrderTextsTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        int order = 0;
        for (const char *rate : {"0", "21"})
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', %1, '%2', '2020')")
                     .arg(++order)
                     .arg(QString::fromLatin1(rate)));
    }
    void definition(const char *name, const char *text, int language = 1)
    {
        exec(QStringLiteral("insert into S_DefiniceTextu (Jazyk, Nazev, Popis) values (%1, '%2', '%3')")
                 .arg(language)
                 .arg(QString::fromUtf8(name), QString::fromUtf8(text)));
    }
};

} // namespace

TEST_F(OrderTextsTest, BlocksFillFromTheDefinitionsOfTheRunsLanguage)
{
    auto f = editor(Mode::New, Order);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->cmdSkupinaVzor(1).Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Nejsou definovány žádné texty. Texty nadefinujte v definicích systému.")});

    for (const char *n : {"Echo", "Alfa", "Delta", "Beta", "Cyril"})
        definition(n, n);
    definition("Jiný", "jiný jazyk", 2);
    f->txtSkupina(0).setText(QStringLiteral("nakládka"));
    f->txtSkupina(4).setText(QStringLiteral("řádek\r\nkonec"));
    f->bChanged = false;
    QList<QStringList> shown;
    const auto showAndPick = [&shown](const char *pick) {
        return [&shown, pick](MenuItem &menu) -> MenuItem * {
            QStringList seen;
            MenuItem *chosen = nullptr;
            for (MenuItem *m : menu.children())
                if (m->Visible()) {
                    seen << m->Caption();
                    if (pick && m->Caption() == QString::fromUtf8(pick))
                        chosen = m;
                }
            shown << seen;
            return chosen;
        };
    };
    {
        ModalScript script;
        script.onPopup(QStringLiteral("mnuVzory"), showAndPick(nullptr));
        f->cmdSkupinaVzor(1).Click();
    }
    EXPECT_FALSE(f->bChanged) << "closed without a choice";
    exec(QStringLiteral("delete from S_DefiniceTextu where Nazev in ('Alfa', 'Echo')"));
    {
        ModalScript script;
        script.onPopup(QStringLiteral("mnuVzory"), showAndPick("Cyril"));
        f->cmdSkupinaVzor(4).Click();
    }
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Cyril"),
                                     QStringLiteral("Delta"), QStringLiteral("Echo")}));
    EXPECT_EQ(shown[1], (QStringList{QStringLiteral("Beta"), QStringLiteral("Cyril"), QStringLiteral("Delta")}));
    EXPECT_EQ(f->txtSkupina(4).Text(), QStringLiteral("Cyril")) << "replaced, not appended";
    EXPECT_EQ(f->txtSkupina(0).Text(), QStringLiteral("nakládka"));
    EXPECT_TRUE(f->bChanged);

    // Deleted between the fill and the choice: said, the block kept.
    {
        ModalScript script;
        script.onPopup(QStringLiteral("mnuVzory"), [this](MenuItem &menu) -> MenuItem * {
            exec(QStringLiteral("delete from S_DefiniceTextu where Nazev='Beta'"));
            for (MenuItem *m : menu.children())
                if (m->Caption() == QLatin1String("Beta"))
                    return m;
            return nullptr;
        });
        services().msgBoxAnswers.enqueue(platform::vbOK);
        f->cmdSkupinaVzor(2).Click();
    }
    EXPECT_EQ(messages().back(), QStringLiteral("Definice nebyla nalezena"));
    EXPECT_EQ(f->txtSkupina(2).Text(), QString());
}

TEST_F(OrderTextsTest, PrintSavesANewOrChangedDocumentAndCopiesItsStoredLines)
{
    ModalScript script;
    int confirmed = 0;
    script.on<SaveBox>([&confirmed](SaveBox &b) {
        ++confirmed;
        b.cmd.setValue(true);
    });
    QStringList printed;
    frmTisk::setRenderer(PrintRenderer::Order, [&printed, this](frmTisk &t) {
        printed << QStringLiteral("%1 %2 [%3] %4")
                       .arg(t.nSubKind)
                       .arg(t.nDocInter)
                       .arg(t.cCurrency)
                       .arg(value(QStringLiteral("select count(*) from Tmp_RB") + modMain::gStation));
        return false;
    });
    // New: saved with its confirmation, then printed from the stored lines.
    auto f = editor(Mode::New, Order);
    f->bIsLoaded = true;
    f->flg.setTextMatrix(1, ColPopis, QStringLiteral("šroub"));
    f->cmdAdd_Click(0);
    f->cmdTisk_Click();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(printed, QStringList{QStringLiteral("1 %1 [] 2").arg(f->nInter)});

    // A save that fails prints nothing.
    modMain::SaveSettingValue(QStringLiteral("ZakTerminPovinny"), QStringLiteral("true"));
    auto j = editor(Mode::New, Job);
    j->bIsLoaded = true;
    services().msgBoxAnswers.enqueue(platform::vbOK);
    j->cmdTisk_Click();
    EXPECT_EQ(messages().back(), QStringLiteral("Termín dodání musí být vyplněn"));
    EXPECT_EQ(printed.size(), 1);

    // A view prints unsaved, as stored.
    head(5, QStringLiteral("Strana"), QStringLiteral("1"));
    line(5, 1, QStringLiteral("Pozn"), QStringLiteral("'jedna'"));
    auto v = editor(Mode::View, Order, 5);
    v->cmdTisk_Click();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(printed.back(), QStringLiteral("1 5 [] 1"));
    frmTisk::setRenderer(PrintRenderer::Order, nullptr);
    if (frmTisk *t = frmTisk::existing())
        t->Unload();
}
