#include "common/modMain.h"
#include "common/modMain_state.h"
#include "data/modData.h"
#include "platform/db/dao.h"
#include "platform/db/dao_internal.h"
#include "platform/db/jetsql.h"
#include "ledger_rows.h"
#include "program_folder.h"
#include "scripted_services.h"
#include "two_stations.h"
#include "rules/modStockLedger.h"

#include <QElapsedTimer>
#include <cmath>
#include <gtest/gtest.h>

using namespace modStockLedger;
using platform::Currency;
using platform::Variant;
using namespace platform::db;

namespace {

struct Item {
    const char *code;
    double quantity;
    double price = 0;
};

// Public throughout: the cases' lambdas reach the helpers through a reference.
class LedgerTest : public testsupport::ProgramFolderTest {
public:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        file = folder().file(QStringLiteral("ZuqData.mdb"));
        {
            auto ws = Workspace::create();
            auto db = ws->CreateDatabase(file);
            modData::CreateNewStructures(*db);
            db->Execute(QStringLiteral("INSERT INTO S_Param (Inter, PrijDoklad, VydDoklad) VALUES (100, 1, 1)"), dbFailOnError);
            db->Close();
            ws->Close();
        }
        open();
    }
    void TearDown() override
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        ProgramFolderTest::TearDown();
    }
    void open()
    {
        modMain::gWorkspace = Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->OpenDatabase(file);
    }

    static std::vector<StockLine> lines(std::initializer_list<Item> items)
    {
        std::vector<StockLine> out;
        for (const Item &i : items)
            out.push_back(StockLine{QString::fromUtf8(i.code), i.quantity, i.price, std::nullopt, QStringLiteral("ks")});
        return out;
    }
    static StockHead head() { return StockHead{QDate(2026, 12, 10), {}, {}, QStringLiteral("pozn")}; }
    PostResult receipt(std::initializer_list<Item> items)
    {
        PostResult r = postReceipt(head(), lines(items));
        EXPECT_EQ(r.status, PostResult::Posted) << r.error.toStdString();
        return r;
    }
    PostResult issue(std::initializer_list<Item> items, Shortage shortage = Shortage::Refuse)
    {
        return postIssue(head(), lines(items), shortage);
    }

    double num(const QString &sql)
    {
        auto rs = modMain::gDatabase->OpenRecordset(sql, dbOpenSnapshot);
        return rs->EOF() || rs->Fields(0).Value().isNull() ? -1 : rs->Fields(0).Value().toDouble();
    }
    static QStringList rows(const QString &sql) { return stocktest::rowTexts(sql); }
    // Everything the ledger holds, to compare before and after a refused document.
    static QStringList ledger() { return stocktest::ledgerTexts({"S_Param"}); }
    QString lot(const char *code, int radek)
    {
        return rows(QStringLiteral("SELECT PrijemMJ, VydejMJ, ZasobaMJ, ZasobaKC FROM M_SkladB WHERE Ident = '%1' AND Radek = %2")
                        .arg(QLatin1String(code))
                        .arg(radek))
            .value(0);
    }
    QString totals(const char *code)
    {
        return rows(QStringLiteral("SELECT PrijemMJ, VydejMJ, ZasobaMJ, PrijemKC, VydejKC, ZasobaKC FROM M_SkladA WHERE Ident = '%1'")
                        .arg(QLatin1String(code)))
            .value(0);
    }

    // The ledger's invariants: quantities and values of totals and lots add up, the
    // totals are the sum of the lots, a lot is worth its price times its stock, every
    // receipt line has its lot and every issue line's consumption adds up to it.
    void expectInvariants()
    {
        for (const char *t : {"M_SkladA", "M_SkladB"}) {
            EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM %1 WHERE Abs(ZasobaMJ - (StavMJ + PrijemMJ - VydejMJ)) > 0.000000001").arg(QLatin1String(t))), 0) << t;
        }
        EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM M_SkladA WHERE Abs(ZasobaKC - (StavKC + PrijemKC - VydejKC)) > 0.000001")), 0);
        EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM M_SkladB WHERE ZasobaMJ > 0 AND Abs(ZasobaKC - (StavKC + PrijemKC - VydejKC)) > 0.000001")), 0);
        EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM M_SkladA A WHERE Abs(A.ZasobaMJ - (SELECT Sum(B.ZasobaMJ) FROM M_SkladB B WHERE B.Ident = A.Ident)) > 0.000000001")), 0);
        EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM M_SkladB WHERE Abs(ZasobaKC - Cena * ZasobaMJ) > 0.000051")), 0) << "to the ten-thousandth";
        EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM M_SkladA A WHERE Abs(A.ZasobaKC - (SELECT Sum(B.ZasobaKC) FROM M_SkladB B WHERE B.Ident = A.Ident)) > 0.000000001")), 0);
        EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM M_PohybB B INNER JOIN M_PohybA A ON A.Inter = B.Inter WHERE A.PV = 'P' "
                                     "AND NOT EXISTS (SELECT * FROM M_SkladB L WHERE L.Ident = B.Ident AND L.Radek = B.RadekSkladu)")), 0);
        EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM M_PohybB B INNER JOIN M_PohybA A ON A.Inter = B.Inter WHERE A.PV = 'V' "
                                     "AND Abs(B.Mnozstvi - Nz((SELECT Sum(C.Mnozstvi) FROM M_PohybC C WHERE C.Inter = B.Inter AND C.Radek = B.Radek), 0)) > 0.000000001")), 0);
    }

    testsupport::ScriptedServices services;
    QString file;
};

