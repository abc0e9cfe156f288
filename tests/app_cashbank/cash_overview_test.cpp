// The cash documents overviews on the money overview frame: the list statement, the
// header sort of the grid's own rows, the selections, the sum, the actions with their
// lock, rights and messages, and the refill.
#include "cash_fixture.h"

#include "app/frmMenu.h"
#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "frames/popups_env.h"
#include "frames/popups_holder.h"
#include "rules/userRights.h"
#include "cashbank/frmPrijDokladPre.h"
#include "common/filter_overview.h"
#include "common/overviewGrid.h"
#include "printing/documents/documentframe.h"
#include "printing/frmTisk.h"
#include "printing/reports/reports.h"
#include "preview_pdf.h"
#include "refill_check.h"

#include <QDir>

#include "platform/forms/flexgrid.h"
#include "platform/forms/overview.h"

using platform::forms::filterSortState;

namespace {

class CashOverviewTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        filterSortState() = platform::forms::FilterSortState{};
        modMain::gArchiveMode = false;
        modMain::gColouredOverviews = false;
        frmPrijDokladPre::openEditor = [this](qint32 inter, quint8 mode, const QString &smer) {
            opened << QStringLiteral("%1 %2 %3").arg(inter).arg(mode).arg(smer);
        };
    }
    void TearDown() override
    {
        for (auto *w : {receipts.data(), expenses.data()})
            if (w && !w->isUnloaded())
                w->Unload();
        platform::forms::DoEvents();
        frmPrijDokladPre::openEditor = nullptr;
        frmMenu::release();
        modMain::gArchiveMode = false;
        modMain::gColouredOverviews = false;
        CashTest::TearDown();
    }
    // Inter, Doklad, Datum (m/d/yyyy), Kc, Smer, and more columns.
    void document(int inter, int number, const char *date, const char *kc, const char *smer = "P",
                  const QString &more = {}, const QString &moreValues = {})
    {
        stored(inter, QStringLiteral("Doklad, Datum, Kc, KcDan, Smer, Storno") + more,
               QStringLiteral("%1, #%2#, %3, 0, '%4', False").arg(number).arg(QString::fromLatin1(date),
                                                                             QString::fromLatin1(kc),
                                                                             QString::fromLatin1(smer)) +
                   moreValues);
    }
    frmPrijDokladPre &open(const QString &smer = QStringLiteral("P"))
    {
        QPointer<frmPrijDokladPre> &w = smer == QLatin1String("P") ? receipts : expenses;
        w = smer == QLatin1String("P") ? &modMain::gCashReceiptList() : &modMain::gCashExpenseList();
        w->setMdiChild(false);
        w->ShowFromMenu();
        platform::forms::DoEvents();
        w->completeFill();
        return *w;
    }
    static QStringList column(frmPrijDokladPre &w, int c)
    {
        QStringList l;
        for (int r = 1; r < w.flgGrid.Rows(); ++r)
            l << w.flgGrid.TextMatrix(r, c);
        return l;
    }
    static void current(frmPrijDokladPre &w, int inter)
    {
        for (int r = 1; r < w.flgGrid.Rows(); ++r)
            if (w.flgGrid.TextMatrix(r, 16) == QString::number(inter)) {
                w.flgGrid.setRow(r);
                return;
            }
        FAIL() << "no row of " << inter;
    }
    void answer(int a) { services().msgBoxAnswers.enqueue(a); }
    QString lastMessage() const { return messages().isEmpty() ? QString() : messages().back(); }

    QPointer<frmPrijDokladPre> receipts, expenses;
    QStringList opened;
};

