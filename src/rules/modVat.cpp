#include "rules/modVat.h"

#include "common/modMain.h"
#include "platform/db/dao.h"

namespace modMain {

double vbVal(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    QString digits;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        digits += text[i++];
    bool point = false;
    bool any = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            any = true;
        } else if (c == QLatin1Char('.') && !point) {
            digits += c;
            point = true;
        } else {
            break;
        }
    }
    if (!any)
        return 0;
    return digits.toDouble();
}

VatRatesInForce ReadVatRatesInForce(platform::db::Database &db, int year, bool positiveOnly)
{
    VatRatesInForce r;
    // The latest year in force; later years do not count yet.
    {
        auto rs = db.OpenRecordset(QStringLiteral("Select max(val(ext2)) as mr from s_cisb where ciselnik='dan' and val(ext2)<=") +
                                       QString::number(year),
                                   platform::db::dbOpenSnapshot);
        if (!rs->EOF()) {
            const platform::Variant mr = rs->Fields(QStringLiteral("mr")).Value();
            if (!mr.isNull())
                r.year = int(mr.toDouble());
        }
    }
    // One read of the year's rows serves both: the default rate is the row marked "A" that
    // comes first by Tridit (with Ciselnik the code list's key, so never a tie), the rates
    // come highest first. The marks are the SQL's own comparisons, as the filters were.
    {
        auto rs = db.OpenRecordset(QStringLiteral("Select Hodnota, Tridit, ext1='A' as Vychozi, val(hodnota)>0 as Kladna "
                                                  "from S_CisB where ciselnik='dan' and val(ext2)=") +
                                       QString::number(r.year) + QStringLiteral(" order by val(hodnota) desc"),
                                   platform::db::dbOpenSnapshot);
        double defaultOrder = 0;
        for (; !rs->EOF(); rs->MoveNext()) {
            const float rate = float(vbVal(rs->Fields(0).Value().toString()));
            const platform::Variant marked = rs->Fields(2).Value();
            if (!marked.isNull() && marked.toBool()) {
                const double order = rs->Fields(1).Value().toDouble();
                if (!r.defaultRate || order < defaultOrder) {
                    r.defaultRate = rate;
                    defaultOrder = order;
                }
            }
            const platform::Variant positive = rs->Fields(3).Value();
            if (!positiveOnly || (!positive.isNull() && positive.toBool()))
                r.rates.push_back(rate);
        }
    }
    return r;
}

QStringList VatRateTextsInForce(platform::db::Database &db, int year)
{
    QStringList texts;
    const int inForce = ReadVatRatesInForce(db, year, false).year;
    for (auto rs = db.OpenRecordset(QStringLiteral("select hodnota from s_cisb where ciselnik='dan' and val(ext2)=") +
                                        QString::number(inForce) + QStringLiteral(" order by val(hodnota)"),
                                    platform::db::dbOpenSnapshot);
         !rs->EOF(); rs->MoveNext())
        texts << rs->Fields(0).Value().toString().trimmed();
    return texts;
}

void LoadVatRatesAndFormats(platform::db::Database &db, int year)
{
    const VatRatesInForce r = ReadVatRatesInForce(db, year, false);
    gDefaultVatRate = r.defaultRate ? *r.defaultRate : -1;
    // With a single rate in the year the reduced rate keeps the value it had.
    if (r.rates.empty()) {
        gBasicVatRate = 0;
        gReducedVatRate = 0;
    } else {
        gBasicVatRate = r.rates[0];
        if (r.rates.size() > 1)
            gReducedVatRate = r.rates[1];
    }
    {
        // The rates' reads above name both columns, so this read fails only where they did.
        auto rs = db.OpenRecordset(QStringLiteral("select Hodnota, Ext1 from S_CisB where ciselnik='format'"),
                                   platform::db::dbOpenSnapshot);
        QString quantity, price;
        for (; !rs->EOF(); rs->MoveNext()) {
            const QString code = rs->Fields(QStringLiteral("Hodnota")).Value().toString();
            if (code == QLatin1String("FM"))
                quantity = rs->Fields(QStringLiteral("Ext1")).Value().toString();
            else if (code == QLatin1String("FC"))
                price = rs->Fields(QStringLiteral("Ext1")).Value().toString();
        }
        gQuantityFormat = quantity.isEmpty() ? QStringLiteral("#0.00") : quantity;
        gPriceFormat = price.isEmpty() ? QStringLiteral("#0.00") : price;
    }
}

} // namespace modMain
