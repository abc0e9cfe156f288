#include "signing.h"
#include "updater_fixture.h"

#include "http_server.h"

#include "updater/frmDownload.h"
#include "updater/modFunkce.h"
#include "updater/packageSignature.h"

#include "platform/core/keystore.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QFileInfo>
#include <QPointer>

using namespace updatertest;
using testsupport::TestHttpServer;

namespace {

class DownloadWindowTest : public UpdaterTest {
protected:
    void SetUp() override
    {
        UpdaterTest::SetUp();
        using namespace modFunkce;
        writeAll(folder().file(QStringLiteral("Tarvolin")), "old program ZuqFileVersion=7.7.2");
        writeAll(folder().file(QStringLiteral("ZuqData.mdb")), "the firm's data");
        ReadCommandLine({programFolder() + QStringLiteral(",") + programFolder() + QStringLiteral(",tarvolin")},
                        programFolder());
        gDataFolder = programFolder() + QStringLiteral("/data");
        QDir().mkpath(gDataFolder);
        ASSERT_TRUE(FindProduct());
        ASSERT_TRUE(PrepareWorkFolder());
        installKey = gProductKey + gProgramFolderKey;
        platform::KeyStore store;
        store.createKey(installKey);
        setValue(QStringLiteral("UpdatePublicKey"), QString::fromLatin1(maker.publicKey().toBase64()));
        const QString settings = QStringLiteral("Software\\VB and VBA Program Settings\\Tarvolin\\INFO");
        store.createKey(settings);
        store.writeValue(settings, QStringLiteral("WebServerZuq"), platform::RegistryValue::ofText(server.baseUrl()));

        const QString src = folder().file(QStringLiteral("package"));
        makeCab(src, QStringLiteral("pack.cab"), {{QStringLiteral("Tarvolin"), "new program ZuqFileVersion=7.7.3"}});
        writeAll(src + QStringLiteral("/pack.lst"), "Tarvolin\r\n");
        package = makeCab(src, QStringLiteral("update.cab"), {{QStringLiteral("pack.cab"), readAll(src + QStringLiteral("/pack.cab"))},
                                                             {QStringLiteral("pack.lst"), "Tarvolin\r\n"}});
        maker.signFile(package);
        serve(QStringLiteral("/zuq/tarvolin/newver/"));
    }

    void setValue(const QString &name, const QString &value)
    {
        platform::KeyStore().writeValue(installKey, name, platform::RegistryValue::ofText(value));
    }
    void serve(const QString &folder)
    {
        server.serve(folder + QStringLiteral("update.cab"), readAll(package));
        server.serve(folder + QStringLiteral("update.cab.sig"), readAll(packageSignature::signaturePath(package)));
    }
    // One whole run of the window, its timers fired by the test.
    QString run()
    {
        QPointer<frmDownload> w(new frmDownload);
        w->Load();
        w->tmr.fire();
        const QString last = w->lbl.Caption();
        EXPECT_TRUE(w->tmrEnd.Enabled());
        w->tmrEnd.fire();
        platform::forms::DoEvents();
        EXPECT_TRUE(w.isNull());
        return last;
    }
    bool installed()
    {
        return readAll(folder().file(QStringLiteral("Tarvolin"))) == QByteArray("new program ZuqFileVersion=7.7.3");
    }