TEST(CashListStatement, KindCheckBoxSelectionAndOrder)
{
    testsupport::ScriptedServices services;
    moneyOverview::Setup s;
    s.fromPart = " From f_prijdoklad";
    s.baseCondition = " Where smer='P'";
    s.yearLimit = " and year(datum)>=";
    s.defaultOrder = "Doklad";
    struct Case {
        const char *name;
        std::function<void(moneyOverview::Setup &, moneyOverview::Query &)> set;
        QString sql;
    };
    const Case cases[] = {
        {"receipts, all years", [](auto &, auto &) {}, "Select *  From f_prijdoklad Where smer='P' Order By Doklad Desc"},
        {"expenses, this year only",
         [](auto &s, auto &q) {
             s.baseCondition = " Where smer='V'";
             q.allPeriods = false;
         },
         "Select *  From f_prijdoklad Where smer='V' and year(datum)>=2026 Order By Doklad Desc"},
        {"a selection", [](auto &, auto &q) { q.cWhere = "(a) OR (b)"; },
         "Select *  From f_prijdoklad Where smer='P' And  ((a) OR (b)) Order By Doklad Desc"},
        {"no base condition, year and selection",
         [](auto &s, auto &q) {
             s.fromPart = " From F_PrikazA ";
             s.baseCondition.clear();
             s.yearLimit = "Where year(dnakdy)>=";
             q.allPeriods = false;
             q.cWhere = "x=1";
         },
         "Select *  From F_PrikazA Where year(dnakdy)>=2026 And  (x=1) Order By Doklad Desc"},
        {"a selection alone", [](auto &s, auto &q) { s.baseCondition.clear(); q.cWhere = "x=1"; },
         "Select *  From f_prijdoklad Where  (x=1) Order By Doklad Desc"},
        {"a sort order", [](auto &, auto &q) { q.cOrderBy = "nazev, kc"; q.bOrderAsc = true; },
         "Select *  From f_prijdoklad Where smer='P' Order By nazev, kc"},
    };
    for (const Case &c : cases) {
        moneyOverview::Setup setup = s;
        moneyOverview::Query q;
        q.currentYear = 2026;
        q.nOrderCol = 6;
        c.set(setup, q);
        const bool fallsBack = q.cOrderBy.isEmpty();
        EXPECT_EQ(moneyOverview::ListStatement(setup, q).toStdString(), c.sql.toStdString()) << c.name;
        if (fallsBack) {
            EXPECT_EQ(q.nOrderCol, 1) << c.name;
        }
    }
}

// The sort key of an amount cell: the overview's own cells and the odd ones alike.
TEST(CashAmountValue, ReadsTheCellsNumber)
{
    const QString nbsp(QChar(0x00A0));
    const std::pair<QString, double> cases[] = {
        {"1234,50", 1234.5}, {"-12,05", -12.05}, {"0,00", 0}, {"7", 7}, {"12.5", 12.5}, {"1 234,50", 1234.5},
        {"1" + nbsp + "234,5", 1234.5}, {" -3,75 ", -3.75}, {"", 0}, {"-", 0}, {"abc", 0}, {"1,2,3", 0}, {"--5", 0},
        {"5-", 0}, {"12,", 12},
    };
    for (const auto &[cell, value] : cases)
        EXPECT_DOUBLE_EQ(moneyOverview::AmountValue(cell), value) << cell.toStdString();
}

TEST_F(CashOverviewTest, EachWindowListsItsKindAndReadsItsOwnSetting)
{
    document(1, 5, "3/1/2025", "100");
    document(2, 6, "3/1/2026", "200");
    document(3, 7, "3/1/2025", "300", "V");
    document(4, 8, "3/1/2026", "400", "V");
    // Past years hidden for the receipts; the expenses have no setting: all years.
    modMain::SaveSettingValue(QStringLiteral("frmPrijDokladPreP.chkAllD"), QStringLiteral("0"));
    frmPrijDokladPre &r = open("P");
    frmPrijDokladPre &e = open("V");
    EXPECT_EQ(r.Caption(), "Přehled příjmových dokladů");
    EXPECT_EQ(e.Caption(), "Přehled výdajových dokladů");
    EXPECT_EQ(column(r, 0), QStringList{"6"});
    EXPECT_EQ(column(e, 0), (QStringList{"8", "7"}));
    EXPECT_EQ(r.lblPZ.Caption(), "Počet záznamů: 1");

    // Ticking the box lists all years and is remembered under the window's kind.
    r.Form_Activate();
    r.chkAll.setValue(platform::forms::vbChecked);
    r.completeFill();
    EXPECT_EQ(column(r, 0), (QStringList{"6", "5"}));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("frmPrijDokladPreP.chkAllD"), "?"), "1");
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("frmPrijDokladPreV.chkAllD"), "?"), "?");
}

