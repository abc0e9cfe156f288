#pragma once

// The bank's electronic statement (GPC): fixed records of 128 characters and CR LF,
// a "074" head of the own account and "075" items. The reader takes the file's bytes
// and gives what it holds, or one typed error; it never takes half a file. Texts are
// decoded from Windows-1250 field by field.

#include "platform/core/currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace gpc {

inline constexpr int kRecordBytes = 130;
inline constexpr int kMaxRecords = 32767;

// An account field in the plain order from the internal one: character k of the
// result is character p(k) of the field. A short field gives what exists.
QString ReorderInternalAccount(const QString &field);

struct Head {
    QString account;          // 16 characters, plain order
    QString name;             // 20 characters, trailing blanks kept
    QDate oldBalanceDate;     // null for "000000"
    platform::Currency oldBalance, newBalance, debit, credit;
    int number = 0;           // 0: the file gives none
    QDate date;
};

struct Line {
    QString ownAccount;       // 16 characters, plain order
    QString counterAccount;   // 16 characters, plain order
    QString bankCode;         // 4 characters, also "0000"
    QString document;         // 13 characters
    platform::Currency amount;  // signed by the direction
    QString code;             // the accounting code as written
    QString direction;        // "P", "V" or "?"
    QString vs, ks, ss;       // empty for all zeros
    QString valuta;           // six characters, not converted
    QString extra;            // 20 characters
    QString changeCode;       // 1 character
    QString dataKind;         // 4 characters
    QDate dueDate;

    // "pppppp-nnnnnnnnnn/bbbb", a prefix of zeros kept.
    QString counterAccountText() const;
};

// The records as they follow in the file: every head before the first item (the
// last one stands), then the items.
struct Statement {
    std::vector<Head> heads;
    std::vector<Line> lines;
    int skipped = 0;          // records of other kinds
};

struct ReadResult {
    enum Error {
        None,
        Format,        // not whole records, a broken field, too many records: `detail` says where
        NoData,        // no record, or no head
        SeveralAccounts,
    } error = None;
    QString detail;
    Statement statement;

    bool ok() const { return error == None; }
};

// Reads a whole file's bytes. With internalOrder every account field is put into
// the plain order first.
ReadResult read(const QByteArray &bytes, bool internalOrder);

// Reads the file at path: a file longer than the most records a statement holds is
// refused by its size before a byte of it is read; one that cannot be opened or read
// gives a Format error with the system's text as its detail.
ReadResult readFile(const QString &path, bool internalOrder);

// The user's message of a failed read: its text and icon (vbInformation or
// vbExclamation), translated. For a file that cannot be opened, pass the system's
// text as the detail of a Format error.
QString messageText(const ReadResult &r);
int messageIcon(const ReadResult &r);

// "Soubor obsahuje N záznamů jiného druhu než 074 a 075; nebyly načteny."
QString skippedText(int count);

// A date "ddmmyy" whose day or month beyond its range rolls over (31.02.2012 is
// 2 March 2012); 00-29 are 2000-2029, 30-99 1930-1999.
QDate rolledDate(int day, int month, int twoDigitYear);

} // namespace gpc
