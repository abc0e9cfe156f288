#pragma once

// DAO over SQLite: the workspace, databases and recordsets that every window uses,
// with Jet's behaviour. A Workspace is one SQLite connection; each further database
// opened in it is attached to that connection, so its transactions span them.
// Failures raise DbError with Jet's numbers; DBEngine::Errors() holds the last one.

#include "jettypes.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// C's EOF macro would eat Recordset::EOF(); <cstdio> is included above so that it is
// not defined again after this point (compare with std::char_traits<char>::eof()).
#undef EOF

namespace platform::db {

enum RecordsetType : int { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };
enum RecordsetOption : int { dbDenyWrite = 1, dbReadOnly = 4, dbAppendOnly = 8, dbFailOnError = 128, dbSeeChanges = 512 };
enum EditModeValue : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

// The locale argument of CreateDatabase; the password part (";pwd=...") is kept and
// passed but means nothing to SQLite.
inline constexpr const char *dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";

class Workspace;
class Database;
class Recordset;
class SchemaLookup;
struct ColumnMeta;

struct ErrorInfo {
    int number = 0;
    QString description;
    QString source;
};

struct FieldDef {
    QString name;
    JetType type = JetType::Text;
    int size = 0;
    bool counter = false;
    QString declared;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
};

class DBEngine {
public:
    // The errors of the last failure, most specific first.
    static const std::vector<ErrorInfo> &Errors();
    static void clearErrors();
    // Copies a closed data file into a new compacted one; refused while another
    // connection has the source open.
    static void CompactDatabase(const QString &source, const QString &destination,
                                const QString &locale = {}, int options = 0, const QString &password = {});
    // Checks the file and keeps what is readable; refused while another connection has it open.
    static void RepairDatabase(const QString &path);
};

class Workspace : public std::enable_shared_from_this<Workspace> {
public:
    static std::shared_ptr<Workspace> create(const QString &user = QStringLiteral("admin"), const QString &password = {});
    ~Workspace();

    // connect: ";pwd=..." accepted (and kept) as DAO takes it.
    std::shared_ptr<Database> OpenDatabase(const QString &path, bool exclusive = false, bool readOnly = false,
                                           const QString &connect = {});
    std::shared_ptr<Database> CreateDatabase(const QString &path, const QString &locale = QLatin1String(dbLangGeneral),
                                             int options = 0);

    // Nest as savepoints; span every database of the workspace.
    void BeginTrans();
    // Begins the outermost transaction taking the file's write lock at once, so that a
    // document's reads inside already see every other station's write ordered before it.
    // Waits like a statement for another station's write, then fails with 3260 and
    // nothing begun. Within a transaction it nests only where that one writes already.
    void BeginTransImmediate();
    void CommitTrans();
    void Rollback();
    int transactionLevel() const;

    void Close();
    QString userName() const;

    struct Impl;
    Impl &impl() { return *d_; }

private:
    Workspace();
    std::unique_ptr<Impl> d_;
};

class Database : public std::enable_shared_from_this<Database> {
public:
    ~Database();

    // Without dbFailOnError, rows that break a key are skipped and counted out of
    // RecordsAffected; with it the statement fails whole.
    void Execute(const QString &sql, int options = 0);
    long RecordsAffected() const;

    // A table name or a SELECT; dynaset or snapshot.
    std::unique_ptr<Recordset> OpenRecordset(const QString &source, int type = dbOpenDynaset, int options = 0);
    // A snapshot of the SELECT read in the background on connections of its own (the
    // same files, read-only), the first page and the whole result side by side, each in
    // one read transaction: it returns once the first `firstPage` rows are in, the whole
    // result then arriving in their place (Recordset::takeArrived). The values are those
    // OpenRecordset gives. Inside a transaction it is OpenRecordset.
    // pageSql, when given, reads the first page instead of the list's own statement: a
    // cheaper statement of the same columns giving the same first rows in the same order
    // (e.g. the page's keys found first, then their columns); the whole result replaces
    // it as ever.
    std::unique_ptr<Recordset> OpenListRecordset(const QString &sql, int firstPage, const QString &pageSql = {});

    // Raises the column by one in every row of the table in one atomic statement and
    // returns the value it had (the counter of a one-row table such as S_Param: two
    // stations never get the same number). 3376 / 3265 for an unknown table / column;
    // a Null counter raises VB's error 94.
    int64_t incrementCounter(const QString &table, const QString &column);

    std::vector<TableDef> TableDefs() const;
    bool tableExists(const QString &name) const;

    // A consistent copy of this open database (SQLite's online backup), also while
    // other stations write to it; the destination is replaced only once the copy is whole.
    void BackupTo(const QString &destination);

    QString Name() const;       // the file's path
    QString schemaName() const; // "main" or its attached name
    Workspace &workspace() const;
    void Close();
    bool isOpen() const;