CorrectionRow row(int line, const char *code, double quantity, double price = 0, bool deleted = false)
{
    return CorrectionRow{line, deleted, QString::fromUtf8(code), quantity, Currency::fromDouble(price), QStringLiteral("ks")};
}

TEST_F(LedgerTest, PostingsAndCorrectionsKeepTheLedgerInStep)
{
    const struct Case {
        const char *name;
        std::function<void(LedgerTest &)> run;
    } cases[] = {
        {"an issue of 7 from 5 at 10 and 4 at 12", [](LedgerTest &t) {
             EXPECT_EQ(t.receipt({{"A", 5, 10}}).doklad, 1);
             EXPECT_EQ(t.receipt({{"A", 4, 12}}).doklad, 2);
             const PostResult r = t.issue({{"A", 7}});
             ASSERT_TRUE(r.ok());
             EXPECT_EQ(r.doklad, 1);  // each kind counts by itself
             EXPECT_EQ(r.total, Currency::fromInt(74));
             EXPECT_EQ(t.lot("A", 1), "5 5 0 0");
             EXPECT_EQ(t.lot("A", 2), "4 2 2 24");
             EXPECT_EQ(t.rows(QStringLiteral("SELECT RadekSkladu, Mnozstvi FROM M_PohybC WHERE Inter = %1 ORDER BY RadekSkladu").arg(r.inter)),
                       (QStringList{"1 5", "2 2"}));
             EXPECT_EQ(t.rows(QStringLiteral("SELECT Mnozstvi, Cena, RadekSkladu FROM M_PohybB WHERE Inter = %1").arg(r.inter)), QStringList{"7 74 0"});
             EXPECT_EQ(t.totals("A"), "9 7 2 98 74 24");
             EXPECT_EQ(t.num(QStringLiteral("SELECT CenaPr FROM M_SkladA")), 12);
         }},
        {"an issue of a lot's exact rest, then of the empty item", [](LedgerTest &t) {
             t.receipt({{"A", 3, 10}});
             ASSERT_TRUE(t.issue({{"A", 3}}).ok());
             EXPECT_EQ(t.lot("A", 1), "3 3 0 0");
             EXPECT_EQ(t.num(QStringLiteral("SELECT CenaPr FROM M_SkladA")), 10);  // kept at no stock
             const PostResult r = t.issue({{"A", 1}});
             EXPECT_EQ(r.status, PostResult::Refused);
             EXPECT_EQ(r.refusal.kind, RefusalKind::Short);
             EXPECT_EQ(r.refusal.stock, 0);
         }},
        {"one item twice in a receipt and in an issue", [](LedgerTest &t) {
             const PostResult r = t.receipt({{"A", 2, 10}, {"a ", 3, 11}});
             EXPECT_EQ(r.lines[0].lot, 1);
             EXPECT_EQ(r.lines[1].lot, 2);
             EXPECT_EQ(t.totals("A"), "5 0 5 53 0 53");
             // Each line alone is covered, both together are not.
             const PostResult refused = t.issue({{"B", 0}, {"A", 4}, {"A", 4}});
             EXPECT_EQ(refused.status, PostResult::Refused);
             EXPECT_EQ(refused.refusal.kind, RefusalKind::NotStocked);
             const PostResult shortOne = t.issue({{"A", 4}, {"A", 4}});
             EXPECT_EQ(shortOne.refusal.kind, RefusalKind::Short);
             EXPECT_EQ(shortOne.refusal.line, 2);
             EXPECT_EQ(shortOne.refusal.stock, 5);
             EXPECT_EQ(t.totals("A"), "5 0 5 53 0 53");
         }},
        {"a receipt line of 10, 4 issued, then 12, 4 and 3", [](LedgerTest &t) {
             const PostResult r = t.receipt({{"A", 10, 10}});
             t.issue({{"A", 4}});
             EXPECT_TRUE(correctReceipt(r.inter, head(), {row(1, "A", 12, 10)}).ok());
             EXPECT_EQ(t.lot("A", 1), "12 4 8 80");
             EXPECT_EQ(t.totals("A"), "12 4 8 120 40 80");
             t.expectInvariants();
             EXPECT_TRUE(correctReceipt(r.inter, head(), {row(1, "A", 4, 10)}).ok());
             EXPECT_EQ(t.lot("A", 1), "4 4 0 0");
             const QStringList before = t.ledger();
             const PostResult lowered = correctReceipt(r.inter, head(), {row(1, "A", 3, 10)});
             EXPECT_EQ(lowered.refusal.kind, RefusalKind::LoweredBelowIssued);
             EXPECT_EQ(t.ledger(), before);
             EXPECT_EQ(correctReceipt(r.inter, head(), {row(1, "A", 4, 11)}).refusal.kind, RefusalKind::PriceChangedAfterIssue);
             EXPECT_EQ(correctReceipt(r.inter, head(), {row(1, "A", 4, 10, true)}).refusal.kind, RefusalKind::RemovedAfterIssue);
             EXPECT_EQ(correctReceipt(r.inter, head(), {row(1, "B", 4, 10)}).refusal.kind, RefusalKind::RecodedAfterIssue);
         }},
        {"an issue line of 7 lowered to 4", [](LedgerTest &t) {
             t.receipt({{"A", 5, 10}, {"A", 4, 12}});
             const PostResult r = t.issue({{"A", 7}});
             ASSERT_TRUE(correctIssue(r.inter, head(), {row(1, "A", 4)}).ok());
             EXPECT_EQ(t.lot("A", 1), "5 4 1 10");
             EXPECT_EQ(t.lot("A", 2), "4 0 4 48");
             EXPECT_EQ(t.rows(QStringLiteral("SELECT RadekSkladu, Mnozstvi FROM M_PohybC ORDER BY RadekSkladu")), (QStringList{"1 4", "2 0"}));
             EXPECT_EQ(t.rows(QStringLiteral("SELECT Mnozstvi, Cena FROM M_PohybB WHERE Inter = %1").arg(r.inter)), QStringList{"4 40"});
             EXPECT_EQ(t.totals("A"), "9 4 5 98 40 58");
             EXPECT_EQ(t.num(QStringLiteral("SELECT Cena FROM M_PohybA WHERE Inter = %1").arg(r.inter)), 40);
         }},
        {"an issue line of 7 raised to 9 over a newer lot", [](LedgerTest &t) {
             t.receipt({{"A", 5, 10}, {"A", 4, 12}});
             const PostResult r = t.issue({{"A", 7}});
             t.issue({{"A", 1}});
             t.receipt({{"A", 5, 15}});
             ASSERT_TRUE(correctIssue(r.inter, head(), {row(1, "A", 9)}).ok());
             EXPECT_EQ(t.rows(QStringLiteral("SELECT RadekSkladu, Mnozstvi FROM M_PohybC WHERE Inter = %1 ORDER BY RadekSkladu").arg(r.inter)),
                       (QStringList{"1 5", "2 3", "3 1"}));
             EXPECT_EQ(t.rows(QStringLiteral("SELECT Mnozstvi, Cena FROM M_PohybB WHERE Inter = %1").arg(r.inter)), QStringList{"9 101"});
             EXPECT_EQ(t.lot("A", 3), "5 1 4 60");
             // Raising above what the lots hold is refused.
             EXPECT_EQ(correctIssue(r.inter, head(), {row(1, "A", 14)}).refusal.kind, RefusalKind::RaiseShort);
         }},
        {"a receipt correction refused at row 5", [](LedgerTest &t) {
             const PostResult r = t.receipt({{"A", 1, 1}, {"B", 2, 2}, {"C", 3, 3}, {"D", 4, 4}, {"E", 5, 5}});
             t.issue({{"E", 1}});
             const QStringList before = t.ledger();
             const PostResult c = correctReceipt(r.inter, head(),
                                                 {row(1, "A", 2, 1), row(2, "B", 2, 2, true), row(3, "X", 3, 3), row(4, "D", 4, 9),
                                                  row(5, "E", 5, 6), row(6, "F", 1, 1)});
             EXPECT_EQ(c.status, PostResult::Refused);
             EXPECT_EQ(c.refusal.kind, RefusalKind::PriceChangedAfterIssue);
             EXPECT_EQ(c.refusal.line, 5);
             EXPECT_EQ(c.refusal.code, "E");
             EXPECT_EQ(t.ledger(), before);
             // Without row 5 the rest goes through: changed, removed, recoded, added.
             ASSERT_TRUE(correctReceipt(r.inter, head(), {row(1, "A", 2, 1), row(2, "B", 2, 2, true), row(3, "X", 3, 3), row(4, "D", 4, 9),
                                                         row(5, "E", 5, 5), row(6, "F", 1, 1)})
                             .ok());
             EXPECT_EQ(t.rows(QStringLiteral("SELECT Radek, Ident, Mnozstvi, Cena, RadekSkladu FROM M_PohybB WHERE Inter = %1 ORDER BY Radek").arg(r.inter)),
                       (QStringList{"1 A 2 1 1", "3 X 3 3 1", "4 D 4 9 1", "5 E 5 5 1", "6 F 1 1 1"}));
             EXPECT_EQ(t.totals("B"), "0 0 0 0 0 0");
             EXPECT_EQ(t.totals("C"), "0 0 0 0 0 0");
             EXPECT_EQ(t.num(QStringLiteral("SELECT Cena FROM M_PohybA WHERE Inter = %1").arg(r.inter)), 2 + 9 + 36 + 25 + 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.run(*this);
        expectInvariants();
    }
}

TEST_F(LedgerTest, IssueCorrectionsRefuseWhatTheyCannotGiveBack)
{
    receipt({{"A", 5, 10}, {"A", 4, 12}, {"B", 1, 20}});
    const PostResult r = issue({{"A", 7}, {"B", 1}});
    ASSERT_TRUE(r.ok());
    // A line whose consumption rows hold less than it (a back-order issue's) is not
    // lowered, recoded or removed; it may still be raised.
    modMain::gDatabase->Execute(QStringLiteral("UPDATE M_PohybC SET Mnozstvi = 4 WHERE Inter = %1 AND Radek = 1 AND RadekSkladu = 1").arg(r.inter));
    for (const CorrectionRow &c : {row(1, "A", 6), row(1, "B", 7), row(1, "A", 7, 0, true)})
        EXPECT_EQ(correctIssue(r.inter, head(), {c}).refusal.kind, RefusalKind::NotFullyConsumed);
    modMain::gDatabase->Execute(QStringLiteral("UPDATE M_PohybC SET Mnozstvi = 5 WHERE Inter = %1 AND Radek = 1 AND RadekSkladu = 1").arg(r.inter));
    // A recoded line's new item is checked; so is a removed line's old one; a consumed lot that is gone refuses.
    EXPECT_EQ(correctIssue(r.inter, head(), {row(1, "B", 7)}).refusal.kind, RefusalKind::Short);
    const QStringList before = ledger();
    modMain::gDatabase->Execute(QStringLiteral("UPDATE M_SkladA SET Ident = 'Z' WHERE Ident = 'B'"));
    EXPECT_EQ(correctIssue(r.inter, head(), {row(1, "A", 7), row(2, "B", 1, 0, true)}).refusal.kind, RefusalKind::NotStocked);
    modMain::gDatabase->Execute(QStringLiteral("UPDATE M_SkladA SET Ident = 'B' WHERE Ident = 'Z'"));
    modMain::gDatabase->Execute(QStringLiteral("UPDATE M_SkladB SET Radek = 9 WHERE Ident = 'B'"));
    EXPECT_EQ(correctIssue(r.inter, head(), {row(1, "A", 7), row(2, "B", 1)}).refusal.kind, RefusalKind::LotMissing);
    modMain::gDatabase->Execute(QStringLiteral("UPDATE M_SkladB SET Radek = 1 WHERE Ident = 'B'"));
    EXPECT_EQ(ledger(), before);

    // Removing a line gives back what its lots gave, whatever its stored value says.
    modMain::gDatabase->Execute(QStringLiteral("UPDATE M_PohybB SET Cena = 80 WHERE Inter = %1 AND Radek = 1").arg(r.inter));
    ASSERT_TRUE(correctIssue(r.inter, head(), {row(1, " a", 7, 0, true), row(2, "b", 1)}).ok());
    EXPECT_EQ(totals("A"), "9 0 9 98 0 98");
    EXPECT_EQ(rows(QStringLiteral("SELECT Radek FROM M_PohybB WHERE Inter = %1").arg(r.inter)), QStringList{"2"});
    EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM M_PohybC WHERE Radek = 1")), 0);
    // Recoding gives the old item back and takes the new one.
    ASSERT_TRUE(correctIssue(r.inter, head(), {row(1, "A", 7, 0, true), row(2, "A", 2)}).ok());
    EXPECT_EQ(totals("B"), "1 0 1 20 0 20");
    EXPECT_EQ(totals("A"), "9 2 7 98 20 78");
    expectInvariants();
}

TEST_F(LedgerTest, AReceiptLineOfAClosedPeriodIsNotCorrected)
{
    const PostResult r = receipt({{"A", 5, 10}});
    modMain::gDatabase->Execute(QStringLiteral("UPDATE M_SkladB SET StavMJ = ZasobaMJ, StavKC = ZasobaKC, PrijemMJ = 0, PrijemKC = 0, VydejMJ = 0, VydejKC = 0"));
    modMain::gDatabase->Execute(QStringLiteral("UPDATE M_SkladA SET StavMJ = ZasobaMJ, StavKC = ZasobaKC, PrijemMJ = 0, PrijemKC = 0, VydejMJ = 0, VydejKC = 0"));
    const QStringList before = ledger();
    for (const CorrectionRow &c : {row(1, "A", 5, 10), row(1, "A", 6, 10), row(1, "A", 5, 10, true)})
        EXPECT_EQ(correctReceipt(r.inter, head(), {c}).refusal.kind, RefusalKind::PeriodClosed);
    EXPECT_EQ(ledger(), before);
}

TEST_F(LedgerTest, FiveDecimalLotPricesAgreeToTheTenThousandth)
{
    const PostResult in = postReceipt(head(), lines({{"A", 3, 1.23456}, {"A", 7, 2.34567}, {"A", 0.5, 0.00005}}));
    ASSERT_TRUE(in.ok());
    // The receipt: the lots at their products to 0.0001, the head at the products' sum.
    EXPECT_EQ(in.total, Currency::fromDouble(3 * 1.23456 + 7 * 2.34567 + 0.5 * 0.00005));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT ZasobaKC FROM M_SkladB WHERE Radek = 2")), 16.4197);
    const PostResult out = issue({{"A", 4}, {"A", 6.25}});
    ASSERT_TRUE(out.ok());
    // Line 1: 3 × 1.23456 = 3.70368 (3.7037), + 2.34567 = 6.04937 (6.0494); line 2:
    // 6 × 2.34567 = 14.07402 (14.074), + 0.25 × 0.00005 = 0.0000125, lost to the ten-thousandth.
    EXPECT_EQ(out.lines[0].value, Currency::fromRaw(60494));
    EXPECT_EQ(out.lines[1].value, Currency::fromRaw(140740));
    EXPECT_EQ(out.total, out.lines[0].value + out.lines[1].value);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT Cena FROM M_PohybB WHERE Inter = %1 AND Radek = 1").arg(out.inter)), 6.0494);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT Cena FROM M_PohybB WHERE Inter = %1 AND Radek = 2").arg(out.inter)), 14.074);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT Cena FROM M_PohybA WHERE Inter = %1").arg(out.inter)), 20.1234);
    EXPECT_NEAR(num(QStringLiteral("SELECT VydejKC FROM M_SkladA")), 20.1234, 1e-9);
    expectInvariants();
}

