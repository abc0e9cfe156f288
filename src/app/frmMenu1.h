#pragma once

// The second hidden holder of popup menus: label printing and the print menu of the
// invoice overview. Loaded beside the main window and never shown. Its items come
// from the popup table (the main window's start fills the two label-layout arrays).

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

    // Every popup with its items and commands.
    popups::PopupHolder &popups() const { return *popups_; }

protected:
    void Form_Load() override;

private:
    std::unique_ptr<popups::PopupHolder> popups_;
};
