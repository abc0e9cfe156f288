// The overviews' grids as a user meets them, one table over the overviews: a click on
// a caption leaves the first row current once the re-sorted list is in, every column
// can be seen whole, and the columns of the first view show whole beside the vertical
// scroll bar as without it, in each layout the settings give, in a frame of 1366 x 768
// and of 800 x 600.

#include "mainwin_fixture.h"
#include "shown_windows.h"

#include "cashbank/moneyOverview.h"
#include "app/modStartup.h"
#include "common/modMain.h"
#include "frames/listOverview.h"
#include "joboverview/frmCPrehled.h"
#include "platform/core/keystore.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"
#include "platform/forms/overview.h"
#include "rules/modStockLedger.h"
#include "rules/stockKeeping.h"
#include "settings/frmHistorieZmen.h"
#include "warehouse/frmSkladStavHistorie.h"
#include "warehouse/twoGridOverview.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QScreen>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

using namespace mainwintest;
using namespace platform::forms;

namespace {

// The settings that give an overview other columns, each a bit of a layout.
enum Setting : unsigned {
    Payer = 1,          // a VAT payer: the amount without the tax and the tax
    AllPeriods = 2,     // the documents of past periods shown: their year
    Series = 4,         // numbered from more than one series: the series
    Haulage = 8,        // the Skelomar variant: the loading and unloading texts
    ReverseCharge = 16, // reverse charge in use: its mark
    NoStock = 32,       // no stock keeping: one sale price, no purchase price
    Slovak = 64,        // the Slovak language: the VAT number of a Slovak firm
};

std::string layoutName(unsigned layout)
{
    static const char *const names[] = {"payer", "all periods", "series", "haulage", "reverse charge", "no stock",
                                        "Slovak"};
    std::string s = layout & Payer ? names[0] : "non-payer";
    for (unsigned b = 1; b < std::size(names); ++b)
        if (layout & (1u << b))
            s += std::string(", ") + names[b];
    return s;
}

// One overview: its menu item, a row of its list (number i from 1), the column whose
// caption the test clicks (not the one the list is sorted by at first).
struct Overview {
    const char *what;
    const char *menu;
    std::function<void(int i)> row;
    int sortColumn;
    int rows = 250;
    int opensWhole = 0;    // how many first columns the window opens wide enough for
    unsigned settings = 0; // the settings its columns depend on
};

QString n3(int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); }

class OverviewGridsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        modMain::gStockKeeping = true;
        exec(QStringLiteral("UPDATE S_Param SET EvidenceSkladu = True"));
    }
    void TearDown() override
    {
        modMain::gStockKeeping = false;
        MainWindowTest::TearDown();
    }

    std::vector<Overview> overviews()
    {
        auto sql = [this](const QString &s) { exec(s); };
        // A job of a customer, for the job list and for the job overview.
        auto job = [=](int inter, int i) {
            sql(QStringLiteral("insert into F_ObjA (Inter, Strana, Rok, Obj, ObjRada, TypObj, Kc, KcDan, Mena, Nazev, ICO, "
                               "Prijeti, PDP, Archiv) values (%1, 0, 2026, '%2', 'ZA', 'Z', %3, 0, 'Kč', 'Zákazník %2', "
                               "'222', #12/1/2026#, False, False)").arg(inter).arg(n3(i)).arg(i));
        };
        return {
            {"price list", "mnuSkladCenik",
             [=](int i) {
                 sql(QStringLiteral("INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS) VALUES ('K%1', 'Položka %1', "
                                    "'ks', 85, 147.7)").arg(n3(i)));
             },
             0, 250, 4, NoStock},
            {"organisations", "mnuPreOrg",
             [=](int i) {
                 sql(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev, Mesto, EMail) VALUES ('%1', 'Firma %2', 'Praha', "
                                    "'firma%2@example.cz')").arg(10000000 + i).arg(n3(i)));
             },
             0, 250, 0, Slovak},
            {"issued invoices", "mnuPreVyf",
             [=](int i) {
                 sql(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, TypFa, DruhFa, Kc, KcDan, "
                                    "ZalohaKc, Zaplaceno, Mena, Kurz, Nazev, ICO, DSplat, DVystav, Archiv) values (%1, "
                                    "'V', 2026, '%2', 'FV', 'S', 'F', %1, 0, 0, 0, 'Kč', 1, 'Firma %2', '111', "
                                    "#12/20/2026#, #12/1/2026#, False)").arg(i).arg(n3(i)));
             },
             2, 250, 0, Payer | AllPeriods | Series | ReverseCharge},
            {"received invoices", "mnuPreDof",
             [=](int i) {
                 sql(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, TypFa, DruhFa, Kc, KcDan, "
                                    "ZalohaKc, Zaplaceno, Mena, Kurz, Nazev, ICO, DSplat, DVystav, Archiv) values (%1, "
                                    "'P', 2026, '%2', 'FP', 'S', 'F', %1, 0, 0, 0, 'Kč', 1, 'Dodavatel %2', '111', "
                                    "#12/20/2026#, #12/1/2026#, False)").arg(2000 + i).arg(n3(i)));
             },
             2, 250, 0, Payer | AllPeriods | Series | ReverseCharge},
            {"orders", "mnuPreObj",
             [=](int i) {
                 sql(QStringLiteral("insert into F_ObjA (Inter, Strana, Rok, Obj, ObjRada, TypObj, Kc, KcDan, Mena, "
                                    "Nazev, ICO, Prijeti, PDP, Archiv) values (%1, 1, 2026, '%2', 'OB', 'Z', %1, 0, "
                                    "'Kč', 'Firma %2', '111', #12/1/2026#, False, False)").arg(i).arg(n3(i)));
             },
             2, 250, 0, Payer | AllPeriods | Series | Haulage},
            {"jobs", "mnuPreZak", [=](int i) { job(3000 + i, i); }, 2, 250, 0, Payer | AllPeriods | Series | Haulage},
            {"cash receipts", "mnuPrijDoklPreh",
             [=](int i) {
                 sql(QStringLiteral("insert into F_PrijDoklad (Inter, Doklad, Datum, Kc, KcDan, Smer, Storno, Nazev) "
                                    "values (%1, %1, #12/1/2026#, %1, 0, 'P', False, 'Firma %2')").arg(i).arg(n3(i)));
             },
             2},
            {"cash expenses", "mnuVydDoklPreh",
             [=](int i) {
                 sql(QStringLiteral("insert into F_PrijDoklad (Inter, Doklad, Datum, Kc, KcDan, Smer, Storno, Nazev) "
                                    "values (%1, %1, #12/1/2026#, %2, 0, 'V', False, 'Firma %3')")
                         .arg(4000 + i).arg(i).arg(n3(i)));
             },
             2},
            {"bank statements", "mnuBankaVypPre",
             [=](int i) {
                 sql(QStringLiteral("insert into F_VypisA (Inter, Rok, CVypisu, DVypisu, Ucet, Nazev, SZustatek, "
                                    "NZustatek, Kredit, Debet, Kurz, Mena) values (%1, 2026, %1, #12/1/2026#, "
                                    "'19-123457/0100', 'FIRMA', 0, %1, %1, 0, 1, 'Kč')").arg(i));
             },
             3, 250, 0, AllPeriods},
            {"payment orders", "mnuPrePri",
             [=](int i) {
                 sql(QStringLiteral("insert into F_PrikazA (Inter, DNaKdy, Kc) values (%1, #12/1/2026#, %1)").arg(i));
             },
             3},
            {"stock state", "mnuSkladStav",
             [](int i) {
                 modStockLedger::postReceipt({QDate(2026, 12, 10), {}, {}, {}},
                                             {{QStringLiteral("K") + n3(i), 1, 10.0 + i, std::nullopt, QStringLiteral("ks")}});
                 // The first item gets a lot of each of the first receipts: its detail grid scrolls too.
                 if (i > 1 && i <= 40)
                     modStockLedger::postReceipt({QDate(2026, 12, 10), {}, {}, {}},
                                                 {{QStringLiteral("K001"), 1, 10.0 + i, std::nullopt, QStringLiteral("ks")}});
             },
             0},
            {"stock movements", "mnuSkladPohyby",
             [](int i) {
                 modStockLedger::postReceipt({QDate(2026, 12, 10), {}, {}, {}},
                                             {{QStringLiteral("K") + n3(i), 1, 10.0 + i, std::nullopt, QStringLiteral("ks")}});
             },
             3},
            {"job overview", "mnuCPrehledVse", [=](int i) { job(5000 + i, i); }, 2},
            {"change history", "mnuZmeny",
             [=](int i) {
                 sql(QStringLiteral("INSERT INTO S_Aktualizace (Inter, Login, Datum, Cas, Popis) VALUES (%1, 'jana', "
                                    "#12/1/2026#, '10:00:00', 'Změna %2')").arg(i).arg(n3(i)));
             },
             4},
        };
    }

    // A main window opened on the settings of the layout, as a user starting the
    // program on them meets it.
    void openIn(unsigned layout)
    {
        close();
        DoEvents();
        // The widths the last layout's windows stored are forgotten: each opens with its own.
        platform::KeyStore store;
        for (const char *title : {"Tarvolin", "Skelomar"}) {
            const QString key = QStringLiteral("Software\\VB and VBA Program Settings\\%1\\INFO").arg(QLatin1String(title));
            for (const QString &name : store.valueNames(key))
                if (name.contains(QLatin1String(".flg")))
                    store.deleteValue(key, name);
        }
        auto yes = [&](unsigned setting) { return layout & setting ? QStringLiteral("True") : QStringLiteral("False"); };
        exec(QStringLiteral("UPDATE F_Majitel1 SET Dph = %1, PDP = %2").arg(yes(Payer), yes(ReverseCharge)));
        exec(QStringLiteral("UPDATE S_Param SET CislovatFa = %1, CislovatPFa = %1, CislovatObj = %1, CislovatZak = %1, "
                            "EvidenceSkladu = %2")
                 .arg(yes(Series), layout & NoStock ? QStringLiteral("False") : QStringLiteral("True")));
        modMain::gStockKeeping = !(layout & NoStock);
        // The settings of the program's name.
        modMain::gAppTitle = layout & Haulage ? QStringLiteral("Skelomar") : QStringLiteral("Tarvolin");
        for (const char *key : {"frmFakturyPreVyf.chkAllFa", "frmObjednavkyPre.chkAllObj", "frmVypisyPre.chkAllPr"})
            modMain::SaveSettingValue(QString::fromLatin1(key), layout & AllPeriods ? QStringLiteral("1") : QStringLiteral("0"));
        open(modMain::gAppTitle);
        if (layout & Slovak) {
            modMain::gUiTexts = std::make_unique<modMain::TextDictionary>();
            modMain::gUiTexts->add(QStringLiteral("#aktualnijazyk"), QStringLiteral("sk"));
        }
    }

    // The overview opened from its menu in a shown frame of the size, its list whole.
    Form &openOverview(const Overview &o, QSize frame = QSize(1366, 768))
    {
        frmMain &w = window ? *window : open();
        w.resize(frame);
        w.show();
        DoEvents();
        w.menu(QString::fromLatin1(o.menu)).Click();
        DoEvents();
        Form *f = Form::activeMdiChild();
        [&] { ASSERT_TRUE(f) << o.menu; }();
        // The job overview reads its list on its timer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return gridsOf(*f).front()->Rows() > 1; }, 5000)) << "no rows shown";
        completeFill(*f);
        return *f;
    }
    // Where the frame has room for the window's designed size (roomy), every column the
    // grid shows whole without the vertical scroll bar shows whole beside it; a long list
    // has the bar; scrolled to the far right the last column shows whole.
    void expectColumnsWhole(Form &f, const Overview &o, bool roomy, bool longList)
    {
        for (FlexGrid *g : gridsOf(f)) {
            ASSERT_TRUE(g);
            if (g->Rows() < 2)
                continue;
            auto *area = static_cast<QAbstractScrollArea *>(g->widget());
            QWidget *vp = area->viewport();
            const auto &cs = g->store().colSums();
            const int fixed = g->FixedCols();
            auto right = [&](int c) {
                return int(c < fixed ? cs.prefix(c + 1) : cs.prefix(fixed) + cs.prefix(c + 1) - cs.prefix(g->LeftCol()));
            };
            // What the frame's area shows of the grid: it cuts a window larger than itself.
            auto shownWidth = [&] {
                QWidget *room = Form::mdiArea() ? Form::mdiArea()->viewport() : nullptr;
                return room ? std::min(vp->width(), vp->mapFrom(room, QPoint(room->width(), 0)).x()) : vp->width();
            };
            DoEvents();
            if (roomy) {
                const int bar = area->verticalScrollBar()->isVisible() ? area->verticalScrollBar()->width() : 0;
                if (longList && g == gridsOf(f).front()) {
                    EXPECT_GT(bar, 0) << "no vertical scroll bar";
                }
                for (int c = 0; c < g->Cols(); ++c) {
                    if (g->ColWidth(c) > 0 && right(c) <= vp->width() + bar) {
                        EXPECT_LE(right(c), vp->width()) << "column " << c << " \"" << g->TextMatrix(0, c).toStdString()
                                                         << "\" whole without the bar, cut beside it";
                    }
                }
                if (o.opensWhole > 0 && g == gridsOf(f).front()) {
                    EXPECT_LE(right(o.opensWhole - 1), vp->width()) << "the first columns whole";
                }
            }
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
            DoEvents();
            int last = -1;
            for (int c = 0; c < g->Cols(); ++c)
                if (g->ColWidth(c) > 0)
                    last = c;
            EXPECT_LE(right(last), shownWidth()) << "the last column whole";
            area->horizontalScrollBar()->setValue(0);
        }
    }
    static void completeFill(Form &f)
    {
        if (auto *l = dynamic_cast<ListOverviewWindow *>(&f))
            l->completeFill();
        else if (auto *t = dynamic_cast<stockOverview::TwoGridOverview *>(&f))
            t->completeFill();
        else if (auto *h = dynamic_cast<frmHistorieZmen *>(&f))
            h->completeFill();
        else if (auto *j = dynamic_cast<frmCPrehled *>(&f))
            j->completeFill();
    }
    static std::vector<FlexGrid *> gridsOf(Form &f)
    {
        if (auto *t = dynamic_cast<stockOverview::TwoGridOverview *>(&f))
            return {&t->flgA, &t->flgB};
        auto *o = dynamic_cast<OverviewWindow *>(&f);
        return {o && o->flg() ? o->flg() : nullptr};
    }
    static QWidget *viewport(FlexGrid &g) { return static_cast<QAbstractScrollArea *>(g.widget())->viewport(); }
    // A press and release of the left button on the caption of the column.
    static void clickCaption(FlexGrid &g, int column)
    {
        const QPoint caption(int(g.store().colSums().prefix(column) - g.store().colSums().prefix(g.LeftCol()) + 5),
                             g.store().rowPixels(0) / 2);
        QTest::mouseClick(viewport(g), Qt::LeftButton, Qt::NoModifier, caption);
    }
};

} // namespace

