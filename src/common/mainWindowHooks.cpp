#include "common/mainWindowHooks.h"

namespace {
MainWindowHooks *gMainWindow = nullptr;
}

MainWindowHooks *mainWindowHooks() { return gMainWindow; }

void installMainWindowHooks(MainWindowHooks *window) { gMainWindow = window; }

int mainMenuEntries(const QString &arrayName)
{
    if (!gMainWindow)
        return 0;
    const MainWindowHooks::MenuArray &a = gMainWindow->array(arrayName);
    int entries = 0;
    for (int i = a.LBound(); i <= a.UBound(); ++i)
        if (a.exists(i))
            ++entries;
    return entries;
}

namespace mainwin {

QStringList &unbuiltMenuItems()
{
    static QStringList items;
    return items;
}

} // namespace mainwin
