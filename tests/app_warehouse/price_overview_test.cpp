// The price-list overview: the list and its columns with and without stock keeping,
// the order, the column and cell filters with their history, the name search, the sum
// and the item commands with their lock.

#include "column_menu.h"
#include "mainwin_fixture.h"

#include "rules/modMain_locks.h"
#include "common/waitwindows.h"
#include "common/modFilter.h"
#include "rules/stockKeeping.h"
#include "platform/forms/modaldriver.h"
#include "platform/forms/overview.h"
#include "warehouse/frmSkladCenikAkt.h"
#include "warehouse/frmSkladCenikPre.h"
#include "warehouse/priceListOverview.h"
#include "refill_check.h"
#include "query_plan.h"
#include "grid_mouse.h"
#include "common/overviewGrid.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

using ScriptedMenu = testsupport::ScriptedColumnMenu;

class PriceOverviewTest : public mainwintest::MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        modMain::gStockKeeping = true;
        const char *rows[] = {
            "'S1', 'Šroub M6', 'ks', 10, 1234.5, Null",
            "'S2', 'Matice O''Neil', 'ks', 2, 10.5, 3",
            "'P1', 'Podložka šroubová', 'bal', 100, 0.25, 1",
        };
        for (const char *r : rows)
            exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS, CenaS2) VALUES (%1)").arg(QString::fromUtf8(r)));
        filterSortState() = FilterSortState{};
        for (int i = 0; i < 20; ++i)
            services.msgBoxAnswers << platform::vbOK;
    }
    void TearDown() override
    {
        if (w)
            w->Unload();
        delete w.data();
        modMain::gStockKeeping = false;
        MainWindowTest::TearDown();
    }
    frmSkladCenikPre &load()
    {
        w = new frmSkladCenikPre;
        w->setMdiChild(false);
        w->Load();
        return *w;
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            out << w->flgGrid.TextMatrix(r, c);
        return out;
    }
    void filter(int column, const QString &op, const QString &value, bool refine = false,
                const QString &join = QStringLiteral("AND"))
    {
        menu.answer(op, value, refine, join);
        w->headerMenu(column);
    }
    void answer(int a)
    {
        services.msgBoxAnswers.clear();
        services.msgBoxAnswers << a;
        for (int i = 0; i < 10; ++i)
            services.msgBoxAnswers << platform::vbOK;
    }
    QString lastMessage() const { return services.msgBoxes.empty() ? QString() : services.msgBoxes.back().text; }
    void selectCode(const QString &code)
    {
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            if (w->flgGrid.TextMatrix(r, 0) == code)
                w->flgGrid.setRow(r);
    }

    ScriptedMenu menu;
    ModalScript script;
    QPointer<frmSkladCenikPre> w;
};

} // namespace

