#include "cashDocument.h"

#include "rules/modVat.h"
#include "common/changeHistory.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/db/jettypes.h"

#include <cmath>

using platform::Currency;
using platform::Variant;

namespace cashDocument {

namespace {

constexpr int64_t kCent = Currency::kScale / 100;

// Half away from zero, on the exact count of ten-thousandths.
Currency roundCents(int64_t raw)
{
    const int64_t cents = raw >= 0 ? (raw + kCent / 2) / kCent : -((-raw + kCent / 2) / kCent);
    return Currency::fromRaw(cents * kCent);
}

// A quotient of amounts (a Double, as in the old arithmetic) rounded to the hundredth.
Currency roundQuotient(double raw) { return Currency::fromRaw(int64_t(std::round(raw / double(kCent))) * kCent); }

double rateOf(const QString &text)
{
    QString t = text.trimmed();
    return modMain::ParseDecimal(t);
}

QString lit(const Variant &v) { return modMain::ToSqlLiteral(v); }
QString text(const QString &s) { return lit(Variant(s)); }

platform::db::Database &db() { return *modMain::gDatabase; }

// The number field as the number it stands for; never a spliced text.
qint64 documentNumber(const QString &field)
{
    QString t = field;
    return qint64(std::floor(modMain::ParseDecimal(t)));
}

QString dateLiteral(const QString &field)
{
    bool ok = false;
    const QString normal = modMain::NormalizeDateInput(field.trimmed());
    const QDate d = normal.isEmpty() ? QDate() : modMain::ParseDateDMY(normal, &ok);
    return ok ? lit(Variant(d)) : QStringLiteral("Null");
}

// Begins a write transaction; false when it could not, `locked` telling whether another
// station holds the file (nothing began, so the caller may ask and retry).
bool begin(bool &locked, QString &error)
{
    try {
        modMain::gWorkspace->BeginTransImmediate();
        return true;
    } catch (const platform::VbError &e) {
        locked = e.number() == platform::db::jeterr::Locked;
        error = e.description();
        return false;
    }
}

void rollback()
{
    try {
        modMain::gWorkspace->Rollback();
    } catch (...) {
        // the first failure is the one to tell
    }
}

QString describe(const std::exception &e)
{
    const auto *vb = dynamic_cast<const platform::VbError *>(&e);
    return vb ? vb->description() : QString::fromLocal8Bit(e.what());
}

} // namespace

// ---- amounts ----

QString amountText(Currency value) { return modMain::FormatNumber(value.toDouble(), QStringLiteral("#0.00")); }

Currency fieldValue(const QString &text)
{
    QString t = text;
    return roundCents(Currency::fromDouble(modMain::ParseDecimal(t)).raw());
}

AmountFields leaveField(AmountField left, AmountFields f, bool computeVat, const QString &rate)
{
    QString &own = left == AmountField::Amount ? f.amount : left == AmountField::Base ? f.base : f.vat;
    own = amountText(fieldValue(own));
    if (!computeVat)
        return f;
    const Currency zero;
    const Currency A = fieldValue(f.amount), B = fieldValue(f.base), V = fieldValue(f.vat);
    const bool withRate = !rate.trimmed().isEmpty();
    const double r = withRate ? rateOf(rate) : 0;
    switch (left) {
    case AmountField::Amount:
        if (withRate) {
            // The base is what the rounded VAT leaves, so the two add up to the amount.
            const Currency vat = roundQuotient(double(A.raw()) * r / (100 + r));
            f.vat = amountText(vat);
            f.base = amountText(A - vat);
        } else if (B > zero) {
            f.vat = amountText(A - B);
        } else if (V > zero) {
            f.base = amountText(A - V);
        }
        break;
    case AmountField::Base:
        if (withRate) {
            f.vat = amountText(roundQuotient(double(B.raw()) / 100 * r));
            f.amount = amountText(B + fieldValue(f.vat));
        } else if (A > zero) {
            f.vat = amountText(A - B);
        } else if (V > zero) {
            f.amount = amountText(B + V);
        }
        break;
    case AmountField::Vat:
        // A rate of 0 cannot give the amount from the VAT: the rule without a rate holds.
        if (withRate && r != 0) {
            f.amount = amountText(roundQuotient(double(V.raw()) * (100 + r) / r));
            f.base = amountText(fieldValue(f.amount) - V);
        } else if (A > zero) {
            f.base = amountText(A - V);
        } else if (B > zero) {
            f.amount = amountText(B + V);
        }
        break;
    }
    return f;
}

bool sumAgrees(const AmountFields &f) { return fieldValue(f.base) + fieldValue(f.vat) == fieldValue(f.amount); }

// ---- VAT rates ----

int rateYear(const QString &dateText, const QDate &today)
{
    const int year = modMain::ParseDateDMY(dateText).year();
    return year < 1950 ? today.year() : year;
}

QStringList rateList(platform::db::Database &database, int year)
{
    QStringList items = modMain::VatRateTextsInForce(database, year);
    if (items.isEmpty())
        items << QStringLiteral("0");
    items.prepend(QString());
    return items;
}

// ---- the document ----

QString historyText(const QString &kind, const QString &number, const QString &amount, const QString &currency)
{
    QString t = modMain::TranslateText(kind + QLatin1Char('D'));
    const QString n = number.trimmed();
    if (!n.isEmpty() && n != QLatin1String("0"))
        t += QLatin1Char('(') + number + QLatin1Char(')');
    return t + QLatin1Char(' ') + modMain::TranslateText(QStringLiteral("částka")) + QLatin1Char(' ') + amount + QLatin1Char(' ') +
           currency;
}

WriteOutcome inWriteTransaction(const std::function<void()> &writes)
{
    WriteOutcome r;
    bool locked = false;
    if (!begin(locked, r.error)) {
        r.status = locked ? Status::Locked : Status::Failed;
        return r;
    }
    try {
        writes();
        modMain::gWorkspace->CommitTrans();
        r.status = Status::Done;
    } catch (const std::exception &e) {
        rollback();
        r.error = describe(e);
    }
    return r;
}

SaveResult save(const Document &d, bool history)
{
    SaveResult r;
    const WriteOutcome w = inWriteTransaction([&] {
        const QString number = QString::number(documentNumber(d.number));
        const QString amount = lit(Variant(fieldValue(d.amounts.amount)));
        const QString vat = lit(Variant(fieldValue(d.amounts.vat)));
        const QString dph = d.withVat ? QStringLiteral("1") : QStringLiteral("0");
        r.inter = d.inter;
        if (d.update) {
            QString sql = QStringLiteral("Update F_PrijDoklad set doklad=") + number + QStringLiteral(", datum=") + dateLiteral(d.date) +
                          QStringLiteral(", ucel=") + text(d.purpose) + QStringLiteral(", mena=") + text(d.currency) +
                          QStringLiteral(", kc=") + amount;
            if (!d.keepStoredVat)
                sql += QStringLiteral(", kcdan=") + vat;
            sql += QStringLiteral(", ico=") + text(d.ico) + QStringLiteral(", dic=") + text(d.dic) + QStringLiteral(", nazev=") +
                   text(d.name) + QStringLiteral(", jmeno=") + text(d.person) + QStringLiteral(", ulice=") + text(d.street) +
                   QStringLiteral(", mesto=") + text(d.town) + QStringLiteral(", psc=") + text(d.postcode);
            if (!d.keepStoredVat)
                sql += QStringLiteral(", dph=") + dph;
            sql += QStringLiteral(", icdph=") + text(d.icDph) + QStringLiteral(" WHERE inter=") + QString::number(d.inter);
            db().Execute(sql, platform::db::dbFailOnError);
            // Deleted meanwhile by another station: nothing was saved.
            if (db().RecordsAffected() == 0)
                throw platform::db::DbError(platform::db::jeterr::NoCurrentRecord);
        } else {
            r.inter = qint32(db().incrementCounter(QStringLiteral("S_Param"), QStringLiteral("Inter")));
            db().Execute(QStringLiteral("Insert into F_PrijDoklad (Inter, Datum, Doklad, Ucel, Mena, Kc, KcDan, InterFa, Faktura, "
                                        "ICO, DIC, Nazev, Jmeno, Ulice, Mesto, PSC, Registrace, Dph, Storno, IcDph, Smer) values (") +
                             QStringList{QString::number(r.inter), dateLiteral(d.date), number, text(d.purpose), text(d.currency),
                                         amount, vat, QStringLiteral("0"), QStringLiteral("''"), text(d.ico), text(d.dic),
                                         text(d.name), text(d.person), text(d.street), text(d.town), text(d.postcode),
                                         QStringLiteral("''"), dph, QStringLiteral("0"), text(d.icDph), text(d.kind)}
                                 .join(QStringLiteral(", ")) +
                             QStringLiteral(")"),
                         platform::db::dbFailOnError);
        }
        if (history)
            modMain::AppendChangeHistory(db(), r.inter, historyText(d.kind, d.number, d.amounts.amount, d.currency));
    });
    r.status = w.status;
    r.error = w.error;
    if (r.status != Status::Done)
        r.inter = 0;
    return r;
}

// ---- numbering ----

QString counterColumn(const QString &kind)
{
    return kind == QLatin1String("P") ? QStringLiteral("PrijDoklad") : QStringLiteral("VydDoklad");
}

namespace {

NumberResult numbered(const QString &kind, const std::function<bool()> &stored, const std::function<void(qint32)> &write)
{
    NumberResult r;
    bool locked = false;
    if (!begin(locked, r.error)) {
        r.status = locked ? NumberResult::Locked : NumberResult::Failed;
        return r;
    }
    try {
        if (stored && !stored()) {
            rollback();
            r.status = NumberResult::Missing;
            return r;
        }
        r.number = qint32(db().incrementCounter(QStringLiteral("S_Param"), counterColumn(kind)));
        const bool taken = !db().OpenRecordset(QStringLiteral("select * from f_prijdoklad where smer=") + text(kind) +
                                                   QStringLiteral(" and doklad=") + QString::number(r.number),
                                               platform::db::dbOpenSnapshot)
                                ->EOF();
        if (taken) {
            // The number is not given; the counter moves past it.
            modMain::gWorkspace->CommitTrans();
            r.status = NumberResult::Duplicate;
            return r;
        }
        write(r.number);
        modMain::gWorkspace->CommitTrans();
        r.status = NumberResult::Written;
    } catch (const std::exception &e) {
        rollback();
        r = NumberResult{};
        r.error = describe(e);
    }
    return r;
}

} // namespace

QString duplicateNumberText(qint32 number)
{
    return modMain::TranslateText(QStringLiteral("Doklad s číslem")) + QLatin1Char(' ') + QString::number(number) + QLatin1Char(' ') +
           modMain::TranslateText(QStringLiteral("již existuje. Změňte číselnou řadu v parametrech systému."));
}

NumberResult drawNumber(const QString &kind, const std::function<void(qint32)> &write) { return numbered(kind, {}, write); }

NumberResult numberDocument(qint32 inter, const QString &kind)
{
    const QString where = QStringLiteral(" Where Inter=") + QString::number(inter);
    return numbered(
        kind,
        [&] { return !db().OpenRecordset(QStringLiteral("select * from F_PrijDoklad") + where, platform::db::dbOpenSnapshot)->EOF(); },
        [&](qint32 number) {
            db().Execute(QStringLiteral("Update f_prijdoklad set doklad=") + QString::number(number) + where, platform::db::dbFailOnError);
        });
}

} // namespace cashDocument
