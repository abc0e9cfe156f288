#pragma once

// The e-mail and reminder text definitions without a window: the columns an e-mail may
// list, the user's working table of the definitions and its save.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace platform::db {
class Database;
class Workspace;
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

QString WorkTable();  // tmp_Upominky with the user's suffix
// Drops any old working table (errors passed over) and copies S_Upominky.
void CreateWorkTable(platform::db::Database &db);
// The names in name order; an empty table gets the definition "Základní definice" first.
QStringList FillNames(platform::db::Database &db);
bool NameExists(platform::db::Database &db, const QString &name);
// Nulls read as empty texts and unticked boxes.
Definition ReadDefinition(platform::db::Database &db, const QString &name);
// Writes into the row of the name, or adds the row when there is none. The subject and
// the sender lose their tabs and line breaks; the header and footer keep them.
void StoreDefinition(platform::db::Database &db, const QString &name, const Definition &d);
// Into the working table unless another (the fresh data file's S_Upominky) is named.
void InsertDefinition(platform::db::Database &db, const QString &name, const Definition &d, const QString &table = WorkTable());
void RenameDefinition(platform::db::Database &db, const QString &from, const QString &to);
void DeleteDefinition(platform::db::Database &db, const QString &name);
// Replaces S_Upominky by the working table in one transaction of ws; a failure rolls
// back and reaches the caller.
void SaveDefinitions(platform::db::Database &db, platform::db::Workspace &ws);

} // namespace modNastavUpominky