TEST_F(PriceOverviewTest, ListsTheItemsByCodeWithTheirPrices)
{
    frmSkladCenikPre &f = load();
    EXPECT_EQ(f.Caption(), QStringLiteral("Ceník"));
    EXPECT_EQ(column(0), (QStringList{"P1", "S1", "S2"}));
    EXPECT_EQ(column(1), (QStringList{"Podložka šroubová", "Šroub M6", "Matice O'Neil"}));
    EXPECT_EQ(column(4), (QStringList{"0,25", "1234,50", "10,50"}));
    EXPECT_EQ(column(5), (QStringList{"1,00", "", "3,00"}));  // Null shows empty
    EXPECT_EQ(f.flgGrid.TextMatrix(0, 3), QStringLiteral("Nákupní cena/MJ bez DPH"));
    EXPECT_EQ(f.flgGrid.TextMatrix(0, 6), QStringLiteral("Faktur.cena3 /MJ bez DPH"));
    EXPECT_EQ(f.flgGrid.ColWidth(3), 2500);
    EXPECT_EQ(f.lblPZ.Caption(), QStringLiteral("Počet záznamů: 3"));
    EXPECT_EQ(f.flgGrid.Row(), 1);
    EXPECT_EQ(f.NactiSelect(), QStringLiteral("Select *  From M_Cenik  Order By Ident"));
    EXPECT_EQ(f.SrcPol(12), QStringLiteral("Kod"));

    // Right after opening the order is the code but the type-ahead column the name:
    // the first click on "Název" orders by name descending, one on "Kód" by code.
    f.sortByColumn(1);
    EXPECT_EQ(column(0), (QStringList{"S1", "P1", "S2"}));
    EXPECT_TRUE(f.NactiSelect().endsWith(QStringLiteral("Order By Nazev Desc")));
    f.sortByColumn(4);
    EXPECT_TRUE(f.NactiSelect().endsWith(QStringLiteral("Order By CenaS Desc")));  // the direction stays
    EXPECT_EQ(column(0), (QStringList{"S1", "S2", "P1"}));

    // Typed letters, Backspace, Enter: the row whose sort cell begins with them.
    for (char c : {'1', '0', 'x'}) {
        int k = c;
        f.flg_KeyPress(k);
    }
    int back = 8, enter = 13;
    f.flg_KeyPress(back);
    EXPECT_EQ(f.typedText(), QStringLiteral("10"));
    f.flg_KeyPress(enter);
    EXPECT_EQ(f.flgGrid.TextMatrix(f.flgGrid.Row(), 0), QStringLiteral("S2"));
    EXPECT_TRUE(f.typedText().isEmpty());
}

// A click on "Název" reads the items along the names' index, in both directions, its
// first page and its whole list alike: no sort of every item first.
TEST_F(PriceOverviewTest, TheNameOrderIsReadAlongItsIndex)
{
    frmSkladCenikPre &f = load();
    for (const char *order : {"Order By Nazev Desc", "Order By Nazev"}) {
        SCOPED_TRACE(order);
        f.sortByColumn(1);
        f.completeFill();
        const QString sql = f.NactiSelect();
        ASSERT_TRUE(sql.endsWith(QLatin1String(order))) << sql.toStdString();
        for (const QString &tail : {QStringLiteral(" LIMIT %1").arg(overviewgrid::kFirstPage), QString()}) {
            const QString plan = testsupport::queryPlan(*modMain::gDatabase, sql, tail);
            EXPECT_TRUE(plan.contains(QLatin1String("M_Cenik_Nazev"))) << plan.toStdString();
            EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
        }
    }
    EXPECT_EQ(column(1), (QStringList{"Matice O'Neil", "Podložka šroubová", "Šroub M6"}));
}

// Every column's text: texts trimmed, an empty field empty, prices in the price format
// of the fill wherever a value repeats (in another row or column, or one that only
// rounds alike).
TEST_F(PriceOverviewTest, EveryColumnShowsItsText)
{
    exec(QStringLiteral(
        "INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS, CenaS2, CenaS3, Typ, Poznamka, Model, RokVyroby, "
        "VyrCislo, Kod, ObjCislo, KatCislo, Pozice, Baleni, Deleni, Barva, Material, Delka, Sirka, Vyska, Velikost, "
        "Hmotnost, Ean13, UpcA, Code128) VALUES ('X1', '  Vrut 4x40  ', 'ks', 10.5, 10.499, -2.005, 0, 'vrut', "
        "'na dřevo', 'V4', '2024', 'VC-1', '123', 'OBJ 7', 'K 9', 'A-3', '100', '10', 'žlutá', 'ocel', '40', '4', '', "
        "'4x40', '0,01', '8590000000001', '012345678905', 'VRUT-440')"));
    frmSkladCenikPre &f = load();
    auto row = [&](const QString &code) {
        for (int r = 1; r < f.flgGrid.Rows(); ++r)
            if (f.flgGrid.TextMatrix(r, 0) == code) {
                QStringList cells;
                for (int c = 0; c < f.flgGrid.Cols(); ++c)
                    cells << f.flgGrid.TextMatrix(r, c);
                return cells;
            }
        return QStringList();
    };
    const QStringList x1{"X1", "Vrut 4x40", "ks", "10,50", "10,50", "-2,01", "0,00", "vrut", "na dřevo", "V4",
                         "2024", "VC-1", "123", "OBJ 7", "K 9", "A-3", "100", "10", "žlutá", "ocel", "40", "4", "",
                         "4x40", "0,01", "8590000000001", "012345678905", "VRUT-440"};
    EXPECT_EQ(row(QStringLiteral("X1")), x1);
    EXPECT_EQ(row(QStringLiteral("S2")).mid(3, 4), (QStringList{"2,00", "10,50", "3,00", ""}));

    // Another price format holds from the next fill on.
    const QString format = modMain::gPriceFormat;
    modMain::gPriceFormat = QStringLiteral("0.000");
    f.cmdRef_Click();
    modMain::gPriceFormat = format;
    EXPECT_EQ(row(QStringLiteral("X1")).mid(3, 4), (QStringList{"10,500", "10,499", "-2,005", "0,000"}));
    EXPECT_EQ(row(QStringLiteral("S2")).mid(3, 4), (QStringList{"2,000", "10,500", "3,000", ""}));
}

