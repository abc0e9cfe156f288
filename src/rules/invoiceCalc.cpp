#include "invoiceCalc.h"

#include "common/modMain.h"

#include <cmath>
#include <stdexcept>

namespace invoiceCalc {

namespace {

const QString k2 = QStringLiteral("#0.00");

// A value that cannot be written is an arithmetic failure of the line.
double checked(double v)
{
    if (!std::isfinite(v))
        throw std::overflow_error("overflow");
    return v;
}

QString f(double v, const QString &pattern) { return modMain::FormatNumber(checked(v), pattern); }

} // namespace

double N(const QString &text)
{
    QString t = text;
    return modMain::ParseDecimal(t);
}

QString fmt(double value, const QString &pattern) { return modMain::FormatNumber(value, pattern); }

void RecalcLine(Row &c, const LineSettings &s)
{
    try {
        if (!s.recalc && !s.discounts)
            c[ColCenaSleva] = c[ColCena];
        const bool asTyped = !s.recalc && (s.received || s.corrective);
        if (asTyped) {
            if (s.services || s.vatMode == 1 || s.vatMode == 2) {
                if (s.discounts) {
                    const double n4 = N(c[ColCena]);
                    c[ColCenaSleva] = f(n4 - (n4 / 100) * N(c[ColSleva]), s.priceFormat);
                }
                c[ColKc] = f(N(c[ColMnozstvi]) * N(c[ColCenaSleva]), k2);
            }
            return;
        }
        if (s.pricesWithoutVat) {
            const double n4 = N(c[ColCena]);
            const double n8 = N(c[ColDph]);
            c[ColCenaDan] = f(n4 * (n8 / 100 + 1), s.priceFormat);
            c[ColCenaSleva] = f(n4 - (n4 / 100) * N(c[ColSleva]), s.priceFormat);
            c[ColKc] = f(N(c[ColMnozstvi]) * N(c[ColCenaSleva]), k2);
            c[ColKcDan] = s.vatMode == 2 ? QStringLiteral("0") : f((N(c[ColKc]) / 100) * n8, k2);
            return;
        }
        const double r = N(c[ColDph]);
        const double n5 = N(c[ColCenaDan]);
        const double n2 = N(c[ColMnozstvi]);
        const double n6 = N(c[ColSleva]);
        const double u = n5 * checked(r / (r + 100));
        c[ColCena] = f(n5 - modMain::RoundNumber(u, 2, 0), s.priceFormat);
        if (s.vatMode == 2) {
            c[ColKcDan] = QStringLiteral("0");
        } else {
            const double t = n2 * u;
            c[ColKcDan] = f(t - (t / 100) * n6, k2);
        }
        const double g = n5 * n2;
        c[ColKc] = f(g - (g / 100) * n6 - N(c[ColKcDan]), k2);
        const double n4 = N(c[ColCena]);
        c[ColCenaSleva] = f(n4 - (n4 / 100) * n6, s.priceFormat);
    } catch (const std::exception &) {
        c[ColKc] = QStringLiteral("0");
        c[ColCenaSleva] = fmt(0, s.priceFormat);
    }
}

void DomesticTotals(Totals &t, const QString &rateText)
{
    const double rate = N(rateText);
    t.domestic = fmt(rate * N(t.total), k2);
    t.domesticBase = fmt(rate * N(t.base), k2);
    t.domesticVat = fmt(rate * N(t.vat), k2);
}

Totals SumTotals(const std::vector<const Row *> &rows, bool pricesWithoutVat, const QString &rateText)
{
    Totals t;
    try {
        double base = 0, vat = 0, total = 0;
        if (pricesWithoutVat) {
            for (const Row *r : rows) {
                const double v = N((*r)[ColKcDan]);
                const double b = N((*r)[ColKc]);
                total = v + total + b;
                base += b;
                vat += v;
            }
        } else {
            for (const Row *r : rows) {
                const double g = N((*r)[ColMnozstvi]) * N((*r)[ColCenaDan]);
                total = (g - (g / 100) * N((*r)[ColSleva])) + total;
                base = N((*r)[ColKc]) + base;
            }
            vat = total - base;
        }
        t.vat = f(vat, k2);
        t.base = f(base, k2);
        t.total = f(total, k2);
        DomesticTotals(t, rateText);
        if (!std::isfinite(N(t.domestic)))
            throw std::overflow_error("overflow");
    } catch (const std::exception &) {
        t = Totals{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                   QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    }
    return t;
}

QString SummaryLine(const QString &caption, const Totals &t, const QString &rateText, const QString &currency,
                    const QString &domesticCurrency)
{
    const QString pattern = QStringLiteral("### ### ### ##0.00");
    const QString a = fmt(N(t.total), pattern).trimmed();
    QString line = caption + QStringLiteral(" ") + a + QStringLiteral(" ") + currency;
    if (N(rateText) != 1)
        line += QStringLiteral(" (") + fmt(N(t.domestic), pattern).trimmed() + QStringLiteral(" ") + domesticCurrency +
                QStringLiteral(") ");
    return line;
}

LineSummary SummaryOf(const Row &c, bool pricesWithoutVat)
{
    LineSummary s;
    try {
        QString t7 = c[ColCenaSleva], t10 = c[ColKc], t9 = c[ColKcDan];
        s.price = modMain::FormatNumericText(t7, k2);
        s.base = modMain::FormatNumericText(t10, k2);
        s.vat = modMain::FormatNumericText(t9, k2);
        if (pricesWithoutVat) {
            s.total = f(N(s.base) + N(s.vat), k2);
        } else {
            const double m = N(c[ColMnozstvi]) * N(c[ColCenaDan]);
            s.total = f(m - (m / 100) * N(c[ColSleva]), k2);
        }
    } catch (const std::exception &) {
        s = LineSummary{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    }
    return s;
}

} // namespace invoiceCalc

namespace invoiceCalc {

void RecalcAmounts(VatAmounts &a, const QString &rateText, VatSource source)
{
    const QString p2 = QStringLiteral("#0.00");
    auto B = [&a] { return N(a.base); };
    auto V = [&a] { return N(a.vat); };
    auto T = [&a] { return N(a.total); };
    switch (source) {
    case VatSource::Vat:
        if (B() > 0)
            a.total = fmt(B() + V(), p2);
        else if (T() > 0)
            a.base = fmt(T() - V(), p2);
        break;
    case VatSource::Total:
        if (B() > 0)
            a.vat = fmt(T() - B(), p2);
        else if (V() > 0)
            a.base = fmt(T() - V(), p2);
        break;
    case VatSource::Base:
        if (V() > 0)
            a.total = fmt(B() + V(), p2);
        else if (T() > 0)
            a.vat = fmt(T() - B(), p2);
        break;
    case VatSource::Rate: {
        const double rate = N(rateText);
        if (B() > 0) {
            a.vat = fmt(B() / 100 * rate, p2);
            a.total = fmt(B() + V(), p2);
        } else if (T() > 0 && rate != -100) {
            a.base = fmt(T() / ((rate + 100) / 100), p2);
            a.vat = fmt(T() - B(), p2);
        }
        break;
    }
    }
}

QString NormalisedAmount(const QString &text) { return fmt(std::fabs(N(text)), QStringLiteral("#0.00")); }

} // namespace invoiceCalc
