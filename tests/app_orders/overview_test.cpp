// The orders and jobs overview over a small fixture: the statement and the cells, the
// list of a side with its columns, the past years and the series, the selections with
// their stack, the order and the typed search, the sum, the buttons and the row popup by
// side, rights and archive, the find request, and opening and deleting a document.
#include "invoices/overview_fixture.h"
#include "other_station.h"

#include "app/frmMenu.h"
#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "frames/popups_holder.h"
#include "rules/stockKeeping.h"
#include "rules/userRights.h"
#include "common/waitwindows.h"
#include "orders/frmObjednavkyAkt.h"
#include "orders/frmObjednavkyPre.h"
#include "refill_check.h"
#include "orders/orderList.h"
#include "platform/forms/modaldriver.h"

#include <QPointer>

#include <sqlite3.h>

using platform::Variant;
using platform::forms::filterSortState;
using platform::forms::vbChecked;
using platform::forms::vbUnchecked;

namespace {

// ---- the statement and the cells, without a window -------------------------------------

TEST(OrderListStatement, ConditionsInTheirOrder)
{
    struct Case {
        const char *what;
        int side;
        bool allPeriods;
        QString filter, search, series, archive;
        QString expected;
    };
    const QString head = QStringLiteral("Select *  From f_obja  Where strana=");
    const QString order = QStringLiteral(" Order By Obj Desc");
    const Case cases[] = {
        {"orders of every year", 1, true, {}, {}, {}, {}, head + "1" + order},
        {"jobs of this year on", 0, false, {}, {}, {}, {}, head + "0 And rok>=2026" + order},
        {"one series", 1, true, {}, {}, "objrada='OB'", {}, head + "1 And (objrada='OB')" + order},
        {"every part", 1, false, "(a) OR (b)", "inter in (1)", "objrada in ('OB','OX')", "archiv=true",
         head + "1 And rok>=2026 And ((a) OR (b)) And (inter in (1)) And (objrada in ('OB','OX')) And (archiv=true)" +
             order},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        orderList::ListQuery q;
        q.side = c.side;
        q.allPeriods = c.allPeriods;
        q.currentYear = 2026;
        q.cFilter = c.filter;
        q.cSearch = c.search;
        q.cSeriesFilter = c.series;
        q.cArchiveFilter = c.archive;
        EXPECT_EQ(orderList::BuildSelectSql(q), c.expected);
        EXPECT_EQ(q.nSortCol, 2);
        EXPECT_FALSE(q.bSortAsc);
    }
    // The series conditions: all, the accessible ones (none: nothing listed), one with
    // an apostrophe as a literal.
    EXPECT_EQ(orderList::SeriesFilter(QString(), QString()), "");
    EXPECT_EQ(orderList::SeriesFilter(" ", "'OB','OX'"), "objrada in ('OB','OX')");
    EXPECT_EQ(orderList::SeriesFilter(" ", QString()), "1=0");
    EXPECT_EQ(orderList::SeriesFilter("O'B", QString()), "objrada='O''B'");
    EXPECT_EQ(orderList::AccessibleSeriesSql(0, "o'k"),
              "select nazevrady as objrada from s_zakrady where zakaz<>'Z' and 'za.'+nazevrady not in "
              "(select kodfunkce from s_prist where login='o''k') Order by Skupina, Tridit, NazevRady");
    EXPECT_TRUE(orderList::AccessibleSeriesSql(1, "admin").contains("from s_objrady where zakaz<>'Z' and 'ob.'"));
}

TEST(OrderListStatement, CaptionOfSelectionAndSearch)
{
    orderList::ListQuery q;
    QString caption;
    orderList::BuildSelectSql(q, &caption);
    EXPECT_EQ(caption, "");
    q.cFilterLabel = "Měna = Kč";
    orderList::BuildSelectSql(q, &caption);
    EXPECT_EQ(caption, "Výběr pro: Měna = Kč");
    q.cSearchLabel = "Text obsahuje 'x'";
    orderList::BuildSelectSql(q, &caption);
    EXPECT_EQ(caption, "Výběr pro: Měna = Kč a Text obsahuje 'x'");
}

TEST(OrderListCells, EachCellOnItsOwn)
{
    using namespace orderList::field;
    orderList::RowValues v;
    v.fill(Variant::null());
    v[Rok] = Variant(2026);
    v[Obj] = Variant(QStringLiteral("7"));
    v[Kc] = Variant(platform::Currency::fromDouble(1210.005));
    v[KcDan] = Variant(platform::Currency::fromDouble(210));
    v[Nazev] = Variant(QStringLiteral("Alfa\tStavby"));
    v[ICO] = Variant(QStringLiteral("[[12]]"));
    v[DIC] = Variant(QStringLiteral("CZ12"));
    v[Text1] = Variant(QStringLiteral("a\tb"));
    v[PDP] = Variant(true);
    v[Archiv] = Variant(false);
    v[Inter] = Variant(40000);
    v[Prijeti] = Variant(QDate(2026, 12, 1));
    const QStringList c = orderList::Cells(v);
    ASSERT_EQ(c.size(), 23);
    EXPECT_EQ(c[0], "2026");
    EXPECT_EQ(c[5], "A");
    EXPECT_EQ(QStringList({c[6], c[7], c[8]}), QStringList({"1210,01", "1000,01", "210,00"}));
    // A tab stays in its cell; the loading text loses its tabs.
    EXPECT_EQ(c[10], "Alfa\tStavby");
    EXPECT_EQ(c[19], "ab");
    EXPECT_EQ(c[11], "01.12.2026");
    EXPECT_EQ(c[12], "");
    EXPECT_EQ(c[14], "Bez IČ");
    EXPECT_EQ(c[15], "");
    EXPECT_EQ(c[21], "");
    EXPECT_EQ(c[22], "40000");
}

TEST(OrderListLayout, NarrowAndLowWindows)
{
    const orderList::Layout wide = orderList::LayoutFor(15000, 8000, 300);
    EXPECT_EQ(wide.gridWidth, 14895);
    EXPECT_EQ(wide.fraRBtnLeft, 11280);
    EXPECT_EQ(wide.chkAllObjLeft, 11740);
    EXPECT_EQ(wide.gridHeight, 8000 - 1440);
    const orderList::Layout small = orderList::LayoutFor(9000, 2000, 300);
    EXPECT_EQ(small.gridWidth, 11835);
    EXPECT_EQ(small.fraRBtnLeft, 8220);
    EXPECT_EQ(small.chkAllObjLeft, 8780);
    EXPECT_EQ(small.gridHeight, 3000 - 1440);
    EXPECT_EQ(small.labelsTop, 3000 - 1365);
    EXPECT_EQ(small.chkAllObjTop, 3000 - 1395);
    EXPECT_EQ(small.fraLBtnTop, 3000 - 1035);
}

// ---- the window ------------------------------------------------------------------------

class OrderOverviewTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        saved_ = {modMain::gAppTitle, modMain::gVatPayer};
        modMain::gAppTitle = QStringLiteral("Skelomar");
        // Inter, Strana, Rok, Obj, ObjRada, TypObj, Kc, KcDan, Mena, Nazev, ICO, DIC, Prijeti, Termin, PDP,
        // Archiv, Text1, Pozn
        const char *rows[] = {
            "1, 1, 2026, '9', 'OB', 'Z', 1210, 210, 'Kč', 'Alfa Stavby', '111', 'CZ111', #12/1/2026#, Null, False, "
            "False, 'nakládka', 'první'",
            "2, 1, 2025, '10', 'OB', 'S', 100000.5, 0, 'Kč', 'Beta Obchod', '222', '', #3/10/2025#, #4/1/2025#, "
            "False, False, '', ''",
            "3, 1, 2026, '11', 'OX', 'K', 100000.5, 0, 'EUR', 'O''Neil', '[[5]]', 'CZ5', #12/2/2026#, #12/20/2026#, "
            "True, True, '', ''",
            "4, 0, 2026, '100', 'ZA', 'Z', 50, 0, 'Kč', 'Zákazník', '444', '', #12/3/2026#, Null, False, False, "
            "'', ''",
            "40000, 1, 2026, '12', 'OB', 'Z', 80, 0, 'Kč', 'Gama', '555', '', #12/10/2026#, Null, False, False, "
            "'', ''",
        };
        for (const char *r : rows)
            exec(QStringLiteral("insert into F_ObjA (Inter, Strana, Rok, Obj, ObjRada, TypObj, Kc, KcDan, Mena, Nazev, "
                                "ICO, DIC, Prijeti, Termin, PDP, Archiv, Text1, Pozn) values (%1)")
                     .arg(QString::fromUtf8(r)));
        modMain::SaveSettingValue(QStringLiteral("frmObjednavkyPre.chkAllObj"), QStringLiteral("0"));
        frmObjednavkyPre::openEditor = [this](qint32 inter, quint8 mode) {
            opened << QStringLiteral("%1/%2").arg(inter).arg(mode);
        };
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        platform::forms::DoEvents();
        frmObjednavkyPre::openEditor = nullptr;
        modMain::gStockKeeping = false;
        modMain::gArchiveMode = false;
        modMain::gColouredOverviews = false;
        modMain::gAppTitle = saved_.title;
        modMain::gVatPayer = saved_.vatPayer;
        DataTest::TearDown();
    }
    void open(const QString &side = QStringLiteral("1"), const QString &rada = QString())
    {
        w = &frmObjednavkyPre::of(keep);
        w->setMdiChild(false);
        w->ZobrazPrehled(side, rada);
        platform::forms::DoEvents();
        w->completeFill();
    }
    QStringList numbers() const
    {
        QStringList out;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            out << w->flgGrid.TextMatrix(r, 2);
        return out;
    }
    void filter(int column, const QString &op, const QString &value, bool refine = false,
                const QString &join = QStringLiteral("AND"))
    {
        menu.answer(op, value, refine, join);
        w->headerMenu(column);
        w->completeFill();
    }
    void deny(const char *code)
    {
        exec(QStringLiteral("insert into S_Prist (KodFunkce, Login) values ('%1', 'admin')").arg(QString::fromLatin1(code)));
    }
    void select(qint32 inter)
    {
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            if (w->flgGrid.TextMatrix(r, 22) == QString::number(inter))
                w->flgGrid.setRow(r);
    }
    QString count(const char *from) { return value(QStringLiteral("select count(*) from ") + QString::fromLatin1(from)); }

    struct Saved {
        QString title;
        bool vatPayer;
    } saved_;
    frmObjednavkyPre::Keep keep;
    QPointer<frmObjednavkyPre> w;
    overviewtest::ScriptedMenu menu;
    QStringList opened;
};

