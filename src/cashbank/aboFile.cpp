#include "aboFile.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modRegistry.h"

#include "platform/core/variant.h"
#include "platform/db/dao.h"

using platform::Currency;
using platform::Variant;

namespace abo {

namespace {

// The header's client text and an item's message: four parts of 35 characters.
constexpr int kClientWidth = 20;
constexpr int kMessagePart = 35;
constexpr int kMessageWidth = 4 * kMessagePart;

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

bool digitsOnly(const QString &s)
{
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return !s.isEmpty();
}

// The amount in hellers as a whole number; false when it has a fraction of a heller.
bool hellers(Currency amount, qint64 *out)
{
    if (amount.raw() % 100 != 0)
        return false;
    *out = amount.raw() / 100;
    return true;
}

QString sixDigits(const Variant &v, const QString &fallback)
{
    const QString s = v.toString().trimmed();
    return s.size() == 6 && digitsOnly(s) ? s : fallback;
}

// A line break or another control character would end the record or start another one:
// each run of them becomes one blank. True when something was replaced.
bool withoutControls(QString *text)
{
    QString out;
    out.reserve(text->size());
    bool replaced = false, inRun = false;
    for (QChar c : *text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029) {
            if (!inRun)
                out += QLatin1Char(' ');
            replaced = inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    if (replaced)
        *text = out;
    return replaced;
}

// A symbol as the message shows it: on one line.
QString shownSymbol(QString s)
{
    withoutControls(&s);
    return s;
}

// The message's separators and markers, which a note cannot carry.
QString withoutSeparators(QString s)
{
    s.remove(QLatin1Char('|'));
    s.remove(QLatin1Char('#'));
    s.remove(QLatin1Char('~'));
    return s;
}

// "0000" of a number text: at least four digits.
QString fourDigits(const QString &text) { return QString::number(text.trimmed().toLongLong()).rightJustified(4, QLatin1Char('0')); }

} // namespace

Codes InstallationCodes()
{
    Codes c;
    Variant v1, v2;
    if (modRegistry::GetRegistryValue(QStringLiteral("AboKod1"), v1))
        c.first = sixDigits(v1, c.first);
    if (modRegistry::GetRegistryValue(QStringLiteral("AboKod2"), v2))
        c.second = sixDigits(v2, c.second);
    return c;
}

QString ZeroPadded(const QString &text, int width)
{
    const QString t = text.trimmed();
    return t.size() >= width ? t.right(width) : t.rightJustified(width, QLatin1Char('0'));
}

QString Message(const QString &note)
{
    QString n = note.trimmed();
    if (n.isEmpty())
        return {};
    n = withoutSeparators(n);
    QStringList parts;
    for (int i = 0; i < kMessageWidth / kMessagePart; ++i)
        parts << n.mid(i * kMessagePart, kMessagePart);
    return QStringLiteral("AV:") + parts.join(QLatin1Char('|'));
}

bool OwnAccountClientText(const QString &prefix, const QString &number, const QString &bankCode, QString *clientText)
{
    const auto lit = [](const QString &s) { return modMain::ToSqlLiteral(Variant(s)); };
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select KlientAbo from F_MajitelUcty where Jazyk=") + lit(modMain::gDocLanguage) +
            QStringLiteral(" and PredUcet=") + lit(prefix) + QStringLiteral(" and Ucet=") + lit(number) +
            QStringLiteral(" and KodB=") + lit(bankCode) + QStringLiteral(" order by Popis"),
        platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return false;
    const Variant v = rs->Fields(0).Value();
    *clientText = v.isNull() ? QString() : v.toString();
    return true;
}

Result Write(const Head &head, const std::vector<Line> &lines, const QDate &today, const Codes &codes,
             const QString &windowCaption)
{
    const QString exportTitle = tx("Export dat pro banku");
    auto refuse = [](const QString &message, const QString &title) {
        Result r;
        r.refusal = message;
        r.title = title;
        return r;
    };

    // The own account.
    if (!head.accountDefined)
        return refuse(tx("Účet není definován. Zadejte požadované údaje v účtech majitele."), exportTitle);
    const QString ownPrefix = head.prefix.trimmed(), ownNumber = head.number.trimmed();
    if (ownPrefix.isEmpty()) {
        if (modMain::CheckBankAccountNumber(ownNumber) != 0)
            return refuse(tx("Číslo účtu majitele není správné. Nelze pokračovat"), exportTitle);
    } else {
        if (modMain::CheckBankAccountNumber(ownPrefix) != 0)
            return refuse(tx("Předčíslí účtu majitele není správné. Nelze pokračovat."), exportTitle);
        if (modMain::CheckBankAccountNumber(ownNumber) != 0)
            return refuse(tx("Číslo účtu majitele není správné. Nelze pokračovat."), exportTitle);
    }
    const QString ownBank = head.bankCode.trimmed();
    if (ownBank.size() > 4 || !digitsOnly(ownBank))
        return refuse(tx("Kód banky účtu majitele není správný. Nelze pokračovat."), exportTitle);
    const QDate due = modMain::ParseDateDMY(head.dueDate);
    if (due < today)
        return refuse(tx("Datum splatnosti příkazu je nižší než dnešní datum. Nelze pokračovat."), exportTitle);

    // Every line is checked before anything is given out, so a bank never gets a
    // file whose later items it would reject.
    std::vector<qint64> amounts;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &l = lines[i];
        const QString row = QString::number(i + 1);
        const QString prefix = l.prefix.trimmed(), number = l.number.trimmed();
        if (!prefix.isEmpty() && (prefix.size() > 6 || modMain::CheckBankAccountNumber(prefix) != 0))
            return refuse(tx("Předčíslí účtu příjemce (") + prefix + QLatin1Char('-') + number + tx(") na řádku ") +
                              row + tx(" není správné. Nelze pokračovat."),
                          windowCaption);
        if (modMain::CheckBankAccountNumber(number) != 0)
            return refuse(tx("Číslo účtu příjemce (") + number + tx(") na řádku ") + row +
                              tx(" není správné. Nelze pokračovat."),
                          windowCaption);
        const QString bank = l.bankCode.trimmed();
        if (bank.size() > 4 || !digitsOnly(bank))
            return refuse(tx("Kód banky na řádku ") + row + tx(" není správný. Nelze pokračovat."), windowCaption);
        const QString ks = l.ks.trimmed();
        if (!ks.isEmpty() && (ks.size() > 4 || !digitsOnly(ks)))
            return refuse(tx("Konstantní symbol na řádku ") + row + tx(" není správný. Nelze pokračovat."), windowCaption);
        const QString vs = l.vs.trimmed(), ss = l.ss.trimmed();
        if (!vs.isEmpty() && !digitsOnly(vs))
            return refuse(tx("Variabilní symbol") + QStringLiteral(" „") + shownSymbol(vs) + QStringLiteral("“ ") +
                              tx("na řádku ") + row + tx(" není správný. Nelze pokračovat."),
                          windowCaption);
        if (!ss.isEmpty() && !digitsOnly(ss))
            return refuse(tx("Specifický symbol") + QStringLiteral(" „") + shownSymbol(ss) + QStringLiteral("“ ") +
                              tx("na řádku ") + row + tx(" není správný. Nelze pokračovat."),
                          windowCaption);
        qint64 h = 0;
        if (l.amount.raw() <= 0 || !hellers(l.amount, &h))
            return refuse(tx("Částka na řádku ") + row + tx(" není správná. Nelze pokračovat."), windowCaption);
        amounts.push_back(h);
    }

