// The invoice grid's rules for the shared in-cell editor: which key or click opens
// which editor over the current cell, where it sits, and the commit that normalises
// the value, looks an item code up in the price list and recomputes the line.

#include "frmFakturyAktVyf.h"

#include "app/modVat.h"
#include "common/frmPopis.h"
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

void beep(const std::function<void()> &hook)
{
    if (hook)
        hook();
    else
        modMain::SoundBeep(400, 150);
}

// The typing limit of the single-line editor by column.
int columnLimit(int col)
{
    switch (col) {
    case 0: return 20;
    case 1: return 200;
    case 3: return 3;
    case 6: return 5;
    case 8: return 2;
    default: return 12;
    }
}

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
    for (Control *c : {static_cast<Control *>(&txtEdit), static_cast<Control *>(&txtEditMulti),
                       static_cast<Control *>(&cmbList), static_cast<Control *>(&cmbEdit)})
        c->LostFocus = [this] { editor_LostFocus(); };
    cmdCis.setCaption(QStringLiteral("..."));
    cellEditor_.setMultiLine(txtEditMulti);
    cellEditor_.setButton(cmdCis);
}

gridcell::CellEditorRules frmFakturyAktVyf::cellEditorRules()
{
    gridcell::CellEditorRules r;
    r.maxLength = columnLimit;
    r.mayOpen = [this](int, int col) {
        if (col != ColKod)
            return true;
        if (optBD.Value() && bPriceListWithVat) {
            platform::messages().msgBox(tx("Ceník obsahuje ceny včetně DPH. Nelze zapsat cenu bez daně."),
                                        platform::vbExclamation | platform::vbOKOnly, Caption());
            return false;
        }
        if (optVD.Value() && !bPriceListWithVat) {
            platform::messages().msgBox(tx("Ceník obsahuje ceny bez DPH. Nelze zapsat cenu včetně daně."),
                                        platform::vbExclamation | platform::vbOKOnly, Caption());
            return false;
        }
        return true;
    };
    r.button = [](int, int col) { return col == ColKod || col == ColPopis; };
    r.place = [this](Control &editor, double L, double T, double W, double Hc, bool withButton) {
        const bool expanded = chkRozbalTexty.Value() == vbChecked;
        if (&editor == &cmbList) {
            cmbList.Move(L - 20, expanded ? T + Hc / 2 - 150 : T - 30, W + 20, cmbList.Height());
            return;
        }
        const double width = withButton ? W - 295 : W - 40;
        if (!expanded)
            editor.Move(L + 40, T + 30, width, Hc - 30);
        else if (withButton)
            editor.Move(L + 40, T + 45, width, Hc - 40);
        else
            editor.Move(L + 40, T + Hc / 2 - 90, width, 240);
    };
    r.commit = [this](int row, int col, const QString &text) { return commitCellText(row, col, text); };
    r.committed = [this](int row, int col) {
        if ((col == ColKod || col == ColPopis) && chkRozbalTexty.Value() == vbChecked)
            flg.setRowHeight(row, measuredRowHeight(row));
        if (col <= ColKc && col != ColMJ)
            RecalcLine(row);
    };
    // The first Enter after a refused code stays in its cell.
    r.enterMoves = [this] {
        if (bAdvanceColumn)
            return true;
        bAdvanceColumn = true;
        return false;
    };
    r.skipHidden = true;
    r.nextRowColumn = [this] { return typeKind(txtTypFa.Text()) == TypeKind::PriceList ? ColKod : ColPopis; };
    r.changed = [this] { bChanged = true; };
    return r;
}

bool frmFakturyAktVyf::cellEditorOpen() const { return cellEditor_.isEditing() || cmbEdit.Visible(); }

void frmFakturyAktVyf::hideCellEditors()
{
    cellEditor_.hide();
    cmbEdit.setVisible(false);
}

// ---- opening --------------------------------------------------------------------------------------

void frmFakturyAktVyf::flg_KeyPress(int &KeyAscii)
{
    if (KeyAscii == vbKeyEscape)
        return;
    startCellEdit(KeyAscii, false);
}

void frmFakturyAktVyf::flg_DblClick()
{
    startCellEdit(vbKeySpace, true);
    DoEvents();
}

