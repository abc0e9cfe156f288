#include "mainwin_fixture.h"

#include "app/frmMenu.h"
#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "app/unbuiltWindows.h"
#include "rules/userRights.h"
#include "common/modMain.h"
#include "rules/stockKeeping.h"
#include "data/modData.h"
#include "data/modData_upgrade.h"
#include "platform/db/dao.h"
#include "platform/forms/form.h"
#include "platform/version.h"
#include "printing/frmTisk.h"

#include <QFile>

using namespace platform::db;

namespace mainwintest {

void MainWindowTest::SetUp()
{
    ProgramFolderTest::SetUp();
    // Tests may point the installation key elsewhere; the next test gets it back.
    savedInstallKey = modMain::gInstallRegKey;
    savedProgramFolderKey = modMain::gProgramFolderKey;
    file = folder().file(QStringLiteral("ZuqData.mdb"));
    {
        auto ws = Workspace::create();
        auto db = ws->CreateDatabase(file);
        modData::CreateNewStructures(*db);
        db->Execute(QStringLiteral("INSERT INTO S_Param (Inter, PrijDoklad, VydDoklad, Verze, StartUp) VALUES (1, 1, 1, '") +
                        QString::fromLatin1(platform::kProgramVersion) + QStringLiteral("', '')"),
                    dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO F_Majitel1 (Mena) VALUES ('Kč')"), dbFailOnError);
        db->Close();
        ws->Close();
    }
    modMain::gProgramFolder = folder().path();
    modMain::gAppTitle = QStringLiteral("Tarvolin");
    modMain::gArchiveMode = false;
    modMain::gTempSuffix = QStringLiteral("_jana");
    station = std::make_unique<apptest::Station>(file, QStringLiteral("PC1"), QStringLiteral("jana"));
    station->registerStation();
    station->enter();
    // The wizard is finished on this station; tests that want it remove the setting.
    modMain::SaveSettingValue(QStringLiteral("Wizard"), QStringLiteral("1"));
    savedUnbuilt = mainwin::unbuiltMenuItems();
}

void MainWindowTest::TearDown()
{
    window.reset();
    // The print window stays loaded for the program's whole run; a test's own is closed
    // with it, so that no later test meets it with its showing still due.
    if (frmTisk *left = frmTisk::existing()) {
        left->tmr.setEnabled(false);
        left->Unload();
        platform::forms::DoEvents();
    }
    mainwin::unbuiltMenuItems() = savedUnbuilt;
    station.reset();
    modMain::gArchiveMode = false;
    // The main window's load sets it from the settings.
    modMain::gStockKeeping = false;
    modMain::gInstallRegKey = savedInstallKey;
    modMain::gProgramFolderKey = savedProgramFolderKey;
    ProgramFolderTest::TearDown();
}

frmMain &MainWindowTest::open(const QString &title)
{
    modMain::gAppTitle = title;
    window = std::make_unique<frmMain>(title);
    return *window;
}

void MainWindowTest::close() { window.reset(); }

void MainWindowTest::useDeliveredDataFile()
{
    station.reset();
    QFile::remove(file);
    modData::BuildFreshDataFile(file);
    station = std::make_unique<apptest::Station>(file, QStringLiteral("PC1"), QStringLiteral("jana"));
    station->registerStation();
    station->enter();
}

long MainWindowTest::locks(const char *code)
{
    return apptest::countRows(file, QStringLiteral("select * from s_kont where aplkod='%1'").arg(QLatin1String(code)));
}

void MainWindowTest::expectOpensUnderLock(frmMain &w, platform::forms::ModalScript &script, const char *menu,
                                          const char *window, const char *code)
{
    SCOPED_TRACE(menu);
    long held = -1;
    script.on(QString::fromLatin1(window), [&](platform::forms::Form &f) {
        held = locks(code);
        f.Hide();
    });
    EXPECT_TRUE(w.menu(QString::fromLatin1(menu)).Enabled());
    w.menu(QString::fromLatin1(menu)).trigger();
    platform::forms::DoEvents();
    EXPECT_EQ(held, 1) << "open under the lock";
    EXPECT_EQ(locks(code), 0) << "released on closing";
}

void MainWindowTest::exec(const QString &sql) { modMain::gDatabase->Execute(sql, dbFailOnError); }

QString MainWindowTest::cell(const QString &sql)
{
    auto rs = modMain::gDatabase->OpenRecordset(sql, dbOpenSnapshot);
    return rs->EOF() ? QString() : rs->Fields(0).Value().toString();
}

} // namespace mainwintest
