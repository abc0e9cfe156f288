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

// The mouse pressed on the window at `from` and dragged to `to`, both in its parent's
// places, as a user drags: a window the drag moves stays under the mouse. The mouse
// stands at `before` first, for a border that knows the drag from where it comes.
inline void DragInParent(QWidget *window, QPoint before, QPoint from, QPoint to)
{
    auto at = [window](QPoint inParent) { return window->mapFromParent(inParent); };
    QTest::mouseMove(window, at(before));
    QTest::mouseMove(window, at(from));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(from));
    QTest::mouseMove(window, at((from + to) / 2));
    QTest::mouseMove(window, at(to));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(to));
    platform::forms::DoEvents();
}

// A window's right (or left) border dragged dx pixels with the mouse, as a user resizes it.
inline void DragRightBorder(QWidget *window, int dx, bool left = false)
{
    const QPoint from = window->mapToParent(QPoint(left ? 1 : window->width() - 2, window->height() / 2));
    DragInParent(window, from - QPoint(left ? -1 : 1, 0), from, from + QPoint(dx, 0));
}
inline void DragLeftBorder(QWidget *window, int dx) { DragRightBorder(window, dx, true); }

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
