#include "common/modMain.h"
#include "common/modMain_sql.h"
#include "platform/db/dao.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

using namespace modMain;
using platform::Variant;

TEST(ToSqlLiteral, KindsAndFlags)
{
    struct Case { Variant value; bool numeric, tabs, crlf; const char *expected; };
    const Case cases[] = {
        {Variant(), false, false, false, "''"},
        {Variant::null(), false, false, false, "null"},
        {Variant(true), false, false, false, "true"},
        {Variant(false), false, false, false, "false"},
        {Variant::integer(-5), false, false, false, "-5"},
        {Variant(123456), false, false, false, "123456"},
        {Variant::byte(255), false, false, false, "255"},
        {Variant(0.5), false, false, false, ".5"},
        {Variant(-0.25), false, false, false, "-.25"},
        {Variant(1234.5), false, false, false, "1234.5"},
        {Variant(1e20), false, false, false, "1E+20"},
        {Variant::single(0.1f), false, false, false, ".1"},
        {Variant(platform::Currency::fromString(QStringLiteral("-0,5"))), false, false, false, "-.5"},
        {Variant(platform::Currency::fromString(QStringLiteral("12,3456"))), false, false, false, "12.3456"},
        {Variant::decimal(2.75), false, false, false, "2.75"},
        {Variant(QDate(2024, 3, 5)), false, false, false, "#3/5/2024#"},
        {Variant(QDateTime(QDate(2024, 12, 31), QTime(23, 59))), false, false, false, "#12/31/2024#"},
        {Variant(QStringLiteral("O'Neil")), false, false, false, "'O''Neil'"},
        {Variant(QStringLiteral("a\tb")), false, false, false, "'a b'"},
        {Variant(QStringLiteral("a\tb")), false, true, false, "'a\tb'"},
        {Variant(QStringLiteral("a\r\nb\rc\nd")), false, false, false, "'ab\rc\nd'"},
        {Variant(QStringLiteral("a\r\nb")), false, false, true, "'a\r\nb'"},
        {Variant(QStringLiteral("x|y")), false, false, false, "'x y'"},
        {Variant(QStringLiteral("")), false, false, false, "''"},
        {Variant(QStringLiteral("ab.cd.efgh")), false, false, false, "'ab.cd.efgh'"},
        {Variant(QStringLiteral(" 1 234,50")), true, false, false, "1234.50"},
        {Variant(QStringLiteral("1\u00a0234")), true, false, false, "1234"},
        {Variant(QStringLiteral("")), true, false, false, "0"},
        {Variant(QStringLiteral("   ")), true, false, false, "0"},
        {Variant(QStringLiteral("-5.")), true, false, false, "-5."},
        {Variant(QStringLiteral("1e-3")), true, false, false, "1e-3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ToSqlLiteral(c.value, c.numeric, c.tabs, c.crlf), QString::fromUtf8(c.expected))
            << c.expected;
}

TEST(ToSqlLiteral, ANumericTextThatIsNoNumberRaises10000)
{
    for (const char *bad : {"12a", "1.2.3", "1e", "--1", "abc", "1+1"}) {
        try {
            ToSqlLiteral(Variant(QString::fromUtf8(bad)), true);
            ADD_FAILURE() << bad;
        } catch (const platform::VbError &e) {
            EXPECT_EQ(e.number(), 10000);
            EXPECT_EQ(e.source(), "Lib.CSQL");
            EXPECT_EQ(e.description(), "Data nelze konvertovat do SQL ( VarType=8 )");
        }
    }
}

TEST(ToSqlLiteral, NumericTextsInEveryShapeOfANumber)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1.", "1."},   {".5", ".5"},         {"+.5", "+.5"},     {"-12,50", "-12.50"}, {"1 234,5", "1234.5"},
        {"1e5", "1e5"}, {"1.E-3", "1.E-3"},   {"+2e+07", "+2e+07"}, {"\u00a01\u00a0000", "1000"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ToSqlLiteral(Variant(QString::fromUtf8(text)), true), QString::fromLatin1(expected)) << text;
    for (const char *bad : {".", "+", ".e5", "1e+", "1.5.", "e5", "1\u0662", "0x10"})
        EXPECT_THROW(ToSqlLiteral(Variant(QString::fromUtf8(bad)), true), platform::VbError) << bad;
}

// Written into a statement being built: each form after what stands, and a number that
// is none leaves the statement as it was.
TEST(ToSqlLiteral, AppendedAfterTheStatementSoFar)
{
    QString sql = QStringLiteral("values (1,");
    AppendSqlLiteral(sql, QStringLiteral("1 234,5"), true);
    AppendSqlLiteral(sql, QString(), true);
    AppendSqlLiteral(sql, QStringLiteral("it's\tA|B\r\n"));
    AppendSqlLiteral(sql, QStringLiteral("a\tb\r\n"), false, true, true);
    EXPECT_EQ(sql, QStringLiteral("values (1,1234.50'it''s A B''a\tb\r\n'"));
    const QString before = sql;
    EXPECT_THROW(AppendSqlLiteral(sql, QStringLiteral("1 2x"), true), platform::VbError);
    EXPECT_EQ(sql, before);
    AppendSqlLiteral(sql, QStringLiteral("05.03.2024"), true);
    EXPECT_EQ(sql, before + ToSqlLiteral(Variant(QStringLiteral("05.03.2024"))));
}

TEST(ToSqlLiteral, DateShapedTextsKeepTheirText)
{
    const QString lit = ToSqlLiteral(Variant(QStringLiteral("05.03.2024")));
    EXPECT_TRUE(lit.contains(QLatin1String("3/5/2024"))) << lit.toStdString();
    EXPECT_TRUE(lit.contains(QLatin1String("05.03.2024"))) << lit.toStdString();
    // 31.02.2024 carries over to 2 March.
    EXPECT_TRUE(ToSqlLiteral(Variant(QStringLiteral("31.02.2024"))).contains(QLatin1String("3/2/2024")));
    // Also with the numeric flag, the date shape comes first.
    EXPECT_EQ(ToSqlLiteral(Variant(QStringLiteral("05.03.2024")), true), lit);
}

namespace {

class SqlThroughTheStandIn : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ws = platform::db::Workspace::create();
        db = ws->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        db->Execute(QStringLiteral("CREATE TABLE T (Id Integer, Cislo VarChar(20), Datum Datetime, Castka Currency, "
                                   "Pozn Memo, CONSTRAINT PK_T PRIMARY KEY (Id))"));
    }
    void TearDown() override
    {
        db->Close();
        db.reset();
        ws->Close();
        ws.reset();
        ProgramFolderTest::TearDown();
    }
    QString one(const QString &sql)
    {
        auto rs = db->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        return rs->EOF() ? QStringLiteral("<none>") : rs->Fields(0).Value().toString();
    }
    std::shared_ptr<platform::db::Workspace> ws;
    std::shared_ptr<platform::db::Database> db;
};

} // namespace

