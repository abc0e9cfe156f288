#pragma once

#include "program_folder.h"
#include "scripted_services.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "data/modData.h"
#include "platform/db/dao.h"

#include <gtest/gtest.h>
#include <memory>

namespace orgtest {

// One connection to the test's data file: a station of its own.
struct Connection {
    std::shared_ptr<platform::db::Workspace> ws;
    std::shared_ptr<platform::db::Database> db;
    void enter() const
    {
        modMain::gWorkspace = ws;
        modMain::gDatabase = db;
    }
};

// A fresh data file with the whole schema, opened as the current station.
class OrgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<testsupport::ProgramFolder>();
        services_ = std::make_unique<testsupport::ScriptedServices>();
        for (int i = 0; i < 20; ++i)
            services_->msgBoxAnswers.enqueue(platform::vbOK);
        path_ = folder_->file(QStringLiteral("ZuqData.mdb"));
        {
            auto ws = platform::db::Workspace::create();
            auto db = ws->CreateDatabase(path_);
            modData::CreateNewStructures(*db);
            db->Close();
            ws->Close();
        }
        main_ = open();
        main_.enter();
        modMain::gUserLogin = QStringLiteral("admin");
        modMain::gStation = QStringLiteral("ST1");
    }
    void TearDown() override
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        for (Connection *c : {&main_})
            if (c->db)
                c->db->Close();
        services_.reset();
        folder_.reset();
    }
    Connection open() const
    {
        Connection c;
        c.ws = platform::db::Workspace::create();
        c.db = c.ws->OpenDatabase(path_);
        return c;
    }
    void exec(const QString &sql) { modMain::gDatabase->Execute(sql, platform::db::dbFailOnError); }
    QString value(const QString &sql)
    {
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return QStringLiteral("<none>");
        const platform::Variant v = rs->Fields(0).Value();
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    long count(const QString &sql) { return value(QStringLiteral("select count(*) from ") + sql).toLong(); }
    testsupport::ScriptedServices &services() { return *services_; }
    QStringList messages() const
    {
        QStringList m;
        for (const auto &c : services_->msgBoxes)
            m << c.text;
        return m;
    }

    std::unique_ptr<testsupport::ProgramFolder> folder_;
    std::unique_ptr<testsupport::ScriptedServices> services_;
    QString path_;
    Connection main_;
};

} // namespace orgtest
