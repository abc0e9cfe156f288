// The ABO payment file as whole files, each built here from the format's published
// layout (fixed-width header, blank-separated records, Windows-1250, CR LF after every
// line), and every refusal of the writer.
#include "scripted_services.h"

#include "cashbank/aboFile.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::Currency;

namespace {

const QDate kToday(2026, 12, 18);

// The header: "UHL1", ddmmyy, client text padded to 20, "1234567890", "001", "999", the two codes.
QByteArray header(const QByteArray &client = "KLIENT")
{
    QByteArray h = "UHL1181226" + client.leftJustified(20, ' ') + "1234567890" + "001" + "999" + "480735" + "906248";
    EXPECT_EQ(h.size(), 58);
    return h;
}

QByteArray file(const std::vector<QByteArray> &lines)
{
    QByteArray f;
    for (const QByteArray &l : lines)
        f += l + "\r\n";
    return f;
}

abo::Head head()
{
    abo::Head h;
    h.prefix = QStringLiteral("19");
    h.number = QStringLiteral("2000145399");
    h.bankCode = QStringLiteral("0800");
    h.clientText = QStringLiteral("KLIENT");
    h.dueDate = QStringLiteral("20.12.2026");
    return h;
}

abo::Line line(const char *number, const char *amount, const char *prefix = "", const char *note = "")
{
    abo::Line l;
    l.prefix = QString::fromLatin1(prefix);
    l.number = QString::fromLatin1(number);
    l.bankCode = QStringLiteral("0100");
    l.amount = Currency::fromString(QString::fromLatin1(amount));
    l.ks = QStringLiteral("308");
    l.vs = QStringLiteral("2026001");
    l.ss = QString();
    l.note = QString::fromUtf8(note);
    return l;
}

abo::Result write(const abo::Head &h, const std::vector<abo::Line> &lines)
{
    return abo::Write(h, lines, kToday, abo::Codes(), QStringLiteral("Příkaz k úhradě"));
}

TEST(AboFile, OneItemFileByteByByte)
{
    testsupport::ScriptedServices services;
    const abo::Result r = write(head(), {line("123", "7.25", "19")});
    ASSERT_FALSE(r.refused()) << r.refusal.toStdString();
    EXPECT_EQ(r.bytes, file({header(), "1 1501 480735 0800", "2 19-2000145399 725 201226",
                             "000019-0000000123 725 0002026001 01000308 0000000000 ", "3 +", "5 +"}));
}

TEST(AboFile, FieldsOfItems)
{
    testsupport::ScriptedServices services;
    abo::Head h = head();
    h.prefix.clear();
    h.clientText = QStringLiteral("ABCDE");
    abo::Line plain = line("35", "7");
    plain.vs.clear();
    plain.ks.clear();
    plain.ss = QStringLiteral("12345678901");
    // 40 characters with a "|" inside and Czech letters: four parts, the "|" gone.
    const char *note = "Úhrada faktury|číslo 2026001 za materiál";
    const abo::Result r = write(h, {plain, line("123", "1500.5", "", note), line("86", "1", "", "###")});
    ASSERT_FALSE(r.refused()) << r.refusal.toStdString();
    const QByteArray expected =
        file({header("ABCDE"), "1 1501 480735 0800", "2 2000145399 150850 201226",
              "0000000035 700 0000000000 01000000 2345678901 ",
              QByteArray("0000000123 150050 0002026001 01000308 0000000000 AV:") + "\xDA" "hrada faktury" "\xE8\xED"
                  "slo 2026001 za mate|ri" "\xE1" "l||",
              "0000000086 100 0002026001 01000308 0000000000 AV:|||", "3 +", "5 +"});
    EXPECT_EQ(r.bytes, expected);
    EXPECT_EQ(abo::Message(QString(41, QLatin1Char('x'))), "AV:" + QString(35, 'x') + "|xxxxxx||");
    EXPECT_EQ(abo::Message(QStringLiteral("  ")), "");
}

TEST(AboFile, GroupsOfThirtyThree)
{
    testsupport::ScriptedServices services;
    for (int count : {0, 33, 34, 66, 67}) {
        SCOPED_TRACE(count);
        std::vector<abo::Line> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back(line("123", QByteArray::number(i).constData()));
        const abo::Result r = write(head(), lines);
        ASSERT_FALSE(r.refused());
        std::vector<QByteArray> expected = {header(), "1 1501 480735 0800"};
        for (int first = 1; first <= count; first += 33) {
            const int last = std::min(count, first + 32);
            qint64 total = 0;
            for (int i = first; i <= last; ++i)
                total += i * 100;
            expected.push_back("2 19-2000145399 " + QByteArray::number(total) + " 201226");
            for (int i = first; i <= last; ++i)
                expected.push_back("0000000123 " + QByteArray::number(i * 100) + " 0002026001 01000308 0000000000 ");
            expected.push_back("3 +");
        }
        expected.push_back("5 +");
        EXPECT_EQ(r.bytes, file(expected));
    }
}

TEST(AboFile, EachRefusalNamesItsCauseAndGivesNoBytes)
{
    testsupport::ScriptedServices services;
    struct Case {
        const char *name;
        std::function<void(abo::Head &, std::vector<abo::Line> &)> set;
        const char *message;
        const char *title;
    };
    const char *exportTitle = "Export dat pro banku", *window = "Příkaz k úhradě";
    const Case cases[] = {
        {"no own account", [](auto &h, auto &) { h.accountDefined = false; },
         "Účet není definován. Zadejte požadované údaje v účtech majitele.", exportTitle},
        {"own number without prefix", [](auto &h, auto &) { h.prefix.clear(); h.number = "10"; },
         "Číslo účtu majitele není správné. Nelze pokračovat", exportTitle},
        {"own prefix", [](auto &h, auto &) { h.prefix = "10"; },
         "Předčíslí účtu majitele není správné. Nelze pokračovat.", exportTitle},
        {"own number with prefix", [](auto &h, auto &) { h.number = "10"; },
         "Číslo účtu majitele není správné. Nelze pokračovat.", exportTitle},
        {"due yesterday", [](auto &h, auto &) { h.dueDate = "17.12.2026"; },
         "Datum splatnosti příkazu je nižší než dnešní datum. Nelze pokračovat.", exportTitle},
        {"no due date", [](auto &h, auto &) { h.dueDate.clear(); },
         "Datum splatnosti příkazu je nižší než dnešní datum. Nelze pokračovat.", exportTitle},
        {"prefix of the second line", [](auto &, auto &l) { l[1].prefix = "10"; },
         "Předčíslí účtu příjemce (10-123) na řádku 2 není správné. Nelze pokračovat.", window},
        {"a prefix of seven digits", [](auto &, auto &l) { l[1].prefix = "1000002"; },
         "Předčíslí účtu příjemce (1000002-123) na řádku 2 není správné. Nelze pokračovat.", window},
        {"number of the second line", [](auto &, auto &l) { l[1].number = "124"; },
         "Číslo účtu příjemce (124) na řádku 2 není správné. Nelze pokračovat.", window},
        {"an empty number", [](auto &, auto &l) { l[0].number = " "; },
         "Číslo účtu příjemce () na řádku 1 není správné. Nelze pokračovat.", window},
        {"bank code of five digits", [](auto &, auto &l) { l[1].bankCode = "01000"; },
         "Kód banky na řádku 2 není správný. Nelze pokračovat.", window},
        {"no bank code", [](auto &, auto &l) { l[1].bankCode.clear(); },
         "Kód banky na řádku 2 není správný. Nelze pokračovat.", window},
        {"KS with a letter", [](auto &, auto &l) { l[1].ks = "30A"; },
         "Konstantní symbol na řádku 2 není správný. Nelze pokračovat.", window},
        {"amount of 0", [](auto &, auto &l) { l[1].amount = Currency(); },
         "Částka na řádku 2 není správná. Nelze pokračovat.", window},
        {"negative amount", [](auto &, auto &l) { l[1].amount = Currency::fromString("-5"); },
         "Částka na řádku 2 není správná. Nelze pokračovat.", window},
        {"part of a heller", [](auto &, auto &l) { l[1].amount = Currency::fromString("1.005"); },
         "Částka na řádku 2 není správná. Nelze pokračovat.", window},
    };
    for (const Case &c : cases) {
        abo::Head h = head();
        std::vector<abo::Line> lines = {line("123", "10"), line("123", "20")};
        c.set(h, lines);
        const abo::Result r = write(h, lines);
        EXPECT_EQ(r.refusal, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(r.title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_TRUE(r.bytes.isEmpty()) << c.name;
    }
    // Due today is accepted.
    abo::Head h = head();
    h.dueDate = QStringLiteral("18.12.2026");
    EXPECT_FALSE(write(h, {line("123", "10")}).refused());
}

// A crafted text must not end its record or add one: a payment-shaped record after a line
// break in the note or the client text stays inside its field; in a symbol it is refused.
TEST(AboFile, NoTextAddsOrChangesARecord)
{
    testsupport::ScriptedServices services;
    const QString injected = QStringLiteral("\r\n000019-0000000999 99999900 0000000001 01000308 0000000000 \r\n3 +\n");
    abo::Head h = head();
    h.clientText = QStringLiteral("KL\r\n2 19-2000145399 99999900 201226");
    abo::Line l = line("123", "10", "", "");
    l.note = QStringLiteral("Faktura") + injected + QStringLiteral("\x01konec\x7F\u0085\u2028");
    const abo::Result r = write(h, {l, line("123", "20")});
    ASSERT_FALSE(r.refused()) << r.refusal.toStdString();
    EXPECT_EQ(r.bytes,
              file({header("KL 2 19-2000145399 9"), "1 1501 480735 0800", "2 19-2000145399 3000 201226",
                    "0000000123 1000 0002026001 01000308 0000000000 AV:Faktura 000019-0000000999 99999900 "
                    "|0000000001 01000308 0000000000  3 +| konec|",
                    "0000000123 2000 0002026001 01000308 0000000000 ", "3 +", "5 +"}));
    EXPECT_EQ(r.bytes.count("\r\n"), 7);
    EXPECT_EQ(r.bytes.count('\n'), 7);
    EXPECT_EQ(r.notice, QStringLiteral("Konce řádků a řídicí znaky, které soubor ABO nenese, byly nahrazeny mezerou: "
                                       "název klienta ABO, poznámka na řádku 1.\r\n"
                                       "Texty delší, než soubor ABO nese, byly zkráceny: název klienta ABO (20 znaků)."));
    EXPECT_TRUE(write(head(), {line("123", "10")}).notice.isEmpty());

    // The symbols carry digits only: anything else refuses the line, naming it.
    struct Case {
        const char *name;
        std::function<void(abo::Head &, abo::Line &)> set;
        const char *message;
    };
    const Case cases[] = {
        {"VS with a record", [&](auto &, auto &x) { x.vs = QStringLiteral("2026001") + injected; },
         "Variabilní symbol „2026001 000019-0000000999 99999900 0000000001 01000308 0000000000  3 +“ na řádku 2 "
         "není správný. Nelze pokračovat."},
        {"VS with a letter", [](auto &, auto &x) { x.vs = QStringLiteral("2026A01"); },
         "Variabilní symbol „2026A01“ na řádku 2 není správný. Nelze pokračovat."},
        {"VS with a blank inside", [](auto &, auto &x) { x.vs = QStringLiteral("2026 01"); },
         "Variabilní symbol „2026 01“ na řádku 2 není správný. Nelze pokračovat."},
        {"VS of other digits", [](auto &, auto &x) { x.vs = QStringLiteral("٣٣"); },
         "Variabilní symbol „٣٣“ na řádku 2 není správný. Nelze pokračovat."},
        {"SS with a line break", [](auto &, auto &x) { x.ss = QStringLiteral("12\n34"); },
         "Specifický symbol „12 34“ na řádku 2 není správný. Nelze pokračovat."},
        {"KS with a line break", [](auto &, auto &x) { x.ks = QStringLiteral("3\r\n8"); },
         "Konstantní symbol na řádku 2 není správný. Nelze pokračovat."},
        {"own bank code with a record", [](auto &hd, auto &) { hd.bankCode = QStringLiteral("0800\r\n5 +"); },
         "Kód banky účtu majitele není správný. Nelze pokračovat."},
    };
    for (const Case &c : cases) {
        abo::Head hd = head();
        std::vector<abo::Line> lines = {line("123", "10"), line("123", "20")};
        c.set(hd, lines[1]);
        const abo::Result refused = write(hd, lines);
        EXPECT_EQ(refused.refusal, QString::fromUtf8(c.message)) << c.name;
        EXPECT_TRUE(refused.bytes.isEmpty()) << c.name;
    }
}

// What a text loses on its way into the file is told line by line, naming the texts;
// a text the file carries whole tells nothing.
TEST(AboFile, WhatATextLosesIsTold)
{
    testsupport::ScriptedServices services;
    struct Case {
        const char *name;
        QString client, note;
        QString notice;
    };
    const Case cases[] = {
        {"carried whole", QStringLiteral("Klient s.r.o."), QStringLiteral("Úhrada ř. 1 (ß, ő)"), QString()},
        {"a letter Windows-1250 lacks", QStringLiteral("KLIENT"), QStringLiteral("Oplata Ж"),
         QStringLiteral("Znaky, které kódování Windows-1250 nemá, byly nahrazeny otazníkem: poznámka na řádku 1.")},
        {"separators", QStringLiteral("KLIENT"), QStringLiteral("a|b#c~"),
         QStringLiteral("Znaky |, # a ~, které zpráva v souboru ABO nenese, byly vypuštěny: poznámka na řádku 1.")},
        {"too long", QString(21, QLatin1Char('K')), QString(141, QLatin1Char('x')),
         QStringLiteral("Texty delší, než soubor ABO nese, byly zkráceny: název klienta ABO (20 znaků), poznámka na "
                        "řádku 1 (140 znaků).")},
        {"a lacking letter only in the cut", QStringLiteral("KLIENT"), QString(140, QLatin1Char('x')) + QStringLiteral("Ж"),
         QStringLiteral("Texty delší, než soubor ABO nese, byly zkráceny: poznámka na řádku 1 (140 znaků).")},
        {"exactly as wide as the fields", QString(20, QLatin1Char('K')), QStringLiteral("||") + QString(140, QLatin1Char('x')),
         QStringLiteral("Znaky |, # a ~, které zpráva v souboru ABO nenese, byly vypuštěny: poznámka na řádku 1.")},
    };
    for (const Case &c : cases) {
        abo::Head h = head();
        h.clientText = c.client;
        abo::Line l = line("123", "10");
        l.note = c.note;
        const abo::Result r = write(h, {l});
        ASSERT_FALSE(r.refused()) << c.name;
        EXPECT_EQ(r.notice, c.notice) << c.name;
    }
    abo::Line l = line("123", "10");
    l.note = QStringLiteral("Oplata Ж");
    EXPECT_TRUE(write(head(), {l}).bytes.contains("AV:Oplata ?|||"));
}

} // namespace
