#pragma once

// Finds a window of the forms layer that the code under test showed without vbModal.

#include "platform/forms/form.h"

namespace testsupport {

// The first visible loaded window of class T, or nullptr.
template <class T>
T *shownWindow()
{
    for (platform::forms::Form *f : platform::forms::Form::loadedForms())
        if (auto *w = dynamic_cast<T *>(f); w && !w->isUnloaded() && w->Visible())
            return w;
    return nullptr;
}

} // namespace testsupport
