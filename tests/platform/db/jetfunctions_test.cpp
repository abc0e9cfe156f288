#include "jetsql_fixture.h"

#include "platform/db/jetsql_text.h"
#include "scripted_services.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unicode/ucol.h>

using namespace platform;
using namespace platform::db;
using jetsqltest::JetDb;

namespace {

TEST(JetFunctions, EdgeCases)
{
    testsupport::ScriptedServices services;
    JetDb j;
    j.run(QStringLiteral("create table T (S VarChar(20), N Double, K Currency, D Datetime)"));
    j.run(QStringLiteral("insert into t values (Null, Null, Null, Null)"));
    struct Case { const char *expr; const char *value; };
    const Case cases[] = {
        // Val: the leading number, blanks skipped, "." the decimal point
        {"val('12,5')", "12"}, {"val(' 1 234.5xyz')", "1234.5"}, {"val('')", "0"}, {"val('abc')", "0"},
        {"val('-3e2')", "-300"}, {"val('&H1F')", "31"}, {"val(s)", "NULL"}, {"val(21)", "21"}, {"val('0012')", "12"},
        // Str, Trim: the leading blank of a positive number
        {"str(5)", " 5"}, {"str(-1.5)", "-1.5"}, {"trim(str(7))", "7"}, {"str(n)", "NULL"},
        // Format
        {"format(1234.5, '#0.00')", "1234,50"}, {"format(0.5, '0')", "1"}, {"format(2.5, '0')", "3"},
        {"format(21, \"0\")", "21"}, {"format(#3/5/2024#, 'dd.mm.yyyy')", "05.03.2024"},
        {"format(#3/5/2024 14:07:00#, 'hh:mm')", "14:07"}, {"format(s, '0.00')", "NULL"},
        {"format('12,5', '0.00')", "12,50"}, {"format(#3/5/2024#, \"yyyymmdd\")", "20240305"},
        // IIf and Nz
        {"iif(1 > 2, 'a', 'b')", "b"}, {"iif(n > 0, 'a', 'b')", "b"}, {"iif(n is null, 0, n)", "0"},
        {"nz(n, 7)", "7"}, {"nz(s, 'x')", "x"}, {"nz(n)", "0"}, {"nz(s)", ""}, {"nz(3, 7)", "3"},
        // Mid, Left, Right, Len, InStr
        {"mid('abcdef', 2, 3)", "bcd"}, {"mid('abc', 5)", ""}, {"mid('abc', 2, 100)", "bc"}, {"mid(s, 1, 2)", "NULL"},
        {"mid('[[12]]', 3)", "12]]"}, {"left('abc', 5)", "abc"}, {"right('abc', 2)", "bc"}, {"len('')", "0"},
        {"len(s)", "NULL"}, {"instr('abcabc', 'C')", "3"}, {"instr(3, 'abcabc', 'c')", "3"}, {"instr(4, 'abcabc', 'c')", "6"},
        {"instr('abc', 'x')", "0"}, {"ucase('čaj')", "ČAJ"}, {"trim('  a b  ')", "a b"},
        // numbers and dates
        {"int(-2.5)", "-3"}, {"fix(-2.5)", "-2"}, {"round(2.5)", "2"}, {"round(0.125, 2)", "0.12"}, {"round(0.375, 2)", "0.38"}, {"abs(-3)", "3"},
        {"year(d)", "NULL"}, {"day(#2/29/2024#)", "29"}, {"weekday(#3/4/2024#)", "2"},
        {"format(dateserial(2024, 14, 1), 'dd.mm.yyyy')", "01.02.2025"},
        {"format(dateadd('m', 1, #1/31/2024#), 'dd.mm.yyyy')", "29.02.2024"},
        {"datediff('d', #3/1/2024#, #3/5/2024#)", "4"},
        // "w" counts whole weeks, "ww" the Sundays crossed (the second date's, not the first's)
        {"datediff('w', #3/1/2024#, #3/14/2024#)", "1"}, {"datediff('w', #3/1/2024#, #3/15/2024#)", "2"},
        {"datediff('w', #3/15/2024#, #3/1/2024#)", "-2"}, {"datediff('ww', #3/2/2024#, #3/3/2024#)", "1"},
        {"datediff('ww', #3/3/2024#, #3/9/2024#)", "0"}, {"datediff('ww', #3/10/2024#, #3/3/2024#)", "-1"},
        {"format(dateadd('w', 3, #3/1/2024#), 'dd.mm.yyyy')", "04.03.2024"}, {"cstr(1.5)", "1,5"}, {"clng(2.5)", "2"}, {"cint('3')", "3"},
        {"ccur(1.23456)", "1.2346"}, {"space(2) & 'x'", "  x"}, {"replace('a-b-c', '-', '')", "abc"},
        // Null propagation through + and &
        {"n + 1", "NULL"}, {"s + 'a'", "NULL"}, {"s & 'a'", "a"}, {"'1' + 2", "3"}, {"k + 1", "NULL"},
        {"isnull(s)", "-1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expr);
        EXPECT_EQ(j.value(QStringLiteral("select %1 from t").arg(QString::fromUtf8(c.expr))), QString::fromUtf8(c.value));
    }
}

TEST(JetFunctions, ErrorsCarryTheirNumbers)
{
    JetDb j;
    EXPECT_EQ(j.error(QStringLiteral("select mid('abc', 0, 1)")), 5);
    EXPECT_EQ(j.error(QStringLiteral("select left('abc', -1)")), 5);
    EXPECT_EQ(j.error(QStringLiteral("select cdbl('x')")), vberr::TypeMismatch);
    EXPECT_EQ(j.error(QStringLiteral("select cstr(Null)")), vberr::InvalidUse);
    EXPECT_EQ(j.error(QStringLiteral("select 1 \\ 0")), vberr::DivisionByZero);
    // a text too long names its column
    j.run(QStringLiteral("create table T (Kod VarChar(2))"));
    try {
        j.run(QStringLiteral("insert into t values ('abc')"));
        ADD_FAILURE() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), jeterr::FieldTooSmall);
        EXPECT_EQ(e.description(), QStringLiteral("Kod"));
    }
}

