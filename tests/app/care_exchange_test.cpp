#include "app_fixture.h"

#include "rules/modExchangeFile.h"
#include "common/modMain.h"
#include "platform/core/qttranslation.h"
#include "platform/db/dao.h"
#include "small_disk.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace apptest;
using namespace platform::db;
using platform::Variant;
using testsupport::ScriptedServices;

namespace {

class ExchangeTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        modMain::gStation = QStringLiteral("PC1");
        makeDataFile(source());
        makeDataFile(target());
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(source());
        db->Execute(QStringLiteral("insert into f_vyfa (inter, rok, faktura, kc, dvystav, nazev, pozn, smer, sleva, archiv) values "
                                   "(7, 2026, '01.02.2026', 1234.5, #3/7/2024 10:30#, 'Firma, s ''uvozovkou'' a <-- ', 'a' & chr(9) & 'b|c' & chr(13) & chr(10) & 'd', 'V', 0.5, false)"));
        db->Execute(QStringLiteral("insert into f_vyfb (inter, radek, ident, pozn, mnozstvi, kcmj, kc) values (7, 1, 'A1', 'první, druhá', 2, 0.25, 0.5)"));
        db->Execute(QStringLiteral("insert into f_vyfb (inter, radek, ident, pozn, mnozstvi, kcmj, kc) values (7, 2, 'B2', null, -1.5, 1E-05, -100)"));
        db->Execute(QStringLiteral("insert into f_vyfa (inter, rok, faktura, kc, smer) values (8, 2026, 'jiná', 1, 'V')"));
        db->Close();
        // The target's counter is elsewhere.
        open(target());
        modMain::gDatabase->Execute(QStringLiteral("update s_param set inter=500"));
    }
    void TearDown() override
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        modMain::gStation.clear();
        ProgramFolderTest::TearDown();
    }
    void open(const QString &file)
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace = Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->OpenDatabase(file);
    }
    QString source() { return folder().file(QStringLiteral("a.mdb")); }
    QString target() { return folder().file(QStringLiteral("ZuqData.mdb")); }
    QString exp() { return folder().file(QStringLiteral("faktura.exp")); }
    bool exportInvoice(qint32 inter)
    {
        open(source());
        const bool off = false, on = true;
        services.saveFileAnswers << folder().file(QStringLiteral("faktura"));
        const bool ok = modMain::ExportInvoicesToFile(QStringLiteral("select * from F_VyfA where inter=%1").arg(inter), QStringLiteral("F1"), off) &&
                        modMain::ExportInvoicesToFile(QStringLiteral("select * from F_VyfB where inter=%1").arg(inter), QString(), on);
        open(target());
        return ok;
    }
    // Every column but Inter of the invoice with that number, head then lines.
    QStringList invoice(const QString &file, const QString &number)
    {
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(file);
        auto a = db->OpenRecordset(QStringLiteral("select * from f_vyfa where faktura=") + modMain::ToSqlLiteral(Variant(number)), dbOpenSnapshot);
        QStringList out;
        if (a->EOF())
            return out;
        const QString inter = a->Fields(QStringLiteral("Inter")).Value().toString();
        for (int i = 1; i < a->fieldCount(); ++i)
            out << a->Fields(i).Name() + QLatin1Char('=') + a->Fields(i).Value().toString();
        auto b = db->OpenRecordset(QStringLiteral("select * from f_vyfb where inter=") + inter + QStringLiteral(" order by radek"), dbOpenSnapshot);
        for (; !b->EOF(); b->MoveNext())
            for (int i = 1; i < b->fieldCount(); ++i)
                out << b->Fields(i).Name() + QLatin1Char('=') + b->Fields(i).Value().toString();
        return out;
    }
    QByteArray fileText()
    {
        QFile f(exp());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    ScriptedServices services;
};

