#include "app_fixture.h"

#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "platform/db/locks.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSet>
#include <sqlite3.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace apptest;
using testsupport::ScriptedServices;

namespace {

class LocksTest : public testsupport::ProgramFolderTest {
protected:
    bool inMemory() const override { return true; }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        file = folder().file(QStringLiteral("ZuqData.mdb"));
        makeDataFile(file);
        a = std::make_unique<Station>(file, QStringLiteral("PC1"), QStringLiteral("jana"));
        b = std::make_unique<Station>(file, QStringLiteral("PC2"), QStringLiteral("petr"));
        a->registerStation();
        b->registerStation();
    }
    void TearDown() override
    {
        a.reset();
        b.reset();
        ProgramFolderTest::TearDown();
    }
    long rows(const QString &where) { return countRows(file, QStringLiteral("select * from s_kont where ") + where); }
    long recordRows(const QString &where) { return countRows(file, QStringLiteral("select * from s_kontinter where ") + where); }

    ScriptedServices services;
    QString file;
    std::unique_ptr<Station> a, b;
};

TEST_F(LocksTest, StationAliveWhileItHoldsItsTableAndDeadAfterCrash)
{
    EXPECT_TRUE(as(*b, [] { return modMain::IsStationAlive(QStringLiteral("PC1")); }));
    a->crash();
    EXPECT_FALSE(as(*b, [] { return modMain::IsStationAlive(QStringLiteral("PC1")); }));
    // The probe dropped the table; asked again, "no such table" is dead as well.
    EXPECT_FALSE(as(*b, [] { return modMain::IsStationAlive(QStringLiteral("PC1")); }));
    // A name that cannot be a station's never reaches a statement.
    EXPECT_TRUE(as(*b, [] { return modMain::IsStationAlive(QStringLiteral("x; drop table s_kont")); }));
    EXPECT_EQ(countRows(file, QStringLiteral("select * from s_kont")), 2);
}

TEST_F(LocksTest, FunctionLockTransitionsOfOneStation)
{
    as(*a, [&] {
        // Free function, only the mark: the mark becomes the lock.
        EXPECT_TRUE(modMain::EnterFunction(QStringLiteral(" CI "), QStringLiteral("Číselníky ")));
        EXPECT_EQ(rows(QStringLiteral("stanice='PC1'")), 1);
        EXPECT_EQ(rows(QStringLiteral("stanice='PC1' and aplkod='CI' and aplikace='Číselníky'")), 1);
        // Held already: true, nothing written.
        EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("CI"), QStringLiteral("Číselníky")));
        EXPECT_EQ(rows(QStringLiteral("stanice='PC1'")), 1);
        // A second function adds a row; leaving the first deletes that row only.
        EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("NA"), QStringLiteral("Nastavení")));
        EXPECT_EQ(rows(QStringLiteral("stanice='PC1'")), 2);
        modMain::LeaveFunction(QStringLiteral("CI"), QStringLiteral("Číselníky"));
        EXPECT_EQ(rows(QStringLiteral("stanice='PC1'")), 1);
        EXPECT_EQ(rows(QStringLiteral("stanice='PC1' and aplkod='NA'")), 1);
        // Leaving a lock never taken frees nothing else.
        modMain::LeaveFunction(QStringLiteral("CI"), QStringLiteral("Číselníky"));
        EXPECT_EQ(rows(QStringLiteral("stanice='PC1' and aplkod='NA'")), 1);
        // The last lock left becomes the mark again.
        modMain::LeaveFunction(QStringLiteral("NA"), QStringLiteral("Nastavení"));
        EXPECT_EQ(rows(QStringLiteral("stanice='PC1' and aplkod=''")), 1);
        EXPECT_EQ(rows(QStringLiteral("stanice='PC1'")), 1);
    });
    EXPECT_TRUE(services.msgBoxes.empty());
}

