#include "frmDownload.h"

#include "modCABCallback.h"
#include "modFunkce.h"
#include "modGetFile.h"
#include "modHttpInfo.h"
#include "modMain.h"
#include "modRegistry.h"
#include "packageInstall.h"
#include "packageSignature.h"
#include "sharedFolder.h"

#include "platform/core/paths.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <functional>

using namespace platform::forms;

namespace {

const QString kPackage = QStringLiteral("update.cab");
const QColor kBand(95, 159, 203);

QString folderPath(const QString &folder, const QString &name) { return folder + QLatin1Char('/') + name; }

void removeForced(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    if (!QFile::remove(path))
        throw platform::VbError(75, QStringLiteral("Chyba přístupu k souboru/cestě: ") + path);
}

QString serverAddress(const QString &product)
{
    QString key = QStringLiteral("Software\\VB and VBA Program Settings\\") + product + QStringLiteral("\\INFO");
    platform::Variant v{QString()};
    QString a = modRegistry::GetRegistryValue(QStringLiteral("WebServerZuq"), v, platform::HKEY_CURRENT_USER, key) &&
                        !v.cstr().trimmed().isEmpty()
                    ? v.cstr().trimmed()
                    : QStringLiteral("https://www.zuq.cz");
    while (a.endsWith(QLatin1Char('/')))
        a.chop(1);
    return a;
}

QString versionText(const platform::FileVersion &v) { return QStringLiteral("%1.%2.%3").arg(v[0]).arg(v[1]).arg(v[2]); }

// Unpacks the package, and the package inside it, into `folder`; `log` hears each step.
void unpack(const QString &cab, const QString &folder, const std::function<void(const QString &)> &log)
{
    log(QStringLiteral("Extrahuji soubory z ") + cab + QStringLiteral(" do  ") + folder);
    // One bound for the whole package, the package inside it included.
    const qint64 outer = modCABCallback::ExtractCabinet(cab, folder);
    const QString inner = folderPath(folder, QStringLiteral("pack.cab"));
    if (QFileInfo(inner).isFile()) {
        log(QStringLiteral("Extrahuji soubory z ") + inner + QStringLiteral(" do  ") + folder);
        modCABCallback::ExtractCabinet(inner, folder, clsCABFile::kMaxExpansion - outer);
        removeForced(inner);
        const QString list = folderPath(folder, QStringLiteral("pack.lst"));
        if (!QFileInfo::exists(list))
            throw platform::VbError(53, QStringLiteral("Soubor nebyl nalezen"));
        removeForced(list);
    }
}

} // namespace