TEST_F(PriceOverviewTest, ARefillOfALongListFindsTheItemWithoutMakingEveryRowsTexts)
{
    {
        testsupport::OneTransaction batch;
        for (int i = 0; i < 450; ++i)
            exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('K%1 ', 'Položka %1', 'ks')").arg(i, 3, 10, QLatin1Char('0')));
    }
    frmSkladCenikPre &f = load();
    f.completeFill();
    testsupport::ExpectRefillFindsTheRowFromItsValues(f.flgGrid, pricelistpre::kCodeColumn, 400, [&] {
        f.cmdRef_Click();
        f.completeFill();
    }, true);
}

TEST_F(PriceOverviewTest, WithoutStockKeepingThePurchasePriceIsHidden)
{
    modMain::gStockKeeping = false;
    exec(QStringLiteral("UPDATE S_Param SET CenikDPH=True"));
    frmSkladCenikPre &f = load();
    for (int c : {3, 5, 6})
        EXPECT_EQ(f.flgGrid.ColWidth(c), 0) << c;
    EXPECT_EQ(f.flgGrid.TextMatrix(0, 4), QStringLiteral("Cena/MJ vč.DPH"));
    EXPECT_EQ(f.SrcPol(3), QString());
    EXPECT_EQ(column(3), (QStringList{"100,00", "10,00", "2,00"}));  // still in its cells
    f.Unload();

    // Stock keeping on again: a saved width 0 does not hide the purchase price.
    modMain::gStockKeeping = true;
    frmSkladCenikPre &g = load();
    EXPECT_EQ(g.flgGrid.ColWidth(3), 2500);
    EXPECT_EQ(g.SrcPol(3), QStringLiteral("CenaN"));
}

