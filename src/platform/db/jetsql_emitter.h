#pragma once

// Internal to the emitter's files: the types it reasons with, its text helpers and the
// emitter itself, whose parts (expressions, selects, writes, DDL) are in files of their own.

#include "jetsql_emit.h"

#include <QHash>
#include <vector>

namespace platform::db::jetsql {

// Appends the name as a quoted identifier, written straight into the statement's text.
void appendQuoted(QString &out, QStringView name);

QString quoted(QStringView name);

void appendNumber(QString &out, qint64 n);

// Appends the text as an SQL string literal.
void appendSqlText(QString &out, QStringView text);

bool isAscii(QStringView s);

// A name counted without regard to case as QString::toLower compares it, without making
// the lower-case text of an ASCII name.
struct LowerName {
    QStringView text;
};

size_t qHash(const LowerName &n, size_t seed);

bool operator==(const LowerName &a, const LowerName &b);

inline bool isTextType(JetType t) { return t == JetType::Text || t == JetType::Memo; }

struct Type {
    JetType type = JetType::Text;
    bool known = false;
    bool null = false;       // the Null literal
    bool predicate = false;  // a SQLite truth value (1/0), not yet Jet's -1/0
    bool tenThousandths = false;  // an exact Currency sum as an INTEGER count of ten-thousandths
    bool compared = false;        // as a literal's context: the other side of a comparison
    const ColumnInfo *col = nullptr;

    static Type of(JetType t) { Type r; r.type = t; r.known = true; return r; }
    bool text() const { return known && isTextType(type); }
    bool numeric() const { return known && !isTextType(type) && type != JetType::LongBinary; }
    int code() const { return known ? typeCode(type) : 0; }
};

struct Source {
    QString alias;               // the name columns are qualified with
    const TableInfo *table = nullptr;
    std::vector<ColumnInfo> derived;  // the columns of a derived table
    const std::vector<ColumnInfo> &columns() const { return table ? table->columns : derived; }
};

struct OutputName {
    QString name;       // the alias as written or the column's name
    QString emitted;    // the name in the emitted SQL
    Type type;
    bool tableColumn = false;  // a table's own column as it is (ordered by its declared collation)
};

struct Scope {
    std::vector<Source> sources;
    const Scope *parent = nullptr;
    std::vector<OutputName> outputs;  // select-list aliases, for ORDER BY
};

ColumnInfo columnFor(const QString &name, const Type &t);

struct FuncInfo {
    const char *name;
    const char *sqlName;
    int minArgs, maxArgs;
    // result: a fixed type, or -1: the first argument's type, -2: Double unless Currency/integral kept
    int result;
    unsigned textArgs;  // bit i: argument i is read as text
};

const FuncInfo *findFunc(const QString &name);

class Emitter {
public:
    Emitter(const Lexed &lexed, const QString &sql, const SchemaLookup &schema, Template &tpl)
        : lexed_(lexed), sql_(sql), schema_(schema), tpl_(tpl) {}
    void statement(const Statement &st);

private:
    const Lexed &lexed_;
    const QString &sql_;
    const SchemaLookup &schema_;
    Template &tpl_;
    QString *out_ = nullptr;
    std::vector<Slot> *slots_ = nullptr;
    // A Sum that a recordset reads as it stands (a result column of the statement's own
    // select): it comes as exact ten-thousandths.
    const Expr *exactSum_ = nullptr;
    bool recordsetLevel_ = false;
    // DISTINCTROW: the sources of the select being emitted whose columns it shows.
    std::vector<const Source *> *touched_ = nullptr;
    // Of the result columns `storedFor_`: whether each is a table's column as it stands.
    const std::vector<ColumnInfo> *storedFor_ = nullptr;
    std::vector<bool> stored_;
    const Scope *touchScope_ = nullptr;
    void touch(const Source *src, const Scope *scope);
    static bool hasAggregate(const Expr &e);
    [[noreturn]] void syntax(const QString &what = {}) const;
    TemplatePart &newPart();

