// Every grid of the program that takes typing, opened from the main window's menu and
// typed into as a user types: each key goes to the widget with the focus of the shown,
// active window. A Tab (Shift+Tab) from a cell, its editor open or not, makes the next
// (previous) shown cell current with the focus on the grid, so that what is typed next
// goes into that cell, as after a click on it. A grid added later joins by one row.

#include "mainwin_fixture.h"

#include "grid_mouse.h"

#include "common/modMain.h"
#include "frames/documentEditor.h"
#include "invoices/invoiceRecord.h"
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"
#include "settings/frmNastav.h"
#include "warehouse/stockDocumentWindow.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <iostream>
#include <set>

using namespace mainwintest;
using namespace platform::forms;

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// One grid: where the menu leads, the cell typing starts in and what each typed value
// reads back as.
struct GridCase {
    const char *name;
    const char *menu;
    // The window holding the grid, and the grid and its add button by name ("" : none).
    const char *window;
    const char *grid;
    const char *add;
    // The column typing starts in (-1: where the add button leaves the cell) and the
    // Tabs to the second cell (-1: to the same column of the next row).
    int startCol;
    int tabs;
    const char *first, *firstRead;
    const char *second, *secondRead;
    const char *third, *thirdRead;
    // What the window needs before its grid takes typing, done on the shown window.
    std::function<void(Form &)> prepare = {};
    // The row typing starts in, when not the one the add button leaves current.
    int startRow = -1;
    // The windows on the way from the menu and the button clicked in each.
    std::vector<std::pair<const char *, const char *>> via = {};
};

Control *controlNamed(Form &f, const QString &name)
{
    const int open = name.indexOf(QLatin1Char('('));
    const QString bare = open < 0 ? name : name.left(open);
    const int index = open < 0 ? -1 : name.mid(open + 1, name.size() - open - 2).toInt();
    for (Control *c : f.controls())
        if (c->Name() == bare && c->Index() == index)
            return c;
    return nullptr;
}

void click(Control &c)
{
    QTest::mouseClick(c.widget(), Qt::LeftButton);
    DoEvents();
}

// Keys to whatever widget has the focus, one at a time.
void press(Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    QWidget *w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no widget has the focus";
    QTest::keyClick(w, key, mods);
    DoEvents();
}

void type(const QString &text)
{
    for (const QChar ch : text) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "no widget has the focus";
        QTest::keyClick(w, ch.toLatin1());
        DoEvents();
    }
}

bool gridHasFocus(FlexGrid &g) { return Control::fromWidget(QApplication::focusWidget()) == &g; }

// The shown cell after (row, col), on to the next shown row at a row's end.
std::pair<int, int> nextShownCell(FlexGrid &g, int row, int col)
{
    for (int c = col + 1; c < g.Cols(); ++c)
        if (g.ColWidth(c) > 0)
            return {row, c};
    for (int r = row + 1; r < g.Rows(); ++r) {
        if (g.RowHeight(r) <= 0)
            continue;
        for (int c = g.FixedCols(); c < g.Cols(); ++c)
            if (g.ColWidth(c) > 0)
                return {r, c};
    }
    return {row, col};
}

class GridTabTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        useDeliveredDataFile();
        // Two price-list items in stock, an organisation, a vehicle.
        for (const char *sql : {
                 "INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS) VALUES ('KON-200', 'Konzole', 'ks', 85, 120)",
                 "INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN, CenaS) VALUES ('KON-300', 'Držák', 'ks', 40, 60)",
                 "UPDATE S_Param SET EvidenceSkladu=true",
                 "INSERT INTO M_SkladA (Ident, ZasobaMJ) VALUES ('KON-200', 5)",
                 "INSERT INTO M_SkladA (Ident, ZasobaMJ) VALUES ('KON-300', 2)",
                 "INSERT INTO F_Organ (ICO, Nazev, Mesto) VALUES ('10000001', 'Alfa', 'Praha')",
                 "INSERT INTO F_Vozidla (Inter, Vozidlo, Ridic, Spz, Palivo, Spotreba, PocStavKm) VALUES "
                 "(1, 'Octavia', 'Novák', '2B4 0815', 'Nafta', 6.5, 1000)",
             })
            exec(S(sql));
        // The tips that close themselves take no keyboard where a window manager honours
        // that; the offscreen platform activates every window it shows.
        for (int id = 1; id <= 13; ++id)
            modMain::SaveSettingValue(QStringLiteral("QuickHelp%1").arg(id), QStringLiteral("1"));
        for (int i = 0; i < 200; ++i) {
            services.msgBoxAnswers.enqueue(platform::vbNo);
            services.inputAnswers.enqueue(QStringLiteral("Text"));
        }
    }
    void TearDown() override
    {
        closeNewWindows();
        MainWindowTest::TearDown();
    }

    void closeNewWindows()
    {
        for (int round = 0; round < 3; ++round) {
            bool any = false;
            for (Form *f : Form::loadedForms()) {
                if (f->isUnloaded() || before_.count(f))
                    continue;
                if (auto *doc = dynamic_cast<StockDocumentWindow *>(f))
                    doc->bChanged = false;
                if (auto *editor = dynamic_cast<documentEditor::Editor *>(f))
                    editor->bChanged = false;
                QPointer<Form> p = f;
                p->Unload();
                any = true;
            }
            DoEvents();
            if (!any)
                break;
        }
    }

    // The typing of one grid; the failures as the row's result ("" : passed).
    QString walk(Form &f, const GridCase &c)
    {
        QStringList failed;
        auto check = [&](bool ok, const QString &what) {
            if (!ok)
                failed << what;
            return ok;
        };
        f.Show();
        QApplication::setActiveWindow(f.windowWidget()->window());
        DoEvents();
        if (c.prepare)
            c.prepare(f);
        auto *g = dynamic_cast<FlexGrid *>(controlNamed(f, QString::fromLatin1(c.grid)));
        if (!check(g, QStringLiteral("no grid")))
            return failed.join(QStringLiteral("; "));
        if (*c.add) {
            Control *add = controlNamed(f, QString::fromLatin1(c.add));
            if (!check(add, QStringLiteral("no add button")))
                return failed.join(QStringLiteral("; "));
            click(*add);
        }
        const int row = c.startRow >= 0 ? c.startRow : g->Row();
        if (c.startCol >= 0 && (g->Col() != c.startCol || g->Row() != row)) {
            testsupport::ClickCell(*g, row, c.startCol);
            DoEvents();
        }
        const int startCol = c.startCol >= 0 ? c.startCol : g->Col();
        auto focusName = [] {
            const Control *f = Control::fromWidget(QApplication::focusWidget());
            return f ? f->Name() : QStringLiteral("-");
        };
        auto at = [&](std::pair<int, int> cell, const QString &when) {
            return check(g->Row() == cell.first && g->Col() == cell.second && gridHasFocus(*g),
                         QStringLiteral("%1: current %2,%3 (wanted %4,%5), focus on %6")
                             .arg(when)
                             .arg(g->Row())
                             .arg(g->Col())
                             .arg(cell.first)
                             .arg(cell.second)
                             .arg(focusName()));
        };
        if (!at({row, startCol}, QStringLiteral("first cell")))
            return failed.join(QStringLiteral("; "));
        // The cells Tab walks through from the first one.
        std::vector<std::pair<int, int>> cells{{row, startCol}};
        if (c.tabs >= 0)
            for (int i = 0; i < c.tabs; ++i)
                cells.push_back(nextShownCell(*g, cells.back().first, cells.back().second));
        else
            while (cells.size() < 100 && cells.back() != std::pair<int, int>{row + 1, startCol})
                cells.push_back(nextShownCell(*g, cells.back().first, cells.back().second));
        const int tabs = int(cells.size()) - 1;
        const auto [row2, col2] = cells.back();
        auto reads = [&](int r, int col, const char *wanted, const QString &when) {
            check(g->TextMatrix(r, col) == S(wanted),
                  QStringLiteral("%1: cell reads \"%2\", not \"%3\"").arg(when, g->TextMatrix(r, col), S(wanted)));
        };

        // Typed, Tab (from the open editor, then on the grid): the cells after.
        type(S(c.first));
        for (int i = 1; i <= tabs; ++i) {
            press(Qt::Key_Tab);
            if (!at(cells[size_t(i)], QStringLiteral("Tab %1").arg(i)))
                return failed.join(QStringLiteral("; "));
        }
        reads(row, startCol, c.firstRead, QStringLiteral("first"));
        // Typed there, Shift+Tab back to the first cell.
        type(S(c.second));
        for (int i = tabs - 1; i >= 0; --i) {
            press(Qt::Key_Backtab, Qt::ShiftModifier);
            if (!at(cells[size_t(i)], QStringLiteral("Shift+Tab to %1").arg(i)))
                return failed.join(QStringLiteral("; "));
        }
        reads(row2, col2, c.secondRead, QStringLiteral("second"));
        // Tab on the grid itself, no editor open, and typed again.
        for (int i = 1; i <= tabs; ++i) {
            press(Qt::Key_Tab);
            if (!at(cells[size_t(i)], QStringLiteral("Tab on the grid %1").arg(i)))
                return failed.join(QStringLiteral("; "));
        }
        type(S(c.third));
        press(Qt::Key_Return);
        reads(row2, col2, c.thirdRead, QStringLiteral("third"));
        return failed.join(QStringLiteral("; "));
    }

    // Opens the case's window from the menu and walks its grid.
    QString run(frmMain &w, const GridCase &c)
    {
        before_.clear();
        for (Form *f : Form::loadedForms())
            before_.insert(f);
        ModalScript script;
        QString result = QStringLiteral("window not opened");
        bool walked = false;
        auto walkOnce = [&](Form &f) {
            if (walked)
                return;
            walked = true;
            const size_t said = services.msgBoxes.size();
            result = walk(f, c);
            // A value the window refused would say so.
            for (size_t i = said; i < services.msgBoxes.size(); ++i)
                result += QStringLiteral("; said \"%1\"").arg(services.msgBoxes[i].text);
        };
        // Each window opens modally (what follows runs inside) or as a child window.
        std::vector<std::function<void(Form &)>> steps;
        for (const auto &[window, button] : c.via)
            steps.push_back([button = button](Form &f) {
                f.Show();
                QApplication::setActiveWindow(f.windowWidget()->window());
                DoEvents();
                if (Control *b = controlNamed(f, QString::fromLatin1(button)))
                    click(*b);
            });
        std::vector<bool> done(steps.size());
        for (size_t i = 0; i < steps.size(); ++i)
            script.on(QString::fromLatin1(c.via[i].first), [&, i](Form &f) {
                done[i] = true;
                steps[i](f);
            });
        script.on(QString::fromLatin1(c.window), walkOnce);
        auto shownChild = [](const char *name) -> Form * {
            for (Form *f : Form::loadedForms())
                if (!f->isUnloaded() && f->Visible() && f->Name() == QLatin1String(name))
                    return f;
            return nullptr;
        };
        if (!w.menu(QString::fromLatin1(c.menu)).Enabled())
            return QStringLiteral("menu item disabled");
        w.menu(QString::fromLatin1(c.menu)).trigger();
        DoEvents();
        for (size_t i = 0; i < steps.size(); ++i)
            if (!done[i])
                if (Form *f = shownChild(c.via[i].first)) {
                    done[i] = true;
                    steps[i](*f);
                }
        if (!walked)
            if (Form *f = shownChild(c.window))
                walkOnce(*f);
        if (!walked)
            result += QStringLiteral(" (opened: %1)").arg(script.opened().join(QLatin1Char(',')));
        closeNewWindows();
        return result;
    }

    std::set<Form *> before_;
};

} // namespace

