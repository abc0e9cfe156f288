#pragma once

// Jet's column types, their declared form in the SQLite file, the conversion of a
// value for storing in a column, and Jet's error numbers. Shared by the SQL rewrite
// and the DAO objects.

#include "platform/core/variant.h"
#include "platform/core/vberror.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace platform::db {

// DAO's type codes, as recordset fields report them.
enum class JetType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,   // 16-bit
    Long = 4,      // 32-bit
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
};

struct ColumnInfo {
    QString name;
    JetType type = JetType::Text;
    int size = 0;          // characters of a Text column; 0 otherwise
    bool counter = false;  // Counter / Autoincrement: numbered by the stand-in
    bool notNull = false;
    QString declared;      // the declared type as stored in the file
    bool tenThousandths = false;  // a result column: a Currency sum as an INTEGER count of ten-thousandths
};

// Whether two names are the same without regard to case, as QString::compare with
// Qt::CaseInsensitive finds: ASCII letters are folded here, anything else is asked of Qt.
// Case folding keeps a name's length, so names of other lengths differ.
bool sameName(QStringView a, QStringView b);

inline char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

struct TableInfo {
    QString schema;  // "main" or the attached file's schema name
    QString name;
    std::vector<ColumnInfo> columns;
    QStringList primaryKey;
    // The column of that name without regard to case, or nullptr.
    const ColumnInfo *column(const QString &name) const;
};

// Reads a declared type as the table definitions write it: "Varchar(50)", "Text(20)",
// "Char(1)", "Memo", "LongChar", "Currency", "Byte", "Integer", "Int", "Long", "Short",
// "Smallint", "Counter", "Autoincrement", "Single", "Real", "Double", "Float",
// "Datetime", "Date", "Bit", "YesNo", optionally followed by the SQLite affinity word
// ("Memo TEXT", "Currency REAL"). ok=false for a word Jet's DDL does not know.
ColumnInfo parseDeclaredType(const QString &declared, bool *ok = nullptr);

// The declared type to write into the file for a Jet type word as the DDL gives it,
// e.g. "Currency" -> "Currency REAL", "Varchar(50)" -> "Varchar(50)",
// "Integer" -> "Integer INT" (never SQLite's row-number form "INTEGER PRIMARY KEY").
QString sqliteDeclaredType(const QString &jetTypeWord, bool *ok = nullptr);

// Turns a value into what the column stores, as Jet does: an empty or unconvertible
// text into a number, date or yes/no column becomes Null and the row is kept; a text
// longer than the column raises 3163; a number outside the type's range raises 3349
// (numeric field overflow); a Single is rounded through a 32-bit float; Currency to
// four places; a Yes/No is -1 or 0; dates are day numbers.
Variant convertForColumn(const Variant &value, const ColumnInfo &column);

// The value as SQLite stores it for that type (dates and Currency as REAL, Yes/No as
// -1/0 INTEGER, texts as TEXT) and back, with the column's Jet kind.
QVariant storageValue(const Variant &converted);

// Jet's error numbers that callers test.
namespace jeterr {
inline constexpr int UpdateWithoutEdit = 3020;     // Update or CancelUpdate without AddNew or Edit
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateKey = 3022;
inline constexpr int NotUpdatable = 3027;
inline constexpr int NullInKey = 3058;             // index or primary key cannot contain Null
inline constexpr int TooFewParameters = 3061;      // an unknown column name
inline constexpr int SyntaxError = 3075;           // syntax error in an expression
inline constexpr int MissingInputTable = 3078;
inline constexpr int SyntaxErrorInStatement = 3131;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int RecordDeleted = 3167;
inline constexpr int MissingOutputTable = 3192;
inline constexpr int TableInUse = 3211;            // table locked by another user
inline constexpr int Locked = 3260;
inline constexpr int ItemNotFound = 3265;          // no such field in the collection
inline constexpr int NotADatabase = 3343;          // unrecognised database format
inline constexpr int DamagedFile = 3049;           // the database file is damaged
inline constexpr int NumericOverflow = 3349;
inline constexpr int NoSuchTable = 3376;
inline constexpr int TypeMismatch = 3464;          // data type mismatch in criteria expression
inline constexpr int FileInUse = 3356;             // the file is open by another user
inline constexpr int TableExists = 3010;
inline constexpr int FieldExists = 3191;
inline constexpr int CannotOpenFile = 3044;        // not a valid path
inline constexpr int FileNotFound = 3024;
inline constexpr int DiskFull = 3026;           // not enough space on disk
inline constexpr int Unknown = 3000;
inline constexpr int InvalidArgument = 3001;
inline constexpr int NotInTransaction = 3034;      // CommitTrans or Rollback without BeginTrans
inline constexpr int CannotExecuteSelect = 3065;
inline constexpr int FieldNotUpdatable = 3164;
inline constexpr int DatabaseExists = 3204;
inline constexpr int RequiredNull = 3314;          // a required field holds Null
inline constexpr int ObjectClosed = 3420;          // the object is no longer set
// raised by the SQL rewrite
inline constexpr int DuplicateOutput = 3063;       // a column named twice in INSERT
inline constexpr int NotUpdatableQuery = 3073;    // an UPDATE whose join gives a row differing values
inline constexpr int AmbiguousField = 3079;        // a name that could refer to more than one table
inline constexpr int UndefinedFunction = 3085;
inline constexpr int FieldDefinition = 3292;       // syntax error in a field definition
inline constexpr int SubqueryOneField = 3306;
inline constexpr int UnionColumns = 3307;          // the selects of a union differ in their columns
inline constexpr int ValuesCount = 3346;           // values and destination fields differ in number
inline constexpr int UnknownInsertField = 3127;    // INSERT ... SELECT: a result column the target does not have
} // namespace jeterr

int jetNumberInSqlMessage(const char *message, QString *detail = nullptr);

// The short Czech text of a Jet error number.
QString jetErrorText(int number);

// An engine error: the Jet number, its Czech text and, after it, the detail.
class DbError : public VbError {
public:
    explicit DbError(int number, const QString &detail = {});
};

} // namespace platform::db