TEST_F(OrderOverviewTest, ListsTheCurrentYearOfTheSideWithItsColumns)
{
    open();
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));
    EXPECT_EQ(w->Caption(), "Přehled objednávek");
    EXPECT_EQ(w->lblPZ.Caption(), "Počet záznamů: 3");
    const auto &g = w->flgGrid;
    EXPECT_EQ(g.TextMatrix(0, 2), "Objednávka");
    EXPECT_EQ(g.TextMatrix(0, 10), "Dodavatel");
    EXPECT_EQ(g.TextMatrix(0, 6), "Částka s daní");
    EXPECT_EQ(QStringList({g.TextMatrix(1, 6), g.TextMatrix(1, 7), g.TextMatrix(1, 8)}),
              QStringList({"1210,00", "1000,00", "210,00"}));
    EXPECT_EQ(g.TextMatrix(1, 19), "nakládka");
    EXPECT_EQ(g.TextMatrix(3, 21), "A");
    EXPECT_EQ(g.TextMatrix(2, 22), "40000");
    EXPECT_EQ(g.ColWidth(0), 0);
    EXPECT_EQ(g.ColWidth(1), 0);
    EXPECT_EQ(g.ColWidth(19), 4000);
    EXPECT_EQ(w->SrcPol(7), "Kc-KcDan");

    w->ZobrazPrehled(QStringLiteral("0"), QString());
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"100"}));
    EXPECT_EQ(w->Caption(), "Přehled zakázek");
    EXPECT_EQ(QStringList({g.TextMatrix(0, 2), g.TextMatrix(0, 10), g.TextMatrix(0, 11)}),
              QStringList({"Zakázka", "Odběratel", "Dat.přijetí"}));
}

