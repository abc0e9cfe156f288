// Any bytes as a row of an invoice exchange file, in its code page.
#include "rules/modExchangeFile.h"
#include "common/modMain.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<platform::Variant> values;
    QString error;
    const QString line = modMain::FromWindows1250(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!modMain::ParseExchangeRow(line, values, error) && error.isEmpty())
        __builtin_trap();  // a refused row says why
    return 0;
}
