// The job overview over a year of 100,000 jobs (none, one or two orders each, up to two
// received invoices per order, one or two issued invoices per job, a quarter of the jobs
// in EUR):
// - Run(2, 0, 0) on a built window to the overview table written and the first page of
//   the grid painted. Beside it, the bare engine: sqlite3 stepping the build's reads of
//   the main file as the engine rewrites them (every field of every row), then writing
//   the same rows into a new file by one prepared insert in one transaction;
// - the grid and its sums whole from the overview table, beside sqlite3 stepping the
//   grid's statement on Prehled (the Czech collation), every field of every row into a
//   store as the grid's row store keeps them, and the same sums added from those
//   values, compared with the window's; for reference also the step loop alone, nothing
//   kept;
// - the refill to its first page painted while the rest is read, beside sqlite3 stepping
//   the grid's statement for the page into a vector of values, the rows compared;
// - a column filter (the jobs in EUR, a quarter) and a header sort, each to the page
//   painted again;
// - a search in the loading texts finding a tenth of the jobs, to the page painted again
//   and to the last row, beside sqlite3 running the search statement on the main file and
//   then stepping the grid's statement with the keys found.
// The grid whole and the search to its last row are also timed in turns with their bare
// sides, a pass of each side by side, since the machine's speed wanders over seconds.
// Prints both sides' rows and the ratios at the end.
#include "common/modMain.h"
#include "joboverview/frmCPrehled.h"
#include "joboverview/jobOverviewBuild.h"
#include "joboverview/jobOverviewGrid.h"
#include "rules/documentList.h"
#include "common/overviewGrid.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/form.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <benchmark/benchmark.h>

#include "bare_engine.h"
#include "ratio_reporter.h"
#include "written_rows.h"
#include <sqlite3.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int kJobs = 100000;
QString g_file;
QString g_overviewFile;
long g_windowRows = -1;
QString g_searchCondition;
int g_windowFields = 0;

// The processor time of every thread of the process, in milliseconds: the list is read on a thread
// beside the one that fills the grid.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void makeFile(const QString &file)
{
    NewDataFile f(file);
    auto &db = *f.db;
    f.ws->BeginTrans();
    const QDate first(platform::appClock().today().year(), 1, 1);
    int orderInter = 100000, invoiceInter = 1;
    auto lit = [](const platform::Variant &v) { return modMain::ToSqlLiteral(v); };
    int linkInter = 1;
    // Numbered here: a link row without its number would have the engine look for the largest.
    auto link = [&](int vyf, int dof, int obj, int zak) {
        db.Execute(QStringLiteral("Insert into S_Vazby (Inter, Vyf, Dof, Obj, Zak) values (%1, %2, %3, %4, %5)")
                       .arg(linkInter++)
                       .arg(vyf)
                       .arg(dof)
                       .arg(obj)
                       .arg(zak));
    };
    auto invoice = [&](const char *smer, bool eur, int i) {
        const int inter = invoiceInter++;
        db.Execute(QStringLiteral("Insert into F_VyfA (Inter, Rok, Smer, FaRada, Faktura, DruhFa, Kc, KcDan, Kurz, Mena, ZalohaKc, "
                                  "Zaplaceno, VS, Pozn) values (%1, 2026, '%2', 'FV', '%3', '%4', %5, %6, %7, %8, 0, %9, '%3', "
                                  "'poznámka k faktuře')")
                       .arg(inter)
                       .arg(QLatin1String(smer))
                       .arg(QStringLiteral("%1").arg(inter, 8, 10, QLatin1Char('0')))
                       .arg(i % 17 ? QStringLiteral("F") : QStringLiteral("Z"))
                       .arg(1210 + i % 500)
                       .arg(210)
                       .arg(eur ? QStringLiteral("24.3") : QStringLiteral("1"))
                       .arg(eur ? QStringLiteral("'EUR'") : QStringLiteral("'Kč'"))
                       .arg(i % 3 ? QStringLiteral("0") : QString::number(1210 + i % 500)));
        return inter;
    };
    for (int i = 1; i <= kJobs; ++i) {
        const bool eur = i % 4 == 0;
        const QDate termin = first.addDays(i % 365);
        db.Execute(QStringLiteral("Insert into F_ObjA (Inter, Strana, ObjRada, Obj, Kc, KcDan, Kurz, Mena, Prijeti, Termin, ObjZak, "
                                  "Nazev, Text1, Text2, Text3, Pozn) values (%1, 0, 'ZAK', '%2', %3, %4, %5, %6, %7, %8, 'OBJ-%1', "
                                  "'Odběratel s.r.o. %1', '%9', 'Praha, Evropská 5', 'Křehké zboží', 'pozn')")
                       .arg(i)
                       .arg(i, 6, 10, QLatin1Char('0'))
                       .arg(12100 + i % 1000)
                       .arg(2100)
                       .arg(eur ? QStringLiteral("24.3") : QStringLiteral("1"))
                       .arg(eur ? QStringLiteral("'EUR'") : QStringLiteral("'Kč'"))
                       .arg(lit(platform::Variant(termin.addDays(-7))), lit(platform::Variant(termin)),
                            i % 10 ? QStringLiteral("Brno, Kounicova 12") : QStringLiteral("Ostrava, Nádražní 3")));
        for (int o = 0; o < i % 3; ++o) {
            const int inter = orderInter++;
            db.Execute(QStringLiteral("Insert into F_ObjA (Inter, Strana, ObjRada, Obj, Kc, KcDan, Kurz, Mena, Nazev) values "
                                      "(%1, 1, 'OBJ', '%1', %2, 1000, 1, 'Kč', 'Dopravce a.s.')")
                           .arg(inter)
                           .arg(6050 + o * 100));
            link(0, 0, inter, i);
            for (int r = 0; r < (i + o) % 3; ++r)
                link(0, invoice("P", false, i + r), inter, 0);
        }
        for (int v = 0; v < 1 + i % 2; ++v)
            link(invoice("V", eur, i + v), 0, 0, i);
    }
    f.ws->CommitTrans();
}

struct Session : ProgramSession {
    Session() : ProgramSession(g_file) { modMain::gHomeCurrency = QStringLiteral("Kč"); }
};

void paint(frmCPrehled &w) { benchmark::DoNotOptimize(w.flgGrid.widget()->grab()); }

QPointer<frmCPrehled> builtWindow()
{
    QPointer<frmCPrehled> w = new frmCPrehled;
    w->setMdiChild(false);
    w->Move(0, 0, 15000, 9000);
    w->Run(2, 0, 0);
    w->tmr_Timer();
    w->completeFill();
    return w;
}

void closeWindow(QPointer<frmCPrehled> &w)
{
    w->Unload();
    platform::forms::DoEvents();
}

// A copy of the overview file of the window's build.
QString builtFile() { return g_file + QStringLiteral(".built.mdb"); }

