#include "app_fixture.h"

#include "app/frmRegistraceSetup.h"
#include "common/modMain.h"
#include "platform/db/dao.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace apptest;
using namespace platform::db;
using testsupport::ScriptedServices;

namespace {

class EraseTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        makeDataFile(file());
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(file());
        const char *rows[] = {
            "insert into f_vyfa (inter, rok, faktura, smer) values (1, 2026, 'V1', 'V')",
            "insert into f_vyfa (inter, rok, faktura, smer) values (2, 2026, 'P1', 'P')",
            "insert into f_vyfb (inter, radek) values (1, 1)",
            "insert into f_vyfb (inter, radek) values (2, 1)",
            "insert into f_vyfplatby (inter, radek, platba) values (1, 1, 100)",
            "insert into f_vyfplatby (inter, radek, platba) values (2, 1, 200)",
            "insert into f_vyfkopie (inter, pocet) values (1, 3)",
            "insert into f_prijdoklad (inter, smer) values (3, 'P')",
            "insert into f_prijdoklad (inter, smer) values (4, 'V')",
            "insert into f_obja (inter, obj, strana) values (5, 'O', 1)",
            "insert into f_obja (inter, obj, strana) values (6, 'Z', 0)",
            "insert into f_organ (ico, nazev) values ('1', 'Firma')",
            "insert into f_organkontakty (ico, radek) values ('1', 1)",
            "insert into f_kurzy (datum, kod, kurz) values (#12/15/2026#, 'EUR', 25)",
            "insert into s_aktualizace (inter) values (1)",
            "insert into f_majitel1 (dic, ulice, dph, kurz, pdp) values ('CZ1', 'Hlavní', 0, 0, 1)",
            "insert into f_majitelucty (ucet) values ('123')",
            "update s_param set inter=50, cislovatfa=true",
        };
        for (const char *sql : rows)
            db->Execute(QString::fromUtf8(sql), dbFailOnError);
        db->Close();
        me = std::make_unique<Station>(file(), QStringLiteral("PC1"), QStringLiteral("jana"));
        me->registerStation();
        me->enter();
    }
    void TearDown() override
    {
        if (window)
            window->Unload();
        platform::forms::DoEvents();
        me.reset();
        ProgramFolderTest::TearDown();
    }
    QString file() { return folder().file(QStringLiteral("ZuqData.mdb")); }
    long rows(const QString &sql) { return countRows(file(), sql); }
    frmRegistraceSetup &open()
    {
        window = new frmRegistraceSetup();
        window->Load();
        return *window;
    }

    ScriptedServices services;
    std::unique_ptr<Station> me;
    QPointer<frmRegistraceSetup> window;
};

TEST_F(EraseTest, IssuedInvoicesGoWithTheirPaymentsOnly)
{
    frmRegistraceSetup &f = open();
    f.chkVyfa.setValue(platform::forms::vbChecked);
    services.msgBoxAnswers << platform::vbYes;
    f.cmdGo.setValue(true);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Opravdu vymazat data programu? Jedná se o nenávratný proces!"));
    EXPECT_EQ(rows(QStringLiteral("select * from f_vyfa")), 1);
    EXPECT_EQ(rows(QStringLiteral("select * from f_vyfa where smer='P'")), 1);
    EXPECT_EQ(rows(QStringLiteral("select * from f_vyfb where inter=2")), 1);
    EXPECT_EQ(rows(QStringLiteral("select * from f_vyfplatby")), 1);
    EXPECT_EQ(rows(QStringLiteral("select * from f_vyfplatby where inter=2")), 1);
    EXPECT_EQ(rows(QStringLiteral("select * from f_vyfkopie")), 0);
    EXPECT_EQ(rows(QStringLiteral("select * from f_prijdoklad where smer='V'")), 1);
    EXPECT_EQ(rows(QStringLiteral("select * from f_prijdoklad where smer='P'")), 0);
    EXPECT_EQ(peek(file(), QStringLiteral("select cislovatfa from s_param")), QStringLiteral("False"));
    EXPECT_EQ(rows(QStringLiteral("select * from f_obja")), 2);
    EXPECT_EQ(rows(QStringLiteral("select * from f_kurzy")), 1);
    EXPECT_EQ(rows(QStringLiteral("select * from s_aktualizace")), 0);
    // Documents are left, so the record numbers go on.
    EXPECT_EQ(peek(file(), QStringLiteral("select inter from s_param")), QStringLiteral("50"));
    // This station keeps its own mark.
    EXPECT_EQ(rows(QStringLiteral("select * from s_kont where stanice='PC1'")), 1);
}