frmDownload::frmDownload()
    : Form(QStringLiteral("frmDownload")), Shape1(*this, QStringLiteral("Shape1")), picTop(*this, QStringLiteral("picTop")),
      lblNadpis(picTop, QStringLiteral("lblNadpis")), lblApp(*this, QStringLiteral("lblApp")),
      fra(*this, QStringLiteral("fra")), lbl(fra, QStringLiteral("lbl")), picStatus(fra, QStringLiteral("picStatus")),
      Label2(*this, QStringLiteral("Label2")), tmr(*this, QStringLiteral("tmr")), tmrEnd(*this, QStringLiteral("tmrEnd"))
{
    setBorderless(true);
    setMdiChild(false);
    setClientSize(10080, 5535);
    setBackColor(Qt::white);

    Shape1.Move(30, 30, 10005, 5475);
    picTop.Move(60, 60, 9950, 1605);
    picTop.setBackColor(kBand);
    picTop.setBorderStyle(0);
    lblNadpis.Move(930, 810, 4485, 435);
    lblNadpis.setCaption(QStringLiteral("Probíhá aktualizace aplikace"));
    lblNadpis.setForeColor(Qt::white);
    lblNadpis.setBackStyle(0);
    lblNadpis.setFontName(QStringLiteral("Arial"));
    lblNadpis.setFontSize(12);
    lblNadpis.setFontBold(true);
    lblApp.Move(990, 1950, 8895, 375);
    lblApp.setCaption(QStringLiteral("Aktualizace"));
    lblApp.setBackStyle(0);
    lblApp.setFontName(QStringLiteral("Arial"));
    lblApp.setFontSize(15.75);
    lblApp.setFontBold(true);
    fra.Move(1148, 2550, 7785, 2085);
    fra.setBorderStyle(0);
    fra.setBackColor(Qt::white);
    lbl.Move(1140, 750, 5595, 195);
    lbl.setUseMnemonic(false);
    lbl.setBackStyle(0);
    picStatus.Move(1140, 1020, 5592, 384);
    picStatus.setBackColor(Qt::white);
    Label2.Move(60, 5260, 9945, 195);
    Label2.setAlignment(2);
    Label2.setFontName(QStringLiteral("Arial"));
    Label2.setFontSize(8.25);
    Label2.setBackStyle(1);
    Label2.setBackColor(kBand);
    Label2.setCaption(QStringLiteral("ZUQ-CZ, s.r.o.     ") + QUrl(serverAddress(modFunkce::gProduct)).host());

    tmr.setInterval(1000);
    tmr.setEnabled(false);
    tmr.Timer = [this] { tmrTick(); };
    tmrEnd.setInterval(3000);
    tmrEnd.setEnabled(false);
    tmrEnd.Timer = [this] {
        tmrEnd.setEnabled(false);
        Unload();
    };
}

void frmDownload::ShowMainForm()
{
    tmr.setEnabled(true);
    Show(vbModal);
}

void frmDownload::Form_Activate() { lblApp.setCaption(QStringLiteral("Aktualizace aplikace ") + modFunkce::gProduct); }

QString frmDownload::ServerFolder(const QString &product, bool beta)
{
    const QString p = product.toLower();
    if (product.startsWith(QLatin1String("Pelmo")))
        return QStringLiteral("/zuq/") + p + (beta ? QStringLiteral("/betaall/") : QStringLiteral("/newverall/"));
    return QStringLiteral("/zuq/") + p + (beta ? QStringLiteral("/beta/") : QStringLiteral("/newver/"));
}

QString frmDownload::installationKey() const { return modFunkce::gProductKey + modFunkce::gProgramFolderKey; }

QString frmDownload::registryText(const QString &name, const QString &preset) const
{
    QString key = installationKey();
    platform::Variant v{preset};
    modRegistry::GetRegistryValue(name, v, platform::HKEY_CURRENT_USER, key);
    return v.cstr();
}

void frmDownload::status(const QString &text)
{
    lbl.setCaption(text);
    modFunkce::gLastStatus = text;
    modMain::AppendToUpdateLog(text);
    DoEvents();
}

bool frmDownload::packageVerified(const QString &package)
{
    const packageSignature::Check c = packageSignature::verify(package, packageSignature::publicKey());
    if (c == packageSignature::Check::Valid)
        return true;
    switch (c) {
    case packageSignature::Check::NoKey:
        status(QStringLiteral("Aktualizační soubor nelze ověřit, chybí klíč výrobce. Aktualizace nebude provedena."));
        break;
    case packageSignature::Check::Missing:
        status(QStringLiteral("Aktualizační soubor nemá podpis výrobce. Aktualizace nebude provedena."));
        break;
    default:
        status(QStringLiteral("Podpis aktualizačního souboru není platný. Aktualizace nebude provedena."));
        break;
    }
    QFile::remove(package);
    QFile::remove(packageSignature::signaturePath(package));
    return false;
}

