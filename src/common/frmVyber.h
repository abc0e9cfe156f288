#pragma once

// The new-condition dialog of the overviews' column menu: an operator and a value
// for the column in filterSortState(), which it sets on "Vybrat".

#include "platform/forms/forms.h"

class frmVyber : public platform::forms::Form {
    Q_OBJECT
public:
    frmVyber();

    // Shows a fresh window modally; returns when it has closed.
    static void Run();

    platform::forms::Frame fra;
    platform::forms::Label lbl;
    platform::forms::ComboBox cmb;
    platform::forms::TextBox txt;
    platform::forms::CommandButton cmd;
    platform::forms::CommandButton cmdEnd;

    void cmd_Click();
    void cmdEnd_Click();
    void txt_KeyPress(int &KeyAscii);

protected:
    void Form_Load() override;
};
