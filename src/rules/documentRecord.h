#pragma once

// What the invoice and the order editors read the same way: how a stored header
// column becomes a control's text, the Single, rate and discount columns, the own-firm
// profile, the price-entry setting, the VAT rates of a date's year and the default
// text blocks of a new document.

#include "platform/core/variant.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace platform::db {
class Database;
}

namespace documentRecord {

enum class LoadRule : quint8 {
    NotRead,   // the load leaves it; the save writes it from elsewhere
    Trim,      // Null gives "", else the text without outer blanks
    AsStored,  // Null gives "", else the text unchanged
    Date,      // Null gives "", else dd.mm.yyyy
    Money,     // Null gives "", else "#0.00"
    Coded,     // its own rule (type, kind, VAT mode, discount, rate, flags)
};

enum class WriteRule : quint8 {
    Always,      // insert and update, from its holder
    InsertOnly,  // a new row's fixed value; an update leaves the stored one
    Key,         // Inter: the insert writes it, the update selects the row by it
};

struct Column {
    const char *name;    // as the schema spells it
    LoadRule load;
    const char *holder;  // the control or field of the editor
    WriteRule write;
};

// The columns of a head table an insert writes (a template table's insert adds Vzor)
// and those an update sets, in the table's order.
QStringList InsertColumns(const std::vector<Column> &columns, bool templateTable);
QStringList UpdateColumns(const std::vector<Column> &columns, bool templateTable);

// The text a column's stored value gives by its load rule (Coded and NotRead give "").
QString loadText(const platform::Variant &value, LoadRule rule);

// A Single as the program uses it: 7 significant digits, so 25.123 stored stays 25.123.
double single7(double value);
// Kurz: Null gives 1; "#0.000000".
QString rateText(const platform::Variant &kurz);

// Sleva: 0 or Null no discount ("0"); above 0 the percent as a plain number; below 0
// (the save writes -1) discounts on without a common percent (empty box).
struct Discount {
    bool on = false;
    QString text;
    double percent = 0;  // the stored value, -1 included
};
Discount decodeDiscount(const platform::Variant &sleva);
// What the save writes: -1 for "on without a percent", else the percent.
double encodeDiscount(bool on, double percent);

// The position in a document's VAT-mode list.
enum VatMode : int { WithVat = 0, WithoutVat = 1, ReverseCharge = 2 };
// PDP true gives reverse charge whatever Dph holds; else Dph true or Null with VAT.
int storedVatMode(const platform::Variant &pdp, const platform::Variant &dph);

// Jazyk: only "1" to "4" select an own firm; anything else is the document language.
QString firmProfile(const platform::Variant &jazyk, const QString &docLanguage);

// A per-user price-entry setting: prices with VAT only for "true" in any case, blanks around.
bool pricesWithVat(const QString &setting);

// The VAT rates new lines take for a date's year: the default of the rows in force
// (-1 when none is marked), the highest and the second-highest rate above 0. A year
// without rows gives the program-wide basic and reduced rates; a year with a single
// rate keeps `previousReduced`. The year is that of the date the text names, today's
// when it names none or one before 1950.
struct YearRates {
    float defaultRate = -1;
    float basic = 0;
    float reduced = 0;
};
YearRates RatesOfDate(platform::db::Database &db, const QString &dateText, float previousReduced);

// The texts of a new document's four blocks: the last row of the language whose
// DefaultBlok is a block's Czech name or its translation (rows stored under a
// translated program hold the translation). Nothing for a block no row names.
using BlockNames = std::array<QString, 4>;
std::array<std::optional<QString>, 4> DefaultTexts(platform::db::Database &db, const QString &language,
                                                   const BlockNames &czechNames);

} // namespace documentRecord
