// Every command that a right guards asks the right when it is chosen: the main menu's
// items, and the buttons, keys and popup items of the windows. Each road is one row:
// its window stands, another station (a process of its own) takes the right away, the
// command driven as a user drives it is refused with no window or dialog opened and
// nothing written; the right given back, the same command does what it does: the window
// it opens, the row it writes or removes.

#include "grid_mouse.h"
#include "mainwin_fixture.h"
#include "other_station.h"
#include "shown_windows.h"

#include "app/frmPruvodce.h"
#include "cashbank/frmPrijDokladPre.h"
#include "cashbank/frmPrikazyAkt.h"
#include "cashbank/frmPrikazyPre.h"
#include "cashbank/frmVypisyPre.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "invoices/frmFakturyPreVyf.h"
#include "invoices/invoiceRecord.h"
#include "lookup/frmZobrazCis.h"
#include "orders/frmObjednavkyAkt.h"
#include "orders/frmObjednavkyPre.h"
#include "orders/orderRecord.h"
#include "organisations/frmOrganizacePre.h"
#include "organisations/modOrganizace.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"
#include "platform/forms/modaldriver.h"
#include "printing/frmTisk.h"
#include "printing/reports/reports.h"
#include "warehouse/frmSkladCenikPre.h"
#include "warehouse/frmSkladPohyby.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCryptographicHash>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

using namespace platform::forms;

namespace {

const QString kRefusal = QStringLiteral("Přihlášený uživatel nemá k této funkci přístup.");

// The user's answers: Yes to the command's questions, No to those of closing its windows.
class Answers final : public platform::MessageService {
public:
    int msgBox(const QString &text, int style, const QString &) override
    {
        texts << text;
        const int buttons = style & 7;
        if (buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel)
            return closing ? platform::vbNo : platform::vbYes;
        return platform::vbOK;
    }
    int customMessage(const platform::CustomMessage &) override { return platform::kMessageTimedOut; }
    QStringList texts;
    bool closing = false;
};

class RightsAtClickTest;

// What a command does once the right is back, each part given checked: the window it
// opens (a form's name, modal or not), in the editor's mode where one is given; a message
// it shows; the title of the file dialog it asks in; the rows a query counts after it.
struct Works {
    const char *opens = nullptr;
    int mode = -1;
    const char *tells = nullptr;
    const char *asks = nullptr;
    const char *counts = nullptr;
    int rows = 0;
};

Works opens(const char *window, int mode = -1) { return {.opens = window, .mode = mode}; }
Works counts(const char *query, int rows) { return {.counts = query, .rows = rows}; }
Works tells(const char *message) { return {.tells = message}; }

// One road to a command: the window it stands in (opened as the user opens it; `body`
// runs while it stands), what the user does, and the right it asks.
struct Road {
    const char *id;
    const char *code;
    std::function<void(RightsAtClickTest &, const std::function<void()> &body)> stand;
    std::function<void(RightsAtClickTest &)> drive;
    Works works;
    // The right is taken away while the row's popup menu is open, not before.
    bool whilePopupOpen = false;
    // A double click: without the right it views (the editor's mode).
    int viewMode = -1;
    // The data file as the row needs it before the main window opens.
    std::function<void(RightsAtClickTest &)> prepare = {};
};

void PrintTo(const Road &r, std::ostream *os) { *os << r.id; }

class RightsAtClickTest : public mainwintest::MainWindowTest, public testing::WithParamInterface<Road> {
public:
    using MainWindowTest::exec;
    using MainWindowTest::window;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        auto a = std::make_unique<Answers>();
        answers = a.get();
        savedMessages = platform::setService(std::move(a));
        // The dialogs some commands open are cancelled.
        for (int i = 0; i < 5; ++i) {
            services.inputAnswers.enqueue(QString());
            services.openFileAnswers.enqueue(QString());
            services.saveFileAnswers.enqueue(QString());
            services.folderAnswers.enqueue(QString());
            services.printerAnswers.enqueue(QString());
        }
        exec(QStringLiteral("Update S_Param set EvidenceSkladu=true"));
        // The analyses print through the report printers, as the start installs them.
        reports::InstallReportRenderer();
        rows();
        if (GetParam().prepare)
            GetParam().prepare(*this);
        editorMode = -1;
        saved = {frmPrikazyPre::openEditor, frmOrganizacePre::openEditor, frmFakturyPreVyf::openEditor,
                 frmObjednavkyPre::openEditor};
        frmPrikazyPre::openEditor = [this, e = saved.orders](qint32 inter, quint8 mode) {
            editorMode = mode;
            e(inter, mode);
        };
        frmOrganizacePre::openEditor = [this, e = saved.organisations](quint8 mode, const QString &key, bool copy) {
            editorMode = mode;
            e(mode, key, copy);
        };
        frmFakturyPreVyf::openEditor = [this, e = saved.invoices](qint32 inter, quint8 mode, const QString &smer) {
            editorMode = mode;
            if (e)
                e(inter, mode, smer);
        };
        frmObjednavkyPre::openEditor = [this, e = saved.jobs](qint32 inter, quint8 mode) {
            editorMode = mode;
            if (e)
                e(inter, mode);
        };
        open();
        // Room for every window whole, so that a click finds its button.
        window->resize(2400, 1800);
        window->show();
        DoEvents();
    }
    void TearDown() override
    {
        answers->closing = true;
        closeWindowsSince({});
        frmPrikazyPre::openEditor = saved.orders;
        frmOrganizacePre::openEditor = saved.organisations;
        frmFakturyPreVyf::openEditor = saved.invoices;
        frmObjednavkyPre::openEditor = saved.jobs;
        MainWindowTest::TearDown();
        frmTisk::setRenderer(PrintRenderer::SqlReport, nullptr);
        platform::setService(std::move(savedMessages));
    }

