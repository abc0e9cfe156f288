// The item grid's part of the frame both editors are: the lines' and the totals'
// arithmetic, the summary line under the grid, and the grid's and the in-cell
// editor's events, each handed to the item grid. The editors differ only by the
// summary's caption and by when the totals rewrite it.

#include "documentEditor.h"

#include "common/modMain_state.h"
#include "rules/documentRecord.h"

#include "platform/forms/controls.h"

using namespace platform::forms;
using namespace invoiceCalc;

namespace documentEditor {

void Editor::bindItemGridEvents()
{
    FORMS_ON(flg, RowColChange);
    FORMS_ON(flg, KeyPress);
    FORMS_ON(flg, DblClick);
    FORMS_ON(flg, GotFocus);
    FORMS_ON(flg, LeaveCell);
    FORMS_ON(flg, Scroll);
    FORMS_ON(flg, MouseUp);
    FORMS_ON(flg, MouseMove);
    FORMS_ON(txtEdit, KeyPress);
    FORMS_ON(txtEditMulti, KeyPress);
    FORMS_ON(txtEdit, KeyDown);
    FORMS_ON(txtEditMulti, KeyDown);
    FORMS_ON(cmbList, KeyDown);
    FORMS_ON(cmbEdit, KeyDown);
    FORMS_ON(cmdCis, MouseDown);
    FORMS_ON(optBD, Click);
    FORMS_ON(optVD, Click);
    FORMS_ON(chkSleva, Click);
    FORMS_ON(chkRozbalTexty, Click);
    grid_.bind();
}

itemGrid::Rules Editor::frameGridRules()
{
    itemGrid::Rules r;
    r.caption = [this] { return Caption(); };
    r.viewOnly = [this] { return viewMode(); };
    r.recalcLine = [this](int row) { RecalcLine(row); };
    r.changed = [this] { bChanged = true; };
    r.advanceColumn = &bAdvanceColumn;
    r.commitOnLostFocus = &bCommitOnLostFocus;
    r.priceListWithVat = &bPriceListWithVat;
    return r;
}

// ---- arithmetic ------------------------------------------------------------------------------

void Editor::RecalcLine(int row)
{
    if (!grid_.RecalcLine(row))
        return;
    flg_RowColChange();
    RecalcTotals();
}

void Editor::RecalcTotals()
{
    const Totals t = grid_.SumTotals(txtKurz.Text());
    txtCelkemDan.setText(t.vat);
    txtCelkemZD.setText(t.base);
    txtCelkem.setText(t.total);
    txtKc.setText(t.domestic);
    txtKcZD.setText(t.domesticBase);
    txtKcDan.setText(t.domesticVat);
    if (totalsRewriteSummary(t))
        writeSummaryLine();
}

void Editor::writeSummaryLine()
{
    Totals t;
    t.total = txtCelkem.Text();
    t.domestic = txtKc.Text();
    lblCelkemZaDoklad.setCaption(
        SummaryLine(summaryCaption(), t, txtKurz.Text(), lblMena(0).Caption(), lblKcMena(0).Caption()));
}

void Editor::domesticTotalsAtRate()
{
    Totals t;
    t.total = txtCelkem.Text();
    t.base = txtCelkemZD.Text();
    t.vat = txtCelkemDan.Text();
    DomesticTotals(t, txtKurz.Text());
    txtKc.setText(t.domestic);
    txtKcZD.setText(t.domesticBase);
    txtKcDan.setText(t.domesticVat);
    writeSummaryLine();
}

void Editor::flg_RowColChange() { grid_.ShowCurrentLine(); }

// ---- the switches around the grid ---------------------------------------------------------------

void Editor::priceModeClicked(OptionButton &other)
{
    if (grid_.PriceEntryClicked(other, bIgnoreClicks, [this] { SetupGridColumns(); }))
        bChanged = true;
}

void Editor::optBD_Click() { priceModeClicked(optVD); }
void Editor::optVD_Click() { priceModeClicked(optBD); }

void Editor::chkSleva_Click()
{
    const bool withVat = cmbDPH.ListIndex() == documentRecord::WithVat;
    grid_.DiscountsClicked({txtSleva, lblMenaSleva, lblCp, withVat, [this] { txtSleva_LostFocus(); }}, bIgnoreClicks,
                           [this] { SetupGridColumns(); });
}

void Editor::chkRozbalTexty_Click() { grid_.ExpandRows(chkRozbalTexty.Value() == vbChecked); }

// ---- the in-cell editor ------------------------------------------------------------------------

void Editor::flg_KeyPress(int &KeyAscii)
{
    if (KeyAscii == vbKeyEscape)
        return;
    grid_.StartEdit(KeyAscii, false);
}

void Editor::flg_DblClick()
{
    grid_.StartEdit(vbKeySpace, true);
    DoEvents();
}

void Editor::Edit(FlexGrid &grid, Control &editor, int keyAscii)
{
    Q_UNUSED(grid);
    grid_.editor().Edit(editor, keyAscii);
}

void Editor::EditKeyCode(FlexGrid &grid, Control &editor, int keyCode, int shift, bool multiLine)
{
    Q_UNUSED(grid);
    Q_UNUSED(multiLine);  // the editor knows its multi-line box
    grid_.editor().EditKeyCode(editor, keyCode, shift);
}

void Editor::FillCellList(int kind) { grid_.FillCellList(kind); }

void Editor::CommitCellEdit() { grid_.CommitCellEdit(); }

void Editor::txtEdit_KeyPress(int &KeyAscii)
{
    if (KeyAscii == vbKeyReturn)
        KeyAscii = 0;
}
void Editor::txtEditMulti_KeyPress(int &KeyAscii) { txtEdit_KeyPress(KeyAscii); }
void Editor::txtEdit_KeyDown(int &KeyCode, int Shift) { EditKeyCode(flg, txtEdit, KeyCode, Shift, false); }
void Editor::txtEditMulti_KeyDown(int &KeyCode, int Shift) { EditKeyCode(flg, txtEditMulti, KeyCode, Shift, true); }
void Editor::cmbList_KeyDown(int &KeyCode, int Shift) { EditKeyCode(flg, cmbList, KeyCode, Shift, false); }
void Editor::cmbEdit_KeyDown(int &KeyCode, int Shift) { EditKeyCode(flg, cmbEdit, KeyCode, Shift, false); }

void Editor::flg_LeaveCell() { grid_.CommitCellEdit(); }

void Editor::flg_GotFocus()
{
    grid_.GridGotFocus({fraPosuvnik, fraHlava, fraPM(itemGroup_ + 1), fraSkupina(itemGroup_), vsc});
}

// An open editor's value is committed as any commit does, also when the grid scrolls.
void Editor::flg_Scroll() { grid_.CommitCellEdit(); }

void Editor::flg_MouseUp(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    grid_.CollapseSelection();
}

// Over the grid the wheel scrolls the grid, not the document.
void Editor::flg_MouseMove(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    modMain::gWheelScrollsForm = false;
}

// The picker button beside the code and text cells: price-list items (on a price-list
// document) and item templates, at the price of the editor's side and the chosen level.
void Editor::cmdCis_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    grid_.PickIntoRow();
}

} // namespace documentEditor
