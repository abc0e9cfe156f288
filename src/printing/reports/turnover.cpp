// The turnover of one kind of document over a period, by currency and organisation,
// with the average payment delay of invoices and, in the detailed variant, each
// organisation's documents. The documents of the run are read once and grouped here.

#include "reports.h"

#include "rules/invoicePayments.h"

#include "printing/frmTisk.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

using platform::Currency;
using platform::Variant;

namespace reports {

namespace {

struct TurnoverSource {
    const char *code;
    const char *table;
    const char *condition;
    const char *dateColumn;
    const char *numberColumn;
    const char *emptyTitle;
    bool invoices;
};

const TurnoverSource *turnoverSource(const Variant &code)
{
    static const TurnoverSource sources[] = {
        {"V", "F_VyfA", "Smer = 'V' And Nz(DruhFa, '') <> 'Z' And Nz(DruhFa, '') <> 'D'", "DVystav", "Faktura",
         "Rozbor fakturace", true},
        {"P", "F_VyfA", "Smer = 'P' And Nz(DruhFa, '') <> 'Z' And Nz(DruhFa, '') <> 'D'", "DVystav", "Faktura",
         "Rozbor fakturace", true},
        {"O", "F_ObjA", "Strana = 1", "Prijeti", "Obj", "Rozbor objednávek", false},
        {"Z", "F_ObjA", "Strana = 0", "Prijeti", "Obj", "Rozbor zakázek", false},
    };
    const QString c = code.isString() ? code.toString() : QString();
    for (const TurnoverSource &s : sources)
        if (c == QLatin1String(s.code))
            return &s;
    return nullptr;
}

Currency money(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? Currency() : v.ccur();
}

struct Organisation {
    size_t begin, end;
    Currency kc, net;
    Variant delay;  // Null when no invoice qualifies
};

struct CurrencySection {
    Variant mena;
    std::vector<Organisation> organisations;
    Currency kc, net;
};

struct TurnoverFields {
    int mena, ico, nazev, kc, kcDan, zaloha = -1, zaplaceno = -1, dsplat = -1, duhraz = -1;
};

// The average days from due date to last payment (today when unpaid) over the open
// invoices paid late or not at all.
Variant averageDelay(const RowTable &t, const TurnoverFields &c, size_t begin, size_t end, double today,
                     const invoicePayments::DueRoundings &roundings)
{
    double days = 0;
    int n = 0;
    for (size_t i = begin; i < end; ++i) {
        const auto &r = t.rows[i];
        const Variant &kc = r[size_t(c.kc)], &zal = r[size_t(c.zaloha)], &zap = r[size_t(c.zaplaceno)];
        const Variant &due = r[size_t(c.dsplat)], &paid = r[size_t(c.duhraz)];
        if (kc.isNull() || zal.isNull() || zap.isNull() || due.isNull())
            continue;
        // Open: something is left of what the printout asks.
        const auto left = roundings.amountDue(kc, zal, zap, r[size_t(c.mena)]);
        if (!left || !(*left > Currency()))
            continue;
        const double d = due.cdate();
        if (!paid.isNull() && !(d < paid.cdate()))
            continue;
        days += (paid.isNull() ? today : paid.cdate()) - d;
        ++n;
    }
    return n ? Variant(days / n) : Variant::null();
}

std::vector<CurrencySection> groupTurnover(const RowTable &t, const TurnoverFields &c, bool invoices)
{
    const invoicePayments::DueRoundings roundings;
    const double today = platform::oleDateFromDate(platform::appClock().today());
    std::vector<CurrencySection> out;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const auto &r = t.rows[i];
        if (out.empty() || !sameKey(out.back().mena, r[size_t(c.mena)]))
            out.push_back({r[size_t(c.mena)], {}, {}, {}});
        CurrencySection &s = out.back();
        if (s.organisations.empty() || !sameKey(t.rows[s.organisations.back().begin][size_t(c.ico)], r[size_t(c.ico)]) ||
            !sameKey(t.rows[s.organisations.back().begin][size_t(c.nazev)], r[size_t(c.nazev)]))
            s.organisations.push_back({i, i, {}, {}, Variant::null()});
        Organisation &o = s.organisations.back();
        o.end = i + 1;
        const Variant &kc = r[size_t(c.kc)], &dan = r[size_t(c.kcDan)];
        o.kc += money(kc);
        s.kc += money(kc);
        if (!kc.isNull() && !dan.isNull()) {
            o.net += kc.ccur() - dan.ccur();
            s.net += kc.ccur() - dan.ccur();
        }
    }
    if (invoices)
        for (CurrencySection &s : out)
            for (Organisation &o : s.organisations)
                o.delay = averageDelay(t, c, o.begin, o.end, today, roundings);
    return out;
}

void printTurnoverHeader(frmTisk &f, bool firstPage)
{
    printPageTitle(f);
    f.oDevice->font().Size = 10;
    f.PrintText(tr("IČ"), 5, 0, 8);
    f.PrintText(tr("Název firmy"), 35, 0, 8, false, firstPage ? 30 : 0);
    if (turnoverSource(f.cParam4)->invoices)
        f.PrintText(tr("Prům.platební doba(dny)"), 130, 0, 8, false, 0, false, 0, 1);
    f.PrintText(tr("Částka s DPH"), 160, 0, 8, false, 0, false, 0, 1);
    f.PrintText(tr("Částka bez DPH"), 195, 0, 8, false, 0, false, 0, 1);
    f.DrawLine(5, 12, 195, 12, 2);
    f.nLineY = 9;
}

} // namespace

