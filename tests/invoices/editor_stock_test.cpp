#include "invoice_fixture.h"

#include "platform/forms/forms.h"
#include "rules/modStockLedger.h"

#include <ostream>
#include <sqlite3.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::forms;

namespace {

class EditorStockTest : public invoicetest::InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        stock = true;
        exec(QStringLiteral("insert into M_Cenik (Ident, Nazev, mj, CenaS, CenaN) values ('A', 'Šroub', 'ks', 20, 5)"));
        exec(QStringLiteral("insert into M_Cenik (Ident, Nazev, mj, CenaS, CenaN) values ('B', 'Matka', 'ks', 20, 0)"));
        exec(QStringLiteral("insert into M_Cenik (Ident, Nazev, mj, CenaS, CenaN) values ('C', 'Hřebík', 'ks', 20, 7)"));
    }
    void TearDown() override
    {
        modMain::gStockIssueOnInvoice = modMain::gStockReceiptOnInvoice = false;
        InvoiceTest::TearDown();
    }
    // A stored, numbered price-list invoice with lines (code, quantity, price), loaded as saved.
    QPointer<frmFakturyAktVyf> invoice(const std::vector<std::tuple<const char *, const char *, const char *>> &lines)
    {
        head(1, QStringLiteral("Smer, TypFa, DruhFa, Dph, Mena, Faktura, ICO"), QStringLiteral("'V', 'K', 'F', True, 'Kč', 'FV1', '123'"));
        int radek = 0;
        for (const auto &[code, quantity, price] : lines)
            exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc) "
                                "values (1, %1, '%2', 'x', %3, 'ks', %4, %4, %4, 21, 0, 0)")
                     .arg(++radek)
                     .arg(QString::fromLatin1(code), QString::fromLatin1(quantity), QString::fromLatin1(price)));
        auto f = editor(Mode::Update, QStringLiteral("V"), 1);
        f->txtIcoOdb.setText(QStringLiteral("123"));
        f->bSaved = true;
        return f;
    }
    QString totals(const char *code)
    {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select ZasobaMJ, ZasobaKC, CenaPr, ZbyvaVydatMJ from M_SkladA where Ident='%1'").arg(QString::fromLatin1(code)),
            platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return QStringLiteral("<none>");
        QStringList v;
        for (int i = 0; i < 4; ++i)
            v << QString::number(rs->Fields(i).Value().toDouble());
        return v.join(QLatin1Char(' '));
    }
    void receive(const char *code, double quantity, double price)
    {
        ASSERT_TRUE(modStockLedger::postReceipt({QDate(2026, 1, 1), {}, {}, {}},
                                                {{QString::fromLatin1(code), quantity, price, std::nullopt, QStringLiteral("ks")}})
                        .ok());
    }
    QString documents() { return value(QStringLiteral("select count(*) from M_PohybA")); }
};

} // namespace

TEST_F(EditorStockTest, ReceiptTakesTheGoodsAtThePurchasePrice)
{
    // Lots 1 and 4 of A exist (2 and 3 removed): the next is 5.
    receive("A", 1, 5);
    for (int lot = 2; lot <= 4; ++lot)
        receive("A", 1, 5);
    exec(QStringLiteral("delete from M_SkladB where Ident='A' and Radek in (2, 3)"));
    exec(QStringLiteral("update M_SkladA set ZasobaMJ=2, ZasobaKC=10 where Ident='A'"));
    auto f = invoice({{"A", "2", "20"}, {"C", "0", "20"}, {"C", "-1", "20"}});
    services().msgBoxAnswers.enqueue(platform::vbYes);  // the zero-quantity question
    ASSERT_TRUE(f->PostStockReceipt());
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "Jeden nebo více řádků mají nulové množství. Tyto řádky nebudou přijaty na sklad. Pokračovat?")});
    const QString inter = value(QStringLiteral("select Inter from M_PohybA where Faktura='FV1'"));
    EXPECT_EQ(value(QStringLiteral("select ICO from M_PohybA where Inter=") + inter), QStringLiteral("123"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from M_PohybB where Inter=") + inter), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select Cena from M_PohybB where Inter=") + inter), QStringLiteral("20")) << "the invoice's price";
    EXPECT_EQ(value(QStringLiteral("select RadekSkladu from M_PohybB where Inter=") + inter), QStringLiteral("5"));
    EXPECT_EQ(totals("A"), QStringLiteral("4 20 5 0"));
    EXPECT_EQ(totals("C"), QStringLiteral("<none>"));

    // A second receipt at 7: the average of 5 and 7 over equal quantities is 6.
    exec(QStringLiteral("update M_Cenik set CenaN=7 where Ident='A'"));
    f->flg.setTextMatrix(2, 0, QStringLiteral("A"));  // two lines of A, each a lot of its own
    f->flg.setTextMatrix(2, 2, QStringLiteral("2"));
    ASSERT_TRUE(f->PostStockReceipt());
    EXPECT_EQ(totals("A"), QStringLiteral("8 48 6 0"));
    EXPECT_EQ(value(QStringLiteral("select max(Radek) from M_SkladB where Ident='A'")), QStringLiteral("7"));
}

