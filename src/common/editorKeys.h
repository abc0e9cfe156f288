#pragma once

// Enter and the arrows in the editor windows: Enter or Down in a text box locks it
// (so the key changes nothing there) and moves to the next control, Up to the
// previous one; any other key unlocks the box again unless the window only views.
// In a combo, Enter, Down and Up move likewise; other keys stay the list's.

#include <functional>
#include <set>

namespace platform::forms {
class Control;
class Form;
class TextBox;
}

namespace editorkeys {

// Called from the window's Form_KeyDown (KeyPreview on) with its active control.
// `keepLocked` is a box that stays read-only whatever is typed.
void EditorKeyDown(platform::forms::Control *active, int keyCode, bool viewOnly,
                   const platform::forms::TextBox *keepLocked = nullptr);

// The same for the document editors, whose multi-line boxes keep their keys and whose
// read-only fields (`staysLocked`) stay so: a box is unlocked again only when this
// handling locked it, so a field the window locked is never opened by a key.
void DocumentKeyDown(platform::forms::Control *active, int keyCode, bool viewOnly,
                     const std::function<bool(const platform::forms::TextBox &)> &staysLocked,
                     std::set<platform::forms::TextBox *> &keyLocked);

// In a dialog's Form_KeyDown: Enter and Down move to the next field, Up to the previous
// one, the key used up, except on the dialog's buttons (Enter presses them there).
void DialogKeyDown(platform::forms::Form &dialog, int &KeyCode);

} // namespace editorkeys
