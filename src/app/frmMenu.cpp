#include "app/frmMenu.h"

#include "app/popups_commands.h"
#include "frames/popups_holder.h"
#include "common/modMain.h"

namespace {
frmMenu *gInstance = nullptr;

// The windows below reach this holder by its name.
const bool gRegistered = [] {
    popups::registerHolderWindow(QStringLiteral("frmMenu"), []() -> popups::PopupHolder & { return frmMenu::instance().popups(); });
    return true;
}();
}

frmMenu::frmMenu() : Form(QStringLiteral("frmMenu"))
{
    popups_ = std::make_unique<popups::PopupHolder>(*this, popups::frmMenuPopups());
}

frmMenu::~frmMenu()
{
    if (gInstance == this)
        gInstance = nullptr;
}

frmMenu &frmMenu::instance()
{
    if (!gInstance) {
        gInstance = new frmMenu;
        gInstance->Load();
    }
    return *gInstance;
}

bool frmMenu::exists() { return gInstance != nullptr; }

void frmMenu::release()
{
    frmMenu *m = gInstance;
    gInstance = nullptr;
    delete m;
}

void frmMenu::Form_Load() { modMain::TranslateForm(*this); }

frmMenu::MenuItem &frmMenu::item(const QString &name) const
{
    MenuItem *m = popups_->item(name);
    if (!m)
        qFatal("frmMenu: no item %s", qPrintable(name));
    return *m;
}

frmMenu::MenuArray &frmMenu::array(const QString &name) const
{
    MenuArray *a = popups_->array(name);
    if (!a)
        qFatal("frmMenu: no array %s", qPrintable(name));
    return *a;
}
