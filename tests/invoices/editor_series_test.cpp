#include "invoice_fixture.h"

#include "platform/forms/forms.h"

#include <QTest>

using namespace platform::forms;

namespace {

class EditorSeriesTest : public invoicetest::InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        modMain::gSeriesNumbering[0] = true;
        const char *const rows[] = {
            "('Základní', 7, ' FV ', 'S', 30, 1, 'A', 'A')",
            "('Zakázaná', 1, 'Z', 'Z', Null, 2, 'A', 'A')",
            "('Stará', 1, 'S', 'Z', Null, 3, 'A', 'N')",
        };
        for (const char *r : rows)
            exec(QStringLiteral("insert into S_FaRady (NazevRady, Cislo, Prefix, TypFa, Splatnost, Tridit, Skupina, Zakaz) values ") +
                 QString::fromUtf8(r));
        exec(QStringLiteral("insert into S_Prist (Login, KodFunkce) values ('admin', 'VF.Zakázaná')"));
    }
    void TearDown() override
    {
        modMain::gSeriesNumbering[0] = modMain::gSeriesNumbering[1] = false;
        InvoiceTest::TearDown();
    }
    QStringList listed(frmFakturyAktVyf &f)
    {
        QStringList l;
        for (int i = 0; i < f.cmbFaRada.ListCount(); ++i)
            l << f.cmbFaRada.List(i);
        return l;
    }
    QPointer<frmFakturyAktVyf> newIn(const QString &rada)
    {
        QPointer<frmFakturyAktVyf> f = new frmFakturyAktVyf;
        windows_.push_back(f);
        f->setFunkce(invoiceRecord::New);
        f->setSmer(QStringLiteral("V"));
        f->setRada(rada);
        f->Load();
        return f;
    }
};

} // namespace

TEST_F(EditorSeriesTest, SeriesOfferedToTheLoginPresetANewInvoice)
{
    auto f = newIn(QStringLiteral("Základní"));
    EXPECT_EQ(listed(*f), QStringList{QStringLiteral("Základní")});
    EXPECT_EQ(f->cmbFaRada.Text(), QStringLiteral("Základní"));
    EXPECT_EQ(f->txtTypFa.Text(), QStringLiteral("Faktura za služby"));
    EXPECT_EQ(f->nSeriesDueDays, 30);
    EXPECT_EQ(f->txtDSplatnosti.Text(), QStringLiteral("15.01.2027"));
    EXPECT_TRUE(f->cmdVystavit.Visible());
    EXPECT_FALSE(f->cmbFaRada.Locked());

    // A denied series named by the caller is not taken.
    auto g = newIn(QStringLiteral("Zakázaná"));
    EXPECT_EQ(listed(*g), (QStringList{QStringLiteral("Zakázaná"), QStringLiteral("Základní")}));
    EXPECT_EQ(g->nSeriesDueDays, 0);

    // An issued invoice keeps its inactive series, shown and locked, without the issue buttons.
    head(5, QStringLiteral("Smer, DruhFa, FaRada, Faktura"), QStringLiteral("'V', 'F', 'Stará', 'S1'"));
    auto h = editor(invoiceRecord::Update, QStringLiteral("V"), 5);
    EXPECT_EQ(listed(*h), (QStringList{QStringLiteral("Stará"), QStringLiteral("Základní")}));
    EXPECT_EQ(h->cmbFaRada.Text(), QStringLiteral("Stará"));
    EXPECT_TRUE(h->cmbFaRada.Locked());
    EXPECT_FALSE(h->cmdVystavit.Visible());

    // Numbering at the first save: the number field waits, the buttons go.
    exec(QStringLiteral("update S_Param set FaOcislujeSave=True"));
    auto s = newIn(QStringLiteral("Základní"));
    EXPECT_EQ(s->txtFa.Tag(), QStringLiteral("Save"));
    EXPECT_TRUE(s->txtFa.Locked());
    EXPECT_FALSE(s->cmdVystavit.Visible());

    // Without series numbering the number is typed and the series closed.
    modMain::gSeriesNumbering[0] = false;
    auto t = newIn(QStringLiteral("Základní"));
    EXPECT_TRUE(t->cmbFaRada.Locked());
    EXPECT_EQ(t->txtFa.Tag(), QString());
    EXPECT_FALSE(t->txtFa.Locked());
    EXPECT_EQ(t->txtFa.Left(), t->cmbFaRada.Left());
    EXPECT_FALSE(t->cmdVystavit.Visible());
    EXPECT_FALSE(t->cmdVystavitT.Visible());
    // The number box lies over the series combo: a click there reaches the box.
    QWidget *box = t->txtFa.widget();
    EXPECT_EQ(box->parentWidget()->childAt(box->geometry().center()), box);
}

