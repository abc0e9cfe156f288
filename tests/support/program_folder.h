#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// A fresh program folder in a temporary directory. While it lives, HOME and the XDG
// folders point inside it, so the registry stand-in and every per-user file stay there.
class ProgramFolder {
public:
    // base: the folder to make it in; empty, the temporary folder ($TMPDIR).
    explicit ProgramFolder(const QString &base = QString());
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    // The program folder, ending with "/".
    QString path() const { return path_; }
    // A file inside it.
    QString file(const QString &name) const { return path_ + name; }
    // The per-user configuration folder ($XDG_CONFIG_HOME).
    QString configHome() const { return configHome_; }

    // Writes a file (creating folders) and returns its path.
    QString write(const QString &name, const QByteArray &content) const;

private:
    QTemporaryDir root_;
    QString path_;
    QString configHome_;
    QList<QPair<QByteArray, QByteArray>> savedEnv_;
};

// A folder on a memory file system (/dev/shm) where the machine has one, else empty.
// Stations racing each other on one data file are tested there: on a disk that other
// programs keep busy, one commit's flush can outlast the seconds a station waits for
// another, and the test would measure the disk instead of the stations.
QString MemoryTempRoot();

// The change counter of an SQLite file: one more for every committed write transaction.
quint32 CommitsOf(const QString &sqliteFile);

// GoogleTest fixture with a fresh program folder for each test.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = std::make_unique<ProgramFolder>(inMemory() ? MemoryTempRoot() : QString()); }
    // True: the folder is made in MemoryTempRoot().
    virtual bool inMemory() const { return false; }
    void TearDown() override { folder_.reset(); }
    ProgramFolder &folder() { return *folder_; }

private:
    std::unique_ptr<ProgramFolder> folder_;
};

} // namespace testsupport
