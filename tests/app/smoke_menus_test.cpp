// The whole program walked as a user would: every enabled menu item of the main window
// chosen once (child windows closed again), and every built window opened directly and
// closed, on a data file with the delivered rows, a few organisations and price-list rows.
// Nothing may crash, no message may appear that the situation does not call for, and
// the data file stays consistent.

#include "mainwin_fixture.h"
#include "shown_windows.h"

#include "settings/frmLang.h"
#include "app/frmLogo.h"
#include "app/frmObnova.h"
#include "app/frmPruvodce.h"
#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "app/unbuiltWindows.h"
#include "common/frmInputBox.h"
#include "common/frmKalendar.h"
#include "lookup/frmPopis.h"
#include "common/frmQuickHelp.h"
#include "common/frmSort.h"
#include "common/frmVyber.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "data/modData.h"
#include "data/modData_upgrade.h"
#include "lookup/frmDoFCis.h"
#include "lookup/frmZobrazCis.h"
#include "organisations/frmOrganizaceAkt.h"
#include "organisations/frmOrganizacePre.h"
#include "platform/db/dao.h"
#include "warehouse/stockDocumentWindow.h"
#include "platform/forms/modaldriver.h"
#include "platform/version.h"
#include "printing/frmTisk.h"
#include "printing/reports/reports.h"
#include "settings/frmCiselnik.h"
#include "app/frmLogin.h"
#include "app/frmRegistraceSetup.h"
#include "lookup/frmUcet.h"
#include "common/frmImgObr.h"
#include "common/frmMess.h"
#include "common/frmStatus.h"
#include "common/frmVyberDalsi.h"
#include "common/waitwindows.h"
#include "invoices/frmFakturyAktVyf.h"
#include "invoices/frmFakturyPlatby.h"
#include "invoices/frmFakturyPlatbyNova.h"
#include "invoices/frmFakturyPrijDoklad.h"
#include "invoices/frmVypocetDph.h"
#include "joboverview/frmCPrehled.h"
#include "logbook/frmKopieVozidel.h"
#include "orders/frmObjednavkyAkt.h"
#include "organisations/frmOrganizaceKontakty.h"
#include "organisations/frmOrganizaceUcty.h"
#include "platform/forms/forms.h"
#include "printing/frmNastavTisk.h"
#include "printing/labels/frmTiskCK.h"
#include "warehouse/frmSkladCenikAkt.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QMdiArea>
#include <QScrollBar>
#include <QMdiSubWindow>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QImage>
#include <QPointer>
#include <gtest/gtest.h>
#include <functional>
#include <iostream>
#include <map>
#include <set>

using namespace mainwintest;
using namespace platform::db;
using platform::forms::Form;