// A real click on a caption: the list is ordered by that column, and on the release the
// first data row is current, also when the re-sorted rows arrive after the release.
TEST_F(OverviewGridsTest, AHeaderClickLeavesTheFirstRowCurrent)
{
    for (const Overview &o : overviews()) {
        SCOPED_TRACE(o.what);
        // More rows than the first page: the rest of the list arrives after it.
        for (int i = 1; i <= o.rows; ++i)
            o.row(i);
        Form &f = openOverview(o);
        FlexGrid &g = *gridsOf(f).front();
        ASSERT_GT(g.Rows(), 30);
        QApplication::setActiveWindow(window.get());
        g.SetFocus();
        g.setRow(20);
        g.setRowSel(20);
        DoEvents();
        const QString before = g.TextMatrix(20, o.sortColumn);
        clickCaption(g, o.sortColumn);
        // The rest of the re-sorted list arrives after the release.
        completeFill(f);
        DoEvents();
        EXPECT_EQ(g.Row(), 1) << "was on " << before.toStdString();
        EXPECT_EQ(g.RowSel(), 1);
        f.Unload();
        DoEvents();
    }
}

// The item's movement history, opened from the stock state, orders by a caption the
// same way.
TEST_F(OverviewGridsTest, AHeaderClickInTheItemHistoryLeavesTheFirstRowCurrent)
{
    for (int i = 1; i <= 250; ++i)
        modStockLedger::postReceipt({QDate(2026, 12, 10), {}, {}, {}},
                                    {{QStringLiteral("K001"), 1, 10.0 + i, std::nullopt, QStringLiteral("ks")}});
    frmMain &w = open();
    w.resize(1366, 768);
    w.show();
    DoEvents();
    int row = -1, rowSel = -1;
    bool arriving = false;
    ModalScript script;
    script.on<frmSkladStavHistorie>([&](frmSkladStavHistorie &h) {
        h.completeFill();
        QApplication::setActiveWindow(h.windowWidget());
        h.flg.SetFocus();
        h.flg.setRow(20);
        h.flg.setRowSel(20);
        DoEvents();
        clickCaption(h.flg, 0);
        arriving = h.fillPending();
        h.completeFill();
        DoEvents();
        row = h.flg.Row();
        rowSel = h.flg.RowSel();
        h.Unload();
    });
    frmSkladStavHistorie::Zobraz(QStringLiteral("K001"));
    EXPECT_TRUE(arriving) << "the re-sorted list was whole at the release";
    EXPECT_EQ(row, 1);
    EXPECT_EQ(rowSel, 1);
}

