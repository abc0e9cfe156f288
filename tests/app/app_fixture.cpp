#include "app_fixture.h"

#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "common/modMain.h"
#include "data/modData.h"
#include "platform/version.h"

using namespace platform::db;

namespace apptest {

void makeDataFile(const QString &path, const QString &version)
{
    auto ws = Workspace::create();
    auto db = ws->CreateDatabase(path);
    modData::CreateNewStructures(*db);
    const QString v = version.isEmpty() ? QString::fromLatin1(platform::kProgramVersion) : version;
    db->Execute(QStringLiteral("INSERT INTO S_Param (Inter, PrijDoklad, VydDoklad, Verze) VALUES (1, 1, 1, '%1')").arg(v), dbFailOnError);
    db->Close();
    ws->Close();
}

Station::Station(const QString &dataFile, const QString &n, const QString &l) : name(n), login(l)
{
    ws_ = Workspace::create();
    db_ = ws_->OpenDatabase(dataFile);
}

Station::~Station()
{
    if (entered_)
        leave();
    lock_.reset();
    paramLock_.reset();
    if (db_)
        db_->Close();
}

void Station::enter()
{
    entered_ = true;
    modMain::gStation = name;
    modMain::gUserLogin = login;
    modMain::gWorkspace = ws_;
    modMain::gDatabase = db_;
    modMain::gStationLock = std::move(lock_);
    modMain::gParamLock = std::move(paramLock_);
}

void Station::leave()
{
    entered_ = false;
    lock_ = std::move(modMain::gStationLock);
    paramLock_ = std::move(modMain::gParamLock);
    modMain::gDatabase.reset();
    modMain::gWorkspace.reset();
}

void Station::registerStation()
{
    as(*this, [] { return modMain::RegisterStation(); });
}

void Station::crash()
{
    lock_.reset();
    paramLock_.reset();
    db_->Close();
    db_.reset();
    ws_.reset();
}

namespace {
std::unique_ptr<Recordset> query(Database &db, const QString &sql) { return db.OpenRecordset(sql, dbOpenSnapshot); }
} // namespace

QString peek(const QString &dataFile, const QString &sql)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(dataFile);
    auto rs = query(*db, sql);
    return rs->EOF() ? QString() : rs->Fields(0).Value().toString();
}

long countRows(const QString &dataFile, const QString &sql)
{
    auto ws = Workspace::create();
    auto db = ws->OpenDatabase(dataFile);
    auto rs = query(*db, sql);
    if (rs->EOF())
        return 0;
    rs->MoveLast();
    return rs->RecordCount();
}

} // namespace apptest
