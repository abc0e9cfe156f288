#pragma once

// The grid editor of the item templates the item pickers offer (F_Polozky), lock "DP".

#include "settings/textGridWindow.h"

class frmDefinicePolozek : public TextGridWindow {
public:
    frmDefinicePolozek();
    static void ShowWithLock();
};
