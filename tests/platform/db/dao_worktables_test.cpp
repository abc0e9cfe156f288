#include "dao_test_support.h"
#include "platform/db/stationtable.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace daotest;

namespace {

const QString kLines = QStringLiteral("CREATE TABLE F_B (Inter Long, Radek Long, Ident VarChar(20), Kc Currency)");

class WorkTablesTest : public DaoTest {
protected:
    void SetUp() override
    {
        createFile(path(), {kLines, QStringLiteral("CREATE TABLE F_A (Inter Long, Cislo VarChar(20))")});
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(path());
        for (int i = 1; i <= 3; ++i)
            db->Execute(QStringLiteral("INSERT INTO F_B (Inter, Radek, Ident, Kc) VALUES (%1, 1, 'A%1', %1.5)").arg(i), dbFailOnError);
    }
    QString schemaVersion() const { return peek(path(), QStringLiteral("PRAGMA schema_version")); }
    QString inFile(const QString &table) const
    {
        return peek(path(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='%1' COLLATE NOCASE").arg(table));
    }
    static QString value(Database &db, const QString &sql)
    {
        auto rs = db.OpenRecordset(sql, dbOpenSnapshot);
        return rs->EOF() ? QStringLiteral("<none>") : rs->Fields(0).Value().toString();
    }
};

// A station's working copies live on its own connection: the shared file's schema does
// not change, another station sees only its own copy of the same name, and the names
// behave as a table in the file would (TableDefs, 3376, 3010).
TEST_F(WorkTablesTest, WorkingCopiesAreTheStationsOwnAndLeaveTheFileAlone)
{
    const QString before = schemaVersion();
    auto wsA = Workspace::create();
    auto a = wsA->OpenDatabase(path());
    auto wsB = Workspace::create();
    auto b = wsB->OpenDatabase(path());

    a->Execute(QStringLiteral("select * into Tmp_RBPC from F_B Where Inter=1"), dbFailOnError);
    b->Execute(QStringLiteral("select * into Tmp_RBPC from F_B Where Inter>1"), dbFailOnError);
    EXPECT_EQ(value(*a, QStringLiteral("select count(*) from tmp_rbpc")), QStringLiteral("1"));
    EXPECT_EQ(value(*b, QStringLiteral("select count(*) from Tmp_RBPC")), QStringLiteral("2"));
    EXPECT_EQ(value(*a, QStringLiteral("select Kc from Tmp_RBPC")), QStringLiteral("1,5")) << "the Jet types are kept";
    EXPECT_EQ(errorOf([&] { a->Execute(QStringLiteral("select * into Tmp_RBPC from F_B"), dbFailOnError); }), jeterr::TableExists);

    // Dynaset editing, a join with the file's tables, a write back into them.
    {
        auto rs = a->OpenRecordset(QStringLiteral("select * from Tmp_RBPC"), dbOpenDynaset);
        rs->Edit();
        rs->Fields(QStringLiteral("Ident")) = Variant(QStringLiteral("Z"));
        rs->Update();
    }
    EXPECT_EQ(value(*a, QStringLiteral("select F_B.Ident from F_B inner join Tmp_RBPC on F_B.Inter=Tmp_RBPC.Inter")), QStringLiteral("A1"));
    a->Execute(QStringLiteral("insert into F_B select * from Tmp_RBPC"), dbFailOnError);
    EXPECT_EQ(count(path(), QStringLiteral("F_B")), 4);

    bool listed = false;
    for (const TableDef &t : a->TableDefs())
        listed = listed || t.name == QLatin1String("Tmp_RBPC");
    EXPECT_TRUE(listed);
    EXPECT_TRUE(a->tableExists(QStringLiteral("TMP_RBPC")));
    EXPECT_EQ(inFile(QStringLiteral("Tmp_RBPC")), QStringLiteral("0"));

    a->Execute(QStringLiteral("Drop table Tmp_RBPC"));
    EXPECT_EQ(errorOf([&] { a->Execute(QStringLiteral("Drop table Tmp_RBPC")); }), jeterr::NoSuchTable);
    EXPECT_EQ(errorOf([&] { value(*a, QStringLiteral("select * from Tmp_RBPC")); }), jeterr::MissingInputTable);
    EXPECT_EQ(value(*b, QStringLiteral("select count(*) from Tmp_RBPC")), QStringLiteral("2")) << "the other station's copy stays";
    EXPECT_EQ(schemaVersion(), before);

    // A copy made inside a rolled-back transaction goes with it.
    wsA->BeginTrans();
    a->Execute(QStringLiteral("select * into tmp_x from F_A"), dbFailOnError);
    wsA->Rollback();
    EXPECT_FALSE(a->tableExists(QStringLiteral("tmp_x")));
}

// CREATE TABLE of a tmp name stays in the file until the station has named its liveness
// table; that one stays in the file (other stations look for it), the later ones do not.
TEST_F(WorkTablesTest, TheLivenessTableStaysInTheFile)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    db->Execute(QStringLiteral("Create table tmp_early (a Long)"), dbFailOnError);
    EXPECT_EQ(inFile(QStringLiteral("tmp_early")), QStringLiteral("1"));

    setStationTable(*db, QStringLiteral("tmp_PC1"));
    db->Execute(QStringLiteral("Create table tmp_PC1 (Stanice char(30))"), dbFailOnError);
    EXPECT_EQ(inFile(QStringLiteral("tmp_PC1")), QStringLiteral("1"));
    const QString before = schemaVersion();
    db->Execute(QStringLiteral("Create table tmp_cisPC1 (Ciselnik VarChar(25) NOT NULL, Radek Counter, Hodnota VarChar(100))"), dbFailOnError);
    db->Execute(QStringLiteral("Insert into tmp_cisPC1 (Ciselnik, Hodnota) values ('mj', 'kg')"), dbFailOnError);
    db->Execute(QStringLiteral("Insert into tmp_cisPC1 (Ciselnik, Hodnota) values ('mj', 'ks')"), dbFailOnError);
    EXPECT_EQ(value(*db, QStringLiteral("select max(Radek) from tmp_cisPC1")), QStringLiteral("2")) << "its Counter numbers";
    db->Execute(QStringLiteral("Drop table tmp_cisPC1"));
    EXPECT_EQ(schemaVersion(), before);

    // Another station still finds the liveness table, and may drop it once it is free.
    auto otherWs = Workspace::create();
    auto other = otherWs->OpenDatabase(path());
    EXPECT_TRUE(other->tableExists(QStringLiteral("tmp_pc1")));
    other->Execute(QStringLiteral("Drop table tmp_PC1"));
    EXPECT_EQ(inFile(QStringLiteral("tmp_PC1")), QStringLiteral("0"));
}

// Making and dropping a working copy does not make the connection prepare its
// statements on the file's tables again.
TEST_F(WorkTablesTest, WorkingCopiesForceNoPreparationOfOtherStatements)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    const QString read = QStringLiteral("select Ident from F_B where Inter=2");
    EXPECT_EQ(value(*db, read), QStringLiteral("A2"));
    const QString rewritten = rewriteJetSql(read, SchemaView(*db->impl().conn, QStringLiteral("main"))).parts.front().sql;
    sqlite3_stmt *cached = db->impl().conn->prepare(rewritten);
    const int before = sqlite3_stmt_status(cached, SQLITE_STMTSTATUS_REPREPARE, 0);
    for (int i = 0; i < 5; ++i) {
        db->Execute(QStringLiteral("select * into Tmp_RBPC from F_B Where Inter=%1").arg(i), dbFailOnError);
        EXPECT_EQ(value(*db, read), QStringLiteral("A2"));
        db->Execute(QStringLiteral("Drop table Tmp_RBPC"));
    }
    EXPECT_EQ(db->impl().conn->prepare(rewritten), cached);
    EXPECT_EQ(sqlite3_stmt_status(cached, SQLITE_STMTSTATUS_REPREPARE, 0), before);
}

// A table changed by DDL is read anew under every name it was found by, a working copy
// found through the file's name too; the other tables stay as they were read.
TEST_F(WorkTablesTest, DdlOnATableFreshensThatTableAlone)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    Connection &c = *db->impl().conn;
    const auto columns = [&](const QString &schema, const QString &table) {
        QStringList out;
        if (const auto t = c.table(schema, table))
            for (const ColumnInfo &col : t->columns)
                out << col.name;
        return out;
    };
    const auto lines = c.table(QStringLiteral("main"), QStringLiteral("F_B"));
    db->Execute(QStringLiteral("select Inter into tmp_x from F_A"), dbFailOnError);
    ASSERT_EQ(c.table(QStringLiteral("main"), QStringLiteral("TMP_X"))->schema, QLatin1String(kWorkSchema));
    db->Execute(QStringLiteral("alter table tmp_x add column Navic Long"), dbFailOnError);
    EXPECT_EQ(columns(QStringLiteral("main"), QStringLiteral("TMP_X")), (QStringList{QStringLiteral("Inter"), QStringLiteral("Navic")}));
    db->Execute(QStringLiteral("drop table tmp_x"), dbFailOnError);
    EXPECT_FALSE(c.table(QStringLiteral("main"), QStringLiteral("tmp_x")));
    EXPECT_FALSE(c.table(QLatin1String(kWorkSchema), QStringLiteral("tmp_x")));
    db->Execute(QStringLiteral("alter table f_a add column Pozn VarChar(10)"), dbFailOnError);
    EXPECT_EQ(columns(QStringLiteral("main"), QStringLiteral("F_A")),
              (QStringList{QStringLiteral("Inter"), QStringLiteral("Cislo"), QStringLiteral("Pozn")}));
    EXPECT_EQ(c.table(QStringLiteral("main"), QStringLiteral("F_B")), lines) << "read once";
}

