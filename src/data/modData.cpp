#include "data/modData.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/vberror.h"

using platform::VbError;
using platform::db::Database;
using platform::db::DbError;
using platform::db::FieldDef;
using platform::db::JetType;
using platform::db::TableDef;

namespace modData {

namespace {

std::function<void(Database &, const QString &)> &copyAsideHook()
{
    static std::function<void(Database &, const QString &)> hook;
    return hook;
}

const QString kOldSuffix = QStringLiteral("_old");

// The row check of the conversion: the same error whichever way the rows were moved.
[[noreturn]] void raiseRowCountMismatch()
{
    throw VbError(10000, modMain::TranslateText(QStringLiteral("Nesouhlasí počet přesunutých záznamů. Převod bude ukončen.")),
                  modMain::gAppTitle);
}

long rowCount(Database &db, const QString &table)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS Pocet FROM ") + table,
                               platform::db::dbOpenSnapshot);
    return long(rs->Fields(0).Value().toInt64());
}

TableDef findTableDef(const std::vector<TableDef> &defs, const QString &name)
{
    for (const TableDef &def : defs)
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            return def;
    // as opening "SELECT * FROM" a missing table does
    throw DbError(platform::db::jeterr::MissingInputTable, name);
}

// How the copy treats a column, by the field type the engine reports. Byte and Memo
// fall into "other" with every type that is none of the four.
enum class Kind { Numeric, Text, Date, Boolean, Other };

Kind kindOf(JetType type)
{
    switch (int(type)) {
    case 3: case 4: case 5: case 6: case 7: case 9: case 11: case 16: case 19: case 20: case 21:
        return Kind::Numeric;
    case 10: case 18:
        return Kind::Text;
    case 8:
        return Kind::Date;
    case 1:
        return Kind::Boolean;
    default:
        return Kind::Other;
    }
}

const FieldDef *findField(const TableDef &def, const QString &name)
{
    for (const FieldDef &field : def.fields)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

// The select expression that fills the new column from the old table.
QString selectExpression(const FieldDef &newField, const FieldDef *oldField)
{
    const Kind kind = kindOf(newField.type);
    const QString &f = newField.name;
    if (!oldField) {
        switch (kind) {
        case Kind::Numeric: return QStringLiteral("0");
        case Kind::Date: return QStringLiteral("null");
        case Kind::Boolean: return QStringLiteral("false");
        default: return QStringLiteral("' '");
        }
    }
    const Kind oldKind = kindOf(oldField->type);
    if (kind == Kind::Numeric && oldKind == Kind::Text)
        return QStringLiteral("val(%1)").arg(f);
    if (kind == Kind::Text && oldKind == Kind::Numeric)
        return QStringLiteral(" IIF(%1=0, '', trim(str(%1)))").arg(f);
    return f;
}

// Moves T's columns and rows into T_old and drops T, or leaves T as it was.
void setAside(Database &db, const QString &table)
{
    if (!db.tableExists(table))
        return;  // a new file, or a table that a later version introduced
    const QString old = table + kOldSuffix;
    if (!db.tableExists(old)) {
        const long rows = rowCount(db, table);
        db.Execute(QStringLiteral("SELECT * INTO %1 FROM %2").arg(old, table), platform::db::dbFailOnError);
        if (copyAsideHook())
            copyAsideHook()(db, table);
        if (rowCount(db, old) != rows)
            raiseRowCountMismatch();
    }
    // Otherwise an interrupted earlier upgrade left T_old, and its rows are the ones
    // that the copy back takes.
    db.Execute(QStringLiteral("DROP TABLE ") + table, platform::db::dbFailOnError);
}

} // namespace

void CreateNewStructures(Database &db)
{
    platform::db::Workspace &ws = db.workspace();
    ws.BeginTrans();
    try {
        for (const QString &table : TableList())
            setAside(db, table);
        for (const TableDefinition &table : tableDefinitions()) {
            db.Execute(createTableSql(table), platform::db::dbFailOnError);
            for (const IndexDefinition &index : indexDefinitions())
                if (index.table == table.name)
                    db.Execute(createIndexSql(index), platform::db::dbFailOnError);
        }
        ws.CommitTrans();
    } catch (...) {
        try {
            ws.Rollback();
        } catch (...) {
            // the first failure is the one to report
        }
        throw;
    }
}

void CreateNewStructures()
{
    CreateNewStructures(*modMain::gDatabase);
}

void CopyTableFromOld(const QString &table)
{
    CopyTableFromOld(*modMain::gDatabase, table);
}

void CopyTableFromOld(Database &db, const QString &table)
{
    const QString name = table.trimmed();
    const QString old = name + kOldSuffix;
    if (db.tableExists(old)) {
        const std::vector<TableDef> defs = db.TableDefs();
        const TableDef newDef = findTableDef(defs, name);
        const TableDef oldDef = findTableDef(defs, old);
        QStringList columns;
        QStringList values;
        for (const FieldDef &field : newDef.fields) {
            columns << field.name;
            values << selectExpression(field, findField(oldDef, field.name));
        }
        const long oldRows = rowCount(db, old);
        // Without fail-on-error: rows that the new structure refuses are left out,
        // and the count below catches them.
        db.Execute(QStringLiteral("INSERT INTO %1(%2) SELECT %3 FROM %4")
                       .arg(name, columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')), old));
        if (oldRows > 0 && rowCount(db, name) != oldRows)
            raiseRowCountMismatch();
        db.Execute(QStringLiteral("DROP TABLE ") + old);
    }
    // Every text column accepts the empty text in SQLite; only the Nulls need filling.
    setNullTextsToEmpty(db, name);
}

void setNullTextsToEmpty(Database &db, const QString &table)
{
    const std::vector<TableDef> defs = db.TableDefs();
    const TableDef def = findTableDef(defs, table);
    for (const FieldDef &field : def.fields)
        if (kindOf(field.type) == Kind::Text)
            db.Execute(QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 Is Null").arg(def.name, field.name));
}

namespace testing {
void setCopyAsideHook(std::function<void(Database &db, const QString &table)> hook)
{
    copyAsideHook() = std::move(hook);
}
} // namespace testing

} // namespace modData
