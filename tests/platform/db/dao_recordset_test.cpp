#include "dao_test_support.h"

#include "platform/core/services.h"
#include "platform/db/dao_recordset_impl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <functional>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include <sched.h>

using namespace daotest;

namespace {

const QStringList kFirms{
    QStringLiteral("CREATE TABLE Firmy (Id Long, Nazev VarChar(20), Castka Currency, CONSTRAINT Firmy_PK PRIMARY KEY (Id))"),
    QStringLiteral("INSERT INTO Firmy (Id, Nazev, Castka) VALUES (1, 'Alfa', 10)"),
    QStringLiteral("INSERT INTO Firmy (Id, Nazev, Castka) VALUES (2, 'Beta', 20)"),
    QStringLiteral("INSERT INTO Firmy (Id, Nazev, Castka) VALUES (3, 'Gama', 30)"),
};

class RecordsetTest : public DaoTest {
protected:
    void SetUp() override { createFile(path(), kFirms); }
};

TEST_F(RecordsetTest, NavigationAndCounts)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    for (const int type : {int(dbOpenDynaset), int(dbOpenSnapshot)}) {
        SCOPED_TRACE(type);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Firmy ORDER BY Id"), type);
        EXPECT_FALSE(rs->BOF());
        EXPECT_FALSE(rs->EOF());
        // A dynaset counts the rows reached, as DAO does; a snapshot knows them all.
        EXPECT_EQ(rs->RecordCount(), type == dbOpenDynaset ? 1 : 3);
        EXPECT_EQ(rs->AbsolutePosition(), 0);
        rs->MoveLast();
        EXPECT_EQ(rs->RecordCount(), 3);
        EXPECT_EQ(rs->AbsolutePosition(), 2);
        EXPECT_EQ(rs->Fields(QStringLiteral("nazev")).Value().toString(), QStringLiteral("Gama"));
        rs->MoveNext();
        EXPECT_TRUE(rs->EOF());
        EXPECT_EQ(rs->AbsolutePosition(), -1);
        EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), jeterr::NoCurrentRecord);
        EXPECT_EQ(errorOf([&] { rs->Fields(0).Value(); }), jeterr::NoCurrentRecord);
        rs->setAbsolutePosition(1);
        EXPECT_EQ(rs->Fields(0).Value().toInt64(), 2);
        rs->Move(-5);
        EXPECT_TRUE(rs->BOF());
        rs->MoveFirst();
        EXPECT_EQ(rs->Fields(QStringLiteral("Id")).Value().type(), VarType::Long);
        EXPECT_EQ(rs->Fields(2).Type(), JetType::Currency);
        EXPECT_EQ(rs->Fields(2).Value(), Variant(Currency::fromDouble(10)));
        EXPECT_EQ(errorOf([&] { rs->Fields(QStringLiteral("Nic")); }), jeterr::ItemNotFound);
    }
    auto empty = db->OpenRecordset(QStringLiteral("SELECT * FROM Firmy WHERE Id > 99"));
    EXPECT_TRUE(empty->BOF());
    EXPECT_TRUE(empty->EOF());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { empty->MoveFirst(); }), jeterr::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { db->OpenRecordset(QStringLiteral("Nikde")); }), jeterr::MissingInputTable);
}

TEST_F(RecordsetTest, ATextThatIsNotValidUtf16IsSearchedAsAnyOther)
{
    // A lone surrogate pasted into a search box: no match, not a missing table.
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    const QString lone(QChar(0xD800));
    for (const QString &sql : {QStringLiteral("SELECT * FROM Firmy WHERE Nazev LIKE '*") + lone + QStringLiteral("*'"),
                               QStringLiteral(" SELECT * FROM Firmy WHERE Nazev = '") + lone + QStringLiteral("'"),
                               QStringLiteral("SELECT * FROM Firmy WHERE Nazev LIKE '") + lone + QStringLiteral("lfa'")}) {
        auto rs = db->OpenRecordset(sql, dbOpenSnapshot);
        EXPECT_TRUE(rs->EOF());
    }
    auto all = db->OpenRecordset(QStringLiteral("select * from Firmy where Nazev <> '") + lone + QStringLiteral("'"), dbOpenSnapshot);
    all->MoveLast();
    EXPECT_EQ(all->RecordCount(), 3);
    EXPECT_EQ(errorOf([&] { db->OpenRecordset(QStringLiteral("SELECTED")); }), jeterr::MissingInputTable);
}

TEST_F(RecordsetTest, UpdateWritesOnlyTheAssignedFields)
{
    auto wsA = Workspace::create();
    auto a = wsA->OpenDatabase(path());
    auto wsB = Workspace::create();
    auto b = wsB->OpenDatabase(path());

    auto rs = a->OpenRecordset(QStringLiteral("SELECT * FROM Firmy WHERE Id = 2"));
    rs->setLockEdits(false);
    rs->Edit();
    rs->Fields(QStringLiteral("Nazev")) = Variant("Beta nová");
    b->Execute(QStringLiteral("UPDATE Firmy SET Castka = 99 WHERE Id = 2"), dbFailOnError);
    rs->Update();
    EXPECT_EQ(peek(path(), QStringLiteral("SELECT printf('%s/%g', Nazev, Castka) FROM Firmy WHERE Id=2")), QStringLiteral("Beta nová/99"));
    // The edited row is read again: the other station's amount shows.
    EXPECT_EQ(rs->Fields(QStringLiteral("Castka")).Value(), Variant(Currency::fromDouble(99)));

    // Writes are refused where they have no meaning.
    EXPECT_EQ(errorOf([&] { rs->Update(); }), jeterr::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs->Fields(1) = Variant("x"); }), jeterr::UpdateWithoutEdit);
    rs->Edit();
    EXPECT_EQ(errorOf([&] { rs->Fields(1) = Variant("příliš dlouhý text pro pole"); }), jeterr::FieldTooSmall);
    rs->CancelUpdate();
    auto snap = a->OpenRecordset(QStringLiteral("Firmy"), dbOpenSnapshot);
    EXPECT_EQ(errorOf([&] { snap->Edit(); }), jeterr::NotUpdatable);
}

TEST_F(RecordsetTest, DynasetRereadsRowsSnapshotKeepsThem)
{
    auto wsA = Workspace::create();
    auto a = wsA->OpenDatabase(path());
    auto wsB = Workspace::create();
    auto b = wsB->OpenDatabase(path());

    auto dyn = a->OpenRecordset(QStringLiteral("SELECT Id, Nazev FROM Firmy ORDER BY Id"), dbOpenDynaset);
    auto snap = a->OpenRecordset(QStringLiteral("SELECT Id, Nazev FROM Firmy ORDER BY Id"), dbOpenSnapshot);
    b->Execute(QStringLiteral("UPDATE Firmy SET Nazev = 'Beta 2' WHERE Id = 2"), dbFailOnError);
    b->Execute(QStringLiteral("DELETE FROM Firmy WHERE Id = 3"), dbFailOnError);

    const struct {
        long position;
        const char *dynaset;  // nullptr: the row is gone, 3167
        const char *snapshot;
    } rows[] = {{0, "Alfa", "Alfa"}, {1, "Beta 2", "Beta"}, {2, nullptr, "Gama"}};
    for (const auto &row : rows) {
        dyn->setAbsolutePosition(row.position);
        snap->setAbsolutePosition(row.position);
        if (row.dynaset)
            EXPECT_EQ(dyn->Fields(1).Value().toString(), QString::fromUtf8(row.dynaset));
        else
            EXPECT_EQ(errorOf([&] { dyn->Fields(1).Value(); }), jeterr::RecordDeleted);
        EXPECT_EQ(snap->Fields(1).Value().toString(), QString::fromUtf8(row.snapshot));
    }
    EXPECT_EQ(errorOf([&] { dyn->Edit(); }), jeterr::RecordDeleted);
    dyn->Requery();
    dyn->MoveLast();
    EXPECT_EQ(dyn->RecordCount(), 2);
}

