#pragma once

// Turning the event loop until a background read has come in: bounded by time, not by
// turns, since a loaded machine may need many more turns than an idle one.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace testsupport {

// Turns the event loop while busy() holds, for at most ms; false when it still holds.
inline bool TurnEventLoopWhile(const std::function<bool()> &busy, int ms = 60000)
{
    const QDeadlineTimer until(ms);
    while (busy()) {
        if (until.hasExpired())
            return false;
        QCoreApplication::processEvents();
        // The readers' rows are looked for every few milliseconds: no need to spin.
        QThread::usleep(200);
    }
    return true;
}

} // namespace testsupport
