#include "paymentMorale.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modRegistry.h"
#include "rules/invoicePayments.h"
#include "platform/core/currency.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <algorithm>
#include <cmath>

using platform::Currency;
using platform::Variant;

namespace paymentMorale {

namespace {

bool empty(const Variant &v) { return v.isNull() || v.isEmpty(); }

QString registryText(const char *name, const char *missing)
{
    Variant v;
    if (!modRegistry::GetRegistryValue(QString::fromLatin1(name), v) || v.isNull() || v.isEmpty())
        return QString::fromLatin1(missing);
    return v.toString();
}

} // namespace

long DaysLate(const InvoiceDates &inv, const QDate &today)
{
    if (!inv.due.isValid() || today < inv.due)
        return 0;
    if (inv.restKnown && inv.restZero && today > inv.due && (!inv.paid.isValid() || inv.paid < inv.due))
        return 0;
    const QDate end = inv.restKnown && inv.restPositive ? today : inv.paid;
    return end.isValid() ? long(inv.due.daysTo(end)) : 0;
}

Morale ForOrganisation(const QString &ico, const QDate &today, Counted counted)
{
    Morale m;
    double sum = 0;
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from f_vyfa where smer='V' and ico=") +
                                                    modMain::ToSqlLiteral(Variant(ico)),
                                                platform::db::dbOpenSnapshot);
    const invoicePayments::DueRoundings roundings;
    for (; !rs->EOF(); rs->MoveNext()) {
        const Variant kc = rs->Fields(QStringLiteral("Kc")).Value();
        if (counted == Counted::PositiveTotals && (empty(kc) || kc.ccur() <= Currency()))
            continue;
        const Variant zaloha = rs->Fields(QStringLiteral("ZalohaKc")).Value();
        const Variant zaplaceno = rs->Fields(QStringLiteral("Zaplaceno")).Value();
        InvoiceDates inv;
        // What is left of what the printout asks.
        const auto rest = roundings.amountDue(kc, zaloha, zaplaceno, rs->Fields(QStringLiteral("Mena")).Value());
        inv.restKnown = rest.has_value();
        if (rest) {
            inv.restPositive = *rest > Currency();
            inv.restZero = *rest == Currency();
        }
        const Variant due = rs->Fields(QStringLiteral("DSplat")).Value();
        const Variant paid = rs->Fields(QStringLiteral("DUhraz")).Value();
        if (!empty(due))
            inv.due = due.toDate();
        if (!empty(paid))
            inv.paid = paid.toDate();
        const long d = DaysLate(inv, today);
        m.maxDays = std::max(m.maxDays, d);
        sum += double(d);
        ++m.counted;
    }
    m.averageDays = m.counted > 0 ? sum / m.counted : 0;
    return m;
}

bool CheckOn()
{
    QString t = registryText("PlatMoralka", "1");
    return modMain::ParseDecimal(t) == 1;
}

long ThresholdDays()
{
    QString t = registryText("PlatMoralkaDny", "10");
    return long(std::nearbyint(modMain::ParseDecimal(t)));
}

QString LateWarning(const QString &ico, Counted counted)
{
    if (!CheckOn())
        return QString();
    const long threshold = ThresholdDays();
    const Morale m = ForOrganisation(ico, platform::appClock().now().date(), counted);
    if (m.maxDays <= threshold)
        return QString();
    auto tx = [](const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); };
    return QStringLiteral("\r\n") + tx("Nejvyšší počet dnů po splatnosti:") + QStringLiteral(" ") +
           QString::number(m.maxDays) + QStringLiteral("\r\n\r\n") + tx("Průměrný počet dnů po splatnosti:") +
           QStringLiteral(" ") + modMain::FormatNumber(m.averageDays, QStringLiteral("#0.00"));
}

} // namespace paymentMorale
