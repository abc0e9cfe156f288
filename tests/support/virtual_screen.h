#pragma once

// A screen of its own for a run of the real program under a window manager: Xvfb on a
// display number it picks itself, openbox on it with its settings in the test's folder,
// and the geometry of a shown window as the X server has it, frame included.

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

namespace testsupport {

class VirtualScreen {
public:
    // `folder`: the test's own folder, for the window manager's home and settings.
    VirtualScreen(const QSize &size, const QString &folder);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    // Empty when the screen and its window manager stand, else why not.
    QString why() const { return why_; }
    // ":<n>", for DISPLAY.
    QString display() const { return display_; }

    struct Window {
        QRect inside;  // the window's own area, in screen pixels
        QRect frame;   // with the frame the window manager put around it
    };
    // The managed top-level windows whose title is `title`.
    QList<Window> windows(const QString &title) const;

private:
    QString x(const QString &tool, const QStringList &arguments) const;

    QProcess server_;
    QProcess manager_;
    QString display_;
    QString why_;
};

} // namespace testsupport
