#pragma once

// Resident memory of a process, read from /proc/<pid>/status: what a test of a bound
// in memory measures.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace testsupport {

// Under a sanitizer resident memory holds the sanitizer's shadow too: a bound in memory
// is measured only without one (and ThreadSanitizer's tests start no process).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kMemoryMeasured = false;
#else
inline constexpr bool kMemoryMeasured = true;
#endif

// A value of the status in bytes ("VmRSS:", "VmHWM:"); pid 0 is the process itself; -1
// where there is none (the process has ended).
inline qint64 ProcessStatusBytes(qint64 pid, const char *key)
{
    QFile f(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Turns the event loop (a test's server answers meanwhile) until the process ends, at
// most ms, and returns its peak of resident memory as last seen: the peak only grows,
// so the last look before the end holds it.
inline qint64 PeakUntilFinished(QProcess &p, int ms)
{
    qint64 peak = -1;
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < ms) {
        peak = std::max(peak, ProcessStatusBytes(p.processId(), "VmHWM:"));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return peak;
}

} // namespace testsupport
