#pragma once

// The payments of an invoice without a window: the amount texts of the payment
// dialogs, the over-payment rule and the writes of a payment, each in one
// transaction, so a failure leaves the payments, the invoice head and the cash
// documents as they were.

#include "platform/core/currency.h"
#include "platform/core/variant.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace platform::db {
class Database;
}

namespace invoicePayments {

// An amount text read as the dialogs read it: blanks dropped, a comma as the point.
double amountOf(const QString &text);

// An amount as the dialogs show it: "### ### ##0.00", without outer blanks.
QString amountText(double value);
// What a typed amount becomes when its box is left ("1234,5" gives "1 234,50").
QString normalisedAmount(const QString &typed);
// Half of the remaining amount, always whole: the remaining text taken as a whole
// number (half to even), halved dropping the remainder.
QString halfOfRemaining(const QString &remaining);
// The percentage of the remaining amount, decimals kept.
QString shareOfRemaining(const QString &remaining, double percent);
// Total minus advance minus paid minus the new amount, rounded to two places.
double remainingAfter(double total, double advance, double paid, double amount);
// What the printed invoice adds to its total less advance under "Haléřové vyrovnání":
// the rounding of the currency's code-list row (0 when it rounds nothing or the
// currency is not in the list). The amount due everywhere is total - advance + this.
double dueRounding(double total, double advance, const QString &currency);
// The amount due in SQL, the same figure: total - advance - paid + that rounding, over
// the F_VyfA columns of `table` (its alias or name; unqualified when empty), so that the
// lists' columns, conditions, sums and orders ask what the printout asks.
QString AmountDueSql(const QString &table = QString());
// The rounding units of the code list's currencies, read once, for the rows of a list.
class DueRoundings {
public:
    DueRoundings();  // of the program's data file
    explicit DueRoundings(platform::db::Database &db);
    // dueRounding without a statement per row.
    double rounding(double total, double advance, const QString &currency) const;
    // The amount due of a row's values: total - advance - paid + the rounding; none
    // when the total, the advance or the paid amount is missing.
    std::optional<platform::Currency> amountDue(const platform::Variant &total, const platform::Variant &advance,
                                                const platform::Variant &paid, const platform::Variant &currency) const;

private:
    QHash<QString, QString> units_;  // by the code as written: its first row's unit
    // The first row's unit of each code in one letter case, in the list's order, for a
    // code written otherwise (and one not in the list) without a folded copy per row.
    std::vector<std::pair<QString, QString>> byCode_;
};
// The refusal of an over-payment: "uhradit" for a received invoice ("P"), else
// "zaplatit"; withRefusal adds " Údaje nelze uložit.".
QString overpaymentText(const QString &smer, bool withRefusal);

// The user's working table of the payments list.
QString workTable();

struct Head {
    bool found = false;
    QString smer;
    double kc = 0, zalohaKc = 0, zaplaceno = 0;
    double rounding = 0;  // dueRounding of the invoice
};
Head readHead(qint32 inter);

// The result of a write: written, refused (the user was told nothing yet: the caller
// shows the over-payment text) or failed with the engine's text in error.
enum class WriteResult { Written, Overpaid, Failed };

// The invoice's first payment: row 1 and the head's paid amount and date.
WriteResult writeFirstPayment(qint32 inter, double amount, const QDate &date, const QString &note, QString &error);
// The working table renumbered 1..n in its order, then the invoice's payments
// replaced by it and the head set to their sum and latest date. The working table
// keeps its rows after a refusal or a failure.
WriteResult savePayments(qint32 inter, QString &error);
// Sets the invoice's Zaplaceno and DUhraz from its payments (0 and Null when it has
// none), inside the caller's transaction; throws the engine's error.
void setPaidFromPayments(qint32 inter);
// The same for many invoices at once.
void setPaidFromPayments(const std::vector<qint32> &inters);
// The next row number of the working table (1 when it is empty).
int nextWorkRow();

struct CashPayment {
    qint32 invoice = 0;
    QString kind;        // "P" receipt, "V" expense document
    qint32 number = 0;   // the typed document number; 0: the next one of the kind's counter
    QDate date;
    QString purpose;
    QString currency;
    QString invoiceNumber;
    double amount = 0;
    double vat = 0;
    bool withVat = false;
};
struct CashPaymentResult {
    enum Status {
        Written,
        Duplicate,  // the counter's number is taken by a document of the kind: only its advance is kept
        Locked,     // another station writes: nothing began, the caller may retry
        Failed,     // the engine's error: everything rolled back, the counters too
    } status = Failed;
    qint32 inter = 0;   // the new document's internal number
    qint32 number = 0;  // its number (the taken one for Duplicate)
    QString error;
};
// In one transaction: the document's internal number (and without a typed number its
// number) from the counters, the cash document copying the partner from the invoice
// head, its payment row (the purpose cut to the row's 80 characters) and the head's
// paid amount (a Null one counting as 0) and today's date of payment.
CashPaymentResult writeCashPayment(const CashPayment &p, const QDate &today);

} // namespace invoicePayments
