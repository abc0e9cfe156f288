// Characters the export files cannot carry: every text column of the invoice, its
// lines and its partner holds the control characters, U+FFFE and a character beyond the
// BMP; each file keeps its layout, holds no control character but its separators, and
// the export counts what it replaced and names the invoice.

#include "export_fixture.h"

#include "exports/mrpDosExport.h"
#include "exports/mrpWinExport.h"
#include "exports/pohodaExport.h"
#include "exports/stereoExport.h"

using namespace exporttest;
using platform::Variant;

namespace {

QString nasty()
{
    QString t = QStringLiteral("Ab;\t");
    for (char16_t c = 0; c < 0x20; ++c)
        t += QChar(c);
    t += QChar(0x7F);
    t += QChar(0x85);
    t += QChar(0xFFFE);
    t += QStringLiteral("\U0001F600žΩ");
    return t;
}

class ExportCharacters : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // Every text column as much of the text as it holds, each from a place of its own.
        int at = 0;
        auto fill = [&](const QString &table, std::vector<std::pair<const char *, Variant>> fixed) {
            std::vector<QByteArray> names;
            for (const platform::db::TableDef &t : modMain::gDatabase->TableDefs())
                if (t.name.compare(table, Qt::CaseInsensitive) == 0)
                    for (const platform::db::FieldDef &f : t.fields) {
                        const bool memo = f.type == platform::db::JetType::Memo;
                        if (f.type != platform::db::JetType::Text && !memo)
                            continue;
                        const int width = memo ? 80 : f.size;
                        const QString all = nasty();
                        QString v;
                        for (int i = 0; v.size() < width; ++i)
                            v += all.at((at + i) % all.size());
                        if (v.back().isHighSurrogate())
                            v.chop(1);
                        at += 7;
                        names.push_back(f.name.toLatin1());
                        fixed.insert(fixed.begin(), {names.back().constData(), Variant(v)});
                    }
            // The later of two values of a column wins.
            std::vector<std::pair<const char *, Variant>> row;
            for (auto it = fixed.rbegin(); it != fixed.rend(); ++it)
                if (std::none_of(row.begin(), row.end(), [&](const auto &r) { return qstricmp(r.first, it->first) == 0; }))
                    row.push_back(*it);
            insert(table, row);
        };
        for (const char *smer : {"V", "P"}) {
            const int inter = smer[0] == 'V' ? 1 : 2;
            fill(QStringLiteral("F_VyfA"), {{"Inter", Variant(inter)}, {"Rok", Variant(2026)},
                                            {"Faktura", Variant(QString::fromLatin1(smer) + QStringLiteral("001"))},
                                            {"Smer", s(smer)}, {"DruhFa", s("F")}, {"TypFa", s("Z")},
                                            {"ICO", s("12345678")}, {"DVystav", d(2026, 11, 5)}, {"Mena", s("Kč")},
                                            {"Kurz", Variant(1)}, {"Kc", money(121)}, {"KcDan", money(21)}});
            fill(QStringLiteral("F_VyfB"), {{"Inter", Variant(inter)}, {"Radek", Variant(1)}, {"Mnozstvi", Variant(1)},
                                            {"KcMJ", Variant(100)}, {"ProcDane", Variant(21)}, {"Kc", money(100)},
                                            {"KcDan", money(21)}});
        }
        fill(QStringLiteral("F_Organ"), {{"ICO", s("12345678")}});
    }
    // The file's records: no byte below 32 but the separator, each record with the
    // fields (or the width) of its layout.
    void expectLayout(const QString &name, int fields, char separator, int width = 0)
    {
        const QByteArray b = bytes(name);
        ASSERT_TRUE(b.endsWith("\r\n")) << name.toStdString();
        const QList<QByteArray> records = b.left(b.size() - 2).split('\n');
        for (QByteArray r : records) {
            if (r.endsWith('\r'))
                r.chop(1);
            for (char c : r)
                EXPECT_FALSE((uchar(c) < 0x20 && c != separator) || uchar(c) == 0x7F) << name.toStdString() << " " << int(c);
            if (width)
                EXPECT_EQ(r.size(), width) << name.toStdString();
            else
                EXPECT_EQ(r.count(separator), fields - 1) << name.toStdString();
        }
    }
};

} // namespace

TEST(ExportCharacterRules, WhatEachFormatCarries)
{
    struct Case { QString in; const char *text; int textChanged; const char *xml; int xmlChanged; } cases[] = {
        {QStringLiteral("Dlouhá 1"), "Dlouhá 1", 0, "Dlouhá 1", 0},
        {QStringLiteral("a\tb\r\nc"), "a\tb\r\nc", 0, "a\tb\r\nc", 0},
        {QString::fromUtf16(u"\u0000\u0001\u000B\u001A\u001F", 5), "     ", 5, "     ", 5},
        {QStringLiteral("x\U0001F600y"), "x?y", 1, "x&#128512;y", 0},
        {QString::fromUtf16(u"a\uFFFE\uFFFF", 3) + QChar(0xD800) + QStringLiteral("b"), "ab", 3, "ab", 3},
        {QString::fromUtf16(u"Ω€\u007F\u0081", 4), "?€  ", 3, "&#937;€\x7f&#129;", 0},
        {QStringLiteral("<&>"), "<&>", 0, "&lt;&amp;&gt;", 0},
    };
    for (const Case &c : cases) {
        int text = 0, xml = 0;
        EXPECT_EQ(exportWriter::fileText(c.in, text).toStdString(), c.text);
        EXPECT_EQ(text, c.textChanged) << c.text;
        EXPECT_EQ(pohodaExport::xmlText(c.in, xml).toStdString(), c.xml);
        EXPECT_EQ(xml, c.xmlChanged) << c.xml;
    }
}