// Rows are read several at a time; a change committed elsewhere, or made by this station
// in its open transaction, after that read still shows on the next row moved onto.
TEST_F(RecordsetTest, AChangeAfterTheDynasetReadAheadShowsOnTheNextRow)
{
    auto wsA = Workspace::create();
    auto a = wsA->OpenDatabase(path());
    auto wsB = Workspace::create();
    auto b = wsB->OpenDatabase(path());
    auto dyn = a->OpenRecordset(QStringLiteral("SELECT Id, Nazev FROM Firmy ORDER BY Id"), dbOpenDynaset);
    EXPECT_EQ(dyn->Fields(1).Value().toString(), QStringLiteral("Alfa"));
    b->Execute(QStringLiteral("UPDATE Firmy SET Nazev = 'Beta 2' WHERE Id = 2"), dbFailOnError);
    dyn->MoveNext();
    EXPECT_EQ(dyn->Fields(1).Value().toString(), QStringLiteral("Beta 2"));
    wsA->BeginTrans();
    a->Execute(QStringLiteral("UPDATE Firmy SET Nazev = 'Gama 3' WHERE Id = 3"), dbFailOnError);
    dyn->MoveNext();
    EXPECT_EQ(dyn->Fields(1).Value().toString(), QStringLiteral("Gama 3"));
    wsA->Rollback();
    dyn->MovePrevious();
    b->Execute(QStringLiteral("DELETE FROM Firmy WHERE Id = 3"), dbFailOnError);
    dyn->MoveNext();
    EXPECT_EQ(errorOf([&] { dyn->Fields(1).Value(); }), jeterr::RecordDeleted);
}

// SQLite gives a deleted last rowid to the next insert: the dynaset's row is the one it
// selected, by its key, never the newcomer.
TEST_F(RecordsetTest, ARowDeletedAndReplacedElsewhereIsGoneNotTheNewRow)
{
    auto wsA = Workspace::create();
    auto a = wsA->OpenDatabase(path());
    auto wsB = Workspace::create();
    auto b = wsB->OpenDatabase(path());
    const QString newRow = QStringLiteral("SELECT Nazev || '/' || Castka FROM Firmy WHERE Id=4");
    // What the dynaset does after station B replaced its row (the last one) with invoice 4.
    const std::function<void(Recordset &)> steps[] = {
        [](Recordset &rs) {
            rs.MoveFirst();  // the row is read again as it becomes current
            EXPECT_EQ(errorOf([&] { rs.Fields(1).Value(); }), jeterr::RecordDeleted);
        },
        [](Recordset &rs) { EXPECT_EQ(errorOf([&] { rs.Edit(); }), jeterr::RecordDeleted); },
        [](Recordset &rs) { EXPECT_EQ(errorOf([&] { rs.Delete(); }), jeterr::RecordDeleted); },
        [](Recordset &rs) {  // an edit begun before, without a lock
            rs.Fields(QStringLiteral("Nazev")) = Variant("Přepsáno");
            EXPECT_EQ(errorOf([&] { rs.Update(); }), jeterr::RecordDeleted);
        },
    };
    int n = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(n);
        auto rs = a->OpenRecordset(QStringLiteral("SELECT * FROM Firmy WHERE Id=3"), dbOpenDynaset);
        EXPECT_EQ(rs->Fields(1).Value().toString(), QStringLiteral("Gama"));
        if (n++ == 3) {
            rs->setLockEdits(false);
            rs->Edit();
        }
        b->Execute(QStringLiteral("DELETE FROM Firmy WHERE Id=3"), dbFailOnError);
        b->Execute(QStringLiteral("INSERT INTO Firmy (Id, Nazev, Castka) VALUES (4, 'Delta', 40)"), dbFailOnError);
        ASSERT_EQ(peek(path(), QStringLiteral("SELECT rowid FROM Firmy WHERE Id=4")), QStringLiteral("3"));  // the probe's premise
        step(*rs);
        EXPECT_EQ(peek(path(), newRow), QStringLiteral("Delta/40.0"));
        b->Execute(QStringLiteral("DELETE FROM Firmy WHERE Id=4"), dbFailOnError);
        b->Execute(QStringLiteral("INSERT INTO Firmy (Id, Nazev, Castka) VALUES (3, 'Gama', 30)"), dbFailOnError);
    }
    // A key changed by the dynaset itself is followed.
    auto rs = a->OpenRecordset(QStringLiteral("SELECT * FROM Firmy WHERE Id=2"), dbOpenDynaset);
    rs->Edit();
    rs->Fields(QStringLiteral("Id")) = Variant(20);
    rs->Update();
    EXPECT_EQ(rs->Fields(QStringLiteral("Nazev")).Value().toString(), QStringLiteral("Beta"));
    rs->Edit();
    rs->Fields(QStringLiteral("Nazev")) = Variant("Beta 20");
    rs->Update();
    EXPECT_EQ(peek(path(), QStringLiteral("SELECT Nazev FROM Firmy WHERE Id=20")), QStringLiteral("Beta 20"));
}

