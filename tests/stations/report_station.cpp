// The second station of the receivables test: a process of its own on the data file
// named first on its command line, rebuilding the receivables and payables as many
// times as the second argument says. It prints "ready" once the file is open; its exit
// code is 0 when every rebuild gave both currencies, 3 when one did not, 2 on a failure.

#include "receivables_station.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    int code = 0;
    try {
        auto ws = platform::db::Workspace::create();
        auto db = ws->OpenDatabase(args[1]);
        std::printf("ready\n");
        std::fflush(stdout);
        const int runs = args[2].toInt();
        for (int i = 0; i < runs; ++i)
            if (stationtest::rebuildRetrying(*db, QStringLiteral("K2")).size() != 2)
                code = 3;
    } catch (const platform::VbError &e) {
        std::fprintf(stderr, "station K2: %s\n", e.description().toUtf8().constData());
        code = 2;
    } catch (...) {
        code = 2;
    }
    return code;
}
