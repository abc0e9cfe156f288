#include "cashbank/gpcStatementFile.h"
#include "gpc_records.h"

#include "platform/core/services.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

using gpctest::head;
using gpctest::item;
using gpctest::Rec;
using platform::Currency;

namespace {

Currency money(const char *text) { return Currency::fromString(QString::fromLatin1(text)); }

gpc::ReadResult readOk(const QByteArray &bytes, bool internal = false)
{
    gpc::ReadResult r = gpc::read(bytes, internal);
    EXPECT_TRUE(r.ok()) << r.detail.toStdString();
    return r;
}

// A value of /proc/self/status in kB ("VmRSS", "VmHWM"), -1 where there is none.
long statusKb(const std::string &key)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    return -1;
}

} // namespace

TEST(GpcReader, HeadFieldsByPosition)
{
    const auto r = readOk(head() + item());
    ASSERT_EQ(r.statement.heads.size(), 1u);
    const gpc::Head &h = r.statement.heads[0];
    EXPECT_EQ(h.account, QStringLiteral("0000190000123457"));
    EXPECT_EQ(h.name, QStringLiteral("FIRMA ŠETRNÁ s.r.o. "));
    EXPECT_EQ(h.oldBalanceDate, QDate(2012, 3, 1));
    EXPECT_EQ(h.oldBalance, money("12345.67"));
    EXPECT_EQ(h.newBalance, money("20000"));
    EXPECT_EQ(h.debit, money("500"));
    EXPECT_EQ(h.credit, money("8154.33"));
    EXPECT_EQ(h.number, 5);
    EXPECT_EQ(h.date, QDate(2012, 3, 15));
}

