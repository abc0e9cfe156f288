#pragma once

// A copy in the making beside its destination, "<destination>.XXXXXX.zuqpart", renamed
// over the destination once whole. Its maker holds it (an open-file-description lock,
// which the kernel drops when the holder ends, killed or not) for as long as it writes,
// so the next one made in that folder removes what a killed maker left there, and never
// a part that another run (another station on a shared folder) still writes.
// A destination that is a symbolic link stands for the file the link points to: the part
// is made beside that file and replaces it, and the link stays. The replaced file's mode
// stays too; a new file has the usual one.

#include <QString>

namespace platform {

class PartFile {
public:
    // Removes the leftovers in the destination's folder, then makes and holds a part of
    // its own (empty).
    explicit PartFile(const QString &destination);
    // The part goes, unless it has replaced the destination.
    ~PartFile();
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    bool made() const { return fd_ >= 0; }
    QString path() const { return path_; }
    // The part, open for writing.
    int handle() const { return fd_; }
    // Why it could not be made.
    QString why() const { return why_; }
    // The part, with the destination's mode and on the disk, renamed over the destination,
    // and the rename on the disk before anything that follows it; false with the reason
    // (the part goes with it).
    bool replaceDestination(QString &why);

private:
    QString destination_;
    QString path_;
    QString why_;
    int fd_ = -1;
    bool replaced_ = false;
};

} // namespace platform
