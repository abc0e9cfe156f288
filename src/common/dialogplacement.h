#pragma once

namespace platform::forms {
class Form;
}

// Places a dialog in the middle of its owner: the active window, or the main window,
// or the screen when there is neither.
void centreOnOwner(platform::forms::Form &dialog);

// The left edge of the main window in twips, 0 when there is none: pop-up lists that
// open at the pointer never start left of it.
double mainWindowLeftTwips();