TEST_F(SqlThroughTheStandIn, ADateShapedTextIsADateInADateColumnAndItselfInATextColumn)
{
    for (const char *text : {"01.02.2024", "31.02.2024"}) {
        const QString lit = ToSqlLiteral(Variant(QString::fromUtf8(text)));
        db->Execute(QStringLiteral("DELETE * FROM T"));
        db->Execute(QStringLiteral("INSERT INTO T (Id, Cislo, Datum, Pozn) VALUES (1, %1, %1, %1)").arg(lit));
        EXPECT_EQ(one(QStringLiteral("SELECT Cislo FROM T")), QString::fromUtf8(text));
        EXPECT_EQ(one(QStringLiteral("SELECT Pozn FROM T")), QString::fromUtf8(text));
        EXPECT_EQ(one(QStringLiteral("SELECT Id FROM T WHERE Cislo = %1").arg(lit)), "1");
    }
    // 31.02.2024 went into the date column as 2 March.
    EXPECT_EQ(one(QStringLiteral("SELECT Datum FROM T")), "02.03.2024");
    EXPECT_EQ(one(QStringLiteral("SELECT Id FROM T WHERE Datum = %1").arg(ToSqlLiteral(Variant(QDate(2024, 3, 2))))), "1");
}

TEST_F(SqlThroughTheStandIn, EveryKindGoesInAndComesBack)
{
    const QString sql = QStringLiteral("INSERT INTO T (Id, Cislo, Datum, Castka, Pozn) VALUES (%1, %2, %3, %4, %5)")
                            .arg(ToSqlLiteral(Variant(7)), ToSqlLiteral(Variant(QStringLiteral("O'Neil | a\tb"))),
                                 ToSqlLiteral(Variant(QDateTime(QDate(2024, 3, 5), QTime(10, 30)))),
                                 ToSqlLiteral(Variant(QStringLiteral(" 1 234,50")), true), ToSqlLiteral(Variant::null()));
    db->Execute(sql);
    EXPECT_EQ(one(QStringLiteral("SELECT Cislo FROM T WHERE Id = 7")), "O'Neil   a b");
    EXPECT_EQ(one(QStringLiteral("SELECT Datum FROM T WHERE Id = 7")), "05.03.2024");
    EXPECT_EQ(one(QStringLiteral("SELECT Castka FROM T WHERE Id = 7")), "1234,5");
    EXPECT_EQ(one(QStringLiteral("SELECT Id FROM T WHERE Pozn Is Null")), "7");
    // A value a user typed stays a value, whatever it holds.
    db->Execute(QStringLiteral("INSERT INTO T (Id, Pozn) VALUES (8, %1)")
                    .arg(ToSqlLiteral(Variant(QStringLiteral("x'); DELETE * FROM T; --")))));
    EXPECT_EQ(one(QStringLiteral("SELECT Pozn FROM T WHERE Id = 8")), "x'); DELETE * FROM T; --");
    EXPECT_EQ(one(QStringLiteral("SELECT Count(*) FROM T")), "2");
}

