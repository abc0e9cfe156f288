// The list reports of one row a document: invoices, orders or jobs, the invoice book and
// the haulage statement with totals per currency at the end (the first two also embedded
// in the turnover analysis), and the lists of cash documents, payment orders and bank
// statements. One printer serves them all from a table of columns.

#include "reports.h"

#include "rules/invoicePayments.h"

#include "printing/frmTisk.h"

#include "common/modMain_state.h"
#include "platform/core/currency.h"
#include "platform/core/vberror.h"

#include <algorithm>
#include <optional>
#include <vector>

using platform::Currency;
using platform::Variant;

namespace reports {

namespace {

enum class Cell {
    Text, Date, Amount, Remaining, Net, Company, FirstLine, Cancelled, Account, Quantity, Price,
};

struct Column {
    const char *caption;
    const char *orderCaption;  // orders ("O") where it differs from jobs; null: the same
    Cell cell;
    const char *field;
    float x;
    int align;
    float limit;
    bool captionCut = false;  // the caption is cut to the limit too
    bool optional = false;    // left out, caption and cells, when the selection has no such field
};

struct ListLayout {
    std::vector<Column> columns;
    QString datePattern;
    bool translateBezIc;
    float pageLimit;           // a page is full once the current y passes it
    bool landscape;            // the book's frame: title at 140, rules to 280, its own foot
    bool nullAmountAsZero;     // a Null amount prints 0,00 instead of an empty cell
    std::vector<int> totals;   // the summed columns, per currency when "Celková suma" is on
    float totalsRuleX;
    int currencyColumn;        // where a total line prints its currency; -1: one total, "Celkem"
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
        QStringLiteral("dd.MM.yy"), true, 275, false, false, {7, 8, 9}, 131, 10};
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
        QStringLiteral("dd.MM.yyyy"), false, 275, false, false, {6, 7}, 153, 8};
    return l;
}

const ListLayout &invoiceBookLayout()
{
    static const ListLayout l{
        {
            {"Faktura", nullptr, Cell::Text, "Faktura", 5, 0, 0},
            {"Rok", nullptr, Cell::Text, "Rok", 21, 0, 0},
            {"Název firmy", nullptr, Cell::Text, "Nazev", 30, 0, 51},
            {"Ič", nullptr, Cell::Company, "ICO", 82, 0, 0},
            {"Vystaveno", nullptr, Cell::Date, "DVystav", 105, 0, 0},
            {"Splatnost", nullptr, Cell::Date, "DSplat", 123, 0, 0},
            {"D.usk.plnění", nullptr, Cell::Date, "DDan", 141, 0, 0},
            {"D.posl.platby", nullptr, Cell::Date, "DUhraz", 159, 0, 0},
            {"Forma úhrady", nullptr, Cell::Text, "FUhrady", 182, 0, 38},
            {"Částka s Dph", nullptr, Cell::Amount, "Kc", 233, 1, 0},
            {"Dph", nullptr, Cell::Amount, "KcDan", 251, 1, 0},
            {"Zbývá uhradit", nullptr, Cell::Remaining, "Kc", 271, 1, 0},
            {"Měna", nullptr, Cell::Text, "Mena", 273, 0, 0},
        },
        QStringLiteral("dd.MM.yyyy"), true, 185, true, true, {9, 10, 11}, 215, 12};
    return l;
}

const ListLayout &haulageLayout()
{
    static const ListLayout l{
        {
            {"Č.obj.zákazníka", nullptr, Cell::Text, "ObjZak", 5, 0, 0},
            {"Dat.nakládky", nullptr, Cell::Date, "Prijeti", 30, 0, 0},
            {"Dat.vykládky", nullptr, Cell::Date, "Termin", 48, 0, 0},
            {"Nakládka", nullptr, Cell::FirstLine, "Text1", 68, 0, 37},
            {"Vykládka", nullptr, Cell::FirstLine, "Text2", 107, 0, 37},
            {"Cena bez Dph", nullptr, Cell::Net, "Kc", 165, 1, 0},
            {"Cena s Dph", nullptr, Cell::Amount, "Kc", 186, 1, 0},
            {"Měna", nullptr, Cell::Text, "Mena", 188, 0, 8, true},
        },
        QStringLiteral("dd.MM.yyyy"), true, 275, false, false, {5, 6}, 147, 7};
    return l;
}

