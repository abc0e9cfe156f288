#pragma once

// Reads the members of a zip file (stored or deflated, with their CRC checked), as the
// .xlsx import needs them. ZIP64 and encrypted members are not read.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

namespace zipreader {

class ZipReader {
public:
    // False (with error()) when the file is no zip or its directory is broken.
    bool open(const QString &path);
    bool contains(const QString &name) const { return entries_.contains(name); }
    // The member's bytes; false (with error()) when it cannot be read whole.
    bool read(const QString &name, QByteArray &data);
    const QString &error() const { return error_; }

private:
    struct Entry {
        quint16 flags = 0, method = 0;
        quint32 crc = 0, packed = 0, size = 0, offset = 0;
    };
    QFile file_;
    QHash<QString, Entry> entries_;
    QString error_;
};

} // namespace zipreader
