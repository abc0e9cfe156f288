#pragma once

// The run's VAT rates and number formats, read from the code lists: the main
// window's start and the code-list editor's save both call it, so the two never
// differ in how they read the rows.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform::db {
class Database;
}

namespace modMain {

// VB's Val: leading blanks skipped, a point as the decimal separator, reading stops
// at the first character that cannot continue the number; 0 when there is none.
double vbVal(const QString &text);

// The VAT rates of the code list "dan" in force in `year`: the latest year of the
// rows (Ext2) up to it, 0 when there is none; the default rate of that year (Ext1
// "A"), none when it has no such row; its rates highest first, with `positiveOnly`
// only those above 0.
struct VatRatesInForce {
    int year = 0;
    std::optional<float> defaultRate;
    std::vector<float> rates;
};
VatRatesInForce ReadVatRatesInForce(platform::db::Database &db, int year, bool positiveOnly);

// The rate texts of the code list "dan" in force in `year`, trimmed, lowest first: what
// the rate lists of the editors offer.
QStringList VatRateTextsInForce(platform::db::Database &db, int year);

// Sets gDefaultVatRate (-1 when no rate of the year in force is marked default),
// gBasicVatRate and gReducedVatRate (the highest and second-highest rate of the
// latest year in force up to `year`), gQuantityFormat and gPriceFormat ("#0.00" when
// not set). A failing statement reaches the caller.
void LoadVatRatesAndFormats(platform::db::Database &db, int year);

} // namespace modMain
