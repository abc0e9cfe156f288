// The caption-and-value texts that payment reminders and invoice lists print or mail
// for every invoice.

#include "printprimitives.h"

#include "common/modMain.h"
#include "rules/invoicePayments.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <cmath>

using platform::Variant;

namespace modMain {

namespace {

double amount(platform::db::Recordset &rs, const char *column)
{
    return rs[QString::fromLatin1(column)].toDouble();
}

// Amounts in Currency's four places, so that a paid invoice leaves exactly 0; the amount
// due is the printed one, with the currency's rounding.
double rest(platform::db::Recordset &inv)
{
    const double kc = amount(inv, "Kc"), advance = amount(inv, "ZalohaKc");
    const double rounding = invoicePayments::dueRounding(kc, advance, inv[QStringLiteral("Mena")].toString());
    return std::round((kc + rounding - advance - amount(inv, "Zaplaceno")) * 10000) / 10000;
}

} // namespace

QString BuildItemDetailText(qint16 slot, platform::db::Recordset &definition, platform::db::Recordset &invoice)
{
    const QString column = QStringLiteral("pol") + QString::number(slot);
    const Variant codeValue = definition[column];
    if (codeValue.isNull() || codeValue.isEmpty())
        return QString();
    const int code = int(codeValue.toDouble());
    const QString caption = TranslatePrintText(definition[column + QStringLiteral("popis")].toString()) +
                            QStringLiteral(": ");
    const QString currency = invoice[QStringLiteral("Mena")].toString();
    if (code == 3 || code == 4) {
        const Variant v = invoice[code];
        return caption + (v.isNull() ? QString() : DisplayNumberText(v.toDouble())) +
               QStringLiteral(" ") + currency;
    }
    if (code == 12 || code == 13 || code == 14 || code == 56) {
        const Variant v = invoice[code];
        return caption + (v.isNull() || v.isEmpty() ? QString() : FormatDateDMY(v.toDate()));
    }
    // The code offered as the customer's order ("Obj.zákazníka") stands for ObjZak,
    // whatever column its position holds.
    if (code == 66)
        return caption + invoice[QStringLiteral("ObjZak")].toString();
    if (code < 999 && code >= 0)
        return caption + invoice[code].toString();
    if (code == 1001)
        return caption + FormatNumber(amount(invoice, "Kc") - amount(invoice, "KcDan"), QStringLiteral("#0.00")) +
               QStringLiteral(" ") + currency;
    if (code == 1002)
        return caption + FormatNumber(rest(invoice), QStringLiteral("#0.00")) + QStringLiteral(" ") + currency;
    if (code == 1003) {
        const QDate today = platform::appClock().today();
        const QDate due = invoice[QStringLiteral("DSplat")].toDate();
        const Variant paidValue = invoice[QStringLiteral("DUhraz")];
        const QDate paid = paidValue.isNull() || paidValue.isEmpty() ? QDate() : paidValue.toDate();
        const double left = rest(invoice);
        if (today < due || (left == 0 && paid.isValid() && paid < due && today > due))
            return caption;
        return caption + QString::number(left > 0 ? due.daysTo(today) : due.daysTo(paid.isValid() ? paid : today));
    }
    return QString();
}

} // namespace modMain
