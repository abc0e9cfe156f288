// Values through Execute and recordsets, end to end over the rewrite.
#include "dao_test_support.h"

using namespace daotest;

namespace {

class ValuesTest : public DaoTest {
protected:
    std::shared_ptr<Workspace> ws;
    std::shared_ptr<Database> db;
    void SetUp() override
    {
        createFile(path(), {QStringLiteral("CREATE TABLE V (Id Integer, Nazev VarChar(5), Castka Currency, Pocet Byte, "
                                           "CONSTRAINT V_PK PRIMARY KEY (Id))"),
                            QStringLiteral("CREATE TABLE D (Cislo Counter, Text VarChar(10))")});
        ws = Workspace::create();
        db = ws->OpenDatabase(path());
    }
};

TEST_F(ValuesTest, ExecuteConvertsOrFailsAsJet)
{
    const struct {
        const char *sql;
        int options;
        int error;
        const char *stored;  // Nazev|Castka|Pocet of row 1, "<none>" when nothing was written
    } cases[] = {
        {"INSERT INTO V (Id, Nazev, Castka, Pocet) VALUES (1, 'a', '', '')", dbFailOnError, 0, "a|<null>|<null>"},
        {"INSERT INTO V (Id, Nazev, Castka, Pocet) VALUES (1, 'a', '', '')", 0, 0, "a|<null>|<null>"},
        {"INSERT INTO V (Id, Nazev, Castka, Pocet) VALUES (1, 'dlouhé', 1, 1)", dbFailOnError, jeterr::FieldTooSmall, "<none>"},
        {"INSERT INTO V (Id, Nazev, Castka, Pocet) VALUES (1, 'dlouhé', 1, 1)", 0, jeterr::FieldTooSmall, "<none>"},
        {"INSERT INTO V (Id, Nazev, Castka, Pocet) VALUES (1, 'a', 1, 300)", 0, jeterr::NumericOverflow, "<none>"},
        {"INSERT INTO V (Nazev) VALUES ('a')", dbFailOnError, jeterr::NullInKey, "<none>"},
        {"INSERT INTO V (Id, Nazev, Castka) VALUES (1, 'a', 2.12345)", 0, 0, "a|2.1234|<null>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        db->Execute(QStringLiteral("DELETE FROM V"), dbFailOnError);
        EXPECT_EQ(errorOf([&] { db->Execute(QString::fromUtf8(c.sql), c.options); }), c.error);
        EXPECT_EQ(peek(path(), QStringLiteral("SELECT coalesce(Nazev,'<null>') || '|' || coalesce(Castka,'<null>') || '|' || "
                                              "coalesce(Pocet,'<null>') FROM V")),
                  QString::fromUtf8(c.stored));
    }
    // A long text fails the whole statement, whichever row it is in.
    db->Execute(QStringLiteral("DELETE FROM V"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE Zdroj (Id Integer, Nazev VarChar(20))"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Zdroj (Id, Nazev) VALUES (1, 'ok')"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Zdroj (Id, Nazev) VALUES (2, 'příliš dlouhé')"), dbFailOnError);
    EXPECT_EQ(errorOf([&] { db->Execute(QStringLiteral("INSERT INTO V (Id, Nazev) SELECT Id, Nazev FROM Zdroj")); }), jeterr::FieldTooSmall);
    EXPECT_EQ(count(path(), QStringLiteral("V")), 0);

    // Null in a required field that is no key.
    db->Execute(QStringLiteral("CREATE TABLE R (A VarChar(5) NOT NULL, B Integer)"), dbFailOnError);
    EXPECT_EQ(errorOf([&] { db->Execute(QStringLiteral("INSERT INTO R (B) VALUES (1)"), dbFailOnError); }), jeterr::RequiredNull);
}

TEST_F(ValuesTest, RecordsetsConvertAssignedValues)
{
    auto rs = db->OpenRecordset(QStringLiteral("V"));
    rs->AddNew();
    EXPECT_EQ(errorOf([&] { rs->Update(); }), jeterr::NullInKey);  // the key was never given
    rs->Fields(QStringLiteral("Id")) = Variant(7);
    rs->Fields(QStringLiteral("Castka")) = Variant("");
    rs->Fields(QStringLiteral("Pocet")) = Variant("12");
    EXPECT_EQ(errorOf([&] { rs->Fields(QStringLiteral("Pocet")) = Variant(256); }), jeterr::NumericOverflow);
    rs->Update();
    EXPECT_EQ(peek(path(), QStringLiteral("SELECT coalesce(Castka,'<null>') || '|' || Pocet FROM V WHERE Id=7")), QStringLiteral("<null>|12"));
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(QStringLiteral("Pocet")).Value(), Variant::byte(12));
    EXPECT_EQ(rs->Fields(QStringLiteral("Pocet")).Type(), JetType::Byte);

    // Typed expressions keep the types the rewrite gives them.
    db->Execute(QStringLiteral("UPDATE V SET Castka = 2259.05"), dbFailOnError);
    auto ex = db->OpenRecordset(QStringLiteral("SELECT Castka * 2 AS Dvakrat, Nazev & 'x' AS T FROM V"), dbOpenSnapshot);
    EXPECT_EQ(ex->Fields(QStringLiteral("Dvakrat")).Type(), JetType::Currency);
    EXPECT_EQ(ex->Fields(0).Value(), Variant(Currency::fromDouble(4518.10)));
    EXPECT_EQ(ex->Fields(1).Value().toString(), QStringLiteral("x"));
    EXPECT_EQ(errorOf([&] { ex->Edit(); }), jeterr::NotUpdatable);
}

TEST_F(ValuesTest, CounterNumbersNewRowsEitherWay)
{
    db->Execute(QStringLiteral("INSERT INTO D (Text) VALUES ('a')"), dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM D ORDER BY Cislo"));
    rs->AddNew();
    rs->Fields(QStringLiteral("Text")) = Variant("b");
    rs->Update();
    db->Execute(QStringLiteral("INSERT INTO D (Text) VALUES ('c')"), dbFailOnError);
    EXPECT_EQ(peek(path(), QStringLiteral("SELECT group_concat(Cislo || Text, ',') FROM (SELECT * FROM D ORDER BY Cislo)")),
              QStringLiteral("1a,2b,3c"));
    rs->Requery();
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->Fields(QStringLiteral("Cislo")).Value(), Variant::longValue(3));
}

// Jet adds Currency exactly: a total in SQL is the total of the rows read one by one,
// however large.
TEST_F(ValuesTest, SumsOfMoneyAreExact)
{
    db->Execute(QStringLiteral("CREATE TABLE P (Text VarChar(1), Platba Currency)"), dbFailOnError);
    ws->BeginTrans();
    for (int i = 0; i < 20000; ++i)
        db->Execute(i < 10000 ? QStringLiteral("INSERT INTO P (Text, Platba) VALUES ('a', 123456789.01)")
                              : QStringLiteral("INSERT INTO P (Text, Platba) VALUES ('b', 0.07)"));
    ws->CommitTrans();
    Currency oneByOne;
    auto rows = db->OpenRecordset(QStringLiteral("SELECT Platba FROM P"), dbOpenSnapshot);
    for (; !rows->EOF(); rows->MoveNext())
        oneByOne = oneByOne + rows->Fields(0).Value().ccur();
    EXPECT_EQ(oneByOne, Currency::fromRaw(12345678908000000LL));
    const struct {
        const char *sql;
        int64_t raw;
    } cases[] = {
        {"SELECT Sum(Platba) AS S FROM P", 12345678908000000LL},
        {"SELECT Sum(Platba*3) AS S FROM P", 3 * 12345678908000000LL},
        {"SELECT Text, Sum(Platba) AS S FROM P GROUP BY Text ORDER BY Text", 12345678901000000LL},
        {"SELECT Sum(Platba) AS S FROM P WHERE Text = 'b'", 7000000LL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        auto rs = db->OpenRecordset(QString::fromUtf8(c.sql), dbOpenSnapshot);
        EXPECT_EQ(rs->Fields(QStringLiteral("S")).Type(), JetType::Currency);
        EXPECT_EQ(rs->Fields(QStringLiteral("S")).Value(), Variant(Currency::fromRaw(c.raw)));
    }
    // Inside SQL the sum is the nearest number, so comparisons and arithmetic hold.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM P HAVING Sum(Platba) > 1234567890799"), dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(0).Value().toInt64(), 20000);
    auto none = db->OpenRecordset(QStringLiteral("SELECT Sum(Platba) AS S FROM P WHERE Text = 'c'"), dbOpenSnapshot);
    EXPECT_TRUE(none->Fields(0).Value().isNull());
}

} // namespace
