// Later starts of the program to its main window (program folder, data file, station
// and user settings ready from a first start; offscreen), beside an empty Qt MDI
// program started the same way. Each start is a process of its own, driven by the
// program's test script: "ready" in its log once the main window is shown, then it
// quits. Both sides are timed from the start of the process to "ready" and to its end,
// in alternate rounds, in time and in processor time; with strace on the machine, one
// start of each side also counts its fdatasync and fsync calls.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <ctime>

namespace {

constexpr int kRounds = 9;
constexpr int kWaitMs = 120000;

struct Times {
    double ready = -1, exited = -1;
    double readyCpu = -1;  // processor time of the process when "ready" was seen
    double exitedCpu = -1; // processor time of the whole process, start to end
};

// Processor time so far of a running process, its ended threads included (the
// process's own processor clock); where that clock cannot be read, the sum over the
// threads it still has (ns in schedstat).
double processCpuMs(qint64 pid)
{
    clockid_t clock;
    timespec ts {};
    if (clock_getcpuclockid(pid_t(pid), &clock) == 0 && clock_gettime(clock, &ts) == 0)
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    double ns = 0;
    bool any = false;
    for (const QString &t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(t) + QStringLiteral("/schedstat"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ns += f.readAll().split(' ').value(0).toDouble();
        any = true;
    }
    return any ? ns / 1e6 : -1;
}

// Processor time of the children waited for so far, user and system.
double childrenCpuMs()
{
    rusage u {};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

class Side {
public:
    Side(QString program, QStringList arguments, QString log, QProcessEnvironment env)
        : program_(std::move(program)), arguments_(std::move(arguments)), log_(std::move(log)), env_(std::move(env))
    {
    }
    Times start(const QString &wrapper = {}, const QStringList &wrapperArguments = {}) const
    {
        QFile::remove(log_);
        QProcess p;
        p.setProcessEnvironment(env_);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Times t;
        const double cpuBefore = childrenCpuMs();
        QElapsedTimer clock;
        clock.start();
        if (wrapper.isEmpty())
            p.start(program_, arguments_);
        else
            p.start(wrapper, wrapperArguments + QStringList{program_} + arguments_);
        const QDeadlineTimer deadline(kWaitMs);
        while (!deadline.hasExpired()) {
            if (t.ready < 0 && ready()) {
                t.ready = clock.nsecsElapsed() / 1e6;
                t.readyCpu = processCpuMs(p.processId());
            }
            if (p.state() == QProcess::NotRunning || p.waitForFinished(1)) {
                t.exited = clock.nsecsElapsed() / 1e6;
                break;
            }
        }
        t.exitedCpu = childrenCpuMs() - cpuBefore;
        if (t.ready < 0 && ready())
            t.ready = t.exited;  // the last lines came with the end
        if (t.readyCpu < 0)
            t.readyCpu = t.exitedCpu;  // it had ended already when "ready" was seen
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            t.ready = t.exited = -1;
        }
        return t;
    }

private:
    bool ready() const
    {
        QFile f(log_);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = f.readAll();
        return text.startsWith("ready\n") || text.contains("\nready\n");
    }
    QString program_;
    QStringList arguments_;
    QString log_;
    QProcessEnvironment env_;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The fdatasync and fsync calls of one start, counted by strace over every thread and
// child; -1 when strace is not there or cannot trace.
int syncCalls(const Side &side, const QString &folder)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        return -1;
    const QString out = folder + QStringLiteral("/strace.txt");
    QFile::remove(out);
    const Times t = side.start(strace, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                                        QStringLiteral("trace=fdatasync,fsync"), QStringLiteral("-o"), out});
    QFile f(out);
    if (t.exited < 0 || !f.open(QIODevice::ReadOnly))
        return -1;
    int calls = 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.contains("fdatasync(") || line.contains("fsync("))
            ++calls;
    return calls;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString program = root + QStringLiteral("/office/");
    QDir().mkpath(program);
    QFile(program + QStringLiteral("Zuq.inf")).open(QIODevice::WriteOnly);
    if (!QFile::copy(QStringLiteral(TARVOLIN_PROGRAM_DIR "/ZuqData.upg"), program + QStringLiteral("ZuqData.upg")) ||
        !QFile::copy(program + QStringLiteral("ZuqData.upg"), program + QStringLiteral("ZuqData.mdb"))) {
        std::fprintf(stderr, "the program folder's fresh data file is missing\n");
        return 1;
    }
    QFile::setPermissions(program + QStringLiteral("ZuqData.mdb"),
                          QFile::permissions(program + QStringLiteral("ZuqData.mdb")) | QFile::WriteOwner);
    const QString home = root + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/config"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QString script = root + QStringLiteral("/start.script");
    QFile s(script);
    s.open(QIODevice::WriteOnly);
    s.write((QStringLiteral("folder ") + program + QStringLiteral("\ninput BENCH\nstart\nquit\n")).toUtf8());
    s.close();
    QProcessEnvironment programEnv = env;
    programEnv.insert(QStringLiteral("TARVOLIN_TEST_SCRIPT"), script);
    const Side tarvolin(QStringLiteral(TARVOLIN_PROGRAM_DIR "/Tarvolin"), {}, script + QStringLiteral(".log"), programEnv);
    const QString bareLog = root + QStringLiteral("/bare.log");
    const Side bare(QStringLiteral(BARE_MDI_PROGRAM), {bareLog}, bareLog, env);

