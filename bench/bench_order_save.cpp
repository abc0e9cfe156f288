// Saving a stored 50-line order that takes its number at that save, beside the very
// statements the program sent to SQLite for that work, recorded once and run again
// through sqlite3 directly, in the same transaction and with every row read. Between
// two runs the number, the series counter and the history go back, on both sides alike
// and outside the time.
#include "bare_engine.h"

#include "common/modMain_state.h"
#include "data/modData.h"
#include "orders/frmObjednavkyAkt.h"
#include "platform/db/dao_internal.h"
#include "platform/db/jetsql.h"

#include <QPointer>

#include "ratio_reporter.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 50;
QString g_file;
QPointer<frmObjednavkyAkt> g_editor;
std::vector<std::string> g_statements;

const char *const kUnnumber[] = {
    "UPDATE F_ObjA SET Obj = ''",
    "UPDATE S_ObjRady SET Cislo = 1",
    "DELETE FROM S_Aktualizace",
};

void unnumber()
{
    for (const char *sql : kUnnumber)
        modMain::gDatabase->Execute(QString::fromLatin1(sql), platform::db::dbFailOnError);
    g_editor->txtObj.setText(QString());
    g_editor->txtObj.setTag(QStringLiteral("Save"));
}

void makeFile()
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->CreateDatabase(g_file);
    modData::CreateNewStructures(*db);
    db->Close();
    ws->Close();
    ProgramSession s(g_file);
    const auto exec = [](const QString &sql) { modMain::gDatabase->Execute(sql, platform::db::dbFailOnError); };
    exec(QStringLiteral("insert into S_Param (Inter, CislovatObj, ObjOcislujeSave) values (1000, True, True)"));
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', 1, '21', '2024')"));
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota) values ('mena', 1, 'Kč')"));
    exec(QStringLiteral("insert into S_ObjRady (NazevRady, Prefix, Cislo, Skupina, Tridit, Zakaz) values "
                        "('Nákup', 'OB', 1, 'Vlastní', 1, 'A')"));
    exec(QStringLiteral("insert into S_SkupinyRad (Typ, Skupina, JednotnyPrefix, JednotneCislo) values ('O', 'Vlastní', '', 0)"));
    exec(QStringLiteral("insert into F_ObjA (Inter, Strana, Rok, Dph, Mena, ObjRada, Obj, Nazev) values "
                        "(1, 1, %1, True, 'Kč', 'Nákup', '', 'Dodavatel')")
             .arg(QDate::currentDate().year()));
    for (int i = 1; i <= kLines; ++i)
        exec(QStringLiteral("insert into F_ObjB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc) "
                            "values (1, %1, 'I%1', 'Zboží %1', 3, 'ks', 20, 24.2, 20, 21, 12.6, 60)")
                 .arg(i));
}

bool saveAndNumber()
{
    frmObjednavkyAkt &f = *g_editor;
    f.bChanged = true;
    f.SaveOrder();
    return f.bSaved && f.txtObj.Text() == QLatin1String("OB1");
}

int record(unsigned type, void *, void *p, void *x)
{
    if (type != SQLITE_TRACE_STMT)
        return 0;
    const char *text = static_cast<const char *>(x);
    if (text && std::strncmp(text, "--", 2) == 0)  // a trigger's inner statement
        return 0;
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
    g_statements.emplace_back(expanded ? expanded : text);
    sqlite3_free(expanded);
    return 0;
}

void BM_SaveAndNumber(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        unnumber();
        state.ResumeTiming();
        if (!saveAndNumber()) {
            state.SkipWithError("the save or the number failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveAndNumber)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareStatements(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open(g_file.toUtf8().constData(), &db);
    platform::db::registerJetFunctions(db);
    sqlite3_busy_timeout(db, 4000);
    for (auto _ : state) {
        state.PauseTiming();
        for (const char *sql : kUnnumber)
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        for (const std::string &sql : g_statements)
            if (readEveryRow(db, sql.c_str()) < 0) {
                state.SkipWithError(("SQLite refused: " + sql).c_str());
                break;
            }
    }
    sqlite3_close(db);
}
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    makeFile();
    ProgramSession session(g_file);
    modMain::gUserLogin = QStringLiteral("admin");
    modMain::gStation = QStringLiteral("BENCH");
    modMain::gTempSuffix = QStringLiteral("admin");
    modMain::gSeriesNumberingOrders = true;
    modMain::gHomeCurrency = QStringLiteral("Kč");
    g_editor = new frmObjednavkyAkt;
    g_editor->setFunkce(orderRecord::Update);
    g_editor->setStrana(orderRecord::Order);
    g_editor->Aktualizace(1);
    g_editor->Load();
    g_editor->bIsLoaded = true;
    // The second run recorded (the first makes the working table that later saves drop
    // and make anew): what the program asked of SQLite for the save and the number.
    sqlite3 *conn = modMain::gDatabase->impl().conn->db;
    unnumber();
    if (!saveAndNumber())
        return 1;
    unnumber();
    sqlite3_trace_v2(conn, SQLITE_TRACE_STMT, record, nullptr);
    const bool ok = saveAndNumber();
    sqlite3_trace_v2(conn, 0, nullptr, nullptr);
    if (!ok) {
        std::fprintf(stderr, "the save or the number failed\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double program = reporter.time("BM_SaveAndNumber");
    const double bare = reporter.time("BM_BareStatements");
    std::printf("\n%d-line order saved and numbered from its series at that save; both sides run the same %zu "
                "statements in the same transaction:\n",
                kLines, g_statements.size());
    if (bare > 0)
        std::printf("  save and number: %.1f ms, %.2f x the bare statements (%.1f ms), aim 2 x; processor time %.2f x\n",
                    program, program / bare, bare, reporter.cpuTime("BM_SaveAndNumber") / reporter.cpuTime("BM_BareStatements"));
    g_editor->bChanged = false;
    g_editor->Unload();
    return 0;
}
