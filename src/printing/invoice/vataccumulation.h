#pragma once

// What every printed line of a document adds to its VAT recapitulation and to its
// total without VAT. Plain arithmetic over the recap, tested without a device.

#include "invoicetypes.h"

#include "platform/core/variant.h"

namespace invoiceprint {

class VatAccumulator {
public:
    struct Document {
        bool vat = false;            // head `Dph`
        bool reverseCharge = false;  // head `PDP`
        bool currenciesDiffer = false;
        bool ownCurrency = true;     // nSubKind 1: the amounts as stored
        double headRate = 0;         // head `Kurz`
        double unitRate = 1;         // the rate row per unit, for a print in another currency
    };
    VatAccumulator(VatRecap &recap, double &noVatTotal, const Document &document)
        : recap_(recap), noVatTotal_(noVatTotal), doc_(document) {}

    // One line: `Kc`, `KcDan`, `ProcDane` and the line's `PDP`.
    void addLine(const platform::Variant &kc, const platform::Variant &kcDan, const platform::Variant &procDane,
                 const platform::Variant &pdp);

    // The entry of a rate: the first that carries it, else the all-zero single
    // entry, else a new one at the end.
    static VatRecapEntry &entryFor(VatRecap &recap, const platform::Variant &rate);

private:
    void addToEntry(VatRecapEntry &e, double base, double vat);
    VatRecap &recap_;
    double &noVatTotal_;
    Document doc_;
};

} // namespace invoiceprint
