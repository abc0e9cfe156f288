#pragma once

// What a job or an order is carried into or tied to: a new invoice or document of the
// other side made from it, its lines added to an existing one, or only a link row in
// S_Vazby. The order editor does this for the document it holds, the orders overview
// for the one of its current row: each operation is given that document's internal
// number and side (0 job, 1 order).

#include <QString>
#include <QtGlobal>

namespace popups {
class PopupHolder;
}

namespace orderLinks {

// The four that make or change a document each ask its right when called (InvoiceRight,
// OtherSideRight): refused, the user is told under `title` and nothing opens.
// A new invoice (issued for a job, received for an order) filled from the document;
// its save links the two only with `link`.
void NovaFaktura(quint8 side, qint32 inter, bool link, const QString &series, const QString &title);
// A new document of the other side filled from this one; its first save links the two
// whatever `link` says (which decides only what of the source it keeps).
void NovaObjednavka(quint8 side, qint32 inter, bool link, const QString &series, const QString &title);
// The document's texts and lines added to a chosen document of the other side, or to a
// chosen invoice, opened for update under its record lock; their save links the two.
void AddObjednavka(quint8 side, qint32 inter, const QString &title);
void AddFaktura(quint8 side, qint32 inter, const QString &title);
// A link row to a chosen document of the other side, or to a chosen invoice, unless
// the pair is linked already; confirmed either way.
void SetObjednavka(quint8 side, qint32 inter);
void SetFaktura(quint8 side, qint32 inter);

// The function codes of what the operations make or change: the invoice of a job is
// issued ("navfak"), of an order received ("aktdof"); the other side of a job is an
// order ("navobj"), of an order a job ("navzak").
QString InvoiceRight(quint8 side);
QString OtherSideRight(quint8 side);

// The order popup's items that make a new invoice or document of the other side, or
// add lines to an existing one: enabled where the user may enter such documents now,
// disabled where not. The orders overview and the order editor set them so before they
// show the popup.
void EnableTakeOverItems(popups::PopupHolder &menu, quint8 side);

// The internal number chosen in the picker of that kind ("N", at the mouse position
// recorded when the menu opened); 0 when it was closed or had no row.
qint32 PickDocument(quint8 pickerKind);

} // namespace orderLinks
