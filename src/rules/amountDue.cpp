#include "rules/amountDue.h"

#include "common/modMain.h"

#include <cmath>

namespace invoiceprint {

double roundedAmountDue(double amount, const QString &step)
{
    if (step == QLatin1String("0.1"))
        return modMain::RoundNumber(amount, 1, 0);
    if (step == QLatin1String("1"))
        return modMain::RoundNumber(amount, 0, 0);
    if (step == QLatin1String("0.5")) {
        const double whole = std::floor(amount), fraction = amount - whole;
        return fraction < 0.25 ? whole : fraction < 0.75 ? whole + 0.5 : whole + 1;
    }
    return amount;
}

} // namespace invoiceprint
