#pragma once

// Keys as a user types them: each goes to the widget that has the focus when it is
// pressed, and what it sets off runs before the next one.

#include "platform/forms/forms.h"

#include <QApplication>
#include <QString>
#include <QTest>

namespace testsupport {

inline void PressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    platform::forms::DoEvents();
}

inline void TypeIntoFocus(const QString &text)
{
    for (const QChar ch : text) {
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        platform::forms::DoEvents();
    }
}

} // namespace testsupport
