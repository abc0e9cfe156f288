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

// A literal written into a column is converted before binding; what is stored and every
// failure stay those of the conversion in SQL, which the same statement on a twin table
// runs in its general form.
TEST_F(ValuesTest, LiteralsConvertedBeforeBindingAsInSql)
{
    const QString columns = QStringLiteral("(Id Integer, T VarChar(5), M Memo, C Currency, B Byte, S Short, L Long, "
                                           "F Single, D Double, Dt Datetime, Y Bit, CONSTRAINT %1_PK PRIMARY KEY (Id))");
    db->Execute(QStringLiteral("CREATE TABLE A ") + columns.arg(QStringLiteral("A")), dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE B ") + columns.arg(QStringLiteral("B")), dbFailOnError);
    Connection &conn = *db->impl().conn;
    const auto failure = [](auto &&f) {
        try {
            f();
        } catch (const DbError &e) {
            return QString::number(e.number()) + QLatin1Char(' ') + e.description();
        }
        return QString();
    };
    // The general form: the rewrite's own SQL, with jet_conv, run with its parameters.
    const auto general = [&](const QString &sql) {
        SchemaView view(conn, QStringLiteral("main"));
        const RewrittenStatement rw = rewriteJetSql(sql, view);
        for (const auto &part : rw.parts) {
            Statement st(conn, part.sql);
            st.bindAll(part.params);
            while (st.step()) {
            }
        }
    };
    const auto stored = [&](const QString &table, const QString &column) {
        Statement st(conn, QStringLiteral("SELECT typeof(%1) || ':' || quote(%1) FROM %2 WHERE Id=1").arg(column, table));
        return st.step() ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))) : QStringLiteral("<none>");
    };
    const QStringList literals{
        QStringLiteral("'abc'"), QStringLiteral("'abcdef'"), QStringLiteral("''"), QStringLiteral("'12'"),
        QStringLiteral("'1,5'"), QStringLiteral("'2.5'"), QStringLiteral("'true'"), QStringLiteral("'x'"),
        QStringLiteral("\"dvojitě\""), QStringLiteral("'1.2.2024'"), QStringLiteral("0"), QStringLiteral("1"),
        QStringLiteral("255"), QStringLiteral("256"), QStringLiteral("-5"), QStringLiteral("40000"),
        QStringLiteral("499999999"), QStringLiteral("500000001"), QStringLiteral("2147483647"),
        QStringLiteral("3000000000"), QStringLiteral("2.12345"), QStringLiteral("0.00005"), QStringLiteral("1e300"),
        QStringLiteral("#1/2/2024#"), QStringLiteral("#2024-02-29 13:45:10#"), QStringLiteral("Null"),
        QStringLiteral("True"), dateShapedLiteral(QStringLiteral("01.02.2024"), QDate(2024, 2, 1)),
        dateShapedLiteral(QStringLiteral("31.12.1999"), QDate(1999, 12, 31))};
    const QStringList names{QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("B"),
                            QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("F"), QStringLiteral("D"),
                            QStringLiteral("Dt"), QStringLiteral("Y")};
    ws->BeginTrans();  // one commit for the whole table
    for (const QString &column : names)
        for (const QString &literal : literals) {
            SCOPED_TRACE((column + QStringLiteral(" = ") + literal).toStdString());
            db->Execute(QStringLiteral("DELETE FROM A"), dbFailOnError);
            db->Execute(QStringLiteral("DELETE FROM B"), dbFailOnError);
            const QString insert = QStringLiteral("INSERT INTO %1 (Id, ") + column + QStringLiteral(") VALUES (1, ") + literal + QLatin1Char(')');
            EXPECT_EQ(failure([&] { db->Execute(insert.arg(QStringLiteral("A")), dbFailOnError); }),
                      failure([&] { general(insert.arg(QStringLiteral("B"))); }));
            EXPECT_EQ(stored(QStringLiteral("A"), column), stored(QStringLiteral("B"), column));
            // An update converts only for the rows it writes: none, then the one row.
            db->Execute(QStringLiteral("INSERT INTO A (Id) VALUES (1)"));
            db->Execute(QStringLiteral("INSERT INTO B (Id) VALUES (1)"));
            for (const char *where : {" WHERE Id=2", " WHERE Id=1"}) {
                const QString update = QStringLiteral("UPDATE %1 SET ") + column + QStringLiteral("=") + literal + QLatin1String(where);
                EXPECT_EQ(failure([&] { db->Execute(update.arg(QStringLiteral("A"))); }),
                          failure([&] { general(update.arg(QStringLiteral("B"))); }));
                EXPECT_EQ(stored(QStringLiteral("A"), column), stored(QStringLiteral("B"), column));
            }
        }
    ws->Rollback();
    // The program's usual statement takes the direct form: its values are no longer converted in SQL.
    SchemaView view(conn, QStringLiteral("main"));
    const RewrittenStatement rw = rewriteJetSql(QStringLiteral("INSERT INTO A (Id, T, C, Dt) VALUES (5, 'ab', 1.5, #1/2/2024#)"), view);
    ASSERT_EQ(rw.parts.size(), 1u);
    EXPECT_FALSE(rw.parts[0].directSql.contains(QLatin1String("jet_conv")));
    EXPECT_TRUE(rw.parts[0].sql.contains(QLatin1String("jet_conv")));
}