    // One document, item or organisation for every window to act on.
    void rows()
    {
        for (const char *sql : {
                 "insert into F_Organ (ICO, Nazev, Mesto) values ('10000001', 'Alfa', 'Praha')",
                 "insert into F_PrikazA (Inter, DNaKdy, Pozn, Kc, PredUcet, Ucet, KodB, Banka) values (5, #12/20/2026#, "
                 "'Prosinec', 10, '', '123', '0100', 'KB')",
                 "insert into F_PrikazB (Inter, Radek, Ucet, KodB, Kc) values (5, 1, '123', '0100', 10)",
                 "insert into F_PrijDoklad (Inter, Doklad, Datum, Kc, KcDan, Smer, Storno) values (20, 1, #12/10/2026#, "
                 "100, 0, 'P', False)",
                 "insert into F_PrijDoklad (Inter, Doklad, Datum, Kc, KcDan, Smer, Storno) values (21, 2, #12/11/2026#, "
                 "50, 0, 'V', False)",
                 "insert into F_VypisA (Inter, Rok, CVypisu, DVypisu, Ucet, Nazev, SZustatek, DSZustatku, NZustatek, Kredit, "
                 "Debet, Kurz, Mena, Parovani) values (30, 2026, 1, #12/12/2026#, '19-123457/0100', 'FIRMA', 0, null, 0, 0, "
                 "0, 1, 'Kč', '')",
                 "insert into M_Cenik (Ident, Nazev, MJ) values ('A1', 'Alfa', 'ks')",
                 "insert into F_VyfA (Inter, Smer, Rok, Faktura, TypFa, DruhFa, Kc, ZalohaKc, Zaplaceno, Mena, Kurz, DVystav, "
                 "DSplat, ICO, Archiv) values (101, 'V', 2026, '1', 'F', 'F', 100, 0, 0, 'Kč', 1, #12/10/2026#, #12/24/2026#, "
                 "'10000001', False)",
                 "insert into F_VyfA (Inter, Smer, Rok, Faktura, TypFa, DruhFa, Kc, ZalohaKc, Zaplaceno, Mena, Kurz, DVystav, "
                 "DSplat, ICO, Archiv) values (102, 'P', 2026, '1', 'F', 'F', 100, 0, 0, 'Kč', 1, #12/10/2026#, #12/24/2026#, "
                 "'10000001', False)",
                 "insert into F_ObjA (Inter, Strana, Rok, Obj) values (201, 0, 2026, '1')",
                 "insert into F_ObjA (Inter, Strana, Rok, Obj) values (202, 1, 2026, '1')",
                 "insert into M_PohybA (Inter, Doklad, Datum, PV, Cena) values (301, 1, #12/13/2026#, 'P', 0)",
             })
            exec(QString::fromUtf8(sql));
    }

