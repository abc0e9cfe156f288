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

namespace {

// The version at the start of `text`, "a.b.c" with numbers of at most five digits.
std::optional<FileVersion> versionAt(const QByteArray &text)
{
    FileVersion v{};
    qsizetype at = 0;
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.')
                return std::nullopt;
            ++at;
        }
        const qsizetype begin = at;
        int n = 0;
        while (at < text.size() && at - begin < 5 && text[at] >= '0' && text[at] <= '9')
            n = n * 10 + (text[at++] - '0');
        if (at == begin || (at < text.size() && text[at] >= '0' && text[at] <= '9'))
            return std::nullopt;
        v[size_t(part)] = n;
    }
    if (at < text.size() && text[at] == '.')
        return std::nullopt;
    return v;
}

} // namespace

std::optional<FileVersion> readFileVersion(const char *path)
{
    QFile f(QFile::decodeName(path));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray tag(kFileVersionPrefix);
    // The longest text a marker and its version take ("ZuqFileVersion=99999.99999.99999" and one more).
    const qsizetype span = tag.size() + 18;
    QByteArray tail;
    while (!f.atEnd()) {
        const QByteArray piece = tail + f.read(1 << 20);
        const bool last = f.atEnd();
        qsizetype at = 0;
        // A marker too near the piece's end to hold its version is looked at again with the next piece.
        while ((at = piece.indexOf(tag, at)) >= 0 && (last || at + span <= piece.size())) {
            if (const auto v = versionAt(piece.mid(at + tag.size(), span - tag.size())))
                return v;
            at += tag.size();
        }
        tail = piece.right(span);
    }
    return std::nullopt;
}

} // namespace platform
