#pragma once

// Reads a Microsoft Cabinet file: counts, lists, describes as XML and extracts its
// stored files. Members that fail throw platform::VbError with the number, source and
// description the callers show. Names in the cabinet use "/" here.

#include <QDateTime>
#include <QString>

#include "platform/core/vberror.h"

// The error of an extracted file that could not be written: a fault of the disk it is
// extracted onto, not of the cabinet.
class CabWriteError : public platform::VbError {
public:
    using platform::VbError::VbError;
};

// What GetInfo reports for each file.
struct CabFileInfo {
    QString Name;       // without its folder
    QDateTime FileDate;
    qint32 Size = 0;
    QString Path;       // the folder part with its "/", empty at the top level
};

class clsCABFile {
public:
    QString CabName;
    // The most bytes one Extract may write in all: the package holds the program's own
    // files, so more than this is a damaged or hostile cabinet.
    qint64 ExpansionLimit = kMaxExpansion;
    // What the last Extract wrote.
    qint64 Expanded = 0;

    qint32 FileCount();
    // Extracts the named file (compared without regard to case), or every file when
    // `FileToExtract` is empty, into `OutputPath` (the cabinet's folder when empty),
    // under `OutputFile` or else its name in the cabinet. Every name is checked before
    // anything is written: one that would land outside the folder fails the whole call.
    bool Extract(const QString &FileToExtract = {}, const QString &OutputPath = {}, const QString &OutputFile = {});
    // Reports the named file (by its full name) or every file to modCABCallback::AddFileInfo.
    bool GetInfo(const QString &FileToInvestigate = {});
    // The XML listing of the named file (by its bare name) or of every file.
    QString GetXML(const QString &FileToInvestigate = {});

    static QString ClassErrorText(qint32 number);
    static QString Win32ErrorText(qint32 code);

    static constexpr qint32 kNoCabName = qint32(0x800407A4u);
    static constexpr qint64 kMaxExpansion = qint64(512) << 20;
    // The error of a cabinet whose files would pass the bound.
    static platform::VbError TooLarge(qint64 limit);

private:
    enum Mode { Count = 0, Info = 1, Extracting = 2, Xml = 3 };
    void requireName(const QString &source) const;

    QString fileFilter_;
    QString outputPath_;
    QString outputFile_;
    qint32 fileCount_ = 0;
    QString xmlText_;
};

// The date and time a cabinet keeps for a file (DOS form, no time zone): one that is
// no valid date and time gives 1 January 1601, 00:00:00.
QDateTime DosDateTimeToDate(quint16 dosDate, quint16 dosTime);
// The date as the regional settings write a general date: the date alone at midnight,
// the time alone on 30 December 1899.
QString GeneralDateText(const QDateTime &value);
// The Win32 error code of an errno.
qint32 Win32CodeOfErrno(int error, bool writing);