TEST_F(CashOverviewTest, RowCellsShowTheDocumentAsTheGridDoes)
{
    stored(1, "Doklad, Datum, Kc, KcDan, Smer, Storno, Dph, ICO, Ucel, Mena",
           "0, #2/3/2026#, -12.5, 2.1, 'P', True, True, '[[15', 'Nájem', 'Kč'");
    frmPrijDokladPre &w = open();
    QStringList row;
    for (int c = 0; c < 17; ++c)
        row << w.flgGrid.TextMatrix(1, c);
    EXPECT_EQ(row, (QStringList{"", "S", "03.02.2026", "Nájem", "A", "Kč", "-12,50", "2,10", "", "Bez IČ", "", "", "", "",
                                "", "", "1"}));
    EXPECT_EQ(w.flgGrid.ColWidth(4), 0);
    EXPECT_EQ(w.flgGrid.ColWidth(16), 0);
    EXPECT_EQ(w.SrcPol(9), "ico");
    EXPECT_EQ(w.SrcPol(16), "");
}

// A list long enough to be made on several threads: every row as the window writes it,
// the rows whose cells translate a text among them, and a date with a time of day (its
// row written by the general path).
TEST_F(CashOverviewTest, EveryRowOfALongListShowsItsDocument)
{
    const int n = 3 * overviewgrid::kFirstPage + 2100;
    const char *kinds[] = {
        "#2/3/2026#, -12.5, 2.1, True, True, '[[15', 'Nájem', 'Kč', Null, Null, Null, Null",
        "#12/31/2026#, 0, Null, False, False, ' 123 ', 'Žluťoučký kůň', '', '0012', 'O''Neil', Null, Null",
        "#6/15/2026#, 1234567.891, 0.1, Null, Null, Null, 'a\tb', 'EUR', Null, Null, 'Jan\tNovák', '11000'",
        "#1/1/2026 13:30#, Null, -3, False, True, '[[', '', Null, Null, Null, Null, Null",
    };
    for (int i = 1; i <= n; ++i)
        stored(i, QStringLiteral("Doklad, Smer, Datum, Kc, KcDan, Storno, Dph, ICO, Ucel, Mena, Faktura, Nazev, Jmeno, PSC"),
               QStringLiteral("%1, 'P', %2").arg(i).arg(QString::fromUtf8(kinds[i % 4])));
    const auto expected = [](int i) {
        const QString n = QString::number(i);
        switch (i % 4) {
        case 0: return QStringList{n, "S", "03.02.2026", "Nájem", "A", "Kč", "-12,50", "2,10", "", "Bez IČ", "", "", "", "", "", "", n};
        case 1: return QStringList{n, "", "31.12.2026", "Žluťoučký kůň", "", "", "0,00", "", "0012", "123", "", "O'Neil", "", "", "", "", n};
        case 2: return QStringList{n, "", "15.06.2026", "a\tb", "", "EUR", "1234567,89", "0,10", "", "", "", "", "Jan\tNovák", "", "", "11000", n};
        default: return QStringList{n, "", "01.01.2026", "", "A", "", "", "-3,00", "", "Bez IČ", "", "", "", "", "", "", n};
        }
    };
    frmPrijDokladPre &w = open();
    ASSERT_EQ(w.flgGrid.Rows(), n + 1);
    for (int r = 1; r <= n; ++r) {
        QStringList row;
        for (int c = 0; c < 17; ++c)
            row << w.flgGrid.TextMatrix(r, c);
        ASSERT_EQ(row, expected(n + 1 - r)) << r;
    }
}

