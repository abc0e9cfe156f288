#pragma once

// A program folder with a data file of the full schema, one station registered on it
// and its state in the globals: enough to create the main window.

#include "app_fixture.h"

#include "app/frmMain.h"
#include "platform/forms/modaldriver.h"

#include <QStringList>
#include <memory>

namespace mainwintest {

class MainWindowTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window (its load runs).
    frmMain &open(const QString &title = QStringLiteral("Tarvolin"));
    void close();
    // The station starts again on the data file the program delivers instead.
    void useDeliveredDataFile();
    // The function locks of the code held on the data file.
    long locks(const char *code);
    // The menu item is enabled and opens the window (of the class, closed at once)
    // under the function lock of the code, which its closing releases.
    void expectOpensUnderLock(frmMain &w, platform::forms::ModalScript &script, const char *menu, const char *window,
                              const char *code);
    void exec(const QString &sql);
    QString cell(const QString &sql);

    testsupport::ScriptedServices services;
    QString file;
    std::unique_ptr<apptest::Station> station;
    std::unique_ptr<frmMain> window;
    QStringList savedUnbuilt;
    QString savedInstallKey;
    QString savedProgramFolderKey;
};

} // namespace mainwintest
