// The invoice templates list and the period dialogs of the analyses.
#include "overview_fixture.h"

#include "invoices/frmFakturyRozbor.h"
#include "invoices/frmVzoryVyf.h"

#include <QPointer>

using platform::forms::filterSortState;

namespace {

class TemplatesTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        const char *rows[] = {"1, 'V', 'ABC', 'Alfa', 'Order by nazev'", "2, 'P', 'Dodávka', 'Beta', ''",
                              "3, 'V', 'AB', 'O''Brien', ''", "4, 'V', 'XAB', 'Gama', '  '"};
        for (const char *r : rows)
            exec(QStringLiteral("insert into F_VyfAVzor (Inter, Smer, Vzor, Nazev, Pozn, Rok) values (%1, 2026)")
                     .arg(QString::fromUtf8(r)));
        exec("insert into F_VyfBVzor (Inter, Radek, Pozn) values (1, 1, 'a')");
        exec("insert into F_VyfBVzor (Inter, Radek, Pozn) values (1, 2, 'b')");
        exec("insert into F_VyfBVzor (Inter, Radek, Pozn) values (3, 1, 'c')");
        frmVzoryVyf::openEditor = [this](qint32 inter, quint8 mode, const QString &smer, const QString &name) {
            opened << QStringLiteral("%1/%2/%3/%4").arg(inter).arg(mode).arg(smer, name);
        };
        w = new frmVzoryVyf;
        w->setMdiChild(false);
        w->Load();
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        platform::forms::DoEvents();
        frmVzoryVyf::openEditor = nullptr;
        DataTest::TearDown();
    }
    QStringList names() const
    {
        QStringList out;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            out << w->flgGrid.TextMatrix(r, 0);
        return out;
    }
    void filter(int column, const QString &op, const QString &value)
    {
        menu.command = [=] {
            filterSortState().gFilterOperator = op;
            filterSortState().gFilterValue = value;
        };
        w->headerMenu(column);
    }
    void select(const QString &name)
    {
        w->flgGrid.setRow(names().indexOf(name) + 1);
    }

    QPointer<frmVzoryVyf> w;
    overviewtest::ScriptedMenu menu;
    QStringList opened;
};

TEST_F(TemplatesTest, ListsByDirectionAndNameAndSortsByHeaders)
{
    EXPECT_EQ(names(), QStringList({"Dodávka", "AB", "ABC", "XAB"}));
    EXPECT_EQ(w->Caption(), "Vzory vydaných a přijatých faktur");
    EXPECT_EQ(w->SrcPol(5), "Nazev");
    w->sortByColumn(5);
    EXPECT_EQ(names(), QStringList({"ABC", "Dodávka", "XAB", "AB"}));  // Alfa, Beta, Gama, O'Brien
    w->sortByColumn(5);
    EXPECT_EQ(names(), QStringList({"AB", "XAB", "Dodávka", "ABC"}));
    w->sortByColumn(0);
    EXPECT_TRUE(w->bSortAscending());
    // The next refresh keeps the order of the last click.
    w->cmdRef_Click();
    EXPECT_EQ(names(), QStringList({"AB", "ABC", "Dodávka", "XAB"}));
}

TEST_F(TemplatesTest, OneConditionAtATime)
{
    filter(0, "=", "AB");
    EXPECT_EQ(names(), QStringList({"ABC", "AB"}));  // begins with, by name descending
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro:  Vzor = AB");
    filter(0, "*", "AB");
    EXPECT_EQ(names(), QStringList({"XAB", "ABC", "AB"}));
    filter(5, "*", "O'B");
    EXPECT_EQ(names(), QStringList({"AB"}));
    filter(8, "*", "  ");
    EXPECT_EQ(names(), QStringList({"XAB"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro:  Poznámka =   ");
    // A value with "Order" stays a value: the header click keeps the condition.
    filter(8, "*", "Order");
    EXPECT_EQ(names(), QStringList({"ABC"}));
    w->sortByColumn(5);
    w->cmdRef_Click();
    EXPECT_EQ(names(), QStringList({"ABC"}));
    // Nothing matches: the list and the label stay.
    filter(0, "=", "Nic");
    EXPECT_EQ(messages(), QStringList({"Zadané podmínce neodpovídá žádný záznam."}));
    EXPECT_EQ(names(), QStringList({"ABC"}));
    w->ZrusVyber();
    EXPECT_EQ(w->lblVyberLabel.Caption(), "");
    EXPECT_EQ(names().size(), 4);
}

TEST_F(TemplatesTest, CancelBeforeAnyClickListsByNameDescending)
{
    w->ZrusVyber();
    EXPECT_EQ(names(), QStringList({"XAB", "Dodávka", "ABC", "AB"}));
}

TEST_F(TemplatesTest, OpenUnderTheLockAndDeleteWithItsLines)
{
    select("ABC");
    w->flg_DblClick();
    EXPECT_EQ(opened, QStringList({"1/4/V/ABC"}));
    EXPECT_EQ(value("select aplkod from s_kontinter where inter=1"), "AVz");
    select("Dodávka");
    w->cmdPro_Click();
    EXPECT_EQ(opened.last(), "2/5/P/Dodávka");

    // No keeps it.
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbNo);
    select("ABC");
    w->cmdDel_Click();
    EXPECT_EQ(services().msgBoxes.back().text, "Opravdu zrušit vzor ABC  ?");
    EXPECT_EQ(value("select count(*) from F_VyfBVzor where inter=1"), "2");
    services().msgBoxAnswers.enqueue(platform::vbYes);
    w->cmdDel_Click();
    EXPECT_EQ(value("select count(*) from F_VyfAVzor where inter=1"), "0");
    EXPECT_EQ(value("select count(*) from F_VyfBVzor where inter=1"), "0");
    EXPECT_EQ(value("select count(*) from F_VyfBVzor"), "1");
    EXPECT_EQ(value("select count(*) from s_kontinter where inter=1"), "0");
    EXPECT_EQ(w->flgGrid.Row(), 1);
}

TEST_F(TemplatesTest, AnEmptyListReportsNoRecord)
{
    exec("delete * from F_VyfAVzor");
    w->cmdRef_Click();
    EXPECT_EQ(names(), QStringList());
    w->cmdAkt_Click();
    w->cmdDel_Click();
    w->sortByColumn(0);
    EXPECT_EQ(messages(), QStringList({"Žádný záznam", "Žádný záznam"}));
    EXPECT_TRUE(opened.isEmpty());
}

TEST(AnalysesDialog, OpensOnTheCurrentMonthAndRefusesAYearThatIsNoNumber)
{
    testsupport::ScriptedServices services;
    services.now = QDateTime(QDate(2011, 3, 15), QTime(9, 0));
    services.msgBoxAnswers.enqueue(platform::vbOK);
    QPointer<frmFakturyRozbor> f = new frmFakturyRozbor;
    f->cAnalysisCode = "V";
    f->Load();
    EXPECT_EQ(f->comOd.List(f->comOd.ListIndex()), "Březen");
    EXPECT_EQ(f->comDo.ItemData(f->comDo.ListIndex()), 3);
    EXPECT_EQ(f->txtDo.Text(), "2011");
    f->txtOd.setText("20x1");
    f->cmdTisk_Click();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, "Zadejte rok jako celé číslo.");
    EXPECT_FALSE(f->isUnloaded());
    f->Unload();
    platform::forms::DoEvents();
}

} // namespace
