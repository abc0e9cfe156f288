// Several stations on one data file, as in an office: processes of the built program
// on one program folder, each with its own user's settings folder, driven through the
// program's own test script.

#include "app_fixture.h"

#include "organisations/modOrganizace.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"
#include "program_run.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace apptest;

namespace {

using testsupport::ProgramRun;

class StationsTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        program = folder().path() + QStringLiteral("office/");
        QDir().mkpath(program);
        QFile(program + QStringLiteral("Zuq.inf")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVOLIN_PROGRAM_DIR "/ZuqData.upg"), program + QStringLiteral("ZuqData.upg")));
        ASSERT_TRUE(QFile::copy(program + QStringLiteral("ZuqData.upg"), data()));
        QFile::setPermissions(data(), QFile::permissions(data()) | QFile::WriteOwner);
        auto ws = platform::db::Workspace::create();
        auto db = ws->OpenDatabase(data());
        db->Execute(QStringLiteral("Insert into F_Organ (ICO, Nazev) values ('12345678', 'Alfa s.r.o.')"), platform::db::dbFailOnError);
        db->Close();
        ws->Close();
        signalFolder = folder().path() + QStringLiteral("flags/");
        QDir().mkpath(signalFolder);
    }
    QString data() const { return program + QStringLiteral("ZuqData.mdb"); }
    QString flag(const char *name) const { return signalFolder + QString::fromLatin1(name); }
    void mark(const char *name) const { QFile(flag(name)).open(QIODevice::WriteOnly); }
    std::unique_ptr<ProgramRun> run(const QString &name, const QStringList &lines)
    {
        return std::make_unique<ProgramRun>(QStringLiteral(TARVOLIN_PROGRAM_DIR "/Tarvolin"), folder().path(), name, program, lines);
    }

    QString program;
    QString signalFolder;
};

TEST_F(StationsTest, TwoUsersOnOneProgramFolderWorkAsTwoStations)
{
    const QString ico = QStringLiteral("12345678");
    auto a = run(QStringLiteral("jana"), {QStringLiteral("input PCA"), QStringLiteral("start"),
                                          QStringLiteral("edit-organisation ") + ico, QStringLiteral("lock-record VF 7"),
                                          QStringLiteral("signal ") + flag("a.ready"), QStringLiteral("wait ") + flag("never")});
    ASSERT_TRUE(a->waitFor(QStringLiteral("signal"))) << a->logText().toStdString();
    EXPECT_TRUE(a->hasLine(QStringLiteral("edit-organisation 12345678 opened")));
    EXPECT_TRUE(a->hasLine(QStringLiteral("lock-record VF 7 held")));

    auto b = run(QStringLiteral("petr"), {QStringLiteral("input PCB"), QStringLiteral("start"),
                                          QStringLiteral("edit-organisation ") + ico, QStringLiteral("lock-record VF 7"),
                                          QStringLiteral("signal ") + flag("b.refused"), QStringLiteral("wait ") + flag("a.killed"),
                                          QStringLiteral("edit-organisation ") + ico, QStringLiteral("lock-record VF 7"),
                                          QStringLiteral("close-editors"), QStringLiteral("signal ") + flag("b.done"),
                                          QStringLiteral("wait ") + flag("b.quit"), QStringLiteral("quit")});
    ASSERT_TRUE(b->waitFor(QStringLiteral("signal"))) << b->logText().toStdString();
    // The second station started and was refused the organisation and the record by the first.
    EXPECT_FALSE(b->hasLine(QStringLiteral("msgbox Program již je spuštěn.")));
    EXPECT_TRUE(b->hasLine(QStringLiteral("msgbox S touto funkcí již pracuje uživatel 'PCA' na stanici 'PCA'"))) << b->logText().toStdString();
    EXPECT_TRUE(b->hasLine(QStringLiteral("msgbox S tímto záznamem již pracuje uživatel na stanici 'PCA'")));
    EXPECT_TRUE(b->hasLine(QStringLiteral("edit-organisation 12345678 refused")));
    EXPECT_TRUE(b->hasLine(QStringLiteral("lock-record VF 7 refused")));

    // A third user starts while both run; the first user's second start is refused.
    auto c = run(QStringLiteral("eva"), {QStringLiteral("input PCC"), QStringLiteral("start"), QStringLiteral("quit")});
    EXPECT_TRUE(c->endsCleanly());
    EXPECT_TRUE(c->hasLine(QStringLiteral("ready"))) << c->logText().toStdString();
    auto again = run(QStringLiteral("jana.2"), {QStringLiteral("start"), QStringLiteral("quit")});
    EXPECT_TRUE(again->endsCleanly());
    EXPECT_TRUE(again->hasLine(QStringLiteral("msgbox Program již je spuštěn."))) << again->logText().toStdString();
    EXPECT_FALSE(again->hasLine(QStringLiteral("ready")));

    // The first station dies: the second gets the organisation and the record.
    a->kill();
    mark("a.killed");
    ASSERT_TRUE(b->waitFor(QStringLiteral("signal ") + flag("b.done"))) << b->logText().toStdString();
    EXPECT_TRUE(b->hasLine(QStringLiteral("edit-organisation 12345678 opened")));
    EXPECT_TRUE(b->hasLine(QStringLiteral("lock-record VF 7 held")));

    // The first user starts again while the second still works: the locks of its crashed
    // run go, and both end as stations do.
    auto restarted = run(QStringLiteral("jana.3"), {QStringLiteral("start"), QStringLiteral("signal ") + flag("a.up"),
                                                    QStringLiteral("wait ") + flag("b.quit"), QStringLiteral("quit")});
    ASSERT_TRUE(restarted->waitFor(QStringLiteral("signal"))) << restarted->logText().toStdString();
    EXPECT_EQ(countRows(data(), QStringLiteral("select * from s_kont where stanice='PCA' and aplkod<>''")), 0);
    EXPECT_EQ(countRows(data(), QStringLiteral("select * from s_kontinter where stanice='PCA'")), 0);
    mark("b.quit");
    EXPECT_TRUE(b->endsCleanly());
    EXPECT_TRUE(restarted->endsCleanly());
    EXPECT_EQ(countRows(data(), QStringLiteral("select * from s_kont")), 0);
    auto ws = platform::db::Workspace::create();
    auto db = ws->OpenDatabase(data());
    EXPECT_FALSE(db->tableExists(QStringLiteral("tmp_PCA")));
    EXPECT_FALSE(db->tableExists(QStringLiteral("tmp_PCB")));
}

