#pragma once

// Qt's own texts, such as the buttons and labels of its file, print, colour and input
// dialogs, in a language of the program ("cs", "sk", "de", ...), from Qt's
// translations (qtbase_<language>.qm). The translation replaces the one loaded before.

#include <QString>

namespace platform {

// False where Qt has no translation for the language: its texts stay English. An
// empty language only removes the one loaded before.
bool installQtTranslation(const QString &language);

} // namespace platform