// A table without a key, as made by the stand-in and as an older file holds it (made
// before its rows were numbered; numbered as it opens): SQLite would give the deleted
// last row's rowid to the next insert, and the dynaset would show and write the newcomer.
TEST_F(RecordsetTest, AKeylessRowDeletedAndReplacedElsewhereIsGoneNotTheNewRow)
{
    const QString fresh = path(QStringLiteral("Nove.mdb")), older = path(QStringLiteral("Starsi.mdb"));
    QStringList rows;
    for (const char *row : {"'A', 1", "'B', 2", "'C', 3"})
        rows << QStringLiteral("INSERT INTO Rady (Rada, Cislo) VALUES (%1)").arg(QLatin1String(row));
    createFile(fresh, {QStringLiteral("CREATE TABLE Rady (Id Counter, Rada VarChar(10) NOT NULL, Cislo Long, CONSTRAINT Jedna UNIQUE (Rada))"),
                       QStringLiteral("CREATE INDEX Cislo ON Rady (Cislo)")});
    {
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(fresh);
        for (const QString &sql : rows)
            db->Execute(sql, dbFailOnError);
    }
    {
        sqlite3 *raw = nullptr;
        sqlite3_open(older.toUtf8().constData(), &raw);
        registerJetFunctions(raw);
        QStringList ddl{
            QStringLiteral("CREATE TABLE \"Rady\" (\"Id\" %1, \"Rada\" %2 COLLATE CZ NOT NULL, \"Cislo\" %3, UNIQUE (\"Rada\"))")
                .arg(sqliteDeclaredType(QStringLiteral("Counter")), sqliteDeclaredType(QStringLiteral("VarChar(10)")),
                     sqliteDeclaredType(QStringLiteral("Long"))),
            QStringLiteral("CREATE INDEX \"Rady__Cislo\" ON \"Rady\" (\"Cislo\")"),
            QStringLiteral("CREATE TRIGGER \"Rady__counter_Id\" AFTER INSERT ON \"Rady\" FOR EACH ROW WHEN NEW.\"Id\" IS NULL BEGIN UPDATE \"Rady\""
                           " SET \"Id\"=(SELECT coalesce(max(\"Id\"),0)+1 FROM \"Rady\") WHERE rowid=NEW.rowid; END"),
        };
        ddl += rows;
        for (const QString &sql : ddl)
            ASSERT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.toStdString();
        sqlite3_close(raw);
    }
    for (const QString &file : {fresh, older}) {
        SCOPED_TRACE(file.toStdString());
        auto wsA = Workspace::create();
        auto a = wsA->OpenDatabase(file);
        auto wsB = Workspace::create();
        auto b = wsB->OpenDatabase(file);
        auto rs = a->OpenRecordset(QStringLiteral("SELECT * FROM Rady ORDER BY Rada"), dbOpenDynaset);
        ASSERT_EQ(rs->fieldCount(), 3);  // the row number is no field
        EXPECT_EQ(rs->Fields(QStringLiteral("Rada")).Value().toString(), QStringLiteral("A"));

        b->Execute(QStringLiteral("DELETE FROM Rady WHERE Rada='C'"), dbFailOnError);
        b->Execute(QStringLiteral("INSERT INTO Rady (Rada, Cislo) VALUES ('D', 4)"), dbFailOnError);
        rs->MoveLast();
        EXPECT_EQ(errorOf([&] { rs->Fields(QStringLiteral("Rada")).Value(); }), jeterr::RecordDeleted);
        EXPECT_EQ(errorOf([&] { rs->Edit(); }), jeterr::RecordDeleted);
        EXPECT_EQ(errorOf([&] { rs->Delete(); }), jeterr::RecordDeleted);
        EXPECT_EQ(peek(file, QStringLiteral("SELECT Rada || Cislo FROM Rady WHERE Rada='D'")), QStringLiteral("D4"));

        // A row changed elsewhere after it was read is still the row: written as a keyed one.
        rs->MovePrevious();
        rs->setLockEdits(false);
        rs->Edit();
        rs->Fields(QStringLiteral("Cislo")) = Variant(21);
        b->Execute(QStringLiteral("UPDATE Rady SET Rada='B2' WHERE Rada='B'"), dbFailOnError);
        rs->Update();
        EXPECT_EQ(peek(file, QStringLiteral("SELECT group_concat(Rada || Cislo, ',') FROM (SELECT * FROM Rady ORDER BY Rada)")),
                  QStringLiteral("A1,B221,D4"));

        // The older file's table keeps its fields, index, key and numbering.
        const auto defs = a->TableDefs();
        ASSERT_EQ(defs.size(), 1u);
        QStringList names;
        for (const FieldDef &f : defs[0].fields)
            names << f.name;
        EXPECT_EQ(names, (QStringList{"Id", "Rada", "Cislo"}));
        EXPECT_EQ(errorOf([&] { b->Execute(QStringLiteral("INSERT INTO Rady (Rada) VALUES ('A')"), dbFailOnError); }), jeterr::DuplicateKey);
        b->Execute(QStringLiteral("INSERT INTO Rady (Rada) VALUES ('E')"), dbFailOnError);
        EXPECT_EQ(peek(file, QStringLiteral("SELECT Id FROM Rady WHERE Rada='E'")), QStringLiteral("4"));
        EXPECT_EQ(peek(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('Rady__Cislo', 'Rady__counter_Id')")),
                  QStringLiteral("2"));
    }
}

// A column's text that repeats from row to row is read as the row holds it, whatever
// was read before: forwards, backwards and by jumps, after an empty text or a Null, a
// text one byte apart, the same text in another column.
TEST_F(RecordsetTest, TextsRepeatedFromRowToRowReadAsEachRowHoldsThem)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    db->Execute(QStringLiteral("CREATE TABLE R (Id Long, A VarChar(10), B Memo, CONSTRAINT R_PK PRIMARY KEY (Id))"),
                dbFailOnError);
    const char *texts[] = {"'Kč'", "'Kč'", "'EUR'", "'Kč'", "''", "'Kč'", "Null", "'Kč '", "'kč'", "'Č'", "'Č'", "'Ča'", "''"};
    const int n = int(std::size(texts));
    for (int i = 0; i < n; ++i)
        db->Execute(QStringLiteral("INSERT INTO R VALUES (%1, %2, %3)")
                        .arg(i)
                        .arg(QString::fromUtf8(texts[i]), QString::fromUtf8(texts[(i + 1) % n])),
                    dbFailOnError);
    const QString sql = QStringLiteral("SELECT A, B, A & '' AS C, Id FROM R");
    // Each row on its own, read first in a recordset of its own.
    std::vector<std::vector<Variant>> alone;
    for (int i = 0; i < n; ++i) {
        auto one = db->OpenRecordset(sql + QStringLiteral(" WHERE Id = %1").arg(i), dbOpenSnapshot);
        std::vector<Variant> row;
        for (int c = 0; c < 3; ++c)
            row.push_back(one->Fields(c).Value());
        alone.push_back(row);
    }
    for (const int type : {int(dbOpenSnapshot), int(dbOpenDynaset)}) {
        SCOPED_TRACE(type);
        auto rs = db->OpenRecordset(sql + QStringLiteral(" ORDER BY Id"), type);
        std::vector<int> order;
        for (int i = 0; i < n; ++i)
            order.push_back(i);
        for (int i = n - 1; i >= 0; --i)
            order.push_back(i);
        for (int i = 0; i < n; ++i)
            order.push_back((i * 5) % n);
        for (const int i : order) {
            rs->setAbsolutePosition(i);
            for (int c = 0; c < 3; ++c) {
                const Variant v = rs->Fields(c).Value();
                ASSERT_EQ(v.type(), alone[size_t(i)][size_t(c)].type()) << i << "," << c;
                ASSERT_EQ(v, alone[size_t(i)][size_t(c)]) << i << "," << c;
                ASSERT_EQ(v.toString().isNull(), alone[size_t(i)][size_t(c)].toString().isNull()) << i << "," << c;
            }
        }
    }
}

// A column whose texts keep differing for a long run, then repeat, and a Null: each row
// still reads as it holds them.
TEST_F(RecordsetTest, TextsAfterALongRunOfDistinctOnesReadAsEachRowHoldsThem)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    db->Execute(QStringLiteral("CREATE TABLE R (Id Long, A VarChar(10), CONSTRAINT R_PK PRIMARY KEY (Id))"), dbFailOnError);
    std::vector<Variant> expected;
    for (int i = 0; i < 200; ++i)
        expected.push_back(Variant(QStringLiteral("O%1").arg(i)));
    for (const Variant &v : {Variant(QStringLiteral("Kč")), Variant(QStringLiteral("Kč")), Variant::null(),
                             Variant(QStringLiteral("Kč")), Variant(QStringLiteral("O199"))})
        expected.push_back(v);
    ws->BeginTrans();
    for (size_t i = 0; i < expected.size(); ++i)
        db->Execute(QStringLiteral("INSERT INTO R VALUES (%1, %2)")
                        .arg(i)
                        .arg(expected[i].isNull() ? QStringLiteral("Null") : QLatin1Char('\'') + expected[i].toString() + QLatin1Char('\'')),
                    dbFailOnError);
    ws->CommitTrans();
    for (const int type : {int(dbOpenSnapshot), int(dbOpenDynaset)}) {
        SCOPED_TRACE(type);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT A FROM R ORDER BY Id"), type);
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < expected.size(); ++i) {
                rs->setAbsolutePosition(long(i));
                const Variant v = rs->Fields(0).Value();
                ASSERT_EQ(v, expected[i]) << i;
            }
    }
}

TEST_F(RecordsetTest, AddNewAndDelete)
{
    createFile(path(QStringLiteral("C.mdb")),
               {QStringLiteral("CREATE TABLE Doklady (Cislo Counter, Text VarChar(10))")});
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path(QStringLiteral("C.mdb")));
    auto rs = db->OpenRecordset(QStringLiteral("Doklady"));
    for (const char *t : {"a", "b", "c"}) {
        rs->AddNew();
        rs->Fields(QStringLiteral("Text")) = Variant(t);
        rs->Update();
    }
    EXPECT_EQ(peek(db->Name(), QStringLiteral("SELECT group_concat(Cislo || Text, ',') FROM Doklady")), QStringLiteral("1a,2b,3c"));
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->MoveFirst();
    rs->Delete();
    EXPECT_EQ(errorOf([&] { rs->Fields(0).Value(); }), jeterr::RecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(QStringLiteral("Text")).Value().toString(), QStringLiteral("b"));
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(QStringLiteral("Text")).Value().toString(), QStringLiteral("b"));
    EXPECT_EQ(count(db->Name(), QStringLiteral("Doklady")), 2);
}