    // ---- the user's hands ----
    void menuClick(const char *name)
    {
        MenuItem &m = window->menu(QString::fromLatin1(name));
        ASSERT_TRUE(window->allowed(m)) << name << " is offered";
        m.action()->trigger();
        DoEvents();
    }
    // A click as the window system delivers it: a window standing over the button takes it.
    static void click(Control &b)
    {
        ASSERT_TRUE(b.Visible() && b.Enabled()) << b.Name().toStdString() << " is offered";
        QWidget *w = b.widget();
        QWidget *top = w->window();
        ASSERT_NE(top->windowHandle(), nullptr);
        // Where the button shows: a window may cut it at its edge.
        const QRect shown = w->visibleRegion().boundingRect();
        ASSERT_FALSE(shown.isEmpty()) << b.Name().toStdString() << " shows";
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, shown.center()));
        DoEvents();
    }
    // The button chosen from the keyboard: the focus on it, the space bar.
    static void key(Control &b)
    {
        ASSERT_TRUE(b.Visible() && b.Enabled()) << b.Name().toStdString() << " is offered";
        b.SetFocus();
        DoEvents();
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        DoEvents();
    }
    static void doubleClickRow(FlexGrid &g, int row)
    {
        testsupport::ClickCell(g, row, 0);
        QWidget *view = static_cast<QAbstractScrollArea *>(g.widget())->viewport();
        const QPoint p(int(g.store().colSums().prefix(0)) + 3, int(g.store().rowSums().prefix(row)) + 3);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, p, view->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(view, &dbl);
        QMouseEvent release(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(view, &release);
        DoEvents();
    }
    // The item chosen when the popup shows (a right to take away while it stands is taken then).
    // An item of an array (a series) is chosen by its index.
    void choose(const char *menu, const char *item, int index = -1)
    {
        script.onPopup(QString::fromLatin1(menu), [this, item, index](MenuItem &m) {
            if (!denyInPopup.isEmpty()) {
                deny(denyInPopup);
                denyInPopup.clear();
            }
            return m.find(QString::fromLatin1(item), index);
        });
    }
    // A right click on the grid's first row and the popup's item chosen.
    void popup(FlexGrid &g, const char *menu, const char *item, int row = 1, int index = -1)
    {
        choose(menu, item, index);
        testsupport::ClickCell(g, row, 0, Qt::RightButton);
        DoEvents();
    }

    // ---- the other station ----
    void deny(const QString &code)
    {
        const QString sql = QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('jana', '%1')").arg(code);
        ASSERT_TRUE(testsupport::RunOnAnotherStation(file, [sql](platform::db::Database &db) {
            db.Execute(sql, platform::db::dbFailOnError);
        }));
    }
    void giveBack()
    {
        ASSERT_TRUE(testsupport::RunOnAnotherStation(file, [](platform::db::Database &db) {
            db.Execute(QStringLiteral("Delete * from S_Prist"), platform::db::dbFailOnError);
        }));
    }

    // ---- what the command did ----
    struct Seen {
        std::set<Form *> forms;
        qsizetype modal = 0, messages = 0, fileDialogs = 0, folderDialogs = 0, inputs = 0, colours = 0, printers = 0;
        QByteArray data;
    };
    // Every table's rows but the rights' own.
    QByteArray data()
    {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const platform::db::TableDef &t : modMain::gDatabase->TableDefs()) {
            if (t.name.compare(QLatin1String("S_Prist"), Qt::CaseInsensitive) == 0)
                continue;
            h.addData(t.name.toUtf8());
            auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from [%1]").arg(t.name),
                                                        platform::db::dbOpenSnapshot);
            for (; !rs->EOF(); rs->MoveNext())
                for (int i = 0; i < rs->fieldCount(); ++i)
                    h.addData((rs->Fields(i).Value().toString() + QLatin1Char('|')).toUtf8());
        }
        return h.result();
    }
    Seen seen()
    {
        Seen s;
        for (Form *f : Form::loadedForms())
            s.forms.insert(f);
        s.modal = script.opened().size();
        s.messages = answers->texts.size();
        s.fileDialogs = qsizetype(services.fileDialogs.size());
        s.folderDialogs = services.folderDialogs.size();
        s.inputs = services.inputPrompts.size();
        s.colours = qsizetype(services.colorDialogs.size());
        s.printers = services.printerProposedFiles.size();
        s.data = data();
        return s;
    }
    QStringList messagesSince(const Seen &s) const { return answers->texts.mid(s.messages); }
    // A window opened since, of the given name or any.
    bool openedSince(const Seen &s, const QString &name = {})
    {
        for (Form *f : Form::loadedForms())
            if (!s.forms.count(f) && (name.isEmpty() || f->Name() == name))
                return true;
        const QStringList modal = script.opened().mid(s.modal);
        return name.isEmpty() ? !modal.isEmpty() : modal.contains(name);
    }
    QStringList fileDialogsSince(const Seen &s) const
    {
        QStringList titles;
        for (const auto &d : services.fileDialogs)
            titles << d.title;
        return titles.mid(s.fileDialogs);
    }
    // The dialogs of the seams opened since: file, folder, input, colour and print dialogs.
    QStringList dialogsSince(const Seen &s) const
    {
        QStringList opened;
        for (const QString &t : fileDialogsSince(s))
            opened << QStringLiteral("file: ") + t;
        for (const QString &t : services.folderDialogs.mid(s.folderDialogs))
            opened << QStringLiteral("folder: ") + t;
        for (const QString &p : services.inputPrompts.mid(s.inputs))
            opened << QStringLiteral("input: ") + p;
        for (size_t i = size_t(s.colours); i < services.colorDialogs.size(); ++i)
            opened << QStringLiteral("colour");
        for (const QString &f : services.printerProposedFiles.mid(s.printers))
            opened << QStringLiteral("print: ") + f;
        return opened;
    }
    int count(const char *query)
    {
        auto rs = modMain::gDatabase->OpenRecordset(QString::fromUtf8(query), platform::db::dbOpenSnapshot);
        return int(rs->Fields(0).Value().toInt64());
    }
    void closeWindowsSince(const std::set<Form *> &kept)
    {
        answers->closing = true;
        for (int pass = 0; pass < 3; ++pass)
            for (Form *f : Form::loadedForms())
                if (!kept.count(f) && f->Name() != QLatin1String("frmMenu") && f->Name() != QLatin1String("frmMenu1") &&
                    f->Name() != QLatin1String("frmMain") && !f->isUnloaded())
                    f->Unload();
        DoEvents();
        answers->closing = false;
    }

    // The row: refused while the other station denies the right, working once it gives it back.
    void runRoad(const Road &road)
    {
        road.stand(*this, [&] {
            const std::set<Form *> standing = seen().forms;
            const Seen before = seen();
            if (road.whilePopupOpen)
                denyInPopup = QString::fromLatin1(road.code);
            else
                deny(QString::fromLatin1(road.code));
            editorMode = -1;
            road.drive(*this);
            if (road.viewMode >= 0) {
                EXPECT_EQ(editorMode, road.viewMode) << "without the right the document is viewed";
                EXPECT_FALSE(messagesSince(before).contains(kRefusal));
            } else {
                EXPECT_EQ(messagesSince(before), QStringList{kRefusal}) << "refused and told";
                EXPECT_FALSE(openedSince(before)) << "nothing opened";
                const QStringList dialogs = dialogsSince(before);
                EXPECT_TRUE(dialogs.isEmpty()) << "no dialog opened: " << dialogs.join(QStringLiteral(", ")).toStdString();
                EXPECT_EQ(data(), before.data) << "nothing written";
            }
            closeWindowsSince(standing);
            giveBack();
            const Seen back = seen();
            editorMode = -1;
            road.drive(*this);
            EXPECT_FALSE(messagesSince(back).contains(kRefusal)) << "with the right given back";
            const Works &w = road.works;
            ASSERT_TRUE(w.opens || w.tells || w.asks || w.counts) << "the row says what the command does";
            if (w.opens) {
                EXPECT_TRUE(openedSince(back, QString::fromLatin1(w.opens))) << "opens " << w.opens;
            }
            if (w.mode >= 0) {
                EXPECT_EQ(editorMode, w.mode) << "the editor's mode";
            }
            if (w.tells) {
                EXPECT_TRUE(messagesSince(back).contains(QString::fromUtf8(w.tells))) << "tells " << w.tells;
            }
            if (w.asks) {
                EXPECT_EQ(fileDialogsSince(back), QStringList{QString::fromUtf8(w.asks)});
            }
            if (w.counts) {
                EXPECT_EQ(count(w.counts), w.rows) << w.counts;
            }
            closeWindowsSince(standing);
        });
    }

    Answers *answers = nullptr;
    std::unique_ptr<platform::MessageService> savedMessages;
    ModalScript script;
    QString denyInPopup;
    int editorMode = -1;
    struct {
        std::function<void(qint32, quint8)> orders;
        std::function<void(quint8, const QString &, bool)> organisations;
        std::function<void(qint32, quint8, const QString &)> invoices;
        std::function<void(qint32, quint8)> jobs;
    } saved;

    // ---- the windows, opened as the user opens them ----
    template <class T>
    void standIn(const char *menuItem, const std::function<void(T &)> &body)
    {
        menuClick(menuItem);
        T *w = testsupport::shownWindow<T>();
        ASSERT_TRUE(w) << menuItem << " shows its window";
        if constexpr (requires { w->completeFill(); })
            w->completeFill();
        body(*w);
        answers->closing = true;
        if (!w->isUnloaded())
            w->Unload();
        DoEvents();
        answers->closing = false;
    }
};

