#pragma once

// The price-list item window: one row of M_Cenik entered (Funkce 0, also a copy of
// the item Ident), changed (1) or viewed (2), with the item's picture. The overview
// creates it for each command, sets Funkce and Ident and shows it modally.

#include "priceListItem.h"

#include "platform/forms/commoncontrols.h"
#include "platform/forms/forms.h"

#include <functional>
#include <memory>
#include <vector>

class frmSkladCenikAkt : public platform::forms::Form {
public:
    frmSkladCenikAkt();
    ~frmSkladCenikAkt() override;

    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 f) { nFunkce_ = f; }
    QString Ident() const { return cIdent_; }
    void setIdent(const QString &ident) { cIdent_ = ident; }

    bool bChanged = false;

    platform::forms::Frame fraZaklad;
    platform::forms::TextBox txtIdent, txtNazev, txtTyp, txtPozn, txtModel, txtObjCislo, txtKatCislo, txtKodCislo,
        txtPozice, txtDeleni, txtMaterial, txtBaleni, txtBarva, txtDelka, txtSirka, txtVyska, txtVelikost,
        txtHmotnost, txtRokVyroby, txtVyrCislo, txtEan13, txtUpcA, txtCode128;
    platform::forms::ComboBox cmbMJ;
    platform::forms::TextBox txtCenaN, txtCenaS, txtCenaS2, txtCenaS3;
    platform::forms::Label lblCenaN;
    platform::forms::Label lblCenaS0, lblCenaS1, lblCenaS2;
    platform::forms::Label lblNahledTitle;
    platform::forms::Label lblNahled;
    platform::forms::Image imgNahled;
    platform::forms::CommandButton cmdOK, cmdSave, cmdEnd;

    // Validates and writes the item; true when written (the OK command then closes).
    bool SaveItem(bool bClose);
    void PickPicture();
    void ShowPreview();
    // The picture path that the save writes to Soubor.
    QString picturePath() const { return lblNahled.Tag(); }

    void cmdOK_Click();
    void cmdSave_Click();
    void cmdEnd_Click() { Unload(); }

    // The 27 text boxes in the order of the tab table.
    std::vector<platform::forms::TextBox *> textBoxes();

    // Runs after every written item with its code: the overview reads its list again.
    static std::vector<std::function<void(const QString &code)>> &afterSave();

protected:
    void Form_Load() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    void priceGotFocus(platform::forms::TextBox &box);
    void priceValidate(platform::forms::TextBox &box);
    void showHint(bool on);
    QStringList values() const;
    void fill(const QStringList &values);

    quint8 nFunkce_ = pricelist::NewItem;
    QString cIdent_;
    std::vector<std::unique_ptr<platform::forms::Label>> labels_;
};