// A list longer than its first page: the rows made beside the read are the rows the
// general path makes, in the list's order, the refused ones included.
TEST_F(OrderOverviewTest, EveryRowOfALongListIsTheRowItsValuesMake)
{
    static const char *names[] = {"'Šťastný Říha'", "'a\tb'", "''", "Null", "'O''Neil'"};
    static const char *icos[] = {"'123'", "' [[9]] '", "Null", "''"};
    static const char *amounts[] = {"1210.5", "-0.004", "Null", "922337203685.4775", "-1234.565", "0"};
    for (int i = 100; i < 100 + 3 * overviewgrid::kFirstPage + 2500; ++i)
        exec(QStringLiteral("insert into F_ObjA (Inter, Strana, Rok, Obj, ObjRada, Kc, KcDan, Nazev, ICO, DIC, Prijeti, "
                            "Termin, PDP, Archiv, Text1, Mena) values (%1, 1, 2026, '%2', 'OB', %3, %4, %5, %6, 'CZ%1', "
                            "%7, %8, %9, %10, %11, %12)")
                 .arg(i)
                 .arg(i % 13 == 0 ? QStringLiteral("00%1").arg(i) : QString::number(i))
                 .arg(QString::fromLatin1(amounts[i % 6]))
                 .arg(QString::fromLatin1(amounts[(i / 6) % 6]))
                 .arg(QString::fromUtf8(names[i % 5]))
                 .arg(QString::fromLatin1(icos[i % 4]))
                 .arg(i % 7 == 0 ? QStringLiteral("Null") : QStringLiteral("#%1/%2/2026#").arg(i % 12 + 1).arg(i % 28 + 1))
                 .arg(i % 9 == 0 ? QStringLiteral("#5/5/2026 13:30#") : QStringLiteral("Null"))
                 .arg(i % 2 ? QStringLiteral("True") : QStringLiteral("False"))
                 .arg(i % 3 ? QStringLiteral("Null") : QStringLiteral("True"))
                 .arg(i % 4 ? QStringLiteral("'\tPraha'") : QStringLiteral("Null"))
                 .arg(i % 5 ? QStringLiteral("'Kč'") : QStringLiteral("Null")));
    open();
    ASSERT_TRUE(w->oList);
    auto &rs = *w->oList;
    ASSERT_GT(rs.RecordCount(), 2500);
    ASSERT_EQ(w->flgGrid.Rows() - 1, rs.RecordCount());
    orderList::RowReader general(rs);
    rs.MoveFirst();
    for (int r = 1; !rs.EOF(); rs.MoveNext(), ++r) {
        QStringList row;
        for (int c = 0; c < orderList::kColumns; ++c)
            row << w->flgGrid.TextMatrix(r, c);
        ASSERT_EQ(row, general.cells()) << "row " << r;
        // A column made alone (summed, searched) reads only its own fields, to the same cell.
        for (int c = 0; c < orderList::kColumns; ++c)
            ASSERT_EQ(general.cell(c), row[c]) << "row " << r << ", column " << c;
    }
}