namespace {

class SmokeTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // As MainWindowTest, on a file built as the delivered one.
        ProgramFolderTest::SetUp();
        file = folder().file(QStringLiteral("ZuqData.mdb"));
        modData::BuildFreshDataFile(file);
        {
            auto ws = Workspace::create();
            auto db = ws->OpenDatabase(file);
            for (const char *sql : {
                     "INSERT INTO F_Majitel1 (Mena) VALUES ('Kč')",
                     "INSERT INTO F_Organ (ICO, Nazev, Mesto, Druh) VALUES ('10000001', 'Alfa', 'Praha', 'O')",
                     "INSERT INTO F_Organ (ICO, Nazev, Mesto, Druh) VALUES ('10000002', 'Beta', 'Brno', 'D')",
                     "INSERT INTO F_Organ (ICO, Nazev, Mesto) VALUES ('10000003', 'Gama', 'Ostrava')",
                     "INSERT INTO F_OrganKontakty (Ico, Radek, Jmeno) VALUES ('10000001', 0, 'Jan')",
                     "INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN) VALUES ('A', 'Šroub', 'ks', 2)",
                     "INSERT INTO M_Cenik (Ident, Nazev, MJ, CenaN) VALUES ('B', 'Matice', 'ks', 1)",
                 })
                db->Execute(QString::fromUtf8(sql), dbFailOnError);
            db->Close();
            ws->Close();
        }
        modMain::gProgramFolder = folder().path();
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        modMain::gArchiveMode = false;
        modMain::gTempSuffix = QStringLiteral("_jana");
        station = std::make_unique<apptest::Station>(file, QStringLiteral("PC1"), QStringLiteral("jana"));
        station->registerStation();
        station->enter();
        modMain::SaveSettingValue(QStringLiteral("Wizard"), QStringLiteral("1"));
        // The installation's key, made by the start as on every run.
        savedInstallKey = modMain::gInstallRegKey;
        modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\smoke\\");
        modRegistry::CreateRegistryKey(QString(), platform::Variant(QString()));
        savedUnbuilt = mainwin::unbuiltMenuItems();
        // The reports, as the start installs them.
        reports::InstallReportRenderer();
        answerGenerously();
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        frmTisk::setRenderer(PrintRenderer::SqlReport, nullptr);
        modMain::gInstallRegKey = savedInstallKey;
    }

    QString savedInstallKey;

    // Every question answered "no" / cancelled, so that nothing destructive runs.
    void answerGenerously()
    {
        for (int i = 0; i < 2000; ++i) {
            services.msgBoxAnswers.enqueue(platform::vbNo);
            services.customAnswers.enqueue(platform::kMessageTimedOut);
            services.inputAnswers.enqueue(QString());
            services.openFileAnswers.enqueue(QString());
            services.saveFileAnswers.enqueue(QString());
            services.folderAnswers.enqueue(QString());
            services.printerAnswers.enqueue(QString());
        }
    }

    // Unloads every window loaded since `before` (child windows and modal ones left open).
    static void closeNewWindows(const std::set<Form *> &before)
    {
        for (int round = 0; round < 3; ++round) {
            bool any = false;
            for (Form *f : Form::loadedForms()) {
                if (before.count(f))
                    continue;
                QPointer<Form> p = f;
                // A new stock document or a changed editor asks before it is dropped; the
                // walk drops it.
                if (auto *doc = dynamic_cast<StockDocumentWindow *>(f))
                    doc->bChanged = false;
                if (auto *editor = dynamic_cast<documentEditor::Editor *>(f))
                    editor->bChanged = false;
                p->Unload();
                any = true;
            }
            platform::forms::DoEvents();
            if (!any)
                break;
        }
    }

    // The visible controls that stand, whole or in part, outside their container or
    // the window's client area. A frame counts by what it holds: a frame without a
    // border that reaches past the window shows nothing there.
    // Controls inside the container `notMeasured` (a name, or a prefix ending in "*")
    // are passed over (a block that scrolls), as is what scrolls in a scroll area.
    // `edgeCuts`: the window is narrower than its design, and what its right edge cuts of
    // a control standing at its place is the window's cut, not the layout's.
    static QStringList controlsCut(Form &f, const QString &notMeasured = QString(), bool edgeCuts = false)
    {
        QStringList cut;
        QWidget *client = f.clientWidget();
        std::set<QWidget *> passedOver;
        const bool prefix = notMeasured.endsWith(QLatin1Char('*'));
        const QString name = prefix ? notMeasured.chopped(1) : notMeasured;
        for (platform::forms::Control *c : f.controls())
            if (!name.isEmpty() && (prefix ? c->Name().startsWith(name) : c->Name() == name) && c->widget())
                passedOver.insert(c->widget());
        auto inside = [&](QWidget *w) {
            for (QWidget *p = w; p && p != client; p = p->parentWidget()) {
                if (passedOver.count(p))
                    return true;
                auto *area = p->parentWidget() ? qobject_cast<QAbstractScrollArea *>(p->parentWidget()->parentWidget()) : nullptr;
                if (area && area->viewport() == p->parentWidget())
                    return true;
            }
            return false;
        };
        for (platform::forms::Control *c : f.controls()) {
            QWidget *wd = c->widget();
            if (!wd || !c->Visible() || !wd->isVisibleTo(client) || !wd->parentWidget())
                continue;
            if (dynamic_cast<platform::forms::Frame *>(c) || inside(wd))
                continue;
            const QRect r = wd->geometry();
            const QSize room = wd->parentWidget()->size();
            QRect inClient(wd->parentWidget()->mapTo(client, r.topLeft()), r.size());
            const QRect slack = QRect(QPoint(), room).adjusted(-1, -1, 1, 1);
            QRect shown = r;
            if (edgeCuts && inClient.left() < client->width()) {
                shown.setRight(std::min(r.right(), r.left() + client->width() - inClient.left() - 1));
                inClient.setRight(std::min(inClient.right(), client->width() - 1));
            }
            if (!slack.contains(shown) || !client->rect().adjusted(-1, -1, 1, 1).contains(inClient))
                cut << c->Name() + (c->Index() >= 0 ? QStringLiteral("(%1)").arg(c->Index()) : QString())
                           + QStringLiteral(" %1,%2 %3x%4 in %5x%6").arg(inClient.x()).arg(inClient.y()).arg(r.width())
                                 .arg(r.height()).arg(room.width()).arg(room.height());
        }
        return cut;
    }

    // The name a report gives a control: its name and index.
    static QString nameOf(const platform::forms::Control &c)
    {
        return c.Name() + (c.Index() >= 0 ? QStringLiteral("(%1)").arg(c.Index()) : QString());
    }

    // The controls measured: visible in the client, not inside the container
    // `notMeasured` (as controlsCut) nor in a scroll area.
    static std::vector<platform::forms::Control *> measuredControls(Form &f, const QString &notMeasured)
    {
        QWidget *client = f.clientWidget();
        std::set<QWidget *> passedOver;
        const bool prefix = notMeasured.endsWith(QLatin1Char('*'));
        const QString name = prefix ? notMeasured.chopped(1) : notMeasured;
        for (platform::forms::Control *c : f.controls())
            if (!name.isEmpty() && (prefix ? c->Name().startsWith(name) : c->Name() == name) && c->widget())
                passedOver.insert(c->widget());
        std::vector<platform::forms::Control *> out;
        for (platform::forms::Control *c : f.controls()) {
            QWidget *wd = c->widget();
            if (!wd || !c->Visible() || !wd->isVisibleTo(client) || !wd->parentWidget())
                continue;
            bool skip = false;
            for (QWidget *p = wd; p && p != client && !skip; p = p->parentWidget()) {
                if (passedOver.count(p))
                    skip = true;
                auto *area = p->parentWidget() ? qobject_cast<QAbstractScrollArea *>(p->parentWidget()->parentWidget()) : nullptr;
                if (area && area->viewport() == p->parentWidget())
                    skip = true;
            }
            if (!skip)
                out.push_back(c);
        }
        return out;
    }

    // Visible controls of one container that stand over each other by more than a
    // pixel or two. A tab strip lies under its pages by design, and so do the pairs
    // stacked on purpose below (names without their index).
    static QStringList controlsOverEachOther(Form &f, const QString &notMeasured)
    {
        static const std::set<QString> stacked = {
            // the box "Bez IČ" in front of the IČ box, one of them in use
            QStringLiteral("frmOrganizaceAkt:txtBezIC/txtIc"),
            QStringLiteral("frmPrijDokladAkt:txtIc/txtIcBezIc"),
            // the picker button set into the right end of its box
            QStringLiteral("frmPrijDokladAkt:txtIc/cmdIco"),
            QStringLiteral("frmPrijDokladAkt:txtIcBezIc/cmdIco"),
            QStringLiteral("frmFakturyAktVyf:txtIcoOdb/cmdIco"),
            QStringLiteral("frmFakturyAktVyf:txtIcoPri/cmdIcoP"),
            QStringLiteral("frmObjednavkyAkt:txtIcoOdb/cmdIco"),
            // the series list over the number box while the series is chosen
            QStringLiteral("frmFakturyAktVyf:txtFa/cmbFaRada"),
            // the editors' scrolled block, its scroll bar and the fold bars of its groups
            QStringLiteral("frmFakturyAktVyf:fraMain/fraPosuvnik"),
            QStringLiteral("frmFakturyAktVyf:fraMain/vsc"),
            QStringLiteral("frmFakturyAktVyf:fraPM/fraSkupina"),
            QStringLiteral("frmObjednavkyAkt:fraMain/fraPosuvnik"),
            QStringLiteral("frmObjednavkyAkt:fraMain/vsc"),
            QStringLiteral("frmObjednavkyAkt:fraPM/fraSkupina"),
            // the automatic copy's frames of its two kinds of period, one shown
            QStringLiteral("frmFakturyAktVyf:fraAK/fraAKDen"),
        };
        auto bare = [](const platform::forms::Control &c) { return c.Name(); };
        QStringList out;
        const auto controls = measuredControls(f, notMeasured);
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t k = i + 1; k < controls.size(); ++k) {
                platform::forms::Control *a = controls[i], *b = controls[k];
                QWidget *wa = a->widget(), *wb = b->widget();
                if (wa->parentWidget() != wb->parentWidget())
                    continue;
                if (dynamic_cast<platform::forms::TabStrip *>(a) || dynamic_cast<platform::forms::TabStrip *>(b))
                    continue;
                // What covers nothing: a line, a shape, a timer, a transparent label without text.
                auto covers = [](platform::forms::Control *c) {
                    if (dynamic_cast<platform::forms::Line *>(c) || dynamic_cast<platform::forms::Shape *>(c))
                        return false;
                    if (auto *l = dynamic_cast<platform::forms::Label *>(c))
                        return !l->Caption().trimmed().isEmpty();
                    return true;
                };
                if (!covers(a) || !covers(b))
                    continue;
                const QRect common = wa->geometry().intersected(wb->geometry());
                if (common.width() <= 2 || common.height() <= 2)
                    continue;
                if (stacked.count(f.Name() + QLatin1Char(':') + bare(*a) + QLatin1Char('/') + bare(*b)) ||
                    stacked.count(f.Name() + QLatin1Char(':') + bare(*b) + QLatin1Char('/') + bare(*a)))
                    continue;
                out << nameOf(*a) + QLatin1Char('/') + nameOf(*b);
            }
        return out;
    }

    // Visible captions that do not fit their control at its size, measured with the
    // control's own font: labels (wrapped ones by their height), check boxes, option
    // buttons, buttons, frame titles and the tabs of a strip.
    static QStringList captionsCut(Form &f, const QString &notMeasured)
    {
        QStringList out;
        for (platform::forms::Control *c : measuredControls(f, notMeasured)) {
            QWidget *wd = c->widget();
            const QFontMetrics fm(wd->font());
            auto report = [&](const QString &text, int need, int room) {
                out << nameOf(*c) + QStringLiteral(" \"") + text + QStringLiteral("\" %1 of %2").arg(need).arg(room);
            };
            if (auto *l = qobject_cast<QLabel *>(wd)) {
                const QString text = l->text();
                if (text.trimmed().isEmpty() || !l->pixmap().isNull() || l->textFormat() == Qt::RichText)
                    continue;
                const QRect room = l->contentsRect();
                const QString shown = platform::forms::withoutMnemonic(text);
                if (l->wordWrap()) {
                    const int need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, shown).height();
                    // A last line may lose its descenders.
                    if (need > room.height() + fm.descent() + 1)
                        report(shown, need, room.height());
                } else {
                    int widest = 0;
                    for (const QString &line : shown.split(QLatin1Char('\n')))
                        widest = std::max(widest, fm.horizontalAdvance(line));
                    if (widest > room.width() + 1)
                        report(shown, widest, room.width());
                }
            } else if (auto *box = qobject_cast<QAbstractButton *>(wd)) {
                const QString shown = platform::forms::withoutMnemonic(box->text());
                if (shown.trimmed().isEmpty() || !box->icon().isNull())
                    continue;
                const bool indicator = qobject_cast<QCheckBox *>(wd) || qobject_cast<QRadioButton *>(wd);
                // A check box's box and gap; a button's frame.
                const int need = indicator ? box->sizeHint().width() : fm.horizontalAdvance(shown) + 4;
                if (need > wd->width() + 1)
                    report(shown, need, wd->width());
            } else if (auto *group = qobject_cast<QGroupBox *>(wd)) {
                const QString shown = platform::forms::withoutMnemonic(group->title());
                if (!shown.trimmed().isEmpty() && fm.horizontalAdvance(shown) + 10 > wd->width())
                    report(shown, fm.horizontalAdvance(shown) + 10, wd->width());
            }
            // A row of tabs wider than its strip scrolls by the strip's arrows, each tab whole.
        }
        return out;
    }

    // Every page of every tab strip of the window chosen in turn, each page measured
    // by `measure`; the pages chosen first are chosen again at the end.
    static void everyPage(Form &f, const std::function<void()> &measure)
    {
        measure();
        for (platform::forms::Control *c : f.controls()) {
            auto *tabs = dynamic_cast<platform::forms::TabStrip *>(c);
            if (!tabs || !tabs->Visible() || tabs->TabCount() < 2)
                continue;
            const int first = tabs->SelectedIndex();
            for (int i = 1; i <= tabs->TabCount(); ++i) {
                if (i == first)
                    continue;
                QPointer<Form> alive = &f;
                tabs->setSelectedIndex(i);
                platform::forms::DoEvents();
                if (!alive || f.isUnloaded())
                    return;
                measure();
            }
            tabs->setSelectedIndex(first);
            platform::forms::DoEvents();
        }
    }

    // A frame child the frame's area made as narrow as itself (an overview at 800 x 600).
    static bool narrowedByTheFrame(Form &f)
    {
        QMdiArea *area = Form::mdiArea();
        return area && f.subWindow() && f.subWindow()->isVisible() && f.subWindow()->width() >= area->contentsRect().width();
    }

    // The visible grids that open scrolled right: a scrollable column that shows (width
    // above 0) lies left of the first one in view.
    static QStringList gridsScrolled(Form &f)
    {
        QStringList out;
        for (platform::forms::Control *c : f.controls()) {
            auto *g = dynamic_cast<platform::forms::FlexGrid *>(c);
            if (!g || !g->Visible())
                continue;
            for (int col = g->FixedCols(); col < g->LeftCol(); ++col)
                if (g->ColWidth(col) > 0) {
                    out << c->Name() + QStringLiteral(" LeftCol %1, column %2 out of view").arg(g->LeftCol()).arg(col);
                    break;
                }
        }
        return out;
    }

    // The captions of the visible grids' header rows that do not show whole: wider than
    // their column (or, in a header that wraps, higher than its row), or cut by the grid's right edge in a column that all but fits (the
    // edge takes a tenth of it at most). A column mostly past the edge shows that the
    // grid goes on. A window the frame's area made narrower than its design (an overview
    // at 800 x 600) has its grids' edges where the frame puts them, cutting what stands there.
    static QStringList gridColumnsCut(Form &f)
    {
        QStringList out;
        const bool fitted = narrowedByTheFrame(f);
        for (platform::forms::Control *c : f.controls()) {
            auto *g = dynamic_cast<platform::forms::FlexGrid *>(c);
            if (!g || !g->Visible() || !g->widget() || !g->widget()->isVisible())
                continue;
            auto *area = qobject_cast<QAbstractScrollArea *>(g->widget());
            const int room = area ? area->viewport()->width() : g->widget()->width();
            const QFontMetrics fm(g->widget()->font());
            int x = 0;
            auto look = [&](int col) {
                const int w = int(g->ColWidth(col) / 15.0 + 0.5);
                if (w <= 0)
                    return;
                const QString caption = g->FixedRows() > 0 ? g->TextMatrix(0, col) : QString();
                // A header that wraps takes the caption on more lines, as high as its row.
                const QRect wrapped = fm.boundingRect(QRect(0, 0, std::max(1, w - 4), 100000), Qt::TextWordWrap, caption);
                const bool wraps = g->WordWrap() && wrapped.width() <= w - 4 && wrapped.height() <= int(g->RowHeight(0) / 15.0);
                const int need = wraps ? std::min(w, fm.horizontalAdvance(caption) + 4) : fm.horizontalAdvance(caption) + 4;
                const int align = g->ColAlignment(col);
                const bool right = align >= platform::forms::flexAlignRightTop && align <= platform::forms::flexAlignRightBottom;
                // Where the caption ends: a right-aligned one at its column's right edge.
                const int end = right ? x + w : x + std::min(need, w);
                if (!caption.trimmed().isEmpty()) {
                    if (need > w)
                        out << nameOf(*c) + QStringLiteral(" caption %1 \"%2\" %3 of %4").arg(col).arg(caption).arg(need).arg(w);
                    else if (!fitted && end > room + 1 && x + w - room <= w / 10)
                        out << nameOf(*c) + QStringLiteral(" caption %1 \"%2\" cut at the edge, %3..%4 of %5")
                                                .arg(col).arg(caption).arg(x).arg(x + w).arg(room);
                }
                x += w;
            };
            for (int col = 0; col < g->FixedCols() && col < g->Cols(); ++col)
                look(col);
            for (int col = std::max(g->LeftCol(), g->FixedCols()); col < g->Cols() && x < room; ++col)
                look(col);
        }
        return out;
    }

    // Each window of the table opened as its road opens it, in a shown frame of each size,
    // and measured by `measure`, which files what it finds under the window's class in
    // `measured`: nothing may be found. `notMeasured` is set to the row's container passed
    // over; with mustOpen, every row's window must have been measured.
    void measureEachWindow(const std::vector<QSize> &frames, const std::function<void(Form &)> &measure,
                           std::map<QString, QStringList> &measured, QString &notMeasured, bool mustOpen);

    // What `find` finds on every page of the window's tab strips, each named with its
    // page, filed under the window's class.
    static void measurePages(Form &f, std::map<QString, QStringList> &measured, const std::function<QStringList()> &find)
    {
        QPointer<Form> alive = &f;
        everyPage(f, [&] {
            if (!alive)
                return;
            QString page;
            for (platform::forms::Control *c : f.controls())
                if (auto *tabs = dynamic_cast<platform::forms::TabStrip *>(c); tabs && tabs->Visible() && tabs->TabCount() > 1)
                    page += QStringLiteral("[") + tabs->TabCaption(tabs->SelectedIndex()) + QStringLiteral("]");
            QStringList found = find();
            for (QString &s : found)
                s = page + QLatin1Char(' ') + s;
            measured[f.Name()] += found;
        });
    }

    static std::set<Form *> loadedNow()
    {
        auto v = Form::loadedForms();
        return {v.begin(), v.end()};
    }

    void walk(frmMain &w, frmMain::MenuItem &top, frmMain::MenuItem &item, QStringList &log)
    {
        for (frmMain::MenuItem *c : std::vector<frmMain::MenuItem *>(item.children())) {
            if (!c->children().empty()) {
                if (c->Enabled() && c->Visible())
                    walk(w, top, *c, log);
                continue;
            }
            if (!c->choosable(&top) || !w.allowed(*c))
                continue;
            const size_t boxes = services.msgBoxes.size();
            const auto before = loadedNow();
            SCOPED_TRACE(c->Name().toStdString());
            if (qEnvironmentVariableIsSet("SMOKE_TRACE"))
                std::cout << "trigger " << c->Name().toStdString() << " " << c->Index() << std::endl;
            c->trigger();
            platform::forms::DoEvents();
            closeNewWindows(before);
            for (size_t i = boxes; i < services.msgBoxes.size(); ++i) {
                const QString &text = services.msgBoxes[i].text;
                log << c->Name() + QStringLiteral(": ") + text;
                EXPECT_TRUE(expectedBox(c->Name(), text)) << c->Name().toStdString() << ": " << text.toStdString();
            }
        }
    }

    // The messages that an item's command shows on this data file (questions answered "no").
    static bool expectedBox(const QString &item, const QString &text)
    {
        static const std::multimap<QString, QString> expected = {
            {QStringLiteral("mnuSkladUzaverka"), QStringLiteral("Provést uzávěrku ?")},
            {QStringLiteral("mnuKnihaJizdCasy"), QStringLiteral("Bude nastavena/zrušena možnost navádět časy do knihy jízd.")},
            {QStringLiteral("mnuKnihaJizdAkt"), QStringLiteral("Naveďte údaje o vozidlu")},  // an empty book's hint
            {QStringLiteral("mnuKnihaJizdMin"), QStringLiteral("Žádný záznam")},
            {QStringLiteral("mnuCisel"), QStringLiteral("Některé změny se projeví až po restartu programu")},
            {QStringLiteral("mnuUzi"), QStringLiteral("Změny se projeví po restartu programu")},
            {QStringLiteral("mnuUdrzba"), QStringLiteral("Údržba dat bude provedena při dalším startu programu.")},
            {QStringLiteral("mnuZaloha"), QStringLiteral("Provést zálohu dat?")},
            {QStringLiteral("mnuArchivni"), QStringLiteral("Archivní soubor dat (")},  // no archive made yet
            {QStringLiteral("mnuHelp"), QStringLiteral("Sobor nápovědy ")},  // no help file in the test folder
            {QStringLiteral("mnuZobrazPruvodce"), QStringLiteral("Průvodce bude spuštěn při dalším startu programu")},
            {QStringLiteral("mnuPohlZav"), QStringLiteral("Žádný záznam")},  // no invoice is open
            {QStringLiteral("mnuVyfExportMRP"), QStringLiteral("Modul pro export dat do MPR nebyl nalezen.")},  // no converter
            // The period dialog closed without a date, and the question answered.
            {QStringLiteral("mnuCPrehledObd"), QStringLiteral("Období nebylo zadáno. Opakujte zadání.")},
            {QStringLiteral("mnuCKPrehledObd"), QStringLiteral("Období nebylo zadáno. Opakujte zadání.")},
        };
        auto range = expected.equal_range(item);
        for (auto it = range.first; it != range.second; ++it)
            if (text.startsWith(it->second))
                return true;
        return false;
    }


    void expectConsistent()
    {
        EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Param")), QStringLiteral("1"));
        EXPECT_EQ(cell(QStringLiteral("select count(*) from F_Organ")), QStringLiteral("3"));
        EXPECT_EQ(cell(QStringLiteral("select count(*) from M_Cenik")), QStringLiteral("2"));
        EXPECT_EQ(cell(QStringLiteral("select count(*) from F_VyfA")), QStringLiteral("0"));
        // No lock is left behind by a window that closed.
        if (qEnvironmentVariableIsSet("SMOKE_TRACE")) {
            auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from S_Kont"), dbOpenSnapshot);
            for (; !rs->EOF(); rs->MoveNext()) {
                QString row;
                for (int i = 0; i < rs->fieldCount(); ++i)
                    row += rs->Fields(i).Value().toString() + QLatin1Char('|');
                std::cout << "S_Kont: " << row.toStdString() << std::endl;
            }
        }
        EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Kont where AplKod <> ''")), QStringLiteral("0"));
    }
};

