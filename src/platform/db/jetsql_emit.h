#pragma once

// Internal: the emitter turns the parsed statement into SQLite SQL with the column
// types known; its result is a template whose parameters name the statement's literals,
// so that it can be kept in the cache and filled with the literals of each call.

#include "jetsql.h"
#include "jetsql_ast.h"

namespace platform::db::jetsql {

enum class ParamMode : unsigned char { Value, ShapedText, ShapedDate };

struct Slot {
    int literal;
    ParamMode mode;
};

struct TemplatePart {
    QString sql;
    std::vector<Slot> bound;
    // The statement with its literal values converted before binding (see
    // RewrittenStatement::Part); empty when no written value is a bare literal.
    QString directSql;
    std::shared_ptr<const std::vector<StoreConversion>> conversions;
    bool writesRows = false;  // set once the template is made
};

struct Template {
    StatementKind kind = StatementKind::Select;
    std::vector<TemplatePart> parts;
    QString targetTable;
    QString targetSchema;
    std::vector<ColumnInfo> resultColumns;
    // The tables the rewrite read, as asked for and as they were; a cached template is
    // reused only while they are the same.
    struct TableUse {
        QString asked;
        QString schema;
        std::vector<ColumnInfo> columns;
        // The template relies on this primary key (it must be the same).
        bool keyRelied = false;
        QStringList primaryKey;
    };
    std::vector<TableUse> tables;
    bool cacheable = true;
};

Template emitStatement(const Statement &st, const Lexed &lexed, const QString &sql, const SchemaLookup &schema);

// Jet type codes passed to the registered functions as hints (0: not known).
inline int typeCode(JetType t) { return int(t); }

} // namespace platform::db::jetsql
