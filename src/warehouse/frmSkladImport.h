#pragma once

// "Import položek do skladu": the price list and the opening stock from a spreadsheet
// file in one of three modes, and the wipe of the stock data and of the price list.
// Shown modally by the main window; it has no public members of its own.

#include "platform/forms/forms.h"
#include "platform/forms/picturebox.h"

class frmSkladImport : public platform::forms::Form {
public:
    frmSkladImport();

    // The main window's "Import položek".
    static void Run();

    platform::forms::Label Label1;
    platform::forms::TextBox txtSoubor;
    platform::forms::PictureBox picSoubor;
    platform::forms::PictureBox picHelp;
    platform::forms::OptionButton optVsechnySmazat, optVsechnyNemazat, optNove;
    platform::forms::CommandButton cmdOK, cmdDelete, cmdEnd;
    platform::forms::Label lblStatus;
    platform::forms::PictureBox picStatus;

    void cmdOK_Click();
    void cmdDelete_Click();
    void cmdEnd_Click() { Unload(); }
    void picSoubor_Click();
    void picHelp_Click();

private:
    void showStatus(bool on);
};
