// Receivables and payables of every organisation and currency: the open amounts of
// the issued and the received invoices are summed into the shared table F_PohlZav,
// which keeps the last result; the printout shows what it then holds.

#include "reports.h"

#include "printing/frmTisk.h"

#include "common/modMain_state.h"
#include "rules/invoicePayments.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"

#include <iterator>
#include <optional>
#include <vector>

using platform::Currency;
using platform::Variant;

namespace reports {

namespace {

// The open amounts of one company ID, name and currency as written on the invoices.
struct OpenSum {
    Variant ico, nazev, mena;
    Currency receivable, payable;
};

// Missing first, then the texts as the data file orders them.
int compareKey(const Variant &a, const Variant &b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    if (a.isString() && b.isString())
        return platform::db::compareCzech(a.rawString(), b.rawString());
    return platform::db::compareCzech(a.toString(), b.toString());
}

// Each invoice's amount due computed once, by the printout's rule, and summed on its side
// ("V" receivable, "P" payable) per company ID, name and currency as the data file
// compares them (letter case not counted), in its order; invoices whose amount is 0 or
// missing left out. The invoices come in that order from the index of the same columns,
// so a sum ends where the next key begins, and spellings that compare equal meet in one
// sum, the earliest invoice's standing for them.
std::vector<OpenSum> openAmountsInOrder(platform::db::Database &db, const invoicePayments::DueRoundings &roundings)
{
    std::vector<OpenSum> sums;
    auto rs = db.OpenRecordset(QStringLiteral("Select mena, ico, nazev, smer, kc, zalohakc, zaplaceno From f_vyfa "
                                              "Order By mena, ico, nazev, inter"),
                               platform::db::dbOpenSnapshot);
    // A row's fields at once: mena, ico, nazev, smer, kc, zalohakc, zaplaceno.
    static constexpr int kFields[] = {0, 1, 2, 3, 4, 5, 6};
    Variant row[std::size(kFields)];
    for (; !rs->EOF(); rs->MoveNext()) {
        rs->Values(kFields, int(std::size(kFields)), row);
        const Variant &smer = row[3];
        if (!smer.isString())
            continue;
        const QString &side = smer.rawString();
        const bool issued = side.compare(QLatin1String("V"), Qt::CaseInsensitive) == 0;
        if (!issued && side.compare(QLatin1String("P"), Qt::CaseInsensitive) != 0)
            continue;
        const Variant &mena = row[0];
        const std::optional<Currency> due = roundings.amountDue(row[4], row[5], row[6], mena);
        if (!due || *due == Currency())
            continue;
        const Variant &ico = row[1], &nazev = row[2];
        if (sums.empty() || compareKey(sums.back().mena, mena) != 0 || compareKey(sums.back().ico, ico) != 0 ||
            compareKey(sums.back().nazev, nazev) != 0)
            sums.push_back({ico, nazev, mena, {}, {}});
        (issued ? sums.back().receivable : sums.back().payable) += *due;
    }
    return sums;
}

// Whether F_PohlZav holds exactly these rows, in this order.
bool holdsAlready(platform::db::Database &db, const std::vector<OpenSum> &open)
{
    auto rs = db.OpenRecordset(QStringLiteral("Select ico, nazev, mena, kcp, kcz From f_pohlzav"),
                               platform::db::dbOpenSnapshot);
    size_t i = 0;
    for (; !rs->EOF(); rs->MoveNext(), ++i) {
        if (i == open.size())
            return false;
        const OpenSum &s = open[i];
        if ((*rs)[0] != s.ico || (*rs)[1] != s.nazev || (*rs)[2] != s.mena || (*rs)[3] != Variant(s.receivable) ||
            (*rs)[4] != Variant(s.payable))
            return false;
    }
    return i == open.size();
}

} // namespace

std::vector<OpenCurrency> RebuildOpenAmounts(platform::db::Database &db, const QString &suffix)
{
    using platform::db::dbFailOnError;
    const QString work = QStringLiteral("tmp_PohlZav") + suffix;
    platform::db::Workspace &ws = db.workspace();
    std::vector<OpenCurrency> result;
    ws.BeginTrans();
    try {
        if (db.tableExists(work))
            db.Execute(QStringLiteral("Drop table ") + work, dbFailOnError);
        const std::vector<OpenSum> open = openAmountsInOrder(db, invoicePayments::DueRoundings(db));
        // One row per company ID, name and currency, in the printed order; written only
        // when the table does not hold them already, so a run that changes nothing writes
        // (and syncs) nothing.
        if (!holdsAlready(db, open)) {
            db.Execute(QStringLiteral("Delete * From f_pohlzav"), dbFailOnError);
            platform::db::RowAppender rows(db, QStringLiteral("f_pohlzav"),
                                           {QStringLiteral("ICO"), QStringLiteral("Nazev"), QStringLiteral("Mena"),
                                            QStringLiteral("KcP"), QStringLiteral("KcZ")});
            for (const OpenSum &s : open)
                rows.append({s.ico, s.nazev, s.mena, Variant(s.receivable), Variant(s.payable)});
        }
        // The user's working table keeps the run's rows until the next run.
        db.Execute(QStringLiteral("Select ico, nazev, mena, kcp, kcz Into ") + work + QStringLiteral(" From f_pohlzav"),
                   dbFailOnError);
        for (const OpenSum &s : open) {
            if (result.empty() || compareKey(result.back().mena, s.mena) != 0)
                result.push_back({s.mena, {}, {}, {}});
            OpenCurrency &c = result.back();
            c.receivables += s.receivable;
            c.payables += s.payable;
            c.rows.push_back({s.ico, s.nazev, s.receivable, s.payable});
        }
        ws.CommitTrans();
    } catch (...) {
        ws.Rollback();
        throw;
    }
    return result;
}

namespace {

void printHeader(frmTisk &f)
{
    printPageTitle(f);
    f.oDevice->font().Size = 10;
    f.PrintText(tr("IČ"), 5, 0, 8);
    f.PrintText(tr("Název firmy"), 35, 0, 8);
    f.PrintText(tr("Pohledávky"), 145, 0, 8, false, 0, false, 0, 1);
    f.PrintText(tr("Závazky"), 170, 0, 8, false, 0, false, 0, 1);
    f.PrintText(tr("Rozdíl"), 195, 0, 8, false, 0, false, 0, 1);
    f.DrawLine(5, 12, 195, 12, 2);
    f.nLineY = 9;
}

} // namespace

} // namespace reports

