#pragma once

// The tab files of MRP for DOS in code page 852: heads (FakOdb.txt), lines
// (FOText.txt), receivables (PohlZav.txt) and the customers' addresses (Adresy.txt),
// which the outside converter expmrp.exe takes into MRP.

#include "exports/exportCommon.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace mrpDosExport {

// The four files' names in the export folder.
const QStringList &fileNames();

// The converter in the folder "mrp" of the program folder, both names found without
// regard to case; empty when it is not there.
QString converterPath(const QString &programFolder);

// A value in its default text form: a number with a decimal comma and only the
// decimals it has (money to four places, a single to seven digits), a date in the
// short form, a text with its tabs and line breaks as one blank each and made fit for
// the file (exportWriter::fileText, counted into `changed`); Null gives "".
QString fieldText(const platform::Variant &value, int &changed);

struct Options {
    QDate from, to;
    QStringList kindCodes;
    QString folder;  // ends with "/"
};

// Writes the issued invoices of the period and kinds; nothing at all when none is
// there (invoices 0).
exportCommon::Result run(const Options &options);

} // namespace mrpDosExport
