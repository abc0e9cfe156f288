#include "app_fixture.h"
#include "oldversion_fixture.h"

#include "rules/modArchive.h"
#include "rules/modMain_care.h"
#include "app/modStartup.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "platform/db/dao.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace apptest;
using namespace platform::db;
using testsupport::ScriptedServices;

namespace {

// Today is 16.12.2026 (the scripted clock): 13 months back is 16.11.2025.
class ArchiveTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        modMain::laterSteps().convertDataFile = nullptr;
        makeDataFile(dataFile());
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(dataFile());
        // Invoices: 1 and 2 old, 3 on the cut-off day, 4 without a date, 5 recent.
        const char *invoices[] = {"1, '#3/1/2025#'", "2, '#11/15/2025#'", "3, '#11/16/2025#'", "4, null", "5, '#12/1/2026#'"};
        for (const char *v : invoices) {
            QString values = QString::fromLatin1(v);
            values.replace(QStringLiteral("'"), QString());
            const int inter = values.section(QLatin1Char(','), 0, 0).toInt();
            db->Execute(QStringLiteral("insert into f_vyfa (inter, rok, faktura, kc, dvystav, smer, archiv) values (%1, 2025, 'F%2', %3, %4, 'V', false)")
                            .arg(inter).arg(inter).arg(inter * 100).arg(values.section(QLatin1Char(','), 1).trimmed()));
            for (int r = 1; r <= inter; ++r)
                db->Execute(QStringLiteral("insert into f_vyfb (inter, radek, ident, pozn, kc) values (%1, %2, 'X', %3, %4)")
                                .arg(inter).arg(r).arg(QStringLiteral("'řádek' & chr(9) & '|' & chr(13) & chr(10) & 'druhý'")).arg(r * 10));
        }
        db->Execute(QStringLiteral("insert into f_obja (inter, obj, prijeti, strana, archiv) values (11, 'O1', #1/5/2024#, 1, false)"));
        db->Execute(QStringLiteral("insert into f_objb (inter, radek, kc) values (11, 1, 55)"));
        db->Execute(QStringLiteral("insert into f_obja (inter, obj, prijeti, strana, archiv) values (12, 'Z1', #12/10/2026#, 0, false)"));
        db->Close();
    }
    void TearDown() override
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        ProgramFolderTest::TearDown();
    }
    QString dataFile() { return folder().file(QStringLiteral("ZuqData.mdb")); }
    QString archiveFile() { return folder().file(QStringLiteral("ZuqDataArchiv.mdb")); }
    // Rows and sum of a column over both files: nothing lost, nothing twice.
    std::pair<long, QString> total(const QString &table, const QString &column)
    {
        long rows = countRows(dataFile(), QStringLiteral("select * from ") + table);
        if (QFileInfo::exists(archiveFile()))
            rows += countRows(archiveFile(), QStringLiteral("select * from ") + table);
        double sum = peek(dataFile(), QStringLiteral("select nz(sum(%1),0) from %2").arg(column, table)).toDouble();
        if (QFileInfo::exists(archiveFile()))
            sum += peek(archiveFile(), QStringLiteral("select nz(sum(%1),0) from %2").arg(column, table)).toDouble();
        return {rows, QString::number(sum)};
    }

    ScriptedServices services;
};

