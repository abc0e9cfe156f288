#pragma once

// The arithmetic of the invoice lines and totals on the grid's cell texts. Every step
// writes its result as formatted text and the next step reads that text again, so
// the rounding of each written cell feeds the next one, as the grid shows it. The
// invoice editor only moves texts in and out; the order items share it.

#include <QString>
#include <array>
#include <vector>

namespace invoiceCalc {

// The grid's columns.
enum Col : int {
    ColKod = 0, ColPopis = 1, ColMnozstvi = 2, ColMJ = 3, ColCena = 4, ColCenaDan = 5, ColSleva = 6,
    ColCenaSleva = 7, ColDph = 8, ColKcDan = 9, ColKc = 10, ColInter = 11, ColRadek = 12, ColTyp = 13,
};
inline constexpr int kCols = 14;
using Row = std::array<QString, kCols>;

// What a line's arithmetic depends on.
struct LineSettings {
    bool recalc = true;            // "Automaticky přepočítávat"
    bool discounts = false;        // "Sleva %"
    bool pricesWithoutVat = true;  // "bez daně"
    int vatMode = 0;               // 0 with VAT, 1 without, 2 reverse charge
    bool services = false;         // "Faktura za služby"
    bool corrective = false;       // "Opravný daň.doklad"
    bool received = false;         // direction "P"
    QString priceFormat = QStringLiteral("#0.00");
};

// The number at the front of a cell, a comma read as the point; 0 for none.
double N(const QString &text);
QString fmt(double value, const QString &pattern);

// Recomputes columns 4, 5, 7, 9 and 10 of one line from its typed cells. An overflow
// leaves the base "0" and the discounted price 0.
void RecalcLine(Row &row, const LineSettings &s);

struct Totals {
    QString base, vat, total;            // invoice currency
    QString domestic, domesticBase, domesticVat;
};
// The totals of the shown rows, and their domestic values at the rate text.
Totals SumTotals(const std::vector<const Row *> &shownRows, bool pricesWithoutVat, const QString &rateText);
// The domestic values of totals already written, at the rate text.
void DomesticTotals(Totals &t, const QString &rateText);

// "Celkem za fakturu: 1 234,50 EUR (31 479,75 Kč) " (the part in parentheses only when
// the rate is not exactly 1); `caption` is the translated "Celkem za fakturu:".
QString SummaryLine(const QString &caption, const Totals &t, const QString &rateText, const QString &currency,
                    const QString &domesticCurrency);

// The current line's price after discount, base, VAT and total with VAT.
struct LineSummary {
    QString price, base, vat, total;
};
LineSummary SummaryOf(const Row &row, bool pricesWithoutVat);

} // namespace invoiceCalc

namespace invoiceCalc {

// The VAT calculator's amounts: base, VAT and amount with VAT as their box texts.
struct VatAmounts {
    QString base, vat, total;
};
enum class VatSource { Base, Vat, Total, Rate };
// Recomputes the other amounts from the one that changed (or from the rate); each
// result is written "#0.00" and read again by the next step. A rate of -100 computes
// nothing.
void RecalcAmounts(VatAmounts &a, const QString &rateText, VatSource source);
// A left amount box: the absolute value of its number, "#0.00".
QString NormalisedAmount(const QString &text);

} // namespace invoiceCalc