TEST_F(ExchangeTest, ExportedInvoiceImportsEqualIntoAnotherDataFile)
{
    ASSERT_TRUE(exportInvoice(7));
    EXPECT_EQ(services.fileDialogs.size(), 1u);  // the second call appends without asking
    const QByteArray text = fileText();
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 8);  // 7 lines and the end of the last
    EXPECT_EQ(lines[0], "<-- F_VyfA -->\r");
    EXPECT_TRUE(lines[1].startsWith("Inter, Rok, Faktura, Kc"));
    EXPECT_TRUE(lines[2].startsWith("7, 2026, #2/1/2026#, 1234.5, "));
    EXPECT_TRUE(lines[2].contains("#3/7/2024#"));
    EXPECT_TRUE(lines[2].contains(", .5, "));
    EXPECT_EQ(lines[3], "<-- F_VyfB -->\r");
    EXPECT_TRUE(lines[7].isEmpty());

    services.openFileAnswers << exp();
    ASSERT_TRUE(modMain::ImportInvoicesFromFile());
    EXPECT_EQ(modMain::AppendImportedInvoice(), 500);
    modMain::gDatabase.reset();

    QStringList expected = invoice(source(), QStringLiteral("01.02.2026"));
    // What the file format does not carry: the time of day, tabs, "|" and line breaks.
    expected.replaceInStrings(QStringLiteral("DVystav=07.03.2024 10:30:00"), QStringLiteral("DVystav=07.03.2024"));
    // Nor the link to a tax document of the other installation.
    expected.replaceInStrings(QStringLiteral("InterDDPP="), QStringLiteral("InterDDPP=0"));
    const QStringList got = invoice(target(), QStringLiteral("01.02.2026"));
    ASSERT_FALSE(got.isEmpty());
    for (int i = 0; i < std::min(got.size(), expected.size()); ++i)
        if (expected[i].startsWith(QLatin1String("Pozn=a")))
            EXPECT_EQ(got[i], QStringLiteral("Pozn=a b cd"));
        else
            EXPECT_EQ(got[i], expected[i]);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got.contains(QStringLiteral("Nazev=Firma, s 'uvozovkou' a <-- ")));
    EXPECT_EQ(countRows(target(), QStringLiteral("select * from f_vyfb where inter=500")), 2);

    // The same file again: a second invoice with the same number under another Inter.
    open(target());
    services.openFileAnswers << exp();
    ASSERT_TRUE(modMain::ImportInvoicesFromFile());
    EXPECT_EQ(modMain::AppendImportedInvoice(), 501);
    EXPECT_EQ(countRows(target(), QStringLiteral("select * from f_vyfa where faktura='01.02.2026'")), 2);
}

TEST_F(ExchangeTest, InvoiceWithoutLinesGivesFiveLines)
{
    ASSERT_TRUE(exportInvoice(8));
    EXPECT_EQ(fileText().count("\r\n"), 5);
    services.openFileAnswers << exp();
    ASSERT_TRUE(modMain::ImportInvoicesFromFile());
    EXPECT_EQ(countRows(target(), QStringLiteral("select * from tmpF_VyfA_PC1")), 1);
    EXPECT_EQ(countRows(target(), QStringLiteral("select * from tmpF_VyfB_PC1")), 0);
}

TEST_F(ExchangeTest, FileWithoutLinesGivesAnInvoiceWithoutLines)
{
    ASSERT_TRUE(exportInvoice(7));
    const QByteArray good = fileText();
    services.openFileAnswers << exp();
    ASSERT_TRUE(modMain::ImportInvoicesFromFile());
    ASSERT_EQ(countRows(target(), QStringLiteral("select * from tmpF_VyfB_PC1")), 2);
    // The head alone: the earlier file's lines are not taken for its own.
    folder().write(QStringLiteral("hlava.exp"), good.left(good.indexOf("<-- F_VyfB -->")));
    open(target());
    services.openFileAnswers << folder().file(QStringLiteral("hlava.exp"));
    ASSERT_TRUE(modMain::ImportInvoicesFromFile());
    EXPECT_EQ(modMain::AppendImportedInvoice(), 500);
    EXPECT_EQ(countRows(target(), QStringLiteral("select * from f_vyfa where inter=500")), 1);
    EXPECT_EQ(countRows(target(), QStringLiteral("select * from f_vyfb")), 0);
}

