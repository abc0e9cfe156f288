#include "program_run.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

namespace testsupport {

ProgramRun::ProgramRun(const QString &program, const QString &root, const QString &name, const QString &programFolder,
                       const QStringList &lines, const QStringList &environment)
    : script_(root + QLatin1Char('/') + name + QStringLiteral(".script"))
{
    QFile f(script_);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write((QStringLiteral("folder ") + programFolder + QLatin1Char('\n') + lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    f.close();
    QFile::remove(log());
    const QString home = root + QStringLiteral("/user-") + name.section(QLatin1Char('.'), 0, 0);
    QDir().mkpath(home + QStringLiteral("/config"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVOLIN_TEST_SCRIPT"), script_);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString &e : environment)
        env.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, {});
}

ProgramRun::~ProgramRun()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(kWaitMs);
    }
}

QString ProgramRun::logText() const
{
    QFile f(log());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool ProgramRun::waitFor(const QString &line)
{
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        if (hasLine(line))
            return true;
        if (process_.state() == QProcess::NotRunning)
            return hasLine(line);
        QThread::msleep(20);
    }
    return false;
}

bool ProgramRun::hasLine(const QString &line) const
{
    for (const QString &l : logText().split(QLatin1Char('\n')))
        if (l.startsWith(line))
            return true;
    return false;
}

bool ProgramRun::endsCleanly()
{
    return ends() && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

bool ProgramRun::ends()
{
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(kWaitMs);
}

void ProgramRun::kill()
{
    process_.kill();
    process_.waitForFinished(kWaitMs);
}

} // namespace testsupport