// Stored while numbering of received invoices was off: no series, no number.
TEST_F(EditorSeriesTest, AReceivedInvoiceStoredWithoutNumberingTakesTheDefaultSeries)
{
    modMain::gSeriesNumbering[1] = true;
    const char *const rows[] = {"('Došlé', 4, 'D', 2, 'A', 'A')", "('Přijaté', 8, 'PF', 1, 'A', 'A')",
                                "('Archiv', 1, 'X', 0, 'B', 'A')"};
    for (const char *r : rows)
        exec(QStringLiteral("insert into S_PFaRady (NazevRady, Cislo, Prefix, Tridit, Skupina, Zakaz) values ") +
             QString::fromUtf8(r));
    exec(QStringLiteral("insert into S_SkupinyRad (Typ, Skupina, JednotneCislo) values ('P', 'A', 0)"));
    head(7, QStringLiteral("Smer, DruhFa, FaRada, Faktura"), QStringLiteral("'P', 'F', '', ''"));
    auto f = editor(invoiceRecord::Update, QStringLiteral("P"), 7);
    f->Show();
    // The first series of the first group, as the menu of new invoices offers it.
    EXPECT_EQ(f->cmbFaRada.Text(), QStringLiteral("Přijaté"));
    ASSERT_TRUE(f->cmdVystavit.Visible());
    services().msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdVystavit_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Vystavit fakturu?")});
    EXPECT_EQ(f->txtFa.Text(), QStringLiteral("PF8"));
    EXPECT_EQ(value(QStringLiteral("select FaRada & '|' & Faktura from F_VyfA where Inter=7")), QStringLiteral("Přijaté|PF8"));

    // The supplier's VS is typed into a box of the window's background, not the group's.
    f->txtVSymbol.SetFocus();
    QTest::keyClicks(f->txtVSymbol.widget(), QStringLiteral("26001"));
    EXPECT_EQ(f->txtVSymbol.Text(), QStringLiteral("26001"));
    EXPECT_EQ(f->txtVSymbol.widget()->palette().color(QPalette::Base), systemColor(vbWindowBackground));
    EXPECT_NE(f->fraSkupina(0).BackColor(), systemColor(vbWindowBackground));
}

// A series of 0 due days has none of its own: the user's default days date the new
// invoice, as they do one without a series; the series' own days, or 14 for none
// given, replace them.
TEST_F(EditorSeriesTest, ASeriesOfNoDueDaysKeepsTheDefaultDays)
{
    modMain::SaveSettingValue(QStringLiteral("Splatnost"), QStringLiteral("21"));
    const struct {
        const char *series, *days, *due;
        int seriesDays;
    } cases[] = {
        {"Nulová", "0", "06.01.2027", 0},
        {"Vlastní", "30", "15.01.2027", 30},
        {"Neurčená", "Null", "30.12.2026", 14},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.series);
        exec(QStringLiteral("insert into S_FaRady (NazevRady, Cislo, Prefix, Splatnost, Tridit, Skupina, Zakaz) values ('%1', 1, 'X', %2, 9, 'A', 'A')")
                 .arg(QString::fromUtf8(c.series), QLatin1String(c.days)));
        auto f = newIn(QString::fromUtf8(c.series));
        EXPECT_EQ(f->txtDSplatnosti.Text(), QLatin1String(c.due));
        EXPECT_EQ(f->nSeriesDueDays, c.seriesDays);
    }
}
