#pragma once

#include "program_folder.h"
#include "scripted_services.h"

#include "platform/db/dao.h"

#include <QString>
#include <memory>

namespace apptest {

// A fresh data file: the whole schema, empty, and the one settings row at the
// program's version (or the one given).
void makeDataFile(const QString &path, const QString &version = {});

// One station's share of the run state. Two of them in one test are two stations on
// one data file: each has its own connection and so its own locks.
class Station {
public:
    Station(const QString &dataFile, const QString &name, const QString &login);
    ~Station();
    // Puts this station's state into modMain's globals (and takes it back on leave).
    void enter();
    void leave();
    // Registers the station: mark row and held station table.
    void registerStation();
    // Ends as a crash does: the connection goes, its rows and station table stay.
    void crash();

    QString name;
    QString login;

private:
    std::shared_ptr<platform::db::Workspace> ws_;
    std::shared_ptr<platform::db::Database> db_;
    std::unique_ptr<platform::db::Recordset> lock_;
    std::unique_ptr<platform::db::Recordset> paramLock_;
    bool entered_ = false;
};

// Runs the body with the station's state in the globals.
template <class F>
auto as(Station &s, F &&f)
{
    s.enter();
    struct Leave {
        Station &s;
        ~Leave() { s.leave(); }
    } leave{s};
    return f();
}

// The value of one cell of the data file, read on a connection of its own.
QString peek(const QString &dataFile, const QString &sql);
long countRows(const QString &dataFile, const QString &sql);

} // namespace apptest
