#pragma once

// The own firm's record of one document language (F_Majitel1 to F_Majitel4) as the
// own-firm window reads and writes it.

#include "platform/core/variant.h"

#include <QString>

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

// Shows or hides the two "Výkaz o PDP" items of the main window.
void ShowReverseChargeReports(bool visible);

} // namespace modMajitel