TEST_F(LedgerTest, NothingIsLeftOfADocumentThatFails)
{
    receipt({{"A", 3, 10}});
    QStringList before = ledger();
    const qint32 nextInter = qint32(num(QStringLiteral("SELECT Inter FROM S_Param")));

    // A refusal, a throwing callback, a failing line and a counter that cannot be taken.
    EXPECT_EQ(issue({{"A", 2}, {"A", 2}}).status, PostResult::Refused);
    const PostResult thrown = postReceipt(head(), lines({{"A", 1, 1}}), [](const PostResult &r) {
        EXPECT_GT(r.inter, 0);
        throw std::runtime_error("nákupní cena");
    });
    EXPECT_EQ(thrown.status, PostResult::Failed);
    EXPECT_EQ(thrown.error, QStringLiteral("nákupní cena"));
    std::vector<StockLine> tooLong = lines({{"A", 1}, {"A", 1}});
    tooLong[1].unit = QStringLiteral("příliš dlouhá jednotka");
    EXPECT_EQ(postIssue(head(), tooLong).errorNumber, jeterr::FieldTooSmall);
    EXPECT_EQ(ledger(), before);
    modMain::gDatabase->Execute(QStringLiteral("UPDATE S_Param SET Inter = Null"));
    before = ledger();
    EXPECT_EQ(postReceipt(head(), lines({{"A", 1, 1}})).status, PostResult::Failed);
    EXPECT_EQ(ledger(), before);
    modMain::gDatabase->Execute(QStringLiteral("UPDATE S_Param SET Inter = %1").arg(nextInter));

    // No gap: the next document gets the counter's number.
    EXPECT_EQ(receipt({{"A", 1, 1}}).inter, nextInter);
    EXPECT_EQ(modMain::gWorkspace->transactionLevel(), 0);
}

