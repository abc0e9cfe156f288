#include "app/modNewVersion.h"

#include "common/modMain.h"
#include "common/modRegistry.h"
#include "common/modWebPages.h"
#include "common/waitwindows.h"
#include "common/wBrowser.h"
#include "platform/core/filewrite.h"
#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "platform/forms/form.h"
#include "platform/version.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <sys/stat.h>

using platform::Variant;

namespace modMain {

namespace {

const QString kFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

QString shellQuoted(const QString &s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString appPath()
{
    QString p = gProgramFolder;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

QString programFile(const QString &name) { return platform::findProgramFile(gProgramFolder, name); }

void setPostponement(const QString &value)
{
    if (!modRegistry::CreateRegistryKey(QStringLiteral("DisableNewVer"), Variant(value)))
        throw platform::VbError(5, QStringLiteral("DisableNewVer"));
}

void removeForced(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    if (!QFile::remove(path))
        throw platform::VbError(75, QStringLiteral("Chyba přístupu k souboru/cestě: ") + path);
}

// A new copy of the updater left by an update replaces the old one, only when it is
// one that this installation's updater left there.
void replaceUpdater()
{
    const QString updater = programFile(QStringLiteral("ZuqUpdate"));
    for (const QString &name : {QStringLiteral("ZuqUpdateNew"), QStringLiteral("ZuqUpdate.new")}) {
        const QString fresh = programFile(name);
        if (!QFileInfo::exists(fresh) && !QFileInfo(fresh).isSymLink())
            continue;
        if (!IsInstalledUpdater(fresh)) {
            AppendToUpdateLog(QStringLiteral("Nová verze instalátoru nebyla převzata: ") + fresh);
            return;
        }
        removeForced(updater);
        if (!QFile::rename(fresh, updater))
            throw platform::VbError(75, QStringLiteral("Chyba přístupu k souboru/cestě: ") + fresh);
        return;
    }
}

} // namespace

bool IsInstalledUpdater(const QString &path)
{
    struct stat st {};
    struct stat folder {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (::stat(QFile::encodeName(gProgramFolder).constData(), &folder) != 0)
        return false;
    if (st.st_uid != folder.st_uid || (st.st_mode & (S_IWGRP | S_IWOTH)) || !(st.st_mode & S_IXUSR))
        return false;
    return platform::carriesFileVersionTag(QFile::encodeName(path).constData());
}

QString UpdaterCommandLine(const QString &programFolder, const QString &title, bool beta)
{
    QString folder = programFolder;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QString argument = folder + QLatin1Char(',') + folder + QLatin1Char(',') + title.toLower();
    if (beta)
        argument += QStringLiteral(", beta");
    return shellQuoted(folder + QStringLiteral("/ZuqUpdate")) + QLatin1Char(' ') + shellQuoted(argument);
}

QDateTime ParseAnswerTime(const QString &t)
{
    if (t.size() != 19)
        return QDateTime();
    const int at[6][2] = {{0, 2}, {3, 2}, {6, 4}, {11, 2}, {14, 2}, {17, 2}};
    int v[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        v[i] = t.mid(at[i][0], at[i][1]).toInt(&ok);
        if (!ok)
            return QDateTime();
    }
    const QDateTime dt(QDate(v[2], v[1], v[0]), QTime(v[3], v[4], v[5]));
    return dt.isValid() ? dt : QDateTime();
}

bool CheckForNewVersion(bool menuMode)
{
    const QString title = TranslateText(QStringLiteral("Nová verze"));
    QPointer<Hlaska> wait;
    try {
        replaceUpdater();
        platform::forms::DoEvents();

        QDateTime postponed;
        if (!menuMode) {
            Variant stored(QStringLiteral("0"));
            if (!modRegistry::GetRegistryValue(QStringLiteral("DisableNewVer"), stored))
                stored = Variant(QStringLiteral("0"));
            postponed = ParseAnswerTime(stored.toString());
        }

        const QString answer = wBrowser::Kontrola(wBrowser::NewestVersion);
        if (answer.size() != 19 && answer.size() != 38) {
            const QString head = TranslateText(QStringLiteral("Stažení nové verze nebylo provedeno."));
            AppendToUpdateLog(head + QLatin1Char(' ') + QString(answer).replace(QStringLiteral("\r\n"), QStringLiteral(", ")));
            if (menuMode)
                platform::messages().msgBox(head + QStringLiteral("\r\n") + answer, platform::vbOKOnly, gAppTitle);
            return false;
        }
        const QDateTime release = ParseAnswerTime(answer.left(19));
        const QDateTime betaTime = answer.size() == 38 ? ParseAnswerTime(answer.mid(19, 19)) : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        if (!release.isValid() || !betaTime.isValid())
            throw platform::VbError(13, QStringLiteral("Type mismatch: ") + answer);

        if (postponed.isValid() && release == postponed)
            return false;
        QDateTime programTime = QFileInfo(programFile(gAppTitle)).lastModified();
        if (!programTime.isValid())
            programTime = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        const bool beta = programTime < betaTime;
        if (!(programTime < release) && !beta) {
            if (menuMode)
                platform::messages().msgBox(TranslateText(QStringLiteral("Používáte aktuální verzi programu.")), platform::vbInformation, title);
            setPostponement(QStringLiteral("0"));
            return false;
        }

        bool take = false;
        while (true) {
            const int pressed = ShowMessage(TranslateText(QStringLiteral("Je k dispozici nová verze programu. Chcete nyní načíst novou verzi?")),
                                            {TranslateText(QStringLiteral("Ano")), TranslateText(QStringLiteral("Ne")),
                                             TranslateText(QStringLiteral("Zobrazit historii změn"))},
                                            title);
            if (pressed == 2) {
                modWebPages::ShowAppHistory();
                continue;
            }
            take = pressed == 0;
            break;
        }

        if (take) {
            setPostponement(QStringLiteral("0"));
            const QString updater = programFile(QStringLiteral("ZuqUpdate"));
            if (!IsInstalledUpdater(updater)) {
                platform::messages().msgBox(TranslateText(QStringLiteral("Nebyl nalezen instalátor nových verzí programu Tarvolin")) +
                                                QStringLiteral("\r\n") + TranslateText(QStringLiteral("Načtení nové verze se nezdařilo")),
                                            platform::vbCritical, title);
            } else {
                wait = new Hlaska();
                wait->Show();
                wait->HlaskaText(TranslateText(QStringLiteral("Probíhá rozbalování souborů nové verze. Moment prosím...")));
                const QString script = programFile(QStringLiteral("Aktualizace.bat"));
                removeForced(script);
                QFile f(script);
                const QByteArray line = QFile::encodeName(UpdaterCommandLine(gProgramFolder, gAppTitle, beta));
                QString why;
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
                    !platform::writeAll(f, line.constData(), line.size(), why))
                    throw platform::VbError(75, QStringLiteral("Chyba přístupu k souboru/cestě: ") + script + QStringLiteral(" (") +
                                                    (why.isEmpty() ? f.errorString() : why) + QLatin1Char(')'));
                f.close();
                platform::forms::DoEvents();
                if (!platform::processes().start(QStringLiteral("/bin/sh"), {script}, appPath()))
                    throw platform::VbError(53, QStringLiteral("Soubor nebyl nalezen: ") + script);
                wait->Unload();
                platform::appExit().exit(0);
                return true;
            }
        }
        platform::messages().msgBox(TranslateText(QStringLiteral("Nová verze nebyla instalována. Kontrolu nové verze můžete spustit v menu 'O programu'")),
                                    platform::vbInformation, title);
        setPostponement(release.toString(kFormat));
        return false;
    } catch (const platform::VbError &e) {
        // The wait window goes before the message, so the message is not hidden behind it.
        if (wait)
            wait->Unload();
        platform::messages().msgBox(TranslateText(QStringLiteral("Aktualizace nebyla provedena")) + QStringLiteral("\r\n") + e.description(),
                                    platform::vbInformation, TranslateText(QStringLiteral("Aktualizace programu Tarvolin")));
        return false;
    }
}

} // namespace modMain
