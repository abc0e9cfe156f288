#include "app/frmMenu1.h"

#include "app/popups_commands.h"
#include "frames/popups_holder.h"
#include "common/modMain.h"

namespace {
frmMenu1 *gInstance = nullptr;

// The windows below reach this holder by its name.
const bool gRegistered = [] {
    popups::registerHolderWindow(QStringLiteral("frmMenu1"), []() -> popups::PopupHolder & { return frmMenu1::instance().popups(); });
    return true;
}();
}

frmMenu1::frmMenu1() : Form(QStringLiteral("frmMenu1"))
{
    popups_ = std::make_unique<popups::PopupHolder>(*this, popups::frmMenu1Popups());
}

frmMenu1::~frmMenu1()
{
    if (gInstance == this)
        gInstance = nullptr;
}

frmMenu1 &frmMenu1::instance()
{
    if (!gInstance) {
        gInstance = new frmMenu1;
        gInstance->Load();
    }
    return *gInstance;
}

bool frmMenu1::exists() { return gInstance != nullptr; }

void frmMenu1::release()
{
    frmMenu1 *m = gInstance;
    gInstance = nullptr;
    delete m;
}

void frmMenu1::Form_Load() { modMain::TranslateForm(*this); }
