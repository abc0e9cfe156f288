#include "modMain.h"

#include "platform/core/paths.h"

#include <QCoreApplication>
#include <QFile>

namespace modMain {

namespace {
// Builds run under this name while the program is being developed.
const QString kDevelopmentPrefix = QStringLiteral("ZuqDev");
} // namespace

bool isDevelopmentName(const QString &executableName)
{
    return executableName.startsWith(kDevelopmentPrefix, Qt::CaseInsensitive);
}

QString TranslateText(const QString &text)
{
    if (!gUiTexts || text.isEmpty())
        return text;
    if (const QString *item = gUiTexts->find(text))
        return item->isEmpty() ? text : *item;
    if (gDevelopmentMode && gUiTextsReverse)
        LogMissingTranslation(text);
    return text;
}

QString xlate(const char *text) { return TranslateText(QString::fromUtf8(text)); }

QString TranslatePrintText(const QString &text)
{
    if (!gPrintTexts || text.isEmpty())
        return text;
    const TextDictionary &dict = gDocPrintTexts ? *gDocPrintTexts : *gPrintTexts;
    const QString *found = dict.find(text);
    if (!found)
        return text;
    const QString item = ReturnTextUnchanged(*found);
    if (item == QLatin1String("."))
        return QString();
    return item.isEmpty() ? text : item;
}

void LogMissingTranslation(const QString &text)
{
    QFile f(platform::findProgramFile(gProgramFolder, QStringLiteral("Jazyk.log")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        f.write((QLatin1Char('"') + text + QStringLiteral("\"\r\n")).toUtf8());
        f.close();
    }
    QCoreApplication::processEvents();
}

QString ReturnTextUnchanged(const QString &text) { return text; }

} // namespace modMain
