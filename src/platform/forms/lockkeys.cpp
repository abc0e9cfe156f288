#include "lockkeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include "platform/core/loadedlibrary.h"

#include <X11/XKBlib.h>

namespace platform::forms {

namespace {

std::function<LockKeys()> &source()
{
    static std::function<LockKeys()> s;
    return s;
}

// Xlib is loaded only where there is an X display, and there Qt has loaded it already.
constexpr const char *kXlibEntries[] = {"XInternAtom", "XkbGetNamedIndicator", "XkbLibraryVersion"};

const LoadedLibrary &xlib()
{
    static const LoadedLibrary lib("libX11.so.6", kXlibEntries);
    return lib;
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
    static auto *const internAtom = xlib().function<decltype(XInternAtom)>("XInternAtom");
    static auto *const namedIndicator = xlib().function<decltype(XkbGetNamedIndicator)>("XkbGetNamedIndicator");
    const Atom atom = internAtom(display, name, True);
    if (atom == None)
        return std::nullopt;
    Bool on = False;
    if (!namedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != False;
}

LockKeys fromWindowSystem()
{
    LockKeys keys;
    Display *display = x11Display();
    if (!display || !xlib().error().isEmpty())
        return keys;
    int major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!xlib().function<decltype(XkbLibraryVersion)>("XkbLibraryVersion")(&major, &minor))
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