TEST_F(LocksTest, FunctionHeldByLiveStationIsRefusedAndByDeadOneTakenOver)
{
    as(*a, [] { EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("SP"), QStringLiteral("Příjem"))); });
    services.msgBoxAnswers << platform::vbOK;
    as(*b, [&] {
        EXPECT_FALSE(modMain::EnterFunction(QStringLiteral("SP"), QStringLiteral("Příjem")));
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("S touto funkcí již pracuje uživatel 'jana' na stanici 'PC1'"));
        EXPECT_EQ(rows(QStringLiteral("stanice='PC2' and aplkod='SP'")), 0);
        EXPECT_TRUE(modMain::IsFunctionInUse(QStringLiteral("SP")));
        // Shared use does not look at the other stations.
        EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("SP"), QStringLiteral("Příjem"), true));
        EXPECT_EQ(rows(QStringLiteral("aplkod='SP'")), 2);
        modMain::LeaveFunction(QStringLiteral("SP"), QStringLiteral("Příjem"));
    });
    a->crash();
    as(*b, [&] {
        EXPECT_FALSE(modMain::IsFunctionInUse(QStringLiteral("SP")));  // and the dead rows are gone
        EXPECT_EQ(rows(QStringLiteral("stanice='PC1'")), 0);
        EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("SP"), QStringLiteral("Příjem")));
        EXPECT_EQ(rows(QStringLiteral("stanice='PC2' and aplkod='SP'")), 1);
        EXPECT_FALSE(modMain::IsFunctionInUse(QStringLiteral("SP")));  // its own rows never count
    });
    EXPECT_EQ(services.msgBoxes.size(), 1u);
}

TEST_F(LocksTest, DeadHolderWithoutStationTable)
{
    as(*a, [] { EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("CI"), QStringLiteral("Číselníky"))); });
    a->crash();
    {
        auto ws = platform::db::Workspace::create();
        ws->OpenDatabase(file)->Execute(QStringLiteral("Drop table tmp_PC1"));
    }
    as(*b, [] { EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("CI"), QStringLiteral("Číselníky"))); });
    EXPECT_EQ(rows(QStringLiteral("stanice='PC1'")), 0);
}

TEST_F(LocksTest, RecordLocks)
{
    as(*a, [&] {
        EXPECT_TRUE(modMain::LockRecord(QStringLiteral("VF"), 5));
        EXPECT_TRUE(modMain::LockRecord(QStringLiteral("AF"), 5));  // its own, under another kind
        EXPECT_EQ(recordRows(QStringLiteral("inter=5")), 1);
    });
    services.msgBoxAnswers << platform::vbOK;
    as(*b, [&] {
        EXPECT_FALSE(modMain::LockRecord(QStringLiteral("VF"), 5));
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("S tímto záznamem již pracuje uživatel na stanici 'PC1'"));
        modMain::UnlockRecord(5);  // not its own: nothing goes
        EXPECT_EQ(recordRows(QStringLiteral("inter=5 and stanice='PC1'")), 1);
    });
    as(*a, [&] {
        modMain::UnlockRecord(5);
        EXPECT_EQ(recordRows(QStringLiteral("inter=5")), 0);
        EXPECT_TRUE(modMain::LockRecord(QStringLiteral("VF"), 6));
        EXPECT_TRUE(modMain::LockRecord(QStringLiteral("VF"), 7));
    });
    a->crash();
    as(*b, [&] {
        EXPECT_TRUE(modMain::LockRecord(QStringLiteral("VF"), 7));
        EXPECT_EQ(recordRows(QStringLiteral("stanice='PC1'")), 0);  // all the dead station's locks
        EXPECT_EQ(recordRows(QStringLiteral("inter=7 and stanice='PC2'")), 1);
    });
}

