#pragma once

// "Předdefinované cesty": the routes the log book offers for a new trip, edited in
// one grid and saved as a whole. The main window opens it modally under the lock
// "DC"; closing releases it.

#include "common/gridCellEditor.h"

#include "platform/db/dao.h"
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <functional>
#include <memory>

class frmDefiniceCest : public platform::forms::Form {
    Q_OBJECT
public:
    frmDefiniceCest();
    ~frmDefiniceCest() override;

    // The menu command: the lock "DC", then the window.
    static void ShowWithLock();

    bool IsLoaded() const { return bIsLoaded; }

    bool bIsLoaded = false;
    std::unique_ptr<platform::db::Recordset> oRoutes;
    bool bChanged = false;
    bool bEnterMovesRight = false;
    bool bSaveOk = false;
    bool bCellChanged = false;

    platform::forms::Frame fraTab;
    platform::forms::FlexGrid flg;
    platform::forms::CommandButton cmdAdd, cmdIns, cmdDel;
    platform::forms::TextBox txtEdit;
    platform::forms::ComboBox cmbEdit;
    platform::forms::ComboBox cmbText;
    platform::forms::CommandButton cmdCis;
    platform::forms::Frame fraCmd;
    platform::forms::CommandButton cmdSave, cmdOK, cmdEnd;

    void FillPickList(int kind);
    void Edit(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int keyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int keyCode, int shift);
    void CommitCellEdit();

    void SaveRoutes();
    void FillRouteGrid();
    void SetupRouteGrid();
    void RemoveCurrentRow();

    void cmdAdd_Click();
    void cmdIns_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void cmdSave_Click();
    void cmdEnd_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    std::vector<gridcell::CellChoice> pickList(int kind) const;
    void beep() const;
    void showNewRow(int row);

    std::unique_ptr<gridcell::GridCellEditor> editor_;
    bool resizing_ = false;
};