TEST_F(EraseTest, NothingTickedOrNoErasesNothing)
{
    frmRegistraceSetup &f = open();
    services.msgBoxAnswers << platform::vbNo;
    f.chkFirmy.setValue(platform::forms::vbChecked);
    f.cmdGo.setValue(true);
    EXPECT_EQ(rows(QStringLiteral("select * from f_organ")), 1);
    EXPECT_TRUE(f.Visible() || !f.isUnloaded());
    f.chkFirmy.setValue(platform::forms::vbUnchecked);
    f.cmdGo.setValue(true);
    EXPECT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(rows(QStringLiteral("select * from s_aktualizace")), 1);
    EXPECT_EQ(rows(QStringLiteral("select * from f_organ")), 1);
}

TEST_F(EraseTest, EverythingTickedRestartsTheCounter)
{
    frmRegistraceSetup &f = open();
    f.chkAll.setValue(platform::forms::vbChecked);
    f.chkFirmy.setValue(platform::forms::vbUnchecked);
    EXPECT_EQ(f.chkAll.Value(), platform::forms::vbChecked);
    services.msgBoxAnswers << platform::vbYes;
    f.cmdGo.setValue(true);
    EXPECT_EQ(services.msgBoxes.size(), 1u);
    for (const char *t : {"f_vyfa", "f_vyfb", "f_vyfplatby", "f_obja", "f_prijdoklad", "f_kurzy", "f_majitelucty"})
        EXPECT_EQ(rows(QStringLiteral("select * from ") + QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(rows(QStringLiteral("select * from f_organ")), 1);
    EXPECT_EQ(rows(QStringLiteral("select * from f_organkontakty")), 1);
    EXPECT_EQ(peek(file(), QStringLiteral("select dic & '|' & ulice & '|' & dph & '|' & kurz & '|' & pdp from f_majitel1")),
              QStringLiteral("||-1|1|0"));
    EXPECT_EQ(peek(file(), QStringLiteral("select inter from s_param")), QStringLiteral("1"));
}

TEST_F(EraseTest, TheRestartedCounterStaysAboveTheArchivedDocuments)
{
    // The archive keeps documents under their record numbers: a new document must never
    // take one of them, or archiving it would replace the archived one.
    const QString archive = folder().file(QStringLiteral("ZuqDataArchiv.mdb"));
    makeDataFile(archive);
    {
        auto ws = Workspace::create();
        auto db = ws->OpenDatabase(archive);
        db->Execute(QStringLiteral("insert into f_vyfa (inter, rok, faktura, smer) values (41, 2020, 'A41', 'V')"), dbFailOnError);
        db->Execute(QStringLiteral("insert into f_obja (inter, obj, strana) values (44, 'A44', 1)"), dbFailOnError);
    }
    frmRegistraceSetup &f = open();
    f.chkAll.setValue(platform::forms::vbChecked);
    services.msgBoxAnswers << platform::vbYes;
    f.cmdGo.setValue(true);
    EXPECT_EQ(services.msgBoxes.size(), 1u) << services.msgBoxes.back().text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("select * from f_vyfa")), 0);
    EXPECT_EQ(peek(file(), QStringLiteral("select inter from s_param")), QStringLiteral("45"));
    EXPECT_EQ(countRows(archive, QStringLiteral("select * from f_vyfa")), 1);
}

TEST_F(EraseTest, AnotherLiveStationStopsTheErasure)
{
    me->leave();
    Station other(file(), QStringLiteral("PC2"), QStringLiteral("petr"));
    other.registerStation();
    me->enter();
    frmRegistraceSetup &f = open();
    f.chkVyfa.setValue(platform::forms::vbChecked);
    services.msgBoxAnswers << platform::vbYes << platform::vbOK;
    f.cmdGo.setValue(true);
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_TRUE(services.msgBoxes[1].text.endsWith(QStringLiteral("PC2")));
    EXPECT_EQ(rows(QStringLiteral("select * from f_vyfa")), 2);
    EXPECT_EQ(rows(QStringLiteral("select * from s_kont where stanice='PC2'")), 1);
}

} // namespace