// A working copy of the same columns is emptied and filled again in place: the rows are
// those a fresh copy would hold, and no schema changes, not even the station's own.
TEST_F(WorkTablesTest, RefillingACopyOfTheSameColumns)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    const auto copy = [](int inter) { return QStringLiteral("select * into Tmp_RBPC from F_B Where Inter=%1").arg(inter); };
    EXPECT_FALSE(refillWorkingTable(*db, QStringLiteral("Tmp_RBPC"), copy(1))) << "no copy yet";
    db->Execute(copy(1), dbFailOnError);
    const QString fileVersion = schemaVersion();
    sqlite3 *conn = db->impl().conn->db;
    const auto workVersion = [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(conn, "PRAGMA work.schema_version", -1, &st, nullptr);
        sqlite3_step(st);
        const int v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return v;
    };
    const int before = workVersion();
    ASSERT_TRUE(refillWorkingTable(*db, QStringLiteral("tmp_rbpc"), copy(2)));
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(value(*db, QStringLiteral("select count(*) & '/' & min(Inter) & '/' & min(Kc) from Tmp_RBPC")), QStringLiteral("1/2/2,5"));
    EXPECT_EQ(workVersion(), before);
    EXPECT_EQ(schemaVersion(), fileVersion);
    EXPECT_EQ(errorOf([&] { db->Execute(copy(4), dbFailOnError); }), jeterr::TableExists) << "the statement itself still refuses";

    // Undone with the transaction it was made in, as a dropped and made copy would be.
    ws->BeginTrans();
    ASSERT_TRUE(refillWorkingTable(*db, QStringLiteral("Tmp_RBPC"), copy(3)));
    ws->Rollback();
    EXPECT_EQ(value(*db, QStringLiteral("select min(Inter) from Tmp_RBPC")), QStringLiteral("2"));

    // Where the copy is not as the statement would make it, or the statement fails,
    // nothing is done: the caller drops and makes it as ever.
    db->Execute(QStringLiteral("select Inter, Ident into Tmp_RBNarrow from F_B"), dbFailOnError);
    db->Execute(QStringLiteral("Create table tmp_InFile (Inter Long)"), dbFailOnError);  // before the station registered
    const struct {
        const char *name;
        const char *statement;
    } refused[] = {
        {"Tmp_RBNarrow", "select * into Tmp_RBNarrow from F_B Where Inter=1"},
        {"tmp_InFile", "select Inter into tmp_InFile from F_B"},
        {"Tmp_RBPC", "select * into Tmp_RBPC from F_Missing"},
        {"Tmp_RBPC", "select * into Tmp_Other from F_B"},
        {"F_A", "select * into F_A from F_A"},
    };
    for (const auto &r : refused) {
        EXPECT_FALSE(refillWorkingTable(*db, QString::fromLatin1(r.name), QString::fromLatin1(r.statement))) << r.statement;
    }
    EXPECT_EQ(value(*db, QStringLiteral("select count(*) & '/' & min(Inter) from Tmp_RBPC")), QStringLiteral("1/2"));
    EXPECT_EQ(value(*db, QStringLiteral("select count(*) from Tmp_RBNarrow")), QStringLiteral("3"));
    EXPECT_EQ(count(path(), QStringLiteral("F_A")), 0);
}

