#include "dao_test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sys/wait.h>
#include <unistd.h>

using namespace daotest;

namespace {

const QString kKeyed = QStringLiteral("CREATE TABLE K (Id Long, Nazev VarChar(20), CONSTRAINT K_PK PRIMARY KEY (Id))");

TEST_F(DaoTest, ExecuteSkipsKeyViolationsUnlessFailOnError)
{
    const struct {
        int options;
        int error;
        long inserted;
        long affected;
    } cases[] = {{0, 0, 2, 2}, {dbFailOnError, jeterr::DuplicateKey, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.options);
        QFile::remove(path());
        QFile::remove(path() + QStringLiteral("-journal"));
        createFile(path(), {kKeyed, QStringLiteral("CREATE TABLE Zdroj (Id Long, Nazev VarChar(20))"),
                            QStringLiteral("INSERT INTO Zdroj (Id, Nazev) VALUES (1, 'a')"),
                            QStringLiteral("INSERT INTO Zdroj (Id, Nazev) VALUES (2, 'b')"),
                            QStringLiteral("INSERT INTO Zdroj (Id, Nazev) VALUES (2, 'c')")});
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(path());
        db->Execute(QStringLiteral("UPDATE Zdroj SET Nazev = Nazev"));  // a count that a failure must not leave behind
        DBEngine::clearErrors();
        EXPECT_EQ(errorOf([&] { db->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) SELECT Id, Nazev FROM Zdroj"), c.options); }), c.error);
        EXPECT_EQ(count(path(), QStringLiteral("K")), c.inserted);
        EXPECT_EQ(db->RecordsAffected(), c.affected);
        if (c.error) {
            ASSERT_EQ(DBEngine::Errors().size(), 1u);
            EXPECT_EQ(DBEngine::Errors()[0].number, c.error);
        }
    }
}

TEST_F(DaoTest, TableDefsReadTheDeclaredTypes)
{
    createFile(path(), {QStringLiteral("CREATE TABLE T (A VarChar(12), B Currency, C Counter, D Datetime, E Bit, F Memo, G Short)")});
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    const auto defs = db->TableDefs();
    ASSERT_EQ(defs.size(), 1u);
    ASSERT_EQ(defs[0].fields.size(), 7u);
    const JetType types[] = {JetType::Text, JetType::Currency, JetType::Long, JetType::Date, JetType::Boolean, JetType::Memo, JetType::Integer};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(defs[0].fields[i].type, types[i]) << i;
    EXPECT_EQ(defs[0].fields[0].size, 12);
    EXPECT_TRUE(defs[0].fields[2].counter);
    EXPECT_TRUE(db->tableExists(QStringLiteral("t")));
}

TEST_F(DaoTest, TransactionsNestAndSpanAttachedFiles)
{
    createFile(path(), {kKeyed});
    createFile(path(QStringLiteral("Archiv.mdb")), {kKeyed});
    auto ws = Workspace::create();
    auto main = ws->OpenDatabase(path());
    auto arch = ws->OpenDatabase(path(QStringLiteral("Archiv.mdb")));
    EXPECT_EQ(main->schemaName(), QStringLiteral("main"));
    EXPECT_NE(arch->schemaName(), QStringLiteral("main"));
    const auto insert = [](Database &db, int id) {
        db.Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (%1, 'x')").arg(id), dbFailOnError);
    };

    ws->BeginTrans();
    insert(*main, 1);
    ws->BeginTrans();
    EXPECT_EQ(ws->transactionLevel(), 2);
    insert(*arch, 2);
    ws->Rollback();  // the inner level only
    insert(*arch, 3);
    ws->CommitTrans();
    EXPECT_EQ(peek(path(), QStringLiteral("SELECT group_concat(Id) FROM K")), QStringLiteral("1"));
    EXPECT_EQ(peek(path(QStringLiteral("Archiv.mdb")), QStringLiteral("SELECT group_concat(Id) FROM K")), QStringLiteral("3"));

    ws->BeginTrans();
    insert(*main, 4);
    insert(*arch, 5);
    ws->Rollback();
    EXPECT_EQ(count(path(), QStringLiteral("K")), 1);
    EXPECT_EQ(count(path(QStringLiteral("Archiv.mdb")), QStringLiteral("K")), 1);
    EXPECT_EQ(errorOf([&] { ws->CommitTrans(); }), jeterr::NotInTransaction);
}

TEST_F(DaoTest, AWriteHeldElsewhereFailsWithLockedAfterWaiting)
{
    createFile(path(), {kKeyed});
    auto wsA = Workspace::create();
    auto a = wsA->OpenDatabase(path());
    auto wsB = Workspace::create();
    auto b = wsB->OpenDatabase(path());
    wsA->BeginTrans();
    a->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (1, 'a')"), dbFailOnError);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(errorOf([&] { b->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (2, 'b')"), dbFailOnError); }), jeterr::Locked);
    EXPECT_GE(t.elapsed(), 1000);
    wsA->CommitTrans();
    b->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (2, 'b')"), dbFailOnError);
    EXPECT_EQ(count(path(), QStringLiteral("K")), 2);
}

