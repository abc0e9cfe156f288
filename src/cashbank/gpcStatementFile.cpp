#include "gpcStatementFile.h"

#include "common/modMain.h"
#include "platform/core/services.h"

#include <QFile>

using platform::Currency;

namespace gpc {

namespace {

QString tx(const char *czech) { return modMain::TranslateText(QString::fromUtf8(czech)); }

// One failure of a record: thrown inside the reader only, caught by read().
struct Broken {
    QString detail;
};

// A field of a record, positions 1-based within the data as the layout counts them.
struct Field {
    int from, to;
    const char *name;
};

class Record {
public:
    Record(const QByteArray &bytes, int number, const char *kind) : bytes_(bytes), number_(number), kind_(kind) {}

    QByteArray raw(const Field &f) const { return bytes_.mid(f.from - 1, f.to - f.from + 1); }

    // An "N" field: digits only; with allowMinus a leading "-" is honoured.
    QString digits(const Field &f, bool allowMinus = false) const
    {
        const QByteArray b = raw(f);
        for (int i = 0; i < b.size(); ++i) {
            const char c = b[i];
            if (c >= '0' && c <= '9')
                continue;
            if (allowMinus && i == 0 && c == '-' && b.size() > 1)
                continue;
            fail(f, tx("musí obsahovat jen číslice, obsahuje") + QStringLiteral(" „") + shown(b) + QStringLiteral("“."));
        }
        return QString::fromLatin1(b);
    }

    // An "A" field decoded from Windows-1250; control characters and bytes the code
    // page does not assign are refused, so nothing unreadable reaches the data.
    QString text(const Field &f) const
    {
        const QByteArray b = raw(f);
        const QString s = modMain::FromWindows1250(b);
        for (int i = 0; i < s.size(); ++i)
            if (s[i].category() == QChar::Other_Control)
                fail(f, tx("obsahuje bajt") + QStringLiteral(" 0x") + QString::number(quint8(b[i]), 16).toUpper().rightJustified(2, QLatin1Char('0')) + QStringLiteral(", ") +
                            tx("který není znakem kódování Windows-1250."));
        return s;
    }

    Currency amount(const Field &f) const
    {
        const QString d = digits(f, true);
        bool ok = false;
        const qint64 hellers = d.toLongLong(&ok);
        if (!ok)
            fail(f, tx("neobsahuje číslo."));
        return Currency::fromRaw(hellers * (Currency::kScale / 100));
    }

    // Day, month and two-digit year, rolled over as the bank's dates are.
    QDate rolled(const Field &f) const
    {
        const QString d = digits(f);
        return rolledDate(d.mid(0, 2).toInt(), d.mid(2, 2).toInt(), d.mid(4, 2).toInt());
    }

    // "000000" or a calendar date.
    QDate dateOrNone(const Field &f) const
    {
        const QString d = digits(f);
        if (d == QLatin1String("000000"))
            return {};
        const int yy = d.mid(4, 2).toInt();
        const QDate date(yy < 30 ? 2000 + yy : 1900 + yy, d.mid(2, 2).toInt(), d.mid(0, 2).toInt());
        if (!date.isValid())
            fail(f, QStringLiteral("„") + d + QStringLiteral("“ ") + tx("není platné datum."));
        return date;
    }

    [[noreturn]] void fail(const Field &f, const QString &what) const
    {
        throw Broken{where() + QStringLiteral(": ") + tx("pole") + QStringLiteral(" „") + tx(f.name) + QStringLiteral("“ (") +
                     tx("pozice") + QStringLiteral(" %1–%2) ").arg(f.from).arg(f.to) + what};
    }

    QString where() const { return tx("Záznam") + QStringLiteral(" %1 (%2)").arg(number_).arg(QString::fromLatin1(kind_)); }

private:
    static QString shown(const QByteArray &b)
    {
        QString s = modMain::FromWindows1250(b);
        for (QChar &c : s)
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char('?');
        return s;
    }

