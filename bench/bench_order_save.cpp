// Saving a stored 50-line order that takes its number at that save, beside an expert's
// program that writes the same rows with a prepared statement per table and kind of
// write (bound and stepped) in the program's own transactions, the old lines deleted
// by one statement. The rows are those the
// program wrote, recorded once with the values they ended with; after one run of each
// side from the same state the written tables of both are compared by a digest. Between
// two runs the number, the series counter and the history go back, on both sides alike
// and outside the time.
#include "bare_engine.h"

#include "common/modMain_state.h"
#include "data/modData.h"
#include "orders/frmObjednavkyAkt.h"
#include "platform/db/dao_internal.h"

#include <QPointer>

#include "ratio_reporter.h"
#include "written_rows.h"
#include <cstdio>

namespace {

constexpr int kLines = 50;
QString g_file;
QPointer<frmObjednavkyAkt> g_editor;
writtenRows::Recorded g_recorded;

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

void unnumberOn(sqlite3 *db)
{
    for (const char *sql : kUnnumber)
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void BM_InTurnsSaveAndNumber(benchmark::State &state)
{
    writtenRows::benchmarkInTurns(state, unnumber, saveAndNumber, "the save or the number failed", g_file, g_recorded.plan,
                                  unnumberOn);
}
BENCHMARK(BM_InTurnsSaveAndNumber)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);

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
    const int rc = writtenRows::runSaveBenchmarks(
        argc, argv, modMain::gDatabase->impl().conn->db, g_file, g_recorded, unnumber, saveAndNumber, unnumberOn,
        "the save or the number failed", "BM_InTurnsSaveAndNumber",
        std::to_string(kLines) + "-line order saved and numbered from its series at that save.", "save and number",
        [](writtenRows::Plan &plan, sqlite3 *db) { writtenRows::deleteAtOnce(plan, db, "F_ObjB", "Inter", 1); });
    g_editor->bChanged = false;
    g_editor->Unload();
    return rc;
}