TEST_F(LedgerTest, BackOrderBooksTheCoveredPartAndKeepsTheRest)
{
    receipt({{"A", 3, 10}});
    const PostResult r = issue({{"A", 5}, {"N", 2}}, Shortage::BackOrder);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.lines[0].quantity, 3);
    EXPECT_EQ(r.lines[0].backOrder, 2);
    EXPECT_EQ(r.lines[1].quantity, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Ident, Mnozstvi, Cena FROM M_PohybB WHERE Inter = %1 ORDER BY Radek").arg(r.inter)),
              (QStringList{"A 3 30", "N 0 0"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Ident, VydejMJ, ZasobaMJ, ZbyvaVydatMJ FROM M_SkladA ORDER BY Ident")),
              (QStringList{"A 3 0 2", "N 0 0 2"}));
    expectInvariants();
}

TEST_F(LedgerTest, IssueLineCheckAndValue)
{
    receipt({{"A", 2, 10}, {"A", 5, 12}});
    const struct {
        double quantity;
        IssueLineCheck::Status status;
        double value;
    } fresh[] = {{4, IssueLineCheck::Accepted, 44}, {7, IssueLineCheck::Accepted, 80}, {7.5, IssueLineCheck::Short, 0},
                 {0, IssueLineCheck::NotPositive, 0}, {-1, IssueLineCheck::NotPositive, 0}};
    for (const auto &c : fresh) {
        const IssueLineCheck k = checkIssueLine(QStringLiteral("a"), c.quantity);
        EXPECT_EQ(k.status, c.status) << c.quantity;
        EXPECT_EQ(k.value, Currency::fromDouble(c.value)) << c.quantity;
    }
    EXPECT_EQ(checkIssueLine(QStringLiteral("B"), 1).status, IssueLineCheck::NotStocked);
    const PostResult r = issue({{"A", 4}});
    // The stored line of 4 (44): lowered, it gives back newest first; raised, it takes more.
    for (const auto &[q, value] : std::vector<std::pair<double, double>>{{3, 32}, {1, 10}, {6, 68}, {7, 80}}) {
        const IssueLineCheck k = checkIssueLine(QStringLiteral("A"), q, r.inter, 1);
        EXPECT_EQ(k.status, IssueLineCheck::Accepted) << q;
        EXPECT_EQ(k.value, Currency::fromDouble(value)) << q;
    }
    EXPECT_EQ(checkIssueLine(QStringLiteral("A"), 7.5, r.inter, 1).status, IssueLineCheck::Short);
}

TEST_F(LedgerTest, LotsAreReadFromThePartialIndex)
{
    for (const QString &sql : {lotsQuery(QStringLiteral("A"), 0, 8),
                               documentLotsQuery({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("c")}, 24)}) {
        const QString plan = stocktest::queryPlan(sql);
        EXPECT_TRUE(plan.contains(QLatin1String("M_SkladB__M_SkladB_Zasoba"))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
    }
}

// An item's code (one of an imported price list) is a value of the lots' statements:
// "%1" to "%3" in it stand for nothing there, neither another item nor a broken statement.
TEST_F(LedgerTest, ACodeWithPercentSignsIsItsOwnItem)
{
    receipt({{"X%1", 5, 10}, {"X%2", 5, 20}, {"X%3", 5, 30}, {"X8", 5, 1}, {"X16", 5, 2}, {"X24", 5, 3}});
    for (const char *code : {"X%1", "X%2", "X%3"}) {
        SCOPED_TRACE(code);
        const PostResult one = postIssue(head(), lines({{code, 1}}), Shortage::Refuse);
        EXPECT_EQ(one.status, PostResult::Posted) << one.error.toStdString();
    }
    const PostResult all = issue({{"X%1", 1}, {"X%2", 1}, {"X%3", 1}});
    EXPECT_EQ(all.status, PostResult::Posted) << all.error.toStdString();
    EXPECT_EQ(totals("X%1"), "5 2 3 50 20 30");
    EXPECT_EQ(totals("X%2"), "5 2 3 100 40 60");
    EXPECT_EQ(totals("X%3"), "5 2 3 150 60 90");
    for (const char *code : {"X8", "X16", "X24"})
        EXPECT_EQ(num(QStringLiteral("SELECT ZasobaMJ FROM M_SkladA WHERE Ident = '%1'").arg(QLatin1String(code))), 5) << code;
    expectInvariants();
}

// Quantities in tenths, thousandths and thirds of a kilogram: every issue that the window
// accepts is posted, and the last one empties the stock to 0 in every lot.
TEST_F(LedgerTest, DecimalQuantitiesAreIssuedToTheLastUnit)
{
    struct Move {
        double quantity;  // above 0 a receipt, below 0 an issue of its absolute value
        double price = 0;
        int times = 1;
    };
    const struct Case {
        const char *code;
        std::vector<Move> moves;
    } cases[] = {
        {"T", {{0.3, 10}, {-0.1}, {-0.2}}},
        {"KG", {{1.005, 2.5}, {1.005, 3}, {-0.5}, {-1.51}}},
        {"G", {{1, 7.77}, {-0.001, 0, 1000}}},
        {"THIRD", {{0.9999, 3.3333}, {-0.3333, 0, 3}}},
        {"MIX", {{0.7, 1.1}, {0.2, 1.3}, {-0.15, 0, 6}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        for (const Move &m : c.moves)
            for (int i = 0; i < m.times; ++i) {
                const std::vector<StockLine> line{StockLine{code, std::abs(m.quantity), m.price, std::nullopt, QStringLiteral("kg")}};
                if (m.quantity > 0) {
                    ASSERT_TRUE(postReceipt(head(), line).ok());
                    continue;
                }
                ASSERT_EQ(checkIssueLine(code, -m.quantity).status, IssueLineCheck::Accepted) << i;
                const PostResult r = postIssue(head(), line);
                ASSERT_TRUE(r.ok()) << i << " stock " << r.refusal.stock;
            }
        const QString where = QStringLiteral(" WHERE Ident = '%1'").arg(code);
        EXPECT_EQ(num(QStringLiteral("SELECT ZasobaMJ FROM M_SkladA") + where), 0);
        EXPECT_EQ(num(QStringLiteral("SELECT ZasobaKC FROM M_SkladA") + where), 0);
        EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM M_SkladB") + where + QStringLiteral(" AND (ZasobaMJ <> 0 OR ZasobaKC <> 0)")), 0);
        EXPECT_EQ(checkIssueLine(code, 0.0001).status, IssueLineCheck::Short);
    }
    expectInvariants();

    // A quantity stored with a tail below the last decimal reads as its rounded value.
    receipt({{"TAIL", 0.2, 10}});
    modMain::gDatabase->Execute(QStringLiteral("UPDATE M_SkladA SET ZasobaMJ = 0.3 - 0.1, PrijemMJ = 0.3 - 0.1 WHERE Ident = 'TAIL'"));
    modMain::gDatabase->Execute(QStringLiteral("UPDATE M_SkladB SET ZasobaMJ = 0.3 - 0.1, PrijemMJ = 0.3 - 0.1 WHERE Ident = 'TAIL'"));
    ASSERT_LT(num(QStringLiteral("SELECT ZasobaMJ FROM M_SkladA WHERE Ident = 'TAIL'")), 0.2);
    EXPECT_EQ(checkIssueLine(QStringLiteral("TAIL"), 0.2).status, IssueLineCheck::Accepted);
    ASSERT_TRUE(issue({{"TAIL", 0.2}}).ok());
    EXPECT_EQ(totals("TAIL"), "0,2 0,2 0 2 2 0");
    EXPECT_EQ(lot("TAIL", 1), "0,2 0,2 0 0");
}

// Goods coming back on an invoice: a negative line goes into the oldest lot holding
// stock at its price, with a negative consumption row and value; with no such lot it
// books nothing. Either way the totals stay the sum of the lots.
TEST_F(LedgerTest, NegativeIssueLinesGoBackIntoTheOldestLotWithStock)
{
    receipt({{"A", 5, 10}});
    receipt({{"A", 4, 12}});
    const PostResult back = issue({{"A", -2}});
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.lines[0].quantity, -2);
    EXPECT_EQ(back.lines[0].value, Currency::fromInt(-20));
    EXPECT_EQ(lot("A", 1), "5 -2 7 70");
    EXPECT_EQ(lot("A", 2), "4 0 4 48");
    EXPECT_EQ(rows(QStringLiteral("SELECT RadekSkladu, Mnozstvi FROM M_PohybC WHERE Inter = %1").arg(back.inter)), QStringList{"1 -2"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Mnozstvi, Cena FROM M_PohybB WHERE Inter = %1").arg(back.inter)), QStringList{"-2 -20"});
    EXPECT_EQ(totals("A"), "9 -2 11 98 -20 118");

    // A sale and a return of one item in one document: the return lands in the lot the
    // sale left holding stock.
    const PostResult both = issue({{"A", 8}, {"A", -3}});
    ASSERT_TRUE(both.ok());
    EXPECT_EQ(both.lines[0].value, Currency::fromInt(7 * 10 + 12));
    EXPECT_EQ(both.lines[1].value, Currency::fromInt(-36));
    EXPECT_EQ(lot("A", 1), "5 5 0 0");
    EXPECT_EQ(lot("A", 2), "4 -2 6 72");
    EXPECT_EQ(both.total, Currency::fromInt(46));
    expectInvariants();

    // No lot holds stock: the line books 0 and nothing moves.
    receipt({{"B", 1, 5}});
    ASSERT_TRUE(issue({{"B", 1}}).ok());
    const QStringList before = rows(QStringLiteral("SELECT * FROM M_SkladB WHERE Ident = 'B'")) + QStringList{totals("B")};
    const PostResult none = issue({{"B", -1}});
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.lines[0].quantity, 0);
    EXPECT_EQ(none.lines[0].value, Currency());
    EXPECT_EQ(rows(QStringLiteral("SELECT Mnozstvi, Cena FROM M_PohybB WHERE Inter = %1").arg(none.inter)), QStringList{"0 0"});
    EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM M_PohybC WHERE Inter = %1").arg(none.inter)), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM M_SkladB WHERE Ident = 'B'")) + QStringList{totals("B")}, before);
    expectInvariants();
}

// Posts one issue of 5 pieces of A; 1 posted, 2 refused, 0 anything else.
int issueFive(int)
{
    const PostResult r = postIssue(StockHead{QDate(2026, 12, 10), {}, {}, {}}, {StockLine{QStringLiteral("A"), 5, 0, std::nullopt, {}}});
    if (r.status == PostResult::Posted)
        return 1;
    return r.status == PostResult::Refused && r.refusal.kind == RefusalKind::Short && r.refusal.stock == 0 ? 2 : 0;
}

TEST_F(LedgerTest, TwoStationsIssuingTheLastPieces)
{
    receipt({{"A", 2, 10}, {"A", 3, 10}});
    modMain::gDatabase->Close();
    modMain::gDatabase.reset();
    modMain::gWorkspace.reset();
    const auto [theirs, mine] = testsupport::RunOnTwoStations(file, 0, 0, issueFive);
    EXPECT_EQ(std::min(mine, theirs), 1);
    EXPECT_EQ(std::max(mine, theirs), 2);
    open();
    EXPECT_EQ(totals("A"), "5 5 0 50 50 0");
    EXPECT_EQ(num(QStringLiteral("SELECT count(*) FROM M_PohybA WHERE PV = 'V'")), 1);
    expectInvariants();
}

// Every row of the ledger's tables in the order of their row numbers, each value with
// its storage class and, for a number, its every bit.
QStringList exactLedger()
{
    QStringList out;
    sqlite3 *db = modMain::gDatabase->impl().conn->db;
    for (const char *t : {"M_SkladA", "M_SkladB", "M_PohybA", "M_PohybB", "M_PohybC", "S_Param"}) {
        sqlite3_stmt *st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + t + " ORDER BY rowid").c_str(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QString row = QString::fromLatin1(t);
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL: row += QStringLiteral(" null"); break;
                case SQLITE_INTEGER: row += QStringLiteral(" i") + QString::number(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: row += QStringLiteral(" f") + QString::asprintf("%a", sqlite3_column_double(st, c)); break;
                default: row += QStringLiteral(" t") + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
                }
            }
            out << row;
        }
        sqlite3_finalize(st);
    }
    return out;
}

