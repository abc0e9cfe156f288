#pragma once

// The schema of the data file (the main data file and the archive file share it) and
// the table services of its upgrade: the table list, the re-creation of every table
// beside a "_old" copy of its rows, and the copy of those rows back.

#include "platform/db/dao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace modData {

// One column as the table definition declares it: the Jet type word with its size and
// flag, e.g. "VarChar(20)", "Integer NOT NULL", "varchar (40)", "Memo".
struct ColumnDefinition {
    QString name;
    QString type;
};

struct TableDefinition {
    QString name;
    std::vector<ColumnDefinition> columns;  // in the order of the definition
    QString keyName;                        // the primary-key constraint; empty without a key
    QStringList keyColumns;
};

struct IndexDefinition {
    QString name;
    QString table;
    QStringList columns;
    QString where{};  // a partial index: the rows it holds; empty for all
};

// The 65 table names of the schema, in the order in which the upgrade sets the tables
// aside and copies them back.
QStringList TableList();

// Every table of the schema, in the order of its creation.
const std::vector<TableDefinition> &tableDefinitions();
// The definition of that table (without regard to case), or nullptr.
const TableDefinition *tableDefinition(const QString &name);
// The indexes of the schema (non-unique): S_Aktualizace.Inter, the stock documents by
// kind and number, and the stock lots that hold stock. SQLite keeps tables and indexes
// in one name space, so an index cannot carry its table's name.
const std::vector<IndexDefinition> &indexDefinitions();

// The Jet DDL that creates the table or the index.
QString createTableSql(const TableDefinition &table);
QString createIndexSql(const IndexDefinition &index);

// Sets every listed table T aside as T_old (its columns and rows, without key or
// index) and creates the whole schema afresh, empty. A table is dropped only once its
// rows are safe in T_old: a T_old left by an interrupted earlier upgrade already holds
// them; otherwise the copy must succeed and hold every row. Any failure rolls the whole
// operation back, so the file stays as it was, and reaches the caller.
void CreateNewStructures(platform::db::Database &db);
void CreateNewStructures();  // on modMain::gDatabase

// Moves the rows of T_old into the new, empty table T, converting columns that changed
// between a number and a text, and drops T_old; a row that does not arrive raises 10000
// and keeps T_old. Without a T_old only the text columns are prepared. Afterwards every
// text column of T holds the empty text where it held Null. This is the copy step of
// the data-file conversion.
void CopyTableFromOld(platform::db::Database &db, const QString &table);
void CopyTableFromOld(const QString &table);  // on modMain::gDatabase

// Sets every VarChar / Char column of the table to the empty text where it is Null.
void setNullTextsToEmpty(platform::db::Database &db, const QString &table);

namespace testing {
// Called by CreateNewStructures after a table's copy into T_old and before the table is
// dropped; a test may throw from it, or change T_old, to stand for a failed copy.
void setCopyAsideHook(std::function<void(platform::db::Database &db, const QString &table)> hook);
} // namespace testing

} // namespace modData
