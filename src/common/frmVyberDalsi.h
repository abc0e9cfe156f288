#pragma once

// The refinement dialog of the overviews' column menu: the selection in force, a
// join ("A zároveň" / "Nebo"), an operator and a value, set into filterSortState()
// on "Vybrat".

#include "frmVyber.h"

class frmVyberDalsi : public ConditionPicker {
    Q_OBJECT
public:
    frmVyberDalsi();

    // Shows a fresh window modally; returns when it has closed.
    static void Run();

    platform::forms::Frame fraOld;
    platform::forms::Label lblOld;
    platform::forms::Label lblZmena;
    platform::forms::ComboBox cmbZmena;

protected:
    void Form_Load() override;
    void takeAnswer(platform::forms::FilterSortState &s) override;
};
