#pragma once

// The condition dialogs of the overviews' column menu, one picker: an operator and a
// value for the column in filterSortState(), which it sets on "Vybrat". frmVyber asks
// for a new condition; frmVyberDalsi (frmVyberDalsi.h) refines the selection in force.

#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

class ConditionPicker : public platform::forms::Form {
    Q_OBJECT
public:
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
    // Where the window places its condition (twips): the frame's top and height, the
    // column label's height, the buttons' top and the window's height.
    struct Placement { int frameTop, frameHeight, labelHeight, buttonsTop, height; };
    ConditionPicker(const QString &name, const QString &caption, const Placement &at);
    // The window shown modally, fresh; returns when it has closed.
    static void runModal(ConditionPicker *picker);
    // The column and an empty condition, the first operator.
    void showCondition();
    // What the window sets besides the operator and the value.
    virtual void takeAnswer(platform::forms::FilterSortState &) {}
};

class frmVyber : public ConditionPicker {
    Q_OBJECT
public:
    frmVyber();

    // Shows a fresh window modally; returns when it has closed.
    static void Run();

protected:
    void Form_Load() override;
};
