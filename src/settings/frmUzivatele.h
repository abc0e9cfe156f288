#pragma once

// "Aktualizace uživatelů a přístupů": the users who may log in, the function and
// series rights denied to the current one, and the stations logged in to the data
// file. The main window opens it under the lock "AU"; closing releases it.

#include "common/gridCellEditor.h"
#include "settings/modUzivatele.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/menu.h"

#include <memory>
#include <vector>

namespace platform::db {
class Recordset;
}

class frmUzivatele : public platform::forms::Form {
    Q_OBJECT
public:
    frmUzivatele();
    ~frmUzivatele() override;

    // Takes the lock "AU" and, when it is granted, shows the window modally.
    static void ShowWithLock();

    // The users grid's columns.
    enum Column { colLogin = 0, colHeslo, colJmeno, colStoredLogin, colMark, colCount };
    // What the password column shows for a stored password or a new one.
    static QString passwordMask();

    bool IsLoaded() const { return bIsLoaded; }

    // The cell editor's entry points.
    void Edit(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int KeyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int KeyCode, int Shift);
    void CommitCellEdit();
    gridcell::GridCellEditor &cellEditor() { return editor_; }

    void FillGrids();
    void SetupGrids();
    void LoadUserRights();
    // Writes users and switched rights; true when they were written.
    bool SaveChanges(bool bClosing);

    // The in-memory part of the users grid's row.
    const modUzivatele::UserRow userRow(int row) const;

    platform::forms::Frame fraUsers;
    platform::forms::FlexGrid flg;
    platform::forms::TextBox txtedit;
    platform::forms::ComboBox cmbEdit;  // never shown: every column is edited as text
    platform::forms::CommandButton cmdAdd;
    platform::forms::CommandButton cmdDel;
    platform::forms::Frame fraF;
    platform::forms::FlexGrid flgF;
    platform::forms::Frame fraR;
    platform::forms::FlexGrid flgR;
    platform::forms::Frame fraActive;
    platform::forms::FlexGrid flgActive;
    platform::forms::CommandButton cmdZrusStanici;
    platform::forms::CommandButton cmdRef;
    platform::forms::CommandButton cmdSave;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdEnd;
    platform::forms::MenuItem mnuUsers;
    platform::forms::MenuItem mnuDelActive;

    bool bUsersChanged = false;
    bool bFunctionRightsChanged = false;
    bool bSeriesRightsChanged = false;
    int nUserRow = -1;
    int nStationRow = -1;
    int nSortColumn = -1;
    bool bSortAscending = false;
    bool bIsLoaded = false;

    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdEnd_Click();
    void cmdRef_Click();
    void cmdZrusStanici_Click();
    void mnuDelActive_Click();
    void flg_RowColChange();
    void flg_KeyDown(int &KeyCode, int Shift);
    void flg_MouseDown(int Button, int Shift, double X, double Y);
    // A double click, Space or Enter on a rights pane: switches the right of its row.
    void SwitchFunctionRight();
    void SwitchSeriesRight();
    void flgActive_MouseDown(int Button, int Shift, double X, double Y);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    gridcell::CellEditorRules makeRules();
    void openReaders();
    void fillStations();
    void fillUsers();
    void fillPane(platform::forms::FlexGrid &pane, const std::vector<modUzivatele::RightRow> &rows, bool withCode);
    void clearPanes();
    void renewCaptions();
    void switchRight(platform::forms::FlexGrid &pane, int markCol, bool &changed);
    std::vector<modUzivatele::RightChange> paneChanges(const platform::forms::FlexGrid &pane, int codeCol, int markCol) const;
    void markPaneInStep(platform::forms::FlexGrid &pane, int markCol);
    bool isUserRow(int row) const;
    // The login whose denials the panes show for a row: the stored one while it is stored.
    QString rightsLoginOf(int row) const;

    gridcell::GridCellEditor editor_;
    std::unique_ptr<platform::db::Recordset> oStations;
    std::unique_ptr<platform::db::Recordset> oUsers;
    // Per users-grid row: the stored password value and a new one typed here.
    std::vector<QString> storedPasswords_;
    std::vector<QString> newPasswords_;
    bool inRowChange_ = false;
};
