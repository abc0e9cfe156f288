#pragma once

// The refinement dialog of the overviews' column menu: the selection in force, a
// join ("A zároveň" / "Nebo"), an operator and a value, set into filterSortState()
// on "Vybrat".

#include "platform/forms/forms.h"

class frmVyberDalsi : public platform::forms::Form {
    Q_OBJECT
public:
    frmVyberDalsi();

    // Shows a fresh window modally; returns when it has closed.
    static void Run();

    platform::forms::Frame fraOld;
    platform::forms::Label lblOld;
    platform::forms::Label lblZmena;
    platform::forms::ComboBox cmbZmena;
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
