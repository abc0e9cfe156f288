// The statement of reverse-charge invoices of a period, issued or received: grouped by
// currency and reverse-charge code, one row per invoice with its base and extent, and
// each group's total. The invoices are read once and grouped here, so an invoice
// without a currency or code is listed in its group as well.

#include "reports.h"

#include "printing/frmTisk.h"

#include "rules/documentRecord.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <map>

using platform::Currency;
using platform::Variant;

namespace reports {

namespace {

struct ChargeGroup {
    Variant mena, code;
    size_t begin, end;
    Currency sum;
    bool codeFour() const { return !code.isNull() && !code.isEmpty() && code.toDouble() == 4; }
};

bool issued(const frmTisk &f)
{
    return f.cParam3.isString() && f.cParam3.toString() == QLatin1String("V");
}

QString text(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

// The group's caption line at the rows' positions and its rule; the line stays on it.
void printGroupCaptions(frmTisk &f, bool codeFour, float y)
{
    f.oDevice->font().Size = 8;
    f.PrintText(tr(issued(f) ? "DIČ odběratele" : "DIČ poskytovatele"), 5, 0, y);
    f.PrintText(tr("Název firmy"), 30, 0, f.nLineY);
    f.PrintText(tr("DUZP"), 120, 0, f.nLineY);
    f.PrintText(tr("Základ daně"), 170, 0, f.nLineY, false, 0, false, 0, 1);
    if (!codeFour)
        f.PrintText(tr("Rozsah plnění"), 195, 0, f.nLineY, false, 0, false, 0, 1);
    f.DrawLine(5, f.nLineY + 4, 195, f.nLineY + 4, 2);
}

} // namespace

void FinishReverseChargePage(frmTisk &f, bool bNextPage, std::optional<bool> continuingCodeFour)
{
    f.oDevice->font().Bold = false;
    printPageFoot(f);
    if (!bNextPage)
        return;
    f.NextPage();
    printPageTitle(f);
    f.DrawLine(5, 12, 195, 12, 2);
    f.nLineY = 8;
    // Rows that go on under their group's captions; a new group brings its own.
    if (continuingCodeFour)
        printGroupCaptions(f, *continuingCodeFour, 8);
}

quint8 RenderReverseChargeReport(frmTisk &f)
{
    const QString where =
        QStringLiteral(" From F_VyfA a Where a.PDP = True And a.Smer = ") + modMain::ToSqlLiteral(f.cParam3) +
        QStringLiteral(" And Nz(a.DruhFa, '') <> 'Z' And Nz(a.DruhFa, '') <> 'D' And ") +
        periodCondition(QStringLiteral("a.DVystav"), f.cParam1, f.cParam2);
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("Select a.Inter, a.DIC, a.Nazev, a.DDan, a.Kc, a.KodPDP, a.Mena") + where +
            QStringLiteral(" Order By a.Mena, a.KodPDP, a.Nazev, a.DIC"),
        platform::db::dbOpenSnapshot);
    const RowTable t = RowTable::read(*rs);
    rs.reset();
    if (t.rows.empty()) {
        platform::messages().msgBox(tr("Žádný záznam"), platform::vbInformation | platform::vbOKOnly,
                                    tr("Výkaz přenesení daňové povinnosti"));
        return 1;
    }
    enum { Inter, Dic, Nazev, DDan, Kc, Kod, Mena };
    std::vector<ChargeGroup> groups;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const auto &r = t.rows[i];
        if (groups.empty() || !sameKey(groups.back().mena, r[Mena]) || !sameKey(groups.back().code, r[Kod]))
            groups.push_back({r[Mena], r[Kod], i, i, Currency()});
        groups.back().end = i + 1;
        if (!r[Kc].isNull())
            groups.back().sum += r[Kc].ccur();
    }
    // The extent of every listed invoice: the quantity of its lines.
    std::map<qint64, Variant> extent;
    {
        auto lines = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select b.Inter, Sum(b.Mnozstvi) As Rozsah From F_VyfB b Where b.Inter In (Select a.Inter") +
                where + QStringLiteral(") Group By b.Inter"),
            platform::db::dbOpenSnapshot);
        for (; !lines->EOF(); lines->MoveNext())
            extent[(*lines)[0].toInt64()] = (*lines)[1];
    }
    QString ownDic;
    {
        auto firm = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select Dic From F_Majitel") + documentRecord::firmProfile(Variant(modMain::gDocLanguage), QStringLiteral("1")),
            platform::db::dbOpenSnapshot);
        if (!firm->EOF())
            ownDic = text((*firm)[0]);
    }

    printPageTitle(f);
    f.PrintText(tr(issued(f) ? "DIČ dodavatele:" : "DIČ příjemce:") + QStringLiteral("  ") + ownDic, 100, 0, 6, false, 0,
                false, 0, 2);
    f.DrawLine(5, 12, 195, 12, 2);
    f.nLineY = 8;
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        const ChargeGroup &g = groups[gi];
        // Heading, captions and first row stay together.
        f.oDevice->font().Size = 8;
        if (gi > 0 && f.nLineY + 15 + float(f.oDevice->TextHeight(QString())) > 265)
            FinishReverseChargePage(f, true);
        f.oDevice->font().Size = 10;
        f.PrintText(tr("Měna:") + QLatin1Char(' ') + text(g.mena), 5, 5, -1, true);
        f.PrintText(tr("Kód plnění:") + QLatin1Char(' ') + text(g.code), 30, 0, f.nLineY, true);
        printGroupCaptions(f, g.codeFour(), f.nLineY + 5);
        for (size_t i = g.begin; i < g.end; ++i) {
            const auto &r = t.rows[i];
            f.PrintText(r[Dic], 5, 5, -1);
            f.PrintText(r[Nazev], 30, 0, f.nLineY, false, 88);
            f.PrintText(dateText(r[DDan], QStringLiteral("d.M.yyyy")), 120, 0, f.nLineY);
            f.PrintText(amount(r[Kc]), 170, 0, f.nLineY, false, 0, false, 0, 1);
            if (!g.codeFour()) {
                const auto e = extent.find(r[Inter].toInt64());
                if (e != extent.end())
                    f.PrintText(amount(e->second, modMain::gQuantityFormat), 195, 0, f.nLineY, false, 0, false, 0, 1);
            }
            if (i + 1 < g.end && f.oDevice->CurrentY() > 265)
                FinishReverseChargePage(f, true, g.codeFour());
        }
        const float y = lineFoot(f);
        f.DrawLine(120, y, 195, y, 2);
        f.oDevice->font().Size = 10;
        f.PrintText(tr("Celkem v") + QLatin1Char(' ') + text(g.mena), 120, 5, -1, true);
        f.PrintText(amount(g.sum), 170, 0, f.nLineY, true, 0, false, 0, 1);
        f.PrintText(QString(), 0, -1, -1);
        if (gi + 1 == groups.size())
            FinishReverseChargePage(f, false);
        else if (f.oDevice->CurrentY() > 265)
            FinishReverseChargePage(f, true);
    }
    return 0;
}

} // namespace reports
