// The books of receivables and payables: the invoices of the overview's list grouped
// by currency and company, with the invoices or as company sums. The invoices are
// read once, in the order of the groups, and grouped here.

#include "reports.h"

#include "rules/invoicePayments.h"

#include "printing/frmTisk.h"

#include "common/modMain_state.h"
#include "platform/db/dao.h"

#include <vector>

using platform::Currency;
using platform::Variant;

namespace reports {

namespace {

struct Sums {
    Currency total, paid, left;
};

struct Invoice {
    Variant rok, faktura, issued, due;
    Variant total, paid, left;  // Null where a part of the amount is Null
};

struct Company {
    Variant ico, nazev;
    size_t begin = 0, end = 0;  // its invoices
    Sums sums;
};

struct CurrencyGroup {
    Variant mena;
    size_t begin = 0, end = 0;  // its companies
    Sums sums;
};

struct Book {
    std::vector<Invoice> invoices;
    std::vector<Company> companies;
    std::vector<CurrencyGroup> currencies;

    // The invoices of the currency under the company's ID, whatever their name.
    size_t invoicesOfId(const CurrencyGroup &c, const Variant &ico) const
    {
        size_t n = 0;
        for (size_t i = c.begin; i < c.end; ++i)
            if (sameKey(companies[i].ico, ico))
                n += companies[i].end - companies[i].begin;
        return n;
    }
};

void add(Sums &s, const Invoice &inv)
{
    if (!inv.total.isNull())
        s.total += inv.total.ccur();
    if (!inv.paid.isNull())
        s.paid += inv.paid.ccur();
    if (!inv.left.isNull())
        s.left += inv.left.ccur();
}

// The overview's invoices by their keys, so whatever its statement holds (joins,
// conditions on its own aliases, filter texts) they are exactly the listed ones.
Book readBook(const QString &cSql)
{
    QString sql = QStringLiteral("Select Mena, ICO, Nazev, Rok, Faktura, DVystav, DSplat, Kc, ZalohaKc, Zaplaceno "
                                 "From f_vyfa");
    if (!cSql.trimmed().isEmpty())
        sql += QStringLiteral(" Where Inter In (Select x.Inter From (") + cSql + QStringLiteral(") As x)");
    sql += QStringLiteral(" Order By Mena, ICO, Nazev, DVystav, Faktura");
    auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
    const invoicePayments::DueRoundings roundings;
    Book b;
    for (; !rs->EOF(); rs->MoveNext()) {
        const Variant mena = (*rs)[0], ico = (*rs)[1], nazev = (*rs)[2];
        const Variant kc = (*rs)[7], advance = (*rs)[8], payments = (*rs)[9];
        Invoice inv{(*rs)[3], (*rs)[4], (*rs)[5], (*rs)[6], kc, Variant::null(), Variant::null()};
        if (!advance.isNull() && !payments.isNull()) {
            const Currency paid = advance.ccur() + payments.ccur();
            inv.paid = Variant(paid);
            // What is left of what the printout asks.
            if (const auto left = roundings.amountDue(kc, advance, payments, mena))
                inv.left = Variant(*left);
        }
        if (b.currencies.empty() || !sameKey(b.currencies.back().mena, mena)) {
            CurrencyGroup c;
            c.mena = mena;
            c.begin = c.end = b.companies.size();
            b.currencies.push_back(c);
        }
        CurrencyGroup &c = b.currencies.back();
        if (c.end == c.begin || !sameKey(b.companies.back().ico, ico) || !sameKey(b.companies.back().nazev, nazev)) {
            Company g;
            g.ico = ico;
            g.nazev = nazev;
            g.begin = g.end = b.invoices.size();
            b.companies.push_back(g);
            c.end = b.companies.size();
        }
        Company &g = b.companies.back();
        b.invoices.push_back(inv);
        g.end = b.invoices.size();
        add(g.sums, inv);
        add(c.sums, inv);
    }
    return b;
}

void printHeader(frmTisk &f, bool withInvoices)
{
    printPageTitle(f);
    f.oDevice->font().Size = 10;
    if (withInvoices) {
        f.PrintText(tr("Rok"), 5, 0, 8);
        f.PrintText(tr("Faktura"), 14, 0, 8);
        f.PrintText(tr("D.vystavení"), 35, 0, 8);
        f.PrintText(tr("D.splatnosti"), 60, 0, 8);
    } else {
        f.PrintText(tr("IČ"), 5, 0, 8);
        f.PrintText(tr("Název firmy"), 35, 0, 8);
    }
    f.PrintText(tr("Celková částka"), 145, 0, 8, false, 0, false, 0, 1);
    f.PrintText(tr("Uhrazeno"), 170, 0, 8, false, 0, false, 0, 1);
    f.PrintText(tr("Zbývá uhradit"), 195, 0, 8, false, 0, false, 0, 1);
    f.DrawLine(5, 12, 195, 12, 2);
    f.nLineY = 9;
}

double currentY(frmTisk &f)
{
    return f.oDevice->CurrentY();
}

void printBook(frmTisk &f, bool withInvoices)
{
    const Book b = readBook(f.cSql);
    printHeader(f, withInvoices);
    if (b.currencies.empty()) {
        f.PrintUnpaidPageEnd(false);
        return;
    }
    for (size_t ci = 0; ci < b.currencies.size(); ++ci) {
        const CurrencyGroup &c = b.currencies[ci];
        // A company of a single invoice is not left alone under its currency heading.
        if (withInvoices && currentY(f) >= 248 && b.invoicesOfId(c, b.companies[c.begin].ico) == 1)
            f.PrintUnpaidPageEnd(true);
        printCurrencyHeading(f, c.mena);
        for (size_t gi = c.begin; gi < c.end; ++gi) {
            const Company &g = b.companies[gi];
            if (withInvoices) {
                if (currentY(f) >= 255 && b.invoicesOfId(c, g.ico) == 1)
                    f.PrintUnpaidPageEnd(true);
                f.PrintText(tr("IČ:") + QLatin1Char(' ') + companyId(g.ico), 5, 5, -1, true);
                f.PrintText(tr("Název firmy:") + QLatin1Char(' ') + (g.nazev.isNull() ? QString() : g.nazev.toString()),
                            35, 0, f.nLineY, true);
                for (size_t i = g.begin; i < g.end; ++i) {
                    const Invoice &inv = b.invoices[i];
                    f.PrintText(inv.rok, 5, 5, -1);
                    f.PrintText(inv.faktura, 14, 0, f.nLineY);
                    f.PrintText(dateText(inv.issued, QStringLiteral("dd.MM.yyyy")), 35, 0, f.nLineY);
                    f.PrintText(dateText(inv.due, QStringLiteral("dd.MM.yyyy")), 60, 0, f.nLineY);
                    f.PrintText(amount(inv.total), 145, 0, f.nLineY, false, 0, false, 0, 1);
                    f.PrintText(amount(inv.paid), 170, 0, f.nLineY, false, 0, false, 0, 1);
                    f.PrintText(amount(inv.left), 195, 0, f.nLineY, false, 0, false, 0, 1);
                    // The last line goes over with the company's sums.
                    if (i + 2 == g.end && currentY(f) >= 260)
                        f.PrintUnpaidPageEnd(true);
                    else if (currentY(f) > 265)
                        f.PrintUnpaidPageEnd(true);
                }
                const float y = lineFoot(f);
                f.DrawLine(122, y, 195, y, 2, false, false, 2);
                f.nLineY += 5;
                printAmounts(f, g.sums.total, g.sums.paid, g.sums.left, false);
            } else {
                f.PrintText(companyId(g.ico), 5, -1, -1);
                f.PrintText(g.nazev, 35, 0, f.nLineY, false, 70);
                printAmounts(f, g.sums.total, g.sums.paid, g.sums.left, false);
            }
            if (gi + 1 < c.end && currentY(f) > 265)
                f.PrintUnpaidPageEnd(true);
        }
        printCurrencyTotals(f, 100, c.mena, c.sums.total, c.sums.paid, c.sums.left);
        if (ci + 1 == b.currencies.size())
            f.PrintUnpaidPageEnd(false);
        else if (currentY(f) > 265)
            f.PrintUnpaidPageEnd(true);
    }
}

} // namespace

} // namespace reports

void frmTisk::PrintReportUnpaidInvoices()
{
    reports::printBook(*this, true);
}

void frmTisk::PrintReportUnpaidTotals()
{
    reports::printBook(*this, false);
}

void frmTisk::PrintUnpaidPageEnd(bool bNewPage)
{
    reports::printPageFoot(*this);
    if (!bNewPage)
        return;
    NextPage();
    reports::printHeader(*this, nSubKind == 4);
}
