#pragma once

// The hidden holder of the overviews' popup menus. It is loaded beside the main
// window and never shown; the overviews show its menus over themselves. Its items
// come from the popup table; the numbering-series builders and the archive switch
// reach them by name. The popups' own commands belong to the overviews that show them.

#include "platform/forms/forms.h"

#include <memory>

namespace popups {
class PopupHolder;
}

class frmMenu : public platform::forms::Form {
public:
    frmMenu();
    ~frmMenu() override;

    // The one instance, created and loaded (translated) on first use.
    static frmMenu &instance();
    static bool exists();
    static void release();

    using MenuItem = platform::forms::MenuItem;
    using MenuArray = platform::forms::MenuArray;

    // An item (element 0 of an array) or an array of the popups by name; the name
    // must be one of the table's.
    MenuItem &item(const QString &name) const;
    MenuArray &array(const QString &name) const;

    // Every popup with its items and commands.
    popups::PopupHolder &popups() const { return *popups_; }

protected:
    void Form_Load() override;

private:
    std::unique_ptr<popups::PopupHolder> popups_;
};
