// Saving a stored 50-line price-list invoice and issuing its goods from stock (three lots
// of one piece for each item), beside the very statements the program sent to SQLite for
// that work, recorded once and run again through sqlite3 directly, in the same
// transactions and with every row read. Between two runs the lots get their pieces back
// and the issue goes, on both sides alike and outside the time.
#include "bare_engine.h"

#include "common/modMain_state.h"
#include "common/stockKeeping.h"
#include "data/modData.h"
#include "invoices/frmFakturyAktVyf.h"
#include "platform/db/dao_internal.h"
#include "platform/db/jetsql.h"
#include "warehouse/modStockLedger.h"

#include <QPointer>

#include "ratio_reporter.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 50;
QString g_file;
QPointer<frmFakturyAktVyf> g_editor;
std::vector<std::string> g_statements;

const char *const kRestock[] = {
    "UPDATE M_SkladB SET VydejMJ = 0, ZasobaMJ = PrijemMJ, VydejKC = 0, ZasobaKC = PrijemKC",
    "UPDATE M_SkladA SET VydejMJ = 0, ZasobaMJ = PrijemMJ, VydejKC = 0, ZasobaKC = PrijemKC, ZbyvaVydatMJ = 0",
    "DELETE FROM M_PohybC",
    "DELETE FROM M_PohybB WHERE Inter IN (SELECT Inter FROM M_PohybA WHERE PV = 'V')",
    "DELETE FROM M_PohybA WHERE PV = 'V'",
    "DELETE FROM S_Aktualizace",
};

void restock()
{
    for (const char *sql : kRestock)
        modMain::gDatabase->Execute(QString::fromLatin1(sql), platform::db::dbFailOnError);
}

QString item(int i) { return QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')); }

void makeFile()
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->CreateDatabase(g_file);
    modData::CreateNewStructures(*db);
    db->Close();
    ws->Close();
    ProgramSession s(g_file);
    const auto exec = [](const QString &sql) { modMain::gDatabase->Execute(sql, platform::db::dbFailOnError); };
    exec(QStringLiteral("insert into S_Param (Inter, CenikDPH, EvidenceSkladu, PrijDoklad, VydDoklad) values (1000, False, True, 1, 1)"));
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', 1, '21', '2024')"));
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota) values ('mena', 1, 'Kč')"));
    exec(QStringLiteral("insert into F_VyfA (Inter, Rok, Smer, TypFa, DruhFa, Dph, Mena, Faktura) values "
                        "(1, 2026, 'V', 'K', 'F', True, 'Kč', 'FV1')"));
    for (int i = 1; i <= kLines; ++i) {
        exec(QStringLiteral("insert into M_Cenik (Ident, Nazev, mj, CenaS, CenaN) values ('%1', 'Zboží %1', 'ks', 20, 6)").arg(item(i)));
        exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc) "
                            "values (1, %1, '%2', 'Zboží %2', 3, 'ks', 20, 24.2, 20, 21, 12.6, 60)")
                 .arg(i)
                 .arg(item(i)));
        for (double price : {5.0, 6.0, 7.0})
            if (!modStockLedger::postReceipt({QDate(2026, 1, 1), {}, {}, {}}, {{item(i), 1, price, std::nullopt, QStringLiteral("ks")}})
                     .ok())
                std::exit(1);
    }
}

bool saveAndIssue()
{
    frmFakturyAktVyf &f = *g_editor;
    f.bChanged = true;
    f.SaveInvoice();
    return f.bSaved && f.PostStockIssue();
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

void BM_SaveAndIssue(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        restock();
        state.ResumeTiming();
        if (!saveAndIssue()) {
            state.SkipWithError("the save or the issue failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveAndIssue)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareStatements(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open(g_file.toUtf8().constData(), &db);
    platform::db::registerJetFunctions(db);
    sqlite3_busy_timeout(db, 4000);
    for (auto _ : state) {
        state.PauseTiming();
        for (const char *sql : kRestock)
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
    modMain::gPriceFormat = QStringLiteral("#0.00");
    modMain::gDefaultVatRate = 21;
    modMain::gUserLogin = QStringLiteral("admin");
    modMain::gStation = QStringLiteral("BENCH");
    modMain::gTempSuffix = QStringLiteral("admin");
    modMain::gStockKeeping = true;
    g_editor = new frmFakturyAktVyf;
    g_editor->setFunkce(invoiceRecord::Update);
    g_editor->setSmer(QStringLiteral("V"));
    g_editor->Aktualizace(1);
    g_editor->Load();
    // The second run recorded (the first makes the working table that later saves drop
    // and make anew): what the program asked of SQLite for the save and the issue.
    sqlite3 *conn = modMain::gDatabase->impl().conn->db;
    restock();
    if (!saveAndIssue())
        return 1;
    restock();
    sqlite3_trace_v2(conn, SQLITE_TRACE_STMT, record, nullptr);
    const bool ok = saveAndIssue();
    sqlite3_trace_v2(conn, 0, nullptr, nullptr);
    if (!ok) {
        std::fprintf(stderr, "the save or the issue failed\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double program = reporter.time("BM_SaveAndIssue");
    const double bare = reporter.time("BM_BareStatements");
    std::printf("\n%d-line price-list invoice saved and issued over 3 lots per item; both sides run the same %zu "
                "statements in the same transactions:\n",
                kLines, g_statements.size());
    if (bare > 0)
        std::printf("  save and issue: %.1f ms, %.2f x the bare statements (%.1f ms), aim 2 x; processor time %.2f x\n", program,
                    program / bare, bare, reporter.cpuTime("BM_SaveAndIssue") / reporter.cpuTime("BM_BareStatements"));
    g_editor->bChanged = false;
    g_editor->Unload();
    return 0;
}
