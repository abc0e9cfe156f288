#pragma once

// The organisation editor: one row of F_Organ, new (Funkce 0), changed (1) or only
// viewed (2), always shown modally. Callers set Funkce and Ico, may call Load() and
// write a proposed company ID into txtIc, then Show(vbModal).

#include "modOrganizace.h"

#include "platform/forms/forms.h"

#include <functional>
#include <map>
#include <vector>

class frmOrganizaceAkt : public platform::forms::Form {
    Q_OBJECT
public:
    frmOrganizaceAkt();

    // The main window's "Navedení" of organisations: a new organisation, modally.
    static void NewOrganisation();
    // A document's partner not found by the company ID typed. A user who may enter
    // organisations is asked, under the title, whether to add the firm, and on Yes a new
    // organisation of that ID opens, modally; any other user is only told that the ID is
    // not in the list. False only after No: the caller then empties its block. Otherwise
    // the caller looks the ID up once more, and its block stays as it is when that
    // finds nothing.
    static bool OfferNewOrganisation(const QString &ico, const QString &title);

    // Called after every successful save with the saved key: the organisation
    // overview refreshes its list there and a shown picker takes the new key.
    static std::vector<std::function<void(const QString &key)>> &afterSave();

    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 f) { nFunkce_ = f; }
    QString Ico() const { return cIco_; }
    void setIco(const QString &ico) { cIco_ = ico; }

    bool bChanged = false;
    bool bActivated = false;

    // Frame "Základní údaje"
    platform::forms::Frame fraZaklad;
    platform::forms::Label lblIc;
    platform::forms::TextBox txtBezIC;
    platform::forms::TextBox txtIc;
    platform::forms::CommandButton cmdAres;
    platform::forms::CheckBox chkIC;
    platform::forms::CheckBox chkDph;
    platform::forms::Label lblDic;
    platform::forms::TextBox txtDic;
    platform::forms::Label lblIcDph;
    platform::forms::TextBox txtIcDph;
    platform::forms::CheckBox chkFasDph;
    platform::forms::Label lblNazev;
    platform::forms::TextBox txtNazev;
    platform::forms::Label lblDruh;
    platform::forms::ComboBox cmbDruh;
    platform::forms::Label lblJazyk;
    platform::forms::ComboBox cmbJazyk;
    platform::forms::Label lblSkupina;
    platform::forms::TextBox txtSkupina;
    platform::forms::Label lblPozn;
    platform::forms::TextBox txtPozn;
    platform::forms::Label lblSleva;
    platform::forms::TextBox txtSleva;
    platform::forms::Label lblProc;
    platform::forms::Label lblSplatnost;
    platform::forms::TextBox txtSplatnost;
    platform::forms::Label lblMobil;
    platform::forms::TextBox txtMobil;
    platform::forms::Label lblTelefon;
    platform::forms::TextBox txtTelefon;
    platform::forms::Label lblFax;
    platform::forms::TextBox txtFax;
    platform::forms::Label lblEmail;
    platform::forms::TextBox txtEmail;
    platform::forms::Label lblWww;
    platform::forms::TextBox txtWww;
    // Frame "Hlavní adresa"
    platform::forms::Frame fraHlavni;
    platform::forms::Label lblJmeno;
    platform::forms::TextBox txtJmeno;
    platform::forms::Label lblUlice;
    platform::forms::TextBox txtUlice;
    platform::forms::Label lblMesto;
    platform::forms::TextBox txtMesto;
    platform::forms::Label lblPsc;
    platform::forms::TextBox txtPsc;
    platform::forms::Label lblStatH;
    platform::forms::ComboBox cmbStatH;
    platform::forms::CheckBox chkEU;
    // Frame "Zasílací adresa"
    platform::forms::Frame fraZasilaci;
    platform::forms::Label lblZJmeno;
    platform::forms::TextBox txtZJmeno;
    platform::forms::Label lblZUlice;
    platform::forms::TextBox txtZUlice;
    platform::forms::Label lblZMesto;
    platform::forms::TextBox txtZMesto;
    platform::forms::Label lblZPsc;
    platform::forms::TextBox txtZPsc;
    platform::forms::Label lblStatZ;
    platform::forms::ComboBox cmbStatZ;
    // Frame "Bankovní spojení - hlavní účet"
    platform::forms::Frame fraUcet;
    platform::forms::Label lblUcet;
    platform::forms::TextBox txtPredUcet;
    platform::forms::TextBox txtUcet;
    platform::forms::TextBox txtKodB;
    platform::forms::Label lblMena;
    platform::forms::ComboBox cmbMena;
    platform::forms::Label lblBanka;
    platform::forms::TextBox txtBanka;
    platform::forms::Label lblIban;
    platform::forms::TextBox txtIban;
    platform::forms::CheckBox chkRegistrace;
    platform::forms::Label lblBic;
    platform::forms::TextBox txtBic;
    platform::forms::CheckBox chkUcetNaFakturu;
    // Frame "Druh účtování pro export"
    platform::forms::Frame fraUcto;
    platform::forms::Label lblNakup;
    platform::forms::ComboBox cmbDUNz;
    platform::forms::ComboBox cmbDUNs;
    platform::forms::Label lblProdej;
    platform::forms::ComboBox cmbDUPz;
    platform::forms::ComboBox cmbDUPs;
    // Outside the frames
    platform::forms::CheckBox chkArchiv;
    platform::forms::CommandButton cmdUcty;
    platform::forms::CommandButton cmdKontakty;
    platform::forms::CommandButton cmdSave;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdEnd;

    // Checks, writes and moves the lock; true when saved and the window may close.
    bool SaveOrganisation(bool bClosing);
    void ShowIcDph(bool show);

    void chkIC_Click();
    void chkDph_Click();
    void cmbJazyk_Click();
    void cmbStatH_Click();
    void txtDic_GotFocus();
    void txtIcDph_GotFocus();
    void txtIc_LostFocus();
    void txtSleva_Validate(bool &Cancel);
    void txtSplatnost_Validate(bool &Cancel);
    void txtUcet_Validate(bool &Cancel);
    void cmdAres_Click();
    void cmdKontakty_Click();
    void cmdUcty_Click();
    void cmdSave_Click();
    void cmdOK_Click();
    void cmdEnd_Click();

    // The record as the controls hold it (the key as typed).
    modOrganizace::OrganisationRecord recordFromControls() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    void fillLists();
    void designBasics();
    void designAddresses();
    void designButtons();
    void fillFromRecord(const modOrganizace::OrganisationRecord &r);
    void applyMode();
    // Chooses the entry equal to the value; the value is kept for the save when it is
    // not an entry, so a stored value missing from its code list is never blanked.
    void choose(platform::forms::ComboBox &cmb, const QString &value);
    QString listValue(const platform::forms::ComboBox &cmb) const;
    void setGrey(platform::forms::TextBox &box, bool grey);
    bool mayOpenChildren();
    bool slovak() const;

    quint8 nFunkce_ = modOrganizace::New;
    QString cIco_;
    std::map<const platform::forms::ComboBox *, QString> kept_;
};
