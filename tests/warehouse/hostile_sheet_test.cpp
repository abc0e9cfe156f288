// Import files made to harm or broken on the way: each is read in a child process with
// its address space capped, and must give its Czech reason quickly, within bounded memory.

#include "warehouse/priceListSheet.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

using pricelistimport::Sheet;

constexpr qint64 kMemoryAllowance = qint64(100) << 20;

struct Probe {
    bool exited = false;
    int status = -1;
    QString error;
    int rows = 0;
    double cpuSeconds = 0;
    qint64 peakGrowth = 0;  // bytes of resident memory over the child's start
};

qint64 statusValue(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Reads the file in a forked child whose address space may grow by the allowance only.
Probe probe(const QString &path)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        alarm(20);  // a hang ends the child, and the test sees it
        const rlim_t limit = rlim_t(statusValue("VmSize:") + kMemoryAllowance);
        const rlimit rl{limit, limit};
        setrlimit(RLIMIT_AS, &rl);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));  // the peak starts here
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        const qint64 before = statusValue("VmRSS:");
        const Sheet sheet = pricelistimport::ReadSheet(path);
        const qint64 growth = statusValue("VmHWM:") - before;
        const QByteArray out = QByteArray::number(int(sheet.status)) + '\n' + QByteArray::number(int(sheet.rows.size())) +
                               '\n' + QByteArray::number(growth) + '\n' + sheet.error.toUtf8();
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray in;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        in.append(buf, n);
    close(fds[0]);
    int wstatus = 0;
    rusage usage{};
    wait4(pid, &wstatus, 0, &usage);
    Probe p;
    p.exited = WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0;
    p.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const QList<QByteArray> parts = in.split('\n');
    if (parts.size() >= 4) {
        p.status = parts[0].toInt();
        p.rows = parts[1].toInt();
        p.peakGrowth = parts[2].toLongLong();
        p.error = QString::fromUtf8(in.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3));
    }
    return p;
}

void put16(QByteArray &b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void put32(QByteArray &b, quint32 v)
{
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

// A zip member: its name, the bytes as stored and what the directory says of them.
struct Member {
    QByteArray name;
    QByteArray stored;
    quint16 method = 0;
    quint32 crc = 0, size = 0;
};

Member storedMember(const QByteArray &name, const QByteArray &data)
{
    return {name, data, 0, quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()))),
            quint32(data.size())};
}

// A deflated member of a head, a body repeated `times` and a tail, compressed without ever
// holding the whole: after a full flush every repeat of the body compresses alike.
Member deflatedMember(const QByteArray &name, const QByteArray &head, const QByteArray &body, int times,
                      const QByteArray &tail)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    auto pack = [&](const QByteArray &in, int flush) {
        QByteArray out(int(deflateBound(&z, uLong(in.size())) + 64), '\0');
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        out.truncate(out.size() - int(z.avail_out));
        return out;
    };
    Member m;
    m.name = name;
    m.method = 8;
    m.stored = pack(head, Z_FULL_FLUSH);
    const QByteArray block = pack(body, Z_FULL_FLUSH);
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(head.constData()), uInt(head.size()));
    for (int i = 0; i < times; ++i) {
        m.stored += block;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()));
    }
    m.stored += pack(tail, Z_FINISH);
    deflateEnd(&z);
    m.crc = quint32(crc32(crc, reinterpret_cast<const Bytef *>(tail.constData()), uInt(tail.size())));
    m.size = quint32(std::min<qint64>(qint64(head.size()) + qint64(body.size()) * times + tail.size(), 0xFFFFFFFF));
    return m;
}

