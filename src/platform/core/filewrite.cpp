#include "filewrite.h"

#include "partfile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>

namespace platform {

bool writeAll(QFileDevice &file, const char *data, qint64 size, QString &why)
{
    Q_ASSERT(file.openMode() & QIODevice::Unbuffered);
    for (qint64 done = 0; done < size;) {
        const qint64 n = file.write(data + done, size - done);
        if (n <= 0) {
            why = file.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

bool copyAll(QFile &in, QFile &out, QString &why)
{
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty()) {
            why = in.errorString();
            return false;
        }
        if (!writeAll(out, chunk.constData(), chunk.size(), why))
            return false;
    }
    return true;
}

namespace {

// A copy's failure: its reason, and the file it names.
struct CopyFailed {
    QString &why;
    QString *failed;
    bool operator()(const QString &file, const QString &reason) const
    {
        why = reason;
        if (failed)
            *failed = file;
        return false;
    }
};

} // namespace

bool copyFile(const QString &from, const QString &to, QString &why, QString *failed)
{
    const CopyFailed fail{why, failed};
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return fail(from, in.errorString());
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return fail(to, out.errorString());
    if (!copyAll(in, out, why) || !out.setPermissions(in.permissions())) {
        const bool unreadable = in.error() != QFileDevice::NoError;
        if (why.isEmpty())
            why = out.errorString();
        out.remove();
        return fail(unreadable ? from : to, why);
    }
    return true;
}

bool copyFileOver(const QString &from, const QString &to, QString &why, QString *failed)
{
    const CopyFailed fail{why, failed};
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return fail(from, in.errorString());
    PartFile part(to);
    if (!part.made())
        return fail(to, part.why());
    QFile out;
    if (!out.open(part.handle(), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return fail(to, out.errorString());
    if (!copyAll(in, out, why))
        return fail(in.error() != QFileDevice::NoError ? from : to, why);
    if (!part.replaceDestination(why))
        return fail(to, why);
    return true;
}

VbError copyFailure(const QString &file, const QString &why)
{
    return VbError(75, QStringLiteral("Chyba přístupu k souboru/cestě: ") + file + QStringLiteral(" (") + why + QLatin1Char(')'));
}

bool openUnbuffered(QTemporaryFile &file)
{
    // Its open with a mode is reached through QFile's.
    return static_cast<QFile &>(file).open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

} // namespace platform
