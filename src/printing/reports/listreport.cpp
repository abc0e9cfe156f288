// The list reports of one row a document: invoices and orders or jobs, with totals
// per currency at the end and the same pages embedded in the turnover analysis, and
// the lists of cash documents, payment orders and bank statements. One printer serves
// them all from a table of columns.

#include "reports.h"

#include "printing/frmTisk.h"

#include "platform/core/currency.h"

#include <algorithm>
#include <vector>

using platform::Currency;
using platform::Variant;

namespace reports {

namespace {

enum class Cell { Text, Date, Amount, Remaining, Company, Cancelled, Account };

struct Column {
    const char *caption;
    const char *orderCaption;  // orders ("O") where it differs from jobs; null: the same
    Cell cell;
    const char *field;
    float x;
    int align;
    float limit;
    bool captionCut = false;  // the caption is cut to the limit too
};

struct ListLayout {
    std::vector<Column> columns;
    QString datePattern;
    bool translateBezIc;
    float pageLimit;     // a page is full once the current y passes it
    bool totals;         // per currency, when "Celková suma" is on
    float totalsRuleX;
    float sumKcX, sumVatX, sumRestX;  // sumRestX 0: no remaining column
    float currencyX;
};

const ListLayout &invoiceLayout()
{
    static const ListLayout l{
        {
            {"Faktura", nullptr, Cell::Text, "Faktura", 5, 0, 0},
            {"Rok", nullptr, Cell::Text, "Rok", 21, 0, 0},
            {"Název firmy", nullptr, Cell::Text, "Nazev", 30, 0, 33},
            {"Ič", nullptr, Cell::Company, "ICO", 65, 0, 0},
            {"Vystaveno", nullptr, Cell::Date, "DVystav", 89, 0, 0},
            {"Splatnost", nullptr, Cell::Date, "DSplat", 104, 0, 0},
            {"DUZP", nullptr, Cell::Date, "DDan", 118, 0, 0},
            {"Částka s Dph", nullptr, Cell::Amount, "Kc", 148, 1, 0},
            {"Dph", nullptr, Cell::Amount, "KcDan", 166, 1, 0},
            {"Zbývá uhradit", nullptr, Cell::Remaining, "Kc", 186, 1, 0},
            {"Měna", nullptr, Cell::Text, "Mena", 188, 0, 0},
        },
        QStringLiteral("dd.MM.yy"), true, 275, true, 131, 148, 166, 186, 188};
    return l;
}

// The captions of jobs; orders take the second caption where there is one.
const ListLayout &orderLayout()
{
    static const ListLayout l{
        {
            {"Zakázka", "Objednávka", Cell::Text, "Obj", 5, 0, 0},
            {"Rok", nullptr, Cell::Text, "Rok", 22, 0, 0},
            {"Název firmy", nullptr, Cell::Text, "Nazev", 31, 0, 60},
            {"Ič", nullptr, Cell::Company, "ICO", 92, 0, 0},
            {"D.přijetí", "D.vystav.", Cell::Date, "Prijeti", 116, 0, 0},
            {"Termín", nullptr, Cell::Date, "Termin", 133, 0, 0},
            {"Částka s Dph", nullptr, Cell::Amount, "Kc", 169, 1, 0},
            {"Dph", nullptr, Cell::Amount, "KcDan", 186, 1, 0},
            {"Měna", nullptr, Cell::Text, "Mena", 188, 0, 0},
        },
        QStringLiteral("dd.MM.yyyy"), false, 275, true, 153, 169, 186, 0, 188};
    return l;
}

// A part of an account as a whole number of at least `digits` digits; a part that is
// no number as stored.
QString accountPart(const Variant &v, int digits)
{
    const QString t = v.isNull() || v.isEmpty() ? QString() : v.toString().trimmed();
    bool number = !t.isEmpty();
    for (QChar c : t)
        number = number && c.isDigit();
    return number && t.size() < digits ? QString(digits - t.size(), QLatin1Char('0')) + t : t;
}

Currency money(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? Currency() : v.ccur();
}

struct Total {
    Variant currency;
    QString key;
    Currency kc, vat, rest;
};

// A Null and an empty currency are one group, the empty currency.
QString currencyKey(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString().toLower();
}

void printList(frmTisk &f, RowSource &rows, bool embedded, const ListLayout &layout, bool orders)
{
    const bool withTotals = layout.totals && !embedded && f.mnuSoucty.Checked();
    const bool gathers = layout.totals && !embedded;
    std::vector<int> fields;
    for (const Column &c : layout.columns)
        fields.push_back(rows.field(QString::fromLatin1(c.field)));
    int kc = -1, vat = -1, mena = -1, prefix = -1, bank = -1;
    if (gathers) {
        kc = rows.field(QStringLiteral("Kc"));
        vat = rows.field(QStringLiteral("KcDan"));
        mena = rows.field(QStringLiteral("Mena"));
    }
    for (const Column &c : layout.columns)
        if (c.cell == Cell::Account) {
            prefix = rows.field(QStringLiteral("PredUcet"));
            bank = rows.field(QStringLiteral("KodB"));
        }
    const bool remaining = layout.sumRestX > 0;
    int advance = -1, paid = -1;
    if (remaining) {
        kc = rows.field(QStringLiteral("Kc"));
        advance = rows.field(QStringLiteral("ZalohaKc"));
        paid = rows.field(QStringLiteral("Zaplaceno"));
    }
    std::vector<Total> totals;
    auto findTotal = [&](const QString &key) -> Total * {
        for (Total &t : totals)
            if (t.key == key)
                return &t;
        return nullptr;
    };

    bool firstPage = true;
    auto header = [&] {
        float y = 8;
        if (!firstPage || !embedded)
            printPageTitle(f);
        else
            y = f.nLineY + 5;
        f.oDevice->font().Size = 8;
        for (const Column &c : layout.columns)
            f.PrintText(tr(orders && c.orderCaption ? c.orderCaption : c.caption), c.x, 0, y, false,
                        c.captionCut ? c.limit : 0, false, 0, c.align);
        f.DrawLine(5, y + 3.5f, 195, y + 3.5f, 2);
        f.nLineY = y + 1;
        firstPage = false;
    };
    auto rest = [&]() -> Variant {
        const Variant k = rows.value(kc), a = rows.value(advance), p = rows.value(paid);
        if (k.isNull() || a.isNull() || p.isNull())
            return Variant::null();
        return Variant(money(k) - money(a) - money(p));
    };
    auto printTotals = [&] {
        const float rule = f.nLineY + 4;
        f.DrawLine(layout.totalsRuleX, rule, 195, rule, 2);
        f.nLineY += 0.5f;
        // The PDF's lines are only as high as the font: the totals begin under the rule.
        if (f.nDeviceKind == printing::deviceKindPdf)
            f.nLineY = std::max(f.nLineY, rule + 0.5f - float(f.oDevice->TextHeight(QString())));
        for (const Total &t : totals) {
            f.PrintText(amount(t.kc), layout.sumKcX, -1, -1, false, 0, false, 0, 1);
            f.PrintText(amount(t.vat), layout.sumVatX, 0, f.nLineY, false, 0, false, 0, 1);
            if (remaining)
                f.PrintText(amount(t.rest), layout.sumRestX, 0, f.nLineY, false, 0, false, 0, 1);
            f.PrintText(t.currency, layout.currencyX, 0, f.nLineY);
        }
    };

    header();
    if (rows.atEnd())
        return;
    for (;;) {
        for (size_t i = 0; i < layout.columns.size(); ++i) {
            const Column &c = layout.columns[i];
            Variant v;
            switch (c.cell) {
            case Cell::Text: v = rows.value(fields[i]); break;
            case Cell::Date: v = dateText(rows.value(fields[i]), layout.datePattern); break;
            case Cell::Amount: v = amount(rows.value(fields[i])); break;
            case Cell::Remaining: v = amount(rest()); break;
            case Cell::Company: v = companyId(rows.value(fields[i]), layout.translateBezIc); break;
            case Cell::Cancelled: {
                const Variant flag = rows.value(fields[i]);
                v = !flag.isNull() && !flag.isEmpty() && flag.cbool() ? QStringLiteral("S") : QString();
                break;
            }
            case Cell::Account: {
                const QString pre = accountPart(rows.value(prefix), 4);
                v = (pre.isEmpty() ? QString() : pre + QLatin1Char('-')) + accountPart(rows.value(fields[i]), 10) +
                    QLatin1Char('/') + accountPart(rows.value(bank), 4);
                break;
            }
            }
            if (i == 0)
                f.PrintText(v, c.x, -1, -1, false, c.limit, false, 0, c.align);
            else
                f.PrintText(v, c.x, 0, f.nLineY, false, c.limit, false, 0, c.align);
        }
        if (gathers) {
            const Variant cur = rows.value(mena);
            const QString key = currencyKey(cur);
            Total *t = findTotal(key);
            if (!t) {
                totals.push_back({cur.isNull() ? Variant(QString()) : cur, key, {}, {}, {}});
                t = &totals.back();
            }
            t->kc += money(rows.value(kc));
            t->vat += money(rows.value(vat));
            if (remaining)
                t->rest += money(rest());
        }
        rows.MoveNext();
        const double lineHeight = f.oDevice->TextHeight(QString());
        bool endPage = false;
        // The last row is kept on the page of the totals.
        if (withTotals && rows.isLast()) {
            const size_t n = totals.size() + (findTotal(currencyKey(rows.value(mena))) ? 0 : 1);
            endPage = f.oDevice->CurrentY() + double(n) * lineHeight + 0.5 > layout.pageLimit;
        }
        if (!endPage)
            endPage = f.oDevice->CurrentY() > layout.pageLimit || rows.atEnd();
        if (!endPage)
            continue;
        if (embedded && rows.atEnd())
            return;
        if (withTotals && rows.atEnd())
            printTotals();
        printPageFoot(f);
        if (rows.atEnd())
            return;
        f.NextPage();
        header();
    }
}

} // namespace

} // namespace reports

void frmTisk::PrintReportInvoiceList(reports::RowSource &rows, bool bEmbedded)
{
    reports::printList(*this, rows, bEmbedded, reports::invoiceLayout(), false);
}

void frmTisk::PrintReportOrderList(reports::RowSource &rows, bool bEmbedded)
{
    reports::printList(*this, rows, bEmbedded, reports::orderLayout(),
                       cParam4.isString() && cParam4.toString() == QLatin1String("O"));
}

