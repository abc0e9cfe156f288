#pragma once

// The own firm's record of one document language (F_Majitel1 to F_Majitel4) as the
// own-firm window reads and writes it.

#include "organisations/modOrganizace.h"
#include "platform/core/variant.h"

#include <QString>
#include <vector>

namespace modMajitel {

struct OwnFirm {
    QString ico, dic, icDph, nazev, ulice, mesto, psc, stat, registrace, www, email, telefon, fax;
    // Kept and written back unchanged: the window does not show them.
    QString wwwPoznamka, eanRegion, eanFirma;
    platform::Variant dph;  // true, false or Null (never decided)
    bool pdp = false;
};

// The table of a document language "1" to "4"; empty for any other text.
QString TableOf(const QString &language);

// Reads the record, every text trimmed; false when the table holds no row.
bool LoadOwnFirm(const QString &language, OwnFirm &firm);

// Whether any invoice, issued or received, carries VAT.
bool AnyInvoiceWithVat();

// Writes the record in one transaction: the language's row (inserted when there is
// none), the IČ and name of every language that has a row, and, with
// setOrganisationsVat, F_Organ.Sdani of every organisation to the firm's status.
// A refused statement writes nothing and shows the engine's text under the title.
bool SaveOwnFirm(const QString &language, const OwnFirm &firm, bool setOrganisationsVat, const QString &title);

// One own bank account of a document language (F_MajitelUcty).
struct OwnAccount : modOrganizace::AccountRow {
    QString klientAbo;
};

// The accounts of a language "1" to "4" in the order of Popis, every text trimmed.
std::vector<OwnAccount> LoadOwnAccounts(const QString &language);
// An account with a prefix, number, bank code or bank needs a currency.
bool LacksCurrency(const OwnAccount &a);
// Replaces the language's accounts by these, in this order, in one transaction: a
// refused statement leaves every stored account as it was.
bool SaveOwnAccounts(const QString &language, const std::vector<OwnAccount> &rows, const QString &title);

// Shows or hides the two "Výkaz o PDP" items of the main window.
void ShowReverseChargeReports(bool visible);

} // namespace modMajitel
