// The stock state window: the items with their lots, the order by a header click, the
// name search, and the back-order issue and removal of empty items from its buttons.

#include "ledger_rows.h"
#include "mainwin_fixture.h"

#include "common/overviewGrid.h"
#include "platform/forms/modaldriver.h"
#include "refill_check.h"
#include "warehouse/frmSkladStav.h"
#include "warehouse/frmSkladStavHistorie.h"
#include "rules/modStockLedger.h"

#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class StockStateTest : public mainwintest::MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('A', 'Alfa', 'ks')"));
        exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('B''1', 'Beta ''x''', 'm')"));
        receive(QStringLiteral("A"), 3, 10);
        receive(QStringLiteral("A"), 5, 12);
        receive(QStringLiteral("B'1"), 2, 7);
        receive(QStringLiteral("Z"), 1, 4);  // not in the price list
    }
    void TearDown() override
    {
        if (frmSkladStav *w = frmSkladStav::existing())
            w->Unload();
        DoEvents();
        MainWindowTest::TearDown();
    }
    static void receive(const QString &code, double q, double p)
    {
        const auto r = modStockLedger::postReceipt({QDate(2026, 12, 10), {}, {}, {}}, {{code, q, p, std::nullopt, QStringLiteral("ks")}});
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
    }
    frmSkladStav &openState()
    {
        frmMain &m = open();
        m.menu(QStringLiteral("mnuSkladStav")).Click();
        EXPECT_TRUE(frmSkladStav::existing());
        return *frmSkladStav::existing();
    }
    static QStringList column(const FlexGrid &g, int c)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, c);
        return out;
    }
    static void selectCode(frmSkladStav &w, const QString &code)
    {
        for (int r = 1; r < w.flgA.Rows(); ++r)
            if (w.flgA.TextMatrix(r, 0) == code)
                w.flgA.setRow(r);
        w.ReadFlgB();
    }
    QString lastMessage() const { return services.msgBoxes.empty() ? QString() : services.msgBoxes.back().text; }
};

} // namespace

