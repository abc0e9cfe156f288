#pragma once

// The parsed form of the Jet SQL subset the program writes.

#include "jetsql_lexer.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform::db::jetsql {

struct Select;

struct Expr {
    enum Kind {
        Literal,   // literal: index into the literals
        Null, True, False,
        Column,    // qualifier (may be empty), name
        Star,      // qualifier.* or * (only in a select list or count(*))
        Unary,     // op: "-", "+", "not"
        Binary,    // op: + - * / \ mod ^ & = <> < > <= >= and or xor eqv imp
        Func,      // name, args
        Like,      // args[0] like args[1]
        Between,   // args[0] between args[1] and args[2]
        InList,    // args[0] in (args[1..])
        InSelect,  // args[0] in (select)
        Exists,    // exists (select)
        IsNull,    // args[0] is null
        Subquery,  // (select) as a value
    };
    Kind kind = Literal;
    int literal = -1;
    bool negated = false;  // not like, not between, not in, is not null, not exists
    QString qualifier;
    QString name;          // column name, function name or operator
    std::vector<std::unique_ptr<Expr>> args;
    std::unique_ptr<Select> select;
};
using ExprPtr = std::unique_ptr<Expr>;

struct FromItem {
    enum Kind { Table, Join, Derived } kind = Table;
    QString table;
    QString alias;
    // Join: left, right, the join kind ("inner", "left", "right") and the condition.
    std::unique_ptr<FromItem> left, right;
    QString joinKind;
    ExprPtr on;
    std::unique_ptr<Select> derived;
};

struct SelectItem {
    ExprPtr expr;
    QString alias;
};

struct OrderItem {
    ExprPtr expr;
    bool desc = false;
};

struct Select {
    bool distinct = false;
    bool distinctRow = false;
    int top = -1;                  // literal index of TOP n
    std::vector<SelectItem> items; // a lone Star expression for *
    QString into;
    std::vector<std::unique_ptr<FromItem>> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    // The compound: further selects joined by UNION [ALL], or by EXCEPT (the rows of what
    // comes before that the select after it has not).
    enum class Compound { Union, UnionAll, Except };
    std::vector<std::pair<Compound, std::unique_ptr<Select>>> unions;
    std::vector<OrderItem> orderBy;
};

struct ColumnDef {
    QString name;
    QString typeWord;   // "Varchar(50)", "Currency", ...
    bool notNull = false;
    bool primaryKey = false;
    bool unique = false;
};

struct TableConstraint {
    bool primaryKey = true;  // else UNIQUE
    QStringList columns;
};

struct Assignment {
    QString qualifier;
    QString column;
    ExprPtr value;
};

struct Statement {
    enum Kind { Select, Insert, Update, Delete, CreateTable, AlterAdd, AlterDrop, DropTable,
                CreateIndex, DropIndex } kind = Select;
    std::unique_ptr<jetsql::Select> select;       // Select; Insert ... SELECT
    QString table;                                // target
    QString alias;
    QStringList columns;                          // Insert column list; CreateIndex columns
    std::vector<bool> columnDesc;                 // CreateIndex
    std::vector<ExprPtr> values;                  // Insert VALUES
    std::unique_ptr<FromItem> updateFrom;         // Update: the table or its joins
    std::vector<Assignment> assignments;
    ExprPtr where;
    std::vector<ColumnDef> columnDefs;            // CreateTable, AlterAdd
    std::vector<TableConstraint> constraints;
    QString indexName;
    bool uniqueIndex = false;
    bool primaryIndex = false;
};

// Parses the lexed statement; raises DbError 3131 (statement) or 3075 (expression).
Statement parse(const Lexed &lexed, const QString &sql);

} // namespace platform::db::jetsql
