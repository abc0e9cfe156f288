#pragma once

// The invoice exchange file (.exp): one invoice, head and lines, as text between two
// installations. A section is "<-- table -->", the table's column line, then one line
// of literals per row. Reading checks every section against the open data file and
// loads its rows into this station's import table of that table.

#include "platform/core/variant.h"

#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace modMain {

// The file name chosen in the last dialog: the second export call appends to it.
inline QString gExchangeFileName;

// Why the last export failed; empty after a success or a cancelled dialog.
inline QString gExchangeExportError;

// Writes the rows of `selection` as one section. Without `append` (and without
// `skipDialog`) the save dialog asks for the file first. False on cancel or failure
// (then gExchangeExportError tells why).
bool ExportInvoicesToFile(const QString &selection, const QString &proposedName, const bool &append, const long &skipDialog = 0);
// Asks for a file and loads each section into ImportTableName(table); a file without
// lines leaves the lines' import table empty. False on cancel, refusal or failure
// (shown); then no import table has changed.
bool ImportInvoicesFromFile();
// The import table of a table for this station: "tmp" + table + "_" + station.
QString ImportTableName(const QString &table);
// What the invoice overview does with a loaded file: the invoice under a new Inter
// from the counter, head and lines appended in one transaction, its link to a payment
// tax document (InterDDPP) 0. Returns the new Inter, 0 when none; a failure throws
// and appends nothing.
qint32 AppendImportedInvoice();

// ---- the pieces ----
// The literal of a value in the file; VbError 10000 for a value that has none.
QString ExchangeLiteral(const platform::Variant &value);
// A row line into its literals as values; false when it is no list of literals.
bool ParseExchangeRow(const QString &line, QList<platform::Variant> &values, QString &error);

} // namespace modMain
