#pragma once

// The organisation record: F_Organ with its contact persons (F_OrganKontakty) and bank
// accounts (F_OrganUcty), tied to it by the key ICO alone. The key is the company ID
// (IČ) as typed, a branch as "IČ/suffix", or for an organisation without a company ID
// a generated "[[n]]", shown everywhere as "Bez IČ".
//
// Everything here works on modMain::gDatabase / gWorkspace and shows its messages
// through the message seam, so the editor's logic runs without a window.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace modOrganizace {

enum OrgEditMode : quint8 { New = 0, Change = 1, View = 2 };

// ---- key rules ----
bool IsKeyWithoutIc(const QString &key);           // begins with "[["
QString DisplayKey(const QString &key);            // "Bez IČ" for a generated key
QString PrintedKey(const QString &key);            // up to the first "/"
// The first free "[[n]]": one above the greatest n in use, then on while taken.
QString NextKeyWithoutIc();

// VB's Val over the beginning of a text: blanks skipped, reading stops at the first
// character that cannot continue the number, nothing readable gives 0.
double LeadingNumber(const QString &text);

// A postcode as the column holds it: "674 01", as people write it, is stored "67401".
QString FitPostcode(const QString &psc);

// ---- the record ----
struct OrganisationRecord {
    QString ico, dic, nazev, jmeno, ulice, mesto, psc, stat, telefon, fax, email;
    double sleva = 0;
    QString predUcet, ucet, kodB, mobil;
    bool sdani = true;
    QString banka;
    bool dph = true;
    QString druh, skupina, www, jazyk, pozn, iban, bic;
    bool archiv = false;
    QString icDph, mena;
    int splatnost = 14;
    QString zJmeno, zUlice, zMesto, zPsc, zStat, ucNakup, ucProdej;
    bool eu = true;
    QString ucNakupSluzeb, ucProdejSluzeb;
    bool ucetNaFakturu = true;
    bool registrace = false;
};

// Reads the row of the key; false when there is none. Texts come trimmed, Null as "".
bool LoadOrganisation(const QString &key, OrganisationRecord &rec);

enum class SaveStatus { Saved, MissingIc, DuplicateIc, Failed };
struct SaveResult {
    SaveStatus status = SaveStatus::Failed;
    QString key;  // the key saved under
};

// Checks the key, then writes the row, the main account (row 0 of the accounts) and,
// when `changed`, a history line, all in one transaction. A changed key carries the
// contacts and accounts along. A key another station took meanwhile is refused as a
// duplicate and nothing is written. Refusals and failures show their message with
// `title` as caption.
SaveResult SaveOrganisation(OrganisationRecord rec, const QString &loadedKey, bool withIc, bool changed,
                            const QString &title);

// Runs between the key checks and the write (tests let another station write there).
inline std::function<void()> gBeforeWrite;

// Deletes the organisation with its contacts and accounts in one transaction.
bool DeleteOrganisation(const QString &key, const QString &title);

// ---- contacts and accounts ----
struct ContactRow {
    QString jmeno, mobil, telefon, fax, email, pozn;
};
struct AccountRow {
    QString popis;
    bool registrace = false;
    QString predUcet, ucet, kodB, banka, mena, iban, bic;
};

std::vector<ContactRow> LoadContacts(const QString &key);  // ordered by name, trimmed
std::vector<AccountRow> LoadAccounts(const QString &key);  // ordered by Radek, trimmed
// Row 0 of the accounts; false when there is none.
bool LoadMainAccount(const QString &key, AccountRow &row);

// Replace every row of the organisation by these, numbered 0, 1, 2 ... in one
// transaction. Refused (false, nothing written) for an empty key; a database error
// rolls back and shows "Při ukládání údajů došlo k chybě." with the engine's text.
bool SaveContacts(const QString &key, const std::vector<ContactRow> &rows, const QString &title);
bool SaveAccounts(const QString &key, const std::vector<AccountRow> &rows, const QString &title);

// ---- the business register ----
struct RegisterRecord {
    QString dic, nazev, ulice, mesto, psc, stat;
    bool vatPayer = false;
};
enum class RegisterAnswer { Found, NotFound, TimeOut, Empty, Unreachable };

// Reads the register's XML answer: Found only for exactly one record with a name;
// Unreachable for the web query's communication error.
RegisterAnswer ReadRegisterAnswer(const QString &answer, RegisterRecord &rec);
// Digits, optionally followed by "/" and a branch suffix of letters and digits.
bool IsQueryableIc(const QString &ic);
// Asks the register (web query 5) and reads the answer; tells the user about a time-out,
// a register that could not be reached and a company ID that is not found. An ID that is no company ID is not sent.
RegisterAnswer QueryRegister(const QString &ic, RegisterRecord &rec, int timeoutMs = 20000);

} // namespace modOrganizace
