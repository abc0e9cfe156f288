#include "modExecCmd.h"

#include "modMain.h"

#include "platform/core/services.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace modExecCmd {

namespace {

constexpr qint32 kStarted = 42;

// Why exec would refuse the file, as its errno; 0 when it looks startable.
int refusal(const QString &path)
{
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (::stat(p.constData(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode) || ::access(p.constData(), X_OK) != 0)
        return EACCES;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return EACCES;
    const QByteArray head = f.read(4);
    if (!head.startsWith("\x7f" "ELF") && !head.startsWith("#!"))
        return ENOEXEC;
    return 0;
}

// mkdir's three outcomes: made, refused (exists or access denied), parent missing; or another failure.
enum class Made { Made, Refused, ParentMissing, Failed };

Made makeOne(const QString &path)
{
    if (path.isEmpty())
        return Made::Refused;  // the root above an absolute path
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return Made::Made;
    switch (errno) {
    case EEXIST: case EACCES: case EPERM: return Made::Refused;
    case ENOENT: return Made::ParentMissing;
    default: return Made::Failed;
    }
}

} // namespace

int ShellCodeOfErrno(int error)
{
    switch (error) {
    case ENOENT: return 2;
    case EACCES: return 5;
    case ENOMEM: return 8;
    case ENOEXEC: return 11;
    default: return 0;
    }
}

QString ShellErrorText(int code)
{
    switch (code) {
    case 2: return QStringLiteral("Soubor nebyl nalezen: ");
    case 3: return QStringLiteral("Cesta k souboru nebyla nalezena: ");
    case 5: return QStringLiteral("Přístup zakázán: ");
    case 8: return QStringLiteral("Nedostatek paměti");
    case 11: return QStringLiteral("Chybný soubor nebo obraz souboru EXE");
    case 26: return QStringLiteral("Narušeno sdílení: ");
    case 27: return QStringLiteral("Neúplné (chybné) přiřazení souboru: ");
    case 28: return QStringLiteral("Vypršel časový interval DDE");
    case 29: return QStringLiteral("Chybná DDE transakce");
    case 30: return QStringLiteral("DDE je zaneprázdněno");
    case 31: return QStringLiteral("Souboru není přiřazena žádná aplikace: ");
    case 32: return QStringLiteral("Knihovna DLL nebyla nalezena");
    default: return QStringLiteral("Nepředvídaná chyba při otevírání souboru: ");
    }
}

qint32 OpenWithShell(const QString &file, bool wait, const QString &parameters)
{
    Q_UNUSED(wait);  // every start of the updater returns at once
    const QString path = QFileInfo(file).absoluteFilePath();
    int code = ShellCodeOfErrno(refusal(path));
    if (code == 0 && !QFileInfo(file).isRelative()) {
        if (platform::processes().start(path, QProcess::splitCommand(parameters), QFileInfo(path).absolutePath()))
            return kStarted;
    } else if (code == 0) {
        code = 2;  // only a full path is started, never one looked up
    }
    QString text = ShellErrorText(code);
    if (text.endsWith(QLatin1String(": ")))
        text += file;
    modMain::SoundBeep(400, 150);
    platform::messages().msgBox(text, platform::vbOKOnly | platform::vbExclamation, QStringLiteral("Otevřít soubor"));
    return 0;
}

QString AddBackslash(const QString &text)
{
    return text.endsWith(QLatin1Char('/')) ? text : text + QLatin1Char('/');
}

void SplitFolderAndName(const QString &path, QString &folder, QString &name)
{
    const qsizetype p = path.lastIndexOf(QLatin1Char('/'));
    if (p < 0) {
        folder.clear();
        name = path;
        return;
    }
    folder = path.left(p + 1);
    name = path.mid(p + 1);
}

bool MakeDirectory(QString &path)
{
    if (path.isEmpty())
        return false;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    switch (makeOne(path)) {
    case Made::Made: case Made::Refused: return true;
    case Made::Failed: return false;
    case Made::ParentMissing: break;
    }
    const QStringList parts = path.split(QLatin1Char('/'));
    const qsizetype n = parts.size() - 1;
    qsizetype k = n - 1;
    for (; k >= 0; --k) {
        const Made m = makeOne(parts.mid(0, k + 1).join(QLatin1Char('/')));
        if (m == Made::Made || m == Made::Refused)
            break;
        if (m == Made::Failed)
            return false;
    }
    if (k < 0)
        return false;
    QString prefix = parts.mid(0, k + 1).join(QLatin1Char('/'));
    for (qsizetype j = k + 1; j <= n; ++j) {
        prefix += QLatin1Char('/') + parts[j];
        if (makeOne(prefix) != Made::Made)
            return false;
    }
    return true;
}

} // namespace modExecCmd
