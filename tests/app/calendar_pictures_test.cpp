// Every picture whose click opens the calendar, in each window as the program opens it
// in a shown frame: the picture shows the program's calendar (its pixels are not all the
// background), and a real click on it opens the calendar right under its date box.

#include "mainwin_fixture.h"

#include "app/frmObnova.h"
#include "common/frmInputBox.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "exports/frmExportMRP.h"
#include "frames/documentEditor.h"
#include "invoices/frmFakturyPlatbyNova.h"
#include "invoices/frmFakturyPrijDoklad.h"
#include "platform/forms/commoncontrols.h"
#include "platform/forms/forms.h"
#include "platform/forms/modaldriver.h"
#include "warehouse/stockDocumentWindow.h"

#include <QFrame>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace mainwintest;
using namespace platform::forms;

namespace {

// A calendar picture, the date box its calendar opens under, and the page of the
// window's tab strip it stands on (0: no tabs).
struct Picture {
    const char *picture;
    const char *box;
    int tab = 0;
};

struct WindowRow {
    const char *window;  // the class name the window is loaded under
    std::function<void(frmMain &)> open;
    std::vector<Picture> pictures;
};

std::function<void(frmMain &)> item(const char *name)
{
    return [name](frmMain &w) { w.menu(QString::fromLatin1(name)).trigger(); };
}

Control *controlNamed(Form &f, const char *name)
{
    for (Control *c : f.controls())
        if (c->Name() == QLatin1String(name))
            return c;
    return nullptr;
}

// What is drawn inside the picture's frame: the pixels that differ from the colour it
// stands on, and how many colours they have (a flat square has one).
std::pair<int, int> drawnPixels(QWidget &w)
{
    const auto *frame = qobject_cast<QFrame *>(&w);
    const QRect inner = frame ? frame->contentsRect() : w.rect();
    const QImage img = w.grab().toImage();
    const QRgb background = w.palette().color(w.backgroundRole()).rgb() & 0xffffff;
    int n = 0;
    std::set<QRgb> colours;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (const QRgb c = img.pixel(x, y) & 0xffffff; c != background) {
                ++n;
                colours.insert(c);
            }
    return {n, int(colours.size())};
}

class CalendarPicturesTest : public MainWindowTest {
protected:
    // Each picture of the shown window: drawn, and a click opens the calendar under its box.
    void checkPictures(Form &f, const WindowRow &row)
    {
        checked.insert(&f);
        for (const Picture &p : row.pictures) {
            SCOPED_TRACE(p.picture);
            if (p.tab > 0) {
                auto *tabs = dynamic_cast<TabStrip *>(controlNamed(f, "tabS"));
                ASSERT_TRUE(tabs);
                tabs->setSelectedIndex(p.tab);
            }
            DoEvents();
            Control *pic = controlNamed(f, p.picture);
            auto *box = dynamic_cast<TextBox *>(controlNamed(f, p.box));
            ASSERT_TRUE(pic && box);
            QWidget *w = pic->widget();
            ASSERT_TRUE(w && w->isVisible()) << "not shown";
            const auto [drawn, colours] = drawnPixels(*w);
            EXPECT_GE(drawn, 40) << "an empty box";
            EXPECT_GE(colours, 2) << "a flat square";
            const QPoint under = box->widget()->mapToGlobal(QPoint(0, box->widget()->height()));
            double left = -1, top = -1;
            int opened = 0;
            ModalScript calendar;
            calendar.on("frmKalendar", [&](Form &k) {
                ++opened;
                left = k.Left();
                top = k.Top();
                k.Unload();
            });
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
            DoEvents();
            EXPECT_EQ(opened, 1) << "the click opened no calendar";
            EXPECT_EQ(left, pixelsToTwips(under.x()) + 60);
            EXPECT_EQ(top, pixelsToTwips(under.y()));
        }
    }

