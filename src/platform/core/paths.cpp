#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString withTrailingSlash(const QString &folder)
{
    QString f = toUnixPath(folder);
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

QString toUnixPath(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

namespace {

// The entry of a folder whose name is `name` but for letter case, empty when there is
// none; of several, the first by name.
QString entryNamed(const QString &folder, const QString &name)
{
    QString found, foundLower;
    for (const QString &e : entryNames(folder)) {
        if (e.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QString lower = e.toLower();
        if (found.isEmpty() || lower < foundLower || (lower == foundLower && e < found)) {
            found = e;
            foundLower = lower;
        }
    }
    return found;
}

} // namespace

QStringList entryNames(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return names;
    while (const dirent *e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names << QFile::decodeName(e->d_name);
    }
    ::closedir(dir);
    return names;
}

QString findProgramFile(const QString &folder, const QString &name)
{
    const QString dir = withTrailingSlash(folder);
    const QString rel = toUnixPath(name);
    // Walk the parts of a relative name, matching each without regard to case.
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = dir;
    for (int i = 0; i < parts.size(); ++i) {
        const QString exact = current + parts[i];
        if (QFileInfo::exists(exact)) {
            current = exact + (i + 1 < parts.size() ? QStringLiteral("/") : QString());
            continue;
        }
        const QString found = entryNamed(current, parts[i]);
        if (found.isEmpty())
            return dir + rel;
        current += found + (i + 1 < parts.size() ? QStringLiteral("/") : QString());
    }
    return current;
}

namespace {

bool processRuns(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

} // namespace

QString makeRunFolder(const QString &prefix)
{
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + prefix +
                                           QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
    return ::mkdtemp(pattern.data()) ? QFile::decodeName(pattern) : QString();
}

void removeRunFolders(const QString &prefix, bool ownToo)
{
    // The temporary folder is read for its names alone; only a name of a run's folder is
    // looked at closer.
    static const QRegularExpression runPart(QStringLiteral("^(\\d+)-[A-Za-z0-9]{6}$"));
    const qint64 self = QCoreApplication::applicationPid();
    const QString temp = QDir::tempPath() + QLatin1Char('/');
    for (const QString &name : entryNames(temp)) {
        if (!name.startsWith(prefix))
            continue;
        const QRegularExpressionMatch m = runPart.match(QStringView(name).mid(prefix.size()));
        if (!m.hasMatch())
            continue;
        // A pid as makeRunFolder writes it and as a process can have it; a folder named
        // otherwise (0, leading zeros, past any pid) was not made by a run: it stays.
        bool parsed = false;
        const qint64 pid = m.captured(1).toLongLong(&parsed);
        if (!parsed || pid <= 0 || pid > std::numeric_limits<pid_t>::max() || QString::number(pid) != m.captured(1))
            continue;
        if (pid == self ? !ownToo : processRuns(pid))
            continue;
        struct stat st;
        if (::lstat(QFile::encodeName(temp + name).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        QDir(temp + name).removeRecursively();
    }
}

QString programFolder()
{
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

} // namespace platform
