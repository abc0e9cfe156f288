#pragma once

// The written list of an installation into the program folder, for both programs: the
// updater writes it before it replaces anything, and whoever finds it at a start (the
// updater's next run, the main program's start-up) undoes the unfinished installation
// from the backup folder it names. So a run killed at any step leaves the old program
// or the new one whole.
//
// The course of an installation: the list is written ("staging"), every file that is
// to be replaced is backed up and every new file is staged beside its target under
// stagedPath(); the list is written again ("replacing"), the staged files are renamed
// over their targets one by one, and the list is removed. Undoing in "staging" removes
// the staged copies; in "replacing" it also puts every listed file back from the backup
// (or removes it when it is new).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform::install {

// The name of the updater's temporary folder of a run (makeRunFolder of paths.h) before
// its number: the download and the unpacked package, which the next start of either
// program removes when a killed run left them behind.
inline constexpr char kRunFolderPrefix[] = "ZuqUpdate-";

struct Change {
    QString name;         // the target's file name in the program folder
    bool hadOld = false;  // the target existed: its content is in the backup folder
    QByteArray oldSha;    // SHA-256 (hex) of that content
};

struct Plan {
    QString backupFolder;  // below the program folder, e.g. "OldVer/260105101500"
    std::vector<Change> changes;
};

enum class Phase { Staging, Replacing };

// Paths of the list, of a file's staged copy and of the folder's installation lock
// (the folder with its trailing "/").
QString journalPath(const QString &programFolder);
QString stagedPath(const QString &programFolder, const QString &name);

// Written whole or not at all (beside it, synced, renamed over it); false with the
// reason on failure.
bool writeJournal(const QString &programFolder, const Plan &plan, Phase phase, QString &error);
// False when there is none, or it is not a whole list.
bool readJournal(const QString &programFolder, Plan &plan, Phase &phase);
bool removeJournal(const QString &programFolder);

// Durable writes (fsync of files and of the folder); tests of many runs may turn it off.
extern bool gDurable;
bool syncFile(const QString &path);
bool syncFolder(const QString &folder);
QByteArray sha256Of(const QString &path);
// `from` renamed over `to` in one step: the target is the old file or the new one, whole.
bool renameOver(const QString &from, const QString &to);

// One installation at a time in a program folder: an exclusive hold that the kernel
// drops when its holder ends, killed or not.
class InstallLock {
public:
    explicit InstallLock(const QString &programFolder);
    ~InstallLock();
    InstallLock(const InstallLock &) = delete;
    InstallLock &operator=(const InstallLock &) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

struct Recovery {
    enum Outcome { Nothing, Undone, Busy, Failed };
    Outcome outcome = Nothing;
    QString text;          // Czech: for the log and the user
    QStringList restored;  // program-folder files put back or removed
};

// Undoes what the list names; the caller holds the lock. The list goes only when all
// is back.
Recovery undo(const QString &programFolder, const Plan &plan, Phase phase);
// At a start: an unfinished installation left by a run that ended is undone; Busy
// while another run installs.
Recovery recoverUnfinished(const QString &programFolder);

} // namespace platform::install
