#pragma once

// The texts of an invoice-family document that follow from its head alone: the
// title and file name, the printed variable symbol, the page number and the
// language of the own firm. Plain functions, so they are tested without a device.

#include "platform/core/variant.h"

#include <QString>

namespace invoiceprint {

struct DocumentTitle {
    QString title;     // the Czech key as it passes through TranslatePrintText
    QString printed;   // the translated title followed by the number
    QString fileName;  // the document's file name (cDocFileName)
};

// The title of a document of the given kind (frmTisk.nDocumentKind) from its head:
// direction `Smer`, kind of invoice `DruhFa`, number `Faktura`, and whether the
// own firm is a VAT payer.
DocumentTitle documentTitle(quint8 kind, const platform::Variant &smer, const platform::Variant &druhFa,
                            const platform::Variant &faktura, bool ownFirmVatPayer);

// The variable symbol as printed: a received document's stored `VS`; an issued one
// without a series every digit of its number; with a series (a Null series too) the
// digits at the end of its number, at most ten.
QString printedVariableSymbol(const platform::Variant &smer, const platform::Variant &faRada,
                              const platform::Variant &faktura, const platform::Variant &vs);

// "Strana p/n" for the page within the document, or empty for a one-page document.
QString pageNumberText(int pageInDocument, int pageCount);

// The own-firm language of a document: its stored `Jazyk` when it is "1" to "4",
// otherwise the program's document language, so no outside text reaches a table name.
QString printLanguage(const platform::Variant &jazyk);

} // namespace invoiceprint
