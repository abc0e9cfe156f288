#pragma once

// What the invoice overview's actions on one invoice need without a window: whether
// the user may change invoices of a direction, the suggested exchange file name and
// the delete of an invoice with everything that belongs to it.

#include <QString>

namespace invoiceActions {

// Why invoices of the direction ("V" issued, "P" received) may not be changed here;
// empty when they may. The archive view refuses, and so does a row of S_Prist for the
// logged-in user with "navfak" (issued) or "aktdof" (received). A failed read throws.
QString ChangeRefusal(const QString &smer);

// The exchange file suggested for an invoice: "FA", the year and the number, trimmed,
// made a file name of the folder it is proposed in (no "/", no extension of its own).
QString ExportFileName(const QString &year, const QString &number);

// Deletes the invoice's head, lines and copy schedule and its links (by Dof for a
// received invoice, by Vyf for an issued one) in one transaction; payments, cash and
// stock documents stay. A failure rolls back and throws.
void DeleteInvoice(qint32 inter, const QString &smer);

} // namespace invoiceActions