TEST_F(SmokeTest, EveryEnabledMenuItemOfBothVariants)
{
    for (const char *title : {"Tarvolin", "Skelomar"}) {
        SCOPED_TRACE(title);
        frmMain &w = open(QString::fromLatin1(title));
        platform::forms::ModalScript script;
        script.on(QStringLiteral("frmQuickHelp"), [](Form &f) { f.Hide(); });
        QStringList log;
        for (frmMain::MenuItem *top : std::vector<frmMain::MenuItem *>(w.topMenus())) {
            if (top->Name().startsWith(QLatin1String("Popup_")) || !top->Visible() || !top->Enabled())
                continue;
            walk(w, *top, *top, log);
        }
        if (qEnvironmentVariableIsSet("SMOKE_TRACE")) {
            for (const QString &l : log)
                std::cout << title << " " << l.toStdString() << "\n";
            for (const QString &u : script.opened())
                std::cout << title << " modal: " << u.toStdString() << "\n";
        }
        expectConsistent();
        close();
    }
}

TEST_F(SmokeTest, EveryBuiltWindowOpensAndCloses)
{
    frmMain &w = open();
    (void)w;
    platform::forms::ModalScript script;
    script.on(QStringLiteral("frmQuickHelp"), [](Form &f) { f.Hide(); });
    script.on(QStringLiteral("frmZobrazCis"), [](Form &f) { f.Hide(); });
    // The print preview shows itself by its timer once the listing is drawn: on a busy
    // machine that can come before the window is closed.
    script.on(QStringLiteral("frmTisk"), [](Form &f) { f.Hide(); });
    const size_t boxes = services.msgBoxes.size();
    auto openClose = [&](Form *f, const char *what) {
        SCOPED_TRACE(what);
        QPointer<Form> p = f;
        const auto before = loadedNow();
        p->Show();
        platform::forms::DoEvents();
        // Shown at its start size, the window shows every control whole.
        if (p) {
            EXPECT_TRUE(controlsCut(*p).isEmpty()) << controlsCut(*p).join(QLatin1Char(' ')).toStdString();
        }
        if (p)
            p->Unload();
        closeNewWindows(before);
    };
    openClose(new frmOrganizaceAkt, "frmOrganizaceAkt");
    openClose(&frmOrganizacePre::instance(), "frmOrganizacePre");
    openClose(new frmCiselnik, "frmCiselnik");
    openClose(&frmDoFCis::instance(), "frmDoFCis");
    openClose(new frmKalendar, "frmKalendar");
    openClose(new frmInputBox, "frmInputBox");
    openClose(new frmPopis, "frmPopis");
    openClose(new frmVyber, "frmVyber");
    openClose(new frmSort, "frmSort");
    openClose(new frmQuickHelp, "frmQuickHelp");
    openClose(new frmLogo, "frmLogo");
    openClose(new frmObnova, "frmObnova");
    openClose(new frmPruvodce, "frmPruvodce");
    openClose(new frmLang, "frmLang");
    for (int kind = 0; kind < PickerKind::Count; ++kind) {
        SCOPED_TRACE(kind);
        const auto before = loadedNow();
        QPointer<frmZobrazCis> f = new frmZobrazCis;
        f->Zobraz(quint8(kind), kind == PickerKind::DocumentHistory ? QStringLiteral("1") : PickerFilter::All, 10, 10,
                  false);
        if (f)
            f->Unload();
        closeNewWindows(before);
    }
    {
        // A grid listing in the print preview.
        const auto before = loadedNow();
        frmOrganizacePre &pre = frmOrganizacePre::instance();
        pre.Show();
        platform::forms::DoEvents();
        frmTisk::instance().Tisk(pre.flgGrid, QStringLiteral("Přehled organizací"));
        platform::forms::DoEvents();
        closeNewWindows(before);
    }
    // The code lists' note on closing and the wide listing's question are all there is.
    QStringList texts;
    for (size_t i = boxes; i < services.msgBoxes.size(); ++i)
        texts << services.msgBoxes[i].text.section(QLatin1Char('\n'), 0, 0).trimmed();
    EXPECT_EQ(texts.join(QLatin1Char('|')).toStdString(),
              "Některé změny se projeví až po restartu programu|Šířka sestavy přesahuje formát papíru.");
    EXPECT_TRUE(script.unhandled().isEmpty()) << script.unhandled().join(QLatin1Char(' ')).toStdString();
    expectConsistent();
}

