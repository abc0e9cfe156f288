// The order and job templates list: both sides in one list, the side shown as a letter
// and sorted by its number, the date columns sorted and selected as dates, a selection
// on the side, opening under the lock, the delete with its lines, a template gone
// meanwhile or held at another station, and the list print.
#include "invoices/overview_fixture.h"

#include "rules/modMain_locks.h"
#include "orders/frmVzoryObj.h"
#include "printing/frmTisk.h"

#include <QCoreApplication>
#include <QPointer>

using platform::forms::filterSortState;

namespace {

class TemplatesListTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Inter, Vzor, Strana, Prijeti, Termin, Nazev, Pozn; the dates' texts sort
        // otherwise than the dates.
        const char *rows[] = {"1, 'Alfa', 1, #3/5/2024#, #1/10/2025#, 'Firma A', 'Order by nazev'",
                              "2, 'Beta', 0, #3/6/2024#, Null, 'Firma B', ''",
                              "3, 'Gama', 1, Null, #12/5/2024#, 'O''Neil', ''",
                              "4, 'Delta', 0, #3/5/2024#, #2/20/2024#, 'Firma D', ''"};
        for (const char *r : rows)
            exec(QStringLiteral("insert into F_ObjAVzor (Inter, Vzor, Strana, Prijeti, Termin, Nazev, Pozn) values (%1)")
                     .arg(QString::fromUtf8(r)));
        for (const char *l : {"1, 1, 'a'", "1, 2, 'b'", "2, 1, 'c'"})
            exec(QStringLiteral("insert into F_ObjBVzor (Inter, Radek, Pozn) values (%1)").arg(QString::fromUtf8(l)));
        frmVzoryObj::openEditor = [this](qint32 inter, quint8 mode, quint8 strana, const QString &name) {
            opened << QStringLiteral("%1/%2/%3/%4").arg(inter).arg(mode).arg(strana).arg(name);
        };
        w = new frmVzoryObj;
        w->setMdiChild(false);
        w->Load();
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        if (frmTisk *f = frmTisk::existing())
            f->Unload();
        platform::forms::DoEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmTisk::setRenderer(PrintRenderer::SqlReport, nullptr);
        frmVzoryObj::openEditor = nullptr;
        DataTest::TearDown();
    }
    QStringList names() const
    {
        QStringList out;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            out << w->flgGrid.TextMatrix(r, 0);
        return out;
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            out << w->flgGrid.TextMatrix(r, c);
        return out;
    }
    void filter(int col, const QString &op, const QString &v)
    {
        menu.command = [=] {
            filterSortState().gFilterOperator = op;
            filterSortState().gFilterValue = v;
        };
        w->headerMenu(col);
    }
    void select(const QString &name) { w->flgGrid.setRow(names().indexOf(name) + 1); }

    QPointer<frmVzoryObj> w;
    overviewtest::ScriptedMenu menu;
    QStringList opened;
};

TEST_F(TemplatesListTest, ListsBothSidesAndSortsTheSideAndTheDatesByValue)
{
    EXPECT_EQ(w->Caption(), "Vzory objednávek a zakázek");
    EXPECT_EQ(names(), QStringList({"Beta", "Delta", "Alfa", "Gama"}));
    EXPECT_EQ(column(1), QStringList({"Z", "Z", "O", "O"}));
    EXPECT_EQ(column(3), QStringList({"06.03.2024", "05.03.2024", "05.03.2024", ""}));
    EXPECT_EQ(w->flgGrid.TextMatrix(0, 4), "Termín");
    EXPECT_EQ(w->SrcPol(1), "Strana");
    EXPECT_EQ(w->SrcPol(15), "");

    struct Click {
        int column;
        QStringList order;
    };
    const Click clicks[] = {
        // Empty dates count as the zero date and come first.
        {4, {"Beta", "Delta", "Gama", "Alfa"}},
        {4, {"Alfa", "Gama", "Delta", "Beta"}},
        {1, {"Delta", "Beta", "Alfa", "Gama"}},
        {1, {"Alfa", "Gama", "Delta", "Beta"}},
    };
    for (const Click &c : clicks) {
        w->sortByColumn(c.column);
        EXPECT_EQ(names(), c.order) << c.column;
    }
    // The next refresh keeps the order of the last click.
    w->sortByColumn(4);
    w->sortByColumn(4);
    w->cmdRef_Click();
    EXPECT_EQ(names(), QStringList({"Alfa", "Gama", "Delta", "Beta"}));
}

