#include "platform/version.h"

#include <QByteArray>
#include <QFile>

namespace platform {

// Kept in the executable as plain bytes, so the updater can read the version of a
// file it has not run.
[[gnu::used]] extern const char kFileVersionTag[] = "ZuqFileVersion=" TARVOLIN_VERSION_STRING "\n";

const char *fileVersionTag() { return kFileVersionTag; }

bool carriesFileVersionTag(const char *path)
{
    QFile f(QFile::decodeName(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tag(kFileVersionPrefix);
    // Read in pieces that overlap by the tag's length, so a tag across two pieces is found.
    QByteArray tail;
    while (!f.atEnd()) {
        const QByteArray piece = tail + f.read(1 << 20);
        if (piece.contains(tag))
            return true;
        tail = piece.right(tag.size());
    }
    return false;
}

} // namespace platform
