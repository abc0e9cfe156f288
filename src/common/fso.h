#pragma once

// The file-system object of the run (modMain::gFso): the few file and folder
// operations the windows use, with the old object's names. Paths use "/".

#include <QFile>
#include <QString>
#include <memory>

// A text file open for writing lines in Windows-1250, each ended by CR LF.
class TextStream {
public:
    explicit TextStream(std::unique_ptr<QFile> file) : file_(std::move(file)) {}
    bool WriteLine(const QString &text);
    bool Write(const QString &text);
    void Close();
    bool ok() const { return file_ && file_->isOpen(); }

private:
    std::unique_ptr<QFile> file_;
};

class FileSystemObject {
public:
    bool FolderExists(const QString &path) const;
    bool FileExists(const QString &path) const;
    // Creates the folder and the folders above it; false when it cannot.
    bool CreateFolder(const QString &path) const;
    // With force, a read-only file is deleted too; false when it cannot be deleted
    // (a missing file is no error).
    bool DeleteFile(const QString &path, bool force = false) const;
    // Copies a file; without overwrite an existing target is kept and false returned.
    bool CopyFile(const QString &source, const QString &target, bool overwrite = true) const;
    // A name for a temporary file that no file in the temporary folder has yet.
    QString GetTempName() const;
    // A new, empty text file (an existing one is replaced), open for writing; the
    // stream is not ok() when the file cannot be made.
    TextStream CreateTextFile(const QString &path) const;
    // A text file open for appending (created when missing).
    TextStream OpenTextFileForAppending(const QString &path) const;
};
