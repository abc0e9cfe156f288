#pragma once

// The set-up wizard as a new firm walks it: past the erase of data, the own firm filled
// in and saved, the settings step (the window as the test's own script leaves it),
// past the code lists, finished.

#include "event_loop.h"

#include "app/frmMain.h"
#include "app/frmPruvodce.h"
#include "platform/forms/modaldriver.h"
#include "settings/frmMajitel.h"

namespace apptest {

// The main window shows the wizard by its own timer half a second after its load; a
// loaded machine may have run it already while the start turned the event loop. Waited
// for rather than fired, so it runs once either way; false when it never ran.
inline bool waitForTheWizard(frmMain &w)
{
    return testsupport::TurnEventLoopWhile([&] { return w.tmrPruvodce().Enabled(); });
}

inline void walkTheWizard(platform::forms::ModalScript &script)
{
    script.on<frmPruvodce>([](frmPruvodce &p) {
        p.cmdSkip_Click();
        p.cmdNext_Click();
        p.cmdNext_Click();
        p.cmdSkip_Click();
        p.cmdFinish_Click();
    });
    script.on<frmMajitel>([](frmMajitel &f) {
        f.txt(0).setText(QStringLiteral("12345678"));
        f.txt(2).setText(QStringLiteral("Nová firma s.r.o."));
        f.cmdOK_Click();
    });
}

} // namespace apptest