    // The first start names the station and makes the settings; it is not one of the rounds.
    const Times first = tarvolin.start();
    if (first.ready < 0) {
        std::fprintf(stderr, "the first start did not reach the main window\n");
        return 1;
    }
    std::vector<double> programReady, programEnd, bareReady, bareEnd;
    std::vector<double> programReadyCpu, programEndCpu, bareReadyCpu, bareEndCpu;
    for (int round = 0; round < kRounds; ++round) {
        // In turns, the side that starts first alternating.
        Times b, t;
        if (round % 2) {
            t = tarvolin.start();
            b = bare.start();
        } else {
            b = bare.start();
            t = tarvolin.start();
        }
        if (b.ready < 0 || t.ready < 0) {
            std::fprintf(stderr, "a start failed (round %d)\n", round + 1);
            return 1;
        }
        bareReady.push_back(b.ready);
        bareEnd.push_back(b.exited);
        programReady.push_back(t.ready);
        programEnd.push_back(t.exited);
        bareReadyCpu.push_back(b.readyCpu);
        bareEndCpu.push_back(b.exitedCpu);
        programReadyCpu.push_back(t.readyCpu);
        programEndCpu.push_back(t.exitedCpu);
        std::printf("round %d: program %.0f ms to the main window (%.0f ms to its end; processor %.0f / %.0f ms),"
                    " empty MDI program %.0f ms (%.0f ms; processor %.0f / %.0f ms)\n",
                    round + 1, t.ready, t.exited, t.readyCpu, t.exitedCpu, b.ready, b.exited, b.readyCpu, b.exitedCpu);
    }
    const double p = median(programReady), b = median(bareReady);
    const double pc = median(programReadyCpu), bc = median(bareReadyCpu);
    const double pe = median(programEndCpu), be = median(bareEndCpu);
    std::printf("\nLater starts, %d rounds, each side a process started from nothing (offscreen):\n", kRounds);
    std::printf("  program: the first start's program folder, data file and settings, to its main window shown\n");
    std::printf("  bare: an empty Qt MDI program (main window, MDI area, one menu), to its window shown\n");
    std::printf("  first start of the program: %.0f ms (not in the rounds)\n", first.ready);
    std::printf("  to the main window: median %.0f ms, %.2f x the empty MDI program (median %.0f ms), aim 1.5 x\n", p,
                b > 0 ? p / b : 0, b);
    std::printf("  processor time to the main window (the process, ended threads too, when \"ready\" was seen): program median %.0f ms,"
                " empty MDI program median %.0f ms, %.2f x\n",
                pc, bc, bc > 0 ? pc / bc : 0);
    std::printf("  processor time start to end (user and system): program median %.0f ms, empty MDI program median %.0f ms, %.2f x\n",
                pe, be, be > 0 ? pe / be : 0);
    std::printf("  to the end of the run: program median %.0f ms, empty MDI program median %.0f ms\n", median(programEnd),
                median(bareEnd));
    const int programSyncs = syncCalls(tarvolin, root), bareSyncs = syncCalls(bare, root);
    if (programSyncs >= 0)
        std::printf("  fdatasync and fsync of one later start, start to end (strace): program %d, empty MDI program %d\n",
                    programSyncs, bareSyncs);
    else
        std::printf("  fdatasync not counted: strace is not there or cannot trace\n");
    return 0;
}
