#pragma once

// E-mails and reminder documents of issued invoices without their window: the
// definition of S_Upominky, the invoices of one target (the current one, or the
// overview's selection), the text of the message and the reminder handed to the PDF
// writer of the payment reminders.
//
// Targets: 0 e-mail of one invoice, 1 its reminder document, 2 one e-mail and 3 one
// document per listed invoice, 4 one summary e-mail and 5 one summary document over
// the listed invoices of one organisation.

#include "invoiceList.h"

#include "organisations/modReminders.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace platform::db {
class Recordset;
}

namespace invoiceMail {

// The sub-menu of each target under "Zaslat e-mail" (frmMenu) and its array of
// definitions, in the order of the targets.
inline constexpr std::pair<const char *, const char *> kDefinitionMenus[6] = {
    {"popVF_EmailFaktura", "popVF_EmailFakturaDefinice"},
    {"popVF_PDFfaktura", "popVF_PDFfakturaDefinice"},
    {"popVF_EmailFakturaJednotlive", "popVF_EmailFakturaDefiniceJednotlive"},
    {"popVF_PDFfakturaJednotlive", "popVF_PDFfakturaDefiniceJednotlive"},
    {"popVF_EmailFakturaSouhrnne", "popVF_EmailFakturaDefiniceSouhrnne"},
    {"popVF_PDFfakturaSouhrnne", "popVF_PDFfakturaDefiniceSouhrnne"},
};

inline bool makesMail(int target) { return target == 0 || target == 2 || target == 4; }
inline bool onSelection(int target) { return target >= 2; }
inline bool isSummary(int target) { return target >= 4; }

struct Definition {
    QString subject;  // Subjekt
    bool address = false;
    QString head;  // Hlava
    bool items = false;
    QString foot;  // Pata
    bool attach = false;  // Priloha
};

struct Invoice {
    qint32 inter = 0;
    QString number;  // Faktura, trimmed
    QString ico, kind;  // ICO, DruhFa
    QString name, street, postcode, town;
    QStringList values;  // the four listed values of its line
};

// The names of the definitions, in order.
QStringList DefinitionNames();
// The six definition lists of "Zaslat e-mail" (frmMenu): one item per name; the
// sub-menus are off when there is none.
void FillDefinitionMenus(const QStringList &names);

// The definition row of that name; nullptr when there is none.
std::unique_ptr<platform::db::Recordset> OpenDefinition(const QString &name);
Definition DefinitionOf(platform::db::Recordset &definition);

// The list statement of the overview without its order, joined to the outer invoice:
// the condition of an EXISTS over f_vyfa.
QString SelectionCondition(invoiceList::ListQuery query);
// The invoices of the target: the one internal number, or the selection.
QString InvoicesSql(int target, qint32 inter, const QString &selectionCondition);
// True when the selection's invoices carry one company ID (an empty one counts as a
// value of its own).
bool OneOrganisation(const QString &selectionCondition);
// The invoices of the statement with the values of the definition's line.
std::vector<Invoice> LoadInvoices(const QString &sql, platform::db::Recordset &definition);

// The message text: the address of the first invoice, the head, the line of the pass's
// invoice (targets 0 and 2, index) or of every invoice (target 4), the foot.
QString MailBody(const Definition &def, const std::vector<Invoice> &invoices, int target, size_t index);
// The reminder document of the pass (targets 1 and 3: the invoice of index; 5: all).
modReminders::Reminder ReminderOf(const Definition &def, const std::vector<Invoice> &invoices, int target,
                                  size_t index);

// Moves a written attachment into the hand-over folder under its own name (numbered
// when an earlier message of the run still has one of that name there); the new path,
// or empty when it could not be moved (nothing is then left in the folder).
QString MoveToHandOver(const QString &path, const QString &folder);

// The organisation's e-mail of the company ID, trimmed; empty when there is none.
QString OrganisationEmail(const QString &ico);

} // namespace invoiceMail