const ListLayout &cashDocumentLayout()
{
    static const ListLayout l{
        {
            {"Doklad", nullptr, Cell::Text, "Doklad", 5, 0, 0},
            {"Stav", nullptr, Cell::Cancelled, "Storno", 15, 0, 0},
            {"Datum", nullptr, Cell::Date, "Datum", 23, 0, 0},
            {"Účel platby", nullptr, Cell::Text, "Ucel", 39, 0, 33},
            {"Měna", nullptr, Cell::Text, "Mena", 73, 0, 0},
            {"Částka", nullptr, Cell::Amount, "Kc", 93, 1, 0},
            {"Daň", nullptr, Cell::Amount, "KcDan", 108, 1, 0},
            {"Faktura", nullptr, Cell::Text, "Faktura", 110, 0, 0},
            {"IČ", nullptr, Cell::Text, "ICO", 125, 0, 22},
            {"DIČ", nullptr, Cell::Text, "DIC", 148, 0, 17},
            {"Název firmy", nullptr, Cell::Text, "Nazev", 166, 0, 29},
        },
        QStringLiteral("dd.MM.yyyy"), true, 265, false, false, {}, 0, 0};
    return l;
}

// The description and the bank are cut before the next column and the page's edge.
const ListLayout &paymentOrderLayout()
{
    static const ListLayout l{
        {
            {"Popis platby", nullptr, Cell::Text, "Pozn", 5, 0, 62},
            {"Částka", nullptr, Cell::Amount, "Kc", 90, 1, 0},
            {"Dat.úhrady", nullptr, Cell::Date, "DNaKdy", 93, 0, 0},
            {"Placeno z účtu", nullptr, Cell::Account, "Ucet", 140, 1, 0},
            {"Banka", nullptr, Cell::Text, "Banka", 143, 0, 52},
        },
        QStringLiteral("dd.MM.yyyy"), true, 265, false, false, {}, 0, 0};
    return l;
}

const ListLayout &bankStatementLayout()
{
    static const ListLayout l{
        {
            {"Rok", nullptr, Cell::Text, "Rok", 5, 0, 0},
            {"Č.výpisu", nullptr, Cell::Text, "CVypisu", 14, 0, 0},
            {"Dat.výpisu", nullptr, Cell::Date, "DVypisu", 28, 0, 0},
            {"Č.účtu", nullptr, Cell::Text, "Ucet", 45, 0, 0},
            {"Zkrácený název", nullptr, Cell::Text, "Nazev", 78, 0, 25, true},
            {"Dat.s.zůst.", nullptr, Cell::Date, "DSZustatku", 105, 0, 0},
            {"Starý zůstatek", nullptr, Cell::Amount, "SZustatek", 140, 1, 0},
            {"Kredit", nullptr, Cell::Amount, "Kredit", 158, 1, 0},
            {"Debet", nullptr, Cell::Amount, "Debet", 175, 1, 0},
            {"Nový zůstatek", nullptr, Cell::Amount, "NZustatek", 195, 1, 0},
        },
        QStringLiteral("dd.MM.yyyy"), true, 265, false, false, {}, 0, 0};
    return l;
}

// The stock documents (receipts, issues, stocktakings) that the selection holds.
const ListLayout &stockMovementsLayout()
{
    static const ListLayout l{
        {
            {"Doklad", nullptr, Cell::Text, "Doklad", 5, 0, 14},
            {"Datum", nullptr, Cell::Date, "Datum", 20, 0, 0, false, true},
            {"P/V", nullptr, Cell::Text, "PV", 37, 0, 0, false, true},
            {"IČ", nullptr, Cell::Company, "ICO", 45, 0, 25, false, true},
            {"Faktura", nullptr, Cell::Text, "Faktura", 72, 0, 28, false, true},
            {"Celk.cena", nullptr, Cell::Amount, "Cena", 125, 1, 0, false, true},
            {"Poznámka", nullptr, Cell::Text, "Pozn", 128, 0, 67, false, true},
        },
        QStringLiteral("dd.MM.yyyy"), true, 275, false, false, {5}, 100, -1};
    return l;
}

