#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
        QString found;
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &e : entries)
            if (e.compare(parts[i], Qt::CaseInsensitive) == 0) {
                found = e;
                break;
            }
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