    // ---- tables

    // The tables read, beside tpl_.tables: a name asked again in the statement is not
    // looked up again.
    std::vector<const TableInfo *> found_;
    const TableInfo *table(const QString &name, int missing);
    QString schemaOf(const TableInfo *t) const;
    void appendQualified(QString &out, const TableInfo *t) const;
    QString qualified(const TableInfo *t) const;
    void setTarget(const TableInfo *t);
    bool inlineLiterals_ = false;  // a partial index's condition: values in the text

    Type literal(int index, const Type *context);
    static bool isShaped(const Expr &e, const Lexed &l);
    Type column(const Expr &e, const Scope &scope);
    Type emitTo(QString &buf, const Expr &e, const Scope &s, bool value, const Type *context = nullptr);
    Type expr(const Expr &e, const Scope &s, bool value, const Type *context = nullptr);
    Type textArg(const Expr &e, const Scope &s);
    Type predicateResult();
    Type rawExpr(const Expr &e, const Scope &s, const Type *context);
    Type unary(const Expr &e, const Scope &s);
    static Type comparedWith(Type t, bool compared = true);
    static bool isComparison(const QString &op);
    Type arithmeticType(const Type &a, const Type &b, const QString &op);
    Type binary(const Expr &e, const Scope &s);
    Type function(const Expr &e, const Scope &s);
    void fromItem(const FromItem &f, Scope &scope, const Scope *parent);
    void select(const Select &sel, const Scope *parent, std::vector<ColumnInfo> *columns);
    static const OutputName *outputNamed(const Expr &e, const Scope &scope);
    void selectCore(const Select &sel, const Scope *parent, std::vector<ColumnInfo> *columns, Scope &scope);
    static bool ofTable(const ColumnInfo *col, const Scope &scope);
    void star(const QString &qualifier, Scope &scope, const QHash<LowerName, int> &counts, std::vector<ColumnInfo> *columns);
    void selectStatement(const Select &sel);
    void selectInto(const Select &sel);
    static void appendConversionTail(QString &out, const Type &t, const ColumnInfo &c);
    bool boundLiteral(const Expr &e, size_t slotsBefore, QStringView v) const;

    // Where a part's text holds a literal's conversion, and the bare parameter for it.
    struct DirectValue {
        qsizetype at;
        qsizetype length;
        QString param;
    };
    void writeValue(const Expr &e, const Scope &scope, const ColumnInfo &c, std::vector<DirectValue> &spans,
                    std::vector<StoreConversion> &convs);
    static void setDirect(TemplatePart &part, const std::vector<DirectValue> &spans, std::vector<StoreConversion> convs);
    void insert(const Statement &st);
    bool storedAsIs(const Statement &st, size_t i, const ColumnInfo &from, const ColumnInfo &to) const;
    void flattenInner(const FromItem &f, std::vector<const FromItem *> &tables, std::vector<const Expr *> &conds);
    bool joinedOnKey(const Source &other, const Source &dest, const std::vector<const Expr *> &conds);
    void update(const Statement &st);
    void deleteStatement(const Statement &st);

    // ---- DDL

    struct Defined {
        ColumnInfo info;
        QString sql;  // without NOT NULL
        bool notNull;
    };
    Defined columnDef(const ColumnDef &d);
    QString counterTrigger(const QString &schemaName, const QString &tableName, const QString &col);
    void createTable(const Statement &st);
    void alterAdd(const Statement &st);
    void alterDrop(const Statement &st);
    void dropTable(const Statement &st);

    // SQLite keeps tables and indexes in one namespace; an index is named after its table.
    static QString indexName(const TableInfo *t, const QString &name) { return t->name + QStringLiteral("__") + name; }
    void createIndex(const Statement &st);
    void dropIndex(const Statement &st);
};

} // namespace platform::db::jetsql
