#pragma once

// The windows of the forms layer a test meets: one the code under test showed without
// vbModal, found by what it shows, and the editors a test opened, closed after it.

#include "event_loop.h"

#include "platform/forms/form.h"

#include <QPointer>
#include <QTest>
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

// The first visible loaded window of class T that `is` names, or nullptr. Another of the
// class (a tip that a window's activation or an earlier test showed and whose timer has
// not closed it yet) is not taken for the one a test checks.
template <class T, class Is>
T *shownWindow(Is is)
{
    for (platform::forms::Form *f : platform::forms::Form::loadedForms())
        if (auto *w = dynamic_cast<T *>(f); w && !w->isUnloaded() && w->Visible() && is(*w))
            return w;
    return nullptr;
}

// The window that `is` names, waited for while the event loop turns (one that a timer,
// a queued activation or a background read shows), for at most ms; nullptr when none came.
template <class T, class Is>
T *waitForShownWindow(Is is, int ms = 20000)
{
    T *found = nullptr;
    TurnEventLoopWhile([&] { return !(found = shownWindow<T>(is)); }, ms);
    return found;
}

// Waits until the window has gone, closed by its own timer (which on a loaded machine may
// have run already); false when it still stands after ms.
template <class W>
bool waitUntilClosed(const QPointer<W> &w, int ms = 20000)
{
    return TurnEventLoopWhile([&] { return w && !w->isUnloaded(); }, ms);
}

// A window's right border dragged dx pixels with the mouse, as a user resizes it.
inline void DragRightBorder(QWidget *window, int dx)
{
    const QPoint from(window->width() - 2, window->height() / 2), to = from + QPoint(dx, 0);
    // The border knows the drag from where the mouse stands before the press.
    QTest::mouseMove(window, from - QPoint(1, 0));
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window, (from + to) / 2);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    platform::forms::DoEvents();
}

// A tip window's text is its label's caption: the predicate for the tip a test waits for.
inline auto saying(const QString &text)
{
    return [text](auto &tip) { return tip.lbl.Caption() == text; };
}
inline auto sayingFirst(const QString &start)
{
    return [start](auto &tip) { return tip.lbl.Caption().startsWith(start); };
}
// The window of that title.
inline auto titled(const QString &caption)
{
    return [caption](platform::forms::Form &w) { return w.Caption() == caption; };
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
