#pragma once

// The editor of one payment order: its head (the own account debited, the due date, the
// description, the total) and its lines, each a payment to a counter-account. New,
// update or view; not modal, a new window for every opening. The save, the ABO file
// and the ordered flag of the invoices are the plain functions of paymentOrder and abo.

#include "common/gridCellEditor.h"
#include "platform/db/dao.h"
#include "platform/forms/commoncontrols.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/menu.h"
#include "platform/forms/overview.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

class frmPrikazyAkt : public platform::forms::Form, public platform::forms::LoadedWindow {
    Q_OBJECT
public:
    enum PaymentOrderEditMode : quint8 { New = 0, Update = 1, View = 2 };

    frmPrikazyAkt();
    ~frmPrikazyAkt() override;

    // Opens a new window on an order (0 and New: a new order), not modal.
    static frmPrikazyAkt *Open(qint32 inter, quint8 mode);

    bool IsLoaded() const override { return bIsLoaded; }
    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 f) { nFunkce_ = f; }
    void Aktualizace(qint32 pInter) { nInter = pInter; }
    void Edit(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int KeyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int KeyCode, int Shift);

    bool bIsLoaded = false;
    bool bChanged = false;
    bool bSaved = false;
    qint32 nInter = 0;
    qint16 nLastLine = 0;
    bool bAdvanceColumn = true;
    bool bCommitOnLostFocus = true;

    // ---- controls
    platform::forms::Frame fraMain, picHlava;
    platform::forms::Label lblPopis, lblUcet, lblDatum, lblCelkem, lblKc, lblDomMena;
    platform::forms::TextBox txtPozn, txtPU, txtU, txtKU, txtUstav, txtDUhrady;
    platform::forms::Image picDUhrady, imgZmeny;
    platform::forms::CommandButton cmdUcetM;
    platform::forms::Frame fraO, fraI;
    platform::forms::FlexGrid flg;
    platform::forms::TextBox txtedit;
    platform::forms::ComboBox cmbEdit;
    platform::forms::CommandButton cmdUcetF;
    platform::forms::CommandButton cmdAdd, cmdAddDF, cmdDel, cmdUlozit, cmdOK, cmdKonec, cmdTisk, cmdExport;
    platform::forms::TimerControl tmrUnload;
    platform::forms::MenuItem mnuTisk, mnuTiskBanka, mnuTiskPoznamka;

    // ---- procedures and handlers, public so that tests drive them as the events do
    void FillLines(platform::db::Recordset &rs);
    void SetupGridColumns();
    void RecalcTotal();
    void CommitCellEdit();
    void DeleteCurrentLine();
    bool SavePaymentOrder();
    void PrintPaymentOrder(quint8 type);
    void cmdAdd_Click();
    void cmdAddDF_Click();
    void cmdDel_Click();
    void cmdUcetF_MouseDown(int Button, int Shift, double X, double Y);
    void cmdUcetM_Click();
    void txtU_Validate(bool &Cancel);
    void txtDUhrady_LostFocus();
    void picDUhrady_Click();
    void imgZmeny_Click();
    void cmdUlozit_Click();
    void cmdOK_Click();
    void cmdKonec_Click();
    void cmdTisk_Click();
    void cmdExport_Click();
    void mnuTiskBanka_Click();
    void mnuTiskPoznamka_Click();
    void tmrUnload_Timer();
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_Activate() override;

    gridcell::GridCellEditor &cellEditor() { return *editor_; }
    // Whether Shift is held (the delete asks nothing then); tests replace it.
    static std::function<bool()> shiftHeld;
    // The visible lines' cells, in grid order.
    std::vector<QStringList> visibleLines() const;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    void appendLine(const QStringList &cells);
    // The checks before a print or an export (changes, due date); false stops.
    bool outputAllowed(const QString &title);
    // Writes the order's ABO file to path; false (told) when refused or not written. notice
    // gets what was replaced in the file's texts.
    bool exportTo(const QString &path, QString *notice);
    std::optional<QString> commitValue(int row, int col, const QString &text);
    void markChanged() { bChanged = true; }

    quint8 nFunkce_ = New;
    bool loading_ = false;
    std::unique_ptr<gridcell::GridCellEditor> editor_;
};
