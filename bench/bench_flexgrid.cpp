// FlexGrid fill and first paint of 100,000 x 20 cells against the bare engine: a
// minimal QAbstractTableModel over a vector of the same strings in a QTableView.
// Also: hiding 10,000 of the rows. Prints the ratios at the end, and whether each
// filled grid holds every text of the model.
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

#include "ratio_reporter.h"

using namespace platform::forms;

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 20;

// The cell texts, made once: every variant copies the same strings.
const std::vector<QString> &source()
{
    static const std::vector<QString> cells = [] {
        std::vector<QString> v;
        v.reserve(size_t(kRows + 1) * kCols);
        for (int c = 0; c < kCols; ++c)
            v.push_back(QStringLiteral("Sloupec %1").arg(c));
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                v.push_back(c == 0 ? QStringLiteral("FV%1").arg(r, 6, 10, QLatin1Char('0'))
                                   : QStringLiteral("%1,%2").arg(r * 7 % 9973).arg(c));
        return v;
    }();
    return cells;
}

const std::vector<QString> &tabbedRows()
{
    static const std::vector<QString> rows = [] {
        std::vector<QString> v;
        const auto &s = source();
        for (int r = 1; r <= kRows; ++r) {
            QStringList parts;
            for (int c = 0; c < kCols; ++c)
                parts << s[size_t(r) * kCols + size_t(c)];
            v.push_back(parts.join(u'\t'));
        }
        return v;
    }();
    return rows;
}

class VectorModel : public QAbstractTableModel {
public:
    explicit VectorModel(std::vector<QString> cells) : cells_(std::move(cells)) {}
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : kCols; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return cells_[size_t(i.row() + 1) * kCols + size_t(i.column())];
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return o == Qt::Horizontal ? QVariant(cells_[size_t(section)]) : QVariant(section + 1);
    }

private:
    std::vector<QString> cells_;
};

class GridForm : public Form {
public:
    GridForm() : Form(QStringLiteral("frmBench")), flg(*this, QStringLiteral("flg"))
    {
        setMdiChild(false);
        setClientSize(12000, 7000);
        flg.Move(0, 0, 12000, 7000);
    }
    FlexGrid flg;
};

std::map<std::string, double> g_ms;  // mean milliseconds per variant
std::map<std::string, bool> g_same;  // the filled grid holds every text of the model

bool holdsSource(FlexGrid &g)
{
    const auto &s = source();
    if (g.Rows() != kRows + 1 || g.Cols() != kCols)
        return false;
    for (int r = 0; r <= kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (g.TextMatrix(r, c) != s[size_t(r) * kCols + size_t(c)])
                return false;
    return true;
}

void firstPaint(QWidget *w)
{
    w->show();
    w->repaint();
    QApplication::processEvents();
}

void BM_QTableView(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto *model = new VectorModel(source());
        auto *view = new QTableView;
        view->resize(800, 466);
        view->setModel(model);
        firstPaint(view);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        g_ms["tableview"] += ms / double(state.max_iterations);
        delete view;
        delete model;
    }
}

template <typename Fill> void runGrid(benchmark::State &state, const char *key, Fill &&fill)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto *form = new GridForm;
        FlexGrid &g = form->flg;
        fill(g);
        form->Show();
        firstPaint(g.widget());
        const double ms = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        g_ms[key] += ms / double(state.max_iterations);
        if (!g_same.count(key))
            g_same[key] = holdsSource(g);
        form->Unload();
        DoEvents();
    }
}

void BM_FlexGridTextMatrix(benchmark::State &state)
{
    runGrid(state, "textmatrix", [](FlexGrid &g) {
        const auto &s = source();
        g.setRedraw(false);
        g.setCols(kCols);
        g.setFixedCols(0);
        g.setRows(kRows + 1);
        for (int r = 0; r <= kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                g.setTextMatrix(r, c, s[size_t(r) * kCols + size_t(c)]);
        g.setRedraw(true);
    });
}

void BM_FlexGridBulk(benchmark::State &state)
{
    runGrid(state, "bulk", [](FlexGrid &g) {
        const auto &s = source();
        g.setCols(kCols);
        g.setFixedCols(0);
        g.setRows(kRows + 1);
        QStringList row;
        for (int r = 0; r <= kRows; ++r) {
            row.clear();
            for (int c = 0; c < kCols; ++c)
                row.append(s[size_t(r) * kCols + size_t(c)]);
            g.setRowTexts(r, row);
        }
    });
}

void BM_FlexGridAddItem(benchmark::State &state)
{
    tabbedRows();
    runGrid(state, "additem", [](FlexGrid &g) {
        const auto &s = source();
        g.setRedraw(false);
        g.setCols(kCols);
        g.setFixedCols(0);
        g.setRows(1);
        for (int c = 0; c < kCols; ++c)
            g.setTextMatrix(0, c, s[size_t(c)]);
        for (const QString &line : tabbedRows())
            g.AddItem(line);
        g.setRedraw(true);
    });
}

// Hiding every tenth row of a filled grid, then the next paint.
void BM_FlexGridHide10k(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto *form = new GridForm;
        FlexGrid &g = form->flg;
        g.setCols(kCols);
        g.setRows(kRows + 1);
        g.setTopRow(5000);
        form->Show();
        firstPaint(g.widget());
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        for (int r = 10; r <= kRows; r += 10)
            g.setRowHeight(r, 0);
        g.widget()->repaint();
        QApplication::processEvents();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        g_ms["hide"] += ms / double(state.max_iterations);
        state.PauseTiming();
        form->Unload();
        DoEvents();
        state.ResumeTiming();
    }
}

// Fifty jumps through a filled grid, each drawn.
void BM_FlexGridScroll(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto *form = new GridForm;
        FlexGrid &g = form->flg;
        g.setCols(kCols);
        g.setRows(kRows + 1);
        const auto &s = source();
        for (int r = 0; r <= kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                g.setTextMatrix(r, c, s[size_t(r) * kCols + size_t(c)]);
        form->Show();
        firstPaint(g.widget());
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        for (int i = 1; i <= 50; ++i) {
            g.setTopRow(i * (kRows / 50));
            g.widget()->repaint();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        g_ms["scroll"] += ms / double(state.max_iterations);
        state.PauseTiming();
        form->Unload();
        DoEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_QTableView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FlexGridTextMatrix)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FlexGridBulk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FlexGridAddItem)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FlexGridHide10k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FlexGridScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    source();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char *k : {"textmatrix", "bulk", "additem"})
        if (g_ms.count(k))
            sameWork::check(g_same[k], std::string("FlexGrid ") + k + ": not the model's texts");
    const double base = g_ms["tableview"];
    if (base > 0 && !sameWork::failed()) {
        std::printf("\n100,000 x 20 fill and first paint (mean ms; ratio to QTableView over a vector model; every text "
                    "the model's)\n");
        std::printf("  QTableView + QAbstractTableModel  %8.1f ms\n", base);
        for (const char *k : {"textmatrix", "bulk", "additem"})
            if (g_ms.count(k))
                std::printf("  FlexGrid %-24s %8.1f ms  ratio %.2f\n", k, g_ms[k], g_ms[k] / base);
        if (g_ms.count("hide"))
            std::printf("  FlexGrid hiding 10,000 rows + paint %6.2f ms\n", g_ms["hide"]);
        if (g_ms.count("scroll"))
            std::printf("  FlexGrid 50 scroll jumps, each drawn %6.2f ms\n", g_ms["scroll"]);
    }
    return sameWork::exitStatus();
}
