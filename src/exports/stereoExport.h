#pragma once

// The Stereo files of issued invoices (vfstereo.csv, vfradkystereo.csv) and of
// received invoices (dfstereo.csv, dfradkystereo.csv), without a window: the window
// hands over what its boxes hold.

#include "exports/exportCommon.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace stereoExport {

using exportCommon::Currency;
using exportCommon::Variant;

const QStringList &issuedHeadHeader();
const QStringList &issuedLinesHeader();
const QStringList &receivedHeadHeader();
const QStringList &receivedLinesHeader();

// One row of the code list "druhyuctovani": the kind code, its VAT type and accounts.
struct KindRow {
    QString value, vatType, debit, credit;
};
// The organisation of the invoice's ICO as the kind resolution reads it.
struct Organisation {
    bool exists = false;
    Variant goodsCode, servicesCode;  // UcProdej / UcProdejSluzeb, or UcNakup / UcNakupSluzeb
    Variant stat, eu, vatPayer;
};
struct AccountingKind {
    QString headCode, lineCode, vatType, debit, credit;
};
enum class Side { Sale, Purchase };

// The accounting kind of an invoice: its own kind, else the organisation's code, else
// the fixed codes (unknown organisation) or the window's presets (0..5 purchase,
// 6..11 sale) by the organisation's country.
AccountingKind resolveKind(Side side, const Variant &druhUctovani, const Variant &typFa, const Variant &mena,
                           const Organisation &org, const std::vector<KindRow> &kinds,
                           const std::array<QString, 12> &presets);

// The VAT bands of an invoice's lines: basic above 15 %, reduced above 0 up to 15 %,
// zero at 0 %.
struct VatBands {
    Currency basicBase, basicVat, reducedBase, reducedVat, zeroBase;
    bool hasBasic = false, hasReduced = false, hasZero = false;
};
VatBands vatBands(const std::vector<exportCommon::Line> &lines);

// One row of the code list "dan": the rate text and the year it applies from.
struct RateRow {
    QString value;
    double year = 0;
};
// The basic (above 17 %) or reduced (above 0 up to 17 %) rate of an invoice: from its
// first line in the band, else from the code list of the issue year (the current
// year when the issue date is missing or before 1950), else "".
QString bandRate(bool basic, const std::vector<exportCommon::Line> &lines, const std::vector<RateRow> &rates,
                 const Variant &issueDate, int currentYear);

struct Options {
    bool issued = true;
    QString select;  // the overview's statement from its FROM on, or empty
    QDate from, to;
    QStringList kindCodes;  // the ticked DruhFa codes
    std::array<QString, 12> presets;
    bool zeroLines = false;   // chkNula
    bool summaryLine = true;  // optJedenRadek (received only)
    QString folder;           // ends with "/"
    QString summaryText;      // "Souhrnný řádek", translated
};

// Writes both files of the direction. The files are touched only when the selection
// holds an invoice.
exportCommon::Result run(const Options &options);

// The invoices' statement.
QString invoiceStatement(const Options &options);

} // namespace stereoExport
