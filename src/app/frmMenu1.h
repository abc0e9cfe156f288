#pragma once

// The second hidden holder of popup menus: label printing and the print menu of the
// invoice overview. Loaded beside the main window and never shown. Here it carries
// the two label-layout arrays that the main window's start fills.

#include "platform/forms/forms.h"

#include <memory>

namespace popups {
class PopupHolder;
}

class frmMenu1 : public platform::forms::Form {
public:
    frmMenu1();
    ~frmMenu1() override;

    static frmMenu1 &instance();
    static bool exists();
    static void release();

    using MenuItem = platform::forms::MenuItem;
    using MenuArray = platform::forms::MenuArray;

    // The label layouts sit in the price list's popup; its other items come with popups().
    MenuItem Popup_SC{*this, QStringLiteral("Popup_SC"), QStringLiteral("Ceník")};
    MenuItem Popup_EanTisk{Popup_SC, QStringLiteral("Popup_EanTisk"), QStringLiteral("Tisk čárových kódů")};
    MenuItem Popup_EanTiskA{Popup_EanTisk, QStringLiteral("Popup_EanTiskA"), QStringLiteral("Aktuální položka")};
    MenuArray Popup_EanA{Popup_EanTiskA, QStringLiteral("Popup_EanA"), QStringLiteral("Tisk")};
    MenuItem Popup_EanTiskO{Popup_EanTisk, QStringLiteral("Popup_EanTiskO"), QStringLiteral("Vybrané položky")};
    MenuArray Popup_EanO{Popup_EanTiskO, QStringLiteral("Popup_EanO"), QStringLiteral("Tisk")};

    // Every popup with its items and commands (the items above included).
    popups::PopupHolder &popups() const { return *popups_; }

protected:
    void Form_Load() override;

private:
    // Last, so that its items go before the ones above.
    std::unique_ptr<popups::PopupHolder> popups_;
};