TEST_F(StockStateTest, ItemsWithTheirLotsAndTheHeaderOrder)
{
    frmSkladStav &w = openState();
    EXPECT_EQ(w.Caption(), QStringLiteral("Stav položek skladu"));
    EXPECT_EQ(column(w.flgA, 0), (QStringList{"A", "B'1", "Z"}));
    EXPECT_EQ(column(w.flgA, 1), (QStringList{"Alfa", "Beta 'x'", ""}));
    EXPECT_EQ(column(w.flgA, 2), (QStringList{"ks", "m", ""}));
    EXPECT_EQ(w.flgA.TextMatrix(1, 6), QStringLiteral("8,00"));
    EXPECT_EQ(w.flgA.TextMatrix(1, 11), QStringLiteral("90,00"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$")).match(w.flgA.TextMatrix(1, 13)).hasMatch());
    EXPECT_EQ(w.flgA.TextMatrix(1, 15), QString());
    EXPECT_EQ(w.flgA.TextMatrix(0, 11), QStringLiteral("Zásoba [Kč]"));
    EXPECT_EQ(w.lblPZ.Caption(), QStringLiteral("Počet záznamů: 3"));

    // Grid B: the lots of the current item, oldest first, the code hidden beside them.
    EXPECT_EQ(w.lblNadpis.Caption(), QStringLiteral("Detail skladové položky A - Alfa"));
    EXPECT_EQ(column(w.flgB, 4), (QStringList{"3,00", "5,00"}));
    EXPECT_EQ(column(w.flgB, 9), (QStringList{"10,00", "12,00"}));
    EXPECT_EQ(column(w.flgB, 10), (QStringList{"A", "A"}));
    EXPECT_EQ(w.flgB.ColWidth(10), 0);
    EXPECT_EQ(w.lblPZB.Caption(), QStringLiteral("Počet záznamů: 2"));
    selectCode(w, QStringLiteral("B'1"));  // an apostrophe in the code
    EXPECT_EQ(column(w.flgB, 9), QStringList{"7,00"});

    // Right after opening, the first click on "Název" orders by name descending.
    w.headerClick(true, 1);
    w.completeFill();
    EXPECT_TRUE(w.BuildSelectA().endsWith(QStringLiteral(" Order By nazev Desc")));
    EXPECT_EQ(column(w.flgA, 0), (QStringList{"B'1", "A", "Z"}));
    EXPECT_EQ(w.flgA.TextMatrix(w.flgA.Row(), 0), QStringLiteral("B'1"));  // the item stays current
    w.headerClick(true, 12);
    EXPECT_TRUE(w.BuildSelectA().endsWith(QStringLiteral(" Order By cenapr Desc")));
    w.headerClick(false, 1);  // grid B's default column is 1 as well
    EXPECT_TRUE(w.BuildSelectB().endsWith(QStringLiteral(" Order By stavmj Desc")));
}

TEST_F(StockStateTest, EmptyStockAndTheNameSearch)
{
    frmSkladStav &w = openState();
    // A name with an apostrophe is found as typed; nothing found is said and the list stays.
    services.inputAnswers << QStringLiteral("'x'");
    w.cmdHledat_Click();
    EXPECT_EQ(column(w.flgA, 0), QStringList{"B'1"});
    EXPECT_EQ(w.lblVyberA.Caption(), QStringLiteral("Výběr pro: Název obsahuje ''x''"));
    services.inputAnswers << QStringLiteral("Gama");
    services.msgBoxAnswers << platform::vbOK;
    w.cmdHledat_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Nebyly nalezeny žádné záznamy"));
    EXPECT_EQ(w.flgA.Rows(), 2);

    exec(QStringLiteral("DELETE FROM M_SkladB"));
    exec(QStringLiteral("DELETE FROM M_SkladA"));
    w.cmdRef_Click();
    EXPECT_EQ(w.flgA.Rows(), 1);
    EXPECT_EQ(w.flgB.Rows(), 1);
    EXPECT_EQ(w.lblPZ.Caption(), QStringLiteral("Počet záznamů: 0"));
    EXPECT_EQ(w.lblPZB.Caption(), QStringLiteral("Počet záznamů: 0"));
    services.msgBoxAnswers << platform::vbOK;
    w.flgA_DblClick();
    EXPECT_EQ(lastMessage(), QStringLiteral("Žádný záznam"));
}

TEST_F(StockStateTest, ARefillOfALongListFindsTheItemWithoutMakingEveryRowsTexts)
{
    std::vector<modStockLedger::StockLine> lines;
    for (int i = 0; i < 450; ++i)
        lines.push_back({QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')), 1, 5, std::nullopt, QStringLiteral("ks")});
    ASSERT_TRUE(modStockLedger::postReceipt({QDate(2026, 12, 11), {}, {}, {}}, lines).ok());
    frmSkladStav &w = openState();
    w.completeFill();
    testsupport::ExpectRefillFindsTheRowFromItsValues(w.flgA, 0, 400, [&] {
        w.cmdRef_Click();
        w.completeFill();
    });
}

// The items, an item's lots and an item's history are each read by one plan, a first
// page's and the whole list's alike, so that the whole list keeps the page's order: the
// items and the lots in their order from their keys, without a sort; the history's lines
// found by the item, and only they sorted by document.
TEST_F(StockStateTest, TheListsAreReadInTheirOrderByOnePlan)
{
    frmSkladStav &w = openState();
    selectCode(w, QStringLiteral("A"));
    for (const QString &sql : {w.BuildSelectA(), w.BuildSelectB()}) {
        const QString plan = stocktest::queryPlan(sql, QStringLiteral(" LIMIT 200"));
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << sql.toStdString() << '\n' << plan.toStdString();
        EXPECT_EQ(stocktest::queryPlan(sql), plan) << sql.toStdString();
    }
    frmSkladStavHistorie h;
    h.cIdent = QStringLiteral("A");
    const QString history = h.BuildSelect();
    const QString plan = stocktest::queryPlan(history, QStringLiteral(" LIMIT 200"));
    EXPECT_TRUE(plan.startsWith(QLatin1String("SEARCH M_PohybB USING INDEX M_PohybB__M_PohybB_Ident (Ident=?)"))) << plan.toStdString();
    EXPECT_EQ(stocktest::queryPlan(history), plan);
}

// By name, the first page comes from its own statement along the names' index: the
// list's first rows, in both directions and under a search, items without a name first
// upwards (found by walking the codes of both tables in order) and last downwards, a
// price-list row without stock nowhere. Downwards the page stops before the items
// without a name, and the whole list still brings them.
TEST_F(StockStateTest, TheFirstPageByNameIsTheListsAlongTheNamesIndex)
{
    exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('C1', 'Čaj', 'ks')"));
    exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('C2', 'Cukr', 'kg')"));
    exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('P', 'Pivo', 'l')"));
    receive(QStringLiteral("C1"), 1, 3);
    receive(QStringLiteral("C2"), 1, 2);
    frmSkladStav &w = openState();
    EXPECT_TRUE(w.pageSelectA().isEmpty());  // by code the list's own page serves
    const struct {
        QStringList codes;
        const char *search;
    } cases[] = {
        {{"C1", "C2", "B'1", "A", "Z"}, nullptr},
        {{"Z", "A", "B'1", "C2", "C1"}, nullptr},
        {{"C1", "B'1", "A"}, "a"},
        {{"A", "B'1", "C1"}, "a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codes.join(QLatin1Char(' ')).toStdString());
        if (c.search) {
            services.inputAnswers << QString::fromUtf8(c.search);
            w.cmdHledat_Click();
        }
        w.headerClick(true, 1);
        w.completeFill();
        EXPECT_EQ(column(w.flgA, 0), c.codes);
        const QString page = w.pageSelectA();
        const QStringList list = stocktest::rowTexts(w.BuildSelectA());
        const QStringList pageRows = stocktest::rowTexts(page);
        EXPECT_EQ(pageRows, w.bSortAscA ? list : list.mid(0, pageRows.size())) << page.toStdString();
        EXPECT_EQ(pageRows.size(), w.bSortAscA || c.codes.last() != QLatin1String("Z") ? list.size() : list.size() - 1);
        const QString plan = stocktest::queryPlan(page, QStringLiteral(" LIMIT 200"));
        if (!c.search) {
            EXPECT_TRUE(plan.contains(QLatin1String("M_Cenik_Nazev"))) << plan.toStdString();
        }
        // Upwards the items without a name are found by walking both tables' codes side
        // by side, not by looking up every item.
        if (w.bSortAscA) {
            EXPECT_TRUE(plan.contains(QLatin1String("MERGE (EXCEPT)"))) << plan.toStdString();
        }
    }
}

TEST_F(StockStateTest, BackOrderIssueFromTheButton)
{
    frmSkladStav &w = openState();
    // Nothing waits: only the message, no document.
    services.msgBoxAnswers << platform::vbOK;
    w.cmdDovyd.Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("U žádné položky nelze nic dovydat (není požadovaná zásoba)."));
    EXPECT_TRUE(stocktest::rowTexts(QStringLiteral("SELECT Inter FROM M_PohybA WHERE PV = 'V'")).isEmpty());

    // One item covered, one not: the covered one is issued and the grid shows it.
    exec(QStringLiteral("UPDATE M_SkladA SET ZbyvaVydatMJ = 7 WHERE Ident = 'A'"));
    exec(QStringLiteral("UPDATE M_SkladA SET ZbyvaVydatMJ = 5 WHERE Ident = 'B''1'"));
    services.msgBoxAnswers << platform::vbOK;
    w.cmdDovyd.Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Zboží jenž mělo odpovídající zásobu bylo vydáno."));
    EXPECT_EQ(stocktest::rowTexts(QStringLiteral("SELECT Ident, Mnozstvi FROM M_PohybB WHERE Inter IN (SELECT Inter FROM M_PohybA WHERE PV = 'V')")),
              QStringList{"A 7"});
    selectCode(w, QStringLiteral("A"));
    EXPECT_EQ(w.flgA.TextMatrix(w.flgA.Row(), 6), QStringLiteral("1,00"));
    EXPECT_EQ(w.flgA.TextMatrix(w.flgA.Row(), 7), QStringLiteral("0,00"));
    EXPECT_EQ(column(w.flgB, 4), (QStringList{"0,00", "1,00"}));
    selectCode(w, QStringLiteral("B'1"));
    EXPECT_EQ(w.flgA.TextMatrix(w.flgA.Row(), 7), QStringLiteral("5,00"));
}

TEST_F(StockStateTest, RemovalOfEmptyItemsAsksFirst)
{
    frmSkladStav &w = openState();
    exec(QStringLiteral("UPDATE M_SkladA SET ZasobaMJ = 0, ZasobaKC = 0 WHERE Ident = 'Z'"));
    exec(QStringLiteral("UPDATE M_SkladB SET PrijemMJ = 0, ZasobaMJ = 0, PrijemKC = 0, ZasobaKC = 0 WHERE Ident = 'A' AND Radek = 1"));
    const QStringList before = stocktest::ledgerTexts();
    services.msgBoxAnswers << platform::vbNo;
    w.cmdDelete.Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Zrušit položky které mají nulový stav a zásobu?"));
    EXPECT_EQ(stocktest::ledgerTexts(), before);
    services.msgBoxAnswers << platform::vbYes;
    w.cmdDelete.Click();
    EXPECT_EQ(column(w.flgA, 0), (QStringList{"A", "B'1"}));
    selectCode(w, QStringLiteral("A"));
    EXPECT_EQ(column(w.flgB, 0), QStringList{"2"});
}

TEST_F(StockStateTest, HistoryOfTheItemOpensModalFromADoubleClick)
{
    const auto issued = modStockLedger::postIssue({QDate(2026, 12, 11), {}, {}, QStringLiteral("do Brna")},
                                                  {{QStringLiteral("A"), 4, 0, std::nullopt, QStringLiteral("ks")}});
    ASSERT_TRUE(issued.ok()) << issued.error.toStdString();
    frmSkladStav &w = openState();
    selectCode(w, QStringLiteral("A"));
    ModalScript script;
    QStringList kinds;
    QString caption, label, refilled;
    script.on<frmSkladStavHistorie>([&](frmSkladStavHistorie &h) {
        caption = h.Caption();
        // Each row's price under the column of its kind.
        for (int r = 1; r < h.flg.Rows(); ++r)
            kinds << h.flg.TextMatrix(r, 2) + QLatin1Char('|') + h.flg.TextMatrix(r, 6) + QLatin1Char('|') +
                         (h.flg.TextMatrix(r, 7).isEmpty() ? QString() : QStringLiteral("x"));
        kinds.sort();
        EXPECT_EQ(h.flg.ColWidth(9), 0);
        // The order by the row price and the search in the notes.
        h.headerClick(6);
        EXPECT_TRUE(h.BuildSelect().endsWith(QStringLiteral(" Order By m_pohybb.cena")));
        services.inputAnswers << QStringLiteral("Brn");
        h.cmdHledat_Click();
        label = h.lblVyber.Caption();
        refilled = column(h.flg, 2).join(QLatin1Char(','));
        h.cmdEnd.Click();
    });
    w.flgA_DblClick();
    EXPECT_EQ(caption, QStringLiteral("Historie pohybů skladové položky A-Alfa"));
    EXPECT_EQ(kinds, (QStringList{"P|10,00|", "P|12,00|", "V||x"}));
    EXPECT_EQ(label, QStringLiteral("Výběr pro: Poznámka obsahuje 'Brn'"));
    EXPECT_EQ(refilled, QStringLiteral("V"));
    EXPECT_EQ(script.opened(), QStringList{"frmSkladStavHistorie"});
}

// A history longer than its first page: the page at once, the rest once it is read,
// each row's cells made when read; a refill finds the current document's last line again.
TEST_F(StockStateTest, HistoryOfALongListShowsItsFirstPageAndFindsTheDocumentAgain)
{
    for (int d = 0; d < 3; ++d)
        ASSERT_TRUE(modStockLedger::postReceipt({QDate(2026, 12, 12), {}, {}, QStringLiteral("dávka %1").arg(d)},
                                                std::vector<modStockLedger::StockLine>(
                                                    150, {QStringLiteral("A"), 1, 20.0 + d, std::nullopt, QStringLiteral("ks")}))
                        .ok());
    QPointer<frmSkladStavHistorie> h = new frmSkladStavHistorie;
    h->cIdent = QStringLiteral("A");
    h->Load();
    EXPECT_TRUE(h->fillPending());
    EXPECT_EQ(h->flg.Rows(), 1 + overviewgrid::kFirstPage);
    h->completeFill();
    ASSERT_EQ(h->flg.Rows(), 1 + 2 + 450);
    EXPECT_GT(h->flg.store().rowsToMake(), 400);
    EXPECT_EQ(h->lblPZ.Caption(), QStringLiteral("Počet záznamů: 452"));
    // A line of the second batch; its document's key is the hidden last column, which
    // the batch's lines share.
    testsupport::ExpectRefillFindsTheRowFromItsValues(
        h->flg, 9, 300,
        [&] {
            h->cmdRef_Click();
            h->completeFill();
        },
        true);
    EXPECT_EQ(h->flg.TextMatrix(h->flg.Row(), 6), QStringLiteral("21,00"));
    h->Unload();
}

// A column of grid A read alone ("Suma", the type-ahead) gives the cells its rows make
// whole: items with and without a price-list row, quantities and prices, days and empty
// fields.
TEST_F(StockStateTest, EachColumnOfTheItemsReadAloneIsItsRowsCell)
{
    {
        testsupport::OneTransaction batch;
        for (int i = 0; i < 450; ++i) {
            const QString n = i % 4 ? QString::number(i % 7 * 1.25 - 2) : QStringLiteral("Null");
            const QString day = i % 3 ? QStringLiteral("#12/%1/2026#").arg(i % 28 + 1) : QStringLiteral("Null");
            exec(QStringLiteral("INSERT INTO M_SkladA (Ident, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, ZbyvaVydatMJ, StavKC, PrijemKC, "
                                "VydejKC, ZasobaKC, CenaPr, Prijem, Vydej, Inventura) VALUES ('S%1', %2, %2, 0, %2, Null, %2, "
                                "1234.567, Null, 0, %2, %3, %3, Null)")
                     .arg(i, 3, 10, QLatin1Char('0'))
                     .arg(n, day));
            if (i % 5)
                exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('S%1', ' Šroub %1 ', %2)")
                         .arg(i, 3, 10, QLatin1Char('0'))
                         .arg(i % 2 ? QStringLiteral("'ks'") : QStringLiteral("Null")));
        }
    }
    frmSkladStav &w = openState();
    testsupport::ExpectEachColumnAloneIsItsRowsCell(w.flgA, w.flgA.Cols(), [&] {
        w.cmdRef_Click();
        w.completeFill();
    });
}

// The same for an item's history, whose price stands under the receipt's column or the
// issue's by the line's kind.
TEST_F(StockStateTest, EachColumnOfAnItemsHistoryReadAloneIsItsRowsCell)
{
    for (int d = 0; d < 3; ++d) {
        ASSERT_TRUE(modStockLedger::postReceipt({QDate(2026, 12, 12), {}, {}, QStringLiteral(" dávka %1 ").arg(d)},
                                                std::vector<modStockLedger::StockLine>(
                                                    100, {QStringLiteral("A"), 1.5, 20.25 + d, std::nullopt, QStringLiteral("ks")}))
                        .ok());
        ASSERT_TRUE(modStockLedger::postIssue({QDate(2026, 12, 13 + d), {}, {}, {}},
                                              std::vector<modStockLedger::StockLine>(
                                                  60, {QStringLiteral("A"), 1, 0, std::nullopt, QStringLiteral("ks")}))
                        .ok());
    }
    QPointer<frmSkladStavHistorie> h = new frmSkladStavHistorie;
    h->cIdent = QStringLiteral("A");
    h->Load();
    testsupport::ExpectEachColumnAloneIsItsRowsCell(h->flg, h->flg.Cols(), [&] {
        h->cmdRef_Click();
        h->completeFill();
    });
    h->Unload();
}
