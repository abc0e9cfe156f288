#pragma once

// "Kopie vozidel": the vehicles driven last year, ticked to carry them into the
// current year's book as new records without trips, starting at their last reading.

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

class frmKopieVozidel : public platform::forms::Form {
    Q_OBJECT
public:
    frmKopieVozidel();

    platform::forms::Label Label1;
    platform::forms::ListBox lstCopy;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdStorno;

    void cmdOK_Click();
    void cmdStorno_Click();

protected:
    void Form_Load() override;
};