// Rows added one after another with other fields each, into a keyless table: each
// writes only its own fields, and every new row can be edited at once.
TEST_F(RecordsetTest, AddNewRowsWithChangingFields)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    db->Execute(QStringLiteral("CREATE TABLE Radky (A Long, B VarChar(10), C Bit)"), dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("Radky"));
    const struct {
        std::vector<std::pair<const char *, Variant>> fields;
    } rows[] = {{{{"A", Variant(1)}, {"B", Variant("x")}}},
                {{{"A", Variant(2)}, {"B", Variant("y")}}},
                {{{"B", Variant("z")}}},
                {{{"C", Variant(true)}, {"A", Variant(4)}}},
                {{{"A", Variant(5)}, {"B", Variant("v")}}}};
    for (const auto &r : rows) {
        rs->AddNew();
        for (const auto &[name, value] : r.fields)
            rs->Fields(QString::fromLatin1(name)) = value;
        rs->Update();
    }
    EXPECT_EQ(peek(db->Name(), QStringLiteral("SELECT group_concat(ifnull(A,'-') || ifnull(B,'-') || C, ',') FROM Radky")),
              QStringLiteral("1x0,2y0,-z0,4--1,5v0"));
    rs->MoveLast();
    rs->Edit();
    rs->Fields(QStringLiteral("B")) = Variant("w");
    rs->Update();
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields(QStringLiteral("A")).Value().toInt64(), 4);
    EXPECT_EQ(peek(db->Name(), QStringLiteral("SELECT B FROM Radky WHERE A=5")), QStringLiteral("w"));
}

// Rows appended by one prepared insert are stored as a recordset's fields store them: a
// Counter not named numbered, a Yes/No not named False, a text into a number converted;
// a text too long fails its row alone, the rows belong to the open transaction, and an
// unknown table or field is refused at once.
TEST_F(RecordsetTest, RowsAppendedAreStoredAsARecordsetStoresThem)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    db->Execute(QStringLiteral("CREATE TABLE Radky (N Counter, A Long, B VarChar(3), C Bit, K Currency)"), dbFailOnError);
    RowAppender rows(*db, QStringLiteral("radky"), {QStringLiteral("K"), QStringLiteral("b"), QStringLiteral("A")});
    rows.append({Variant(platform::Currency::fromDouble(1.5)), Variant("x"), Variant(QStringLiteral("12"))});
    rows.append({Variant::null(), Variant("yy"), Variant(2)});
    EXPECT_EQ(errorOf([&] { rows.append({Variant(1), Variant("long"), Variant(3)}); }), jeterr::FieldTooSmall);
    EXPECT_EQ(errorOf([&] { rows.append({Variant(1)}); }), jeterr::InvalidArgument);
    ws->BeginTrans();
    rows.append({Variant(4), Variant("z"), Variant(4)});
    ws->Rollback();
    rows.append({Variant(5), Variant("v"), Variant(5)});
    EXPECT_EQ(peek(db->Name(), QStringLiteral("SELECT group_concat(N || ':' || A || B || C || ifnull(K, '-'), ',') FROM Radky")),
              QStringLiteral("1:12x01.5,2:2yy0-,3:5v05.0"));
    EXPECT_EQ(errorOf([&] { RowAppender(*db, QStringLiteral("Nic"), {QStringLiteral("A")}); }), jeterr::MissingInputTable);
    EXPECT_EQ(errorOf([&] { RowAppender(*db, QStringLiteral("Radky"), {QStringLiteral("Z")}); }), jeterr::ItemNotFound);
}

TEST_F(RecordsetTest, WhichQueriesGiveAnUpdatableDynaset)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    db->Execute(QStringLiteral("CREATE TABLE Mesta (Id Long, Mesto VarChar(20))"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Mesta (Id, Mesto) VALUES (1, 'Brno')"), dbFailOnError);
    const struct {
        const char *sql;
        bool updatable;
        const char *first;  // the first row's Nazev
    } cases[] = {
        {"SELECT Nazev, 0 - Id AS M FROM Firmy ORDER BY 2", true, "Gama"},
        {"SELECT * FROM Firmy WHERE Castka = (SELECT max(Castka) FROM Firmy)", true, "Gama"},
        {"SELECT TOP 2 f.Nazev FROM Firmy AS f WHERE f.Id > 1 ORDER BY f.Id DESC", true, "Gama"},
        {"SELECT Firmy.Nazev FROM Firmy LEFT JOIN Mesta ON Firmy.Id = Mesta.Id AND Mesta.Mesto = 'Brno' ORDER BY Firmy.Nazev", false, "Alfa"},
        {"SELECT DISTINCT Nazev FROM Firmy ORDER BY Nazev", false, "Alfa"},
        {"SELECT Nazev, count(*) AS N FROM Firmy GROUP BY Nazev", false, "Alfa"},
        {"SELECT Firmy.Nazev, Mesta.Mesto FROM Firmy INNER JOIN Mesta ON Firmy.Id = Mesta.Id", false, "Alfa"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        auto rs = db->OpenRecordset(QString::fromUtf8(c.sql), dbOpenDynaset);
        EXPECT_EQ(rs->Fields(QStringLiteral("Nazev")).Value().toString(), QString::fromUtf8(c.first));
        EXPECT_EQ(errorOf([&] { rs->Edit(); }), c.updatable ? 0 : jeterr::NotUpdatable);
        if (c.updatable) {
            rs->Fields(QStringLiteral("Nazev")) = Variant("Omega");
            rs->Update();
            EXPECT_EQ(rs->Fields(QStringLiteral("Nazev")).Value().toString(), QStringLiteral("Omega"));
            db->Execute(QStringLiteral("UPDATE Firmy SET Nazev = 'Gama' WHERE Id = 3"), dbFailOnError);
        }
    }
}

// Fields by name without regard to case, accented ones too, each read from its own
// column of the row however the table's columns and expressions stand in the result;
// the dynaset writes an accented column as any other.
TEST_F(RecordsetTest, FieldsByNameAmongExpressionsAndAccentedColumns)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    db->Execute(QStringLiteral("CREATE TABLE Zbozi (Kód VarChar(10), Název VarChar(20), Id Long, Částka Currency, "
                               "CONSTRAINT Zbozi_PK PRIMARY KEY (Id))"),
                dbFailOnError);
    for (const char *row : {"'A1', 'Šroub', 1, 10", "'B2', 'Matice', 2, 20.5", "'C3', 'Podložka', 3, 30"})
        db->Execute(QStringLiteral("INSERT INTO Zbozi (Kód, Název, Id, Částka) VALUES (%1)").arg(QString::fromUtf8(row)), dbFailOnError);
    const QStringList asked{QStringLiteral("DESETKRAT"), QStringLiteral("NÁZEV"), QStringLiteral("částka"), QStringLiteral("kód")};
    const std::vector<std::vector<Variant>> rows{
        {Variant(10), Variant("Šroub"), Variant(Currency::fromDouble(10)), Variant("A1")},
        {Variant(20), Variant("Matice"), Variant(Currency::fromDouble(20.5)), Variant("B2")},
        {Variant(30), Variant("Podložka"), Variant(Currency::fromDouble(30)), Variant("C3")},
    };
    for (const int type : {int(dbOpenDynaset), int(dbOpenSnapshot)}) {
        SCOPED_TRACE(type);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Id * 10 AS Desetkrat, název, Částka, Kód FROM Zbozi ORDER BY Id"), type);
        ASSERT_EQ(rs->fieldCount(), 4);
        EXPECT_EQ(rs->Fields(3).Name(), QStringLiteral("Kód"));
        EXPECT_EQ(rs->Fields(2).Type(), JetType::Currency);
        for (size_t r = 0; r < rows.size(); ++r) {
            rs->setAbsolutePosition(long(r));
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(rs->Fields(asked[c]).Value().toString(), rows[r][size_t(c)].toString()) << r << "," << c;
                EXPECT_EQ(rs->Fields(c).Value().toString(), rows[r][size_t(c)].toString()) << r << "," << c;
            }
        }
        EXPECT_EQ(errorOf([&] { rs->Fields(QStringLiteral("Nazev")); }), jeterr::ItemNotFound);
    }
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Id * 10 AS Desetkrat, název, Částka, Kód FROM Zbozi ORDER BY Id"), dbOpenDynaset);
    rs->MoveNext();
    rs->Edit();
    rs->Fields(QStringLiteral("ČÁSTKA")) = Variant(99);
    rs->Fields(QStringLiteral("Název")) = Variant("Matka");
    rs->Update();
    EXPECT_EQ(peek(path(), QStringLiteral("SELECT printf('%s/%g', Název, Částka) FROM Zbozi WHERE Id=2")), QStringLiteral("Matka/99"));
}

