#include "updater_fixture.h"

#include "updater/clsCABFile.h"
#include "updater/modCABCallback.h"

#include "platform/core/vberror.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <malloc.h>

using namespace updatertest;

namespace {

class CabTest : public UpdaterTest {
protected:
    // A cabinet made by gcab of files in a folder of its own.
    QString makeCab(const QString &cabName, const std::vector<CabEntry> &files, bool plain = false)
    {
        const QString cab = updatertest::makeCab(folder().file(QStringLiteral("src-") + cabName), cabName, files, plain);
        const QString moved = folder().file(cabName);
        QFile::remove(moved);
        EXPECT_TRUE(QFile::rename(cab, moved));
        return moved;
    }

    // Rewrites a stored name in place (same length); `attribs` replaces its attributes when >= 0.
    static void rewriteName(const QString &cab, const QByteArray &from, const QByteArray &to, int attribs = -1)
    {
        ASSERT_EQ(from.size(), to.size());
        QByteArray bytes = readAll(cab);
        QByteArray stored = from;
        stored.replace('/', '\\');
        const qsizetype at = bytes.indexOf(stored + '\0');
        ASSERT_GT(at, 0);
        bytes.replace(at, to.size(), to);
        if (attribs >= 0)
            qToLittleEndian<quint16>(quint16(attribs), bytes.data() + at - 2);
        writeAll(cab, bytes);
    }

    static platform::VbError errorOf(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const platform::VbError &e) {
            return e;
        }
        ADD_FAILURE() << "no error";
        return platform::VbError(0, QString());
    }

    // Every file below the test's own folder whose name holds "evil".
    QStringList evilFiles()
    {
        QStringList out;
        QDirIterator it(folder().path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (QFileInfo(f).fileName().contains(QStringLiteral("evil")) && !f.contains(QStringLiteral("/src-")))
                out << f;
        }
        return out;
    }

    const QDateTime kTime{QDate(2024, 3, 5), QTime(14, 7, 8)};
    const QDateTime kMidnight{QDate(2024, 1, 2), QTime(0, 0)};
};

TEST_F(CabTest, CountsListsAndDescribesItsFiles)
{
    const QString cab = makeCab(QStringLiteral("update.cab"),
                                {{QStringLiteral("a.txt"), "hello", kTime},
                                 {QStringLiteral("sub/b&'.txt"), "world!", kMidnight},
                                 {QStringLiteral("sub/c.txt"), "", kTime}});
    clsCABFile c;
    c.CabName = cab;
    EXPECT_EQ(c.FileCount(), 3);
    EXPECT_EQ(c.FileCount(), 3);

    modCABCallback::ExtractCabinet(cab, folder().file(QStringLiteral("out")));  // fills the list afresh
    EXPECT_EQ(modCABCallback::CabinetFiles(),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("sub/b&'.txt"), QStringLiteral("sub/c.txt")}));

    const QString a = QStringLiteral("<FILE><FULLNAME>a.txt</FULLNAME><NAME>a.txt</NAME><DATE>05.03.2024 14:07:08</DATE>"
                                     "<SIZE>5</SIZE><PATH></PATH></FILE>\r\n");
    const QString b = QStringLiteral("<FILE><FULLNAME>sub/b&'.txt</FULLNAME><NAME>b&'.txt</NAME><DATE>02.01.2024</DATE>"
                                     "<SIZE>6</SIZE><PATH>sub/</PATH></FILE>\r\n");
    const QString c3 = QStringLiteral("<FILE><FULLNAME>sub/c.txt</FULLNAME><NAME>c.txt</NAME><DATE>05.03.2024 14:07:08"
                                      "</DATE><SIZE>0</SIZE><PATH>sub/</PATH></FILE>\r\n");
    auto xml = [&](const QString &files) {
        return QStringLiteral("<?xml version=\"1.0\"?><CABFILE CABFILENAME = '") + cab + QStringLiteral("'><FILES>") +
               files + QStringLiteral("</FILES></CABFILE>");
    };
    EXPECT_EQ(c.GetXML(), xml(a + b + c3));
    // By the bare name, the first match only.
    EXPECT_EQ(c.GetXML(QStringLiteral("B&'.TXT")), xml(b));
    EXPECT_EQ(c.GetXML(QStringLiteral("nothing")), xml(QString()));

    // GetInfo matches the full name and stops at it.
    modCABCallback::ExtractCabinet(cab, folder().file(QStringLiteral("out")));
    EXPECT_TRUE(c.GetInfo(QStringLiteral("SUB/C.TXT")));
    EXPECT_EQ(modCABCallback::CabinetFiles().size(), 4);
    EXPECT_EQ(modCABCallback::CabinetFiles().last(), QStringLiteral("sub/c.txt"));
    EXPECT_TRUE(c.GetInfo(QStringLiteral("c.txt")));
    EXPECT_EQ(modCABCallback::CabinetFiles().size(), 4);
}

