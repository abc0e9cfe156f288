#include "modMain.h"
#include "modMain_shell.h"

#include "platform/core/services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <QUrl>

namespace modMain {

QString XmlTagValue(const QString &xml, QString &tag)
{
    tag = QLatin1Char('<') + tag.trimmed() + QLatin1Char('>');
    const qsizetype open = xml.indexOf(tag);
    if (open < 0)
        return QString();
    const qsizetype start = xml.indexOf(QLatin1Char('>'), open) + 1;
    const qsizetype end = xml.indexOf(QLatin1Char('<'), start);
    if (end < 0)
        return QString();  // an answer cut off inside the element
    QString value = xml.mid(start, end - start).trimmed();
    value.remove(QStringLiteral("\r\n"));
    value.remove(QLatin1Char('\n'));
    value.remove(QLatin1Char('\r'));
    return value;
}

void SoundBeep(int frequency, int durationMs)
{
    Q_UNUSED(frequency);  // the desktop's bell has one pitch
    QApplication::beep();
    if (durationMs > 0)
        QThread::msleep(ulong(std::min(durationMs, 2000)));
}

void SavePictureAs(const QImage &picture, QString &suggestedName)
{
    suggestedName.replace(QLatin1Char('/'), QLatin1Char('-'));
    suggestedName.replace(QLatin1Char(':'), QLatin1Char('-'));
    suggestedName.replace(QLatin1Char('.'), QLatin1Char('-'));

    struct Format { const char *filter, *ext, *qt; };
    static const Format formats[] = {
        {"BMP (*.bmp)", "bmp", "BMP"},
        {"JPEG (*.jpg)", "jpg", "JPEG"},
        {"PNG (*.png)", "png", "PNG"},
        {"TIFF (*.tif)", "tif", "TIFF"},
    };
    const Format &preselected = formats[2];
    QStringList filters;
    for (const Format &f : formats)
        filters << QString::fromLatin1(f.filter);

    platform::FileDialogRequest req;
    req.filter = filters.join(QStringLiteral(";;"));
    req.selectedFilter = QString::fromLatin1(preselected.filter);
    req.askBeforeReplacing = false;  // asked below, once, also for a name the extension completes
    if (!suggestedName.isEmpty())
        req.initialFile = suggestedName + QLatin1Char('.') + QLatin1String(preselected.ext);
    const platform::FileChoice choice = platform::dialogs().saveFileChoice(req);
    QString path = choice.path;
    if (path.isEmpty())
        return;

    // The format is the filter's the user left chosen, whatever the name's extension.
    const Format *chosen = &preselected;
    for (const Format &f : formats)
        if (choice.filter == QLatin1String(f.filter))
            chosen = &f;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QLatin1String(chosen->ext);

    if (QFile::exists(path)) {
        const int answer = platform::messages().msgBox(TranslateText(QStringLiteral("Soubor již existuje. Přepsat?")),
                                                       platform::vbYesNo, gAppTitle);
        if (answer != platform::vbYes)
            return;
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        QFile::remove(path);
    }
    if (picture.isNull() || !picture.save(path, chosen->qt))
        platform::messages().msgBox(TranslateText(QStringLiteral("Uložení souboru se nezdařilo.")),
                                    platform::vbOKOnly | platform::vbCritical, gAppTitle);
}

int OpenWithShell(const QString &path, bool wait, bool elevate)
{
    Q_UNUSED(wait);
    Q_UNUSED(elevate);
    if (platform::shell().open(path))
        return 33;
    const QUrl url(path);
    const bool address = url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
    QString text;
    if (!address && !QFileInfo::exists(path))
        text = QFileInfo(path).absoluteDir().exists() ? QStringLiteral("Soubor nebyl nalezen:") : QStringLiteral("Cesta k souboru nebyla nalezena:");
    else if (!address && !QFileInfo(path).isReadable())
        text = QStringLiteral("Přístup zakázán:");
    else
        text = QStringLiteral("Souboru není přiřazena žádná aplikace:");
    SoundBeep(400, 150);
    platform::messages().msgBox(TranslateText(text) + QLatin1Char(' ') + (text.endsWith(QLatin1Char(':')) ? path : QString()),
                                platform::vbExclamation, TranslateText(QStringLiteral("Otevřít soubor")));
    return 0;
}

} // namespace modMain
