#pragma once

// The sort dialog of the overviews' column menu: the visible, sortable columns of
// an overview, numbered in the order they are ticked; OK leaves the ORDER BY list in
// filterSortState().gSortColumns and the chosen columns in gSortList.

#include "platform/forms/forms.h"

namespace platform::forms {
class OverviewWindow;
}

class frmSort : public platform::forms::Form {
    Q_OBJECT
public:
    frmSort();

    // Fills the list from the overview, pre-ticks the last chosen columns and shows
    // the dialog modally in a fresh window; returns when it has closed.
    static void Nastav(platform::forms::OverviewWindow &form);

    platform::forms::Frame fra;
    platform::forms::ControlArray<platform::forms::Label> lbl;
    platform::forms::ControlArray<platform::forms::CheckBox> chk;
    platform::forms::CommandButton cmdClear;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdKonec;

    // Number of ticked boxes.
    int counter() const { return counter_; }
    // Rows in the list.
    int rowCount() const { return rows_; }

    void chk_Click(int Index);
    void cmdClear_Click();
    void cmdOK_Click();
    void cmdKonec_Click();

protected:
    void Form_Load() override;

private:
    void fill(platform::forms::OverviewWindow &form);
    int counter_ = 0;
    int rows_ = 0;
};
