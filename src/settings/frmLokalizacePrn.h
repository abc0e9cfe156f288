#pragma once

// The grid editor of printed texts of documents and reports in the four languages (S_LokalizacePrn), lock "LF".

#include "settings/textGridWindow.h"

class frmLokalizacePrn : public TextGridWindow {
public:
    frmLokalizacePrn();
    static void ShowWithLock();
};
