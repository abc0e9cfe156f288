#pragma once

// Another station on the same data file, in a process of its own.

#include "platform/db/dao.h"

#include <functional>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Another program on the data file: a live station ST2 in a process of its own, holding
// its station table and the records it has open (application code, internal number)
// from its start until end().
class LiveStationProcess {
public:
    LiveStationProcess(const QString &file, const std::vector<std::pair<const char *, qint32>> &records)
    {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            int rc = 1;
            try {
                auto ws = platform::db::Workspace::create();
                auto db = ws->OpenDatabase(file);
                db->Execute(QStringLiteral("create table tmp_ST2 (Stanice char(30))"), platform::db::dbFailOnError);
                db->Execute(QStringLiteral("insert into tmp_ST2 (Stanice) values ('ST2')"), platform::db::dbFailOnError);
                auto held = db->OpenRecordset(QStringLiteral("select * from tmp_ST2"), platform::db::dbOpenDynaset);
                held->setLockEdits(true);
                held->Edit();
                for (const auto &[code, inter] : records)
                    db->Execute(QStringLiteral("insert into s_kontinter (stanice, aplkod, inter) values ('ST2', '%1', %2)")
                                    .arg(QLatin1String(code))
                                    .arg(inter),
                                platform::db::dbFailOnError);
                const char go = 1;
                if (::write(ready[1], &go, 1) == 1) {
                    char end = 0;
                    rc = ::read(done[0], &end, 1) == 1 ? 0 : 2;
                }
            } catch (...) {
            }
            ::_exit(rc);
        }
        ::close(ready[1]);
        ::close(done[0]);
        ready_ = ready[0];
        done_ = done[1];
        char go = 0;
        started_ = child_ > 0 && ::read(ready_, &go, 1) == 1;
    }
    ~LiveStationProcess() { end(); }
    LiveStationProcess(const LiveStationProcess &) = delete;
    LiveStationProcess &operator=(const LiveStationProcess &) = delete;

    // The station is up, its records held.
    bool started() const { return started_; }
    // Ends the station; true when it held everything to the end and ended normally.
    bool end()
    {
        if (child_ <= 0)
            return false;
        const char end = 1;
        const bool told = ::write(done_, &end, 1) == 1;
        int status = -1;
        ::waitpid(child_, &status, 0);
        ::close(ready_);
        ::close(done_);
        child_ = 0;
        return told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t child_ = 0;
    int ready_ = -1, done_ = -1;
    bool started_ = false;
};

// Another station's work on the data file, in a process of its own on a connection of
// its own, done before this returns: true when it ended without a failure.
inline bool RunOnAnotherStation(const QString &file, const std::function<void(platform::db::Database &)> &work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        int rc = 1;
        try {
            auto ws = platform::db::Workspace::create();
            auto db = ws->OpenDatabase(file);
            work(*db);
            db->Close();
            ws->Close();
            rc = 0;
        } catch (...) {
        }
        ::_exit(rc);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace testsupport
