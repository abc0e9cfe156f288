#include "invoicehelpers.h"
#include "invoicerender.h"

#include "common/modMain_state.h"
#include "platform/core/vbformat.h"
#include "printing/frmTisk.h"

#include <algorithm>
#include <cmath>

using platform::Variant;

namespace invoiceprint {

namespace {

QString amount(frmTisk &f, double v)
{
    return f.FormatAmount(Variant(v), QStringLiteral("#0.00"), true);
}

QString ratePercent(double rate)
{
    return platform::vbFormat(Variant(rate), QStringLiteral("0")) + QLatin1Char('%');
}

// A right-aligned text `step` mm below the cursor (0: on its line).
void right(frmTisk &f, const QString &text, float x, float step, bool bold = false)
{
    f.PrintText(text, x, step, -1, bold, 0, false, 0, 1);
}

double converted(InvoiceRender &r, double x)
{
    if (r.f.nSubKind == 1)
        return x;
    return modMain::RoundNumber(x / unitRate(*r.oRateRow), 2, 0);
}

void separator(frmTisk &f)
{
    if (f.nLineY > 64) {
        f.nLineY += 4;
        f.DrawLine(5, f.nLineY, 195, f.nLineY, 2, false, false, 0);
    }
}

} // namespace

void printDeliveryNoteEnd(InvoiceRender &r)
{
    frmTisk &f = r.f;
    if (!r.bFreshBody && f.nPageBottom - f.nStampHeight < f.nLineY) {
        r.bSummaryPending = true;
        return;
    }
    if (!f.mnuRazitko.Checked())
        return;
    if (!f.oStamp.isNull())
        f.DrawPicture(f.oStamp, 190 - f.nStampWidth, f.nLineY + 15, f.nStampWidth, f.nStampHeight, f.cStampFile);
    f.nLineY += f.nStampHeight;
}

void printVatRecap(InvoiceRender &r)
{
    frmTisk &f = r.f;
    platform::db::Recordset &head = *r.oHead;
    const bool paymentDocument = f.nDocumentKind == printPaymentTaxDocument;
    const float limit = f.nPageBottom - (paymentDocument ? 75 : 54);
    const float needed = 5 * float(r.aVatRecap.size()) + (f.nSubKind == 2 ? 5 : 0);
    if (!r.bFreshBody && f.nLineY > limit - (f.nStampHeight - 14) - needed) {
        r.bSummaryPending = true;
        return;
    }
    printing::DeviceFont &font = f.oDevice->font();
    font.Size = 9;
    separator(f);
    const bool twoCurrencies = f.cCurrency != f.cHomeCurrency;
    if (!twoCurrencies) {
        right(f, printText("Sazba daně"), 112, 4);
        right(f, printText("Základ daně"), 141, 0);
        right(f, printText("Daň"), 162, 0);
        right(f, printText("Cena s daní"), 195, 0);
        f.nLineY += 4;
        f.DrawLine(96, f.nLineY, 195, f.nLineY, 2, false, false, 2);
        f.nLineY -= 3;
        for (const VatRecapEntry &e : r.aVatRecap) {
            right(f, ratePercent(e[0]), 112, 4);
            right(f, amount(f, e[1]), 141, 0);
            right(f, amount(f, e[2]), 162, 0);
            right(f, amount(f, e[1] + e[2]), 195, 0);
        }
    } else {
        const bool home = f.mnuRozpis.Checked();
        const QString homeMark = QStringLiteral(" [") + f.cHomeCurrency + QLatin1Char(']');
        const QString printMark = QStringLiteral(" [") + f.cCurrency.trimmed() + QLatin1Char(']');
        right(f, printText("Sazba daně"), home ? 28 : 112, 6);
        if (home) {
            right(f, printText("Základ daně") + homeMark, 57, 0);
            right(f, printText("Daň") + homeMark, 79, 0);
            right(f, printText("Cena s daní") + homeMark, 112, 0);
        }
        right(f, printText("Základ daně") + printMark, 141, 0);
        right(f, printText("Daň") + printMark, 162, 0);
        right(f, printText("Cena s daní") + printMark, 195, 0);
        f.nLineY += 4;
        f.DrawLine(12, f.nLineY, 195, f.nLineY, 2, false, false, 2);
        f.nLineY -= 3;
        for (const VatRecapEntry &e : r.aVatRecap) {
            right(f, ratePercent(e[0]), home ? 28 : 112, 4);
            if (home) {
                right(f, amount(f, e[1]), 57, 0);
                right(f, amount(f, e[2]), 79, 0);
                right(f, amount(f, e[1] + e[2]), 112, 0);
            }
            right(f, amount(f, e[3]), 141, 0);
            right(f, amount(f, e[4]), 162, 0);
            right(f, amount(f, e[3] + e[4]), 195, 0);
        }
    }

    f.nLineY += 4;
    const double advance = head["ZalohaKc"].toDouble();
    const bool hasAdvance = advance > 0;
    const QString totalLabel = f.nDocumentKind == printOfferSheet ? printText("Celkem") : printText("K úhradě celkem");
    float ruleX = 12;
    const int base = twoCurrencies ? 3 : 1;
    if (!twoCurrencies) {
        if (paymentDocument) {
            ruleX = 96;
        } else {
            font.Bold = true;
            ruleX = f.RightAlignedX(totalLabel, 112);
            font.Bold = false;
            if (hasAdvance)
                ruleX = std::min(ruleX, f.RightAlignedX(textOf(head["Zaloha"]), 112));
        }
    }
    r.nBaseTotal = r.nVatTotal = r.nGrossTotal = 0;
    for (const VatRecapEntry &e : r.aVatRecap) {
        r.nBaseTotal += e[base];
        r.nVatTotal += e[base + 1];
        r.nGrossTotal += e[base] + e[base + 1];
    }
    f.DrawLine(ruleX, f.nLineY, 195, f.nLineY, 2, false, false, 0);

    const bool bold = advance == 0;
    const bool plainTotal = hasAdvance || paymentDocument || f.nDocumentKind == printOfferSheet;
    right(f, plainTotal ? printText("Celkem") : printText("K úhradě celkem"), 112, 1, bold);
    right(f, amount(f, r.nBaseTotal), 141, 0, bold);
    right(f, amount(f, r.nVatTotal), 162, 0, bold);
    right(f, amount(f, r.nGrossTotal), 195, 0, bold);
    r.nAmountDue = r.nGrossTotal;
    r.nTotalBeforeAdvance = r.nAmountDue;
    if (!hasAdvance)
        return;

    const double advanceBase = converted(r, head["ZalohaZD"].toDouble());
    const double advanceVat = converted(r, head["ZalohaD"].toDouble());
    const double advanceGross = converted(r, advance);
    const bool split = head["ZalohaZD"].toDouble() > 0 || isTrue(head["RozpisDPH"]);
    right(f, textOf(head["Zaloha"]), 112, 4);
    if (split) {
        right(f, amount(f, advanceBase), 141, 0);
        right(f, amount(f, advanceVat), 162, 0);
    }
    right(f, amount(f, advanceGross), 195, 0);
    r.nAmountDue -= advanceGross;
    f.DrawLine(ruleX, f.nLineY + 4, 195, f.nLineY + 4, 2, false, false, 0);
    right(f, printText("K úhradě celkem"), 112, 5, true);
    if (split) {
        right(f, amount(f, r.nBaseTotal - advanceBase), 141, 0, true);
        right(f, amount(f, r.nVatTotal - advanceVat), 162, 0, true);
    }
    right(f, amount(f, r.nGrossTotal - advanceGross), 195, 0, true);
}

namespace {

struct ReverseChargeLayout {
    float rateHeadX, step;
    struct Head { const char *text; char mark; float x; };
    std::vector<Head> heads;
    float lineX, labelX, rateX;
    std::vector<std::pair<int, float>> amounts;
};

ReverseChargeLayout reverseChargeLayout(bool sameCurrency, bool received, bool home)
{
    if (sameCurrency && received)
        return {145, 4, {{"Základ daně", 0, 175}, {"Daň", 0, 195}}, 90, 130, 145, {{1, 175}, {2, 195}}};
    if (sameCurrency)
        return {165, 4, {{"Základ daně", 0, 195}}, 110, 150, 165, {{1, 195}}};
    if (received && home)
        return {95, 6,
                {{"Základ daně", 'H', 125}, {"Daň", 'H', 145}, {"Základ daně", 'D', 175}, {"Daň", 'D', 195}},
                40, 80, 95, {{1, 125}, {2, 145}, {3, 175}, {4, 195}}};
    if (received)
        return {145, 6, {{"Základ daně", 'D', 175}, {"Daň", 'D', 195}}, 90, 130, 145, {{3, 175}, {4, 195}}};
    if (home)
        return {135, 6, {{"Základ daně", 'H', 165}, {"Základ daně", 'D', 195}}, 80, 120, 135, {{1, 165}, {3, 195}}};
    return {165, 6, {{"Základ daně", 'D', 195}}, 110, 150, 165, {{3, 195}}};
}

} // namespace

void printSummaryWithoutVat(InvoiceRender &r)
{
    frmTisk &f = r.f;
    platform::db::Recordset &head = *r.oHead;
    const bool reverseCharge = isTrue(head["PDP"]);
    const bool received = textOf(head["Smer"]) == QLatin1String("P");
    const ReverseChargeLayout layout =
        reverseChargeLayout(f.cHomeCurrency == f.cCurrency, received, f.mnuRozpis.Checked());
    const float rows = float(r.aVatRecap.size());

    // Both room tests come before anything is drawn, so the reverse-charge table is
    // never printed on a page that then defers the total.
    float y = f.nLineY;
    if (reverseCharge) {
        const float bottom = f.nPageBottom - (f.nDocumentKind == printPaymentTaxDocument ? 75 : 54);
        if (!r.bFreshBody && y > bottom - (f.nStampHeight - 14) - 5 * rows) {
            r.bSummaryPending = true;
            return;
        }
        if (y > 64)
            y += 4;
        y += layout.step + 4 - 3 + 4 * rows + 4;
    }
    const float room = f.nPageBottom - (reverseCharge ? 46 : 52) - (f.nStampHeight - 14);
    if (!r.bFreshBody && y > room) {
        r.bSummaryPending = true;
        return;
    }

    printing::DeviceFont &font = f.oDevice->font();
    if (reverseCharge) {
        font.Size = 9;
        separator(f);
        const QString homeMark = QStringLiteral(" [") + f.cHomeCurrency + QLatin1Char(']');
        const QString printMark = QStringLiteral(" [") + f.cCurrency.trimmed() + QLatin1Char(']');
        right(f, printText("Sazba daně"), layout.rateHeadX, layout.step);
        for (const auto &h : layout.heads)
            right(f, printText(h.text) + (h.mark == 'H' ? homeMark : h.mark == 'D' ? printMark : QString()), h.x, 0);
        f.nLineY += 4;
        f.DrawLine(layout.lineX, f.nLineY, 195, f.nLineY, 2, false, false, 2);
        f.nLineY -= 3;
        for (const VatRecapEntry &e : r.aVatRecap) {
            right(f, printText("Přen.daňové povinnosti"), layout.labelX, 4);
            right(f, ratePercent(e[0]), layout.rateX, 0);
            for (const auto &[column, x] : layout.amounts)
                right(f, amount(f, e[size_t(column)]), x, 0);
        }
        f.nLineY += 4;
    }

    if (!(reverseCharge && received))
        separator(f);
    font.Size = 10;
    const QString currency = QLatin1Char(' ') + f.cCurrency.trimmed();
    r.nTotalBeforeAdvance = r.nAmountDue;
    right(f, printText("Celkem"), 162, 5, true);
    right(f, amount(f, r.nAmountDue) + currency, 193, 0, true);
    font.Bold = false;
    if (head["ZalohaKc"].toDouble() > 0) {
        right(f, textOf(head["Zaloha"]), 162, 5);
        const double advance = converted(r, head["ZalohaKc"].toDouble());
        right(f, amount(f, advance) + currency, 193, 0);
        r.nAmountDue -= advance;
    }
}

QString accountingRateFormat(double rate, bool singlePrecision)
{
    QString fraction;
    if (singlePrecision) {
        const float r = float(rate);
        fraction = modMain::InvariantNumberText(double(r - std::floor(r)), true);
    } else {
        fraction = modMain::InvariantNumberText(rate - std::floor(rate), false);
    }
    return (QLatin1Char(' ') + fraction).size() > 4 ? QStringLiteral("#0.000000") : QStringLiteral("#0.00");
}

void printTotals(InvoiceRender &r)
{
    frmTisk &f = r.f;
    platform::db::Recordset &head = *r.oHead;
    printing::DeviceFont &font = f.oDevice->font();
    const QString currency = QLatin1Char(' ') + f.cCurrency.trimmed();
    font.Bold = false;
    double difference = 0;
    if (f.nDocumentKind != printPaymentTaxDocument) {
        const double rounded = roundedAmountDue(r.nAmountDue, textOf((*r.oCurrencyRow)["Popis"]));
        if (rounded != r.nAmountDue) {
            right(f, printText("Haléřové vyrovnání"), 162, 6);
            difference = rounded - r.nAmountDue;
            right(f, amount(f, difference) + currency, 193, 0);
        }
    }

    font.Size = 10;
    font.Bold = true;
    f.nLineY += difference > 0 ? 6 : 7;
    const QString due = amount(f, r.nAmountDue + difference) + currency;
    const float w = 191 - float(f.oDevice->TextWidth(due));
    const float y = f.nLineY;
    f.DrawLine(w - 0.5f, y - 1.5f, 195, y + 5, 2, true, false, 0);
    f.DrawLine(w, y - 1, 194.5f, y + 4.5f, 2, true, false, 0);
    QString label;
    if (f.nDocumentKind == printPaymentTaxDocument)
        label = printText("Přijatá platba celkem");
    else if (f.nDocumentKind == printOfferSheet)
        label = isTrue(head["Dph"]) ? printText("Cena celkem") : printText("Cena celkem bez DPH");
    else
        label = printText("Zbývá k úhradě");
    right(f, label, 162, 0, true);
    right(f, due, 193, 0, true);
    font.Size = 8;
    font.Bold = false;

    if (f.cHomeCurrency == f.cCurrency) {
        f.mnuKurz.setEnabled(false);
        r.nRateLineStep = 10;
    } else {
        QString text;
        if (textOf(head["DruhFa"]) == QLatin1String("Z")) {
            f.mnuKurz.setEnabled(false);
        } else if (f.mnuKurz.Checked()) {
            const bool own = f.nSubKind == 1;
            const double rate = own ? double(float(head["Kurz"].toDouble())) : unitRate(*r.oRateRow);
            text = printText("Účetní kurz") + QLatin1Char(' ') +
                   f.FormatAmount(Variant(rate), accountingRateFormat(rate, own), true) + QLatin1Char(' ') +
                   modMain::gHomeCurrency + QLatin1Char('/') + f.cCurrency + QStringLiteral(". ") +
                   printText("Celková částka") + QLatin1Char(' ') + amount(f, r.nTotalBeforeAdvance * rate) +
                   QLatin1Char(' ') + modMain::gHomeCurrency;
        }
        f.PrintText(text, 5, 10, -1);
        r.nRateLineStep = 0;
    }
    f.nLineY += r.nRateLineStep;

    if (f.mnuRazitko.Checked()) {
        if (!f.oStamp.isNull())
            f.DrawPicture(f.oStamp, 190 - f.nStampWidth, f.nLineY + 5, f.nStampWidth, f.nStampHeight, f.cStampFile);
        f.nLineY += f.nStampHeight;
    }
}

} // namespace invoiceprint