TEST_F(RecordsetTest, DropTableWhileRecordsetsAreOpen)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    db->Execute(QStringLiteral("CREATE TABLE tmp_cisX (Kod VarChar(10))"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO tmp_cisX (Kod) VALUES ('A')"), dbFailOnError);
    auto dyn = db->OpenRecordset(QStringLiteral("tmp_cisX"), dbOpenDynaset);
    auto snap = db->OpenRecordset(QStringLiteral("SELECT * FROM tmp_cisX"), dbOpenSnapshot);
    dyn->Fields(0).Value();
    db->Execute(QStringLiteral("DROP TABLE tmp_cisX"), dbFailOnError);
    EXPECT_FALSE(db->tableExists(QStringLiteral("tmp_cisX")));
    EXPECT_EQ(snap->Fields(0).Value().toString(), QStringLiteral("A"));
}

} // namespace

namespace {

// ---- a list read in the background

// How many descriptors of this process are open on the file.
int openOn(const QString &file)
{
    std::error_code ec;
    const auto target = std::filesystem::canonical(QFile::encodeName(file).toStdString(), ec);
    int n = 0;
    for (const auto &fd : std::filesystem::directory_iterator("/proc/self/fd", ec))
        if (std::filesystem::read_symlink(fd.path(), ec) == target)
            ++n;
    return n;
}


class ListReadTest : public DaoTest {
protected:
    static constexpr int kRows = 3000;
    void SetUp() override
    {
        createFile(path(), {QStringLiteral("CREATE TABLE L (Id Long, Nazev VarChar(30), Castka Currency, Den DateTime, "
                                           "Plati YesNo, Kurz Double, Pozn VarChar(10), Popis Memo, CONSTRAINT L_PK PRIMARY KEY (Id))")});
        ws = Workspace::create();
        db = ws->OpenDatabase(path());
        ws->BeginTrans();
        // Few names: many rows share a sort key, and the first page's ties may come in another order.
        static const char *names[] = {"Čáp", "chata", "Hrad", "cibule", "Šíp", "Žába", "áda", "Adam"};
        // Memo texts: spaces kept at either end, an empty one, a long one, Null.
        static const char *memos[] = {"Null", "''", "'  okraje  '", "'řádek\r\ndruhý'", "'€ a ☃'"};
        for (int i = 1; i <= kRows; ++i)
            db->Execute(QStringLiteral("INSERT INTO L VALUES (%1, '%2', %3, #%4/15/2024#, %5, %6, %7, %8)")
                            .arg(i)
                            .arg(QString::fromUtf8(names[i % 8]))
                            .arg(i % 7 == 0 ? QStringLiteral("1.2345") : QString::number(i))
                            .arg(i % 12 + 1)
                            .arg(i % 2 ? QStringLiteral("True") : QStringLiteral("False"))
                            .arg(i / 3.0, 0, 'g', 17)
                            .arg(i % 5 == 0 ? QStringLiteral("Null") : QStringLiteral("'p%1 '").arg(i))
                            .arg(i % 97 == 0 ? QStringLiteral("'%1'").arg(QString(3000, QChar(0x17e)))
                                             : QString::fromUtf8(memos[i % 5])),
                        dbFailOnError);
        ws->CommitTrans();
    }
    // Every field of every row as values, from the current row on.
    static std::vector<std::vector<Variant>> all(Recordset &rs)
    {
        std::vector<std::vector<Variant>> out;
        for (; !rs.EOF(); rs.MoveNext()) {
            std::vector<Variant> row;
            for (int c = 0; c < rs.fieldCount(); ++c)
                row.push_back(rs.Fields(c).Value());
            out.push_back(row);
        }
        return out;
    }
    static void takeAll(Recordset &rs)
    {
        while (rs.arriving())
            rs.takeArrived(true);
    }
    std::shared_ptr<Workspace> ws;
    std::shared_ptr<Database> db;
};

// The page first, then exactly the rows and values the snapshot gives, Jet types and all.
TEST_F(ListReadTest, ThePageThenTheWholeResultAsTheSnapshotGivesIt)
{
    const QString sql = QStringLiteral("SELECT * FROM L ORDER BY Nazev, Castka DESC");
    auto snap = db->OpenRecordset(sql, dbOpenSnapshot);
    const auto expected = all(*snap);
    ASSERT_EQ(expected.size(), size_t(kRows));

    auto rs = db->OpenListRecordset(sql, 100);
    ASSERT_TRUE(rs->arriving());
    EXPECT_EQ(rs->RecordCount(), 100);
    EXPECT_EQ(rs->Fields(QStringLiteral("nazev")).Value().toString(), expected[0][1].toString());
    rs->Move(99);
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF());  // the page, until the rest is taken
    Recordset::Arrival first = Recordset::Arrival::None;
    while (rs->arriving() && first == Recordset::Arrival::None)
        first = rs->takeArrived(true);
    EXPECT_EQ(first, Recordset::Arrival::Restart);
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    takeAll(*rs);
    rs->MoveFirst();
    const auto got = all(*rs);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t r = 0; r < got.size(); ++r)
        for (size_t c = 0; c < got[r].size(); ++c) {
            ASSERT_EQ(got[r][c].type(), expected[r][c].type()) << r << "," << c;
            ASSERT_EQ(got[r][c], expected[r][c]) << r << "," << c;
        }
    EXPECT_EQ(rs->RecordCount(), kRows);
    EXPECT_EQ(rs->Fields(3).Type(), JetType::Date);
    EXPECT_EQ(rs->Fields(7).Type(), JetType::Memo);
}

