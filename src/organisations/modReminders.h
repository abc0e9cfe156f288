#pragma once

// Bulk payment reminders of the organisation overview: every issued invoice of one
// organisation still open, framed by the texts of a reminder definition
// (S_Upominky), as a PDF file or as an e-mail handed to the mail client.
//
// Every reminder is written to a new file of its own in the station's hand-over
// folder, so a file of an earlier run is never opened or attached in its place; the
// files go at the station's next start or exit. A list longer than a page goes on
// over further pages. The e-mail carries that file; its recipient is the
// organisation's address only when it is one plain address.

#include <QString>
#include <QStringList>
#include <vector>

namespace modReminders {

struct Reminder {
    QString subject;       // Subjekt
    bool address = false;  // Adresa
    QString head;          // Hlava
    bool items = false;    // Polozky
    QString foot;          // Pata
    QString name, street, postcode, town, email;  // the organisation
    // The four column texts of every open invoice, in order of due date.
    std::vector<QStringList> invoices;
};

enum class Loaded { Ok, NoDefinition, NoInvoices };

// Reads the definition, the open invoices and the organisation of the key.
Loaded LoadReminder(const QString &definition, const QString &key, Reminder &out);

// The text of the e-mail.
QString MailBody(const Reminder &r);

// A name in the folder that no file has yet: "upominka.pdf", else "upominka-2.pdf", ...
QString NewReminderPath(const QString &folder);

// Writes the PDF into a new file of the folder; its path, or empty when it could not
// be made (nothing is then left behind).
QString WritePdf(const Reminder &r, const QString &folder);

// One plain e-mail address (local@domain, no blanks, separators, quotes or control
// characters, not starting with "-").
bool IsPlainEmailAddress(const QString &address);

// The recipients of an organisation's e-mail: the address when it is one plain
// address; otherwise none, and an address that is not plain is shown under the title
// (the user fills the recipient in the mail client).
QStringList Recipients(const QString &email, const QString &title);

// The whole action: target 0 e-mail, any other value the PDF, opened in the viewer.
void SendReminder(int target, const QString &definition, const QString &key);

} // namespace modReminders
