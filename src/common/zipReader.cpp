#include "zipReader.h"

#include <zlib.h>

#include <QtEndian>

namespace zipreader {

namespace {
quint16 u16(const char *p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const char *p) { return qFromLittleEndian<quint32>(p); }
} // namespace

bool ZipReader::open(const QString &path)
{
    entries_.clear();
    file_.close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) {
        error_ = file_.errorString();
        return false;
    }
    // The end record lies in the last 64 kB (its comment may follow it).
    const qint64 size = file_.size();
    const qint64 tail = std::min<qint64>(size, 65557);
    file_.seek(size - tail);
    const QByteArray end = file_.read(tail);
    const int at = end.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (at < 0 || end.size() - at < 22) {
        error_ = QStringLiteral("Soubor není archiv ZIP nebo je neúplný.");
        return false;
    }
    const char *e = end.constData() + at;
    const quint16 count = u16(e + 10);
    const quint32 dirSize = u32(e + 12), dirOffset = u32(e + 16);
    if (dirOffset == 0xFFFFFFFF || qint64(dirOffset) + dirSize > size) {
        error_ = QStringLiteral("Obsah archivu ZIP je poškozen.");
        return false;
    }
    file_.seek(dirOffset);
    const QByteArray dir = file_.read(dirSize);
    int pos = 0;
    for (int i = 0; i < count; ++i) {
        if (dir.size() - pos < 46 || u32(dir.constData() + pos) != 0x02014b50) {
            error_ = QStringLiteral("Obsah archivu ZIP je poškozen.");
            return false;
        }
        const char *d = dir.constData() + pos;
        Entry en;
        en.flags = u16(d + 8);
        en.method = u16(d + 10);
        en.crc = u32(d + 16);
        en.packed = u32(d + 20);
        en.size = u32(d + 24);
        en.offset = u32(d + 42);
        const int nameLen = u16(d + 28), extraLen = u16(d + 30), commentLen = u16(d + 32);
        if (dir.size() - pos < 46 + nameLen) {
            error_ = QStringLiteral("Obsah archivu ZIP je poškozen.");
            return false;
        }
        entries_.insert(QString::fromUtf8(d + 46, nameLen), en);
        pos += 46 + nameLen + extraLen + commentLen;
    }
    return true;
}

bool ZipReader::read(const QString &name, QByteArray &data)
{
    data.clear();
    const auto it = entries_.constFind(name);
    if (it == entries_.constEnd()) {
        error_ = QStringLiteral("V archivu chybí %1.").arg(name);
        return false;
    }
    const Entry &en = *it;
    if (en.flags & 1) {
        error_ = QStringLiteral("Soubor je zašifrován.");
        return false;
    }
    char local[30];
    if (!file_.seek(en.offset) || file_.read(local, 30) != 30 || u32(local) != 0x04034b50) {
        error_ = QStringLiteral("Část %1 archivu je poškozena.").arg(name);
        return false;
    }
    file_.seek(qint64(en.offset) + 30 + u16(local + 26) + u16(local + 28));
    const QByteArray packed = file_.read(en.packed);
    if (packed.size() != qint64(en.packed)) {
        error_ = QStringLiteral("Část %1 archivu je neúplná.").arg(name);
        return false;
    }
    if (en.method == 0) {
        data = packed;
    } else if (en.method == 8) {
        data.resize(qsizetype(en.size));
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
            error_ = QStringLiteral("Část %1 archivu nelze rozbalit.").arg(name);
            return false;
        }
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
        z.avail_in = uInt(packed.size());
        z.next_out = reinterpret_cast<Bytef *>(data.data());
        z.avail_out = uInt(data.size());
        const int rc = inflate(&z, Z_FINISH);
        const uLong out = z.total_out;
        inflateEnd(&z);
        if (rc != Z_STREAM_END || out != en.size) {
            error_ = QStringLiteral("Část %1 archivu je poškozena.").arg(name);
            data.clear();
            return false;
        }
    } else {
        error_ = QStringLiteral("Část %1 archivu je zabalena neznámým způsobem.").arg(name);
        return false;
    }
    if (crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())) != en.crc) {
        error_ = QStringLiteral("Část %1 archivu je poškozena.").arg(name);
        data.clear();
        return false;
    }
    return true;
}

} // namespace zipreader