// Remade: made the first time, refilled while it has the same columns, made anew when
// it has others; a statement that fails leaves its error, not a quiet nothing.
TEST_F(WorkTablesTest, RemakingACopy)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    const QString all = QStringLiteral("select * into Tmp_RM from F_B Where Inter=%1");
    remakeWorkingTable(*db, QStringLiteral("Tmp_RM"), all.arg(1));
    remakeWorkingTable(*db, QStringLiteral("Tmp_RM"), all.arg(2));
    EXPECT_EQ(value(*db, QStringLiteral("select count(*) & '/' & min(Inter) from Tmp_RM")), QStringLiteral("1/2"));
    remakeWorkingTable(*db, QStringLiteral("Tmp_RM"), QStringLiteral("select Inter, Ident into Tmp_RM from F_B"));
    EXPECT_EQ(value(*db, QStringLiteral("select count(*) & '/' & max(Ident) from Tmp_RM")), QStringLiteral("3/A3"));
    EXPECT_NE(errorOf([&] { value(*db, QStringLiteral("select Kc from Tmp_RM")); }), 0) << "the old columns went";
    EXPECT_NE(errorOf([&] { remakeWorkingTable(*db, QStringLiteral("Tmp_RM"), QStringLiteral("select * into Tmp_RM from F_Missing")); }), 0);
}

