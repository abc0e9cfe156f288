#pragma once

// The document editors' warning of a partner who pays late.

#include "rules/paymentMorale.h"

namespace paymentMorale {

// The tip "Platební morálka" for five seconds when LateWarning has a text.
void WarnIfLate(const QString &ico, Counted counted);

} // namespace paymentMorale