TEST_F(ArchiveTest, OldDocumentsMoveWithTheirLinesNothingLostOrTwice)
{
    const auto heads = total(QStringLiteral("f_vyfa"), QStringLiteral("kc"));
    const auto lines = total(QStringLiteral("f_vyfb"), QStringLiteral("kc"));
    const QString text = peek(dataFile(), QStringLiteral("select pozn from f_vyfb where inter=1 and radek=1"));

    modMain::ArchiveOldDocuments();
    EXPECT_TRUE(services.msgBoxes.empty()) << (services.msgBoxes.empty() ? "" : services.msgBoxes[0].text.toStdString());
    ASSERT_TRUE(QFileInfo::exists(archiveFile()));

    EXPECT_EQ(total(QStringLiteral("f_vyfa"), QStringLiteral("kc")), heads);
    EXPECT_EQ(total(QStringLiteral("f_vyfb"), QStringLiteral("kc")), lines);
    EXPECT_EQ(peek(archiveFile(), QStringLiteral("select count(*) & '/' & sum(inter) from f_vyfa")), QStringLiteral("2/3"));
    EXPECT_EQ(peek(archiveFile(), QStringLiteral("select count(*) from f_vyfb")), QStringLiteral("3"));
    EXPECT_EQ(peek(archiveFile(), QStringLiteral("select count(*) from f_vyfa where archiv=true")), QStringLiteral("2"));
    EXPECT_EQ(peek(dataFile(), QStringLiteral("select count(*) & '/' & sum(inter) from f_vyfa")), QStringLiteral("3/12"));
    EXPECT_EQ(peek(dataFile(), QStringLiteral("select count(*) from f_vyfb where inter<3")), QStringLiteral("0"));
    EXPECT_EQ(peek(archiveFile(), QStringLiteral("select pozn from f_vyfb where inter=1 and radek=1")), text);
    EXPECT_EQ(peek(archiveFile(), QStringLiteral("select obj from f_obja")), QStringLiteral("O1"));
    EXPECT_EQ(peek(archiveFile(), QStringLiteral("select kc from f_objb where inter=11")), QStringLiteral("55"));
    EXPECT_EQ(peek(dataFile(), QStringLiteral("select obj from f_obja")), QStringLiteral("Z1"));
    // The new archive got the main file's settings row at the program's version.
    EXPECT_EQ(peek(archiveFile(), QStringLiteral("select verze from s_param")), peek(dataFile(), QStringLiteral("select verze from s_param")));
    // The main file is the current database afterwards.
    ASSERT_TRUE(modMain::gDatabase);
    EXPECT_EQ(QFileInfo(modMain::gDatabase->Name()).fileName(), QStringLiteral("ZuqData.mdb"));

    // Back from the archive view's working copy: the documents leave the archive.
    {
        QFile::copy(dataFile(), folder().file(QStringLiteral("view.mdb")));
        auto ws = Workspace::create();
        auto view = ws->OpenDatabase(folder().file(QStringLiteral("view.mdb")));
        auto arch = ws->OpenDatabase(archiveFile());
        auto rows = arch->OpenRecordset(QStringLiteral("select * from f_vyfa"), dbOpenSnapshot);
        for (; !rows->EOF(); rows->MoveNext())
            modMain::CopyTableRow(*arch, *view, *rows, QStringLiteral("f_vyfa"), false, QStringLiteral("inter"));
        auto lineRows = arch->OpenRecordset(QStringLiteral("select * from f_vyfb"), dbOpenSnapshot);
        for (; !lineRows->EOF(); lineRows->MoveNext())
            modMain::CopyTableRow(*arch, *view, *lineRows, QStringLiteral("f_vyfb"), false, QStringLiteral("inter"), QStringLiteral("radek"));
        arch->Close();
        modMain::gDatabase->Close();
        modMain::gWorkspace = ws;
        modMain::gDatabase = view;
        auto chosen = view->OpenRecordset(QStringLiteral("select * from f_vyfa where archiv=true order by inter"), dbOpenSnapshot);
        modMain::RestoreFromArchive(QStringLiteral("F_VYFA"), *chosen);
        EXPECT_TRUE(services.msgBoxes.empty());
        chosen->Close();
        view->Close();
    }
    EXPECT_EQ(peek(archiveFile(), QStringLiteral("select count(*) from f_vyfa")), QStringLiteral("0"));
    EXPECT_EQ(peek(archiveFile(), QStringLiteral("select count(*) from f_vyfb")), QStringLiteral("0"));
    EXPECT_EQ(countRows(dataFile(), QStringLiteral("select * from f_vyfa where archiv=false")), 5);
    EXPECT_EQ(total(QStringLiteral("f_vyfb"), QStringLiteral("kc")), lines);
    EXPECT_EQ(peek(dataFile(), QStringLiteral("select pozn from f_vyfb where inter=1 and radek=1")), text);
}