TEST_F(EditorStockTest, ReceiptRefusalsWriteNothing)
{
    struct Case {
        const char *code, *quantity;
        int answer;
        QString message;
    } cases[] = {
        {"X", "1", platform::vbOK, QStringLiteral("Zboží nebylo nalezeno v ceníku. Příjem/výdej nebude proveden.")},
        {"B", "1", platform::vbOK, QStringLiteral("Zboží nemá v ceníku navedenu nákupní cenu. Příjem/výdej nebude proveden.")},
        {"A", "0", platform::vbNo,
         QStringLiteral("Jeden nebo více řádků mají nulové množství. Tyto řádky nebudou přijaty na sklad. Pokračovat?")},
    };
    auto f = invoice({{"A", "1", "20"}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        services().msgBoxes.clear();
        f->flg.setTextMatrix(1, 0, QString::fromLatin1(c.code));
        f->flg.setTextMatrix(1, 2, QString::fromLatin1(c.quantity));
        services().msgBoxAnswers.enqueue(c.answer);
        EXPECT_FALSE(f->PostStockReceipt());
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(documents(), QStringLiteral("0"));
    }
    // A removed line is not looked at.
    f->flg.setTextMatrix(1, 2, QStringLiteral("1"));
    f->flg.setRowHeight(1, 0);
    EXPECT_TRUE(f->PostStockReceipt());
}

TEST_F(EditorStockTest, IssueTakesTheOldestLotsAndWritesTheCost)
{
    receive("A", 3, 10);
    receive("A", 5, 12);
    auto f = invoice({{"A", "6", "20"}, {"C", "2", "0"}});
    ASSERT_TRUE(f->PostStockIssue());
    const QString inter = value(QStringLiteral("select Inter from M_PohybA where PV='V'"));
    EXPECT_EQ(value(QStringLiteral("select Mnozstvi from M_PohybB where Inter=") + inter), QStringLiteral("6"));
    EXPECT_EQ(value(QStringLiteral("select Cena from M_PohybB where Inter=") + inter), QStringLiteral("66"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from M_PohybB where Inter=") + inter), QStringLiteral("1")) << "price 0: no issue";
    EXPECT_EQ(value(QStringLiteral("select Faktura from M_PohybA where Inter=") + inter), QStringLiteral("FV1"));
    EXPECT_EQ(value(QStringLiteral("select NakupniCena from F_VyfB where Inter=1 and Radek=1")), QStringLiteral("66"));
    EXPECT_EQ(value(QStringLiteral("select ZasobaMJ from M_SkladB where Ident='A' and Radek=2")), QStringLiteral("2"));
}

// A return on a goods invoice (quantity and price both negative) beside a sale of the
// same item: the sale leaves the oldest lots, the return goes back into the oldest lot
// still holding stock; each line's cost reaches its invoice line, and a positive
// quantity at a negative price is no goods line.
TEST_F(EditorStockTest, AReturnLineGoesBackIntoTheOldestLotWithStock)
{
    receive("A", 3, 10);
    receive("A", 5, 12);
    auto f = invoice({{"A", "4", "20"}, {"A", "-2", "-20"}, {"A", "1", "-20"}});
    ASSERT_TRUE(f->PostStockIssue()) << messages().join(QLatin1Char('|')).toStdString();
    const QString inter = value(QStringLiteral("select Inter from M_PohybA where PV='V'"));
    const auto rowsOf = [&](const QString &sql) {
        QStringList out;
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            out << rs->Fields(0).Value().toString() + QLatin1Char(' ') + rs->Fields(1).Value().toString() + QLatin1Char(' ') +
                       rs->Fields(2).Value().toString();
        return out;
    };
    EXPECT_EQ(rowsOf(QStringLiteral("select Radek, Mnozstvi, Cena from M_PohybB where Inter=") + inter),
              (QStringList{QStringLiteral("1 4 42"), QStringLiteral("2 -2 -24")}));
    EXPECT_EQ(rowsOf(QStringLiteral("select Radek, RadekSkladu, Mnozstvi from M_PohybC where Inter=") + inter + QStringLiteral(" order by Radek, RadekSkladu")),
              (QStringList{QStringLiteral("1 1 3"), QStringLiteral("1 2 1"), QStringLiteral("2 2 -2")}));
    EXPECT_EQ(rowsOf(QStringLiteral("select Radek, NakupniCena, Ident from F_VyfB where Inter=1 order by Radek")),
              (QStringList{QStringLiteral("1 42 A"), QStringLiteral("2 -24 A"), QStringLiteral("3  A")}));
    EXPECT_EQ(rowsOf(QStringLiteral("select Radek, ZasobaMJ, ZasobaKC from M_SkladB where Ident='A' order by Radek")),
              (QStringList{QStringLiteral("1 0 0"), QStringLiteral("2 6 72")}));
    EXPECT_EQ(totals("A"), QStringLiteral("6 72 12 0")) << "the totals are the sum of the lots";
}

TEST_F(EditorStockTest, IssueShortagesWithAndWithoutBackOrders)
{
    receive("A", 5, 10);
    const QString shortFour = QStringLiteral("Požadované množství(4) není na skladu. Nelze provést výdej.\r\nKód položky A");
    // Off: a line beyond the stock, and two lines of one item that fit only alone, are refused;
    // an item never stocked leaves no totals row behind.
    auto f = invoice({{"A", "6", "20"}});
    f->flg.setTextMatrix(1, 2, QStringLiteral("4"));
    f->cmdAdd_Click(0);
    for (auto [col, text] : {std::pair{0, "A"}, {2, "4"}, {4, "20"}})
        f->flg.setTextMatrix(2, col, QString::fromLatin1(text));
    services().msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->PostStockIssue());
    EXPECT_EQ(messages(), QStringList{shortFour});
    f->flg.setTextMatrix(2, 0, QStringLiteral("C"));
    services().msgBoxes.clear();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->PostStockIssue());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Požadované množství(4) není na skladu. Nelze provést výdej.\r\nKód položky C")});
    EXPECT_EQ(totals("C"), QStringLiteral("<none>"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from M_PohybA where PV='V'")), QStringLiteral("0"));

    // On: the rest waits as a back-order; an item without lots issues nothing and costs nothing.
    exec(QStringLiteral("update S_Param set Dovydani=True"));
    f->flg.setTextMatrix(1, 2, QStringLiteral("7"));
    ASSERT_TRUE(f->PostStockIssue());
    EXPECT_EQ(totals("A"), QStringLiteral("0 0 10 2"));
    EXPECT_EQ(totals("C"), QStringLiteral("0 0 0 4"));
    EXPECT_EQ(value(QStringLiteral("select NakupniCena from F_VyfB where Inter=1 and Radek=1")), QStringLiteral("50"));
}

TEST_F(EditorStockTest, IssueFindsEachCodeInThePriceListWithItsStock)
{
    receive("A", 5, 10);
    // A code missing from the price list is refused, whatever the stock.
    auto f = invoice({{"X", "1", "20"}});
    services().msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->PostStockIssue());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Položka není v ceníku. Nelze provést výdej.\r\nKód položky X")});
    EXPECT_EQ(value(QStringLiteral("select count(*) from M_PohybA where PV='V'")), QStringLiteral("0"));
    // A code in other letter case is the same item, and its stock is the item's.
    f->flg.setTextMatrix(1, 0, QStringLiteral("a"));
    f->flg.setTextMatrix(1, 2, QStringLiteral("4"));
    ASSERT_TRUE(f->PostStockIssue());
    EXPECT_EQ(totals("A"), QStringLiteral("1 10 10 0"));
}

TEST_F(EditorStockTest, AFailedIssueLeavesNothingBehind)
{
    receive("A", 5, 10);
    auto f = invoice({{"A", "2", "20"}});
    const QString before = totals("A");
    exec(QStringLiteral("drop table F_VyfB"));  // the cost cannot be written
    services().msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->PostStockIssue());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Chyba při výdeji ze skladu. Výdej ze skladu nebyl proveden!\r\n")));
    EXPECT_EQ(totals("A"), before);
    EXPECT_EQ(value(QStringLiteral("select count(*) from M_PohybA where PV='V'")), QStringLiteral("0"));
}

TEST_F(EditorStockTest, TheQuestionsAfterASave)
{
    receive("A", 5, 10);
    modMain::gStockReceiptOnInvoice = modMain::gStockIssueOnInvoice = true;
    auto f = invoice({{"A", "2", "20"}});
    // Both switches, no stock document with the number yet: one question, receipt then issue.
    services().msgBoxAnswers.enqueue(platform::vbYes);
    EXPECT_TRUE(f->PostToStock());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Přijmout a vydat fakturované zboží ze skladu?")});
    EXPECT_EQ(value(QStringLiteral("select count(*) from M_PohybA where Faktura='FV1'")), QStringLiteral("2"));
    // Posted: no more questions.
    services().msgBoxes.clear();
    EXPECT_TRUE(f->PostToStock());
    EXPECT_EQ(messages(), QStringList{});
    // A receipt without its issue is offered the issue.
    exec(QStringLiteral("delete from M_PohybA where PV='V'"));
    services().msgBoxAnswers.enqueue(platform::vbNo);
    EXPECT_TRUE(f->PostToStock());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Vydat fakturované zboží ze skladu?")});
    // Not saved since it opened, or closed by the timer: nothing asked.
    services().msgBoxes.clear();
    exec(QStringLiteral("delete from M_PohybA"));
    f->bSaved = false;
    EXPECT_TRUE(f->PostToStock());
    f->bSaved = true;
    f->bUnloadByTimer = true;
    EXPECT_TRUE(f->PostToStock());
    EXPECT_EQ(messages(), QStringList{});
}

TEST_F(EditorStockTest, ClosingOffersTheStockOnlyWhenNothingIsPending)
{
    modMain::gStockReceiptOnInvoice = true;
    auto f = invoice({{"B", "1", "20"}});  // B has no purchase price: the receipt refuses
    f->bChanged = true;
    services().msgBoxAnswers.enqueue(platform::vbNo);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?")});
    // Nothing pending: the stock question; the refused receipt keeps the window open.
    f->bChanged = false;
    services().msgBoxes.clear();
    services().msgBoxAnswers.enqueue(platform::vbYes);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Přijmout fakturované zboží na sklad?"),
                                       QStringLiteral("Zboží nemá v ceníku navedenu nákupní cenu. Příjem/výdej nebude proveden.")}));
    // Dropping the changes asks nothing about the stock.
    f->bChanged = true;
    services().msgBoxes.clear();
    services().msgBoxAnswers.enqueue(platform::vbYes);
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(messages().size(), 1);
}

// The save and the issue of a price-list invoice change no schema of the shared file
// (the save's working copy of the lines is the station's own); the document's codes are
// found as the engine compares them, whatever their letter case.
TEST_F(EditorStockTest, SaveAndIssueLeaveTheSchemaOfTheFileAlone)
{
    receive("A", 5, 10);
    receive("C", 5, 10);
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', 1, '21', '2000')"));
    auto f = invoice({{"a", "2", "20"}, {"C", "1", "20"}});
    const auto schemaVersion = [this] {
        sqlite3 *other = nullptr;
        sqlite3_open_v2(path_.toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(other, "PRAGMA schema_version", -1, &st, nullptr);
        const int version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(other);
        return version;
    };
    const int before = schemaVersion();
    for (int round = 0; round < 2; ++round) {
        f->bChanged = true;
        f->SaveInvoice();
        ASSERT_TRUE(f->bSaved) << messages().join(QLatin1Char('|')).toStdString();
    }
    ASSERT_TRUE(f->PostStockIssue()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(schemaVersion(), before);
    EXPECT_EQ(totals("A"), QStringLiteral("3 30 10 0"));
    EXPECT_EQ(totals("C"), QStringLiteral("4 40 10 0"));
}