TEST_F(OrderOverviewTest, ARefillOfALongListFindsTheOrderWithoutMakingEveryRowsTexts)
{
    {
        testsupport::OneTransaction batch;
        for (int i = 100; i < 550; ++i)
            exec(QStringLiteral("insert into F_ObjA (Inter, Strana, Rok, Obj, ObjRada, Kc, KcDan, Nazev) "
                                "values (%1, 1, 2026, '%1', 'OB', 100, 0, 'N%1')")
                     .arg(i));
    }
    open();
    testsupport::ExpectRefillFindsTheRowFromItsValues(w->flgGrid, orderList::kInterColumn, 400, [&] {
        w->cmdRef_Click();
        w->completeFill();
    });
}

TEST_F(OrderOverviewTest, NoVatPayerAndTheInvoicingVariantHideColumns)
{
    modMain::gVatPayer = false;
    modMain::gAppTitle = QStringLiteral("Tarvolin");
    // Widths stored for the loading texts do not bring them back.
    modMain::SaveSettingValue(QStringLiteral("frmObjednavkyPre.flgO19"), QStringLiteral("3000"));
    modMain::SaveSettingValue(QStringLiteral("frmObjednavkyPre.flgO13"), QStringLiteral("0"));
    open();
    const auto &g = w->flgGrid;
    EXPECT_EQ(g.TextMatrix(0, 6), "Částka");
    EXPECT_EQ(QList<int>({g.ColWidth(7), g.ColWidth(8), g.ColWidth(19), g.ColWidth(20), g.ColWidth(13)}),
              QList<int>({0, 0, 0, 0, 0}));
    EXPECT_GT(g.ColWidth(g.Col()), 0);
    w->ObnovSirkySloupcu();
    EXPECT_EQ(g.ColWidth(13), 5500);
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("frmObjednavkyPre.flgO13"), QString()), "5500");
}

TEST(OrderListColumns, HeaderTipsExplainTheShortCaptions)
{
    const QStringList tips = {orderList::Tip(4, 1, true), orderList::Tip(5, 1, true), orderList::Tip(3, 1, true)};
    EXPECT_EQ(tips, QStringList({"Typ dokladu (zboží/služby/sklad)", "Přenesení daňové povinnosti", "Stav"}));
}

TEST_F(OrderOverviewTest, PastYearsAreSharedByBothSides)
{
    modMain::SaveSettingValue(QStringLiteral("frmObjednavkyPre.chkAllObj"), QStringLiteral("1"));
    open();
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11", "10"}));
    EXPECT_EQ(w->flgGrid.ColWidth(0), 550);
    w->chkAllObj.setValue(vbUnchecked);
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));
    EXPECT_EQ(w->flgGrid.ColWidth(0), 0);
    frmObjednavkyPre::Keep jobs;
    QPointer<frmObjednavkyPre> other = &frmObjednavkyPre::of(jobs);
    other->setMdiChild(false);
    other->ZobrazPrehled(QStringLiteral("0"), QString());
    EXPECT_EQ(other->chkAllObj.Value(), vbUnchecked);
    other->Unload();
}

