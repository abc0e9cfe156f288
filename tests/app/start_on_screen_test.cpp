// The real program at its first start on the smallest screen it is laid out for, under
// a window manager as a user has it: the main window comes up whole on the screen, its
// frame included, and its status bar with it.

#include "program_folder.h"
#include "program_run.h"
#include "virtual_screen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string described(const QList<testsupport::VirtualScreen::Window> &windows)
{
    std::ostringstream out;
    for (const auto &w : windows)
        out << "inside " << w.inside.x() << "," << w.inside.y() << " " << w.inside.width() << "x" << w.inside.height()
            << ", frame " << w.frame.x() << "," << w.frame.y() << " " << w.frame.width() << "x" << w.frame.height() << "; ";
    return out.str();
}

} // namespace

TEST(StartOnScreenTest, TheMainWindowAtItsFirstStartIsWholeOnAScreenOf800By600)
{
    const testsupport::ProgramFolder folder;
    const QSize screenSize(800, 600);
    const testsupport::VirtualScreen screen(screenSize, folder.path());
    ASSERT_TRUE(screen.why().isEmpty()) << screen.why().toStdString();

    const QString program = folder.path() + QStringLiteral("office/");
    QDir().mkpath(program);
    QFile(program + QStringLiteral("Zuq.inf")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVOLIN_PROGRAM_DIR "/ZuqData.upg"), program + QStringLiteral("ZuqData.upg")));
    const QString done = folder.path() + QStringLiteral("looked");
    testsupport::ProgramRun run(QStringLiteral(TARVOLIN_PROGRAM_DIR "/Tarvolin"), folder.path(), QStringLiteral("jana"), program,
                                {QStringLiteral("input PC1"), QStringLiteral("start"), QStringLiteral("wait ") + done,
                                 QStringLiteral("quit")},
                                {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=") + screen.display()});
    ASSERT_TRUE(run.waitFor(QStringLiteral("ready"))) << run.logText().toStdString();

    // The window manager frames the window a little after it is shown, and the program
    // fits it then.
    const QRect whole(QPoint(0, 0), screenSize);
    QList<testsupport::VirtualScreen::Window> shown;
    const QDeadlineTimer deadline(testsupport::ProgramRun::kWaitMs);
    do {
        QThread::msleep(100);
        shown = screen.windows(QStringLiteral("Tarvolin"));
    } while (!deadline.hasExpired() && !(shown.size() == 1 && whole.contains(shown[0].frame)));
    ASSERT_EQ(shown.size(), 1) << described(shown);
    const auto &w = shown[0];
    EXPECT_NE(w.frame, w.inside) << "framed by the window manager: " << described(shown);
    EXPECT_TRUE(whole.contains(w.frame)) << described(shown);
    // The status bar, the inside's bottom, on the screen; the frame as the program gives it.
    EXPECT_LE(w.inside.bottom(), whole.bottom()) << described(shown);
    EXPECT_EQ(w.frame, whole) << described(shown);

    QFile(done).open(QIODevice::WriteOnly);
    EXPECT_TRUE(run.endsCleanly()) << run.logText().toStdString();
}