// Run(2, 0, 0) on a built window: the build in the timer's event, to Prehled written and
// the first page of the grid painted.
void BM_Build(benchmark::State &state)
{
    Session s;
    QPointer<frmCPrehled> w = builtWindow();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w->Run(2, 0, 0);
        w->tmr_Timer();
        paint(*w);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        w->completeFill();
        state.ResumeTiming();
    }
    w->oRows->MoveLast();
    g_windowRows = w->oRows->RecordCount();
    state.counters["rows"] = double(g_windowRows);
    // The bare build takes the table's definitions from it and compares its rows.
    QFile::remove(builtFile());
    QFile::copy(frmCPrehled::OverviewFilePath(), builtFile());
    closeWindow(w);
}

// The window's issued totals by job and currency, as the bare side looks them up.
using BareIssued = std::unordered_map<int64_t, std::vector<std::pair<std::string, int64_t>>>;

std::vector<QStringList> windowSumLines(frmCPrehled &w)
{
    std::vector<QStringList> lines;
    for (int r = 1; r < w.flgSoucty.Rows(); ++r) {
        QStringList line;
        for (int c = 0; c < w.flgSoucty.Cols(); ++c)
            line << w.flgSoucty.TextMatrix(r, c);
        lines.push_back(line);
    }
    return lines;
}

BareIssued bareIssued(const joboverview::IssuedByCurrency &issued)
{
    BareIssued b;
    for (const auto &[key, total] : issued)
        b[key.first].emplace_back(key.second.toStdString(), total.raw());
    return b;
}

BareIssued g_bareIssued;  // the window's issued totals by job and currency, for the bare sums
std::vector<QStringList> g_windowSums;
bool g_bareSumsSame = false;

// The grid and its sums whole from the overview table: the refill's statement opened and
// every row in the grid, formatted, with the sums.
void BM_GridWhole(benchmark::State &state)
{
    Session s;
    QPointer<frmCPrehled> w = builtWindow();
    double cpu = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        const double cpuFrom = processCpuMs();
        t.start();
        w->refill();
        w->completeFill();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        cpu += processCpuMs() - cpuFrom;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(w->flgGrid.Rows() - 1);
    state.counters["fields"] = double(w->oRows ? w->oRows->fieldCount() : 0);
    g_windowFields = w->oRows ? w->oRows->fieldCount() : 0;
    g_windowSums = windowSumLines(*w);
    g_bareIssued = bareIssued(w->issuedByCurrency);
    // The bare side reads a copy of the same table.
    QFile::remove(g_overviewFile);
    QFile::copy(frmCPrehled::OverviewFilePath(), g_overviewFile);
    closeWindow(w);
}

// The grid's statement on an overview file as the engine rewrites it; with `after`, the
// statement of a search's key list: what comes before the keys (empty when the list is not
// where it was looked for), and in `after` what follows them.
std::string gridSql(const QString &overviewFile, std::string *after = nullptr)
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->OpenDatabase(overviewFile);
    joboverview::Query q;
    std::string sql;
    if (!after) {
        sql = engineSql(*db, joboverview::ComposeSelect(q, QString(), QString()));
    } else {
        const std::string marker = "987654321";
        sql = engineSql(*db, joboverview::ComposeSelect(q, QString(), joboverview::TextSearchCondition({QString::fromStdString(marker)})));
        const size_t at = sql.find(marker);
        if (at == std::string::npos) {
            sql.clear();
            after->clear();
        } else {
            *after = sql.substr(at + marker.size());
            sql.resize(at);
        }
    }
    db->Close();
    ws->Close();
    return sql;
}

// The sums of the grid as an expert adds them from the values read: each job, order,
// received and issued invoice once (a job's several issued ones once per job), in
// ten-thousandths, each kind's total over every currency and its total per currency; an
// issued invoice's part in its currency is the job's issued total there, looked up by job
// and code.
enum BareDocument { kJob, kOrder, kReceived, kIssued };
struct BareSums {
    struct Kind {
        int64_t all = 0;
        // A few codes, looked at in turn.
        std::vector<std::pair<std::string, int64_t>> byCode;
        // Documents met, by number; for a job's several issued invoices, by the job.
        std::vector<char> seen, seenJob;
        int64_t &in(std::string_view code)
        {
            for (auto &[c, total] : byCode)
                if (c == code)
                    return total;
            return byCode.emplace_back(std::string(code), 0).second;
        }
        bool first(std::vector<char> &met, int64_t key)
        {
            if (size_t(key) >= met.size())
                met.resize(std::max(size_t(key) + 1, met.size() * 2), 0);
            if (met[size_t(key)])
                return false;
            met[size_t(key)] = 1;
            return true;
        }
    };
    std::array<Kind, 4> kinds;
};

// The columns the sums take, by document: its link, currency code and amounts.
struct BareSumColumns {
    int link[4], code[4], kc[4], cizi[4];
};

BareSumColumns sumColumns(sqlite3 *db, const char *sql)
{
    BareSumColumns c{};
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    auto column = [&](const char *name) {
        for (int i = 0; st && i < sqlite3_column_count(st); ++i)
            if (sqlite3_stricmp(sqlite3_column_name(st, i), name) == 0)
                return i;
        return -1;
    };
    const char *const prefixes[] = {"Zak", "Obj", "Dof", "Vyf"};
    for (int d = 0; d < 4; ++d) {
        const std::string p = prefixes[d];
        c.link[d] = column((p + "Inter").c_str());
        c.code[d] = column((p + "Mena").c_str());
        c.kc[d] = column((p + "Kc").c_str());
        c.cizi[d] = column((p + "Cizi").c_str());
    }
    sqlite3_finalize(st);
    return c;
}

int64_t bareWhole(const BareCell &v)
{
    if (v.kind == SQLITE_INTEGER)
        return v.integer();
    if (v.kind == SQLITE_FLOAT)
        return int64_t(v.real());
    return 0;
}
int64_t bareMoney(const BareCell &v)
{
    if (v.kind == SQLITE_FLOAT)
        return std::llround(v.real() * 10000);
    if (v.kind == SQLITE_INTEGER)
        return v.integer() * 10000;
    return 0;
}