TEST_F(PriceOverviewTest, ColumnFiltersByKindAndTheirHistory)
{
    frmSkladCenikPre &f = load();
    struct Case { int column; const char *op; const char *value; QStringList codes; const char *caption; };
    const Case cases[] = {
        {1, "*", "šroub", {"P1", "S1"}, "Výběr pro: Název * šroub"},
        {1, "=", "Šr", {"S1"}, "Výběr pro: Název = Šr"},
        {1, ">", "Q", {"S1"}, "Výběr pro: Název > Q"},
        {1, "*", "O'Neil", {"S2"}, "Výběr pro: Název * O'Neil"},
        {4, "=", "10,50", {"S2"}, "Výběr pro: Faktur.cena1 /MJ bez DPH = 10,50"},
        {3, "*", "100", {"P1"}, "Výběr pro: Nákupní cena/MJ bez DPH = 100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        filter(c.column, QString::fromUtf8(c.op), QString::fromUtf8(c.value));
        EXPECT_EQ(column(0), c.codes);
        EXPECT_EQ(f.lblVyberLabel.Caption(), QString::fromUtf8(c.caption));
    }
    // The first filter went into entry 0, "Minulý výběr" is offered from the second on.
    EXPECT_FALSE(menu.previousStates.front());
    EXPECT_TRUE(menu.previousStates.back());

    // Nothing matches, an injection attempt in a price included: the list stays.
    for (const char *v : {"0)or(1=1", "Zzz"}) {
        services.msgBoxes.clear();
        filter(v[0] == 'Z' ? 1 : 4, QStringLiteral("="), QString::fromUtf8(v));
        EXPECT_EQ(lastMessage(), QStringLiteral("Zadané podmínce neodpovídá žádný záznam.")) << v;
        EXPECT_EQ(column(0), QStringList{"P1"});
    }
    f.sortByColumn(0);  // a sort after a refusal sorts the earlier selection
    EXPECT_EQ(column(0), QStringList{"P1"});

    f.MinulyVyber();
    EXPECT_EQ(column(0), QStringList{"S2"});
    f.ZrusVyber();
    EXPECT_EQ(column(0).size(), 3);
    EXPECT_EQ(f.lblVyberLabel.Caption(), QString());

    // The cell filter: a price cell compares the number, a text cell its beginning.
    selectCode(QStringLiteral("S1"));
    f.flgGrid.setCol(4);
    f.Vyfiltruj();
    EXPECT_EQ(column(0), QStringList{"S1"});
    EXPECT_EQ(filterSortState().gFilterOperator, QStringLiteral("="));
    f.ZrusVyber();
    selectCode(QStringLiteral("P1"));
    f.flgGrid.setCol(2);
    f.Vyfiltruj();
    EXPECT_EQ(column(0), QStringList{"P1"});
}

TEST_F(PriceOverviewTest, NameSearchAndTheColumnSum)
{
    frmSkladCenikPre &f = load();
    services.inputAnswers << QStringLiteral("O'Neil");
    f.cmdHledat_Click();
    EXPECT_EQ(services.inputPrompts.back(), QStringLiteral("Zadejte hledaný text"));
    EXPECT_EQ(column(0), QStringList{"S2"});
    EXPECT_EQ(f.lblVyberLabel.Caption(), QStringLiteral("Výběr pro: Název obsahuje 'O'Neil'"));
    filter(2, "=", "ks");
    EXPECT_EQ(f.lblVyberLabel.Caption(), QStringLiteral("Výběr pro: MJ = ks a Název obsahuje 'O'Neil'"));

    // Nothing found: told, the list shown stays, the next query goes without the search.
    services.inputAnswers << QStringLiteral("Hřebík");
    f.cmdHledat_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Nebyly nalezeny žádné záznamy"));
    EXPECT_EQ(column(0), QStringList{"S2"});
    f.sortByColumn(0);
    EXPECT_EQ(column(0), (QStringList{"S1", "S2"}));
    EXPECT_EQ(f.lblVyberLabel.Caption(), QStringLiteral("Výběr pro: MJ = ks"));

    // The sum of a price column, single precision, in the sum window.
    f.ZrusVyber();
    QString shown;
    script.on<frmSuma>([&](frmSuma &s) { shown = s.txt.Text(); });
    f.nSloupecV = 4;
    f.Suma();
    EXPECT_EQ(shown, QStringLiteral("1245,25"));
}

TEST_F(PriceOverviewTest, ItemCommandsWithTheLock)
{
    frmSkladCenikPre &f = load();
    QStringList opened;
    script.on<frmSkladCenikAkt>([&](frmSkladCenikAkt &a) {
        opened << QStringLiteral("%1 %2 %3").arg(a.Funkce()).arg(a.Ident(),
                                                  cell(QStringLiteral("select count(*) from S_Kont where aplkod='SA'")));
        if (a.Funkce() == pricelist::ChangeItem) {
            a.txtCenaS.setText(QStringLiteral("99"));
            a.cmdOK.setValue(true);
        } else {
            a.cmdEnd.setValue(true);
        }
    });
    selectCode(QStringLiteral("S1"));
    f.cmdAkt_Click();
    EXPECT_EQ(cell(QStringLiteral("select CenaS from M_Cenik where Ident='S1'")), QStringLiteral("99"));
    EXPECT_EQ(f.flgGrid.TextMatrix(f.flgGrid.Row(), 4), QStringLiteral("99,00"));  // refreshed, still current
    f.cmdPro_Click();
    f.cmdNova_Click();
    answer(platform::vbYes);
    f.cmdKopie_Click();
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Kopírovat položku Šroub M6  ?"));
    EXPECT_EQ(opened, (QStringList{"1 S1 1", "2 S1 0", "0  0", "0 S1 0"}));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Kont where aplkod='SA'")), QStringLiteral("0"));

    // Another station changes the item: the change is refused, the window not opened.
    apptest::Station other(file, QStringLiteral("PC2"), QStringLiteral("petr"));
    station->leave();
    other.registerStation();
    apptest::as(other, [] { EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("SA"), QStringLiteral("S1"))); });
    station->enter();
    answer(platform::vbOK);
    f.flg_DblClick();
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("S touto funkcí již pracuje uživatel")));
    EXPECT_EQ(opened.size(), 4);

    // Delete: an item with stock is refused before the question; one with none goes,
    // its stock rows stay.
    exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ) VALUES ('S2', 1)"));
    exec(QStringLiteral("INSERT INTO M_SkladA (Ident, ZasobaMJ) VALUES ('P1', 0)"));
    selectCode(QStringLiteral("S2"));
    services.msgBoxes.clear();
    f.cmdDelete_Click();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(lastMessage(), QStringLiteral("Položka má nenulové množství ve skladu. Nelze ji zrušit"));
    selectCode(QStringLiteral("P1"));
    answer(platform::vbYes);
    f.cmdDelete_Click();
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("Opravdu zrušit položku Podložka šroubová?"));
    EXPECT_EQ(column(0), (QStringList{"S1", "S2"}));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from M_SkladA where Ident='P1'")), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Kont where aplkod='SA' and stanice='PC1'")), QStringLiteral("0"));

    // With no row every item command says so; "Nová" still opens.
    exec(QStringLiteral("DELETE FROM M_Cenik"));
    f.cmdRef_Click();
    EXPECT_EQ(f.lblPZ.Caption(), QStringLiteral("Počet záznamů: 0"));
    for (auto cmd : {&frmSkladCenikPre::cmdAkt_Click, &frmSkladCenikPre::cmdPro_Click, &frmSkladCenikPre::cmdKopie_Click,
                     &frmSkladCenikPre::cmdDelete_Click, &frmSkladCenikPre::flg_DblClick}) {
        services.msgBoxes.clear();
        (f.*cmd)();
        EXPECT_EQ(lastMessage(), QStringLiteral("Žádný záznam"));
    }
    f.cmdNova_Click();
    EXPECT_EQ(opened.back(), QStringLiteral("0  1"));  // the other station's lock only
}