TEST_F(SmokeTest, EveryGridFunctionOverTheOrganisationOverview)
{
    frmMain &w = open();
    w.resize(1000, 700);
    w.show();
    platform::forms::ModalScript script;
    script.on(QStringLiteral("frmQuickHelp"), [](Form &f) { f.Hide(); });
    const auto before = loadedNow();
    for (const char *item : {"mnuVyber", "mnuUpravVyber", "mnuMinulyVyber", "mnuZrusVyber", "mnuVyhledat", "mnuTridit",
                             "mnuHideCol", "mnuSirkyFlg", "mnuSumaFlg", "mnuTiskFlg", "mnuExportFlgTXT",
                             "mnuExportFlgCSV", "mnuExportFlgXLS", "mnuExportFlgOOc", "mnuObnovFlg"}) {
        SCOPED_TRACE(item);
        const size_t boxes = services.msgBoxes.size();
        w.menu(QStringLiteral("mnuPreOrg")).trigger();
        platform::forms::DoEvents();
        frmOrganizacePre &pre = frmOrganizacePre::instance();
        ASSERT_TRUE(pre.Visible());
        ASSERT_GT(pre.flgGrid.Rows(), 1);
        script.onPopup(QStringLiteral("Popup_Fce"), QString::fromLatin1(item));
        pre.headerMenu(1);
        platform::forms::DoEvents();
        closeNewWindows(before);
        for (size_t i = boxes; i < services.msgBoxes.size(); ++i) {
            const QString &text = services.msgBoxes[i].text;
            const bool wide = text.startsWith(QStringLiteral("Šířka sestavy přesahuje formát papíru."));
            EXPECT_TRUE(wide && QLatin1String(item) == QLatin1String("mnuTiskFlg")) << text.toStdString();
        }
    }
    expectConsistent();
}

