#pragma once

// The Pohoda XML data pack of issued or received invoices, without a window: one
// element a line with the indents Pohoda's import examples use, Windows-1250.

#include "exports/exportCommon.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace pohodaExport {

inline const QString kDataNs = QStringLiteral("http://www.stormware.cz/schema/data.xsd");
inline const QString kInvoiceNs = QStringLiteral("http://www.stormware.cz/schema/invoice.xsd");
inline const QString kTypeNs = QStringLiteral("http://www.stormware.cz/schema/type.xsd");

// "&" to "+", each CR LF, CR or LF to one blank, then cut to `limit` characters
// (none when 0 or less).
QString CleanText(const QString &text, int limit);
// The five reserved characters as entity references; a character Windows-1250 lacks
// as a character reference.
QString xmlText(const QString &text);
// The invoice type of a kind and direction; "" for a kind without one ("O" among them).
QString invoiceType(const QString &druhFa, const QString &smer);
// "none" at 0 %, "low" above 0 up to 15 %, "high" above.
QString rateVAT(const platform::Variant &procDane);

struct Options {
    QString direction;  // "V" or "P"
    QString select;     // the overview's statement, or empty
    QDate from, to;
    QStringList kindCodes;
    QString file;         // the data pack's path
    QDate today;
    QString application;  // the running program's name
};

exportCommon::Result run(const Options &options);

} // namespace pohodaExport