TEST(GpcReader, HeadSignsNumberAndOldBalanceDate)
{
    struct Case {
        int pos;
        const char *bytes;
        std::function<void(const gpc::Head &)> expect;
    };
    // Each case changes one field of the head.
    const Case cases[] = {
        {60, "-", [](const gpc::Head &h) { EXPECT_EQ(h.oldBalance, money("-12345.67")); }},
        {46, "-0000001234567", [](const gpc::Head &h) { EXPECT_EQ(h.oldBalance, money("-12345.67")); }},
        {106, "   ", [](const gpc::Head &h) { EXPECT_EQ(h.number, 0); }},
        {106, "12A", [](const gpc::Head &h) { EXPECT_EQ(h.number, 12); }},
        {106, " 7 ", [](const gpc::Head &h) { EXPECT_EQ(h.number, 7); }},
        {40, "000000", [](const gpc::Head &h) { EXPECT_TRUE(h.oldBalanceDate.isNull()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        c.expect(readOk(head().put(c.pos, c.bytes) + item()).statement.heads.at(0));
    }
}

TEST(GpcReader, ItemDirectionAndAmount)
{
    struct Case {
        const char *code, *amount;
        const char *direction, *value;
    };
    const Case cases[] = {
        {"1", "000000012345", "V", "-123.45"}, {"2", "000000012345", "P", "123.45"}, {"4", "000000012345", "V", "-123.45"},
        {"4", "000000000000", "P", "0"},       {"5", "000000012345", "?", "123.45"}, {"2", "999999999999", "P", "9999999999.99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.amount);
        const auto r = readOk(head() + item(c.code, c.amount));
        const gpc::Line &l = r.statement.lines.at(0);
        EXPECT_EQ(l.direction, QString::fromLatin1(c.direction));
        EXPECT_EQ(l.amount, money(c.value));
    }
}

TEST(GpcReader, ItemSymbolsTextsAndDates)
{
    auto r = readOk(head() + item());
    gpc::Line l = r.statement.lines.at(0);
    EXPECT_EQ(l.vs, QStringLiteral("0000012345"));
    EXPECT_EQ(l.bankCode, QStringLiteral("0100"));
    EXPECT_EQ(l.ks, QStringLiteral("0308"));
    EXPECT_EQ(l.ss, QString());
    EXPECT_EQ(l.valuta, QStringLiteral("140312"));
    EXPECT_EQ(l.document, QStringLiteral("0000000000001"));
    EXPECT_EQ(l.extra, QStringLiteral("Platba č.12         "));
    EXPECT_EQ(l.changeCode, QStringLiteral("0"));
    EXPECT_EQ(l.dataKind, QStringLiteral("1101"));
    EXPECT_EQ(l.counterAccountText(), QStringLiteral("000000-0000987654/0100"));

    r = readOk(head() + item("2", "000000012345", "0000000000").put(72, "0008000000"));
    l = r.statement.lines.at(0);
    EXPECT_EQ(l.vs, QString());
    EXPECT_EQ(l.bankCode, QStringLiteral("0800"));
    EXPECT_EQ(l.ks, QString());

    // The bank's dates roll over; the two-digit year splits at 30.
    const std::pair<const char *, QDate> dues[] = {
        {"310212", QDate(2012, 3, 2)}, {"010130", QDate(1930, 1, 1)}, {"311229", QDate(2029, 12, 31)}, {"011312", QDate(2013, 1, 1)}};
    for (const auto &[text, date] : dues) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readOk(head() + item("2", "000000012345", "0000012345", text)).statement.lines.at(0).dueDate, date);
    }
}

TEST(GpcReader, InternalOrderOfAccounts)
{
    EXPECT_EQ(gpc::ReorderInternalAccount(QStringLiteral("1234567890ABCDEF")), QStringLiteral("ABCDEF5678940231"));
    // A short field gives the characters that exist.
    EXPECT_EQ(gpc::ReorderInternalAccount(QStringLiteral("123456789012")), QStringLiteral("125678940231"));

    // Every account field of the file is put into the plain order.
    const auto r = readOk(head("0123457000000019") + item().put(4, "0123457000000019").put(20, "0987654000000000"), true);
    EXPECT_EQ(r.statement.heads[0].account, gpc::ReorderInternalAccount(QStringLiteral("0123457000000019")));
    EXPECT_EQ(r.statement.lines[0].counterAccount, gpc::ReorderInternalAccount(QStringLiteral("0987654000000000")));
}

TEST(GpcReader, OtherKindsAreCountedAndSeveralHeadsBeforeItems)
{
    const auto r = readOk(Rec("076").bytes() + head().put(106, "001") + head().put(106, "002") + Rec("078") + item() +
                          Rec("079") + item("1"));
    EXPECT_EQ(r.statement.skipped, 3);
    ASSERT_EQ(r.statement.heads.size(), 2u);
    EXPECT_EQ(r.statement.heads.back().number, 2);
    EXPECT_EQ(r.statement.lines.size(), 2u);
}

// Every broken file is refused whole, with the record and what is wrong.
TEST(GpcReader, BrokenFilesAreRefused)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        gpc::ReadResult::Error error;
        const char *detail;  // a piece of the detail
    };
    QByteArray lfOnly = head() + item();
    lfOnly.replace("\r\n", "\n");
    QByteArray many;
    many.reserve(qsizetype(gpc::kMaxRecords + 1) * gpc::kRecordBytes);
    many += head();
    const QByteArray one = item();
    for (int i = 0; i < gpc::kMaxRecords; ++i)
        many += one;
    const Case cases[] = {
        {"empty file", QByteArray(), gpc::ReadResult::NoData, ""},
        {"only other kinds", Rec("076").bytes() + Rec("079"), gpc::ReadResult::NoData, ""},
        {"items without a head", item().bytes() + item(), gpc::ReadResult::NoData, ""},
        {"LF only", lfOnly, gpc::ReadResult::Format, "Záznam 2 má jen 128 bajtů"},
        {"short last record", head() + item().bytes().left(57), gpc::ReadResult::Format, "Záznam 2 má jen 57 bajtů"},
        {"CR LF missing", head().bytes().left(128) + "  " + item(), gpc::ReadResult::Format, "Záznam 1 nekončí znaky CR LF."},
        {"074 after 075", head() + item() + head(), gpc::ReadResult::SeveralAccounts, ""},
        {"letter in an amount", head() + item("2", "00000001234O"), gpc::ReadResult::Format,
         "Záznam 2 (075): pole „Částka“ (pozice 49–60) musí obsahovat jen číslice, obsahuje „00000001234O“."},
        {"minus not leading", head() + item("2", "000000-12345"), gpc::ReadResult::Format, "„Částka“"},
        {"letter in a head amount", head().put(91, "0000000081543X"), gpc::ReadResult::Format, "„Obraty kredit“ (pozice 91–104)"},
        {"non-date old balance", head().put(40, "310299"), gpc::ReadResult::Format,
         "Záznam 1 (074): pole „Datum starého zůstatku“ (pozice 40–45) „310299“ není platné datum."},
        {"blank VS", head() + item("2", "000000012345", "          "), gpc::ReadResult::Format, "„VS“ (pozice 62–71)"},
        {"letter in the account", head("00001900001234X7"), gpc::ReadResult::Format, "„Číslo účtu klienta“ (pozice 4–19)"},
        {"blank due date", head() + item("2", "000000012345", "0000012345", "      "), gpc::ReadResult::Format,
         "„Datum splatnosti“ (pozice 123–128)"},
        {"byte without a letter", head().put(25, "\x81"), gpc::ReadResult::Format,
         "„Zkrácený název klienta“ (pozice 20–39) obsahuje bajt 0x81, který není znakem kódování Windows-1250."},
        {"control byte in a text", head() + item().put(100, QByteArray(1, '\0')), gpc::ReadResult::Format,
         "Záznam 2 (075): pole „Doplňkové údaje“ (pozice 98–117) obsahuje bajt 0x00"},
        {"32,768 records", many, gpc::ReadResult::Format, "Soubor má 32768 záznamů, načíst lze nejvýše 32767."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const gpc::ReadResult r = gpc::read(c.bytes, false);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.detail.contains(QString::fromUtf8(c.detail))) << r.detail.toStdString();
        EXPECT_TRUE(r.statement.heads.empty() && r.statement.lines.empty());
    }
    // 32,767 records are read.
    many.chop(gpc::kRecordBytes);
    const gpc::ReadResult r = gpc::read(many, false);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.statement.lines.size(), size_t(gpc::kMaxRecords - 1));
}