    const QByteArray &bytes_;
    int number_;
    const char *kind_;
};

QString account(const Record &r, const Field &f, bool internalOrder)
{
    const QString a = r.digits(f);
    return internalOrder ? ReorderInternalAccount(a) : a;
}

Currency signedAmount(const Record &r, const Field &amount, const Field &sign)
{
    const Currency a = r.amount(amount);
    return r.raw(sign) == "-" ? -a : a;
}

// The head's statement number: blanks skipped, digits read up to anything else.
int statementNumber(const QByteArray &field)
{
    int n = 0;
    for (char c : field) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            break;
        n = n * 10 + (c - '0');
    }
    return n;
}

Head readHead(const Record &r, bool internalOrder)
{
    Head h;
    h.account = account(r, {4, 19, "Číslo účtu klienta"}, internalOrder);
    h.name = r.text({20, 39, "Zkrácený název klienta"});
    h.oldBalanceDate = r.dateOrNone({40, 45, "Datum starého zůstatku"});
    h.oldBalance = signedAmount(r, {46, 59, "Starý zůstatek"}, {60, 60, ""});
    h.newBalance = signedAmount(r, {61, 74, "Nový zůstatek"}, {75, 75, ""});
    h.debit = signedAmount(r, {76, 89, "Obraty debet"}, {90, 90, ""});
    h.credit = signedAmount(r, {91, 104, "Obraty kredit"}, {105, 105, ""});
    h.number = statementNumber(r.raw({106, 108, ""}));
    h.date = r.rolled({109, 114, "Datum účtování"});
    return h;
}

QString symbol(const QString &digits)
{
    for (QChar c : digits)
        if (c != QLatin1Char('0'))
            return digits;
    return {};
}

Line readLine(const Record &r, bool internalOrder)
{
    Line l;
    l.ownAccount = account(r, {4, 19, "Číslo účtu klienta"}, internalOrder);
    l.counterAccount = account(r, {20, 35, "Protiúčet"}, internalOrder);
    l.document = r.text({36, 48, "Doklad"});
    const Currency read = r.amount({49, 60, "Částka"});
    l.code = r.text({61, 61, "Kód účtování"});
    if (l.code == QLatin1String("1") || (l.code == QLatin1String("4") && read > Currency())) {
        l.direction = QStringLiteral("V");
        l.amount = -read;
    } else {
        l.direction = l.code == QLatin1String("2") || l.code == QLatin1String("4") ? QStringLiteral("P") : QStringLiteral("?");
        l.amount = read;
    }
    l.vs = symbol(r.digits({62, 71, "VS"}));
    const QString bankAndKs = r.digits({72, 81, "Kód banky a KS"});
    l.bankCode = bankAndKs.mid(2, 4);
    l.ks = symbol(bankAndKs.right(4));
    l.ss = symbol(r.digits({82, 91, "SS"}));
    l.valuta = r.digits({92, 97, "Valuta"});
    l.extra = r.text({98, 117, "Doplňkové údaje"});
    l.changeCode = r.text({118, 118, "Kód změny"});
    l.dataKind = r.text({119, 122, "Druh dat"});
    l.dueDate = r.rolled({123, 128, "Datum splatnosti"});
    return l;
}

QString formatMessage(const QString &detail)
{
    return tx("Vstupní soubor GPC nemá požadovaný formát.") + QStringLiteral("\r\n") + detail;
}

} // namespace

QString ReorderInternalAccount(const QString &field)
{
    static constexpr int p[16] = {11, 12, 13, 14, 15, 16, 5, 6, 7, 8, 9, 4, 10, 2, 3, 1};
    QString plain;
    for (int k : p)
        if (k <= field.size())
            plain += field[k - 1];
    return plain;
}

QString Line::counterAccountText() const
{
    return counterAccount.left(6) + QLatin1Char('-') + counterAccount.mid(6) + QLatin1Char('/') + bankCode;
}