    static std::set<Form *> loadedNow()
    {
        auto v = Form::loadedForms();
        return {v.begin(), v.end()};
    }
    static void closeNewWindows(const std::set<Form *> &before)
    {
        for (int round = 0; round < 3; ++round) {
            for (Form *f : Form::loadedForms()) {
                if (before.count(f))
                    continue;
                if (auto *doc = dynamic_cast<StockDocumentWindow *>(f))
                    doc->bChanged = false;
                if (auto *editor = dynamic_cast<documentEditor::Editor *>(f))
                    editor->bChanged = false;
                QPointer<Form>(f)->Unload();
            }
            DoEvents();
        }
    }

    std::set<Form *> checked;
};

} // namespace

TEST_F(CalendarPicturesTest, EachShowsTheCalendarAndItsClickOpensItUnderTheBox)
{
    const std::vector<WindowRow> rows = {
        {"frmExportStereo", item("mnuVyfExportKastnerStereo"), {{"picOd", "txtOd"}, {"picDo", "txtDo"}}},
        {"frmExportPohoda", item("mnuVyfExportPohoda"), {{"picOd", "txtOd"}, {"picDo", "txtDo"}}},
        {"frmExportMRPWin", item("mnuVyfExportMRPWin"), {{"picOd", "txtOd"}, {"picDo", "txtDo"}}},
        {"frmExportMRP", [](frmMain &) { frmExportMRP::Run(); }, {{"picOd", "txtOd"}, {"picDo", "txtDo"}}},
        {"frmInputBox", [](frmMain &) { (new frmInputBox)->Nacti(1); }, {{"picOd", "txtOd"}, {"picDo", "txtDo"}}},
        {"frmFakturyPlatbyNova", [](frmMain &) { (new frmFakturyPlatbyNova)->Show(vbModal); }, {{"picOd", "txtDPlatby"}}},
        {"frmFakturyPrijDoklad", [](frmMain &) { (new frmFakturyPrijDoklad)->Show(vbModal); }, {{"picOd", "txtDatum"}}},
        {"frmSkladPrijem", item("mnuSkladPrijem"), {{"picDatum", "txtDatum"}}},
        {"frmSkladVydej", item("mnuSkladVydej"), {{"picDatum", "txtDatum"}}},
        {"frmObjednavkyAkt", item("mnuNavObj1"), {{"picOd", "txtPrijeti"}, {"picDo", "txtTermin"}}},
        {"frmObjednavkyAkt", item("mnuNavZak1"), {{"picOd", "txtPrijeti"}, {"picDo", "txtTermin"}}},
        {"frmFakturyAktVyf", item("mnuNavVyf1"),
         {{"picDVystaveni", "txtDVystaveni"}, {"picDSplatnosti", "txtDSplatnosti"}, {"picDUZP", "txtDUZP"}}},
        // The receipt date's picture stays hidden as the box beside it is shown.
        {"frmFakturyAktVyf", item("mnuNavDof1"),
         {{"picDVystaveni", "txtDVystaveni"}, {"picDSplatnosti", "txtDSplatnosti"}, {"picDUZP", "txtDUZP"}}},
        {"frmPrikazyAkt", item("mnuNavPri"), {{"picDUhrady", "txtDUhrady"}}},
        {"frmPrijDokladAkt", item("mnuPrijDoklNav"), {{"picDatum", "txtDatum"}}},
        {"frmPrijDokladAkt", item("mnuVydDoklNav"), {{"picDatum", "txtDatum"}}},
        {"frmObnova", item("mnuObnova"), {{"picDD", "txtDD", 1}, {"picDR", "txtDR", 3}}},
    };
    frmMain &m = open();
    m.resize(1366, 768);
    m.show();
    DoEvents();
    for (const WindowRow &row : rows) {
        SCOPED_TRACE(row.window);
        const auto before = loadedNow();
        checked.clear();
        ModalScript script;
        script.on(QString::fromLatin1(row.window), [&](Form &f) { checkPictures(f, row); });
        row.open(m);
        DoEvents();
        for (Form *f : Form::loadedForms())
            if (!before.count(f) && !checked.count(f) && f->Name() == QLatin1String(row.window))
                checkPictures(*f, row);
        EXPECT_EQ(checked.size(), 1u) << "opened " << checked.size() << " times";
        closeNewWindows(before);
    }
}
