// GoogleTest main: one QApplication on Qt's offscreen platform, so window tests need no display.
// The run gets a folder of its own for HOME, the XDG folders and TMPDIR, removed at its
// end, so that what Qt or a test writes outside a program folder stays there too. Text is
// drawn with the fonts of tests/support/fonts.conf only.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir own(QDir::tempPath() + QStringLiteral("/tarvolin-test-XXXXXX"));
    if (!own.isValid())
        return 2;
    const QByteArray root = QFile::encodeName(own.path());
    for (const char *dir : {"/home/.config", "/home/.local/share", "/home/.cache", "/home/.local/state", "/tmp"})
        QDir().mkpath(QFile::decodeName(root + dir));
    qputenv("HOME", root + "/home");
    qputenv("XDG_CONFIG_HOME", root + "/home/.config");
    qputenv("XDG_DATA_HOME", root + "/home/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/home/.cache");
    qputenv("XDG_STATE_HOME", root + "/home/.local/state");
    qputenv("TMPDIR", root + "/tmp");
    // Only the fonts scripts/deps installs, whatever else the machine has.
    qputenv("FONTCONFIG_FILE", QByteArray(TARVOLIN_TEST_FONTS_CONF));
    qunsetenv("FONTCONFIG_PATH");
    // Qt keeps the settings folder it first sees (its file dialog writes QtProject.conf).
    for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(f, QSettings::UserScope, QFile::decodeName(root + "/home/.config"));
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Tarvolin"));
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
