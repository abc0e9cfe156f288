#pragma once

// What a payment order writes, without its window: the save of the head and its
// visible lines, the delete and the copy of a stored order, each one transaction; and
// the "ordered" flag of the received invoices (F_VyfA.Prikaz), true exactly while a
// line of some order names the invoice.

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform::db {
class Database;
}

namespace paymentOrder {

// The line grid's columns.
enum LineColumn {
    colPrefix = 0, colAccount, colBank, colAmount, colKS, colVS, colSS, colPayee, colInvoice, colMessage,
    colInter, colLine, colInvoiceInter, kLineColumns
};

// The head as the window shows it.
struct Head {
    qint32 inter = 0;
    QString prefix, number, bankCode, bank;
    // The total as shown ("#0.00"), the due date as typed ("" none), the description.
    QString total, dueDate, note;
};

// Sets F_VyfA.Prikaz of the invoices to whether any line of any order names them.
void UpdateOrderedFlags(platform::db::Database &db, const QSet<qint32> &invoices);
// The invoices the stored lines of an order name.
QSet<qint32> NamedInvoices(platform::db::Database &db, qint32 inter);

// The change-history text: "PU(prefix-number/bank) částka total".
QString HistoryText(const Head &head, const QString &shownTotal);

// The statements of a save inside the caller's transaction: the head inserted (new)
// or updated, the order's lines replaced by the given ones (13 cells each), the flags
// of the invoices named before or now, the history line when changed, and a new
// order's record lock "PU".
void WriteOrder(platform::db::Database &db, const Head &head, const std::vector<QStringList> &lines, bool isNew,
                bool changed);

// The save as one transaction; false (told under the title, nothing written) on a failure.
bool Save(const Head &head, const std::vector<QStringList> &lines, bool isNew, bool changed, const QString &title);

// Deletes the head and lines of an order and frees its invoices, in one transaction;
// the engine's text on failure (nothing changed), else "".
QString Delete(qint32 inter);

// Copies the head and lines of an order under a new internal number, in one
// transaction; "" when done, else the engine's text ("" too when the head was gone,
// *headMissing then true). Nothing stays under the new number on failure.
QString Copy(qint32 from, qint32 to, bool *headMissing);

// Before an order is printed: true at once for a due date from today on, else the
// warning about an empty or past date is asked under the title and true means Yes.
bool ConfirmDueDate(const QString &dueText, const QString &title);

} // namespace paymentOrder