TEST_F(PriceOverviewTest, DeniedRightMakesItReadOnly)
{
    exec(QStringLiteral("INSERT INTO S_Prist (Login, KodFunkce) VALUES ('jana', 'precen')"));
    frmSkladCenikPre &f = load();
    EXPECT_FALSE(f.cmdAkt.Enabled());
    EXPECT_FALSE(f.cmdDelete.Enabled());
    EXPECT_FALSE(f.cmdKopie.Enabled());
    EXPECT_TRUE(f.cmdNova.Enabled());
    QStringList opened;
    script.on<frmSkladCenikAkt>([&](frmSkladCenikAkt &a) { opened << QString::number(a.Funkce()); });
    f.flg_DblClick();
    EXPECT_EQ(opened, QStringList{"2"});
}

// A column read alone ("Suma", the type-ahead) gives the cells its rows make whole:
// prices, texts with blanks and empty fields.
TEST_F(PriceOverviewTest, EachColumnReadAloneIsItsRowsCell)
{
    {
        testsupport::OneTransaction batch;
        for (int i = 0; i < 450; ++i)
            exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS, CenaS2, CenaS3, Typ, RokVyroby, Ean13) VALUES "
                                "('K%1 ', ' Položka %1 ', %2, %3, %3, -%3, Null, %2, %4, '859%1')")
                     .arg(i, 3, 10, QLatin1Char('0'))
                     .arg(i % 3 ? QStringLiteral("'ks'") : QStringLiteral("Null"))
                     .arg(i % 4 ? QString::number(i * 1.005) : QStringLiteral("Null"))
                     .arg(i % 2 ? QStringLiteral("2024") : QStringLiteral("Null")));
    }
    frmSkladCenikPre &f = load();
    testsupport::ExpectEachColumnAloneIsItsRowsCell(f.flgGrid, pricelistpre::kColumns, [&] {
        f.cmdRef_Click();
        f.completeFill();
    });
}

