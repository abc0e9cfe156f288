#include "without_library.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace testsupport {

namespace {
constexpr char kChild[] = "TARVOLIN_TEST_WITHOUT_LIBRARY";
}

bool WithoutLibrary() { return qEnvironmentVariableIsSet(kChild); }

::testing::AssertionResult PassesWithoutLibrary(const char *soname)
{
    Dl_info c{};
    if (!dladdr(dlsym(RTLD_DEFAULT, "free"), &c) || !c.dli_fname)
        return ::testing::AssertionFailure() << "the C library's file is not known";
    const QTemporaryDir dir;
    if (!QFile::link(QFile::decodeName(c.dli_fname), dir.filePath(QString::fromLatin1(soname))))
        return ::testing::AssertionFailure() << "no link " << soname;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), dir.path());
    env.insert(QString::fromLatin1(kChild), QString::fromLatin1(soname));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                           QString::fromUtf8(test->name()))});
    const bool finished = child.waitForFinished(120000);
    const QByteArray out = child.readAll();
    // A filter that matched nothing passes as well: the child must have run the test.
    if (finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
        out.contains("[  PASSED  ] 1 test."))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "without " << soname << ":\n" << out.constData();
}

} // namespace testsupport