void frmFakturyAktVyf::startCellEdit(int keyAscii, bool doubleClick)
{
    const int row = flg.Row();
    const int col = flg.Col();
    if (row < 1 || row >= flg.Rows() || flg.RowHeight(row) == 0)
        return;
    const quint8 mode = Funkce();
    if (col == ColDph && (mode == Mode::New || mode == Mode::Update || mode == Mode::TemplateUpdate) &&
        !modMain::gVatPayer) {
        beep(beepHook());
        platform::messages().msgBox(tx("DPH nelze zapsat pokud je nastaveno 'Neplátce DPH'"),
                                    platform::vbInformation | platform::vbOKOnly, Caption());
        return;
    }
    if (!flg.TextMatrix(row, ColTyp).trimmed().isEmpty()) {
        if (col == ColPopis)
            editTextLine(row, keyAscii, doubleClick);
        else
            beep(beepHook());
        return;
    }
    if ((col == ColCenaSleva && chkSleva.Value() == vbChecked) || (col == ColCena && optVD.Value()) || viewMode()) {
        beep(beepHook());
        return;
    }
    Control *editor = &txtEdit;
    if (col == ColMJ) {
        FillCellList(1);
        editor = &cmbList;
    } else if (col == ColDph) {
        FillCellList(2);
        editor = &cmbList;
    } else if (col <= ColPopis && chkRozbalTexty.Value() == vbChecked) {
        editor = &txtEditMulti;
    }
    Edit(flg, *editor, keyAscii);
}

void frmFakturyAktVyf::editTextLine(int row, int keyAscii, bool doubleClick)
{
    const QString cell = flg.TextMatrix(row, ColPopis);
    const QString start = !doubleClick && cell.isEmpty() && keyAscii != 0 ? QString(QChar(keyAscii)) : cell;
    QPointer<frmPopis> p = new frmPopis;
    p->Zobraz(3, 0, 0, !viewMode(), start);
    if (p && !p->bCancel) {
        flg.setTextMatrix(row, ColPopis, p->txt.Text());
        flg.setRowHeight(row, chkRozbalTexty.Value() == vbChecked ? measuredRowHeight(row) : 260);
        // The text taken is a change of the document.
        if (!viewMode())
            bChanged = true;
    }
    if (p && !p->isUnloaded())
        p->Unload();
    flg.SetFocus();
}

void frmFakturyAktVyf::Edit(FlexGrid &grid, Control &editor, int keyAscii)
{
    Q_UNUSED(grid);
    cellEditor_.Edit(editor, keyAscii);
}

void frmFakturyAktVyf::FillCellList(int kind)
{
    cmbList.Clear();
    cmbEdit.Clear();
    QStringList entries;
    if (kind == 1) {
        for (auto rs = modMain::gDatabase->OpenRecordset(
                 QStringLiteral("select hodnota from S_CisB where ciselnik='mj' order by tridit"), platform::db::dbOpenSnapshot);
             !rs->EOF(); rs->MoveNext())
            entries << rs->Fields(0).Value().toString().trimmed();
        if (entries.isEmpty())
            entries << QStringLiteral("ks");
    } else {
        int year = modMain::ParseDateDMY(txtDVystaveni.Text()).year();
        if (year < 1950)
            year = platform::appClock().now().date().year();
        entries << modMain::VatRateTextsInForce(*modMain::gDatabase, year);
        if (entries.isEmpty())
            entries << QStringLiteral("0");
    }
    std::vector<gridcell::CellChoice> choices;
    for (const QString &e : entries)
        choices.push_back({e, e});
    cellEditor_.fillList(choices);
    DoEvents();
}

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
    cellEditor_.EditKeyCode(editor, keyCode, shift);
}

// ---- closing ------------------------------------------------------------------------------------

void frmFakturyAktVyf::editor_LostFocus()
{
    if (bCommitOnLostFocus)
        cellEditor_.CommitCellEdit();
}

void frmFakturyAktVyf::flg_LeaveCell() { cellEditor_.CommitCellEdit(); }

