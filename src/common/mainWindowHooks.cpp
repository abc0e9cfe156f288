#include "common/mainWindowHooks.h"

namespace {
MainWindowHooks *gMainWindow = nullptr;
}

MainWindowHooks *mainWindowHooks() { return gMainWindow; }

void installMainWindowHooks(MainWindowHooks *window) { gMainWindow = window; }

namespace mainwin {

QStringList &unbuiltMenuItems()
{
    static QStringList items;
    return items;
}

} // namespace mainwin
