#pragma once

// A copy in the making beside its destination, "<destination>.XXXXXX.zuqpart", renamed
// over the destination once whole. Its maker holds it (an open-file-description lock,
// which the kernel drops when the holder ends, killed or not) for as long as it writes,
// so the next one made in that folder removes what a killed maker left there, and never
// a part that another run (another station on a shared folder) still writes.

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
    // Why it could not be made.
    QString why() const { return why_; }
    // The part renamed over the destination; false with the reason (the part goes with it).
    bool replaceDestination(QString &why);

private:
    QString destination_;
    QString path_;
    QString why_;
    int fd_ = -1;
    bool replaced_ = false;
};

} // namespace platform
