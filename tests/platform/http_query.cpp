// One web query of the program's, in a process of its own, which tells how much its
// resident memory grew during the query: http_query <url> <time-out ms>. Prints the
// growth in bytes and the error text, one a line.
#include "platform/core/services.h"
#include "process_memory.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    {
        // The peak starts again from here (Linux 4.0 and later).
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            return 3;
    }
    const qint64 before = testsupport::ProcessStatusBytes(0, "VmRSS:");
    const platform::HttpResponse r = platform::http().get(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]));
    const qint64 growth = testsupport::ProcessStatusBytes(0, "VmHWM:") - before;
    std::printf("%lld\n%s\n", static_cast<long long>(growth), r.error.toUtf8().constData());
    return 0;
}