// One bare pass of the whole grid: the grid's statement stepped, every field of every row
// into the store, then the sums added from those values; the rows read.
long bareGridPass(sqlite3 *db, const char *sql, const BareSumColumns &c, const BareIssued &issued, BareStore &store,
                  BareSums &sums)
{
    const long rows = readRowsInto(db, sql, store);
    sums = BareSums();
    if (rows <= 0)
        return rows;
    for (long r = 0; r < rows; ++r) {
        const auto cell = [&](int col) { return store.at(r, col); };
        for (int d : {kJob, kOrder, kReceived}) {
            const int64_t key = bareWhole(cell(c.link[d]));
            BareSums::Kind &k = sums.kinds[size_t(d)];
            if (key > 0 && k.first(k.seen, key)) {
                k.all += bareMoney(cell(c.kc[d]));
                k.in(cell(c.code[d]).text()) += bareMoney(cell(c.cizi[d]));
            }
        }
        const int64_t vyf = bareWhole(cell(c.link[kIssued])), job = bareWhole(cell(c.link[kJob]));
        BareSums::Kind &k = sums.kinds[kIssued];
        if (vyf != 0 && (vyf > 0 ? k.first(k.seen, vyf) : k.first(k.seenJob, job))) {
            const std::string_view code = cell(c.code[kIssued]).text();
            k.all += bareMoney(cell(c.kc[kIssued]));
            int64_t part = 0;
            if (const auto it = issued.find(job); it != issued.end())
                for (const auto &[c, total] : it->second)
                    if (c == code)
                        part += total;
            k.in(code) += part;
        }
    }
    return rows;
}

// The lines of the sums grid made of the bare side's totals, as the window shows them.
std::vector<QStringList> bareSumLines(const BareSums &s, const QString &home)
{
    auto text = [](int64_t t) { return documentList::Amount(platform::Variant(platform::Currency::fromRaw(t))); };
    auto line = [&](const QString &code, auto total) {
        const int64_t z = total(kJob), o = total(kOrder), v = total(kIssued), d = total(kReceived);
        return QStringList{code, text(z), text(o), text(z - o), text(v), text(d), text(v - d)};
    };
    std::vector<QStringList> lines{
        line(QLatin1Char('[') + home + QLatin1Char(']'), [&](int d) { return s.kinds[size_t(d)].all; })};
    std::vector<QString> codes;
    for (const auto &entry : s.kinds[kJob].byCode)
        if (QString::fromStdString(entry.first) != home)
            codes.push_back(QString::fromStdString(entry.first));
    std::sort(codes.begin(), codes.end(), [](const QString &a, const QString &b) { return platform::db::compareCzech(a, b) < 0; });
    for (const QString &code : codes)
        lines.push_back(line(code, [&](int d) {
            int64_t t = 0;
            for (const auto &[c, total] : s.kinds[size_t(d)].byCode)
                if (c == code.toStdString())
                    t += total;
            return t;
        }));
    return lines;
}

// sqlite3 stepping the grid's statement on Prehled as the engine rewrites it, every field of
// every row into a store as the grid's row store keeps them, and the sums added from them.
void BM_BareGrid(benchmark::State &state)
{
    const std::string sql = gridSql(g_overviewFile);
    sqlite3 *db = openBare(g_overviewFile);
    const BareSumColumns columns = sumColumns(db, sql.c_str());
    BareStore store;
    BareSums sums;
    long rows = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.clear();
        state.ResumeTiming();
        const double cpuFrom = processCpuMs();
        rows = bareGridPass(db, sql.c_str(), columns, g_bareIssued, store, sums);
        cpu += processCpuMs() - cpuFrom;
        if (rows < 0) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    if (state.iterations() > 0)
        state.counters["cpu_ms"] = cpu / double(state.iterations());
    state.counters["rows"] = double(rows);
    state.counters["fields"] = rows > 0 ? double(store.ncols) : 0;
    g_bareSumsSame = !g_windowSums.empty() && bareSumLines(sums, modMain::gHomeCurrency) == g_windowSums;
    sqlite3_close(db);
}

// For reference: sqlite3 stepping the grid's statement, every field of every row read and
// nothing kept, no sums.
void BM_BareGridStep(benchmark::State &state)
{
    const std::string sql = gridSql(g_overviewFile);
    const double cpuFrom = processCpuMs();
    runBareQuery(state, g_overviewFile, sql.c_str());
    if (state.iterations() > 0)
        state.counters["cpu_ms"] = (processCpuMs() - cpuFrom) / double(state.iterations());
}

// The keys (ZakInter) of the first page's rows, the program's and the bare side's.
std::vector<qint64> g_pageKeys, g_barePageKeys;
double g_rowsMadeAfterPage = -1;

// The refill to its first page painted, the rest still being read; the rest waited for
// outside the time.
void BM_FirstPage(benchmark::State &state)
{
    Session s;
    QPointer<frmCPrehled> w = builtWindow();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w->refill();
        paint(*w);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        g_pageKeys.clear();
        for (int r = 1; r < w->flgGrid.Rows() && r <= overviewgrid::kFirstPage; ++r)
            g_pageKeys.push_back(w->flgGrid.TextMatrix(r, joboverview::kJobKeyColumn).toLongLong());
        w->completeFill();
        g_rowsMadeAfterPage = double(w->flgGrid.Rows() - 1 - w->flgGrid.store().rowsToMake());
        state.ResumeTiming();
    }
    state.counters["rows"] = double(g_pageKeys.size());
    closeWindow(w);
}

// A value as the bare side keeps it.
struct BareValue {
    int type = SQLITE_NULL;
    qint64 i = 0;
    double d = 0;
    std::string s;
};

// sqlite3 stepping the grid's statement for its first page (LIMIT), every field of
// every row into a vector of values; the rows' keys kept to be compared.
void BM_BareFirstPage(benchmark::State &state)
{
    const std::string sql = gridSql(g_overviewFile) + " LIMIT " + std::to_string(overviewgrid::kFirstPage);
    sqlite3 *db = openBare(g_overviewFile);
    std::vector<BareValue> values;
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        const int cols = sqlite3_column_count(st);
        int key = -1;
        for (int c = 0; c < cols; ++c)
            if (sqlite3_stricmp(sqlite3_column_name(st, c), "ZakInter") == 0)
                key = c;
        values.clear();
        g_barePageKeys.clear();
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < cols; ++c) {
                BareValue v;
                v.type = sqlite3_column_type(st, c);
                switch (v.type) {
                case SQLITE_INTEGER: v.i = sqlite3_column_int64(st, c); break;
                case SQLITE_FLOAT: v.d = sqlite3_column_double(st, c); break;
                case SQLITE_TEXT:
                    v.s.assign(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), size_t(sqlite3_column_bytes(st, c)));
                    break;
                default: break;
                }
                values.push_back(std::move(v));
            }
            g_barePageKeys.push_back(key >= 0 ? sqlite3_column_int64(st, key) : 0);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(values.data());
    }
    sqlite3_close(db);
    state.counters["rows"] = double(g_barePageKeys.size());
}

// The answer of the filter dialog: the currency of the job begins with EUR.
struct EurJobs : modFilter::ColumnMenu {
    EurJobs() : before(modFilter::columnMenu()) { modFilter::setColumnMenu(this); }
    ~EurJobs() override { modFilter::setColumnMenu(before); }
    void popup(const QString &, bool) override
    {
        platform::forms::filterSortState().gFilterOperator = QStringLiteral("=");
        platform::forms::filterSortState().gFilterValue = QStringLiteral("EUR");
    }
    modFilter::ColumnMenu *before;
};