    // The texts, each on its record's line. What the file cannot carry as typed is named
    // in the notice: line breaks, characters the code page lacks, separators, the cut.
    QStringList replacedIn, unencodedIn, droppedIn, cutIn;
    const auto check = [&](const QString &typed, const QString &kept, const QString &name, bool message) {
        if (typed != kept)
            replacedIn << name;
        QString carried = kept.trimmed();
        if (message && carried != withoutSeparators(carried)) {
            droppedIn << name;
            carried = withoutSeparators(carried);
        }
        const int width = message ? kMessageWidth : kClientWidth;
        if (carried.size() > width) {
            cutIn << name + QStringLiteral(" (") + QString::number(width) + tx(" znaků)");
            carried.truncate(width);
        }
        for (char32_t c : carried.toUcs4())
            if (!modMain::HasWindows1250(c)) {
                unencodedIn << name;
                break;
            }
    };
    QString clientText = head.clientText;
    withoutControls(&clientText);
    check(head.clientText, clientText, tx("název klienta ABO"), false);
    std::vector<QString> notes;
    for (size_t i = 0; i < lines.size(); ++i) {
        notes.push_back(lines[i].note);
        withoutControls(&notes.back());
        check(lines[i].note, notes.back(), tx("poznámka na řádku ") + QString::number(i + 1), true);
    }

