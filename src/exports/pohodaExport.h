#pragma once

// The Pohoda XML data pack of issued or received invoices, without a window: one
// element a line with the indents Pohoda's import examples use, Windows-1250.

#include "exports/exportCommon.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace pohodaExport {

// The target namespaces of the published schemas.
inline const QString kDataNs = QStringLiteral("http://www.stormware.cz/schema/version_2/data.xsd");
inline const QString kInvoiceNs = QStringLiteral("http://www.stormware.cz/schema/version_2/invoice.xsd");
inline const QString kTypeNs = QStringLiteral("http://www.stormware.cz/schema/version_2/type.xsd");
// The only version these schemas allow for the pack and the invoices; an item may
// carry 1.0 or 2.0 and keeps 1.0.
inline const QString kVersion = QStringLiteral("2.0");
inline const QString kItemVersion = QStringLiteral("1.0");

// "&" to "+", each CR LF, CR or LF to one blank, then cut to `limit` characters
// (none when 0 or less; a pair of surrogates is never split).
QString CleanText(const QString &text, int limit);
// The five reserved characters as entity references; a character Windows-1250 lacks
// as a character reference of its code point. What XML 1.0 does not allow is counted
// into `changed`: a control character but TAB, CR and LF becomes a blank; U+FFFE,
// U+FFFF and a half of a surrogate pair alone are dropped.
QString xmlText(const QString &text, int &changed);
// The invoice type of a kind and direction; "" for a kind without one.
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

// A constant symbol or a tax number longer than the schema allows is left out, its
// invoice named in the result's `leftOut`.
exportCommon::Result run(const Options &options);

} // namespace pohodaExport
