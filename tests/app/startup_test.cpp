#include "app_fixture.h"

#include "app/frmLogin.h"
#include "app/frmLogo.h"
#include "rules/modMain_care.h"
#include "rules/modMain_locks.h"
#include "rules/modPasswords.h"
#include "app/modStartup.h"
#include "common/modRegistry.h"
#include "platform/core/installjournal.h"
#include "platform/core/qttranslation.h"
#include "platform/db/dao_internal.h"
#include "platform/forms/modaldriver.h"
#include "platform/version.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace apptest;
using testsupport::ScriptedServices;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

namespace {

class StartupTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The start sets the installation's keys from its folder, which goes with the
        // test: the next test gets the keys it began with.
        savedInstallKey = modMain::gInstallRegKey;
        savedProgramFolderKey = modMain::gProgramFolderKey;
        modMain::gStation.clear();
        modMain::gUserLogin.clear();
        modMain::gTempSuffix.clear();
        modMain::gUserFullName.clear();
        folder().write(QStringLiteral("Zuq.inf"), QByteArray());
        makeDataFile(folder().file(QStringLiteral("ZuqData.upg")));
    }
    void TearDown() override
    {
        modMain::ShutDownStation();
        modMain::gInstanceLock.reset();
        modMain::gUiTexts.reset();
        modMain::gUiTextsReverse.reset();
        modMain::gInstallRegKey = savedInstallKey;
        modMain::gProgramFolderKey = savedProgramFolderKey;
        ProgramFolderTest::TearDown();
    }
    QString savedInstallKey, savedProgramFolderKey;
    bool start() { return modMain::Main({}, QStringLiteral("Tarvolin"), folder().path()); }
    QString dataFile() { return folder().file(QStringLiteral("ZuqData.mdb")); }

    ScriptedServices services;
};

TEST_F(StartupTest, FreshFolderCreatesDataFileAndRegistersStation)
{
    services.inputAnswers << QStringLiteral("Sklad 1");
    services.msgBoxAnswers << vbNo   // the periodic maintenance
                           << vbOK;  // the name accepted
    ASSERT_TRUE(start());
    EXPECT_TRUE(services.exits.empty());
    EXPECT_TRUE(QFileInfo::exists(dataFile()));
    EXPECT_TRUE(QFileInfo::exists(folder().file(QStringLiteral("ZuqData.upg"))));
    EXPECT_TRUE(QFileInfo(folder().file(QStringLiteral("Img"))).isDir());
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Chcete provést pravidelnou údržbu dat?"));
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("Stanice  Sklad_1  byla nastavena."));
    EXPECT_TRUE(services.inputPrompts.value(0).startsWith(QStringLiteral("První spušťení stanice.\r\n")));

    EXPECT_EQ(modMain::gStation, QStringLiteral("Sklad_1"));
    EXPECT_EQ(modMain::gUserLogin, QStringLiteral("Sklad_1"));  // nobody logs in
    EXPECT_EQ(modMain::gTempSuffix, QStringLiteral("Sklad_1"));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("Stanice"), QString()), QStringLiteral("Sklad_1"));
    EXPECT_EQ(countRows(dataFile(), QStringLiteral("select * from s_kont where stanice='Sklad_1' and login='Sklad_1' and aplkod=''")), 1);
    EXPECT_TRUE(modMain::gStationLock);

    // Another station sees it alive; a second start of the same folder and title is refused.
    Station other(dataFile(), QStringLiteral("PC2"), QStringLiteral("petr"));
    auto saved = std::move(modMain::gStationLock);
    auto savedDb = modMain::gDatabase;
    auto savedWs = modMain::gWorkspace;
    const QString savedStation = modMain::gStation;
    as(other, [] { EXPECT_TRUE(modMain::IsStationAlive(QStringLiteral("Sklad_1"))); });
    services.msgBoxAnswers << vbOK;
    EXPECT_FALSE(start());
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Program již je spuštěn."));
    EXPECT_EQ(services.exits.size(), 1u);

    modMain::gStationLock = std::move(saved);
    modMain::gDatabase = savedDb;
    modMain::gWorkspace = savedWs;
    modMain::gStation = savedStation;
    modMain::ShutDownStation();
    EXPECT_EQ(countRows(dataFile(), QStringLiteral("select * from s_kont")), 0);
    as(other, [] { EXPECT_FALSE(modMain::IsStationAlive(QStringLiteral("Sklad_1"))); });
}

TEST_F(StartupTest, CancelledNameEndsTheProgram)
{
    services.inputAnswers << QString();
    services.msgBoxAnswers << vbNo << vbOK;
    EXPECT_FALSE(start());
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Nebylo nastaveno systémové jméno stanice. Program nelze spustit."));
    EXPECT_EQ(services.exits.size(), 1u);
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("Stanice"), QStringLiteral("-")), QStringLiteral("-"));
}