TEST_F(OrderOverviewTest, SeriesOneAccessibleAndNone)
{
    exec("insert into S_ObjRady (NazevRady, Zakaz, Skupina, Tridit) values ('OB', '', '', 1)");
    exec("insert into S_ObjRady (NazevRady, Zakaz, Skupina, Tridit) values ('OX', '', '', 2)");
    open(QStringLiteral("1"), QStringLiteral("OX"));
    EXPECT_EQ(numbers(), QStringList({"11"}));
    deny("ob.OX");
    w->ZobrazPrehled(QStringLiteral("1"), QStringLiteral("Všechny přístupné objednávky"));
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12"}));
    w->ZobrazPrehled(QStringLiteral("1"), QStringLiteral("Všechny objednávky"));
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));
    deny("ob.OB");
    w->ZobrazPrehled(QStringLiteral("1"), QStringLiteral("Všechny přístupné objednávky"));
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(OrderOverviewTest, SelectionsStackGoBackAndCancel)
{
    open();
    filter(9, "=", "Kč");
    EXPECT_EQ(numbers(), QStringList({"9", "12"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Měna = Kč");
    EXPECT_EQ(menu.previousStates.back(), false);
    // A AND B OR C selects what (A AND B) OR C does.
    filter(10, "*", "stav", true, "AND");
    EXPECT_EQ(numbers(), QStringList({"9"}));
    filter(10, "=", "O'N", true, "OR");
    EXPECT_EQ(numbers(), QStringList({"9", "11"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(),
              "Výběr pro: Měna = Kč a zároveň Dodavatel * stav nebo Dodavatel = O'N");
    EXPECT_EQ(menu.previousStates.back(), true);

    w->MinulyVyber();
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9"}));
    w->ZrusVyber();
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "");
    w->MinulyVyber();
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12"}));
    EXPECT_FALSE(w->selection().canGoBack());
}

TEST_F(OrderOverviewTest, SelectionValuesOfEachKind)
{
    open();
    // "*" on an amount compares for equality.
    filter(6, "*", "100 000,5");
    EXPECT_EQ(numbers(), QStringList({"11"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Částka s daní = 100 000,5");
    w->ZrusVyber();
    filter(11, "=", "1.12.26");
    EXPECT_EQ(numbers(), QStringList({"9"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Dat.vystavení = 01.12.2026");
    // The loading text selects by what it contains.
    w->ZrusVyber();
    filter(19, "*", "klád");
    EXPECT_EQ(numbers(), QStringList({"9"}));

    const QString label = w->lblVyberLabel.Caption();
    services().msgBoxes.clear();
    filter(10, "=", "Nikdo");
    EXPECT_EQ(messages(), QStringList({"Zadané podmínce neodpovídá žádný záznam."}));
    EXPECT_EQ(numbers(), QStringList({"9"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), label);
    // A click on a title then orders the selection in force.
    w->sortByColumn(2);
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9"}));
    // The cell filter on a name selects the names that begin with it.
    w->ZrusVyber();
    w->completeFill();
    select(40000);
    w->flgGrid.setCol(10);
    w->Vyfiltruj();
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"12"}));
}

TEST_F(OrderOverviewTest, HeaderClicksOrderTheLongTextsDoNotAndTypingSearchesTheNumber)
{
    open();
    // The sort column starts at the number: its first click turns to ascending.
    w->sortByColumn(2);
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"11", "12", "9"}));
    w->sortByColumn(10);
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));
    const QString order = w->query().cOrderBy;
    w->sortByColumn(19);
    w->completeFill();
    EXPECT_EQ(w->query().cOrderBy, order);
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));

    w->ZobrazPrehled(QStringLiteral("1"), QString());
    w->completeFill();
    w->flgGrid.setRow(3);
    int enter = 13;
    w->flg_KeyPress(enter);
    EXPECT_EQ(w->flgGrid.Row(), 1);
    for (int k : {'1', '2'})
        w->flg_KeyPress(k);
    EXPECT_EQ(w->typedText(), "12");
    w->flg_KeyPress(enter);
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 2), "12");
    EXPECT_EQ(w->typedText(), "");
}

TEST_F(OrderOverviewTest, SumKeepsTheHundredthsOfLargeTotals)
{
    modMain::SaveSettingValue(QStringLiteral("frmObjednavkyPre.chkAllObj"), QStringLiteral("1"));
    exec("update F_ObjA set Kc=100000.01 where Inter=1");
    open();
    platform::forms::ModalScript script;
    QString shown;
    script.on<frmSuma>([&](frmSuma &s) { shown = s.txt.Text(); });
    w->nSloupecV = 6;
    w->Suma();
    // 100 000,01 + 80 + 100 000,50 + 100 000,50
    EXPECT_EQ(shown, "300081,01");
}

