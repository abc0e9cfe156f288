// The job overview's grid: columns and widths, the cells, colours and merging of the
// fill, the sums per currency, the selections, the mouse and keys, and the popup.

#include "column_menu.h"
#include "denied_rights.h"
#include "joboverview_fixture.h"
#include "query_plan.h"

#include "app/frmMenu1.h"
#include "frames/popups_env.h"
#include "frames/popups_holder.h"
#include "common/gridCellEditor.h"
#include "joboverview/jobOverviewGrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/overview.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace platform::forms;
using joboverview::GridRow;
namespace field = joboverview::field;
using platform::Currency;
using platform::Variant;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

QColor bgr(quint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

using ColumnMenuStandIn = testsupport::ScriptedColumnMenu;

class JobGridTest : public JobOverviewTest {
protected:
    void SetUp() override
    {
        JobOverviewTest::SetUp();
        saved_ = {modMain::gColouredOverviews, modMain::gEvenRowColor, modMain::gTenthRowColor};
    }
    void TearDown() override
    {
        modMain::gColouredOverviews = saved_.coloured;
        modMain::gEvenRowColor = saved_.even;
        modMain::gTenthRowColor = saved_.tenth;
        filterSortState() = FilterSortState();
        JobOverviewTest::TearDown();
    }
    frmCPrehled &open(quint8 period = 1, quint8 type = 0)
    {
        w = new frmCPrehled;
        w->setMdiChild(false);
        w->Run(period, 0, type);
        w->tmr_Timer();
        w->completeFill();
        return *w;
    }
    // The rows of the grid, the named columns of each joined by ":".
    std::string shown(std::initializer_list<int> columns) const
    {
        QStringList rows;
        for (int r = 1; r < w->flgGrid.Rows(); ++r) {
            QStringList c;
            for (int col : columns)
                c << w->flgGrid.TextMatrix(r, col);
            rows << c.join(QLatin1Char(':'));
        }
        return rows.join(QLatin1Char('|')).toStdString();
    }
    std::string sums() const
    {
        QStringList rows;
        for (int r = 1; r < w->flgSoucty.Rows(); ++r) {
            QStringList c;
            for (int col = 0; col < 7; ++col)
                c << w->flgSoucty.TextMatrix(r, col);
            rows << c.join(QLatin1Char(' '));
        }
        return rows.join(QLatin1Char('|')).toStdString();
    }
    QColor fore(int row, int col)
    {
        w->flgGrid.setRow(row);
        w->flgGrid.setCol(col);
        return w->flgGrid.CellForeColor();
    }
    // The column filter through the column menu, as "Vybrat" leaves it.
    void filter(ColumnMenuStandIn &menu, int column, const char *op, const QString &value)
    {
        menu.command = [&, op, value] {
            filterSortState().gFilterOperator = QLatin1String(op);
            filterSortState().gFilterValue = value;
        };
        w->headerMenu(column);
        w->completeFill();
    }

    QPointer<frmCPrehled> w;

private:
    struct {
        bool coloured;
        quint32 even, tenth;
    } saved_{};
};

GridRow row()
{
    GridRow r;
    for (Variant &v : r)
        v = Variant::null();
    return r;
}

} // namespace

// ---- columns ---------------------------------------------------------------------------

TEST(JobOverviewColumns, CaptionsTipsSourcesAndWidths)
{
    using namespace joboverview;
    EXPECT_EQ(str(ColumnCaption(13, QStringLiteral("Kč"))), "Cena Z v Kč");
    EXPECT_EQ(str(ColumnCaption(21, QStringLiteral("EUR"))), "Cena sV v EUR");
    EXPECT_EQ(str(ColumnTip(21, QStringLiteral("EUR"))), "Suma vydaných faktur v EUR");
    EXPECT_EQ(str(ColumnTip(15, QStringLiteral("EUR"))), "Rozdíl zakázka - suma objednávek");
    for (int c : {16, 18, 26, 32})
        EXPECT_FALSE(ColumnCaption(c, QStringLiteral("EUR")).contains(QStringLiteral("EUR"))) << c;
    EXPECT_EQ(str(ColumnTip(0, QStringLiteral("Kč"))), "Zakázka (Z)");
    EXPECT_EQ(str(ColumnSource(29)), "zakkc-vyfkc");
    EXPECT_EQ(str(ColumnSortExpression(29)), "zakkc -vyfkc");
    EXPECT_EQ(str(ColumnKind(10)), "D");
    EXPECT_EQ(str(ColumnKind(13)), "N");
    EXPECT_EQ(str(ColumnKind(17)), "");
    EXPECT_TRUE(ColumnSource(37).isEmpty());
    int overall = 0, check = 0;
    for (int c = 0; c < kGridColumns; ++c) {
        overall += ColumnWidth(c, 0) > 0;
        check += ColumnWidth(c, 1) > 0;
    }
    EXPECT_EQ(overall, 37);
    EXPECT_EQ(check, 22);
    EXPECT_EQ(ColumnWidth(7, 0), 6000);
    EXPECT_EQ(ColumnWidth(7, 1), 0);
}