TEST_F(StartupTest, EveryWindowOfTheRunCarriesTheVariantsIcon)
{
    for (const char *title : {"Skelomar", "Tarvolin"}) {
        SCOPED_TRACE(title);
        QGuiApplication::setWindowIcon(QIcon());
        services.inputAnswers << QString();  // no station name: the start ends after its first message
        services.msgBoxAnswers << vbNo << vbOK;
        EXPECT_FALSE(modMain::Main({}, QString::fromLatin1(title), folder().path()));
        const bool skelomar = title[0] == 'S';
        const QImage icon = QGuiApplication::windowIcon().pixmap(32).toImage();
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.convertToFormat(QImage::Format_RGB32), frmLogo::Logo(skelomar, 32).toImage().convertToFormat(QImage::Format_RGB32));
        QWidget dialog;  // a window of its own that set no icon
        EXPECT_EQ(dialog.windowIcon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
    }
}

// The program icon draws its pictures when first asked; every answer is that of the
// icon drawn at once in its six sizes.
TEST(ProgramIcon, AnswersAsTheIconDrawnInItsSixSizes)
{
    for (const bool skelomar : {false, true}) {
        QIcon drawn;
        for (int size : {16, 24, 32, 48, 64, 128})
            drawn.addPixmap(frmLogo::Logo(skelomar, size));
        const QIcon lazy = frmLogo::ProgramIcon(skelomar);
        EXPECT_FALSE(lazy.isNull());
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                EXPECT_EQ(lazy.availableSizes(mode, state), drawn.availableSizes(mode, state));
                for (const int size : {8, 16, 20, 24, 32, 40, 48, 64, 100, 128, 256}) {
                    SCOPED_TRACE(testing::Message() << skelomar << ' ' << mode << ' ' << state << ' ' << size);
                    const QSize s(size, size);
                    EXPECT_EQ(lazy.actualSize(s, mode, state), drawn.actualSize(s, mode, state));
                    EXPECT_EQ(lazy.pixmap(s, mode, state).toImage(), drawn.pixmap(s, mode, state).toImage());
                    for (const qreal ratio : {1.0, 1.5, 2.0}) {
                        const QPixmap a = lazy.pixmap(s, ratio, mode, state), b = drawn.pixmap(s, ratio, mode, state);
                        EXPECT_EQ(a.toImage(), b.toImage()) << ratio;
                        EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio()) << ratio;
                    }
                    QImage painted(size + 6, size / 2 + 3, QImage::Format_ARGB32), expected = painted;
                    painted.fill(Qt::transparent);
                    expected.fill(Qt::transparent);
                    {
                        QPainter p(&painted), q(&expected);
                        lazy.paint(&p, painted.rect(), Qt::AlignCenter, mode, state);
                        drawn.paint(&q, expected.rect(), Qt::AlignCenter, mode, state);
                    }
                    EXPECT_EQ(painted, expected);
                }
            }
    }
}

// The component test asks each picture format of its own reader: for every format a
// picture can be written in, that reader reads it exactly when the list of readable
// formats names the format; a picture of another format is not taken for it.
TEST(ComponentTest, EachFormatsReaderAnswersAsTheListOfFormats)
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    ASSERT_TRUE(writable.contains("png"));
    ASSERT_TRUE(writable.contains("jpg"));
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::white);
    QByteArray png;
    for (const QByteArray &format : writable) {
        SCOPED_TRACE(format.toStdString());
        QByteArray picture;
        {
            QBuffer out(&picture);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            ASSERT_TRUE(QImageWriter(&out, format).write(pixel));
        }
        if (format == "png")
            png = picture;
        EXPECT_EQ(modMain::PictureFormatReads(picture, format.constData()), readable.contains(format));
    }
    EXPECT_FALSE(modMain::PictureFormatReads(png, "jpg"));
    EXPECT_FALSE(modMain::PictureFormatReads(QByteArray(), "png"));
}

TEST_F(StartupTest, MissingMarkerAndUnsupportedDateFormatEndTheStart)
{
    QFile::remove(folder().file(QStringLiteral("Zuq.inf")));
    services.msgBoxAnswers << vbOK;
    EXPECT_FALSE(start());
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Datový soubor programu nelze povolit pro zápis\r\nProgram nelze spustit"));
    EXPECT_FALSE(QFileInfo::exists(dataFile()));

    struct IsoDates : platform::RegionalSettings {
        QString shortDateFormat() const override { return QStringLiteral("yyyy-MM-dd"); }
    };
    struct SpacedDates : platform::RegionalSettings {
        QString shortDateFormat() const override { return QStringLiteral("d. M. yyyy"); }
    };
    auto previous = platform::setService(std::make_unique<IsoDates>());
    modMain::gInstanceLock.reset();
    services.msgBoxAnswers << vbOK;
    EXPECT_FALSE(start());
    EXPECT_EQ(services.msgBoxes.back().text,
              QStringLiteral("Program nepodporuje nastavený formát data (2026-12-16). Změňte formát data v ovládacích panelech v místním nastavení."));
    EXPECT_EQ(services.msgBoxes.back().style, platform::vbCritical);

    // "31. 12. 2010" reads in a format with blanks after the dots: the start goes on
    // (here to the missing marker).
    platform::setService(std::make_unique<SpacedDates>());
    services.msgBoxAnswers << vbOK;
    EXPECT_FALSE(start());
    EXPECT_TRUE(services.msgBoxes.back().text.startsWith(QStringLiteral("Datový soubor programu")));
    platform::setService(std::move(previous));
}