TEST_F(GridTabTest, TabInEveryTypingGridLeavesTheNextCellTakingTheTyping)
{
    frmMain &w = open();
    w.show();
    DoEvents();
    using namespace invoiceCalc;
    auto invoiceOfPriceList = [](Form &f) {
        auto &t = dynamic_cast<ComboBox &>(*controlNamed(f, QStringLiteral("txtTypFa")));
        for (int i = 0; i < t.ListCount(); ++i)
            if (t.List(i) == S(invoiceRecord::kTypeFromPriceList))
                t.setListIndex(i);
    };
    // The settings' page of a kind and its numbering by series switched on.
    auto seriesPage = [](int tab, CheckBox frmNastav::*numbered) {
        return [tab, numbered](Form &f) {
            auto &n = dynamic_cast<frmNastav &>(f);
            n.tabSetup.setSelectedIndex(tab);
            DoEvents();
            (n.*numbered).setValue(vbChecked);
        };
    };
    const GridCase cases[] = {
        {"invoice items", "mnuNavVyf1", "frmFakturyAktVyf", "flg", "cmdAdd(0)", ColKod, 1, "KON-200", "KON-200", "abc",
         "abc", "xyz", "xyz", invoiceOfPriceList},
        {"job items", "mnuNavZak1", "frmObjednavkyAkt", "flg", "cmdAdd(0)", ColPopis, 1, "Oprava", "Oprava", "4", "4,00",
         "5", "5,00"},
        {"order items", "mnuNavObj1", "frmObjednavkyAkt", "flg", "cmdAdd(0)", ColKod, 1, "KON-300", "KON-300", "abc",
         "abc", "def", "def"},
        {"stock receipt", "mnuSkladPrijem", "frmSkladPrijem", "flg", "cmdAdd", 0, 2, "KON-200", "KON-200", "4", "4,00",
         "5", "5,00"},
        {"stock issue", "mnuSkladVydej", "frmSkladVydej", "flg", "cmdAdd", 0, 2, "KON-200", "KON-200", "1", "1,00", "2",
         "2,00"},
        {"payment order", "mnuNavPri", "frmPrikazyAkt", "flg", "cmdAdd", 7, 1, "Alfa", "Alfa", "2026001", "2026001",
         "2026002", "2026002"},
        {"log book trips", "mnuKnihaJizdAkt", "frmKnihaJizd", "flg", "cmdAdd", 3, 1, "Praha", "Praha", "Brno", "Brno",
         "Plzen", "Plzen"},
        {"log book routes", "mnuDefiniceCest", "frmDefiniceCest", "flg", "cmdAdd", 2, 1, "Praha", "Praha", "Brno", "Brno",
         "Plzen", "Plzen"},
        {"users", "mnuUzi", "frmUzivatele", "flg", "cmdAdd", 0, 2, "novak", "novak", "Jan Novak", "Jan Novak", "Jan",
         "Jan"},
        {"own bank accounts", "mnuUcty", "frmMajitelUcty", "flg", "cmdAdd", 0, 2, "Hlavni", "Hlavni", "19", "19", "35",
         "35"},
        {"issued invoice series", "mnuNastav", "frmNastav", "flgFaRady(0)", "cmdAdd(0)", 0, 1, "NR", "NR", "FV", "FV",
         "FX", "FX", seriesPage(1, &frmNastav::chkFa)},
        {"received invoice series", "mnuNastav", "frmNastav", "flgFaRady(3)", "cmdAdd(3)", 0, 1, "NR", "NR", "FP", "FP",
         "FX", "FX", seriesPage(2, &frmNastav::chkPFa)},
        {"order series", "mnuNastav", "frmNastav", "flgFaRady(1)", "cmdAdd(1)", 0, 1, "NR", "NR", "OB", "OB", "FX", "FX",
         seriesPage(3, &frmNastav::chkObj)},
        {"job series", "mnuNastav", "frmNastav", "flgFaRady(2)", "cmdAdd(2)", 0, 1, "NR", "NR", "ZA", "ZA", "FX", "FX",
         seriesPage(4, &frmNastav::chkZak)},
        {"code lists", "mnuCisel", "frmCiselnik", "flg", "cmdAdd", -1, 1, "bal", "bal", "Balik", "Balik", "Baliky",
         "Baliky"},
        {"item templates", "mnuVyfDefPol", "frmDefinicePolozek", "flg", "cmdAdd", -1, 1, "Montaz", "Montaz", "2", "2,00",
         "3", "3,00"},
        {"print texts", "mnuLokalizaceFa", "frmLokalizacePrn", "flg", "cmdAdd", -1, 1, "Faktura", "Faktura", "Invoice",
         "Invoice", "Bill", "Bill"},
        {"program texts", "mnuLokalizaceApp", "frmLokalizaceApp", "flg", "cmdAdd", -1, 1, "Konec", "Konec", "End", "End",
         "Exit", "Exit"},
        {"organisation contacts", "mnuPreOrg", "frmOrganizaceKontakty", "flg", "cmdAdd", 0, 1, "Jan", "Jan", "777123456",
         "777123456", "602000000", "602000000", {}, -1, {{"frmOrganizacePre", "cmdAkt"}, {"frmOrganizaceAkt", "cmdKontakty"}}},
        {"organisation accounts", "mnuPreOrg", "frmOrganizaceUcty", "flg", "cmdAdd", 0, 2, "Hlavni", "Hlavni", "19", "19",
         "35", "35", {}, -1, {{"frmOrganizacePre", "cmdAkt"}, {"frmOrganizaceAkt", "cmdUcty"}}},
        // From the count of the first item to the count of the second.
        {"stocktaking", "mnuSkladInventura", "frmSkladInventura", "flg", "", 2, -1, "7", "7,00", "9", "9,00", "8", "8,00",
         {}, 1},
        {"exchange rates", "mnuKurzy", "frmKurzovniListek", "flg", "cmdAdd", 5, 1, "100", "100", "EUR", "EUR", "USD",
         "USD"},
    };
    QStringList table;
    int failures = 0;
    for (const GridCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString result = run(w, c);
        EXPECT_TRUE(result.isEmpty()) << c.name << ": " << result.toStdString();
        failures += !result.isEmpty();
        table << QStringLiteral("%1 (%2): %3").arg(QString::fromLatin1(c.name), QString::fromLatin1(c.window),
                                                   result.isEmpty() ? QStringLiteral("pass") : result);
    }
    std::cout << table.join(QLatin1Char('\n')).toStdString() << std::endl;
}
