#pragma once

// The amount due after the rounding step of its currency: what the invoice, the
// order, the cash documents and the payments of an invoice all round by.

#include <QString>

namespace invoiceprint {

// The rounded amount due for the rounding step of the currency (code-list `Popis`);
// the amount itself when the step rounds nothing.
double roundedAmountDue(double amount, const QString &step);

} // namespace invoiceprint
