#pragma once

#include <QIcon>
#include <QStyle>

namespace platform::forms {

// The program's style: Qt's own, but for the menu bar's extension button, whose picture
// it reads as the PNG it is. Qt reads it as a picture of any format, which loads every
// picture plugin there is with the libraries they need, at every start; the wrapping
// menu bar hardly ever shows that button. Installed before the first window.
void installProgramStyle();
// That style over the application's present one, for the caller to own.
QStyle *newProgramStyle();

// Qt's pictures of the extension button in that direction, read as PNG only; null for
// any other standard picture, and where Qt keeps them no more.
QIcon extensionButtonIcon(QStyle::StandardPixmap which, bool rightToLeft);

} // namespace platform::forms
