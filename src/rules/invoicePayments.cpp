#include "invoicePayments.h"

#include "rules/cashDocument.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "rules/amountDue.h"

#include <algorithm>
#include <cmath>

using platform::Variant;

namespace invoicePayments {

namespace {

QString lit(const Variant &v) { return modMain::ToSqlLiteral(v); }
QString num(qint32 v) { return QString::number(v); }

double number(const Variant &v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); }

void exec(const QString &sql) { modMain::gDatabase->Execute(sql, platform::db::dbFailOnError); }

// Runs the writes in one transaction; any failure rolls them back and gives its text.
template <class F>
WriteResult inTransaction(F &&writes, QString &error)
{
    auto &ws = *modMain::gWorkspace;
    try {
        ws.BeginTrans();
    } catch (const platform::VbError &e) {
        error = e.description();
        return WriteResult::Failed;
    }
    try {
        writes();
        ws.CommitTrans();
    } catch (const platform::VbError &e) {
        error = e.description();
        try {
            ws.Rollback();
        } catch (const platform::VbError &) {
        }
        return WriteResult::Failed;
    }
    return WriteResult::Written;
}

} // namespace

double amountOf(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' ')).remove(QChar(0xA0));
    return modMain::ParseDecimal(t);
}

QString amountText(double value) { return modMain::FormatNumber(value, QStringLiteral("### ### ##0.00")).trimmed(); }

QString normalisedAmount(const QString &typed) { return amountText(amountOf(typed)); }

QString halfOfRemaining(const QString &remaining)
{
    const double whole = std::nearbyint(amountOf(remaining));  // half to even
    return amountText(double(qint64(whole) / 2));
}

QString shareOfRemaining(const QString &remaining, double percent)
{
    return amountText(amountOf(remaining) / 100 * percent);
}

double remainingAfter(double total, double advance, double paid, double amount)
{
    return modMain::RoundNumber(total - advance - paid - amount, 2, 0);
}

namespace {

// One currency code in any letter case.
bool sameCode(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

double roundingBy(double total, double advance, const QString &unit)
{
    const double due = total - advance;
    const double rounded = invoiceprint::roundedAmountDue(due, unit.trimmed());
    return modMain::RoundNumber(rounded - due, 4, 0);
}

} // namespace

double dueRounding(double total, double advance, const QString &currency)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select popis from S_CisB where ciselnik='mena' and hodnota=") +
                                                    lit(Variant(currency)),
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return 0;
    const Variant unit = rs->Fields(0).Value();
    return roundingBy(total, advance, unit.isNull() ? QString() : unit.toString());
}

QString AmountDueSql(const QString &table)
{
    const QString q = table.isEmpty() ? QString() : table + QLatin1Char('.');
    const QString d = QStringLiteral("(%1kc-%1zalohakc)").arg(q);
    const QString u = QStringLiteral("Trim(zq.popis)");
    // The printout's rounding of total less advance: halves away from zero to tenths or
    // whole units, or to the nearest half; any other unit rounds nothing.
    const QString rounded =
        QStringLiteral("IIf(%2='0.1', Fix(%1*10+Sgn(%1)*0.5)/10, IIf(%2='1', Fix(%1+Sgn(%1)*0.5), "
                       "IIf(%2='0.5', Int(%1)+IIf(%1-Int(%1)<0.25, 0, IIf(%1-Int(%1)<0.75, 0.5, 1)), %1)))")
            .arg(d, u);
    return QStringLiteral("(%1kc-%1zalohakc-%1zaplaceno+Nz((Select Top 1 %2-%3 From S_CisB zq Where "
                          "zq.ciselnik='mena' And zq.hodnota=%1mena), 0))")
        .arg(q, rounded, d);
}

DueRoundings::DueRoundings() : DueRoundings(*modMain::gDatabase) {}

DueRoundings::DueRoundings(platform::db::Database &db)
{
    auto rs = db.OpenRecordset(QStringLiteral("Select hodnota, popis from S_CisB where ciselnik='mena'"),
                                                platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        const Variant code = rs->Fields(0).Value(), unit = rs->Fields(1).Value();
        if (code.isNull())
            continue;
        // The first row of a currency, as the single invoice's reading takes it: by the
        // code as written, and for a code written otherwise in any letter case.
        const QString text = unit.isNull() ? QString() : unit.toString().trimmed();
        const QString written = code.toString();
        if (!units_.contains(written))
            units_.insert(written, text);
        if (std::none_of(byCode_.cbegin(), byCode_.cend(), [&](const auto &c) { return sameCode(c.first, written); }))
            byCode_.emplace_back(written, text);
    }
}