// Beside the vertical scroll bar and without it, in both frames, in every layout the
// overview's settings give, also where past periods are ticked in the open window:
// where the frame has room for the window's designed size, every column the grid shows
// whole without the bar shows whole beside it too (the window is wide enough for it),
// and scrolled to the far right the last column shows whole.
TEST_F(OverviewGridsTest, TheDesignedColumnsShowWholeBesideTheScrollBar)
{
    const std::vector<Overview> all = overviews();
    unsigned every = 0;
    for (const Overview &o : all)
        every |= o.settings;
    // Two series of each kind, offered as soon as a kind is numbered from series.
    for (const char *table : {"S_FaRady", "S_PFaRady", "S_ObjRady", "S_ZakRady"})
        for (const char *name : {"A1", "B2"})
            exec(QStringLiteral("Insert into %1 (NazevRady, Skupina, Tridit, Zakaz, Cislo) values ('%2', 'G', 1, 'A', 0)")
                     .arg(QLatin1String(table), QLatin1String(name)));
    std::unique_ptr<modMain::TextDictionary> czech = std::move(modMain::gUiTexts);
    std::vector<int> made(all.size(), 0);
    for (bool longList : {false, true}) {
        for (unsigned layout = 0; layout <= every; ++layout) {
            std::vector<size_t> shown;
            for (size_t k = 0; k < all.size(); ++k)
                if ((layout & ~all[k].settings) == 0)
                    shown.push_back(k);
            if (shown.empty())
                continue;
            openIn(layout);
            for (size_t k : shown) {
                const Overview &o = all[k];
                const int rows = longList ? o.rows : 3;
                for (int i = made[k] + 1; i <= rows; ++i)
                    o.row(i);
                made[k] = std::max(made[k], rows);
                for (QSize frame : {QSize(1366, 768), QSize(800, 600)}) {
                    SCOPED_TRACE(testing::Message() << o.what << ", " << layoutName(layout) << ", " << rows << " rows, "
                                                    << frame.width() << " x " << frame.height());
                    Form &f = openOverview(o, frame);
                    expectColumnsWhole(f, o, frame.width() >= 1366, longList);
                    if (o.settings & AllPeriods && !(layout & AllPeriods)) {
                        SCOPED_TRACE("past periods ticked");
                        QApplication::setActiveWindow(window.get());
                        for (Control *c : f.controls())
                            if (c->Name().startsWith(QLatin1String("chkAll")))
                                QTest::mouseClick(c->widget(), Qt::LeftButton, Qt::NoModifier,
                                                  QPoint(6, c->widget()->height() / 2));
                        completeFill(f);
                        DoEvents();
                        expectColumnsWhole(f, o, frame.width() >= 1366, longList);
                    }
                    f.Unload();
                    DoEvents();
                }
            }
            modMain::gUiTexts.reset();
        }
    }
    modMain::gUiTexts = std::move(czech);
}

