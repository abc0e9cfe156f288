#pragma once

// A modal notice that does not swallow the user's next click.
//
// EVENT ORDER, beside form.h's: while a modal window set so stands, the other windows
// of the program get no keys and no mouse; a press on one of them closes it, and once
// its wait is over that press and its release reach the control aimed at, as a click.

namespace platform::forms {

class Form;

// Shown with vbModal, the window (a notice that closes itself) goes at a press on
// another window of the program, and that click goes on to the control it was aimed
// at instead of being lost; keys still go to this window only.
void setGoesAtClickElsewhere(Form &form, bool on);

} // namespace platform::forms
