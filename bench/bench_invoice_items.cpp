// The invoice editor's item grid on a 200-line invoice: one committed cell (the line,
// its summary and the totals over all lines) beside invoiceCalc alone doing the same
// work over the same row texts (one line, the line summary, the totals of the 200
// rows), and a type change whose new price pattern recomputes all 200 lines. The order
// editor's grid, on the same core, the same way on a 200-line order, with the services
// layout that recomputes all its lines. Prints the ratios and the times at the end, and
// whether a committed discount leaves the window's line as invoiceCalc makes it.
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/stockKeeping.h"
#include "common/modRegistry.h"
#include "data/modData.h"
#include "invoices/frmFakturyAktVyf.h"
#include "rules/invoiceCalc.h"
#include "orders/frmObjednavkyAkt.h"
#include "platform/db/dao.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "ratio_reporter.h"
#include <cstdio>

using namespace platform::forms;
using namespace invoiceCalc;

namespace {

constexpr int kLines = 200;
QPointer<frmFakturyAktVyf> g_editor;
QPointer<frmObjednavkyAkt> g_order;

void makeInvoice(platform::db::Database &db)
{
    db.Execute(QStringLiteral("insert into S_Param (Inter, CenikDPH) values (1, False)"));
    db.Execute(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota) values ('mena', 1, 'Kč')"));
    db.Execute(QStringLiteral("insert into F_VyfA (Inter, Rok, Smer, TypFa, DruhFa, Dph, Mena, Sleva) values "
                              "(1, 2026, 'V', 'S', 'F', True, 'Kč', 10)"));
    db.workspace().BeginTrans();
    for (int i = 1; i <= kLines; ++i)
        db.Execute(QStringLiteral("insert into F_VyfB (Inter, Radek, Pozn, Mnozstvi, KcMJ, KcMJDan, ProcSleva, KcSleva, "
                                  "ProcDane, KcDan, Kc) values (1, %1, 'Položka %1', 7, 9.99, 12.09, 10, 8.99, 21, 13.22, 62.93)")
                       .arg(i));
    db.workspace().CommitTrans();
}

void makeOrder(platform::db::Database &db)
{
    db.Execute(QStringLiteral("insert into F_ObjA (Inter, Rok, Strana, TypObj, Dph, Mena, Sleva) values "
                              "(2, 2026, 0, 'Z', True, 'Kč', 10)"));
    db.workspace().BeginTrans();
    for (int i = 1; i <= kLines; ++i)
        db.Execute(QStringLiteral("insert into F_ObjB (Inter, Radek, Pozn, Mnozstvi, KcMJ, KcMJDan, ProcSleva, KcSleva, "
                                  "ProcDane, KcDan, Kc) values (2, %1, 'Položka %1', 7, 9.99, 12.09, 10, 8.99, 21, 13.22, 62.93)")
                       .arg(i));
    db.workspace().CommitTrans();
}

template <class Window>
Row rowOf(Window &f, int r)
{
    Row row;
    for (int c = 0; c < kCols; ++c)
        row[size_t(c)] = f.flg.TextMatrix(r, c);
    return row;
}

// The price pattern the window's lines are computed with.
QString priceFormatOf(const frmFakturyAktVyf &f) { return f.cPriceFormat; }
QString priceFormatOf(const frmObjednavkyAkt &) { return modMain::gPriceFormat; }

// One discount typed into row 100 and committed, alternating 5 and 10, in turns with the
// same work by invoiceCalc alone over the window's row texts, with its price pattern:
// one line recomputed, its summary, the totals of all lines.
template <class Window>
void commitInTurns(benchmark::State &state, Window &f, TextBox &editor)
{
    std::vector<Row> rows;
    for (int r = 1; r < f.flg.Rows(); ++r)
        rows.push_back(rowOf(f, r));
    LineSettings s;
    s.discounts = true;
    s.priceFormat = priceFormatOf(f);
    int commits = 0, recalcs = 0;
    runSidesInTurns(state, {{}, [&] {
                                f.flg.setRow(100);
                                f.flg.setCol(ColSleva);
                                f.Edit(f.flg, editor, vbKeySpace);
                                if (!editor.Visible())
                                    return false;
                                editor.setText(++commits % 2 ? QStringLiteral("5") : QStringLiteral("10"));
                                f.CommitCellEdit();
                                return true;
                            }},
                    {{}, [&] {
                         rows[99][ColSleva] = ++recalcs % 2 ? QStringLiteral("5,00") : QStringLiteral("10,00");
                         RecalcLine(rows[99], s);
                         benchmark::DoNotOptimize(SummaryOf(rows[99], true));
                         std::vector<const Row *> shown;
                         for (const Row &r : rows)
                             shown.push_back(&r);
                         benchmark::DoNotOptimize(SumTotals(shown, true, QStringLiteral("1")));
                         return true;
                     }},
                    "the discount cell did not open");
}

// A discount of 5 committed in the window's row 100, beside invoiceCalc recomputing the
// row as it stood with the same discount and the settings of calcAlone: the same texts?
template <class Window>
bool sameLine(Window &f, TextBox &editor)
{
    Row expected = rowOf(f, 100);
    expected[ColSleva] = QStringLiteral("5,00");
    LineSettings s;
    s.discounts = true;
    s.priceFormat = priceFormatOf(f);
    RecalcLine(expected, s);
    f.flg.setRow(100);
    f.flg.setCol(ColSleva);
    f.Edit(f.flg, editor, vbKeySpace);
    editor.setText(QStringLiteral("5"));
    f.CommitCellEdit();
    const Row got = rowOf(f, 100);
    if (got == expected)
        return true;
    for (int c = 0; c < kCols; ++c)
        if (got[size_t(c)] != expected[size_t(c)])
            std::printf("    column %d: the window %s, invoiceCalc %s\n", c, qPrintable(got[size_t(c)]),
                        qPrintable(expected[size_t(c)]));
    return false;
}

void BM_InTurnsCellCommit(benchmark::State &state) { commitInTurns(state, *g_editor, g_editor->txtEdit); }
BENCHMARK(BM_InTurnsCellCommit)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

void BM_TypeChangeRecomputesAllLines(benchmark::State &state)
{
    frmFakturyAktVyf &f = *g_editor;
    // Services keep "#0.00", goods the price-list pattern: every change re-formats and
    // recomputes the 200 lines.
    int n = 0;
    for (auto _ : state) {
        f.txtTypFa.setListIndex(++n % 2 ? 0 : 1);
    }
}
BENCHMARK(BM_TypeChangeRecomputesAllLines)->Unit(benchmark::kMillisecond);

void BM_InTurnsOrderCellCommit(benchmark::State &state) { commitInTurns(state, *g_order, g_order->txtEdit); }
BENCHMARK(BM_InTurnsOrderCellCommit)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

void BM_OrderServicesRecomputesAllLines(benchmark::State &state)
{
    frmObjednavkyAkt &f = *g_order;
    // The services layout gives every line the quantity 1 and recomputes it, with the totals after each.
    f.bIgnoreClicks = true;
    f.txtTypObj.setListIndex(1);
    f.bIgnoreClicks = false;
    for (auto _ : state)
        f.SetupGridColumns();
    f.bIgnoreClicks = true;
    f.txtTypObj.setListIndex(0);
    f.bIgnoreClicks = false;
}
BENCHMARK(BM_OrderServicesRecomputesAllLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\bench\\");
    modRegistry::CreateRegistryKey(QStringLiteral("Instalace"), platform::Variant(QStringLiteral("1")));
    const QString file = dir.filePath(QStringLiteral("ZuqData.mdb"));
    {
        auto ws = platform::db::Workspace::create();
        auto db = ws->CreateDatabase(file);
        modData::CreateNewStructures(*db);
        makeInvoice(*db);
        makeOrder(*db);
        db->Close();
        ws->Close();
    }
    modMain::gWorkspace = platform::db::Workspace::create();
    modMain::gDatabase = modMain::gWorkspace->OpenDatabase(file);
    modMain::gPriceFormat = QStringLiteral("#0.000");
    modMain::gDefaultVatRate = 21;
    modMain::gStockKeeping = false;
    g_editor = new frmFakturyAktVyf;
    g_editor->setFunkce(invoiceRecord::Update);
    g_editor->setSmer(QStringLiteral("V"));
    g_editor->Aktualizace(1);
    g_editor->Load();
    // The type list is Goods (0) and Services (1) without stock keeping; the load
    // counts as loading, so the type change asks nothing and only re-formats.
    g_editor->bIsLoaded = false;
    g_order = new frmObjednavkyAkt;
    g_order->setFunkce(orderRecord::OrderEditMode::Update);
    g_order->setStrana(orderRecord::Job);
    g_order->Aktualizace(2);
    g_order->Load();
    g_order->bIsLoaded = true;
    g_order->bCommitOnLostFocus = g_order->bAdvanceColumn = true;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The window's committed line against invoiceCalc's: the same texts, or no ratio.
    sameWork::check(sameLine(*g_editor, g_editor->txtEdit), "a discount committed in the invoice editor leaves another line "
                                                            "than invoiceCalc makes (above)");
    sameWork::check(sameLine(*g_order, g_order->txtEdit), "a discount committed in the order editor leaves another line "
                                                          "than invoiceCalc makes (above)");
    if (!sameWork::failed()) {
        const double type = reporter.time("BM_TypeChangeRecomputesAllLines");
        std::printf("\n%d lines (both sides: one line recomputed, its summary, the totals of all lines; a committed "
                    "discount leaves the line as invoiceCalc makes it in both editors):\n",
                    kLines);
        PrintInTurns(reporter, "BM_InTurnsCellCommit", "  cell commit (target 5 ms) against invoiceCalc alone", 3);
        std::printf("  type change recomputing all lines: %.1f ms (target 100 ms)\n", type);
        const double orderAll = reporter.time("BM_OrderServicesRecomputesAllLines");
        std::printf("order editor, %d lines, the same work on each side:\n", kLines);
        PrintInTurns(reporter, "BM_InTurnsOrderCellCommit", "  cell commit (target 5 ms) against invoiceCalc alone", 3);
        std::printf("  services layout recomputing all lines: %.1f ms (target 100 ms)\n", orderAll);
    }
    g_order->bChanged = false;
    g_order->Unload();
    g_editor->bChanged = false;
    g_editor->Unload();
    modMain::gDatabase.reset();
    modMain::gWorkspace.reset();
    return sameWork::exitStatus();
}
