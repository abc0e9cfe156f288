// Receivables and payables of every organisation and currency: the open amounts of
// the issued and the received invoices are summed into the shared table F_PohlZav,
// which keeps the last result, and printed from it.

#include "reports.h"

#include "printing/frmTisk.h"

#include "common/modMain_state.h"
#include "invoices/invoicePayments.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <vector>

using platform::Currency;
using platform::Variant;

namespace reports {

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
        // What is left as the printout asks it.
        const QString due = invoicePayments::AmountDueSql(QStringLiteral("f_vyfa"));
        for (const char *side : {"V", "P"}) {
            const bool issued = side[0] == 'V';
            db.Execute(QStringLiteral("Insert Into ") + work +
                           QStringLiteral(" (ico, nazev, mena, kcp, kcz) Select ico, nazev, mena, ") +
                           (issued ? QStringLiteral("sum(") + due + QStringLiteral("), 0")
                                   : QStringLiteral("0, sum(") + due + QStringLiteral(")")) +
                           QStringLiteral(" From f_vyfa Where smer='") + QLatin1String(side) +
                           QStringLiteral("' And ") + due + QStringLiteral("<>0 Group By ico, nazev, mena"),
                       dbFailOnError);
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