TEST_F(CashOverviewTest, HeaderSortOrdersTheGridsOwnRows)
{
    // Amounts with comma decimals and negatives, dates with an empty one, text in both cases.
    const char *rows[][4] = {{"1", "9.5", "1/5/2026", "beta"}, {"2", "-20", "", "Alfa"}, {"3", "100.25", "12/1/2025", "alfa"},
                             {"4", "-3.75", "3/2/2026", "Gama"}};
    for (const auto &r : rows)
        stored(QString::fromLatin1(r[0]).toInt(), "Doklad, Kc, KcDan, Datum, Ucel, Smer",
               QStringLiteral("%1, %2, %3, %4, '%5', 'P'")
                   .arg(r[0], r[1], QString::number(5 - QString::fromLatin1(r[0]).toInt()),
                        *r[2] ? QStringLiteral("#%1#").arg(r[2]) : QStringLiteral("Null"), r[3]));
    frmPrijDokladPre &w = open();
    w.Form_Activate();
    EXPECT_EQ(column(w, 16), (QStringList{"4", "3", "2", "1"}));
    w.sortByColumn(6);
    EXPECT_EQ(column(w, 6), (QStringList{"-20,00", "-3,75", "9,50", "100,25"}));
    EXPECT_EQ(w.flgGrid.Col(), 6);
    // The same header again: descending.
    w.sortByColumn(6);
    EXPECT_EQ(column(w, 6), (QStringList{"100,25", "9,50", "-3,75", "-20,00"}));
    // Another amount column between two sorts of the first.
    w.sortByColumn(7);
    EXPECT_EQ(column(w, 7), (QStringList{"1,00", "2,00", "3,00", "4,00"}));
    w.sortByColumn(6);
    EXPECT_EQ(column(w, 6), (QStringList{"-20,00", "-3,75", "9,50", "100,25"}));
    w.sortByColumn(2);
    EXPECT_EQ(column(w, 2), (QStringList{"", "01.12.2025", "05.01.2026", "02.03.2026"}));
    w.sortByColumn(3);
    EXPECT_EQ(column(w, 16), (QStringList{"2", "3", "1", "4"}));  // "Alfa", "alfa" in their order
    // The next reading is in the statement's order again.
    w.Form_Activate();
    EXPECT_EQ(column(w, 16), (QStringList{"4", "3", "2", "1"}));
}

TEST_F(CashOverviewTest, SelectionsJoinAsTheFilterRuleJoinsAndARefusedOneChangesNothing)
{
    document(1, 1, "1/5/2026", "100", "P", ", Nazev", ", 'Novák'");
    document(2, 2, "2/1/2025", "200", "P", ", Nazev", ", 'Nováček'");
    document(3, 3, "2/1/2025", "300", "P", ", Nazev", ", 'O''Brien'");
    document(4, 4, "3/1/2026", "1200.5", "P", ", Nazev", ", 'Dvořák'");
    filtertest::ScriptedColumnMenu menu;
    auto &s = filterSortState();
    auto choose = [&](bool refine, const char *join, const char *op, const char *value) {
        menu.command = [&s, refine, join, op, value] {
            s.gFilterRefine = refine;
            if (*join)
                s.gFilterJoin = QString::fromLatin1(join);
            s.gFilterOperator = QString::fromLatin1(op);
            s.gFilterValue = QString::fromUtf8(value);
        };
    };
    frmPrijDokladPre &w = open();
    w.Form_Activate();

    choose(false, "", "=", "Nov");
    w.headerMenu(11);
    EXPECT_EQ(column(w, 16), (QStringList{"2", "1"}));
    choose(true, "AND", "*", "1.2.25");
    w.headerMenu(2);
    EXPECT_EQ(column(w, 16), QStringList{"2"});
    EXPECT_EQ(w.lblVyberLabel.Caption(), "Výběr pro: Firma = Nov a zároveň Datum = 01.02.2025");
    choose(true, "OR", "*", "1 200,50");
    w.headerMenu(6);
    EXPECT_EQ(column(w, 16), (QStringList{"4", "2"}));
    const QString joined = w.q.cWhere;
    EXPECT_TRUE(joined.startsWith("((nazev like 'Nov*') AND (format(datum,\"yyyymmdd\")='20250201')) OR (kc=1200.50)"))
        << joined.toStdString();

    // No match: list, caption, stack and condition as they were.
    const auto stack = w.selection().history().size();
    const QString caption = w.lblVyberLabel.Caption();
    choose(true, "AND", "=", "Z");
    answer(platform::vbOK);
    w.headerMenu(11);
    EXPECT_EQ(lastMessage(), "Zadané podmínce neodpovídá žádný záznam.");
    EXPECT_EQ(column(w, 16), (QStringList{"4", "2"}));
    EXPECT_EQ(w.lblVyberLabel.Caption(), caption);
    EXPECT_EQ(w.selection().history().size(), stack);
    EXPECT_EQ(w.q.cWhere, joined);

    // An apostrophe in the value selects as any other.
    choose(false, "", "=", "O'B");
    w.headerMenu(11);
    EXPECT_EQ(column(w, 16), QStringList{"3"});
}

