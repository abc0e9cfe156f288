#pragma once

// The function codes that S_Prist denies to the logged-in user: read once at login
// and again after a change of users; the main window's menus and the popups ask here,
// the overviews' buttons ask the table itself.

#include <QString>
#include <QStringList>

namespace modMain {

// Reads the codes of gUserLogin from S_Prist of gDatabase. Rights that cannot be read
// deny every code; the answer is false then.
bool ReadDeniedRights();

// Whether the code (case and blanks aside) is denied by the last read.
bool IsRightDenied(const QString &code);
// Whether a row of S_Prist denies the code to the logged-in user, read from the table
// now rather than taken from the last read. A failed read throws.
bool RightDenied(const QString &code);
// False when the last read failed (then every code is denied).
bool DeniedRightsReadable();

// A window that the code guards asks here on every road that opens it, not only the
// menu: true (and the user told, under the title) when the code is denied.
bool RefuseDeniedRight(const QString &code, const QString &title);

// Whether the user may use the function of the code now, on every road that leads to
// it: a menu item, a picker's button, a popup item, a question. Not while the code is
// denied, nor, for a function that enters documents or organisations, while the
// archive view is shown (what is written there goes with the view). A road to a
// function not allowed is disabled, or its question is not asked.
bool FunctionAllowed(const QString &code);

// Puts codes in place of a read, as a read that found these rows would.
void SetDeniedRights(const QStringList &codes);

} // namespace modMain
