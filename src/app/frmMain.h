#pragma once

// The main window: the MDI frame in which every editor and overview opens, with the
// menus that lead to every function, the status bar and the four timers.
//
// The frame is a QMainWindow; its menus, timers and file dialog belong to a window of
// the forms layer named "frmMain" (form()), so that they are translated, found by
// name and driven by tests like every other window's. Creating the frame runs its
// load: the run state, the rights, the series and label menus, the timers, the
// translation, then the start-up's menu steps (the Skelomar menus, the export menus,
// warehouse or price list).

#include "common/mainWindowHooks.h"
#include "common/modFilter.h"
#include "platform/forms/forms.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform::db {
class Workspace;
class Database;
class Recordset;
}

class QMdiArea;
class QStatusBar;
class QLabel;

class frmMain : public QMainWindow, public modFilter::ColumnMenu, public MainWindowHooks {
    Q_OBJECT
public:
    using MenuItem = platform::forms::MenuItem;
    using MenuArray = platform::forms::MenuArray;

    explicit frmMain(const QString &title, QWidget *parent = nullptr);
    ~frmMain() override;

    // The one main window of the run, or nullptr.
    static frmMain *instance();

    // The frame as it opens: 12000 by 9000 twips, widened so that every top menu
    // stands in the one row of the menu bar, within the screen's work area with its
    // title bar on the screen. A window manager tells the frame's size only once it has
    // framed the window: the frame is fitted again then.
    void placeAtStart();
    // The width in pixels that the menu bar needs for all its visible top menus.
    int menuBarWidth() const;

    QMdiArea *mdiArea() const { return mdi_; }
    platform::forms::Form &form() override { return *form_; }

    // A menu item or array by name; aborts on a name the window does not have.
    MenuItem &menu(const QString &name) const override;
    MenuArray &array(const QString &name) const override;
    bool hasMenu(const QString &name) const override { return items_.count(name) != 0; }
    // The top-level menus and popups in design order.
    const std::vector<MenuItem *> &topMenus() const { return top_; }

    // Whether the item's command can run: it and every menu above it are enabled.
    // Every road to a command (menu bar, popup, keyboard, a call from another
    // window) passes this test, so a disabled item never acts.
    bool allowed(const MenuItem &item) const;
    // Whether the item's command may run at its click: allowed() and, asked now, the
    // rights of the item and of every menu above it (a right taken away on another
    // station since the last ApplyUserRights is refused and told).
    bool commandAllowed(const MenuItem &item) const;

    // ---- public members the rest of the program uses ----
    quint8 nTmrFunkce = 0;
    void NastavMenu(const QString &key);
    void ShowStampMenu(MenuItem &item, const QString &key);
    // Items enabled or visible by the archive state (the bank menus, the log book,
    // the archive items of frmMenu).
    void SetArchiveMenus();
    // Sets the unbuilt windows' items disabled again; called after every change of
    // enabled states.
    void applyUnbuilt() override;
    // The four kinds' numbering-series menus (modMain::Build...SeriesMenus).
    void buildSeriesMenus() override;

    // modFilter::ColumnMenu: the grid-function menu over the overview that recorded itself.
    void popup(const QString &header, bool previousEnabled) override;

    // The grid exports of the active child window (also called by frmMenu1).
    void mnuExportFlgTXT_Click();
    void mnuExportFlgCSV_Click();
    void mnuExportFlgXLS_Click();
    void mnuExportFlgOOc_Click();

    // The archive switch.
    void mnuArchivni_Click();
    void mnuAktualni_Click();

    // Stock.
    void mnuSkladUzaverka_Click();
    void mnuSkladInventura_Click();
    void mnuSkladPrijem_Click();
    void mnuSkladVydej_Click();

    // System menu commands built here.
    void mnuZaloha_Click();
    void mnuUdrzba_Click();
    void mnuObnova_Click();
    void mnuHelp_Click();
    void mnuZobrazQuickHelp_Click();
    void mnuZobrazPruvodce_Click();
    void mnuKnihaJizdCasy_Click();