// Texts are bound as their UTF-8; a lone surrogate (no UTF-8 form) as the replacement character.
TEST_F(ValuesTest, TextsAreBoundAsTheirUtf8)
{
    Connection &conn = *db->impl().conn;
    const struct {
        QString text;
        QByteArray utf8;
    } cases[] = {
        {QString(), QByteArray("")},
        {QStringLiteral("abc"), QByteArray("abc")},
        {QStringLiteral("Příliš žluťoučký kůň"), QStringLiteral("Příliš žluťoučký kůň").toUtf8()},
        {QStringLiteral("€ 12,50 ‰"), QStringLiteral("€ 12,50 ‰").toUtf8()},
        {QString(QChar(0x7F)) + QChar(0x80) + QChar(0x7FF) + QChar(0x800) + QChar(0xFFFF), QByteArray("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF")},
        {QString::fromUtf16(u"a\0b", 3), QByteArray("a\0b", 3)},
        {QString::fromUtf16(u"x\U0001F600y"), QByteArray("x\xF0\x9F\x98\x80y")},
        {QString(QChar(0xD800)) + QLatin1Char('z'), QByteArray("\xEF\xBF\xBDz")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.utf8.toHex().toStdString());
        Statement st(conn, QStringLiteral("SELECT ?1, typeof(?1)"));
        st.bindText(1, c.text);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(QByteArray(static_cast<const char *>(sqlite3_column_blob(st.get(), 0)), sqlite3_column_bytes(st.get(), 0)), c.utf8);
        EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1)), "text");
    }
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

// The declared types as stored files write them, and forms that are no type of the
// stand-in (read as unknown, never as a nearby type).
TEST(DeclaredTypes, ReadWithSizeQuotesBlanksAndAffinity)
{
    const struct {
        const char *declared;
        bool known;
        JetType type;
        int size;
        const char *sqlite;  // what the stand-in declares for it, "" when unknown
    } cases[] = {
        {"Varchar(50)", true, JetType::Text, 50, "Varchar(50)"},
        {"  varchar ( 12 )  TEXT ", true, JetType::Text, 12, "varchar(12)"},
        {"Text", true, JetType::Text, 255, "Text TEXT"},
        {"\"Autoincrement\"", true, JetType::Long, 0, "\"Autoincrement\""},
        {"Currency REAL", true, JetType::Currency, 0, "Currency REAL"},
        {"Datetime real", true, JetType::Date, 0, "Datetime REAL"},
        {"Integer INTEGER", true, JetType::Long, 0, "Integer INT"},
        {"Long(4)", true, JetType::Long, 0, "Long INT"},
        {"Memo\tTEXT", true, JetType::Memo, 0, "Memo TEXT"},
        // The words and affinities in any case; the longest word; near words that are none.
        {"LONGBINARY", true, JetType::LongBinary, 0, "LONGBINARY BLOB"},
        {"AutoIncrement", true, JetType::Long, 0, "\"AutoIncrement\""},
        {"yEsNo Numeric", true, JetType::Boolean, 0, "yEsNo INT"},
        {"SmallInt bLoB", true, JetType::Integer, 0, "SmallInt INT"},
        {"CHAR(1) int", true, JetType::Text, 1, "CHAR(1)"},
        {"Varchar(00000000000042)", true, JetType::Text, 42, "Varchar(00000000000042)"},
        {"Varchar(2147483647)", true, JetType::Text, 2147483647, "Varchar(2147483647)"},
        {"Varchar(2147483648)", true, JetType::Text, 0, "Varchar(2147483648)"},
        {"Autoincrements", false, JetType::Text, 0, ""},
        {"LongbinaryLongbinary", false, JetType::Text, 0, ""},
        {"Var", false, JetType::Text, 0, ""},
        {"Integerx", false, JetType::Text, 0, ""},
        {"Memo TEXTS", false, JetType::Text, 0, ""},
        {"Memo IN", false, JetType::Text, 0, ""},
        {"MemoTEXT", false, JetType::Text, 0, ""},
        {"Varchar(", false, JetType::Text, 0, ""},
        {"Varchar()", false, JetType::Text, 0, ""},
        {"Varchar(5)x", false, JetType::Text, 0, ""},
        {"Long BIGINT", false, JetType::Text, 0, ""},
        {"Double precision", false, JetType::Text, 0, ""},
        {"Číslo", false, JetType::Text, 0, ""},
        {"", false, JetType::Text, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.declared);
        const QString declared = QString::fromUtf8(c.declared);
        bool known = !c.known;
        const ColumnInfo info = parseDeclaredType(declared, &known);
        EXPECT_EQ(known, c.known);
        EXPECT_EQ(info.declared, declared);
        if (c.known) {
            EXPECT_EQ(info.type, c.type);
            EXPECT_EQ(info.size, c.size);
        }
        bool sqliteKnown = !c.known;
        EXPECT_EQ(sqliteDeclaredType(declared, &sqliteKnown), QString::fromUtf8(c.sqlite));
        EXPECT_EQ(sqliteKnown, c.known);
    }
}

