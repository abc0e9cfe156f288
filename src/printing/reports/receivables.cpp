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

#include <QHash>
#include <algorithm>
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

// The texts of a company ID, name and currency; a missing one apart from every text.
struct GroupKey {
    QString part[3];
    int missing = 0;  // a bit a missing part
    bool operator==(const GroupKey &o) const
    {
        return missing == o.missing && part[0] == o.part[0] && part[1] == o.part[1] && part[2] == o.part[2];
    }
};

size_t qHash(const GroupKey &k, size_t seed = 0) { return qHashMulti(seed, k.part[0], k.part[1], k.part[2], k.missing); }

// Missing first, then the texts as the data file orders them.
int compareKey(const Variant &a, const Variant &b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    return platform::db::compareCzech(a.toString(), b.toString());
}

// Each invoice's amount due computed once, by the printout's rule, and summed on its side
// ("V" receivable, "P" payable) per company ID, name and currency as written; invoices
// whose amount is 0 or missing left out. One read of the invoices serves both sides.
std::vector<OpenSum> openAmountsAsWritten(platform::db::Database &db, const invoicePayments::DueRoundings &roundings)
{
    std::vector<OpenSum> sums;
    QHash<GroupKey, size_t> index;
    auto rs = db.OpenRecordset(QStringLiteral("Select smer, ico, nazev, mena, kc, zalohakc, zaplaceno From f_vyfa"),
                               platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        const Variant smer = (*rs)[0];
        if (smer.isNull())
            continue;
        const QString side = smer.toString();
        const bool issued = side.compare(QLatin1String("V"), Qt::CaseInsensitive) == 0;
        if (!issued && side.compare(QLatin1String("P"), Qt::CaseInsensitive) != 0)
            continue;
        const Variant mena = (*rs)[3];
        const std::optional<Currency> due = roundings.amountDue((*rs)[4], (*rs)[5], (*rs)[6], mena);
        if (!due || *due == Currency())
            continue;
        const Variant ico = (*rs)[1], nazev = (*rs)[2];
        GroupKey key;
        const Variant *parts[] = {&ico, &nazev, &mena};
        for (int i = 0; i < 3; ++i) {
            if (parts[i]->isNull())
                key.missing |= 1 << i;
            else
                key.part[i] = parts[i]->toString();
        }
        auto it = index.constFind(key);
        if (it == index.cend()) {
            it = index.insert(key, sums.size());
            sums.push_back({ico, nazev, mena, {}, {}});
        }
        (issued ? sums[it.value()].receivable : sums[it.value()].payable) += *due;
    }
    return sums;
}

// The sums of one company ID, name and currency as the data file groups and orders them
// (currency, ID, name; letter case not counted): spellings that compare equal meet in
// one sum, the first one read standing for them.
std::vector<OpenSum> groupedInOrder(std::vector<OpenSum> sums)
{
    std::stable_sort(sums.begin(), sums.end(), [](const OpenSum &a, const OpenSum &b) {
        if (const int c = compareKey(a.mena, b.mena))
            return c < 0;
        if (const int c = compareKey(a.ico, b.ico))
            return c < 0;
        return compareKey(a.nazev, b.nazev) < 0;
    });
    std::vector<OpenSum> grouped;
    for (OpenSum &s : sums) {
        if (!grouped.empty()) {
            OpenSum &g = grouped.back();
            if (compareKey(g.mena, s.mena) == 0 && compareKey(g.ico, s.ico) == 0 && compareKey(g.nazev, s.nazev) == 0) {
                g.receivable += s.receivable;
                g.payable += s.payable;
                continue;
            }
        }
        grouped.push_back(std::move(s));
    }
    return grouped;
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
        const std::vector<OpenSum> open = groupedInOrder(openAmountsAsWritten(db, invoicePayments::DueRoundings(db)));
        // One row per company ID, name and currency, in the printed order; written only
        // when the table does not hold them already, so a run that changes nothing writes
        // (and syncs) nothing.
        if (!holdsAlready(db, open)) {
            db.Execute(QStringLiteral("Delete * From f_pohlzav"), dbFailOnError);
            auto rows = db.OpenRecordset(QStringLiteral("f_pohlzav"), platform::db::dbOpenTable);
            for (const OpenSum &s : open) {
                rows->AddNew();
                rows->Fields(QStringLiteral("ICO")) = s.ico;
                rows->Fields(QStringLiteral("Nazev")) = s.nazev;
                rows->Fields(QStringLiteral("Mena")) = s.mena;
                rows->Fields(QStringLiteral("KcP")) = s.receivable;
                rows->Fields(QStringLiteral("KcZ")) = s.payable;
                rows->Update();
            }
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