bool frmTisk::PrintReportReceivables()
{
    using namespace reports;
    const std::vector<OpenCurrency> open = RebuildOpenAmounts(*modMain::gDatabase, modMain::gTempSuffix);
    if (open.empty()) {
        platform::messages().msgBox(tr("Žádný záznam"), platform::vbInformation | platform::vbOKOnly,
                                    tr("Pohledávky a závazky"));
        return true;
    }
    printHeader(*this);
    for (size_t ci = 0; ci < open.size(); ++ci) {
        const OpenCurrency &c = open[ci];
        printCurrencyHeading(*this, c.mena);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const OpenRow &r = c.rows[i];
            PrintText(companyId(r.ico), 5, -1, -1);
            PrintText(r.nazev, 35, 0, nLineY, false, 70);
            printAmounts(*this, r.receivable, r.payable, r.receivable - r.payable, false);
            if (i + 1 < c.rows.size() && oDevice->CurrentY() > 265)
                PrintReceivablesPageEnd(true);
        }
        printCurrencyTotals(*this, 85, c.mena, c.receivables, c.payables, c.receivables - c.payables);
        if (ci + 1 == open.size())
            PrintReceivablesPageEnd(false);
        else if (oDevice->CurrentY() > 265)
            PrintReceivablesPageEnd(true);
    }
    return false;
}

void frmTisk::PrintReceivablesPageEnd(bool bNewPage)
{
    reports::printPageFoot(*this);
    if (!bNewPage)
        return;
    NextPage();
    reports::printHeader(*this);
}