TEST_F(CashOverviewTest, CellFilterOnAnEmptyCellAndAfterACancelledRefinement)
{
    document(1, 1, "1/5/2026", "100", "P", ", Nazev", ", 'Novák'");
    document(2, 2, "2/1/2026", "200", "P", ", Mena", ", 'EUR'");
    frmPrijDokladPre &w = open();
    w.Form_Activate();
    // An empty cell filters nothing.
    current(w, 1);
    w.flgGrid.setCol(5);
    w.Vyfiltruj();
    EXPECT_EQ(column(w, 16).size(), 2);
    EXPECT_EQ(w.lblVyberLabel.Caption(), "");
    // "Upravit výběr" was cancelled before any join word: the cell's selection replaces.
    filterSortState().gFilterRefine = true;
    filterSortState().gFilterJoin.clear();
    current(w, 2);
    w.flgGrid.setCol(5);
    w.Vyfiltruj();
    EXPECT_EQ(column(w, 16), QStringList{"2"});
    EXPECT_EQ(w.q.cWhere, "mena like 'EUR*'");
    EXPECT_EQ(w.lblVyberLabel.Caption(), "Výběr pro: Měna = EUR");
}

TEST(CashOverviewSum, AddsInDoublePrecisionToTheHeller)
{
    testsupport::ScriptedServices services;
    // Single precision drifts by hellers once the total passes 131 072.
    QStringList cells(200, QStringLiteral("1000,01"));
    cells << QStringLiteral("x") << QString() << QStringLiteral("-0,5");
    EXPECT_EQ(overviewgrid::ColumnSum(cells, overviewgrid::SumMode::Double), "200001,50");
    EXPECT_NE(overviewgrid::ColumnSum(cells, overviewgrid::SumMode::Single), "200001,50");
}

TEST_F(CashOverviewTest, AnEmptyListAnswersNoRecordAndStillPrintsTheList)
{
    std::vector<QString> sqls;
    frmTisk::setRenderer(PrintRenderer::SqlReport, [&](frmTisk &f) {
        sqls.push_back(f.cSql);
        return false;
    });
    frmPrijDokladPre &w = open();
    EXPECT_EQ(w.lblPZ.Caption(), "Počet záznamů: 0");
    for (int i = 0; i < 5; ++i)
        answer(platform::vbOK);
    w.cmdAkt_Click();
    w.cmdDel_Click();
    w.cmdStorno_Click();
    w.TiskPD1x();
    w.TiskPD2x();
    EXPECT_EQ(messages(), QStringList(5, "Žádný záznam"));
    EXPECT_EQ(services().msgBoxes.back().title, w.Caption());
    EXPECT_TRUE(opened.isEmpty());
    w.cmdTiskP_Click();
    frmTisk::setRenderer(PrintRenderer::SqlReport, nullptr);
    if (frmTisk *f = frmTisk::existing())
        f->Unload();
    ASSERT_EQ(sqls.size(), 1u);
    EXPECT_EQ(sqls[0], "Select *  From f_prijdoklad Where smer='P' Order By Doklad Desc");
}