double DueRoundings::rounding(double total, double advance, const QString &currency) const
{
    if (const auto it = units_.constFind(currency); it != units_.cend())
        return roundingBy(total, advance, *it);
    for (const auto &[code, unit] : byCode_)
        if (sameCode(code, currency))
            return roundingBy(total, advance, unit);
    return 0;
}

std::optional<platform::Currency> DueRoundings::amountDue(const Variant &total, const Variant &advance, const Variant &paid,
                                                          const Variant &currency) const
{
    for (const Variant *v : {&total, &advance, &paid})
        if (v->isNull() || v->isEmpty())
            return std::nullopt;
    const QString code = currency.isNull() || currency.isEmpty() ? QString() : currency.toString();
    return total.ccur() - advance.ccur() - paid.ccur() +
           platform::Currency::fromDouble(rounding(total.toDouble(), advance.toDouble(), code));
}

QString overpaymentText(const QString &smer, bool withRefusal)
{
    QString text = smer == QLatin1String("P") ? QStringLiteral("Částka platby je vyšší něž částka jenž zbývá uhradit.")
                                              : QStringLiteral("Částka platby je vyšší něž částka jenž zbývá zaplatit.");
    if (withRefusal)
        text += QStringLiteral(" Údaje nelze uložit.");
    return modMain::TranslateText(text);
}

QString workTable() { return QStringLiteral("tmp_platby") + modMain::gTempSuffix; }

Head readHead(qint32 inter)
{
    Head h;
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select smer,kc,zalohakc,zaplaceno,mena from f_vyfa where inter=") + num(inter),
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return h;
    h.found = true;
    const Variant smer = rs->Fields(QStringLiteral("Smer")).Value();
    h.smer = smer.isNull() ? QString() : smer.toString();
    h.kc = number(rs->Fields(QStringLiteral("Kc")).Value());
    h.zalohaKc = number(rs->Fields(QStringLiteral("ZalohaKc")).Value());
    h.zaplaceno = number(rs->Fields(QStringLiteral("Zaplaceno")).Value());
    const Variant mena = rs->Fields(QStringLiteral("Mena")).Value();
    h.rounding = dueRounding(h.kc, h.zalohaKc, mena.isNull() ? QString() : mena.toString());
    return h;
}

WriteResult writeFirstPayment(qint32 inter, double amount, const QDate &date, const QString &note, QString &error)
{
    try {
        const Head h = readHead(inter);
        if (remainingAfter(h.kc + h.rounding, h.zalohaKc, 0, amount) < 0)
            return WriteResult::Overpaid;
    } catch (const platform::VbError &e) {
        error = e.description();
        return WriteResult::Failed;
    }
    return inTransaction(
        [&] {
            exec(QStringLiteral("Insert into F_VyfPlatby (inter, radek, platba, datum, pozn) values (") + num(inter) +
                 QStringLiteral(", 1, ") + lit(amount) + QStringLiteral(", ") + lit(date) + QStringLiteral(", ") + lit(note) +
                 QStringLiteral(")"));
            exec(QStringLiteral("update f_vyfa set zaplaceno=") + lit(amount) + QStringLiteral(", duhraz=") + lit(date) +
                 QStringLiteral(" where inter=") + num(inter));
        },
        error);
}

void setPaidFromPayments(qint32 inter) { setPaidFromPayments(std::vector<qint32>{inter}); }

void setPaidFromPayments(const std::vector<qint32> &inters)
{
    // A few hundred invoices a statement, so a long statement stays within the engine's limits.
    constexpr size_t kChunk = 400;
    for (size_t from = 0; from < inters.size(); from += kChunk) {
        QStringList list;
        for (size_t i = from; i < std::min(inters.size(), from + kChunk); ++i)
            list << num(inters[i]);
        exec(QStringLiteral("update f_vyfa set zaplaceno=nz((select sum(p.platba) from f_vyfplatby as p where p.inter=f_vyfa.inter),0), "
                            "duhraz=(select max(p.datum) from f_vyfplatby as p where p.inter=f_vyfa.inter) where inter in (") +
             list.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
}

int nextWorkRow()
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select max(radek) as mr from ") + workTable(),
                                                platform::db::dbOpenSnapshot);
    const Variant mr = rs->EOF() ? Variant::null() : rs->Fields(0).Value();
    return mr.isNull() || mr.isEmpty() ? 1 : int(mr.toInt64()) + 1;
}