void frmDownload::tmrTick()
{
    using namespace modFunkce;
    tmr.setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vUpdateType = QStringLiteral("1");
    const bool pelmo = gProduct.startsWith(QLatin1String("Pelmo"));
    if (!(gCommandLine.trimmed().isEmpty() && pelmo))
        vUpdateType = registryText(QStringLiteral("NEWVERTYPE"), vUpdateType);
    modMain::AppendToUpdateLog(QStringLiteral("Typ aktualizace: ") + vUpdateType);
    gUseProxy = registryText(QStringLiteral("Proxy"), QString()) == QLatin1String("1");
    gProxyAddress = registryText(QStringLiteral("ProxyAdr"), QString());

    if (vUpdateType != QLatin1String("0")) {
        if (gChannel.compare(QLatin1String("beta"), Qt::CaseInsensitive) == 0)
            SelectBetaFolder();
        else
            SelectReleaseFolder();
        QApplication::restoreOverrideCursor();
        return;
    }

    const QString temp = folderPath(gTempFolder, kPackage);
    const QString shared = folderPath(gDataFolder, kPackage);
    try {
        removeForced(temp);
        removeForced(packageSignature::signaturePath(temp));
    } catch (const platform::VbError &) {
    }
    bool found = false;
    QString why;
    {
        // The pair as one station left it whole, never half replaced by another; the
        // stations that only copy it do so side by side.
        const sharedFolder::Hold hold(gDataFolder, sharedFolder::Hold::Mode::Shared, [] { DoEvents(); });
        if (!hold.held())
            why = hold.why();
        else if ((found = QFileInfo(shared).isFile()))
            sharedFolder::take(gDataFolder, temp, why);
    }
    if (!why.isEmpty()) {
        status(QStringLiteral("Aktualizační soubor nelze převzít z adresáře s daty ") + gDataFolder + QStringLiteral("  (") + why +
               QLatin1Char(')'));
    } else if (found) {
        DoEvents();
        if (packageVerified(temp) && ExtractPackage() == 0 && CheckPackage() && PackageIsNewer())
            InstallPackage();
    } else {
        status(QStringLiteral("Aktualizační soubor '") + kPackage + QStringLiteral("' nebyl nalezen v adresáři s daty."));
    }
    QApplication::restoreOverrideCursor();
    tmrEnd.setEnabled(true);
}

void frmDownload::SelectReleaseFolder()
{
    cServer = serverAddress(modFunkce::gProduct);
    cServerFolder = ServerFolder(modFunkce::gProduct, false);
    DownloadPackage();
}

void frmDownload::SelectBetaFolder()
{
    cServer = serverAddress(modFunkce::gProduct);
    cServerFolder = ServerFolder(modFunkce::gProduct, true);
    DownloadPackage();
}

void frmDownload::DownloadPackage()
{
    using namespace modFunkce;
    lbl.setCaption(QStringLiteral("Výpočet velikosti souboru"));
    modMain::AppendToUpdateLog(QStringLiteral("Výpočet velikosti souboru ") + kPackage);
    modMain::AppendToUpdateLog(QStringLiteral("Doména ") + cServer + QStringLiteral(", cesta ") + cServerFolder + kPackage);
    qint32 size = 0;
    modHttpInfo::GetRemoteFileInfo(cServer, cServerFolder + kPackage, size);
    DoEvents();
    const QString temp = folderPath(gTempFolder, kPackage);
    lbl.setCaption(QStringLiteral("Stažení souboru"));
    modMain::AppendToUpdateLog(QStringLiteral("Stažení souboru ") + kPackage + QStringLiteral(" do ") + temp);

    gStatusBox = &picStatus;
    const QString address = cServer + cServerFolder + kPackage;
    auto download = [&](const QString &target, const QString &from, qint32 expected) {
        return gUseProxy ? modGetFile::DownloadFileViaProxy(target, from, 8, expected)
                         : modGetFile::DownloadFile(target, from, 8, expected);
    };
    const quint8 result = download(temp, address, size);
    if (result != modGetFile::DownloadDone) {
        QString text;
        if (result == modGetFile::DownloadNoConnection)
            text = QStringLiteral("Nelze navázat připojení k internetu");
        else if (result == modGetFile::DownloadNoFile)
            text = QStringLiteral("Požadovaný soubor nebyl nalezen");
        else
            text = gLastError + QLatin1Char('\t') + QString::number(result);
        status(text);
        QFile::remove(temp);
        gStatusBox = nullptr;
        tmrEnd.setEnabled(true);
        return;
    }
    // The signature comes from beside the package; without it the package goes.
    download(packageSignature::signaturePath(temp), packageSignature::signaturePath(address), 0);
    gStatusBox = nullptr;
    status(QStringLiteral("Stažení souborů dokončeno"));
    if (!packageVerified(temp)) {
        tmrEnd.setEnabled(true);
        return;
    }
    if (ExtractPackage() == 0) {
        // Shared also by a station that is itself up to date.
        if (vUpdateType == QLatin1String("2"))
            SharePackage();
        if (PackageIsNewer())
            InstallPackage();
    }
    tmrEnd.setEnabled(true);
}