void frmFakturyAktVyf::flg_GotFocus()
{
    const double viewport = fraPosuvnik.Height() - fraHlava.Top() - 100;
    if (viewport < fraPM(6).Top()) {
        const double value = fraSkupina(5).Top() - (fraPosuvnik.Height() - fraSkupina(5).Height()) + 100;
        vsc.setValue(int(std::clamp(value, double(vsc.Min()), double(vsc.Max()))));
    }
    cellEditor_.CommitCellEdit();
}

// An open editor's value is committed as any commit does, also when the grid scrolls.
void frmFakturyAktVyf::flg_Scroll() { cellEditor_.CommitCellEdit(); }

void frmFakturyAktVyf::flg_MouseUp(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    flg.setRowSel(flg.Row());
    flg.setColSel(flg.Col());
}

void frmFakturyAktVyf::flg_MouseMove(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    modMain::gWheelScrollsForm = false;
}

bool frmFakturyAktVyf::takePriceListItem(int row, const QString &code)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from m_cenik where ident=") +
                                                    modMain::ToSqlLiteral(Variant(code.trimmed())),
                                                platform::db::dbOpenDynaset);
    if (rs->EOF())
        return false;
    const Variant cena = rs->Fields(QStringLiteral("CenaS")).Value();
    // An item without a sale price goes in at zero.
    const QString price = modMain::FormatNumber(cena.isNull() || cena.isEmpty() ? 0.0 : cena.toDouble(), QStringLiteral("#0.00"));
    const Variant nazev = rs->Fields(QStringLiteral("Nazev")).Value();
    const Variant mj = rs->Fields(QStringLiteral("mj")).Value();
    flg.setTextMatrix(row, ColPopis, nazev.isNull() ? QString() : nazev.toString());
    flg.setTextMatrix(row, ColMJ, mj.isNull() ? QString() : mj.toString());
    flg.setTextMatrix(row, ColCena, price);
    flg.setTextMatrix(row, ColCenaDan, price);
    return true;
}

void frmFakturyAktVyf::pickPriceListItem(int row, int col)
{
    QPointer<frmZobrazCis> f = new frmZobrazCis;
    f->Zobraz(PickerKind::PriceListItem, PickerFilter::Fixed, modMain::gCursorPos.x() + 10, modMain::gCursorPos.y(), true);
    if (f && f->Selected) {
        const int p = f->flg.Row();
        const QString code = f->flg.TextMatrix(p, 0);
        const QString name = f->flg.TextMatrix(p, 1);
        // A picked item meets the price-list check of a typed code.
        const bool mismatch = (optBD.Value() && bPriceListWithVat) || (optVD.Value() && !bPriceListWithVat);
        if (mismatch) {
            platform::messages().msgBox(tx(bPriceListWithVat ? "Ceník obsahuje ceny včetně DPH. Nelze zapsat cenu bez daně."
                                                             : "Ceník obsahuje ceny bez DPH. Nelze zapsat cenu včetně daně."),
                                        platform::vbExclamation | platform::vbOKOnly, Caption());
        } else {
            if (col == ColKod) {
                txtEdit.setText(code);
                flg.setTextMatrix(row, ColPopis, name);
            } else {
                flg.setTextMatrix(row, ColKod, code);
                txtEdit.setText(name);
            }
            flg.setTextMatrix(row, ColMJ, f->flg.TextMatrix(p, 2));
            flg.setTextMatrix(row, ColCena, f->flg.TextMatrix(p, 3));
            flg.setTextMatrix(row, ColCenaDan, f->flg.TextMatrix(p, 3));
            // An issued invoice sells: the sale price, as a typed code takes it (the list shows CenaN).
            if (Smer() == QLatin1String("V"))
                takePriceListItem(row, code);
            if (col == ColPopis)
                txtEdit.setText(flg.TextMatrix(row, ColPopis));
        }
    }
    if (f && !f->isUnloaded())
        f->Unload();
}

void frmFakturyAktVyf::CommitCellEdit() { cellEditor_.CommitCellEdit(); }

