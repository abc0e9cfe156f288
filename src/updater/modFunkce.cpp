#include "modFunkce.h"

#include "frmDownload.h"
#include "modExecCmd.h"
#include "modMain.h"
#include "modRegistry.h"

#include "platform/core/installjournal.h"
#include "platform/core/paths.h"
#include "platform/core/variant.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace modFunkce {

QString gCommandLine;
QString gDataFolder;
QString gProgramFolder;
QString gChannel;
QString gProduct;
QString gProductKey;
QString gExeName;
QString gProgramFolderKey;
QString gTempFolder;
QString gWorkFolder;
bool gInstalled = false;
bool gLibraryInstallerInstalled = false;
bool gUseProxy = false;
QString gProxyAddress;
QString gLastError;
QString gLastStatus;
qint32 gActivityOffset = 0;
QString gLogFolder;
platform::forms::PictureBox *gStatusBox = nullptr;

namespace {

const QString kRoot = QStringLiteral("Software\\Zuq\\");
const QString kNotDone = QStringLiteral(" Aktualizace nebude provedena.");

// Folders as given, made absolute, without a trailing "/".
QString folderOf(const QString &field, const QString &ownFolder)
{
    QString f = field.isEmpty() ? ownFolder : field;
    f = QDir::cleanPath(QDir(ownFolder).absoluteFilePath(f));
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

bool present(const QString &name)
{
    return QFileInfo(platform::findProgramFile(gProgramFolder + QLatin1Char('/'), name)).isFile();
}

void setProduct(const Product &p)
{
    gProduct = QString::fromLatin1(p.name);
    gProductKey = kRoot + gProduct;
}

// The hand-over value of the program folder, "" when missing.
QString handOverValue(const QString &suffix)
{
    QString key = kRoot;
    platform::Variant v{QString()};
    modRegistry::GetRegistryValue(gProgramFolder + suffix, v, platform::HKEY_CURRENT_USER, key, modRegistry::REG_SZ,
                                  false);
    return v.cstr().trimmed();
}

bool isBareName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

const std::array<Product, 5> &Products()
{
    static const std::array<Product, 5> table{{
        {"Pelmo", {"Pelmo", "PelmoXP", "PelmoV"}},
        {"PelmoPro", {"PelmoPro", "PelmoProXP", "PelmoProV"}},
        {"PelmoLite", {"PelmoLite", "PelmoLiteXP", "PelmoLiteV"}},
        {"Tarvolin", {"Tarvolin", "TarvolinXP", "TarvolinV"}},
        {"Skelomar", {"Skelomar", "SkelomarXP", "SkelomarV"}},
    }};
    return table;
}

void ReadCommandLine(const QStringList &arguments, const QString &ownFolder)
{
    const QString line = arguments.join(QLatin1Char(' '));
    gCommandLine = line.toLower();
    const QStringList fields = line.split(QLatin1Char(','));
    auto field = [&](int i) { return i < fields.size() ? fields[i].trimmed() : QString(); };
    gDataFolder = folderOf(field(0), ownFolder);
    gProgramFolder = folderOf(field(1), ownFolder);
    gChannel = field(3).toLower();
}

bool FindProduct()
{
    // The folder holds Tarvolin and its Skelomar link: the name the product was started
    // under picks among the present ones.
    const QStringList fields = gCommandLine.split(QLatin1Char(','));
    QString named = fields.value(2).trimmed();
    if (named.endsWith(QLatin1String(".exe")))
        named.chop(4);
    const Product *found = nullptr;
    for (const Product &p : Products())
        for (const char *exe : p.executables)
            if (!found && named.compare(QLatin1String(exe), Qt::CaseInsensitive) == 0 && present(QLatin1String(exe)))
                found = &p;
    for (const Product &p : Products())
        for (const char *exe : p.executables)
            if (!found && present(QLatin1String(exe)))
                found = &p;
    if (found) {
        gExeName = QLatin1String(found->executables[0]);
        setProduct(*found);
    } else {
        const QString exeValue = gProgramFolder + QStringLiteral("/exe");
        const QString exe = handOverValue(QStringLiteral("/exe"));
        if (exe.isEmpty()) {
            modMain::AppendToUpdateLog(QStringLiteral("Zdroj: ") + kRoot + exeValue);
            modMain::AppendToUpdateLog(QStringLiteral("Jméno aplikace nebylo nastaveno. Aplikace nebyla nalezena.") +
                                       kNotDone);
            return false;
        }
        const QString path = gProgramFolder + QLatin1Char('/') + exe;
        // A name with a folder in it would reach outside the program folder.
        if (!isBareName(exe) || !present(exe)) {
            modMain::AppendToUpdateLog(QStringLiteral("Aplikace ") + path + QStringLiteral(" nebyla nalezena.") +
                                       kNotDone);
            return false;
        }
        gExeName = exe;
        const QString type = handOverValue(QStringLiteral("/typ"));
        if (type.isEmpty()) {
            modMain::AppendToUpdateLog(QStringLiteral("Typ aplikace nebyl nastaven.") + kNotDone);
            return false;
        }
        const Product *typed = nullptr;
        for (const Product &p : Products())
            if (type == QLatin1String(p.name))
                typed = &p;
        if (!typed) {
            modMain::AppendToUpdateLog(QStringLiteral("Typ aplikace ") + type + QStringLiteral(" není definován.") +
                                       kNotDone);
            return false;
        }
        setProduct(*typed);
    }
    gProgramFolderKey = QLatin1Char('\\') + gProgramFolder;
    return true;
}

bool PrepareWorkFolder()
{
    // A folder of this run alone (0700): nothing of it lies under a fixed name in the
    // shared temporary folder.
    const QString folder = platform::makeRunFolder(QLatin1String(platform::install::kRunFolderPrefix));
    if (folder.isEmpty()) {
        modMain::AppendToUpdateLog(QStringLiteral("Pracovní složku aktualizace nelze vytvořit (") +
                                   QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char(')') + kNotDone);
        return false;
    }
    gTempFolder = modRegistry::GetLongPath(folder);
    gWorkFolder = gTempFolder + QStringLiteral("/ZuqNewVer");
    if (!QDir().mkdir(gWorkFolder)) {
        modMain::AppendToUpdateLog(QStringLiteral("Pracovní složku aktualizace nelze vytvořit: ") + gWorkFolder +
                                   kNotDone);
        QDir(gTempFolder).removeRecursively();
        gTempFolder.clear();
        return false;
    }
    return true;
}

void TellOutcome(const QString &text)
{
    static const QRegularExpression resultCode(QStringLiteral("\t\\d+$"));
    QString shown = text;
    shown.remove(resultCode);
    QString key = gProductKey + gProgramFolderKey;
    modRegistry::SetRegistryValue(QString::fromLatin1(kOutcomeValue), platform::Variant(shown), platform::HKEY_CURRENT_USER, key);
}

void RestartProduct()
{
    const QString installer = platform::findProgramFile(gProgramFolder + QLatin1Char('/'), QStringLiteral("zuqlibupdate"));
    // Only one this run's checked package brought.
    if (gInstalled && gLibraryInstallerInstalled && QFileInfo(installer).isFile())
        modExecCmd::OpenWithShell(installer, false, QStringLiteral("/S"));
    QCoreApplication::processEvents();
    modExecCmd::OpenWithShell(platform::findProgramFile(gProgramFolder + QLatin1Char('/'), gExeName), false, QString());
    if (!gTempFolder.isEmpty())
        QDir(gTempFolder).removeRecursively();
}

int StartUpdater(const QStringList &arguments, const QString &ownFolder)
{
    const QString own = ownFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ownFolder;
    gLogFolder = own;
    // What a killed run left: its download and the unpacked package.
    platform::removeRunFolders(QLatin1String(platform::install::kRunFolderPrefix), false);
    ReadCommandLine(arguments, own);
    if (!FindProduct())
        return 1;
    // An installation that a run before this one left unfinished is undone first.
    const platform::install::Recovery undone = platform::install::recoverUnfinished(gProgramFolder);
    if (undone.outcome != platform::install::Recovery::Nothing)
        modMain::AppendToUpdateLog(undone.text);
    if (undone.outcome == platform::install::Recovery::Busy) {
        modMain::AppendToUpdateLog(QStringLiteral("Aktualizace nebude provedena."));
        return 1;
    }
    const bool prepared = undone.outcome != platform::install::Recovery::Failed && PrepareWorkFolder();
    gInstalled = false;
    gLibraryInstallerInstalled = false;
    gLastStatus.clear();
    if (prepared) {
        QPointer<frmDownload> window(new frmDownload);
        window->ShowMainForm();
        if (window)
            window->Unload();
    }
    // The product tells the user at its start what kept this update from being installed.
    TellOutcome(gInstalled ? QString() : (undone.outcome == platform::install::Recovery::Failed ? undone.text : gLastStatus));
    platform::forms::DoEvents();
    RestartProduct();
    return prepared ? 0 : 1;
}

bool IsWindowsNT5() { return false; }
bool IsWindowsNT6() { return false; }

void DrawProgressActivity(platform::forms::PictureBox &box, float bytes)
{
    using namespace platform::forms;
    const QColor navy(0, 0, 128);
    const QColor white(Qt::white);
    const QString text = ActivityText(bytes);
    // A printed number carries a blank for its sign and one after it.
    printCentred(box, text, (bytes < 0 ? QString() : QStringLiteral(" ")) + text + QLatin1Char(' '), 0);

    box.setDrawMode(vbNotXorPen);
    const double g = gActivityOffset;
    if (bytes > 0) {
        const double bottom = box.ScaleHeight() - 100;
        box.Line(g - 1300, 30, g - 1000, bottom, navy, lineFilledBox);
        box.Line(g - 800, 30, g - 500, bottom, navy, lineFilledBox);
        box.Line(g - 300, 30, g, bottom, navy, lineFilledBox);
    } else {
        box.Line(0, 0, box.ScaleWidth(), box.ScaleHeight(), white, lineFilledBox);
    }
    box.setDrawMode(vbCopyPen);
    box.Refresh();

    if (box.ScaleWidth() + 1300 > g)
        gActivityOffset += 100;
    else
        gActivityOffset = -1300;
}

QString ActivityText(float bytes) { return platform::Variant::single(bytes).cstr(); }

void ClearProgress(platform::forms::PictureBox &box) { box.Cls(); }

void DrawProgressPercent(platform::forms::PictureBox &box, float fraction)
{
    platform::forms::drawProgressPercent(box, fraction, false, 0);
}

} // namespace modFunkce
