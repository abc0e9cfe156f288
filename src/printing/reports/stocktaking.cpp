// The outcome of a stocktaking: every stock item or only the counted ones with their
// physical and book state, then the framed summary and the signature lines.

#include "reports.h"

#include "printing/frmTisk.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"

using platform::Variant;

namespace reports {

namespace {

bool countedOnly(const frmTisk &f)
{
    return !f.cParam2.isNull() && !f.cParam2.isEmpty() && f.cParam2.toDouble() == 1;
}

QString stocktakingTitle(const frmTisk &f)
{
    return tr(countedOnly(f) ? "Inventura skladu - pouze inventarizované položky"
                             : "Inventura skladu - všechny položky skladu");
}

void printStocktakingHead(frmTisk &f)
{
    printing::DeviceFont &font = f.oDevice->font();
    font.Name = QStringLiteral("Arial CE");
    font.Size = 12;
    f.PrintText(stocktakingTitle(f), 5, 0, 0);
    font.Size = 8;
    const QString currency = QLatin1Char('[') + modMain::gHomeCurrency + QLatin1Char(']');
    const float y = f.nLineY + 10;
    f.PrintText(tr("Kód"), 5, 0, y);
    f.PrintText(tr("Název"), 20, 0, y);
    const std::pair<const char *, bool> right[] = {{"Fyz.stav [mj]", false}, {"Úč.stav [mj]", false},
                                                   {"Inv.rozdíl [mj]", false}, {"Fyz.stav", true},
                                                   {"Úč.stav", true},          {"Inv.rozdíl", true},
                                                   {"Cena/MJ", true}};
    float x = 81;
    for (const auto &[caption, withCurrency] : right) {
        f.PrintText(tr(caption) + (withCurrency ? currency : QString()), x, 0, y, false, 0, false, 0, 1);
        x += 19;
    }
    f.DrawLine(5, y + 3.5f, 195, y + 3.5f, 2);
    f.nLineY += 0.5f;
    underRule(f, y + 3.5f);
}

double number(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? 0 : v.cdbl();
}

} // namespace

void RenderStocktakingReport(frmTisk &f)
{
    f.oDevice->font().Name = QStringLiteral("Arial CE");
    f.oDevice->font().Size = 12;
    const bool counted = countedOnly(f);
    auto &db = *modMain::gDatabase;
    // Items without a stocktaking row stand with their stock on both sides.
    auto items = db.OpenRecordset(
        counted ? QStringLiteral("Select i.Ident, i.ZasobaMJ, i.InvRozdilMJ, i.ZasobaKC, i.InvRozdilKC, i.Cena, c.Nazev "
                                 "From M_Inventura i Left Outer Join M_Cenik c On i.Ident = c.Ident "
                                 "Where i.InvRozdilMJ <> 0 Order By i.Ident")
                : QStringLiteral("Select s.Ident, IIf(i.Ident Is Null, s.ZasobaMJ, i.ZasobaMJ) As ZasobaMJ, "
                                 "IIf(i.Ident Is Null, 0, i.InvRozdilMJ) As InvRozdilMJ, "
                                 "IIf(i.Ident Is Null, s.ZasobaKC, i.ZasobaKC) As ZasobaKC, "
                                 "IIf(i.Ident Is Null, 0, i.InvRozdilKC) As InvRozdilKC, "
                                 "IIf(i.Ident Is Null, s.CenaPr, i.Cena) As Cena, c.Nazev "
                                 "From (M_SkladA s Left Outer Join M_Inventura i On s.Ident = i.Ident) "
                                 "Left Outer Join M_Cenik c On s.Ident = c.Ident Order By s.Ident"),
        platform::db::dbOpenSnapshot);
    auto sums = db.OpenRecordset(
        QStringLiteral("Select Sum(ZasobaKC) As P, Sum(ZasobaKC - InvRozdilKC) As B, "
                       "Sum(IIf(InvRozdilKC > 0, InvRozdilKC, 0)) As S, Sum(IIf(InvRozdilKC < 0, InvRozdilKC, 0)) As L, "
                       "Sum(InvRozdilKC) As N From M_Inventura") +
            (counted ? QStringLiteral(" Where InvRozdilMJ <> 0") : QString()),
        platform::db::dbOpenSnapshot);
    double rest = 0;
    if (!counted) {
        auto r = db.OpenRecordset(QStringLiteral("Select Sum(s.ZasobaKC) From M_SkladA s Left Outer Join M_Inventura i "
                                                 "On s.Ident = i.Ident Where i.Ident Is Null"),
                                  platform::db::dbOpenSnapshot);
        rest = r->EOF() ? 0 : number((*r)[0]);
    }
    auto sum = [&](const char *name) { return sums->EOF() ? 0 : number((*sums)[QString::fromLatin1(name)]); };

    printStocktakingHead(f);
    const QString &qty = modMain::gQuantityFormat, &price = modMain::gPriceFormat;
    auto value = [](const Variant &v, const QString &pattern) { return amount(v, pattern); };
    auto right = [&](const QString &t, float x) { f.PrintText(t, x, 0, f.nLineY, false, 0, false, 0, 1); };
    while (!items->EOF()) {
        const Variant mj = (*items)[1], diffMj = (*items)[2], kc = (*items)[3], diffKc = (*items)[4];
        f.PrintText((*items)[0], 5, -1, -1);
        const Variant name = (*items)[6];
        f.PrintText(f.FitTextToWidth(name.isNull() ? QString() : name.toString(), 45), 20, 0, f.nLineY);
        right(value(mj, qty), 81);
        right(mj.isNull() || diffMj.isNull() ? QString() : value(Variant(mj.cdbl() - diffMj.cdbl()), qty), 100);
        right(value(diffMj, qty), 119);
        right(value(kc, price), 138);
        right(kc.isNull() || diffKc.isNull() ? QString() : value(Variant(kc.cdbl() - diffKc.cdbl()), price), 157);
        right(value(diffKc, price), 176);
        right(value((*items)[5], price), 195);
        items->MoveNext();
        if (!items->EOF() && f.oDevice->CurrentY() > 265)
            FinishStocktakingPage(f, true);
    }
    if (f.oDevice->CurrentY() > 220)
        FinishStocktakingPage(f, true);

    f.oDevice->font().Size = 9;
    // The amounts are in the home currency, whatever its code.
    auto money = [&](double v) {
        return f.FormatAmount(Variant(v), price, true) + QLatin1Char(' ') + modMain::gHomeCurrency;
    };
    f.PrintText(tr("Fyzický stav"), 150, 15, -1);
    right(money(sum("P") + rest), 193);
    f.PrintText(tr("Účetní stav"), 150, -1, -1);
    right(money(sum("B") + rest), 193);
    const float y = lineFoot(f);
    f.DrawLine(148, y + 5, 195, y + 19, 2, true);
    f.PrintText(tr("Přebytek:"), 150, 10, -1);
    right(money(sum("S")), 193);
    f.PrintText(tr("Škoda:"), 150, -1, -1);
    right(money(sum("L")), 193);
    f.PrintText(tr("Celkem:"), 150, -1, -1);
    right(money(sum("N")), 193);
    f.PrintText(tr("Inventuru provedl:") + QLatin1Char(' ') + QString(83, QLatin1Char('.')), 5, 10, -1);
    f.PrintText(tr("Dne:") + QLatin1Char(' ') + QString(41, QLatin1Char('.')), 5, 8, -1);
    FinishStocktakingPage(f, false);
}

void FinishStocktakingPage(frmTisk &f, bool bNextPage)
{
    printPageFoot(f);
    if (!bNextPage)
        return;
    f.NextPage();
    f.nLineY = 0;
    printStocktakingHead(f);
}

} // namespace reports