TEST_F(JobGridTest, WidthsPerTypeAndTheSavedOnes)
{
    auto widths = [](frmCPrehled &f, std::initializer_list<int> cols) {
        QStringList out;
        for (int c : cols)
            out << QString::number(f.flgGrid.ColWidth(c));
        return out.join(QLatin1Char(' ')).toStdString();
    };
    job(1);
    frmCPrehled &a = open(1, 0);
    EXPECT_EQ(widths(a, {0, 5, 13, 24, 37, 40}), "2000 2500 1600 1600 0 0");
    EXPECT_EQ(str(a.flgGrid.TextMatrix(0, 13)), "Cena Z v Kč");
    EXPECT_EQ(str(a.SrcPol(29)), "zakkc -vyfkc");
    EXPECT_EQ(str(a.SrcPol(37)), "");
    // The user hides column 5 and widens 13; the close remembers them for the overall type.
    a.flgGrid.setColWidth(5, 0);
    a.flgGrid.setColWidth(13, 999);
    a.Unload();
    DoEvents();
    frmCPrehled &b = open(1, 0);
    EXPECT_EQ(widths(b, {5, 13}), "0 999");
    b.Unload();
    DoEvents();
    // The check overview has its own widths: the defaults, and column 5 stays hidden by the type.
    frmCPrehled &c = open(1, 1);
    EXPECT_EQ(widths(c, {0, 5, 13, 24}), "2000 0 1600 0");
    // Every visible column hidden: the next opening shows the defaults again.
    for (int col = 0; col < c.flgGrid.Cols(); ++col)
        c.flgGrid.setColWidth(col, 0);
    c.Unload();
    DoEvents();
    frmCPrehled &d = open(1, 1);
    EXPECT_EQ(widths(d, {0, 10, 13}), "2000 1400 1600");

    // "Obnovit šířku sloupců": the defaults, translated captions, and the defaults remembered.
    d.flgGrid.setColWidth(0, 500);
    d.flgGrid.setTextMatrix(1, 0, QStringLiteral("row stays"));
    modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
    modMain::gUiTexts->add(QStringLiteral("Zakázka (Z)"), QStringLiteral("Job (J)"));
    d.ObnovSirkySloupcu();
    modMain::gUiTexts.reset();
    EXPECT_EQ(str(d.flgGrid.TextMatrix(0, 0)), "Job (J)");
    EXPECT_EQ(str(d.aColumnTips.value(0)), "Zakázka (Z)");
    EXPECT_EQ(widths(d, {0}), "2000");
    EXPECT_EQ(str(d.flgGrid.TextMatrix(1, 0)), "row stays");
    EXPECT_EQ(str(modMain::GetSettingValue(QStringLiteral("frmCPrehled.flg 10"), QString())), "2000");
}

TEST_F(JobGridTest, ANewTypeMovesTheCurrentColumnOffAHiddenOne)
{
    job(1);
    frmCPrehled &f = open(1, 0);
    f.flgGrid.setCol(5);
    f.Run(1, 0, 1);
    EXPECT_EQ(f.flgGrid.Col(), 10) << "columns 5 to 9 are hidden in the check overview";
    EXPECT_EQ(f.flgGrid.ColWidth(7), 0);
}

// ---- cells, colours, italics ----------------------------------------------------------------

TEST(JobOverviewCells, FormsInBothTypes)
{
    GridRow r = row();
    r[field::Zakazka] = Variant(QStringLiteral(" Z/1 "));
    r[field::Vyf] = Variant(QStringLiteral("F/1, F/2") + QChar(joboverview::kSeveralInvoicesMarker));
    r[field::Nakladka] = Variant(QStringLiteral("  Brno\tsklad") + QString(120, QLatin1Char('x')));
    r[field::Prijeti] = Variant(QDate(2024, 3, 5));
    r[field::Termin] = Variant(QDate(2024, 3, 15));
    r[field::ZakKc] = Variant(Currency::fromRaw(12345678));
    r[field::ZakCizi] = Variant(Currency::fromRaw(-4000));
    r[field::VyfCizi] = Variant(Currency::fromRaw(10000));
    r[field::VyfKc] = Variant(Currency::fromRaw(2000000));
    r[field::DofZaplacena] = Variant(true);
    r[field::ZakInter] = Variant(12);
    r[field::VyfInter] = Variant(-1);
    const QStringList all = joboverview::Cells(r, 0, QStringLiteral("A"), QStringLiteral("N"));
    const QStringList check = joboverview::Cells(r, 1, QStringLiteral("A"), QStringLiteral("N"));
    ASSERT_EQ(all.size(), 41);
    ASSERT_EQ(check.size(), 41);
    const struct {
        int column;
        const char *overall, *checkText;
    } cases[] = {
        {0, "Z/1", "Z/1"},
        {3, "F/1, F/2\u00ff", "F/1, F/2\u00ff"},   // the marker stays: trimming takes blanks only
        {7, nullptr, ""},                            // below
        {8, "05.03.2024", ""},
        {10, "15.03.2024", "15.03.2024"},
        {13, "1234,57", "1234,57"},
        {14, "", ""},                                // a missing amount
        {16, "-0,40", "-0,40"},
        {24, "1,00", ""},
        {29, "1034,57", "1034,57"},                  // ZakKc - VyfKc
        {30, "-1,40", "-1,40"},
        {31, "", ""},                                // a difference with a missing operand
        {34, "A", ""},
        {35, "N", ""},                               // a missing flag is false
        {37, "12", "12"},
        {38, "", ""},
        {40, "-1", "-1"},
    };
    for (const auto &c : cases) {
        if (c.overall) {
            EXPECT_EQ(str(all[c.column]), c.overall) << c.column;
        }
        EXPECT_EQ(str(check[c.column]), c.checkText) << c.column;
    }
    EXPECT_EQ(str(all[7]), "Brno sklad" + std::string(88, 'x')) << "tabs as blanks, 100 characters, trimmed";
    for (int c : {5, 6, 7, 8, 9, 11, 12, 24, 25, 26, 27, 33, 34, 35, 36})
        EXPECT_TRUE(check[c].isEmpty()) << c;
}