// The frame with the organisation overview open, written as a picture.
TEST_F(SmokeTest, MainWindowWithTheOrganisationOverviewRenders)
{
    frmMain &w = open();
    w.resize(1000, 700);
    w.show();
    platform::forms::ModalScript script;
    script.on(QStringLiteral("frmQuickHelp"), [](Form &f) { f.Hide(); });
    w.menu(QStringLiteral("mnuPreOrg")).trigger();
    platform::forms::DoEvents();
    ASSERT_GT(frmOrganizacePre::instance().flgGrid.Rows(), 1);
    const QImage frame = w.grab().toImage();
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(frame.save(folder().file(QStringLiteral("smoke_overview.png"))));
    frmOrganizacePre::instance().Unload();
}

TEST_F(SmokeTest, EveryButtonOfTheOrganisationOverview)
{
    frmMain &w = open();
    w.resize(1000, 700);
    w.show();
    platform::forms::ModalScript script;
    script.on(QStringLiteral("frmQuickHelp"), [](Form &f) { f.Hide(); });
    const auto before = loadedNow();
    for (const char *button : {"cmdAkt", "cmdDelete", "cmdPro", "cmdKopie", "cmdObalka", "cmdStitky", "cmdHledat",
                               "cmdTiskP", "cmdEnd"}) {
        SCOPED_TRACE(button);
        const size_t boxes = services.msgBoxes.size();
        w.menu(QStringLiteral("mnuPreOrg")).trigger();
        platform::forms::DoEvents();
        frmOrganizacePre &pre = frmOrganizacePre::instance();
        ASSERT_GT(pre.flgGrid.Rows(), 1);
        pre.flgGrid.setRow(1);
        platform::forms::CommandButton *b = nullptr;
        for (auto *c : {&pre.cmdAkt, &pre.cmdDelete, &pre.cmdPro, &pre.cmdKopie, &pre.cmdObalka, &pre.cmdStitky,
                        &pre.cmdHledat, &pre.cmdTiskP, &pre.cmdEnd})
            if (c->Name() == QLatin1String(button))
                b = c;
        ASSERT_NE(b, nullptr);
        // The label button opens the start-position chooser; the address labels it
        // leads to are not printed yet, so it is not pressed here.
        if (b == &pre.cmdStitky) {
            EXPECT_TRUE(b->Enabled());
            closeNewWindows(before);
            continue;
        }
        b->setValue(true);
        platform::forms::DoEvents();
        closeNewWindows(before);
        // The delete and copy questions (answered "no") and the wide listing's question.
        static const std::map<QString, QString> expected = {
            {QStringLiteral("cmdDelete"), QStringLiteral("Opravdu zrušit organizaci Alfa?")},
            {QStringLiteral("cmdKopie"), QStringLiteral("Kopírovat organizaci Alfa")},
            {QStringLiteral("cmdTiskP"), QStringLiteral("Šířka sestavy přesahuje formát papíru.")},
        };
        for (size_t i = boxes; i < services.msgBoxes.size(); ++i) {
            const QString &text = services.msgBoxes[i].text;
            auto it = expected.find(QLatin1String(button));
            EXPECT_TRUE(it != expected.end() && text.startsWith(it->second)) << text.toStdString();
        }
    }
    // The envelope button pops up the envelope kinds (dismissed here).
    EXPECT_EQ(script.popups(), QStringList{QStringLiteral("PopEO_Tisk_Obalek")});
    expectConsistent();
}

// Every code list of the editor chosen, a row added, the delete asked (answered "no"),
// saved and the editor closed by its button.
TEST_F(SmokeTest, EveryCodeListOfTheEditor)
{
    frmMain &w = open();
    w.resize(1000, 700);
    w.show();
    platform::forms::ModalScript script;
    script.on(QStringLiteral("frmQuickHelp"), [](Form &f) { f.Hide(); });
    int lists = 0;
    std::vector<QString> boxes;
    script.on<frmCiselnik>([&](frmCiselnik &f) {
        lists = f.com.ListCount();
        for (int i = 0; i < f.com.ListCount(); ++i) {
            const size_t before = services.msgBoxes.size();
            f.com.setListIndex(i);
            f.cmdAdd.setValue(true);
            f.cmdDel.setValue(true);
            f.cmdSave.setValue(true);
            for (size_t b = before; b < services.msgBoxes.size(); ++b)
                boxes.push_back(f.com.List(i) + QStringLiteral(": ") + services.msgBoxes[b].text);
        }
        // The unsaved empty rows are given up.
        services.msgBoxAnswers.prepend(platform::vbYes);
        const size_t before = services.msgBoxes.size();
        f.cmdEnd.setValue(true);
        EXPECT_TRUE(f.isUnloaded());
        ASSERT_EQ(services.msgBoxes.size(), before + 2);
        EXPECT_EQ(services.msgBoxes[before].text, QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?"));
    });
    w.menu(QStringLiteral("mnuCisel")).trigger();
    platform::forms::DoEvents();
    EXPECT_GT(lists, 5);
    // Per list: the empty row's note on leaving it or saving, and the delete question.
    for (const QString &b : boxes) {
        const QString text = b.section(QStringLiteral(": "), 1);
        EXPECT_TRUE(text == QStringLiteral("Některé řádky nejsou vyplněny. Naveďte údaje a uložení opakujte.") ||
                    text == QStringLiteral("Zrušit řádek ?"))
            << b.toStdString();
    }
    expectConsistent();
}

} // namespace

