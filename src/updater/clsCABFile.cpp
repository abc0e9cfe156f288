#include "clsCABFile.h"

#include "modCABCallback.h"
#include "modExecCmd.h"

#include "platform/core/services.h"
#include "platform/core/vberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <iconv.h>
#include <mspack.h>
#include <unistd.h>

namespace {

const QString kSource = QStringLiteral("CabFile");
const QString kFileSource = QStringLiteral("CabFile.CabCallBack");

constexpr qint32 kInvalidData = 13;
constexpr qint32 kCannotCreate = 82;
constexpr qint32 kBadName = 123;

// libmspack's file access, keeping the errno of the last failure so that the
// caller can tell "not found" from "access denied" or "disk full".
struct System {
    mspack_system base;
    int lastErrno = 0;
    bool lastWasWrite = false;
    // The file being extracted may take at most its stated size.
    qint64 writeLimit = 0;
    qint64 written = 0;
    bool overrun = false;
};

struct File {
    int fd;
    System *sys;
};

mspack_file *sysOpen(mspack_system *self, const char *name, int mode)
{
    auto *sys = reinterpret_cast<System *>(self);
    int flags = O_CLOEXEC;
    switch (mode) {
    case MSPACK_SYS_OPEN_READ: flags |= O_RDONLY; break;
    case MSPACK_SYS_OPEN_WRITE: flags |= O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW; break;
    case MSPACK_SYS_OPEN_UPDATE: flags |= O_RDWR; break;
    case MSPACK_SYS_OPEN_APPEND: flags |= O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW; break;
    default: return nullptr;
    }
    const int fd = ::open(name, flags, 0666);
    if (fd < 0) {
        sys->lastErrno = errno;
        sys->lastWasWrite = mode != MSPACK_SYS_OPEN_READ;
        return nullptr;
    }
    return reinterpret_cast<mspack_file *>(new File{fd, sys});
}

void sysClose(mspack_file *file)
{
    auto *f = reinterpret_cast<File *>(file);
    if (f) {
        ::close(f->fd);
        delete f;
    }
}

int sysRead(mspack_file *file, void *buffer, int bytes)
{
    auto *f = reinterpret_cast<File *>(file);
    for (;;) {
        const ssize_t n = ::read(f->fd, buffer, size_t(bytes));
        if (n >= 0)
            return int(n);
        if (errno != EINTR) {
            f->sys->lastErrno = errno;
            f->sys->lastWasWrite = false;
            return -1;
        }
    }
}

int sysWrite(mspack_file *file, void *buffer, int bytes)
{
    auto *f = reinterpret_cast<File *>(file);
    const char *p = static_cast<const char *>(buffer);
    if (f->sys->written + bytes > f->sys->writeLimit) {
        f->sys->overrun = true;
        f->sys->lastErrno = EFBIG;
        f->sys->lastWasWrite = true;
        return -1;
    }
    f->sys->written += bytes;
    int done = 0;
    while (done < bytes) {
        const ssize_t n = ::write(f->fd, p + done, size_t(bytes - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            f->sys->lastErrno = n < 0 ? errno : ENOSPC;
            f->sys->lastWasWrite = true;
            return -1;
        }
        done += int(n);
    }
    return done;
}

int sysSeek(mspack_file *file, off_t offset, int mode)
{
    auto *f = reinterpret_cast<File *>(file);
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
    if (::lseek(f->fd, offset, whence) < 0) {
        f->sys->lastErrno = errno;
        return -1;
    }
    return 0;
}

off_t sysTell(mspack_file *file) { return ::lseek(reinterpret_cast<File *>(file)->fd, 0, SEEK_CUR); }

void sysMessage(mspack_file *, const char *, ...) {}
void *sysAlloc(mspack_system *, size_t bytes) { return std::malloc(bytes); }
void sysFree(void *p) { std::free(p); }
void sysCopy(void *src, void *dest, size_t bytes) { std::memmove(dest, src, bytes); }

// One open cabinet.
class Cabinet {
public:
    explicit Cabinet(const QString &path)
    {
        sys_.base = {sysOpen, sysClose, sysRead, sysWrite, sysSeek, sysTell, sysMessage, sysAlloc, sysFree, sysCopy,
                     nullptr};
        d_.reset(mspack_create_cab_decompressor(&sys_.base));
        if (!d_)
            throw platform::VbError(8, clsCABFile::Win32ErrorText(8), kSource);
        // libmspack keeps the name and opens the cabinet again by it to extract.
        name_ = QFile::encodeName(path);
        cab_ = d_->open(d_.get(), name_.constData());
        if (!cab_ && !(d_->last_error(d_.get()) == MSPACK_ERR_DATAFORMAT && isEmptyCabinet(path)))
            throw platform::VbError(lastCode(), clsCABFile::Win32ErrorText(lastCode()), kSource);
    }
    ~Cabinet()
    {
        if (cab_)
            d_->close(d_.get(), cab_);
    }
    Cabinet(const Cabinet &) = delete;
    Cabinet &operator=(const Cabinet &) = delete;

    // The files in their order; none for a cabinet without files.
    mscabd_file *files() const { return cab_ ? cab_->files : nullptr; }
    int flags() const { return cab_ ? cab_->flags : 0; }

    // Writes one file, no byte past its stated size; throws the walk's error on failure,
    // and a file cut off there is removed.
    qint64 extract(mscabd_file *file, const QString &target, qint64 limit)
    {
        sys_.lastErrno = 0;
        sys_.lastWasWrite = false;
        sys_.writeLimit = std::min<qint64>(file->length, limit);
        sys_.written = 0;
        sys_.overrun = false;
        const QByteArray name = QFile::encodeName(target);
        if (d_->extract(d_.get(), file, name.constData()) != MSPACK_ERR_OK) {
            if (sys_.overrun) {
                QFile::remove(target);
                throw clsCABFile::TooLarge(limit);
            }
            if (writeFailed())
                throw CabWriteError(lastCode(), clsCABFile::Win32ErrorText(lastCode()), kSource);
            throw platform::VbError(lastCode(), clsCABFile::Win32ErrorText(lastCode()), kSource);
        }
        return sys_.written;
    }

private:
    // libmspack refuses a cabinet that holds no file; its head alone says so.
    static bool isEmptyCabinet(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray head = f.read(36);
        return head.size() == 36 && head.startsWith("MSCF") && head[28] == 0 && head[29] == 0;
    }

    // The target could not be made or written; a name that clashes with a folder the
    // cabinet's own names made is the cabinet's fault.
    bool writeFailed() const
    {
        const int e = d_->last_error(d_.get());
        return (e == MSPACK_ERR_WRITE || (e == MSPACK_ERR_OPEN && sys_.lastWasWrite)) && sys_.lastErrno != EISDIR &&
               sys_.lastErrno != ENOTDIR;
    }

    qint32 lastCode() const
    {
        switch (d_->last_error(d_.get())) {
        case MSPACK_ERR_OPEN: return sys_.lastErrno ? Win32CodeOfErrno(sys_.lastErrno, sys_.lastWasWrite) : 4;
        case MSPACK_ERR_READ: return sys_.lastErrno ? Win32CodeOfErrno(sys_.lastErrno, false) : kInvalidData;
        case MSPACK_ERR_WRITE: return Win32CodeOfErrno(sys_.lastErrno, true);
        case MSPACK_ERR_SEEK: return 25;
        case MSPACK_ERR_NOMEMORY: return 8;
        case MSPACK_ERR_CHECKSUM: return 23;
        default: return kInvalidData;  // no cabinet, or damaged
        }
    }

    // Goes with the object, also when the constructor throws.
    struct Destroy {
        void operator()(mscab_decompressor *d) const { mspack_destroy_cab_decompressor(d); }
    };

    System sys_;
    QByteArray name_;
    std::unique_ptr<mscab_decompressor, Destroy> d_;
    mscabd_cabinet *cab_ = nullptr;
};

// Names are Windows-1250 unless the cabinet marks them UTF-8; "\" becomes "/".
QString nameOf(const mscabd_file *f)
{
    const QByteArray raw(f->filename);
    QString name;
    if (f->attribs & MSCAB_ATTRIB_UTF_NAME) {
        name = QString::fromUtf8(raw);
    } else {
        iconv_t cd = iconv_open("UTF-8", "WINDOWS-1250");
        if (cd == iconv_t(-1)) {
            name = QString::fromLatin1(raw);
        } else {
            QByteArray out(raw.size() * 4 + 4, '\0');
            char *in = const_cast<char *>(raw.constData());
            size_t inLeft = size_t(raw.size());
            char *o = out.data();
            size_t outLeft = size_t(out.size());
            while (inLeft > 0 && iconv(cd, &in, &inLeft, &o, &outLeft) == size_t(-1)) {
                if (errno != EILSEQ && errno != EINVAL)
                    break;
                *o++ = '?';  // a byte Windows-1250 does not define
                --outLeft;
                ++in;
                --inLeft;
            }
            iconv_close(cd);
            name = QString::fromUtf8(out.constData(), qsizetype(o - out.constData()));
        }
    }
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

quint16 dosDateOf(const mscabd_file *f) { return quint16(((f->date_y - 1980) << 9) | (f->date_m << 5) | f->date_d); }
quint16 dosTimeOf(const mscabd_file *f) { return quint16((f->time_h << 11) | (f->time_m << 5) | (f->time_s >> 1)); }

// A stored name that stays below the folder it is extracted into: relative, no
// drive, no empty, "." or ".." part.
bool isSafeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return false;
    if (name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter())
        return false;
    for (const QString &part : name.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

bool isBelow(const QString &folder, const QString &base)
{
    return folder == base || folder.startsWith(base + QLatin1Char('/'));
}

QString xmlElement(const QString &tag, const QString &value, const QString &attribute = {},
                   const QString &attributeValue = {})
{
    QString e = QLatin1Char('<') + tag;
    if (!attribute.isEmpty())
        e += QLatin1Char(' ') + attribute + QStringLiteral(" = '") + attributeValue + QLatin1Char('\'');
    return e + QLatin1Char('>') + value + QStringLiteral("</") + tag + QLatin1Char('>');
}

struct Entry {
    mscabd_file *file;
    QString fullName;
    QString folder;
    QString name;
};

// Every file of the cabinet in its order.
void forEachFile(Cabinet &c, const std::function<bool(const Entry &)> &step)
{
    for (mscabd_file *f = c.files(); f; f = f->next) {
        Entry e{f, nameOf(f), {}, {}};
        modExecCmd::SplitFolderAndName(e.fullName, e.folder, e.name);
        if (!step(e))
            return;
    }
}

CabFileInfo infoOf(const Entry &e)
{
    CabFileInfo i;
    i.Name = e.name;
    i.FileDate = DosDateTimeToDate(dosDateOf(e.file), dosTimeOf(e.file));
    i.Size = qint32(quint32(e.file->length));
    i.Path = e.folder;
    return i;
}

platform::VbError withSource(const platform::VbError &e, const QString &source)
{
    return platform::VbError(e.number(), e.description(), source);
}

} // namespace

QDateTime DosDateTimeToDate(quint16 dosDate, quint16 dosTime)
{
    const QDate d((dosDate >> 9) + 1980, (dosDate >> 5) & 0x0F, dosDate & 0x1F);
    const int h = dosTime >> 11, m = (dosTime >> 5) & 0x3F, s = (dosTime & 0x1F) * 2;
    if (!d.isValid() || h > 23 || m > 59 || s > 59)
        return QDateTime(QDate(1601, 1, 1), QTime(0, 0));
    return QDateTime(d, QTime(h, m, s));
}

QString GeneralDateText(const QDateTime &value)
{
    const platform::RegionalSettings &r = platform::regional();
    const bool midnight = value.time() == QTime(0, 0);
    const bool zeroDate = value.date() == QDate(1899, 12, 30);
    if (zeroDate && !midnight)
        return value.time().toString(r.timeFormat());
    if (midnight)
        return value.date().toString(r.shortDateFormat());
    return value.date().toString(r.shortDateFormat()) + QLatin1Char(' ') + value.time().toString(r.timeFormat());
}

qint32 Win32CodeOfErrno(int error, bool writing)
{
    switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE: case ENFILE: return 4;
    case EACCES: case EPERM: case EISDIR: case ELOOP: return 5;
    case ENOMEM: return 8;
    case EROFS: return 19;
    case ENXIO: case ENODEV: return 20;
    case ETXTBSY: case EBUSY: return 32;
    case ENOSPC: case EDQUOT: case EFBIG: return 112;
    case EEXIST: return 82;
    case ENAMETOOLONG: return 111;
    case EINVAL: return kBadName;
    default: return writing ? 29 : 30;
    }
}

QString clsCABFile::ClassErrorText(qint32 number)
{
    if (number == kNoCabName)
        return QStringLiteral("You must set the CabName property before taking any action on the CabFile object.");
    return QStringLiteral("Unknown error.");
}

QString clsCABFile::Win32ErrorText(qint32 code)
{
    switch (code) {
    case 2: return QStringLiteral("The system cannot find the file specified.");
    case 3: return QStringLiteral("The system cannot find the path specified.");
    case 4: return QStringLiteral("The system cannot open the file.");
    case 5: return QStringLiteral("Access is denied.");
    case 8: return QStringLiteral("Not enough storage is available to process this command.");
    case 13: return QStringLiteral("Invalid data.");
    case 14: return QStringLiteral("Not enough storage is available to complete this operation.");
    case 15: return QStringLiteral("The system cannot find the drive specified.");
    case 19: return QStringLiteral("The media is write protected.");
    case 20: return QStringLiteral("The system cannot find the device specified.");
    case 21: return QStringLiteral("The device is not ready.");
    case 23: return QStringLiteral("Data error (cyclic redundancy check).");
    case 25: return QStringLiteral("The drive cannot locate a specific area or track on the disk.");
    case 26: return QStringLiteral("The specified disk or diskette cannot be accessed.");
    case 27: return QStringLiteral("The drive cannot find the sector requested.");
    case 29: return QStringLiteral("The system cannot write to the specified device.");
    case 30: return QStringLiteral("The system cannot read from the specified device.");
    case 31: return QStringLiteral("A device attached to the system is not functioning.");
    case 32: return QStringLiteral("The process cannot access the file because it is being used by another process.");
    case 33:
        return QStringLiteral(
            "The process cannot access the file because another process has locked a portion of the file.");
    case 39: return QStringLiteral("The disk is full.");
    case 82: return QStringLiteral("The directory or file cannot be created.");
    case 111: return QStringLiteral("The file name is too long.");
    case 112: return QStringLiteral("There is not enough space on the disk.");
    case 123: return QStringLiteral("The filename, directory name, or volume label syntax is incorrect.");
    default: return QStringLiteral("Unknown error.");
    }
}

platform::VbError clsCABFile::TooLarge(qint64 limit)
{
    return platform::VbError(kInvalidData,
                             QStringLiteral("Rozbalené soubory aktualizace by přesáhly %1 MB, soubor je poškozený.")
                                 .arg(limit >> 20),
                             kFileSource);
}

void clsCABFile::requireName(const QString &source) const
{
    if (CabName.isEmpty())
        throw platform::VbError(kNoCabName, ClassErrorText(kNoCabName), source);
}

qint32 clsCABFile::FileCount()
{
    requireName(kSource);
    fileCount_ = 0;
    Cabinet c(CabName);
    for (mscabd_file *f = c.files(); f; f = f->next)
        ++fileCount_;
    return fileCount_;
}

bool clsCABFile::GetInfo(const QString &FileToInvestigate)
{
    const QString source = QStringLiteral("CabFile.GetInfo");
    requireName(source);
    fileFilter_ = FileToInvestigate;
    try {
        Cabinet c(CabName);
        forEachFile(c, [&](const Entry &e) {
            if (fileFilter_.isEmpty()) {
                modCABCallback::AddFileInfo(infoOf(e));
                return true;
            }
            if (fileFilter_.compare(e.fullName, Qt::CaseInsensitive) != 0)
                return true;
            modCABCallback::AddFileInfo(infoOf(e));
            return false;
        });
    } catch (const platform::VbError &e) {
        throw withSource(e, source);
    }
    return true;
}

QString clsCABFile::GetXML(const QString &FileToInvestigate)
{
    const QString source = QStringLiteral("CabFile.GetXML");
    requireName(source);
    fileFilter_ = FileToInvestigate;
    xmlText_.clear();
    try {
        Cabinet c(CabName);
        forEachFile(c, [&](const Entry &e) {
            const bool all = fileFilter_.isEmpty();
            if (!all && fileFilter_.compare(e.name, Qt::CaseInsensitive) != 0)
                return true;
            const CabFileInfo i = infoOf(e);
            xmlText_ += xmlElement(QStringLiteral("FILE"), xmlElement(QStringLiteral("FULLNAME"), e.fullName) +
                                                               xmlElement(QStringLiteral("NAME"), i.Name) +
                                                               xmlElement(QStringLiteral("DATE"), GeneralDateText(i.FileDate)) +
                                                               xmlElement(QStringLiteral("SIZE"), QString::number(i.Size)) +
                                                               xmlElement(QStringLiteral("PATH"), i.Path)) +
                        QStringLiteral("\r\n");
            return all;
        });
    } catch (const platform::VbError &e) {
        throw withSource(e, source);
    }
    return QStringLiteral("<?xml version=\"1.0\"?>") +
           xmlElement(QStringLiteral("CABFILE"), xmlElement(QStringLiteral("FILES"), xmlText_),
                      QStringLiteral("CABFILENAME"), CabName);
}

bool clsCABFile::Extract(const QString &FileToExtract, const QString &OutputPath, const QString &OutputFile)
{
    requireName(kSource);
    fileFilter_ = FileToExtract;
    outputPath_ = OutputPath;
    outputFile_ = OutputFile;
    Cabinet c(CabName);
    // A cabinet continued in another file is not taken: its files would be incomplete.
    if (c.flags() & (MSCAB_HDR_PREVCAB | MSCAB_HDR_NEXTCAB))
        throw platform::VbError(kInvalidData, Win32ErrorText(kInvalidData), kSource);

    const QString folder =
        modExecCmd::AddBackslash(outputPath_.isEmpty() ? QFileInfo(CabName).absolutePath() : outputPath_);
    struct Job {
        mscabd_file *file;
        QString target;
    };
    std::vector<Job> jobs;
    // Every name first, before anything is written.
    forEachFile(c, [&](const Entry &e) {
        if (!fileFilter_.isEmpty() && fileFilter_.compare(e.fullName, Qt::CaseInsensitive) != 0)
            return true;
        if (!isSafeName(e.fullName))
            throw platform::VbError(kBadName, Win32ErrorText(kBadName), kFileSource);
        jobs.push_back({e.file, folder + (outputFile_.isEmpty() ? e.fullName : outputFile_)});
        return true;
    });
    // The sizes the cabinet states, before anything is written.
    Expanded = 0;
    qint64 stated = 0;
    for (const Job &j : jobs) {
        stated += qint64(quint32(j.file->length));
        if (stated > ExpansionLimit)
            throw TooLarge(ExpansionLimit);
    }
    // Then the folders, each of which must end up inside the target folder.
    if (jobs.empty())
        return true;
    QString top = folder;
    if (!modExecCmd::MakeDirectory(top) || !QFileInfo(top).isDir())
        throw platform::VbError(kCannotCreate, Win32ErrorText(kCannotCreate), kFileSource);
    const QString base = QFileInfo(top).canonicalFilePath();
    for (const Job &j : jobs) {
        QString dir, name;
        modExecCmd::SplitFolderAndName(j.target, dir, name);
        if (!modExecCmd::MakeDirectory(dir) || !QFileInfo(dir).isDir())
            throw platform::VbError(kCannotCreate, Win32ErrorText(kCannotCreate), kFileSource);
        if (base.isEmpty() || !isBelow(QFileInfo(dir).canonicalFilePath(), base))
            throw platform::VbError(kBadName, Win32ErrorText(kBadName), kFileSource);
    }
    for (const Job &j : jobs)
        Expanded += c.extract(j.file, j.target, ExpansionLimit - Expanded);
    return true;
}