TEST(GpcReader, MessagesForTheUser)
{
    gpc::ReadResult r = gpc::read(head() + item().bytes().left(10), false);
    EXPECT_EQ(gpc::messageText(r), QStringLiteral("Vstupní soubor GPC nemá požadovaný formát.\r\nZáznam 2 má jen 10 bajtů místo 130."));
    EXPECT_EQ(gpc::messageIcon(r), platform::vbInformation);
    r = gpc::read(QByteArray(), false);
    EXPECT_EQ(gpc::messageText(r), QStringLiteral("V přenosovém souboru nejsou zapsána žádná data."));
    EXPECT_EQ(gpc::messageIcon(r), platform::vbExclamation);
    EXPECT_EQ(gpc::skippedText(3), QStringLiteral("Soubor obsahuje 3 záznamů jiného druhu než 074 a 075; nebyly načteny."));
}

TEST(GpcReader, AFileLongerThanAStatementIsRefusedByItsSizeUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = dir.filePath(QStringLiteral("vypis.gpc"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(40LL * 1024 * 1024));
    }
    // The peak of resident memory starts again from here (Linux 4.0 and later).
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5" << std::flush;
    const bool peakReset = bool(clearRefs);
    const long before = statusKb("VmRSS");
    const gpc::ReadResult r = gpc::readFile(big, false);
    const long peak = statusKb("VmHWM");
    EXPECT_EQ(r.error, gpc::ReadResult::Format);
    EXPECT_EQ(gpc::messageText(r), QStringLiteral("Vstupní soubor GPC nemá požadovaný formát.\r\n"
                                                  "Soubor má 322639 záznamů, načíst lze nejvýše 32767."));
    if (peakReset && before > 0 && peak > 0) {
        EXPECT_LT(peak - before, 4 * 1024) << "the 40 MB file was read into memory";
    }

    // What has no size is read no further than a statement may reach.
    const gpc::ReadResult endless = gpc::readFile(QStringLiteral("/dev/zero"), false);
    EXPECT_EQ(endless.detail, QStringLiteral("Soubor má víc než 32767 záznamů, načíst lze nejvýše 32767."));

    // A statement of its size is read; a file that is not there is told with the system's text.
    const QString small = dir.filePath(QStringLiteral("maly.gpc"));
    {
        QFile f(small);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(head() + item());
    }
    const gpc::ReadResult ok = gpc::readFile(small, false);
    EXPECT_TRUE(ok.ok()) << ok.detail.toStdString();
    EXPECT_EQ(ok.statement.lines.size(), 1u);
    const gpc::ReadResult missing = gpc::readFile(dir.filePath(QStringLiteral("neni.gpc")), false);
    EXPECT_EQ(missing.error, gpc::ReadResult::Format);
    EXPECT_FALSE(missing.detail.isEmpty());
}