// Statements the page does not shorten, and lists within a page or inside a transaction.
TEST_F(ListReadTest, PagesOfEveryShape)
{
    struct Case {
        const char *sql;
        long rows;
    } cases[] = {
        {"SELECT Id FROM L WHERE Id <= 40 ORDER BY Id DESC", 40},   // within the page: no second statement
        {"SELECT TOP 250 Id FROM L ORDER BY Id", 250},              // a limit of its own
        {"SELECT Id FROM L WHERE Id < 0", 0},
        {"SELECT Nazev, Count(*) AS N FROM L GROUP BY Nazev", 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        auto rs = db->OpenListRecordset(QString::fromLatin1(c.sql), 100);
        takeAll(*rs);
        auto snap = db->OpenRecordset(QString::fromLatin1(c.sql), dbOpenSnapshot);
        EXPECT_EQ(rs->RecordCount(), c.rows);
        rs->Requery();  // read again here, as a snapshot
        EXPECT_EQ(all(*rs), all(*snap));
    }
    // A transaction's own writes show in its lists.
    ws->BeginTrans();
    db->Execute(QStringLiteral("DELETE FROM L WHERE Id > 10"), dbFailOnError);
    auto inside = db->OpenListRecordset(QStringLiteral("SELECT Id FROM L"), 5);
    EXPECT_FALSE(inside->arriving());
    EXPECT_EQ(inside->RecordCount(), 10);
    ws->Rollback();
    EXPECT_EQ(errorOf([&] { db->OpenListRecordset(QStringLiteral("SELECT Nic FROM L"), 5); }), jeterr::TooFewParameters);
}

// A page statement of the caller's: its own bound values, its rows the page, the whole
// list then as ever; one the engine refuses or of other columns fails the open at once.
TEST_F(ListReadTest, APageStatementOfItsOwnReadsThePage)
{
    const QString sql = QStringLiteral("SELECT Id, Nazev FROM L WHERE Nazev <> 'x' ORDER BY Nazev DESC, Id");
    const QString page = QStringLiteral("SELECT Id, Nazev FROM L WHERE Id IN (SELECT TOP 60 Id FROM L WHERE Nazev <> 'x' "
                                        "AND Id > 0 ORDER BY Nazev DESC, Id) ORDER BY Nazev DESC, Id");
    auto snap = db->OpenRecordset(sql, dbOpenSnapshot);
    const auto expected = all(*snap);
    auto rs = db->OpenListRecordset(sql, 50, page);
    ASSERT_TRUE(rs->arriving());
    EXPECT_EQ(rs->RecordCount(), 50);
    std::vector<std::vector<Variant>> first = all(*rs);
    EXPECT_EQ(first, std::vector<std::vector<Variant>>(expected.begin(), expected.begin() + 50));
    takeAll(*rs);
    rs->MoveFirst();
    EXPECT_EQ(all(*rs), expected);

    // Rows of another order show it is the page statement's page that came first.
    auto other = db->OpenListRecordset(sql, 50, QStringLiteral("SELECT Id, Nazev FROM L ORDER BY Id"));
    EXPECT_EQ(other->Fields(0).Value().toInt64(), 1);
    takeAll(*other);
    other->MoveFirst();
    EXPECT_EQ(all(*other), expected);

    EXPECT_EQ(errorOf([&] { db->OpenListRecordset(sql, 50, QStringLiteral("SELECT Nic FROM L")); }),
              jeterr::TooFewParameters);
    EXPECT_EQ(errorOf([&] { db->OpenListRecordset(sql, 50, QStringLiteral("SELECT Id FROM L")); }),
              jeterr::SyntaxErrorInStatement);
}

// Takes what arrives until the read ends; the failures it raised.
int failuresOfTheTake(Recordset &rs)
{
    int failures = 0;
    while (rs.arriving()) {
        try {
            rs.takeArrived(true);
        } catch (const platform::VbError &) {
            ++failures;
        }
    }
    return failures;
}

// A failure past the first page comes from takeArrived, once; the rows stay readable.
TEST_F(ListReadTest, AFailurePastThePageIsRaisedByTheTake)
{
    db->Execute(QStringLiteral("UPDATE L SET Pozn = 'x' WHERE Id = 2500"), dbFailOnError);
    // No order: the page reads its first rows only and the failing row comes later.
    auto rs = db->OpenListRecordset(QStringLiteral("SELECT Id, Year(IIf(Pozn = 'x', Pozn, Den)) AS R FROM L"), 100);
    EXPECT_EQ(rs->RecordCount(), 100);
    EXPECT_EQ(failuresOfTheTake(*rs), 1);
    EXPECT_FALSE(rs->EOF());
    EXPECT_LT(rs->RecordCount(), kRows);
}

// The whole statement failing at its first row while its page is still being sorted:
// the page comes all the same and the failure from the take, whichever thread runs first.
TEST_F(ListReadTest, AFailureOfTheWholeBeforeThePageIsInStillGivesThePageFirst)
{
    db->Execute(QStringLiteral("UPDATE L SET Pozn = 'x' WHERE Id = 1"), dbFailOnError);
    const QString sql = QStringLiteral("SELECT Id, Year(IIf(Pozn = 'x', Pozn, Den)) AS R FROM L");
    const QString page = QStringLiteral("SELECT Id, Year(Den) AS R FROM L WHERE Id IN (SELECT TOP 50 Id FROM L WHERE Id > 1 "
                                        "ORDER BY Nazev DESC, Popis, Kurz) ORDER BY Nazev DESC, Popis, Kurz");
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<Recordset> rs;
        ASSERT_EQ(errorOf([&] { rs = db->OpenListRecordset(sql, 50, page); }), 0);
        EXPECT_EQ(rs->RecordCount(), 50);
        EXPECT_EQ(failuresOfTheTake(*rs), 1);
        EXPECT_EQ(rs->RecordCount(), 50) << "the page's rows stay";
    }
}

// The read is one short transaction of its own: another station's write waits for its end
// only, and the list is the file as it was when the read began.
TEST_F(ListReadTest, AnotherStationWritesOnceTheReadIsDone)
{
    auto other = Workspace::create();
    auto odb = other->OpenDatabase(path());
    auto rs = db->OpenListRecordset(QStringLiteral("SELECT Id, Nazev FROM L ORDER BY Nazev, Id"), 50);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(errorOf([&] {
                  other->BeginTrans();
                  odb->Execute(QStringLiteral("INSERT INTO L (Id, Nazev) VALUES (0, 'áda')"), dbFailOnError);
                  other->CommitTrans();
              }),
              0);
    EXPECT_LT(clock.elapsed(), 5000);
    takeAll(*rs);
    EXPECT_EQ(rs->RecordCount(), kRows);
    EXPECT_EQ(count(path(), QStringLiteral("L")), kRows + 1);
    // The main connection was never in the way either.
    db->Execute(QStringLiteral("DELETE FROM L WHERE Id = 0"), dbFailOnError);
}

// Each list reads the files as they are when its read begins, list after list: a commit
// of another station between two lists, a file put in the place of the one read before
// (as a restored copy is) and an attached file's rows.
TEST_F(ListReadTest, EachListReadsTheFilesAsTheyAreWhenItsReadBegins)
{
    const QString sql = QStringLiteral("SELECT Id, Nazev FROM L ORDER BY Nazev DESC, Id");
    auto rows = [&](Database &from, const QString &statement) {
        auto rs = from.OpenListRecordset(statement, 50);
        takeAll(*rs);
        return rs->RecordCount();
    };
    EXPECT_EQ(rows(*db, sql), kRows);
    {
        auto other = Workspace::create();
        auto odb = other->OpenDatabase(path());
        odb->Execute(QStringLiteral("INSERT INTO L (Id, Nazev) VALUES (0, 'áda')"), dbFailOnError);
    }
    EXPECT_EQ(rows(*db, sql), kRows + 1);

    db->Close();
    ws->Close();
    createFile(path(QStringLiteral("Copy.mdb")), {QStringLiteral("CREATE TABLE L (Id Long, Nazev VarChar(30))"),
                                                  QStringLiteral("INSERT INTO L VALUES (1, 'kopie')")});
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("Copy.mdb")), path()));
    ws = Workspace::create();
    db = ws->OpenDatabase(path());
    EXPECT_EQ(rows(*db, sql), 1);

    createFile(path(QStringLiteral("Archiv.mdb")), {QStringLiteral("CREATE TABLE A (Id Long)"),
                                                    QStringLiteral("INSERT INTO A VALUES (1)")});
    auto archive = ws->OpenDatabase(path(QStringLiteral("Archiv.mdb")));
    ASSERT_NE(archive->schemaName(), QStringLiteral("main"));
    const QString archived = QStringLiteral("SELECT Id FROM A ORDER BY Id");
    EXPECT_EQ(rows(*archive, archived), 1);
    {
        auto other = Workspace::create();
        auto odb = other->OpenDatabase(path(QStringLiteral("Archiv.mdb")));
        odb->Execute(QStringLiteral("INSERT INTO A VALUES (2)"), dbFailOnError);
    }
    EXPECT_EQ(rows(*archive, archived), 2);
    EXPECT_EQ(rows(*db, sql), 1);
    // A closed file is held by none of the station's readers.
    archive->Close();
    EXPECT_EQ(openOn(path(QStringLiteral("Archiv.mdb"))), 0);
    EXPECT_EQ(rows(*db, sql), 1);
    db->Close();
    ws->Close();
    EXPECT_EQ(openOn(path()), 0);
}

