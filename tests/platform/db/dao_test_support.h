#pragma once

// A data file in a temporary folder, and a bare SQLite look at it that bypasses the
// DAO objects (so checks do not rely on what they test; only the Jet functions and
// collation are registered, as the file's schema needs them).

#include "platform/db/dao.h"
#include "platform/db/dao_internal.h"
#include "platform/db/jetsql.h"
#include "platform/db/locks.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

// Failures show texts as texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace daotest {

using namespace platform;
using namespace platform::db;

// The number of the DbError that `f` raises, or 0.
template <class F>
int errorOf(F &&f)
{
    try {
        f();
    } catch (const DbError &e) {
        return e.number();
    }
    return 0;
}

// Another station in a process of its own, forked at once, before this process opens the
// file (a forked SQLite must not inherit open connections). It waits for go(), then runs
// `station`, whose result is its exit status; ended() waits for that status.
class OtherStation {
public:
    explicit OtherStation(const std::function<int()> &station)
    {
        int fds[2] = {-1, -1};
        if (::pipe(fds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[1]);
            char c = 0;
            int status = ::read(fds[0], &c, 1) == 1 ? 0 : 2;
            if (status == 0) {
                try {
                    status = station();
                } catch (...) {
                    status = 1;
                }
            }
            ::_exit(status);
        }
        ::close(fds[0]);
        go_ = fds[1];
    }
    ~OtherStation()
    {
        if (go_ >= 0)
            ::close(go_);
        if (pid_ > 0 && !ended_)
            ::waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0 && go_ >= 0; }
    void go()
    {
        if (go_ >= 0 && ::write(go_, "g", 1) != 1)
            ADD_FAILURE() << "the other station was not let go";
        if (go_ >= 0)
            ::close(go_);
        go_ = -1;
    }
    // Whether it has ended (wait: until it has), and with which status (waitpid's).
    bool ended(int &status, bool wait = true)
    {
        if (!ended_ && pid_ > 0 && ::waitpid(pid_, &status_, wait ? 0 : WNOHANG) == pid_)
            ended_ = true;
        status = status_;
        return ended_;
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
    bool ended_ = false;
    int status_ = -1;
};

class DaoTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString path(const QString &name = QStringLiteral("Data.mdb")) const { return dir.filePath(name); }

    // A new data file with the tables given as Jet DDL.
    void createFile(const QString &file, const QStringList &ddl)
    {
        auto ws = Workspace::create();
        auto db = ws->CreateDatabase(file);
        for (const QString &s : ddl)
            db->Execute(s, dbFailOnError);
        db->Close();
        ws->Close();
    }

    // One value read with plain SQLite (its text form), "<null>" for Null, "<none>" for no row.
    static QString peek(const QString &file, const QString &sql)
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        registerJetFunctions(db);  // the file's text columns name the Czech collation
        sqlite3_stmt *st = nullptr;
        QString out;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            out = QStringLiteral("<error: %1>").arg(QString::fromUtf8(sqlite3_errmsg(db)));
        } else {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW)
                out = sqlite3_column_type(st, 0) == SQLITE_NULL ? QStringLiteral("<null>")
                                                                : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            else if (rc == SQLITE_DONE)
                out = QStringLiteral("<none>");
            else
                out = QStringLiteral("<error: %1>").arg(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    static long count(const QString &file, const QString &table)
    {
        return peek(file, QStringLiteral("SELECT count(*) FROM ") + table).toLong();
    }
};

} // namespace daotest
