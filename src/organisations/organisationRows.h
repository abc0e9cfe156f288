#pragma once

// The common frame of the contact-person and bank-account windows: one grid of the
// organisation's rows edited in place, a hidden row-state column ("N", "U", "D"),
// Add, Delete, Save, OK and End. Every change stays in the grid until Save or OK.

#include "common/gridCellEditor.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <functional>
#include <vector>

struct OrganisationRowsColumn {
    QString header;
    int width;
    int maxLength;
};

class OrganisationRowsWindow : public platform::forms::Form {
    Q_OBJECT
public:
    platform::forms::FlexGrid flg;
    platform::forms::TextBox txtedit;
    platform::forms::ComboBox cmbEdit;
    platform::forms::CommandButton cmdAdd;
    platform::forms::CommandButton cmdDel;
    platform::forms::CommandButton cmdSave;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdEnd;

    bool bChanged = false;
    bool IsLoaded() const { return bIsLoaded_; }
    QString cIco() const { return cIco_; }
    quint8 nFunkce() const { return nFunkce_; }

    // The public cell-editor pair.
    void Edit(platform::forms::FlexGrid &grid, platform::forms::Control &Edt, int KeyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::Control &Edt, int KeyCode, int Shift);
    gridcell::GridCellEditor &cellEditor() { return editor_; }

    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdEnd_Click();

    // The grid's kept data rows (not deleted), each as its cells without the state.
    std::vector<QStringList> keptRows() const;

protected:
    // `settings` adjusts the cell editor's rules of a window that edits differently.
    OrganisationRowsWindow(const QString &name, const QString &caption, std::vector<OrganisationRowsColumn> columns,
                           std::function<void(gridcell::CellEditorRules &)> settings = {});
    void setKey(const QString &ico, quint8 funkce)
    {
        cIco_ = ico;
        nFunkce_ = funkce;
    }

    // The rows as stored, each as its cells.
    virtual std::vector<QStringList> readRows() = 0;
    virtual bool writeRows(const std::vector<QStringList> &rows) = 0;
    virtual QString rowName(int row) const = 0;
    virtual std::vector<gridcell::CellChoice> choicesFor(int col) { Q_UNUSED(col); return {}; }
    virtual QString convertText(int row, int col, const QString &text)
    {
        Q_UNUSED(row);
        Q_UNUSED(col);
        return text;
    }
    virtual QString titleNew() const = 0;
    virtual QString titleView() const = 0;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

    bool Save(bool bClosing);
    int stateCol() const { return int(columns_.size()); }

private:
    gridcell::CellEditorRules makeRules(const std::function<void(gridcell::CellEditorRules &)> &settings);
    void FillGrid();
    void SetupColumns();

    std::vector<OrganisationRowsColumn> columns_;
    gridcell::GridCellEditor editor_;
    QString cIco_;
    quint8 nFunkce_ = 0;
    bool bIsLoaded_ = false;
};
