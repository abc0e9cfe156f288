#pragma once

// The editor of one cash document (F_PrijDoklad): a receipt ("P") or an expense ("V"),
// new or stored, always modal through SpustForm. The amount rules, the save and the
// numbering are the plain functions of cashDocument; the handlers here only move the
// fields' texts through them.

#include "rules/cashDocument.h"

#include "platform/forms/commoncontrols.h"
#include "platform/forms/forms.h"
#include "platform/forms/menu.h"

#include <memory>

namespace platform::db {
class Recordset;
}

class frmPrijDokladAkt : public platform::forms::Form {
    Q_OBJECT
public:
    enum CashEditMode : quint8 { New = 0, Update = 1, View = 2 };

    frmPrijDokladAkt();
    ~frmPrijDokladAkt() override;

    // Stores the three values, shows the window modally and returns once it has closed.
    static void SpustForm(qint32 Inter, quint8 Funkce, const QString &Smer);

    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 f) { nFunkce_ = f; }
    QString Smer() const { return cSmer_; }
    void setSmer(const QString &s) { cSmer_ = s; }

    void ArrangeTaxIdFields(bool withIcDph);

    qint32 nInter = 0;
    bool bChanged = false;
    // A save without a number has said where numbering is switched on (once a window).
    bool bToldWithoutNumber = false;
    // The stored row (update) or a new empty one that is never stored.
    std::unique_ptr<platform::db::Recordset> oRecordset;

    platform::forms::Frame fraZaklad, fraPartner;
    platform::forms::Label lblDoklad, lblDatum, lblUcel, lblMena, lblCastka, lblZD, lblDan, lblDph, lblProcDph, lblStav,
        lblFaktura, lblIc, lblDic, lblIcDph, lblNazev, lblJmeno, lblUlice, lblMesto, lblPsc;
    platform::forms::TextBox txtDoklad, txtDatum, txtUcel, txtCastka, txtZD, txtDan, txtStav, txtFaktura, txtIc, txtIcBezIc,
        txtDic, txtIcDph, txtNazev, txtJmeno, txtUlice, txtMesto, txtPsc;
    platform::forms::ComboBox txtMenaFa, cmbProcDPH;
    platform::forms::CheckBox chkDph, chkProcDph;
    platform::forms::CommandButton cmdOK, cmdSave, cmdEnd, cmdTisk, cmdVystavit, cmdIco;
    platform::forms::Image picDatum, imgZmeny;
    platform::forms::MenuItem popPD_tisk, PopPD_tisk1x, PopPD_tisk2x;

    void txtCastka_Validate(bool &Cancel);
    void txtZD_Validate(bool &Cancel);
    void txtDan_Validate(bool &Cancel);
    void txtDoklad_Validate(bool &Cancel);
    void txtDatum_LostFocus();
    void txtIc_Change();
    void cmbProcDPH_Click();
    void chkDph_Click();
    void chkProcDph_Click();
    void cmdIco_Click();
    void picDatum_Click();
    void imgZmeny_Click();
    void cmdOK_Click();
    void cmdSave_Click();
    void cmdEnd_Click();
    void cmdTisk_Click();
    void cmdVystavit_Click();
    void PopPD_tisk1x_Click();
    void PopPD_tisk2x_Click();

    // Writes the document; true when it was written.
    bool SaveDocument();

    void Form_KeyDown(int &KeyCode, int Shift) override;

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    bool autoNumbered() const;
    bool slovak() const;
    void loadStored();
    void fillRateList();
    void leave(cashDocument::AmountField field);
    void setAmounts(const cashDocument::AmountFields &f);
    void print(bool twice);
    int say(const QString &czech, int style);
    void markChanged() { bChanged = true; }

    quint8 nFunkce_ = New;
    QString cSmer_ = QStringLiteral("P");
    bool loading_ = false;
    bool keepStoredVat_ = false;
};
