#pragma once

// The documents an invoice gives rise to, without a window: the tax document on a
// payment received on an advance or proforma invoice, the final invoice that deducts
// the advance, and the copy of an invoice. Each is written under a new internal number
// with a blank number (the editor numbers it at its save), in one transaction that a
// failure rolls back whole: no row of the new number stays and the source is as it was.
// The caller asks its questions and draws the number before; nothing here waits for
// the user.

#include "platform/core/variant.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <optional>

namespace invoiceDerived {

// The per-user setting Splatnost read as a number: 14 when it is absent, 0 when it is
// stored empty.
int settingDueDays();
// The per-user setting CenaDph: true when it reads "true" (trimmed, any case).
bool settingPricesWithVat();

// The line of a tax document: "Přijetí platby dne dd.mm.yyyy na fakturu " and the
// invoice's number as stored.
QString paymentText(const QDate &today, const QString &number);
// The deduction of a final invoice: the translated prefix directly followed by the
// advance's number without outer blanks.
QString deductionText(const QString &advanceNumber);
// The due days of a copy: the source's due date minus its issue date, in whole days,
// when both are there and differ (a negative interval counts as well); else
// `settingDays`.
int copyDueDays(const platform::Variant &issued, const platform::Variant &due, int settingDays);

// Whether the currency is not the home currency (compared without regard to case, as
// the rest of the program takes the home currency).
bool isForeignCurrency(const QString &currency, const QString &homeCurrency);
// The rate of the currency valid on the day: the Kurz, as stored, of the first F_Kurzy
// row of that code whose validity covers the day; nothing when none does.
std::optional<platform::Variant> rateOfDay(const QString &currency, const QDate &day);

// The outcome of a write: written, or failed with the engine's text (empty when the
// source row was not there to copy).
struct Result {
    bool written = false;
    QString error;
};

// A document's head and lines copied under the number `inter` in one transaction: the
// head's columns named in `set` (lower case) take the SQL values given, every other
// column and every line is copied, and the source's lines without quantity and unit
// price lose their VAT rate. Not written, and no error, when the source head is gone.
Result writeHeadAndLinesCopy(const QString &heads, const QString &lines, qint32 source, qint32 inter,
                             const QMap<QString, QString> &set);

// The tax document on a received payment of the advance `source`: a copy of its head
// of kind "D", type "S", without amounts, dated today, with one line naming the
// payment; the advance's InterDDPP names it. An empty series keeps the source's.
struct TaxDocument {
    qint32 source = 0;
    qint32 inter = 0;
    QString series;
    QDate today;
    int dueDays = 14;
    bool withVat = false;  // Dph and CenaDPH: a VAT payer without reverse charge
};
Result writeTaxDocument(const TaxDocument &d);

// The final invoice of the advance `advance`: a copy of its head and lines of kind "F"
// dated today, with the rate given and the advance deducted: the amount and VAT split
// of its tax document when it has one, else its own amount. The advance is not changed.
struct FinalInvoice {
    qint32 advance = 0;
    qint32 inter = 0;
    QString series;
    QDate today;
    int dueDays = 14;
    bool pricesWithVat = false;
    platform::Variant rate;
    QString deduction;  // the Zaloha text
};
Result writeFinalInvoice(const FinalInvoice &f);

// The copy of the invoice `source`: its head and lines under the new number, dated
// today, unpaid, without deduction, links, order or archive mark; the source's lines
// without quantity and unit price lose their VAT rate after the copy. An automatic-copy
// request of the source is kept on both, or moved to the copy (the source's AutKopie
// becomes "N").
enum class CopyRequest { None, KeepOnBoth, Move };
struct InvoiceCopy {
    qint32 source = 0;
    qint32 inter = 0;
    QDate today;
    int dueDays = 14;
    CopyRequest request = CopyRequest::None;
};
Result writeCopy(const InvoiceCopy &c);

} // namespace invoiceDerived