quint8 frmDownload::ExtractPackage()
{
    using namespace modFunkce;
    try {
        unpack(folderPath(gTempFolder, kPackage), gWorkFolder, [](const QString &t) { modMain::AppendToUpdateLog(t); });
        modMain::AppendToUpdateLog(QStringLiteral("Soubory aktualizace extrahovány do ") + gWorkFolder);
        return 0;
    } catch (const platform::VbError &e) {
        status(QStringLiteral("Chyba při rozbalování souborů!  (") + e.description() + QLatin1Char(')'));
        gLastError = e.description();
        return 1;
    }
}

frmDownload::SharedPackage frmDownload::ReadSharedPackage()
{
    using namespace modFunkce;
    SharedPackage found;
    const QString shared = folderPath(gDataFolder, kPackage);
    if (!QFileInfo(shared).isFile())
        return found;
    found.state = SharedPackage::Unusable;
    // A copy of its own, so that a station replacing it meanwhile changes nothing read here.
    const QString folder = folderPath(gTempFolder, QStringLiteral("ZuqShared"));
    QDir(folder).removeRecursively();
    const QString copy = folderPath(folder, kPackage);
    const QString unpacked = folderPath(folder, QStringLiteral("files"));
    // What this station's own disk refuses tells nothing of the shared package.
    const auto notRead = [&](const QString &why) {
        found.state = SharedPackage::NotRead;
        found.why = why;
    };
    QString why;
    if (!QDir().mkpath(unpacked)) {
        notRead(QStringLiteral("adresář nelze vytvořit: ") + unpacked);
    } else if (const sharedFolder::Taken taken = sharedFolder::take(gDataFolder, copy, why);
               taken == sharedFolder::Taken::NotWritten) {
        notRead(why);
    } else if (taken == sharedFolder::Taken::Unreadable) {
        found.why = QStringLiteral("který nelze přečíst");
    } else if (packageSignature::verify(copy, packageSignature::publicKey()) != packageSignature::Check::Valid) {
        found.why = QStringLiteral("který nemá platný podpis výrobce");
    } else {
        try {
            unpack(copy, unpacked, [](const QString &) {});
            if (const auto v = packageInstall::PackageVersion(unpacked, gProduct)) {
                found.state = SharedPackage::Versioned;
                found.version = *v;
            } else {
                found.why = QStringLiteral("ve kterém nelze zjistit verzi programu");
            }
        } catch (const CabWriteError &e) {
            notRead(e.description() + QStringLiteral(": ") + unpacked);
        } catch (const platform::VbError &e) {
            found.why = QStringLiteral("který nelze rozbalit (") + e.description() + QLatin1Char(')');
        }
    }
    QDir(folder).removeRecursively();
    return found;
}

