#pragma once

// What the goods receipt (frmSkladPrijem) and the goods issue (frmSkladVydej) share:
// the header with the document number, date, note and total, the line grid edited in
// place, the header keys, the close question and the function and record locks. Each
// window adds its own header boxes and its rules for a committed cell and for saving.
//
// The grid shows the numbers formatted; the window keeps each line's quantity, unit
// price and value as numbers beside it (by the hidden line number), and a save passes
// those, so that a stored line the user did not touch is stored unchanged.
//
// Each window exists once per station (Open); it takes its function lock shared while
// it is open, and a correction also takes the document's record lock.

#include "common/gridCellEditor.h"

#include "platform/core/currency.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"
#include "platform/forms/picturebox.h"
#include "rules/modStockLedger.h"

#include <QPointer>
#include <map>
#include <memory>

namespace platform::db {
class Recordset;
}

// Funkce of the two windows.
namespace StockEditMode {
enum Value : quint8 { New = 0, Correct = 1, View = 2 };
}

class StockDocumentWindow : public platform::forms::Form, public platform::forms::LoadedWindow {
    Q_OBJECT
public:
    // The grid's columns.
    enum Column { colCode = 0, colName = 1, colQuantity = 2, colUnit = 3, colPrice = 4, colLine = 5, colCount = 6 };

    // A line's numbers as the save passes them: receipt quantity and unit price,
    // issue quantity and value.
    struct LineNumbers {
        double quantity = 0;
        double price = 0;
        platform::Currency value;
    };

    ~StockDocumentWindow() override;

    bool IsLoaded() const override { return bIsLoaded; }
    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 f) { nFunkce_ = f; }
    // The stored document to correct or view; set before the window is shown.
    void Aktualizace(qint32 inter) { nInter = inter; }

    // The cell editor (the grid's KeyPress and DblClick, the editor's KeyDown).
    void Edit(platform::forms::FlexGrid &grid, platform::forms::TextBox &editor, int KeyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::TextBox &editor, int KeyCode, int Shift);
    void CommitCellEdit();
    virtual void RecalcTotals() = 0;
    virtual void SaveDocument() = 0;

    void FillLines();
    void SetupGridColumns();

    // The numbers of the grid row (by its line number).
    LineNumbers &numbers(int row);
    bool isVisibleLine(int row) const { return row >= 1 && row < flg.Rows() && flg.RowHeight(row) != 0; }

    platform::forms::Frame fraMain;
    platform::forms::Label label0;
    platform::forms::Label lblDoklad;
    platform::forms::Label lblDVystaveni;
    platform::forms::TextBox txtDatum;
    platform::forms::PictureBox picDatum;
    platform::forms::Label lblPoznamka;  // Label3 in the receipt, Label2 in the issue
    platform::forms::TextBox txtPoznamka;
    platform::forms::Label Label1;
    platform::forms::Label lblCena;
    platform::forms::Label lblDomMena;
    platform::forms::Frame Frame2;
    platform::forms::FlexGrid flg;
    platform::forms::TextBox txtedit;
    platform::forms::ComboBox cmbEdit;  // never shown: the grid has no list column
    platform::forms::CommandButton cmdCis;
    platform::forms::CommandButton cmdAdd;
    platform::forms::CommandButton cmdDel;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdKonec;
    platform::forms::CommandButton cmdTisk;

    bool bIsLoaded = false;
    qint32 nInter = 0;
    std::unique_ptr<platform::db::Recordset> oLines;
    bool bChanged = false;
    qint16 nLastLine = 0;
    bool bSaved = false;
    bool bAdvanceColumn = true;
    bool bCommitOnLostFocus = true;
    std::map<int, LineNumbers> lineNumbers;

    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdCis_MouseDown(int Button, int Shift, double X, double Y);
    void cmdOK_Click();
    void cmdKonec_Click();
    void cmdTisk_Click();
    void picDatum_Click();
    void txtDatum_LostFocus();

    // Shows this window for a new document, or for the stored document `inter` to
    // correct or view; an open window reloads for another request (asking first when
    // it holds unsaved changes).
    void request(quint8 funkce, qint32 inter);

protected:
    StockDocumentWindow(const QString &className, const QString &noteLabelName);

    // What tells the windows apart.
    virtual modStockLedger::StockDocumentKind kind() const = 0;
    virtual QString modeCaption(quint8 funkce) const = 0;
    virtual bool editableColumn(int col) const = 0;
    virtual quint8 pickerKind() const = 0;
    // The head's own boxes from the stored head (receipt: the supplier).
    virtual void loadHeadExtra(platform::db::Recordset &head) { (void)head; }
    virtual void setViewOnly() {}
    virtual void clearHeadExtra() {}
    // The check of a committed code, quantity or price: the text the cell takes, or
    // nothing when it was refused.
    virtual std::optional<QString> commitCell(int row, int col, const QString &text) = 0;
    // The item picked for a row (its code), written into the row's cells.
    virtual void applyPickedItem(int row, const QString &code) = 0;
    virtual void rowChanged() {}

    // Helpers of both windows.
    QString tx(const char *text) const;
    void say(const QString &text, int style) const;
    // The price list's name and unit of a code; false when it has no row.
    bool priceListItem(const QString &code, QString *name, QString *unit, double *purchasePrice) const;
    // The code picked from the price list or the stock; empty when nothing was chosen.
    QString pickItem();
    // The refusal of a code the window does not know: the editor emptied, Enter stays.
    void refuseCommit(const QString &message);
    // The head the save writes, from the header boxes; false when the date is no date.
    bool headFromBoxes(modStockLedger::StockHead &head, const QString &ico, const QString &invoice);
    // A correction dated on or before the last period close is refused.
    bool dateAfterClose(const QDate &date);
    // Shows why a posting or correction did not go through; true when it should be tried again.
    bool reportFailure(const modStockLedger::PostResult &r);
    // The row label of a correction's refusal: "Řádek i, položka 'code - name'".
    QString rowLabel(int row) const;
    void printDocument();
    // The rows of a correction, every grid row in order.
    std::vector<modStockLedger::CorrectionRow> correctionRows() const;
    // The checks of OK before anything is written: every visible line has a code, and
    // none is zero by `isZero` (refused with `zeroMessage`).
    bool linesComplete(const char *zeroMessage, const std::function<bool(const LineNumbers &)> &isZero);
    // Runs a posting or correction, again while the user asks to retry; the result of
    // the last run (ok() when it went through).
    modStockLedger::PostResult post(const std::function<modStockLedger::PostResult()> &run);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

    QString lockCode() const;
    QString lockTitle() const;

private:
    gridcell::CellEditorRules makeRules();
    void loadDocument();
    void startEdit(int keyAscii, bool doubleClick);
    void placePickerButton();
    void enterCell();
    void leaveCell();
    bool takeRecordLock(quint8 funkce, qint32 inter);
    void releaseRecordLock();

    gridcell::GridCellEditor editor_;
    quint8 nFunkce_ = StockEditMode::New;
    bool functionHeld_ = false;
    qint32 lockedInter_ = 0;
};

// The one window of its class on this station, created on first use.
template <class W> QPointer<W> &stationWindow()
{
    static QPointer<W> window;
    return window;
}
template <class W> W &stationInstance()
{
    QPointer<W> &w = stationWindow<W>();
    if (!w || w->isUnloaded())
        w = new W;
    return *w;
}
template <class W> W *stationExisting()
{
    QPointer<W> &w = stationWindow<W>();
    return w && !w->isUnloaded() ? w.data() : nullptr;
}