// The typed value as the cell keeps it; nothing when a code is not in the price list
// (the cell keeps its text). The editors are hidden already.
std::optional<QString> frmFakturyAktVyf::commitCellText(int r, int c, const QString &typed)
{
    txtEdit.setText(typed);
    if (c == ColKod || c == ColPopis) {
        if (typed.trimmed().isEmpty()) {
            pickPriceListItem(r, c);
        } else if (c == ColKod && !takePriceListItem(r, typed)) {
            bCommitOnLostFocus = false;
            platform::messages().msgBox(tx("Zboží neexistuje. Naveďte zboží do ceníku a akci opakujte."),
                                        platform::vbInformation | platform::vbOKOnly, Caption());
            txtEdit.setText(QString());
            flg.SetFocus();
            bAdvanceColumn = false;
            bCommitOnLostFocus = true;
            return std::nullopt;
        }
    }
    QString text = txtEdit.Text();
    switch (c) {
    case ColMnozstvi:
        return modMain::FormatNumericText(text, modMain::gQuantityFormat);
    case ColCena:
    case ColCenaDan:
    case ColCenaSleva:
        return modMain::FormatNumericText(text, txtTypFa.Text() == tx(kTypeServices) ? QStringLiteral("0.00") : cPriceFormat);
    case ColKcDan:
    case ColKc:
        return modMain::FormatNumericText(text, QStringLiteral("#0.00"));
    case ColSleva: {
        QString value = modMain::FormatNumericText(text, QStringLiteral("#0.00"));
        if (N(value) > 100)
            value = QStringLiteral("100,00");
        if (N(value) < 0)
            value = QStringLiteral("0,00");
        return value;
    }
    default:
        return text;
    }
}

// The picker button beside the code and text cells: price-list items (on a price-list
// invoice) and item templates, at the price of the direction and the chosen level.
void frmFakturyAktVyf::cmdCis_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    const int r = flg.Row();
    const int c = flg.Col();
    if (c == ColKod || c == ColPopis) {
        txtEdit.setVisible(false);
        txtEditMulti.setVisible(false);
        const QPoint p = QCursor::pos();
        modMain::gCursorPos = p;
        const bool issued = Smer() == QLatin1String("V");
        const bool priceList = typeKind(txtTypFa.Text()) == TypeKind::PriceList;
        QPointer<frmZobrazCis> f = new frmZobrazCis;
        f->Zobraz(issued ? PickerKind::InvoiceItemSalePrices : PickerKind::InvoiceItemPurchasePrice,
                  priceList ? PickerFilter::PriceListAndDefined : PickerFilter::Fixed, p.x() + 10, p.y(), true);
        if (f && f->Selected) {
            const int pr = f->flg.Row();
            auto cell = [&f, pr](int col) { return f->flg.TextMatrix(pr, col); };
            const QString code = cell(0);
            bool take = true;
            int priceCol = 4;
            if (!code.isEmpty()) {
                const bool mismatch = (optBD.Value() && bPriceListWithVat) || (optVD.Value() && !bPriceListWithVat);
                if (mismatch) {
                    platform::messages().msgBox(
                        tx(bPriceListWithVat ? "Ceník obsahuje ceny včetně DPH. Nelze zapsat cenu bez daně."
                                             : "Ceník obsahuje ceny bez DPH. Nelze zapsat cenu včetně daně."),
                        platform::vbExclamation | platform::vbOKOnly, Caption());
                    take = false;
                }
                priceCol = f->optCenaS3.Value() ? 6 : f->optCenaS2.Value() ? 5 : 4;
            }
            if (take) {
                QString quantity = code.isEmpty() ? cell(2) : QStringLiteral("0");
                QString price = cell(priceCol);
                flg.setTextMatrix(r, ColKod, code);
                flg.setTextMatrix(r, ColPopis, cell(1));
                flg.setTextMatrix(r, ColMnozstvi, modMain::FormatNumericText(quantity, modMain::gQuantityFormat));
                flg.setTextMatrix(r, ColMJ, cell(3));
                const QString priceText = modMain::FormatNumericText(price, cPriceFormat);
                flg.setTextMatrix(r, ColCena, priceText);
                flg.setTextMatrix(r, ColCenaDan, priceText);
                if (typeKind(txtTypFa.Text()) == TypeKind::Services)
                    flg.setTextMatrix(r, ColMnozstvi, modMain::FormatNumber(1, modMain::gQuantityFormat));
                RecalcLine(r);
            }
        }
        if (f && !f->isUnloaded())
            f->Unload();
        cmdCis.setVisible(false);
        flg.SetFocus();
    }
    bChanged = true;
}
