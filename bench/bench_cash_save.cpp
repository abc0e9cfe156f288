// Saving a new cash receipt through its editor (the internal number from the counter,
// the document and its history line in one transaction), beside an expert's program
// that writes the same rows with a prepared statement per table and kind of write
// (bound and stepped) in the program's own transaction. The rows are those the program
// wrote, recorded once with the values they ended with; after one run of each side from
// the same state the written tables of both are compared by a digest. Between two runs
// the document, its history and the counter go back, on both sides alike and outside
// the time.
#include "bare_engine.h"

#include "cashbank/frmPrijDokladAkt.h"
#include "common/modMain_state.h"
#include "platform/db/dao_internal.h"

#include <QPointer>

#include "ratio_reporter.h"
#include "written_rows.h"
#include <cstdio>

namespace {

QString g_file;
QPointer<frmPrijDokladAkt> g_editor;
writtenRows::Recorded g_recorded;

const char *const kUnsave[] = {
    "DELETE FROM F_PrijDoklad",
    "UPDATE S_Param SET Inter = 1000",
    "DELETE FROM S_Aktualizace",
};

void unsaveOn(sqlite3 *db)
{
    for (const char *sql : kUnsave)
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void unsave()
{
    for (const char *sql : kUnsave)
        modMain::gDatabase->Execute(QString::fromLatin1(sql), platform::db::dbFailOnError);
    g_editor->nInter = 0;
    g_editor->setFunkce(frmPrijDokladAkt::New);
    g_editor->bChanged = true;
}

void makeFile()
{
    NewDataFile f(g_file);
    const auto exec = [&](const QString &sql) { f.db->Execute(sql, platform::db::dbFailOnError); };
    exec(QStringLiteral("insert into S_Param (Inter, PrijDoklad, VydDoklad) values (1000, 1, 1)"));
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', 1, '21', '2026')"));
    exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota) values ('mena', 1, 'Kč')"));
}

bool save() { return g_editor->SaveDocument() && g_editor->nInter == 1000; }

void BM_InTurnsSaveNewReceipt(benchmark::State &state)
{
    writtenRows::benchmarkInTurns(state, unsave, save, "the save failed", g_file, g_recorded.plan, unsaveOn);
}
BENCHMARK(BM_InTurnsSaveNewReceipt)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);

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
    modMain::gHomeCurrency = QStringLiteral("Kč");
    modMain::gVatPayer = true;
    g_editor = new frmPrijDokladAkt;
    g_editor->setSmer(QStringLiteral("P"));
    g_editor->setFunkce(frmPrijDokladAkt::New);
    g_editor->Load();
    frmPrijDokladAkt &f = *g_editor;
    f.txtDoklad.setText(QStringLiteral("15"));
    f.txtDatum.setText(QStringLiteral("15.12.2026"));
    f.txtUcel.setText(QStringLiteral("Tržba za zboží"));
    f.txtCastka.setText(QStringLiteral("1210,00"));
    f.txtZD.setText(QStringLiteral("1000,00"));
    f.txtDan.setText(QStringLiteral("210,00"));
    f.txtIc.setText(QStringLiteral("12345678"));
    f.txtDic.setText(QStringLiteral("CZ12345678"));
    f.txtNazev.setText(QStringLiteral("Odběratel s.r.o."));
    f.txtJmeno.setText(QStringLiteral("Jan Novák"));
    f.txtUlice.setText(QStringLiteral("Dlouhá 12"));
    f.txtMesto.setText(QStringLiteral("Praha"));
    f.txtPsc.setText(QStringLiteral("11000"));
    const int rc = writtenRows::runSaveBenchmarks(
        argc, argv, modMain::gDatabase->impl().conn->db, g_file, g_recorded, unsave, save, unsaveOn,
        "the save failed", "BM_InTurnsSaveNewReceipt",
        "A new cash receipt saved through its editor.", "save");
    g_editor->bChanged = false;
    g_editor->Unload();
    return rc;
}
