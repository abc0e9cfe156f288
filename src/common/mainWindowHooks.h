#pragma once

// What the windows and helpers below the main window reach of it: its menu items by
// name, the first panel of its status bar, its schedule timers and series menus. The
// main window installs itself when it is created and takes itself out when it goes;
// without a main window there is none, and its callers leave the main window alone.

#include "platform/forms/forms.h"

#include <QString>
#include <QStringList>

#include <functional>

class MainWindowHooks {
public:
    using MenuItem = platform::forms::MenuItem;
    using MenuArray = platform::forms::MenuArray;

    // A menu item or array by name; aborts on a name the window does not have.
    virtual MenuItem &menu(const QString &name) const = 0;
    virtual MenuArray &array(const QString &name) const = 0;
    virtual bool hasMenu(const QString &name) const = 0;
    virtual platform::forms::Form &form() = 0;
    // Panel 1 of the status bar (the overviews' type-ahead text).
    virtual void setStatusText(const QString &text) = 0;
    // Sets the unbuilt windows' items disabled again after a change of enabled states.
    virtual void applyUnbuilt() = 0;
    // The numbering-series menus of the four document kinds, built again.
    virtual void buildSeriesMenus() = 0;
    virtual platform::forms::TimerControl &tmrZaloha() = 0;
    virtual platform::forms::TimerControl &tmrUdrzba() = 0;
    virtual void armBackupTimer() = 0;
    virtual void armMaintenanceTimer() = 0;

protected:
    ~MainWindowHooks() = default;
};

// The main window of the run, or nullptr.
MainWindowHooks *mainWindowHooks();
void installMainWindowHooks(MainWindowHooks *window);
// How many entries the main window's menu array has; 0 without a main window.
int mainMenuEntries(const QString &arrayName);

namespace modMain {
// The main window's settings that the settings window changes.
inline QString gStartupView = QStringLiteral("Prohlížení katalogu");  // S_Param.StartUp
inline QString gBackupSchedule;       // seven weekday flags and "HH:MM"
inline QString gMaintenanceSchedule;  // the same for the maintenance
} // namespace modMain

namespace mainwin {
// The main window's menu items whose window or command is not part of the program
// yet: item and array names (every element of a listed array is disabled).
QStringList &unbuiltMenuItems();

// The job overview at the job of a document (frmCPrehled.Run: period 8, the
// internal number, overview type 0); set by the main window with the job overview.
inline std::function<void(int period, qint32 inter, int type)> showJobOverview;
} // namespace mainwin
