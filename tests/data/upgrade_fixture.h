#pragma once

// The program state around one upgrade: a program folder, scripted seams, the data file
// open in modMain::gDatabase.

#include "data/modData_upgrade.h"
#include "oldversion_fixture.h"
#include "program_folder.h"
#include "scripted_services.h"

#include "common/modMain.h"
#include "platform/db/dao.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace upgradetest {

using platform::Variant;
using platform::db::Workspace;


inline Variant V(const char *text) { return Variant(QString::fromUtf8(text)); }
inline Variant N(double v) { return Variant(v); }
inline Variant L(int v) { return Variant::longValue(v); }

class UpgradeTest : public testsupport::ProgramFolderTest {
public:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        services = std::make_unique<testsupport::ScriptedServices>();
        modMain::gProgramFolder = folder().path();
        modMain::gUiTexts.reset();
        modMain::gDocLanguage = QStringLiteral("1");
    }
    void TearDown() override
    {
        modData::testing::setStatementHook({});
        closeProgram();
        services.reset();
        ProgramFolderTest::TearDown();
    }

    QString dataFile() { return folder().file(QStringLiteral("ZuqData.mdb")); }

    void openProgram(const QString &path, const QString &version)
    {
        modMain::gWorkspace = Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->OpenDatabase(path);
        modMain::gDataVersion = version;
    }
    void closeProgram()
    {
        if (modMain::gDatabase && modMain::gDatabase->isOpen())
            modMain::gDatabase->Close();
        modMain::gDatabase.reset();
        if (modMain::gWorkspace)
            modMain::gWorkspace->Close();
        modMain::gWorkspace.reset();
    }

    Variant value(const QString &sql)
    {
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        return rs->EOF() ? Variant::null() : rs->Fields(0).Value();
    }
    bool tableExists(const QString &name) { return modMain::gDatabase->tableExists(name); }
    long count(const QString &sql) { return long(value(QStringLiteral("SELECT Count(*) FROM ") + sql).toInt64()); }

    QString logText()
    {
        QFile f(folder().file(QStringLiteral("Vypis.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }

    // The schema of a freshly delivered file, built once per test that asks.
    std::map<QString, QStringList> freshSchema()
    {
        const QString path = folder().file(QStringLiteral("fresh.upg"));
        if (!QFileInfo::exists(path))
            modData::BuildFreshDataFile(path);
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(path);
        auto schema = testsupport::schemaOf(*db);
        db->Close();
        return schema;
    }

    std::unique_ptr<testsupport::ScriptedServices> services;
};

} // namespace upgradetest
