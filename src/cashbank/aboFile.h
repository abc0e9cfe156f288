#pragma once

// The ABO payment file that home-banking programs import as a batch of domestic
// payments: a header, the accounting-file line, groups of at most 33 items with their
// header and end, and the file end; Windows-1250, every line ended by CR LF. The
// writer is a plain function of the order's head and its lines: it answers the file's
// bytes or the refusal to show, and checks every line before a byte is given out. A
// field carries only what its layout allows: symbols are digits, and no text holds a
// line break, so no text can end a record or add one.

#include "platform/core/currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace abo {

struct Head {
    // The own account as the head's fields hold it, and its ABO client text.
    QString prefix, number, bankCode;
    QString clientText;
    // False when the own accounts hold no such account.
    bool accountDefined = true;
    // The due date as typed ("dd.mm.yyyy").
    QString dueDate;
};

struct Line {
    QString prefix, number, bankCode;
    platform::Currency amount;
    QString ks, vs, ss, note;
};

// The two code values of the header and the accounting-file line, per installation.
struct Codes {
    QString first = QStringLiteral("480735");
    QString second = QStringLiteral("906248");
};
// The installation's code values ("AboKod1", "AboKod2"), or the defaults.
Codes InstallationCodes();

struct Result {
    // Empty when the file was refused.
    QByteArray bytes;
    // The refusal's message (translated) and its title.
    QString refusal;
    QString title;
    // Of a written file: what its texts could not carry as typed (replaced, dropped,
    // cut; translated), one line a kind, to tell the user.
    QString notice;
    bool refused() const { return !refusal.isEmpty(); }
};

// The file of an order, its lines in line-number order; today is the export's date.
// windowCaption titles the refusals of a line.
Result Write(const Head &head, const std::vector<Line> &lines, const QDate &today, const Codes &codes,
             const QString &windowCaption);

// The item message of a note: "" or "AV:" and four parts of 35 characters joined by "|".
QString Message(const QString &note);

// A text padded with zeros on the left to width, of which the last width characters stay.
QString ZeroPadded(const QString &text, int width);

// The own account's ABO client text (F_MajitelUcty of the document language with these
// prefix, number and bank code, the first by Popis); false when there is no such account.
bool OwnAccountClientText(const QString &prefix, const QString &number, const QString &bankCode, QString *clientText);

} // namespace abo