TEST_F(StartupTest, NewerDataFileIsRefusedAndOlderOneWithoutUpgradeEnds)
{
    makeDataFile(dataFile(), QStringLiteral("9.0.0"));
    modMain::SaveSettingValue(QStringLiteral("Stanice"), QStringLiteral("PC1"));
    services.msgBoxAnswers << vbNo << vbOK;
    EXPECT_FALSE(start());
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Verze programu (") + QString::fromLatin1(platform::kProgramVersion) +
                                                 QStringLiteral(") je nižší než verze dat (9.0.0)\r\nProgram bude ukončen."));
    modMain::ShutDownStation();
    modMain::gInstanceLock.reset();
    QFile::remove(dataFile());

    makeDataFile(dataFile(), QStringLiteral("573"));
    services.msgBoxAnswers << vbNo << vbOK;
    EXPECT_FALSE(start());
    EXPECT_EQ(modMain::gDataVersion, QStringLiteral("5.7.3"));
    EXPECT_EQ(services.msgBoxes.back().title, QStringLiteral("Konverze dat"));
}

TEST_F(StartupTest, PeriodicMaintenanceAndCtrlCare)
{
    modMain::SaveSettingValue(QStringLiteral("Stanice"), QStringLiteral("PC1"));
    modMain::SaveSettingValue(QStringLiteral("Udrzba"), QString());  // empty counts as 0: due
    services.msgBoxAnswers << vbYes;
    ASSERT_TRUE(start());
    EXPECT_EQ(services.msgBoxes.size(), 1u);  // silent repair: no further message
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("Udrzba"), QString()), QStringLiteral("20270115"));
    EXPECT_EQ(QDir(folder().file(QStringLiteral("AutZaloha"))).entryList(QDir::Files).size(), 1);
    modMain::ShutDownStation();
    modMain::gInstanceLock.reset();

    // Held Ctrl: restore, repair and registration questions, never the maintenance.
    modMain::SaveSettingValue(QStringLiteral("Udrzba"), QStringLiteral("20000101"));
    services.ctrlPressed = true;
    services.msgBoxAnswers << vbNo << vbNo << vbNo;
    ASSERT_TRUE(start());
    ASSERT_EQ(services.msgBoxes.size(), 4u);
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("Provést obnovu dat ze zálohy?"));
    EXPECT_EQ(services.msgBoxes[2].text, QStringLiteral("Opravit systémovou databázi?"));
    EXPECT_EQ(services.msgBoxes[3].text, QStringLiteral("Registrovat systémové soubory?"));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("Udrzba"), QString()), QStringLiteral("20000101"));
}

