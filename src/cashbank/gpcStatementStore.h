#pragma once

// A bank statement against the firm's data: the checks of an import (own account,
// exchange rates, a statement stored already, the generated number), the save that
// stores the statement and pairs its lines with invoices, and the deletion that
// undoes it. No window: the statement window and the overview only call these.

#include "gpcStatementFile.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace gpcStatement {

// ---- import checks ----

struct OwnAccount {
    bool found = false;
    QString bankCode;  // F_MajitelUcty.KodB
    QString currency;  // F_MajitelUcty.Mena
};
// The firm's account of a plain account field (prefix and number); the leading zeros
// of both are aside, so an account typed without them is found. A prefix of zeros
// is looked up by the number alone.
OwnAccount findOwnAccount(const QString &account16);

// The shown own account: "prefix-number/bank" (the prefix only when it is not zeros).
QString accountText(const QString &account16, const QString &bankCode);
// "Účet ... nebyl nalezen v účtech majitele. Přenos nebude proveden."
QString accountNotFoundText(const QString &account16);

bool isHomeCurrency(const QString &currency);
// The rate of a currency valid on a date, six decimals (1 where Kurz is empty);
// nothing when F_Kurzy has no row for it.
std::optional<double> rateOn(const QString &currency, const QDate &date);
QString missingRateText(const QDate &date, const QString &currency);

// A stored statement of the year, number, account text and new balance.
bool isStored(int year, int number, const QString &accountText, platform::Currency newBalance);
QString storedText(int year, int number);
// The next number of a statement without one: 1001, or the highest stored of the
// year and account plus 1 once that is 1000 or more.
int generatedNumber(int year, const QString &accountText);

// ---- save and pairing ----

struct Statement {
    qint32 inter = 0;
    int year = 0;
    int number = 0;
    bool numberGenerated = false;  // drawn again inside the save
    QDate date;
    QString account;               // the shown own-account text
    QString name;
    platform::Currency oldBalance, newBalance, credit, debit;
    QDate oldBalanceDate;          // null: none
    double rate = 1;
    QString currency;
    std::vector<gpc::Line> lines;
};

struct SaveResult {
    bool ok = false;
    int number = 0;     // the stored statement number
    QString report;     // the pairing report, one CR LF line per statement line
    QString error;      // the engine's text after a failure
};
// In one write transaction: the head, every line and its pairing by VS with an issued
// (credit line) or received (debit line) invoice in the statement's currency, the
// invoices' paid amounts and dates, the report. A failure leaves nothing.
SaveResult saveAndPair(const Statement &s);
// "Při ukládání údajů došlo k chybě. Výpis nebude uložen ani spárován." and the error.
QString saveFailedText(const QString &error);

// ---- deletion ----

struct DeleteResult {
    bool ok = false;
    QString error;
};
// In one write transaction: the payments that the statement's lines paired, the
// recomputed totals of their invoices, the head and the lines. A failure leaves
// everything as it was.
DeleteResult deleteStatement(qint32 inter);
QString deleteFailedText(const QString &error);

} // namespace gpcStatement