    QStringList out;
    out << QStringLiteral("UHL1") + today.toString(QStringLiteral("ddMMyy")) +
               clientText.trimmed().left(kClientWidth).leftJustified(kClientWidth, QLatin1Char(' ')) + QStringLiteral("1234567890") +
               QStringLiteral("001") + QStringLiteral("999") + codes.first + codes.second;
    out << QStringLiteral("1 1501 ") + codes.first + QLatin1Char(' ') + ownBank;
    const QString ownAccount = ownPrefix.isEmpty() ? ownNumber : ownPrefix + QLatin1Char('-') + ownNumber;
    const QString dueText = due.toString(QStringLiteral("ddMMyy"));
    for (size_t first = 0; first < lines.size(); first += 33) {
        const size_t end = std::min(lines.size(), first + 33);
        qint64 total = 0;
        for (size_t i = first; i < end; ++i)
            total += amounts[i];
        out << QStringLiteral("2 ") + ownAccount + QLatin1Char(' ') + QString::number(total) + QLatin1Char(' ') + dueText;
        for (size_t i = first; i < end; ++i) {
            const Line &l = lines[i];
            const QString prefix = l.prefix.trimmed();
            QString account = ZeroPadded(l.number, 10);
            if (!prefix.isEmpty())
                account = ZeroPadded(prefix, 6) + QLatin1Char('-') + account;
            const QString vs = l.vs.trimmed().isEmpty() ? QString(10, QLatin1Char('0')) : ZeroPadded(l.vs, 10);
            const QString ss = l.ss.trimmed().isEmpty() ? QString(10, QLatin1Char('0')) : ZeroPadded(l.ss, 10);
            out << account + QLatin1Char(' ') + QString::number(amounts[i]) + QLatin1Char(' ') + vs + QLatin1Char(' ') +
                       fourDigits(l.bankCode) + fourDigits(l.ks) + QLatin1Char(' ') + ss + QLatin1Char(' ') +
                       Message(notes[i]);
        }
        out << QStringLiteral("3 +");
    }
    out << QStringLiteral("5 +");
    Result r;
    r.bytes = modMain::ToWindows1250(out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QStringList told;
    const auto tell = [&](const QStringList &where, const char *what) {
        if (!where.isEmpty())
            told << tx(what) + QLatin1Char(' ') + where.join(QStringLiteral(", ")) + QLatin1Char('.');
    };
    tell(replacedIn, "Konce řádků a řídicí znaky, které soubor ABO nenese, byly nahrazeny mezerou:");
    tell(unencodedIn, "Znaky, které kódování Windows-1250 nemá, byly nahrazeny otazníkem:");
    tell(droppedIn, "Znaky |, # a ~, které zpráva v souboru ABO nenese, byly vypuštěny:");
    tell(cutIn, "Texty delší, než soubor ABO nese, byly zkráceny:");
    r.notice = told.join(QStringLiteral("\r\n"));
    return r;
}

} // namespace abo
