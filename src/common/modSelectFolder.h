#pragma once

#include <QString>

namespace modSelectFolder {

// The platform's folder dialog: the chosen folder's path without a trailing "/" (the
// root stays "/"), or "" when the user cancels. The owner is not used here: the
// dialog is modal to the active window.
QString BrowseForFolder(long owner, const QString &title);

} // namespace modSelectFolder
