#include "fso.h"

#include "modMain.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

bool TextStream::Write(const QString &text)
{
    return ok() && file_->write(modMain::ToWindows1250(text)) >= 0;
}

bool TextStream::WriteLine(const QString &text) { return Write(text + QStringLiteral("\r\n")); }

void TextStream::Close()
{
    if (file_)
        file_->close();
}

bool FileSystemObject::FolderExists(const QString &path) const { return QFileInfo(path).isDir(); }

bool FileSystemObject::FileExists(const QString &path) const
{
    const QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
}

bool FileSystemObject::CreateFolder(const QString &path) const { return QDir().mkpath(path); }

bool FileSystemObject::DeleteFile(const QString &path, bool force) const
{
    if (!QFileInfo::exists(path))
        return true;
    if (force)
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return QFile::remove(path);
}

bool FileSystemObject::CopyFile(const QString &source, const QString &target, bool overwrite) const
{
    if (QFileInfo::exists(target)) {
        if (!overwrite || !DeleteFile(target, true))
            return false;
    }
    return QFile::copy(source, target);
}

QString FileSystemObject::GetTempName() const
{
    const QString dir = QDir::tempPath() + QLatin1Char('/');
    for (;;) {
        const QString name = QStringLiteral("rad") + QUuid::createUuid().toString(QUuid::Id128).left(5).toUpper() +
                             QStringLiteral(".tmp");
        if (!QFileInfo::exists(dir + name))
            return name;
    }
}

TextStream FileSystemObject::CreateTextFile(const QString &path) const
{
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return TextStream(nullptr);
    return TextStream(std::move(f));
}

TextStream FileSystemObject::OpenTextFileForAppending(const QString &path) const
{
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Append))
        return TextStream(nullptr);
    return TextStream(std::move(f));
}
