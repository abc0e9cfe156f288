#include "lockkeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>

namespace platform::forms {

namespace {

std::function<LockKeys()> &source()
{
    static std::function<LockKeys()> s;
    return s;
}

Display *x11Display()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

std::optional<bool> indicator(Display *display, const char *name)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return std::nullopt;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != False;
}

LockKeys fromWindowSystem()
{
    LockKeys keys;
    Display *display = x11Display();
    if (!display)
        return keys;
    int major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbLibraryVersion(&major, &minor))
        return keys;
    keys.capsLock = indicator(display, "Caps Lock");
    keys.numLock = indicator(display, "Num Lock");
    return keys;
}

} // namespace

LockKeys lockKeys()
{
    return source() ? source()() : fromWindowSystem();
}

void setLockKeysSource(std::function<LockKeys()> s)
{
    source() = std::move(s);
}

} // namespace platform::forms
