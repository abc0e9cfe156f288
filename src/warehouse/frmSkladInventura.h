#pragma once

// "Inventura skladu": every stock item with its book quantity and a counted quantity
// typed in its grid; nothing is written while counting. "Dokončit inventuru" closes
// the stock period and books the differences (modStockLedger::postStocktaking), prints
// the report and closes. The window holds the function lock "SI", which the main
// window's menu took for it, and its closing empties M_Inventura and releases the lock.

#include "common/gridCellEditor.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <QPointer>
#include <map>

class frmSkladInventura : public platform::forms::Form, public platform::forms::LoadedWindow {
    Q_OBJECT
public:
    enum Column { colCode = 0, colName, colCounted, colBook, colDifference, colMark, colAverage, colPrice, colCount };

    frmSkladInventura();
    ~frmSkladInventura() override;

    // The station's stocktaking window, created on first use.
    static frmSkladInventura &instance();
    static frmSkladInventura *existing();

    bool IsLoaded() const override { return bIsLoaded; }

    void Edit(platform::forms::FlexGrid &grid, platform::forms::TextBox &Edt, int KeyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::TextBox &Edt, int KeyCode, int Shift);
    void CommitEdit();
    void FillGrid();
    void SetupColumns();

    void cmdSave_Click();
    void cmdEnd_Click();
    void flg_MouseDown(int Button, int Shift, double X, double Y);
    // A click on the header of a column: ordered by it, ascending, the next click descending.
    void HeaderClick(int col);
    void flg_KeyDown(int &KeyCode, int Shift);

    platform::forms::Label Label1;
    platform::forms::TextBox txt;
    platform::forms::FlexGrid flg;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdSave;
    platform::forms::CommandButton cmdEnd;
    platform::forms::TextBox txtedit;
    platform::forms::ComboBox cmbEdit;  // never shown: the grid has no list column

    bool bIsLoaded = false;
    bool bChanged = false;
    qint16 nSortCol = 0;
    bool bSortAsc = false;

    // Per item code: the book quantity and purchase price as read, and the count as typed.
    struct Item {
        double book = 0;
        double price = 0;
        std::optional<double> counted;
    };
    std::map<QString, Item> items;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    gridcell::CellEditorRules makeRules();
    std::optional<QString> commitCount(int row, const QString &text);
    void sortBy(int col, bool ascending);
    void printReport();

    gridcell::GridCellEditor editor_;
};