TEST_F(ArchiveTest, CutOffFromTheSettingAndNewerArchiveRefused)
{
    EXPECT_EQ(modMain::ArchiveCutOffDate(), QDate(2025, 11, 16));
    modRegistry::CreateRegistryKey(QStringLiteral("ArchivacePlatnost"), platform::Variant(QStringLiteral("0")));
    EXPECT_EQ(modMain::ArchiveCutOffDate(), QDate(2026, 12, 16));

    makeDataFile(archiveFile(), QStringLiteral("99.1.0"));
    const long before = countRows(dataFile(), QStringLiteral("select * from f_vyfa"));
    services.msgBoxAnswers << platform::vbOK;
    modMain::ArchiveOldDocuments();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.endsWith(QStringLiteral("je nižší než verze dat (99.1.0)\r\nArchivace nebude provedena.")));
    EXPECT_EQ(countRows(dataFile(), QStringLiteral("select * from f_vyfa")), before);
    EXPECT_EQ(countRows(archiveFile(), QStringLiteral("select * from f_vyfa")), 0);
    ASSERT_TRUE(modMain::gDatabase);
}

TEST_F(ArchiveTest, TheWaitWindowHearsEachStepAndEndsBeforeAMessage)
{
    QStringList steps;
    int ends = 0;
    size_t messagesAtFirstEnd = 99;
    const modMain::ArchiveProgress progress{[&](const QString &text) { steps << text; },
                                            [&] {
                                                if (ends++ == 0)
                                                    messagesAtFirstEnd = services.msgBoxes.size();
                                            }};
    modMain::ArchiveOldDocuments(progress);
    EXPECT_EQ(steps, QStringList({QStringLiteral("Probíhá příprava archivace. Moment prosím..."),
                                  QStringLiteral("Probíhá archivace vydaných a přijatých faktur..."),
                                  QStringLiteral("Probíhá archivace objednávek a zakázek...")}));
    EXPECT_GE(ends, 1);
    EXPECT_TRUE(services.msgBoxes.empty());

    // A refusal: the window is gone before the message shows.
    QFile::remove(archiveFile());
    makeDataFile(archiveFile(), QStringLiteral("99.1.0"));
    steps.clear();
    ends = 0;
    services.msgBoxAnswers << platform::vbOK;
    modMain::ArchiveOldDocuments(progress);
    EXPECT_EQ(steps, QStringList({QStringLiteral("Probíhá příprava archivace. Moment prosím...")}));
    EXPECT_EQ(messagesAtFirstEnd, 0u);
    EXPECT_EQ(services.msgBoxes.size(), 1u);
}

TEST_F(ArchiveTest, FailureInOnePhaseMovesNothingOfThatPhase)
{
    // An archive whose line table cannot take the rows: the invoice phase rolls back whole.
    makeDataFile(archiveFile());
    {
        auto ws = Workspace::create();
        auto a = ws->OpenDatabase(archiveFile());
        a->Execute(QStringLiteral("drop table f_vyfb"));
        a->Execute(QStringLiteral("create table f_vyfb (inter Integer)"));
    }
    const auto heads = total(QStringLiteral("f_vyfa"), QStringLiteral("kc"));
    services.msgBoxAnswers << platform::vbOK;
    modMain::ArchiveOldDocuments();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(services.msgBoxes[0].text.startsWith(QStringLiteral("Při archivaci dat došlo k chybě. Archivace nebude provedena.\r\n")));
    EXPECT_EQ(total(QStringLiteral("f_vyfa"), QStringLiteral("kc")), heads);
    EXPECT_EQ(countRows(dataFile(), QStringLiteral("select * from f_vyfa")), 5);
    EXPECT_EQ(countRows(dataFile(), QStringLiteral("select * from f_vyfb")), 15);
}

