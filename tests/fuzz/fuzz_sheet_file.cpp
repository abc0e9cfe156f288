// Any bytes as an import file: the .xls compound document and records, or the .xlsx zip.
#include "warehouse/priceListSheet.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vstup"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const pricelistimport::Sheet sheet = pricelistimport::ReadSheet(path);
    // A refused file says why.
    if (sheet.status != pricelistimport::Sheet::Read && sheet.error.isEmpty())
        __builtin_trap();
    return 0;
}