// The column filter from the header menu of "Měna Z" up to the page painted again.
void BM_ColumnFilter(benchmark::State &state)
{
    Session s;
    EurJobs answer;
    QPointer<frmCPrehled> w = builtWindow();
    long rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w->headerMenu(17);
        paint(*w);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        w->completeFill();
        rows = w->flgGrid.Rows() - 1;
        w->ZrusVyber();
        w->completeFill();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    closeWindow(w);
}

// A click on the header of "Cena Z v Kč" up to the page painted again (ascending and
// descending by turns).
void BM_HeaderSort(benchmark::State &state)
{
    Session s;
    QPointer<frmCPrehled> w = builtWindow();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w->sortByColumn(13);
        paint(*w);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        w->completeFill();
        state.ResumeTiming();
    }
    closeWindow(w);
}

// The search's input box answers the loading place of a tenth of the jobs.
class SearchAnswer : public platform::InputService {
public:
    QString inputBox(const QString &, const QString &, const QString &) override { return QStringLiteral("ostrava"); }
};

QString g_searchKeys;  // the bare side's key list, "a,b,...", compared with the program's

// A search in the loading texts from its button: to the page painted again (whole = false)
// or to the last row written (whole = true, nothing painted), each time from the whole grid.
void textSearch(benchmark::State &state, bool whole)
{
    Session s;
    auto previous = platform::setService(std::unique_ptr<platform::InputService>(new SearchAnswer));
    QPointer<frmCPrehled> w = builtWindow();
    long rows = 0;
    double cpu = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        const double cpuFrom = processCpuMs();
        t.start();
        w->nSloupecV = 7;
        w->cmdHledat_Click();
        if (whole)
            w->completeFill();
        else
            paint(*w);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        cpu += processCpuMs() - cpuFrom;
        state.PauseTiming();
        w->completeFill();
        rows = w->flgGrid.Rows() - 1;
        g_searchCondition = w->selection.search();
        w->ZrusVyber();
        w->completeFill();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    closeWindow(w);
    platform::setService(std::move(previous));
}

void BM_TextSearch(benchmark::State &state) { textSearch(state, false); }
void BM_TextSearchWhole(benchmark::State &state) { textSearch(state, true); }

// One bare search: the search statement prepared and stepped on the main file, the keys
// it finds written into the grid's statement, stepped on the overview file, every field
// kept in `store` after the rows it holds, as the grid's row store keeps its list's. The
// rows read, -1 when a statement is refused.
long bareSearchPass(sqlite3 *main, sqlite3 *overview, const std::string &search, const std::string &before, const std::string &after,
                    std::string &keys, long &jobs, BareStore &store)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(main, search.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return -1;
    keys.clear();
    jobs = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (jobs++)
            keys += ',';
        keys += std::to_string(sqlite3_column_int64(st, 0));
    }
    sqlite3_finalize(st);
    return readRowsInto(overview, (before + keys + after).c_str(), store);
}

// The bare side of the whole search: sqlite3 preparing and stepping the search statement on
// the main file, the keys it finds written into the grid's statement, which is then stepped
// on Prehled, every field of every row read into a store as the grid's row store keeps
// them (emptied outside the time).
void BM_BareTextSearch(benchmark::State &state)
{
    std::string search, after;
    {
        Session s;
        search = engineSql(*s.db, joboverview::TextSearchSql(0, QStringLiteral("ostrava")));
    }
    const std::string before = gridSql(g_overviewFile, &after);
    if (before.empty()) {
        state.SkipWithError("the key list is not in the statement as written");
        return;
    }
    sqlite3 *main = openBare(g_file), *overview = openBare(g_overviewFile);
    long rows = 0, jobs = 0;
    std::string keys;
    BareStore store;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.clear();
        state.ResumeTiming();
        const double cpuFrom = processCpuMs();
        rows = bareSearchPass(main, overview, search, before, after, keys, jobs, store);
        cpu += processCpuMs() - cpuFrom;
        if (rows < 0) {
            state.SkipWithError(sqlite3_errmsg(main));
            break;
        }
    }
    if (state.iterations() > 0)
        state.counters["cpu_ms"] = cpu / double(state.iterations());
    sqlite3_close(main);
    sqlite3_close(overview);
    state.counters["rows"] = double(rows);
    state.counters["jobs"] = double(jobs);
    g_searchKeys = QString::fromStdString(keys);
}

// ---- the build's bare side: the same reads and joins as an expert writes them

using BareText = std::optional<std::string>;
using BareMoney = std::optional<platform::Currency>;