TEST_F(CashOverviewTest, DeleteAndCancelAskTellAndReadTheListAgain)
{
    document(1, 0, "1/5/2026", "100");
    document(2, 12, "1/6/2026", "200");
    frmPrijDokladPre &w = open();
    w.Form_Activate();
    current(w, 2);
    answer(platform::vbNo);
    w.cmdStorno_Click();
    EXPECT_EQ(lastMessage(), "Opravdu stornovat doklad 12 ?");
    answer(platform::vbYes);
    answer(platform::vbOK);
    w.cmdStorno_Click();
    EXPECT_EQ(lastMessage(), "Doklad byl stornován.");
    EXPECT_EQ(w.flgGrid.TextMatrix(w.flgGrid.Row(), 1), "S");
    // A document numbered 0 has an empty number: two blanks before the mark.
    current(w, 1);
    answer(platform::vbYes);
    answer(platform::vbOK);
    w.cmdDel_Click();
    EXPECT_EQ(messages().at(messages().size() - 2), "Opravdu zrušit doklad  ?");
    EXPECT_EQ(lastMessage(), "Doklad byl zrušen.");
    EXPECT_EQ(value("select count(*) from F_PrijDoklad"), "1");
    // The deleted document's place: a data row is current.
    EXPECT_EQ(w.flgGrid.Row(), 1);
    EXPECT_EQ(w.flgGrid.TextMatrix(1, 16), "2");
    EXPECT_EQ(value("select count(*) from S_Kont where aplkod='PD'"), "0");
}

TEST_F(CashOverviewTest, ADocumentLockedElsewhereIsNeitherOpenedNorChanged)
{
    document(5, 1, "1/5/2026", "100");
    frmPrijDokladPre &w = open();
    w.Form_Activate();
    apptest::Station other(file, QStringLiteral("PC2"), QStringLiteral("petr"));
    station->leave();
    other.registerStation();
    apptest::as(other, [] { EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("PD"), QStringLiteral("5"))); });
    station->enter();

    answer(platform::vbOK);
    w.cmdAkt_Click();
    EXPECT_TRUE(lastMessage().startsWith("S touto funkcí již pracuje uživatel")) << lastMessage().toStdString();
    EXPECT_TRUE(opened.isEmpty());
    for (auto action : {&frmPrijDokladPre::cmdDel_Click, &frmPrijDokladPre::cmdStorno_Click}) {
        services().msgBoxes.clear();
        answer(platform::vbYes);
        answer(platform::vbOK);
        (w.*action)();
        ASSERT_EQ(messages().size(), 2);
        EXPECT_TRUE(messages()[1].startsWith("S touto funkcí již pracuje uživatel"));
    }
    EXPECT_EQ(value("select count(*) & ' ' & sum(iif(storno,1,0)) from F_PrijDoklad"), "1 0");

    // Free again: the update opens the editor on the document and keeps it current.
    apptest::as(other, [] { modMain::LeaveFunction(QStringLiteral("PD"), QStringLiteral("5")); });
    station->enter();
    w.flgGrid.setCol(3);
    w.cmdAkt_Click();
    EXPECT_EQ(opened, QStringList{"5 1 P"});
    EXPECT_EQ(w.flgGrid.TextMatrix(w.flgGrid.Row(), 16), "5");
    EXPECT_EQ(w.flgGrid.Col(), 3);
}

TEST_F(CashOverviewTest, AFailingStatementShowsTheEnginesTextAndKeepsTheList)
{
    document(1, 1, "1/5/2026", "100");
    frmPrijDokladPre &w = open();
    w.Form_Activate();
    raw("create trigger nodelete before delete on F_PrijDoklad begin select raise(abort, 'zamítnuto'); end");
    answer(platform::vbYes);
    answer(platform::vbOK);
    w.cmdDel_Click();
    EXPECT_TRUE(lastMessage().contains("zamítnuto")) << lastMessage().toStdString();
    EXPECT_EQ(column(w, 16), QStringList{"1"});
    EXPECT_EQ(value("select count(*) from S_Kont where aplkod='PD'"), "0");
}

