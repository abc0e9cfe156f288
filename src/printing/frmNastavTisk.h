#pragma once

// "Nastavení tisku": font size, orientation and title of the grid listing, written
// into the print window it belongs to.

#include "platform/forms/forms.h"
#include "platform/forms/picturebox.h"

class frmTisk;

class frmNastavTisk : public platform::forms::Form {
public:
    explicit frmNastavTisk(frmTisk &owner);

    platform::forms::Label lblPismo;
    platform::forms::ComboBox cmbPismo;
    platform::forms::Frame Frame1;
    platform::forms::OptionButton opt0, opt1;
    platform::forms::PictureBox pic;
    platform::forms::Label lblNadpis;
    platform::forms::TextBox txtNadpis;
    platform::forms::CommandButton cmdOK;

    void opt_Click(int index);
    void cmdOK_Click();

protected:
    void Form_Load() override;

private:
    frmTisk &owner_;
};