TEST_F(StartupTest, MaintenanceWhileAnotherStationHoldsTheFileWaitsForIt)
{
    makeDataFile(dataFile());
    modMain::SaveSettingValue(QStringLiteral("Stanice"), QStringLiteral("PC1"));
    modMain::SaveSettingValue(QStringLiteral("Udrzba"), QStringLiteral("20000101"));
    Station other(dataFile(), QStringLiteral("PC2"), QStringLiteral("petr"));
    services.msgBoxAnswers << vbYes << vbOK;
    ASSERT_TRUE(start());
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("Údržbu dat nyní nelze provést, datový soubor mají otevřený jiné stanice.\r"
                                                        "Údržba počká, až na ostatních stanicích ukončíte program."));
    // Still due: asked again at the next start.
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("Udrzba"), QString()), QStringLiteral("20000101"));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray sha256(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A file whose settings row is gone records no version: its tables tell it, and the
// current tables are never converted as the oldest version's. A settings row of the
// oldest form among newer tables matches no version: refused, the file left as it was.
TEST_F(StartupTest, ADataFileWithoutItsSettingsRowIsReadByItsTables)
{
    makeDataFile(dataFile(), QStringLiteral("7.0.0"));
    {
        auto ws = platform::db::Workspace::create();
        ws->OpenDatabase(dataFile())->Execute(QStringLiteral("DELETE * FROM S_Param"), platform::db::dbFailOnError);
    }
    modMain::SaveSettingValue(QStringLiteral("Stanice"), QStringLiteral("PC1"));
    services.msgBoxAnswers << vbNo;
    EXPECT_TRUE(start());
    EXPECT_EQ(modMain::gDataVersion, QStringLiteral("7.7.0"));
    const QString log = QString::fromUtf8(readAll(folder().file(QStringLiteral("Vypis.log"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Verze dat: tabulka S_Param nemá žádný řádek, podle tabulek souboru použita verze 7.7.0")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Převod dat")));
    EXPECT_EQ(countRows(dataFile(), QStringLiteral("SELECT * FROM F_Majitel4")), 0);
    modMain::ShutDownStation();
    modMain::gInstanceLock.reset();

    {
        auto ws = platform::db::Workspace::create();
        auto db = ws->OpenDatabase(dataFile());
        db->Execute(QStringLiteral("DROP TABLE S_Param"), platform::db::dbFailOnError);
        db->Execute(QStringLiteral("CREATE TABLE S_Param (Inter Integer, Faktura Integer)"), platform::db::dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO S_Param (Inter, Faktura) VALUES (1, 1)"), platform::db::dbFailOnError);
    }
    const QByteArray before = sha256(dataFile());
    services.msgBoxAnswers << vbNo << vbOK;
    EXPECT_FALSE(start());
    EXPECT_EQ(services.msgBoxes.back().text,
              QStringLiteral("Verzi dat souboru ") + dataFile() +
                  QStringLiteral(" nelze přečíst (tabulka S_Param nemá sloupec Verze; tabulky souboru neodpovídají žádné verzi programu: "
                                 "je v nich F_VyfA.mICO (6.28), chybí S_Param.DomMena (6.10)).\r\n"
                                 "Obnovte data ze zálohy: spusťte program se stisknutou klávesou Ctrl a potvrďte obnovu dat ze zálohy.\r\n"
                                 "Program bude ukončen."));
    EXPECT_EQ(services.msgBoxes.back().title, QStringLiteral("Otevření dat"));
    EXPECT_EQ(services.msgBoxes.back().style, platform::vbCritical);
    EXPECT_EQ(sha256(dataFile()), before);
}

TEST_F(StartupTest, AForeignOrDamagedDataFileIsToldAndLeftAsItIs)
{
    // Another program's database.
    const QString foreign = folder().file(QStringLiteral("foreign.db"));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(foreign).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE x (a INTEGER, b TEXT); INSERT INTO x VALUES (1, 'cizí');", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Another program's tables of the program's names.
    const QString namesake = folder().file(QStringLiteral("namesake.db"));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(namesake).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE S_Param (Klic TEXT, Hodnota TEXT); CREATE TABLE F_VyfA (Inter INTEGER, Castka REAL);"
                                   "CREATE TABLE F_Organ (ICO TEXT, Nazev TEXT); INSERT INTO S_Param VALUES ('Verze', '1');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // The program's own file with 4 kB of random bytes every 64 kB.
    const QString damaged = folder().file(QStringLiteral("damaged.mdb"));
    makeDataFile(damaged);
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 3 * 65536);
        for (qint64 at = 65536; at < f.size(); at += 65536) {
            QByteArray junk(4096, '\0');
            for (char &c : junk)
                c = char(QRandomGenerator::global()->generate());
            f.seek(at);
            f.write(junk);
        }
    }
    QByteArray random(1 << 20, '\0');
    for (char &c : random)
        c = char(QRandomGenerator::global()->generate());
    const QString mdb = dataFile();
    const QString notADatabase = QStringLiteral("Soubor ") + mdb + QStringLiteral(" není datovým souborem programu, nejde o databázi.\r\nProgram nelze spustit.");
    const struct {
        const char *name;
        QByteArray content;
        QString message;
    } cases[] = {
        {"another program's SQLite file", readAll(foreign),
         QStringLiteral("Soubor ") + mdb + QStringLiteral(" je databáze jiného programu, chybí v ní tabulky S_Param, F_VyfA, F_Organ.\r\nProgram nelze spustit.")},
        {"another program's tables of the program's names", readAll(namesake),
         QStringLiteral("Soubor ") + mdb + QStringLiteral(" je databáze jiného programu, její tabulky S_Param, F_VyfA, F_Organ "
                                                          "nemají sloupce datového souboru programu.\r\nProgram nelze spustit.")},
        {"damaged every 64 kB", readAll(damaged),
         QStringLiteral("Datový soubor ") + mdb + QStringLiteral(" je poškozený.\r\nOpravte jej údržbou dat: spusťte program se stisknutou klávesou Ctrl "
                                                                  "a potvrďte opravu databáze; nepomůže-li oprava, obnovte data ze zálohy.\r\nProgram nelze spustit.")},
        {"empty", QByteArray(), notADatabase},
        {"random bytes", random, notADatabase},
    };
    modMain::SaveSettingValue(QStringLiteral("Stanice"), QStringLiteral("PC1"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(mdb, c.content);
        const QByteArray before = sha256(mdb);
        services.msgBoxes.clear();
        services.exits.clear();
        services.msgBoxAnswers << vbOK;
        EXPECT_FALSE(start());
        ASSERT_EQ(services.msgBoxes.size(), 1u) << services.msgBoxes[0].text.toStdString();
        EXPECT_EQ(services.msgBoxes[0].text, c.message);
        EXPECT_EQ(services.exits.size(), 1u);
        EXPECT_EQ(sha256(mdb), before);
        EXPECT_FALSE(QFileInfo::exists(mdb + QStringLiteral("-journal")));
        EXPECT_FALSE(QFileInfo::exists(folder().file(QStringLiteral("ZUQData.zal"))));
        modMain::gInstanceLock.reset();
    }
    // With Ctrl held the damaged file goes on to the repair the user asked for.
    writeAll(mdb, readAll(damaged));
    services.msgBoxes.clear();
    EXPECT_TRUE(modMain::CheckDataFileAtStart(true));
    EXPECT_TRUE(services.msgBoxes.empty());
    services.msgBoxAnswers << vbOK;
    EXPECT_FALSE(modMain::CheckDataFileAtStart(false));
}

TEST_F(StartupTest, AnUnfinishedUpdateIsUndoneAndARefusedOneTold)
{
    namespace inst = platform::install;
    folder().write(QStringLiteral("Napoveda.pdf"), "new help");
    folder().write(QStringLiteral("Novinka.txt"), "a file the update brought");
    folder().write(QStringLiteral(".Zuq.pdf.zuqnew"), "staged");
    folder().write(QStringLiteral("OldVer/261201100000/Napoveda.pdf"), "old help");
    inst::Plan plan;
    plan.backupFolder = QStringLiteral("OldVer/261201100000");
    plan.changes = {{QStringLiteral("Napoveda.pdf"), true, inst::sha256Of(folder().file(QStringLiteral("OldVer/261201100000/Napoveda.pdf")))},
                    {QStringLiteral("Novinka.txt"), false, {}},
                    {QStringLiteral("Zuq.pdf"), false, {}}};
    QString error;
    ASSERT_TRUE(inst::writeJournal(folder().path(), plan, inst::Phase::Replacing, error)) << error.toStdString();
    modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\") + folder().path().chopped(1);
    ASSERT_TRUE(modRegistry::CreateRegistryKey(QStringLiteral("UpdateOutcome"),
                                               platform::Variant(QStringLiteral("Podpis aktualizačního souboru není platný. Aktualizace nebude provedena."))));
    // The killed updater's temporary folder with its package goes too; a folder of that
    // name that no run of the updater made stays.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted(10000));
    const QString killedRun = QDir::tempPath() + QStringLiteral("/ZuqUpdate-%1-a1B2c3").arg(ended.processId());
    ASSERT_TRUE(ended.waitForFinished(10000));
    ASSERT_TRUE(QDir().mkpath(killedRun + QStringLiteral("/ZuqNewVer")));
    QFile package(killedRun + QStringLiteral("/update.cab"));
    ASSERT_TRUE(package.open(QIODevice::WriteOnly));
    package.close();
    const QString notARun = QDir::tempPath() + QStringLiteral("/ZuqUpdate-poznamky");
    ASSERT_TRUE(QDir().mkpath(notARun));
    services.inputAnswers << QString();  // the start ends at the station name
    services.msgBoxAnswers << vbOK << vbOK << vbNo << vbOK;
    EXPECT_FALSE(start());
    EXPECT_FALSE(QFileInfo::exists(killedRun));
    EXPECT_TRUE(QFileInfo(notARun).isDir());
    ASSERT_GE(services.msgBoxes.size(), 2u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Předchozí aktualizace programu nebyla dokončena.\r\nNedokončená aktualizace byla vrácena, "
                                                        "předchozí verze programu byla obnovena ze zálohy ") +
                                             folder().path() + QStringLiteral("OldVer/261201100000."));
    EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Aktualizace programu Tarvolin"));
    EXPECT_EQ(services.msgBoxes[1].text, QStringLiteral("Nová verze programu nebyla nainstalována.\r\nPodpis aktualizačního souboru není platný. "
                                                        "Aktualizace nebude provedena."));
    EXPECT_EQ(readAll(folder().file(QStringLiteral("Napoveda.pdf"))), QByteArray("old help"));
    EXPECT_FALSE(QFileInfo::exists(folder().file(QStringLiteral("Novinka.txt"))));
    EXPECT_FALSE(QFileInfo::exists(folder().file(QStringLiteral(".Zuq.pdf.zuqnew"))));
    EXPECT_FALSE(QFileInfo::exists(inst::journalPath(folder().path())));
    EXPECT_TRUE(readAll(folder().file(QStringLiteral("Update.log"))).contains("Nedokončená aktualizace byla vrácena"));

    // Told once: the next start says nothing of either.
    modMain::gInstanceLock.reset();
    services.msgBoxes.clear();
    services.inputAnswers << QString();
    services.msgBoxAnswers << vbNo << vbOK;
    EXPECT_FALSE(start());
    for (const auto &m : services.msgBoxes)
        EXPECT_FALSE(m.text.contains(QStringLiteral("aktualizace"), Qt::CaseInsensitive)) << m.text.toStdString();
}

// The folders that killed runs left in the temporary folder go at the next start: the
// updater's and the conversion's working copy. A folder of a run that still goes stays,
// and so does a user's folder named like one but for letter case.
TEST_F(StartupTest, TheFoldersOfEndedRunsGoAtStart)
{
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted(10000));
    const QString pid = QString::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished(10000));
    const struct {
        QString name;
        bool goes;
    } cases[] = {
        {QStringLiteral("ZuqUpdate-") + pid + QStringLiteral("-a1B2c3"), true},
        {QStringLiteral("zuq-upgrade-") + pid + QStringLiteral("-Qx7Tz0"), true},
        {QStringLiteral("zuqupdate-") + pid + QStringLiteral("-lower1"), false},
        {QStringLiteral("ZUQ-UPGRADE-") + pid + QStringLiteral("-upper1"), false},
        {QStringLiteral("zuq-upgrade-1-Qx7Tz0"), false},  // process 1 always runs
    };
    for (const auto &c : cases) {
        const QString path = QDir::tempPath() + QLatin1Char('/') + c.name;
        ASSERT_TRUE(QDir().mkpath(path));
        QFile copy(path + QStringLiteral("/ZuqData.mdb"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write("a whole copy of the data file");
    }
    services.inputAnswers << QString();  // the start ends at the station name
    services.msgBoxAnswers << vbNo << vbOK;
    EXPECT_FALSE(start());
    for (const auto &c : cases)
        EXPECT_EQ(QFileInfo::exists(QDir::tempPath() + QLatin1Char('/') + c.name + QStringLiteral("/ZuqData.mdb")), !c.goes)
            << c.name.toStdString();
}

// The data file's passwords are settings of the installation, the built-in values
// only their defaults: changed ones are those the run opens its file with, and no
// message or log of the start holds them.
TEST_F(StartupTest, DatabasePasswordsAreTheInstallationsSettings)
{
    struct Restore {
        QString password = modMain::gDatabasePassword, old = modMain::gOldDatabasePassword;
        ~Restore()
        {
            modMain::gDatabasePassword = password;
            modMain::gOldDatabasePassword = old;
        }
    } restore;
    EXPECT_EQ(restore.password, QStringLiteral("tulk#"));
    EXPECT_EQ(restore.old, QStringLiteral("mevox"));

    modMain::SaveSettingValue(QStringLiteral("Stanice"), QStringLiteral("PC1"));
    modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\") + folder().path().chopped(1);
    const QString changed = QStringLiteral("Jiné#heslo-7"), changedOld = QStringLiteral("Staré#heslo-3");
    ASSERT_TRUE(modRegistry::CreateRegistryKey(QStringLiteral("DatabasePassword"), platform::Variant(changed)));
    ASSERT_TRUE(modRegistry::SetRegistryValue(QStringLiteral("OldDatabasePassword"), platform::Variant(changedOld)));
    services.msgBoxAnswers << vbNo;  // the periodic maintenance
    ASSERT_TRUE(start());
    EXPECT_EQ(modMain::gDatabasePassword, changed);
    EXPECT_EQ(modMain::gOldDatabasePassword, changedOld);
    ASSERT_TRUE(modMain::gDatabase);
    EXPECT_EQ(modMain::gDatabase->impl().password, changed);

    for (const auto &m : services.msgBoxes)
        EXPECT_FALSE(m.text.contains(QStringLiteral("heslo-"))) << m.text.toStdString();
    QDirIterator files(folder().path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (file.endsWith(QLatin1String(".log"), Qt::CaseInsensitive)) {
            EXPECT_FALSE(readAll(file).contains("heslo-")) << file.toStdString();
        }
    }
}

TEST_F(StartupTest, StationNameRule)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Sklad 1", "Sklad_1"}, {"Účtárna", "__t_rna"}, {"   ", "___"}, {"a[b]^c\\d", "a[b]^c\\d"},
        {"0123456789012345678901234567890123", "012345678901234567890123456789"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(modMain::ApplyStationNameRule(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    EXPECT_EQ(modMain::SafeTableSuffix(QStringLiteral("Jan Novák")), QStringLiteral("Jan_Nov_E1k"));
    EXPECT_NE(modMain::SafeTableSuffix(QStringLiteral("Jíra")), modMain::SafeTableSuffix(QStringLiteral("Jára")));
}

TEST_F(StartupTest, NameConflictWithRunningStationAsksForAnotherName)
{
    makeDataFile(dataFile());
    Station running(dataFile(), QStringLiteral("PC1"), QStringLiteral("x"));
    running.registerStation();
    modMain::SaveSettingValue(QStringLiteral("Stanice"), QStringLiteral("PC1"));
    services.msgBoxAnswers << vbNo << vbYes << vbOK;
    services.inputAnswers << QStringLiteral("PC 9");
    ASSERT_TRUE(start());
    EXPECT_EQ(services.msgBoxes[1].title, QStringLiteral("Chyba přihlášení stanice"));
    EXPECT_EQ(modMain::gStation, QStringLiteral("PC_9"));
    EXPECT_EQ(countRows(dataFile(), QStringLiteral("select * from s_kont")), 2);
}

// ---- login ---------------------------------------------------------------------------

class LoginTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        makeDataFile(dataFile());
        station = std::make_unique<Station>(dataFile(), QStringLiteral("PC1"), QString());
        station->enter();
        auto &db = *modMain::gDatabase;
        db.Execute(QStringLiteral("insert into s_users (login, jmeno, pristup) values ('jana', 'Jana Malá', '%1')").arg(modMain::HashPassword(QStringLiteral("tajné"))));
        db.Execute(QStringLiteral("insert into s_users (login, jmeno, pristup) values ('Petr Novák', Null, 'Heslo')"));
        db.Execute(QStringLiteral("insert into s_users (login, jmeno, pristup) values ('bez', 'Bez Hesla', '')"));
    }
    void TearDown() override
    {
        station.reset();
        StartupTest::TearDown();
    }
    // Types a login and a password and presses OK; true when accepted.
    bool tryLogin(const QString &login, const QString &password)
    {
        frmLogin f;
        f.Load();
        f.txtUserName.setText(login);
        f.txtPassword.setText(password);
        f.cmdOK_Click();
        return f.OK;
    }
    std::unique_ptr<Station> station;
};

TEST_F(LoginTest, PasswordsAgainstHashesAndOldPlainValues)
{
    EXPECT_TRUE(tryLogin(QStringLiteral("  JANA "), QStringLiteral("tajné")));
    EXPECT_EQ(modMain::gTempSuffix, QStringLiteral("JANA"));
    EXPECT_EQ(modMain::gUserFullName, QStringLiteral("Jana Malá"));

    modMain::gTempSuffix.clear();
    services.msgBoxAnswers << vbOK << vbOK << vbOK << vbOK;
    EXPECT_FALSE(tryLogin(QStringLiteral("jana"), QStringLiteral("tajne")));
    EXPECT_FALSE(tryLogin(QStringLiteral("nikdo"), QStringLiteral("tajné")));
    EXPECT_FALSE(tryLogin(QStringLiteral("bez"), QString()));  // no password stored: never an empty one
    EXPECT_FALSE(tryLogin(QStringLiteral("x' or '1'='1"), QStringLiteral("' or '1'='1")));
    ASSERT_EQ(services.msgBoxes.size(), 4u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Špatně zadané jméno nebo heslo."));
    EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Login"));
    EXPECT_TRUE(modMain::gTempSuffix.isEmpty());
    for (const auto &m : services.msgBoxes)
        EXPECT_FALSE(m.text.contains(QStringLiteral("tajne")));

    // A plain password of an older file verifies without regard to case, and is
    // stored as its hash from then on.
    EXPECT_TRUE(tryLogin(QStringLiteral("petr novák"), QStringLiteral("HESLO")));
    EXPECT_EQ(modMain::gTempSuffix, QStringLiteral("petr_novák"));
    EXPECT_EQ(modMain::gUserFullName, QString());
    const QString stored = peek(dataFile(), QStringLiteral("select pristup from s_users where login='Petr Novák'"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$y$")));
    EXPECT_TRUE(modMain::VerifyPassword(QStringLiteral("HESLO"), stored));
    EXPECT_FALSE(modMain::VerifyPassword(QStringLiteral("heslo"), stored));
}

TEST_F(LoginTest, WrongPasswordSelectsItAndStornoCancels)
{
    frmLogin f;
    f.Show();
    f.txtUserName.setText(QStringLiteral("jana"));
    f.txtPassword.setText(QStringLiteral("spatne"));
    services.msgBoxAnswers << vbOK;
    f.cmdOK_Click();
    EXPECT_FALSE(f.OK);
    EXPECT_EQ(f.txtPassword.SelStart(), 0);
    EXPECT_EQ(f.txtPassword.SelLength(), 6);
    f.cmdStorno_Click();
    EXPECT_FALSE(f.OK);
    EXPECT_FALSE(f.Visible());
}

TEST_F(LoginTest, StartupShowsLoginOnlyWhenUsersExist)
{
    platform::forms::ModalScript script;
    script.on<frmLogin>([](frmLogin &f) {
        f.txtUserName.setText(QStringLiteral(" jana "));
        f.txtPassword.setText(QStringLiteral("tajné"));
        f.cmdOK.setValue(true);
    });
    EXPECT_TRUE(modMain::LoginUser());
    EXPECT_EQ(modMain::gUserLogin, QStringLiteral("jana"));
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("frmLogin")});

    platform::forms::ModalScript cancel;
    cancel.on<frmLogin>([](frmLogin &f) { f.cmdStorno.setValue(true); });
    EXPECT_FALSE(modMain::LoginUser());
    EXPECT_EQ(services.exits.size(), 1u);

    modMain::gDatabase->Execute(QStringLiteral("delete * from s_users"));
    platform::forms::ModalScript none;
    EXPECT_TRUE(modMain::LoginUser());
    EXPECT_TRUE(none.opened().isEmpty());

    // Shown anyway over an empty table, it takes any login.
    EXPECT_TRUE(tryLogin(QStringLiteral("kdo koli"), QString()));
    EXPECT_EQ(modMain::gTempSuffix, QStringLiteral("kdo_koli"));
}

} // namespace

namespace {

class TranslationsTest : public StartupTest {};

TEST_F(TranslationsTest, LanguageFileAndFirmCorrections)
{
    modMain::gProgramFolder = folder().path();
    {
        auto ws = platform::db::Workspace::create();
        auto lang = ws->CreateDatabase(folder().file(QStringLiteral("Lang.mdb")));
        lang->Execute(QStringLiteral("CREATE TABLE Jazyky (Zaklad Varchar(255), Jazyk Varchar(255))"));
        for (const char *row : {"('Ano', 'Yes')", "('ANO', 'Aye')", "('Konec', 'End')", "('Hotovo', 'End')", "('Nic', Null)"})
            lang->Execute(QStringLiteral("INSERT INTO Jazyky (Zaklad, Jazyk) VALUES ") + QString::fromLatin1(row));
    }
    modMain::LoadLanguageFile();
    ASSERT_TRUE(modMain::gUiTexts);
    EXPECT_EQ(modMain::gUiTexts->count(), 4);  // "ANO" repeats "Ano"
    EXPECT_EQ(modMain::TranslateText(QStringLiteral("Nic")), QStringLiteral("Nic"));
    EXPECT_EQ(modMain::gUiTextsReverse->value(QStringLiteral("End")), QStringLiteral("Hotovo"));  // Order by Zaklad: Hotovo first
    EXPECT_FALSE(modMain::gDatabase);

    makeDataFile(dataFile());
    Station s(dataFile(), QStringLiteral("PC1"), QString());
    as(s, [&] {
        modMain::gDatabase->Execute(QStringLiteral("INSERT INTO S_LokalizaceApp (Zaklad, Preklad) VALUES ('End', 'Finish')"));
        modMain::gDatabase->Execute(QStringLiteral("INSERT INTO S_LokalizaceApp (Zaklad, Preklad) VALUES ('Yes', Null)"));
        modMain::gDatabase->Execute(QStringLiteral("INSERT INTO S_LokalizaceApp (Zaklad, Preklad) VALUES ('Unknown', 'x')"));
        modMain::MergeAppTranslations();
        EXPECT_EQ(modMain::TranslateText(QStringLiteral("Hotovo")), QStringLiteral("Finish"));
        EXPECT_EQ(modMain::TranslateText(QStringLiteral("Konec")), QStringLiteral("End"));  // only the first base text
        EXPECT_EQ(modMain::TranslateText(QStringLiteral("Ano")), QStringLiteral("Yes"));
        EXPECT_FALSE(modMain::gUiTexts->contains(QStringLiteral("Unknown")));

        // Without a language file the firm's rows alone are the dictionary.
        modMain::gUiTexts.reset();
        modMain::gUiTextsReverse.reset();
        modMain::MergeAppTranslations();
        ASSERT_TRUE(modMain::gUiTexts);
        EXPECT_EQ(modMain::TranslateText(QStringLiteral("End")), QStringLiteral("Finish"));
        EXPECT_EQ(modMain::TranslateText(QStringLiteral("Yes")), QStringLiteral("Yes"));
    });
}

} // namespace

// Qt's dialogs follow the program's language: Czech without a language file, the
// language file's own where Qt has it, English where Qt has none.
TEST(QtTranslation, FollowsTheProgramLanguage)
{
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    struct Case { const char *code; const char *expected; };
    const Case cases[] = {{nullptr, "Hledat v:"}, {"sk", "Hľadať v:"}, {"xx", "Look in:"}};
    for (const Case &c : cases) {
        modMain::gUiTexts.reset();
        if (c.code) {
            modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
            modMain::gUiTexts->add(QStringLiteral("#aktualnijazyk"), QString::fromLatin1(c.code));
        }
        EXPECT_EQ(modMain::programLanguageCode(), c.code ? c.code : "cs");
        modMain::LoadQtTranslation();
        EXPECT_EQ(lookIn(), QString::fromUtf8(c.expected)) << (c.code ? c.code : "cs");
    }
    modMain::gUiTexts.reset();
    platform::installQtTranslation(QString());
    EXPECT_EQ(lookIn(), "Look in:");
}
