#include "logbook/modKnihaJizd.h"

#include "common/changeHistory.h"
#include "common/modMain.h"
#include "platform/core/vbformat.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/db/stationtable.h"

namespace modKnihaJizd {

using platform::Currency;
using platform::Variant;
using platform::db::Database;
using platform::db::dbFailOnError;
using platform::db::dbOpenSnapshot;

QDate ReadTripDate(const QString &text)
{
    bool ok = false;
    QDate d = modMain::ParseDateDMY(text, &ok);
    if (!ok)
        return QDate(1899, 12, 30);
    // The text after the second point: a date that parsed has one.
    const QStringView t = QStringView(text).trimmed();
    const QStringView year = t.mid(t.indexOf(QLatin1Char('.'), t.indexOf(QLatin1Char('.')) + 1) + 1).trimmed();
    if (year.size() <= 2 && year.toInt() > 70)
        d = d.addYears(-100);
    return d;
}

QString TripDateText(const QDate &date) { return date.toString(QStringLiteral("dd.MM.yy")); }

QDate NewTripDate(const QDate &reference, int rule, const QDate &today)
{
    switch (rule) {
    case RuleToday:
        return reference > today ? reference : today;
    case RuleNextDay:
        return reference.addDays(1);
    case RuleNextWorkday: {
        QDate d = reference.addDays(1);
        while (d.dayOfWeek() >= 6)
            d = d.addDays(1);
        return d;
    }
    default:
        return reference;
    }
}

QString CompleteTime(const QString &typed)
{
    QString t = typed.trimmed().left(5);
    QString mask;
    QChar c[6] = {u'0', u'0', u'0', u'0', u'0', u'0'};
    int digits = 0, others = 0;
    for (const QChar ch : t) {
        if (ch.isDigit() && ch.unicode() < 128) {
            if (digits == 4)
                break;
            ++digits;
            mask += QLatin1Char('N');
        } else {
            if (others == 1)
                break;
            ++others;
            mask += QLatin1Char('x');
        }
        c[mask.size()] = ch;
    }
    auto v = [&c](int i) { return c[i].isDigit() ? c[i].digitValue() : 0; };
    auto fits = [&mask](const char *pattern) { return QString::fromLatin1(pattern).startsWith(mask); };
    QString result;
    bool valid = false;
    if (mask == QLatin1String("NNN")) {
        result = QString(c[1]) + u':' + c[2] + c[3];
        valid = v(2) <= 5;
    } else if (fits("xNNNN")) {
        result = QStringLiteral("0:") + c[2] + c[3];
        valid = v(2) <= 5;
    } else if (fits("NxNNN")) {
        result = QString(c[1]) + u':' + c[3] + c[4];
        valid = v(3) <= 5;
    } else if (fits("NNxNN")) {
        result = QString(c[1]) + c[2] + u':' + c[4] + c[5];
        valid = v(1) <= 2 && v(4) <= 5 && (v(1) != 2 || v(2) <= 3);
    } else if (fits("NNNxN")) {
        result = QString(c[2]) + c[3] + QStringLiteral(":0") + c[5];
        valid = v(2) <= 2 && (v(2) != 2 || v(3) <= 3);
    } else if (fits("NNNNx")) {
        result = QString(c[1]) + c[2] + u':' + c[3] + c[4];
        valid = v(1) <= 2 && v(3) <= 5 && (v(1) != 2 || v(2) <= 3);
    }
    return valid ? result : QStringLiteral("0:00");
}

QStringList HalfHours()
{
    QStringList l;
    for (int h = 0; h < 24; ++h)
        l << QStringLiteral("%1:00").arg(h) << QStringLiteral("%1:30").arg(h);
    return l;
}

qint64 WholeKm(double value) { return qint64(std::nearbyint(value)); }

// ---- the summary ---------------------------------------------------------------------------

void AddTrip(TripSummary &s, const QString &type, const QString &km, const QString &fuel, const QString &business)
{
    ++s.trips;
    const double distance = modMain::LeadingNumber(km);
    if (type == business)
        s.businessKm = WholeKm(double(s.businessKm) + distance);
    else
        s.privateKm = WholeKm(double(s.privateKm) + distance);
    QString litres = fuel;
    s.fuel += Currency::fromDouble(modMain::ParseDecimal(litres));
}

QString TripSummary::fuelText() const { return modMain::DisplayNumberText(fuel.toDouble()); }

namespace {

// numerator / denominator in hundredths, half away from zero, as "0.00".
QString hundredths(qint64 numerator, qint64 denominator)
{
    if (denominator == 0)
        return QStringLiteral("0.00");
    const bool negative = (numerator < 0) != (denominator < 0);
    const qint64 n = std::llabs(numerator), d = std::llabs(denominator);
    qint64 q = (2 * n + d) / (2 * d);
    return platform::vbFormatNumber(double(negative ? -q : q) / 100.0, QStringLiteral("0.00"));
}

} // namespace

// Litres per 100 km in hundredths: raw / 10000 * 100 / km * 100 = raw / km.
QString TripSummary::consumptionText() const { return hundredths(fuel.raw(), totalKm()); }

QString TripSummary::privateShareText() const { return hundredths(privateKm * 10000, totalKm()); }

// ---- the records -----------------------------------------------------------------------------

namespace {

Vehicle vehicleOf(platform::db::Recordset &rs)
{
    Vehicle v;
    v.inter = int(rs[QStringLiteral("Inter")].toInt64());
    v.vozidlo = rs[QStringLiteral("Vozidlo")].toString();
    v.ridic = rs[QStringLiteral("Ridic")].toString();
    v.spz = rs[QStringLiteral("Spz")].toString();
    v.palivo = rs[QStringLiteral("Palivo")].toString();
    v.spotreba = rs[QStringLiteral("Spotreba")];
    v.pocStavKm = rs[QStringLiteral("PocStavKm")];
    return v;
}

QString num(qint64 n) { return QString::number(n); }

} // namespace

std::vector<Vehicle> ListVehicles(Database &db, bool currentYear, int year)
{
    QString sql = QStringLiteral("Select * from F_Vozidla where Inter in (select InterV from F_KnihaJizd where Rok=") +
                  num(year) + QLatin1Char(')');
    if (currentYear)
        sql += QStringLiteral(" or Inter not in (select InterV from F_KnihaJizd where InterV is not null)");
    sql += QStringLiteral(" order by Inter");
    std::vector<Vehicle> out;
    auto rs = db.OpenRecordset(sql, dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        out.push_back(vehicleOf(*rs));
    return out;
}

std::vector<int> PastYears(Database &db, int currentYear)
{
    std::vector<int> out;
    auto rs = db.OpenRecordset(QStringLiteral("Select distinct Rok from F_KnihaJizd where Rok<") + num(currentYear) +
                                   QStringLiteral(" order by Rok desc"),
                               dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        out.push_back(int(rs->Fields(0).Value().toInt64()));
    return out;
}

bool HasPastTrips(Database &db, int currentYear)
{
    return !db.OpenRecordset(QStringLiteral("Select top 1 Rok from F_KnihaJizd where Rok<") + num(currentYear), dbOpenSnapshot)
                ->EOF();
}

bool HasTripsOfYear(Database &db, int year)
{
    return !db.OpenRecordset(QStringLiteral("Select top 1 Rok from F_KnihaJizd where Rok=") + num(year), dbOpenSnapshot)
                ->EOF();
}

std::optional<Vehicle> ReadVehicle(Database &db, int inter)
{
    auto rs = db.OpenRecordset(QStringLiteral("Select * from F_Vozidla where Inter=") + num(inter), dbOpenSnapshot);
    if (rs->EOF())
        return std::nullopt;
    return vehicleOf(*rs);
}

int NextVehicleInter(Database &db)
{
    auto rs = db.OpenRecordset(QStringLiteral("Select max(inter) as maxi from F_Vozidla"), dbOpenSnapshot);
    const Variant m = rs->EOF() ? Variant() : rs->Fields(0).Value();
    return m.isNull() || m.isEmpty() ? 1 : int(m.toInt64()) + 1;
}

void DeleteVehicle(platform::db::Workspace &ws, Database &db, int inter)
{
    ws.BeginTransImmediate();
    try {
        db.Execute(QStringLiteral("Delete * from F_KnihaJizd where InterV=") + num(inter), dbFailOnError);
        db.Execute(QStringLiteral("Delete * from F_Vozidla where Inter=") + num(inter), dbFailOnError);
        ws.CommitTrans();
    } catch (...) {
        ws.Rollback();
        throw;
    }
}

QStringList CodeListValues(Database &db, const QString &list)
{
    QStringList out;
    auto rs = db.OpenRecordset(QStringLiteral("Select hodnota from s_cisb where ciselnik=") +
                                   modMain::ToSqlLiteral(Variant(list)) + QStringLiteral(" order by tridit"),
                               dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        out << rs->Fields(0).Value().toString().trimmed();
    return out;
}

QStringList Places(Database &db)
{
    QStringList out;
    auto rs = db.OpenRecordset(QStringLiteral("Select distinct start as mesto from f_knihajizd UNION Select distinct cil as "
                                              "mesto from f_knihajizd order by mesto"),
                               dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        const QString place = rs->Fields(0).Value().toString().trimmed();
        if (!out.contains(place))
            out << place;
    }
    return out;
}

// ---- the save ----------------------------------------------------------------------------

std::function<void(const QString &sql)> &statementHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

void WriteLogBook(Database &db, const LogBookSave &s)
{
    using modMain::ToSqlLiteral;
    auto run = [&db](const QString &sql) {
        if (statementHook())
            statementHook()(sql);
        db.Execute(sql, dbFailOnError);
    };
    const QString inter = num(s.inter);
    auto text = [](const QString &t) { return ToSqlLiteral(Variant(t)); };
    auto number = [](const QString &t) { return ToSqlLiteral(Variant(t), true); };

    run(QStringLiteral("Update F_Vozidla set Vozidlo=") + text(s.vozidlo) + QStringLiteral(", Ridic=") + text(s.ridic) +
        QStringLiteral(", Spz=") + text(s.spz) + QStringLiteral(", Palivo=") + text(s.palivo) +
        QStringLiteral(", Spotreba=") + number(s.spotreba) + QStringLiteral(", PocStavKm=") + number(s.pocStavKm) +
        QStringLiteral(" where Inter=") + inter);
    if (db.RecordsAffected() == 0)
        run(QStringLiteral("Insert into F_Vozidla (Inter, Vozidlo, Ridic, Spz, Palivo, Spotreba, PocStavKm) values (") +
            inter + QStringLiteral(", ") + text(s.vozidlo) + QStringLiteral(", ") + text(s.ridic) + QStringLiteral(", ") +
            text(s.spz) + QStringLiteral(", ") + text(s.palivo) + QStringLiteral(", ") + number(s.spotreba) +
            QStringLiteral(", ") + number(s.pocStavKm) + QLatin1Char(')'));

    const QString work = QStringLiteral("tmp_kj") + s.tempSuffix;
    const QString make = QStringLiteral("Select * into ") + work + QStringLiteral(" from F_KnihaJizd where InterV=0");
    if (statementHook())
        statementHook()(make);
    platform::db::remakeWorkingTable(db, work, make);
    run(QStringLiteral("Delete * from ") + work);
    const QString head = QStringLiteral("Insert into ") + work +
                         QStringLiteral(" (Rok, InterV, Poradi, Datum, Ucel, Typ, Smer, Start, StartCas, StartStavKm, Cil, "
                                        "CilCas, CilStavKm, Ujeto, NakupPHM, Pozn) values (");
    // One buffer for every trip's statement: a thousand trips make no thousand strings.
    QString sql;
    const auto add = [&sql](const QString &value, char after) {
        sql += value;
        if (after == ',')
            sql += QLatin1String(", ");
        else
            sql += QLatin1Char(after);
    };
    int poradi = 0;
    for (const QStringList &t : s.trips) {
        ++poradi;
        const QDate date = ReadTripDate(t.value(ColDatum));
        sql.resize(0);
        sql += head;
        add(num(date.year()), ',');
        add(inter, ',');
        add(num(poradi), ',');
        add(ToSqlLiteral(Variant(date)), ',');
        for (const int c : {ColUcel, ColTyp, ColSmer, ColStart, ColStartCas})
            add(text(t.value(c)), ',');
        add(number(t.value(ColStartKm)), ',');
        add(text(t.value(ColCil)), ',');
        add(text(t.value(ColCilCas)), ',');
        for (const int c : {ColCilKm, ColUjeto, ColPhm})
            add(number(t.value(c)), ',');
        add(text(t.value(ColPozn)), ')');
        run(sql);
    }
    run(QStringLiteral("Delete * from F_KnihaJizd where InterV=") + inter);
    run(QStringLiteral("Insert into F_KnihaJizd select * from ") + work);
    if (s.changed) {
        if (statementHook())
            statementHook()(QStringLiteral("S_Aktualizace"));
        modMain::AppendChangeHistory(db, s.inter, s.historyText);
    }
}

// ---- the copy into a new year -----------------------------------------------------------

bool OffersCopy(Database &db, int currentYear)
{
    return HasTripsOfYear(db, currentYear - 1) && !HasTripsOfYear(db, currentYear);
}

std::vector<CopyCandidate> VehiclesToCopy(Database &db, int year)
{
    std::vector<CopyCandidate> out;
    auto rs = db.OpenRecordset(QStringLiteral("Select * from F_Vozidla where Inter in (select InterV from F_KnihaJizd "
                                              "where Rok=") +
                                   num(year) + QStringLiteral(") order by Inter"),
                               dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        out.push_back({int(rs->Fields(QStringLiteral("Inter")).Value().toInt64()),
                       rs->Fields(QStringLiteral("Vozidlo")).Value().toString() + QStringLiteral("  (") +
                           rs->Fields(QStringLiteral("Spz")).Value().toString() + QLatin1Char(')')});
    return out;
}

void CopyVehicles(platform::db::Workspace &ws, Database &db, const std::vector<int> &inters)
{
    using modMain::ToSqlLiteral;
    ws.BeginTransImmediate();
    try {
        for (int inter : inters) {
            auto v = db.OpenRecordset(QStringLiteral("select * from f_vozidla where inter=") + num(inter), dbOpenSnapshot);
            if (v->EOF())
                continue;
            auto t = db.OpenRecordset(QStringLiteral("select CilStavKm from f_knihajizd where interv=") + num(inter) +
                                          QStringLiteral(" order by poradi desc"),
                                      dbOpenSnapshot);
            const qint64 start = t->EOF() ? (*v)[QStringLiteral("PocStavKm")].toInt64() : t->Fields(0).Value().toInt64();
            auto field = [&v](const char *name) { return ToSqlLiteral((*v)[QString::fromLatin1(name)]); };
            const QString sql = QStringLiteral("Insert into f_vozidla (Inter, Vozidlo, Ridic, Spz, Palivo, Spotreba, "
                                               "PocStavKm) values (") +
                                num(NextVehicleInter(db)) + QStringLiteral(", ") + field("Vozidlo") + QStringLiteral(", ") +
                                field("Ridic") + QStringLiteral(", ") + field("Spz") + QStringLiteral(", ") +
                                field("Palivo") + QStringLiteral(", ") + field("Spotreba") + QStringLiteral(", ") +
                                num(start) + QLatin1Char(')');
            if (statementHook())
                statementHook()(sql);
            db.Execute(sql, dbFailOnError);
        }
        ws.CommitTrans();
    } catch (...) {
        ws.Rollback();
        throw;
    }
}

// ---- the routes -----------------------------------------------------------------------------

void WriteRoutes(Database &db, const std::vector<QStringList> &routes, const QString &tempSuffix)
{
    using modMain::ToSqlLiteral;
    auto run = [&db](const QString &sql) {
        if (statementHook())
            statementHook()(sql);
        db.Execute(sql, dbFailOnError);
    };
    const QString work = QStringLiteral("tmp_dc") + tempSuffix;
    const QString make = QStringLiteral("select * into ") + work + QStringLiteral(" from f_definicecest");
    if (statementHook())
        statementHook()(make);
    platform::db::remakeWorkingTable(db, work, make);
    run(QStringLiteral("delete * from ") + work);
    auto text = [](const QString &t) { return ToSqlLiteral(Variant(t)); };
    for (const QStringList &r : routes) {
        // The numeric literal refuses a text that is no number; the column takes whole km.
        const QString km = num(WholeKm(ToSqlLiteral(Variant(r.value(5)), true).toDouble()));
        run(QStringLiteral("insert into ") + work + QStringLiteral(" (Ucel, Typ, Start, Cil, Smer, Ujeto, Pozn) values (") +
            text(r.value(0)) + QStringLiteral(", ") + text(r.value(1)) + QStringLiteral(", ") + text(r.value(2)) +
            QStringLiteral(", ") + text(r.value(3)) + QStringLiteral(", ") + text(r.value(4)) + QStringLiteral(", ") + km +
            QStringLiteral(", ") + text(r.value(6)) + QLatin1Char(')'));
    }
    run(QStringLiteral("delete * from f_definicecest"));
    run(QStringLiteral("insert into f_definicecest select * from ") + work);
}

} // namespace modKnihaJizd