TEST(FormatNumber, PatternsWithTheRegionalSeparator)
{
    testsupport::ScriptedServices seams;
    struct Case { double value; const char *pattern; const char *expected; };
    const Case cases[] = {
        {1234.5, "#0.00", "1234,50"}, {0.125, "0.00", "0,13"}, {-0.125, "0.00", "-0,13"}, {2.675, "0.00", "2,68"},
        {5, "00", "05"}, {7, "0000", "0007"}, {0.4, "#0.00", "0,40"}, {1234567.891, "### ### ### ##0.00", " 1 234 567,89"},
        {12, "### ##0", " 12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;

    QString text = QStringLiteral("12,345 ks");
    EXPECT_EQ(FormatNumericText(text, QStringLiteral("#0.00")), "12,35");
    EXPECT_EQ(text, "12,345");
    QString none = QStringLiteral("abc");
    EXPECT_EQ(FormatNumericText(none, QStringLiteral("0.00")), "0,00");
    EXPECT_EQ(none, "0");
}

TEST_F(SqlThroughTheStandIn, PrintedTextsLoadFromTheirTable)
{
    db->Execute(QStringLiteral("CREATE TABLE S_LokalizacePrn (zaklad VarChar(255), p1 VarChar(255), p2 VarChar(255), "
                               "p3 VarChar(255), p4 VarChar(255))"));
    db->Execute(QStringLiteral("INSERT INTO S_LokalizacePrn (zaklad, p1, p2, p3) VALUES ('Faktura', 'Faktura', 'Invoice', 'Rechnung')"));
    db->Execute(QStringLiteral("INSERT INTO S_LokalizacePrn (zaklad, p2) VALUES ('Razítko', '.')"));
    db->Execute(QStringLiteral("INSERT INTO S_LokalizacePrn (zaklad, p2) VALUES ('Dodavatel', null)"));
    db->Execute(QStringLiteral("INSERT INTO S_LokalizacePrn (zaklad, p2) VALUES ('faktura', 'second')"));
    gDatabase = db;
    gDocLanguage = QStringLiteral("2");
    LoadPrintTranslations(QString());
    ASSERT_TRUE(gPrintTexts);
    EXPECT_EQ(TranslatePrintText(QStringLiteral("Faktura")), "Invoice");  // the first of two keys differing in case
    EXPECT_EQ(TranslatePrintText(QStringLiteral("Razítko")), "");
    EXPECT_EQ(TranslatePrintText(QStringLiteral("Dodavatel")), "Dodavatel");

    LoadPrintTranslations(QStringLiteral("3"));
    EXPECT_EQ(TranslatePrintText(QStringLiteral("Faktura")), "Rechnung");
    gDocPrintTexts.reset();

    // A language without its column, or one that is no plain name, gives no texts.
    for (const char *language : {"9", "2, zaklad", "2 --"}) {
        SCOPED_TRACE(language);
        gDocLanguage = QString::fromUtf8(language);
        LoadPrintTranslations(QString());
        ASSERT_TRUE(gPrintTexts);
        EXPECT_TRUE(gPrintTexts->isEmpty());
    }
    gDocLanguage = QStringLiteral("2");

    // A table that cannot be read leaves the dictionary new and empty.
    db->Execute(QStringLiteral("DROP TABLE S_LokalizacePrn"));
    LoadPrintTranslations(QString());
    ASSERT_TRUE(gPrintTexts);
    EXPECT_TRUE(gPrintTexts->isEmpty());
    gPrintTexts.reset();
    gDatabase.reset();
    gDocLanguage = QStringLiteral("1");
}
