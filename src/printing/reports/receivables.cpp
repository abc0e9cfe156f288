// Receivables and payables of every organisation and currency: the open amounts of
// the issued and the received invoices are summed into the shared table F_PohlZav,
// which keeps the last result, and printed from it.

#include "reports.h"

#include "printing/frmTisk.h"

#include "common/modMain_state.h"
#include "rules/invoicePayments.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QHash>
#include <optional>
#include <vector>

using platform::Currency;
using platform::Variant;

namespace reports {

namespace {

// The open amounts of one side summed per company ID, name and currency: each invoice's
// amount due computed once, by the printout's rule; invoices whose amount is 0 or
// missing left out. Keys that differ only in letter case meet in one sum, as the text
// columns compare; the first spelling stands for them.
struct SideSum {
    Variant ico, nazev, mena;
    Currency amount;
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

std::vector<SideSum> openAmountsOf(platform::db::Database &db, const char *side,
                                   const invoicePayments::DueRoundings &roundings)
{
    std::vector<SideSum> sums;
    QHash<GroupKey, size_t> exact, folded;  // a sum's index by its texts as written and in one case
    auto rs = db.OpenRecordset(QStringLiteral("Select ico, nazev, mena, kc, zalohakc, zaplaceno From f_vyfa Where smer='") +
                                   QLatin1String(side) + QLatin1Char('\''),
                               platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        const Variant mena = (*rs)[2];
        const std::optional<Currency> due = roundings.amountDue((*rs)[3], (*rs)[4], (*rs)[5], mena);
        if (!due || *due == Currency())
            continue;
        const Variant ico = (*rs)[0], nazev = (*rs)[1];
        GroupKey key;
        const Variant *parts[] = {&ico, &nazev, &mena};
        for (int i = 0; i < 3; ++i) {
            if (parts[i]->isNull())
                key.missing |= 1 << i;
            else
                key.part[i] = parts[i]->toString();
        }
        auto it = exact.constFind(key);
        if (it == exact.cend()) {
            GroupKey inOneCase = key;
            for (QString &p : inOneCase.part)
                p = p.toCaseFolded();
            auto same = folded.constFind(inOneCase);
            if (same == folded.cend()) {
                same = folded.insert(inOneCase, sums.size());
                sums.push_back({ico, nazev, mena, {}});
            }
            it = exact.insert(key, same.value());
        }
        sums[it.value()].amount += *due;
    }
    return sums;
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
        // Currency columns, so payables keep their haléře.
        db.Execute(QStringLiteral("Create Table ") + work +
                       QStringLiteral(" (ico Varchar(14), nazev Varchar(60), mena Varchar(3), kcp Currency, kcz Currency)"),
                   dbFailOnError);
        // What is left as the printout asks it: one row per side and company ID, name and
        // currency.
        const invoicePayments::DueRoundings roundings(db);
        {
            auto rows = db.OpenRecordset(work, platform::db::dbOpenTable);
            for (const char *side : {"V", "P"}) {
                const bool issued = side[0] == 'V';
                for (const SideSum &s : openAmountsOf(db, side, roundings)) {
                    rows->AddNew();
                    rows->Fields(0) = s.ico;
                    rows->Fields(1) = s.nazev;
                    rows->Fields(2) = s.mena;
                    rows->Fields(3) = issued ? s.amount : Currency();
                    rows->Fields(4) = issued ? Currency() : s.amount;
                    rows->Update();
                }
            }
        }
        db.Execute(QStringLiteral("Delete * From f_pohlzav"), dbFailOnError);
        db.Execute(QStringLiteral("Insert Into f_pohlzav (ico, nazev, mena, kcp, kcz) Select ico, nazev, mena, "
                                  "sum(kcp), sum(kcz) From ") +
                       work + QStringLiteral(" Group By ico, nazev, mena"),
                   dbFailOnError);
        auto rs = db.OpenRecordset(QStringLiteral("Select ico, nazev, mena, kcp, kcz From f_pohlzav "
                                                  "Order By mena, ico, nazev"),
                                   platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            const Variant mena = (*rs)[2], kcp = (*rs)[3], kcz = (*rs)[4];
            if (result.empty() || !sameKey(result.back().mena, mena))
                result.push_back({mena, {}, {}, {}});
            OpenCurrency &c = result.back();
            OpenRow row{(*rs)[0], (*rs)[1], kcp.isNull() ? Currency() : kcp.ccur(),
                        kcz.isNull() ? Currency() : kcz.ccur()};
            c.receivables += row.receivable;
            c.payables += row.payable;
            c.rows.push_back(std::move(row));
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