    TestHttpServer server;
    SigningKey maker;
    QString installKey;
    QString package;
};

TEST_F(DownloadWindowTest, DownloadsChecksAndInstalls)
{
    EXPECT_EQ(run(), QStringLiteral("Aktualizace provedena"));
    EXPECT_TRUE(installed());
    EXPECT_TRUE(modFunkce::gInstalled);
    const QString temp = modFunkce::gTempFolder + QStringLiteral("/update.cab");
    const QString work = modFunkce::gWorkFolder;
    const QStringList log = logLines();
    const QStringList head = {
        QStringLiteral("Typ aktualizace: 1"),
        QStringLiteral("Výpočet velikosti souboru update.cab"),
        QStringLiteral("Doména ") + server.baseUrl() + QStringLiteral(", cesta /zuq/tarvolin/newver/update.cab"),
        QStringLiteral("Stažení souboru update.cab do ") + temp,
        QStringLiteral("Stažení souborů dokončeno"),
        QStringLiteral("Extrahuji soubory z ") + temp + QStringLiteral(" do  ") + work,
        QStringLiteral("Extrahuji soubory z ") + work + QStringLiteral("/pack.cab do  ") + work,
        QStringLiteral("Soubory aktualizace extrahovány do ") + work,
        QStringLiteral("Kopírování souborů..."),
        QStringLiteral("Zálohování souboru Tarvolin"),
        QStringLiteral("Kopírování souboru Tarvolin"),
        QStringLiteral("Zálohování datového souboru"),
        QStringLiteral("Aktualizace provedena"),
    };
    EXPECT_EQ(log, head);
    // Kind 1: nothing copied back into the data folder.
    EXPECT_FALSE(QFileInfo::exists(modFunkce::gDataFolder + QStringLiteral("/update.cab")));
}

TEST_F(DownloadWindowTest, BetaChannelAndCopyBackForOtherStations)
{
    serve(QStringLiteral("/zuq/tarvolin/beta/"));
    modFunkce::gChannel = QStringLiteral("BeTa");
    setValue(QStringLiteral("NEWVERTYPE"), QStringLiteral("2"));
    EXPECT_EQ(run(), QStringLiteral("Aktualizace provedena"));
    EXPECT_TRUE(server.requests.contains(QStringLiteral("/zuq/tarvolin/beta/update.cab")));
    EXPECT_FALSE(server.requests.contains(QStringLiteral("/zuq/tarvolin/newver/update.cab")));
    const QString shared = modFunkce::gDataFolder + QStringLiteral("/update.cab");
    EXPECT_EQ(readAll(shared), readAll(package));
    EXPECT_EQ(readAll(shared + QStringLiteral(".sig")), readAll(package + QStringLiteral(".sig")));
}

TEST_F(DownloadWindowTest, ThroughTheProxy)
{
    platform::KeyStore().writeValue(QStringLiteral("Software\\VB and VBA Program Settings\\Tarvolin\\INFO"),
                                    QStringLiteral("WebServerZuq"),
                                    platform::RegistryValue::ofText(QStringLiteral("http://www.zuq.invalid")));
    setValue(QStringLiteral("Proxy"), QStringLiteral("1"));
    setValue(QStringLiteral("ProxyAdr"), server.baseUrl().mid(7));
    EXPECT_EQ(run(), QStringLiteral("Aktualizace provedena"));
    EXPECT_TRUE(server.requests.contains(QStringLiteral("http://www.zuq.invalid/zuq/tarvolin/newver/update.cab")));
}

TEST_F(DownloadWindowTest, NothingUncheckedIsInstalled)
{
    SigningKey other;
    const QString sigPath = QStringLiteral("/zuq/tarvolin/newver/update.cab.sig");
    struct Row {
        const char *name;
        std::function<void()> arrange;
        QString text;
    };
    const Row rows[] = {
        {"other key", [&] { server.serve(sigPath, other.sign(readAll(package))); },
         QStringLiteral("Podpis aktualizačního souboru není platný. Aktualizace nebude provedena.")},
        {"no signature", [&] { server.serve(sigPath, QByteArray("Not Found"), 404); },
         QStringLiteral("Aktualizační soubor nemá podpis výrobce. Aktualizace nebude provedena.")},
        {"no key", [&] { setValue(QStringLiteral("UpdatePublicKey"), QString()); },
         QStringLiteral("Aktualizační soubor nelze ověřit, chybí klíč výrobce. Aktualizace nebude provedena.")},
        {"no package", [&] { server.serve(QStringLiteral("/zuq/tarvolin/newver/update.cab"), QByteArray("Not Found"), 404); },
         QStringLiteral("Požadovaný soubor nebyl nalezen")},
    };
    setValue(QStringLiteral("NEWVERTYPE"), QStringLiteral("2"));
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        r.arrange();
        EXPECT_EQ(run(), r.text);
        EXPECT_FALSE(installed());
        EXPECT_FALSE(modFunkce::gInstalled);
        EXPECT_FALSE(QFileInfo::exists(modFunkce::gTempFolder + QStringLiteral("/update.cab")));
        EXPECT_FALSE(QFileInfo::exists(modFunkce::gDataFolder + QStringLiteral("/update.cab")));
        EXPECT_FALSE(QFileInfo::exists(modFunkce::gProgramFolder + QStringLiteral("/OldVer")));
        EXPECT_EQ(logLines().last(), r.text);
    }
}

TEST_F(DownloadWindowTest, APackageFromTheDataFolder)
{
    setValue(QStringLiteral("NEWVERTYPE"), QStringLiteral("0"));
    EXPECT_EQ(run(), QStringLiteral("Aktualizační soubor 'update.cab' nebyl nalezen v adresáři s daty."));
    EXPECT_TRUE(server.requests.isEmpty());

    QFile::copy(package, modFunkce::gDataFolder + QStringLiteral("/update.cab"));
    QFile::copy(package + QStringLiteral(".sig"), modFunkce::gDataFolder + QStringLiteral("/update.cab.sig"));
    EXPECT_EQ(run(), QStringLiteral("Aktualizace provedena"));
    EXPECT_TRUE(installed());
    EXPECT_TRUE(server.requests.isEmpty());
}