QDate rolledDate(int day, int month, int twoDigitYear)
{
    const int year = twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

namespace {

// count: the number of records, or a text such as "víc než 32767".
ReadResult tooManyRecords(const QString &count)
{
    ReadResult res;
    res.error = ReadResult::Format;
    res.detail = tx("Soubor má") + QLatin1Char(' ') + count + QLatin1Char(' ') + tx("záznamů, načíst lze nejvýše 32767.");
    return res;
}

QString recordCount(qint64 bytes) { return QString::number((bytes + kRecordBytes - 1) / kRecordBytes); }

} // namespace

ReadResult read(const QByteArray &bytes, bool internalOrder)
{
    ReadResult res;
    const qsizetype count = (bytes.size() + kRecordBytes - 1) / kRecordBytes;
    if (count == 0) {
        res.error = ReadResult::NoData;
        return res;
    }
    if (count > kMaxRecords)
        return tooManyRecords(recordCount(bytes.size()));
    if (const qsizetype rest = bytes.size() % kRecordBytes) {
        res.error = ReadResult::Format;
        res.detail = tx("Záznam") + QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ') + tx("má jen") +
                     QLatin1Char(' ') + QString::number(rest) + QLatin1Char(' ') + tx("bajtů místo 130.");
        return res;
    }
    Statement &st = res.statement;
    try {
        for (int i = 0; i < count; ++i) {
            const QByteArray rec = bytes.mid(qsizetype(i) * kRecordBytes, kRecordBytes);
            if (!rec.endsWith("\r\n"))
                throw Broken{tx("Záznam") + QLatin1Char(' ') + QString::number(i + 1) + QLatin1Char(' ') +
                             tx("nekončí znaky CR LF.")};
            const QByteArray kind = rec.left(3);
            if (kind == "074") {
                if (!st.lines.empty()) {
                    res.error = ReadResult::SeveralAccounts;
                    res.statement = {};
                    return res;
                }
                st.heads.push_back(readHead(Record(rec, i + 1, "074"), internalOrder));
            } else if (kind == "075") {
                st.lines.push_back(readLine(Record(rec, i + 1, "075"), internalOrder));
            } else {
                ++st.skipped;
            }
        }
    } catch (const Broken &b) {
        res.error = ReadResult::Format;
        res.detail = b.detail;
        res.statement = {};
        return res;
    }
    if (st.heads.empty()) {
        res.error = ReadResult::NoData;
        res.statement = {};
    }
    return res;
}

ReadResult readFile(const QString &path, bool internalOrder)
{
    constexpr qint64 most = qint64(kMaxRecords) * kRecordBytes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult failed;
        failed.error = ReadResult::Format;
        failed.detail = file.errorString();
        return failed;
    }
    // A file too long for a statement is refused by its size, unread; what has no size
    // (a pipe, a device) is read no further than one byte past the most a statement holds.
    if (!file.isSequential() && file.size() > most)
        return tooManyRecords(recordCount(file.size()));
    const QByteArray bytes = file.read(most + 1);
    if (bytes.size() > most)
        return tooManyRecords(tx("víc než 32767"));
    if (file.error() != QFileDevice::NoError) {
        ReadResult failed;
        failed.error = ReadResult::Format;
        failed.detail = file.errorString();
        return failed;
    }
    return read(bytes, internalOrder);
}

QString messageText(const ReadResult &r)
{
    switch (r.error) {
    case ReadResult::None: return {};
    case ReadResult::Format: return formatMessage(r.detail);
    case ReadResult::NoData: return tx("V přenosovém souboru nejsou zapsána žádná data.");
    case ReadResult::SeveralAccounts: return tx("Výpis obsahuje více účtů majitele. Výpis každého účtu načtěte zvlášť.");
    }
    return {};
}

int messageIcon(const ReadResult &r) { return r.error == ReadResult::NoData ? platform::vbExclamation : platform::vbInformation; }

QString skippedText(int count)
{
    return tx("Soubor obsahuje") + QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ') +
           tx("záznamů jiného druhu než 074 a 075; nebyly načteny.");
}

} // namespace gpc