TEST_F(DaoTest, BeginTakesTheWriteLockOrFailsWithNothingBegun)
{
    createFile(path(), {kKeyed});
    // The other station of the last step, started before this process opens the file.
    OtherStation other([&] {
        auto wsC = Workspace::create();
        wsC->OpenDatabase(path())->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (5, 'e')"), dbFailOnError);
        return 0;
    });
    ASSERT_TRUE(other.started());
    auto wsA = Workspace::create();
    auto a = wsA->OpenDatabase(path());
    auto wsB = Workspace::create();
    auto b = wsB->OpenDatabase(path());

    // A holds the lock before it writes: B's begin waits, then gives up in Czech alone.
    wsA->BeginTrans();
    QElapsedTimer t;
    t.start();
    QString told;
    try {
        wsB->BeginTrans();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), jeterr::Locked);
        told = e.description();
    }
    EXPECT_GE(t.elapsed(), 3500);
    EXPECT_EQ(told, QStringLiteral("Záznam je uzamčen jiným uživatelem.")) << "no engine words";
    EXPECT_EQ(wsB->transactionLevel(), 0);
    EXPECT_EQ(b->OpenRecordset(QStringLiteral("select count(*) from K"), dbOpenSnapshot)->Fields(0).Value().toInt64(), 0);

    // Inside, savepoints nest and roll back alone; the commit ends the begin.
    a->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (1, 'a')"), dbFailOnError);
    wsA->BeginTrans();
    EXPECT_EQ(wsA->transactionLevel(), 2);
    a->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (2, 'b')"), dbFailOnError);
    wsA->Rollback();
    wsA->CommitTrans();
    EXPECT_EQ(wsA->transactionLevel(), 0);
    EXPECT_EQ(peek(path(), QStringLiteral("SELECT group_concat(Id) FROM K")), QStringLiteral("1"));

    // Freed, B begins at once; its rollback leaves nothing.
    wsB->BeginTrans();
    b->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (3, 'c')"), dbFailOnError);
    EXPECT_EQ(errorOf([&] { a->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (4, 'd')"), dbFailOnError); }), jeterr::Locked);
    wsB->Rollback();
    EXPECT_EQ(count(path(), QStringLiteral("K")), 1);

    // A transaction that reads first still writes when the other station has committed
    // meanwhile: the lock was its own from the begin, so nothing is refused without the wait.
    wsA->BeginTrans();
    EXPECT_EQ(a->OpenRecordset(QStringLiteral("select count(*) from K"), dbOpenSnapshot)->Fields(0).Value().toInt64(), 1);
    other.go();
    ::usleep(300000);
    a->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (6, 'f')"), dbFailOnError);
    wsA->CommitTrans();
    int status = -1;
    other.ended(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other station's write waited and went in";
    EXPECT_EQ(peek(path(), QStringLiteral("SELECT group_concat(Id) FROM (SELECT Id FROM K ORDER BY Id)")), QStringLiteral("1,5,6"));
}

TEST_F(DaoTest, StationTableLiveness)
{
    createFile(path(), {});
    auto wsA = Workspace::create();
    auto a = wsA->OpenDatabase(path());
    a->Execute(QStringLiteral("CREATE TABLE tmp_PC1 (Stanice Char(30))"), dbFailOnError);
    a->Execute(QStringLiteral("INSERT INTO tmp_PC1 (Stanice) VALUES ('PC1')"), dbFailOnError);
    auto station = a->OpenRecordset(QStringLiteral("tmp_PC1"));
    station->setLockEdits(true);
    station->Edit();

    auto wsB = Workspace::create();
    auto b = wsB->OpenDatabase(path());
    EXPECT_EQ(errorOf([&] { b->Execute(QStringLiteral("Drop table TMP_pc1")); }), jeterr::TableInUse);
    EXPECT_TRUE(b->tableExists(QStringLiteral("tmp_PC1")));

    station->Update();
    station->Close();
    EXPECT_EQ(errorOf([&] { b->Execute(QStringLiteral("Drop table tmp_PC1")); }), 0);
    EXPECT_EQ(errorOf([&] { b->Execute(QStringLiteral("Drop table tmp_PC1")); }), jeterr::NoSuchTable);
}

TEST_F(DaoTest, SettingsRowLockKeepsOthersReadingAndWriting)
{
    createFile(path(), {QStringLiteral("CREATE TABLE S_Param (Inter Long, Verze VarChar(10))"),
                        QStringLiteral("INSERT INTO S_Param (Inter, Verze) VALUES (100, '7.7')"), kKeyed});
    auto wsA = Workspace::create();
    auto a = wsA->OpenDatabase(path());
    auto wsB = Workspace::create();
    auto b = wsB->OpenDatabase(path());
    auto lockA = a->OpenRecordset(QStringLiteral("select * from S_Param"));
    lockA->setLockEdits(true);
    lockA->Edit();

    auto lockB = b->OpenRecordset(QStringLiteral("select * from S_Param"));
    lockB->setLockEdits(true);
    EXPECT_EQ(errorOf([&] { lockB->Edit(); }), jeterr::Locked);
    EXPECT_EQ(lockB->Fields(QStringLiteral("Inter")).Value().toInt64(), 100);
    b->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (1, 'a')"), dbFailOnError);
    lockB->setLockEdits(false);
    lockB->Edit();
    lockB->Fields(QStringLiteral("Verze")) = Variant("8");
    EXPECT_EQ(errorOf([&] { lockB->Update(); }), jeterr::Locked);
    lockB->CancelUpdate();

    // The holder takes its number and lets go; then the other one gets the lock.
    EXPECT_EQ(a->incrementCounter(QStringLiteral("s_param"), QStringLiteral("inter")), 100);
    lockA->Update();
    lockB->setLockEdits(true);
    lockB->Edit();
    lockB->CancelUpdate();
    EXPECT_EQ(peek(path(), QStringLiteral("SELECT Inter FROM S_Param")), QStringLiteral("101"));
    EXPECT_EQ(errorOf([&] { a->incrementCounter(QStringLiteral("S_Param"), QStringLiteral("Nic")); }), jeterr::ItemNotFound);
}

// Takes `n` numbers in a child process and in this one at once, either the program's way
// (the settings-row lock, a read and an update) or with the one atomic statement.
std::vector<long> takeNumbers(const QString &file, int n, bool underRowLock)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(file);
    std::vector<long> got;
    for (int i = 0; i < n; ++i) {
        if (!underRowLock) {
            // A draw that waited past the engine's lock time on a loaded machine is drawn again,
            // as the program's retry question does; it took no number.
            for (int attempt = 0;; ++attempt) {
                try {
                    got.push_back(long(db->incrementCounter(QStringLiteral("S_Param"), QStringLiteral("Inter"))));
                    break;
                } catch (const DbError &e) {
                    if (e.number() != jeterr::Locked || attempt == 20)
                        throw;
                }
            }
            continue;
        }
        auto lock = db->OpenRecordset(QStringLiteral("select * from S_Param"));
        lock->setLockEdits(true);
        while (errorOf([&] { lock->Edit(); }) == jeterr::Locked)
            ::usleep(200);
        auto rs = db->OpenRecordset(QStringLiteral("select Inter from s_param"), dbOpenSnapshot);
        got.push_back(long(rs->Fields(0).Value().toInt64()));
        db->Execute(QStringLiteral("Update s_param set Inter=1+Inter"));
        lock->Update();
    }
    return got;
}

TEST_F(DaoTest, CountersFromTwoProcessesNeverRepeat)
{
    constexpr int kEach = 1000;
    for (const bool underRowLock : {true, false}) {
        SCOPED_TRACE(underRowLock);
        QFile::remove(path());
        createFile(path(), {QStringLiteral("CREATE TABLE S_Param (Inter Long)"), QStringLiteral("INSERT INTO S_Param (Inter) VALUES (1)")});
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFd[0]);
            int status = 0;
            try {
                const auto got = takeNumbers(path(), kEach, underRowLock);
                if (::write(pipeFd[1], got.data(), got.size() * sizeof(long)) != ssize_t(got.size() * sizeof(long)))
                    status = 2;
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        ::close(pipeFd[1]);
        std::vector<long> mine;
        try {
            mine = takeNumbers(path(), kEach, underRowLock);
        } catch (const DbError &e) {
            ADD_FAILURE() << e.number() << " " << e.what();
        }
        std::vector<long> theirs(kEach);
        size_t read = 0;
        while (read < theirs.size() * sizeof(long)) {
            const ssize_t r = ::read(pipeFd[0], reinterpret_cast<char *>(theirs.data()) + read, theirs.size() * sizeof(long) - read);
            if (r <= 0)
                break;
            read += size_t(r);
        }
        ::close(pipeFd[0]);
        int status = -1;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_EQ(read, theirs.size() * sizeof(long));
        QSet<long> all;
        for (const long v : mine)
            all.insert(v);
        for (const long v : theirs)
            all.insert(v);
        EXPECT_EQ(all.size(), 2 * kEach);
        EXPECT_EQ(peek(path(), QStringLiteral("SELECT Inter FROM S_Param")).toLong(), 1 + 2 * kEach);
    }
}

// The check of an opening reads the file before the opening writes anything into it:
// a file it refuses stays as it was (here its keyless table, which an accepted opening
// numbers), and one it accepts is open for writing.
TEST_F(DaoTest, CheckedOpeningChecksBeforeItWrites)
{
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE Stara (A INT); INSERT INTO Stara VALUES (7)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    const auto bytes = [&] {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    const QString numbered = QStringLiteral("SELECT count(*) FROM pragma_table_info('Stara') WHERE name='dao_row_'");
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        DBEngine::FileCheck seen;
        auto ws = Workspace::create();
        auto db = ws->OpenCheckedDatabase(path(), {}, true, [&](const DBEngine::FileCheck &check) {
            seen = check;
            return accept;
        });
        EXPECT_TRUE(seen.determined);
        EXPECT_TRUE(seen.sound);
        EXPECT_EQ(seen.tables, QStringList{QStringLiteral("Stara")});
        if (!accept) {
            EXPECT_FALSE(db);
            EXPECT_EQ(bytes(), before);
            EXPECT_EQ(peek(path(), numbered), QStringLiteral("0"));
            continue;
        }
        ASSERT_TRUE(db);
        db->Execute(QStringLiteral("INSERT INTO Stara (A) VALUES (8)"), dbFailOnError);
        EXPECT_EQ(peek(path(), numbered), QStringLiteral("1"));
        EXPECT_EQ(count(path(), QStringLiteral("Stara")), 2);
    }
}

// Only a table without any key gets the row numbers; one keyed by them, by its own
// columns (a row-number alias of another name, without a rowid) or by a key beside a
// column of their name stays as it is. A unique column is no key.
TEST_F(DaoTest, OpeningForWritingNumbersOnlyKeylessTables)
{
    const QStringList kept = {QStringLiteral("CREATE TABLE K (Id INT, Nazev TEXT, PRIMARY KEY (Id))"),
                              QStringLiteral("CREATE TABLE N (\"dao_row_\" INTEGER PRIMARY KEY AUTOINCREMENT, A INT)"),
                              QStringLiteral("CREATE TABLE P (dao_row_ INT, B INT PRIMARY KEY)"),
                              QStringLiteral("CREATE TABLE I (Id INTEGER PRIMARY KEY, A INT)"),
                              QStringLiteral("CREATE TABLE W (A INT, B INT, PRIMARY KEY (B, A)) WITHOUT ROWID")};
    const QStringList numbered = {QStringLiteral("CREATE TABLE S (A INT)"), QStringLiteral("CREATE TABLE U (A INT UNIQUE, B INT)")};
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &raw), SQLITE_OK);
        for (const QString &t : kept + numbered)
            ASSERT_EQ(sqlite3_exec(raw, t.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << t.toStdString();
        sqlite3_close(raw);
    }
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    db->Close();
    for (const QString &t : kept) {
        const QString name = t.section(QLatin1Char(' '), 2, 2);
        EXPECT_EQ(peek(path(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name='%1'").arg(name)), t);
    }
    for (const QString &t : numbered) {
        const QString name = t.section(QLatin1Char(' '), 2, 2);
        EXPECT_EQ(peek(path(), QStringLiteral("SELECT count(*) FROM pragma_table_info('%1') WHERE name='dao_row_' AND pk=1").arg(name)),
                  QStringLiteral("1"))
            << name.toStdString();
    }
}

// A table looked for in vain and then made by another station is found, under any case
// of its name, with its columns.
TEST_F(DaoTest, LookupsFollowTablesAnotherStationMakes)
{
    createFile(path(), {kKeyed});
    auto wsA = Workspace::create();
    auto a = wsA->OpenDatabase(path());
    auto wsB = Workspace::create();
    auto b = wsB->OpenDatabase(path());
    EXPECT_TRUE(a->tableExists(QStringLiteral("k")));
    EXPECT_FALSE(a->tableExists(QStringLiteral("Nova")));
    b->Execute(QStringLiteral("CREATE TABLE Nova (Id Long, Text VarChar(10))"), dbFailOnError);
    ASSERT_TRUE(a->tableExists(QStringLiteral("NOVA")));
    const auto columnsOf = [&](const QString &table) {
        QStringList out;
        for (const TableDef &t : a->TableDefs())
            if (t.name == table)
                for (const FieldDef &f : t.fields)
                    out << f.name + QLatin1Char(' ') + f.declared;
        return out;
    };
    EXPECT_EQ(columnsOf(QStringLiteral("Nova")), (QStringList{QStringLiteral("Id Long INT"), QStringLiteral("Text VarChar(10)")}));
    a->Execute(QStringLiteral("INSERT INTO nova (Id, Text) VALUES (1, 'a')"), dbFailOnError);
    EXPECT_EQ(count(path(), QStringLiteral("Nova")), 1);
}

TEST_F(DaoTest, CompactionAndRepairRefusedWhileOpenElsewhere)
{
    createFile(path(), {kKeyed, QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (1, 'a')")});
    {
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(path());
        EXPECT_EQ(errorOf([&] { DBEngine::CompactDatabase(path(), path(QStringLiteral("C.mdb"))); }), jeterr::FileInUse);
        EXPECT_EQ(errorOf([&] { DBEngine::RepairDatabase(path()); }), jeterr::FileInUse);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("C.mdb"))));
        auto other = Workspace::create();
        EXPECT_EQ(errorOf([&] { other->OpenDatabase(path(), true); }), jeterr::FileInUse);
    }
    {
        // While the file is being cared for, nobody opens it.
        ExclusiveFileUse care(path());
        auto ws = Workspace::create();
        EXPECT_EQ(errorOf([&] { ws->OpenDatabase(path()); }), jeterr::FileInUse);
    }
    DBEngine::RepairDatabase(path());
    DBEngine::CompactDatabase(path(), path(QStringLiteral("C.mdb")));
    EXPECT_EQ(peek(path(QStringLiteral("C.mdb")), QStringLiteral("SELECT Nazev FROM K WHERE Id=1")), QStringLiteral("a"));
    EXPECT_EQ(errorOf([&] { DBEngine::CompactDatabase(path(), path(QStringLiteral("C.mdb"))); }), jeterr::DatabaseExists);
}

TEST_F(DaoTest, OneCareHoldsTheFileFromItsFirstStepToItsLast)
{
    createFile(path(), {kKeyed, QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (1, 'a')")});
    {
        ExclusiveFileUse care(path());
        DBEngine::RepairDatabase(path());  // the steps' own exclusive uses join the care's
        auto station = Workspace::create();
        EXPECT_EQ(errorOf([&] { station->OpenDatabase(path()); }), jeterr::FileInUse);  // between two steps
        DBEngine::CompactDatabase(path(), path(QStringLiteral("C.mdb")));
        EXPECT_EQ(errorOf([&] { station->OpenDatabase(path()); }), jeterr::FileInUse);
    }
    auto station = Workspace::create();
    EXPECT_EQ(station->OpenDatabase(path())->OpenRecordset(QStringLiteral("SELECT Nazev FROM K"))->Fields(0).Value().toString(),
              QStringLiteral("a"));
}

TEST_F(DaoTest, RepairKeepsWhatIsReadable)
{
    createFile(path(), {kKeyed});
    {
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(path());
        for (int i = 1; i <= 300; ++i)
            db->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (%1, 'jméno %1')").arg(i), dbFailOnError);
    }
    // Spoil the last page (part of the table or its index).
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    f.seek(size - 4096 + 8);
    f.write(QByteArray(4000, '\xA5'));
    f.close();
    DBEngine::RepairDatabase(path());
    EXPECT_EQ(peek(path(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    const long kept = count(path(), QStringLiteral("K"));
    EXPECT_GT(kept, 0);
    EXPECT_LE(kept, 300);
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(path());
    EXPECT_TRUE(db->tableExists(QStringLiteral("K")));
}

TEST_F(DaoTest, ForeignFilesAreRefusedAndLeftAlone)
{
    QByteArray sqliteHeaderThenJunk("SQLite format 3\0", 16);
    sqliteHeaderThenJunk += QByteArray(4080, '\x11');
    // A file with SQLite's head and nothing sound after it is a damaged database.
    const struct {
        const char *name;
        QByteArray content;
        int error = jeterr::NotADatabase;
    } files[] = {
        {"text.mdb", "Toto neni databaze.\r\n"},
        {"empty.mdb", QByteArray()},
        {"jet.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\0')},
        {"damaged.mdb", sqliteHeaderThenJunk, jeterr::DamagedFile},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        const QString p = path(QString::fromLatin1(file.name));
        {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(file.content);
        }
        auto ws = Workspace::create();
        EXPECT_EQ(errorOf([&] { ws->OpenDatabase(p); }), file.error);
        createFile(path(), {});
        auto mainDb = ws->OpenDatabase(path());
        EXPECT_EQ(errorOf([&] { ws->OpenDatabase(p); }), file.error);  // as an attached file
        mainDb->Close();
        EXPECT_EQ(errorOf([&] { DBEngine::CompactDatabase(p, path(QStringLiteral("out.mdb"))); }), file.error);
        EXPECT_EQ(errorOf([&] { DBEngine::RepairDatabase(p); }), file.error);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), file.content);
        EXPECT_FALSE(QFile::exists(p + QStringLiteral("-journal")));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.mdb"))));
        QFile::remove(path());
    }
    auto ws = Workspace::create();
    EXPECT_EQ(errorOf([&] { ws->OpenDatabase(path(QStringLiteral("nikde.mdb"))); }), jeterr::FileNotFound);
}

TEST_F(DaoTest, CreateDatabaseKeepsLocaleAndPassword)
{
    auto ws = Workspace::create();
    auto db = ws->CreateDatabase(path(), QLatin1String(dbLangGeneral) + QStringLiteral(";pwd=tajne"));
    db->Execute(kKeyed, dbFailOnError);
    EXPECT_EQ(db->impl().password, QStringLiteral("tajne"));
    db->Close();
    EXPECT_EQ(peek(path(), QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    EXPECT_EQ(errorOf([&] { ws->CreateDatabase(path()); }), jeterr::DatabaseExists);
    auto again = ws->OpenDatabase(path(), false, false, QStringLiteral(";pwd=tajne"));
    EXPECT_TRUE(again->tableExists(QStringLiteral("K")));

    // A second new file joins the open workspace as an attached one, with its own tables.
    auto second = ws->CreateDatabase(path(QStringLiteral("Archiv.mdb")));
    EXPECT_NE(second->schemaName(), QStringLiteral("main"));
    EXPECT_GT(QFileInfo(path(QStringLiteral("Archiv.mdb"))).size(), 0);
    second->Execute(kKeyed, dbFailOnError);
    second->Execute(QStringLiteral("INSERT INTO K (Id, Nazev) VALUES (1, 'archiv')"), dbFailOnError);
    EXPECT_EQ(count(path(), QStringLiteral("K")), 0);
    EXPECT_EQ(peek(path(QStringLiteral("Archiv.mdb")), QStringLiteral("SELECT Nazev FROM K")), QStringLiteral("archiv"));
    auto rs = second->OpenRecordset(QStringLiteral("K"));
    rs->Edit();
    rs->Fields(QStringLiteral("Nazev")) = Variant("změna");
    rs->Update();
    EXPECT_EQ(peek(path(QStringLiteral("Archiv.mdb")), QStringLiteral("SELECT Nazev FROM K")), QStringLiteral("změna"));
    EXPECT_EQ(peek(path(QStringLiteral("Archiv.mdb")), QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
}

} // namespace
