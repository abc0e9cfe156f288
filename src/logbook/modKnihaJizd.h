#pragma once

// The vehicle log book without its window: the reading of the grid's dates, the
// dates of new trips, the completion of typed times, the odometer chain, the trip
// summary and the statements of the listing, the deletion and the save.
//
// The chain and the summary work on anything with the grid's Rows, RowHeight,
// TextMatrix and setTextMatrix, so they run on the window's grid and on a plain
// table in tests alike.

#include "common/modMain.h"
#include "platform/core/currency.h"
#include "platform/core/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace platform::db {
class Database;
class Workspace;
}

namespace modKnihaJizd {

// Columns of the trip grid.
enum TripColumn : int {
    ColDatum = 0, ColUcel = 1, ColTyp = 2, ColStart = 3, ColCil = 4, ColSmer = 5, ColStartCas = 6,
    ColStartKm = 7, ColCilCas = 8, ColCilKm = 9, ColUjeto = 10, ColPhm = 11, ColPozn = 12, ColKey = 13,
    ColPoradi = 14, TripColumns = 15,
};

// The date rules of new rows, by their place in the list.
enum DateRule : int { RuleToday = 0, RuleNextDay = 1, RuleNextWorkday = 2 };

// The grid's "dd.mm.yy" as a date: a two-digit year above 70 is 19yy, else 20yy.
// An empty or unreadable text is the zero date, before every trip.
QDate ReadTripDate(const QString &text);
// A date as the grid shows it, "dd.mm.yy".
QString TripDateText(const QDate &date);
// The date of a new trip after the reference date by the chosen rule.
QDate NewTripDate(const QDate &reference, int rule, const QDate &today);

// A typed time completed to "h:mm" or "hh:mm"; "0:00" when it is no time of day.
QString CompleteTime(const QString &typed);
// The half hours of a day, "0:00" to "23:30".
QStringList HalfHours();

// A reading taken to the nearest whole number, halves to the even neighbour.
qint64 WholeKm(double value);
// A number written back into a cell: no grouping, the regional decimal separator.
inline QString PlainNumberText(double value) { return modMain::DisplayNumberText(value); }

// ---- the odometer chain ----------------------------------------------------------------

// Whether the grid shows the placeholder row of a vehicle without trips.
template <class Grid> bool HasNoTrips(const Grid &g) { return g.Rows() == 2 && g.RowHeight(1) == 0; }

// Carries the odometer down from the start row to the last row: each row departs at
// the reading the row above arrived at and arrives at its departure plus its km.
// Start row 0: row 1 departs at the initial reading first.
template <class Grid> void RecalcOdometerChain(Grid &g, int startRow, const QString &initialReading)
{
    if (g.Rows() < 2 || HasNoTrips(g))
        return;
    auto arrive = [&g](int row) {
        const double km = modMain::LeadingNumber(g.TextMatrix(row, ColUjeto));
        const double start = modMain::LeadingNumber(g.TextMatrix(row, ColStartKm));
        g.setTextMatrix(row, ColCilKm, PlainNumberText(km + start));
    };
    if (startRow <= 0) {
        g.setTextMatrix(1, ColStartKm, initialReading);
        arrive(1);
        startRow = 1;
    }
    qint64 carried = WholeKm(modMain::LeadingNumber(g.TextMatrix(startRow, ColCilKm)));
    for (int r = startRow + 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r, ColStartKm, QString::number(carried));
        arrive(r);
        carried = WholeKm(modMain::LeadingNumber(g.TextMatrix(r, ColCilKm)));
    }
}

// ---- the summary ---------------------------------------------------------------------------

struct TripSummary {
    int trips = 0;
    qint64 businessKm = 0;
    qint64 privateKm = 0;
    platform::Currency fuel;

    qint64 totalKm() const { return businessKm + privateKm; }
    // The boxes of the summary frame.
    QString fuelText() const;
    QString consumptionText() const;   // litres per 100 km, "0.00"
    QString privateShareText() const;  // per cent, "0.00"
};

