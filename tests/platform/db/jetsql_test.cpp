#include "jetsql_fixture.h"
#include "platform/db/jetsql_lexer.h"

#include "scripted_services.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::db;
using jetsqltest::JetDb;

namespace {

using Rows = std::vector<QStringList>;

// An invoice table as the program declares it, with three rows.
struct JetSqlTest : ::testing::Test {
    testsupport::ScriptedServices services;  // the clock: a fixed day
    JetDb j;
    void SetUp() override
    {
        j.run(QStringLiteral("CREATE TABLE F_VyfA (Inter Counter, FaRada VarChar(10), Faktura VarChar(20), Ico VarChar(12), "
                             "Kc Currency, ZalohaKc Currency, Zaplaceno Currency, DSplat Datetime, DUhraz Datetime, "
                             "Archiv Bit, Pocet Integer, Mnozstvi Byte, Pozn Memo, CONSTRAINT PK_F_VyfA PRIMARY KEY (Inter))"));
        j.run(QStringLiteral("INSERT INTO F_VyfA (FaRada, Faktura, Ico, Kc, ZalohaKc, Zaplaceno, DSplat, DUhraz, Archiv, Pocet, Pozn) "
                             "VALUES ('V', '2024001', 'ABC', 2259.05, 417.26, 1841.79, #3/5/2024#, #3/20/2024#, False, 1, Null)"));
        j.run(QStringLiteral("INSERT INTO F_VyfA (FaRada, Faktura, Ico, Kc, ZalohaKc, Zaplaceno, DSplat, DUhraz, Archiv, Pocet, Pozn) "
                             "VALUES ('V', '2024002', 'xyz', 100, 0, 30, #2/29/2024#, Null, True, 2, 'pozn')"));
        j.run(QStringLiteral("INSERT INTO F_VyfA (FaRada, Faktura, Ico, Kc, ZalohaKc, Zaplaceno, DSplat, DUhraz, Archiv, Pocet, Pozn) "
                             "VALUES ('P', 'X-7', Null, 17.36, 0, 0, #12/31/2023#, #1/2/2024#, False, 3, '')"));
    }
    QString today() const { return QString::number(oleDateFromDate(services.now.date()), 'g', 15); }
};

TEST_F(JetSqlTest, ConstructsGiveJetsRows)
{
    struct Case { const char *sql; Rows rows; };
    const Case cases[] = {
        // dates: literals, comparison, arithmetic in whole days, functions
        {"select faktura from f_vyfa where dsplat >= #3/1/2024# order by faktura", {{"2024001"}}},
        {"select faktura from f_vyfa where dsplat between #1/1/2024# and #2/29/2024#", {{"2024002"}}},
        {"select duhraz-dsplat from f_vyfa order by inter", {{"15"}, {"NULL"}, {"2"}}},
        {"select year(dsplat), month(dsplat) from f_vyfa where inter=1", {{"2024", "3"}}},
        {"select format(dsplat, \"yyyymmdd\") from f_vyfa where format(dsplat, \"yyyymmdd\") < '20240301' order by 1",
         {{"20231231"}, {"20240229"}}},
        // wildcards
        {"select faktura from f_vyfa where faktura like '2024*' order by faktura", {{"2024001"}, {"2024002"}}},
        {"select faktura from f_vyfa where faktura like '202400?'  and faktura not like '*2'", {{"2024001"}}},
        {"select faktura from f_vyfa where faktura like '[!0-9]-#'", {{"X-7"}}},
        {"select faktura from f_vyfa where ico like 'a*'", {{"2024001"}}},
        {"select count(*) from f_vyfa where faktura like '20_4%'", {{"0"}}},
        // letter case ignored in Czech letters and in others (Greek)
        {"select count(*) from f_vyfa where 'ŽLUŤOUČKÝ KŮŇ' like '*ťoučký k?ň' and 'ΩMEGA' like 'ωm*' "
         "and 'Dvořák' like 'DVOŘ[A-Á]K' and not ('Řeka' like 'reka')", {{"3"}}},
        // a pattern that changes from row to row is taken afresh on each
        {"select faktura from f_vyfa where 'V2024001' like farada & '*' & right(faktura, 1) order by inter", {{"2024001"}}},
        // texts: + propagates Null, & does not
        {"select farada + '/' + ico, farada & '/' & ico from f_vyfa order by inter",
         {{"V/ABC", "V/ABC"}, {"V/xyz", "V/xyz"}, {"NULL", "P/"}}},
        {"select ico & pozn from f_vyfa where inter=1", {{"ABC"}}},
        {"select Null & Null from f_vyfa where inter=1", {{"NULL"}}},
        {"select kc & '' from f_vyfa where inter=1", {{"2259,05"}}},
        {"select dsplat & '' from f_vyfa where inter=1", {{"05.03.2024"}}},
        // TOP, DISTINCT, DISTINCTROW
        {"select top 2 faktura from f_vyfa order by faktura desc", {{"X-7"}, {"2024002"}}},
        {"select distinct farada from f_vyfa order by farada", {{"P"}, {"V"}}},
        {"select distinctrow faktura from f_vyfa where inter=3", {{"X-7"}}},
        // True / False are -1 / 0
        {"select faktura from f_vyfa where archiv=true", {{"2024002"}}},
        {"select archiv, pocet>1 from f_vyfa order by inter", {{"0", "0"}, {"-1", "-1"}, {"0", "-1"}}},
        {"select count(*) from f_vyfa where not archiv", {{"2"}}},
        // Currency: + - * rounded to four places, / not
        {"select count(*) from f_vyfa where Kc-ZalohaKc-Zaplaceno>0", {{"2"}}},
        {"select Kc-ZalohaKc-Zaplaceno from f_vyfa where inter=1", {{"0"}}},
        {"select 100/kc from f_vyfa where inter=3", {{QString::number(100 / 17.36, 'g', 15)}}},
        {"select 7/2, 7\\2, 7 mod 2", {{"3.5", "3", "1"}}},
        // aggregates, group by, having, union, subqueries
        {"select farada, sum(kc) from f_vyfa group by farada having count(*)>1", {{"V", "2359.05"}}},
        {"select max(val(faktura)) as mr from f_vyfa where val(faktura)<=2024001", {{"2024001"}}},
        {"select faktura from f_vyfa where inter in (select inter from f_vyfa where archiv) ", {{"2024002"}}},
        {"select faktura from f_vyfa a where not exists (select * from f_vyfa b where b.kc > a.kc)", {{"2024001"}}},
        {"select farada as r from f_vyfa where inter=3 union select 'Z' from f_vyfa order by r", {{"P"}, {"Z"}}},
        {"select IIf(date() < dsplat Or (date() >= dsplat And Kc-zalohakc-Zaplaceno=0 And duhraz<dsplat), 0, "
         "IIf(Kc-zalohakc-Zaplaceno > 0, date()-dsplat, duhraz-dsplat)) from f_vyfa order by inter",
         {{"15"}, {QString::number(QDate(2024, 2, 29).daysTo(QDate(2026, 12, 16)))},
          {QString::number(QDate(2023, 12, 31).daysTo(QDate(2026, 12, 16)))}}},
        {"select faktura from f_vyfa where (format(DSplat, \"yyyymmdd\") <= '20240229') and farada='V'", {{"2024002"}}},
        {"select distinct farada from f_vyfa where farada<>'' union select ico from f_vyfa where ico like 'x*' order by farada",
         {{"P"}, {"V"}, {"xyz"}}},
        // a compound ordered by a text column of its first select: the Czech order ("ch"
        // after "h"), and EXCEPT drops what the second select has, letter case aside
        {"select faktura from f_vyfa where inter=3 union select 'ch1' from f_vyfa union select 'i1' from f_vyfa "
         "union select 'h1' from f_vyfa order by faktura",
         {{"h1"}, {"ch1"}, {"i1"}, {"X-7"}}},
        {"select ico from f_vyfa where ico is not null except select 'abc' from f_vyfa order by 1", {{"xyz"}}},
        {"select a.faktura from f_vyfa a, f_vyfa b where a.inter=b.inter and b.ico='abc'", {{"2024001"}}},
        {"select [faktura] from [F_VyfA] where [Inter]=3", {{"X-7"}}},
        {"select faktura from f_vyfa where inter = '2'", {{"2024002"}}},
        {"select x.f from (select faktura as f, kc from f_vyfa where kc > 50) as x order by x.f", {{"2024001"}, {"2024002"}}},
        {"select -2^2, 2+3*4 & 'x', not 1=2", {{"-4", "14x", "-1"}}},
        {"select 'it''s', \"a\"\"b\", \"'\", ''", {{"it's", "a\"b", "'", ""}}},
        {"select f_vyfa.faktura from f_vyfa left outer join f_vyfa c on (f_vyfa.inter=c.inter+1) where c.inter is null",
         {{"2024001"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(j.run(QString::fromUtf8(c.sql)), c.rows);
    }
}

// Statements Jet gives a meaning that plain SQLite would change: a join's field names,
// INSERT ... SELECT by name, ORDER BY a result name, TOP in a union, DISTINCTROW, a date
// met with a text, Yes/No never Null, UPDATE over a join.
struct JetMeaningTest : JetSqlTest {
    void SetUp() override
    {
        JetSqlTest::SetUp();
        j.run(QStringLiteral("CREATE TABLE F_Organ (ICO VarChar(12), Nazev VarChar(40), Inter Long, CONSTRAINT PK_Organ PRIMARY KEY (ICO))"));
        j.run(QStringLiteral("insert into f_organ (ico, nazev, inter) values ('ABC', 'Alfa', 7)"));
        j.run(QStringLiteral("insert into f_organ (ico, nazev, inter) values ('xyz', 'Xena', 8)"));
        j.run(QStringLiteral("CREATE TABLE Platby (Inter Long, Radek Long, Castka Currency)"));
        for (const char *row : {"1, 1, 10", "1, 2, 20", "2, 1, 5"})
            j.run(QStringLiteral("insert into platby (inter, radek, castka) values (%1)").arg(QLatin1String(row)));
    }
    QStringList names(const QString &sql)
    {
        j.run(sql);
        QStringList n;
        for (const ColumnInfo &c : j.last.resultColumns)
            n << c.name;
        return n;
    }
};

TEST_F(JetMeaningTest, ResultNamesOfAJoinCarryTheTableOnlyWhereTheyClash)
{
    EXPECT_EQ(names(QStringLiteral("select a.*, b.nazev from f_vyfa a inner join f_organ b on a.ico=b.ico")).mid(0, 4),
              (QStringList{"Inter", "FaRada", "Faktura", "Ico"}));
    const QStringList all = names(QStringLiteral("select * from f_vyfa a inner join f_organ b on a.ico=b.ico"));
    EXPECT_TRUE(all.contains("a.Inter") && all.contains("b.Inter") && all.contains("a.Ico") && all.contains("b.ICO")
                && all.contains("Nazev") && all.contains("Faktura"))
        << all.join(',').toStdString();
    EXPECT_EQ(names(QStringLiteral("select '' as ico, * from f_organ")), (QStringList{"ico", "f_organ.ICO", "Nazev", "Inter"}));
}

// Names that SQLite needs quoted ('"' doubled in a name, "'" in a text), and accented
// names written in another case: found, and told apart in a join's result names.
TEST_F(JetMeaningTest, NamesWithQuotesAndAccentedLettersInAnyCase)
{
    j.run(QStringLiteral("CREATE TABLE Sklad ([Množství] Long, [Cena \"A\"] Currency, [O'Neil] VarChar(3))"));
    j.run(QStringLiteral("CREATE TABLE Prijem ([MNOŽSTVÍ] Long, Pozn VarChar(5))"));
    j.run(QStringLiteral("insert into sklad ([MNOŽSTVÍ], [cena \"a\"], [o'neil]) values (2, 10.5, 'abc')"));
    j.run(QStringLiteral("insert into prijem (množství, pozn) values (2, 'p')"));
    EXPECT_EQ(j.run(QStringLiteral("select množství, [CENA \"a\"] * 2, [o'NEIL] from sklad where MNOŽSTVÍ = 2")),
              (Rows{{"2", "21", "abc"}}));
    j.run(QStringLiteral("update sklad set [cena \"a\"] = [cena \"a\"] + 1, [O'Neil] = 'xy' where množství > 0"));
    EXPECT_EQ(j.run(QStringLiteral("select avg([Cena \"A\"]), [o'neil] from sklad group by [o'neil]")), (Rows{{"11.5", "xy"}}));
    // the conversion in SQL, which reports the failure, names the column as a text
    EXPECT_EQ(j.error(QStringLiteral("insert into sklad ([o'neil]) values ('abcd')")), jeterr::FieldTooSmall);
    EXPECT_EQ(names(QStringLiteral("select * from sklad s inner join prijem p on s.množství = p.MNOŽSTVÍ")),
              (QStringList{"s.Množství", "Cena \"A\"", "O'Neil", "p.MNOŽSTVÍ", "Pozn"}));
}

TEST_F(JetMeaningTest, RowsAsJetGivesThem)
{
    struct Case { const char *sql; Rows rows; };
    const Case cases[] = {
        // ORDER BY a result column's name or alias before the tables' columns
        {"select b.nazev as n, a.ico from f_vyfa a inner join f_organ b on a.ico=b.ico order by ico desc", {{"Xena", "xyz"}, {"Alfa", "ABC"}}},
        {"select f_organ.nazev, f_vyfa.faktura, f_vyfa.ico from f_vyfa, f_organ where f_vyfa.ico=f_organ.ico order by ico, faktura",
         {{"Alfa", "2024001", "ABC"}, {"Xena", "2024002", "xyz"}}},
        // TOP belongs to its own part of a union
        {"select top 1 faktura from f_vyfa where farada='V' union all select top 1 faktura from f_vyfa where farada='P' order by faktura",
         {{"2024001"}, {"X-7"}}},
        {"select faktura from f_vyfa where inter=3 union select top 1 faktura from f_vyfa where farada='V'", {{"2024001"}, {"X-7"}}},
        // DISTINCTROW over a join: each invoice once, however many payments it has
        {"select distinctrow a.faktura from f_vyfa a inner join platby p on a.inter=p.inter order by a.faktura", {{"2024001"}, {"2024002"}}},
        {"select distinctrow a.faktura, p.castka from f_vyfa a inner join platby p on a.inter=p.inter where a.inter=1 order by p.castka",
         {{"2024001", "10"}, {"2024001", "20"}}},
        // a date column met with a text reads the text as a date
        {"select faktura from f_vyfa where dsplat < '01.01.2024'", {{"X-7"}}},
        {"select faktura from f_vyfa where '1.3.2024' <= dsplat", {{"2024001"}}},
        {"select faktura from f_vyfa where dsplat between '1.1.2024' and '29.2.2024'", {{"2024002"}}},
        {"select faktura from f_vyfa where faktura < '2024002'", {{"2024001"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(j.run(QString::fromUtf8(c.sql)), c.rows);
    }
    EXPECT_EQ(j.error(QStringLiteral("select faktura from f_vyfa where dsplat < 'abc'")), jeterr::TypeMismatch);
}

TEST_F(JetMeaningTest, InsertSelectFillsTheFieldsOfTheSameName)
{
    j.run(QStringLiteral("CREATE TABLE tmp_c (Faktura VarChar(20), Kc Currency, Ico VarChar(12), Poznamka VarChar(10))"));
    j.run(QStringLiteral("insert into tmp_c (faktura, kc, ico, poznamka) values ('T1', 5.25, 'q', 'p')"));
    j.run(QStringLiteral("insert into f_vyfa select faktura, kc, ico, poznamka as pozn from tmp_c"));
    EXPECT_EQ(j.run(QStringLiteral("select kc, ico, pozn, farada, archiv, inter from f_vyfa where faktura='T1'")),
              (Rows{{"5.25", "q", "p", "NULL", "0", "4"}}));
    // with a column list, by position
    j.run(QStringLiteral("insert into f_vyfa (faktura, pozn) select ico, faktura from tmp_c"));
    EXPECT_EQ(j.value(QStringLiteral("select pozn from f_vyfa where faktura='q'")), "T1");
    EXPECT_EQ(j.error(QStringLiteral("insert into f_vyfa select faktura, poznamka from tmp_c")), jeterr::UnknownInsertField);
    EXPECT_EQ(j.error(QStringLiteral("insert into f_vyfa select faktura, ico as faktura from tmp_c")), jeterr::DuplicateOutput);
}

TEST_F(JetMeaningTest, InsertSelectStoresWhatTheTargetColumnStores)
{
    // As SQLite holds them: an older file's Yes/No Null and values another type changes.
    j.raw(QStringLiteral("CREATE TABLE Z (Id Long INT, Kod Varchar(8), Pozn Memo TEXT, Kc Currency REAL, "
                         "Hotovo Bit INT, Pocet Double REAL)"));
    j.raw(QStringLiteral("INSERT INTO Z VALUES (1, 'dlouhý k', 'poznámka', 12.3456, NULL, 2.5)"));
    j.run(QStringLiteral("CREATE TABLE Stejna (Id Long, Kod Varchar(8), Pozn Memo, Kc Currency, Hotovo Bit, Pocet Double)"));
    j.run(QStringLiteral("CREATE TABLE Jina (Id Double, Kod Varchar(20), Pozn Varchar(20), Kc Long, Hotovo Long, Pocet Long)"));
    j.run(QStringLiteral("CREATE TABLE Kratsi (Kod Varchar(4))"));
    j.run(QStringLiteral("insert into stejna select * from z"));
    j.run(QStringLiteral("insert into jina select * from z"));
    const QString row = QStringLiteral("select typeof(Id), Id, Kod, Pozn, typeof(Kc), Kc, coalesce(Hotovo, 'NULL'), typeof(Pocet), "
                                       "Pocet from %1");
    EXPECT_EQ(j.raw(row.arg(QStringLiteral("Stejna"))),
              (Rows{{"integer", "1", "dlouhý k", "poznámka", "real", "12.3456", "0", "real", "2.5"}}));
    EXPECT_EQ(j.raw(row.arg(QStringLiteral("Jina"))),
              (Rows{{"real", "1", "dlouhý k", "poznámka", "integer", "12", "NULL", "integer", "2"}}));
    EXPECT_EQ(j.error(QStringLiteral("insert into kratsi select kod from z")), jeterr::FieldTooSmall);
}

TEST_F(JetMeaningTest, AYesNoFieldIsNeverNull)
{
    // a table of an older file, declared without a default
    j.raw(QStringLiteral("CREATE TABLE Stare (Id Long INT, Hotovo Bit INT)"));
    j.run(QStringLiteral("insert into stare (id) values (1)"));
    j.run(QStringLiteral("insert into stare (id, hotovo) values (2, Null)"));
    j.run(QStringLiteral("insert into stare (id, hotovo) values (3, true)"));
    j.run(QStringLiteral("update stare set hotovo = Null where id = 3"));
    j.run(QStringLiteral("insert into stare select id + 10 as id from stare"));
    j.run(QStringLiteral("insert into f_vyfa (faktura) values ('B1')"));
    j.run(QStringLiteral("alter table f_organ add column Aktivni Bit"));
    EXPECT_EQ(j.run(QStringLiteral("select id, hotovo from stare order by id")),
              (Rows{{"1", "0"}, {"2", "0"}, {"3", "0"}, {"11", "0"}, {"12", "0"}, {"13", "0"}}));
    EXPECT_EQ(j.value(QStringLiteral("select archiv from f_vyfa where faktura='B1'")), "0");
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from f_organ where aktivni = 0")), "2");
}

TEST_F(JetMeaningTest, UpdateOverAJoinIsRefusedWhereItsMeaningIsNotOne)
{
    EXPECT_EQ(j.error(QStringLiteral("update f_vyfa a inner join f_organ b on a.ico=b.ico set inter = 5")), jeterr::AmbiguousField);
    // two payments of invoice 1 give two different amounts
    EXPECT_EQ(j.error(QStringLiteral("update f_vyfa a inner join platby p on a.inter=p.inter set a.zaplaceno = p.castka")),
              jeterr::NotUpdatableQuery);
    EXPECT_EQ(j.value(QStringLiteral("select sum(zaplaceno) from f_vyfa")), "1871.79");
    // one row each, or the same value from each
    j.run(QStringLiteral("update f_vyfa a inner join platby p on a.inter=p.inter set a.zaplaceno = p.castka where p.radek=2"));
    j.run(QStringLiteral("update f_vyfa a inner join platby p on a.inter=p.inter set a.archiv = true, a.pozn = 'placeno'"));
    EXPECT_EQ(j.run(QStringLiteral("select inter, zaplaceno, archiv, pozn from f_vyfa order by inter")),
              (Rows{{"1", "20", "-1", "placeno"}, {"2", "30", "-1", "placeno"}, {"3", "0", "0", ""}}));
}

TEST_F(JetSqlTest, DateArithmeticWithToday)
{
    // date() reads the clock seam
    EXPECT_EQ(j.value(QStringLiteral("select date()")), today());
    EXPECT_EQ(j.value(QStringLiteral("select date()-dsplat from f_vyfa where inter=1")),
              QString::number(oleDateFromDate(services.now.date()) - oleDateFromDate(QDate(2024, 3, 5)), 'g', 15));
}

TEST_F(JetSqlTest, SelectIntoKeepsTypes)
{
    j.run(QStringLiteral("Select * Into tmp1 from f_vyfa where farada='V'"));
    EXPECT_EQ(j.last.kind, StatementKind::SelectInto);
    const TableInfo *t = j.schema.findTable(QStringLiteral("TMP1"));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->columns.size(), 13u);
    EXPECT_EQ(t->column(QStringLiteral("Kc"))->type, JetType::Currency);
    EXPECT_EQ(t->column(QStringLiteral("Faktura"))->size, 20);
    EXPECT_EQ(t->column(QStringLiteral("DSplat"))->type, JetType::Date);
    EXPECT_EQ(t->column(QStringLiteral("Archiv"))->type, JetType::Boolean);
    EXPECT_EQ(t->column(QStringLiteral("Inter"))->type, JetType::Long);
    EXPECT_FALSE(t->column(QStringLiteral("Inter"))->counter);
    EXPECT_EQ(j.run(QStringLiteral("select count(*), sum(kc) from tmp1")), (Rows{{"2", "2359.05"}}));

    j.run(QStringLiteral("select distinct farada, val(faktura) as n, faktura & '' as t into tmp2 from f_vyfa"));
    const TableInfo *t2 = j.schema.findTable(QStringLiteral("tmp2"));
    ASSERT_TRUE(t2);
    EXPECT_EQ(t2->column(QStringLiteral("n"))->type, JetType::Double);
    EXPECT_EQ(t2->column(QStringLiteral("t"))->type, JetType::Text);
    // an existing target is refused
    EXPECT_EQ(j.error(QStringLiteral("select * into tmp1 from f_vyfa")), jeterr::TableExists);
}

TEST_F(JetSqlTest, UpdateWithInnerJoinAndDeleteStar)
{
    j.run(QStringLiteral("CREATE TABLE Platby (Inter Integer, Castka Currency, CONSTRAINT PK_Platby PRIMARY KEY (Inter))"));
    j.run(QStringLiteral("insert into platby values (2, 70)"));
    j.run(QStringLiteral("UPDATE f_vyfa a INNER JOIN platby p ON a.inter = p.inter SET a.Zaplaceno = a.zaplaceno + p.castka, "
                         "duhraz = #4/1/2024# WHERE p.castka > 0"));
    EXPECT_EQ(j.run(QStringLiteral("select inter, zaplaceno, duhraz from f_vyfa where duhraz >= #4/1/2024#")),
              (Rows{{"2", "100", QString::number(oleDateFromDate(QDate(2024, 4, 1)))}}));
    j.run(QStringLiteral("Update f_vyfa set archiv=true where inter in (select inter from platby)"));
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from f_vyfa where archiv")), "1");
    j.run(QStringLiteral("delete * from f_vyfa where ico='ABC'"));
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from f_vyfa")), "2");
    j.run(QStringLiteral("Delete From f_vyfa"));
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from f_vyfa")), "0");
}

TEST_F(JetSqlTest, StoredValuesFollowTheColumnType)
{
    // an empty text into Currency / Byte becomes Null, into a Yes/No field No, and the row is kept
    j.run(QStringLiteral("insert into f_vyfa (faktura, kc, mnozstvi, archiv) values ('E', '', '', '')"));
    EXPECT_EQ(j.run(QStringLiteral("select kc, mnozstvi, archiv from f_vyfa where faktura='E'")), (Rows{{"NULL", "NULL", "0"}}));
    // numbers in texts, texts in numbers
    j.run(QStringLiteral("update f_vyfa set kc='12,5', pozn=0012, ico=1.5 where faktura='E'"));
    EXPECT_EQ(j.run(QStringLiteral("select kc, pozn, ico from f_vyfa where faktura='E'")), (Rows{{"12.5", "12", "1,5"}}));
    j.run(QStringLiteral("update f_vyfa set pozn='0012', kc=1.23456 where faktura='E'"));
    EXPECT_EQ(j.run(QStringLiteral("select pozn, kc from f_vyfa where faktura='E'")), (Rows{{"0012", "1.2346"}}));
    // too long a text and a number out of range fail the statement
    EXPECT_EQ(j.error(QStringLiteral("insert into f_vyfa (farada) values ('12345678901')")), jeterr::FieldTooSmall);
    EXPECT_EQ(j.error(QStringLiteral("update f_vyfa set farada = faktura & 'abcdefghij'")), jeterr::FieldTooSmall);
    EXPECT_EQ(j.error(QStringLiteral("insert into f_vyfa (mnozstvi) values (256)")), jeterr::NumericOverflow);
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from f_vyfa")), "4");
    // INSERT ... SELECT converts too
    j.run(QStringLiteral("CREATE TABLE Kopie (Cislo VarChar(20), Castka Currency, Den Date)"));
    j.run(QStringLiteral("insert into kopie (cislo, castka, den) select faktura, kc * 1.00005, dsplat from f_vyfa where inter=1"));
    EXPECT_EQ(j.run(QStringLiteral("select cislo, den from kopie")),
              (Rows{{"2024001", QString::number(oleDateFromDate(QDate(2024, 3, 5)))}}));
    EXPECT_EQ(j.value(QStringLiteral("select castka from kopie")), "2259.163");
    j.run(QStringLiteral("insert into kopie (cislo, castka) select farada, sum(kc) from f_vyfa where farada <> '' group by farada order by farada"));
    EXPECT_EQ(j.run(QStringLiteral("select cislo, castka from kopie where den is null order by cislo")),
              (Rows{{"P", "17.36"}, {"V", "2359.05"}}));
}

TEST_F(JetSqlTest, CounterAndKeys)
{
    EXPECT_EQ(j.run(QStringLiteral("select inter from f_vyfa order by inter")), (Rows{{"1"}, {"2"}, {"3"}}));
    j.run(QStringLiteral("delete from f_vyfa where inter=2"));
    j.run(QStringLiteral("insert into f_vyfa (faktura) values ('N')"));
    EXPECT_EQ(j.value(QStringLiteral("select inter from f_vyfa where faktura='N'")), "4");
    // a Jet Integer key is no row number: it refuses a Null
    j.run(QStringLiteral("create table K (Id Integer, Nazev Text(5), constraint pk_k primary key (id))"));
    EXPECT_NE(j.error(QStringLiteral("insert into k (nazev) values ('a')")), 0);
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from k")), "0");
    // text keys compare without regard to case
    j.run(QStringLiteral("create table O (Ico VarChar(12) CONSTRAINT pk_o PRIMARY KEY, Nazev VarChar(50))"));
    j.run(QStringLiteral("insert into o values ('abc', 'A')"));
    EXPECT_NE(j.error(QStringLiteral("insert into o values ('ABC', 'B')")), 0);
    EXPECT_EQ(j.value(QStringLiteral("select nazev from o where ico='ABC'")), "A");
}

TEST_F(JetSqlTest, DateShapedTextMeetsItsColumn)
{
    const QString lit1 = dateShapedLiteral(QStringLiteral("01.02.2024"), QDate(2024, 2, 1));
    const QString lit2 = dateShapedLiteral(QStringLiteral("31.02.2024"), QDate(2024, 3, 2));
    j.run(QStringLiteral("insert into f_vyfa (faktura, dsplat) values (%1, %1)").arg(lit1));
    j.run(QStringLiteral("insert into f_vyfa (faktura, dsplat) values (%1, %1)").arg(lit2));
    EXPECT_EQ(j.run(QStringLiteral("select faktura, dsplat from f_vyfa where inter>3 order by inter")),
              (Rows{{"01.02.2024", QString::number(oleDateFromDate(QDate(2024, 2, 1)))},
                    {"31.02.2024", QString::number(oleDateFromDate(QDate(2024, 3, 2)))}}));
    // comparison on either side, update set, in lists
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from f_vyfa where faktura=%1 and %1=dsplat").arg(lit2)), "1");
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from f_vyfa where faktura in (%1, %2)").arg(lit1, lit2)), "2");
    j.run(QStringLiteral("update f_vyfa set ico=%1, duhraz=%1 where faktura=%1").arg(lit1));
    EXPECT_EQ(j.run(QStringLiteral("select ico, duhraz-dsplat from f_vyfa where faktura='01.02.2024'")), (Rows{{"01.02.2024", "0"}}));
    // meeting no column it is the date
    EXPECT_EQ(j.value(QStringLiteral("select %1").arg(lit2)), QString::number(oleDateFromDate(QDate(2024, 3, 2))));
    // the same shape with other values reuses the cache and still fills the right form
    j.run(QStringLiteral("insert into f_vyfa (faktura, dsplat) values (%1, %1)")
              .arg(dateShapedLiteral(QStringLiteral("05.06.2024"), QDate(2024, 6, 5))));
    EXPECT_EQ(j.value(QStringLiteral("select format(dsplat, 'dd.mm.yyyy') from f_vyfa where faktura='05.06.2024'")), "05.06.2024");
}

TEST_F(JetSqlTest, CzechCollationInComparisonsAndOrder)
{
    j.run(QStringLiteral("create table N (Nazev VarChar(20))"));
    for (const char *n : {"chata", "hrad", "Cihla", "čára", "Ž", "zima", "a 1", "a1", "ab", "1", "A"})
        j.run(QStringLiteral("insert into n values ('%1')").arg(QString::fromUtf8(n)));
    QStringList order;
    for (const QStringList &r : j.run(QStringLiteral("select nazev from n order by nazev")))
        order << r[0];
    const QStringList expected = {"1", "A", "a 1", "a1", "ab", "Cihla", QString::fromUtf8("čára"), "hrad", "chata", "zima",
                                  QString::fromUtf8("Ž")};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from n where nazev = 'CHATA'")), "1");
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from n where nazev = 'cara'")), "0");  // accents count
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from n where nazev like 'Č*'")), "1");
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from n where nazev > 'h' and nazev < 'i'")), "2");
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from f_vyfa where Ico = 'abc'")), "1");
    EXPECT_EQ(j.value(QStringLiteral("select min(nazev) from n where nazev <> '1'")), "A");
}

TEST_F(JetSqlTest, UnknownSqlAndNamesFailWithJetErrors)
{
    struct Case { const char *sql; int error; };
    const Case cases[] = {
        {"select * form f_vyfa", jeterr::SyntaxErrorInStatement},
        {"select faktura from f_vyfa where (kc > 1", jeterr::SyntaxError},
        {"select faktura from f_vyfa where kc >", jeterr::SyntaxError},
        {"select 'abc from f_vyfa", jeterr::SyntaxError},
        {"select * from f_vyfa; drop table f_vyfa", jeterr::SyntaxErrorInStatement},
        {"transform sum(kc) select farada from f_vyfa pivot ico", jeterr::SyntaxErrorInStatement},
        {"select top 10 percent * from f_vyfa", jeterr::SyntaxErrorInStatement},
        {"select * from nothere", jeterr::MissingInputTable},
        {"delete from nothere", jeterr::MissingInputTable},
        {"insert into nothere (a) values (1)", jeterr::MissingOutputTable},
        {"drop table nothere", jeterr::NoSuchTable},
        {"select nosuch from f_vyfa", jeterr::TooFewParameters},
        {"select x.faktura from f_vyfa", jeterr::TooFewParameters},
        {"update f_vyfa set nosuch=1", jeterr::TooFewParameters},
        {"insert into f_vyfa (faktura, nosuch) values (1, 2)", jeterr::TooFewParameters},
        {"insert into f_vyfa (faktura) values (1, 2)", jeterr::ValuesCount},
        {"insert into f_vyfa (faktura, Faktura) values (1, 2)", jeterr::DuplicateOutput},
        {"select inter from f_vyfa a, f_vyfa b", jeterr::AmbiguousField},
        {"select faktura from f_vyfa union select faktura, kc from f_vyfa", jeterr::UnionColumns},
        {"select nosuchfunction(kc) from f_vyfa", jeterr::UndefinedFunction},
        {"select * from f_vyfa where dsplat > #2/30/2024#", jeterr::SyntaxError},
        {"create table f_vyfa (a int)", jeterr::TableExists},
        {"create table t (a Blob2)", jeterr::FieldDefinition},
        {"select mid(faktura, 0) from f_vyfa", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(j.error(QString::fromUtf8(c.sql)), c.error);
    }
    // nothing ran changed
    EXPECT_EQ(j.value(QStringLiteral("select count(*) from f_vyfa")), "3");
}

TEST_F(JetSqlTest, DdlStatements)
{
    j.run(QStringLiteral("Create table tmp_PC1 (Stanice char(30))"));
    j.run(QStringLiteral("Insert into tmp_PC1 (Stanice) values ('PC1')"));
    EXPECT_EQ(j.value(QStringLiteral("select stanice from TMP_pc1")), "PC1");
    j.run(QStringLiteral("alter table tmp_pc1 add column Pocet Long"));
    j.run(QStringLiteral("alter table tmp_pc1 add Cislo Counter"));
    EXPECT_EQ(j.run(QStringLiteral("select * from tmp_pc1")), (Rows{{"PC1", "NULL", "1"}}));
    j.run(QStringLiteral("insert into tmp_pc1 (stanice) values ('PC2')"));
    EXPECT_EQ(j.value(QStringLiteral("select cislo from tmp_pc1 where stanice='pc2'")), "2");
    EXPECT_EQ(j.error(QStringLiteral("alter table tmp_pc1 add Pocet Long")), jeterr::FieldExists);
    j.run(QStringLiteral("alter table tmp_pc1 drop column Pocet"));
    EXPECT_EQ(j.schema.findTable(QStringLiteral("tmp_pc1"))->columns.size(), 2u);
    // an index named like a table does not collide
    j.run(QStringLiteral("create unique index tmp_pc1 on tmp_pc1 (stanice)"));
    EXPECT_NE(j.error(QStringLiteral("insert into tmp_pc1 (stanice) values ('pc1')")), 0);
    j.run(QStringLiteral("drop index tmp_pc1 on tmp_pc1"));
    j.run(QStringLiteral("Drop table tmp_PC1"));
    EXPECT_EQ(j.last.kind, StatementKind::DropTable);
    EXPECT_EQ(j.last.targetTable, "tmp_PC1");
    EXPECT_EQ(j.error(QStringLiteral("drop table tmp_pc1")), jeterr::NoSuchTable);
    // the declared types are the catalog
    const TableInfo *t = j.schema.findTable(QStringLiteral("f_vyfa"));
    EXPECT_EQ(t->column(QStringLiteral("Kc"))->declared, "Currency REAL");
    EXPECT_EQ(t->column(QStringLiteral("Pocet"))->declared, "Integer INT");
    EXPECT_EQ(t->column(QStringLiteral("Faktura"))->declared, "VarChar(20)");
    EXPECT_TRUE(t->column(QStringLiteral("Inter"))->counter);
}

TEST_F(JetSqlTest, PartialIndexServesAQueryThatWritesItsCondition)
{
    j.run(QStringLiteral("create table Sarze (Ident VarChar(20), Radek Long, ZasobaMJ Float, CONSTRAINT PK_Sarze PRIMARY KEY (Ident, Radek))"));
    j.run(QStringLiteral("create index Zasoba on Sarze (Ident, Radek) where ZasobaMJ > 0"));
    EXPECT_EQ(j.raw(QStringLiteral("select partial from pragma_index_list('Sarze') where origin = 'c'")), (Rows{{"1"}}));
    for (int i = 1; i <= 6; ++i)
        j.run(QStringLiteral("insert into Sarze (Ident, Radek, ZasobaMJ) values ('A', %1, %2)").arg(i).arg(i % 3));
    // The zero reaches SQLite as text, so the planner proves the index's condition.
    const QString lots = QStringLiteral("select top 2 Radek from Sarze where Ident = 'a' and ZasobaMJ > 0 order by Radek");
    EXPECT_EQ(j.run(lots), (Rows{{"1"}, {"2"}}));
    QString plan;
    for (const QStringList &row : j.raw(QStringLiteral("EXPLAIN QUERY PLAN ") + j.last.parts[0].sql))
        plan += row.join(QLatin1Char(' '));
    EXPECT_TRUE(plan.contains(QLatin1String("Sarze__Zasoba"))) << plan.toStdString();
    // Another number is another shape, bound as ever.
    EXPECT_EQ(j.run(QStringLiteral("select top 2 Radek from Sarze where Ident = 'a' and ZasobaMJ > 1 order by Radek")), (Rows{{"2"}, {"5"}}));
    EXPECT_EQ(j.run(lots), (Rows{{"1"}, {"2"}}));
    // A condition with a text SQLite cannot take without binding is refused, not changed.
    EXPECT_NE(j.error(QStringLiteral("create index Jmeno on Sarze (Radek) where Ident = 'A'")), 0);
}

TEST_F(JetSqlTest, ResultColumnTypesAndCache)
{
    j.run(QStringLiteral("select faktura, kc * 2, kc / 2, val(faktura), dsplat + 1, count(*) as n, iif(archiv, 'a', '') "
                         "from f_vyfa group by faktura, kc, dsplat, archiv"));
    const auto &c = j.last.resultColumns;
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].type, JetType::Text);
    EXPECT_EQ(c[0].name, "Faktura");
    EXPECT_EQ(c[1].type, JetType::Currency);
    EXPECT_EQ(c[1].name, "Expr1000");
    EXPECT_EQ(c[2].type, JetType::Double);
    EXPECT_EQ(c[3].type, JetType::Double);
    EXPECT_EQ(c[4].type, JetType::Date);
    EXPECT_EQ(c[5].type, JetType::Long);
    EXPECT_EQ(c[5].name, "n");
    EXPECT_EQ(c[6].type, JetType::Text);
    // same shape, other literals: the cached rewrite with the new values
    const auto a = rewriteJetSql(QStringLiteral("select faktura from f_vyfa where kc > 10 and ico = 'a'"), j.schema);
    const auto b = rewriteJetSql(QStringLiteral("select faktura from f_vyfa where kc > 20 and ico = 'b'"), j.schema);
    EXPECT_EQ(a.parts[0].sql, b.parts[0].sql);
    EXPECT_EQ(b.parts[0].params, (std::vector<Variant>{Variant(20), Variant("b")}));
    // a star after a column of the same name reports its own qualified
    j.run(QStringLiteral("select '' as ico, * from f_vyfa where inter=1"));
    EXPECT_EQ(j.last.resultColumns[0].name, "ico");
    EXPECT_EQ(j.last.resultColumns[4].name, "f_vyfa.Ico");
    // a whole and a fractional number are different shapes: the result types differ
    j.run(QStringLiteral("select pocet * 2 from f_vyfa"));
    EXPECT_EQ(j.last.resultColumns[0].type, JetType::Long);
    j.run(QStringLiteral("select pocet * 2.5 from f_vyfa"));
    EXPECT_EQ(j.last.resultColumns[0].type, JetType::Double);
    // a changed table makes a new rewrite
    j.run(QStringLiteral("create table Z (A Long)"));
    EXPECT_EQ(j.run(QStringLiteral("select a from z where a > 1")).size(), 0u);
    j.run(QStringLiteral("drop table z"));
    j.run(QStringLiteral("create table Z (B Long)"));
    EXPECT_EQ(j.error(QStringLiteral("select a from z where a > 2")), jeterr::TooFewParameters);
}

TEST(JetSqlSchemas, UnqualifiedNamesGoToTheDefaultSchema)
{
    JetDb j;
    j.run(QStringLiteral("create table T (A Long)"));
    j.raw(QStringLiteral("ATTACH ':memory:' AS aux"));
    j.schema.setDb(j.db, QStringLiteral("aux"));
    j.run(QStringLiteral("create table T (Id Counter, Nazev VarChar(10), constraint pk primary key (id))"));
    EXPECT_EQ(j.last.targetSchema, "aux");
    j.run(QStringLiteral("insert into t (nazev) values ('a')"));
    j.run(QStringLiteral("insert into t (nazev) values ('b')"));
    j.run(QStringLiteral("create index Nazev on t (nazev)"));
    EXPECT_EQ(j.run(QStringLiteral("select id, nazev from t order by id")), (Rows{{"1", "a"}, {"2", "b"}}));
    j.run(QStringLiteral("select * into t2 from t"));
    EXPECT_EQ(j.raw(QStringLiteral("select count(*) from aux.t2")), (Rows{{"2"}}));
    j.run(QStringLiteral("drop index nazev on t"));
    j.run(QStringLiteral("drop table t"));
    // the main file's table of the same name is untouched
    EXPECT_EQ(j.raw(QStringLiteral("select name from main.sqlite_master where type='table' and name not like 'sqlite%'")), (Rows{{"T"}}));
}

// Whole numbers of up to 18 ASCII digits, and up to 15 with a point, are read by the lexer
// itself: the same values (and the same shapes) as the general reading of a number text gives.
TEST(JetSqlLexer, NumbersReadAsTheGeneralReadingReadsThem)
{
    const char16_t *texts[] = {u"0", u"7", u"007", u"2147483647", u"2147483648", u"4294967296", u"999999999999999999",
                               u"1234567890123456789", u"99999999999999999999", u"1.5", u".25", u"3e2", u"12E-1",
                               u"1001.50", u"0.1", u"2.675", u"1.", u"0.000000000000001", u"123456789012.345",
                               u"1234567890123.456", u"0.30000000000000004", u"999999999999999.", u"1.1e1",
                               u"\u0661\u0662", u"1\u0662", u"\uFF11"};
    for (const char16_t *t : texts) {
        const QString text = QString::fromUtf16(t);
        SCOPED_TRACE(text.toStdString());
        Variant expected;
        bool ok = false;
        const qlonglong whole = text.toLongLong(&ok);
        if (ok && whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max())
            expected = Variant(int(whole));
        else if (const double d = text.toDouble(&ok); ok)
            expected = Variant(d);
        jetsql::Lexed lexed;
        try {
            jetsql::lex(QStringLiteral("a=") + text, lexed);
        } catch (const DbError &) {
            EXPECT_FALSE(ok) << "refused a number the general reading reads";
            continue;
        }
        ASSERT_TRUE(ok) << "read a number the general reading refuses";
        ASSERT_EQ(lexed.literals.size(), 1u);
        EXPECT_EQ(lexed.literals[0].value.type(), expected.type());
        EXPECT_EQ(lexed.literals[0].value, expected);
        QString shape = QStringLiteral(" a =\x01") + QChar(u'0' + int(jetsql::Tok::Number) + (expected.type() == VarType::Double ? 16 : 0));
        if (expected.type() == VarType::Long && expected.rawInt() == 0)
            shape += QLatin1Char('z');
        EXPECT_EQ(lexed.shape, shape);
    }
}

void expectSameShapeAndLiterals(const jetsql::Lexed &got, const jetsql::Lexed &expected)
{
    EXPECT_EQ(got.shape, expected.shape);
    ASSERT_EQ(got.literals.size(), expected.literals.size());
    for (size_t i = 0; i < expected.literals.size(); ++i) {
        EXPECT_EQ(got.literals[i].kind, expected.literals[i].kind);
        EXPECT_EQ(got.literals[i].value, expected.literals[i].value);
        EXPECT_EQ(got.literals[i].text, expected.literals[i].text);
    }
}

// A known statement is found by the shape and literals of the lexing without tokens:
// they must be those of the whole lexing, literal for literal.
TEST(JetSqlLexer, ShapeWithoutTokensIsTheWholeLexingsShape)
{
    const char16_t *const statements[] = {
        u"insert into [F ObjB] (Inter, Pozn, Kc) values (1, 'a''b', 12.5)",
        u"update `t` set d=#!1/31/2024!'31.01.2024'#, e=#2024-02-01#, n=0, x=1e3 where k<>'Žluť' and m>=-3",
        u"select a!b, [c] from t where s = \"x\"\"y\" and v <= .5;",
    };
    for (const char16_t *text : statements) {
        const QString sql = QString::fromUtf16(text);
        SCOPED_TRACE(sql.toStdString());
        jetsql::Lexed whole, shape;
        jetsql::lex(sql, whole);
        jetsql::lexShape(sql, shape);
        EXPECT_TRUE(shape.tokens.empty());
        expectSameShapeAndLiterals(shape, whole);
    }
}

// A reading without tokens goes on from the statement read before it where both begin
// alike: each statement of a run must read as it reads alone, also where the first
// difference falls inside or right after a token, and after a statement that failed.
TEST(JetSqlLexer, ShapeAfterAnotherStatementIsItsOwn)
{
    const char16_t *const run[] = {
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,1,'a',2.50)",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2,'a',2.50)",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2,'a',2.50)",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2,'a',2.5e3)",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2,'a''b',2)",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2,'a''b',2)x",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2,'a",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2,'a')",
        u"insert into F_ObjB (Inter, Radek, PoznX) values (1,2,'a')",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,20,'a')",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2.,'a')",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2,#1/2/2024#)",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2,#!1/2/2024!'02.01.2024'#)",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2,#!1/2/2024!'03.01.2024'#)",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2",
        u"insert",
        u"insert into F_ObjB (Inter, Radek, Pozn) values (1,2,'a')",
    };
    jetsql::Lexed reused;
    for (const char16_t *text : run) {
        const QString sql = QString::fromUtf16(text);
        SCOPED_TRACE(sql.toStdString());
        jetsql::Lexed alone;
        bool fails = false;
        try {
            jetsql::lexShape(sql, alone);
        } catch (const DbError &) {
            fails = true;
        }
        if (fails) {
            EXPECT_THROW(jetsql::lexShape(sql, reused), DbError);
            continue;
        }
        jetsql::lexShape(sql, reused);
        expectSameShapeAndLiterals(reused, alone);
    }
}

// ASCII characters are classed by a table of the lexer's own: every character must split
// a statement as QChar's classes split it.
TEST(JetSqlLexer, CharactersClassedAsQCharClassesThem)
{
    jetsql::Lexed lexed;
    const auto tokens = [&](const QString &sql) {
        QStringList out;
        try {
            jetsql::lex(sql, lexed);
        } catch (const DbError &) {
            return QStringList{QStringLiteral("<error>")};
        }
        for (const jetsql::Token &t : lexed.tokens)
            if (t.kind == jetsql::Tok::Ident)
                out << t.text.toString();
            else if (t.kind != jetsql::Tok::End)
                out << QStringLiteral("<other>");
        return out;
    };
    for (char32_t u = 0; u < 0x3100; ++u) {
        if (QChar::isSurrogate(u))
            continue;
        const QChar c(u);
        const QString inside = QStringLiteral("x") + c + QStringLiteral("y");
        const bool part = c.isLetterOrNumber() || c == QLatin1Char('_');
        const bool space = c.isSpace();
        const QStringList split = tokens(inside);
        EXPECT_EQ(split == QStringList{inside}, part) << int(u);
        EXPECT_EQ(split == (QStringList{QStringLiteral("x"), QStringLiteral("y")}), space) << int(u);
        const QString first = c + QStringLiteral("y");
        EXPECT_EQ(tokens(first) == QStringList{first}, c.isLetter() || c == QLatin1Char('_')) << int(u);
    }
}

} // namespace