long threadsOfProcess() { return long(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

// The threads of the process, once those that ended have left the kernel's list (a
// joined thread can stay listed for a moment while the kernel finishes its exit).
long threadsOnceSettled(long expected)
{
    QElapsedTimer exited;
    exited.start();
    while (threadsOfProcess() != expected && exited.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return threadsOfProcess();
}

// Closing a list still being read stops its read; nothing arrives any more. The reads
// ran on the thread of the one kept connection, which ends as the file closes.
TEST_F(ListReadTest, ClosingStopsTheRead)
{
    const long before = threadsOfProcess();
    for (int i = 0; i < 3; ++i) {
        auto rs = db->OpenListRecordset(QStringLiteral("SELECT * FROM L ORDER BY Nazev DESC, Kurz"), 10);
        EXPECT_TRUE(rs->arriving());
        if (i == 1)
            rs->Close();
    }
    EXPECT_EQ(threadsOnceSettled(before + 1), before + 1);
    auto rs = db->OpenListRecordset(QStringLiteral("SELECT Id FROM L ORDER BY Nazev"), 10);
    rs->Requery();
    EXPECT_FALSE(rs->arriving());
    EXPECT_EQ(rs->RecordCount(), kRows);
    db->Close();
    EXPECT_EQ(threadsOnceSettled(before), before);
}

// Holds a list read's thread where the test says and lets it go on when told: at
// `holdAt` it waits for go() or for the read's stop. The points it passed, in order.
class ReadHold {
public:
    explicit ReadHold(ListReadPoint holdAt) : holdAt_(holdAt)
    {
        setListReadHook([this](ListReadPoint p) {
            std::unique_lock lock(m_);
            passed_.push_back(p);
            cv_.notify_all();
            // A stop is not told through the lock: looked at every millisecond.
            if (p == holdAt_)
                while (!cv_.wait_for(lock, std::chrono::milliseconds(1), [this] { return go_ || listReadStopped(); })) {
                }
        });
    }
    ~ReadHold() { setListReadHook(nullptr); }
    void go()
    {
        std::lock_guard lock(m_);
        go_ = true;
        cv_.notify_all();
    }
    // Waits until the read has passed the point.
    void reached(ListReadPoint p)
    {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return std::find(passed_.begin(), passed_.end(), p) != passed_.end(); });
    }
    std::vector<ListReadPoint> passed()
    {
        std::lock_guard lock(m_);
        return passed_;
    }

private:
    ListReadPoint holdAt_;
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<ListReadPoint> passed_;
    bool go_ = false;
};

// Held once its transaction holds the file: the page is there, nothing else arrives
// until the read goes on; then the whole list, the points passed in order.
TEST_F(ListReadTest, HeldBeforeItsRowsTheReadGivesThePageAlone)
{
    ReadHold hold(ListReadPoint::Held);
    auto rs = db->OpenListRecordset(QStringLiteral("SELECT Id FROM L ORDER BY Nazev, Id"), 100);
    hold.reached(ListReadPoint::Held);
    EXPECT_TRUE(rs->arriving());
    EXPECT_EQ(rs->takeArrived(false), Recordset::Arrival::None);
    EXPECT_EQ(rs->RecordCount(), 100);
    hold.go();
    EXPECT_EQ(rs->takeArrived(true), Recordset::Arrival::Restart);
    EXPECT_FALSE(rs->arriving());
    EXPECT_EQ(rs->RecordCount(), kRows);
    EXPECT_EQ(hold.passed(), (std::vector<ListReadPoint>{ListReadPoint::Opened, ListReadPoint::Held, ListReadPoint::Read}));
}

// The test thread's processors for the life of the object, as they were afterwards.
class Processors {
public:
    explicit Processors(const cpu_set_t &set)
    {
        sched_getaffinity(0, sizeof before_, &before_);
        set_ = sched_setaffinity(0, sizeof set, &set) == 0;
    }
    ~Processors() { sched_setaffinity(0, sizeof before_, &before_); }
    bool set() const { return set_; }

private:
    cpu_set_t before_;
    bool set_ = false;
};

// Confined to one processor the whole read waits for the page; with more it runs beside
// it. Either way the page, then exactly the snapshot's rows, and a read held before its
// rows gives the page alone and stops when closed. The reading thread starts under the
// processors of each case, as it does in a process started with them.
TEST_F(ListReadTest, OnOneProcessorOrManyThePageThenTheWholeList)
{
    cpu_set_t every;
    ASSERT_EQ(sched_getaffinity(0, sizeof every, &every), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &every)) {
            CPU_SET(c, &one);
            break;
        }
    const QString sql = QStringLiteral("SELECT * FROM L ORDER BY Nazev DESC, Kurz, Id");
    auto snap = db->OpenRecordset(sql, dbOpenSnapshot);
    const auto expected = all(*snap);
    snap->Close();
    for (const auto &[name, set] : {std::pair{"one processor", one}, std::pair{"every processor", every}}) {
        SCOPED_TRACE(name);
        Processors processors(set);
        ASSERT_TRUE(processors.set());
        db->Close();
        db = ws->OpenDatabase(path());
        for (int round = 0; round < 3; ++round) {
            auto rs = db->OpenListRecordset(sql, 100);
            EXPECT_EQ(rs->RecordCount(), 100);
            EXPECT_EQ(all(*rs), std::vector<std::vector<Variant>>(expected.begin(), expected.begin() + 100));
            takeAll(*rs);
            rs->MoveFirst();
            EXPECT_EQ(all(*rs), expected);
        }
        std::vector<ListReadPoint> passed;
        {
            ReadHold hold(ListReadPoint::Held);
            auto rs = db->OpenListRecordset(sql, 100);
            hold.reached(ListReadPoint::Held);
            EXPECT_EQ(rs->takeArrived(false), Recordset::Arrival::None);
            EXPECT_EQ(rs->RecordCount(), 100);
            rs->Close();
            passed = hold.passed();
        }
        EXPECT_EQ(passed, (std::vector<ListReadPoint>{ListReadPoint::Opened, ListReadPoint::Held}));
    }
}

// Closed, or given up for another list, while its thread is held: the read stops
// there and reads no row; the other list is read whole.
TEST_F(ListReadTest, ClosingOrANewListStopsAHeldRead)
{
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed);
        std::vector<ListReadPoint> passed;
        {
            ReadHold hold(ListReadPoint::Held);
            auto rs = db->OpenListRecordset(QStringLiteral("SELECT * FROM L ORDER BY Nazev DESC, Kurz"), 10);
            hold.reached(ListReadPoint::Held);
            if (closed)
                rs->Close();
            else
                rs.reset();
            passed = hold.passed();
        }
        EXPECT_EQ(passed, (std::vector<ListReadPoint>{ListReadPoint::Opened, ListReadPoint::Held}));
    }
    auto next = db->OpenListRecordset(QStringLiteral("SELECT Id FROM L ORDER BY Nazev DESC, Id"), 10);
    while (next->arriving())
        next->takeArrived(true);
    EXPECT_EQ(next->RecordCount(), kRows);
}