QString resultText(const PostResult &r)
{
    QString s = QStringLiteral("%1 %2 %3 %4 %5 | %6 %7 %8 %9 |")
                    .arg(int(r.status))
                    .arg(r.inter)
                    .arg(r.doklad)
                    .arg(r.total.raw())
                    .arg(r.errorNumber)
                    .arg(int(r.refusal.kind))
                    .arg(r.refusal.line)
                    .arg(r.refusal.code)
                    .arg(QString::asprintf("%a", r.refusal.stock));
    for (const PostedLine &l : r.lines)
        s += QString::asprintf(" %d %a %lld %a", l.lot, l.quantity, (long long)l.value.raw(), l.backOrder);
    return s + r.error;
}

// The issue reads its items' stock once for the whole document; it posts what the reads
// of each line as it comes post, to the bit, whatever the spellings, lots and shortages.
TEST_F(LedgerTest, ReadingTheWholeDocumentPostsWhatLineByLineReadingPosts)
{
    const auto exec = [](const char *sql) { modMain::gDatabase->Execute(QString::fromUtf8(sql), dbFailOnError); };
    std::vector<Item> many;
    std::vector<std::string> manyCodes;
    for (int i = 0; i < 230; ++i)
        manyCodes.push_back("M" + std::to_string(1000 + i));
    for (const std::string &c : manyCodes)
        many.push_back({c.c_str(), 2, 3.25});
    std::vector<Item> manyIssued;
    for (size_t i = 0; i < manyCodes.size(); ++i)
        manyIssued.push_back({manyCodes[i].c_str(), i % 3 == 0 ? 2 : i % 3 == 1 ? 1.5 : 0.5});
    manyIssued.push_back({"M1001", 1});
    manyIssued.push_back({"NONE", 1});
    const auto receiptOf = [this](const std::vector<Item> &items) {
        std::vector<StockLine> out;
        for (const Item &i : items)
            out.push_back(StockLine{QString::fromUtf8(i.code), i.quantity, i.price, std::nullopt, QStringLiteral("ks")});
        ASSERT_TRUE(postReceipt(head(), out).ok());
    };
    const struct Case {
        const char *name;
        std::function<void()> setup;
        std::vector<Item> issued;
        Shortage shortage = Shortage::Refuse;
        PostResult::Status status = PostResult::Posted;
    } cases[] = {
        {"parts of lots, whole lots and several lots",
         [&] { receipt({{"A", 1, 5}, {"A", 1, 6}, {"A", 1, 7}, {"B", 2, 3}, {"B", 0.5, 4.3333}, {"C", 10, 1.1}}); },
         {{"A", 3}, {"B", 2.2}, {"C", 0.3}}},
        {"one item on several lines, spelled in several ways",
         [&] { receipt({{"A", 1, 5}, {"A", 2, 6}, {"a", 1, 7}}); },
         {{"A", 1}, {"a", 1}, {" A ", 0.5}, {"A", 0.25}}},
        {"lots of one item spelled in two ways", [&] { receipt({{"Mix", 1, 5}, {"MIX", 1, 6}, {"mix", 1, 7}}); }, {{"MIX", 2.5}, {"Mix", 0.5}}},
        {"an item that is not stocked", [&] { receipt({{"A", 1, 5}}); }, {{"A", 1}, {"X", 1}}, Shortage::Refuse, PostResult::Refused},
        {"back-order of an item that is not stocked and of one that is short",
         [&] { receipt({{"A", 1, 5}}); },
         {{"X", 2}, {"x", 1}, {"A", 3}, {"A", 1}},
         Shortage::BackOrder},
        {"short over two lines", [&] { receipt({{"A", 2, 5}, {"B", 1, 1}}); }, {{"A", 1.5}, {"B", 1}, {"a", 1}}, Shortage::Refuse, PostResult::Refused},
        {"returns into a lot and into no lot", [&] { receipt({{"A", 1, 5}, {"A", 1, 6}, {"B", 1, 1}}); },
         {{"B", 1}, {"A", -1}, {"B", -0.5}, {"A", 2.5}}},
        {"an item of more lots than the document reads for it",
         [&] {
             receipt({{"AA", 1, 2}, {"AA", 1, 3}});
             for (int i = 0; i < 30; ++i)
                 receipt({{"BB", 0.1, 1.0 + i}});
             receipt({{"CC", 1, 4}, {"CC", 1, 5}});
         },
         {{"AA", 1.5}, {"BB", 2.55}, {"CC", 2}, {"BB", 0.1}}},
        {"stored tails, a lot emptied and a lot below the last decimal",
         [&] {
             receipt({{"T", 0.2, 10}, {"T", 1, 11}, {"T", 1, 12}, {"T", 1, 13}});
             exec("UPDATE M_SkladB SET ZasobaMJ = 0.3 - 0.1, PrijemMJ = 0.3 - 0.1 WHERE Ident = 'T' AND Radek = 1");
             exec("UPDATE M_SkladB SET ZasobaMJ = 0, ZasobaKC = 0, VydejMJ = 1, VydejKC = 11 WHERE Ident = 'T' AND Radek = 2");
             exec("UPDATE M_SkladB SET ZasobaMJ = 0.00001, ZasobaKC = 0.0001 WHERE Ident = 'T' AND Radek = 3");
             exec("UPDATE M_SkladA SET ZasobaMJ = (SELECT Sum(ZasobaMJ) FROM M_SkladB WHERE Ident = 'T') WHERE Ident = 'T'");
         },
         {{"T", 0.2}, {"T", 0.5}, {"T", 0.6}},
         Shortage::BackOrder},
        {"whole lots on both sides of an empty lot and of one below the last decimal",
         [&] {
             receipt({{"W", 1, 5}, {"W", 1, 5.5}, {"W", 1, 6}, {"W", 1, 7}, {"W", 1, 8}, {"W", 1, 9}});
             exec("UPDATE M_SkladB SET ZasobaMJ = 0.00001, ZasobaKC = 0.0001 WHERE Ident = 'W' AND Radek = 2");
             exec("UPDATE M_SkladB SET ZasobaMJ = 0, ZasobaKC = 0, VydejMJ = 1, VydejKC = 7 WHERE Ident = 'W' AND Radek = 4");
             exec("UPDATE M_SkladA SET ZasobaMJ = (SELECT Sum(ZasobaMJ) FROM M_SkladB WHERE Ident = 'W') WHERE Ident = 'W'");
         },
         {{"W", 3.5}}},
        {"more items than one statement names", [&] { receiptOf(many); }, manyIssued, Shortage::BackOrder},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString posted[2];
        QStringList rows[2];
        for (int whole = 0; whole < 2; ++whole) {
            modMain::gDatabase.reset();
            modMain::gWorkspace.reset();
            file = folder().file(QStringLiteral("case%1_%2.mdb").arg(n).arg(whole));
            {
                auto ws = Workspace::create();
                auto db = ws->CreateDatabase(file);
                modData::CreateNewStructures(*db);
                db->Execute(QStringLiteral("INSERT INTO S_Param (Inter, PrijDoklad, VydDoklad) VALUES (100, 1, 1)"), dbFailOnError);
            }
            open();
            c.setup();
            gIssueByDocument = whole == 1;
            std::vector<StockLine> out;
            for (const Item &i : c.issued)
                out.push_back(StockLine{QString::fromUtf8(i.code), i.quantity, 0, std::nullopt, QStringLiteral("ks")});
            const PostResult r = postIssue(head(), out, c.shortage);
            EXPECT_EQ(r.status, c.status) << whole;
            posted[whole] = resultText(r);
            gIssueByDocument = true;
            rows[whole] = exactLedger();
        }
        EXPECT_EQ(posted[1].toStdString(), posted[0].toStdString());
        EXPECT_EQ(rows[1].join(QLatin1Char('\n')).toStdString(), rows[0].join(QLatin1Char('\n')).toStdString());
        ++n;
    }
}

TEST_F(LedgerTest, AWriteLockHeldTooLongFailsWithNothingWritten)
{
    auto other = Workspace::create();
    auto otherDb = other->OpenDatabase(file);
    other->BeginTrans();
    const QStringList before = ledger();
    QElapsedTimer t;
    t.start();
    const PostResult r = postReceipt(head(), lines({{"A", 1, 1}}));
    EXPECT_GE(t.elapsed(), 3500);
    EXPECT_EQ(r.status, PostResult::Locked);
    EXPECT_EQ(r.errorNumber, jeterr::Locked);
    EXPECT_EQ(modMain::gWorkspace->transactionLevel(), 0);
    other->Rollback();
    EXPECT_EQ(ledger(), before);
    EXPECT_TRUE(postReceipt(head(), lines({{"A", 1, 1}})).ok());
}

} // namespace
