#pragma once

// The one design of the grid editors of printed texts, program texts and item
// templates: every row of the table in a grid with a hidden status column, edited in
// place, rows added and deleted below the grid, and one save. The main window opens
// each under its function lock; closing releases it.

#include "common/gridCellEditor.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "settings/modTextGrids.h"

#include <QString>
#include <memory>

class TextGridWindow : public platform::forms::Form {
public:
    bool IsLoaded() const { return bIsLoaded; }
    int Funkce() const { return nFunkce; }
    void setFunkce(int f) { nFunkce = f; }

    bool bChanged = false;
    bool bIsLoaded = false;
    qint16 nSortColumn = 0;
    bool bSortAscending = false;

    platform::forms::Frame fra{*this, QStringLiteral("fra")};
    platform::forms::FlexGrid flg{fra, QStringLiteral("flg")};
    platform::forms::TextBox txtEdit{fra, QStringLiteral("txtEdit")};
    platform::forms::ComboBox cmbEdit{fra, QStringLiteral("cmbEdit"), -1, platform::forms::vbComboDropdownList};
    platform::forms::CommandButton cmdAdd{fra, QStringLiteral("cmdAdd")};
    platform::forms::CommandButton cmdDel{fra, QStringLiteral("cmdDel")};
    platform::forms::Frame fraButtons{*this, QStringLiteral("fraButtons")};
    platform::forms::CommandButton cmdSave{fraButtons, QStringLiteral("cmdSave")};
    platform::forms::CommandButton cmdOK{fraButtons, QStringLiteral("cmdOK")};
    platform::forms::CommandButton cmdEnd{fraButtons, QStringLiteral("cmdEnd")};

    void Edit(platform::forms::FlexGrid &grid, platform::forms::Control &editor, qint16 KeyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::Control &editor, qint16 KeyCode, int Shift);
    gridcell::GridCellEditor &cellEditor() { return *editor_; }

    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdSave_Click() { SaveChanges(false); }
    void cmdOK_Click();
    void cmdEnd_Click() { Unload(); }
    void flg_MouseDown(int Button, int Shift, double X, double Y);

    void FillGrid();
    void SetupGridColumns();
    void CommitCellEdit();
    bool SaveChanges(bool bClosing);

    // The column of the row status, and after it the hidden mark of a stored row.
    int statusColumn() const { return int(columns_.size()); }
    int storedColumn() const { return int(columns_.size()) + 1; }

protected:
    struct Design {
        modTextGrids::GridKind kind;
        const char *name, *caption, *lockCode, *lockTitle;
        int fixedCols;
        int gridMargin;  // the panel's height less the grid's
        bool restartNote;
        int quickHelp;   // at the first activation, 0 none
    };
    explicit TextGridWindow(const Design &design);
    // Takes the lock and, when it is granted, shows the window modally.
    static void showWithLock(TextGridWindow *window);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    std::vector<modTextGrids::GridRow> gridRows() const;
    Design design_;
    std::vector<modTextGrids::GridColumn> columns_;
    std::unique_ptr<gridcell::GridCellEditor> editor_;
    int nFunkce = 0;
    bool activated_ = false;
};