// Two stations (processes) making, filling and dropping copies of the same name while
// both write to the shared file: each reads its own rows only, nothing is lost.
TEST_F(WorkTablesTest, TwoStationsCopyingAtOnce)
{
    constexpr int kRounds = 60;
    const auto run = [&](int inter) {
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(path());
        for (int i = 0; i < kRounds; ++i) {
            db->Execute(QStringLiteral("select * into Tmp_RBX from F_B Where Inter=%1").arg(inter), dbFailOnError);
            ws->BeginTrans();
            db->Execute(QStringLiteral("insert into F_A (Inter, Cislo) select Inter, Ident from Tmp_RBX"), dbFailOnError);
            ws->CommitTrans();
            if (value(*db, QStringLiteral("select count(*) & '/' & min(Inter) from Tmp_RBX")) != QStringLiteral("1/%1").arg(inter))
                return false;
            db->Execute(QStringLiteral("Drop table Tmp_RBX"));
        }
        return true;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool ok = false;
        try {
            ok = run(2);
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    bool mine = false;
    try {
        mine = run(3);
    } catch (const DbError &e) {
        ADD_FAILURE() << e.number() << " " << e.what();
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(mine);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(peek(path(), QStringLiteral("SELECT count(*) FROM F_A WHERE Inter=2")).toInt(), kRounds);
    EXPECT_EQ(peek(path(), QStringLiteral("SELECT count(*) FROM F_A WHERE Inter=3")).toInt(), kRounds);
}

} // namespace
