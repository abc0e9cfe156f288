// The stock overviews over 100,000 items with 300,000 lots and 100,000 documents with
// 1,000,000 lines: the stock state and the documents overview opened up to their first
// page painted and on to their last row, the documents of two kinds read anew up to
// their first page painted, grid B following a move of grid A's row, and
// one item's history filled; beside the bare engine: each window's statement through
// sqlite3 directly, every field of every row read (and the whole lists also read into a
// vector of values), the same rows on both sides (a first page beside the statement with
// LIMIT of the page's rows, a whole fill beside the whole statement), and each whole
// list also beside the same rows read the row store's way in turns, pass by pass. Grid A's
// header sort, column filter, "Suma" and type-ahead of both overviews are also timed in turns beside an
// expert's code on the same values, a fresh whole list before each pass. Prints the
// ratios at the end.

#include "common/modMain.h"
#include "common/overviewGrid.h"
#include "data/modData.h"
#include "platform/db/dao.h"
#include "platform/db/jetsql.h"
#include "platform/forms/flexgrid.h"
#include "warehouse/frmSkladPohyby.h"
#include "warehouse/frmSkladStav.h"
#include "warehouse/frmSkladStavHistorie.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "overview_columns.h"
#include "ratio_reporter.h"
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>

using namespace platform::forms;