TEST_F(OrderOverviewTest, ButtonsBySideRightsAndArchive)
{
    struct Case {
        const char *what;
        const char *side;
        const char *denied;
        bool archive;
        bool change, invoice, order;
    };
    const Case cases[] = {
        {"orders", "1", nullptr, false, true, true, true},
        {"orders, navobj denied", "1", "navobj", false, false, true, true},
        // An order's invoice is a received one.
        {"orders, navfak denied", "1", "navfak", false, true, true, true},
        {"orders, aktdof denied", "1", "aktdof", false, true, false, true},
        {"jobs, navobj denied", "0", "navobj", false, true, true, false},
        {"jobs, navzak denied", "0", "navzak", false, false, true, true},
        {"jobs, navfak denied", "0", "navfak", false, true, false, true},
        {"jobs in the archive", "0", nullptr, true, false, false, false},
        {"orders in the archive", "1", nullptr, true, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec("delete from S_Prist");
        if (c.denied)
            deny(c.denied);
        modMain::gArchiveMode = c.archive;
        open(QString::fromLatin1(c.side));
        EXPECT_EQ(w->cmdAkt.Enabled(), c.change);
        EXPECT_EQ(w->cmdDel.Enabled(), c.change);
        EXPECT_EQ(w->cmdFa.Enabled(), c.invoice);
        EXPECT_EQ(w->cmdObj.Enabled(), c.order);
        EXPECT_FALSE(w->cmdFa.Visible());
        // The actions ask themselves, as the job overview calls them directly.
        services().msgBoxes.clear();
        opened.clear();
        w->AktObj(c.side[0] == '0' ? 4 : 1);
        EXPECT_EQ(opened.size(), c.change ? 1 : 0);
        EXPECT_EQ(messages().size(), c.change ? 0u : 1u);
        modMain::UnlockRecord(c.side[0] == '0' ? 4 : 1);
    }
}

TEST_F(OrderOverviewTest, RowPopupCaptionsAndStatesBySide)
{
    frmMenu::instance();
    popups::PopupHolder *holder = popups::holderOf(QStringLiteral("frmMenu"));
    ASSERT_TRUE(holder);
    struct Shown {
        QString akt, tisk, newLinked, addLinked;
        bool aktEnabled, envelopes, newVyf1, newDof1, newObj1, setLink, restore;
    };
    auto shown = [&] {
        Shown s{};
        platform::forms::ModalScript script;
        script.onPopup(QStringLiteral("Popup_obj"), [&](platform::forms::MenuItem &) -> platform::forms::MenuItem * {
            auto i = [&](const char *n) { return holder->item(QString::fromLatin1(n)); };
            s = {i("PopObj_akt")->Caption(),         i("PopObj_tisk")->Caption(),
                 i("PopObj_NewVazebniObj")->Caption(), i("PopObj_AddVazebniObj")->Caption(),
                 i("PopObj_akt")->Enabled(),         i("PopObj_Tisk_Ob")->Visible(),
                 i("PopObj_NewVyf1")->Visible(),     i("PopObj_NewDof1")->Visible(),
                 i("PopObj_NewObj1")->Visible(),     i("PopObj_SetVazebniObj")->Visible(),
                 i("PopObj_ArchivObnova")->Enabled()};
            return nullptr;
        });
        w->flgGrid.setRow(1);
        w->rowMenu();
        return s;
    };
    open(QStringLiteral("1"));
    const Shown orders = shown();
    EXPECT_EQ(orders.akt, "Aktualizace objednávky");
    EXPECT_EQ(orders.tisk, "Tisk objednávky");
    EXPECT_EQ(orders.newLinked, "Převzít údaje do nové vazební zakázky");
    EXPECT_EQ(orders.addLinked, "Přidat údaje do existující vazební zakázky");
    EXPECT_TRUE(orders.aktEnabled);
    EXPECT_FALSE(orders.envelopes);
    EXPECT_FALSE(orders.newVyf1);
    EXPECT_TRUE(orders.newDof1);
    EXPECT_FALSE(orders.newObj1);
    EXPECT_FALSE(orders.restore);

    modMain::gAppTitle = QStringLiteral("Tarvolin");
    deny("navzak");
    open(QStringLiteral("0"));
    const Shown jobs = shown();
    EXPECT_EQ(jobs.akt, "Aktualizace zakázky");
    EXPECT_EQ(jobs.newLinked, "Převzít údaje do nové objednávky");
    EXPECT_FALSE(jobs.aktEnabled);
    EXPECT_TRUE(jobs.newVyf1);
    EXPECT_FALSE(jobs.newDof1);
    EXPECT_TRUE(jobs.newObj1);
    EXPECT_FALSE(jobs.setLink);
    // Without the invoice right no new invoice or order is offered.
    deny("navfak");
    open(QStringLiteral("0"));
    const Shown noInvoices = shown();
    EXPECT_FALSE(noInvoices.newVyf1);
    EXPECT_FALSE(noInvoices.newObj1);
    frmMenu::release();
}

TEST_F(OrderOverviewTest, RowPopupTakeOverItemsAskTheRightsOfTheDocumentsTheyMake)
{
    frmMenu::instance();
    popups::PopupHolder *holder = popups::holderOf(QStringLiteral("frmMenu"));
    ASSERT_TRUE(holder);
    // The items enabled while the popup stands, of those that make or change a document.
    auto enabled = [&] {
        QStringList on;
        platform::forms::ModalScript script;
        script.onPopup(QStringLiteral("Popup_obj"), [&](platform::forms::MenuItem &) -> platform::forms::MenuItem * {
            for (const char *n : {"NewVazebniObj", "AddVazebniObj", "NewVazebniVyf", "AddVazebniVyf", "NewDof1"})
                if (holder->item(QStringLiteral("PopObj_") + QLatin1String(n))->Enabled())
                    on << QString::fromLatin1(n);
            return nullptr;
        });
        w->flgGrid.setRow(1);
        w->rowMenu();
        return on.join(QLatin1Char(' '));
    };
    struct Case {
        const char *side;
        const char *denied;
        const char *enabled;
    };
    const Case cases[] = {
        {"1", nullptr, "NewVazebniObj AddVazebniObj NewVazebniVyf AddVazebniVyf NewDof1"},
        {"1", "navzak", "NewVazebniVyf AddVazebniVyf NewDof1"},
        {"1", "aktdof", "NewVazebniObj AddVazebniObj"},
        {"1", "navfak", "NewVazebniObj AddVazebniObj NewVazebniVyf AddVazebniVyf NewDof1"},
        {"0", "navobj", "NewVazebniVyf AddVazebniVyf NewDof1"},
        {"0", "navfak", "NewVazebniObj AddVazebniObj"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + (c.denied ? c.denied : "-"));
        exec("delete from S_Prist");
        if (c.denied)
            deny(c.denied);
        open(QString::fromLatin1(c.side));
        EXPECT_EQ(enabled(), QString::fromLatin1(c.enabled));
    }
    frmMenu::release();
}

TEST_F(OrderOverviewTest, DoubleClickOpensForUpdateOrForViewing)
{
    open();
    w->flg_DblClick();
    EXPECT_EQ(opened, QStringList({"1/1"}));
    EXPECT_EQ(value("select AplKod from S_KontInter where Inter=1"), "AO");
    // Without the right: for viewing, without a lock.
    modMain::UnlockRecord(1);
    deny("navobj");
    open();
    opened.clear();
    w->flg_DblClick();
    EXPECT_EQ(opened, QStringList({"1/2"}));
    EXPECT_EQ(count("S_KontInter"), "0");
    // A price-list document while the warehouse is off is refused.
    select(3);
    services().msgBoxes.clear();
    opened.clear();
    w->flg_DblClick();
    EXPECT_EQ(messages(), QStringList({"Doklad nelze zobrazit. Byl vystaven ve verzi se skladem"}));
    EXPECT_TRUE(opened.isEmpty());
    // An empty list.
    exec("delete from F_ObjA");
    w->cmdRef_Click();
    w->completeFill();
    services().msgBoxes.clear();
    w->cmdPro_Click();
    EXPECT_EQ(messages(), QStringList({"Žádný záznam"}));
    EXPECT_EQ(services().msgBoxes.front().title, "Přehled objednávek");
}

TEST_F(OrderOverviewTest, TheJobOverviewsHiddenInstanceOpensWithoutItsGrid)
{
    frmObjednavkyPre &hidden = modMain::gJobOrderList();
    hidden.setStrana(1);
    hidden.AktObj(3);
    hidden.ProObj(3);
    EXPECT_EQ(opened, QStringList({"3/1", "3/2"}));
    EXPECT_FALSE(hidden.Visible());
    modMain::UnlockRecord(3);
}

TEST_F(OrderOverviewTest, ThePriceListRefusalReadsTheNamedDocumentNotTheCurrentRow)
{
    // The job overview names documents while this window shows another row current.
    open();
    select(1);
    services().msgBoxes.clear();
    w->AktObj(3);
    EXPECT_EQ(messages(), QStringList({"Doklad nelze zobrazit. Byl vystaven ve verzi se skladem"}));
    EXPECT_TRUE(opened.isEmpty());
    select(3);
    services().msgBoxes.clear();
    w->ProObj(1);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(opened, QStringList({"1/2"}));
}

TEST_F(OrderOverviewTest, FindRequestAboveAShortSelectsTheDocumentOverAllSeries)
{
    open(QStringLiteral("1"), QStringLiteral("OX"));
    EXPECT_EQ(numbers(), QStringList({"11"}));
    w->NajdiObj(40000);
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 22), "40000");
    EXPECT_EQ(w->nNajdiId, 0);
    // As the editor hands it over after saving a new document.
    w->setProperty("nNajdiId", 3);
    w->cmdRef_Click();
    w->completeFill();
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 22), "3");
    // A request met by a refill selects the row over its whole width.
    EXPECT_EQ(w->flgGrid.Col(), 0);
    EXPECT_EQ(w->flgGrid.ColSel(), 22);
}

