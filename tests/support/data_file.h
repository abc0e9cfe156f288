#pragma once

// A fresh data file with the whole schema, opened as the program's database, and the
// reads the tests of every subject make on it. Header only: the test programs that
// use it link the program.

#include "program_folder.h"
#include "scripted_services.h"

#include "common/modMain_state.h"
#include "data/modData.h"
#include "platform/db/dao.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace testsupport {

// Makes a data file at the path with the whole schema, empty, and closes it again.
inline void CreateSchemaFile(const QString &path)
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->CreateDatabase(path);
    modData::CreateNewStructures(*db);
    db->Close();
    ws->Close();
}

// The first column of the first row of the program's database: "<none>" without a
// row, "<null>" for Null.
inline QString FirstValue(const QString &sql)
{
    auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return QStringLiteral("<none>");
    const platform::Variant v = rs->Fields(0).Value();
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// A statement run on the data file behind the program's back, on a connection of its
// own: a trigger that fails a write, as a full disk would.
inline void ExecBehindTheProgram(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// The texts of the message boxes shown so far.
inline QStringList MessageTexts(const ScriptedServices &services)
{
    QStringList m;
    for (const auto &c : services.msgBoxes)
        m << c.text;
    return m;
}

// A program folder of its own with a fresh data file (ZuqData.mdb) of the whole
// schema, opened again as the program opens it, and the scripted seams.
class DataFileTest : public ::testing::Test {
public:
    void SetUp() override
    {
        folder_ = std::make_unique<ProgramFolder>();
        services_ = std::make_unique<ScriptedServices>();
        path_ = folder_->file(QStringLiteral("ZuqData.mdb"));
        CreateSchemaFile(path_);
        ws_ = platform::db::Workspace::create();
        db_ = ws_->OpenDatabase(path_);
        modMain::gWorkspace = ws_;
        modMain::gDatabase = db_;
        modMain::gProgramFolder = folder_->path();
    }
    void TearDown() override
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        db_->Close();
        ws_->Close();
        services_.reset();
        folder_.reset();
    }

    void exec(const QString &sql) { modMain::gDatabase->Execute(sql, platform::db::dbFailOnError); }
    QString value(const QString &sql) { return FirstValue(sql); }
    QStringList messages() const { return MessageTexts(*services_); }
    ScriptedServices &services() { return *services_; }
    ProgramFolder &folder() { return *folder_; }

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedServices> services_;
    QString path_;
    std::shared_ptr<platform::db::Workspace> ws_;
    std::shared_ptr<platform::db::Database> db_;
};

// A program folder of its own with a fresh data file (ZuqData.mdb) of the whole
// schema as the program's database, on the connection that made it.
class SchemaDatabaseTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ws = platform::db::Workspace::create();
        db = ws->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        modData::CreateNewStructures(*db);
        modMain::gWorkspace = ws;
        modMain::gDatabase = db;
        modMain::gProgramFolder = folder().path();
    }
    void TearDown() override
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        db.reset();
        ws.reset();
        ProgramFolderTest::TearDown();
    }

    std::shared_ptr<platform::db::Workspace> ws;
    std::shared_ptr<platform::db::Database> db;
};

} // namespace testsupport
