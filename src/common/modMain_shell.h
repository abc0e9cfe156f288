#pragma once

// Opening a file, folder or address with the program the desktop associates with it.

#include <QString>

namespace modMain {

// Opens a file, folder or address with its associated program. 33 on success; 0 after
// the failure has been shown. The wait and elevate flags have no meaning here.
int OpenWithShell(const QString &path, bool wait = false, bool elevate = false);

} // namespace modMain