namespace {

constexpr int kItems = 100000, kLotsPerItem = 3, kDocuments = 100000, kLinesPerDocument = 10;
QString g_file;

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

sqlite3 *openForWriting()
{
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(g_file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    platform::db::registerJetFunctions(db);  // the schema's text columns name the Czech collation
    return db;
}

QByteArray itemCode(int i) { return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')).toLatin1(); }

// Prepared statements bound by position, one row at a time.
struct Insert {
    Insert(sqlite3 *db, const char *sql) : db_(db) { check(sqlite3_prepare_v2(db, sql, -1, &st_, nullptr), db); }
    ~Insert() { sqlite3_finalize(st_); }
    Insert &text(int i, const QByteArray &v)
    {
        sqlite3_bind_text(st_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert &num(int i, double v)
    {
        sqlite3_bind_double(st_, i, v);
        return *this;
    }
    Insert &whole(int i, int v)
    {
        sqlite3_bind_int(st_, i, v);
        return *this;
    }
    void run()
    {
        check(sqlite3_step(st_), db_);
        sqlite3_reset(st_);
    }
    sqlite3 *db_;
    sqlite3_stmt *st_ = nullptr;
};

void makeFile()
{
    {
        auto ws = platform::db::Workspace::create();
        auto db = ws->CreateDatabase(g_file);
        modData::CreateNewStructures(*db);
        db->Close();
        ws->Close();
    }
    sqlite3 *db = openForWriting();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    {
        Insert price(db, "INSERT INTO M_Cenik (Ident, Nazev, MJ) VALUES (?1, ?2, 'ks')");
        Insert item(db, "INSERT INTO M_SkladA (Ident, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, CenaPr, "
                        "ZbyvaVydatMJ, Prijem, Vydej) VALUES (?1, 0, 30, 0, 30, 0, ?2, 0, ?2, ?3, 0, 46000, 46001)");
        Insert lot(db, "INSERT INTO M_SkladB (Ident, Radek, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, Cena) "
                       "VALUES (?1, ?2, 0, 10, 0, 10, 0, ?3, 0, ?3, ?4)");
        for (int i = 0; i < kItems; ++i) {
            const QByteArray code = itemCode(i);
            price.text(1, code).text(2, QStringLiteral("Zboží číslo %1").arg(i).toUtf8()).run();
            item.text(1, code).num(2, 300 + i % 100).num(3, 10 + (i % 100) / 30.0).run();
            for (int r = 1; r <= kLotsPerItem; ++r)
                lot.text(1, code).whole(2, r).num(3, 100 + r + i % 100).num(4, 10 + r + (i % 100) / 10.0).run();
        }
        Insert head(db, "INSERT INTO M_PohybA (Inter, Doklad, Datum, PV, ICO, Faktura, Cena, Pozn) VALUES (?1, ?2, ?3, ?4, '12345678', ?5, ?6, ?7)");
        Insert line(db, "INSERT INTO M_PohybB (Inter, Radek, Ident, Mnozstvi, MJ, Cena) VALUES (?1, ?2, ?3, 1, 'ks', ?4)");
        for (int d = 1; d <= kDocuments; ++d) {
            const char *kind = d % 10 == 0 ? "I" : d % 2 ? "P" : "V";
            head.whole(1, d).whole(2, d).num(3, 45000 + d / 100).text(4, kind).text(5, QByteArray::number(2026000 + d))
                .num(6, 100 + d % 1000).text(7, QStringLiteral("doklad %1").arg(d).toUtf8()).run();
            for (int r = 1; r <= kLinesPerDocument; ++r)
                line.whole(1, d).whole(2, r).text(3, itemCode(int((qint64(d) * 7919 + r * 104729) % kItems))).num(4, 10 + r).run();
        }
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

struct Session : ProgramSession {
    Session() : ProgramSession(g_file) {}
};

template <typename W> void paint(W &w) { benchmark::DoNotOptimize(w.flgA.widget()->grab()); }

template <typename W> W *openWindow()
{
    auto *w = new W;
    w->setMdiChild(false);
    w->Move(0, 0, 15000, 9000);
    w->Show();
    return w;
}

// The processor time of the whole program, every thread of it, in milliseconds.
double processorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Creation, load and show up to the first page painted; the whole fill as a counter,
// and the processor time of both.
template <typename W> void openOverview(benchmark::State &state)
{
    Session s;
    long rows = 0;
    double whole = 0, pageCpu = 0, wholeCpu = 0;
    int opened = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double cpu = processorMs();
        QPointer<W> w = openWindow<W>();
        paint(*w);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        pageCpu += processorMs() - cpu;
        // Every row in the grid: the rest of the fill after the first page.
        w->completeFill();
        whole += clock.nsecsElapsed() / 1e6;
        wholeCpu += processorMs() - cpu;
        ++opened;
        rows = w->flgA.Rows() - 1;
        w->Unload();
        DoEvents();  // the unloaded window goes now
    }
    state.counters["rows"] = double(rows);
    state.counters["all_rows_ms"] = opened ? whole / opened : 0;
    state.counters["page_cpu_ms"] = opened ? pageCpu / opened : 0;
    state.counters["all_rows_cpu_ms"] = opened ? wholeCpu / opened : 0;
}
void BM_OpenStockState(benchmark::State &state) { openOverview<frmSkladStav>(state); }
void BM_OpenDocuments(benchmark::State &state) { openOverview<frmSkladPohyby>(state); }

// A click on the header "Název" of the stock state (the order turns on every click) up
// to the first page painted; the whole fill as a counter.
void BM_StockStateHeaderSort(benchmark::State &state)
{
    Session s;
    QPointer<frmSkladStav> w = openWindow<frmSkladStav>();
    w->completeFill();
    double whole = 0, page[2] = {0, 0};
    int clicks = 0, turned[2] = {0, 0};
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        w->headerClick(true, 1);
        paint(*w);
        const double painted = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(painted / 1e3);
        page[w->bSortAscA] += painted;
        ++turned[w->bSortAscA];
        w->completeFill();
        whole += clock.nsecsElapsed() / 1e6;
        ++clicks;
    }
    state.counters["all_rows_ms"] = clicks ? whole / clicks : 0;
    state.counters["down_page_ms"] = turned[0] ? page[0] / turned[0] : 0;
    state.counters["up_page_ms"] = turned[1] ? page[1] / turned[1] : 0;
    w->Unload();
    DoEvents();
}

// The documents of two kinds (receipts and issues): the list read anew when the
// stocktakings' box is cleared, up to its first page painted; the box is checked again
// and that list filled between the runs.
void BM_DocumentsTwoKinds(benchmark::State &state)
{
    Session s;
    QPointer<frmSkladPohyby> w = openWindow<frmSkladPohyby>();
    w->completeFill();
    w->bIsLoaded = true;
    long rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        w->chkData[2]->setValue(vbUnchecked);
        paint(*w);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        w->completeFill();
        rows = w->flgA.Rows() - 1;
        w->chkData[2]->setValue(vbChecked);
        w->completeFill();
    }
    w->Unload();
    DoEvents();  // the unloaded window goes now
    state.counters["rows"] = double(rows);
}

// Grid A's row moves one down, spread over the list; grid B follows and is painted.
template <typename W> void followRow(benchmark::State &state)
{
    Session s;
    QPointer<W> w = openWindow<W>();
    w->completeFill();
    w->bIsLoaded = true;
    const int rows = w->flgA.Rows() - 1;
    int row = 1;
    long detail = 0;
    for (auto _ : state) {
        row = (row + 997) % rows + 1;
        QElapsedTimer clock;
        clock.start();
        w->flgA.setRow(row);
        benchmark::DoNotOptimize(w->flgB.widget()->grab());
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        detail = w->flgB.Rows() - 1;
    }
    w->Unload();
    DoEvents();  // the unloaded window goes now
    state.counters["rows"] = double(detail);
}
void BM_StockStateLots(benchmark::State &state) { followRow<frmSkladStav>(state); }
void BM_DocumentLines(benchmark::State &state) { followRow<frmSkladPohyby>(state); }

// One item's history: created, loaded and filled.
void BM_ItemHistory(benchmark::State &state)
{
    Session s;
    int i = 0;
    long rows = 0;
    for (auto _ : state) {
        const QString code = QString::fromLatin1(itemCode(i = (i + 7919) % kItems));
        QElapsedTimer clock;
        clock.start();
        QPointer<frmSkladStavHistorie> w = new frmSkladStavHistorie;
        w->cIdent = code;
        w->Load();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        rows = w->flg.Rows() - 1;
        w->Unload();
        DoEvents();  // the unloaded window goes now
    }
    state.counters["rows"] = double(rows);
}

// The bare engine: the windows' statements as SQLite runs them, every field of every
// row read; the detail statements bound to the codes and keys the windows move over.
void bareQuery(benchmark::State &state, std::string sql, bool page = false)
{
    if (page)
        sql += " LIMIT " + std::to_string(overviewgrid::kFirstPage);
    sqlite3 *db = openBare(g_file);
    long rows = 0;
    for (auto _ : state) {
        rows = readEveryRow(db, sql.c_str());
        if (rows < 0) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
}
// Grid A's statement of a window opened as the benchmark opens it, as the engine runs it.
template <typename W> std::string gridAStatement(const std::function<void(W &)> &choose = {})
{
    Session s;
    W w;
    if (choose)
        choose(w);
    return engineSql(*s.db, w.BuildSelectA());
}
std::string g_stockStateSql, g_documentsSql, g_twoKindsSql;
void BM_BareStockState(benchmark::State &state) { bareQuery(state, g_stockStateSql); }
void BM_BareStockStatePage(benchmark::State &state) { bareQuery(state, g_stockStateSql, true); }
void BM_BareDocuments(benchmark::State &state) { bareQuery(state, g_documentsSql); }
void BM_BareDocumentsPage(benchmark::State &state) { bareQuery(state, g_documentsSql, true); }
void BM_BareTwoKindsPage(benchmark::State &state) { bareQuery(state, g_twoKindsSql, true); }
// The same rows read bare the row store's way.
void valuesRead(benchmark::State &state, const std::string &sql)
{
    sqlite3 *db = openBare(g_file);
    runBareRead(state, db, sql.c_str());
    sqlite3_close(db);
}
void BM_ValuesStockState(benchmark::State &state) { valuesRead(state, g_stockStateSql); }
void BM_ValuesDocuments(benchmark::State &state) { valuesRead(state, g_documentsSql); }

// The whole list of grid A beside the same rows read bare the row store's way, in
// turns (runInTurns), wall and processor time: a new window up to its first page painted
// and on to its last row in the grid; the store keeps its memory from pass to pass. The
// rows of both sides are counted, and where they differ the benchmark fails.
template <typename W> void wholeInTurns(benchmark::State &state, const std::string &sql)
{
    Session s;
    sqlite3 *db = openBare(g_file);
    long gridRows = 0, bareRows = 0;
    auto program = [&] {
        QPointer<W> w;
        const TimedPass p = timedPass([&] {
            w = openWindow<W>();
            paint(*w);
            w->completeFill();
        });
        gridRows = w->flgA.Rows() - 1;
        w->Unload();
        DoEvents();  // the unloaded window goes now
        return p;
    };
    BareStore store;
    auto bare = [&] {
        store.clear();
        return timedPass([&] { bareRows = readRowsInto(db, sql.c_str(), store); });
    };
    runInTurns(state, program, bare);
    sqlite3_close(db);
    state.counters["rows"] = double(gridRows);
    state.counters["bare_rows"] = double(bareRows);
    if (gridRows != bareRows)
        state.SkipWithError("the grid and the bare read read different rows");
}
void BM_InTurnsStockState(benchmark::State &state) { wholeInTurns<frmSkladStav>(state, g_stockStateSql); }
void BM_InTurnsDocuments(benchmark::State &state) { wholeInTurns<frmSkladPohyby>(state, g_documentsSql); }

void bareDetail(benchmark::State &state, const char *sql, bool byCode)
{
    sqlite3 *db = openBare(g_file);
    int i = 0;
    long rows = 0;
    for (auto _ : state) {
        i = (i + 7919) % kItems;
        const QByteArray key = byCode ? "'" + itemCode(i) + "'" : QByteArray::number(i + 1);
        rows = readEveryRow(db, QByteArray(sql).replace("?", key).constData());
        if (rows < 0) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_close(db);
    state.counters["rows"] = double(rows);
}
void BM_BareLots(benchmark::State &state) { bareDetail(state, "SELECT * FROM m_skladb WHERE ident = ? ORDER BY radek", true); }
void BM_BareLines(benchmark::State &state)
{
    bareDetail(state, "SELECT m_pohybb.inter, m_pohybb.radek, m_pohybb.ident, m_pohybb.mnozstvi, m_pohybb.mj, m_pohybb.cena, m_cenik.nazev "
                      "FROM m_pohybb LEFT OUTER JOIN m_cenik ON m_pohybb.ident = m_cenik.ident WHERE m_pohybb.inter = ? ORDER BY radek", false);
}
void BM_BareHistory(benchmark::State &state)
{
    bareDetail(state, "SELECT m_pohyba.inter, doklad, datum, pv, pozn, radek, mnozstvi, mj, m_pohybb.cena FROM m_pohyba, m_pohybb "
                      "WHERE m_pohyba.inter = m_pohybb.inter AND m_pohybb.ident = ? ORDER BY m_pohyba.doklad", true);
}

BENCHMARK(BM_BareStockStatePage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareStockState)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ValuesStockState)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenStockState)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_StockStateHeaderSort)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_InTurnsStockState)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);
BENCHMARK(BM_InTurnsDocuments)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);
BENCHMARK(BM_BareLots)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StockStateLots)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_BareDocumentsPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareDocuments)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ValuesDocuments)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenDocuments)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_BareTwoKindsPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DocumentsTwoKinds)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_BareLines)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DocumentLines)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_BareHistory)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ItemHistory)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
// ---- grid A's operations over the whole list, beside an expert's code on the same values