// The shared pair's lock lies in the data folder: a data folder that is not there, or is
// a file, is told by the station that takes the pair and by the one that shares it, and
// nothing is made in its place.
TEST_F(DownloadWindowTest, ADataFolderThatIsNoFolderIsToldAndNothingIsMade)
{
    const QString missing = modFunkce::gDataFolder + QStringLiteral("/none");
    const QString file = modFunkce::gDataFolder + QStringLiteral("/file");
    writeAll(file, "not a folder");
    const QString take = QStringLiteral("Aktualizační soubor nelze převzít z adresáře s daty ");
    const QString share = QStringLiteral("Aktualizační soubor nebyl zkopírován do adresáře s daty ");
    const struct {
        const char *kind;
        QString folder, told;
    } rows[] = {
        {"0", missing, take + missing + QStringLiteral("  (adresář neexistuje)")},
        {"0", file, take + file + QStringLiteral("  (není to adresář)")},
        {"2", missing, share + missing + QStringLiteral("  (adresář neexistuje)")},
        {"2", file, share + file + QStringLiteral("  (není to adresář)")},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string("kind ") + r.kind + ", " + r.folder.toStdString());
        setValue(QStringLiteral("NEWVERTYPE"), QLatin1String(r.kind));
        modFunkce::gDataFolder = r.folder;
        const qsizetype from = logLines().size();
        const QString last = run();
        EXPECT_TRUE(logLines().mid(from).contains(r.told)) << logLines().mid(from).join(QLatin1Char('\n')).toStdString();
        if (QLatin1String(r.kind) == QLatin1String("0")) {
            EXPECT_EQ(last.toStdString(), r.told.toStdString());
            EXPECT_FALSE(installed());
        }
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_EQ(readAll(file), QByteArray("not a folder"));
    }
}

TEST_F(DownloadWindowTest, ADataFolderPackageWithoutTheProductFailsItsCheck)
{
    setValue(QStringLiteral("NEWVERTYPE"), QStringLiteral("0"));
    const QString src = folder().file(QStringLiteral("other"));
    const QString shared = makeCab(src, QStringLiteral("update.cab"), {{QStringLiteral("Skelomar"), "ZuqFileVersion=7.7.3"}});
    QFile::rename(shared, modFunkce::gDataFolder + QStringLiteral("/update.cab"));
    maker.signFile(modFunkce::gDataFolder + QStringLiteral("/update.cab"));
    services().msgBoxAnswers << platform::vbOK;
    run();
    EXPECT_FALSE(installed());
    ASSERT_EQ(services().msgBoxes.size(), 1u);
    EXPECT_EQ(services().msgBoxes[0].text,
              QStringLiteral("Aktualizační soubor neobsahuje požadované soubory.\r\nKontaktujte dodavatele programu"));
    EXPECT_EQ(services().msgBoxes[0].title, QStringLiteral("Update"));
    EXPECT_TRUE(logLines().contains(QStringLiteral("CL - Aktualizační soubor neobsahuje požadované soubory.")));
    platform::RegistryValue v;
    ASSERT_EQ(platform::KeyStore().readValue(installKey, QStringLiteral("NEWVER"), v), platform::regerr::Success);
    EXPECT_EQ(v.text, QStringLiteral("0"));
}

TEST_F(DownloadWindowTest, AnInnerPackageWithoutItsListFailsTheExtraction)
{
    const QString src = folder().file(QStringLiteral("nolist"));
    makeCab(src, QStringLiteral("pack.cab"), {{QStringLiteral("Tarvolin"), "new program ZuqFileVersion=7.7.3"}});
    package = makeCab(src, QStringLiteral("update.cab"), {{QStringLiteral("pack.cab"), readAll(src + QStringLiteral("/pack.cab"))}});
    maker.signFile(package);
    serve(QStringLiteral("/zuq/tarvolin/newver/"));
    EXPECT_EQ(run(), QStringLiteral("Chyba při rozbalování souborů!  (Soubor nebyl nalezen)"));
    EXPECT_FALSE(installed());
}

} // namespace

namespace {

// A picture to look at under a window manager (scripts/screenshots): the window in
// the middle of a download.
TEST_F(UpdaterTest, PictureOfTheWindowDuringADownload)
{
    const QString out = qEnvironmentVariable("TARVOLIN_KEEP_PRINTS");
    if (out.isEmpty())
        GTEST_SKIP() << "TARVOLIN_KEEP_PRINTS names no folder";
    modFunkce::gProduct = QStringLiteral("Tarvolin");
    QPointer<frmDownload> w(new frmDownload);
    w->Load();
    w->Show();
    w->lbl.setCaption(QStringLiteral("Stažení souboru"));
    modFunkce::DrawProgressPercent(w->picStatus, 0.42f);
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
    EXPECT_TRUE(w->windowWidget()->screen()->grabWindow(0).save(out + QStringLiteral("/updater_download.png")));
    w->Unload();
    platform::forms::DoEvents();
}

} // namespace
