#include "paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <dirent.h>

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

QString programFolder()
{
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

} // namespace platform