// The stock of each item that the selection holds, its name and unit where the
// selection joins the price list.
const ListLayout &stockStateLayout()
{
    static const ListLayout l{
        {
            {"Kód", nullptr, Cell::Text, "Ident", 5, 0, 21},
            {"Název", nullptr, Cell::Text, "Nazev", 27, 0, 42, false, true},
            {"MJ", nullptr, Cell::Text, "MJ", 70, 0, 9, false, true},
            {"Zásoba [MJ]", nullptr, Cell::Quantity, "ZasobaMJ", 98, 1, 0, false, true},
            {"Zb.vydat [MJ]", nullptr, Cell::Quantity, "ZbyvaVydatMJ", 118, 1, 0, false, true},
            {"Prům.cena", nullptr, Cell::Price, "CenaPr", 137, 1, 0, false, true},
            {"Zásoba", nullptr, Cell::Amount, "ZasobaKC", 158, 1, 0, false, true},
            {"Dat.příjmu", nullptr, Cell::Date, "Prijem", 161, 0, 0, false, true},
            {"Dat.výdeje", nullptr, Cell::Date, "Vydej", 178, 0, 0, false, true},
        },
        QStringLiteral("dd.MM.yyyy"), true, 275, false, false, {6}, 120, -1};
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

QString firstLine(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    const QString t = v.toString();
    const int end = t.indexOf(QLatin1String("\r\n"));
    return end < 0 ? t : t.left(end);
}

Currency money(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? Currency() : v.ccur();
}

struct Total {
    Variant currency;
    QString key;
    std::vector<Currency> sums;
};

// A Null and an empty currency are one group, the empty currency.
QString currencyKey(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString().toLower();
}

void printFoot(frmTisk &f, const ListLayout &layout)
{
    if (!layout.landscape) {
        printPageFoot(f);
        return;
    }
    f.DrawLine(5, 190, 136, 190, 2);
    f.PrintText(QString::number(f.nPage + 1), 140, 0, 188, false, 0, false, 0, 2);
    f.DrawLine(143, 190, 280, 190, 2);
    f.PrintText(modMain::gMakerName, 5, 0, 191);
    f.PrintText(modMain::gWebName, 280, 0, 191, false, 0, false, 0, 1);
}

void printList(frmTisk &f, RowSource &rows, bool embedded, const ListLayout &layout, bool orders)
{
    std::vector<int> fields;
    for (const Column &c : layout.columns) {
        int field = -1;
        try {
            field = rows.field(QString::fromLatin1(c.field));
        } catch (const platform::VbError &e) {
            if (!c.optional || e.number() != 3265)
                throw;
        }
        fields.push_back(field);
    }
    auto shown = [&](size_t i) { return fields[i] >= 0; };
    // Totals of the summed columns that the selection holds.
    const bool gathers = !embedded && std::any_of(layout.totals.begin(), layout.totals.end(),
                                                  [&](int c) { return shown(size_t(c)); });
    const bool withTotals = gathers && f.mnuSoucty.Checked();
    auto fieldOf = [&](Cell cell, const char *name) {
        for (const Column &c : layout.columns)
            if (c.cell == cell)
                return rows.field(QString::fromLatin1(name));
        return -1;
    };
    const int advance = fieldOf(Cell::Remaining, "ZalohaKc"), paid = fieldOf(Cell::Remaining, "Zaplaceno");
    const int currency = fieldOf(Cell::Remaining, "Mena");
    std::optional<invoicePayments::DueRoundings> roundings;
    if (advance >= 0)
        roundings.emplace();
    const int vat = fieldOf(Cell::Net, "KcDan");
    const int prefix = fieldOf(Cell::Account, "PredUcet"), bank = fieldOf(Cell::Account, "KodB");
    const int mena = gathers && layout.currencyColumn >= 0 ? fields[size_t(layout.currencyColumn)] : -1;
    auto currencyOf = [&]() -> Variant { return mena < 0 ? Variant(QString()) : rows.value(mena); };
    const float ruleRight = layout.landscape ? 280 : 195;

    std::vector<Total> totals;
    auto findTotal = [&](const QString &key) -> Total * {
        for (Total &t : totals)
            if (t.key == key)
                return &t;
        return nullptr;
    };
    // The money of a summed cell; Null where a part of it is Null.
    auto value = [&](size_t i) -> Variant {
        if (!shown(i))
            return Variant::null();
        const Variant k = rows.value(fields[i]);
        switch (layout.columns[i].cell) {
        case Cell::Remaining: {
            const Variant a = rows.value(advance), p = rows.value(paid);
            if (!layout.nullAmountAsZero && (k.isNull() || a.isNull() || p.isNull()))
                return Variant::null();
            // What is left of what the printout asks.
            const Variant m = currency < 0 ? Variant::null() : rows.value(currency);
            const Currency r = Currency::fromDouble(roundings->rounding(
                money(k).toDouble(), money(a).toDouble(), m.isNull() || m.isEmpty() ? QString() : m.toString()));
            return Variant(money(k) - money(a) - money(p) + r);
        }
        case Cell::Net: {
            const Variant d = rows.value(vat);
            if (!layout.nullAmountAsZero && (k.isNull() || d.isNull()))
                return Variant::null();
            return Variant(money(k) - money(d));
        }
        default:
            if (layout.nullAmountAsZero && (k.isNull() || k.isEmpty()))
                return Variant(Currency());
            return k;
        }
    };

    bool firstPage = true;
    auto header = [&] {
        float y = 8;
        if (!firstPage || !embedded) {
            printPageTitle(f, layout.landscape ? 140 : 100);
        } else {
            y = f.nLineY + 5;
        }
        f.oDevice->font().Size = 8;
        for (size_t i = 0; i < layout.columns.size(); ++i) {
            const Column &c = layout.columns[i];
            if (shown(i))
                f.PrintText(tr(orders && c.orderCaption ? c.orderCaption : c.caption), c.x, 0, y, false,
                            c.captionCut ? c.limit : 0, false, 0, c.align);
        }
        f.DrawLine(5, y + 3.5f, ruleRight, y + 3.5f, 2);
        f.nLineY = y + 1;
        firstPage = false;
    };
    auto printTotals = [&] {
        const float rule = f.nLineY + 4;
        f.DrawLine(layout.totalsRuleX, rule, ruleRight, rule, 2);
        f.nLineY += 0.5f;
        underRule(f, rule);
        for (const Total &t : totals) {
            bool first = true;
            for (size_t i = 0; i < layout.totals.size(); ++i) {
                const Column &c = layout.columns[size_t(layout.totals[i])];
                if (!shown(size_t(layout.totals[i])))
                    continue;
                if (first)
                    f.PrintText(amount(t.sums[i]), c.x, -1, -1, false, 0, false, 0, 1);
                else
                    f.PrintText(amount(t.sums[i]), c.x, 0, f.nLineY, false, 0, false, 0, 1);
                first = false;
            }
            if (layout.currencyColumn >= 0)
                f.PrintText(t.currency, layout.columns[size_t(layout.currencyColumn)].x, 0, f.nLineY);
            else
                f.PrintText(tr("Celkem"), layout.totalsRuleX, 0, f.nLineY, true);
        }
    };

    header();
    if (rows.atEnd())
        return;
    for (;;) {
        bool firstCell = true;
        for (size_t i = 0; i < layout.columns.size(); ++i) {
            const Column &c = layout.columns[i];
            if (!shown(i))
                continue;
            Variant v;
            switch (c.cell) {
            case Cell::Text: v = rows.value(fields[i]); break;
            case Cell::Quantity: v = amount(rows.value(fields[i]), modMain::gQuantityFormat); break;
            case Cell::Price: v = amount(rows.value(fields[i]), modMain::gPriceFormat); break;
            case Cell::Date: v = dateText(rows.value(fields[i]), layout.datePattern); break;
            case Cell::Amount:
            case Cell::Remaining:
            case Cell::Net: v = amount(value(i)); break;
            case Cell::Company: v = companyId(rows.value(fields[i]), layout.translateBezIc); break;
            case Cell::FirstLine: v = firstLine(rows.value(fields[i])); break;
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
            if (firstCell)
                f.PrintText(v, c.x, -1, -1, false, c.limit, false, 0, c.align);
            else
                f.PrintText(v, c.x, 0, f.nLineY, false, c.limit, false, 0, c.align);
            firstCell = false;
        }
        if (gathers) {
            const Variant cur = currencyOf();
            const QString key = currencyKey(cur);
            Total *t = findTotal(key);
            if (!t) {
                totals.push_back({cur.isNull() ? Variant(QString()) : cur, key,
                                  std::vector<Currency>(layout.totals.size())});
                t = &totals.back();
            }
            for (size_t i = 0; i < layout.totals.size(); ++i)
                t->sums[i] += money(value(size_t(layout.totals[i])));
        }
        rows.MoveNext();
        const double lineHeight = f.oDevice->TextHeight(QString());
        bool endPage = false;
        // The last row is kept on the page of the totals.
        if (withTotals && rows.isLast()) {
            const size_t n = totals.size() + (findTotal(currencyKey(currencyOf())) ? 0 : 1);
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
        printFoot(f, layout);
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

void frmTisk::RenderInvoiceBook(reports::RowSource &rows)
{
    reports::printList(*this, rows, false, reports::invoiceBookLayout(), false);
}

void frmTisk::RenderHaulageStatement(reports::RowSource &rows)
{
    reports::printList(*this, rows, false, reports::haulageLayout(), false);
}

void frmTisk::RenderCashDocumentList(reports::RowSource &rows)
{
    reports::printList(*this, rows, false, reports::cashDocumentLayout(), false);
}

void frmTisk::RenderPaymentOrderList(reports::RowSource &rows)
{
    reports::printList(*this, rows, false, reports::paymentOrderLayout(), false);
}

void frmTisk::RenderBankStatementList(reports::RowSource &rows)
{
    reports::printList(*this, rows, false, reports::bankStatementLayout(), false);
}

void frmTisk::PrintReportStockMovements(reports::RowSource &rows)
{
    reports::printList(*this, rows, false, reports::stockMovementsLayout(), false);
}

void frmTisk::PrintReportStockState(reports::RowSource &rows)
{
    reports::printList(*this, rows, false, reports::stockStateLayout(), false);
}
