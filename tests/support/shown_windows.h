#pragma once

// The windows of the forms layer a test meets: one the code under test showed without
// vbModal, and the editors a test opened, closed after it.

#include "platform/forms/form.h"

#include <QPointer>
#include <vector>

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

// Closes the editors a test opened that are still open, their changes dropped unasked,
// and forgets them.
template <class T>
void closeDroppingChanges(std::vector<QPointer<T>> &windows)
{
    for (auto &f : windows)
        if (f && !f->isUnloaded()) {
            f->bChanged = false;
            f->Unload();
        }
    platform::forms::DoEvents();
    windows.clear();
}

} // namespace testsupport
