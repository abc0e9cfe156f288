#include "joboverview/jobOverviewBuild.h"

#include "common/modMain.h"
#include "rules/invoicePayments.h"

#include "platform/db/dao.h"
#include "platform/db/jetsql.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <span>

using platform::Currency;
using platform::Variant;
namespace db = platform::db;

namespace joboverview {

namespace {

QString lit(const Variant &v) { return modMain::ToSqlLiteral(v); }

// The date-range pieces share their shape: " and format(termin, "yyyymmdd")>='F'".
QString rangePiece(const char *op, const QString &bound)
{
    return QStringLiteral(" and format(termin, \"yyyymmdd\")") + QLatin1String(op) + QLatin1Char('\'') + bound + QLatin1Char('\'');
}

QString amp(const Variant &a, const Variant &b) { return a.toString() + QLatin1Char('/') + b.toString(); }

Amount netOf(const Variant &kc, const Variant &kcDan)
{
    if (kc.isNull() || kc.isEmpty() || kcDan.isNull() || kcDan.isEmpty())
        return std::nullopt;
    return kc.ccur() - kcDan.ccur();
}

// The amount in the domestic currency as a Currency column takes it: to the
// ten-thousandth, half to even.
Amount domesticOf(const Amount &net, const Variant &kurz)
{
    if (!net || kurz.isNull() || kurz.isEmpty())
        return std::nullopt;
    return *net * kurz.toDouble();
}



// Advance, storno, proforma and tax document on a payment: listed, counted as 0. The
// letters are compared exactly, upper case only.
bool zeroValueKind(const Variant &druh)
{
    if (!druh.isString())
        return false;
    const QString &d = druh.rawString();
    return d == QLatin1String("Z") || d == QLatin1String("S") || d == QLatin1String("P") || d == QLatin1String("D");
}

Amount sub(const Amount &a, const Amount &b)
{
    if (!a || !b)
        return std::nullopt;
    return *a - *b;
}

bool sameText(const Variant &a, const Variant &b)
{
    return db::compareCzech(a.toString(), b.toString()) == 0;
}

Document readInvoice(db::Recordset &rs, int first, const invoicePayments::DueRoundings &roundings)
{
    // first: inter, farada, faktura, druhfa, kc, kcdan, kurz, zalohakc, zaplaceno, mena, text
    Document d;
    d.inter = qint32(rs[first].toInt64());
    d.number = amp(rs[first + 1], rs[first + 2]);
    d.druh = rs[first + 3];
    const Variant kc = rs[first + 4];
    d.net = netOf(kc, rs[first + 5]);
    const Variant kurz = rs[first + 6];
    d.kurz = float(kurz.toDouble());
    d.domestic = domesticOf(d.net, kurz);
    // Settled when nothing is left of what the printout asks.
    const auto due = roundings.amountDue(kc, rs[first + 7], rs[first + 8], rs[first + 9]);
    d.settled = due && *due == Currency();
    d.mena = rs[first + 9];
    d.text = rs[first + 10];
    return d;
}

// A read of the main file started in the background, so that the build's reads run side
// by side; a refusal is kept and raised where the read's rows are first wanted, as if the
// read had only begun there.
class Read {
public:
    Read(db::Database &db, const QString &sql)
    {
        try {
            rs_ = db.OpenListRecordset(sql, 1);
        } catch (...) {
            error_ = std::current_exception();
        }
    }
    // Every row in, the first one current.
    db::Recordset &whole()
    {
        if (error_)
            std::rethrow_exception(error_);
        while (rs_->arriving())
            rs_->takeArrived(true);
        return *rs_;
    }

private:
    std::unique_ptr<db::Recordset> rs_;
    std::exception_ptr error_;
};

// Each (owner, document) pair once, in link order, of the owners listed. The links come
// as the engine finds them and are put in the order of their numbers here: a sort in
// the statement would make its first row wait for every link.
std::vector<std::pair<qint32, Document>> readLinks(db::Database &db, Read &read, bool invoice, const QSet<qint32> &owners)
{
    struct Link {
        qint64 number;
        qint32 owner;
        Document d;
    };
    std::vector<Link> links;
    db::Recordset *rs = &read.whole();
    const invoicePayments::DueRoundings roundings(db);
    for (; !rs->EOF(); rs->MoveNext()) {
        const qint32 owner = qint32((*rs)[1].toInt64());
        if (!owners.contains(owner))
            continue;
        Link &l = links.emplace_back(Link{(*rs)[0].toInt64(), owner, {}});
        Document &d = l.d;
        if (invoice) {
            d = readInvoice(*rs, 2, roundings);
        } else {
            // inter, objrada, obj, kc, kcdan, kurz, mena, nazev
            d.inter = qint32((*rs)[2].toInt64());
            d.number = amp((*rs)[3], (*rs)[4]);
            d.net = netOf((*rs)[5], (*rs)[6]);
            const Variant kurz = (*rs)[7];
            d.kurz = float(kurz.toDouble());
            d.domestic = domesticOf(d.net, kurz);
            d.mena = (*rs)[8];
            d.nazev = (*rs)[9];
        }
    }
    const auto byNumber = [](const Link &a, const Link &b) { return a.number < b.number; };
    if (!std::is_sorted(links.begin(), links.end(), byNumber))
        std::stable_sort(links.begin(), links.end(), byNumber);
    std::vector<std::pair<qint32, Document>> out;
    out.reserve(links.size());
    QSet<QPair<qint32, qint32>> seen;
    for (Link &l : links)
        if (!seen.contains({l.owner, l.d.inter})) {
            seen.insert({l.owner, l.d.inter});
            out.emplace_back(l.owner, std::move(l.d));
        }
    return out;
}

const char *const kInvoiceColumns = "b.inter, b.farada, b.faktura, b.druhfa, b.kc, b.kcdan, b.kurz, b.zalohakc, b.zaplaceno, b.mena, ";

Variant amountValue(const Amount &a) { return a ? Variant(*a) : Variant::null(); }

} // namespace

// ---- periods -------------------------------------------------------------------------------

QString PeriodCondition(int period, const QDate &today)
{
    const QString y = QStringLiteral(" and year(termin)=") + QString::number(today.year());
    const int m = today.month();
    switch (period) {
    case 2:
        return y;
    case 3:
        return y + (m < 7 ? QStringLiteral(" and month(termin)<7") : QStringLiteral(" and month(termin)>6"));
    case 4: {
        const int q = (m - 1) / 3;
        return y + QStringLiteral(" and month(termin)>") + QString::number(3 * q) + QStringLiteral(" and month(termin) <= ") +
               QString::number(3 * (q + 1));
    }
    case 5: {
        const QDate p = today.addMonths(-1);
        return QStringLiteral(" and year(termin)=") + QString::number(p.year()) + QStringLiteral(" and month(termin)=") +
               QString::number(p.month());
    }
    case 6:
        return y + QStringLiteral(" and month(termin)=") + QString::number(m);
    default:
        return {};
    }
}

QString DateRangeCondition(const QString &from, const QString &to)
{
    QString c;
    if (!from.isEmpty())
        c += rangePiece(">=", from);
    if (!to.isEmpty())
        c += rangePiece("<=", to);
    return c;
}

QString DialogDateBound(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QDate d = modMain::ParseDateDMY(text);
    return d.toString(QStringLiteral("yyyyMMdd"));
}

DocumentJob FindDocumentJob(db::Database &db, qint32 inter)
{
    const QString n = QString::number(inter);
    DocumentJob out;
    auto job = [&](const QString &sql, const char *missing) -> bool {
        auto rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
        if (rs->EOF()) {
            out.message = QString::fromUtf8(missing);
            return false;
        }
        out.jobInter = qint32(rs->Fields(QStringLiteral("Inter")).Value().toInt64());
        const Variant termin = rs->Fields(QStringLiteral("Termin")).Value();
        if (termin.isNull() || termin.isEmpty()) {
            // No month to show: an empty overview would hide the job, so say why.
            out.message = QStringLiteral("Zakázka neobsahuje termín dodání");
            return false;
        }
        out.termin = termin.toDate();
        return true;
    };
    auto link = db.OpenRecordset(QStringLiteral("select * from s_vazby where vyf=") + n + QStringLiteral(" or dof=") + n +
                                     QStringLiteral(" or obj=") + n + QStringLiteral(" or zak=") + n,
                                 db::dbOpenSnapshot);
    if (link->EOF()) {
        job(QStringLiteral("select * from f_obja where strana=0 and inter=") + n, "Doklad nebyl nalezen v celkovém přehledu");
        return out;
    }
    const qint64 dof = link->Fields(QStringLiteral("Dof")).Value().toInt64();
    qint64 zak = link->Fields(QStringLiteral("Zak")).Value().toInt64();
    if (dof > 0) {
        auto order = db.OpenRecordset(QStringLiteral("select * from s_vazby where zak>0 and obj=") +
                                          QString::number(link->Fields(QStringLiteral("Obj")).Value().toInt64()),
                                      db::dbOpenSnapshot);
        if (order->EOF()) {
            out.message = QStringLiteral("Zakázka nebyla nalezena v celkovém přehledu");
            return out;
        }
        zak = order->Fields(QStringLiteral("Zak")).Value().toInt64();
    }
    job(QStringLiteral("select * from f_obja where inter=") + QString::number(zak), "Zakázka nebyla nalezena v celkovém přehledu");
    return out;
}

// ---- the table -----------------------------------------------------------------------------

const QStringList &PrehledColumns()
{
    static const QStringList names = {
        QStringLiteral("Zakazka"),    QStringLiteral("Objednavka"),   QStringLiteral("Dof"),          QStringLiteral("Vyf"),
        QStringLiteral("ZakKc"),      QStringLiteral("ZakCizi"),      QStringLiteral("ZakMena"),      QStringLiteral("ObjKc"),
        QStringLiteral("ObjCizi"),    QStringLiteral("ObjMena"),      QStringLiteral("ObjKurz"),      QStringLiteral("RozdilKc"),
        QStringLiteral("RozdilCizi"), QStringLiteral("Prijeti"),      QStringLiteral("Termin"),       QStringLiteral("ObjZak"),
        QStringLiteral("DofKc"),      QStringLiteral("DofCizi"),      QStringLiteral("DofMena"),      QStringLiteral("DofZaplacena"),
        QStringLiteral("VyfKc"),      QStringLiteral("VyfCizi"),      QStringLiteral("VyfMena"),      QStringLiteral("VyfZaplacena"),
        QStringLiteral("FRozdilKc"),  QStringLiteral("FRozdilCizi"),  QStringLiteral("Dodavatel"),    QStringLiteral("Odberatel"),
        QStringLiteral("Nakladka"),   QStringLiteral("Vykladka"),     QStringLiteral("PruvodniText"), QStringLiteral("Pozn"),
        QStringLiteral("ZakInter"),   QStringLiteral("ObjInter"),     QStringLiteral("DofInter"),     QStringLiteral("VyfInter"),
        QStringLiteral("DofDruh"),    QStringLiteral("VyfDruh"),      QStringLiteral("DofVS"),        QStringLiteral("PoznZ"),
        QStringLiteral("SumObj"),     QStringLiteral("SumObjCizi"),   QStringLiteral("SumVyf"),       QStringLiteral("SumDof"),
    };
    return names;
}

QString CreatePrehledSql()
{
    // Text columns are as wide as what they take, so nothing is cut and no insert fails.
    return QStringLiteral(
        "CREATE TABLE Prehled ( Zakazka VarChar(51), Objednavka VarChar(51), Dof VarChar(51), "
        "Vyf Memo, ZakKc Currency, ZakCizi Currency, ZakMena VarChar(3), ObjKc Currency, ObjCizi Currency, "
        "ObjMena VarChar(3), ObjKurz Single, RozdilKc Currency, RozdilCizi Currency, Prijeti Date, Termin Date, ObjZak VarChar(40), "
        "DofKc Currency, DofCizi Currency, DofMena VarChar(3), DofZaplacena Bit, VyfKc Currency, VyfCizi Currency, "
        "VyfMena Memo, VyfZaplacena Bit, FRozdilKc Currency, FRozdilCizi Currency, Dodavatel VarChar(60), "
        "Odberatel VarChar(60), Nakladka Memo, Vykladka Memo, PruvodniText Memo, Pozn VarChar(50), "
        "ZakInter Integer, ObjInter Integer, DofInter Integer, VyfInter Integer, DofDruh Char(1), VyfDruh Char(1), "
        "DofVS VarChar(10), PoznZ VarChar(40), SumObj Currency, SumObjCizi Currency, SumVyf Currency, SumDof Currency )");
}

std::vector<Variant> OverviewRow::values() const
{
    std::vector<Variant> v;
    valuesInto(v);
    return v;
}

void OverviewRow::valuesInto(std::vector<Variant> &v) const
{
    v.resize(44);
    v[0] = zakazka;
    v[1] = objednavka;
    v[2] = dof;
    v[3] = vyf;
    v[4] = amountValue(zakKc);
    v[5] = amountValue(zakCizi);
    v[6] = zakMena;
    v[7] = amountValue(objKc);
    v[8] = amountValue(objCizi);
    v[9] = objMena;
    v[10] = Variant::single(objKurz);
    v[11] = amountValue(rozdilKc);
    v[12] = amountValue(rozdilCizi);
    v[13] = prijeti;
    v[14] = termin;
    v[15] = objZak;
    v[16] = amountValue(dofKc);
    v[17] = amountValue(dofCizi);
    v[18] = dofMena;
    v[19] = Variant(dofZaplacena);
    v[20] = amountValue(vyfKc);
    v[21] = amountValue(vyfCizi);
    v[22] = vyfMena;
    v[23] = Variant(vyfZaplacena);
    v[24] = amountValue(fRozdilKc);
    v[25] = amountValue(fRozdilCizi);
    v[26] = dodavatel;
    v[27] = odberatel;
    v[28] = nakladka;
    v[29] = vykladka;
    v[30] = pruvodniText;
    v[31] = pozn;
    v[32] = Variant(int(zakInter));
    v[33] = Variant(int(objInter));
    v[34] = Variant(int(dofInter));
    v[35] = Variant(int(vyfInter));
    v[36] = dofDruh;
    v[37] = vyfDruh;
    v[38] = dofVS;
    v[39] = poznZ;
    v[40] = amountValue(sumObj);
    v[41] = amountValue(sumObjCizi);
    v[42] = amountValue(sumVyf);
    v[43] = amountValue(sumDof);
}

// ---- the reads -------------------------------------------------------------------------------

QString SeriesRestriction(db::Database &db, const QString &login)
{
    auto denied = db.OpenRecordset(QStringLiteral("select * from s_prist where mid(kodfunkce,1,3)='za.' AND login=") + lit(login),
                                   db::dbOpenSnapshot);
    if (denied->EOF())
        return {};
    return QStringLiteral(" AND 'za.'+objrada not in (select kodfunkce from s_prist where login=") + lit(login) + QLatin1Char(')');
}

SourceStatements SourceSql(const QString &periodCondition, const QString &series)
{
    SourceStatements s;
    s.jobs = QStringLiteral("select objrada+'/'+obj as zakazka, kc, kcdan, kurz, mena, prijeti, termin, objzak, nazev, text1, "
                            "text2, text3, pozn, inter from f_obja where strana=0 and obj<>''") +
             periodCondition + series;
    s.orders = QStringLiteral("select a.inter, a.zak, b.inter, b.objrada, b.obj, b.kc, b.kcdan, b.kurz, b.mena, b.nazev "
                              "from s_vazby a, f_obja b where a.obj>0 and a.zak>0 and a.obj=b.inter");
    s.received = QStringLiteral("select a.inter, a.obj, ") + QLatin1String(kInvoiceColumns) +
                 QStringLiteral("b.vs from s_vazby a, f_vyfa b where a.dof>0 and a.obj>0 and a.dof=b.inter");
    s.issued = QStringLiteral("select a.inter, a.zak, ") + QLatin1String(kInvoiceColumns) +
               QStringLiteral("b.pozn from s_vazby a, f_vyfa b where a.vyf>0 and a.zak>0 and a.vyf=b.inter");
    return s;
}

SourceData ReadSources(db::Database &db, const QString &periodCondition, const QString &login, const QString &homeCurrency)
{
    SourceData out;
    {
        auto rs = db.OpenRecordset(QStringLiteral("select distinct mena from f_vyfa"), db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            const QString code = (*rs)[0].toString().trimmed();
            if (!code.isEmpty() && !out.invoiceCurrencies.contains(code))
                out.invoiceCurrencies << code;
        }
    }

    const SourceStatements sql = SourceSql(periodCondition, SeriesRestriction(db, login));
    Read jobs(db, sql.jobs), orders(db, sql.orders), received(db, sql.received), issued(db, sql.issued);
    // The domestic jobs first, then the others, each in the order read; a job without a
    // currency is a domestic one.
    std::vector<Job> foreignJobs;
    QSet<qint32> listed;
    for (db::Recordset *rs = &jobs.whole(); !rs->EOF(); rs->MoveNext()) {
        Job j;
        const Variant mena = (*rs)[4];
        const bool foreign = !mena.isNull() && !mena.toString().isEmpty() && db::compareCzech(mena.toString(), homeCurrency) != 0;
        j.zakazka = (*rs)[0];
        const Amount net = netOf((*rs)[1], (*rs)[2]);
        j.zakCizi = net;
        j.zakKc = foreign ? domesticOf(net, (*rs)[3]) : net;
        j.zakMena = foreign ? mena.toString() : homeCurrency;
        j.prijeti = (*rs)[5];
        j.termin = (*rs)[6];
        j.objZak = (*rs)[7];
        j.nazev = (*rs)[8];
        j.text1 = (*rs)[9];
        j.text2 = (*rs)[10];
        j.text3 = (*rs)[11];
        j.pozn = (*rs)[12];
        j.inter = qint32((*rs)[13].toInt64());
        listed.insert(j.inter);
        (foreign ? foreignJobs : out.jobs).push_back(std::move(j));
    }
    std::move(foreignJobs.begin(), foreignJobs.end(), std::back_inserter(out.jobs));
    if (out.jobs.empty())
        return out;
    out.orders = readLinks(db, orders, false, listed);
    QSet<qint32> ordered;
    for (const auto &[job, order] : out.orders)
        ordered.insert(order.inter);
    out.received = readLinks(db, received, true, ordered);
    out.issued = readLinks(db, issued, true, listed);
    return out;
}

// ---- the rows --------------------------------------------------------------------------------

namespace {

// The columns an invoice fills, a received and an issued one alike.
struct InvoiceColumns {
    Variant &number;
    bool &paid;
    Amount &kc, &cizi;
    Variant &mena;
    qint32 &inter;
    Variant &druh, &text;
};

void fillInvoice(const Document &d, InvoiceColumns c)
{
    const bool zero = zeroValueKind(d.druh);
    c.number = d.number;
    c.paid = d.settled;
    c.kc = zero ? Currency() : d.domestic;
    c.cizi = zero ? Currency() : d.net;
    c.mena = d.mena;
    c.inter = d.inter;
    c.druh = d.druh;
    c.text = d.text;
}

void setReceived(OverviewRow &r, const Document &d)
{
    fillInvoice(d, {r.dof, r.dofZaplacena, r.dofKc, r.dofCizi, r.dofMena, r.dofInter, r.dofDruh, r.dofVS});
}

// The issued invoices of a job, on every row of the job.
void setIssued(std::span<OverviewRow> rows, qint32 job, const std::vector<const Document *> &issued, IssuedByCurrency &byCurrency)
{
    if (issued.empty())
        return;
    auto addCode = [&](const Variant &mena, const Amount &net) {
        const QString code = mena.toString().trimmed();
        if (code.isEmpty() || !net)
            return;
        auto [it, fresh] = byCurrency.try_emplace({job, code}, *net);
        if (!fresh)
            it->second += *net;
    };
    if (issued.size() == 1) {
        const Document &d = *issued.front();
        for (OverviewRow &r : rows)
            fillInvoice(d, {r.vyf, r.vyfZaplacena, r.vyfKc, r.vyfCizi, r.vyfMena, r.vyfInter, r.vyfDruh, r.pozn});
        if (!zeroValueKind(d.druh))
            addCode(d.mena, d.net);
        return;
    }
    bool paid = true;
    Currency domestic, inCurrency;
    QStringList numbers, codes;
    for (const Document *d : issued) {
        numbers << d->number.toString();
        if (!zeroValueKind(d->druh)) {
            if (d->domestic)
                domestic += *d->domestic;
            if (d->net)
                inCurrency += *d->net;
            addCode(d->mena, d->net);
        }
        const QString code = d->mena.toString();
        if (!code.trimmed().isEmpty() && !codes.contains(code))
            codes << code;
        paid = paid && d->settled;
    }
    const QString list = numbers.join(QStringLiteral(", ")) + QChar(kSeveralInvoicesMarker);
    // Amounts in more than one currency add up only in the domestic one.
    const Currency cizi = codes.size() > 1 ? domestic : inCurrency;
    for (OverviewRow &r : rows) {
        r.vyf = list;
        r.vyfInter = -1;
        r.vyfZaplacena = paid;
        r.vyfKc = domestic;
        r.vyfCizi = cizi;
        r.vyfMena = codes.join(QStringLiteral(", "));
    }
}

void setMargins(std::span<OverviewRow> rows, const Job &job, const std::vector<const Document *> &orders)
{
    Currency received;
    for (const OverviewRow &r : rows)
        if (r.dofKc)
            received += *r.dofKc;
    // Job against orders in one currency only where the job and its one order share it.
    const bool inJobCurrency = orders.empty() || (orders.size() == 1 && !orders.front()->mena.isNull() &&
                                                  sameText(orders.front()->mena, job.zakMena));
    for (OverviewRow &r : rows) {
        r.sumVyf = r.vyfKc;
        r.sumDof = received;
        r.rozdilKc = sub(r.zakKc, r.sumObj);
        r.rozdilCizi = inJobCurrency ? sub(r.zakCizi, r.sumObjCizi) : sub(r.zakKc, r.sumObj);
        r.fRozdilKc = sub(r.sumVyf, r.sumDof);
        if (r.vyfMena.isNull() || r.dofMena.isNull())
            continue;
        r.fRozdilCizi = sameText(r.vyfMena, r.dofMena) ? sub(r.vyfCizi, r.dofCizi) : sub(r.vyfKc, r.sumDof);
    }
}

} // namespace

IssuedByCurrency ForEachJobsRows(const SourceData &data, const std::function<void(std::span<const OverviewRow>)> &rowsOfJob)
{
    QHash<qint32, std::vector<const Document *>> ordersOf, receivedOf, issuedOf;
    for (const auto &[job, d] : data.orders)
        ordersOf[job].push_back(&d);
    for (const auto &[order, d] : data.received)
        receivedOf[order].push_back(&d);
    for (const auto &[job, d] : data.issued)
        issuedOf[job].push_back(&d);
    static const std::vector<const Document *> none;

    IssuedByCurrency issuedByCurrency;
    // One job's rows at a time, in memory that the next job's take over.
    std::vector<OverviewRow> jobRows;
    for (const Job &job : data.jobs) {
        jobRows.clear();
        OverviewRow base;
        base.zakazka = job.zakazka;
        base.zakKc = job.zakKc;
        base.zakCizi = job.zakCizi;
        base.zakMena = job.zakMena;
        base.prijeti = job.prijeti;
        base.termin = job.termin;
        base.objZak = job.objZak;
        base.odberatel = job.nazev;
        base.nakladka = job.text1;
        base.vykladka = job.text2;
        base.pruvodniText = job.text3;
        base.zakInter = job.inter;
        base.poznZ = job.pozn;

        const auto oit = ordersOf.constFind(job.inter);
        const std::vector<const Document *> &orders = oit == ordersOf.cend() ? none : *oit;
        if (orders.empty())
            jobRows.push_back(base);
        Currency total;
        for (const Document *o : orders)
            if (o->domestic)
                total += *o->domestic;
        for (const Document *o : orders) {
            OverviewRow r = base;
            r.objednavka = o->number;
            r.objKc = o->domestic;
            r.objCizi = o->net;
            r.objMena = o->mena;
            r.dodavatel = o->nazev;
            r.objInter = o->inter;
            if (orders.size() == 1) {
                r.sumObj = total;
                r.sumObjCizi = o->net.value_or(Currency());
            } else {
                // Several orders add up in the domestic currency, in both sums.
                r.objKurz = o->kurz;
                r.sumObj = total;
                r.sumObjCizi = total;
            }
            const auto rit = receivedOf.constFind(o->inter);
            if (rit == receivedOf.cend()) {
                jobRows.push_back(std::move(r));
                continue;
            }
            for (const Document *d : *rit) {
                OverviewRow rr = r;
                setReceived(rr, *d);
                jobRows.push_back(std::move(rr));
            }
        }
        const auto iit = issuedOf.constFind(job.inter);
        setIssued(jobRows, job.inter, iit == issuedOf.cend() ? none : *iit, issuedByCurrency);
        setMargins(jobRows, job, orders);
        rowsOfJob(jobRows);
    }
    return issuedByCurrency;
}

OverviewRows BuildRows(const SourceData &data)
{
    OverviewRows out;
    // A job gives a row, or one per order and one more per received invoice after the first.
    out.rows.reserve(data.jobs.size() + data.orders.size() + data.received.size());
    out.issuedByCurrency =
        ForEachJobsRows(data, [&](std::span<const OverviewRow> rows) { out.rows.insert(out.rows.end(), rows.begin(), rows.end()); });
    return out;
}

namespace {

// Prehled made and its rows written by one prepared insert in one transaction, with the
// index of the list's default order once the rows are in; nothing written is kept when
// a failure ends it before finish().
class PrehledWriter {
public:
    explicit PrehledWriter(db::Database &db) : db_(db)
    {
        db.Execute(CreatePrehledSql(), db::dbFailOnError);
    }
    ~PrehledWriter()
    {
        if (!began_)
            return;
        try {
            db_.workspace().Rollback();
        } catch (...) {
            // the failure that ended the writing is the one to report
        }
    }
    void write(std::span<const OverviewRow> rows)
    {
        if (rows.empty())
            return;
        if (!began_) {
            db_.workspace().BeginTrans();
            began_ = true;
            appender_ = std::make_unique<db::RowAppender>(db_, QStringLiteral("Prehled"), PrehledColumns());
        }
        for (const OverviewRow &row : rows) {
            row.valuesInto(values_);
            appender_->append(values_);
        }
    }
    void finish()
    {
        if (!began_)
            return;
        // Made once the rows are in (one sort, not a search per row): the list's default order
        // is read along it, so its first page needs no scan and sort of every row, nor the
        // whole list a sort of every row with all its fields.
        db_.Execute(QStringLiteral("CREATE INDEX ListOrder ON Prehled (Zakazka, Objednavka, Dof, Vyf)"), db::dbFailOnError);
        db_.workspace().CommitTrans();
        began_ = false;
    }

private:
    db::Database &db_;
    bool began_ = false;
    std::unique_ptr<db::RowAppender> appender_;
    std::vector<Variant> values_;
};

} // namespace

void WritePrehled(db::Database &db, const std::vector<OverviewRow> &rows)
{
    PrehledWriter out(db);
    out.write(rows);
    out.finish();
}

IssuedByCurrency BuildPrehled(db::Database &db, const SourceData &data,
                              const std::function<void(std::span<const OverviewRow>)> &written)
{
    PrehledWriter out(db);
    IssuedByCurrency issued = ForEachJobsRows(data, [&](std::span<const OverviewRow> rows) {
        out.write(rows);
        if (written)
            written(rows);
    });
    out.finish();
    return issued;
}

} // namespace joboverview
