#include "upgrade_fixture.h"

#include "common/modRegistry.h"
#include "data/modData.h"
#include "platform/db/locks.h"
#include "platform/version.h"

#include "disk_room.h"

#include <QCoreApplication>
#include <QDir>
#include <sqlite3.h>

using platform::Variant;
using platform::db::Workspace;
using testsupport::OldVersionFile;

namespace {

using namespace upgradetest;

// A file of 6.31.5 with rows in the tables that the steps from 6.32.0 on rewrite.
void fillOldFile(OldVersionFile &f)
{
    f.insert(QStringLiteral("F_DofA"), {{QStringLiteral("Inter"), L(11)}, {QStringLiteral("Rok"), L(2010)},
                                        {QStringLiteral("Faktura"), V("P1")}, {QStringLiteral("Kc"), N(121)},
                                        {QStringLiteral("KcDan"), N(21)}, {QStringLiteral("Mena"), V("Kč")}});
    f.insert(QStringLiteral("F_VyfA"), {{QStringLiteral("Inter"), L(1)}, {QStringLiteral("Rok"), L(2010)}, {QStringLiteral("Smer"), V("X")},
                                        {QStringLiteral("Zaplaceno"), N(50)}});
    f.insert(QStringLiteral("F_Organ"), {{QStringLiteral("ICO"), V("1")}, {QStringLiteral("Splatnost"), L(30)}, {QStringLiteral("Mena"), V("EUR")}});
    f.insert(QStringLiteral("S_Upominky"), {{QStringLiteral("Pol1"), L(4)}});
    f.insert(QStringLiteral("S_Users"), {{QStringLiteral("Login"), V("novak")}, {QStringLiteral("Pristup"), V("Tajne1")}});
    f.insert(QStringLiteral("S_Kont"), {{QStringLiteral("Stanice"), V("PC1")}});
    f.insert(QStringLiteral("S_CisB"), {{QStringLiteral("Ciselnik"), V("dan")}, {QStringLiteral("Tridit"), L(0)}, {QStringLiteral("Hodnota"), V("19")}});
    f.insert(QStringLiteral("S_Stitky"), {{QStringLiteral("Ident"), V("vlastní")}});
    f.withLegacyTables();
}

class UpgradeFailure : public UpgradeTest {};

// A statement failing in the middle of a step: the whole file as before, the failure
// shown and logged, false.
TEST_F(UpgradeFailure, AFailureInTheMiddleOfAStepPutsTheOriginalFileBack)
{
    {
        OldVersionFile file(dataFile(), QStringLiteral("6.31.5"));
        fillOldFile(file);
    }
    const testsupport::Snapshot before = testsupport::snapshotOf(dataFile());
    int statements = 0;
    QString tempCopy;
    QFile::Permissions tempFolderPermissions;
    modData::testing::setStatementHook([&](const QString &threshold, const QString &) {
        if (tempCopy.isEmpty()) {
            tempCopy = modData::TempDataCopyPath();
            tempFolderPermissions = QFileInfo(QFileInfo(tempCopy).absolutePath()).permissions();
        }
        if (threshold == QLatin1String("6.33.0") && ++statements == 5)
            throw platform::db::DbError(3163, QStringLiteral("Kc"));
    });
    services->msgBoxAnswers.enqueue(platform::vbOK);
    openProgram(dataFile(), QStringLiteral("6.31.5"));

    EXPECT_FALSE(modData::ConvertDataFile(false));
    ASSERT_EQ(services->msgBoxes.size(), 1u);
    EXPECT_TRUE(services->msgBoxes[0].text.startsWith(QStringLiteral("Během převodu dat pro novou verzi programu došlo k chybě:\r\n")));
    EXPECT_EQ(services->msgBoxes[0].title, QStringLiteral("Převod dat"));
    EXPECT_TRUE(logText().contains(QStringLiteral("Chyba při převodu: ")));
    ASSERT_TRUE(modMain::gDatabase && modMain::gDatabase->isOpen());
    EXPECT_EQ(testsupport::snapshotOf(*modMain::gDatabase), before);
    // The working copy lay in a folder of its own, readable by this user only, and is gone.
    ASSERT_FALSE(tempCopy.isEmpty());
    const QFileInfo folderInfo(QFileInfo(tempCopy).absolutePath());
    EXPECT_NE(folderInfo.absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // named after this run, so that a start after a killed one finds it left over
    EXPECT_TRUE(folderInfo.fileName().startsWith(QStringLiteral("zuq-upgrade-%1-").arg(QCoreApplication::applicationPid())))
        << folderInfo.fileName().toStdString();
    EXPECT_TRUE(tempFolderPermissions & QFile::ReadOwner);
    EXPECT_EQ(tempFolderPermissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_FALSE(QFileInfo::exists(tempCopy));
    EXPECT_TRUE(modData::TempDataCopyPath().isEmpty());
    // the dated backup stays in AutZaloha
    EXPECT_EQ(QDir(folder().file(QStringLiteral("AutZaloha"))).entryList(QDir::Files).size(), 1);
}

// Each message box of the conversion with the transactions open in the program's
// workspace as it shows: none may be, since nobody may wait on a write lock held for a
// person. Passed on to the scripted messages.
class MessagesOutsideTransactions final : public platform::MessageService {
public:
    explicit MessagesOutsideTransactions(std::unique_ptr<platform::MessageService> next) : next_(std::move(next)) {}
    int msgBox(const QString &text, int style, const QString &title) override
    {
        open.push_back(modMain::gDatabase && modMain::gDatabase->isOpen() ? modMain::gDatabase->workspace().transactionLevel() : 0);
        return next_->msgBox(text, style, title);
    }
    int customMessage(const platform::CustomMessage &msg) override { return next_->customMessage(msg); }
    std::vector<int> open;
    std::unique_ptr<platform::MessageService> next_;
};

// The conversion is one transaction: stopped at any statement, the rollback alone (no
// copy put back) leaves every table as it was, the messages coming after it.
TEST_F(UpgradeFailure, AConversionStoppedAtAnyStatementIsUndoneByItsTransaction)
{
    const QString old = folder().file(QStringLiteral("old.mdb"));
    {
        OldVersionFile file(old, QStringLiteral("6.31.5"));
        fillOldFile(file);
    }
    const testsupport::Snapshot before = testsupport::snapshotOf(old);
    auto *messages = new MessagesOutsideTransactions(nullptr);
    struct Back {
        modData::ConversionCare care = modData::conversionCare();
        ~Back()
        {
            modData::conversionCare() = care;
            platform::db::setTestStatementHook({});
        }
    } back;
    messages->next_ = platform::setService(std::unique_ptr<platform::MessageService>(messages));
    struct MessagesBack {
        MessagesOutsideTransactions *m;
        ~MessagesBack() { platform::setService(std::move(m->next_)); }
    } messagesBack{messages};
    modData::conversionCare().restore = [](const QString &) { return true; };
    // Converts a copy of the old file, stopped by an error at statement `stopAt` of the
    // database layer (0: never): whether it converted, its statements, the file's version.
    auto convert = [&](int stopAt) {
        QFile::remove(dataFile());
        EXPECT_TRUE(QFile::copy(old, dataFile()));
        openProgram(dataFile(), QStringLiteral("6.31.5"));
        int statements = 0;
        platform::db::setTestStatementHook([&](const QString &statement) {
            if (++statements == stopAt)
                throw platform::db::DbError(3163, statement);
        });
        services->msgBoxAnswers.clear();
        services->msgBoxAnswers.enqueue(platform::vbOK);
        const bool converted = modData::ConvertDataFile(false);
        platform::db::setTestStatementHook({});
        const QString version = value(QStringLiteral("SELECT Verze FROM S_Param")).toString();
        closeProgram();
        return std::tuple{converted, statements, version};
    };
    const int total = std::get<1>(convert(0));
    ASSERT_GT(total, 500);
    std::vector<int> points{1, 2, 3, total - 2, total - 1, total};
    for (int k = 1; k <= 30; ++k)
        points.push_back(3 + (total - 6) * k / 31);
    for (const int n : points) {
        SCOPED_TRACE(n);
        const auto [converted, statements, version] = convert(n);
        ASSERT_GE(statements, n);
        if (converted) {  // a statement whose errors the conversion passes over
            EXPECT_EQ(version, QString::fromLatin1(platform::kProgramVersion));
            continue;
        }
        EXPECT_EQ(version, QStringLiteral("6.31.5"));
        EXPECT_EQ(testsupport::snapshotOf(dataFile()), before);
    }
    EXPECT_FALSE(messages->open.empty());
    EXPECT_EQ(std::count(messages->open.begin(), messages->open.end(), 0), std::ptrdiff_t(messages->open.size()));
}

// A conversion that runs out of room: the rollback keeps the file whole, so it is not
// put back from the copy (which needs room for a whole file), and the message says why
// the conversion stopped and that the data are unchanged.
TEST_F(UpgradeFailure, AConversionWithoutRoomLeavesTheFileAndSaysSo)
{
    {
        OldVersionFile file(dataFile(), QStringLiteral("6.31.5"));
        fillOldFile(file);
    }
    const testsupport::Snapshot before = testsupport::snapshotOf(dataFile());
    struct Back {
        modData::ConversionCare care = modData::conversionCare();
        ~Back() { modData::conversionCare() = care; }
    } back;
    int restores = 0;
    modData::conversionCare().restore = [&](const QString &file) {
        ++restores;
        return back.care.restore(file);
    };
    QString tempCopy;
    modData::testing::setStatementHook([&](const QString &, const QString &) {
        if (tempCopy.isEmpty())
            tempCopy = modData::TempDataCopyPath();
    });
    services->msgBoxAnswers.enqueue(platform::vbOK);
    services->msgBoxAnswers.enqueue(platform::vbOK);
    bool converted = true;
    {
        const testsupport::DiskRoom room(256 * 1024);
        openProgram(dataFile(), QStringLiteral("6.31.5"));
        converted = modData::ConvertDataFile(false);
    }

    EXPECT_FALSE(converted);
    EXPECT_EQ(restores, 0);
    ASSERT_EQ(services->msgBoxes.size(), 1u);
    EXPECT_EQ(services->msgBoxes[0].text, QStringLiteral("Během převodu dat pro novou verzi programu došlo k chybě:\r\n"
                                                         "Na disku není dost místa.\r\n"
                                                         "Původní data zůstala beze změny."))
        << services->msgBoxes[0].text.toStdString();
    EXPECT_EQ(services->msgBoxes[0].title, QStringLiteral("Převod dat"));
    EXPECT_TRUE(logText().contains(QStringLiteral("Chyba při převodu: Na disku není dost místa.")));
    ASSERT_TRUE(modMain::gDatabase && modMain::gDatabase->isOpen());
    EXPECT_EQ(testsupport::snapshotOf(*modMain::gDatabase), before);
    EXPECT_EQ(value(QStringLiteral("SELECT Verze FROM S_Param")).toString(), QStringLiteral("6.31.5"));
    // the working copy goes as after any failure, the dated backup stays
    ASSERT_FALSE(tempCopy.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(tempCopy).absolutePath()));
    EXPECT_EQ(QDir(folder().file(QStringLiteral("AutZaloha"))).entryList(QDir::Files).size(), 1);
}

// The dated backup before a conversion, short of room, says that the disk is full as the
// conversion does, and leaves no part of a copy; nothing is converted.
TEST_F(UpgradeFailure, ABackupWithoutRoomSaysTheDiskIsFull)
{
    {
        OldVersionFile file(dataFile(), QStringLiteral("6.31.5"));
        fillOldFile(file);
    }
    const testsupport::Snapshot before = testsupport::snapshotOf(dataFile());
    openProgram(dataFile(), QStringLiteral("6.31.5"));
    ASSERT_GT(QFileInfo(dataFile()).size(), 8192);
    services->msgBoxAnswers.enqueue(platform::vbOK);
    bool backedUp = true;
    {
        const testsupport::FileRoom room(8192);
        backedUp = modData::conversionCare().backup(dataFile());
    }
    EXPECT_FALSE(backedUp);
    ASSERT_EQ(services->msgBoxes.size(), 1u);
    EXPECT_EQ(services->msgBoxes[0].text, QStringLiteral("Během zálohy dat došlo k chybě.\r\nNa disku není dost místa."))
        << services->msgBoxes[0].text.toStdString();
    EXPECT_EQ(services->msgBoxes[0].title, QStringLiteral("Záloha dat"));
    EXPECT_EQ(QDir(folder().file(QStringLiteral("AutZaloha"))).entryList(QDir::Files), QStringList()) << "no part of a copy";
    EXPECT_TRUE(modData::TempDataCopyPath().isEmpty());
    EXPECT_EQ(testsupport::snapshotOf(dataFile()), before);
}

// A table that a step copies and the file lacks stops the upgrade; nothing is lost.
TEST_F(UpgradeFailure, AStepThatCannotCopyATableStopsTheUpgrade)
{
    {
        OldVersionFile file(dataFile(), QStringLiteral("6.3.5"));
        file.insert(QStringLiteral("F_Majitel1"), {{QStringLiteral("Nazev"), V("Firma")}});
        file.exec(QStringLiteral("CREATE TABLE K_OPodminky (jazyk VarChar(1), popis Memo)"));
    }
    const testsupport::Snapshot before = testsupport::snapshotOf(dataFile());
    services->msgBoxAnswers.enqueue(platform::vbOK);
    openProgram(dataFile(), QStringLiteral("6.3.5"));

    EXPECT_FALSE(modData::ConvertDataFile(false));
    ASSERT_EQ(services->msgBoxes.size(), 1u);
    EXPECT_TRUE(services->msgBoxes[0].text.contains(QStringLiteral("S_Masky"), Qt::CaseInsensitive))
        << services->msgBoxes[0].text.toStdString();
    EXPECT_EQ(testsupport::snapshotOf(*modMain::gDatabase), before);
}

// The archive is backed up and put back, the main file is not touched.
TEST_F(UpgradeFailure, AFailedArchiveUpgradeRestoresTheArchive)
{
    const QString archive = folder().file(QStringLiteral("ZuqDataArchiv.mdb"));
    {
        OldVersionFile main(dataFile(), QStringLiteral("7.7.3"));
        main.insert(QStringLiteral("F_Organ"), {{QStringLiteral("ICO"), V("main")}});
        OldVersionFile file(archive, QStringLiteral("6.31.5"));
        fillOldFile(file);
    }
    const testsupport::Snapshot mainBefore = testsupport::snapshotOf(dataFile());
    const testsupport::Snapshot archiveBefore = testsupport::snapshotOf(archive);
    modData::testing::setStatementHook([&](const QString &threshold, const QString &) {
        if (threshold == QLatin1String("7.2.0"))
            throw platform::db::DbError(3163, QStringLiteral("Popis"));
    });
    services->msgBoxAnswers.enqueue(platform::vbOK);
    openProgram(archive, QStringLiteral("6.31.5"));

    EXPECT_FALSE(modData::ConvertDataFile(true));
    EXPECT_TRUE(logText().contains(QStringLiteral("Probíhá převod dat archivu z verze 6.31.5")));
    EXPECT_EQ(modMain::gDatabase->Name(), QFileInfo(archive).absoluteFilePath());
    EXPECT_EQ(testsupport::snapshotOf(*modMain::gDatabase), archiveBefore);
    closeProgram();
    EXPECT_EQ(testsupport::snapshotOf(dataFile()), mainBefore);
}

// Another station has the file open: nothing is converted.
TEST_F(UpgradeFailure, OtherStationsKeepTheFileUnconverted)
{
    {
        OldVersionFile file(dataFile(), QStringLiteral("6.31.5"));
        fillOldFile(file);
    }
    const testsupport::Snapshot before = testsupport::snapshotOf(dataFile());
    auto otherStation = Workspace::create();
    auto otherDb = otherStation->OpenDatabase(dataFile());
    services->msgBoxAnswers.enqueue(platform::vbOK);
    openProgram(dataFile(), QStringLiteral("6.31.5"));

    EXPECT_FALSE(modData::ConvertDataFile(false));
    ASSERT_EQ(services->msgBoxes.size(), 1u);
    EXPECT_EQ(services->msgBoxes[0].text, QStringLiteral("V programu pracují jiní uživatelé."));
    EXPECT_EQ(services->msgBoxes[0].style & 7, platform::vbOKOnly);
    ASSERT_TRUE(modMain::gDatabase && modMain::gDatabase->isOpen());
    EXPECT_EQ(testsupport::snapshotOf(*modMain::gDatabase), before);
    EXPECT_FALSE(logText().contains(QStringLiteral("Probíhá převod dat")));
    otherDb->Close();
}

// A failed backup changes nothing.
TEST_F(UpgradeFailure, AFailedBackupLeavesTheFileAsItWas)
{
    {
        OldVersionFile file(dataFile(), QStringLiteral("6.31.5"));
        fillOldFile(file);
    }
    const testsupport::Snapshot before = testsupport::snapshotOf(dataFile());
    folder().write(QStringLiteral("AutZaloha"), "a file where the folder should be");
    services->msgBoxAnswers.enqueue(platform::vbOK);
    services->msgBoxAnswers.enqueue(platform::vbOK);
    openProgram(dataFile(), QStringLiteral("6.31.5"));

    EXPECT_FALSE(modData::ConvertDataFile(false));
    ASSERT_EQ(services->msgBoxes.size(), 2u);
    EXPECT_TRUE(services->msgBoxes[0].text.startsWith(QStringLiteral("Během zálohy dat došlo k chybě.")));
    EXPECT_EQ(services->msgBoxes[1].text, QStringLiteral("Před převodem datových struktur se nepodařilo zálohovat data.\r\n"
                                                         "Konverze dat nebude provedena."));
    EXPECT_EQ(testsupport::snapshotOf(*modMain::gDatabase), before);
}

// ---- the fresh data file -----------------------------------------------------------------------

TEST_F(UpgradeTest, TheFreshFileHoldsWhatAFileUpgradedFromNothingHolds)
{
    const QString freshPath = folder().file(QStringLiteral("ZuqData.upg"));
    modData::BuildFreshDataFile(freshPath);

    auto ws = Workspace::create();
    auto fresh = ws->OpenDatabase(freshPath);
    EXPECT_EQ(fresh->TableDefs().size(), 65u);
    for (const QString &table : modData::TableList())
        EXPECT_TRUE(fresh->tableExists(table)) << table.toStdString();
    {
        auto rs = fresh->OpenRecordset(QStringLiteral("SELECT Verze, Faktura, DomMena FROM S_Param"), platform::db::dbOpenSnapshot);
        ASSERT_FALSE(rs->EOF());
        EXPECT_EQ(rs->Fields(0).Value().toString(), QString::fromLatin1(platform::kProgramVersion));
        EXPECT_EQ(rs->Fields(1).Value().toInt64(), 1);
        rs->MoveNext();
        EXPECT_TRUE(rs->EOF());
    }
    // The rates in force and the three currencies a first invoice needs.
    auto rates = fresh->OpenRecordset(QStringLiteral("SELECT Hodnota FROM S_CisB WHERE Ciselnik = 'dan' AND Ext2 = '2024' ORDER BY Tridit"),
                                      platform::db::dbOpenSnapshot);
    QStringList found;
    for (; !rates->EOF(); rates->MoveNext())
        found << rates->Fields(0).Value().toString();
    EXPECT_EQ(found, (QStringList{QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("21")}));
    rates.reset();

    // The seeded rows aside, every row equals a file upgraded from "1.0.0".
    for (const modData::SeededRow &row : modData::seededRows())
        fresh->Execute(QStringLiteral("DELETE * FROM %1 WHERE %2").arg(row.table, row.condition), platform::db::dbFailOnError);
    testsupport::Snapshot freshRows = testsupport::snapshotOf(*fresh);
    fresh->Close();

    const QString emptyPath = dataFile();
    { auto w = Workspace::create(); w->CreateDatabase(emptyPath)->Close(); }
    openProgram(emptyPath, QStringLiteral("1.0.0"));
    ASSERT_TRUE(modData::ConvertDataFile(false)) << logText().toStdString();
    EXPECT_TRUE(services->msgBoxes.empty());
    testsupport::Snapshot upgradedRows = testsupport::snapshotOf(*modMain::gDatabase);
    freshRows.erase(QStringLiteral("f_dofa"));  // the step below 7.0.0 drops it
    EXPECT_EQ(upgradedRows.count(QStringLiteral("f_dofa")), 0u);
    EXPECT_EQ(freshRows, upgradedRows);
    EXPECT_GT(upgradedRows[QStringLiteral("s_lokalizaceprn")].size(), 100u);
    EXPECT_EQ(upgradedRows[QStringLiteral("s_stitky")].size(), 10u);
}

// Every code list that a window of the program reads has rows in the fresh file, and a
// kind in the code-list editor to change them; the e-mail items have their definition.
TEST_F(UpgradeTest, TheFreshFileHoldsTheListsTheWindowsRead)
{
    const QString freshPath = folder().file(QStringLiteral("ZuqData.upg"));
    modData::BuildFreshDataFile(freshPath);
    auto ws = Workspace::create();
    auto fresh = ws->OpenDatabase(freshPath);
    auto rows = [&](const QString &sql) {
        auto rs = fresh->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF(); rs->MoveNext())
            out << rs->Fields(0).Value().toString();
        return out;
    };
    for (const char *kind : {"dan", "mena", "mj", "formauhrady", "ks", "jazyk", "stat", "format", "kodypdp", "stavobjzak",
                             "ucelcesty", "typcesty"}) {
        SCOPED_TRACE(kind);
        const QString k = QLatin1Char('\'') + QLatin1String(kind) + QLatin1Char('\'');
        EXPECT_FALSE(rows(QStringLiteral("SELECT Hodnota FROM S_CisB WHERE Ciselnik = ") + k).isEmpty());
        EXPECT_EQ(rows(QStringLiteral("SELECT Nazev FROM S_CisA WHERE Ciselnik = ") + k).size(), 1);
    }
    // The editors take the first payment method and constant symbol for a new invoice.
    EXPECT_EQ(rows(QStringLiteral("SELECT Hodnota FROM S_CisB WHERE Ciselnik = 'formauhrady' ORDER BY Tridit")),
              (QStringList{QStringLiteral("Převodem"), QStringLiteral("Hotově"), QStringLiteral("Dobírkou"),
                           QStringLiteral("Platební kartou"), QStringLiteral("Zálohou")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Hodnota FROM S_CisB WHERE Ciselnik = 'formauhrady' AND Ext1 = 'A'")),
              QStringList{QStringLiteral("Převodem")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Nazev FROM S_Upominky")), QStringList{QStringLiteral("Základní definice")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Pol3popis FROM S_Upominky")), QStringList{QStringLiteral("Zbývá uhradit")});
}

// A new archive file: created empty, then every step from "1.0.0".
TEST_F(UpgradeTest, ANewArchiveIsBuiltByEveryStep)
{
    const QString archive = folder().file(QStringLiteral("ZuqDataArchiv.mdb"));
    { auto w = Workspace::create(); w->CreateDatabase(archive)->Close(); }
    openProgram(archive, QStringLiteral("1.0.0"));
    ASSERT_TRUE(modData::ConvertDataFile(true)) << logText().toStdString();
    EXPECT_TRUE(logText().contains(QStringLiteral("Probíhá převod dat archivu z verze 1.0.0")));
    EXPECT_TRUE(logText().contains(QStringLiteral("Verze nižší než 5.7.0")));
    EXPECT_TRUE(logText().contains(QStringLiteral("Verze nižší než 7.7.0")));
    EXPECT_EQ(modMain::gDatabase->TableDefs().size(), 64u);  // F_DofA goes with the step below 7.0.0
    EXPECT_EQ(count(QStringLiteral("S_Param")), 0);           // the archive function copies it in
    EXPECT_EQ(count(QStringLiteral("S_Stitky")), 10);
    EXPECT_EQ(count(QStringLiteral("S_CisB WHERE Ciselnik = 'dan'")), 12);
    EXPECT_EQ(count(QStringLiteral("F_Majitel4")), 1);
}

// The installation's settings belong to it, not to the archive file: building an archive
// writes only those that have no value yet, and forgets no saved column width.
TEST_F(UpgradeTest, BuildingAnArchiveKeepsTheInstallationsSettings)
{
    const QString installKey = modMain::gInstallRegKey;
    struct KeyBack {
        QString key;
        ~KeyBack() { modMain::gInstallRegKey = key; }
    } keyBack{installKey};
    modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\") + folder().path();
    ASSERT_TRUE(modRegistry::CreateRegistryKey(QStringLiteral("AutZaloha"), Variant(QStringLiteral("0"))));
    ASSERT_TRUE(modRegistry::SetRegistryValue(QStringLiteral("AutZalohaPath"), Variant(QStringLiteral("/zalohy/"))));
    ASSERT_TRUE(modRegistry::SetRegistryValue(QStringLiteral("PrehledColorA"), Variant(QStringLiteral("255"))));
    modMain::SaveSettingValue(QStringLiteral("frmFakturyPreVyf.flg3"), QStringLiteral("1500"));
    const QString archive = folder().file(QStringLiteral("ZuqDataArchiv.mdb"));
    { auto w = Workspace::create(); w->CreateDatabase(archive)->Close(); }
    openProgram(archive, QStringLiteral("1.0.0"));
    ASSERT_TRUE(modData::ConvertDataFile(true)) << logText().toStdString();
    auto registry = [](const char *name) {
        Variant v(QString{});
        modRegistry::GetRegistryValue(QString::fromLatin1(name), v);
        return v.toString();
    };
    EXPECT_EQ(registry("AutZaloha"), QStringLiteral("0"));
    EXPECT_EQ(registry("AutZalohaPath"), QStringLiteral("/zalohy/"));
    EXPECT_EQ(registry("PrehledColorA"), QStringLiteral("255"));
    EXPECT_EQ(registry("AutZalohaAuto"), QStringLiteral("1"));  // had none
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("frmFakturyPreVyf.flg3"), QString()), QStringLiteral("1500"));
}

// The default label templates as the label window makes them.
TEST_F(UpgradeTest, InsertStitkuWritesTheDefaultTemplateOfAPosition)
{
    const QString path = dataFile();
    {
        OldVersionFile file(path, QStringLiteral("7.7.3"));
    }
    openProgram(path, QStringLiteral("7.7.3"));
    modData::InsertStitku(qint16(7));
    modData::InsertStitku(qint16(10));
    modData::InsertStitku(qint16(-1));
    EXPECT_EQ(count(QStringLiteral("S_Stitky")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Ident FROM S_Stitky")).toString(), QStringLiteral("Štítek - G"));
    EXPECT_EQ(value(QStringLiteral("SELECT Typ15 & '/' & Pol15 FROM S_Stitky")).toString(), QStringLiteral("P/22"));
    EXPECT_EQ(value(QStringLiteral("SELECT Typ10 & '/' & Pol10 FROM S_Stitky")).toString(), QStringLiteral("N/"));
    EXPECT_EQ(value(QStringLiteral("SELECT Width & 'x' & Height FROM S_Stitky")).toString(), QStringLiteral("97x67"));
    EXPECT_EQ(value(QStringLiteral("SELECT Pozice FROM S_Stitky")).toInt64(), 7);
}

} // namespace