BareText textAt(sqlite3_stmt *st, int c)
{
    if (sqlite3_column_type(st, c) == SQLITE_NULL)
        return std::nullopt;
    return std::string(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), size_t(sqlite3_column_bytes(st, c)));
}
BareMoney moneyAt(sqlite3_stmt *st, int c)
{
    if (sqlite3_column_type(st, c) == SQLITE_NULL)
        return std::nullopt;
    return platform::Currency::fromDouble(sqlite3_column_double(st, c));
}
std::optional<double> realAt(sqlite3_stmt *st, int c)
{
    if (sqlite3_column_type(st, c) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(st, c);
}
BareMoney minus(const BareMoney &a, const BareMoney &b)
{
    if (!a || !b)
        return std::nullopt;
    return *a - *b;
}
// The amount in the domestic currency: net x rate, to the ten-thousandth.
BareMoney times(const BareMoney &net, const std::optional<double> &rate)
{
    if (!net || !rate)
        return std::nullopt;
    return *net * *rate;
}
std::string joined(const BareText &a, const BareText &b) { return a.value_or("") + "/" + b.value_or(""); }
// Codes compared as the data file compares them; the same bytes are the same code.
bool sameCode(const BareText &a, const std::string &b)
{
    return a && (*a == b || platform::db::compareCzech(QString::fromStdString(*a), QString::fromStdString(b)) == 0);
}

struct BuiltJob {
    int64_t inter = 0;
    BareText zakazka, mena, objZak, nazev, text1, text2, text3, pozn;
    std::string zakMena;
    BareMoney zakKc, zakCizi;
    std::optional<double> prijeti, termin;
};
// An order or an invoice.
struct BuiltDocument {
    int64_t inter = 0;
    BareText number, druh, mena, text;  // text: an order's supplier, an invoice's VS or note
    BareMoney net, domestic;
    float rate = 0;
    bool settled = false, zeroValue = false;
};
// The issued invoices of a job as its rows show them.
struct BuiltIssued {
    BareText number, mena, druh, pozn;
    int64_t inter = 0;
    bool paid = false;
    BareMoney kc = platform::Currency(), cizi = platform::Currency();
};
// A row of Prehled: its job, order and received invoice, and what it adds up.
struct BuiltRow {
    const BuiltJob *job;
    const BuiltDocument *order, *received;
    const BuiltIssued *issued;
    bool severalOrders;
    platform::Currency sumObj, sumObjCizi, sumDof;
};

// The statements of the bare build: the program's reads as the engine runs them, and the
// overview table's and its index's definitions as the window's build left them.
struct BareBuildSql {
    std::string currencies, jobs, orders, received, issued, table, index;
};

// The bare build: the reads stepped once each, the rows joined in memory (the jobs,
// orders and invoices found by number in hash maps), the margins computed; the rows then
// written into a new file by one prepared insert in one transaction, and the index of the
// grid's order made. The rows written.
long bareBuild(sqlite3 *main, const BareBuildSql &sql, const QString &target, const std::string &home)
{
    std::vector<std::string> currencies;
    forEveryValue(main, sql.currencies.c_str(), [&](sqlite3_value *v) {
        if (sqlite3_value_type(v) == SQLITE_TEXT)
            currencies.emplace_back(reinterpret_cast<const char *>(sqlite3_value_text(v)));
    });
    benchmark::DoNotOptimize(currencies.data());
    const auto each = [main](const std::string &text, const auto &row) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(main, text.c_str(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            row(st);
        sqlite3_finalize(st);
    };
    // The jobs, the domestic ones first.
    std::vector<BuiltJob> jobs, foreign;
    each(sql.jobs, [&](sqlite3_stmt *st) {
        BuiltJob j;
        j.zakazka = textAt(st, 0);
        j.mena = textAt(st, 4);
        const bool abroad = j.mena && !j.mena->empty() && !sameCode(j.mena, home);
        const BareMoney net = minus(moneyAt(st, 1), moneyAt(st, 2));
        j.zakCizi = net;
        j.zakKc = abroad ? times(net, realAt(st, 3)) : net;
        j.zakMena = abroad ? *j.mena : home;
        j.prijeti = realAt(st, 5);
        j.termin = realAt(st, 6);
        j.objZak = textAt(st, 7);
        j.nazev = textAt(st, 8);
        j.text1 = textAt(st, 9);
        j.text2 = textAt(st, 10);
        j.text3 = textAt(st, 11);
        j.pozn = textAt(st, 12);
        j.inter = sqlite3_column_int64(st, 13);
        (abroad ? foreign : jobs).push_back(std::move(j));
    });
    jobs.insert(jobs.end(), std::make_move_iterator(foreign.begin()), std::make_move_iterator(foreign.end()));
    std::unordered_map<int64_t, size_t> jobAt;
    jobAt.reserve(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i)
        jobAt.emplace(jobs[i].inter, i);
    // Each (owner, document) pair once, in the order of the links' numbers, of the owners
    // wanted.
    const auto links = [&](const std::string &text, bool invoice, const auto &wanted,
                           std::unordered_map<int64_t, std::vector<BuiltDocument>> &of) {
        std::vector<std::tuple<int64_t, int64_t, BuiltDocument>> found;  // link, owner, document
        each(text, [&](sqlite3_stmt *st) {
            const int64_t owner = sqlite3_column_int64(st, 1);
            if (!wanted(owner))
                return;
            BuiltDocument d;
            d.inter = sqlite3_column_int64(st, 2);
            d.number = joined(textAt(st, 3), textAt(st, 4));
            const int money = invoice ? 6 : 5;
            d.net = minus(moneyAt(st, money), moneyAt(st, money + 1));
            const std::optional<double> rate = realAt(st, money + 2);
            d.rate = float(rate.value_or(0));
            d.domestic = times(d.net, rate);
            if (invoice) {
                d.druh = textAt(st, 5);
                d.zeroValue = d.druh && (*d.druh == "Z" || *d.druh == "S" || *d.druh == "P" || *d.druh == "D");
                // The bench's file has no rounding rule: paid when nothing is left.
                const BareMoney due = minus(minus(moneyAt(st, 6), moneyAt(st, 9)), moneyAt(st, 10));
                d.settled = due && *due == platform::Currency();
                d.mena = textAt(st, 11);
                d.text = textAt(st, 12);
            } else {
                d.mena = textAt(st, 8);
                d.text = textAt(st, 9);
            }
            found.emplace_back(sqlite3_column_int64(st, 0), owner, std::move(d));
        });
        const auto byLink = [](const auto &a, const auto &b) { return std::get<0>(a) < std::get<0>(b); };
        if (!std::is_sorted(found.begin(), found.end(), byLink))
            std::stable_sort(found.begin(), found.end(), byLink);
        of.reserve(found.size());
        for (auto &[link, owner, d] : found) {
            // An owner has a few documents: a pair met again is looked for among them.
            std::vector<BuiltDocument> &docs = of[owner];
            if (std::none_of(docs.begin(), docs.end(), [&](const BuiltDocument &e) { return e.inter == d.inter; }))
                docs.push_back(std::move(d));
        }
    };
    std::unordered_map<int64_t, std::vector<BuiltDocument>> ordersOf, receivedOf, issuedOf;
    std::unordered_set<int64_t> ordered;
    if (!jobs.empty()) {
        links(sql.orders, false, [&](int64_t job) { return jobAt.count(job) > 0; }, ordersOf);
        ordered.reserve(ordersOf.size() * 2);
        for (const auto &[job, orders] : ordersOf)
            for (const BuiltDocument &o : orders)
                ordered.insert(o.inter);
        links(sql.received, true, [&](int64_t order) { return ordered.count(order) > 0; }, receivedOf);
        links(sql.issued, true, [&](int64_t job) { return jobAt.count(job) > 0; }, issuedOf);
    }

    // The rows of each job: one, or one per order and per received invoice of it.
    std::vector<BuiltRow> rows;
    std::vector<BuiltIssued> issued(jobs.size());
    for (size_t ji = 0; ji < jobs.size(); ++ji) {
        const BuiltJob &job = jobs[ji];
        static const std::vector<BuiltDocument> none;
        const auto oit = ordersOf.find(job.inter);
        const std::vector<BuiltDocument> &orders = oit == ordersOf.end() ? none : oit->second;
        platform::Currency total;
        for (const BuiltDocument &o : orders)
            total += o.domestic.value_or(platform::Currency());
        BuiltIssued &is = issued[ji];
        if (const auto iit = issuedOf.find(job.inter); iit != issuedOf.end() && iit->second.size() == 1) {
            const BuiltDocument &d = iit->second.front();
            is = {d.number, d.mena, d.druh, d.text, d.inter, d.settled, d.zeroValue ? platform::Currency() : d.domestic,
                  d.zeroValue ? platform::Currency() : d.net};
        } else if (iit != issuedOf.end()) {
            std::string numbers;
            std::vector<std::string> codes;
            platform::Currency domestic, inCurrency;
            is.paid = true;
            for (const BuiltDocument &d : iit->second) {
                numbers += (numbers.empty() ? "" : ", ") + *d.number;
                if (!d.zeroValue) {
                    domestic += d.domestic.value_or(platform::Currency());
                    inCurrency += d.net.value_or(platform::Currency());
                }
                const std::string code = d.mena.value_or("");
                if (code.find_first_not_of(' ') != std::string::npos && std::find(codes.begin(), codes.end(), code) == codes.end())
                    codes.push_back(code);
                is.paid = is.paid && d.settled;
            }
            std::string list;
            for (const std::string &code : codes)
                list += (list.empty() ? "" : ", ") + code;
            is.number = numbers + "\xC3\xBF";  // the several-invoices marker
            is.inter = -1;
            is.kc = domestic;
            is.cizi = codes.size() > 1 ? domestic : inCurrency;
            is.mena = list;
            is.druh = "";
            is.pozn = "";
        } else {
            is.number = is.mena = is.druh = is.pozn = "";
        }
        const size_t first = rows.size();
        const auto add = [&](const BuiltDocument *order, const BuiltDocument *received) {
            BuiltRow r{&job, order, received, &is, orders.size() > 1, {}, {}, {}};
            if (order) {
                r.sumObj = total;
                r.sumObjCizi = orders.size() == 1 ? order->net.value_or(platform::Currency()) : total;
            }
            rows.push_back(r);
        };
        if (orders.empty())
            add(nullptr, nullptr);
        for (const BuiltDocument &o : orders) {
            const auto rit = receivedOf.find(o.inter);
            if (rit == receivedOf.end())
                add(&o, nullptr);
            else
                for (const BuiltDocument &d : rit->second)
                    add(&o, &d);
        }
        platform::Currency received;
        for (size_t i = first; i < rows.size(); ++i)
            if (const BuiltDocument *d = rows[i].received; d && !d->zeroValue && d->domestic)
                received += *d->domestic;
        for (size_t i = first; i < rows.size(); ++i)
            rows[i].sumDof = received;
    }

    // The rows into a new file: the table, one prepared insert bound per row, the index.
    QFile::remove(target);
    sqlite3 *out = nullptr;
    sqlite3_open_v2(target.toUtf8().constData(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    platform::db::registerJetFunctions(out);
    useProgramPageCache(out);
    sqlite3_exec(out, sql.table.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(out, "BEGIN", nullptr, nullptr, nullptr);
    std::string insert = "INSERT INTO Prehled (";
    for (int i = 0; i < 44; ++i)
        insert += (i ? "," : "") + joboverview::PrehledColumns()[i].toStdString();
    insert += ") VALUES (?";
    for (int i = 1; i < 44; ++i)
        insert += ",?";
    insert += ")";
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(out, insert.c_str(), -1, &st, nullptr);
    const auto text = [st](int i, const BareText &t) {
        if (t)
            sqlite3_bind_text(st, i, t->data(), int(t->size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(st, i);
    };
    const auto money = [st](int i, const BareMoney &m) {
        if (m)
            sqlite3_bind_double(st, i, m->toDouble());
        else
            sqlite3_bind_null(st, i);
    };
    const auto real = [st](int i, const std::optional<double> &d) {
        if (d)
            sqlite3_bind_double(st, i, *d);
        else
            sqlite3_bind_null(st, i);
    };
    const BareText empty = std::string();
    const platform::Currency zero;
    for (const BuiltRow &r : rows) {
        const BuiltJob &j = *r.job;
        const BuiltDocument *o = r.order, *d = r.received;
        const BuiltIssued &is = *r.issued;
        const BareMoney dofKc = d ? (d->zeroValue ? zero : d->domestic) : zero;
        const BareMoney dofCizi = d ? (d->zeroValue ? zero : d->net) : zero;
        const BareText dofMena = d ? d->mena : empty;
        // Job against orders in one currency only where the job and its one order share it.
        const bool inJobCurrency = !o || (!r.severalOrders && o->mena && sameCode(o->mena, j.zakMena));
        const BareMoney sumObj = r.sumObj, sumObjCizi = r.sumObjCizi, sumVyf = is.kc, sumDof = r.sumDof;
        BareMoney fRozdilCizi = zero;
        if (is.mena && dofMena)
            fRozdilCizi = is.mena == dofMena || sameCode(is.mena, *dofMena) ? minus(is.cizi, dofCizi) : minus(is.kc, sumDof);
        text(1, j.zakazka);
        text(2, o ? o->number : empty);
        text(3, d ? d->number : empty);
        text(4, is.number);
        money(5, j.zakKc);
        money(6, j.zakCizi);
        sqlite3_bind_text(st, 7, j.zakMena.data(), int(j.zakMena.size()), SQLITE_STATIC);
        money(8, o ? o->domestic : zero);
        money(9, o ? o->net : zero);
        text(10, o ? o->mena : empty);
        sqlite3_bind_double(st, 11, r.severalOrders ? double(o->rate) : 0.0);
        money(12, minus(j.zakKc, sumObj));
        money(13, inJobCurrency ? minus(j.zakCizi, sumObjCizi) : minus(j.zakKc, sumObj));
        real(14, j.prijeti);
        real(15, j.termin);
        text(16, j.objZak);
        money(17, dofKc);
        money(18, dofCizi);
        text(19, dofMena);
        sqlite3_bind_int(st, 20, d && d->settled ? -1 : 0);
        money(21, is.kc);
        money(22, is.cizi);
        text(23, is.mena);
        sqlite3_bind_int(st, 24, is.paid ? -1 : 0);
        money(25, minus(sumVyf, sumDof));
        money(26, fRozdilCizi);
        text(27, o ? o->text : empty);
        text(28, j.nazev);
        text(29, j.text1);
        text(30, j.text2);
        text(31, j.text3);
        text(32, is.pozn);
        sqlite3_bind_int64(st, 33, j.inter);
        sqlite3_bind_int64(st, 34, o ? o->inter : 0);
        sqlite3_bind_int64(st, 35, d ? d->inter : 0);
        sqlite3_bind_int64(st, 36, is.inter);
        text(37, d ? d->druh : empty);
        text(38, is.druh);
        text(39, d ? d->text : empty);
        text(40, j.pozn);
        money(41, sumObj);
        money(42, sumObjCizi);
        money(43, sumVyf);
        money(44, sumDof);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(out, sql.index.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(out);
    return long(rows.size());
}

BareBuildSql g_bareBuildSql;
uint64_t g_windowDigest = 0, g_bareDigest = 0;

// The rows of Prehled in a file, by digest; 0 without the file.
uint64_t prehledDigest(const QString &file)
{
    if (!QFile::exists(file))
        return 0;
    sqlite3 *db = writtenRows::openWriter(file);
    const uint64_t d = writtenRows::digest(db, {"Prehled"});
    sqlite3_close(db);
    return d;
}

// The program's reads as the engine runs them, and the overview table's definitions from
// the file of a built window.
BareBuildSql bareBuildSql(platform::db::Database &main, const QString &overviewFile)
{
    const auto reads = joboverview::SourceSql(joboverview::PeriodCondition(2, platform::appClock().today()), QString());
    BareBuildSql sql{engineSql(main, QStringLiteral("select distinct mena from f_vyfa")), engineSql(main, reads.jobs),
                     engineSql(main, reads.orders), engineSql(main, reads.received), engineSql(main, reads.issued), {}, {}};
    sqlite3 *db = openBare(overviewFile);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_master WHERE tbl_name='Prehled' AND sql IS NOT NULL", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        (std::string(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) == "index" ? sql.index : sql.table) =
            reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return sql;
}

// The bare build as a benchmark, on a file of its own; its rows and the window's by digest
// once.
void takeBareBuildSql(platform::db::Database &db)
{
    if (g_bareBuildSql.jobs.empty()) {
        g_bareBuildSql = bareBuildSql(db, builtFile());
        g_windowDigest = prehledDigest(builtFile());
    }
}

void BM_Bare(benchmark::State &state)
{
    if (g_bareBuildSql.jobs.empty()) {
        Session s;
        takeBareBuildSql(*s.db);
    }
    const QString target = g_file + QStringLiteral(".bare.mdb");
    sqlite3 *main = openBare(g_file);
    long rows = 0;
    for (auto _ : state)
        rows = bareBuild(main, g_bareBuildSql, target, modMain::gHomeCurrency.toStdString());
    sqlite3_close(main);
    g_bareDigest = prehledDigest(target);
    QFile::remove(target);
    state.counters["rows"] = double(rows);
}

// The build and the bare build in turns, a pass of each side by side, wall and processor time;
// the last passes' rows of both by digest.
void BM_InTurnsBuild(benchmark::State &state)
{
    Session s;
    QPointer<frmCPrehled> w = builtWindow();
    if (!QFile::exists(builtFile()))
        QFile::copy(frmCPrehled::OverviewFilePath(), builtFile());
    takeBareBuildSql(*s.db);
    const QString target = g_file + QStringLiteral(".bare.mdb");
    sqlite3 *main = openBare(g_file);
    auto program = [&] {
        const TimedPass p = timedPass([&] {
            w->Run(2, 0, 0);
            w->tmr_Timer();
            paint(*w);
        });
        w->completeFill();
        return p;
    };
    auto bare = [&] { return timedPass([&] { bareBuild(main, g_bareBuildSql, target, modMain::gHomeCurrency.toStdString()); }); };
    runInTurns(state, program, bare);
    sqlite3_close(main);
    const uint64_t built = prehledDigest(frmCPrehled::OverviewFilePath()), bareBuilt = prehledDigest(target);
    QFile::remove(target);
    closeWindow(w);
    if (built == 0 || built != bareBuilt)
        state.SkipWithError("the build and the bare build wrote different rows");
}

// The grid and its sums whole beside the bare read of the grid's statement into a store as
// the grid's row store keeps them, with the same sums, in turns, wall and processor time.
void BM_InTurnsGrid(benchmark::State &state)
{
    Session s;
    QPointer<frmCPrehled> w = builtWindow();
    const std::string sql = gridSql(frmCPrehled::OverviewFilePath());
    sqlite3 *overview = openBare(frmCPrehled::OverviewFilePath());
    const BareSumColumns columns = sumColumns(overview, sql.c_str());
    const BareIssued issued = bareIssued(w->issuedByCurrency);
    long bareRows = 0;
    BareStore store;
    BareSums sums;
    auto program = [&] {
        return timedPass([&] {
            w->refill();
            w->completeFill();
        });
    };
    auto bare = [&] {
        store.clear();
        return timedPass([&] { bareRows = bareGridPass(overview, sql.c_str(), columns, issued, store, sums); });
    };
    runInTurns(state, program, bare);
    sqlite3_close(overview);
    const bool sameSums = bareSumLines(sums, modMain::gHomeCurrency) == windowSumLines(*w);
    state.counters["same_sums"] = sameSums ? 1 : 0;
    if (w->flgGrid.Rows() - 1 != bareRows || !sameSums)
        state.SkipWithError("the grid and the bare read read different rows or came to different sums");
    closeWindow(w);
}

// The search to its last row beside the bare search (the search statement, then the grid's
// statement with the keys found, its rows read into a store as the grid's row store keeps
// them), in turns.
void BM_InTurnsSearch(benchmark::State &state)
{
    Session s;
    auto previous = platform::setService(std::unique_ptr<platform::InputService>(new SearchAnswer));
    QPointer<frmCPrehled> w = builtWindow();
    const std::string search = engineSql(*s.db, joboverview::TextSearchSql(0, QStringLiteral("ostrava")));
    std::string after;
    const std::string before = gridSql(frmCPrehled::OverviewFilePath(), &after);
    if (before.empty()) {
        state.SkipWithError("the key list is not in the statement as written");
        closeWindow(w);
        platform::setService(std::move(previous));
        return;
    }
    sqlite3 *main = openBare(g_file), *overview = openBare(frmCPrehled::OverviewFilePath());
    long gridRows = 0, bareRows = 0;
    auto program = [&] {
        QElapsedTimer t;
        t.start();
        w->nSloupecV = 7;
        w->cmdHledat_Click();
        w->completeFill();
        const qint64 elapsed = t.nsecsElapsed();
        gridRows = w->flgGrid.Rows() - 1;
        w->ZrusVyber();
        w->completeFill();
        return elapsed;
    };
    std::string keys;
    long jobs = 0;
    BareStore store;
    auto bare = [&] {
        store.clear();
        QElapsedTimer t;
        t.start();
        bareRows = bareSearchPass(main, overview, search, before, after, keys, jobs, store);
        return t.nsecsElapsed();
    };
    runInTurns(state, program, bare);
    sqlite3_close(main);
    sqlite3_close(overview);
    if (gridRows != bareRows)
        state.SkipWithError("the search and the bare side read different rows");
    closeWindow(w);
    platform::setService(std::move(previous));
}

BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_GridWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_BareGrid)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BareGridStep)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_BareFirstPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ColumnFilter)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_HeaderSort)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_TextSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_TextSearchWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_BareTextSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InTurnsGrid)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(6.0);
BENCHMARK(BM_InTurnsSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(81);
BENCHMARK(BM_InTurnsBuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

int main(int argc, char **argv)
{
    BenchmarkRun run(argc, argv);
    g_file = run.dataFile();
    g_overviewFile = g_file + QStringLiteral(".overview.mdb");
    std::fprintf(stderr, "making %d jobs...\n", kJobs);
    makeFile(g_file);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    QFile::remove(builtFile());
    if (reporter.time("BM_Build") > 0 && reporter.time("BM_Bare") > 0)
        sameWork::check(g_windowDigest != 0 && g_windowDigest == g_bareDigest,
                        "the build: the rows of both overview tables differ by digest");
    if (reporter.time("BM_GridWhole") > 0 && reporter.time("BM_BareGrid") > 0)
        sameWork::check(g_bareSumsSame, "the grid whole: the bare side's sums are not the window's");
    if (reporter.time("BM_FirstPage") > 0 && reporter.time("BM_BareFirstPage") > 0)
        sameWork::check(!g_pageKeys.empty() && g_pageKeys == g_barePageKeys,
                        "the first page: its keys differ from the bare side's");
    const QString programKeys = g_searchCondition.section(QLatin1Char('('), 1).section(QStringLiteral(",-1"), 0, 0).trimmed();
    if (reporter.time("BM_TextSearchWhole") > 0 && reporter.time("BM_BareTextSearch") > 0)
        sameWork::check(programKeys == g_searchKeys &&
                            reporter.counter("BM_TextSearchWhole", "rows") == reporter.counter("BM_BareTextSearch", "rows"),
                        "the search: the program's key list differs from the bare side's, or its rows");
    if (sameWork::failed())
        return sameWork::exitStatus();
    const double w = reporter.time("BM_Build"), b = reporter.time("BM_Bare");
    std::printf("\nA year of %d jobs, Run(2, 0, 0) to the overview table written and the first page painted:\n", kJobs);
    std::printf("  the window: %.1f ms, %ld rows written\n", w, g_windowRows);
    std::printf("  the bare side (sqlite3 stepping the same reads once each, the rows joined in memory through hash maps of the "
                "jobs, orders and invoices, the margins computed, then the same rows by one prepared insert in one transaction "
                "with the index of the grid's order; the simple code an expert would write): %.1f ms, %.0f rows; the rows of "
                "both tables are the same by digest\n",
                b, reporter.counter("BM_Bare", "rows"));
    if (b > 0)
        std::printf("  ratio %.2f x one after the other (in turns below)\n", w / b);
    PrintInTurns(reporter, "BM_InTurnsBuild", "the build", 2);
    const double grid = reporter.time("BM_GridWhole"), bare = reporter.time("BM_BareGrid");
    std::printf("The grid and its sums whole from the overview table: %.1f ms, %.0f rows of %.0f fields\n", grid,
                reporter.counter("BM_GridWhole", "rows"), reporter.counter("BM_GridWhole", "fields"));
    std::printf("  the bare side: sqlite3 stepping the grid's statement (Czech collation), every field of every row into a "
                "store as the grid's row store keeps them (a number and a kind a cell, every text in one buffer), then each "
                "kind's sums added from those values (the simple code an expert would write): "
                "%.1f ms, %.0f rows of %.0f fields; both sides came to the same sums\n",
                bare, reporter.counter("BM_BareGrid", "rows"), reporter.counter("BM_BareGrid", "fields"));
    const double gridCpu = reporter.counter("BM_GridWhole", "cpu_ms"), bareCpu = reporter.counter("BM_BareGrid", "cpu_ms");
    if (bare > 0 && bareCpu > 0)
        std::printf("  ratio %.2f x wall, %.2f x processor time (every thread of the process: %.1f ms against %.1f ms; the "
                    "filling thread's alone %.1f ms; one after the other, in turns below)\n",
                    grid / bare, gridCpu / bareCpu, gridCpu, bareCpu, reporter.cpuTime("BM_GridWhole"));
    PrintInTurns(reporter, "BM_InTurnsGrid", "the grid and its sums whole", 1.3);
    const double step = reporter.time("BM_BareGridStep"), stepCpu = reporter.counter("BM_BareGridStep", "cpu_ms");
    if (step > 0 && stepCpu > 0)
        std::printf("  for reference, the bare step loop alone (every field read, nothing kept, no sums): %.1f ms, processor "
                    "time %.1f ms; the grid whole %.2f x that wall, %.2f x that processor time\n",
                    step, stepCpu, grid / step, gridCpu / stepCpu);
    const double page = reporter.time("BM_FirstPage"), barePage = reporter.time("BM_BareFirstPage");
    std::printf("The refill to its first page (%d rows) painted, the rest still being read: %.1f ms (target 100 ms); "
                "once the list was whole, %.0f rows' texts made of %.0f\n",
                overviewgrid::kFirstPage, page, g_rowsMadeAfterPage, reporter.counter("BM_GridWhole", "rows"));
    std::printf("  the bare engine: sqlite3 stepping the grid's statement with LIMIT %d, every field of every row into a "
                "vector of values (the simple code an expert would write): %.1f ms\n",
                overviewgrid::kFirstPage, barePage);
    if (barePage > 0)
        std::printf("  ratio %.2f x\n", page / barePage);
    std::printf("  both sides read the same rows in the same order\n");
    std::printf("A column filter (the jobs in EUR, %.0f rows), page painted again: %.1f ms (target 100 ms)\n",
                reporter.counter("BM_ColumnFilter", "rows"), reporter.time("BM_ColumnFilter"));
    std::printf("A header sort, page painted again: %.1f ms (target 100 ms)\n", reporter.time("BM_HeaderSort"));
    std::printf("A search in the loading texts (%.0f rows), page painted again: %.1f ms (target 100 ms)\n",
                reporter.counter("BM_TextSearch", "rows"), reporter.time("BM_TextSearch"));
    const double searched = reporter.time("BM_TextSearchWhole"), bareSearched = reporter.time("BM_BareTextSearch");
    const double searchedCpu = reporter.counter("BM_TextSearchWhole", "cpu_ms"),
                 bareSearchedCpu = reporter.counter("BM_BareTextSearch", "cpu_ms");
    std::printf("  the search from its button to the last row written: %.1f ms (processor time of every thread of the "
                "process %.1f ms, the filling thread's own %.1f ms), "
                "%.0f rows\n",
                searched, searchedCpu, reporter.cpuTime("BM_TextSearchWhole"), reporter.counter("BM_TextSearchWhole", "rows"));
    std::printf("  the bare engine: sqlite3 preparing and stepping the search statement on the main file (%.0f jobs found), "
                "their keys written into the grid's statement, which is stepped on Prehled, every field read into a store as the grid's row store keeps them; the "
                "simple code an expert would write: %.1f ms (processor time %.1f ms), %.0f rows\n",
                reporter.counter("BM_BareTextSearch", "jobs"), bareSearched, bareSearchedCpu,
                reporter.counter("BM_BareTextSearch", "rows"));
    std::printf("  both sides found the same %.0f jobs and read the same rows\n", reporter.counter("BM_BareTextSearch", "jobs"));
    if (bareSearched > 0 && bareSearchedCpu > 0)
        std::printf("  ratio %.2f x wall, %.2f x processor time one after the other (in turns below)\n", searched / bareSearched,
                    searchedCpu / bareSearchedCpu);
    PrintInTurns(reporter, "BM_InTurnsSearch", "the search to its last row", 1.5);
    return sameWork::exitStatus();
}
