#pragma once

// An e-mail and reminder text definition as a row of S_Upominky: the columns an e-mail
// may list, the values of a new definition and the row's insert. The fresh data file
// holds one; the definitions window edits them in a working table of the same shape.

#include <QString>
#include <array>
#include <vector>

namespace platform::db {
class Database;
}

namespace modNastavUpominky {

inline constexpr int kNoColumn = 999;

// One entry of a column chooser: its code and translated caption.
struct EmailColumnCode {
    int code;
    QString caption;
};
// The 23 entries in chooser order; the amount's caption says "s daní" for a VAT payer.
std::vector<EmailColumnCode> EmailColumnCodes();

struct Definition {
    bool priloha = false, adresa = false, polozky = false;
    QString subjekt, odesilatel, hlava, pata;
    std::array<int, 4> columns{};      // codes; -1 for a Null, which leaves a chooser as it is
    std::array<QString, 4> captions;   // Pol1popis to Pol4popis
};
// The values of a new definition: attachment, address and items ticked, the columns
// "Faktura", "Částka", "Zbývá uhradit" and "Splatnost".
Definition NewDefinition();

// Adds the definition's row to `table` (S_Upominky or a working table of its shape).
void InsertDefinition(platform::db::Database &db, const QString &name, const Definition &d, const QString &table);

} // namespace modNastavUpominky
