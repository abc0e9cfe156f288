// Makes ZuqData.upg, the fresh data file laid into the program folder: every table of
// the schema, empty, and the one settings row at the program's version with its
// counters at 1. The start copies it to ZuqData.mdb when that is missing.

#include "common/modMain.h"
#include "data/modData.h"
#include "platform/db/dao.h"
#include "platform/db/locks.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <ZuqData.upg>\n", argv[0]);
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    try {
        auto ws = platform::db::Workspace::create();
        auto db = ws->CreateDatabase(part, QStringLiteral(";LANGID=0x0405;CP=1250;COUNTRY=0"));
        modData::CreateNewStructures(*db);
        db->Execute(QStringLiteral("INSERT INTO S_Param (Inter, PrijDoklad, VydDoklad, Verze) VALUES (1, 1, 1, ") +
                        modMain::ToSqlLiteral(platform::Variant(QString::fromLatin1(platform::kProgramVersion))) + QStringLiteral(")"),
                    platform::db::dbFailOnError);
        db->Close();
        ws->Close();
    } catch (const platform::VbError &e) {
        QFile::remove(part);
        QDir(platform::db::LockHolder::lockFolder(part)).removeRecursively();
        std::fprintf(stderr, "%d %s\n", e.number(), e.what());
        return 1;
    }
    QDir(platform::db::LockHolder::lockFolder(part)).removeRecursively();
    QFile::remove(target);
    if (!QFile::rename(part, target))
        return 1;
    return 0;
}