TEST_F(ExchangeTest, BrokenFilesImportNothing)
{
    ASSERT_TRUE(exportInvoice(7));
    const QByteArray good = fileText();
    // A good import first, so the import tables hold rows that must survive.
    services.openFileAnswers << exp();
    ASSERT_TRUE(modMain::ImportInvoicesFromFile());

    QByteArray otherColumns = good;
    otherColumns.replace("Inter, Rok, Faktura", "Inter, Rok, Cislo");
    QByteArray tooMany = good;
    tooMany.replace("\r\n<-- F_VyfB", ", 1\r\n<-- F_VyfB");
    QByteArray noTable = good;
    noTable.replace("<-- F_VyfB -->", "<-- F_Nic -->");
    QByteArray blank = good + "\r\n\r\n";
    QByteArray badNumber = good;
    badNumber.replace("1234.5", "12x4.5");
    QByteArray unclosed = good;
    unclosed.replace("'A1'", "'A1");
    // The invoice's head section or its one row missing, or the lines section.
    const qsizetype linesAt = good.indexOf("<-- F_VyfB -->");
    const QByteArray noHead = good.mid(linesAt);
    const qsizetype headRow = good.indexOf("\r\n", good.indexOf("\r\n") + 2) + 2;
    const QByteArray headWithoutRow = good.left(headRow) + good.mid(linesAt);
    struct Case { const char *name; QByteArray content; const char *message; };
    const Case cases[] = {
        {"other columns", otherColumns, "Datové soubory se neshodují. Import nebude proveden.\r\nNesprávný importní soubor nebo jiná verze programu."},
        {"not an exchange file", "Dobrý den,\r\nposílám fakturu.\r\n", "Datové soubory se neshodují."},
        {"empty", "", "Datové soubory se neshodují."},
        {"value too many", tooMany, "Chyba při importu dat\r\n"},
        {"unknown table", noTable, "Chyba při importu dat\r\n"},
        {"blank line", blank, "Chyba při importu dat\r\n"},
        {"bad number", badNumber, "Chyba při importu dat\r\n"},
        {"unclosed text", unclosed, "Chyba při importu dat\r\n"},
        {"no head section", noHead, "Chyba při importu dat\r\nSoubor neobsahuje právě jednu hlavičku faktury."},
        {"head without its row", headWithoutRow, "Chyba při importu dat\r\nSoubor neobsahuje právě jednu hlavičku faktury."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder().write(QStringLiteral("zla.exp"), c.content);
        services.msgBoxes.clear();
        services.msgBoxAnswers << platform::vbOK;
        services.openFileAnswers << folder().file(QStringLiteral("zla.exp"));
        EXPECT_FALSE(modMain::ImportInvoicesFromFile());
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QString::fromUtf8(c.message))) << services.msgBoxes[0].text.toStdString();
        EXPECT_EQ(services.msgBoxes[0].title, QStringLiteral("Import dat"));
        EXPECT_EQ(countRows(target(), QStringLiteral("select * from tmpF_VyfA_PC1")), 1);
        EXPECT_EQ(countRows(target(), QStringLiteral("select * from tmpF_VyfB_PC1")), 2);
    }
    EXPECT_EQ(countRows(target(), QStringLiteral("select * from f_vyfa")), 0);

    // Import tables without their one head append nothing, and draw no number.
    open(target());
    modMain::gDatabase->Execute(QStringLiteral("delete * from tmpF_VyfA_PC1"));
    EXPECT_EQ(modMain::AppendImportedInvoice(), 0);
    EXPECT_EQ(countRows(target(), QStringLiteral("select * from f_vyfb")), 0);
    EXPECT_EQ(peek(target(), QStringLiteral("select inter from s_param")), QStringLiteral("500"));

    // Cancelled: nothing said.
    services.msgBoxes.clear();
    services.openFileAnswers << QString();
    EXPECT_FALSE(modMain::ImportInvoicesFromFile());
    EXPECT_TRUE(services.msgBoxes.empty());
}

// An exchange file on a disk that fills up at the invoice's lines (a real file system with
// that little room): told with the system's reason, in Czech as the program's Qt
// translation gives it, and the file keeps the head's table whole, without half of the next.
TEST_F(ExchangeTest, AFullDiskAtTheLinesIsToldAndKeepsTheHeadWhole)
{
    {
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(source());
        for (int line = 3; line <= 200; ++line)
            db->Execute(QStringLiteral("insert into f_vyfb (inter, radek, ident, pozn, mnozstvi, kcmj, kc) values "
                                       "(7, %1, 'C%1', 'řádek %1', 1, 1, 1)")
                            .arg(line));
        db->Close();
    }
    const QString dir = folder().file(QStringLiteral("full"));
    const QString path = dir + QStringLiteral("/faktura.exp");
    testsupport::SmallDisk disk(dir);
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system: " << disk.why().toStdString();
    ASSERT_TRUE(disk.leaveRoom(4096));
    ASSERT_TRUE(platform::installQtTranslation(QStringLiteral("cs")));
    open(source());
    services.saveFileAnswers << path;
    const bool off = false, on = true;
    const auto text = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_TRUE(modMain::ExportInvoicesToFile(QStringLiteral("select * from F_VyfA where inter=7"), QStringLiteral("F1"), off));
    const QByteArray head = text();
    EXPECT_TRUE(head.startsWith("<-- F_VyfA -->\r\n") && head.endsWith("\r\n")) << head.constData();
    EXPECT_FALSE(modMain::ExportInvoicesToFile(QStringLiteral("select * from F_VyfB where inter=7"), QString(), on));
    platform::installQtTranslation(QString());
    EXPECT_EQ(modMain::gExchangeExportError, path + QStringLiteral(": Na zařízení není žádný volný úložný prostor"))
        << modMain::gExchangeExportError.toStdString();
    EXPECT_EQ(text().size(), head.size());
}

} // namespace