namespace {

struct WindowRow {
    const char *window;  // the class name the window is loaded under
    std::function<void(frmMain &)> open;
    const char *title = "Tarvolin";
    // The container whose contents are not measured (a name, or a prefix ending in "*").
    const char *notMeasured = "";
};

// A menu item of the main window, chosen.
std::function<void(frmMain &)> item(const char *name)
{
    return [name](frmMain &w) { w.menu(QString::fromLatin1(name)).trigger(); };
}

template <class W>
std::function<void(frmMain &)> shown(int modal = platform::forms::vbModeless)
{
    return [modal](frmMain &) { (new W)->Show(modal); };
}

// The lookup picker of a kind as its callers open it, with their filter.
std::function<void(frmMain &)> picker(int kind, const QString &filter)
{
    return [kind, filter](frmMain &) { (new frmZobrazCis)->Zobraz(quint8(kind), filter, 10, 10, false); };
}

// A new document of an editor opened by its menu item, the own firm a VAT payer (the
// document with VAT) or not, and its currency then chosen from the list as the user
// chooses it: EUR (the rate and account questions answered "no").
std::function<void(frmMain &)> inEuro(const char *menuItem, bool vatPayer)
{
    return [menuItem, vatPayer](frmMain &w) {
        modMain::gVatPayer = vatPayer;
        const auto before = Form::loadedForms();
        w.menu(QString::fromLatin1(menuItem)).trigger();
        platform::forms::DoEvents();
        for (Form *f : Form::loadedForms()) {
            if (std::find(before.begin(), before.end(), f) != before.end())
                continue;
            platform::forms::ComboBox *currency = nullptr;
            if (auto *invoice = dynamic_cast<frmFakturyAktVyf *>(f))
                currency = &invoice->txtMenaFa;
            else if (auto *order = dynamic_cast<frmObjednavkyAkt *>(f))
                currency = &order->cmbMena;
            if (!currency)
                continue;
            if (vatPayer)
                static_cast<documentEditor::Editor *>(f)->cmbDPH.setListIndex(0);
            for (int i = 0; i < currency->ListCount(); ++i)
                if (currency->List(i) == QLatin1String("EUR"))
                    currency->setListIndex(i);
            EXPECT_EQ(currency->Text(), QStringLiteral("EUR")) << f->Name().toStdString();
        }
    };
}

// Every window of the program as its road opens it.
std::vector<WindowRow> windowRows()
{
    return {
        // the frame's menus
        {"frmNastav", item("mnuNastav")},
        {"frmCiselnik", item("mnuCisel")},
        {"frmDefiniceTextu", item("mnuDefiniceTextu")},
        {"frmNastavUpominky", item("mnuUpominky")},
        {"frmLokalizacePrn", item("mnuLokalizaceFa")},
        {"frmLokalizaceApp", item("mnuLokalizaceApp")},
        {"frmDefinicePolozek", item("mnuVyfDefPol")},
        {"frmMajitel", item("mnuMajitel")},
        {"frmMajitelUcty", item("mnuUcty")},
        // Its barcode samples are drawn bar by bar, the bars past the sample's frame cut.
        {"frmStitky", item("mnuDefiniceStitku"), "Tarvolin", "fraCK*"},
        {"frmDefiniceCest", item("mnuDefiniceCest")},
        {"frmKnihaJizd", item("mnuKnihaJizdAkt")},
        {"frmKurzovniListek", item("mnuKurzy")},
        {"frmUzivatele", item("mnuUzi")},
        {"frmHistorieZmen", item("mnuZmeny")},
        {"frmLogo", item("mnuApl")},
        {"frmObnova", item("mnuObnova")},
        {"frmOrganizacePre", item("mnuPreOrg")},
        {"frmOrganizaceAkt", item("mnuNavOrg")},
        {"frmOrganizaceImport", item("mnuOrgImport")},
        // The editors' header, partner and item blocks scroll under their scroll bar.
        {"frmFakturyAktVyf", item("mnuNavVyf1"), "Tarvolin", "fraHlava"},
        {"frmFakturyPreVyf", item("mnuPreVyf")},
        {"frmVzoryVyf", item("mnuVzoryVyf")},
        {"frmVzoryObj", item("mnuVzoryObj")},
        {"frmFakturyVykazPDP", item("mnuVyfVykazPDP")},
        {"frmFakturyRozbor", item("mnuRozFakS")},
        {"frmPrijDokladAkt", item("mnuPrijDoklNav")},
        {"frmPrijDokladPre", item("mnuPrijDoklPreh")},
        {"frmPrijDokladPre", item("mnuVydDoklPreh")},
        {"frmVypisyAkt", item("mnuBankaVypNav")},
        {"frmVypisyPre", item("mnuBankaVypPre")},
        {"frmPrikazyAkt", item("mnuNavPri")},
        {"frmPrikazyPre", item("mnuPrePri")},
        {"frmObjednavkyPre", item("mnuPreObj")},
        {"frmObjednavkyPre", item("mnuPreZak")},
        {"frmExportStereo", item("mnuVyfExportKastnerStereo")},
        {"frmExportPohoda", item("mnuVyfExportPohoda")},
        {"frmExportMRPWin", item("mnuVyfExportMRPWin")},
        {"frmSkladPrijem", item("mnuSkladPrijem")},
        {"frmSkladVydej", item("mnuSkladVydej")},
        {"frmSkladPohyby", item("mnuSkladPohyby")},
        {"frmSkladStav", item("mnuSkladStav")},
        {"frmSkladCenikPre", item("mnuCenik")},
        {"frmSkladImport", item("mnuSkladImport")},
        {"frmSkladInventura", item("mnuSkladInventura")},
        // windows opened from other windows
        {"frmSkladCenikAkt", shown<frmSkladCenikAkt>(platform::forms::vbModal)},
        {"frmOrganizaceUcty", shown<frmOrganizaceUcty>(platform::forms::vbModal)},
        {"frmOrganizaceKontakty", shown<frmOrganizaceKontakty>(platform::forms::vbModal)},
        {"frmObjednavkyAkt", shown<frmObjednavkyAkt>(), "Tarvolin", "fraHlava"},
        // the editors in a foreign currency, with their domestic totals
        {"frmFakturyAktVyf", inEuro("mnuNavVyf1", true), "Tarvolin", "fraHlava"},
        {"frmFakturyAktVyf", inEuro("mnuNavVyf1", false), "Tarvolin", "fraHlava"},
        {"frmFakturyAktVyf", inEuro("mnuNavDof1", true), "Tarvolin", "fraHlava"},
        {"frmObjednavkyAkt", inEuro("mnuNavObj1", true), "Tarvolin", "fraHlava"},
        {"frmObjednavkyAkt", inEuro("mnuNavObj1", false), "Tarvolin", "fraHlava"},
        {"frmObjednavkyAkt", inEuro("mnuNavZak1", true), "Tarvolin", "fraHlava"},
        {"frmObjednavkyAkt", inEuro("mnuNavZak1", false), "Tarvolin", "fraHlava"},
        {"frmCPrehled", [](frmMain &) { frmCPrehled::instance().Run(1, 0, 0); }, "Skelomar"},
        {"frmFakturyPlatby", shown<frmFakturyPlatby>(platform::forms::vbModal)},
        {"frmFakturyPlatbyNova", shown<frmFakturyPlatbyNova>(platform::forms::vbModal)},
        {"frmFakturyPrijDoklad", shown<frmFakturyPrijDoklad>(platform::forms::vbModal)},
        {"frmVypocetDph", shown<frmVypocetDph>(platform::forms::vbModal)},
        {"frmUcet", shown<frmUcet>(platform::forms::vbModal)},
        {"frmKopieVozidel", shown<frmKopieVozidel>(platform::forms::vbModal)},
        {"frmTiskCK", shown<frmTiskCK>(platform::forms::vbModal)},
        // The page scrolls in its frame under the window's scroll bars.
        {"frmTisk", [](frmMain &) { frmTisk::instance().Show(); }, "Tarvolin", "fra"},
        {"frmNastavTisk", [](frmMain &) { (new frmNastavTisk(frmTisk::instance()))->Show(platform::forms::vbModal); }},
        // every kind of picker with the filters its callers give
        {"frmZobrazCis", picker(PickerKind::Organisation, PickerFilter::All)},
        {"frmZobrazCis", picker(PickerKind::Organisation, PickerFilter::Customers)},
        {"frmZobrazCis", picker(PickerKind::Organisation, PickerFilter::Suppliers)},
        {"frmZobrazCis", picker(PickerKind::RouteDefinition, PickerFilter::Fixed)},
        {"frmZobrazCis", picker(PickerKind::Job, PickerFilter::NotIssued)},
        {"frmZobrazCis", picker(PickerKind::Order, PickerFilter::NotIssued)},
        {"frmZobrazCis", picker(PickerKind::IssuedInvoice, PickerFilter::NotIssued)},
        {"frmZobrazCis", picker(PickerKind::ReceivedInvoice, PickerFilter::NotIssued)},
        {"frmZobrazCis", picker(PickerKind::InvoiceItemSalePrices, PickerFilter::PriceListAndDefined)},
        {"frmZobrazCis", picker(PickerKind::InvoiceItemSalePrices, PickerFilter::Fixed)},
        {"frmZobrazCis", picker(PickerKind::DocumentHistory, QStringLiteral("1"))},
        {"frmZobrazCis", picker(PickerKind::AccountingKind, PickerFilter::Customers)},
        {"frmZobrazCis", picker(PickerKind::PriceListItem, PickerFilter::Fixed)},
        {"frmZobrazCis", picker(PickerKind::StockItem, PickerFilter::Fixed)},
        {"frmZobrazCis", picker(PickerKind::InvoiceItemPurchasePrice, PickerFilter::PriceListAndDefined)},
        {"frmDoFCis", [](frmMain &) { frmDoFCis::instance().Show(); }},
        {"frmLogin", shown<frmLogin>(platform::forms::vbModal)},
        {"frmRegistraceSetup", shown<frmRegistraceSetup>(platform::forms::vbModal)},
        {"frmPruvodce", shown<frmPruvodce>(platform::forms::vbModal)},
        {"frmLang", [](frmMain &w) { frmLang::ShowOver(w.form().Left(), w.form().Top(), w.form().Width(), w.form().Height()); }},
        // the common dialogs
        {"frmMess", [](frmMain &) {
             frmMess f;
             f.Run(QStringLiteral("Uložit změny?"), {QStringLiteral("Ano"), QStringLiteral("Ne"), QStringLiteral("Storno")},
                   QStringLiteral("Tarvolin"), 0, QStringLiteral("Použít pro všechny"), false);
         }},
        {"Hlaska", [](frmMain &) {
             auto *f = new Hlaska;
             f->setStatus(true);
             f->Show();
         }},
        {"frmPrevod", shown<frmPrevod>()},
        {"SaveBox", shown<SaveBox>(platform::forms::vbModal)},
        {"frmSuma", shown<frmSuma>(platform::forms::vbModal)},
        {"frmStatus", shown<frmStatus>(platform::forms::vbModal)},
        {"frmVyber", shown<frmVyber>(platform::forms::vbModal)},
        {"frmVyberDalsi", shown<frmVyberDalsi>(platform::forms::vbModal)},
        {"frmInputBox", shown<frmInputBox>(platform::forms::vbModal)},
        {"frmKalendar", shown<frmKalendar>(platform::forms::vbModal)},
        {"frmPopis", shown<frmPopis>(platform::forms::vbModal)},
        {"frmQuickHelp", shown<frmQuickHelp>(platform::forms::vbModal)},
        {"frmSort", shown<frmSort>(platform::forms::vbModal)},
        {"frmImgObr", shown<frmImgObr>(platform::forms::vbModal)},
    };
}

void SmokeTest::measureEachWindow(const std::vector<QSize> &frames, const std::function<void(Form &)> &measure,
                                  std::map<QString, QStringList> &measured, QString &notMeasured, bool mustOpen)
{
    const std::vector<WindowRow> rows = windowRows();
    // The windows lay themselves out with the caption's height, as the start measures it.
    const qint16 savedCaption = modMain::gCaptionHeight, savedTool = modMain::gToolCaptionHeight;
    modMain::MeasureCaptionHeights();
    QString variant;
    QSize size;
    const bool savedVatPayer = modMain::gVatPayer;
    for (const QSize frame : frames)
    for (const WindowRow &row : rows) {
        modMain::gVatPayer = savedVatPayer;
        SCOPED_TRACE(row.window);
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height()).toStdString());
        if (!window || variant != QLatin1String(row.title) || size != frame) {
            variant = QString::fromLatin1(row.title);
            size = frame;
            close();
            open(variant);
            window->resize(frame);
            window->show();
        }
        platform::forms::ModalScript script;
        script.on(QString::fromLatin1(row.window), measure);
        const auto before = loadedNow();
        measured.clear();
        notMeasured = QString::fromLatin1(row.notMeasured);
        row.open(*window);
        platform::forms::DoEvents();
        for (Form *f : Form::loadedForms())
            if (!before.count(f) && f->Visible())
                measure(*f);
        closeNewWindows(before);
        if (mustOpen) {
            EXPECT_TRUE(measured.count(QString::fromLatin1(row.window))) << "not opened";
        }
        for (const auto &[name, cut] : measured)
            EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << ": " << cut.join(QLatin1Char(' ')).toStdString();
    }
    modMain::gCaptionHeight = savedCaption;
    modMain::gToolCaptionHeight = savedTool;
    modMain::gVatPayer = savedVatPayer;
}

} // namespace