// A column the grid shows only in part is drawn cut at the grid's edge, caption and
// cells, as it is drawn whole once scrolled to, and a real click on what is drawn of it
// makes that column current: in the price list, the stock state and a payment
// order's lines (a document's typing grid), in frames of 1366 x 768 and 800 x 600.
TEST_F(OverviewGridsTest, APartlyShownColumnIsDrawnCutAndTakesTheClick)
{
    const std::vector<Overview> all = overviews();
    auto overview = [&](const char *what) {
        for (const Overview &o : all)
            if (o.what == std::string(what))
                return o;
        ADD_FAILURE() << what;
        return all.front();
    };
    // What is wrong with the first column partly in view ("" : nothing).
    auto cutColumn = [](FlexGrid &g) -> QString {
        auto *area = static_cast<QAbstractScrollArea *>(g.widget());
        QWidget *vp = area->viewport();
        const auto &cs = g.store().colSums();
        const auto &rs = g.store().rowSums();
        const int fixed = g.FixedCols();
        auto left = [&](int c) {
            return int(c < fixed ? cs.prefix(c) : cs.prefix(fixed) + cs.prefix(c) - cs.prefix(g.LeftCol()));
        };
        // The column at the right edge when some of it shows and some does not.
        auto partly = [&] {
            for (int c = std::max(fixed, g.LeftCol()); c < g.Cols(); ++c) {
                const int x = left(c), w = g.store().colPixels(c);
                if (w > 0 && x + w > vp->width())
                    return x + 8 <= vp->width() && x + w >= vp->width() + 8 ? c : -1;
            }
            return -1;
        };
        DoEvents();
        int c = partly();
        // Scrolled on where the grid opens with its columns ending at its edge.
        for (int l = g.LeftCol() + 1; c < 0 && l < g.Cols(); ++l) {
            g.setLeftCol(l);
            DoEvents();
            c = partly();
        }
        if (c < 0)
            return QStringLiteral("no column partly shown (%1 px wide)").arg(vp->width());
        const int x = left(c), shown = vp->width() - x, was = g.LeftCol(), top = g.TopRow();
        const int firstRow = int(rs.prefix(g.FixedRows()));
        const int band = std::min(vp->height(), firstRow + 3 * g.store().rowPixels(top));
        const QImage cut = vp->grab().toImage();
        g.setLeftCol(c);
        DoEvents();
        const int x2 = left(c);
        if (x2 + g.store().colPixels(c) > vp->width())
            return QStringLiteral("column %1 not whole when scrolled to").arg(c);
        const QImage whole = vp->grab().toImage();
        g.setLeftCol(was);
        DoEvents();
        int differ = 0;
        for (int y = 0; y < band; ++y)
            for (int dx = 0; dx < shown - 1; ++dx)
                differ += cut.pixel(x + dx, y) != whole.pixel(x2 + dx, y);
        QStringList failed;
        if (differ > 0)
            failed << QStringLiteral("column %1 \"%2\" at %3..%4 of %5: %6 pixels differ from it drawn whole")
                          .arg(c).arg(g.TextMatrix(0, c)).arg(x).arg(x + g.store().colPixels(c)).arg(vp->width()).arg(differ);
        // A click in the middle of what shows of it, on the first row in view.
        QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier,
                          QPoint(x + shown / 2, firstRow + g.store().rowPixels(top) / 2));
        DoEvents();
        if (g.Col() != c || g.Row() != top)
            failed << QStringLiteral("the click made %1,%2 current, not %3,%4").arg(g.Row()).arg(g.Col()).arg(top).arg(c);
        return failed.join(QStringLiteral("; "));
    };
    for (const char *what : {"price list", "stock state"}) {
        const Overview o = overview(what);
        for (int i = 1; i <= o.rows; ++i)
            o.row(i);
    }
    for (QSize frame : {QSize(1366, 768), QSize(800, 600)}) {
        for (const char *what : {"price list", "stock state"}) {
            SCOPED_TRACE(testing::Message() << what << ", " << frame.width() << " x " << frame.height());
            Form &f = openOverview(overview(what), frame);
            QApplication::setActiveWindow(window.get());
            FlexGrid &g = *gridsOf(f).front();
            ASSERT_GT(g.Rows(), 2);
            EXPECT_EQ(cutColumn(g).toStdString(), "");
            f.Unload();
            DoEvents();
        }
        SCOPED_TRACE(testing::Message() << "payment order, " << frame.width() << " x " << frame.height());
        frmMain &w = *window;
        w.resize(frame);
        DoEvents();
        QString result = QStringLiteral("not opened");
        auto lines = [&](Form &f) {
            f.Show();
            QApplication::setActiveWindow(f.windowWidget()->window());
            DoEvents();
            for (Control *c : f.controls())
                if (c->Name() == QLatin1String("cmdAdd"))
                    QTest::mouseClick(c->widget(), Qt::LeftButton);
            DoEvents();
            for (Control *c : f.controls())
                if (auto *g = dynamic_cast<FlexGrid *>(c); g && g->Name() == QLatin1String("flg"))
                    result = g->Rows() > 1 ? cutColumn(*g) : QStringLiteral("no line added");
            for (int i = 0; i < 3; ++i)
                services.msgBoxAnswers.enqueue(platform::vbYes);
            f.Unload();
            DoEvents();
        };
        // The window opens as a child of the frame.
        w.menu(QStringLiteral("mnuNavPri")).trigger();
        DoEvents();
        if (Form *f = Form::activeMdiChild(); f && f->Name() == QLatin1String("frmPrikazyAkt"))
            lines(*f);
        EXPECT_EQ(result.toStdString(), "");
    }
}

