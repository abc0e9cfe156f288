#include "invoiceDerived.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/db/jettypes.h"

#include <QMap>
#include <QStringList>
#include <cmath>

using platform::Variant;

namespace invoiceDerived {

namespace {

QString lit(const Variant &v) { return modMain::ToSqlLiteral(v); }
QString num(qint32 v) { return QString::number(v); }

platform::db::Database &db() { return *modMain::gDatabase; }

void exec(const QString &sql) { db().Execute(sql, platform::db::dbFailOnError); }

platform::Currency money(const Variant &v) { return v.isNull() || v.isEmpty() ? platform::Currency() : v.ccur(); }

// The column names of the table in the file, in their order.
QStringList columnsOf(const QString &table)
{
    for (const platform::db::TableDef &t : db().TableDefs())
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) {
            QStringList names;
            for (const platform::db::FieldDef &f : t.fields)
                names << f.name;
            return names;
        }
    throw platform::db::DbError(platform::db::jeterr::NoSuchTable);
}

// Copies the rows of the table whose Inter is `source`: every column from the source
// row except those given in `set` (lower-case names to SQL expressions). Answers the
// number of rows written.
long copyRows(const QString &table, qint32 source, const QMap<QString, QString> &set)
{
    const QStringList columns = columnsOf(table);
    QStringList values;
    for (const QString &c : columns)
        values << set.value(c.toLower(), c);
    exec(QStringLiteral("Insert into ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(',')) +
         QStringLiteral(") select ") + values.join(QLatin1Char(',')) + QStringLiteral(" from ") + table +
         QStringLiteral(" where Inter=") + num(source));
    return db().RecordsAffected();
}

// The values every new head takes: the number, the year, a blank number, today's
// dates and the due date.
QMap<QString, QString> newHead(qint32 inter, const QDate &today, int dueDays)
{
    const QString day = lit(Variant(today));
    return {{QStringLiteral("inter"), num(inter)},
            {QStringLiteral("rok"), num(today.year())},
            {QStringLiteral("faktura"), lit(Variant(QStringLiteral(" ")))},
            {QStringLiteral("dvystav"), day},
            {QStringLiteral("ddan"), day},
            {QStringLiteral("dsplat"), lit(Variant(today.addDays(dueDays)))},
            {QStringLiteral("duhraz"), QStringLiteral("null")}};
}

// Runs the writes in one transaction that holds the file's write lock from its begin;
// any failure rolls them back and gives its text.
template <class F>
Result inTransaction(F &&writes)
{
    Result r;
    auto &ws = *modMain::gWorkspace;
    try {
        ws.BeginTrans();
    } catch (const platform::VbError &e) {
        r.error = e.description();
        return r;
    }
    try {
        r.written = writes();
        if (r.written)
            ws.CommitTrans();
        else
            ws.Rollback();
    } catch (const platform::VbError &e) {
        r.written = false;
        r.error = e.description();
        try {
            ws.Rollback();
        } catch (const platform::VbError &) {
            // the first failure is the one to tell
        }
    }
    return r;
}

} // namespace

int settingDueDays()
{
    QString days = modMain::GetSettingValue(QStringLiteral("Splatnost"), QStringLiteral("14"), true);
    return int(std::nearbyint(modMain::ParseDecimal(days)));
}

bool settingPricesWithVat()
{
    return modMain::GetSettingValue(QStringLiteral("CenaDph"), QStringLiteral("false"), true).trimmed().toLower() ==
           QLatin1String("true");
}

QString paymentText(const QDate &today, const QString &number)
{
    return QStringLiteral("Přijetí platby dne ") + modMain::FormatDateDMY(today) + QStringLiteral(" na fakturu ") + number;
}

QString deductionText(const QString &advanceNumber)
{
    return modMain::TranslateText(QStringLiteral("Zálohově uhrazeno fa č.")) + advanceNumber.trimmed();
}

int copyDueDays(const Variant &issued, const Variant &due, int settingDays)
{
    if (issued.isNull() || issued.isEmpty() || due.isNull() || due.isEmpty())
        return settingDays;
    const int interval = int(std::nearbyint(due.cdate() - issued.cdate()));
    return interval != 0 ? interval : settingDays;
}

bool isForeignCurrency(const QString &currency, const QString &homeCurrency)
{
    return currency.compare(homeCurrency, Qt::CaseInsensitive) != 0;
}

std::optional<Variant> rateOfDay(const QString &currency, const QDate &day)
{
    const QString d = lit(Variant(day));
    auto rs = db().OpenRecordset(QStringLiteral("select Kurz from F_Kurzy where Kod=") + lit(Variant(currency)) +
                                     QStringLiteral(" and Datum<=") + d + QStringLiteral(" and DatumDo>=") + d,
                                 platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return std::nullopt;
    return rs->Fields(0).Value();
}

Result writeTaxDocument(const TaxDocument &d)
{
    return inTransaction([&] {
        QMap<QString, QString> set = newHead(d.inter, d.today, d.dueDays);
        const QString day = lit(Variant(d.today));
        const QString empty = lit(Variant(QString()));
        set[QStringLiteral("duhraz")] = day;
        for (const char *c : {"kc", "kcdan", "sleva", "zaplaceno", "zalohakc", "zalohazd", "zalohad", "interddpp"})
            set[QString::fromLatin1(c)] = QStringLiteral("0");
        for (const char *c : {"smlouva", "ks", "fuhrady", "zpdopravy", "baleni", "hmotnost", "zaloha"})
            set[QString::fromLatin1(c)] = empty;
        set[QStringLiteral("typfa")] = lit(Variant(QStringLiteral("S")));
        set[QStringLiteral("druhfa")] = lit(Variant(QStringLiteral("D")));
        set[QStringLiteral("dph")] = set[QStringLiteral("cenadph")] = lit(Variant(d.withVat));
        if (!d.series.isEmpty())
            set[QStringLiteral("farada")] = lit(Variant(d.series));
        if (copyRows(QStringLiteral("F_VyfA"), d.source, set) == 0)
            return false;
        auto head = db().OpenRecordset(QStringLiteral("select Faktura from F_VyfA where Inter=") + num(d.source),
                                       platform::db::dbOpenSnapshot);
        const QString number = head->EOF() ? QString() : head->Fields(0).Value().toString();
        exec(QStringLiteral("Update F_VyfA set InterDDPP=") + num(d.inter) + QStringLiteral(" where Inter=") + num(d.source));
        exec(QStringLiteral("Insert into F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, KcDan, Kc, "
                            "KcMJDan, Typ, PDP, NakupniCena, ProcSleva) values (") +
             num(d.inter) + QStringLiteral(", 1, ") + empty + QStringLiteral(", ") + lit(Variant(paymentText(d.today, number))) +
             QStringLiteral(", 1, ") + empty + QStringLiteral(", 0, 0, 0, 0, 0, 0, ") + empty + QStringLiteral(", 0, 0, 0)"));
        return true;
    });
}

Result writeFinalInvoice(const FinalInvoice &f)
{
    return inTransaction([&] {
        auto advance = db().OpenRecordset(QStringLiteral("select Kc, InterDDPP from F_VyfA where Inter=") + num(f.advance),
                                          platform::db::dbOpenSnapshot);
        if (advance->EOF())
            return false;
        QMap<QString, QString> set = newHead(f.inter, f.today, f.dueDays);
        set[QStringLiteral("zaplaceno")] = QStringLiteral("0");
        set[QStringLiteral("druhfa")] = lit(Variant(QStringLiteral("F")));
        set[QStringLiteral("dph")] = lit(Variant(true));
        set[QStringLiteral("cenadph")] = lit(Variant(f.pricesWithVat));
        set[QStringLiteral("kurz")] = f.rate.isNull() || f.rate.isEmpty() ? QStringLiteral("0") : lit(f.rate);
        set[QStringLiteral("zaloha")] = lit(Variant(f.deduction));
        set[QStringLiteral("zalohakc")] = QStringLiteral("Kc");
        set[QStringLiteral("zalohazd")] = set[QStringLiteral("zalohad")] = QStringLiteral("0");
        // The tax document on the payment gives the deduction its amount and VAT split.
        const qint64 taxDocument = advance->Fields(1).Value().toInt64();
        if (taxDocument > 0) {
            auto tax = db().OpenRecordset(QStringLiteral("select Kc, KcDan from F_VyfA where Inter=") + QString::number(taxDocument),
                                          platform::db::dbOpenSnapshot);
            if (!tax->EOF()) {
                const platform::Currency kc = money(tax->Fields(0).Value());
                const platform::Currency vat = money(tax->Fields(1).Value());
                set[QStringLiteral("zalohakc")] = lit(Variant(kc));
                set[QStringLiteral("zalohad")] = lit(Variant(vat));
                set[QStringLiteral("zalohazd")] = lit(Variant(kc - vat));
                set[QStringLiteral("rozpisdph")] = lit(Variant(true));
            }
        }
        if (!f.series.isEmpty())
            set[QStringLiteral("farada")] = lit(Variant(f.series));
        if (copyRows(QStringLiteral("F_VyfA"), f.advance, set) == 0)
            return false;
        copyRows(QStringLiteral("F_VyfB"), f.advance, {{QStringLiteral("inter"), num(f.inter)}});
        return true;
    });
}

namespace {

bool copyHeadAndLines(const QString &heads, const QString &lines, qint32 source, qint32 inter,
                      const QMap<QString, QString> &set)
{
    if (copyRows(heads, source, set) == 0)
        return false;
    copyRows(lines, source, {{QStringLiteral("inter"), num(inter)}});
    // The copy keeps the rates; the source's empty lines lose theirs.
    exec(QStringLiteral("Update ") + lines + QStringLiteral(" set ProcDane=0 where Inter=") + num(source) +
         QStringLiteral(" and Mnozstvi=0 and KcMJ=0"));
    return true;
}

} // namespace

Result writeHeadAndLinesCopy(const QString &heads, const QString &lines, qint32 source, qint32 inter,
                             const QMap<QString, QString> &set)
{
    return inTransaction([&] { return copyHeadAndLines(heads, lines, source, inter, set); });
}

Result writeCopy(const InvoiceCopy &c)
{
    return inTransaction([&] {
        QMap<QString, QString> set = newHead(c.inter, c.today, c.dueDays);
        for (const char *col : {"zaplaceno", "zalohakc", "zalohazd", "zalohad", "interddpp"})
            set[QString::fromLatin1(col)] = QStringLiteral("0");
        set[QStringLiteral("zaloha")] = lit(Variant(QString()));
        set[QStringLiteral("prikaz")] = set[QStringLiteral("archiv")] = lit(Variant(false));
        if (!copyHeadAndLines(QStringLiteral("F_VyfA"), QStringLiteral("F_VyfB"), c.source, c.inter, set))
            return false;
        if (c.request == CopyRequest::KeepOnBoth) {
            copyRows(QStringLiteral("F_VyfKopie"), c.source, {{QStringLiteral("inter"), num(c.inter)}});
        } else if (c.request == CopyRequest::Move) {
            exec(QStringLiteral("Update F_VyfKopie set Inter=") + num(c.inter) + QStringLiteral(" where Inter=") + num(c.source));
            exec(QStringLiteral("Update F_VyfA set AutKopie='N' where Inter=") + num(c.source));
        }
        return true;
    });
}

} // namespace invoiceDerived
