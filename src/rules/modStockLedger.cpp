#include "modStockLedger.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

namespace modStockLedger {

using platform::Variant;
using platform::db::DbError;
using platform::db::dbFailOnError;
using platform::db::dbOpenSnapshot;
using platform::db::jeterr::Locked;

namespace {

// Lots read at a time while an issue walks them.
constexpr int kLotBatch = 8;

// A refusal leaves the transaction by this, and is rolled back like an error.
struct Refused {
    Refusal refusal;
};

// A negative number in parentheses, so that "x - -1" never reaches the parser.
QString lit(const Variant &v)
{
    const QString s = modMain::ToSqlLiteral(v);
    return s.startsWith(QLatin1Char('-')) ? QLatin1Char('(') + s + QLatin1Char(')') : s;
}
// Quantities and values go in as the ledger keeps them.
QString lit(double v) { return lit(Variant(stockRounded(v))); }
QString lit(qint32 v) { return QString::number(v); }
QString text(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }

platform::db::Database &db() { return *modMain::gDatabase; }

void exec(const QString &sql) { db().Execute(sql, dbFailOnError); }

std::unique_ptr<platform::db::Recordset> read(const QString &sql) { return db().OpenRecordset(sql, dbOpenSnapshot); }

// The day the posting under way stamps on its rows, read once as it begins: every row of
// one posting carries the same day, and asking the clock (a local-time conversion) for
// each line costs an issue of many lines more than its writes.
QString gPostingDay;

QString today() { return gPostingDay.isEmpty() ? lit(Variant(platform::appClock().today())) : gPostingDay; }

// Codes compare as the key does: trimmed, without regard to case.
QString codeOf(const QString &code) { return code.trimmed(); }
bool sameCode(const QString &a, const QString &b) { return platform::db::compareCzech(a.trimmed(), b.trimmed()) == 0; }

// A stored number as the ledger compares it: a tail such as 0.19999999999999998 reads as 0.2.
double number(const Variant &v) { return v.isNull() || v.isEmpty() ? 0.0 : stockRounded(v.toDouble()); }

// w, the value of lots taken: a Currency brought to 0.0001 after each lot.
Currency addValue(Currency w, double price, double quantity) { return Currency::fromDouble(w.toDouble() + price * quantity); }

// The average price from the item's totals; left as it was while the stock is 0.
void recomputeAverage(const QString &code)
{
    exec(QStringLiteral("UPDATE M_SkladA SET CenaPr = ZasobaKC / ZasobaMJ WHERE Ident = %1 AND ZasobaMJ <> 0").arg(text(code)));
}

qint32 nextDoklad(StockDocumentKind kind)
{
    auto rs = read(QStringLiteral("SELECT TOP 1 Doklad FROM M_PohybA WHERE PV = %1 ORDER BY Doklad DESC")
                       .arg(text(QString(QChar::fromLatin1(char(kind))))));
    return rs->EOF() ? 1 : qint32(number(rs->Fields(0).Value())) + 1;
}

bool hasTotals(const QString &code, double *stock = nullptr)
{
    auto rs = read(QStringLiteral("SELECT ZasobaMJ FROM M_SkladA WHERE Ident = %1").arg(text(code)));
    if (rs->EOF())
        return false;
    if (stock)
        *stock = number(rs->Fields(0).Value());
    return true;
}

void insertTotals(const QString &code, double q, double v, const Variant &averagePrice)
{
    exec(QStringLiteral("INSERT INTO M_SkladA (Ident, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, "
                        "CenaPr, Inventura, ZbyvaVydatMJ, Prijem, Vydej) VALUES (%1, 0, %2, 0, %2, 0, %3, 0, %3, %4, Null, 0, %5, Null)")
             .arg(text(code), lit(q), lit(v), lit(averagePrice), today()));
}

// A receipt of q at unit price p for the item: totals, average, a new lot. Returns the lot.
qint32 receive(const QString &code, double q, double p)
{
    const double v = q * p;
    exec(QStringLiteral("UPDATE M_SkladA SET PrijemMJ = Round(PrijemMJ + %2, 4), ZasobaMJ = Round(ZasobaMJ + %2, 4), PrijemKC = Round(PrijemKC + %3, 4), "
                        "ZasobaKC = Round(ZasobaKC + %3, 4), Prijem = %4 WHERE Ident = %1")
             .arg(text(code), lit(q), lit(v), today()));
    if (db().RecordsAffected() > 0)
        recomputeAverage(code);
    else
        insertTotals(code, q, v, Variant(p));
    auto rs = read(QStringLiteral("SELECT TOP 1 Radek FROM M_SkladB WHERE Ident = %1 ORDER BY Radek DESC").arg(text(code)));
    const qint32 lot = rs->EOF() ? 1 : qint32(number(rs->Fields(0).Value())) + 1;
    exec(QStringLiteral("INSERT INTO M_SkladB (Ident, Radek, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, Cena) "
                        "VALUES (%1, %2, 0, %3, 0, %3, 0, %4, 0, %4, %5)")
             .arg(text(code), lit(lot), lit(q), lit(v), lit(p)));
    return lot;
}

struct Taken {
    double covered = 0;  // what the lots gave
    double found = 0;    // what the lots held when the walk ended (all of it when short)
    Currency value;
};

// A lot holding stock as a walk reads it: the columns of lotsQuery from `first` on.
struct LotRow {
    qint32 lot = 0;
    double quantity = 0;  // ZasobaMJ
    double price = 0;     // Cena
    double value = 0;     // ZasobaKC
    double storedQuantity = 0;  // ZasobaMJ and ZasobaKC as stored, tails and all
    double storedValue = 0;
};

LotRow lotRow(platform::db::Recordset &rs, int first)
{
    const Variant quantity = rs.Fields(first + 1).Value(), value = rs.Fields(first + 3).Value();
    return LotRow{qint32(number(rs.Fields(first).Value())),
                  number(quantity),
                  number(rs.Fields(first + 2).Value()),
                  number(value),
                  quantity.isNull() || quantity.isEmpty() ? std::nan("") : quantity.toDouble(),
                  value.isNull() || value.isEmpty() ? std::nan("") : value.toDouble()};
}

// Whether the number a literal of lit() writes is, to the bit, the stored value.
bool writesStored(const QString &literal, double stored)
{
    QStringView v(literal);
    if (v.startsWith(QLatin1Char('(')) && v.endsWith(QLatin1Char(')')))
        v = v.mid(1, v.size() - 2);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::bit_cast<quint64>(d) == std::bit_cast<quint64>(stored);
}

// A run of lots a line takes whole, one after another of the walk, written together:
// what their rows would be given one by one (each taking its stored stock and value
// along) is what they hold. The walk's lots are those holding stock in the order of
// their numbers, so no other lot holding stock lies between the first and the last of
// a run that no lot of the walk interrupted.
class WholeLots {
public:
    WholeLots(const QString &code, qint32 inter, int line) : code_(code), inter_(inter), line_(line) {}
    // False when the lot is to be written on its own.
    bool add(const LotRow &l, const QString &quantity, const QString &value)
    {
        if (!gIssueByDocument || !writesStored(quantity, l.storedQuantity) || !writesStored(value, l.storedValue))
            return false;
        if (count_++ == 0)
            first_ = l.lot;
        last_ = l.lot;
        return true;
    }
    // The consumption rows first, while the lots still hold what they give.
    void write()
    {
        if (count_ == 0)
            return;
        const QString where = QStringLiteral(" WHERE Ident = %1 AND Radek >= %2 AND Radek <= %3 AND ZasobaMJ > 0")
                                  .arg(text(code_), lit(first_), lit(last_));
        exec(QStringLiteral("INSERT INTO M_PohybC (Inter, Radek, RadekSkladu, Mnozstvi) SELECT %1, %2, Radek, ZasobaMJ FROM M_SkladB")
                 .arg(lit(inter_), lit(line_)) +
             where + QStringLiteral(" ORDER BY Radek"));
        // The same lots found along the key, not the index of lots holding stock: the
        // engine then updates them as it walks, instead of collecting them first.
        exec(QStringLiteral("UPDATE M_SkladB SET VydejMJ = Round(VydejMJ + ZasobaMJ, 4), ZasobaMJ = 0, VydejKC = Round(VydejKC + ZasobaKC, 4), "
                            "ZasobaKC = 0 WHERE Ident = %1 AND Radek >= %2 AND Radek <= %3 AND Not ZasobaMJ <= 0")
                 .arg(text(code_), lit(first_), lit(last_)));
        count_ = 0;
    }

private:
    const QString &code_;
    qint32 inter_;
    int line_;
    int count_ = 0;
    qint32 first_ = 0;
    qint32 last_ = 0;
};

// Takes q of the item from its lots, oldest first, recording each lot against the line
// (`merge`: added to the line's row of that lot when it has one; `record` false: the
// lots are not recorded, as the back-order issue writes them). A negative q (goods
// coming back on an invoice) goes into the oldest lot holding stock, at its price; with
// no such lot nothing moves. `known`: every lot of the item holding stock, read already
// in this transaction; without it the lots are read as the walk goes.
Taken consume(const QString &code, double q, qint32 inter, int line, bool merge, bool record = true,
              const std::vector<LotRow> *known = nullptr)
{
    Taken t;
    double rest = stockRounded(q);
    WholeLots whole(code, inter, line);
    const auto take = [&](const LotRow &l) {
        if (l.quantity <= 0) {
            whole.write();  // the lot is not the run's
            return;  // a lot whose stored tail is below the last decimal
        }
        const double inLot = l.quantity;
        t.found = stockRounded(t.found + inLot);
        const bool covers = inLot > rest;
        const double g = covers ? rest : inLot;
        // A lot given out to its last unit takes its whole value along, so that no
        // rounded remainder of value stays in a lot holding nothing.
        const Currency given = covers ? addValue(Currency(), l.price, g) : Currency::fromDouble(l.value);
        const QString quantity = lit(g), value = lit(Variant(given));
        t.value += given;
        t.covered = stockRounded(t.covered + g);
        rest = stockRounded(rest - g);
        if (!covers && record && !merge && whole.add(l, quantity, value))
            return;
        whole.write();  // the consumption rows stay in the order of the lots
        if (covers)
            exec(QStringLiteral("UPDATE M_SkladB SET VydejMJ = Round(VydejMJ + %3, 4), ZasobaMJ = Round(ZasobaMJ - %3, 4), VydejKC = Round(VydejKC + %4, 4), "
                                "ZasobaKC = Round(ZasobaKC - %4, 4) WHERE Ident = %1 AND Radek = %2")
                     .arg(text(code), lit(l.lot), quantity, value));
        else
            exec(QStringLiteral("UPDATE M_SkladB SET VydejMJ = Round(VydejMJ + %3, 4), ZasobaMJ = 0, VydejKC = Round(VydejKC + %4, 4), "
                                "ZasobaKC = 0 WHERE Ident = %1 AND Radek = %2")
                     .arg(text(code), lit(l.lot), quantity, value));
        bool merged = !record;
        if (merge && record) {
            exec(QStringLiteral("UPDATE M_PohybC SET Mnozstvi = Round(Mnozstvi + %4, 4) WHERE Inter = %1 AND Radek = %2 AND RadekSkladu = %3")
                     .arg(lit(inter), lit(line), lit(l.lot), lit(g)));
            merged = db().RecordsAffected() > 0;
        }
        if (!merged)
            exec(QStringLiteral("INSERT INTO M_PohybC (Inter, Radek, RadekSkladu, Mnozstvi) VALUES (%1, %2, %3, %4)")
                     .arg(lit(inter), lit(line), lit(l.lot), quantity));
    };
    if (known) {
        for (auto l = known->begin(); l != known->end() && rest != 0; ++l)
            take(*l);
        whole.write();
        return t;
    }
    qint32 after = 0;
    while (rest != 0) {
        auto rs = read(lotsQuery(code, after, kLotBatch));
        if (rs->EOF())
            break;
        int n = 0;
        for (; !rs->EOF() && rest != 0; rs->MoveNext(), ++n) {
            const LotRow l = lotRow(*rs, 0);
            after = l.lot;
            take(l);
        }
        if (n < kLotBatch && rest != 0 && rs->EOF())
            break;
    }
    whole.write();
    return t;
}

struct ConsumptionRow {
    qint32 lot = 0;
    double quantity = 0;
};

std::vector<ConsumptionRow> consumptionRows(qint32 inter, int line)
{
    std::vector<ConsumptionRow> rows;
    auto rs = read(QStringLiteral("SELECT RadekSkladu, Mnozstvi FROM M_PohybC WHERE Inter = %1 AND Radek = %2 ORDER BY RadekSkladu DESC")
                       .arg(lit(inter), lit(line)));
    for (; !rs->EOF(); rs->MoveNext())
        rows.push_back({qint32(number(rs->Fields(0).Value())), number(rs->Fields(1).Value())});
    return rows;
}

std::optional<double> lotPrice(const QString &code, qint32 lot)
{
    auto rs = read(QStringLiteral("SELECT Cena FROM M_SkladB WHERE Ident = %1 AND Radek = %2").arg(text(code), lit(lot)));
    if (rs->EOF())
        return std::nullopt;
    return number(rs->Fields(0).Value());
}

// Gives d of the line back to the lots it came from, newest lot first, each at its own
// price; the rows stay, lowered. Returns the value given back.
Currency giveBack(const QString &code, qint32 inter, int line, const std::vector<ConsumptionRow> &rows, double d)
{
    Currency w;
    double rest = stockRounded(d);
    for (const ConsumptionRow &row : rows) {
        if (rest <= 0)
            break;
        const double g = std::min(row.quantity, rest);
        if (g <= 0)
            continue;
        const double price = lotPrice(code, row.lot).value_or(0);
        exec(QStringLiteral("UPDATE M_SkladB SET VydejMJ = Round(VydejMJ - %3, 4), ZasobaMJ = Round(ZasobaMJ + %3, 4), VydejKC = Round(VydejKC - %4, 4), "
                            "ZasobaKC = Round(ZasobaKC + %4, 4) WHERE Ident = %1 AND Radek = %2")
                 .arg(text(code), lit(row.lot), lit(g), lit(price * g)));
        exec(QStringLiteral("UPDATE M_PohybC SET Mnozstvi = Round(Mnozstvi - %4, 4) WHERE Inter = %1 AND Radek = %2 AND RadekSkladu = %3")
                 .arg(lit(inter), lit(line), lit(row.lot), lit(g)));
        w = addValue(w, price, g);
        rest = stockRounded(rest - g);
    }
    return w;
}

// Books an issued (or, negative, a given-back) quantity and value on the item's totals.
void bookIssue(const QString &code, double q, Currency w, bool stampDay, double backOrder = 0, bool average = true)
{
    QString sql = QStringLiteral("UPDATE M_SkladA SET VydejMJ = Round(VydejMJ + %1, 4), ZasobaMJ = Round(ZasobaMJ - %1, 4), VydejKC = Round(VydejKC + %2, 4), "
                                 "ZasobaKC = Round(ZasobaKC - %2, 4)")
                      .arg(lit(q), lit(Variant(w)));
    if (stampDay)
        sql += QStringLiteral(", Vydej = ") + today();
    if (backOrder > 0)
        sql += QStringLiteral(", ZbyvaVydatMJ = Round(ZbyvaVydatMJ + ") + lit(backOrder) + QStringLiteral(", 4)");
    exec(sql + QStringLiteral(" WHERE Ident = ") + text(code));
    if (average)
        recomputeAverage(code);
}

void insertLine(qint32 inter, int line, const QString &code, double q, const QString &unit, double price, const QString &invoice,
                const Variant &lot)
{
    exec(QStringLiteral("INSERT INTO M_PohybB (Inter, Radek, Ident, Mnozstvi, MJ, Cena, Faktura, RadekSkladu) "
                        "VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
             .arg(lit(inter), lit(line), text(code), lit(q), text(unit), lit(price), text(invoice), lit(lot)));
}

void insertHead(const PostResult &r, StockDocumentKind kind, const StockHead &head)
{
    exec(QStringLiteral("INSERT INTO M_PohybA (Inter, Doklad, Datum, PV, ICO, Faktura, Cena, Pozn) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
             .arg(lit(r.inter), lit(r.doklad), lit(Variant(head.date)), text(QString(QChar::fromLatin1(char(kind)))), text(head.ico),
                  text(head.invoice), lit(Variant(r.total)), text(head.note)));
}

// Begins with the write lock, runs the body, runs the callback and commits; a refusal,
// an engine error or a throw of the callback rolls everything back.
PostResult inTransaction(const std::function<void(PostResult &)> &body, const BeforeCommit &beforeCommit = {})
{
    PostResult r;
    platform::db::Workspace &ws = *modMain::gWorkspace;
    struct PostingDay {
        PostingDay() { gPostingDay = lit(Variant(platform::appClock().today())); }
        ~PostingDay() { gPostingDay.clear(); }
    } day;
    try {
        ws.BeginTrans();
    } catch (const DbError &e) {
        r.status = e.number() == Locked ? PostResult::Locked : PostResult::Failed;
        r.errorNumber = e.number();
        r.error = e.description();
        return r;
    }
    const auto rollback = [&] {
        try {
            ws.Rollback();
        } catch (...) {
            // the first failure is the one to report
        }
    };
    try {
        body(r);
        if (beforeCommit)
            beforeCommit(r);
        ws.CommitTrans();
        r.status = PostResult::Posted;
    } catch (const Refused &refused) {
        rollback();
        r = PostResult{};
        r.status = PostResult::Refused;
        r.refusal = refused.refusal;
    } catch (const platform::VbError &e) {
        rollback();
        r = PostResult{};
        r.errorNumber = e.number();
        r.error = e.description();
    } catch (const std::exception &e) {
        rollback();
        r = PostResult{};
        r.error = QString::fromLocal8Bit(e.what());
    }
    return r;
}

qint32 takeInter()
{
    return qint32(db().incrementCounter(QStringLiteral("S_Param"), QStringLiteral("Inter")));
}

[[noreturn]] void refuse(RefusalKind kind, int line, const QString &code, double stock = 0)
{
    throw Refused{Refusal{kind, line, code, stock}};
}

// Codes of one statement's IN list at the most.
constexpr int kCodesAtOnce = 200;

// The items of an issue document as it found them, read for all its lines at once:
// which codes have totals, and the lots holding stock of each item whose lots came
// whole. A code is looked up by its spelling only; one that matches no row read that
// way is read line by line as before (M_SkladA's key makes a totals row the only one
// of its item, but an item's lots may be spelled in more than one way). An item's lots
// serve one line only: after a line takes from them, they are read again.
class DocumentStock {
public:
    explicit DocumentStock(const std::vector<QString> &codes)
    {
        std::vector<QString> distinct;
        for (const QString &code : codes) {
            const auto [s, made] = spellings_.emplace(code, Spelling{});
            if (made)
                distinct.push_back(code);
            else
                s->second.alone = false;
        }
        // A code no other line's code is equal to, however spelled.
        std::vector<QString> sorted = distinct;
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return platform::db::compareCzech(a, b) < 0; });
        for (size_t i = 0; i + 1 < sorted.size(); ++i)
            if (platform::db::compareCzech(sorted[i], sorted[i + 1]) == 0)
                spellings_[sorted[i]].alone = spellings_[sorted[i + 1]].alone = false;
        for (size_t first = 0; first < distinct.size(); first += kCodesAtOnce)
            readItems(distinct, first, std::min(distinct.size(), first + kCodesAtOnce));
    }
    // The average price of an item on one line only is worked out once its line is
    // booked and nothing else of the document changes its totals: with the others' at
    // the end of the document.
    bool averageLater(const QString &code)
    {
        const auto s = spellings_.find(code);
        if (s == spellings_.end() || !s->second.alone)
            return false;
        averages_.push_back(code);
        return true;
    }
    void writeAverages()
    {
        for (size_t first = 0; first < averages_.size(); first += kCodesAtOnce) {
            QString in;
            for (size_t i = first; i < std::min(averages_.size(), first + kCodesAtOnce); ++i)
                in += (in.isEmpty() ? QString() : QStringLiteral(", ")) + text(averages_[i]);
            exec(QStringLiteral("UPDATE M_SkladA SET CenaPr = ZasobaKC / ZasobaMJ WHERE Ident IN (%1) AND ZasobaMJ <> 0").arg(in));
        }
        averages_.clear();
    }
    // Whether the code has totals; empty when the code is to be read.
    std::optional<bool> hasTotals(const QString &code) const
    {
        const auto s = spellings_.find(code);
        return s != spellings_.end() && s->second.totals ? std::optional<bool>(true) : std::nullopt;
    }
    void madeTotals(const QString &code) { spellings_[code].totals = true; }
    // Every lot of the code's item holding stock; null when they are to be read.
    const std::vector<LotRow> *lots(const QString &code) const
    {
        const auto s = spellings_.find(code);
        if (s == spellings_.end() || s->second.lots < 0 || !groups_[size_t(s->second.lots)].known)
            return nullptr;
        return &groups_[size_t(s->second.lots)].lots;
    }
    // After a line of the code took from its item's lots.
    void tookLots(const QString &code, bool readThemItself)
    {
        const auto s = spellings_.find(code);
        if (s != spellings_.end() && s->second.lots >= 0)
            groups_[size_t(s->second.lots)].known = false;
        // The lots it read may be those of an item read under another spelling.
        if (readThemItself)
            for (Group &g : groups_)
                if (g.known && sameCode(g.ident, code))
                    g.known = false;
    }

private:
    struct Spelling {
        bool totals = false;
        int lots = -1;  // the group of its lots
        bool alone = true;
    };
    // The lots of one item, in the order of the key.
    struct Group {
        QString ident;
        bool known = false;
        std::vector<LotRow> lots;
    };

    void readItems(const std::vector<QString> &codes, size_t first, size_t last)
    {
        const std::vector<QString> some(codes.begin() + qsizetype(first), codes.begin() + qsizetype(last));
        {
            QString in;
            for (const QString &code : some)
                in += (in.isEmpty() ? QString() : QStringLiteral(", ")) + text(code);
            auto rs = read(QStringLiteral("SELECT Ident FROM M_SkladA WHERE Ident IN (%1)").arg(in));
            for (; !rs->EOF(); rs->MoveNext())
                if (const auto s = spellings_.find(rs->Fields(0).Value().toString()); s != spellings_.end())
                    s->second.totals = true;
        }
        // As many lots as a walk reads at once for each item. When they fill the count, the
        // last item read may have more.
        const int count = kLotBatch * int(some.size());
        auto rs = read(documentLotsQuery(some, count));
        const size_t firstGroup = groups_.size();
        QString spelling;
        int rows = 0;
        for (; !rs->EOF(); rs->MoveNext(), ++rows) {
            const QString ident = rs->Fields(0).Value().toString();
            if (groups_.size() == firstGroup || (ident != spelling && platform::db::compareCzech(ident, groups_.back().ident) != 0))
                groups_.push_back(Group{ident, true, {}});
            if (ident != spelling) {
                spelling = ident;
                if (const auto s = spellings_.find(ident); s != spellings_.end())
                    s->second.lots = int(groups_.size() - 1);
            }
            groups_.back().lots.push_back(lotRow(*rs, 1));
        }
        if (rows >= count && groups_.size() > firstGroup)
            groups_.back().known = false;
    }

    std::map<QString, Spelling> spellings_;
    std::vector<Group> groups_;
    std::vector<QString> averages_;
};

// The posting of one issue line for a new or corrected document: the item's totals row
// must exist (or, with back-order, is made), the lots must cover the line unless the rest
// may wait. `before` is what earlier lines of this document took of the item. `stock`:
// the document's items as read at its beginning.
PostedLine issueLine(qint32 inter, int line, int position, const QString &code, double q, Shortage shortage, double before,
                     RefusalKind shortKind, bool merge, DocumentStock *stock = nullptr)
{
    q = stockRounded(q);
    PostedLine p;
    const std::optional<bool> known = stock ? stock->hasTotals(code) : std::nullopt;
    if (!(known ? *known : hasTotals(code))) {
        if (shortage == Shortage::Refuse)
            refuse(RefusalKind::NotStocked, position, code);
        insertTotals(code, 0, 0, Variant(0));
        if (stock)
            stock->madeTotals(code);
    }
    const std::vector<LotRow> *lots = stock ? stock->lots(code) : nullptr;
    const Taken t = consume(code, q, inter, line, merge, true, lots);
    if (stock)
        stock->tookLots(code, !lots);
    if (t.covered < q && shortage == Shortage::Refuse)
        refuse(shortKind, position, code, before + t.found);
    // Only what the lots took (or took back) is booked: a return no lot can take moves
    // nothing, so the totals stay the sum of the lots.
    p.quantity = t.covered;
    p.value = t.value;
    p.backOrder = q > 0 ? stockRounded(q - p.quantity) : 0;
    bookIssue(code, p.quantity, p.value, true, p.backOrder, !(stock && stock->averageLater(code)));
    return p;
}

} // namespace

bool gIssueByDocument = true;

double stockRounded(double value) { return platform::roundHalfEven(value, kStockDecimals); }

// The values go in by one arg() each statement: a second arg() would also replace a "%2"
// that an item's code brought in.
QString lotsQuery(const QString &code, qint32 after, int count)
{
    return QStringLiteral("SELECT TOP %3 Radek, ZasobaMJ, Cena, ZasobaKC FROM M_SkladB WHERE Ident = %1 AND ZasobaMJ > 0 AND Radek > %2 ORDER BY Radek")
        .arg(text(code), lit(after), QString::number(count));
}

QString documentLotsQuery(const std::vector<QString> &codes, int count)
{
    QString in;
    for (const QString &code : codes)
        in += (in.isEmpty() ? QString() : QStringLiteral(", ")) + text(code);
    return QStringLiteral("SELECT TOP %2 Ident, Radek, ZasobaMJ, Cena, ZasobaKC FROM M_SkladB WHERE Ident IN (%1) AND ZasobaMJ > 0 "
                          "ORDER BY Ident, Radek")
        .arg(in, QString::number(count));
}

PostResult postReceipt(const StockHead &head, const std::vector<StockLine> &lines, const BeforeCommit &beforeCommit)
{
    return inTransaction([&](PostResult &r) {
        r.inter = takeInter();
        r.doklad = nextDoklad(StockDocumentKind::Receipt);
        double total = 0;
        int n = 0;
        for (const StockLine &l : lines) {
            const QString code = codeOf(l.code);
            PostedLine p;
            p.quantity = l.quantity;
            p.lot = receive(code, l.quantity, l.lotPrice);
            const double v = l.quantity * l.lotPrice;
            p.value = Currency::fromDouble(v);
            total += v;
            insertLine(r.inter, ++n, code, l.quantity, l.unit, l.linePrice.value_or(l.lotPrice), head.invoice, Variant(p.lot));
            r.lines.push_back(p);
        }
        r.total = Currency::fromDouble(total);
        insertHead(r, StockDocumentKind::Receipt, head);
    }, beforeCommit);
}

PostResult postIssue(const StockHead &head, const std::vector<StockLine> &lines, Shortage shortage, const BeforeCommit &beforeCommit)
{
    return inTransaction([&](PostResult &r) {
        r.inter = takeInter();
        std::vector<QString> codes;
        codes.reserve(lines.size());
        for (const StockLine &l : lines)
            codes.push_back(codeOf(l.code));
        std::optional<DocumentStock> stock;
        if (gIssueByDocument)
            stock.emplace(codes);
        std::map<QString, double> taken;  // by folded code: what earlier lines took
        int n = 0;
        for (const StockLine &l : lines) {
            const QString &code = codes[size_t(n)];
            double &before = taken[code.toCaseFolded()];
            ++n;
            const PostedLine p = issueLine(r.inter, n, n, code, l.quantity, shortage, before, RefusalKind::Short, false,
                                           stock ? &*stock : nullptr);
            before = stockRounded(before + p.quantity);
            insertLine(r.inter, n, code, p.quantity, l.unit, p.value.toDouble(), QString(), Variant(0));
            r.total += p.value;
            r.lines.push_back(p);
        }
        if (stock)
            stock->writeAverages();
        r.doklad = nextDoklad(StockDocumentKind::Issue);
        insertHead(r, StockDocumentKind::Issue, head);
    }, beforeCommit);
}

namespace {

struct StoredLine {
    QString code;
    double quantity = 0;
    double price = 0;
    qint32 lot = 0;
};

std::optional<StoredLine> storedLine(qint32 inter, int line)
{
    auto rs = read(QStringLiteral("SELECT Ident, Mnozstvi, Cena, RadekSkladu FROM M_PohybB WHERE Inter = %1 AND Radek = %2").arg(lit(inter), lit(line)));
    if (rs->EOF())
        return std::nullopt;
    return StoredLine{rs->Fields(0).Value().toString(), number(rs->Fields(1).Value()), number(rs->Fields(2).Value()),
                      qint32(number(rs->Fields(3).Value()))};
}

struct Lot {
    double received = 0;  // PrijemMJ
    double quantity = 0;  // ZasobaMJ
    double value = 0;     // ZasobaKC
    double price = 0;
};

std::optional<Lot> lotOf(const QString &code, qint32 lot)
{
    auto rs = read(QStringLiteral("SELECT PrijemMJ, ZasobaMJ, ZasobaKC, Cena FROM M_SkladB WHERE Ident = %1 AND Radek = %2").arg(text(code), lit(lot)));
    if (rs->EOF())
        return std::nullopt;
    return Lot{number(rs->Fields(0).Value()), number(rs->Fields(1).Value()), number(rs->Fields(2).Value()), number(rs->Fields(3).Value())};
}

// Takes what a receipt line's lot holds out of its item and deletes the lot and the line.
void removeReceiptLine(qint32 inter, int line, const StoredLine &s, const Lot &lot)
{
    exec(QStringLiteral("UPDATE M_SkladA SET PrijemMJ = Round(PrijemMJ - %2, 4), ZasobaMJ = Round(ZasobaMJ - %2, 4), PrijemKC = Round(PrijemKC - %3, 4), "
                        "ZasobaKC = Round(ZasobaKC - %3, 4) WHERE Ident = %1")
             .arg(text(s.code), lit(lot.quantity), lit(lot.value)));
    recomputeAverage(s.code);
    exec(QStringLiteral("DELETE FROM M_SkladB WHERE Ident = %1 AND Radek = %2").arg(text(s.code), lit(s.lot)));
    exec(QStringLiteral("DELETE FROM M_PohybB WHERE Inter = %1 AND Radek = %2").arg(lit(inter), lit(line)));
}

} // namespace

PostResult correctReceipt(qint32 inter, const StockHead &head, const std::vector<CorrectionRow> &rows)
{
    return inTransaction([&](PostResult &r) {
        r.inter = inter;
        double total = 0;
        int position = 0;
        for (const CorrectionRow &row : rows) {
            ++position;
            const QString code = codeOf(row.code);
            const double q = stockRounded(row.quantity);
            const Currency p = row.price;
            const std::optional<StoredLine> s = storedLine(inter, row.line);
            if (!row.deleted)
                total += q * p.toDouble();
            if (!s) {
                if (!row.deleted) {
                    const qint32 lot = receive(code, q, p.toDouble());
                    insertLine(inter, row.line, code, q, row.unit, p.toDouble(), head.invoice, Variant(lot));
                }
                continue;
            }
            const std::optional<Lot> lot = lotOf(s->code, s->lot);
            if (!lot)
                refuse(RefusalKind::LotMissing, position, code);
            if (lot->received != s->quantity)
                refuse(RefusalKind::PeriodClosed, position, code);
            if (row.deleted) {
                if (lot->quantity != s->quantity)
                    refuse(RefusalKind::RemovedAfterIssue, position, code);
                removeReceiptLine(inter, row.line, *s, *lot);
                continue;
            }
            if (!sameCode(code, s->code)) {
                if (lot->quantity < s->quantity)
                    refuse(RefusalKind::RecodedAfterIssue, position, code);
                removeReceiptLine(inter, row.line, *s, *lot);
                const qint32 newLot = receive(code, q, p.toDouble());
                insertLine(inter, row.line, code, q, row.unit, p.toDouble(), head.invoice, Variant(newLot));
                continue;
            }
            const double dq = stockRounded(q - s->quantity);
            const bool newPrice = p.toDouble() != lot->price;
            if (dq == 0 && !newPrice)
                continue;
            if (newPrice && lot->quantity != s->quantity)
                refuse(RefusalKind::PriceChangedAfterIssue, position, code);
            if (stockRounded(lot->quantity + dq) < 0)
                refuse(RefusalKind::LoweredBelowIssued, position, code);
            const double dv = q * p.toDouble() - s->quantity * lot->price;
            exec(QStringLiteral("UPDATE M_SkladA SET PrijemMJ = Round(PrijemMJ + %2, 4), ZasobaMJ = Round(ZasobaMJ + %2, 4), PrijemKC = Round(PrijemKC + %3, 4), "
                                "ZasobaKC = Round(ZasobaKC + %3, 4) WHERE Ident = %1")
                     .arg(text(s->code), lit(dq), lit(dv)));
            recomputeAverage(s->code);
            exec(QStringLiteral("UPDATE M_SkladB SET PrijemMJ = %3, ZasobaMJ = Round(ZasobaMJ + %4, 4), PrijemKC = %5, ZasobaKC = Round(ZasobaKC + %6, 4), "
                                "Cena = %7 WHERE Ident = %1 AND Radek = %2")
                     .arg(text(s->code), lit(s->lot), lit(q), lit(dq), lit(q * p.toDouble()), lit(dv), lit(Variant(p))));
            exec(QStringLiteral("UPDATE M_PohybB SET Mnozstvi = %3, Cena = %4 WHERE Inter = %1 AND Radek = %2")
                     .arg(lit(inter), lit(row.line), lit(q), lit(Variant(p))));
        }
        r.total = Currency::fromDouble(total);
        exec(QStringLiteral("UPDATE M_PohybA SET Datum = %2, ICO = %3, Faktura = %4, Cena = %5, Pozn = %6 WHERE Inter = %1")
                 .arg(lit(inter), lit(Variant(head.date)), text(head.ico), text(head.invoice), lit(Variant(r.total)), text(head.note)));
    });
}

PostResult correctIssue(qint32 inter, const StockHead &head, const std::vector<CorrectionRow> &rows)
{
    return inTransaction([&](PostResult &r) {
        r.inter = inter;
        int position = 0;
        for (const CorrectionRow &row : rows) {
            ++position;
            const QString code = codeOf(row.code);
            const double q = stockRounded(row.quantity);
            const std::optional<StoredLine> s = storedLine(inter, row.line);
            if (!s) {
                if (!row.deleted) {
                    const PostedLine p = issueLine(inter, row.line, position, code, q, Shortage::Refuse, 0, RefusalKind::Short, false);
                    insertLine(inter, row.line, code, q, row.unit, p.value.toDouble(), QString(), Variant(0));
                }
                continue;
            }
            if (!hasTotals(s->code))
                refuse(RefusalKind::NotStocked, position, s->code);
            const std::vector<ConsumptionRow> consumed = consumptionRows(inter, row.line);
            double held = 0;
            for (const ConsumptionRow &c : consumed) {
                if (!lotPrice(s->code, c.lot))
                    refuse(RefusalKind::LotMissing, position, code);
                held = stockRounded(held + c.quantity);
            }
            const bool same = !row.deleted && sameCode(code, s->code);
            const double dq = stockRounded(q - s->quantity);
            if (same && dq == 0)
                continue;
            // What left through these rows can go back; a line they do not cover cannot.
            if (!(same && dq > 0) && held < s->quantity)
                refuse(RefusalKind::NotFullyConsumed, position, code);
            if (same && dq > 0) {
                const PostedLine p = issueLine(inter, row.line, position, s->code, dq, Shortage::Refuse, 0, RefusalKind::RaiseShort, true);
                exec(QStringLiteral("UPDATE M_PohybB SET Mnozstvi = Round(Mnozstvi + %3, 4), Cena = Round(Cena + %4, 4) WHERE Inter = %1 AND Radek = %2")
                         .arg(lit(inter), lit(row.line), lit(dq), lit(Variant(p.value))));
                continue;
            }
            if (same) {
                const Currency w = giveBack(s->code, inter, row.line, consumed, -dq);
                bookIssue(s->code, dq, Currency() - w, false);
                exec(QStringLiteral("UPDATE M_PohybB SET Mnozstvi = Round(Mnozstvi - %3, 4), Cena = Round(Cena - %4, 4) WHERE Inter = %1 AND Radek = %2")
                         .arg(lit(inter), lit(row.line), lit(-dq), lit(Variant(w))));
                continue;
            }
            // Deleted or recoded: the old item gets everything back.
            const Currency w = giveBack(s->code, inter, row.line, consumed, s->quantity);
            bookIssue(s->code, -s->quantity, Currency() - w, false);
            exec(QStringLiteral("DELETE FROM M_PohybC WHERE Inter = %1 AND Radek = %2").arg(lit(inter), lit(row.line)));
            if (row.deleted) {
                exec(QStringLiteral("DELETE FROM M_PohybB WHERE Inter = %1 AND Radek = %2").arg(lit(inter), lit(row.line)));
                continue;
            }
            const PostedLine p = issueLine(inter, row.line, position, code, q, Shortage::Refuse, 0, RefusalKind::Short, false);
            exec(QStringLiteral("UPDATE M_PohybB SET Ident = %3, Mnozstvi = %4, MJ = %5, Cena = %6 WHERE Inter = %1 AND Radek = %2")
                     .arg(lit(inter), lit(row.line), text(code), lit(q), text(row.unit), lit(Variant(p.value))));
        }
        auto sum = read(QStringLiteral("SELECT Sum(Cena) FROM M_PohybB WHERE Inter = %1").arg(lit(inter)));
        r.total = Currency::fromDouble(number(sum->Fields(0).Value()));
        exec(QStringLiteral("UPDATE M_PohybA SET Datum = %2, Cena = %3, Pozn = %4 WHERE Inter = %1")
                 .arg(lit(inter), lit(Variant(head.date)), lit(Variant(r.total)), text(head.note)));
    });
}

IssueLineCheck checkIssueLine(const QString &givenCode, double givenQuantity, qint32 inter, int line)
{
    IssueLineCheck c;
    const double quantity = stockRounded(givenQuantity);
    const QString code = codeOf(givenCode);
    if (quantity <= 0) {
        c.status = IssueLineCheck::NotPositive;
        return c;
    }
    if (!hasTotals(code, &c.stock)) {
        c.status = IssueLineCheck::NotStocked;
        return c;
    }
    std::optional<StoredLine> s;
    if (inter != 0) {
        s = storedLine(inter, line);
        if (s && !sameCode(s->code, code))
            s.reset();
    }
    const double required = s ? stockRounded(quantity - s->quantity) : quantity;
    if (c.stock < required) {
        c.status = IssueLineCheck::Short;
        return c;
    }
    if (s && quantity <= s->quantity) {
        Currency back;
        double rest = stockRounded(s->quantity - quantity);
        for (const ConsumptionRow &row : consumptionRows(inter, line)) {
            if (rest <= 0)
                break;
            const double g = std::min(row.quantity, rest);
            back = addValue(back, lotPrice(code, row.lot).value_or(0), g);
            rest = stockRounded(rest - g);
        }
        c.value = Currency::fromDouble(s->price) - back;
        return c;
    }
    double rest = s ? stockRounded(quantity - s->quantity) : quantity;
    Currency w = s ? Currency::fromDouble(s->price) : Currency();
    qint32 after = 0;
    while (rest > 0) {
        auto rs = read(lotsQuery(code, after, kLotBatch));
        if (rs->EOF())
            break;
        for (; !rs->EOF() && rest > 0; rs->MoveNext()) {
            after = qint32(number(rs->Fields(0).Value()));
            const double inLot = number(rs->Fields(1).Value());
            const double g = std::min(inLot, rest);
            w += g < inLot ? addValue(Currency(), number(rs->Fields(2).Value()), g) : Currency::fromDouble(number(rs->Fields(3).Value()));
            rest = stockRounded(rest - g);
        }
    }
    c.value = w;
    return c;
}

void closePeriod(const QDate &day)
{
    exec(QStringLiteral("Update M_SkladA set stavMJ=zasobaMJ, prijemMJ=0, vydejMJ=0, stavKC=zasobaKC, prijemKC=0, vydejKC=0"));
    exec(QStringLiteral("Update M_SkladB set stavMJ=zasobaMJ, prijemMJ=0, vydejMJ=0, stavKC=zasobaKC, prijemKC=0, vydejKC=0"));
    exec(QStringLiteral("Update S_Param set uzaverka=") + lit(Variant(day)));
}

PostResult postBackOrders()
{
    return inTransaction([&](PostResult &r) {
        struct Waiting {
            QString code;
            double quantity;
            double averagePrice;
            Variant unit;
        };
        std::vector<Waiting> waiting;
        {
            auto rs = read(QStringLiteral("SELECT M_SkladA.Ident, M_SkladA.ZbyvaVydatMJ, M_SkladA.CenaPr, M_Cenik.MJ FROM "
                                          "(M_SkladA LEFT JOIN M_Cenik ON M_SkladA.Ident = M_Cenik.Ident) "
                                          "WHERE ZbyvaVydatMJ > 0 AND ZbyvaVydatMJ <= ZasobaMJ ORDER BY M_SkladA.Ident"));
            for (; !rs->EOF(); rs->MoveNext())
                waiting.push_back({rs->Fields(0).Value().toString(), number(rs->Fields(1).Value()), number(rs->Fields(2).Value()),
                                   rs->Fields(3).Value()});
        }
        if (waiting.empty())
            return;
        if (waiting.size() > 32767)
            refuse(RefusalKind::TooManyLines, 32768, waiting[32767].code);
        r.inter = takeInter();
        int n = 0;
        for (const Waiting &w : waiting) {
            const Taken t = consume(w.code, w.quantity, r.inter, n + 1, false, false);
            if (t.covered <= 0)
                continue;
            // Only what the lots gave leaves; the rest keeps waiting.
            exec(QStringLiteral("UPDATE M_SkladA SET VydejMJ = Round(VydejMJ + %2, 4), ZasobaMJ = Round(ZasobaMJ - %2, 4), VydejKC = Round(VydejKC + %3, 4), "
                                "ZasobaKC = Round(ZasobaKC - %3, 4), ZbyvaVydatMJ = Round(ZbyvaVydatMJ - %2, 4), Vydej = %4 WHERE Ident = %1")
                     .arg(text(w.code), lit(t.covered), lit(Variant(t.value)), today()));
            recomputeAverage(w.code);
            exec(QStringLiteral("INSERT INTO M_PohybB (Inter, Radek, Ident, Mnozstvi, MJ, Cena, Faktura) VALUES (%1, %2, %3, %4, %5, %6, '')")
                     .arg(lit(r.inter), lit(++n), text(w.code), lit(t.covered), lit(w.unit), lit(w.averagePrice)));
            PostedLine p;
            p.quantity = t.covered;
            p.value = t.value;
            p.backOrder = stockRounded(w.quantity - t.covered);
            r.lines.push_back(p);
            r.total += t.value;
        }
        r.doklad = nextDoklad(StockDocumentKind::Issue);
        insertHead(r, StockDocumentKind::Issue, StockHead{platform::appClock().today(), {}, {}, modMain::TranslateText(QStringLiteral("Dovydání položek skladu"))});
    });
}

PostResult postStocktaking(const std::vector<CountedItem> &items, const QString &reason)
{
    return inTransaction([&](PostResult &r) {
        const QDate day = platform::appClock().today();
        closePeriod(day);
        int n = 0;
        int position = 0;
        for (const CountedItem &item : items) {
            ++position;
            const QString code = codeOf(item.code);
            const double d = stockRounded(item.difference);
            const double p = Currency::fromDouble(item.price).toDouble();
            if (d == 0)
                continue;
            Currency w;
            double stockValue = 0;
            if (d > 0) {
                exec(QStringLiteral("UPDATE M_SkladA SET StavMJ = Round(StavMJ + %2, 4), ZasobaMJ = Round(ZasobaMJ + %2, 4), StavKC = Round(StavKC + %3, 4), "
                                    "ZasobaKC = Round(ZasobaKC + %3, 4), Inventura = %4 WHERE Ident = %1")
                         .arg(text(code), lit(d), lit(d * p), today()));
                if (db().RecordsAffected() > 0)
                    recomputeAverage(code);
                else
                    exec(QStringLiteral("INSERT INTO M_SkladA (Ident, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, "
                                        "CenaPr, Inventura, ZbyvaVydatMJ, Prijem, Vydej) VALUES (%1, %2, 0, 0, %2, %3, 0, 0, %3, %4, %5, 0, Null, Null)")
                             .arg(text(code), lit(d), lit(d * p), lit(p), today()));
                auto rs = read(QStringLiteral("SELECT TOP 1 Radek FROM M_SkladB WHERE Ident = %1 ORDER BY Radek DESC").arg(text(code)));
                const qint32 lot = rs->EOF() ? 1 : qint32(number(rs->Fields(0).Value())) + 1;
                exec(QStringLiteral("INSERT INTO M_SkladB (Ident, Radek, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, Cena) "
                                    "VALUES (%1, %2, %3, 0, 0, %3, %4, 0, 0, %4, %5)")
                             .arg(text(code), lit(lot), lit(d), lit(d * p), lit(p)));
                w = Currency::fromDouble(d * p);
                stockValue = item.counted * p;
            } else {
                if (!hasTotals(code))
                    refuse(RefusalKind::NotStocked, position, code);
                // The shortage leaves the lots oldest first, at their own prices.
                double rest = -d;
                qint32 after = 0;
                while (rest > 0) {
                    auto rs = read(lotsQuery(code, after, kLotBatch));
                    if (rs->EOF())
                        break;
                    for (; !rs->EOF() && rest > 0; rs->MoveNext()) {
                        const qint32 lot = qint32(number(rs->Fields(0).Value()));
                        const double inLot = number(rs->Fields(1).Value());
                        const double price = number(rs->Fields(2).Value());
                        after = lot;
                        if (inLot <= 0)
                            continue;
                        if (inLot > rest) {
                            exec(QStringLiteral("UPDATE M_SkladB SET StavMJ = Round(StavMJ - %3, 4), ZasobaMJ = Round(ZasobaMJ - %3, 4), StavKC = Round(StavKC - %4, 4), "
                                                "ZasobaKC = Round(ZasobaKC - %4, 4) WHERE Ident = %1 AND Radek = %2")
                                     .arg(text(code), lit(lot), lit(rest), lit(price * rest)));
                            w = addValue(w, price, -rest);
                            rest = 0;
                        } else {
                            exec(QStringLiteral("UPDATE M_SkladB SET StavMJ = 0, ZasobaMJ = 0, StavKC = 0, ZasobaKC = 0 WHERE Ident = %1 AND Radek = %2")
                                     .arg(text(code), lit(lot)));
                            w -= Currency::fromDouble(number(rs->Fields(3).Value()));
                            rest = stockRounded(rest - inLot);
                        }
                    }
                }
                exec(QStringLiteral("UPDATE M_SkladA SET StavMJ = Round(StavMJ + %2, 4), ZasobaMJ = Round(ZasobaMJ + %2, 4), StavKC = Round(StavKC + %3, 4), "
                                    "ZasobaKC = Round(ZasobaKC + %3, 4), Inventura = %4 WHERE Ident = %1")
                         .arg(text(code), lit(d), lit(Variant(w)), today()));
                recomputeAverage(code);
                auto rs = read(QStringLiteral("SELECT ZasobaKC FROM M_SkladA WHERE Ident = %1").arg(text(code)));
                stockValue = rs->EOF() ? 0 : number(rs->Fields(0).Value());
            }
            // The report's row of the item.
            const QString values = QStringLiteral("ZasobaMJ = %1, InvRozdilMJ = %2, ZasobaKC = %3, InvRozdilKC = %4, Cena = %5, Datum = %6")
                                       .arg(lit(item.counted), lit(d), lit(stockValue), lit(d > 0 ? d * p : w.toDouble()), lit(p), today());
            exec(QStringLiteral("UPDATE M_Inventura SET ") + values + QStringLiteral(" WHERE Ident = ") + text(code));
            if (db().RecordsAffected() == 0)
                exec(QStringLiteral("INSERT INTO M_Inventura (Ident, ZasobaMJ, InvRozdilMJ, ZasobaKC, InvRozdilKC, Cena, Datum) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                         .arg(text(code), lit(item.counted), lit(d), lit(stockValue), lit(d > 0 ? d * p : w.toDouble()), lit(p), today()));
            if (r.inter == 0)
                r.inter = takeInter();
            if (n >= 32767)
                refuse(RefusalKind::TooManyLines, position, code);
            exec(QStringLiteral("INSERT INTO M_PohybB (Inter, Radek, Ident, Mnozstvi, MJ, Cena, Faktura) VALUES (%1, %2, %3, %4, '', %5, '')")
                     .arg(lit(r.inter), lit(++n), text(code), lit(d), lit(p)));
            r.total += w;
            PostedLine pl;
            pl.quantity = d;
            pl.value = w;
            r.lines.push_back(pl);
        }
        if (r.inter != 0) {
            r.doklad = nextDoklad(StockDocumentKind::Stocktaking);
            insertHead(r, StockDocumentKind::Stocktaking, StockHead{day, {}, {}, reason.left(100)});
        }
    });
}

PostResult removeEmptyItems()
{
    return inTransaction([&](PostResult &) {
        exec(QStringLiteral("Delete * from M_SkladA Where stavMJ=0 and zasobaMJ=0 and ZbyvaVydatMJ=0"));
        exec(QStringLiteral("Delete * from M_SkladB Where not exists (select ident from M_SkladA where M_SkladB.ident=M_SkladA.ident)"));
        exec(QStringLiteral("Delete * from M_SkladB Where StavMJ=0 and PrijemMJ=0 and VydejMJ=0 and ZasobaMJ=0 and StavKC=0 and PrijemKC=0 "
                            "and VydejKC=0 and ZasobaKC=0"));
    });
}

PostResult postOpeningStock(const std::vector<OpeningRow> &rows, const QString &note, const std::function<void()> &prepare)
{
    return inTransaction([&](PostResult &r) {
        // The number follows the highest "I" document, also one that prepare deletes.
        r.inter = takeInter();
        r.doklad = nextDoklad(StockDocumentKind::Stocktaking);
        if (prepare)
            prepare();
        int n = 0;
        for (const OpeningRow &row : rows) {
            if (n >= 32767)
                refuse(RefusalKind::TooManyLines, n + 1, row.code);
            const double q = row.quantity;
            const double p = row.price.toDouble();
            const Currency v = addValue(Currency(), p, q);
            exec(QStringLiteral("INSERT INTO M_PohybB (Inter, Radek, Ident, Mnozstvi, MJ, Cena, Faktura, RadekSkladu) "
                                "VALUES (%1, %2, %3, %4, %5, %6, '', 1)")
                     .arg(lit(r.inter), lit(++n), text(row.code), lit(q), text(row.unit), lit(Variant(row.price))));
            exec(QStringLiteral("INSERT INTO M_SkladA (Ident, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, "
                                "CenaPr, Inventura, ZbyvaVydatMJ, Prijem, Vydej) VALUES (%1, %2, 0, 0, %2, %3, 0, 0, %3, %4, %5, 0, Null, Null)")
                     .arg(text(row.code), lit(q), lit(Variant(v)), lit(Variant(row.price)), today()));
            exec(QStringLiteral("INSERT INTO M_SkladB (Ident, Radek, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, Cena) "
                                "VALUES (%1, 1, %2, 0, 0, %2, %3, 0, 0, %3, %4)")
                     .arg(text(row.code), lit(q), lit(Variant(v)), lit(Variant(row.price))));
            r.total += v;
            PostedLine pl;
            pl.lot = 1;
            pl.quantity = q;
            pl.value = v;
            r.lines.push_back(pl);
        }
        insertHead(r, StockDocumentKind::Stocktaking, StockHead{platform::appClock().today(), {}, {}, note.left(100)});
    });
}

} // namespace modStockLedger
