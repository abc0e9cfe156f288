#pragma once

// Wheel scrolling for the grids and the long forms. The grids and scroll bars of
// the program's windows do not react to the wheel by themselves (Qt would scroll
// them: a filter of the application keeps the wheel from them); the one hooked
// window, the active one, gets it: mode 2 scrolls its grid flg by rows, mode 1
// moves its vertical scroll bar vsc. While modMain::gWheelScrollsForm is False the
// hook lets the wheel pass untouched.

#include <QPointer>

namespace platform::forms {
class Form;
}

namespace modMouse {

enum WheelMode : quint8 { ScrollBarMode = 1, GridMode = 2 };

// Keeps the wheel from the grids and scroll bars that no hook serves. Installed at
// start-up (and by the first hook); calling it again does nothing.
void InstallWheelFilter();

// Exactly one window is hooked: any hook in force is removed first.
void HookMouseWheel(platform::forms::Form &window, quint8 mode);
void UnhookMouseWheel();
platform::forms::Form *hookedWindow();

// What an overview does on activation: with the option gMouseWheelForced on, it
// hooks itself in grid mode and turns wheel handling on; and on deactivation.
void OverviewActivated(platform::forms::Form &overview);
void OverviewDeactivated();

// One wheel notch on the hooked window (delta > 0: the wheel turned away from the user).
void ScrollBarByWheel(int delta);
void GridByWheel(int delta);

} // namespace modMouse