void writeZip(const QString &path, const std::vector<Member> &members)
{
    QByteArray out, dir;
    for (const Member &m : members) {
        const quint32 offset = quint32(out.size());
        out.append("PK\x03\x04", 4);
        for (quint16 v : {20, 0, int(m.method), 0, 0})
            put16(out, v);
        put32(out, m.crc);
        put32(out, quint32(m.stored.size()));
        put32(out, m.size);
        put16(out, quint16(m.name.size()));
        put16(out, 0);
        out.append(m.name).append(m.stored);
        dir.append("PK\x01\x02", 4);
        for (quint16 v : {20, 20, 0, int(m.method), 0, 0})
            put16(dir, v);
        put32(dir, m.crc);
        put32(dir, quint32(m.stored.size()));
        put32(dir, m.size);
        for (quint16 v : std::initializer_list<quint16>{quint16(m.name.size()), 0, 0, 0, 0})
            put16(dir, v);
        put32(dir, 0);
        put32(dir, offset);
        dir.append(m.name);
    }
    const quint32 dirOffset = quint32(out.size());
    out.append(dir);
    out.append("PK\x05\x06", 4);
    for (quint16 v : std::initializer_list<quint16>{0, 0, quint16(members.size()), quint16(members.size())})
        put16(out, v);
    put32(out, quint32(dir.size()));
    put32(out, dirOffset);
    put16(out, 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out);
}

const QByteArray kWorkbook =
    "<workbook xmlns:r=\"r\"><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const QByteArray kRels = "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

// A workbook whose first sheet is the given member (named xl/worksheets/sheet1.xml).
void writeBook(const QString &path, Member sheet, std::vector<Member> more = {})
{
    sheet.name = "xl/worksheets/sheet1.xml";
    std::vector<Member> members{storedMember("xl/workbook.xml", kWorkbook),
                                storedMember("xl/_rels/workbook.xml.rels", kRels), sheet};
    members.insert(members.end(), more.begin(), more.end());
    writeZip(path, members);
}

