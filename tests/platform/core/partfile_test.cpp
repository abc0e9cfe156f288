#include "platform/core/filewrite.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, const QByteArray &content, mode_t mode)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(content) == content.size()) << path.toStdString();
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QString linkText(const QString &path)
{
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buffer, int(n)));
}

} // namespace

// A copy over a name that a chain of links stands for (a relative link to an absolute one,
// each in a folder of its own): the file at the chain's end is replaced and keeps its
// mode, the links stay as they were, and the part is made beside that file, whose
// folder's leftovers go. A source that cannot be read is named, and nothing changes.
TEST(PartFileTest, ACopyOverALinkReplacesTheFileWhereTheLinksEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = dir.filePath(QStringLiteral("sdilena"));
    const QString file = shared + QStringLiteral("/ZuqData.mdb");
    const QString middle = dir.filePath(QStringLiteral("odkazy/ZuqData.mdb"));
    const QString name = dir.filePath(QStringLiteral("program/ZuqData.mdb"));
    const QString source = dir.filePath(QStringLiteral("zaloha.zal"));
    writeFile(file, "old", 0660);
    writeFile(shared + QStringLiteral("/ZuqData.mdb.Qw3Er5.zuqpart"), "a killed copy's", 0644);
    writeFile(source, "new", 0600);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(middle).absolutePath()) && QDir().mkpath(QFileInfo(name).absolutePath()));
    ASSERT_EQ(::symlink(QFile::encodeName(file).constData(), QFile::encodeName(middle).constData()), 0);
    ASSERT_EQ(::symlink("../odkazy/ZuqData.mdb", QFile::encodeName(name).constData()), 0);

    QString why, failed;
    EXPECT_FALSE(platform::copyFileOver(dir.filePath(QStringLiteral("chybi.zal")), name, why, &failed));
    EXPECT_EQ(failed, dir.filePath(QStringLiteral("chybi.zal")));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(contentOf(file), "old");

    ASSERT_TRUE(platform::copyFileOver(source, name, why, &failed)) << why.toStdString();
    EXPECT_EQ(contentOf(file), "new");
    EXPECT_EQ(modeOf(file), mode_t(0660));
    EXPECT_EQ(linkText(name), QStringLiteral("../odkazy/ZuqData.mdb"));
    EXPECT_EQ(linkText(middle), file);
    EXPECT_EQ(platform::entryNames(shared), QStringList{QStringLiteral("ZuqData.mdb")});
    EXPECT_EQ(platform::entryNames(QFileInfo(name).absolutePath()), QStringList{QStringLiteral("ZuqData.mdb")});
}
