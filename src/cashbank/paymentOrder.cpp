#include "paymentOrder.h"

#include "rules/modMain_locks.h"
#include "common/changeHistory.h"
#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <QStringBuilder>

#include <algorithm>

using platform::Variant;

namespace paymentOrder {

namespace {

QString lit(const QString &text) { return modMain::ToSqlLiteral(Variant(text)); }
QString num(const QString &text) { return modMain::ToSqlLiteral(Variant(text), true); }
QString num(qint32 n) { return QString::number(n); }

// An IN list of at most this many numbers per statement.
constexpr int kChunk = 500;

template <typename F> void inChunks(const QSet<qint32> &set, F &&f)
{
    std::vector<qint32> all(set.begin(), set.end());
    std::sort(all.begin(), all.end());
    for (size_t i = 0; i < all.size(); i += kChunk) {
        QStringList part;
        for (size_t j = i; j < std::min(all.size(), i + kChunk); ++j)
            part << QString::number(all[j]);
        f(part.join(QLatin1Char(',')));
    }
}

// Runs f in one transaction of the workspace; the engine's text on failure (rolled back).
template <typename F> QString inTransaction(F &&f)
{
    try {
        modMain::gWorkspace->BeginTransImmediate();
    } catch (const platform::VbError &e) {
        return e.description();
    }
    try {
        f(*modMain::gDatabase);
        modMain::gWorkspace->CommitTrans();
        return {};
    } catch (const platform::VbError &e) {
        try {
            modMain::gWorkspace->Rollback();
        } catch (const platform::VbError &) {
        }
        return e.description().isEmpty() ? QStringLiteral(" ") : e.description();
    }
}

} // namespace

void UpdateOrderedFlags(platform::db::Database &db, const QSet<qint32> &invoices)
{
    // Only the flags that change are written: an update of an order mostly names the
    // invoices it named before.
    inChunks(invoices, [&db](const QString &list) {
        db.Execute(QStringLiteral("update F_VyfA set Prikaz=True where Inter in (") + list +
                       QStringLiteral(") and (Prikaz=False or Prikaz is null) and exists (select InterDof from F_PrikazB "
                                      "where F_PrikazB.InterDof=F_VyfA.Inter)"),
                   platform::db::dbFailOnError);
        db.Execute(QStringLiteral("update F_VyfA set Prikaz=False where Inter in (") + list +
                       QStringLiteral(") and Prikaz=True and not exists (select InterDof from F_PrikazB "
                                      "where F_PrikazB.InterDof=F_VyfA.Inter)"),
                   platform::db::dbFailOnError);
    });
}

QSet<qint32> NamedInvoices(platform::db::Database &db, qint32 inter)
{
    QSet<qint32> out;
    auto rs = db.OpenRecordset(QStringLiteral("select InterDof from F_PrikazB where Inter=") + num(inter) +
                                   QStringLiteral(" and InterDof>0"),
                               platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        out.insert(qint32(rs->Fields(0).Value().toDouble()));
    return out;
}

QString HistoryText(const Head &h, const QString &shownTotal)
{
    QString account = h.prefix;
    if (!h.prefix.trimmed().isEmpty())
        account += QLatin1Char('-');
    account += h.number + QLatin1Char('/') + h.bankCode;
    return modMain::TranslateText(QStringLiteral("PU")) + QLatin1Char('(') + account + QStringLiteral(") ") +
           modMain::TranslateText(QStringLiteral("částka")) + QLatin1Char(' ') + shownTotal;
}

void WriteOrder(platform::db::Database &db, const Head &h, const std::vector<QStringList> &lines, bool isNew,
                bool changed)
{
    const QString due = h.dueDate.trimmed().isEmpty() ? QStringLiteral("Null") : lit(h.dueDate.trimmed());
    QSet<qint32> invoices;
    if (isNew) {
        // A fresh number: no other station can hold its lock.
        modMain::LockRecord(QStringLiteral("PU"), h.inter);
        db.Execute(QStringLiteral("insert into F_PrikazA (Inter, PredUcet, Ucet, KodB, Banka, Kc, DNaKdy, Pozn) values (") +
                       num(h.inter) + QLatin1Char(',') + lit(h.prefix) + QLatin1Char(',') + lit(h.number) +
                       QLatin1Char(',') + lit(h.bankCode) + QLatin1Char(',') + lit(h.bank) + QLatin1Char(',') +
                       num(h.total) + QLatin1Char(',') + due + QLatin1Char(',') + lit(h.note) + QLatin1Char(')'),
                   platform::db::dbFailOnError);
    } else {
        db.Execute(QStringLiteral("update F_PrikazA set PredUcet=") + lit(h.prefix) + QStringLiteral(", Ucet=") +
                       lit(h.number) + QStringLiteral(", KodB=") + lit(h.bankCode) + QStringLiteral(", Banka=") +
                       lit(h.bank) + QStringLiteral(", Kc=") + num(h.total) + QStringLiteral(", DNaKdy=") + due +
                       QStringLiteral(", Pozn=") + lit(h.note) + QStringLiteral(" where Inter=") + num(h.inter),
                   platform::db::dbFailOnError);
        invoices = NamedInvoices(db, h.inter);
        db.Execute(QStringLiteral("delete * from F_PrikazB where Inter=") + num(h.inter), platform::db::dbFailOnError);
    }
    for (const QStringList &c : lines) {
        auto cell = [&c](int i) { return c.value(i); };
        // One allocation for the statement of a line: an order has up to thousands.
        const QString sql = QStringLiteral("insert into F_PrikazB (Inter, Radek, PredUcet, Ucet, KodB, Kc, KS, VS, SS, ICO, "
                                           "Dof, Pozn, InterDof) values (") %
                            num(cell(colInter)) % QLatin1Char(',') % num(cell(colLine)) % QLatin1Char(',') %
                            lit(cell(colPrefix)) % QLatin1Char(',') % lit(cell(colAccount)) % QLatin1Char(',') %
                            lit(cell(colBank)) % QLatin1Char(',') % num(cell(colAmount)) % QLatin1Char(',') %
                            lit(cell(colKS)) % QLatin1Char(',') % lit(cell(colVS)) % QLatin1Char(',') % lit(cell(colSS)) %
                            QLatin1Char(',') % lit(cell(colPayee)) % QLatin1Char(',') % lit(cell(colInvoice)) %
                            QLatin1Char(',') % lit(cell(colMessage)) % QLatin1Char(',') % num(cell(colInvoiceInter)) %
                            QLatin1Char(')');
        db.Execute(sql, platform::db::dbFailOnError);
        QString invoiceText = cell(colInvoiceInter);
        const qint32 invoice = qint32(modMain::ParseDecimal(invoiceText));
        if (invoice > 0)
            invoices.insert(invoice);
    }
    UpdateOrderedFlags(db, invoices);
    if (changed)
        modMain::AppendChangeHistory(db, h.inter, HistoryText(h, h.total));
}

bool Save(const Head &head, const std::vector<QStringList> &lines, bool isNew, bool changed, const QString &title)
{
    const QString failure = inTransaction([&](platform::db::Database &db) { WriteOrder(db, head, lines, isNew, changed); });
    if (failure.isEmpty())
        return true;
    platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Při ukládání údajů došlo k chybě.")) +
                                    QStringLiteral("\r\n") + failure.trimmed(),
                                platform::vbInformation, title);
    return false;
}

QString Delete(qint32 inter)
{
    return inTransaction([inter](platform::db::Database &db) {
        const QSet<qint32> invoices = NamedInvoices(db, inter);
        db.Execute(QStringLiteral("delete * from f_prikaza where inter=") + num(inter), platform::db::dbFailOnError);
        db.Execute(QStringLiteral("delete * from f_prikazb where inter=") + num(inter), platform::db::dbFailOnError);
        UpdateOrderedFlags(db, invoices);
    });
}

QString Copy(qint32 from, qint32 to, bool *headMissing)
{
    *headMissing = false;
    return inTransaction([&](platform::db::Database &db) {
        db.Execute(QStringLiteral("insert into F_PrikazA (Inter, PredUcet, Ucet, KodB, Banka, Kc, DNaKdy, Pozn) select ") +
                       num(to) + QStringLiteral(", PredUcet, Ucet, KodB, Banka, Kc, DNaKdy, Pozn from F_PrikazA where Inter=") +
                       num(from),
                   platform::db::dbFailOnError);
        if (db.RecordsAffected() < 1) {
            *headMissing = true;
            throw platform::VbError(3021, QString());
        }
        db.Execute(QStringLiteral("insert into F_PrikazB (Inter, Radek, PredUcet, Ucet, KodB, Kc, KS, VS, SS, ICO, Dof, "
                                  "Pozn, InterDof) select ") +
                       num(to) + QStringLiteral(", Radek, PredUcet, Ucet, KodB, Kc, KS, VS, SS, ICO, Dof, Pozn, InterDof "
                                                "from F_PrikazB where Inter=") +
                       num(from),
                   platform::db::dbFailOnError);
    });
}

bool ConfirmDueDate(const QString &dueText, const QString &title)
{
    const QString due = dueText.trimmed();
    const char *question = nullptr;
    if (due.isEmpty())
        question = "Pozor! Datum úhrady není vyplněno. Pokračovat?";
    else if (modMain::ParseDateDMY(due) < platform::appClock().today())
        question = "Pozor! Datum úhrady je nižší než dnešní datum. Pokračovat?";
    if (!question)
        return true;
    modMain::SoundBeep(400, 150);
    return platform::messages().msgBox(modMain::TranslateText(QString::fromUtf8(question)),
                                       platform::vbYesNo | platform::vbExclamation, title) == platform::vbYes;
}

} // namespace paymentOrder
