// Any bytes as an update package's cabinet: it is counted, listed and extracted into a
// folder without a fault, every memory it takes is given back, and nothing is written
// outside that folder.
#include "updater/clsCABFile.h"

#include "platform/core/vberror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString cab = dir.filePath(QStringLiteral("update.cab"));
    const QString out = dir.filePath(QStringLiteral("out"));
    {
        QFile f(cab);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    clsCABFile c;
    c.CabName = cab;
    c.ExpansionLimit = qint64(4) << 20;
    try {
        c.FileCount();
        c.GetXML();
        c.Extract(QString(), out);
    } catch (const platform::VbError &) {
    }
    if (c.Expanded > c.ExpansionLimit)
        __builtin_trap();
    const QStringList beside = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : beside)
        if (name != QLatin1String("update.cab") && name != QLatin1String("out"))
            __builtin_trap();
    QDir(out).removeRecursively();
    return 0;
}
