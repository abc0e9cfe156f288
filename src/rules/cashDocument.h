#pragma once

// A cash receipt ("P") or expense ("V") document without a window: the rules of its
// three amount fields, the VAT rates offered for its date, the save and the numbering
// from the counters. The editor's handlers only call these; the cash payment of an
// invoice draws its number through the same numbering.

#include "platform/core/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::db {
class Database;
}

namespace cashDocument {

// ---- amounts ----

// The amount text of a field ("#0.00", the regional decimal separator, no grouping).
QString amountText(platform::Currency value);
// What a field holds: its leading number (a comma counts as the point), rounded to
// the hundredth half away from zero; a text that is no number is 0.
platform::Currency fieldValue(const QString &text);

struct AmountFields {
    QString amount;  // with VAT
    QString base;
    QString vat;
};
enum class AmountField { Amount, Base, Vat };

// The fields after `left` lost the focus: the field is rewritten as its own value and,
// with computeVat, the other two are derived from it. `rate` is the chosen item of the
// rate list; an empty one is no rate. Each step reads the fields as the one before
// wrote them, so base + VAT = amount to the hundredth whenever a rate derives them.
AmountFields leaveField(AmountField left, AmountFields fields, bool computeVat, const QString &rate);

// With VAT the base and the VAT must add up to the amount, to the hundredth.
bool sumAgrees(const AmountFields &fields);

// ---- VAT rates ----

// The year whose rates a date offers: the date's year, or today's when the field holds
// no date after 1949 (empty or unreadable).
int rateYear(const QString &dateText, const QDate &today);
// The rate list of that year: an empty item, then the rates of the latest validity
// year not after it in ascending order; the empty item and "0" when there is none.
QStringList rateList(platform::db::Database &db, int year);

// ---- the document ----

struct Document {
    bool update = false;       // the stored row `inter` is rewritten; else a new one is inserted
    qint32 inter = 0;          // a new document's is given by the save
    QString kind;              // "P" / "V"
    QString number;            // the number field
    QString date;              // "dd.mm.yyyy" or empty
    QString purpose, currency;
    AmountFields amounts;
    bool withVat = false;
    bool keepStoredVat = false;  // an update leaves Dph and KcDan as stored
    QString ico, dic, icDph, name, person, street, town, postcode;
};

// The history line of a save: "PD(15) částka 100,00 Kč", the number left out while
// empty or 0.
QString historyText(const QString &kind, const QString &number, const QString &amount, const QString &currency);

enum class Status { Done, Locked, Failed };

// Runs `writes` in one transaction that takes the write lock at its begin. Locked:
// another station writes and nothing began; Failed (a throw of `writes` or of the
// engine): everything rolled back, with the error's text.
struct WriteOutcome {
    Status status = Status::Failed;
    QString error;
};
WriteOutcome inWriteTransaction(const std::function<void()> &writes);

struct SaveResult {
    Status status = Status::Failed;
    qint32 inter = 0;
    QString error;
};

// Writes the document in one transaction that takes the write lock at its begin: a
// new one's "Inter" from the counter and its insert, or the update of its row (a row
// no longer there is a failure), then, with `history`, the history line. Locked:
// another station writes and nothing began; Failed: everything rolled back.
SaveResult save(const Document &doc, bool history);

// ---- numbering ----

// The counter of a kind's numbers in S_Param.
QString counterColumn(const QString &kind);

struct NumberResult {
    enum Status {
        Written,
        Duplicate,  // a document of the kind has the number: only the counter's advance is kept
        Missing,    // the document is not stored (numberDocument only): nothing written
        Locked,     // the write lock could not be had: nothing began, the caller may retry
        Failed,     // the engine's error or the writer's: everything rolled back
    } status = Failed;
    qint32 number = 0;
    QString error;
};

// In one write transaction: the kind's next number from its counter, the test that no
// document of the kind has it, then `write` with it; committed. The writer may throw
// to roll the whole back, the counter's advance included.
NumberResult drawNumber(const QString &kind, const std::function<void(qint32 number)> &write);

// The warning of a taken number: "Doklad s číslem 7 již existuje. ...", translated.
QString duplicateNumberText(qint32 number);

// "Očíslovat": gives the stored document `inter` the next number of its kind.
NumberResult numberDocument(qint32 inter, const QString &kind);

} // namespace cashDocument
