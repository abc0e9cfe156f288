#include "virtual_screen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

namespace testsupport {

namespace {
constexpr int kWaitMs = 30000;
}

VirtualScreen::VirtualScreen(const QSize &size, const QString &folder)
{
    // Xvfb picks a free display itself and tells its number on the descriptor given.
    server_.setProgram(QStringLiteral("Xvfb"));
    server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start();
    if (!server_.waitForStarted(kWaitMs)) {
        why_ = QStringLiteral("Xvfb does not start: ") + server_.errorString();
        return;
    }
    const QDeadlineTimer deadline(kWaitMs);
    QByteArray number;
    while (!number.endsWith('\n') && !deadline.hasExpired() && server_.state() == QProcess::Running) {
        server_.waitForReadyRead(100);
        number += server_.readAllStandardOutput();
    }
    if (!number.endsWith('\n')) {
        why_ = QStringLiteral("Xvfb told no display");
        return;
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    const QString home = folder + QStringLiteral("/wm");
    for (const char *sub : {"config", "cache", "data"})
        QDir().mkpath(home + QLatin1Char('/') + QLatin1String(sub));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    manager_.setProcessEnvironment(env);
    manager_.setProgram(QStringLiteral("openbox"));
    manager_.setStandardOutputFile(QProcess::nullDevice());
    manager_.setStandardErrorFile(QProcess::nullDevice());
    manager_.start();
    if (!manager_.waitForStarted(kWaitMs)) {
        why_ = QStringLiteral("openbox does not start: ") + manager_.errorString();
        return;
    }
    // The window manager stands once it has named its check window on the root.
    while (!x(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QStringLiteral("window id"))) {
        if (deadline.hasExpired() || manager_.state() != QProcess::Running) {
            why_ = QStringLiteral("openbox does not manage the screen");
            return;
        }
        QThread::msleep(50);
    }
}

VirtualScreen::~VirtualScreen()
{
    for (QProcess *p : {&manager_, &server_})
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(kWaitMs)) {
                p->kill();
                p->waitForFinished(kWaitMs);
            }
        }
}

QString VirtualScreen::x(const QString &tool, const QStringList &arguments) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(tool, arguments);
    if (!p.waitForFinished(kWaitMs))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<VirtualScreen::Window> VirtualScreen::windows(const QString &title) const
{
    QList<Window> out;
    const QString list = x(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = id.globalMatch(list.section(QLatin1Char('#'), 1)); it.hasNext();) {
        const QString w = it.next().captured();
        const QString props = x(QStringLiteral("xprop"), {QStringLiteral("-id"), w, QStringLiteral("_NET_WM_NAME"),
                                                          QStringLiteral("_NET_FRAME_EXTENTS")});
        static const QRegularExpression name(QStringLiteral("_NET_WM_NAME\\(UTF8_STRING\\) = \"(.*)\""));
        if (name.match(props).captured(1) != title)
            continue;
        const QString info = x(QStringLiteral("xwininfo"), {QStringLiteral("-id"), w});
        const auto number = [&info](const char *label) {
            const QRegularExpression re(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        Window win;
        win.inside = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
        // left, right, top, bottom
        static const QRegularExpression extents(
            QStringLiteral("_NET_FRAME_EXTENTS\\(CARDINAL\\) = (\\d+), (\\d+), (\\d+), (\\d+)"));
        const auto e = extents.match(props);
        win.frame = e.hasMatch() ? win.inside.adjusted(-e.captured(1).toInt(), -e.captured(3).toInt(), e.captured(2).toInt(),
                                                       e.captured(4).toInt())
                                 : QRect();
        out << win;
    }
    return out;
}

} // namespace testsupport