// The measuring table: every window of the program opened as its road opens it, at
// its designed size, in a frame of 1366 x 768 and of 800 x 600, on every page of its
// tab strips, shows each visible control inside its container (the client area or a
// frame), no two over each other and every caption whole in the font it is drawn
// with. A window that lands is added here.
TEST_F(SmokeTest, EveryWindowShowsItsControlsWholeAtItsDesignedSize)
{
    std::map<QString, QStringList> measured;  // window class -> its cut controls
    QString notMeasured;
    auto measure = [&measured, &notMeasured](Form &f) {
        platform::forms::DoEvents();
        measurePages(f, measured, [&] {
            // What scrolls is not measured for its place, but its captions and
            // neighbours are.
            return controlsCut(f, notMeasured, narrowedByTheFrame(f)) + gridsScrolled(f) + controlsOverEachOther(f, QString()) +
                   captionsCut(f, QString()) + gridColumnsCut(f);
        });
    };
    measureEachWindow({QSize(1366, 768), QSize(800, 600)}, measure, measured, notMeasured, true);
}

namespace {

using platform::forms::Control;
// Each control's place and size, in twips, at one moment.
using Places = std::map<const Control *, QRectF>;

Places placesOf(const Form &f)
{
    Places p;
    for (const Control *c : f.controls())
        p[c] = QRectF(c->Left(), c->Top(), c->Width(), c->Height());
    return p;
}

// The windows whose own layout rule keeps their contents at their size below the
// designed size and lets the window cut them: what the layout has wrong at the window's
// present size, given the places before the step ("" nothing). Every other window keeps
// each control inside its container.
using LayoutRule = std::function<QString(Form &, const Places &before)>;

QString differs(const QString &what, double is, double rule)
{
    return is == rule ? QString() : QStringLiteral("%1 %2, not %3; ").arg(what).arg(is).arg(rule);
}

// The grid 11815 wide and the buttons' frame at 8220 in a window 11940 wide or less; wider,
// the grid as wide as the window less 125.
QString gridKeepsItsWidth(Form &f, const Places &)
{
    const double w = f.Width();
    Control *grid = f.findControl(QStringLiteral("flg")), *buttons = f.findControl(QStringLiteral("fraRBtn"));
    if (!grid || !buttons)
        return QStringLiteral("no flg or fraRBtn");
    return differs(QStringLiteral("flg width"), grid->Width(), w > 11940 ? w - 125 : 11815) +
           (w > 11940 ? QString() : differs(QStringLiteral("fraRBtn left"), buttons->Left(), 8220));
}

// The main frame at its size, centred in a window larger than it, else at -60, -150.
QString mainFrameKeepsItsPlace(Form &f, const Places &before)
{
    const double w = f.Width(), h = f.Height();
    Control *main = f.findControl(QStringLiteral("fraMain"));
    if (!main)
        return QStringLiteral("no fraMain");
    const QRectF was = before.at(main);
    return differs(QStringLiteral("fraMain left"), main->Left(), w > 11940 ? (w - 11940) / 2 - 60 : -60) +
           differs(QStringLiteral("fraMain top"), main->Top(), h > 8295 ? (h - 8295) / 2 - 150 : -150) +
           differs(QStringLiteral("fraMain width"), main->Width(), was.width()) +
           differs(QStringLiteral("fraMain height"), main->Height(), was.height());
}

// Every control across where it was: a window with no rule for its width leaves its
// contents where its design put them.
QString keepsItsPlacesAcross(Form &f, const Places &before)
{
    QString out;
    for (Control *c : f.controls()) {
        const auto at = before.find(c);
        if (at != before.end())
            out += differs(c->Name() + QStringLiteral(" left"), c->Left(), at->second.left()) +
                   differs(c->Name() + QStringLiteral(" width"), c->Width(), at->second.width());
    }
    return out;
}

// The print preview: the page's frame and its bars follow a window wider than 3000
// twips; at 3000 or less every control stays across where it was.
QString previewFollowsAbove3000(Form &f, const Places &before)
{
    const double w = f.Width();
    if (w <= 3000)
        return keepsItsPlacesAcross(f, before);
    Control *page = f.findControl(QStringLiteral("fra")), *hsb = f.findControl(QStringLiteral("hsb")),
            *vsb = f.findControl(QStringLiteral("vsb"));
    if (!page || !hsb || !vsb)
        return QStringLiteral("no fra, hsb or vsb");
    return differs(QStringLiteral("fra width"), page->Width(), w - 485) +
           differs(QStringLiteral("vsb left"), vsb->Left(), w - 390) +
           differs(QStringLiteral("hsb width"), hsb->Width(), page->Width() + 105);
}

const std::map<QString, LayoutRule> &layoutRules()
{
    static const std::map<QString, LayoutRule> rules{
        {QStringLiteral("frmHistorieZmen"), gridKeepsItsWidth},
        {QStringLiteral("frmCPrehled"), gridKeepsItsWidth},
        {QStringLiteral("frmSkladInventura"), gridKeepsItsWidth},
        {QStringLiteral("frmVypisyAkt"), mainFrameKeepsItsPlace},
        {QStringLiteral("frmPrikazyAkt"), mainFrameKeepsItsPlace},
        {QStringLiteral("frmSkladPrijem"), mainFrameKeepsItsPlace},
        {QStringLiteral("frmSkladVydej"), mainFrameKeepsItsPlace},
        {QStringLiteral("frmOrganizaceImport"), keepsItsPlacesAcross},
        {QStringLiteral("frmTisk"), previewFollowsAbove3000},
    };
    return rules;
}

// A frame child's title bar taken where the area shows it and dragged dx pixels, as a
// user moves the window.
void DragTitleBar(QMdiSubWindow *window, int dx)
{
    const int shownFrom = std::max(0, -window->x());
    const int shownTo = std::min(window->width(), window->mdiArea()->viewport()->width() - window->x());
    // Past the window's icon, before its buttons.
    const QPoint from = window->mapToParent(QPoint(std::min(shownFrom + 32, (shownFrom + shownTo) / 2), 10));
    testsupport::DragInParent(window, from, from, from + QPoint(dx, 0));
}

} // namespace

