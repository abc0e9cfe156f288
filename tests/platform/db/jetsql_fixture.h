#pragma once

// A raw SQLite connection with the Jet functions, a schema read from PRAGMA table_info,
// and statements run through the rewrite.

#include "platform/db/jetsql.h"

#include <sqlite3.h>

#include <QStringList>
#include <map>
#include <memory>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace jetsqltest {

class PragmaSchema : public platform::db::SchemaLookup {
public:
    void setDb(sqlite3 *db, const QString &schema = QStringLiteral("main")) { db_ = db; schema_ = schema; }
    const platform::db::TableInfo *findTable(const QString &name, const QString &schema = {}) const override;
    QString defaultSchema() const override { return schema_; }

private:
    sqlite3 *db_ = nullptr;
    QString schema_;
    mutable std::vector<std::unique_ptr<platform::db::TableInfo>> tables_;
};

class JetDb {
public:
    JetDb();
    ~JetDb();
    JetDb(const JetDb &) = delete;
    JetDb &operator=(const JetDb &) = delete;

    // Runs a Jet statement; for a SELECT the rows, each value as text ("NULL" for Null,
    // numbers as SQLite writes them).
    std::vector<QStringList> run(const QString &jetSql);
    // The single value of a one-row, one-column SELECT.
    QString value(const QString &jetSql);
    // The Jet error number a statement raises (0: none).
    int error(const QString &jetSql);
    // Raw SQLite, bypassing the rewrite.
    std::vector<QStringList> raw(const QString &sql);

    sqlite3 *db = nullptr;
    PragmaSchema schema;
    platform::db::RewrittenStatement last;
};

} // namespace jetsqltest
