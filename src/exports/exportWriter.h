#pragma once

// The one writer of the export files: records of fields joined by a separator and
// ended by CR LF, written in Windows-1250 (or code page 852) and flushed at invoices'
// ends, so that a failure leaves whole invoices behind.

#include "platform/core/currency.h"
#include "platform/core/variant.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace exportWriter {

using platform::Currency;
using platform::Variant;

// Field texts in the accounting programs' forms. A Null value gives an empty text.
QString numberText(const Variant &v, bool singlePrecision = false);  // 15 (7) digits, decimal comma
QString moneyText(const Variant &v);                                 // four decimals at most
QString moneyText(Currency c);
// money × rate: the rate to four places, then the product to four places; Null if either is.
std::optional<Currency> moneyTimesRate(const Variant &money, const Variant &rate);
QString moneyTimesRateText(const Variant &money, const Variant &rate);
QString dayDateText(const Variant &v);                               // "d.m.yyyy"
QString truthText(bool b);                                           // PRAVDA / NEPRAVDA
// A value as text; Null and Empty give "".
QString plain(const Variant &v);

// A text as an 8-bit text file can carry it: a control character (C0, DEL, C1) but
// TAB, CR and LF, which each layout treats on its own, becomes a blank; U+FFFE, U+FFFF
// and a half of a surrogate pair without its other half are dropped; a character
// Windows-1250 lacks becomes one "?". Each such character adds one to `changed`.
QString fileText(const QString &text, int &changed);

// One record. Every text value is made fit for the file (fileText, its tabs as blanks)
// and loses the separator (";" becomes ","), so no text can move the later columns;
// CR and LF are taken out when the line is made.
class Record {
public:
    // The characters replaced in its texts are counted into `changed`.
    Record(int &changed, QChar separator = QLatin1Char(';')) : sep_(separator), changed_(&changed) {}
    Record &add(const QString &fieldText);      // a text value: cleaned
    Record &add(const Variant &textValue) { return add(plain(textValue)); }
    Record &fixed(const QString &fieldText);   // a number, date or constant as it stands
    Record &fixed(const char *latin1) { return fixed(QString::fromUtf8(latin1)); }
    Record &empty(int count = 1);
    // The record without CR and LF.
    QString line() const;
    int fieldCount() const { return count_; }

private:
    QChar sep_;
    int *changed_;
    QString text_;
    int count_ = 0;
};

// The separator's replacement and the line breaks' removal on their own, for the
// fixed-width files.
QString withoutLineBreaks(const QString &text);

// Deletes the files of an earlier export (read-only ones too) before any is made
// anew; a path that is no file or lies in a folder that cannot be written leaves all
// of them untouched. False with a Czech reason naming the file.
bool removeFiles(const QStringList &paths, QString &error);

enum class Encoding { Windows1250, Cp852 };

// The bytes an export gathers before it writes them, at the end of the invoice that
// reaches them: one write of many invoices, not a write of each.
inline constexpr qsizetype kWriteAfterBytes = 64 * 1024;

// An export file: deleted (read-only too) and made anew by create(); each line is
// written with CR LF into memory; flush() writes what waits, only ever at an invoice's
// end, so that the file holds whole invoices. A write that fails leaves the file as
// the last flush left it. A failure is kept as a Czech reason naming the file; later
// calls then do nothing.
class ExportFile {
public:
    explicit ExportFile(Encoding encoding = Encoding::Windows1250) : encoding_(encoding) {}
    bool create(const QString &path);
    bool writeLine(const QString &line);
    bool flush();
    // The bytes written by writeLine and not yet by flush.
    qsizetype waiting() const { return buffer_.size(); }
    void close();
    bool ok() const { return error_.isEmpty(); }
    const QString &error() const { return error_; }
    const QString &path() const { return path_; }

private:
    bool fail(const QString &reason);
    Encoding encoding_;
    QString path_;
    QString error_;
    QByteArray buffer_;
    qint64 written_ = 0;  // the file's size after the last flush
    std::unique_ptr<QFile> file_;
    std::array<quint8, 256> cp852_{};
};

} // namespace exportWriter