    // ---- timers ----
    platform::forms::TimerControl &tmrZaloha() override { return *tmrZaloha_; }
    platform::forms::TimerControl &tmrUdrzba() override { return *tmrUdrzba_; }
    platform::forms::TimerControl &tmrFunkce() { return *tmrFunkce_; }
    platform::forms::TimerControl &tmrPruvodce() { return *tmrPruvodce_; }
    void tmrZaloha_Timer();
    void tmrUdrzba_Timer();
    void tmrFunkce_Timer();
    void tmrPruvodce_Timer();
    // Arms a schedule timer from now on: a due minute passed while the program was
    // busy is still caught at the next tick.
    void armBackupTimer() override;
    void armMaintenanceTimer() override;

    // Windows and services that later parts of the program provide. An empty entry
    // leaves its step out; the menu items that need it are in the unbuilt list.
    struct Entries {
        std::function<void()> showSetupWizard;          // frmPruvodce, modal
        std::function<void()> showStocktaking;          // frmSkladInventura as a child window
        std::function<void()> showLanguageWindow;       // frmLang, not modal
    };
    static Entries &entries();

    // The closing sequence (once).
    void closeDown();

    // Panel 1 of the status bar (the overviews' type-ahead text).
    void setStatusText(const QString &text) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void syncGeometry();
    void placeFrame(QSize frame);
    void fitFrameOnceKnown();
    void tileChildren(bool horizontal);
    void buildMenus();
    void buildStatusBar();
    void showLockKeys();
    void connectHandlers();
    void connectNewDocumentHandlers();
    void connectOverviewHandlers();
    void connectGridHandlers();
    void connectStockHandlers();
    void onClick(const QString &name, std::function<void()> fn);
    void load();
    void afterLoad();
    void loadStampMenus(platform::db::Recordset &param);
    void loadExtraLineFields(platform::db::Recordset &param);
    void loadOwnFirm();
    void loadTimers();
    bool hasChildWindow() const;
    void runBackupJob();
    void runMaintenanceJob();
    bool scheduleDue(const QString &schedule, QDateTime &lastCheck);
    void copyWeekdayBackups(const QString &folder);
    void enterArchive();
    void leaveArchive();

    std::unique_ptr<platform::forms::Form> form_;
    QMdiArea *mdi_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> owned_;
    std::vector<std::unique_ptr<MenuArray>> ownedArrays_;
    std::map<QString, MenuItem *> items_;
    std::map<QString, MenuArray *> arrays_;
    std::vector<MenuItem *> top_;
    std::unique_ptr<platform::forms::TimerControl> tmrZaloha_, tmrUdrzba_, tmrFunkce_, tmrPruvodce_;
    std::vector<QLabel *> panels_;
    QDateTime backupChecked_;
    QDateTime maintenanceChecked_;
    bool closed_ = false;
    // Placed at the start before the window manager told the frame's size.
    bool fitFrame_ = false;
    // S_Param.EvidenceSkladu as the load read it.
    bool stockInParam_ = false;
    // The main data file while the archive view's working copy is gDatabase: the
    // station's registration and liveness lock stay on it.
    std::shared_ptr<platform::db::Workspace> mainWorkspace_;
    std::shared_ptr<platform::db::Database> mainDatabase_;
};

namespace modMain {
// The main window's rights: mode 0 current data, 1 the archive, then the login's
// denials as they stand at the call (userRights.h). False when they could not be read: every item
// a denial can take away is then disabled (the rights fail closed).
bool ApplyUserRights(quint8 mode);
// The function codes the main window's item of the name asks at its click: those whose
// denial disables it, and those of the items it stands for.
QStringList MenuItemRights(const QString &name);

// The numbering-series menus of the four document kinds.
void BuildIssuedInvoiceSeriesMenus();
void BuildReceivedInvoiceSeriesMenus();
void BuildOrderSeriesMenus();
void BuildJobSeriesMenus();
} // namespace modMain
