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
#include <map>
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
struct OpenCheck;
class Database;
class Recordset;
class SchemaLookup;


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
    // A file read without a byte written into it: its tables and, with `quickCheck`,
    // SQLite's quick check of every page. Raises 3343 for a file that is no SQLite
    // database and 3049 for one whose schema cannot be read. Not determined when the
    // file waits for a station's interrupted write to be rolled back.
    // `columnsOf`: tables whose column names the check reads too, where the file has them.
    struct FileCheck {
        QStringList tables;
        std::map<QString, QStringList> columns;  // by the name as asked
        bool determined = false;
        bool sound = false;
    };
    static FileCheck InspectFile(const QString &path, bool quickCheck, const QStringList &columnsOf = {});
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
    // Opens the file for writing as OpenDatabase does, checking it on the same
    // connection as InspectFile would once its schema is read, before anything is
    // written into it. A check that `accept` refuses leaves the file closed: null.
    std::shared_ptr<Database> OpenCheckedDatabase(const QString &path, const QString &connect, bool quickCheck,
                                                  const std::function<bool(const DBEngine::FileCheck &)> &accept,
                                                  const QStringList &columnsOf = {});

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
    // A snapshot of the SELECT whose first `firstPage` rows are read here, at once, by a
    // statement of their own (the list's own with a LIMIT), while the whole result is read
    // on a thread and a connection of its own (the same files, read-only) in one read
    // transaction, to take the page's place once it is whole (Recordset::takeArrived).
    // It returns once the page is in and that transaction holds the files: what another
    // station commits from then on is not in the list. The values are those OpenRecordset
    // gives. Inside a transaction, over working tables or with a LIMIT of the statement's
    // own it is OpenRecordset. pageSql, when given, reads the first page instead: a
    // cheaper statement of the same columns giving the same first rows in the same order
    // (e.g. the page's keys found first, then their columns); it may give fewer than a
    // page where the list's further rows come after its own, and the whole list is read.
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
                                                     const QString &, bool, const QString &, const OpenCheck *);
    Database();
    // The recordset of a SELECT in Jet SQL, rewritten for SQLite, not yet read.
    std::unique_ptr<Recordset> newRecordset(const SchemaLookup &schema, const QString &sql, const QString &source, int type, int options);
    std::unique_ptr<Impl> d_;
};

// Rows written into one table by one prepared INSERT of the named fields, bound and
// stepped row by row: for a table that a program fills whole, where an append-only
// recordset would also keep a place for every new row. A value is stored as the field
// of a recordset stores it (its column's type; 3163 for a text longer than the column);
// a Counter field not named takes the next number, a Yes/No field not named False. The
// rows belong to the transaction open on the database, if one is.
class RowAppender {
public:
    // 3078 for an unknown table, 3265 for an unknown field, 3027 on a read-only database.
    RowAppender(Database &db, const QString &table, const QStringList &fields);
    ~RowAppender();
    RowAppender(const RowAppender &) = delete;
    RowAppender &operator=(const RowAppender &) = delete;
    // One row: a value a field, in the fields' order.
    void append(const std::vector<Variant> &values);

private:
    struct Impl;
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

// A test's hold on list reads: called on a read's thread at each of these points, it
// may wait there (for the test to look at what the read has done so far). Set on the
// user-interface thread; a read takes the hook set when it starts.
enum class ListReadPoint {
    Opened,  // its connection open, its transaction not yet begun
    Held,    // its transaction holds its read of every file, no row read yet
    Read,    // every row read and its transaction ended, nothing handed over yet
};
using ListReadHook = std::function<void(ListReadPoint)>;
void setListReadHook(ListReadHook hook);
// In the hook: whether the read it holds has been told to stop (closed, or replaced).
bool listReadStopped();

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
    // The current row's fields by their ordinals into out[0 .. count - 1], each as its
    // Field's Value() gives it: one call for a row's fields where a list is read row by row.
    void Values(const int *ordinals, int count, Variant *out);
    Variant operator[](const QString &name) { return Fields(name).Value(); }
    Variant operator[](int ordinal) { return Fields(ordinal).Value(); }

    // Writing only the assigned fields.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

    // Of OpenListRecordset: the whole result is still to come; and taken in once it is
    // there (wait: waits for it). Restart: the whole result is now in the first page's
    // place, the current row its first. A failed read raises its error here once, the
    // page's rows staying, and arrives no more.
    enum class Arrival { None, Restart };
    bool arriving() const;
    Arrival takeArrived(bool wait = false);

    // A second recordset over the same rows of a snapshot (not one still arriving), on
    // its first row, with a position of its own: the rows stay while either is open. It
    // holds no database open (its Requery fails).
    std::unique_ptr<Recordset> Clone();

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

// A test seam: called before each statement a caller gives the layer (Execute,
// OpenRecordset) with its text, and before a workspace's outermost begin, commit and
// rollback with "BEGIN", "COMMIT" or "ROLLBACK"; a test run may end its process there,
// as a kill would.
void setTestStatementHook(std::function<void(const QString &statement)> hook);

} // namespace platform::db
