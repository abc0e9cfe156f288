#include "oldversion_fixture.h"

#include "common/modMain.h"
#include "data/dataVersion.h"
#include "data/modData.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

using platform::Variant;
using platform::db::Database;

namespace testsupport {

OldVersionFile::OldVersionFile(const QString &path, const QString &version)
    : OldVersionFile(path, version, modData::VersionMarkers().size())
{
}

OldVersionFile::OldVersionFile(const QString &path, const QString &version, size_t markers) : path_(path)
{
    const std::vector<modData::VersionMarker> &all = modData::VersionMarkers();
    auto leftOut = [&](const QString &table, const QString &column) {
        for (size_t i = markers; i < all.size(); ++i)
            if (table.compare(QLatin1String(all[i].table), Qt::CaseInsensitive) == 0 &&
                (!*all[i].column || column.compare(QLatin1String(all[i].column), Qt::CaseInsensitive) == 0))
                return true;
        return false;
    };
    ws_ = platform::db::Workspace::create();
    db_ = ws_->CreateDatabase(path);
    for (modData::TableDefinition table : modData::tableDefinitions()) {
        if (leftOut(table.name, QString()))
            continue;
        std::erase_if(table.columns, [&](const modData::ColumnDefinition &c) { return leftOut(table.name, c.name); });
        db_->Execute(modData::createTableSql(table), platform::db::dbFailOnError);
    }
    for (const modData::IndexDefinition &index : modData::indexDefinitions()) {
        bool kept = !leftOut(index.table, QString());
        for (const QString &column : index.columns)
            kept = kept && !leftOut(index.table, column);
        if (kept)
            db_->Execute(modData::createIndexSql(index), platform::db::dbFailOnError);
    }
    if (!version.isEmpty())
        insert(QStringLiteral("S_Param"), {{QStringLiteral("Verze"), Variant(version)}});
}

OldVersionFile::~OldVersionFile()
{
    close();
}

OldVersionFile &OldVersionFile::withLegacyTables()
{
    exec(QStringLiteral("CREATE TABLE K_OPodminky (jazyk VarChar(1), popis Memo)"));
    for (int n = 1; n <= 4; ++n)
        exec(QStringLiteral("CREATE TABLE S_Masky%1 (Maska VarChar(50), Popis VarChar(50))").arg(n));
    exec(QStringLiteral("CREATE TABLE F_VyObjA (Inter Integer, Nazev VarChar(60))"));
    exec(QStringLiteral("CREATE TABLE F_VyObjB (Inter Integer, Radek Integer)"));
    exec(QStringLiteral("CREATE TABLE F_Katalog (Ident VarChar(20))"));
    exec(QStringLiteral("CREATE TABLE M_Sklady (Sklad VarChar(4))"));
    return *this;
}

OldVersionFile &OldVersionFile::insert(const QString &table, const Row &row)
{
    QStringList columns;
    QStringList values;
    for (const auto &[column, value] : row) {
        columns << column;
        values << modMain::ToSqlLiteral(value);
    }
    return exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

OldVersionFile &OldVersionFile::exec(const QString &sql)
{
    db_->Execute(sql, platform::db::dbFailOnError);
    return *this;
}

OldVersionFile &OldVersionFile::dropTable(const QString &table)
{
    return exec(QStringLiteral("DROP TABLE ") + table);
}

void OldVersionFile::close()
{
    if (db_ && db_->isOpen())
        db_->Close();
    db_.reset();
    if (ws_)
        ws_->Close();
    ws_.reset();
}

void writeOutside(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << " " << sql.toStdString();
    sqlite3_free(error);
    sqlite3_close(db);
}

namespace {

QString describe(const Variant &v)
{
    if (v.isNull())
        return QStringLiteral("Null");
    return QStringLiteral("%1:%2").arg(v.vbType()).arg(v.toString());
}

} // namespace

Snapshot snapshotOf(Database &db)
{
    Snapshot out;
    for (const platform::db::TableDef &def : db.TableDefs()) {
        std::vector<QString> rows;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + def.name, platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->fieldCount(); ++i)
                values << rs->Fields(i).Name() + QLatin1Char('=') + describe(rs->Fields(i).Value());
            rows.push_back(values.join(QStringLiteral(" | ")));
        }
        std::sort(rows.begin(), rows.end());
        out[def.name.toLower()] = rows;
    }
    return out;
}

Snapshot snapshotOf(const QString &path)
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->OpenDatabase(path);
    Snapshot out = snapshotOf(*db);
    db->Close();
    ws->Close();
    return out;
}

std::map<QString, QStringList> schemaOf(Database &db)
{
    std::map<QString, QStringList> out;
    for (const platform::db::TableDef &def : db.TableDefs()) {
        QStringList columns;
        for (const platform::db::FieldDef &field : def.fields)
            columns << field.name + QLatin1Char(' ') + field.declared;
        out[def.name.toLower()] = columns;
    }
    return out;
}

} // namespace testsupport