// Date(), Now() and Time() in a list's statement are the clock as it was when the list
// was opened, on its page and in its whole result alike: the reading thread never
// asks the clock, which the test moves while the read is held. The next list, read on
// the same connection, has the clock of its own opening.
TEST_F(ListReadTest, TheClockOfAListIsTakenWhenItOpens)
{
    struct Fixed : platform::Clock {
        explicit Fixed(QDateTime t) : at(std::move(t)) {}
        QDateTime now() override { return at; }
        QDateTime at;
    };
    auto kept = platform::setService(std::make_unique<Fixed>(QDateTime()));
    for (const QDateTime &opened : {QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)), QDateTime(QDate(2026, 3, 15), QTime(7, 5, 1))}) {
        SCOPED_TRACE(opened.toString().toStdString());
        platform::setService(std::make_unique<Fixed>(opened));
        ReadHold hold(ListReadPoint::Held);
        auto rs = db->OpenListRecordset(QStringLiteral("SELECT Id, Date() AS D, Now() AS N, Time() AS T FROM L ORDER BY Nazev, Id"), 20);
        hold.reached(ListReadPoint::Held);
        platform::setService(std::make_unique<Fixed>(QDateTime(QDate(2027, 1, 2), QTime(23, 0, 0))));
        hold.go();
        const auto check = [&](long rows) {
            ASSERT_EQ(rs->RecordCount(), rows);
            for (rs->MoveFirst(); !rs->EOF(); rs->MoveNext()) {
                ASSERT_EQ(rs->Fields(1).Value().toDate(), opened.date());
                ASSERT_EQ(rs->Fields(2).Value().toDateTime(), opened);
                ASSERT_EQ(rs->Fields(3).Value().toDateTime().time(), opened.time());
            }
        };
        check(20);
        while (rs->arriving())
            rs->takeArrived(true);
        check(kRows);
    }
    platform::setService(std::move(kept));
}
// The station's reading connection stays open from list to list and is the same one the
// next read takes; each read still finds what another process committed before it
// began. Two lists read at once have a connection each. Closing the file closes them
// all: nothing of the station holds it, and it can be taken for itself.
TEST_F(ListReadTest, TheReadingConnectionStaysOpenBetweenReadsAndSeesEveryCommitBeforeEach)
{
    const QString sql = QStringLiteral("SELECT Id, Nazev FROM L ORDER BY Nazev DESC, Id");
    db->Close();
    ws->Close();
    ASSERT_EQ(openOn(path()), 0);
    OtherStation other([&] {
        auto ows = Workspace::create();
        auto odb = ows->OpenDatabase(path());
        odb->Execute(QStringLiteral("INSERT INTO L (Id, Nazev) VALUES (0, 'áda')"), dbFailOnError);
        odb->Close();
        ows->Close();
        return 0;
    });
    ASSERT_TRUE(other.started());
    ws = Workspace::create();
    db = ws->OpenDatabase(path());
    const int own = openOn(path());
    const auto read = [&](Recordset &rs) {
        takeAll(rs);
        rs.MoveLast();
        return rs.RecordCount();
    };
    EXPECT_EQ(read(*db->OpenListRecordset(sql, 50)), kRows);
    EXPECT_EQ(openOn(path()), own + 1) << "the reading connection stays open";
    other.go();
    int status = -1;
    ASSERT_TRUE(other.ended(status));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read(*db->OpenListRecordset(sql, 50)), kRows + 1) << "the other process's commit";
    EXPECT_EQ(openOn(path()), own + 1) << "read on the same connection";
    {
        ReadHold hold(ListReadPoint::Held);
        auto a = db->OpenListRecordset(sql, 50);
        auto b = db->OpenListRecordset(sql, 50);
        EXPECT_EQ(openOn(path()), own + 2) << "each read a connection of its own";
        hold.go();
        EXPECT_EQ(read(*a), kRows + 1);
        EXPECT_EQ(read(*b), kRows + 1);
    }
    EXPECT_EQ(read(*db->OpenListRecordset(sql, 50)), kRows + 1);
    EXPECT_EQ(openOn(path()), own + 2);
    db->Close();
    EXPECT_EQ(openOn(path()), own) << "the workspace's connection alone";
    ws->Close();
    EXPECT_EQ(openOn(path()), 0);
    EXPECT_EQ(errorOf([&] { ExclusiveFileUse alone(path()); }), 0);
    EXPECT_EQ(errorOf([&] { DBEngine::CompactDatabase(path(), path(QStringLiteral("Kopie.mdb"))); }), 0);
}

// Where a list's rows are kept and how much room there is.
struct Room {
    const void *cells, *text;
    size_t cellCapacity, textCapacity;
    bool operator==(const Room &) const = default;
};
void PrintTo(const Room &r, std::ostream *os)
{
    *os << "cells " << r.cells << " (" << r.cellCapacity << "), text " << r.text << " (" << r.textCapacity << ")";
}

// A closed list's memory serves the next read of the same list or of a smaller one, the
// grid's clone of the rows being the last to close, as when a window closes: the same
// buffers, of the size the largest read gave them, read after read, whatever small
// recordset stays open between the reads.
TEST_F(ListReadTest, AClosedListsMemoryServesTheNextRead)
{
    // Some 1 MB of cells and more of texts: buffers of the kernel's own.
    const auto sql = [](int copies) {
        return QStringLiteral("SELECT L.Id, L.Nazev, M.Id AS Kopie FROM L, L AS M WHERE M.Id <= %1").arg(copies);
    };
    const auto read = [&](int copies) {
        auto rs = db->OpenListRecordset(sql(copies), 50);
        takeAll(*rs);
        const std::unique_ptr<Recordset> grid = rs->Clone();
        rs->Close();
        const Store &s = grid->impl().rowsIn();
        EXPECT_EQ(s.rows(), size_t(kRows) * size_t(copies));
        return Room{s.cells.data(), s.text.data(), s.cells.capacity(), s.text.capacity()};
    };
    const Room first = read(40);
    EXPECT_GE(first.cellCapacity * 8, size_t(1) << 20);
    // A small recordset opened meanwhile and left open keeps no list's memory from it.
    const auto open = db->OpenRecordset(QStringLiteral("SELECT Id, Nazev FROM L WHERE Id <= 3"), dbOpenDynaset);
    open->MoveLast();
    EXPECT_EQ(open->RecordCount(), 3);
    EXPECT_EQ(read(20), first) << "a smaller list";
    EXPECT_EQ(read(40), first) << "the same list";
    // Recordsets of their own between reads take the spare memory and give it back.
    db->OpenRecordset(sql(40), dbOpenSnapshot)->Close();
    EXPECT_EQ(read(40), first);
}
// Lists open side by side and closed: the process keeps the room of the largest of them
// alone for the next read, a read stopped gives it back, and nothing is kept once the
// file is closed, the attached one's too.
TEST_F(ListReadTest, TheRoomKeptForTheNextReadIsTheLargestListsUntilTheFileCloses)
{
    const auto sql = [](int copies) {
        return QStringLiteral("SELECT L.Id, L.Nazev, M.Id AS Kopie FROM L, L AS M WHERE M.Id <= %1").arg(copies);
    };
    const auto roomOf = [](const Store &s) { return s.cells.capacity() * 8 + s.kinds.capacity() + s.text.capacity(); };
    createFile(path(QStringLiteral("Archiv.mdb")), {QStringLiteral("CREATE TABLE A (Id Long)"), QStringLiteral("INSERT INTO A VALUES (1)")});
    for (const bool attached : {false, true}) {
        SCOPED_TRACE(attached);
        std::vector<std::unique_ptr<Recordset>> lists;
        size_t largest = 0;
        for (const int copies : {10, 40, 20, 30, 5}) {
            lists.push_back(db->OpenListRecordset(sql(copies), 50));
            takeAll(*lists.back());
            largest = std::max(largest, roomOf(lists.back()->impl().rowsIn()));
        }
        ASSERT_GE(largest, size_t(1) << 20);
        for (auto &rs : lists)
            rs->Close();
        EXPECT_EQ(spareRoom(), largest);
        // A list within its first page stops its read, which gives the room back.
        EXPECT_EQ(db->OpenListRecordset(QStringLiteral("SELECT Id FROM L WHERE Id <= 40"), 50)->RecordCount(), 40);
        EXPECT_EQ(spareRoom(), largest);
        if (attached) {
            ws->OpenDatabase(path(QStringLiteral("Archiv.mdb")))->Close();
        } else {
            db->Close();
            db = ws->OpenDatabase(path());
        }
        EXPECT_EQ(spareRoom(), 0u);
    }
}
} // namespace