class OrderDeleteTest : public OrderOverviewTest {
protected:
    void SetUp() override
    {
        OrderOverviewTest::SetUp();
        for (const char *r : {"(1, 1)", "(1, 2)", "(4, 1)", "(40000, 1)"})
            exec(QStringLiteral("insert into F_ObjB (Inter, Radek) values ") + QString::fromLatin1(r));
        // Vyf, Dof, Obj, Zak
        for (const char *r : {"(7, 0, 1, 0)", "(0, 0, 1, 4)", "(0, 0, 40000, 4)", "(1, 0, 0, 0)", "(0, 1, 0, 0)",
                              "(0, 0, 0, 1)"})
            exec(QStringLiteral("insert into S_Vazby (Vyf, Dof, Obj, Zak) values ") + QString::fromLatin1(r));
    }
    // Head, lines and links of a document: "101" is one head, no line, one link.
    QString leftOf(qint32 inter, const char *link)
    {
        const QString n = QString::number(inter);
        return value("select count(*) from F_ObjA where inter=" + n) + value("select count(*) from F_ObjB where inter=" + n) +
               value(QStringLiteral("select count(*) from S_Vazby where %1=").arg(QString::fromLatin1(link)) + n);
    }
    void raw(const char *sql)
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.toUtf8().constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }
};