// Two offices' users making invoices of one series at the same moment, each through the
// editor's "Vystavit" (save, then issue): no save is refused, no box but the question,
// and the series numbers them 1..200 without a repeat or a gap.
TEST_F(StationsTest, TwoStationsIssuingInvoicesThroughTheEditorAtOnce)
{
    constexpr int kEach = 100;
    {
        auto ws = platform::db::Workspace::create();
        auto db = ws->OpenDatabase(data());
        const int year = QDate::currentDate().year();
        for (const QString &sql : {
                 QStringLiteral("Update S_Param set CislovatFa=true"),
                 QStringLiteral("Insert into S_FaRady (NazevRady, Cislo, Prefix, TypFa, Splatnost, Tridit, Skupina, Zakaz) "
                                "values ('Kancelář', 1, '', 'Z', 14, 90, 'Kancelář', 'A')"),
                 QStringLiteral("Insert into S_SkupinyRad (Typ, Skupina, JednotnyPrefix, JednotneCislo) values ('V', 'Kancelář', '', 0)"),
                 QStringLiteral("Insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', 90, '21', '', '%1')").arg(year),
             })
            db->Execute(sql, platform::db::dbFailOnError);
        db->Close();
        ws->Close();
    }
    const QStringList common = {QStringLiteral("answer 6 Údaje byly změněny. Uložit změny a vystavit fakturu?"), QStringLiteral("start"),
                                QStringLiteral("wait ") + flag("go"), QStringLiteral("issue-invoices %1 Kancelář").arg(kEach)};
    auto a = run(QStringLiteral("jana"), QStringList{QStringLiteral("input PCA")} + common);
    auto b = run(QStringLiteral("petr"), QStringList{QStringLiteral("input PCB")} + common);
    ASSERT_TRUE(a->waitFor(QStringLiteral("ready"))) << a->logText().toStdString();
    ASSERT_TRUE(b->waitFor(QStringLiteral("ready"))) << b->logText().toStdString();
    mark("go");
    for (ProgramRun *r : {a.get(), b.get()}) {
        SCOPED_TRACE(r->log().toStdString());
        bool done = false;
        for (int wait = 0; wait < 3 && !done; ++wait)
            done = r->waitFor(QStringLiteral("issue-invoices"));
        ASSERT_TRUE(done);
        EXPECT_TRUE(r->hasLine(QStringLiteral("issue-invoices %1 issued %1").arg(kEach))) << r->logText().toStdString();
        // From the start of the work on: the question of each invoice, and nothing else.
        const QString log = r->logText();
        int questions = 0;
        for (const QString &line : log.mid(log.indexOf(QStringLiteral("wait ") + flag("go"))).split(QLatin1Char('\n'))) {
            if (!line.startsWith(QStringLiteral("msgbox ")))
                continue;
            EXPECT_TRUE(line.startsWith(QStringLiteral("msgbox Údaje byly změněny."))) << line.toStdString();
            ++questions;
        }
        EXPECT_EQ(questions, kEach);
    }
    std::vector<int> numbers;
    {
        auto ws = platform::db::Workspace::create();
        auto db = ws->OpenDatabase(data());
        auto rs = db->OpenRecordset(QStringLiteral("select Faktura from F_VyfA where FaRada='Kancelář' order by Val(Faktura)"),
                                    platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            numbers.push_back(rs->Fields(0).Value().toString().toInt());
    }
    std::vector<int> expected(2 * kEach);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(numbers, expected) << "every invoice saved and numbered once, without a gap";
    EXPECT_EQ(countRows(data(), QStringLiteral("select * from F_VyfB b inner join F_VyfA a on a.Inter=b.Inter where a.FaRada='Kancelář'")),
              2 * kEach);
}

// A station killed at any moment while it saves organisations leaves a sound file: each
// organisation with its main account, no contact or account without its organisation.
TEST(KilledStation, SavingOrganisationsLeavesNoHalfWrittenOne)
{
    testsupport::ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("ZuqData.mdb"));
    makeDataFile(file);
    std::minstd_rand random(std::random_device{}());
    QElapsedTimer took;
    took.start();
    auto query = [&](const char *sql) {
        sqlite3 *raw = nullptr;
        // Read-write, so that the journal a killed writer left is rolled back, as the next station does.
        sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        platform::db::registerJetFunctions(raw);  // the text columns' collation
        sqlite3_busy_timeout(raw, 10000);
        sqlite3_stmt *st = nullptr;
        QString out;
        if (sqlite3_prepare_v2(raw, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        else
            out = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(raw));
        sqlite3_finalize(st);
        sqlite3_close(raw);
        return out;
    };
    int saved = 0;
    int rounds = 0;
    // Fifty kills, or as many as fit in under a minute on a loaded machine.
    for (int round = 0; round < 50 && took.elapsed() < 50000; ++round, ++rounds) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            testsupport::ScriptedServices services;
            Station me(file, QStringLiteral("K%1").arg(round), QStringLiteral("k"));
            me.registerStation();
            me.enter();
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(2);
            for (int i = 0;; ++i) {
                modOrganizace::OrganisationRecord rec;
                rec.ico = QStringLiteral("%1%2").arg(round, 2, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0'));
                rec.nazev = QStringLiteral("Firma ") + rec.ico;
                rec.ucet = QStringLiteral("123");
                rec.kodB = QStringLiteral("0100");
                modOrganizace::SaveOrganisation(rec, QString(), true, true, QStringLiteral("test"));
                modOrganizace::SaveContacts(rec.ico, {{QStringLiteral("Jan"), {}, {}, {}, {}, {}}, {QStringLiteral("Eva"), {}, {}, {}, {}, {}}},
                                            QStringLiteral("test"));
                if (i % 3 == 2)
                    modOrganizace::DeleteOrganisation(rec.ico, QStringLiteral("test"));
            }
        }
        ::close(ready[1]);
        char started = 0;
        ASSERT_EQ(::read(ready[0], &started, 1), 1);  // killed while it writes, not while it starts
        ::close(ready[0]);
        ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 150000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        SCOPED_TRACE(round);
        ASSERT_EQ(query("PRAGMA integrity_check"), QStringLiteral("ok"));
        EXPECT_EQ(query("SELECT count(*) FROM F_Organ o WHERE NOT EXISTS (SELECT 1 FROM F_OrganUcty u WHERE u.Ico = o.ICO)"), QStringLiteral("0"));
        EXPECT_EQ(query("SELECT count(*) FROM F_OrganUcty u WHERE NOT EXISTS (SELECT 1 FROM F_Organ o WHERE o.ICO = u.Ico)"), QStringLiteral("0"));
        EXPECT_EQ(query("SELECT count(*) FROM F_OrganKontakty k WHERE NOT EXISTS (SELECT 1 FROM F_Organ o WHERE o.ICO = k.Ico)"), QStringLiteral("0"));
        saved = std::max(saved, query("SELECT count(*) FROM F_Organ").toInt());
    }
    RecordProperty("organisations", saved);
    RecordProperty("kills", rounds);
    EXPECT_GT(rounds, 0);
}

} // namespace
