#include "program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <linux/magic.h>
#include <sys/vfs.h>

namespace testsupport {

namespace {
// HOME, the XDG folders and TMPDIR point into the folder while it lives.
const char *const kVars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "TMPDIR"};
}

QString MemoryTempRoot()
{
    struct statfs fs {};
    const QString shm = QStringLiteral("/dev/shm");
    if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != TMPFS_MAGIC || !QFileInfo(shm).isWritable())
        return QString();
    return shm;
}

ProgramFolder::ProgramFolder(const QString &base)
    : root_((base.isEmpty() ? QDir::tempPath() : base) + QStringLiteral("/tarvolin-test-XXXXXX"))
{
    EXPECT_TRUE(root_.isValid());
    const QString root = root_.path() + QStringLiteral("/");
    path_ = root + QStringLiteral("program/");
    configHome_ = root + QStringLiteral("home/.config/");
    QDir().mkpath(path_);
    QDir().mkpath(configHome_);
    QDir().mkpath(root + QStringLiteral("home/.local/share"));
    QDir().mkpath(root + QStringLiteral("home/.cache"));
    QDir().mkpath(root + QStringLiteral("home/.local/state"));
    QDir().mkpath(root + QStringLiteral("tmp"));
    for (const char *v : kVars)
        savedEnv_.append({QByteArray(v), qgetenv(v)});
    qputenv("HOME", (root + QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("home/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("home/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("home/.cache")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (root + QStringLiteral("home/.local/state")).toLocal8Bit());
    qputenv("TMPDIR", (root + QStringLiteral("tmp")).toLocal8Bit());
}

ProgramFolder::~ProgramFolder()
{
    for (const auto &[name, value] : savedEnv_) {
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
}

QString ProgramFolder::write(const QString &name, const QByteArray &content) const
{
    const QString p = path_ + name;
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << p.toStdString();
    f.write(content);
    return p;
}

quint32 CommitsOf(const QString &sqliteFile)
{
    QFile f(sqliteFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = f.read(28);
    return head.size() < 28 ? 0 : qFromBigEndian<quint32>(head.constData() + 24);
}

} // namespace testsupport
