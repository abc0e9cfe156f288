#pragma once

// "Příjmový doklad" / "Výdajový doklad": pays an invoice in cash. The cash document
// takes the partner from the invoice; it, the payment row and the invoice's paid
// amount are written in one transaction, then the document is printed.

#include "platform/forms/forms.h"
#include "platform/forms/menu.h"
#include "platform/forms/picturebox.h"

#include <functional>
#include <memory>

namespace platform::db {
class Recordset;
}

class frmFakturyPrijDoklad : public platform::forms::Form {
    Q_OBJECT
public:
    frmFakturyPrijDoklad();
    ~frmFakturyPrijDoklad() override;

    // Fills the dialog for the invoice and kind ("P" receipt, "V" expense document)
    // and shows it modally; returns once it has closed.
    static void Zaplat(qint32 inter, const QString &kind);

    void HideVatPart();
    void SplitVat();

    // How the new document is printed (its internal number); tests replace it.
    static std::function<void(qint32)> &printDocument();

    qint32 nInter = 0;
    QString cKind;
    // The printed invoice's rounding of its amount due, part of what remains to pay.
    double nRounding = 0;
    std::unique_ptr<platform::db::Recordset> oInvoice;
    float nVatRate = -1;
    bool bAmountFocused = false;
    bool bReady = false;

    platform::forms::Frame fraPD, fraDPH;
    platform::forms::Label lblFa, lblMena, lblKc, lblZaloha, lblZaplaceno, lblZbyva, lblPD, lblDatum, lblCastka, lblUcel, lblZD, lblD;
    platform::forms::TextBox txtFa, txtMena, txtKc, txtZaloha, txtZaplaceno, txtZbyva, txtPD, txtDatum, txtCastka, txtUcelPlatby,
        txtZD, txtD;
    platform::forms::CheckBox chkPDsDPH;
    platform::forms::PictureBox picOd;
    platform::forms::CommandButton cmd100P, cmd50P, cmdProcenta, cmdSave, cmdKonec;
    platform::forms::MenuItem mnuPlatba;
    std::vector<std::unique_ptr<platform::forms::MenuItem>> mnuPR;

    void txtCastka_Change();
    void txtCastka_LostFocus();
    void txtZD_LostFocus();
    void txtD_LostFocus();
    void txtPD_LostFocus();
    void txtDatum_LostFocus();
    void chkPDsDPH_Click();
    void cmd100P_Click();
    void cmd50P_Click();
    void cmdProcenta_Click();
    void mnuPR_Click(int percent);
    void picOd_Click();
    void cmdSave_Click();
    void cmdKonec_Click();

protected:
    void Form_Activate() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;

private:
    void fill(qint32 inter, const QString &kind);
    void warnSeveralRates();
    bool autoNumbered() const;
    void refuse(const QString &text);
    bool afterWarning_ = false;
};