// A stock window as the overview benchmarks drive a list window: grid A is its list.
template <class W> struct ListOf : W {
    FlexGrid &flgGrid = this->flgA;
    void flg_KeyPress(int &key) { this->flgA.KeyPress(key); }
    // The column menu of a header of grid A: a right press and release on it.
    void headerMenu(int column)
    {
        auto *view = static_cast<QAbstractScrollArea *>(flgGrid.widget())->viewport();
        const QPoint p(int(flgGrid.store().colSums().prefix(column)) + 3, 3);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, p, view->mapToGlobal(p), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(view, &e);
        }
    }
};

template <class W> ListOf<W> *openList()
{
    auto *w = openWindow<ListOf<W>>();
    paint(*w);
    return w;
}

// What each overview's pairs work on: grid A's key column and field, its column summed
// and the field it shows, the header clicked, the field it shows and whether the click
// sorts descending, the field of the column the type-ahead searches, the column filtered
// (it contains "99") and its field.
struct GridA {
    int keyColumn;
    const char *keyField;
    int sumColumn;
    const char *sumField;
    int sortColumn;
    const char *sortField;
    bool sortsDescending;
    const char *typedField;
    int filterColumn;
    const char *filterField;
};
template <class W> const GridA &gridA();
template <> const GridA &gridA<frmSkladStav>()
{
    // The list stands by the column of the name: the click turns it.
    static const GridA g{0, "Ident", 8, "StavKC", 1, "Nazev", true, "Nazev", 1, "Nazev"};
    return g;
}
template <> const GridA &gridA<frmSkladPohyby>()
{
    static const GridA g{7, "Inter", 5, "Cena", 6, "Pozn", true, "Doklad", 6, "Pozn"};
    return g;
}