TEST_F(LocksTest, AStationStartingAgainAfterACrashFreesTheLocksOfItsLastRun)
{
    as(*a, [] {
        EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("FI"), QStringLiteral("12345678")));
        EXPECT_TRUE(modMain::LockRecord(QStringLiteral("VF"), 5));
    });
    as(*b, [] { EXPECT_TRUE(modMain::LockRecord(QStringLiteral("VF"), 6)); });
    a->crash();
    Station again(file, QStringLiteral("PC1"), QStringLiteral("jana"));
    again.registerStation();
    EXPECT_EQ(recordRows(QStringLiteral("stanice='PC1'")), 0);
    EXPECT_EQ(rows(QStringLiteral("stanice='PC1'")), 1);  // the mark of the new run
    EXPECT_EQ(rows(QStringLiteral("stanice='PC1' and aplkod=''")), 1);
    EXPECT_EQ(recordRows(QStringLiteral("stanice='PC2' and inter=6")), 1);  // another station's stay
    EXPECT_TRUE(services.msgBoxes.empty());
}

// The registration's writes reach the shared file in one commit; a step that fails still
// leaves the steps before it written, as when each statement committed on its own.
TEST_F(LocksTest, RegistrationCommitsOnceAndAFailedStepKeepsTheStepsBefore)
{
    const quint32 before = testsupport::CommitsOf(file);
    Station third(file, QStringLiteral("PC3"), QStringLiteral("eva"));
    third.registerStation();
    EXPECT_EQ(testsupport::CommitsOf(file), before + 1);
    EXPECT_EQ(rows(QStringLiteral("stanice='PC3' and login='eva'")), 1);
    EXPECT_TRUE(as(*a, [] { return modMain::IsStationAlive(QStringLiteral("PC3")); }));

    as(*b, [] { EXPECT_TRUE(modMain::LockRecord(QStringLiteral("VF"), 6)); });
    b->crash();
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, "CREATE TRIGGER no_kont BEFORE INSERT ON S_Kont BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    Station again(file, QStringLiteral("PC2"), QStringLiteral("petr"));
    EXPECT_THROW(again.registerStation(), platform::VbError);
    EXPECT_EQ(recordRows(QStringLiteral("stanice='PC2'")), 0);  // the clean-up before the mark row
    EXPECT_EQ(rows(QStringLiteral("stanice='PC2'")), 0);
    EXPECT_EQ(countRows(file, QStringLiteral("select * from s_kont")), 2);
    // Nothing is left open: the other stations write at once.
    as(*a, [] { EXPECT_TRUE(modMain::LockRecord(QStringLiteral("VF"), 7)); });
    EXPECT_EQ(recordRows(QStringLiteral("stanice='PC1' and inter=7")), 1);
}

TEST_F(LocksTest, ALockWhoseRowCannotBeWrittenIsNotTaken)
{
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        for (const char *sql : {"CREATE TRIGGER no_kontinter BEFORE INSERT ON S_KontInter BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                                "CREATE TRIGGER no_kont_insert BEFORE INSERT ON S_Kont BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                                "CREATE TRIGGER no_kont_update BEFORE UPDATE ON S_Kont BEGIN SELECT RAISE(ABORT, 'disk full'); END"})
            EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(raw);
    }
    services.msgBoxAnswers << platform::vbOK << platform::vbOK;
    as(*a, [&] {
        EXPECT_FALSE(modMain::LockRecord(QStringLiteral("VF"), 5));
        EXPECT_FALSE(modMain::EnterFunction(QStringLiteral("FI"), QStringLiteral("12345678")));
    });
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    for (const auto &m : services.msgBoxes)
        EXPECT_TRUE(m.text.contains(QStringLiteral("disk full"))) << m.text.toStdString();
    EXPECT_EQ(recordRows(QStringLiteral("inter=5")), 0);
    EXPECT_EQ(rows(QStringLiteral("aplkod='FI'")), 0);
}

