#include "applog.h"

#include "paths.h"
#include "services.h"

#include <QCoreApplication>
#include <QFile>

namespace platform {

QString logLine(const QString &text)
{
    const QDateTime now = appClock().now();
    const RegionalSettings &r = regional();
    return QLatin1Char('[') + now.date().toString(r.shortDateFormat()) + QLatin1Char(' ') +
           now.time().toString(r.timeFormat()) + QLatin1Char(']') + text;
}

void appendLogLine(const QString &folder, const QString &fileName, const QString &text)
{
    QFile f(findProgramFile(withTrailingSlash(folder), fileName));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write((logLine(text) + QStringLiteral("\r\n")).toUtf8());
}

void appendUpdateLog(const QString &folder, const QString &text)
{
    appendLogLine(folder, QStringLiteral("Update.log"), text);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace platform
