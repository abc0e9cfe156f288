#pragma once

// A run of the built program as a process of its own, driven through the program's own
// test script (TARVOLIN_TEST_SCRIPT): the script's lines, its log beside it, and the
// user's settings in a folder of the run's name before its first ".", so that runs
// "jana" and "jana.2" are one user starting twice.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class ProgramRun {
public:
    // Every wait is generous: the suite runs in parallel on a loaded machine.
    static constexpr int kWaitMs = 90000;

    // Starts `program` with the script `root`/`name`.script: "folder <programFolder>",
    // then `lines`; `environment` ("NAME=value") over the run's own (offscreen).
    ProgramRun(const QString &program, const QString &root, const QString &name, const QString &programFolder,
               const QStringList &lines, const QStringList &environment = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    QString log() const { return script_ + QStringLiteral(".log"); }
    QString logText() const;
    // Whether the log holds a line starting with `line` within the wait.
    bool waitFor(const QString &line);
    bool hasLine(const QString &line) const;
    // The run ended by itself with exit code 0.
    bool endsCleanly();
    // The run ended within the wait, in whatever way.
    bool ends();
    bool killedBySignal() const { return process_.exitStatus() == QProcess::CrashExit; }
    void kill();  // SIGKILL: no shut-down of any kind

private:
    QString script_;
    QProcess process_;
};

} // namespace testsupport
