// Saving a stored 50-line price-list invoice and issuing its goods from stock (three lots
// of one piece for each item), beside an expert's program that writes the same rows with
// a prepared statement per table and kind of write (bound and stepped) in the program's
// own transactions, the old lines deleted by one statement. The rows are those the program wrote, recorded once (SQLite's update
// and commit hooks) with the values they ended with; after one run of each side from the
// same state the written tables of both are compared by a digest. Between two runs the
// lots get their pieces back and the issue goes, on both sides alike and outside the time.
#include "bare_engine.h"

#include "common/modMain_state.h"
#include "rules/stockKeeping.h"
#include "data/modData.h"
#include "invoices/frmFakturyAktVyf.h"
#include "platform/db/dao_internal.h"
#include "platform/db/jetsql.h"
#include "rules/modStockLedger.h"

#include <QPointer>

#include "ratio_reporter.h"
#include "written_rows.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 50;
QString g_file;
QPointer<frmFakturyAktVyf> g_editor;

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

writtenRows::Recorded g_recorded;

void restockOn(sqlite3 *db)
{
    for (const char *sql : kRestock)
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void BM_InTurnsSaveAndIssue(benchmark::State &state)
{
    writtenRows::benchmarkInTurns(state, restock, saveAndIssue, "the save or the issue failed", g_file, g_recorded.plan,
                                  restockOn);
}
BENCHMARK(BM_InTurnsSaveAndIssue)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(10.0);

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
    const int rc = writtenRows::runSaveBenchmarks(
        argc, argv, modMain::gDatabase->impl().conn->db, g_file, g_recorded, restock, saveAndIssue, restockOn,
        "the save or the issue failed", "BM_InTurnsSaveAndIssue",
        std::to_string(kLines) + "-line price-list invoice saved and issued over 3 lots per item.", "save and issue",
        [](writtenRows::Plan &plan, sqlite3 *db) { writtenRows::deleteAtOnce(plan, db, "F_VyfB", "Inter", 1); });
    g_editor->bChanged = false;
    g_editor->Unload();
    return rc;
}