// Pictures to look at under a window manager (scripts/screenshots): the price list and
// the stock state with enough rows for their vertical scroll bars.
TEST_F(OverviewGridsTest, PicturesBesideTheScrollBar)
{
    const QString out = qEnvironmentVariable("TARVOLIN_KEEP_PRINTS");
    if (out.isEmpty())
        GTEST_SKIP() << "TARVOLIN_KEEP_PRINTS names no folder";
    const qint16 savedCaption = modMain::gCaptionHeight, savedTool = modMain::gToolCaptionHeight;
    modMain::MeasureCaptionHeights();
    const std::vector<Overview> all = overviews();
    std::vector<const Overview *> shown;
    for (const Overview &o : all)
        if (o.what == std::string("price list") || o.what == std::string("stock state")) {
            for (int i = 1; i <= o.rows; ++i)
                o.row(i);
            shown.push_back(&o);
        }
    ASSERT_EQ(shown.size(), 2u);
    frmMain &w = open();
    w.placeAtStart();
    w.show();
    // A window manager places and paints the windows a little after they show.
    auto settle = [] { QTest::qWait(1000); };
    for (const Overview *o : shown) {
        w.menu(QString::fromLatin1(o->menu)).Click();
        settle();
        EXPECT_TRUE(w.screen()->grabWindow(0).save(
            out + QStringLiteral("/overview_%1.png").arg(QString::fromLatin1(o->what).replace(QLatin1Char(' '), QLatin1Char('_')))));
        Form::activeMdiChild()->Unload();
        settle();
    }
    modMain::gCaptionHeight = savedCaption;
    modMain::gToolCaptionHeight = savedTool;
}

