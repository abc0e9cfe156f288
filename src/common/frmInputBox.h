#pragma once

// One small window for four questions, chosen by a function number:
//   1  the period of the log-book print       ("Tisk knihy jízd za období")
//   2  the period of the job overview          ("Celkový přehled za období")
//   3  name and folder of the payment-order file ("Umístění souboru")
//   4  a long text shown read-only             ("Zpracování bankovního výpisu")
// OK and Konec hide the window: the caller reads the boxes (empty ones after
// Konec) and unloads it.

#include "platform/core/variant.h"
#include "platform/forms/forms.h"

class frmInputBox : public platform::forms::Form {
    Q_OBJECT
public:
    frmInputBox();

    void Nacti(int funkce, const platform::Variant &param = platform::Variant());

    platform::forms::Frame fraTermin;
    platform::forms::Label lblOd;
    platform::forms::TextBox txtOd;
    platform::forms::PictureBox picOd;
    platform::forms::Label lblDo;
    platform::forms::TextBox txtDo;
    platform::forms::PictureBox picDo;
    platform::forms::Frame fraSoubor;
    platform::forms::Label lblSouborNazev;
    platform::forms::TextBox txtSouborNazev;
    platform::forms::Label lblSouborUmisteni;
    platform::forms::TextBox txtSouborUmisteni;
    platform::forms::PictureBox picSoubor;
    platform::forms::TextBox txtText;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdKonec;

    int funkce() const { return funkce_; }

    void cmdOK_Click();
    void cmdKonec_Click();
    void txtOd_LostFocus();
    void txtDo_LostFocus();
    void picOd_Click();
    void picDo_Click();
    void picSoubor_Click();
    void txtSouborUmisteni_Validate(bool &Cancel);
    // Enter and Down move to the next control, Up to the previous one.
    void box_KeyDown(int &KeyCode, int Shift);

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    int funkce_ = 0;
};
