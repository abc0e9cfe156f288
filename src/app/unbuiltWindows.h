#pragma once

// The main window's menu items whose window or command is not part of the program
// yet. They are shown disabled; the main window applies the list again after every
// change of enabled states (rights, archive switch, series menus), so no such item
// ever looks as if it worked. An entry leaves the list when its window lands.

#include "common/mainWindowHooks.h"

#include <QStringList>

namespace mainwin {

// The analyses and reverse-charge items: unbuilt while no report printer is there.
const QStringList &analysisMenuItems();

} // namespace mainwin
