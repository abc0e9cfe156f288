#pragma once

// How late an organisation pays its issued invoices: the most days and the average
// days past the due date. The editors warn when the most days exceed the threshold of
// the settings.

#include <QDate>
#include <QString>

namespace paymentMorale {

struct Morale {
    long maxDays = 0;
    double averageDays = 0;
    int counted = 0;
};

// One invoice's days: from its due date to its payment (today while unpaid), 0 while
// it is not due or when no due date is stored. Empty values are null dates and an
// unknown remainder.
struct InvoiceDates {
    bool restKnown = false;
    bool restPositive = false;
    bool restZero = false;
    QDate due;
    QDate paid;
};
long DaysLate(const InvoiceDates &inv, const QDate &today);

// Which issued invoices of the organisation count: the invoice editor weighs only
// those with a positive total, the order editor every one.
enum class Counted { PositiveTotals, Every };
// The issued invoices of the organisation `ico`.
Morale ForOrganisation(const QString &ico, const QDate &today, Counted counted);

// The check is on unless PlatMoralka reads as another number than 1; the threshold
// PlatMoralkaDny (10 when missing), rounded to a whole number.
bool CheckOn();
long ThresholdDays();

// With the check on and the most days of the organisation's counted invoices over the
// threshold, the text of the editors' warning (the most and the average days); else
// nothing.
QString LateWarning(const QString &ico, Counted counted);

} // namespace paymentMorale