QString periodBound(const Variant &value)
{
    QDate d;
    if (value.isDate())
        d = value.toDate();
    else
        d = modMain::ParseDateDMY(value.isNull() || value.isEmpty() ? QString() : value.toString());
    return modMain::ToSqlLiteral(Variant(d.toString(QStringLiteral("yyyyMMdd"))));
}

QString periodCondition(const QString &column, const Variant &from, const Variant &to)
{
    const QString day = QStringLiteral("format(") + column + QStringLiteral(", \"yyyymmdd\")");
    return day + QStringLiteral(" >= ") + periodBound(from) + QStringLiteral(" And ") + day + QStringLiteral(" <= ") +
           periodBound(to);
}

bool RenderTurnoverReport(frmTisk &f)
{
    const TurnoverSource *src = turnoverSource(f.cParam4);
    RowTable table;
    if (src) {
        const QString sql = QStringLiteral("Select * From ") + QLatin1String(src->table) + QStringLiteral(" Where ") +
                            QLatin1String(src->condition) + QStringLiteral(" And ") +
                            periodCondition(QLatin1String(src->dateColumn), f.cParam1, f.cParam2) +
                            QStringLiteral(" Order By Mena, ICO, Nazev, ") + QLatin1String(src->numberColumn);
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        table = RowTable::read(*rs);
    }
    if (table.rows.empty()) {
        platform::messages().msgBox(tr("Žádný záznam"), platform::vbInformation | platform::vbOKOnly,
                                    tr(src ? src->emptyTitle : "Rozbor fakturace"));
        return true;
    }
    TableRows names(table);
    TurnoverFields c{names.field(QStringLiteral("Mena")), names.field(QStringLiteral("ICO")),
                     names.field(QStringLiteral("Nazev")), names.field(QStringLiteral("Kc")),
                     names.field(QStringLiteral("KcDan"))};
    if (src->invoices) {
        c.zaloha = names.field(QStringLiteral("ZalohaKc"));
        c.zaplaceno = names.field(QStringLiteral("Zaplaceno"));
        c.dsplat = names.field(QStringLiteral("DSplat"));
        c.duhraz = names.field(QStringLiteral("DUhraz"));
    }
    const std::vector<CurrencySection> sections = groupTurnover(table, c, src->invoices);
    const bool detail = !f.cParam3.isNull() && !f.cParam3.isEmpty() && f.cParam3.toBool();

    printTurnoverHeader(f, true);
    for (size_t si = 0; si < sections.size(); ++si) {
        const CurrencySection &s = sections[si];
        printCurrencyHeading(f, s.mena);
        for (size_t oi = 0; oi < s.organisations.size(); ++oi) {
            const Organisation &o = s.organisations[oi];
            const auto &first = table.rows[o.begin];
            f.PrintText(companyId(first[size_t(c.ico)]), 5, -1, -1, detail);
            f.PrintText(first[size_t(c.nazev)], 35, 0, f.nLineY, detail, 85);
            f.PrintText(amount(o.kc), 160, 0, f.nLineY, detail, 0, false, 0, 1);
            f.PrintText(amount(o.net), 195, 0, f.nLineY, detail, 0, false, 0, 1);
            if (src->invoices)
                f.PrintText(o.delay, 130, 0, f.nLineY, detail, 0, false, 0, 1);
            if (detail) {
                TableRows rows(table, o.begin, o.end);
                if (src->invoices)
                    f.PrintReportInvoiceList(rows, true);
                else
                    f.PrintReportOrderList(rows, true);
                f.oDevice->font().Size = 10;
                f.oDevice->font().Bold = false;
                f.nLineY += 5;
            }
            if (oi + 1 < s.organisations.size() && f.oDevice->CurrentY() > 260)
                TurnoverPageBreak(f, true);
        }
        const float y = lineFoot(f);
        f.DrawLine(85, y, 195, y, 2);
        f.PrintText(tr("Celkem za firmy v") + QLatin1Char(' ') + (s.mena.isNull() ? QString() : s.mena.toString()), 85,
                    5, -1, true);
        f.PrintText(amount(s.kc), 160, 0, f.nLineY, true, 0, false, 0, 1);
        f.PrintText(amount(s.net), 195, 0, f.nLineY, true, 0, false, 0, 1);
        f.PrintText(QString(), 0, -1, -1);
        if (si + 1 == sections.size())
            TurnoverPageBreak(f, false);
        else if (f.oDevice->CurrentY() > 265)
            TurnoverPageBreak(f, true);
    }
    return false;
}

void TurnoverPageBreak(frmTisk &f, bool bContinue)
{
    f.oDevice->font().Size = 10;
    printPageFoot(f);
    if (!bContinue)
        return;
    f.NextPage();
    printTurnoverHeader(f, false);
}

} // namespace reports
