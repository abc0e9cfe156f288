// The invoice grid's rules for the shared in-cell editor: which key or click opens
// which editor over the current cell, where it sits, and the commit that normalises
// the value, looks an item code up in the price list and recomputes the line.

#include "frmFakturyAktVyf.h"

#include "rules/modVat.h"
#include "lookup/frmPopis.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "lookup/frmZobrazCis.h"

#include "platform/core/services.h"

#include <QCursor>
#include <QPointer>
#include <algorithm>

using namespace platform::forms;
using platform::Variant;
using namespace invoiceRecord;
using namespace invoiceCalc;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

} // namespace

void frmFakturyAktVyf::bindCellEditorEvents()
{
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
    grid_.bind();
}

itemGrid::Rules frmFakturyAktVyf::gridRules()
{
    itemGrid::Rules r;
    r.settings = [this] { return lineSettings(); };
    r.caption = [this] { return Caption(); };
    r.viewOnly = [this] { return viewMode(); };
    r.priceListDocument = [this] { return typeKind(txtTypFa.Text()) == TypeKind::PriceList; };
    r.services = [this] { return typeKind(txtTypFa.Text()) == TypeKind::Services; };
    r.vatRefusal = [this]() -> std::optional<QString> {
        const quint8 mode = Funkce();
        if ((mode == Mode::New || mode == Mode::Update || mode == Mode::TemplateUpdate) && !modMain::gVatPayer)
            return tx("DPH nelze zapsat pokud je nastaveno 'Neplátce DPH'");
        return std::nullopt;
    };
    r.vatDate = [this] { return txtDVystaveni.Text(); };
    r.typedPriceFormat = [this] {
        return txtTypFa.Text() == tx(kTypeServices) ? QStringLiteral("0.00") : cPriceFormat;
    };
    r.pickedPriceFormat = [this] { return cPriceFormat; };
    r.buttonPicker = [this] {
        return int(Smer() == QLatin1String("V") ? PickerKind::InvoiceItemSalePrices : PickerKind::InvoiceItemPurchasePrice);
    };
    r.pickTakesSalePrice = [this] { return Smer() == QLatin1String("V"); };
    r.recalcLine = [this](int row) { RecalcLine(row); };
    r.changed = [this] { bChanged = true; };
    r.beep = [] {
        if (beepHook())
            beepHook()();
        else
            modMain::SoundBeep(400, 150);
    };
    r.advanceColumn = &bAdvanceColumn;
    r.commitOnLostFocus = &bCommitOnLostFocus;
    r.priceListWithVat = &bPriceListWithVat;
    return r;
}

// ---- opening --------------------------------------------------------------------------------------

void frmFakturyAktVyf::flg_KeyPress(int &KeyAscii)
{
    if (KeyAscii == vbKeyEscape)
        return;
    grid_.StartEdit(KeyAscii, false);
}

void frmFakturyAktVyf::flg_DblClick()
{
    grid_.StartEdit(vbKeySpace, true);
    DoEvents();
}

void frmFakturyAktVyf::Edit(FlexGrid &grid, Control &editor, int keyAscii)
{
    Q_UNUSED(grid);
    grid_.editor().Edit(editor, keyAscii);
}

void frmFakturyAktVyf::FillCellList(int kind) { grid_.FillCellList(kind); }

// ---- keys inside --------------------------------------------------------------------------------

void frmFakturyAktVyf::txtEdit_KeyPress(int &KeyAscii)
{
    if (KeyAscii == vbKeyReturn)
        KeyAscii = 0;
}
void frmFakturyAktVyf::txtEditMulti_KeyPress(int &KeyAscii) { txtEdit_KeyPress(KeyAscii); }
void frmFakturyAktVyf::txtEdit_KeyDown(int &KeyCode, int Shift) { EditKeyCode(flg, txtEdit, KeyCode, Shift, false); }
void frmFakturyAktVyf::txtEditMulti_KeyDown(int &KeyCode, int Shift)
{
    EditKeyCode(flg, txtEditMulti, KeyCode, Shift, true);
}
void frmFakturyAktVyf::cmbList_KeyDown(int &KeyCode, int Shift) { EditKeyCode(flg, cmbList, KeyCode, Shift, false); }
void frmFakturyAktVyf::cmbEdit_KeyDown(int &KeyCode, int Shift) { EditKeyCode(flg, cmbEdit, KeyCode, Shift, false); }

void frmFakturyAktVyf::EditKeyCode(FlexGrid &grid, Control &editor, int keyCode, int shift, bool multiLine)
{
    Q_UNUSED(grid);
    Q_UNUSED(multiLine);  // the editor knows its multi-line box
    grid_.editor().EditKeyCode(editor, keyCode, shift);
}

// ---- closing ------------------------------------------------------------------------------------

void frmFakturyAktVyf::editor_LostFocus() { grid_.EditorLostFocus(); }

void frmFakturyAktVyf::flg_LeaveCell() { grid_.CommitCellEdit(); }

void frmFakturyAktVyf::flg_GotFocus() { grid_.GridGotFocus({fraPosuvnik, fraHlava, fraPM(6), fraSkupina(5), vsc}); }

// An open editor's value is committed as any commit does, also when the grid scrolls.
void frmFakturyAktVyf::flg_Scroll() { grid_.CommitCellEdit(); }

void frmFakturyAktVyf::flg_MouseUp(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    grid_.CollapseSelection();
}

void frmFakturyAktVyf::flg_MouseMove(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    modMain::gWheelScrollsForm = false;
}

void frmFakturyAktVyf::CommitCellEdit() { grid_.CommitCellEdit(); }

// The picker button beside the code and text cells: price-list items (on a price-list
// invoice) and item templates, at the price of the direction and the chosen level.
void frmFakturyAktVyf::cmdCis_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    grid_.PickIntoRow();
}