void frmDownload::SharePackage()
{
    using namespace modFunkce;
    const auto offered = packageInstall::PackageVersion(gWorkFolder, gProduct);
    if (!offered) {
        status(QStringLiteral("Aktualizační soubor nebyl zkopírován do adresáře s daty ") + gDataFolder +
               QStringLiteral(", verzi programu v něm nelze zjistit."));
        return;
    }
    const QString notCopied = QStringLiteral("Aktualizační soubor nebyl zkopírován do adresáře s daty ") + gDataFolder;
    // Reading, comparing and replacing, one station at a time: two sharing at once never
    // put the older over the newer.
    const sharedFolder::Hold hold(gDataFolder, sharedFolder::Hold::Mode::Exclusive, [] { DoEvents(); });
    if (!hold.held()) {
        status(notCopied + QStringLiteral("  (") + hold.why() + QLatin1Char(')'));
        return;
    }
    // Only a newer package goes where the other stations take theirs, so that an older one
    // served later never holds them back.
    const SharedPackage there = ReadSharedPackage();
    if (there.state == SharedPackage::NotRead) {
        status(notCopied + QStringLiteral("  (") + there.why + QLatin1Char(')'));
        return;
    }
    if (there.state == SharedPackage::Versioned && !(there.version < *offered)) {
        status(QStringLiteral("Aktualizační soubor verze ") + versionText(there.version) +
               QStringLiteral(" v adresáři s daty ") + gDataFolder + QStringLiteral(" nebyl nahrazen staženým souborem verze ") +
               versionText(*offered) + QStringLiteral(", který není novější."));
        return;
    }
    QString why;
    if (!sharedFolder::replace(folderPath(gTempFolder, kPackage), gDataFolder, why)) {
        status(notCopied + QStringLiteral("  (") + why + QLatin1Char(')'));
        return;
    }
    QString replaced;
    if (there.state == SharedPackage::Versioned)
        replaced = QStringLiteral(" místo verze ") + versionText(there.version);
    else if (there.state == SharedPackage::Unusable)
        replaced = QStringLiteral(" místo souboru, ") + there.why;
    status(QStringLiteral("Aktualizační soubor verze ") + versionText(*offered) +
           QStringLiteral(" byl zkopírován do adresáře s daty ") + gDataFolder + replaced);
}

bool frmDownload::CheckPackage()
{
    if (packageInstall::HoldsProductBuild(modFunkce::gWorkFolder, modFunkce::gProduct))
        return true;
    QString key = installationKey();
    modRegistry::SetRegistryValue(QStringLiteral("NEWVER"), platform::Variant(QStringLiteral("0")),
                                  platform::HKEY_CURRENT_USER, key);
    modMain::AppendToUpdateLog(QStringLiteral("CL - Aktualizační soubor neobsahuje požadované soubory."));
    platform::messages().msgBox(QStringLiteral("Aktualizační soubor neobsahuje požadované soubory.\r\nKontaktujte dodavatele programu"),
                                platform::vbOKOnly | platform::vbExclamation, QStringLiteral("Update"));
    return false;
}

bool frmDownload::PackageIsNewer()
{
    using namespace modFunkce;
    // The version comes from the program inside the package, so the maker's signature covers it.
    const auto package = packageInstall::PackageVersion(gWorkFolder, gProduct);
    if (!package) {
        status(QStringLiteral("Verzi programu v aktualizačním souboru nelze zjistit. Aktualizace nebude provedena."));
        return false;
    }
    const QString installedPath = platform::findProgramFile(gProgramFolder + QLatin1Char('/'), gExeName);
    const auto installed = platform::readFileVersion(QFile::encodeName(installedPath).constData());
    // An installed program without a version has none that a package could go back from.
    if (!installed || *installed < *package)
        return true;
    status(QStringLiteral("Aktualizační soubor obsahuje verzi ") + versionText(*package) +
           QStringLiteral(", která není novější než nainstalovaná verze ") + versionText(*installed) +
           QStringLiteral(". Aktualizace nebude provedena."));
    return false;
}

void frmDownload::InstallPackage()
{
    packageInstall::Report r;
    r.status = [this](const QString &t) { status(t); };
    r.log = [](const QString &t) { modMain::AppendToUpdateLog(t); };
    r.progress = [this](float f) {
        DoEvents();
        modFunkce::DrawProgressPercent(picStatus, f);
        DoEvents();
    };
    packageInstall::Install(r);
}