// Every window that may be resized, opened as its road opens it in a shown frame of
// 1366 x 768 and of 800 x 600. A frame child is maximised in the frame's area, restored,
// and narrowed by a drag of its left border as far as it goes; then moved by its title
// bar to the area's left edge and narrowed by its right border as far as it goes. A
// window of its own is narrowed to 330 pixels, and one with a rule of its own as far as
// it goes. In the 800 x 600 frame the area never scrolls sideways once the window is
// maximised, or narrowed when it stood inside the area, or moved in and narrowed. Each
// lays out by its rule below its designed size: the windows of `layoutRules` keep their
// contents at their size and place, cut by the window's edge; every other one keeps
// each visible control inside its container, on every page of its tab strips.
TEST_F(SmokeTest, EveryResizableWindowNarrowedOrMaximisedStaysInTheFrameAndLaysOutByItsRule)
{
    std::map<QString, QStringList> measured;  // window class -> what is wrong
    QString notMeasured;
    QSize frame;
    std::map<QString, int> designedWidth;  // window class -> its client's width as it opens in the larger frame
    auto narrow = [&](Form &f) {
        platform::forms::DoEvents();
        QWidget *client = f.clientWidget(), *outer = f.windowWidget();
        if (!outer->isVisible() || client->minimumWidth() == client->maximumWidth())
            return;  // a fixed border
        // These keep their contents at full width by a rule of their own, tested with
        // the window: narrower, the window shows part of them.
        static const QStringList ownTests{
            QStringLiteral("frmDefiniceCest"),    QStringLiteral("frmKurzovniListek"), QStringLiteral("frmLokalizacePrn"),
            QStringLiteral("frmLokalizaceApp"),   QStringLiteral("frmDefinicePolozek"), QStringLiteral("frmFakturyAktVyf"),
            QStringLiteral("frmObjednavkyAkt"),   QStringLiteral("frmKnihaJizd"),       QStringLiteral("frmSkladStav"),
            QStringLiteral("frmSkladPohyby")};
        const auto rule = layoutRules().find(f.Name());
        if (frame == QSize(1366, 768))
            designedWidth[f.Name()] = std::max(designedWidth[f.Name()], client->width());
        QStringList &found = measured[f.Name()];
        QPointer<Form> alive = &f;
        QMdiArea *area = Form::mdiArea();
        auto *sub = qobject_cast<QMdiSubWindow *>(outer);
        auto inside = [&] { return sub->x() >= 0 && sub->geometry().right() + 1 <= area->viewport()->width(); };
        // One step of the user's, then what is wrong; `inArea`: the window must stand in it.
        auto step = [&](const QString &what, bool inArea, const std::function<void()> &act) {
            if (!alive)
                return;
            const Places before = placesOf(f);
            act();
            platform::forms::DoEvents();
            if (!alive)
                return;
            QStringList wrong;
            if (sub && inArea && frame == QSize(800, 600)) {
                if (area->horizontalScrollBar()->isVisible())
                    wrong << QStringLiteral("the area scrolls sideways");
                if (!inside())
                    wrong << QStringLiteral("the window at %1..%2 in an area %3 wide").arg(sub->x())
                                 .arg(sub->geometry().right() + 1).arg(area->viewport()->width());
            }
            if (rule != layoutRules().end()) {
                if (const QString r = rule->second(f, before); !r.isEmpty())
                    wrong << r;
            } else if (!ownTests.contains(f.Name())) {
                std::map<QString, QStringList> cut;
                const bool narrower = narrowedByTheFrame(f) || client->width() < designedWidth[f.Name()];
                measurePages(f, cut, [&] { return controlsCut(f, notMeasured, narrower); });
                wrong += cut[f.Name()];
            }
            for (const QString &w : wrong)
                found << QStringLiteral("%1, %2 px wide: %3").arg(what).arg(client->width()).arg(w);
        };
        if (sub) {
            step(QStringLiteral("maximised"), true, [&] { sub->showMaximized(); });
            step(QStringLiteral("restored"), false, [&] { sub->showNormal(); });
            // A window wider than the area's room: its left border in by what it lacks,
            // and the window moved to the area's left edge.
            const int lacks = alive ? sub->geometry().right() + 1 - area->viewport()->width() : 0;
            if (lacks > 0) {
                step(QStringLiteral("its left border dragged in by what it lacks"), false,
                     [&] { testsupport::DragLeftBorder(sub, sub->x() + lacks); });
                step(QStringLiteral("moved in"), true, [&] { DragTitleBar(sub, -sub->x()); });
            }
            // A window inside the area stays inside, its right edge where it was.
            step(QStringLiteral("its left border dragged in"), alive && inside(),
                 [&] { testsupport::DragLeftBorder(sub, sub->width()); });
            step(QStringLiteral("moved to the left edge"), true, [&] { DragTitleBar(sub, -sub->x()); });
            step(QStringLiteral("its right border dragged in"), true,
                 [&] { testsupport::DragRightBorder(sub, -sub->width()); });
        } else {
            step(QStringLiteral("restored"), false, [&] {
                if (outer->isMaximized())
                    outer->showNormal();
            });
            step(QStringLiteral("narrowed to 330 px"), false, [&] { outer->resize(330, outer->height()); });
            if (rule != layoutRules().end())
                step(QStringLiteral("narrowed as far as it goes"), false, [&] { outer->resize(1, outer->height()); });
        }
    };
    for (const QSize size : {QSize(1366, 768), QSize(800, 600)}) {
        frame = size;
        measureEachWindow({size}, narrow, measured, notMeasured, false);
    }
}
