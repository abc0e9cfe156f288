#include "platform/db/jettypes.h"
#include "platform/db/locks.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::db;
using Mode = LockHolder::Mode;

namespace {

class LocksTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("Data.mdb")); }
};

TEST_F(LocksTest, TwoHoldersInOneProcessMeetAsStrangers)
{
    LockHolder a(file()), b(file());
    struct Case {
        Mode first, second;
        bool secondGets;
    } cases[] = {
        {Mode::Shared, Mode::Shared, true},
        {Mode::Shared, Mode::Exclusive, false},
        {Mode::Exclusive, Mode::Shared, false},
        {Mode::Exclusive, Mode::Exclusive, false},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(a.tryLock(QStringLiteral("tmp_PC1"), c.first));
        EXPECT_EQ(b.tryLock(QStringLiteral("TMP_pc1"), c.second), c.secondGets);
        EXPECT_TRUE(b.heldElsewhere(QStringLiteral("tmp_pc1")));
        if (c.secondGets)
            b.unlock(QStringLiteral("tmp_pc1"), c.second);
        a.unlock(QStringLiteral("tmp_pc1"), c.first);
        EXPECT_FALSE(b.heldElsewhere(QStringLiteral("tmp_pc1")));
    }
    // One holder's lock is the kernel's one lock: released, the other gets it.
    EXPECT_TRUE(b.tryLock(QStringLiteral("tmp_pc1"), Mode::Exclusive));
}

TEST_F(LocksTest, RowSlotsAreIndependentAndCountsNest)
{
    LockHolder a(file()), b(file());
    ASSERT_TRUE(a.tryLock(QStringLiteral("S_Param"), Mode::Exclusive, LockHolder::rowSlot(1)));
    EXPECT_FALSE(b.tryLock(QStringLiteral("s_param"), Mode::Exclusive, LockHolder::rowSlot(1)));
    EXPECT_TRUE(b.tryLock(QStringLiteral("s_param"), Mode::Exclusive, LockHolder::rowSlot(2)));
    EXPECT_TRUE(b.tryLock(QStringLiteral("s_param"), Mode::Exclusive));  // the table slot is free

    // Shared twice, released once: still held; a shared hold converts to exclusive.
    ASSERT_TRUE(a.tryLock(QStringLiteral("open"), Mode::Shared));
    ASSERT_TRUE(a.tryLock(QStringLiteral("open"), Mode::Shared));
    a.unlock(QStringLiteral("open"), Mode::Shared);
    EXPECT_FALSE(b.tryLock(QStringLiteral("open"), Mode::Exclusive));
    EXPECT_TRUE(a.tryLock(QStringLiteral("open"), Mode::Exclusive));
    a.unlock(QStringLiteral("open"), Mode::Exclusive);
    EXPECT_TRUE(a.holds(QStringLiteral("open")));
    EXPECT_TRUE(b.tryLock(QStringLiteral("open"), Mode::Shared));
}

TEST_F(LocksTest, NamesStayInsideTheFolder)
{
    LockHolder a(file());
    ASSERT_TRUE(a.tryLock(QStringLiteral("../../etc/Čaj x"), Mode::Exclusive));
    const QStringList entries = QDir(LockHolder::lockFolder(file())).entryList(QDir::Files);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_FALSE(entries[0].contains(QLatin1Char('/')));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A lock never makes the folder of its data file.
TEST_F(LocksTest, AFolderThatIsNotThereIsRefusedAndNotMade)
{
    LockHolder a(dir.filePath(QStringLiteral("none/Data.mdb")));
    EXPECT_FALSE(a.tryLock(QStringLiteral("update.cab"), Mode::Exclusive));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none"))));
}

TEST_F(LocksTest, TheKernelDropsADeadHoldersLock)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LockHolder h(file());
        const char ok = h.tryLock(QStringLiteral("tmp_dead"), Mode::Exclusive) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    LockHolder mine(file());
    EXPECT_FALSE(mine.tryLock(QStringLiteral("tmp_dead"), Mode::Shared));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(mine.tryLock(QStringLiteral("tmp_dead"), Mode::Exclusive));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(LocksTest, ExclusiveUseRefusedWhileOpenElsewhere)
{
    LockHolder station(file());
    ASSERT_TRUE(station.tryLock(kOpenLock, Mode::Shared));
    try {
        ExclusiveFileUse care(file());
        FAIL() << "exclusive use granted while open";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), jeterr::FileInUse);
    }
    station.unlock(kOpenLock, Mode::Shared);
    ExclusiveFileUse care(file());
    EXPECT_FALSE(station.tryLock(kOpenLock, Mode::Shared));
}

} // namespace