TEST_F(CabTest, ExtractsWithTheCabinetsFolders)
{
    const QByteArray big(100000, 'x');
    const QString cab = makeCab(QStringLiteral("update.cab"),
                                {{QStringLiteral("a.txt"), "hello", kTime},
                                 {QStringLiteral("sub/deep/b.txt"), big, kTime}});
    const QString out = folder().file(QStringLiteral("work/ZuqNewVer"));
    modCABCallback::ExtractCabinet(cab, out);
    EXPECT_EQ(readAll(out + QStringLiteral("/a.txt")), QByteArray("hello"));
    EXPECT_EQ(readAll(out + QStringLiteral("/sub/deep/b.txt")), big);

    clsCABFile c;
    c.CabName = cab;
    const QString one = folder().file(QStringLiteral("one"));
    EXPECT_TRUE(c.Extract(QStringLiteral("SUB/DEEP/B.TXT"), one));
    EXPECT_EQ(QDir(one).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("sub")});
    EXPECT_EQ(readAll(one + QStringLiteral("/sub/deep/b.txt")), big);

    const QString none = folder().file(QStringLiteral("none"));
    EXPECT_TRUE(c.Extract(QStringLiteral("missing.txt"), none));
    EXPECT_FALSE(QFileInfo::exists(none));

    // One output name for every file: the last one stays.
    const QString same = folder().file(QStringLiteral("same"));
    EXPECT_TRUE(c.Extract(QString(), same, QStringLiteral("x.bin")));
    EXPECT_EQ(readAll(same + QStringLiteral("/x.bin")), big);

    // Without a folder: the cabinet's own.
    EXPECT_TRUE(c.Extract(QStringLiteral("a.txt")));
    EXPECT_EQ(readAll(folder().file(QStringLiteral("a.txt"))), QByteArray("hello"));
}

TEST_F(CabTest, APackageInsideThePackage)
{
    const QString inner = makeCab(QStringLiteral("pack.cab"), {{QStringLiteral("Tarvolin"), "new program", kTime}});
    const QString outer = makeCab(QStringLiteral("update.cab"),
                                  {{QStringLiteral("pack.cab"), readAll(inner), kTime},
                                   {QStringLiteral("pack.lst"), "Tarvolin\r\n", kTime}},
                                  true);
    const QString work = folder().file(QStringLiteral("work"));
    modCABCallback::ExtractCabinet(outer, work);
    modCABCallback::ExtractCabinet(work + QStringLiteral("/pack.cab"), work);
    EXPECT_EQ(readAll(work + QStringLiteral("/Tarvolin")), QByteArray("new program"));
    EXPECT_EQ(readAll(work + QStringLiteral("/pack.lst")), QByteArray("Tarvolin\r\n"));
}

// Sets the size every stored file states to `size` (the cabinet's data stays as it is).
void claimSizes(const QString &cab, quint32 size)
{
    QByteArray bytes = readAll(cab);
    qsizetype at = qFromLittleEndian<quint32>(bytes.constData() + 16);
    const quint16 files = qFromLittleEndian<quint16>(bytes.constData() + 28);
    for (quint16 i = 0; i < files; ++i) {
        qToLittleEndian<quint32>(size, bytes.data() + at);
        at = bytes.indexOf('\0', at + 16) + 1;
    }
    writeAll(cab, bytes);
}

