// Any bytes as the shared strings and the sheet of an .xlsx, past the zip.
#include "warehouse/priceListSheet.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first half as the strings, the rest as the sheet, split where a 0 byte stands.
    const qsizetype cut = bytes.indexOf('\0');
    QByteArray strings = cut < 0 ? QByteArray() : bytes.left(cut);
    QByteArray sheetXml = cut < 0 ? bytes : bytes.mid(cut + 1);
    QBuffer a(&strings), b(&sheetXml);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    pricelistimport::TextBudget budget;
    QStringList shared;
    pricelistimport::ReadSharedStrings(a, shared, budget);
    pricelistimport::Sheet sheet;
    const QString error = pricelistimport::ReadSheetRows(b, shared, budget, sheet);
    if (!error.isEmpty() && !sheet.rows.empty())
        __builtin_trap();  // a refused sheet keeps no rows
    if (sheet.rows.size() > size_t(pricelistimport::kMaxRows))
        __builtin_trap();
    return 0;
}