// ---- the rows ----

Road menuRoad(const char *item, const char *code, const Works &works)
{
    return {item, code, [](RightsAtClickTest &, const std::function<void()> &body) { body(); },
            [item](RightsAtClickTest &t) { t.menuClick(item); }, works};
}

// The documents of a kind numbered by two series, A and B.
void twoSeries(RightsAtClickTest &t, const char *numbering, const char *seriesTable)
{
    t.exec(QStringLiteral("Update S_Param set %1=true").arg(QLatin1String(numbering)));
    for (const char *series : {"A", "B"})
        t.exec(QStringLiteral("Insert into %1 (NazevRady, Skupina, Tridit, Zakaz, Cislo) values ('%2', 'G', 1, 'A', 0)")
                   .arg(QLatin1String(seriesTable), QLatin1String(series)));
}

// An item of a series menu, the documents of its kind numbered by two series.
Road seriesRoad(const char *array, const char *code, const char *numbering, const char *seriesTable, const char *window)
{
    Road r{array, code, [](RightsAtClickTest &, const std::function<void()> &body) { body(); },
           [array](RightsAtClickTest &t) {
               MenuItem &m = t.window->array(QString::fromLatin1(array))(1);
               ASSERT_TRUE(t.window->allowed(m) && m.Visible()) << array << " is offered";
               m.action()->trigger();
               DoEvents();
           },
           opens(window)};
    r.prepare = [numbering, seriesTable](RightsAtClickTest &t) { twoSeries(t, numbering, seriesTable); };
    return r;
}

// A popup's item of series B, the right to the series taken while the popup stands.
Road seriesPopupRoad(Road r, const char *numbering, const char *seriesTable,
                     const std::function<void(RightsAtClickTest &)> &more = {})
{
    r.whilePopupOpen = true;
    r.prepare = [numbering, seriesTable, more](RightsAtClickTest &t) {
        twoSeries(t, numbering, seriesTable);
        if (more)
            more(t);
    };
    return r;
}

template <class T>
std::function<void(RightsAtClickTest &, const std::function<void()> &)> in(const char *menuItem)
{
    return [menuItem](RightsAtClickTest &t, const std::function<void()> &body) {
        t.standIn<T>(menuItem, [&](T &) { body(); });
    };
}

template <class T>
T &standing()
{
    T *w = testsupport::shownWindow<T>();
    if (!w)
        qFatal("no window standing");
    return *w;
}

template <class T>
Road buttonRoad(const char *id, const char *code, const char *menuItem, CommandButton T::*button, const Works &works)
{
    return {id, code, in<T>(menuItem), [button](RightsAtClickTest &) { RightsAtClickTest::click(standing<T>().*button); },
            works};
}

template <class T>
Road keyRoad(const char *id, const char *code, const char *menuItem, CommandButton T::*button, const Works &works)
{
    return {id, code, in<T>(menuItem), [button](RightsAtClickTest &) { RightsAtClickTest::key(standing<T>().*button); },
            works};
}

template <class T>
Road popupRoad(const char *id, const char *code, const char *menuItem, const char *menu, const char *item,
               const Works &works, bool whileOpen = false)
{
    Road r{id, code, in<T>(menuItem), [menu, item](RightsAtClickTest &t) { t.popup(standing<T>().flgGrid, menu, item); },
           works};
    r.whilePopupOpen = whileOpen;
    return r;
}

template <class T>
Road doubleClickRoad(const char *id, const char *code, const char *menuItem, const char *editor, int view, int change)
{
    Road r{id, code, in<T>(menuItem), [](RightsAtClickTest &) { RightsAtClickTest::doubleClickRow(standing<T>().flgGrid, 1); },
           opens(editor, change)};
    r.viewMode = view;
    return r;
}

// The organisation picker of the receivables book ("..." beside the company ID), standing
// modal while its "Nový záznam" is used.
Road pickerRoad()
{
    Road r{"PickerNewOrganisation", "AktOdb",
           [](RightsAtClickTest &t, const std::function<void()> &body) {
               t.standIn<frmFakturyPreVyf>("mnuPohledavky", [&](frmFakturyPreVyf &book) {
                   bool stood = false;
                   t.script.once(QStringLiteral("frmZobrazCis"), [&](Form &picker) {
                       stood = true;
                       body();
                       picker.Hide();
                   });
                   RightsAtClickTest::click(book.cmdIco);
                   EXPECT_TRUE(stood) << "the picker stood";
               });
           },
           [](RightsAtClickTest &) { RightsAtClickTest::key(standing<frmZobrazCis>().cmdNovy); },
           opens("frmOrganizaceAkt")};
    return r;
}

// A job viewed from its overview: its "Převzít" popup, the right taken while it stands.
Road jobEditorRoad(const char *id, const char *code, const char *item, const char *window, int index = -1)
{
    Road r{id, code,
           [](RightsAtClickTest &t, const std::function<void()> &body) {
               t.standIn<frmObjednavkyPre>("mnuPreZak", [&](frmObjednavkyPre &list) {
                   RightsAtClickTest::click(list.cmdPro);
                   frmObjednavkyAkt *editor = testsupport::shownWindow<frmObjednavkyAkt>();
                   ASSERT_TRUE(editor) << "the job opens";
                   body();
                   t.answers->closing = true;
                   editor->bChanged = false;
                   editor->Unload();
                   DoEvents();
                   t.answers->closing = false;
               });
           },
           [item, index](RightsAtClickTest &t) {
               t.choose("Popup_obj", item, index);
               RightsAtClickTest::click(standing<frmObjednavkyAkt>().cmdPrevzit);
           },
           opens(window)};
    r.whilePopupOpen = true;
    return r;
}