QByteArray sheetXml(const QByteArray &rows) { return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"; }

// ---- compound documents -------------------------------------------------------------------

constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD, kDifatSector = 0xFFFFFFFC;

// A compound document of 512-byte sectors: a header and `sectors` sectors of zeros,
// the header's fields then changed by the caller.
struct Compound {
    QByteArray bytes;
    explicit Compound(int sectors) : bytes(512 * (sectors + 1), '\0')
    {
        bytes.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
        set16(0x18, 0x3E);
        set16(0x1A, 3);
        set16(0x1C, 0xFFFE);
        set16(0x1E, 9);
        set16(0x20, 6);
        set32(0x38, 4096);
        set32(0x3C, kEnd);   // no mini FAT
        set32(0x44, kEnd);   // no DIFAT chain
        for (int i = 0; i < 109; ++i)
            set32(0x4C + 4 * i, kFree);
    }
    void set16(int at, quint16 v) { qToLittleEndian(v, bytes.data() + at); }
    void set32(int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); }
    int sector(int s) const { return 512 * (s + 1); }
    void write(const QString &path) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

class HostileSheetTest : public ::testing::Test {
protected:
    QString file(const QString &name) const { return dir.filePath(name); }

    // The reader refused the file with the reason, in bounds.
    void expectRefused(const QString &path, const QString &reason, double cpuSeconds = 1.0)
    {
        const Probe p = probe(path);
        ASSERT_TRUE(p.exited) << "the reader ended the process: " << path.toStdString();
        EXPECT_NE(p.status, int(Sheet::Read)) << path.toStdString();
        EXPECT_EQ(p.rows, 0);
        EXPECT_TRUE(p.error.startsWith(reason)) << path.toStdString() << ": " << p.error.toStdString();
        EXPECT_LT(p.cpuSeconds, cpuSeconds) << path.toStdString();
        EXPECT_LT(p.peakGrowth, kMemoryAllowance) << path.toStdString();
    }

    QTemporaryDir dir;
};

TEST_F(HostileSheetTest, CompoundDocumentChainsThatLoop)
{
    // The directory's chain points back at itself: once round, then refused.
    {
        Compound c(8);
        c.set32(0x2C, 1);
        c.set32(0x4C, 0);  // the FAT is sector 0
        c.set32(0x30, 1);  // the directory starts in sector 1
        const int fat = c.sector(0);
        c.set32(fat, kFatSector);
        c.set32(fat + 4, 1);  // 1 -> 1
        for (int s = 2; s < 128; ++s)
            c.set32(fat + 4 * s, kFree);
        c.write(file(QStringLiteral("directory.xls")));
        expectRefused(file(QStringLiteral("directory.xls")), QStringLiteral("Složený dokument sešitu je poškozen."));
    }
    // The DIFAT chain loops on its first sector, with more FAT sectors claimed than fit.
    {
        Compound c(240);
        c.set32(0x2C, 240);
        for (int i = 0; i < 109; ++i)
            c.set32(0x4C + 4 * i, quint32(i + 1));
        c.set32(0x44, 0);  // the DIFAT chain is sector 0 ...
        const int difat = c.sector(0);
        for (int i = 0; i < 127; ++i)
            c.set32(difat + 4 * i, quint32(110 + i));
        c.set32(difat + 4 * 127, 0);  // ... and goes on in sector 0 again
        c.write(file(QStringLiteral("difat.xls")));
        expectRefused(file(QStringLiteral("difat.xls")), QStringLiteral("Složený dokument sešitu je poškozen."));
        // A header claiming more FAT sectors than the file has.
        c.set32(0x2C, 0x7FFFFFFF);
        c.write(file(QStringLiteral("claim.xls")));
        expectRefused(file(QStringLiteral("claim.xls")), QStringLiteral("Složený dokument sešitu je poškozen."));
    }
}

TEST_F(HostileSheetTest, ZipMembersThatInflateBeyondTheirBounds)
{
    struct Case {
        const char *name;
        std::function<void(const QString &)> make;
        QString reason;
        double cpuSeconds = 1.0;
    };
    const QByteArray row = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>";
    const QByteArray rowEnd = "</t></is></c></row>";
    const std::vector<Case> cases{
        // A sheet of 1 GiB of blanks from a file of about 1 MB.
        {"blanks.xlsx",
         [&](const QString &p) {
             writeBook(p, deflatedMember("", "<worksheet><sheetData>", QByteArray(1 << 20, ' '), 1023, "</sheetData></worksheet>"));
         },
         QStringLiteral("Část xl/worksheets/sheet1.xml archivu obsahuje příliš dlouhý text.")},
        // One cell of 512 MiB.
        {"cell.xlsx",
         [&](const QString &p) {
             writeBook(p, deflatedMember("", "<worksheet><sheetData>" + row, QByteArray(1 << 20, 'x'), 512,
                                         rowEnd + "</sheetData></worksheet>"));
         },
         QStringLiteral("Část xl/worksheets/sheet1.xml archivu obsahuje příliš dlouhý text.")},
        // A cell longer than Excel's 32,767 characters, in pieces the stream lets through.
        {"long.xlsx",
         [&](const QString &p) {
             writeBook(p, storedMember("", sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>" +
                                                    QByteArray("<r><t>") + QByteArray(20000, 'x') + "</t></r><r><t>" +
                                                    QByteArray(20000, 'y') + "</t></r></is></c></row>")));
         },
         QStringLiteral("Buňka A1 obsahuje text delší než 32767 znaků.")},
        // A part of many elements that inflates beyond the member limit.
        {"elements.xlsx",
         [&](const QString &p) {
             writeBook(p, deflatedMember("", "<worksheet><x>", "<a>" + QByteArray(1 << 17, 'a') + "</a>", 600,
                                         "</x></worksheet>"));
         },
         QStringLiteral("Část xl/worksheets/sheet1.xml archivu je po rozbalení větší než 64 MB."),
         6.0},  // its 64 MB are really read, in well over 3 s of processor time on a busy machine
        // A member whose directory claims 4 GiB: never taken at its word.
        {"claim.xlsx",
         [&](const QString &p) {
             Member m = storedMember("", sheetXml(row + "a" + rowEnd));
             m.size = 0xFFFFFFFF;
             writeBook(p, m);
         },
         QStringLiteral("Část xl/worksheets/sheet1.xml archivu je poškozena.")},
        // Fifteen million one-letter shared strings from a file of under 1 MB.
        {"strings.xlsx",
         [&](const QString &p) {
             writeBook(p, storedMember("", sheetXml(row + "a" + rowEnd)),
                       {deflatedMember("xl/sharedStrings.xml", "<sst>", QByteArray("<si><t>a</t></si>").repeated(10000),
                                       1500, "</sst>")});
         },
         QStringLiteral("Sešit obsahuje více textu, než lze načíst."),
         3.0},  // some 760,000 strings are read before the limit
        // A reference of 30 letters: beyond the last column, without wrapping round.
        {"reference.xlsx",
         [&](const QString &p) {
             writeBook(p, storedMember("", sheetXml("<row r=\"1\"><c r=\"" + QByteArray(30, 'Z') +
                                                    "1\" t=\"inlineStr\"><is><t>a</t></is></c></row>")));
         },
         QStringLiteral("Buňka ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ1 leží mimo rozsah listu.")},
        // A shared string that is not there.
        {"index.xlsx",
         [&](const QString &p) {
             writeBook(p, storedMember("", sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>")),
                       {storedMember("xl/sharedStrings.xml", "<sst><si><t>a</t></si></sst>")});
         },
         QStringLiteral("Buňka A1 odkazuje na neexistující text.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QString::fromLatin1(c.name));
        c.make(path);
        EXPECT_LT(QFileInfo(path).size(), 2 << 20);
        expectRefused(path, c.reason, c.cpuSeconds);
    }
}

TEST_F(HostileSheetTest, HugeClaimsThatAreNotBelieved)
{
    // A sheet claiming 2^31 rows holds none: read quickly as an empty sheet.
    const QString rows = file(QStringLiteral("rows.xlsx"));
    writeBook(rows, storedMember("", "<worksheet><dimension ref=\"A1:H2147483648\"/><sheetData>"
                                     "<row r=\"2147483648\"><c r=\"A2147483648\"><v>1</v></c></row></sheetData></worksheet>"));
    const Probe p = probe(rows);
    ASSERT_TRUE(p.exited);
    EXPECT_EQ(p.status, int(Sheet::Read)) << p.error.toStdString();
    EXPECT_EQ(p.rows, 0);
    EXPECT_LT(p.cpuSeconds, 1.0);

    // A BIFF record whose length runs beyond its stream.
    Compound c(16);
    c.set32(0x2C, 1);
    c.set32(0x4C, 0);
    c.set32(0x30, 1);      // directory in sector 1
    c.set32(0x38, 0);      // every stream in the big sectors
    const int fat = c.sector(0);
    c.set32(fat, kFatSector);
    c.set32(fat + 4, kEnd);
    c.set32(fat + 8, kEnd);  // the workbook: sector 2
    for (int s = 3; s < 128; ++s)
        c.set32(fat + 4 * s, kFree);
    const int dir = c.sector(1);
    auto entry = [&](int at, const QString &name, quint8 type, quint32 start, quint32 size) {
        for (int i = 0; i < name.size(); ++i)
            c.set16(at + 2 * i, name[i].unicode());
        c.set16(at + 64, quint16(2 * (name.size() + 1)));
        c.bytes[at + 66] = char(type);
        c.set32(at + 116, start);
        c.set32(at + 120, size);
    };
    entry(dir, QStringLiteral("Root Entry"), 5, kEnd, 0);
    entry(dir + 128, QStringLiteral("Workbook"), 2, 2, 512);
    const int book = c.sector(2);
    c.set16(book, 0x0809);      // BOF
    c.set16(book + 2, 0xF000);  // of a length far beyond the stream
    c.write(file(QStringLiteral("record.xls")));
    expectRefused(file(QStringLiteral("record.xls")), QStringLiteral("Záznamy sešitu jsou poškozeny."));
}

} // namespace
