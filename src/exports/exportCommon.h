#pragma once

// What the four export windows share without a window: the invoice kinds of the
// list, the invoices' statement (a period and kinds, or the overview's selection),
// the invoice head and line values read once per row, and the code lists.

#include "exports/exportWriter.h"

#include "platform/core/currency.h"
#include "platform/core/variant.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <span>
#include <vector>

namespace platform::db {
class Recordset;
}

namespace exportCommon {

using platform::Currency;
using platform::Variant;

// What an export tells its window: how many invoices it wrote, or why it stopped.
struct Result {
    int invoices = 0;
    QString error;  // Czech, naming the file or the query; empty on success
    // Characters of texts the files cannot carry, replaced or dropped, and the records
    // (invoice numbers, partners' IDs) they were in.
    int changedCharacters = 0;
    QStringList changedIn;
    // Values longer than their field, as "invoice: field" texts: cut to it, or left
    // out where a cut value would be a wrong one.
    QStringList cut, leftOut;
    // Names the record when its texts lost characters since `before` was counted.
    void noteChanged(int before, const QString &record)
    {
        if (changedCharacters > before)
            changedIn << record;
    }
};

// Writes what waits in each of the files, also once one of them has failed, so that
// every file keeps the whole invoices given to it; false when one failed.
bool flushAll(std::span<exportWriter::ExportFile *const> files);
// Closes the files, each writing what waits; the first failure becomes `error` unless
// that holds an earlier one.
void closeAll(std::span<exportWriter::ExportFile *const> files, QString &error);

// The kind list: its eight entries in order and the DruhFa code of each.
const QStringList &kindEntries();
const QStringList &kindCodes();
// "DruhFa in ('F', 'D')" for the ticked codes; "" for none (every kind).
QString kindCondition(const QStringList &codes);

// The overview's statement from its first FROM (any case) on; a text without FROM
// stays as it is.
QString fromPart(const QString &select);

// The invoices of an export: "select a.* " and the overview's part from its FROM when
// there is a selection; otherwise the invoices of the direction ("V" or "P") issued
// within the period (both days included), of the ticked kinds, with a number unless
// told otherwise, ordered by number.
QString invoiceStatement(const QString &select, const QString &direction, const QDate &from, const QDate &to,
                         const QStringList &kindCodes, bool numberedOnly = true);

// The invoice head columns the exports read, fetched once per row by ordinal.
enum Head : int {
    hInter, hFaktura, hSmer, hDruhFa, hTypFa, hDruhUctovani, hICO, hDIC, hNazev, hJmeno, hUlice, hMesto, hPSC, hStat,
    hICOP, hDICP, hNazevP, hJmenoP, hUliceP, hMestoP, hPSCP, hStatP, hmDIC, hDVystav, hDDan, hDSplat, hDPrijeti,
    hVS, hKS, hSS, hPredUcet, hUcet, hKodB, hBic, hIban, hSmlouva, hZpDopravy, hFUhrady, hObjZak, hHmotnost,
    hPozn, hSleva, hMena, hKurz, hKc, hKcDan, hZalohaKc, hZaplaceno, hFaRada, hCount
};
struct InvoiceHead {
    std::array<Variant, hCount> v;
    const Variant &operator[](Head h) const { return v[h]; }
};
// Reads the heads of a recordset: the ordinals are found once, a column the
// statement lacks stays Null.
class HeadReader {
public:
    explicit HeadReader(platform::db::Recordset &rs);
    void read(InvoiceHead &head);

private:
    platform::db::Recordset &rs_;
    std::array<int, hCount> ordinal_{};
};

// One invoice line.
struct Line {
    Variant Radek, Pozn, Mnozstvi, MJ, KcSleva, ProcDane, Kc, KcDan, KcMJ;
};
// The lines of all the invoices of an export, read by one statement: its invoices'
// statement (invoiceStatement, with the overview's select it was made of, or none).
class LineReader {
public:
    LineReader(const QString &invoiceSql, const QString &select);
    ~LineReader();
    // The lines of one of the invoices in the order of Radek.
    const std::vector<Line> &read(qint32 inter);

private:
    std::unique_ptr<platform::db::Recordset> rs_;
    QHash<qint32, long> first_;  // each invoice's first line in the recordset
    std::vector<Line> lines_;
};

// A Null or empty value counts as false; a number compares by value.
bool isTrue(const Variant &v);
// The numeric value, 0 for Null.
double num(const Variant &v);
// The text with blanks trimmed, "" for Null.
QString trimmed(const Variant &v);

// A text of the database compared as the database compares text: letters without
// regard to case.
bool sameText(const QString &a, const QString &b);

} // namespace exportCommon
