#include "gpcStatementStore.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/invoicePayments.h"
#include "printing/invoice/invoicetexts.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

using platform::Currency;
using platform::Variant;

namespace gpcStatement {

namespace {

QString tx(const char *czech) { return modMain::TranslateText(QString::fromUtf8(czech)); }
QString ptx(const char *czech) { return modMain::TranslatePrintText(QString::fromUtf8(czech)); }

QString lit(const Variant &v) { return modMain::ToSqlLiteral(v); }
QString text(const QString &s) { return lit(Variant(s)); }
QString money(Currency c) { return lit(Variant(c)); }
QString date(const QDate &d) { return d.isValid() ? lit(Variant(d)) : QStringLiteral("null"); }
QString num(qint64 n) { return QString::number(n); }

platform::db::Database &db() { return *modMain::gDatabase; }
void exec(const QString &sql) { db().Execute(sql, platform::db::dbFailOnError); }

std::unique_ptr<platform::db::Recordset> snapshot(const QString &sql)
{
    return db().OpenRecordset(sql, platform::db::dbOpenSnapshot);
}

QString str(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

QString withoutLeadingZeros(const QString &s)
{
    const QString t = s.trimmed();
    int i = 0;
    while (i < t.size() && t[i] == QLatin1Char('0'))
        ++i;
    return t.mid(i);
}

bool isZeros(const QString &s) { return withoutLeadingZeros(s).isEmpty(); }

QString describe(const std::exception &e)
{
    const auto *vb = dynamic_cast<const platform::VbError *>(&e);
    return vb ? vb->description() : QString::fromLocal8Bit(e.what());
}

// Runs `writes` in one transaction that takes the write lock at its begin; any
// failure rolls all of it back and gives the engine's text.
template <class F>
bool inWriteTransaction(F &&writes, QString &error)
{
    auto &ws = *modMain::gWorkspace;
    try {
        ws.BeginTransImmediate();
    } catch (const std::exception &e) {
        error = describe(e);
        return false;
    }
    try {
        writes();
        ws.CommitTrans();
        return true;
    } catch (const std::exception &e) {
        error = describe(e);
        try {
            ws.Rollback();
        } catch (...) {
            // the first failure is the one to tell
        }
        return false;
    }
}

QString quoted(const QString &s)
{
    QString t = s;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

struct Invoice {
    qint32 inter = 0;
    QString currency;
};

qint64 invoiceKey(bool issued, qint64 value) { return value * 2 + (issued ? 1 : 0); }

// The ordinals of a recordset's fields by name, looked up once.
class Columns {
public:
    Columns(platform::db::Recordset &rs, std::initializer_list<const char *> names) : rs_(rs)
    {
        for (const char *n : names)
            ordinals_.push_back(rs.Fields(QString::fromLatin1(n)).ordinal());
    }
    void set(int i, const Variant &v) const { rs_.Fields(ordinals_[size_t(i)]).setValue(v); }

private:
    platform::db::Recordset &rs_;
    std::vector<int> ordinals_;
};

} // namespace

// ---- import checks ----

OwnAccount findOwnAccount(const QString &account16)
{
    const QString prefix = account16.left(6), number = account16.mid(6);
    const bool noPrefix = isZeros(prefix);
    const QString wantPrefix = withoutLeadingZeros(prefix), wantNumber = withoutLeadingZeros(number);
    OwnAccount a;
    for (auto rs = snapshot(QStringLiteral("select PredUcet, Ucet, KodB, Mena from F_MajitelUcty")); !rs->EOF(); rs->MoveNext()) {
        if (withoutLeadingZeros(str(rs->Fields(1).Value())) != wantNumber)
            continue;
        if (!noPrefix && withoutLeadingZeros(str(rs->Fields(0).Value())) != wantPrefix)
            continue;
        a.found = true;
        a.bankCode = str(rs->Fields(2).Value()).trimmed();
        a.currency = str(rs->Fields(3).Value()).trimmed();
        break;
    }
    return a;
}

QString accountText(const QString &account16, const QString &bankCode)
{
    const QString prefix = account16.left(6);
    return (prefix == QLatin1String("000000") ? QString() : prefix + QLatin1Char('-')) + account16.mid(6) + QLatin1Char('/') +
           bankCode;
}

QString accountNotFoundText(const QString &account16)
{
    const QString prefix = account16.left(6);
    const QString shown = prefix == QLatin1String("000000") ? account16.mid(6) : prefix + QLatin1Char('-') + account16.mid(6);
    return tx("Účet") + QLatin1Char(' ') + shown + QLatin1Char(' ') + tx("nebyl nalezen v účtech majitele. Přenos nebude proveden.");
}

bool isHomeCurrency(const QString &currency)
{
    return currency.trimmed().compare(modMain::gHomeCurrency.trimmed(), Qt::CaseInsensitive) == 0;
}

std::optional<double> rateOn(const QString &currency, const QDate &day)
{
    auto rs = snapshot(QStringLiteral("select Kurz from F_Kurzy where Datum<=") + date(day) + QStringLiteral(" and DatumDo>=") +
                       date(day) + QStringLiteral(" and Kod=") + text(currency));
    if (rs->EOF())
        return std::nullopt;
    const Variant k = rs->Fields(0).Value();
    if (k.isNull() || k.isEmpty())
        return 1.0;
    // The column is a Single: its own shortest decimals, not the float's binary tail.
    return modMain::RoundNumber(QString::number(float(k.toDouble()), 'g', 7).toDouble(), 6, 0);
}

QString missingRateText(const QDate &day, const QString &currency)
{
    return tx("Pro datum") + QLatin1Char(' ') + modMain::FormatDateDMY(day) + QLatin1Char(' ') + tx("není měna") + QLatin1Char(' ') +
           currency + QLatin1Char(' ') + tx("navedena v kurzovním lístku. Nelze pokračovat.");
}

bool isStored(int year, int number, const QString &accountText, Currency newBalance)
{
    return !snapshot(QStringLiteral("select Inter from F_VypisA where Rok=") + num(year) + QStringLiteral(" and CVypisu=") +
                     num(number) + QStringLiteral(" and Ucet=") + text(accountText) + QStringLiteral(" and NZustatek=") +
                     money(newBalance))
                ->EOF();
}

QString storedText(int year, int number)
{
    return tx("Číslo výpisu") + QLatin1Char(' ') + num(year) + QLatin1Char('/') + num(number) + QLatin1Char(' ') +
           tx("je již navedeno v systému. Zrušte výpis z přehledu výpisů a akci opakujte.");
}

int generatedNumber(int year, const QString &accountText)
{
    auto rs = snapshot(QStringLiteral("select max(CVypisu) as m from F_VypisA where Rok=") + num(year) + QStringLiteral(" and Ucet=") +
                       text(accountText));
    const Variant m = rs->EOF() ? Variant::null() : rs->Fields(0).Value();
    const qint64 highest = m.isNull() || m.isEmpty() ? 0 : m.toInt64();
    return highest < 1000 ? 1001 : int(highest + 1);
}

// ---- save and pairing ----

SaveResult saveAndPair(const Statement &s)
{
    SaveResult res;
    QString report;
    const bool ok = inWriteTransaction(
        [&] {
            // Drawn again under the write lock, so two stations never store one number.
            res.number = s.numberGenerated ? generatedNumber(s.year, s.account) : s.number;
            const QString inter = num(s.inter);
            exec(QStringLiteral("insert into f_vypisa (inter,cvypisu,dvypisu,ucet,nazev,szustatek,dszustatku,nzustatek,kredit,debet,"
                                "kurz,rok,mena,parovani) values (") +
                 QStringList{inter, num(res.number), date(s.date), text(s.account), text(s.name), money(s.oldBalance),
                             date(s.oldBalanceDate), money(s.newBalance), money(s.credit), money(s.debit), lit(Variant(s.rate)),
                             num(s.year), text(s.currency), QStringLiteral("''")}
                     .join(QLatin1Char(',')) +
                 QLatin1Char(')'));

            // Every invoice of both sides, once: by the variable symbol it prints, the
            // newest of equal values taking the payment. A VS is a whole number, so only
            // symbols of digits can match. A received invoice stored without the
            // supplier's VS is found by its number's value, as Val reads it.
            std::unordered_map<qint64, Invoice> invoices;
            {
                auto rs = snapshot(QStringLiteral("select Inter, Smer, Mena, FaRada, Faktura, VS from F_VyfA where Smer in ('V','P')"));
                invoices.reserve(size_t(std::max(0L, rs->RecordCount())));
                for (; !rs->EOF(); rs->MoveNext()) {
                    const QString smer = str(rs->Fields(1).Value());
                    const bool issued = smer == QLatin1String("V");
                    qint64 value = -1;
                    if (!issued && str(rs->Fields(5).Value()).trimmed().isEmpty()) {
                        const double v = modMain::LeadingNumber(str(rs->Fields(4).Value()));
                        if (v >= 0 && v <= 9999999999.0 && v == std::floor(v))
                            value = qint64(v);
                    } else {
                        const QString vs = invoiceprint::printedVariableSymbol(rs->Fields(1).Value(), rs->Fields(3).Value(),
                                                                               rs->Fields(4).Value(), rs->Fields(5).Value())
                                               .trimmed();
                        const QString digits = withoutLeadingZeros(vs);
                        if (!vs.isEmpty() && digits.size() <= 10 &&
                            std::all_of(vs.begin(), vs.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
                            value = digits.toLongLong();
                    }
                    if (value < 0)
                        continue;
                    const qint32 id = qint32(rs->Fields(0).Value().toInt64());
                    Invoice &inv = invoices[invoiceKey(issued, value)];
                    if (id > inv.inter)
                        inv = Invoice{id, str(rs->Fields(2).Value()).trimmed()};
                }
            }
            std::unordered_map<qint32, int> lastPayment;
            bool paymentsRead = false;
            std::set<qint32> touched;
            const QString note = tx("Bank.výpis") + QLatin1Char(' ') + num(s.year) + QLatin1Char('/') + num(res.number);
            const QString home = modMain::gHomeCurrency.trimmed();

            // The lines and the payments go in through append-only recordsets, which keep
            // one prepared insert for all their rows.
            auto lineRows = db().OpenRecordset(QStringLiteral("select * from F_VypisB where 1=0"), platform::db::dbOpenDynaset,
                                               platform::db::dbAppendOnly);
            const Columns lineColumn(*lineRows, {"Inter", "Radek", "Protiucet", "Doklad", "Castka", "KodUctovani", "VS", "KS", "SS",
                                                 "Valuta", "DUdaje", "KodZmeny", "DruhDat", "DSplatnosti"});
            auto paymentRows = db().OpenRecordset(QStringLiteral("select * from F_VyfPlatby where 1=0"), platform::db::dbOpenDynaset,
                                                  platform::db::dbAppendOnly);
            const Columns paymentColumn(*paymentRows, {"Inter", "Radek", "Platba", "Datum", "Pozn", "InterV", "RadekV"});

            for (size_t i = 0; i < s.lines.size(); ++i) {
                const gpc::Line &l = s.lines[i];
                const int row = int(i) + 1;
                lineRows->AddNew();
                lineColumn.set(0, Variant(int(s.inter)));
                lineColumn.set(1, Variant(row));
                lineColumn.set(2, Variant(l.counterAccountText()));
                lineColumn.set(3, Variant(l.document));
                lineColumn.set(4, Variant(l.amount));
                lineColumn.set(5, Variant(l.direction));
                lineColumn.set(6, Variant(l.vs));
                lineColumn.set(7, Variant(l.ks));
                lineColumn.set(8, Variant(l.ss));
                lineColumn.set(9, Variant(l.valuta));
                lineColumn.set(10, Variant(l.extra));
                lineColumn.set(11, Variant(l.changeCode));
                lineColumn.set(12, Variant(l.dataKind));
                lineColumn.set(13, l.dueDate.isValid() ? Variant(l.dueDate) : Variant::null());
                lineRows->Update();
                report += tx("Ř.") + QLatin1Char(' ') + num(row) + QStringLiteral(" - ");
                const bool credit = l.direction == QLatin1String("P");
                if (!credit && l.direction != QLatin1String("V")) {
                    report += ptx("Kód účtování") + QLatin1Char(' ') + quoted(l.direction) + QLatin1Char(' ') +
                              ptx("není nastaven pro párování plateb.") + QStringLiteral("\r\n");
                    continue;
                }
                if (l.vs.trimmed().isEmpty()) {
                    report += ptx("VS je prázdný. Spárování platby neproběhlo.") + QStringLiteral("\r\n");
                    continue;
                }
                const auto it = invoices.find(invoiceKey(credit, l.vs.toLongLong()));
                if (it == invoices.end()) {
                    report += ptx("VS") + QLatin1Char(' ') + quoted(l.vs) + QLatin1Char(' ') +
                              (credit ? ptx("nebyl nalezen v evidenci vydaných faktur. Spárování platby neproběhlo.")
                                      : ptx("nebyl nalezen v evidenci přijatých faktur. Spárování platby neproběhlo.")) +
                              QStringLiteral("\r\n");
                    continue;
                }
                const Invoice &inv = it->second;
                // A payment is in the statement's currency; an invoice in another one is
                // not paid 1:1. An invoice without a currency is in the home currency.
                const QString invoiceCurrency = inv.currency.isEmpty() ? home : inv.currency;
                if (invoiceCurrency.compare(s.currency.trimmed(), Qt::CaseInsensitive) != 0) {
                    report += ptx("Měna faktury se liší od měny výpisu. Spárování platby neproběhlo.") + QStringLiteral("\r\n");
                    continue;
                }
                if (!paymentsRead) {
                    // Read once, the first time a line pays.
                    paymentsRead = true;
                    for (auto rs = snapshot(QStringLiteral("select Inter, max(Radek) as r from F_VyfPlatby group by Inter"));
                         !rs->EOF(); rs->MoveNext())
                        lastPayment[qint32(rs->Fields(0).Value().toInt64())] = int(rs->Fields(1).Value().toInt64());
                }
                const int payment = ++lastPayment[inv.inter];
                paymentRows->AddNew();
                paymentColumn.set(0, Variant(int(inv.inter)));
                paymentColumn.set(1, Variant(payment));
                paymentColumn.set(2, Variant(l.amount < Currency() ? -l.amount : l.amount));
                paymentColumn.set(3, l.dueDate.isValid() ? Variant(l.dueDate) : Variant::null());
                paymentColumn.set(4, Variant(note));
                paymentColumn.set(5, Variant(int(s.inter)));
                paymentColumn.set(6, Variant(row));
                paymentRows->Update();
                touched.insert(inv.inter);
                report += (credit ? ptx("Spárování platby s vydanou fakturou") : ptx("Spárování platby s přijatou fakturou")) +
                          QLatin1Char(' ') + quoted(l.vs) + QLatin1Char(' ') + ptx("proběhlo úspěšně.") + QStringLiteral("\r\n");
            }
            invoicePayments::setPaidFromPayments(std::vector<qint32>(touched.begin(), touched.end()));
            if (!report.isEmpty())
                exec(QStringLiteral("update f_vypisa set parovani=") + modMain::ToSqlLiteral(Variant(report), false, true, true) +
                     QStringLiteral(" where inter=") + inter);
        },
        res.error);
    res.ok = ok;
    if (ok)
        res.report = report;
    else
        res.number = 0;
    return res;
}

QString saveFailedText(const QString &error)
{
    return tx("Při ukládání údajů došlo k chybě. Výpis nebude uložen ani spárován.") + QStringLiteral("\r\n") + error;
}

// ---- deletion ----

DeleteResult deleteStatement(qint32 inter)
{
    DeleteResult res;
    const QString id = num(inter);
    res.ok = inWriteTransaction(
        [&] {
            std::set<int> lines;
            for (auto rs = snapshot(QStringLiteral("select Radek from F_VypisB where Inter=") + id); !rs->EOF(); rs->MoveNext())
                lines.insert(int(rs->Fields(0).Value().toInt64()));
            std::vector<std::pair<qint32, int>> payments;
            for (auto rs = snapshot(QStringLiteral("select Inter, Radek, RadekV from F_VyfPlatby where InterV=") + id); !rs->EOF();
                 rs->MoveNext()) {
                const Variant line = rs->Fields(2).Value();
                if (!line.isNull() && !line.isEmpty() && lines.count(int(line.toInt64())))
                    payments.emplace_back(qint32(rs->Fields(0).Value().toInt64()), int(rs->Fields(1).Value().toInt64()));
            }
            std::set<qint32> touched;
            for (const auto &[invoice, row] : payments) {
                exec(QStringLiteral("delete from F_VyfPlatby where Inter=") + num(invoice) + QStringLiteral(" and Radek=") + num(row));
                touched.insert(invoice);
            }
            invoicePayments::setPaidFromPayments(std::vector<qint32>(touched.begin(), touched.end()));
            exec(QStringLiteral("delete from F_VypisA where Inter=") + id);
            exec(QStringLiteral("delete from F_VypisB where Inter=") + id);
        },
        res.error);
    return res;
}

QString deleteFailedText(const QString &error)
{
    return tx("Při rušení výpisu došlo k chybě.") + QStringLiteral("\r\n") + error;
}

} // namespace gpcStatement
