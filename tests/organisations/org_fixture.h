#pragma once

#include "data_file.h"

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
class OrgTest : public testsupport::DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        for (int i = 0; i < 20; ++i)
            services_->msgBoxAnswers.enqueue(platform::vbOK);
        main_ = {ws_, db_};
        modMain::gUserLogin = QStringLiteral("admin");
        modMain::gStation = QStringLiteral("ST1");
    }
    Connection open() const
    {
        Connection c;
        c.ws = platform::db::Workspace::create();
        c.db = c.ws->OpenDatabase(path_);
        return c;
    }
    long count(const QString &sql) { return value(QStringLiteral("select count(*) from ") + sql).toLong(); }

    Connection main_;
};

} // namespace orgtest