TEST(JobOverviewCells, TextColourAndItalics)
{
    const struct {
        int zak, obj, dof, vyf;
        bool paid;
        QColor colour;
    } cases[] = {
        {1, 2, 3, 4, true, QColor(0, 0, 0)},          {1, 2, 3, 4, false, QColor(255, 0, 0)},
        {1, 2, 3, -1, true, QColor(0, 0, 0)},         {1, 2, 3, 0, true, QColor(0, 128, 0)},
        {1, 2, 0, 4, false, QColor(0, 0, 255)},       {1, 2, 0, 0, false, QColor(0, 0, 255)},
        {1, 0, 0, 4, false, QColor(164, 215, 236)},   {1, 0, 0, 0, false, QColor(164, 215, 236)},
        {0, 0, 0, 0, false, QColor()},
    };
    for (const auto &c : cases) {
        GridRow r = row();
        r[field::ZakInter] = c.zak ? Variant(c.zak) : Variant::null();
        r[field::ObjInter] = Variant(c.obj);
        r[field::DofInter] = Variant(c.dof);
        r[field::VyfInter] = Variant(c.vyf);
        r[field::VyfZaplacena] = Variant(c.paid);
        EXPECT_EQ(joboverview::TextColour(r), c.colour) << c.zak << c.obj << c.dof << c.vyf << c.paid;
    }
    for (const char *k : {"Z", "S", "P", "D"})
        EXPECT_TRUE(joboverview::ItalicKind(Variant(k))) << k;
    for (const Variant &k : {Variant("F"), Variant(""), Variant("z"), Variant::null()})
        EXPECT_FALSE(joboverview::ItalicKind(k));
}

TEST_F(JobGridTest, TheFillColoursRowsAndMerges)
{
    job(1);
    order(111, "1210", "210", "1", "'Kč'");
    link(0, 0, 111, 1);
    invoice(21, "P", "'Z'", "605", "105", "1", "'Kč'");
    link(0, 21, 111, 0);
    invoice(31, "V", "'z'", "1210", "210", "1", "'Kč'");
    link(31, 0, 0, 1);
    for (int i = 2; i <= 25; ++i)
        job(i);
    // A second chain to the received invoice, an advance too.
    order(112, "1210", "210", "1", "'Kč'");
    link(0, 0, 112, 10);
    invoice(22, "P", "'Z'", "605", "105", "1", "'Kč'");
    link(0, 22, 112, 0);
    modMain::gColouredOverviews = true;
    modMain::gEvenRowColor = 0x00FF00;
    modMain::gTenthRowColor = 0x0000FF;
    frmCPrehled &f = open();
    ASSERT_EQ(f.flgGrid.Rows(), 26);
    EXPECT_EQ(str(f.flgGrid.TextMatrix(1, 0)), "Z/1");
    EXPECT_EQ(fore(1, 0), QColor(255, 0, 0)) << "the whole chain, the issued invoice unpaid";
    EXPECT_EQ(fore(1, 34), QColor(255, 0, 0));
    EXPECT_FALSE(fore(1, 35).isValid());
    f.flgGrid.setRow(1);
    f.flgGrid.setCol(2);
    EXPECT_TRUE(f.flgGrid.CellFontItalic()) << "an advance received invoice";
    f.flgGrid.setCol(3);
    EXPECT_FALSE(f.flgGrid.CellFontItalic()) << "a lower-case z is no advance";
    // Every row's marks, whichever rows of one mark neighbour each other.
    for (int r = 1; r <= 25; ++r) {
        const int job = f.flgGrid.TextMatrix(r, joboverview::kJobKeyColumn).toInt();
        const QColor expected = job == 1 ? QColor(255, 0, 0) : job == 10 ? QColor(0, 128, 0) : QColor(164, 215, 236);
        EXPECT_EQ(fore(r, 0), expected) << job;
        EXPECT_EQ(fore(r, 34), expected) << job;
        EXPECT_FALSE(fore(r, 35).isValid()) << job;
        f.flgGrid.setCol(2);
        EXPECT_EQ(f.flgGrid.CellFontItalic(), job == 1 || job == 10) << job;
        f.flgGrid.setCol(3);
        EXPECT_FALSE(f.flgGrid.CellFontItalic()) << job;
    }
    for (int r = 1; r <= 25; ++r) {
        f.flgGrid.setRow(r);
        f.flgGrid.setCol(5);
        const QColor expected = r % 10 == 0 ? bgr(0x0000FF) : r % 2 == 0 ? bgr(0x00FF00) : QColor();
        EXPECT_EQ(f.flgGrid.CellBackColor(), expected) << r;
    }
    EXPECT_EQ(f.flgGrid.MergeCells(), flexMergeFree);
    for (int c = 0; c <= 40; ++c) {
        const auto &m = joboverview::MergedColumns();
        EXPECT_EQ(f.flgGrid.MergeCol(c), std::find(m.begin(), m.end(), c) != m.end()) << c;
    }
}