// An operation of grid A that reads its list again up to the whole list, beside its
// statement's rows read the row store's way.
template <class W> void listReadInTurns(benchmark::State &state, const std::function<void(ListOf<W> &)> &operation)
{
    const GridA &g = gridA<W>();
    FilterAnswer answer(QStringLiteral("*"), QStringLiteral("99"));
    Session s;
    const std::string sql =
        StatementAfter<ListOf<W>>(*s.db, openList<W>, operation, [](ListOf<W> &w) { return w.BuildSelectA(); });
    FreshWindow<ListOf<W>> fresh(openList<W>);
    runListReadInTurns<ListOf<W>>(state, fresh, g_file, sql, operation, g.keyColumn, g.keyField);
}

// A click on a header of grid A.
template <class W> void sortInTurns(benchmark::State &state)
{
    listReadInTurns<W>(state, [](ListOf<W> &w) { w.headerClick(true, gridA<W>().sortColumn); });
}

// The column filter of a column of grid A from its header menu (it contains "99").
template <class W> void filterInTurns(benchmark::State &state)
{
    listReadInTurns<W>(state, [](ListOf<W> &w) { w.headerMenu(gridA<W>().filterColumn); });
}

// The same click or filter beside an expert holding the list's values: the one column's
// cells made, sorted or scanned for "99".
template <class W> void heldValuesInTurns(benchmark::State &state, bool sort)
{
    const GridA &g = gridA<W>();
    FilterAnswer answer(QStringLiteral("*"), QStringLiteral("99"));
    const std::string sql = gridAStatement<W>();
    Session s;
    FreshWindow<ListOf<W>> fresh(openList<W>);
    if (sort)
        runHeldValuesInTurns<ListOf<W>>(state, fresh, g_file, sql, [](ListOf<W> &w) { w.headerClick(true, gridA<W>().sortColumn); },
                                        g.sortColumn, g.sortField, bareText, g.sortsDescending);
    else
        runHeldValuesInTurns<ListOf<W>>(state, fresh, g_file, sql, [](ListOf<W> &w) { w.headerMenu(gridA<W>().filterColumn); },
                                        g.filterColumn, g.filterField, bareText, false, likeFilter(QStringLiteral("*99*")));
}