// A code page 852 file holds for every character of Windows-1250, and for one it lacks,
// the bytes of the text the code page table gives.
TEST_F(ExportCharacters, Cp852FilesHoldTheTablesBytes)
{
    QByteArray all;
    for (int b = 0x20; b < 0x100; ++b)
        all += char(b);
    const QString line = modMain::FromWindows1250(all) + QStringLiteral("Ω\t");
    exportWriter::ExportFile f(exportWriter::Encoding::Cp852);
    ASSERT_TRUE(f.create(folder().path() + QStringLiteral("cp852.txt")));
    f.writeLine(line);
    f.close();
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(bytes(QStringLiteral("cp852.txt")),
              modMain::ToWindows1250(modMain::ConvertByTable(line, modMain::GetCp852Table())) + "\r\n");
}

TEST_F(ExportCharacters, StereoFilesHoldTheirColumns)
{
    for (const bool issued : {true, false}) {
        stereoExport::Options o;
        o.issued = issued;
        o.from = QDate(2026, 11, 1);
        o.to = QDate(2026, 11, 30);
        o.kindCodes = {QStringLiteral("F")};
        o.folder = folder().path();
        o.summaryLine = false;
        const exportCommon::Result r = stereoExport::run(o);
        ASSERT_EQ(r.error.toStdString(), "");
        ASSERT_EQ(r.invoices, 1);
        const QString p = issued ? QStringLiteral("vf") : QStringLiteral("df");
        expectLayout(p + QStringLiteral("stereo.csv"),
                     int((issued ? stereoExport::issuedHeadHeader() : stereoExport::receivedHeadHeader()).size()), ';');
        expectLayout(p + QStringLiteral("radkystereo.csv"),
                     int((issued ? stereoExport::issuedLinesHeader() : stereoExport::receivedLinesHeader()).size()), ';');
        EXPECT_EQ(lines(p + QStringLiteral("radkystereo.csv")).size(), 2);
        EXPECT_GT(r.changedCharacters, 20);
        EXPECT_EQ(r.changedIn, QStringList{issued ? QStringLiteral("V001") : QStringLiteral("P001")});
    }
}

TEST_F(ExportCharacters, MrpDosFilesHoldTheirFields)
{
    mrpDosExport::Options o;
    o.from = QDate(2026, 11, 1);
    o.to = QDate(2026, 11, 30);
    o.folder = folder().path();
    const exportCommon::Result r = mrpDosExport::run(o);
    ASSERT_EQ(r.error.toStdString(), "");
    ASSERT_EQ(r.invoices, 1);
    expectLayout(QStringLiteral("FakOdb.txt"), 30, '\t');
    expectLayout(QStringLiteral("FOText.txt"), 8, '\t');
    expectLayout(QStringLiteral("PohlZav.txt"), 26, '\t');
    expectLayout(QStringLiteral("Adresy.txt"), 12, '\t');
    for (const char *name : {"FakOdb.txt", "FOText.txt", "PohlZav.txt", "Adresy.txt"})
        EXPECT_EQ(lines(QString::fromLatin1(name)).size(), 1) << name;
    EXPECT_GT(r.changedCharacters, 20);
    EXPECT_EQ(r.changedIn, QStringList{QStringLiteral("V001")});
}

TEST_F(ExportCharacters, MrpWinRecordsKeepTheirWidths)
{
    for (const char *smer : {"V", "P"}) {
        mrpWinExport::Options o;
        o.direction = QString::fromLatin1(smer);
        o.from = QDate(2026, 11, 1);
        o.to = QDate(2026, 11, 30);
        o.folder = folder().path();
        const mrpWinExport::Result r = mrpWinExport::run(o);
        ASSERT_EQ(r.error.toStdString(), "");
        ASSERT_EQ(r.invoices, 1);
        const QString d = QString::fromLatin1(smer);
        expectLayout(QStringLiteral("F%1IMP.TXT").arg(d), 0, 0, 567);
        expectLayout(QStringLiteral("F%1POLIMP.TXT").arg(d), 0, 0, 130);
        expectLayout(QStringLiteral("ADRES.TXT"), 0, 0, 651);
        EXPECT_GT(r.changedCharacters, 20);
        EXPECT_EQ(r.changedIn, (QStringList{d + QStringLiteral("001"), QStringLiteral("IČO 12345678")}));
    }
}
