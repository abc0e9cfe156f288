#pragma once

// The editor of all code lists: the kinds on the left, the rows of the chosen kind in
// the grid, edited in place. Every kind is edited in the user's working table
// tmp_cis<suffix>; the database changes only on Save or OK.

#include "common/gridCellEditor.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {
class Recordset;
}

class frmCiselnik : public platform::forms::Form {
public:
    frmCiselnik();
    ~frmCiselnik() override;

    // Takes the function lock "CI" and, when it is granted, shows the editor modally;
    // both openers (the main window's menu and the setup wizard) come this way.
    static void ShowWithLock();

    // Whether the kind druhyuctovani is listed; when not set, while the main window's
    // item "Export do účetnictví" is enabled.
    static std::function<bool()> &accountingExportEnabled();

    // A kind's Czech name to select at load; when set, closing shows no restart note.
    QString cStartCis;
    bool IsLoaded() const { return isLoaded() && !isUnloaded(); }

    // The cell editor of the grid.
    void Edit(platform::forms::FlexGrid &flg, platform::forms::Control &Edt, int KeyAscii);
    void EditKeyCode(platform::forms::FlexGrid &flg, platform::forms::Control &Edt, int KeyCode, int Shift);
    void FillChoiceCombo(int list);
    void CommitCellEdit();

    platform::forms::Label lblKinds;
    platform::forms::Label lblData;
    platform::forms::ListBox com;
    platform::forms::FlexGrid flg;
    platform::forms::TextBox txtedit;
    platform::forms::ComboBox cmbEdit;
    platform::forms::PictureBox picFlag;
    platform::forms::CommandButton cmdAdd;
    platform::forms::CommandButton cmdDel;
    platform::forms::CommandButton cmdImport;
    platform::forms::CommandButton cmdSave;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdEnd;

    void com_Click();
    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdImport_Click();
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdEnd_Click();

    // State the tests look at.
    bool changed() const { return bChanged || bWorkChanged; }
    bool gridChanged() const { return bChanged; }
    bool saved() const { return bSaved; }
    QString shownKind() const;
    int nextTridit() const { return nNextTridit; }
    const QStringList &kindCodes() const { return aKindCodes; }
    gridcell::GridCellEditor &cellEditor() { return editor_; }

    void FillGrid();
    bool WriteGridRows();
    void SaveCodeLists();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    gridcell::CellEditorRules makeRules();
    void SetGridHeader();
    void FillKindList();
    bool refuseCell(int row, int col);
    bool mayOpenCell(int row, int col);
    std::vector<gridcell::CellChoice> choicesOf(int row, int col);

    gridcell::GridCellEditor editor_;
    std::unique_ptr<platform::db::Recordset> oKinds;
    std::unique_ptr<platform::db::Recordset> oRows;
    QStringList aKindCodes;
    QStringList allKinds_;  // every kind of S_CisA in Nazev order, for the renumbering
    bool bChanged = false;
    // Rows of kinds shown earlier were written to the working table and are not saved yet.
    bool bWorkChanged = false;
    bool bSaved = false;
    bool loadFailed_ = false;
    int nKindIndex = 0;
    int nNextTridit = 0;
};
