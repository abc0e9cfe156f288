#pragma once

// "Údaje majitele": the own firm's record of the current document language, its
// VAT-payer status and reverse charge. The main window opens it under the lock "AM";
// closing releases it.

#include "settings/modMajitel.h"

#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

class frmMajitel : public platform::forms::Form {
    Q_OBJECT
public:
    frmMajitel();

    // Takes the lock "AM" and, when it is granted, shows the window modally.
    static void ShowWithLock();
    // Shows the window modally without taking the lock (the setup wizard).
    static void ShowModal();

    // The boxes, by the indices of the old design: 0 IČ, 1 DIČ, 37 IČ DPH, 2 name,
    // 3, 4, 31 the address, 22 the register, 7 www, 8 e-mail, 29 telephone, 30 fax;
    // 5, 6, 32, 33 are never shown.
    platform::forms::ControlArray<platform::forms::TextBox> txt;
    platform::forms::ControlArray<platform::forms::Label> lbl;
    platform::forms::CheckBox chkDph;
    platform::forms::CheckBox chkPDP;
    platform::forms::CommandButton cmdSave;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdEnd;

    bool bChanged = false;

    bool SaveOwnFirm(bool bClosing);

    void chkDph_Click();
    void chkPDP_Click();
    void txt_Change(int Index);
    void txt_GotFocus(int Index);
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdEnd_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    bool slovak() const;
    bool german() const;
    void layOutForSlovak();
    void payerState();
    void nonPayerState(bool fillDic);
    modMajitel::OwnFirm fromBoxes() const;

    // The window puts the VAT-payer box back: its rules stay out.
    bool bPuttingBack_ = false;
    // The status as stored: Null while no record decided it.
    platform::Variant storedDph_;
};
