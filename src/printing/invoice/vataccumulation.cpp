#include "vataccumulation.h"

#include "common/modMain.h"

using platform::Variant;

namespace invoiceprint {

namespace {

double R(double x)
{
    return modMain::RoundNumber(x, 2, 0);
}

} // namespace

VatRecapEntry &VatAccumulator::entryFor(VatRecap &recap, const Variant &rate)
{
    const bool nullKey = rate.isNull() || rate.isEmpty();
    const double key = nullKey ? 0 : rate.toDouble();
    if (!nullKey)
        for (VatRecapEntry &e : recap)
            if (e[0] == key)
                return e;
    if (recap.empty())
        recap.push_back({0, 0, 0, 0, 0});
    VatRecapEntry *entry = nullptr;
    if (recap.size() == 1 && recap[0][0] == 0 && recap[0][1] == 0 && recap[0][2] == 0) {
        entry = &recap[0];
    } else {
        recap.push_back({0, 0, 0, 0, 0});
        entry = &recap.back();
    }
    (*entry)[0] = key;
    return *entry;
}

void VatAccumulator::addToEntry(VatRecapEntry &e, double base, double vat)
{
    if (!doc_.currenciesDiffer) {
        e[1] += base;
        e[2] += vat;
        e[3] = e[1];
        e[4] = e[2];
    } else if (doc_.ownCurrency) {
        e[1] += R(base * doc_.headRate);
        e[2] += R(vat * doc_.headRate);
        e[3] += base;
        e[4] += vat;
    } else {
        e[1] += base;
        e[2] += vat;
        e[3] += R(base / doc_.unitRate);
        e[4] += R(vat / doc_.unitRate);
    }
}

void VatAccumulator::addLine(const Variant &kc, const Variant &kcDan, const Variant &procDane, const Variant &pdp)
{
    const double base = kc.toDouble();
    if (doc_.vat) {
        double vat = kcDan.toDouble();
        // A reverse-charge head in the home currency counts the customer's tax.
        if (!doc_.currenciesDiffer && doc_.reverseCharge)
            vat = base * pdp.toDouble() / 100;
        addToEntry(entryFor(recap_, procDane), base, vat);
        return;
    }
    if (doc_.reverseCharge)
        addToEntry(entryFor(recap_, pdp), base, base * pdp.toDouble() / 100);
    noVatTotal_ += doc_.ownCurrency ? base : R(base / doc_.unitRate);
}

} // namespace invoiceprint