TEST_F(LocksTest, SettingsRowHeldElsewhereAsksAfterThirdAttempt)
{
    int sleeps = 0;
    modMain::gSleep = [&](int ms) { EXPECT_EQ(ms, 1000); ++sleeps; };
    as(*a, [] { ASSERT_TRUE(modMain::LockParamRow()); });
    services.msgBoxAnswers << platform::vbYes << platform::vbNo;
    as(*b, [&] {
        EXPECT_EQ(modMain::NextCounterValue(QStringLiteral("Inter")), 0);
        EXPECT_FALSE(modMain::gParamLock);
        modMain::UnlockParamRow();  // nothing held: nothing happens
    });
    EXPECT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Zamčení záznamu"));
    EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Nelze uzamknout záznam. Je pravděpodobně zamčen jiným uživatelem\r\n")));
    EXPECT_TRUE(services.msgBoxes[0].text.endsWith(QStringLiteral("\r\n\r\nPokusit se znovu o zamčení?")));
    EXPECT_EQ(sleeps, 4);
    EXPECT_EQ(peek(file, QStringLiteral("select Inter from s_param")), QStringLiteral("1"));
    as(*a, [] { modMain::UnlockParamRow(); });
    as(*b, [] {
        EXPECT_EQ(modMain::NextCounterValue(QStringLiteral("Inter")), 1);
        EXPECT_EQ(modMain::NextCounterValue(QStringLiteral("Inter")), 2);
        EXPECT_EQ(modMain::NextCounterValue(QStringLiteral("VydDoklad")), 1);
        EXPECT_THROW(modMain::NextCounterValue(QStringLiteral("Nic")), platform::VbError);
        EXPECT_FALSE(modMain::gParamLock);  // released on the error as well
    });
    modMain::gSleep = nullptr;
}

// Up to n numbers, fewer where the time runs out first (a slow disk under load); the
// longest single draw in longestMs.
std::vector<qint32> takeNumbers(const QString &file, const QString &name, int n, const QDeadlineTimer &until, qint64 &longestMs)
{
    Station s(file, name, name);
    std::vector<qint32> got;
    longestMs = 0;
    as(s, [&] {
        QElapsedTimer draw;
        for (int i = 0; i < n && !until.hasExpired(); ++i) {
            draw.start();
            got.push_back(modMain::NextCounterValue(QStringLiteral("Inter")));
            longestMs = std::max(longestMs, draw.elapsed());
        }
    });
    return got;
}

// Two stations drawing numbers as fast as they can: each draw waits only for the other's
// brief hold of the settings row, so neither is starved into asking whether to go on.
TEST_F(LocksTest, CountersFromTwoProcessesNeverRepeat)
{
    constexpr int kEach = 2000;
    // Bounded to under a minute: on a slow disk both draw fewer, and the check holds for those.
    const QDeadlineTimer until(50000);
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFd[0]);
        int status = 0;
        try {
            qint64 longest = 0;
            const auto got = takeNumbers(file, QStringLiteral("C1"), kEach, until, longest);
            if (::write(pipeFd[1], got.data(), got.size() * sizeof(qint32)) != ssize_t(got.size() * sizeof(qint32)))
                status = 2;
            if (!services.msgBoxes.empty())
                status = 3;
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
    ::close(pipeFd[1]);
    qint64 longest = 0;
    const auto mine = takeNumbers(file, QStringLiteral("C2"), kEach, until, longest);
    RecordProperty("longest_draw_ms", int(longest));
    std::vector<qint32> theirs;
    qint32 buffer[1024];
    for (ssize_t r; (r = ::read(pipeFd[0], buffer, sizeof buffer)) > 0;)
        theirs.insert(theirs.end(), buffer, buffer + r / ssize_t(sizeof(qint32)));
    ::close(pipeFd[0]);
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status) << " (3 a question)";
    EXPECT_TRUE(services.msgBoxes.empty()) << services.msgBoxes.front().text.toStdString();
    EXPECT_FALSE(mine.empty());
    EXPECT_FALSE(theirs.empty());
    QSet<qint32> all;
    for (const qint32 v : mine)
        all.insert(v);
    for (const qint32 v : theirs)
        all.insert(v);
    const qint32 total = qint32(mine.size() + theirs.size());
    EXPECT_EQ(all.size(), total);  // no number twice
    for (qint32 n = 1; n <= total; ++n)
        ASSERT_TRUE(all.contains(n)) << "gap at " << n;
    EXPECT_EQ(peek(file, QStringLiteral("select Inter from s_param")).toLong(), 1 + total);
}

} // namespace