// Adds one trip: its type text, km cell and fuel cell.
void AddTrip(TripSummary &s, const QString &type, const QString &km, const QString &fuel, const QString &business);

// The summary of the visible rows; `business` is the translated "Služebně".
template <class Grid> TripSummary SummariseTrips(const Grid &g, const QString &business)
{
    TripSummary s;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.RowHeight(r) != 0)
            AddTrip(s, g.TextMatrix(r, ColTyp), g.TextMatrix(r, ColUjeto), g.TextMatrix(r, ColPhm), business);
    return s;
}

// ---- the records -----------------------------------------------------------------------------

struct Vehicle {
    int inter = 0;
    QString vozidlo, ridic, spz, palivo;
    platform::Variant spotreba, pocStavKm;
};

// The vehicles of the current year's book (trips this year, or none at all), or of a
// past year's, in ascending Inter.
std::vector<Vehicle> ListVehicles(platform::db::Database &db, bool currentYear, int year);
// The years of the trips before the current year, newest first.
std::vector<int> PastYears(platform::db::Database &db, int currentYear);
// Whether some trip has a year below the current one.
bool HasPastTrips(platform::db::Database &db, int currentYear);
// Whether trips of that year exist.
bool HasTripsOfYear(platform::db::Database &db, int year);
std::optional<Vehicle> ReadVehicle(platform::db::Database &db, int inter);
// The highest Inter plus 1, or 1 for an empty table.
int NextVehicleInter(platform::db::Database &db);
// The vehicle and all its trips in one transaction; raises VbError with nothing deleted.
void DeleteVehicle(platform::db::Workspace &ws, platform::db::Database &db, int inter);

// The suggestions of a code list of S_CisB ("ucelcesty", "typcesty"), trimmed, in its order.
QStringList CodeListValues(platform::db::Database &db, const QString &list);
// Every place a trip started or ended at, of all vehicles and years, once each, sorted.
QStringList Places(platform::db::Database &db);

// ---- the copy into a new year -----------------------------------------------------------

// Whether the current year's book offers the copy: trips of last year and none of this one.
bool OffersCopy(platform::db::Database &db, int currentYear);

struct CopyCandidate {
    int inter = 0;
    QString text;  // "Vozidlo  (Spz)"
};
// The vehicles with trips of that year, in ascending Inter.
std::vector<CopyCandidate> VehiclesToCopy(platform::db::Database &db, int year);
// A new record per vehicle, without trips, starting at the arrival reading of its trip
// with the highest Poradi (its own start without trips); the keys follow the highest
// one in the given order. One transaction: all are copied or, raising VbError, none.
void CopyVehicles(platform::db::Workspace &ws, platform::db::Database &db, const std::vector<int> &inters);

// ---- the routes -----------------------------------------------------------------------------

// Replaces every route by the given rows (cells 0 to 6 of the route grid) through the
// user's working table, in the caller's transaction. A fractional km is rounded to the
// nearest whole number, halves to even; one that is no number raises VbError.
void WriteRoutes(platform::db::Database &db, const std::vector<QStringList> &routes, const QString &tempSuffix);

// ---- the save ----------------------------------------------------------------------------

// What the save writes of the window: the header's texts and the visible trip rows
// (cells 0 to 12 each, in grid order).
struct LogBookSave {
    int inter = 0;
    QString vozidlo, ridic, spz, palivo, spotreba, pocStavKm;
    std::vector<QStringList> trips;
    bool changed = false;
    QString historyText;  // the history row's description, written only when changed
    QString tempSuffix;
};

// Every statement of the save, in the caller's transaction: the vehicle row updated or
// inserted, the trips replaced through the user's working table and the history row.
// Raises VbError on the first refused statement.
void WriteLogBook(platform::db::Database &db, const LogBookSave &save);
// Tests make a statement of the log book's writes fail: called with each one before it runs.
std::function<void(const QString &sql)> &statementHook();

} // namespace modKnihaJizd