// "Suma" of grid A's amount column, beside the one column formatted by the price format and added.
template <class W> void sumInTurns(benchmark::State &state, bool nullAsZero)
{
    const GridA &g = gridA<W>();
    const std::string sql = gridAStatement<W>();
    Session s;
    FreshWindow<ListOf<W>> fresh(openList<W>);
    runColumnSumInTurns(
        state, fresh, g_file, sql, g.sumColumn, g.sumField,
        [nullAsZero](const BareCell &v) {
            return !nullAsZero && v.isNull() ? QString() : modMain::FormatNumber(numberOf(v), modMain::gPriceFormat);
        },
        overviewgrid::SumMode::Single);
}

// The type-ahead in grid A's sorted column, found nowhere, beside the one column made and compared.
template <class W> void typeAheadInTurns(benchmark::State &state)
{
    const std::string sql = gridAStatement<W>();
    Session s;
    FreshWindow<ListOf<W>> fresh(openList<W>);
    runColumnTypeAheadInTurns(state, fresh, g_file, sql, gridA<W>().typedField, bareText);
}

void BM_InTurnsStockStateSort(benchmark::State &state) { sortInTurns<frmSkladStav>(state); }
void BM_InTurnsStockStateFilter(benchmark::State &state) { filterInTurns<frmSkladStav>(state); }
void BM_InTurnsStockStateSum(benchmark::State &state) { sumInTurns<frmSkladStav>(state, false); }
void BM_InTurnsStockStateTypeAhead(benchmark::State &state) { typeAheadInTurns<frmSkladStav>(state); }
void BM_InTurnsDocumentsSort(benchmark::State &state) { sortInTurns<frmSkladPohyby>(state); }
void BM_InTurnsDocumentsFilter(benchmark::State &state) { filterInTurns<frmSkladPohyby>(state); }
// The documents' total price shows 0 where it is empty.
void BM_InTurnsDocumentsSum(benchmark::State &state) { sumInTurns<frmSkladPohyby>(state, true); }
void BM_InTurnsDocumentsTypeAhead(benchmark::State &state) { typeAheadInTurns<frmSkladPohyby>(state); }
void BM_InTurnsStockStateSortHeld(benchmark::State &state) { heldValuesInTurns<frmSkladStav>(state, true); }
void BM_InTurnsStockStateFilterHeld(benchmark::State &state) { heldValuesInTurns<frmSkladStav>(state, false); }
void BM_InTurnsDocumentsSortHeld(benchmark::State &state) { heldValuesInTurns<frmSkladPohyby>(state, true); }
void BM_InTurnsDocumentsFilterHeld(benchmark::State &state) { heldValuesInTurns<frmSkladPohyby>(state, false); }

