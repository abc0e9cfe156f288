#pragma once

// "Nová platba": one payment of an invoice (amount, date, note), checked against what
// remains to be paid. It writes nothing; the caller reads bOK and the three boxes,
// then unloads it.

#include "platform/forms/forms.h"
#include "platform/forms/picturebox.h"

class frmFakturyPlatbyNova : public platform::forms::Form {
    Q_OBJECT
public:
    frmFakturyPlatbyNova();

    // Fills the dialog for the invoice and shows it modally. Paid so far is 0 for the
    // first payment, else the sum of the payments list's working table.
    void Zaplat(qint32 inter, bool firstPayment);

    qint32 nInter = 0;
    QString cSmer = QStringLiteral("V");
    bool bOK = false;
    // The printed invoice's rounding of its amount due, part of what remains to pay.
    double nRounding = 0;

    platform::forms::Label lblFa, lblKc, lblZaloha, lblZaplaceno, lblZbyva, lblNova, lblDPlatby, lblPozn;
    platform::forms::TextBox txtFa, txtKc, txtZaloha, txtZaplaceno, txtZbyva, txtNova, txtDPlatby, txtPozn;
    platform::forms::CommandButton cmdZaplaceno, cmdZaplacenoPul;
    platform::forms::PictureBox picOd;
    platform::forms::CommandButton cmdSave, cmdKonec;

    void txtNova_LostFocus();
    void txtDPlatby_LostFocus();
    void cmdZaplaceno_Click();
    void cmdZaplacenoPul_Click();
    void picOd_Click();
    void cmdSave_Click();
    void cmdKonec_Click();

protected:
    void Form_Activate() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
};