// Holds the list reads started from now on before their first row, until go().
class ReadGate {
public:
    ReadGate()
    {
        platform::db::setListReadHook([this](platform::db::ListReadPoint p) {
            if (p != platform::db::ListReadPoint::Held)
                return;
            std::unique_lock lock(m_);
            held_ = true;
            // A stop is not told through the lock: looked at every millisecond.
            while (!cv_.wait_for(lock, std::chrono::milliseconds(1), [this] { return open_ || platform::db::listReadStopped(); })) {
            }
        });
    }
    ~ReadGate()
    {
        go();
        platform::db::setListReadHook(nullptr);
    }
    void go()
    {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    bool held()
    {
        std::lock_guard lock(m_);
        return held_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool held_ = false, open_ = false;
};

// A list longer than its first page: the page is shown while the rest is still being
// read; once the list is whole, the current job is found again, the rows coloured and
// the sums added from the values, and the rows' texts are made only when read.
TEST_F(JobGridTest, ALongListShowsItsFirstPageAtOnceAndMakesTextsWhenRead)
{
    mixedJobs(1, 500);
    frmCPrehled &f = open();
    const int rows = f.flgGrid.Rows() - 1;
    ASSERT_GT(rows, 2 * overviewgrid::kFirstPage);
    // The first page's texts and colours, and the sums, of the list made whole.
    auto page = [&] {
        QStringList out;
        for (int r = 1; r <= overviewgrid::kFirstPage; ++r) {
            QStringList c;
            for (int col : {0, 1, 2, 3, 13, 21, 37})
                c << f.flgGrid.TextMatrix(r, col);
            const QColor colour = fore(r, 20);
            out << c.join(QLatin1Char(':')) + QLatin1Char(' ') + (colour.isValid() ? colour.name() : QStringLiteral("-"));
        }
        return out.join(QLatin1Char('|')).toStdString();
    };
    const std::string pageBefore = page(), sumsBefore = sums();
    // A job whose rows lie past the first page, current on its first row.
    int current = overviewgrid::kFirstPage + 50;
    const QString key = f.flgGrid.TextMatrix(current, joboverview::kJobKeyColumn);
    while (f.flgGrid.TextMatrix(current - 1, joboverview::kJobKeyColumn) == key)
        --current;
    int last = current;
    while (last < rows && f.flgGrid.TextMatrix(last + 1, joboverview::kJobKeyColumn) == key)
        ++last;
    f.flgGrid.setRow(current);

    ReadGate gate;
    f.refill();
    ASSERT_TRUE(f.fillPending());
    EXPECT_EQ(f.flgGrid.Rows() - 1, overviewgrid::kFirstPage);
    EXPECT_EQ(page(), pageBefore) << "the first page, coloured as it is written";
    gate.go();
    f.completeFill();
    EXPECT_TRUE(gate.held());
    ASSERT_EQ(f.flgGrid.Rows() - 1, rows);
    EXPECT_EQ(f.flgGrid.Row(), last) << "the job's last row";
    EXPECT_EQ(sums(), sumsBefore);
    EXPECT_GT(f.flgGrid.store().rowsToMake(), rows - 10);

    // The colours of every row as the chain of its documents in its texts tells.
    for (int r = 1; r <= rows; ++r) {
        QColor expected(164, 215, 236);
        if (f.flgGrid.TextMatrix(r, 40) != QLatin1String("0") && f.flgGrid.TextMatrix(r, 39) != QLatin1String("0"))
            expected = f.flgGrid.TextMatrix(r, 35) == QLatin1String("A") ? QColor(0, 0, 0) : QColor(255, 0, 0);
        else if (f.flgGrid.TextMatrix(r, 39) != QLatin1String("0"))
            expected = QColor(0, 128, 0);
        else if (f.flgGrid.TextMatrix(r, 38) != QLatin1String("0"))
            expected = QColor(0, 0, 255);
        ASSERT_EQ(fore(r, 20), expected) << "row " << r;
    }
}

// The default order is read along the overview table's index: the first page needs no
// scan and sort of every row, with a column filter too.
TEST_F(JobGridTest, TheDefaultOrderIsReadAlongAnIndexWithoutASort)
{
    mixedJobs(1, 20);
    frmCPrehled &f = open();
    ASSERT_GT(f.flgGrid.Rows(), 20);
    for (const char *filter : {"", "zakmena = 'EUR'"}) {
        joboverview::Query q;
        const QString plan = testsupport::queryPlan(*f.oOverviewDb, joboverview::ComposeSelect(q, QLatin1String(filter), QString()),
                                                    QStringLiteral(" LIMIT 200"));
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << filter << "\n" << str(plan);
        EXPECT_TRUE(plan.contains(QLatin1String("INDEX"))) << filter << "\n" << str(plan);
    }
}

TEST_F(JobGridTest, TheJobIsFoundAgainAfterASortAndByItsDocument)
{
    job(1, "5000", "0");
    job(2, "1000", "0");
    order(11, "100", "0", "1", "'Kč'");
    order(12, "200", "0", "1", "'Kč'");
    link(0, 0, 11, 2);
    link(0, 0, 12, 2);
    job(3, "3000", "0");
    frmCPrehled &f = open();
    ASSERT_EQ(shown({0, 1}), "Z/1:|Z/2:O/11|Z/2:O/12|Z/3:");
    EXPECT_EQ(f.flgGrid.Row(), 1) << "the first fill starts at the first row";
    f.flgGrid.setRow(2);
    f.flgGrid.setCol(13);
    f.sortByColumn(13);
    f.completeFill();
    ASSERT_EQ(shown({0, 1}), "Z/2:O/11|Z/2:O/12|Z/3:|Z/1:");
    EXPECT_EQ(f.flgGrid.Row(), 2) << "the job's last row";
    EXPECT_EQ(f.flgGrid.Col(), 13);

    // By a document: the job's last row, selected across.
    invoice(31, "V", "'F'", "121", "21", "1", "'Kč'");
    link(31, 0, 0, 2);
    f.flgGrid.setRow(4);
    f.Run(8, 31, 0);
    f.tmr_Timer();
    f.completeFill();
    EXPECT_EQ(f.flgGrid.Row(), 2);
    EXPECT_EQ(f.flgGrid.Col(), 0);
    EXPECT_EQ(f.flgGrid.ColSel(), 40);
    EXPECT_EQ(f.nFindJobInter, 0);
}

// ---- sums ------------------------------------------------------------------------------------

TEST(JobOverviewSums, EachDocumentOnceAndTheLinesPerCurrency)
{
    using joboverview::SumRow;
    auto money = [](double v) { return Currency::fromDouble(v); };
    auto jobRow = [&](qint32 zak, const char *mena, double kc, double cizi) {
        SumRow r;
        r.zakInter = zak;
        r.zakMena = QString::fromUtf8(mena);
        r.zakKc = money(kc);
        r.zakCizi = money(cizi);
        return r;
    };
    auto text = [](const std::vector<QStringList> &lines) {
        QStringList out;
        for (const QStringList &l : lines)
            out << l.join(QLatin1Char(' '));
        return out.join(QLatin1Char('|')).toStdString();
    };
    const QString kc = QStringLiteral("Kč");
    // The lines of the rows whole, which the rows added one by one as the fill adds them
    // (the documents met kept from none on) give as well, midway too.
    auto sums = [&](const std::vector<SumRow> &rows, const joboverview::IssuedByCurrency &issued) {
        const std::string whole = text(joboverview::FillSums(rows, issued, kc));
        joboverview::RowSums added;
        for (size_t i = 0; i < rows.size(); ++i) {
            added.add(rows[i], issued);
            if (i == rows.size() / 2) {
                const std::vector<SumRow> half(rows.begin(), rows.begin() + long(i) + 1);
                EXPECT_EQ(text(added.lines(kc)), text(joboverview::FillSums(half, issued, kc))) << i + 1 << " rows";
            }
        }
        EXPECT_EQ(text(added.lines(kc)), whole);
        return whole;
    };
    EXPECT_EQ(sums({}, {}), "[Kč] 0,00 0,00 0,00 0,00 0,00 0,00");

    // A job on three rows (three orders) counts once; each order once.
    std::vector<SumRow> rows;
    for (int o = 0; o < 3; ++o) {
        SumRow r = jobRow(1, "Kč", 1000, 1000);
        r.objInter = 10 + o;
        r.objMena = kc;
        r.objKc = r.objCizi = money(100);
        rows.push_back(r);
    }
    joboverview::IssuedByCurrency issued;
    // The domestic currency has one line, the bracketed one.
    EXPECT_EQ(sums(rows, issued), "[Kč] 1000,00 300,00 700,00 0,00 0,00 0,00");

    // Documents met again after others (a sort by another column): still once each.
    rows.clear();
    for (int round = 0; round < 3; ++round)
        for (qint32 zak = 1; zak <= 100; ++zak) {
            SumRow r = jobRow(zak * 7919, "Kč", 10, 10);
            r.vyfInter = zak % 2 ? zak : -1;
            r.vyfMena = kc;
            r.vyfKc = money(1);
            rows.push_back(r);
        }
    EXPECT_EQ(sums(rows, issued), "[Kč] 1000,00 0,00 1000,00 100,00 0,00 100,00");

    // Documents numbered on both sides of where the numbers stop being kept a bit each, and
    // far beyond, met twice: still once each.
    rows.clear();
    for (int round = 0; round < 2; ++round)
        for (qint32 obj : {64, 4194304, 1, 4194303, 2147483647, 4194305, 63}) {
            SumRow r = jobRow(5, "Kč", 10, 10);
            r.objInter = obj;
            r.objMena = kc;
            r.objKc = r.objCizi = money(1);
            rows.push_back(r);
        }
    EXPECT_EQ(sums(rows, issued), "[Kč] 10,00 7,00 3,00 0,00 0,00 0,00");

    // Two jobs with several issued invoices of equal totals: both count.
    rows.clear();
    for (qint32 zak : {1, 2}) {
        SumRow r = jobRow(zak, "EUR", 2500, 100);
        r.vyfInter = -1;
        r.vyfMena = QStringLiteral("EUR");
        r.vyfKc = money(4860);
        r.vyfCizi = money(200);
        rows.push_back(r);
        issued[{zak, QStringLiteral("EUR")}] = money(200);
    }
    // A job with a EUR and a domestic issued invoice: in the domestic line only.
    SumRow mixed = jobRow(3, "EUR", 0, 0);
    mixed.vyfInter = -1;
    mixed.vyfMena = QStringLiteral("EUR, Kč");
    mixed.vyfKc = money(1000);
    rows.push_back(mixed);
    issued[{3, QStringLiteral("EUR")}] = money(20);
    // Received invoices in USD on a EUR job: the domestic line only.
    SumRow usd = jobRow(4, "EUR", 0, 0);
    usd.dofInter = 40;
    usd.dofMena = QStringLiteral("USD");
    usd.dofKc = money(220);
    usd.dofCizi = money(10);
    rows.push_back(usd);
    EXPECT_EQ(sums(rows, issued),
              "[Kč] 5000,00 0,00 5000,00 10720,00 220,00 10500,00|EUR 200,00 0,00 200,00 400,00 0,00 400,00");
    // ... unless a shown job is priced in USD.
    rows.push_back(jobRow(5, "USD", 22, 1));
    EXPECT_EQ(sums(rows, issued),
              "[Kč] 5022,00 0,00 5022,00 10720,00 220,00 10500,00|EUR 200,00 0,00 200,00 400,00 0,00 400,00|"
              "USD 1,00 0,00 1,00 0,00 10,00 -10,00");
}

TEST_F(JobGridTest, SumsOfTheShownRowsWithSeveralIssuedInvoices)
{
    // Job 1: two EUR invoices; job 2: one EUR, one domestic; job 3: one domestic invoice.
    job(1, "1210", "210", "25", "'EUR'");
    invoice(31, "V", "'F'", "121", "21", "25", "'EUR'");
    invoice(32, "V", "'F'", "242", "42", "25", "'EUR'");
    link(31, 0, 0, 1);
    link(32, 0, 0, 1);
    job(2, "1210", "210", "25", "'EUR'");
    invoice(33, "V", "'F'", "121", "21", "25", "'EUR'");
    invoice(34, "V", "'F'", "1210", "210", "1", "'Kč'");
    link(33, 0, 0, 2);
    link(34, 0, 0, 2);
    job(3, "605", "105");
    invoice(35, "V", "'F'", "363", "63", "1", "'Kč'");
    link(35, 0, 0, 3);
    open();
    EXPECT_EQ(sums(), "[Kč] 50500,00 0,00 50500,00 11300,00 0,00 11300,00|"
                      "EUR 2000,00 0,00 2000,00 300,00 0,00 300,00");

    // A filter: the sums follow the shown rows.
    ColumnMenuStandIn menu;
    filter(menu, 17, "=", QStringLiteral("Kč"));
    EXPECT_EQ(shown({0}), "Z/3");
    EXPECT_EQ(sums(), "[Kč] 500,00 0,00 500,00 300,00 0,00 300,00");
}

// The sums and the marks of a whole list take each row's documents as the build kept
// them; where it kept none they are read from the row: both roads come to the same.
TEST_F(JobGridTest, SumsAndMarksOfTheBuiltDocumentsAreThoseOfTheRows)
{
    // Job 1: an order with an advance received invoice and a paid one, two EUR issued
    // invoices; job 2: an order without an invoice, a EUR and a domestic issued invoice, the
    // domestic one an advance; job 3: its whole chain, the issued invoice paid (a proforma);
    // job 4 in EUR, alone.
    job(1, "1210", "210", "25", "'EUR'");
    order(11, "1210", "210", "1", "'Kč'");
    link(0, 0, 11, 1);
    invoice(21, "P", "'Z'", "605", "105", "1", "'Kč'");
    invoice(22, "P", "'F'", "300", "50", "1", "' Kč'", "0", "300");
    link(0, 21, 11, 0);
    link(0, 22, 11, 0);
    invoice(31, "V", "'F'", "121", "21", "25", "'EUR'");
    invoice(32, "V", "'F'", "242", "42", "25", "'EUR'");
    link(31, 0, 0, 1);
    link(32, 0, 0, 1);
    job(2, "1210", "210", "25", "'EUR'");
    order(12, "200", "0", "1", "'Kč'");
    link(0, 0, 12, 2);
    invoice(33, "V", "'F'", "121", "21", "25", "'EUR'");
    invoice(34, "V", "'Z'", "1210", "210", "1", "'Kč'");
    link(33, 0, 0, 2);
    link(34, 0, 0, 2);
    job(3, "605", "105");
    order(13, "100", "0", "1", "'Kč'");
    link(0, 0, 13, 3);
    invoice(23, "P", "'F'", "50", "0", "1", "'Kč'");
    link(0, 23, 13, 0);
    invoice(35, "V", "'P'", "363", "63", "1", "'Kč'", "0", "363");
    link(35, 0, 0, 3);
    job(4, "100", "0", "25", "'EUR'");
    frmCPrehled &f = open();
    ASSERT_GT(f.flgGrid.Rows(), 5);
    auto pass = [&](const joboverview::BuiltDocuments &built) {
        auto rows = f.oRows->Clone();
        QStringList marks;
        const auto lines = joboverview::SumsAndMarks(*rows, 0, rows->RecordCount(), f.issuedTotals, built, QStringLiteral("Kč"),
                                                     [&](long i, const joboverview::RowMarks &m) {
                                                         marks << QStringLiteral("%1:%2:%3:%4").arg(i).arg(m.fore.name()).arg(m.dofItalic).arg(m.vyfItalic);
                                                     });
        QStringList text;
        for (const QStringList &l : lines)
            text << l.join(QLatin1Char(' '));
        return (text.join(QLatin1Char('|')) + QLatin1Char('#') + marks.join(QLatin1Char(' '))).toStdString();
    };
    const std::string kept = pass(f.builtDocuments), read = pass(joboverview::BuiltDocuments());
    EXPECT_EQ(kept, read);
    EXPECT_EQ(kept.substr(0, kept.find('#')), sums()) << "the window's own sums";
    // Among them an italic received and issued invoice, and a whole chain paid.
    for (const char *mark : {":1:0", ":0:1", "#000000"})
        EXPECT_NE(kept.find(mark), std::string::npos) << mark << " in " << kept;
}

TEST_F(JobGridTest, SumaAddsTheColumnExactly)
{
    job(1, "10000000.25", "0");
    job(2, "1234.5", "0");
    frmCPrehled &f = open();
    QString shownSum;
    script->on<frmSuma>([&](frmSuma &s) { shownSum = s.txt.Text(); });
    f.nSloupecV = 13;
    f.Suma();
    EXPECT_EQ(str(shownSum), "10001234,75");
}

// ---- selections ------------------------------------------------------------------------------

TEST(JobOverviewQuery, ComposeSelect)
{
    using joboverview::Query;
    const struct {
        const char *order;
        bool ascending;
        const char *filter, *search, *statement;
        int sortColumn;
    } cases[] = {
        {"", false, "", "", "Select *  From Prehled Order By zakazka, objednavka, dof, vyf", 0},
        {"objednavka", false, "", "", "Select *  From Prehled Order By objednavka, dof, vyf", 1},
        {"dof", true, "f", "s", "Select *  From Prehled Where  (f) And (s) Order By dof, vyf", 2},
        {"termin", false, "", "s", "Select *  From Prehled Where (s) Order By termin Desc", 7},
    };
    for (const auto &c : cases) {
        Query q;
        q.cOrderBy = QString::fromLatin1(c.order);
        q.bSortAscending = c.ascending;
        q.nSortColumn = 7;
        EXPECT_EQ(str(joboverview::ComposeSelect(q, QString::fromLatin1(c.filter), QString::fromLatin1(c.search))),
                  c.statement);
        EXPECT_EQ(q.nSortColumn, c.sortColumn) << c.order;
    }
}

TEST_F(JobGridTest, FiltersByTheColumnMapAndKeepTheirHistory)
{
    job(1, "1234.50", "0");
    job(2, "1210", "210", "1", "'Kč'", "#1/31/2024#");
    head(0, 3, QStringLiteral("'Z'"), QStringLiteral("'3'"), QStringLiteral("100"), QStringLiteral("0"),
         QStringLiteral("1"), QStringLiteral("'Kč'"), QStringLiteral("#6/15/2026#"), QStringLiteral("'O''Brien'"));
    frmCPrehled &f = open();
    ColumnMenuStandIn menu;
    const struct {
        int column;
        const char *op, *value, *rows, *caption;
    } cases[] = {
        {13, "*", "1 234,50", "Z/1", "Výběr pro: Cena Z v Kč = 1 234,50"},
        {10, "=", "31.1.24", "Z/2", "Výběr pro: Termín dodání = 31.01.2024"},
        {5, "*", "o'b", "Z/3", "Výběr pro: Odběratel * o'b"},
        {0, "=", "z/", "Z/1|Z/2|Z/3", "Výběr pro: Zakázka (Z) = z/"},
    };
    for (const auto &c : cases) {
        filter(menu, c.column, c.op, QString::fromUtf8(c.value));
        EXPECT_EQ(shown({0}), c.rows) << c.column;
        EXPECT_EQ(str(f.lblVyberLabel.Caption()), c.caption);
    }
    EXPECT_TRUE(services->msgBoxes.empty());

    // No number, or nothing found: told, and nothing changes.
    for (const char *value : {"abc", "99"}) {
        services->msgBoxAnswers << platform::vbOK;
        filter(menu, 13, "=", QString::fromLatin1(value));
        ASSERT_FALSE(services->msgBoxes.empty());
        EXPECT_EQ(str(services->msgBoxes.back().text), "Zadané podmínce neodpovídá žádný záznam.");
        EXPECT_EQ(str(services->msgBoxes.back().title), "Výběr záznamů");
        EXPECT_EQ(shown({0}), "Z/1|Z/2|Z/3");
        EXPECT_EQ(str(f.lblVyberLabel.Caption()), "Výběr pro: Zakázka (Z) = z/");
    }

    // A refinement joins by OR.
    filterSortState().gFilterRefine = true;
    filterSortState().gFilterJoin = QStringLiteral("OR");
    filter(menu, 13, "<", QStringLiteral("200"));
    filterSortState().gFilterRefine = false;
    EXPECT_EQ(str(f.selection.condition()), "(zakazka like 'z/*') OR (zakkc<200)");
    EXPECT_EQ(str(f.lblVyberLabel.Caption()), "Výběr pro: Zakázka (Z) = z/ nebo Cena Z v Kč < 200");

    // A text search beside the filter comes back with "Minulý výběr".
    f.selection.takeSearch(QStringLiteral("zakinter in ( 3,-1 )"), QStringLiteral("Poznámka zakázky obsahuje 'x'"));
    filter(menu, 13, ">", QStringLiteral("0"));
    EXPECT_EQ(shown({0}), "Z/3");
    EXPECT_TRUE(menu.previousStates.back());
    f.MinulyVyber();
    f.completeFill();
    EXPECT_EQ(shown({0}), "Z/3");
    EXPECT_EQ(str(f.lblVyberLabel.Caption()),
              "Výběr pro: Zakázka (Z) = z/ nebo Cena Z v Kč < 200 a Poznámka zakázky obsahuje 'x'");
    f.MinulyVyber();
    f.completeFill();
    EXPECT_EQ(shown({0}), "Z/1|Z/2|Z/3");
    EXPECT_EQ(str(f.selection.search()), "");
    EXPECT_EQ(str(f.lblVyberLabel.Caption()), "Výběr pro: Zakázka (Z) = z/ nebo Cena Z v Kč < 200");

    // "Zrušit výběr": every row, in the order in force.
    f.sortByColumn(13);
    f.completeFill();
    f.ZrusVyber();
    f.completeFill();
    EXPECT_EQ(shown({0}), "Z/3|Z/2|Z/1");
    EXPECT_EQ(str(f.lblVyberLabel.Caption()), "");
    // A press on the hidden columns or beside the columns does nothing.
    for (int column : {-1, 37, 40}) {
        f.headerMenu(column);
        f.sortByColumn(column);
    }
    EXPECT_EQ(shown({0}), "Z/3|Z/2|Z/1");
}

TEST_F(JobGridTest, TheSortDirectionFollowsTheClicks)
{
    for (int i = 1; i <= 3; ++i)
        head(0, i, QStringLiteral("'Z'"), QStringLiteral("'%1'").arg(i), QStringLiteral("1"), QStringLiteral("0"),
             QStringLiteral("1"), QStringLiteral("'Kč'"), QStringLiteral("#6/15/2026#"),
             QStringLiteral("'%1'").arg(QChar(u'a' + (i % 3))));
    frmCPrehled &f = open();
    auto click = [&](int column) {
        f.sortByColumn(column);
        f.completeFill();
        return shown({0});
    };
    EXPECT_EQ(click(5), "Z/3|Z/1|Z/2");
    EXPECT_EQ(click(5), "Z/2|Z/1|Z/3");
    EXPECT_EQ(click(5), "Z/3|Z/1|Z/2");
    click(5);
    EXPECT_FALSE(f.query.bSortAscending);
    click(6);
    EXPECT_FALSE(f.query.bSortAscending) << "another column keeps the direction";
    EXPECT_EQ(click(0), "Z/1|Z/2|Z/3");
    EXPECT_EQ(click(0), "Z/1|Z/2|Z/3") << "column 0 always in its ascending default order";
    EXPECT_EQ(str(f.query.cOrderBy), "zakazka, objednavka, dof, vyf");

    // The sort dialog's list of just "dof".
    ColumnMenuStandIn menu;
    menu.command = [] { filterSortState().gSortColumns = QStringLiteral("dof"); };
    f.query.bSortAscending = false;
    f.headerMenu(3);
    EXPECT_EQ(str(f.query.cOrderBy), "dof, vyf");
    EXPECT_TRUE(f.query.bSortAscending);
    EXPECT_EQ(f.query.nSortColumn, 2);
}

// ---- keys and the popup ----------------------------------------------------------------------

TEST_F(JobGridTest, TypedTextFindsARowInTheSortColumn)
{
    job(3);
    job(12);
    job(125);
    frmCPrehled &f = open();
    int beeps = 0;
    auto saved = gridcell::GridCellEditor::beepHook();
    gridcell::GridCellEditor::beepHook() = [&] { ++beeps; };
    for (int key : {'z', '/', '1', '2'}) {
        int k = key;
        f.flg_KeyPress(k);
    }
    EXPECT_EQ(str(f.typedText()), "z/12");
    int enter = 13;
    f.flg_KeyPress(enter);
    EXPECT_EQ(str(f.flgGrid.TextMatrix(f.flgGrid.Row(), 0)), "Z/12");
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(f.typedText().isEmpty());
    int backspace = 8;
    f.flg_KeyPress(backspace);
    EXPECT_TRUE(f.typedText().isEmpty());
    gridcell::GridCellEditor::beepHook() = saved;
}

TEST_F(JobGridTest, EscClosesAlsoAnEmptyOverview)
{
    frmCPrehled &f = open();
    ASSERT_EQ(f.flgGrid.Rows(), 1);
    int esc = 27;
    f.flg_KeyPress(esc);
    EXPECT_TRUE(!w || w->isUnloaded());
}

TEST_F(JobGridTest, ThePopupOffersChangesOnlyOfTheKindsTheUserMayEnter)
{
    job(1);
    invoice(31, "V", "'F'", "121", "21", "1", "'Kč'");
    invoice(32, "V", "'F'", "121", "21", "1", "'Kč'");
    link(31, 0, 0, 1);
    link(32, 0, 0, 1);
    frmMenu1::instance();
    popups::PopupHolder *h = popups::holderOf(QStringLiteral("frmMenu1"));
    ASSERT_TRUE(h);
    frmCPrehled &f = open();
    // The job's and the order's actions reach the orders overview, as the main window sets.
    popups::entryPoints().jobOverviewOrders = true;
    // Per kind, the enabled state of Aktualizace, Prohlížení, Kopie and Zrušení while the
    // popup stands; for issued invoices the sub-menus of the listed invoices.
    QStringList states;
    script->onPopup(QStringLiteral("Popup_CP"), [&](MenuItem &) -> MenuItem * {
        states.clear();
        for (const char *kind : {"Zak1", "Obj1", "Dof1"}) {
            MenuArray *a = h->array(QStringLiteral("Popup_CP_") + QLatin1String(kind));
            QString on;
            for (int i = 0; i < 4; ++i)
                on += (*a)(i).Enabled() ? QLatin1Char('+') : QLatin1Char('-');
            states << on;
        }
        QString on;
        for (const char *listed : {"AV", "PV", "KV", "ZV"})
            on += h->item(QStringLiteral("Popup_CP_Vyf") + QLatin1String(listed))->Enabled() ? QLatin1Char('+')
                                                                                            : QLatin1Char('-');
        states << on;
        return nullptr;
    });
    struct Case {
        QStringList denied;
        bool archive;
        const char *states;  // job, order, received invoice, issued invoices
    };
    const Case cases[] = {
        {{}, false, "++++ ++++ ++++ ++++"},
        {{QStringLiteral("NavObj")}, false, "++++ -+-- ++++ ++++"},
        {{QStringLiteral("navzak"), QStringLiteral("navfak")}, false, "-+-- ++++ ++++ -+--"},
        {{QStringLiteral("aktdof")}, false, "++++ ++++ -+-- ++++"},
        {{}, true, "-+-- -+-- -+-- -+--"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.states);
        testsupport::DeniedRights rights(c.denied, c.archive);
        f.flgGrid.setRow(1);
        f.rowMenu();
        EXPECT_EQ(states.join(QLatin1Char(' ')).toStdString(), c.states);
    }
    popups::entryPoints().jobOverviewOrders = false;
}

TEST_F(JobGridTest, ThePopupListsTheIssuedInvoicesOfAJobWithSeveral)
{
    job(1);
    invoice(31, "V", "'F'", "121", "21", "1", "'Kč'");
    invoice(32, "V", "'F'", "121", "21", "1", "'Kč'");
    link(31, 0, 0, 1);
    link(32, 0, 0, 1);
    job(2);
    invoice(33, "V", "'F'", "121", "21", "1", "'Kč'");
    link(33, 0, 0, 2);
    job(3);
    frmMenu1::instance();
    popups::PopupHolder *h = popups::holderOf(QStringLiteral("frmMenu1"));
    ASSERT_TRUE(h);
    frmCPrehled &f = open();
    script->onPopup(QStringLiteral("Popup_CP"), QString());
    auto listed = [&](const char *list) {
        MenuArray *a = h->array(QLatin1String(list));
        QStringList out;
        for (int i = a->LBound(); i <= a->UBound(); ++i)
            if (a->exists(i))
                out << ((*a)(i).Visible() ? QString() : QStringLiteral("hidden ")) + (*a)(i).Caption() + QLatin1Char('=') +
                           (*a)(i).Tag();
        return out.join(QLatin1Char('|')).toStdString();
    };
    auto visible = [&](const char *name) { return h->item(QLatin1String(name))->Visible(); };

    f.flgGrid.setRow(1);
    f.rowMenu();
    for (const char *list : {"Popup_CP_VyfAVD", "Popup_CP_VyfTVD", "Popup_CP_VyfZVVD"})
        EXPECT_EQ(listed(list), "31=31|32=32") << list;
    EXPECT_TRUE(visible("Popup_CP_VyfAV"));
    EXPECT_TRUE(visible("Popup_CP_VyfZVV"));
    EXPECT_FALSE(visible("Popup_CP_Vyf1"));
    EXPECT_TRUE(visible("Popup_CP_Obj1"));
    EXPECT_FALSE(visible("Popup_CP_ObjAV"));

    f.flgGrid.setRow(2);
    f.rowMenu();
    EXPECT_TRUE(visible("Popup_CP_Vyf1"));
    EXPECT_FALSE(visible("Popup_CP_VyfAV"));

    // The marker, but no invoice to list: item 0 is reset, not the earlier row's invoice.
    f.flgGrid.setTextMatrix(3, 3, QStringLiteral("F/9, F/8") + QChar(joboverview::kSeveralInvoicesMarker));
    f.flgGrid.setRow(3);
    f.rowMenu();
    EXPECT_EQ(listed("Popup_CP_VyfAVD"), "hidden doklad číslo...=");
    EXPECT_EQ(listed("Popup_CP_VyfZVD"), "hidden doklad číslo...=");
    EXPECT_EQ(script->popups().size(), 3u);
}