TEST_F(OrderDeleteTest, RemovesHeadLinesAndTheLinksOfItsSide)
{
    open();
    select(1);
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbYes);
    w->cmdDel_Click();
    w->completeFill();
    EXPECT_EQ(services().msgBoxes.front().text, "Opravdu zrušit objednávku?");
    EXPECT_EQ(leftOf(1, "obj"), "000");
    // Rows naming the number only as an invoice or a job stay.
    EXPECT_EQ(count("S_Vazby where vyf=1 or dof=1 or zak=1"), "3");
    EXPECT_EQ(numbers(), QStringList({"12", "11"}));
    EXPECT_EQ(count("S_KontInter"), "0");
    // A job takes its links by Zak.
    w->setStrana(0);
    w->DelObj(4);
    EXPECT_EQ(leftOf(4, "zak"), "000");
    EXPECT_EQ(count("S_Vazby where obj=40000"), "0");
    // No: nothing happens.
    select(40000);
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbNo);
    w->setStrana(1);
    w->cmdDel_Click();
    EXPECT_EQ(leftOf(40000, "obj"), "110");
}

TEST_F(OrderDeleteTest, AFailureAfterTheHeadLeavesTheDocumentWhole)
{
    open();
    raw("CREATE TRIGGER t BEFORE DELETE ON F_ObjB BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    services().msgBoxes.clear();
    w->DelObj(1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("disk full")) << messages().front().toStdString();
    EXPECT_EQ(leftOf(1, "obj"), "122");
    EXPECT_EQ(count("S_KontInter"), "0");
}

// The station's own lock lets a second writer through: an editor of the document open
// here refuses the delete itself.
TEST_F(OrderDeleteTest, AnEditorOfTheDocumentHereRefusesTheDelete)
{
    exec("insert into S_Param (Inter) values (100)");
    open();
    QPointer<frmObjednavkyAkt> e = new frmObjednavkyAkt;
    e->setFunkce(orderRecord::View);
    e->Aktualizace(1);
    e->Load();
    ASSERT_TRUE(e && !e->isUnloaded());
    services().msgBoxes.clear();
    w->DelObj(1);
    EXPECT_EQ(messages(), QStringList({"S tímto záznamem již pracuje uživatel na stanici 'ST1'"}));
    EXPECT_EQ(leftOf(1, "obj"), "122");
    e->bChanged = false;
    e->Unload();
    platform::forms::DoEvents();
    w->DelObj(1);
    EXPECT_EQ(leftOf(1, "obj"), "000");
}

// Another program on the same data file holds order 1 as a live station.
TEST_F(OrderDeleteTest, ALiveStationsLockRefusesDeleteAndUpdate)
{
    testsupport::LiveStationProcess other(path_, {{"AO", 1}});
    ASSERT_TRUE(other.started());

    open();
    select(1);
    services().msgBoxes.clear();
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    services().msgBoxAnswers.enqueue(platform::vbYes);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    w->cmdAkt_Click();
    w->cmdDel_Click();
    w->completeFill();
    const QString held = QStringLiteral("S tímto záznamem již pracuje uživatel na stanici 'ST2'");
    EXPECT_EQ(messages(), QStringList({held, "Opravdu zrušit objednávku?", held}));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(leftOf(1, "obj"), "122");
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));

    EXPECT_TRUE(other.end());
    w->DelObj(1);
    EXPECT_EQ(leftOf(1, "obj"), "000");
}

} // namespace