// The archive's version is read as the main file's: where its settings row records
// none, its tables tell; never the oldest version for an archive of the current tables.
TEST_F(ArchiveTest, VersionOfTheArchive)
{
    struct Case { const char *stored; const char *version; };
    const Case cases[] = {{"573", "5.7.3"},   {"7.7.3", "7.7.3"}, {"6.40.0", "6.40.0"}, {"1000", "7.7.0"},
                          {"100", "7.7.0"},   {"50", "7.7.0"},    {"", "7.7.0"},        {"abc", "7.7.0"},
                          {"99999999999.7.3", "7.7.0"}};
    makeDataFile(archiveFile());
    {
        auto ws = Workspace::create();
        auto a = ws->OpenDatabase(archiveFile());
        for (const Case &c : cases) {
            a->Close();
            // another program's value may be longer than the column
            testsupport::writeOutside(archiveFile(), QStringLiteral("update s_param set verze='%1'").arg(QString::fromLatin1(c.stored)));
            a = ws->OpenDatabase(archiveFile());
            EXPECT_EQ(modMain::ArchiveDataVersion(*a), QString::fromLatin1(c.version)) << c.stored;
        }
        a->Execute(QStringLiteral("delete from s_param"));
        EXPECT_EQ(modMain::ArchiveDataVersion(*a), QStringLiteral("7.7.0"));
        a->Close();
    }
    // A new archive, created empty, is of the oldest version.
    QFile::remove(archiveFile());
    {
        auto ws = Workspace::create();
        auto a = ws->CreateDatabase(archiveFile());
        EXPECT_EQ(modMain::ArchiveDataVersion(*a), QStringLiteral("1.0.0"));
        a->Close();
    }
}

// An archive of the current tables without a recorded version takes the documents
// without a conversion; one whose tables match no version is refused by its name, and
// nothing moves.
TEST_F(ArchiveTest, AnArchiveWithoutAVersionIsReadByItsTables)
{
    makeDataFile(archiveFile());
    {
        auto ws = Workspace::create();
        ws->OpenDatabase(archiveFile())->Execute(QStringLiteral("update s_param set verze='abc'"));
    }
    const auto heads = total(QStringLiteral("f_vyfa"), QStringLiteral("kc"));
    modMain::ArchiveOldDocuments();
    EXPECT_TRUE(services.msgBoxes.empty()) << (services.msgBoxes.empty() ? "" : services.msgBoxes[0].text.toStdString());
    EXPECT_EQ(countRows(archiveFile(), QStringLiteral("select * from f_vyfa")), 2);
    EXPECT_EQ(total(QStringLiteral("f_vyfa"), QStringLiteral("kc")), heads);
    EXPECT_EQ(peek(archiveFile(), QStringLiteral("select verze from s_param")), QStringLiteral("abc"));
    QFile log(folder().file(QStringLiteral("Vypis.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logText.contains(QStringLiteral("Verze dat: sloupec Verze tabulky S_Param obsahuje „abc“, podle tabulek souboru použita verze 7.7.0")))
        << logText.toStdString();
    EXPECT_FALSE(logText.contains(QStringLiteral("Převod archivních dat")));

    {
        auto ws = Workspace::create();
        ws->OpenDatabase(archiveFile())->Execute(QStringLiteral("drop table f_majitel4"));
    }
    const long inMain = countRows(dataFile(), QStringLiteral("select * from f_vyfa"));
    services.msgBoxAnswers << platform::vbOK;
    modMain::ArchiveOldDocuments();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text,
              QStringLiteral("Při archivaci dat došlo k chybě. Archivace nebude provedena.\r\nVerzi dat souboru ") + archiveFile() +
                  QStringLiteral(" nelze přečíst (sloupec Verze tabulky S_Param obsahuje „abc“; tabulky souboru neodpovídají žádné verzi "
                                 "programu: je v nich S_FaRady (6.5), chybí F_Majitel4 (6.4))."));
    EXPECT_EQ(countRows(dataFile(), QStringLiteral("select * from f_vyfa")), inMain);
    EXPECT_EQ(countRows(archiveFile(), QStringLiteral("select * from f_vyfa")), 2);
}

} // namespace