TEST_F(CabTest, AnExpansionPastTheBoundIsRefusedBeforeAnythingIsWritten)
{
    const QString tooLarge = QStringLiteral("Rozbalené soubory aktualizace by přesáhly 512 MB, soubor je poškozený.");
    struct Case {
        const char *name;
        std::vector<CabEntry> files;
        quint32 claimed;  // 0: as gcab wrote it
        qint64 limit;
        QString error;
    };
    const QByteArray zeros(3 << 20, '\0');
    std::vector<CabEntry> many;
    for (int i = 0; i < 12; ++i)
        many.push_back({QStringLiteral("lib%1.so").arg(i), QByteArray(300000, char('a' + i)), kTime});
    const std::vector<Case> cases = {
        {"one member stating 1 GiB", {{QStringLiteral("Tarvolin"), "small", kTime}}, 1u << 30,
         clsCABFile::kMaxExpansion, tooLarge},
        {"three members of 200 MiB", {{QStringLiteral("a"), "1", kTime}, {QStringLiteral("b"), "2", kTime},
                                      {QStringLiteral("c"), "3", kTime}}, 200u << 20, clsCABFile::kMaxExpansion, tooLarge},
        {"3 MB of zeros in a few kB, bound 2 MB", {{QStringLiteral("Tarvolin"), zeros, kTime}}, 0, 2 << 20,
         QStringLiteral("Rozbalené soubory aktualizace by přesáhly 2 MB, soubor je poškozený.")},
        {"12 members of 300 kB, bound 2 MB", many, 0, 2 << 20,
         QStringLiteral("Rozbalené soubory aktualizace by přesáhly 2 MB, soubor je poškozený.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString cab = makeCab(QStringLiteral("update.cab"), c.files);
        if (c.claimed)
            claimSizes(cab, c.claimed);
        const QString out = folder().file(QStringLiteral("out"));
        const platform::VbError e = errorOf([&] { modCABCallback::ExtractCabinet(cab, out, c.limit); });
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.description(), c.error);
        EXPECT_EQ(e.source(), QStringLiteral("CabFile.CabCallBack"));
        EXPECT_FALSE(QFileInfo::exists(out));
    }

    // Within the bound every byte arrives, and the count says how many.
    const QString cab = makeCab(QStringLiteral("update.cab"), many);
    const QString out = folder().file(QStringLiteral("fits"));
    EXPECT_EQ(modCABCallback::ExtractCabinet(cab, out, 12 * 300000), qint64(12 * 300000));
    EXPECT_EQ(readAll(out + QStringLiteral("/lib11.so")), many.back().content);
}

TEST_F(CabTest, NamesInWindows1250OrMarkedUtf8)
{
    const QString cab = makeCab(QStringLiteral("update.cab"),
                                {{QStringLiteral("a.txt"), "1", kTime}, {QStringLiteral("bb.txt"), "2", kTime}});
    rewriteName(cab, "a.txt", "\xE8.txt", 0x20);       // "č" in Windows-1250
    rewriteName(cab, "bb.txt", "\xC5\xBE.txt", 0xA0);  // "ž" in UTF-8, so marked
    const QString out = folder().file(QStringLiteral("out"));
    modCABCallback::ExtractCabinet(cab, out);
    EXPECT_EQ(modCABCallback::CabinetFiles(), (QStringList{QStringLiteral("č.txt"), QStringLiteral("ž.txt")}));
    EXPECT_EQ(readAll(out + QStringLiteral("/č.txt")), QByteArray("1"));
    EXPECT_EQ(readAll(out + QStringLiteral("/ž.txt")), QByteArray("2"));
}

TEST_F(CabTest, HostileNamesWriteNothing)
{
    // An absolute name points into this test's own folder, where a slip would show.
    const QByteArray absolute = folder().file(QStringLiteral("abs/evil.txt")).toUtf8();
    const QByteArray hostile[] = {
        "..\\evil.txt", "../../evil.txt", absolute, "\\evil.txt", "C:evil.txt", "c:\\evil.txt",
        "a\\\\evil.txt", ".\\evil.txt", "sub\\..\\..\\evil.txt", "evil\\",
    };
    for (const QByteArray &name : hostile) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray placeholder(name.size(), 'a');
        // A harmless file first, so nothing at all may be written before the check.
        const QString cab = makeCab(QStringLiteral("hostile.cab"), {{QStringLiteral("first.txt"), "1", kTime},
                                                                    {QString::fromLatin1(placeholder), "evil", kTime}});
        rewriteName(cab, placeholder, name);
        const QString out = folder().file(QStringLiteral("deep/er/out"));
        clsCABFile c;
        c.CabName = cab;
        const platform::VbError e = errorOf([&] { c.Extract(QString(), out); });
        EXPECT_EQ(e.number(), 123);
        EXPECT_EQ(e.source(), QStringLiteral("CabFile.CabCallBack"));
        EXPECT_EQ(e.description(), QStringLiteral("The filename, directory name, or volume label syntax is incorrect."));
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_TRUE(evilFiles().isEmpty()) << evilFiles().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(CabTest, AFolderThatLeadsOutsideOrCannotBeMadeFails)
{
    const QString cab = makeCab(QStringLiteral("update.cab"),
                                {{QStringLiteral("a.txt"), "1", kTime}, {QStringLiteral("sub/evil.txt"), "2", kTime}});
    const QString outside = folder().file(QStringLiteral("outside"));
    QDir().mkpath(outside);
    const QString out = folder().file(QStringLiteral("out"));
    QDir().mkpath(out);
    ASSERT_TRUE(QFile::link(outside, out + QStringLiteral("/sub")));
    clsCABFile c;
    c.CabName = cab;
    EXPECT_EQ(errorOf([&] { c.Extract(QString(), out); }).number(), 123);
    EXPECT_TRUE(evilFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/a.txt")));

    // A file where the folder must be: the extraction fails rather than leave it out.
    QFile::remove(out + QStringLiteral("/sub"));
    writeAll(out + QStringLiteral("/sub"), "a file");
    const platform::VbError e = errorOf([&] { c.Extract(QString(), out); });
    EXPECT_EQ(e.number(), 82);
    EXPECT_EQ(e.description(), QStringLiteral("The directory or file cannot be created."));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/a.txt")));
}

TEST_F(CabTest, ErrorsCarryNumberSourceAndText)
{
    clsCABFile unnamed;
    const QString noName = QStringLiteral("You must set the CabName property before taking any action on the CabFile object.");
    const struct {
        const char *source;
        std::function<void()> call;
    } members[] = {
        {"CabFile", [&] { unnamed.FileCount(); }},
        {"CabFile", [&] { unnamed.Extract(); }},
        {"CabFile.GetInfo", [&] { unnamed.GetInfo(); }},
        {"CabFile.GetXML", [&] { unnamed.GetXML(); }},
    };
    for (const auto &m : members) {
        SCOPED_TRACE(m.source);
        const platform::VbError e = errorOf(m.call);
        EXPECT_EQ(quint32(e.number()), 0x800407A4u);
        EXPECT_EQ(e.source(), QString::fromLatin1(m.source));
        EXPECT_EQ(e.description(), noName);
    }
    EXPECT_EQ(clsCABFile::ClassErrorText(1), QStringLiteral("Unknown error."));

    clsCABFile missing;
    missing.CabName = folder().file(QStringLiteral("missing.cab"));
    platform::VbError e = errorOf([&] { missing.FileCount(); });
    EXPECT_EQ(e.number(), 2);
    EXPECT_EQ(e.source(), QStringLiteral("CabFile"));
    EXPECT_EQ(e.description(), QStringLiteral("The system cannot find the file specified."));
    EXPECT_EQ(errorOf([&] { missing.GetXML(); }).source(), QStringLiteral("CabFile.GetXML"));

    clsCABFile notACab;
    notACab.CabName = folder().write(QStringLiteral("html.cab"), "<html>Not Found</html>");
    e = errorOf([&] { notACab.Extract(QString(), folder().file(QStringLiteral("out"))); });
    EXPECT_EQ(e.number(), 13);
    EXPECT_EQ(e.description(), QStringLiteral("Invalid data."));

    // Damaged data: the check sum of a block tells.
    const QString cab = makeCab(QStringLiteral("damaged.cab"), {{QStringLiteral("a.txt"), QByteArray(5000, 'q'), kTime}});
    QByteArray bytes = readAll(cab);
    bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 0x55);
    writeAll(cab, bytes);
    clsCABFile damaged;
    damaged.CabName = cab;
    EXPECT_EQ(damaged.FileCount(), 1);
    e = errorOf([&] { damaged.Extract(QString(), folder().file(QStringLiteral("out"))); });
    EXPECT_EQ(e.number(), 23);
    EXPECT_EQ(e.source(), QStringLiteral("CabFile"));
    EXPECT_EQ(e.description(), QStringLiteral("Data error (cyclic redundancy check)."));

    // A cut cabinet.
    writeAll(cab, readAll(cab).left(70));
    EXPECT_EQ(errorOf([&] { damaged.Extract(QString(), folder().file(QStringLiteral("out2"))); }).number(), 13);
}

// A cabinet that cannot be opened, over and over (a header cut short): each refusal
// gives back all it took.
TEST_F(CabTest, ACabinetThatCannotBeOpenedKeepsNoMemory)
{
    const QString cab = makeCab(QStringLiteral("cut.cab"), {{QStringLiteral("a.txt"), "hello", kTime}});
    writeAll(cab, readAll(cab).left(20));
    clsCABFile c;
    c.CabName = cab;
    const auto refuse = [&](int times) {
        for (int i = 0; i < times; ++i)
            EXPECT_EQ(errorOf([&] { c.FileCount(); }).number(), 13);
    };
    refuse(10);  // what the first call sets up once
    const size_t before = mallinfo2().uordblks;
    refuse(2000);
    const qint64 kept = qint64(mallinfo2().uordblks) - qint64(before);
    EXPECT_LT(kept, 16 * 1024) << kept << " bytes for 2000 cabinets";
}

TEST_F(CabTest, ACabinetContinuedInAnotherFileIsRefused)
{
    const QString cab = makeCab(QStringLiteral("set.cab"), {{QStringLiteral("a.txt"), "hello", kTime}});
    QByteArray bytes = readAll(cab);
    // Mark it as continued: the flag, the next cabinet's name and disk after the head.
    const QByteArray next("next.cab\0disk1\0", 15);
    const quint16 folders = qFromLittleEndian<quint16>(bytes.constData() + 26);
    bytes.insert(36, next);
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(bytes.constData() + 8) + next.size(), bytes.data() + 8);
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(bytes.constData() + 16) + next.size(), bytes.data() + 16);
    qToLittleEndian<quint16>(qFromLittleEndian<quint16>(bytes.constData() + 30) | 0x0002, bytes.data() + 30);
    for (int f = 0; f < folders; ++f) {
        char *start = bytes.data() + 36 + next.size() + 8 * f;
        qToLittleEndian<quint32>(qFromLittleEndian<quint32>(start) + next.size(), start);
    }
    writeAll(cab, bytes);
    clsCABFile c;
    c.CabName = cab;
    EXPECT_EQ(c.FileCount(), 1);
    const QString out = folder().file(QStringLiteral("out"));
    const platform::VbError e = errorOf([&] { c.Extract(QString(), out); });
    EXPECT_EQ(e.number(), 13);
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(CabTest, ACabinetWithoutFiles)
{
    const QString cab = makeCab(QStringLiteral("empty.cab"), {{QStringLiteral("a.txt"), "hello", kTime}});
    QByteArray bytes = readAll(cab);
    qToLittleEndian<quint16>(0, bytes.data() + 26);  // no folders
    qToLittleEndian<quint16>(0, bytes.data() + 28);  // no files
    writeAll(cab, bytes);
    clsCABFile c;
    c.CabName = cab;
    EXPECT_EQ(c.FileCount(), 0);
    EXPECT_EQ(c.GetXML(), QStringLiteral("<?xml version=\"1.0\"?><CABFILE CABFILENAME = '") + cab +
                              QStringLiteral("'><FILES></FILES></CABFILE>"));
    const QString out = folder().file(QStringLiteral("out"));
    EXPECT_TRUE(c.Extract(QString(), out));
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(CabDates, DosDateAndTime)
{
    struct Row {
        quint16 date, time;
        QDateTime expected;
    };
    const QDateTime never(QDate(1601, 1, 1), QTime(0, 0));
    const auto dos = [](int y, int m, int d) { return quint16(((y - 1980) << 9) | (m << 5) | d); };
    const auto tm = [](int h, int mi, int s) { return quint16((h << 11) | (mi << 5) | (s / 2)); };
    const Row rows[] = {
        {dos(2024, 3, 5), tm(14, 7, 8), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 8))},
        {dos(1980, 1, 1), 0, QDateTime(QDate(1980, 1, 1), QTime(0, 0))},
        {dos(2107, 12, 31), tm(23, 59, 58), QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58))},
        {dos(2024, 2, 30), 0, never},   // no such day
        {dos(2024, 0, 1), 0, never},    // month 0
        {dos(2024, 13, 1), 0, never},
        {dos(2024, 1, 0), 0, never},
        {dos(2024, 1, 1), tm(24, 0, 0), never},
        {dos(2024, 1, 1), tm(1, 60, 0), never},
        {dos(2024, 1, 1), quint16(tm(1, 1, 0) | 30), never},  // 60 seconds
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.expected.toString().toStdString());
        EXPECT_EQ(DosDateTimeToDate(r.date, r.time), r.expected);
    }
}

TEST(CabErrors, Win32TextsAndErrnos)
{
    EXPECT_EQ(clsCABFile::Win32ErrorText(5), QStringLiteral("Access is denied."));
    EXPECT_EQ(clsCABFile::Win32ErrorText(112), QStringLiteral("There is not enough space on the disk."));
    EXPECT_EQ(clsCABFile::Win32ErrorText(1), QStringLiteral("Unknown error."));
    const struct {
        int error;
        bool writing;
        qint32 code;
    } rows[] = {{ENOENT, false, 2}, {EACCES, true, 5}, {ENOSPC, true, 112}, {EROFS, true, 19},
                {ENAMETOOLONG, true, 111}, {EIO, true, 29}, {EIO, false, 30}};
    for (const auto &r : rows)
        EXPECT_EQ(Win32CodeOfErrno(r.error, r.writing), r.code) << r.error;
}

} // namespace
