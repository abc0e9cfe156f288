#include "platform/version.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::FileVersion;

namespace {

class FileVersionTest : public ::testing::Test {
protected:
    std::optional<FileVersion> versionOf(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("program"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        return platform::readFileVersion(QFile::encodeName(path).constData());
    }

    QTemporaryDir dir;
};

TEST_F(FileVersionTest, TheFirstMarkerWithAVersionGivesIt)
{
    const struct {
        const char *why;
        QByteArray content;
        std::optional<FileVersion> version;
    } cases[] = {
        {"a program's marker", "ZuqFileVersion=7.7.3\n", FileVersion{7, 7, 3}},
        {"at the file's end", "...ZuqFileVersion=10.0.12", FileVersion{10, 0, 12}},
        // The marker's bare text also lies in every executable, with no version after it.
        {"a bare marker first", QByteArray("ZuqFileVersion=\0 x ZuqFileVersion=7.8.1\n", 40), FileVersion{7, 8, 1}},
        {"two parts", "ZuqFileVersion=7.7\n", std::nullopt},
        {"four parts", "ZuqFileVersion=7.7.3.1\n", std::nullopt},
        {"an empty part", "ZuqFileVersion=7..3\n", std::nullopt},
        {"a letter", "ZuqFileVersion=7.x.3\n", std::nullopt},
        {"a number of six digits", "ZuqFileVersion=123456.1.1\n", std::nullopt},
        {"no marker", "zuqfileversion=7.7.3\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(versionOf(c.content), c.version);
    }
    EXPECT_EQ(platform::readFileVersion(QFile::encodeName(dir.filePath(QStringLiteral("missing"))).constData()),
              std::nullopt);
}

// The file is read in pieces of 1 MiB: a marker or its version across a piece's end
// is read whole.
TEST_F(FileVersionTest, AMarkerAcrossTheEndOfAPieceIsRead)
{
    const QByteArray marker("ZuqFileVersion=7.10.2\n");
    for (const int before : {3, 10, 15, 17, 21, 40}) {
        SCOPED_TRACE(before);
        const QByteArray content = QByteArray((1 << 20) - before, 'x') + marker + QByteArray(100, 'y');
        EXPECT_EQ(versionOf(content), (FileVersion{7, 10, 2}));
    }
}

} // namespace
