#pragma once

// "Kurzovní lístek": the exchange rates of F_Kurzy in a grid, edited in place; rows
// are added, changed and deleted in the grid and written on Save or OK. The main
// window opens it under the lock "KL"; closing releases it.

#include "common/gridCellEditor.h"
#include "settings/modKurzovniListek.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <memory>

namespace platform::db {
class Recordset;
}

class frmKurzovniListek : public platform::forms::Form {
    Q_OBJECT
public:
    frmKurzovniListek();
    ~frmKurzovniListek() override;

    // Takes the lock "KL" and, when it is granted, shows the window modally.
    static void ShowWithLock();

    bool IsLoaded() const { return bIsLoaded; }
    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 v) { nFunkce_ = v; }

    // The cell editor's entry points.
    void Edit(platform::forms::FlexGrid &grid, platform::forms::Control &Edt, int KeyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::Control &Edt, int KeyCode, int Shift);
    void CommitCellEdit();
    gridcell::GridCellEditor &cellEditor() { return editor_; }

    void FillGrid();
    void SetupGrid();
    // Writes the grid; true when it was written. Closing, the grid is not reloaded.
    bool SaveChanges(bool bClosing);

    platform::forms::Frame fraTab;
    platform::forms::FlexGrid flg;
    platform::forms::TextBox txtedit;
    platform::forms::ComboBox cmbEdit;  // never shown: the grid has no list column
    platform::forms::CommandButton cmdAdd;
    platform::forms::CommandButton cmdDel;
    platform::forms::Frame fraCmd;
    platform::forms::CommandButton cmdSave;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdEnd;

    std::unique_ptr<platform::db::Recordset> oRates;
    bool bChanged = false;
    qint16 nSortColumn = -1;
    bool bSortAscending = false;
    bool bIsLoaded = false;

    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdEnd_Click();
    void flg_MouseDown(int Button, int Shift, double X, double Y);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    gridcell::CellEditorRules makeRules();
    void openRates();
    std::vector<modKurzovniListek::RateRow> gridRows() const;

    gridcell::GridCellEditor editor_;
    quint8 nFunkce_ = 0;
    bool resizing_ = false;
};
