#pragma once

// The controls a window's Tab key walks through, read off the focus as real key presses
// move it.

#include "platform/forms/control.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <QTest>

namespace testsupport {

// The window shown with the focus on `from`; then the names of the controls Tab moves the
// focus to, at most `steps` of them, up to the first one outside `within` (a control
// array's member with its index, "lbl(2)").
inline QStringList TabWalk(platform::forms::Form &window, platform::forms::Control &from,
                           const platform::forms::Control &within, int steps = 100)
{
    using platform::forms::Control;
    window.Show();
    QApplication::setActiveWindow(from.widget()->window());
    from.SetFocus();
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const Control *c = Control::fromWidget(QApplication::focusWidget());
        if (!c || !within.widget()->isAncestorOf(c->widget()))
            break;
        names << (c->Index() < 0 ? c->Name() : QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()));
    }
    return names;
}

} // namespace testsupport
