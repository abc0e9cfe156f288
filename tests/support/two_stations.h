#pragma once

// Two stations at once: the same work in a process of its own and in this one, each
// on a workspace of its own on the data file, started together. The caller closes the
// file first: a forked process inherits this one's record of the file's locks.

#include "common/modMain_state.h"
#include "platform/db/dao.h"

#include <QString>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <utility>

namespace testsupport {

// work(childArg) in the child, work(ownArg) here; the results (0 to 255) as (child's,
// own), the child's -1 when it did not end normally.
inline std::pair<int, int> RunOnTwoStations(const QString &file, int childArg, int ownArg,
                                            const std::function<int(int)> &work)
{
    const auto station = [&](int arg, int startFd) {
        modMain::gWorkspace = platform::db::Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->OpenDatabase(file);
        char go = 0;
        int result = 0;
        if (startFd < 0 || ::read(startFd, &go, 1) == 1)
            result = work(arg);
        modMain::gDatabase->Close();
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        return result;
    };
    int start[2];
    if (::pipe(start) != 0)
        return {-1, -1};
    const pid_t child = ::fork();
    if (child < 0)
        return {-1, -1};
    if (child == 0) {
        ::close(start[1]);
        ::_exit(station(childArg, start[0]));
    }
    ::close(start[0]);
    ::usleep(100 * 1000);
    const char go = 1;
    const bool sent = ::write(start[1], &go, 1) == 1;
    const int own = station(ownArg, -1);
    int status = -1;
    ::waitpid(child, &status, 0);
    ::close(start[1]);
    return {sent && WIFEXITED(status) ? WEXITSTATUS(status) : -1, own};
}

} // namespace testsupport
