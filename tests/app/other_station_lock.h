#pragma once

// A second station on the same data file, in this process (the file's locks count it
// as another holder), holding a record lock while it lives; the run's state is this
// station's again once the lock is taken.

#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"

#include <memory>
#include <utility>

namespace testsupport {

class OtherStationLock {
public:
    OtherStationLock(const QString &file, const QString &code, qint32 inter)
    {
        auto ws = modMain::gWorkspace;
        auto db = modMain::gDatabase;
        const QString station = modMain::gStation;
        ws_ = platform::db::Workspace::create();
        db_ = ws_->OpenDatabase(file);
        modMain::gWorkspace = ws_;
        modMain::gDatabase = db_;
        modMain::gStation = QStringLiteral("ST2");
        held_ = modMain::RegisterStation() && modMain::LockRecord(code, inter);
        stationTable_ = std::move(modMain::gStationLock);
        modMain::gWorkspace = ws;
        modMain::gDatabase = db;
        modMain::gStation = station;
    }
    ~OtherStationLock()
    {
        stationTable_.reset();
        db_->Close();
        ws_->Close();
    }
    bool held() const { return held_; }

private:
    std::shared_ptr<platform::db::Workspace> ws_;
    std::shared_ptr<platform::db::Database> db_;
    std::unique_ptr<platform::db::Recordset> stationTable_;
    bool held_ = false;
};

} // namespace testsupport