TEST_F(TemplatesListTest, SelectionsOnTheSideTheDatesAndTexts)
{
    // Before any title click the list goes by name, descending.
    w->ZrusVyber();
    EXPECT_EQ(names(), QStringList({"Gama", "Delta", "Beta", "Alfa"}));

    struct Case {
        int column;
        const char *op, *value;
        QStringList names;
        const char *label;
    };
    const Case cases[] = {
        {1, "=", "0", {"Delta", "Beta"}, "Výběr pro:  O/Z = 0"},
        {3, "=", "5.3.2024", {"Delta", "Alfa"}, "Výběr pro:  Přijetí = 05.03.2024"},
        // A text that is no date compares with the zero date.
        {3, ">", "abc", {"Delta", "Beta", "Alfa"}, nullptr},
        {6, "*", "O'N", {"Gama"}, "Výběr pro:  Název firmy * O'N"},
        {9, "*", "Order", {"Alfa"}, nullptr},
    };
    for (const Case &c : cases) {
        filter(c.column, QString::fromLatin1(c.op), QString::fromUtf8(c.value));
        EXPECT_EQ(names(), c.names) << c.value;
        if (c.label) {
            EXPECT_EQ(w->lblVyberLabel.Caption(), QString::fromUtf8(c.label));
        }
    }
    // A value holding "Order" stays a value: a title click keeps the selection.
    w->sortByColumn(6);
    w->cmdRef_Click();
    EXPECT_EQ(names(), QStringList({"Alfa"}));
    // The side's letter is no stored value: nothing, and the list and label stay.
    services().msgBoxes.clear();
    filter(1, "=", "Z");
    EXPECT_EQ(messages(), QStringList({"Zadané podmínce neodpovídá žádný záznam."}));
    EXPECT_EQ(names(), QStringList({"Alfa"}));
    w->ZrusVyber();
    EXPECT_EQ(w->lblVyberLabel.Caption(), "");
    EXPECT_EQ(names(), QStringList({"Alfa", "Beta", "Delta", "Gama"}));
}

TEST_F(TemplatesListTest, OpensUnderItsLockAndDeletesWithItsLines)
{
    // Opening for update refreshes the list at once; viewing does not.
    exec("insert into F_ObjAVzor (Inter, Vzor, Strana) values (5, 'Nový', 0)");
    select("Delta");
    w->cmdPro_Click();
    EXPECT_EQ(names().size(), 4);
    select("Alfa");
    w->flg_DblClick();
    EXPECT_EQ(opened, QStringList({"4/5/0/Delta", "1/4/1/Alfa"}));
    EXPECT_EQ(value("select aplkod from s_kontinter where inter=1"), "AVo");
    EXPECT_EQ(names().size(), 5);
    modMain::UnlockRecord(1);

    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbNo);
    services().msgBoxAnswers.enqueue(platform::vbYes);
    select("Alfa");
    w->cmdDel_Click();
    EXPECT_EQ(services().msgBoxes.back().text, "Opravdu zrušit vzor Alfa  ?");
    EXPECT_EQ(value("select count(*) from F_ObjBVzor where inter=1"), "2");
    w->cmdDel_Click();
    EXPECT_EQ(value("select count(*) from F_ObjAVzor where inter=1"), "0");
    EXPECT_EQ(value("select count(*) from F_ObjBVzor"), "1");
    EXPECT_EQ(value("select count(*) from s_kontinter"), "0");
    EXPECT_FALSE(names().contains("Alfa"));
}

TEST_F(TemplatesListTest, ATemplateGoneMeanwhileOrHeldElsewhereOpensNoEditor)
{
    services().msgBoxes.clear();
    select("Gama");
    exec("delete * from F_ObjAVzor where inter=3");
    w->cmdAkt_Click();
    select("Delta");
    exec("delete * from F_ObjAVzor where inter=4");
    w->cmdPro_Click();
    EXPECT_EQ(messages(), QStringList({"Žádný záznam", "Žádný záznam"}));
    EXPECT_EQ(names(), QStringList({"Beta", "Alfa"}));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(value("select count(*) from s_kontinter"), "0");

    // Another station, alive on the data file, has Beta open.
    auto ws = platform::db::Workspace::create();
    auto db = ws->OpenDatabase(path_);
    db->Execute("create table tmp_ST2 (Stanice char(30))", platform::db::dbFailOnError);
    db->Execute("insert into tmp_ST2 (Stanice) values ('ST2')", platform::db::dbFailOnError);
    {
        auto held = db->OpenRecordset("select * from tmp_ST2", platform::db::dbOpenDynaset);
        held->setLockEdits(true);
        held->Edit();
        db->Execute("insert into s_kontinter (stanice, aplkod, inter) values ('ST2', 'AVo', 2)",
                    platform::db::dbFailOnError);
        services().msgBoxes.clear();
        services().msgBoxAnswers.clear();
        for (auto a : {platform::vbOK, platform::vbYes, platform::vbOK})
            services().msgBoxAnswers.enqueue(a);
        select("Beta");
        w->cmdAkt_Click();
        w->cmdDel_Click();
        const QString heldText = QStringLiteral("S tímto záznamem již pracuje uživatel na stanici 'ST2'");
        EXPECT_EQ(messages(), QStringList({heldText, "Opravdu zrušit vzor Beta  ?", heldText}));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(value("select count(*) from F_ObjBVzor where inter=2"), "1");
        held->CancelUpdate();
    }
    db->Close();
    ws->Close();
}

TEST_F(TemplatesListTest, PrintsTheListAsTheOrdersListWithItsSelectionAndOrder)
{
    QStringList jobs;
    frmTisk::setRenderer(PrintRenderer::SqlReport, [&jobs](frmTisk &f) {
        jobs << QStringLiteral("%1|%2|%3").arg(f.nSubKind).arg(f.DefNadpis, f.cSql);
        return true;
    });
    filter(1, "=", "1");
    w->sortByColumn(0);
    w->cmdTiskP_Click();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], "3|Přehled vzorů|select * from F_ObjAVzor where strana like '1*' Order by vzor");
}

} // namespace