// jet_conv stores the usual numbers without its general way: what it stores and where it
// fails stay those of the general way (storedForColumn), for every column type and hint.
TEST(JetFunctions, ConversionOfNumbersAsTheGeneralWay)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    registerJetFunctions(db);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT jet_conv(?1, ?2, 0, 'c', ?3)", -1, &st, nullptr), SQLITE_OK);
    const auto stored = [](const Variant &v) {
        switch (v.type()) {
        case VarType::Empty: case VarType::Null: return QStringLiteral("null:NULL");
        case VarType::String: return QStringLiteral("text:'") + v.rawString() + QLatin1Char('\'');
        case VarType::Currency: return QStringLiteral("real:") + QString::number(Currency::fromRaw(v.rawInt()).toDouble(), 'g', 17);
        case VarType::Single: case VarType::Double: case VarType::Decimal: case VarType::Date:
            return QStringLiteral("real:") + QString::number(v.rawDouble(), 'g', 17);
        default: return QStringLiteral("integer:") + QString::number(v.rawInt());
        }
    };
    const std::vector<Variant> values{Variant(0), Variant(1), Variant(-7), Variant(499999999), Variant(500000001), Variant(-500000001), Variant(2147483647), Variant(int(-2147483647 - 1)),
                                      Variant(0.5), Variant(2.675), Variant(-1234.56785), Variant(1e13 + 0.00005),
                                      Variant(99999999999999.99), Variant(1e-5), Variant(123.45675), Variant(-0.00005),
                                      Variant(3e15), Variant(1e300)};
    const JetType types[] = {JetType::Long, JetType::Double, JetType::Currency, JetType::Integer, JetType::Byte,
                             JetType::Single, JetType::Boolean, JetType::Date, JetType::Text};
    const int hints[] = {0, int(JetType::Long), int(JetType::Double), int(JetType::Integer), int(JetType::Byte),
                         int(JetType::Currency), int(JetType::Date), int(JetType::Single), int(JetType::Boolean)};
    for (const Variant &v : values)
        for (const JetType type : types)
            for (const int hint : hints) {
                SCOPED_TRACE(QStringLiteral("%1 into %2, hint %3").arg(v.toString()).arg(int(type)).arg(hint).toStdString());
                QString expected;
                try {
                    expected = stored(storedForColumn(v, hint, type, 0, QStringLiteral("c")));
                } catch (const VbError &) {
                    expected = QStringLiteral("<fails>");
                }
                if (v.type() == VarType::Long)
                    sqlite3_bind_int64(st, 1, v.rawInt());
                else
                    sqlite3_bind_double(st, 1, v.rawDouble());
                sqlite3_bind_int(st, 2, int(type));
                sqlite3_bind_int(st, 3, hint);
                QString got = QStringLiteral("<fails>");
                if (sqlite3_step(st) == SQLITE_ROW) {
                    switch (sqlite3_column_type(st, 0)) {
                    case SQLITE_NULL: got = QStringLiteral("null:NULL"); break;
                    case SQLITE_INTEGER: got = QStringLiteral("integer:") + QString::number(sqlite3_column_int64(st, 0)); break;
                    case SQLITE_FLOAT: got = QStringLiteral("real:") + QString::number(sqlite3_column_double(st, 0), 'g', 17); break;
                    default:
                        got = QStringLiteral("text:'") + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
                              + QLatin1Char('\'');
                    }
                }
                sqlite3_reset(st);
                EXPECT_EQ(got, expected);
            }
    // A large whole number is stored as it is, also where it comes as a real.
    for (const double whole : {500000001.0, -500000001.0, 2147483647.0}) {
        sqlite3_bind_double(st, 1, whole);
        sqlite3_bind_int(st, 2, int(JetType::Long));
        sqlite3_bind_int(st, 3, 0);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << whole;
        EXPECT_EQ(sqlite3_column_int64(st, 0), int64_t(whole));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Texts and Null go through jet_conv as through the general way: kept, refused where too
// long (counted in characters, not in UTF-8 bytes), or read as the column's type.
TEST(JetFunctions, ConversionOfTextsAndNullAsTheGeneralWay)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    registerJetFunctions(db);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT quote(jet_conv(?1, ?2, ?3, 'c', ?4))", -1, &st, nullptr), SQLITE_OK);
    const std::vector<Variant> values{Variant::null(), Variant(QString()), Variant(QStringLiteral("0012")),
                                      Variant(QStringLiteral("žluť")), Variant(QStringLiteral("žluťou")),
                                      Variant(QStringLiteral("12,5")), Variant(QStringLiteral("1.2.2024"))};
    const std::pair<JetType, int> columns[] = {{JetType::Text, 4}, {JetType::Text, 0}, {JetType::Memo, 0},
                                               {JetType::Boolean, 0}, {JetType::Long, 0}, {JetType::Currency, 0},
                                               {JetType::Date, 0}};
    const int hints[] = {0, int(JetType::Text), int(JetType::Memo), int(JetType::Date)};
    for (const Variant &v : values)
        for (const auto &[type, size] : columns)
            for (const int hint : hints) {
                SCOPED_TRACE(QStringLiteral("'%1' into %2(%3), hint %4").arg(v.toString()).arg(int(type)).arg(size).arg(hint).toStdString());
                QString expected = QStringLiteral("<fails>");
                try {
                    const Variant r = storedForColumn(v, hint, type, size, QStringLiteral("c"));
                    sqlite3_stmt *q = nullptr;
                    sqlite3_prepare_v2(db, "SELECT quote(?1)", -1, &q, nullptr);
                    if (r.isNull())
                        sqlite3_bind_null(q, 1);
                    else if (r.isString())
                        sqlite3_bind_text(q, 1, r.rawString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
                    else if (r.type() == VarType::Currency)
                        sqlite3_bind_double(q, 1, Currency::fromRaw(r.rawInt()).toDouble());
                    else if (r.type() == VarType::Date || r.type() == VarType::Double)
                        sqlite3_bind_double(q, 1, r.rawDouble());
                    else
                        sqlite3_bind_int64(q, 1, r.rawInt());
                    sqlite3_step(q);
                    expected = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)));
                    sqlite3_finalize(q);
                } catch (const VbError &) {
                }
                if (v.isNull())
                    sqlite3_bind_null(st, 1);
                else
                    sqlite3_bind_text(st, 1, v.rawString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(st, 2, int(type));
                sqlite3_bind_int(st, 3, size);
                sqlite3_bind_int(st, 4, hint);
                const QString got = sqlite3_step(st) == SQLITE_ROW
                                        ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
                                        : QStringLiteral("<fails>");
                sqlite3_reset(st);
                EXPECT_EQ(got, expected);
            }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(JetLike, Patterns)
{
    struct Case { const char *text; const char *pattern; bool match; };
    const Case cases[] = {
        {"abc", "a*", true}, {"abc", "*c", true}, {"abc", "a?c", true}, {"abc", "a?", false}, {"a1c", "a#c", true},
        {"abc", "a#c", false}, {"ABC", "abc", true}, {"Čáp", "čá*", true}, {"cap", "čap", false}, {"b", "[a-c]", true},
        {"d", "[a-c]", false}, {"d", "[!a-c]", true}, {"*", "[*]", true}, {"x*", "x[*]", true}, {"a%", "a%", true},
        {"ab", "a%", false}, {"a_", "a_", true}, {"ab", "a_", false}, {"", "*", true}, {"", "?", false},
        {"aXbXc", "*X*X*", true}, {"a[b", "a[b", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " like " + c.pattern);
        EXPECT_EQ(jetsql::jetLike(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match);
    }
}

TEST(CzechCollation, Order)
{
    // case ignored, accents counted, "ch" after "h", blanks before digits
    EXPECT_EQ(compareCzech(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_LT(compareCzech(QStringLiteral("hrad"), QStringLiteral("chata")), 0);
    EXPECT_LT(compareCzech(QStringLiteral("cena"), QStringLiteral("čára")), 0);
    EXPECT_LT(compareCzech(QStringLiteral("cara"), QStringLiteral("čára")), 0);
    EXPECT_LT(compareCzech(QStringLiteral("a b"), QStringLiteral("a1")), 0);
    EXPECT_LT(compareCzech(QStringLiteral("a 9"), QStringLiteral("a0")), 0);
    EXPECT_NE(compareCzech(QStringLiteral("ab"), QStringLiteral("a b")), 0);
    EXPECT_LT(compareCzech(QStringLiteral("z"), QStringLiteral("ž")), 0);
}

TEST(CzechCollation, CodesOfLettersAndDigitsOrderAsTheCollatorOrdersThem)
{
    // Every text of up to three of these characters, and of up to two of a few more
    // behind starts with accents, against every other, as ICU's Czech collator at
    // secondary strength orders them.
    UErrorCode status = U_ZERO_ERROR;
    UCollator *icu = ucol_open("cs", &status);
    ucol_setStrength(icu, UCOL_SECONDARY);
    ucol_setAttribute(icu, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    const QString alphabet = QStringLiteral("09aBcChHqwZ ");
    QStringList texts{QString()};
    for (int length = 1; length <= 3; ++length)
        for (qsizetype i = texts.size() - 1; i >= 0 && texts[i].size() == length - 1; --i)
            for (const QChar c : alphabet)
                texts << texts[i] + c;
    // Two behind starts with accents, over these and an accent, a combining caron and a sign.
    const QString wider = alphabet + QString::fromUtf8("č\u030C-");
    QStringList tails{QString()};
    for (int length = 1; length <= 2; ++length)
        for (qsizetype i = tails.size() - 1; i >= 0 && tails[i].size() == length - 1; --i)
            for (const QChar c : wider)
                tails << tails[i] + c;
    for (const char *start : {"", "ž", "Zboží č", "čá c"})
        for (const QString &tail : tails)
            texts << QString::fromUtf8(start) + tail;
    for (const QString &a : texts)
        for (const QString &b : texts) {
            const UCollationResult r = ucol_strcoll(icu, reinterpret_cast<const UChar *>(a.utf16()), int32_t(a.size()),
                                                    reinterpret_cast<const UChar *>(b.utf16()), int32_t(b.size()));
            const int want = r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
            const QByteArray x = a.toUtf8(), y = b.toUtf8();
            ASSERT_EQ(compareCzech(a, b), want) << a.toStdString() << " : " << b.toStdString();
            ASSERT_EQ(jetsql::compareCzechUtf8(x.constData(), int(x.size()), y.constData(), int(y.size())), want)
                << a.toStdString() << " : " << b.toStdString();
        }
    ucol_close(icu);
}

} // namespace
