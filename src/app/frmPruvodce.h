#pragma once

// "Průvodce nastavením systému": five steps of the first setting-up, each opening a
// window of the program modally and moving on when it closes. It opens at every
// start until it is finished (the per-user setting Wizard "1").

#include "platform/forms/commoncontrols.h"
#include "platform/forms/forms.h"

#include <functional>

class frmPruvodce : public platform::forms::Form {
    Q_OBJECT
public:
    frmPruvodce();

    // The step windows built elsewhere (own firm, settings, code lists), shown
    // modally. A step whose window is not part of the program yet, or is in the main
    // window's list of unbuilt items, cannot be started; it can be skipped.
    struct Steps {
        std::function<void()> showOwnFirm;    // frmMajitel
        std::function<void()> showSettings;   // frmNastav
        std::function<void()> showCodeLists;  // frmCiselnik
    };
    static Steps &steps();

    quint8 stepIndex = 0;

    platform::forms::Label lbl0, lbl1, lbl2, lbl3, lbl4;
    platform::forms::Line line;
    platform::forms::CommandButton cmdStorno, cmdBack, cmdNext, cmdSkip, cmdFinish;

    platform::forms::Label &lbl(int i);
    // Whether "Spustit" can open the current step's window: the window is there and its
    // right is allowed (`tell`: a denied right is told, as at the click).
    bool stepAvailable(bool tell = false) const;

    void highlight();
    void cmdNext_Click();
    void cmdSkip_Click();
    void cmdBack_Click();
    void cmdFinish_Click();
    void cmdStorno_Click();

protected:
    void Form_Load() override;
};

namespace modMain {
// The main window's wizard timer: shows the wizard modally.
void ShowSetupWizard();
} // namespace modMain