using testsupport::ScrollBarPart;

// The price list in a frame of 1366 x 768, as the menu opens it, needs the horizontal
// bar, and its columns are wider than the wheel's step. Each real click on an arrow of
// the bar moves the grid one whole column, to the far right and back, and the thumb
// stands at the left column; a drag of the thumb or a page lands on a whole column too.
TEST_F(PriceOverviewTest, AnArrowOfTheHorizontalBarMovesTheGridOneColumn)
{
    frmMain &m = open();
    m.resize(1366, 768);
    m.show();
    DoEvents();
    m.menu(QStringLiteral("mnuSkladCenik")).Click();
    DoEvents();
    w = dynamic_cast<frmSkladCenikPre *>(Form::activeMdiChild());
    ASSERT_TRUE(w);
    FlexGrid &g = w->flgGrid;
    QScrollBar &bar = *static_cast<QAbstractScrollArea *>(g.widget())->horizontalScrollBar();
    ASSERT_TRUE(bar.isVisible());
    ASSERT_GT(g.store().colPixels(g.LeftCol()), bar.singleStep());
    const auto &cs = g.store().colSums();
    auto thumbAtLeftColumn = [&] {
        EXPECT_EQ(bar.value(), cs.prefix(g.LeftCol()) - cs.prefix(g.FixedCols())) << "left column " << g.LeftCol();
    };
    auto shownColumn = [&](int from, int step) {
        for (int c = from + step; c >= g.FixedCols() && c < g.Cols(); c += step)
            if (g.ColWidth(c) > 0)
                return c;
        return from;
    };
    const int first = g.LeftCol();
    int clicks = 0;
    while (bar.value() < bar.maximum() && clicks < g.Cols()) {
        const int was = g.LeftCol();
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, ScrollBarPart(bar, QStyle::SC_ScrollBarAddLine));
        DoEvents();
        ++clicks;
        EXPECT_EQ(g.LeftCol(), shownColumn(was, 1)) << "click " << clicks << " to the right";
        thumbAtLeftColumn();
    }
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_GE(clicks, 2);
    while (g.LeftCol() != first && clicks > 0) {
        const int was = g.LeftCol();
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, ScrollBarPart(bar, QStyle::SC_ScrollBarSubLine));
        DoEvents();
        --clicks;
        EXPECT_EQ(g.LeftCol(), shownColumn(was, -1)) << "back to the left, " << clicks << " to go";
        thumbAtLeftColumn();
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(bar.value(), 0);

    // The thumb dragged a third of the way: it lets go at the column the view shows first.
    const QPoint thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    const QPoint to = thumb + QPoint(ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage).x() - thumb.x(), 0) / 3;
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, thumb);
    QTest::mouseMove(&bar, to);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, to);
    DoEvents();
    EXPECT_GT(g.LeftCol(), first);
    thumbAtLeftColumn();
    // A click beside the thumb of a narrower window moves a page, the thumb at the left column.
    w->Move(w->Left(), w->Top(), w->Width() / 2, w->Height());
    g.setLeftCol(first);
    DoEvents();
    ASSERT_GT(bar.maximum(), bar.pageStep());
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage));
    DoEvents();
    EXPECT_GT(g.LeftCol(), first);
    thumbAtLeftColumn();
}
