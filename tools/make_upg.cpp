// Makes ZuqData.upg, the fresh data file laid into the program folder, which the start
// copies to ZuqData.mdb when that is missing.

#include "data/modData_upgrade.h"
#include "platform/core/vberror.h"
#include "platform/db/locks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_upg <output file>\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QString building = target + QStringLiteral(".new");
    QFile::remove(building);
    try {
        modData::BuildFreshDataFile(building);
    } catch (const platform::VbError &e) {
        std::fprintf(stderr, "make_upg: %d %s\n", e.number(), e.description().toLocal8Bit().constData());
        QFile::remove(building);
        QDir(platform::db::LockHolder::lockFolder(building)).removeRecursively();
        return 1;
    }
    // The lock folder of the building file is no part of what is delivered.
    QDir(platform::db::LockHolder::lockFolder(building)).removeRecursively();
    QFile::remove(target);
    if (!QFile::rename(building, target)) {
        std::fprintf(stderr, "make_upg: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
