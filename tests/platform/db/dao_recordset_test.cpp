#include "dao_test_support.h"

#include <QFile>
#include <functional>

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