    struct Impl;
    Impl &impl() { return *d_; }

private:
    friend class Workspace;
    friend std::shared_ptr<Database> openInWorkspace(Workspace &, Workspace::Impl &, const QString &, bool, bool,
                                                     const QString &, bool, const QString &);
    Database();
    // The recordset of a SELECT in Jet SQL, rewritten for SQLite, not yet read.
    std::unique_ptr<Recordset> newRecordset(const SchemaLookup &schema, const QString &sql, const QString &source, int type, int options);
    std::unique_ptr<Impl> d_;
};

// One field of the current row: read with Value(), write (between AddNew / Edit and
// Update) with setValue() or assignment.
class Field {
public:
    Field(Recordset &rs, int ordinal) : rs_(&rs), ordinal_(ordinal) {}
    Variant Value() const;
    void setValue(const Variant &v);
    Field &operator=(const Variant &v) { setValue(v); return *this; }
    operator Variant() const { return Value(); }
    QString Name() const;
    JetType Type() const;
    int Size() const;
    int ordinal() const { return ordinal_; }

private:
    Recordset *rs_;
    int ordinal_;
};

// One row of a list read's block as the cells made beside the read see it, on a thread
// of their own: the values Field::Value gives, and the stored cells as they are
// (SQLite's storage class, then the integer, real or UTF-8 text it holds).
class ListRow {
public:
    ListRow(const uint64_t *cells, const uint8_t *kinds, const char *text, const ColumnMeta *columns, int count)
        : cells_(cells), kinds_(kinds), text_(text), columns_(columns), count_(count)
    {
    }
    // SQLite's storage classes.
    enum Storage : int { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };
    int fieldCount() const { return count_; }
    Variant value(int ordinal) const;
    // The texts read last in each column: a maker keeps one along its block, and a text
    // of the same bytes as the last one of its column is given again, shared.
    struct RecentTexts {
        RecentTexts() = default;
        RecentTexts(const RecentTexts &) = default;
        RecentTexts(RecentTexts &&) = default;
        RecentTexts &operator=(const RecentTexts &) = default;
        RecentTexts &operator=(RecentTexts &&) = default;
        // Its room is kept for the thread's next block.
        ~RecentTexts();
        std::vector<std::pair<std::string, QString>> last;
    };
    Variant value(int ordinal, RecentTexts &recent) const;
    Storage storage(int ordinal) const { return Storage(kinds_[ordinal]); }
    int64_t integer(int ordinal) const;
    double real(int ordinal) const;
    const char *utf8(int ordinal) const { return text_ + (cells_[ordinal] & 0xffffffffu); }
    int bytes(int ordinal) const { return int(cells_[ordinal] >> 32); }
    // The column's Jet type, where it is known (not for an expression's column).
    JetType type(int ordinal) const;
    bool typeKnown(int ordinal) const;

private:
    const uint64_t *cells_;
    const uint8_t *kinds_;
    const char *text_;
    const ColumnMeta *columns_;
    int count_;
};

// The cells of a list's rows made beside its read, so that the thread filling the grid
// only moves them in:
//
//     rs->makeCellsBeside([ordinals, yes = tx("A")] {          // on the list's thread
//         return [=](const ListRow &row, QStringList &cells) {  // one per block
//             if (row.storage(ordinals[0]) == ListRow::Real) return false;  // made as ever
//             cells = ...;  // from the row and what was captured only
//             return true;
//         };
//     });
//     ... StagedFill takes a made row (takeMadeCells) and calls its own cells() otherwise.
//
// The factory runs on a maker thread for each block of rows; its maker sees the block's
// rows in order and may keep state from one to the next (a text shared with the row
// before), never across blocks. A maker touches nothing of the program's state
// (translations, regional settings, settings): what it needs is taken before the read.
// False (or an exception) refuses the row, which the taker then makes itself as ever;
// a taken made row skips the taker's own cell function for that row.
using CellMaker = std::function<bool(const ListRow &row, QStringList &cells)>;
using CellMakers = std::function<CellMaker()>;

class Recordset {
public:
    ~Recordset();

    bool BOF() const;
    bool EOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    void Move(long rows);

    // Exact after MoveLast, as in DAO (and exact for a snapshot from the start).
    long RecordCount() const;
    long AbsolutePosition() const;  // -1 with no current row
    void setAbsolutePosition(long position);

    int fieldCount() const;
    Field Fields(int ordinal);
    Field Fields(const QString &name);  // 3265 for an unknown name
    Variant operator[](const QString &name) { return Fields(name).Value(); }
    Variant operator[](int ordinal) { return Fields(ordinal).Value(); }

    // Writing only the assigned fields.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const;

    // Of OpenListRecordset: rows are still to come; and those that came meanwhile taken in
    // (wait: until some come or the read ends). Restart: the first page gave way to the
    // whole result, whose rows are now from the first, the current one the first; More:
    // rows after the last. A failed read raises its error here once and arrives no more.
    enum class Arrival { None, More, Restart };
    bool arriving() const;
    Arrival takeArrived(bool wait = false);

    // Of OpenListRecordset: the rows still to come have their cells made beside the read
    // (see CellMakers; a few threads, block by block, the order kept), before they are
    // taken in. A later call replaces the makers and drops the rows made by earlier ones.
    // Nothing when no rows are arriving. Of a snapshot opened by OpenRecordset: its rows
    // from the current one on, made on the same threads while the taker takes them; the
    // taker never waits for them, a row not made yet being its own to make.
    void makeCellsBeside(CellMakers makers);
    // The current row's cells when they were made beside the read, moved out (once).
    bool takeMadeCells(QStringList &cells);
    // The same where they lie, for the caller to move out now: the first of `count`
    // cells, or nullptr (nothing taken). Valid until the recordset moves or takes rows in.
    QString *takeMadeCells(int &count);
    // The current row of a snapshot as a cell maker sees it, until the recordset moves or
    // takes rows in.
    ListRow currentRow();

    // Stops a read still arriving and reads the rows again here.
    void Requery();
    bool LockEdits() const;
    void setLockEdits(bool pessimistic);
    int type() const;
    void Close();

    struct Impl;
    Impl &impl() { return *d_; }

private:
    friend class Database;
    friend class Field;
    Recordset();
    std::unique_ptr<Impl> d_;
};

} // namespace platform::db
