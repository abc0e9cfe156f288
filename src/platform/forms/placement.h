#pragma once

// A window's layout as a table the window reads: each row a control, its place in
// twips and, for a control that shows one, its caption.

#include "control.h"

#include <initializer_list>

namespace platform::forms {

struct Placement {
    Control &control;
    double left, top, width, height;
    // UTF-8; none leaves the caption as it is.
    const char *caption = nullptr;
};

// Each control of the table gets its caption (label, command button, check box, option
// button, frame), then its place.
void Place(std::initializer_list<Placement> table);

} // namespace platform::forms
