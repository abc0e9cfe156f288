#pragma once

// The second hidden holder of popup menus: label printing and the print menu of the
// invoice overview. Loaded beside the main window and never shown. Here it carries
// the two label-layout arrays that the main window's start fills.

#include "platform/forms/forms.h"

class frmMenu1 : public platform::forms::Form {
public:
    frmMenu1();
    ~frmMenu1() override;

    static frmMenu1 &instance();
    static bool exists();
    static void release();

    using MenuItem = platform::forms::MenuItem;
    using MenuArray = platform::forms::MenuArray;

    MenuItem Popup_EanAH{*this, QStringLiteral("Popup_EanAH"), QStringLiteral("Tisk štítků")};
    MenuArray Popup_EanA{Popup_EanAH, QStringLiteral("Popup_EanA"), QStringLiteral("-")};
    MenuItem Popup_EanOH{*this, QStringLiteral("Popup_EanOH"), QStringLiteral("Tisk štítků")};
    MenuArray Popup_EanO{Popup_EanOH, QStringLiteral("Popup_EanO"), QStringLiteral("-")};

protected:
    void Form_Load() override;
};