BENCHMARK(BM_InTurnsStockStateSort)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsStockStateFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsStockStateSum)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsStockStateTypeAhead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsDocumentsSort)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsDocumentsFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsDocumentsSum)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsDocumentsTypeAhead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsStockStateSortHeld)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsStockStateFilterHeld)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsDocumentsSortHeld)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_InTurnsDocumentsFilterHeld)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    std::fprintf(stderr, "making %d items with %d lots and %d documents with %d lines...\n", kItems, kItems * kLotsPerItem, kDocuments,
                 kDocuments * kLinesPerDocument);
    makeFile();
    g_stockStateSql = gridAStatement<frmSkladStav>();
    g_documentsSql = gridAStatement<frmSkladPohyby>();
    g_twoKindsSql = gridAStatement<frmSkladPohyby>([](frmSkladPohyby &w) { w.chkData[2]->setValue(vbUnchecked); });
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (sameWork::failed())
        return sameWork::exitStatus();
    // A whole fill is the window's counter all_rows_ms; the names end with "/" where a
    // longer name starts the same.
    struct Pair {
        const char *what, *window, *bare;
        double target;
        bool whole;
    };
    const Pair pairs[] = {
        {"stock state opened, first page painted", "BM_OpenStockState", "BM_BareStockStatePage", 100, false},
        {"stock state filled to its last row    ", "BM_OpenStockState", "BM_BareStockState/", 0, true},
        {"  the same, read the row store's way  ", "BM_OpenStockState", "BM_ValuesStockState", 0, true},
        {"lots following a row of items         ", "BM_StockStateLots", "BM_BareLots", 50, false},
        {"documents opened, first page painted  ", "BM_OpenDocuments", "BM_BareDocumentsPage", 100, false},
        {"documents filled to their last row    ", "BM_OpenDocuments", "BM_BareDocuments/", 0, true},
        {"  the same, read the row store's way  ", "BM_OpenDocuments", "BM_ValuesDocuments", 0, true},
        {"two kinds' documents, first page      ", "BM_DocumentsTwoKinds", "BM_BareTwoKindsPage", 100, false},
        {"lines following a document            ", "BM_DocumentLines", "BM_BareLines", 50, false},
        {"one item's history filled             ", "BM_ItemHistory", "BM_BareHistory", 50, false},
    };
    std::printf("\n%d items, %d lots, %d documents, %d lines; each window beside its statement read bare, the same rows "
                "(a first page beside LIMIT %d, a whole fill beside the whole statement):\n",
                kItems, kItems * kLotsPerItem, kDocuments, kDocuments * kLinesPerDocument, overviewgrid::kFirstPage);
    std::printf("  the bare statements, each grid A's own as the engine runs it:\n    %s\n    %s\n    %s\n", g_stockStateSql.c_str(),
                g_documentsSql.c_str(), g_twoKindsSql.c_str());
    for (const Pair &p : pairs) {
        const double w = p.whole ? reporter.counter(p.window, "all_rows_ms") : reporter.time(p.window), b = reporter.time(p.bare);
        if (w > 0 && b > 0)
            std::printf("  %s %8.1f ms%s, %.2f x the bare statement (%.2f ms)\n", p.what, w,
                        p.target > 0 ? QStringLiteral(" (target %1 ms)").arg(p.target).toUtf8().constData() : "", w / b, b);
        // Processor time where the window's side counts it (every thread of the program).
        const double wc = reporter.counter(p.window, p.whole ? "all_rows_cpu_ms" : "page_cpu_ms"), bc = reporter.cpuTime(p.bare);
        if (wc > 0 && bc > 0)
            std::printf("  %*s %8.1f ms of processor time, %.2f x the bare statement's (%.2f ms)\n", int(std::strlen(p.what)), "", wc,
                        wc / bc, bc);
    }
    if (const double page = reporter.time("BM_StockStateHeaderSort"); page > 0)
        std::printf("  stock state, a click on \"Název\": first page painted %.1f ms (target 100 ms; downwards %.1f ms, upwards "
                    "%.1f ms), every row in %.1f ms\n",
                    page, reporter.counter("BM_StockStateHeaderSort", "down_page_ms"),
                    reporter.counter("BM_StockStateHeaderSort", "up_page_ms"), reporter.counter("BM_StockStateHeaderSort", "all_rows_ms"));
    PrintInTurns(reporter, "BM_InTurnsStockState", "stock state: the whole list in grid A against the same rows read the row store's way", 1.3);
    PrintInTurns(reporter, "BM_InTurnsDocuments", "documents: the whole list in grid A against the same rows read the row store's way", 1.3);
    std::printf("grid A's operations over the whole list, in turns with an expert's code on the same values:\n");
    PrintOperationPairs(
        reporter,
        {{"BM_InTurnsStockStateSort", "stock state: a header sort of \"Název\" against its statement read the row store's way"},
         {"BM_InTurnsStockStateFilter", "stock state: a column filter of \"Název\" against its statement read the row store's way"},
         {"BM_InTurnsStockStateSortHeld", "stock state: the same header sort against the list's values held, the one column sorted"},
         {"BM_InTurnsStockStateFilterHeld", "stock state: the same column filter against the list's values held, the one column scanned"},
         {"BM_InTurnsStockStateSum", "stock state: \"Suma\" of \"Stav\" against the one column formatted and added"},
         {"BM_InTurnsStockStateTypeAhead", "stock state: a type-ahead found nowhere against the one column made and compared"},
         {"BM_InTurnsDocumentsSort", "documents: a header sort of \"Poznámka\" against its statement read the row store's way"},
         {"BM_InTurnsDocumentsFilter", "documents: a column filter of \"Poznámka\" against its statement read the row store's way"},
         {"BM_InTurnsDocumentsSortHeld", "documents: the same header sort against the list's values held, the one column sorted"},
         {"BM_InTurnsDocumentsFilterHeld", "documents: the same column filter against the list's values held, the one column scanned"},
         {"BM_InTurnsDocumentsSum", "documents: \"Suma\" of \"Celk.cena\" against the one column formatted and added"},
         {"BM_InTurnsDocumentsTypeAhead", "documents: a type-ahead found nowhere against the one column made and compared"}});
    return sameWork::exitStatus();
}
