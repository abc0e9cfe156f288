// The stocktaking's booking and the back-order issue, on the ledger: each checked
// against the ledger's invariants (totals the sum of their lots).

#include "ledger_rows.h"
#include "mainwin_fixture.h"

#include "rules/modStockLedger.h"

#include <gtest/gtest.h>

using namespace modStockLedger;

namespace {

class StocktakingTest : public mainwintest::MainWindowTest {
public:
    void receive(const char *code, std::initializer_list<std::pair<double, double>> lots)
    {
        std::vector<StockLine> v;
        for (const auto &[q, p] : lots)
            v.push_back({QString::fromLatin1(code), q, p, std::nullopt, QStringLiteral("ks")});
        ASSERT_TRUE(postReceipt({QDate(2026, 12, 1), {}, {}, {}}, v).ok());
    }
    QStringList rows(const QString &sql) { return stocktest::rowTexts(sql); }
    QString totals(const char *code)
    {
        return rows(QStringLiteral("SELECT StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, ZasobaKC FROM M_SkladA WHERE Ident = '%1'").arg(QLatin1String(code))).value(0);
    }
    QStringList lots(const char *code)
    {
        return rows(QStringLiteral("SELECT Radek, StavMJ, ZasobaMJ, ZasobaKC, Cena FROM M_SkladB WHERE Ident = '%1' ORDER BY Radek").arg(QLatin1String(code)));
    }
    // Every item's quantity and value are the sums of its lots'.
    void expectTotalsAreTheirLots()
    {
        EXPECT_EQ(rows(QStringLiteral("SELECT Ident FROM M_SkladA WHERE Abs(ZasobaMJ - (SELECT Nz(Sum(ZasobaMJ), 0) FROM M_SkladB "
                                      "WHERE M_SkladB.Ident = M_SkladA.Ident)) > 0.0001 OR Abs(ZasobaKC - (SELECT Nz(Sum(ZasobaKC), 0) "
                                      "FROM M_SkladB WHERE M_SkladB.Ident = M_SkladA.Ident)) > 0.0001")),
                  QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT Ident FROM M_SkladA WHERE Abs(ZasobaMJ - (StavMJ + PrijemMJ - VydejMJ)) > 0.0001")), QStringList());
    }
    QString counter() { return cell(QStringLiteral("SELECT Inter FROM S_Param")); }
    // The period close, as the menu runs it.
    void closePeriodForTest()
    {
        modMain::gWorkspace->BeginTrans();
        closePeriod(QDate(2026, 12, 3));
        modMain::gWorkspace->CommitTrans();
    }
};

} // namespace

TEST_F(StocktakingTest, DifferencesAreBookedAsDifferencesAfterTheClose)
{
    struct Case {
        const char *name;
        double counted, difference, price;
        bool postMeanwhile;
        QStringList lots;
        const char *totals;
        QStringList report;  // M_Inventura
        QStringList document;
    };
    const Case cases[] = {
        {"shortage from the oldest lot", 7, -3, 10, false, {"1 1 1 10 10", "2 6 6 72 12"}, "7 0 0 7 82", {"A 7 -3 82 -30 10"},
         {"I 1 -30", "1 A -3 10"}},
        {"surplus as a lot of its own", 12, 2, 11, false, {"1 4 4 40 10", "2 6 6 72 12", "3 2 2 22 11"}, "12 0 0 12 134",
         {"A 12 2 132 22 11"}, {"I 1 22", "1 A 2 11"}},
        {"nothing differs", 10, 0, 10, false, {"1 4 4 40 10", "2 6 6 72 12"}, "10 0 0 10 112", {}, {}},
        // A receipt of 5 at 20 between the count and the booking stays.
        {"a posting while counting stays", 7, -3, 10, true, {"1 1 1 10 10", "2 6 6 72 12", "3 5 5 100 20"}, "12 0 0 12 182",
         {"A 7 -3 182 -30 10"}, {"I 1 -30", "1 A -3 10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"M_SkladA", "M_SkladB", "M_PohybA", "M_PohybB", "M_Inventura"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec(QStringLiteral("UPDATE S_Param SET Uzaverka = Null"));
        receive("A", {{4, 10}, {6, 12}});
        if (c.postMeanwhile)
            receive("A", {{5, 20}});
        const QString before = counter();
        const PostResult r = postStocktaking({{QStringLiteral("A"), c.counted, c.difference, c.price}}, QStringLiteral("roční"));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(lots("A"), c.lots);
        EXPECT_EQ(totals("A"), QString::fromLatin1(c.totals));
        EXPECT_EQ(rows(QStringLiteral("SELECT Ident, ZasobaMJ, InvRozdilMJ, ZasobaKC, InvRozdilKC, Cena FROM M_Inventura")), c.report);
        QStringList document = rows(QStringLiteral("SELECT PV, Doklad, Cena FROM M_PohybA WHERE PV = 'I'"));
        document << rows(QStringLiteral("SELECT Radek, Ident, Mnozstvi, Cena FROM M_PohybB WHERE Inter IN (SELECT Inter FROM M_PohybA WHERE PV = 'I')"));
        EXPECT_EQ(document, c.document);
        EXPECT_EQ(counter() == before, c.document.isEmpty());
        EXPECT_EQ(cell(QStringLiteral("SELECT Format(Uzaverka, 'dd.mm.yyyy') FROM S_Param")), QStringLiteral("16.12.2026"));
        if (!c.document.isEmpty()) {
            EXPECT_EQ(cell(QStringLiteral("SELECT Pozn FROM M_PohybA WHERE PV = 'I'")), QStringLiteral("roční"));
        }
        expectTotalsAreTheirLots();
    }
}

TEST_F(StocktakingTest, ShortageOfAnItemRemovedMeanwhileRollsAllBack)
{
    receive("A", {{4, 10}});
    const QStringList before = stocktest::ledgerTexts({"S_Param", "M_Inventura"});
    const PostResult r = postStocktaking({{QStringLiteral("A"), 5, 1, 10}, {QStringLiteral("GONE"), 0, -2, 5}}, QString());
    EXPECT_EQ(r.status, PostResult::Refused);
    EXPECT_EQ(r.refusal.kind, RefusalKind::NotStocked);
    EXPECT_EQ(r.refusal.line, 2);
    EXPECT_EQ(stocktest::ledgerTexts({"S_Param", "M_Inventura"}), before);
}

TEST_F(StocktakingTest, BackOrdersCoveredByTheStockAreIssuedFromTheLots)
{
    exec(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES ('A', 'Alfa', 'bal')"));  // C is not in the price list
    receive("A", {{3, 10}, {5, 12}});  // average 11,25
    receive("B", {{2, 4}});
    receive("C", {{2, 6}});
    exec(QStringLiteral("UPDATE M_SkladA SET ZbyvaVydatMJ = 7 WHERE Ident = 'A'"));
    exec(QStringLiteral("UPDATE M_SkladA SET ZbyvaVydatMJ = 10 WHERE Ident = 'B'"));  // more than its stock: waits whole
    // C's totals claim more than its lots hold: only the lots' 2 leave.
    exec(QStringLiteral("UPDATE M_SkladA SET ZasobaMJ = 5, PrijemMJ = 5, ZbyvaVydatMJ = 4 WHERE Ident = 'C'"));
    const PostResult r = postBackOrders();
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT PV, Doklad, Cena, Pozn FROM M_PohybA WHERE PV = 'V'")), QStringList{"V 1 90 Dovydání položek skladu"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Radek, Ident, Mnozstvi, MJ, Cena, IIf(IsNull(RadekSkladu), 'x', 'lot') FROM M_PohybB WHERE Inter = %1 ORDER BY Radek").arg(r.inter)),
              (QStringList{"1 A 7 bal 11,25 x", "2 C 2  6 x"}));
    EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM M_PohybC")), QStringLiteral("0"));
    EXPECT_EQ(lots("A"), (QStringList{"1 0 0 0 10", "2 0 1 12 12"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT VydejMJ, VydejKC, ZasobaMJ, ZbyvaVydatMJ FROM M_SkladA ORDER BY Ident")),
              (QStringList{"7 78 1 0", "0 0 2 10", "2 12 3 2"}));

    // Nothing more to issue: no document, no number taken.
    exec(QStringLiteral("UPDATE M_SkladA SET ZbyvaVydatMJ = 0"));
    const QString before = counter();
    const PostResult none = postBackOrders();
    EXPECT_TRUE(none.ok());
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(counter(), before);
}

TEST_F(StocktakingTest, EmptyItemsAndLotsGoTogether)
{
    receive("A", {{2, 10}});
    receive("B", {{3, 5}, {1, 7}});
    // A received and wholly issued since the close; B's first lot emptied.
    ASSERT_TRUE(postIssue({QDate(2026, 12, 2), {}, {}, {}}, {{QStringLiteral("A"), 2, 0, std::nullopt, {}}}).ok());
    ASSERT_TRUE(postIssue({QDate(2026, 12, 2), {}, {}, {}}, {{QStringLiteral("B"), 3, 0, std::nullopt, {}}}).ok());
    closePeriodForTest();
    exec(QStringLiteral("INSERT INTO M_SkladB (Ident, Radek, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, Cena) "
                        "VALUES ('GONE', 1, 1, 0, 0, 1, 1, 0, 0, 1, 1)"));
    ASSERT_TRUE(removeEmptyItems().ok());
    EXPECT_EQ(rows(QStringLiteral("SELECT Ident FROM M_SkladA")), QStringList{"B"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Ident, Radek FROM M_SkladB")), QStringList{"B 2"});
}