TEST_F(CashOverviewTest, RightsAndTheArchiveDisableTheChangesOfBothKinds)
{
    document(1, 1, "1/5/2026", "100", "V");
    struct Case {
        bool navpd, navvd, archive, receiptsAllowed, expensesAllowed;
    };
    const Case cases[] = {
        {false, false, false, true, true}, {true, false, false, false, false}, {false, true, false, true, false},
        {true, true, false, false, false}, {false, false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.navpd << c.navvd << c.archive);
        exec("delete from S_Prist");
        if (c.navpd)
            exec("insert into S_Prist (Login, KodFunkce) values ('jana', 'NavPD')");
        if (c.navvd)
            exec("insert into S_Prist (Login, KodFunkce) values ('jana', 'navvd')");
        modMain::gArchiveMode = c.archive;
        frmPrijDokladPre &r = open("P");
        frmPrijDokladPre &e = open("V");
        for (auto [w, allowed] : {std::pair{&r, c.receiptsAllowed}, std::pair{&e, c.expensesAllowed}}) {
            EXPECT_EQ(w->cmdAkt.Enabled(), allowed);
            EXPECT_EQ(w->cmdDel.Enabled(), allowed);
            EXPECT_EQ(w->cmdStorno.Enabled(), allowed);
            EXPECT_TRUE(w->cmdTisk.Enabled());
        }
        // A double click only sounds where the update is off.
        opened.clear();
        e.flgGrid.setRow(1);
        e.flg_DblClick();
        EXPECT_EQ(opened.size(), c.expensesAllowed ? 1 : 0);
        r.Unload();
        e.Unload();
        platform::forms::DoEvents();
    }
}

TEST_F(CashOverviewTest, PopupItemsOfEachKindActOnTheirOwnWindow)
{
    document(1, 1, "1/5/2026", "100", "P");
    document(2, 2, "1/5/2026", "200", "V");
    frmPrijDokladPre &r = open("P");
    frmPrijDokladPre &e = open("V");
    r.Form_Activate();
    e.Form_Activate();
    popups::entryPoints().receiptList = [] { return static_cast<platform::forms::Form *>(&modMain::gCashReceiptList()); };
    popups::entryPoints().expenseList = [] { return static_cast<platform::forms::Form *>(&modMain::gCashExpenseList()); };
    popups::PopupHolder &menu = frmMenu::instance().popups();
    menu.click(QStringLiteral("PopVD_akt"));
    menu.click(QStringLiteral("PopPD_akt"));
    EXPECT_EQ(opened, (QStringList{"2 1 V", "1 1 P"}));
}

TEST_F(CashOverviewTest, RefillKeepsTheDocumentColumnAndTopRowAndColoursTheRows)
{
    modMain::gColouredOverviews = true;
    modMain::gEvenRowColor = 0x00FF00;
    modMain::gTenthRowColor = 0x0000FF;
    for (int i = 1; i <= 30; ++i)
        document(i, i, "1/5/2026", "100");
    frmPrijDokladPre &w = open();
    w.Form_Activate();
    w.flgGrid.setTopRow(5);
    w.flgGrid.setRow(7);
    w.flgGrid.setCol(3);
    const QString inter = w.flgGrid.TextMatrix(7, 16);
    // Another document above it: the same document stays current, one row lower.
    document(99, 31, "1/5/2026", "1");
    w.cmdRef_Click();
    w.completeFill();
    EXPECT_EQ(w.flgGrid.TextMatrix(w.flgGrid.Row(), 16), inter);
    EXPECT_EQ(w.flgGrid.Row(), 8);
    EXPECT_EQ(w.flgGrid.Col(), 3);
    EXPECT_EQ(w.flgGrid.TopRow(), 5);
    auto colour = [&](int row) {
        w.flgGrid.setRow(row);
        w.flgGrid.setCol(3);
        return w.flgGrid.CellBackColor();
    };
    EXPECT_EQ(colour(10), QColor(0xFF, 0, 0));
    EXPECT_EQ(colour(20), QColor(0xFF, 0, 0));
    EXPECT_EQ(colour(4), QColor(0, 0xFF, 0));
    EXPECT_NE(colour(3), QColor(0, 0xFF, 0));
}

