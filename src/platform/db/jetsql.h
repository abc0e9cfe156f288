#pragma once

// The typed rewrite of Jet SQL into SQLite SQL. Jet SQL is tokenized and parsed with
// the column types known, and SQLite SQL is emitted that means the same thing; a
// statement the parser does not understand raises a DbError and never runs with a
// changed meaning. Rewrites are cached by statement shape: literals are lifted into
// bound parameters, so repeated statements that differ only in values cost little.

#include "jettypes.h"

#include <QString>
#include <memory>
#include <vector>

struct sqlite3;

namespace platform::db {

// What the rewrite needs to know of the schema.
class SchemaLookup {
public:
    virtual ~SchemaLookup() = default;
    // The table of that name (without regard to case) in `schema`, or, with an empty
    // schema, in the default schema; nullptr when there is none.
    virtual const TableInfo *findTable(const QString &name, const QString &schema = {}) const = 0;
    // The schema that unqualified table names refer to ("main" or an attached file's).
    virtual QString defaultSchema() const = 0;
    // The schema a new table of that name goes to (SELECT ... INTO when `selectInto`,
    // else CREATE TABLE).
    virtual QString schemaForNewTable(const QString &name, bool selectInto) const
    {
        Q_UNUSED(name);
        Q_UNUSED(selectInto);
        return defaultSchema();
    }
    // Whether the table's primary key compares each of its columns the Czech way (so
    // that no two rows hold keys a Czech comparison finds equal).
    virtual bool keyComparedCzech(const TableInfo &table) const
    {
        Q_UNUSED(table);
        return false;
    }
};

// On: an UPDATE over a join with a table met on its whole key, each key column compared
// as the key compares it, leaves out the look for rows given differing values, which
// cannot be. Off only for the tests that compare both ways.
extern bool gJoinOnKeyUnchecked;

enum class StatementKind {
    Select, Insert, Update, Delete, SelectInto,
    CreateTable, AlterTable, DropTable, CreateIndex, DropIndex,
};

// A literal written into a column: params[param] is stored as jet_conv would store it
// in that column (the literal's own type `hint`).
struct StoreConversion {
    int param = 0;
    JetType type = JetType::Text;
    int size = 0;
    QString column;
    int hint = 0;
};

struct RewrittenStatement {
    StatementKind kind = StatementKind::Select;
    // SQLite statements to run in this order, each with its own bound values
    // (SELECT INTO becomes CREATE TABLE with the Jet types, then INSERT ... SELECT; a
    // Counter column's CREATE TABLE is followed by its trigger). Run them as one unit
    // (a savepoint), so that a failing later part leaves nothing behind.
    struct Part {
        QString sql;
        std::vector<Variant> params;  // bound to ?1, ?2, ... in order
        // The same statement with the stored values converted before binding instead of
        // in SQL, when every written value is a literal: run it with
        // convertedParams(); when that fails, sql with params reproduces the failure.
        QString directSql;
        std::shared_ptr<const std::vector<StoreConversion>> conversions;
        // An INSERT, UPDATE, DELETE or REPLACE: its changes count as records affected.
        bool writesRows = false;
    };
    std::vector<Part> parts;
    // The table written or defined (INSERT, UPDATE, DELETE, INTO, DDL), and its schema.
    QString targetTable;
    QString targetSchema;
    // For a SELECT: the Jet type of each result column, in order (a recordset's fields
    // report these; an expression gets the type Jet gives it).
    std::vector<ColumnInfo> resultColumns;
};

// Rewrites one Jet statement. Raises DbError: 3131 / 3075 for what it does not
// understand, 3078 for an unknown table read, updated or deleted from, 3376 for one
// dropped, altered or indexed, 3192 for an unknown INSERT target, 3061 for an unknown
// column; also 3010 (the table of CREATE TABLE or SELECT INTO exists), 3191 (a column
// added twice), 3079 (a name in more than one table), 3085 (an unknown function), 3292
// (an unknown column type), 3346 / 3063 (INSERT values and columns do not match), 3127
// (INSERT ... SELECT: a result column the target lacks), 3073 (an UPDATE over a join
// giving one row differing values), 3464 (a text met with a date that is no date), 3306
// / 3307 (subquery or union widths).
RewrittenStatement rewriteJetSql(const QString &jetSql, const SchemaLookup &schema);

// The part's values with its conversions applied into `out`, for its directSql; false
// (out unspecified) when the part has none or one of them would fail, so that the part's
// own sql is to run and fail as it does.
bool convertedParams(const RewrittenStatement::Part &part, std::vector<Variant> &out);

// What jet_conv(value, type, size, column, hint) stores for a value bound as `bound`;
// raises its error (a DbError or VbError) where jet_conv fails.
Variant storedForColumn(const Variant &bound, int hint, JetType type, int size, const QString &column);

// Registers on a connection the Jet functions the SQL uses (IIf, Nz, Val, Str, Format,
// Mid, Left, Right, Len, Trim, InStr, Year, Month, Day, Date, Now, ...; Date and Now read
// the clock seam), the value conversion the rewrite wraps stored values in, the
// Czech collation used by every text column, and Jet's LIKE. They are named jet_*, so
// SQLite's own functions keep their meaning. An error inside one (a text too long for
// its column, a VB conversion error) fails the statement with the message
// "jet:<number>:<detail>" (jetNumberInSqlMessage reads it).
//
// The rewrite writes text columns with COLLATE CZ, so keys, DISTINCT, UNION and ORDER BY
// follow the Czech order, and adds NOT NULL to key columns (Jet's keys refuse Null).
// A Counter column gets a trigger "<table>__counter_<column>" that numbers a row
// inserted without a value max+1; an index is named "<table>__<index>".
void registerJetFunctions(sqlite3 *db);

// The clock as Date(), Now() and Time() give it, taken from the clock seam on the thread
// that may call seams, for a connection that reads on another thread.
struct FixedClock {
    double date = 0, now = 0, time = 0;
};
FixedClock clockNow();
// Date(), Now() and Time() on the connection give the values at `clock` instead of the
// seam's, as they are when called: the caller keeps them while the connection is open.
void registerFixedClock(sqlite3 *db, const FixedClock *clock);

// The name of the Czech collation that text comparisons use.
inline constexpr const char *kCzechCollation = "CZ";

// Compares two texts the Czech way: case-insensitive, accent-sensitive (ICU "cs" at
// secondary strength), blanks significant and before digits. Views, so that texts held
// in one buffer compare without a copy of each.
int compareCzech(QStringView a, QStringView b);

// The literal form ToSqlLiteral writes for a text shaped dd.mm.yyyy: a date literal
// that also carries the original text, so that it stays that text where it meets a
// text column and is the date where it meets a date column (or no column).
// Hand-written Jet SQL never contains this form.
QString dateShapedLiteral(const QString &originalText, const QDate &date);

} // namespace platform::db
