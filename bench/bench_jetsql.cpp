// The rewrite's cost per statement for the program's typical statements: an INSERT of
// 20 values and a SELECT with a WHERE of five conditions, repeated with other values
// (the cache by statement shape), beside the cost of preparing the result in SQLite.

#include "platform/db/jetsql.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace platform;
using namespace platform::db;

namespace {

class FixedSchema : public SchemaLookup {
public:
    FixedSchema()
    {
        t_.schema = QStringLiteral("main");
        t_.name = QStringLiteral("F_VyfB");
        const char *types[] = {"Long INT", "VarChar(20)", "VarChar(50)", "Currency REAL", "Datetime REAL"};
        for (int i = 0; i < 20; ++i) {
            ColumnInfo c = parseDeclaredType(QString::fromLatin1(types[i % 5]));
            c.name = QStringLiteral("Col%1").arg(i);
            t_.columns.push_back(c);
        }
    }
    const TableInfo *findTable(const QString &name, const QString &) const override
    {
        return name.compare(t_.name, Qt::CaseInsensitive) == 0 ? &t_ : nullptr;
    }
    QString defaultSchema() const override { return QStringLiteral("main"); }

private:
    TableInfo t_;
};

QString insertSql(int n)
{
    QString sql = QStringLiteral("INSERT INTO F_VyfB (");
    for (int i = 0; i < 20; ++i)
        sql += QStringLiteral("%1Col%2").arg(i ? "," : "").arg(i);
    sql += QStringLiteral(") VALUES (");
    for (int i = 0; i < 20; ++i) {
        if (i)
            sql += QLatin1Char(',');
        switch (i % 5) {
        case 0: sql += QString::number(n + i); break;
        case 1: sql += QStringLiteral("'F%1'").arg(n); break;
        case 2: sql += QStringLiteral("'Položka %1 s textem'").arg(i); break;
        case 3: sql += QStringLiteral("%1.25").arg(n % 1000); break;
        default: sql += QStringLiteral("#3/%1/2024#").arg(1 + n % 28); break;
        }
    }
    return sql + QLatin1Char(')');
}

QString selectSql(int n)
{
    return QStringLiteral("select * from f_vyfb where col0=%1 and col1='F%1' and col3>%2 and col4<=#3/%3/2024# "
                          "and col2 like 'Pol*' order by col1")
        .arg(n).arg(n % 1000).arg(1 + n % 28);
}

template <QString (*Make)(int)>
void BM_Rewrite(benchmark::State &state)
{
    FixedSchema schema;
    std::vector<QString> statements;
    for (int i = 0; i < 256; ++i)
        statements.push_back(Make(i));
    rewriteJetSql(statements[0], schema);  // the shape is cached
    size_t i = 0;
    for (auto _ : state) {
        RewrittenStatement r = rewriteJetSql(statements[i++ & 255], schema);
        benchmark::DoNotOptimize(r);
    }
}

// Each statement a new shape (the column names bracketed by the bits of its number):
// the full tokenize, parse and emit.
QString newShape(QString sql, int n)
{
    for (int bit = 0; bit < 20; ++bit)
        if (n & (1 << bit))
            sql.replace(QStringLiteral("Col%1,").arg(bit), QStringLiteral("[Col%1],").arg(bit), Qt::CaseInsensitive)
                .replace(QStringLiteral("col%1=").arg(bit), QStringLiteral("[col%1]=").arg(bit));
    return sql;
}

constexpr int kShapes = 20000;

template <QString (*Make)(int)>
void BM_RewriteUncached(benchmark::State &state)
{
    FixedSchema schema;
    std::vector<QString> statements;
    for (int i = 0; i < kShapes; ++i)
        statements.push_back(newShape(Make(i), i) + QStringLiteral(" ").repeated(i / 1024));
    size_t i = 0;
    for (auto _ : state) {
        RewrittenStatement r = rewriteJetSql(statements[i++], schema);
        benchmark::DoNotOptimize(r);
    }
}

// The bare SQLite prepare of the rewritten statement, for scale.
template <QString (*Make)(int)>
void BM_SqlitePrepare(benchmark::State &state)
{
    FixedSchema schema;
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    registerJetFunctions(db);
    QString ddl = QStringLiteral("CREATE TABLE F_VyfB (");
    for (int i = 0; i < 20; ++i)
        ddl += QStringLiteral("%1\"Col%2\" %3").arg(i ? "," : "").arg(i).arg(schema.findTable("F_VyfB", {})->columns[size_t(i)].declared);
    ddl += QLatin1Char(')');
    sqlite3_exec(db, ddl.toUtf8().constData(), nullptr, nullptr, nullptr);
    const QByteArray sql = rewriteJetSql(Make(1), schema).parts[0].sql.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

BENCHMARK(BM_Rewrite<insertSql>)->Name("Rewrite/Insert20Values/cached");
BENCHMARK(BM_Rewrite<selectSql>)->Name("Rewrite/Select5Conditions/cached");
BENCHMARK(BM_RewriteUncached<insertSql>)->Name("Rewrite/Insert20Values/newShape")->Iterations(kShapes);
BENCHMARK(BM_SqlitePrepare<insertSql>)->Name("SqlitePrepare/Insert20Values");
BENCHMARK(BM_SqlitePrepare<selectSql>)->Name("SqlitePrepare/Select5Conditions");

} // namespace

BENCHMARK_MAIN();