// A long list: the current document found again from the values after a refill.
TEST_F(CashOverviewTest, ARefillOfALongListFindsTheDocumentWithoutMakingEveryRowsTexts)
{
    {
        testsupport::OneTransaction batch;
        for (int i = 1; i <= 450; ++i)
            document(i, i, "1/5/2026", "100");
    }
    frmPrijDokladPre &w = open();
    w.Form_Activate();
    w.completeFill();
    testsupport::ExpectRefillFindsTheRowFromItsValues(w.flgGrid, 16, 400, [&] {
        w.cmdRef_Click();
        w.completeFill();
    });
}

} // namespace

// A clerk prints a receipt and an expense document of one number, and both lists, each
// to PDF from its preview: four files, none put in the place of another.
TEST_F(CashOverviewTest, PdfsOfBothKindsAndOfTheirListsStandApart)
{
    documents::InstallPaymentDocumentRenderers();
    reports::InstallReportRenderer();
    exec("insert into F_Majitel1 (Nazev, Mena) values ('Vlastní firma s.r.o.', 'Kč')");
    document(1, 1, "1/5/2026", "100", "P", ", Nazev, Ucel", ", 'Alfa', 'Tržba za zboží'");
    document(2, 1, "1/6/2026", "250", "V", ", Nazev, Ucel", ", 'Beta', 'Nákup materiálu'");
    frmMenu::instance();
    popups::entryPoints().receiptList = [] { return static_cast<platform::forms::Form *>(&modMain::gCashReceiptList()); };
    popups::entryPoints().expenseList = [] { return static_cast<platform::forms::Form *>(&modMain::gCashExpenseList()); };
    platform::forms::ModalScript script;
    script.onPopup(QStringLiteral("PopPD_tisk"), QStringLiteral("PopPD_tisk1x"));
    script.onPopup(QStringLiteral("PopVD_tisk"), QStringLiteral("PopVD_tisk1x"));
    for (const char *smer : {"P", "V"}) {
        frmPrijDokladPre &w = open(QString::fromLatin1(smer));
        current(w, *smer == 'P' ? 1 : 2);
        w.cmdTisk_Click();
        testsupport::savePreviewAsPdf();
        w.cmdTiskP_Click();
        testsupport::savePreviewAsPdf();
    }
    frmTisk::setRenderer(PrintRenderer::CashDocument, nullptr);
    frmTisk::setRenderer(PrintRenderer::SqlReport, nullptr);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
    const QString day = platform::appClock().today().toString(QStringLiteral("yyyy-MM-dd"));
    struct File {
        QString name;
        const char *has, *hasNot;
    };
    const File files[] = {
        {QStringLiteral("PPD1"), "PŘÍJMOVÝ POKLADNÍ DOKLAD", "Nákup materiálu"},
        {QStringLiteral("VPD1"), "VÝDAJOVÝ POKLADNÍ DOKLAD", "Tržba za zboží"},
        {QStringLiteral("Přehled příjmových dokladů ") + day, "Tržba za zboží", "Nákup materiálu"},
        {QStringLiteral("Přehled výdajových dokladů ") + day, "Nákup materiálu", "Tržba za zboží"},
    };
    for (const File &f : files) {
        SCOPED_TRACE(f.name.toStdString());
        const QString text = testsupport::pdfWordsOf(folder().file(QStringLiteral("pdf/") + f.name + QStringLiteral(".pdf")));
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.has))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(f.hasNot))) << text.toStdString();
    }
    EXPECT_EQ(QDir(folder().file(QStringLiteral("pdf"))).entryList(QDir::Files).size(), 4);
}
