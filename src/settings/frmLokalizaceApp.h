#pragma once

// The grid editor of the user's replacements of program texts (S_LokalizaceApp), lock "LA".

#include "settings/textGridWindow.h"

class frmLokalizaceApp : public TextGridWindow {
public:
    frmLokalizaceApp();
    static void ShowWithLock();
};
