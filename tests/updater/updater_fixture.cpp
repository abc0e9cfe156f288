#include "updater_fixture.h"

#include "updater/modFunkce.h"
#include "updater/modGetFile.h"
#include "updater/modHttpInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace updatertest {

void UpdaterTest::SetUp()
{
    folder_ = std::make_unique<testsupport::ProgramFolder>();
    services_ = std::make_unique<testsupport::ScriptedServices>();
    modal_ = std::make_unique<platform::forms::ModalScript>();
    modal_->on(QStringLiteral("frmDownload"), [](platform::forms::Form &) {});
    using namespace modFunkce;
    gCommandLine = gDataFolder = gProgramFolder = gChannel = gProduct = gProductKey = gExeName = QString();
    gProgramFolderKey = gTempFolder = gWorkFolder = gProxyAddress = gLastError = QString();
    gInstalled = gUseProxy = gLibraryInstallerInstalled = false;
    gActivityOffset = 0;
    gStatusBox = nullptr;
    gLogFolder = programFolder();
    modGetFile::gTimeoutMs = 60000;
    modGetFile::gDeadlineMs = 15 * 60 * 1000;
    modGetFile::gMaxBytes = qint64(64) << 20;
    modHttpInfo::gTimeoutMs = 5000;
}

void UpdaterTest::TearDown()
{
    if (!modFunkce::gTempFolder.isEmpty())
        QDir(modFunkce::gTempFolder).removeRecursively();
    modFunkce::gTempFolder.clear();
    modal_.reset();
    services_.reset();
    folder_.reset();
}

QString UpdaterTest::programFolder() const { return folder_->path().chopped(1); }

QString UpdaterTest::writeProgram(const QString &name) const
{
    const QString path = folder_->write(name, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                    QFileDevice::ExeOther);
    return path;
}

QStringList UpdaterTest::logLines(const QString &in) const
{
    QStringList out;
    const QString dir = in.isEmpty() ? programFolder() : in;
    for (const QString &line : QString::fromUtf8(readAll(dir + QStringLiteral("/Update.log")))
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        out << line.mid(line.indexOf(QLatin1Char(']')) + 1);
    return out;
}

StatusForm::StatusForm() : Form(QStringLiteral("frmStatusTest")), picStatus(*this, QStringLiteral("picStatus"))
{
    picStatus.Move(0, 0, 1500, 300);
}

QString makeCab(const QString &dir, const QString &cabName, const std::vector<CabEntry> &files, bool plain)
{
    QStringList names;
    for (const CabEntry &f : files) {
        writeAll(dir + QLatin1Char('/') + f.name, f.content);
        QFile file(dir + QLatin1Char('/') + f.name);
        if (f.time.isValid() && file.open(QIODevice::ReadWrite))
            file.setFileTime(f.time, QFileDevice::FileModificationTime);
        names << f.name;
    }
    const QString cab = dir + QLatin1Char('/') + cabName;
    QProcess gcab;
    gcab.setWorkingDirectory(dir);
    QStringList args{QStringLiteral("-c")};
    if (!plain)
        args << QStringLiteral("-z");
    gcab.start(QStringLiteral("gcab"), args << cab << names);
    EXPECT_TRUE(gcab.waitForFinished(30000));
    EXPECT_EQ(gcab.exitCode(), 0) << gcab.readAllStandardError().toStdString();
    return cab;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

} // namespace updatertest
