#pragma once

// The job overview's data without a window: the period conditions, the reads of the
// main data file, the rows of the overview table Prehled with their margins, and the
// table's writing into the private overview database.
//
// The main file is read four times a build, whatever the number of jobs, each source
// once: the jobs, the order links with the orders, the received-invoice links with the
// invoices and the issued-invoice links with the invoices; the links of jobs and orders
// not listed are passed over as they come. A pair of documents is taken once however
// many link rows hold it; links come in the order of S_Vazby.Inter, which orders the
// lists of numbers and currencies.

#include "platform/core/currency.h"
#include "platform/core/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform::db {
class Database;
}

namespace joboverview {

// The name of the overview database in the private temporary folder.
inline constexpr const char *kOverviewFileName = "ZuqDataCP.mdb";
// The engine's locale text of the overview database.
inline constexpr const char *kOverviewLocale = ";LANGID=0x0405;CP=1250;COUNTRY=0";
// Ends the Vyf text of a job with two or more issued invoices.
inline constexpr char16_t kSeveralInvoicesMarker = 0x00FF;

// ---- periods -------------------------------------------------------------------------------

// The condition of periods 1 to 6 on the day given (" and year(termin)=..."); empty for
// period 1 and for a period outside 1 to 6.
QString PeriodCondition(int period, const QDate &today);
// The condition of a date range, bounds as yyyymmdd; an empty bound leaves its piece
// out, so the range is open at that end.
QString DateRangeCondition(const QString &from, const QString &to);
// A date of the period dialog ("d.m.yyyy") as yyyymmdd; empty for an empty text.
QString DialogDateBound(const QString &text);

// What period 8 found for a document's internal number: the job, or the message
// telling why there is none.
struct DocumentJob {
    qint32 jobInter = 0;
    QDate termin;
    QString message;  // the Czech text; empty when the job was found with its date
};
DocumentJob FindDocumentJob(platform::db::Database &db, qint32 inter);

// ---- the rows -------------------------------------------------------------------------------

using Amount = std::optional<platform::Currency>;

// One row of Prehled, column by column.
struct OverviewRow {
    platform::Variant zakazka, objednavka{QString()}, dof{QString()}, vyf{QString()};
    Amount zakKc, zakCizi;
    QString zakMena;
    Amount objKc = platform::Currency(), objCizi = platform::Currency();
    platform::Variant objMena{QString()};
    float objKurz = 0;
    Amount rozdilKc = platform::Currency(), rozdilCizi = platform::Currency();
    platform::Variant prijeti, termin, objZak;
    Amount dofKc = platform::Currency(), dofCizi = platform::Currency();
    platform::Variant dofMena{QString()};
    bool dofZaplacena = false;
    Amount vyfKc = platform::Currency(), vyfCizi = platform::Currency();
    platform::Variant vyfMena{QString()};
    bool vyfZaplacena = false;
    Amount fRozdilKc = platform::Currency(), fRozdilCizi = platform::Currency();
    platform::Variant dodavatel{QString()}, odberatel, nakladka, vykladka, pruvodniText, pozn{QString()};
    qint32 zakInter = 0, objInter = 0, dofInter = 0, vyfInter = 0;
    platform::Variant dofDruh{QString()}, vyfDruh{QString()}, dofVS{QString()}, poznZ;
    Amount sumObj = platform::Currency(), sumObjCizi = platform::Currency();
    Amount sumVyf = platform::Currency(), sumDof = platform::Currency();

    // The 44 values in the order of the table's columns.
    std::vector<platform::Variant> values() const;
    void valuesInto(std::vector<platform::Variant> &values) const;
};

// The column names of Prehled, in order.
const QStringList &PrehledColumns();
// The statement that defines Prehled.
QString CreatePrehledSql();

// A document head as the build uses it.
struct Document {
    qint32 inter = 0;
    platform::Variant number;    // series & "/" & number
    platform::Variant druh;      // DruhFa of an invoice
    Amount net;                  // Kc - KcDan
    Amount domestic;             // net x Kurz, to the ten-thousandth
    float kurz = 0;
    bool settled = false;        // Kc - ZalohaKc - Zaplaceno = 0
    platform::Variant mena;
    platform::Variant nazev;     // an order's supplier
    platform::Variant text;      // VS of a received invoice, Pozn of an issued one
};

struct Job {
    qint32 inter = 0;
    platform::Variant zakazka;
    Amount zakKc, zakCizi;
    QString zakMena;
    platform::Variant prijeti, termin, objZak, nazev, text1, text2, text3, pozn;
};

// What the four reads give: jobs in the order listed (the domestic ones first), the
// links of each job and of each order as (owner, document), in link order.
struct SourceData {
    std::vector<Job> jobs;
    std::vector<std::pair<qint32, Document>> orders;    // (job, order)
    std::vector<std::pair<qint32, Document>> received;  // (order, received invoice)
    std::vector<std::pair<qint32, Document>> issued;    // (job, issued invoice)
    QStringList invoiceCurrencies;                      // distinct, trimmed, non-empty
};

// " AND 'za.'+objrada not in (...)" for a login denied a job series; empty otherwise.
QString SeriesRestriction(platform::db::Database &db, const QString &login);

// The statements of the reads: the jobs, then the links.
struct SourceStatements {
    QString jobs, orders, received, issued;
};
SourceStatements SourceSql(const QString &periodCondition, const QString &seriesRestriction);

// The reads of the main data file for a period condition and a login.
SourceData ReadSources(platform::db::Database &db, const QString &periodCondition, const QString &login,
                       const QString &homeCurrency);

// A job's issued totals per currency, for the sums: (job, code) -> the net amounts.
using IssuedByCurrency = std::map<std::pair<qint32, QString>, platform::Currency>;

struct OverviewRows {
    std::vector<OverviewRow> rows;
    IssuedByCurrency issuedByCurrency;
};

// The rows of every job with their orders, received and issued invoices and margins,
// handed to `rowsOfJob` a job at a time, in the jobs' order.
IssuedByCurrency ForEachJobsRows(const SourceData &data, const std::function<void(std::span<const OverviewRow>)> &rowsOfJob);
// The same rows all at once.
OverviewRows BuildRows(const SourceData &data);

// Creates Prehled and writes the rows, with the index of the default order, in one
// transaction.
void WritePrehled(platform::db::Database &db, const std::vector<OverviewRow> &rows);
// The build's: Prehled created and the rows of every job written as they are made,
// without holding all of them (each job's also handed to `written`, where set); the
// issued totals for the sums.
IssuedByCurrency BuildPrehled(platform::db::Database &db, const SourceData &data,
                              const std::function<void(std::span<const OverviewRow>)> &written = {});

} // namespace joboverview