WriteResult savePayments(qint32 inter, QString &error)
{
    const QString work = workTable();
    Variant sum, latest;
    try {
        auto s = modMain::gDatabase->OpenRecordset(QStringLiteral("Select sum(platba) as zaplaceno from ") + work,
                                                   platform::db::dbOpenSnapshot);
        sum = s->EOF() ? Variant::null() : s->Fields(0).Value();
        auto d = modMain::gDatabase->OpenRecordset(QStringLiteral("Select max(datum) as maxdp from ") + work,
                                                   platform::db::dbOpenSnapshot);
        latest = d->EOF() ? Variant::null() : d->Fields(0).Value();
        const Head h = readHead(inter);
        if (remainingAfter(h.kc + h.rounding, h.zalohaKc, number(sum), 0) < 0)
            return WriteResult::Overpaid;
    } catch (const platform::VbError &e) {
        error = e.description();
        return WriteResult::Failed;
    }
    return inTransaction(
        [&] {
            std::vector<int> rows;
            {
                auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select radek from ") + work + QStringLiteral(" Order by radek"),
                                                            platform::db::dbOpenSnapshot);
                for (; !rs->EOF(); rs->MoveNext())
                    rows.push_back(int(rs->Fields(0).Value().toInt64()));
            }
            // Ascending, so a new number never meets a row not yet renumbered.
            for (int i = 0; i < int(rows.size()); ++i)
                if (rows[i] != i + 1)
                    exec(QStringLiteral("Update ") + work + QStringLiteral(" set radek=") + num(i + 1) +
                         QStringLiteral(" where radek=") + num(rows[i]));
            exec(QStringLiteral("Delete from F_VyfPlatby where inter=") + num(inter));
            exec(QStringLiteral("Insert into F_VyfPlatby select * from ") + work);
            setPaidFromPayments(inter);
        },
        error);
}

CashPaymentResult writeCashPayment(const CashPayment &p, const QDate &today)
{
    CashPaymentResult res;
    const auto writes = [&](qint32 number) {
        res.inter = qint32(modMain::gDatabase->incrementCounter(QStringLiteral("S_Param"), QStringLiteral("Inter")));
        res.number = number;
        const QString head = QStringLiteral(" from f_vyfa where inter=") + num(p.invoice);
        exec(QStringLiteral("Insert into F_PrijDoklad (Inter, Datum, Doklad, Ucel, Mena, Kc, KcDan, InterFa, Faktura, "
                            "ICO, DIC, Nazev, Jmeno, Ulice, Mesto, PSC, Registrace, Dph, Storno, IcDph, Smer) select ") +
             QStringList{num(res.inter), lit(p.date), num(number), lit(p.purpose), lit(p.currency), lit(p.amount),
                         lit(p.withVat ? p.vat : 0.0), num(p.invoice), lit(p.invoiceNumber),
                         QStringLiteral("Ico, DIC, Nazev, Jmeno, Ulice, Mesto, Psc, registrace"),
                         p.withVat ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("0"),
                         QStringLiteral("icdph"), lit(p.kind)}
                 .join(QStringLiteral(", ")) +
             head);
        int row = 1;
        {
            auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select max(radek) as mr from f_vyfplatby where inter=") +
                                                            num(p.invoice),
                                                        platform::db::dbOpenSnapshot);
            const Variant mr = rs->EOF() ? Variant::null() : rs->Fields(0).Value();
            if (!mr.isNull() && !mr.isEmpty())
                row = int(mr.toInt64()) + 1;
        }
        exec(QStringLiteral("Insert into F_VyfPlatby (inter, radek, platba, datum, pozn) values (") + num(p.invoice) +
             QStringLiteral(", ") + num(row) + QStringLiteral(", ") + lit(p.amount) + QStringLiteral(", ") + lit(p.date) +
             QStringLiteral(", ") + lit(p.purpose.left(80)) + QStringLiteral(")"));
        exec(QStringLiteral("update f_vyfa set zaplaceno=Nz(zaplaceno,0)+") + lit(p.amount) + QStringLiteral(", duhraz=") +
             lit(today) + QStringLiteral(" where inter=") + num(p.invoice));
    };
    if (p.number == 0) {
        const cashDocument::NumberResult r = cashDocument::drawNumber(p.kind, writes);
        res.number = r.number;
        res.error = r.error;
        switch (r.status) {
        case cashDocument::NumberResult::Written: res.status = CashPaymentResult::Written; break;
        case cashDocument::NumberResult::Duplicate: res.status = CashPaymentResult::Duplicate; break;
        case cashDocument::NumberResult::Locked: res.status = CashPaymentResult::Locked; break;
        case cashDocument::NumberResult::Missing:
        case cashDocument::NumberResult::Failed: res.status = CashPaymentResult::Failed; break;
        }
    } else {
        const cashDocument::WriteOutcome w = cashDocument::inWriteTransaction([&] { writes(p.number); });
        res.error = w.error;
        res.status = w.status == cashDocument::Status::Done     ? CashPaymentResult::Written
                     : w.status == cashDocument::Status::Locked ? CashPaymentResult::Locked
                                                                : CashPaymentResult::Failed;
    }
    if (res.status != CashPaymentResult::Written)
        res.inter = 0;
    return res;
}

} // namespace invoicePayments