namespace {

// What is wrong with the window in the frame's area ("" : nothing): the area scrolls
// sideways, the window's right edge lies past the area's, or some of the window shows
// other than it draws now (a strip of an old border left over it).
std::string frameFault(Form &f)
{
    DoEvents();
    std::string fault;
    QMdiArea *area = Form::mdiArea();
    QWidget *sub = f.windowWidget();
    if (area->horizontalScrollBar()->isVisible())
        fault += "the area scrolls sideways; ";
    if (sub->geometry().right() + 1 > area->contentsRect().width())
        fault += "the window's right edge at " + std::to_string(sub->geometry().right() + 1) + " past the area's at " +
                 std::to_string(area->contentsRect().width()) + "; ";
    // What of the window the area shows.
    QWidget *client = f.clientWidget(), *top = client->window();
    const QRect inArea = client->rect().intersected(
        QRect(client->mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size()));
    const QImage shown = top->screen()->grabWindow(top->winId()).toImage().copy(
        QRect(client->mapTo(top, inArea.topLeft()), inArea.size()));
    const QImage drawn = client->grab(inArea).toImage();
    int differ = 0, from = client->width(), to = -1;
    for (int y = 0; y < std::min(shown.height(), drawn.height()); ++y)
        for (int x = 0; x < std::min(shown.width(), drawn.width()); ++x)
            if (shown.pixel(x, y) != drawn.pixel(x, y)) {
                ++differ;
                from = std::min(from, x);
                to = std::max(to, x);
            }
    if (differ > 0)
        fault += std::to_string(differ) + " pixels shown at x " + std::to_string(from) + ".." + std::to_string(to) +
                 " of " + std::to_string(client->width()) + " differ from the window drawn now; ";
    return fault;
}

} // namespace