// The setting-up wizard at its first step, which asks the right of the users.
Road wizardRoad()
{
    return {"PruvodceDalsi", "Uzi",
            [](RightsAtClickTest &, const std::function<void()> &body) {
                QPointer<frmPruvodce> wizard = new frmPruvodce;
                wizard->Show();
                DoEvents();
                body();
                if (wizard && !wizard->isUnloaded())
                    wizard->Unload();
                DoEvents();
            },
            [](RightsAtClickTest &) { RightsAtClickTest::click(standing<frmPruvodce>().cmdNext); },
            opens("frmRegistraceSetup")};
}

const std::vector<Road> &roads()
{
    static const std::vector<Road> table = [] {
        std::vector<Road> t;
        // The main menu's items, each under the right that disables it.
        struct MenuRow {
            const char *item, *code;
            Works works;
        };
        for (const MenuRow &m : std::initializer_list<MenuRow>{
                 {"mnuNavOrg", "AktOdb", opens("frmOrganizaceAkt")},
                 {"mnuPreOrg", "ProOdb", opens("frmOrganizacePre")},
                 // The receivables and payables summed for their print.
                 {"mnuPohlZav", "PohlZav", counts("select count(*) from F_PohlZav where ICO='10000001'", 1)},
                 {"mnuNavVyf1", "NavFak", opens("frmFakturyAktVyf")},
                 {"mnuPreVyf", "PrehFak", opens("frmFakturyPreVyf")},
                 {"mnuPohledavky", "Pohledavky", opens("frmFakturyPreVyf")},
                 {"mnuVyfExportPohoda", "VFExport", opens("frmExportPohoda")},
                 {"mnuVyfExportKastnerStereo", "VFExport", opens("frmExportStereo")},
                 {"mnuNavDof1", "AktDoF", opens("frmFakturyAktVyf")},
                 {"mnuPreDof", "PrehDoF", opens("frmFakturyPreVyf")},
                 {"mnuZavazky", "Zavazky", opens("frmFakturyPreVyf")},
                 {"mnuDofExportPohoda", "DFExport", opens("frmExportPohoda")},
                 {"mnuNavObj1", "NavObj", opens("frmObjednavkyAkt")},
                 {"mnuPreObj", "PrehObj", opens("frmObjednavkyPre")},
                 {"mnuNavZak1", "NavZak", opens("frmObjednavkyAkt")},
                 {"mnuPreZak", "PrehZak", opens("frmObjednavkyPre")},
                 {"mnuPrijDoklNav", "NavPD", opens("frmPrijDokladAkt")},
                 {"mnuPrijDoklPreh", "PrehPD", opens("frmPrijDokladPre")},
                 {"mnuVydDoklNav", "NavVD", opens("frmPrijDokladAkt")},
                 {"mnuVydDoklPreh", "PrehVD", opens("frmPrijDokladPre")},
                 {"mnuNavPri", "AktPU", opens("frmPrikazyAkt")},
                 {"mnuPrePri", "PrehPU", opens("frmPrikazyPre")},
                 {"mnuBankaVypNav", "AktVyp", opens("frmVypisyAkt")},
                 {"mnuBankaVypPre", "PrehVyp", opens("frmVypisyPre")},
                 {"mnuKnihaJizdAkt", "AktKJ", opens("frmKnihaJizd")},
                 {"mnuDefiniceCest", "AktKJ", opens("frmDefiniceCest")},
                 // The times of the trips switched on.
                 {"mnuKnihaJizdCasy", "AktKJ", counts("select count(*) from S_Param where KJCasy=true", 1)},
                 {"mnuSkladCenik", "SklCenik", opens("frmSkladCenikPre")},
                 {"mnuSkladStav", "SklStav", opens("frmSkladStav")},
                 {"mnuSkladPrijem", "SklPrijem", opens("frmSkladPrijem")},
                 {"mnuSkladVydej", "SklVydej", opens("frmSkladVydej")},
                 {"mnuSkladPohyby", "SklPohyby", opens("frmSkladPohyby")},
                 // The stock closed on the day.
                 {"mnuSkladUzaverka", "SklUI", counts("select count(*) from S_Param where uzaverka=#12/16/2026#", 1)},
                 {"mnuSkladInventura", "SklUI", opens("frmSkladInventura")},
                 {"mnuNastav", "Cis", opens("frmNastav")},
                 {"mnuCisel", "Cis", opens("frmCiselnik")},
                 {"mnuKurzy", "Cis", opens("frmKurzovniListek")},
                 {"mnuKurzyDof", "Cis", opens("frmKurzovniListek")},
                 {"mnuVyfDefPol", "Def", opens("frmDefinicePolozek")},
                 {"mnuDofDefPol", "Def", opens("frmDefinicePolozek")},
                 {"mnuObjDefPol", "Def", opens("frmDefinicePolozek")},
                 {"mnuZakDefPol", "Def", opens("frmDefinicePolozek")},
                 {"mnuDefiniceTextu", "Def", opens("frmDefiniceTextu")},
                 {"mnuUzi", "Uzi", opens("frmUzivatele")},
                 {"mnuMajitel", "AktMaj", opens("frmMajitel")},
                 {"mnuUcty", "UctyMaj", opens("frmMajitelUcty")},
                 {"mnuZmeny", "Historie", opens("frmHistorieZmen")},
                 // The maintenance set for the next start, which no table shows.
                 {"mnuUdrzba", "Udrzba", tells("Údržba dat bude provedena při dalším startu programu.")},
                 {"mnuZaloha", "ArchZal", {.asks = "Záloha dat programu Tarvolin"}},
                 {"mnuObnova", "ArchObn", opens("frmObnova")},
                 // Without the export module installed.
                 {"mnuVyfExportMRP", "VFExport",
                  tells("Modul pro export dat do MPR nebyl nalezen. V případě zájmu kontaktujte výrobce programu.")},
                 {"mnuVyfExportMRPWin", "VFExport", opens("frmExportMRPWin")},
                 {"mnuDofExportMRPWin", "DFExport", opens("frmExportMRPWin")},
                 {"mnuDofExportKastnerStereo", "DFExport", opens("frmExportStereo")},
                 {"mnuLokalizaceFa", "Cis", opens("frmLokalizacePrn")},
                 {"mnuLokalizaceApp", "Cis", opens("frmLokalizaceApp")},
                 {"mnuUpominky", "Def", opens("frmNastavUpominky")},
                 {"mnuDefiniceStitku", "Def", opens("frmStitky")},
                 {"mnuVzoryVyf", "Def", opens("frmVzoryVyf")},
                 {"mnuVzoryObj", "Def", opens("frmVzoryObj")}})
            t.push_back(menuRoad(m.item, m.code, m.works));
        // The past years of the log book, one of them with a trip.
        Road pastYears = menuRoad("mnuKnihaJizdMin", "MinKJ", opens("frmKnihaJizd"));
        pastYears.prepare = [](RightsAtClickTest &t) {
            t.exec(QStringLiteral("insert into F_KnihaJizd (Rok, InterV, Poradi, Datum) values (2025, 1, 1, #06/02/2025#)"));
        };
        t.push_back(pastYears);
        for (const auto &[array, code, numbering, table, window] :
             std::initializer_list<std::tuple<const char *, const char *, const char *, const char *, const char *>>{
                 {"mnuNavVyfRada", "NavFak", "CislovatFa", "S_FaRady", "frmFakturyAktVyf"},
                 {"mnuPreVyfRada", "PrehFak", "CislovatFa", "S_FaRady", "frmFakturyPreVyf"},
                 {"mnuNavDofRada", "AktDoF", "CislovatPFa", "S_PFaRady", "frmFakturyAktVyf"},
                 {"mnuPreDofRada", "PrehDoF", "CislovatPFa", "S_PFaRady", "frmFakturyPreVyf"},
                 {"mnuNavObjRada", "NavObj", "CislovatObj", "S_ObjRady", "frmObjednavkyAkt"},
                 {"mnuPreObjRada", "PrehObj", "CislovatObj", "S_ObjRady", "frmObjednavkyPre"},
                 {"mnuNavZakRada", "NavZak", "CislovatZak", "S_ZakRady", "frmObjednavkyAkt"},
                 {"mnuPreZakRada", "PrehZak", "CislovatZak", "S_ZakRady", "frmObjednavkyPre"}})
            t.push_back(seriesRoad(array, code, numbering, table, window));
        // A series itself denied since the menus were made: the new documents' item 1 is
        // series B, the overviews' item 1 series A (item 0 being all of them).
        for (const auto &[id, array, code, numbering, table, window] :
             std::initializer_list<
                 std::tuple<const char *, const char *, const char *, const char *, const char *, const char *>>{
                 {"mnuNavVyfRada_rada", "mnuNavVyfRada", "vf.B", "CislovatFa", "S_FaRady", "frmFakturyAktVyf"},
                 {"mnuPreVyfRada_rada", "mnuPreVyfRada", "vf.A", "CislovatFa", "S_FaRady", "frmFakturyPreVyf"},
                 {"mnuNavDofRada_rada", "mnuNavDofRada", "pf.B", "CislovatPFa", "S_PFaRady", "frmFakturyAktVyf"},
                 {"mnuPreDofRada_rada", "mnuPreDofRada", "pf.A", "CislovatPFa", "S_PFaRady", "frmFakturyPreVyf"},
                 {"mnuNavObjRada_rada", "mnuNavObjRada", "ob.B", "CislovatObj", "S_ObjRady", "frmObjednavkyAkt"},
                 {"mnuPreObjRada_rada", "mnuPreObjRada", "ob.A", "CislovatObj", "S_ObjRady", "frmObjednavkyPre"},
                 {"mnuNavZakRada_rada", "mnuNavZakRada", "za.B", "CislovatZak", "S_ZakRady", "frmObjednavkyAkt"},
                 {"mnuPreZakRada_rada", "mnuPreZakRada", "za.A", "CislovatZak", "S_ZakRady", "frmObjednavkyPre"}}) {
            Road r = seriesRoad(array, code, numbering, table, window);
            r.id = id;
            t.push_back(r);
        }
        // The analyses and the reverse-charge reports (a firm that reports it).
        t.push_back(menuRoad("mnuRozFakS", "RozFak", opens("frmFakturyRozbor")));
        for (const auto &[item, code] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"mnuVyfVykazPDP", "VFPDP"}, {"mnuDofVykazPDP", "DFPDP"}}) {
            Road r = menuRoad(item, code, opens("frmFakturyVykazPDP"));
            r.prepare = [](RightsAtClickTest &t) { t.exec(QStringLiteral("Update F_Majitel1 set Dph=1, PDP=1")); };
            t.push_back(r);
        }
        // The cash receipts' overview goes with their menu, which entering them governs.
        Road cashMenu = menuRoad("mnuPrijDoklPreh", "NavPD", opens("frmPrijDokladPre"));
        cashMenu.id = "mnuPrijDoklPreh_NavPD";
        t.push_back(cashMenu);

        // Payment orders.
        const Works orderChanged = opens("frmPrikazyAkt", frmPrikazyAkt::Update);
        const Works orderRemoved = counts("select count(*) from F_PrikazA where Inter=5", 0);
        t.push_back(buttonRoad<frmPrikazyPre>("PrikazyZmena", "AktPU", "mnuPrePri", &frmPrikazyPre::cmdAkt, orderChanged));
        t.push_back(keyRoad<frmPrikazyPre>("PrikazyZmenaKlavesnici", "AktPU", "mnuPrePri", &frmPrikazyPre::cmdAkt,
                                           orderChanged));
        // The copy written, then opened to change.
        t.push_back(buttonRoad<frmPrikazyPre>("PrikazyKopie", "AktPU", "mnuPrePri", &frmPrikazyPre::cmdKopie,
                                              {.opens = "frmPrikazyAkt", .mode = frmPrikazyAkt::Update,
                                               .counts = "select count(*) from F_PrikazA", .rows = 2}));
        t.push_back(buttonRoad<frmPrikazyPre>("PrikazyZruseni", "AktPU", "mnuPrePri", &frmPrikazyPre::cmdDel, orderRemoved));
        t.push_back(popupRoad<frmPrikazyPre>("PrikazyPopupAktualizace", "AktPU", "mnuPrePri", "Popup_PU", "PopPU_akt",
                                             orderChanged));
        t.push_back(popupRoad<frmPrikazyPre>("PrikazyPopupZruseni", "AktPU", "mnuPrePri", "Popup_PU", "PopPU_zru",
                                             orderRemoved));
        t.push_back(doubleClickRoad<frmPrikazyPre>("PrikazyDoubleClick", "AktPU", "mnuPrePri", "frmPrikazyAkt",
                                                   frmPrikazyAkt::View, frmPrikazyAkt::Update));
        // Cash documents.
        const Works receiptRemoved = counts("select count(*) from F_PrijDoklad where Inter=20", 0);
        const Works paymentRemoved = counts("select count(*) from F_PrijDoklad where Inter=21", 0);
        t.push_back(buttonRoad<frmPrijDokladPre>("PrijmoveAktualizace", "NavPD", "mnuPrijDoklPreh", &frmPrijDokladPre::cmdAkt,
                                                 opens("frmPrijDokladAkt")));
        t.push_back(buttonRoad<frmPrijDokladPre>("PrijmoveZruseni", "NavPD", "mnuPrijDoklPreh", &frmPrijDokladPre::cmdDel,
                                                 receiptRemoved));
        t.push_back(buttonRoad<frmPrijDokladPre>("PrijmoveStorno", "NavPD", "mnuPrijDoklPreh", &frmPrijDokladPre::cmdStorno,
                                                 counts("select count(*) from F_PrijDoklad where Inter=20 and Storno=true", 1)));
        t.push_back(popupRoad<frmPrijDokladPre>("PrijmovePopupZruseni", "NavPD", "mnuPrijDoklPreh", "Popup_PD", "PopPD_zru",
                                                receiptRemoved));
        t.push_back(buttonRoad<frmPrijDokladPre>("VydajoveZruseni", "NavVD", "mnuVydDoklPreh", &frmPrijDokladPre::cmdDel,
                                                 paymentRemoved));
        t.push_back(buttonRoad<frmPrijDokladPre>("VydajoveZruseniNavPD", "NavPD", "mnuVydDoklPreh", &frmPrijDokladPre::cmdDel,
                                                 paymentRemoved));
        // Bank statements.
        const Works statementRemoved = counts("select count(*) from F_VypisA where Inter=30", 0);
        t.push_back(buttonRoad<frmVypisyPre>("VypisyZruseni", "AktVyp", "mnuBankaVypPre", &frmVypisyPre::cmdDel,
                                             statementRemoved));
        t.push_back(popupRoad<frmVypisyPre>("VypisyPopupZruseni", "AktVyp", "mnuBankaVypPre", "Popup_VY", "PopVY_zru",
                                            statementRemoved));
        // The price list.
        t.push_back(buttonRoad<frmSkladCenikPre>("CenikZmena", "precen", "mnuSkladCenik", &frmSkladCenikPre::cmdAkt,
                                                 opens("frmSkladCenikAkt")));
        t.push_back(buttonRoad<frmSkladCenikPre>("CenikKopie", "precen", "mnuSkladCenik", &frmSkladCenikPre::cmdKopie,
                                                 {.opens = "frmSkladCenikAkt", .tells = "Kopírovat položku Alfa  ?"}));
        t.push_back(buttonRoad<frmSkladCenikPre>("CenikZruseni", "precen", "mnuSkladCenik", &frmSkladCenikPre::cmdDelete,
                                                 counts("select count(*) from M_Cenik where Ident='A1'", 0)));
        t.push_back(popupRoad<frmSkladCenikPre>("CenikPopupAktualizace", "precen", "mnuSkladCenik", "Popup_SC", "PopSC_akt",
                                                opens("frmSkladCenikAkt")));
        // Organisations and the picker.
        const Works organisationChanged = opens("frmOrganizaceAkt", modOrganizace::Change);
        t.push_back(buttonRoad<frmOrganizacePre>("OrganizaceZmena", "AktOdb", "mnuPreOrg", &frmOrganizacePre::cmdAkt,
                                                 organisationChanged));
        // A copy is a new organisation.
        t.push_back(buttonRoad<frmOrganizacePre>("OrganizaceKopie", "AktOdb", "mnuPreOrg", &frmOrganizacePre::cmdKopie,
                                                 opens("frmOrganizaceAkt", modOrganizace::New)));
        t.push_back(buttonRoad<frmOrganizacePre>("OrganizaceZruseni", "AktOdb", "mnuPreOrg", &frmOrganizacePre::cmdDelete,
                                                 counts("select count(*) from F_Organ where ICO='10000001'", 0)));
        t.push_back(popupRoad<frmOrganizacePre>("OrganizacePopupAktualizace", "AktOdb", "mnuPreOrg", "Popup_EO", "PopEO_akt",
                                                organisationChanged));
        t.push_back(popupRoad<frmOrganizacePre>("OrganizacePopupNovaFaktura", "NavFak", "mnuPreOrg", "Popup_EO",
                                                "PopEO_NewVyf1", opens("frmFakturyAktVyf"), true));
        t.push_back(doubleClickRoad<frmOrganizacePre>("OrganizaceDoubleClick", "AktOdb", "mnuPreOrg", "frmOrganizaceAkt",
                                                      modOrganizace::View, modOrganizace::Change));
        t.push_back(pickerRoad());
        // Invoices, jobs and their documents.
        const Works invoiceChanged = opens("frmFakturyAktVyf", invoiceRecord::Update);
        const Works jobChanged = opens("frmObjednavkyAkt", orderRecord::Update);
        t.push_back(buttonRoad<frmFakturyPreVyf>("FakturyZmena", "NavFak", "mnuPreVyf", &frmFakturyPreVyf::cmdAkt,
                                                 invoiceChanged));
        t.push_back(buttonRoad<frmFakturyPreVyf>("FakturyZaplaceni", "PlatbaFak", "mnuPreVyf", &frmFakturyPreVyf::cmdZaplat,
                                                 opens("frmFakturyPlatbyNova")));
        t.push_back(buttonRoad<frmFakturyPreVyf>("FakturyPrijmovyDoklad", "NavPD", "mnuPreVyf", &frmFakturyPreVyf::cmdPD,
                                                 opens("frmFakturyPrijDoklad")));
        t.push_back(doubleClickRoad<frmFakturyPreVyf>("FakturyDoubleClick", "NavFak", "mnuPreVyf", "frmFakturyAktVyf",
                                                      invoiceRecord::View, invoiceRecord::Update));
        t.push_back(buttonRoad<frmFakturyPreVyf>("FakturyZruseni", "NavFak", "mnuPreVyf", &frmFakturyPreVyf::cmdDel,
                                                 counts("select count(*) from F_VyfA where Inter=101", 0)));
        // The copy written, then opened.
        t.push_back(buttonRoad<frmFakturyPreVyf>("FakturyKopie", "NavFak", "mnuPreVyf", &frmFakturyPreVyf::cmdKopie,
                                                 {.opens = "frmFakturyAktVyf",
                                                  .counts = "select count(*) from F_VyfA where Smer='V'", .rows = 2}));
        t.push_back(buttonRoad<frmFakturyPreVyf>("FakturyPrijateZmena", "AktDoF", "mnuPreDof", &frmFakturyPreVyf::cmdAkt,
                                                 invoiceChanged));
        t.push_back(buttonRoad<frmFakturyPreVyf>("FakturyPrijateVydajovyDoklad", "NavVD", "mnuPreDof",
                                                 &frmFakturyPreVyf::cmdPD, opens("frmFakturyPrijDoklad")));
        t.push_back(buttonRoad<frmObjednavkyPre>("ZakazkyZmena", "NavZak", "mnuPreZak", &frmObjednavkyPre::cmdAkt, jobChanged));
        t.push_back(popupRoad<frmObjednavkyPre>("ZakazkyPopupAktualizace", "NavZak", "mnuPreZak", "Popup_obj", "PopObj_akt",
                                                jobChanged));
        t.push_back(buttonRoad<frmObjednavkyPre>("ObjednavkyZmena", "NavObj", "mnuPreObj", &frmObjednavkyPre::cmdAkt,
                                                 jobChanged));
        t.push_back(doubleClickRoad<frmObjednavkyPre>("ZakazkyDoubleClick", "NavZak", "mnuPreZak", "frmObjednavkyAkt",
                                                      orderRecord::View, orderRecord::Update));
        // Stock movements: correcting a receipt, the right taken while the menu is open.
        Road stock{"PohybyPopupAktualizace", "SklPrijem", in<frmSkladPohyby>("mnuSkladPohyby"),
                   [](RightsAtClickTest &t) {
                       t.popup(standing<frmSkladPohyby>().flgA, "mnuSkladPohyby", "mnuSkladPohybyAkt");
                   },
                   opens("frmSkladPrijem")};
        stock.whilePopupOpen = true;
        t.push_back(stock);
        // The job editor's take-over into other documents, a new one or one to pick.
        t.push_back(jobEditorRoad("ZakazkaPrevzitVazebniFaktura", "NavFak", "PopObj_NewVazebniVyf", "frmFakturyAktVyf"));
        t.push_back(jobEditorRoad("ZakazkaPrevzitVazebniObjednavka", "NavObj", "PopObj_NewVazebniObj", "frmObjednavkyAkt"));
        t.push_back(jobEditorRoad("ZakazkaPridatDoFaktury", "NavFak", "PopObj_AddVazebniVyf", "frmZobrazCis"));
        t.push_back(jobEditorRoad("ZakazkaPridatDoObjednavky", "NavObj", "PopObj_AddVazebniObj", "frmZobrazCis"));
        t.push_back(wizardRoad());
        // The series of a new document chosen in a popup, denied while the popup stands.
        t.push_back(seriesPopupRoad({"OrganizacePopupNovaFakturaRady", "vf.B", in<frmOrganizacePre>("mnuPreOrg"),
                                     [](RightsAtClickTest &t) {
                                         t.popup(standing<frmOrganizacePre>().flgGrid, "Popup_EO", "PopEO_NewVyfRada", 1, 1);
                                     },
                                     opens("frmFakturyAktVyf")},
                                    "CislovatFa", "S_FaRady"));
        t.push_back(seriesPopupRoad(jobEditorRoad("ZakazkaPrevzitFakturaRady", "vf.B", "PopObj_NewVyfRada", "frmFakturyAktVyf", 1),
                                    "CislovatFa", "S_FaRady"));
        t.push_back(seriesPopupRoad(
            jobEditorRoad("ZakazkaPrevzitObjednavkaRady", "ob.B", "PopObj_NewObjRada", "frmObjednavkyAkt", 1), "CislovatObj",
            "S_ObjRady"));
        // The tax document on a received payment and the final invoice of an advance invoice,
        // each written and opened.
        for (const auto &[id, item] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"FakturyPopupDDPPRady", "PopVF_DDPPRada"}, {"FakturyPopupKonecnaRady", "PopVF_KonFaRada"}})
            t.push_back(seriesPopupRoad({id, "vf.B", in<frmFakturyPreVyf>("mnuPreVyf"),
                                         [item](RightsAtClickTest &t) {
                                             t.popup(standing<frmFakturyPreVyf>().flgGrid, "Popup_VF", item, 1, 1);
                                         },
                                         {.opens = "frmFakturyAktVyf",
                                          .counts = "select count(*) from F_VyfA where Smer='V'", .rows = 2}},
                                        "CislovatFa", "S_FaRady", [](RightsAtClickTest &t) {
                                            t.exec(QStringLiteral("Update F_VyfA set DruhFa='Z' where Inter=101"));
                                        }));
        return t;
    }();
    return table;
}

} // namespace

TEST_P(RightsAtClickTest, RefusedWhileTakenAwayAndWorkingWhenGivenBack) { runRoad(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Roads, RightsAtClickTest, testing::ValuesIn(roads()),
                         [](const testing::TestParamInfo<Road> &info) { return std::string(info.param.id); });