// The box of past periods ticked, unticked and ticked again by real clicks in every
// overview that has it, and then "Obnovit šířku sloupců" chosen, for a payer and a
// non-payer, in frames of 1366 x 768, 1024 x 768 and 800 x 600 and in one the user made
// smaller after opening the window: the window's width follows its columns only as far as the frame's area reaches, the area never
// scrolls sideways, and the window shows what it draws (nothing of its old border
// stays). A window the user gave another width keeps it.
TEST_F(OverviewGridsTest, ThePastPeriodsBoxKeepsTheWindowInsideTheFrame)
{
    struct Case {
        const char *what;
        QSize frame;
        QSize madeSmaller;   // the frame's size the user gives it once the window is open
        int widenedBy = 0;   // the user drags the window's right border this far first
    };
    const Case cases[] = {
        {"1366 x 768", {1366, 768}, {}},
        {"1024 x 768", {1024, 768}, {}},
        {"800 x 600", {800, 600}, {}},
        {"1366 x 768 made 820 x 600", {1366, 768}, {820, 600}},
        {"the window widened by the user", {1366, 768}, {}, 60},
    };
    const std::vector<Overview> all = overviews();
    std::vector<int> made(all.size(), 0);
    for (unsigned layout : {0u, unsigned(Payer)}) {
        openIn(layout);
        for (size_t k = 0; k < all.size(); ++k) {
            const Overview &o = all[k];
            if (!(o.settings & AllPeriods))
                continue;
            for (int i = made[k] + 1; i <= 3; ++i)
                o.row(i);
            made[k] = 3;
            for (const Case &c : cases) {
                SCOPED_TRACE(testing::Message() << o.what << ", " << layoutName(layout) << ", " << c.what);
                // Each case opens with the box unticked, whatever the last one left.
                for (const char *key : {"frmFakturyPreVyf.chkAllFa", "frmObjednavkyPre.chkAllObj", "frmVypisyPre.chkAllPr"})
                    modMain::SaveSettingValue(QString::fromLatin1(key), QStringLiteral("0"));
                Form &f = openOverview(o, c.frame);
                QWidget *sub = f.windowWidget();
                if (!c.madeSmaller.isEmpty())
                    window->resize(c.madeSmaller);
                if (c.widenedBy) {
                    const int was = sub->width();
                    testsupport::DragRightBorder(sub, c.widenedBy);
                    ASSERT_EQ(sub->width(), was + c.widenedBy) << "the drag did not resize the window";
                }
                EXPECT_EQ(frameFault(f), "") << "opened";
                const int width = sub->width();
                QApplication::setActiveWindow(window.get());
                for (const char *click : {"ticked", "unticked", "ticked again", "column widths restored"}) {
                    if (click == std::string("column widths restored"))
                        window->menu(QStringLiteral("mnuSirkyFlg")).Click();
                    else
                        for (Control *box : f.controls())
                            if (box->Name().startsWith(QLatin1String("chkAll")))
                                QTest::mouseClick(box->widget(), Qt::LeftButton, Qt::NoModifier,
                                                  QPoint(6, box->widget()->height() / 2));
                    completeFill(f);
                    EXPECT_EQ(frameFault(f), "") << click;
                    if (c.widenedBy) {
                        EXPECT_EQ(sub->width(), width) << click;
                    }
                }
                f.Unload();
                DoEvents();
            }
        }
    }
}
