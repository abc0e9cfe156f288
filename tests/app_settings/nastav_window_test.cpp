#include "nastav_fixture.h"

#include "rules/modMain_locks.h"
#include "rules/stockKeeping.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/forms/modaldriver.h"
#include "settings/frmNastav.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::forms;

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

class NastavWindowTest : public NastavFormTest {
protected:
    QString param(const char *column) { return cell(QStringLiteral("select %1 from S_Param").arg(QString::fromLatin1(column))); }

    // Another station's work, in a process of its own, while this one has the window open.
    void otherStation(const std::function<void()> &work)
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The parent's connections stay untouched in this process.
            new auto(std::move(modMain::gStationLock));
            new auto(std::move(modMain::gParamLock));
            new auto(modMain::gDatabase);
            new auto(modMain::gWorkspace);
            int status = 0;
            try {
                apptest::Station b(file, QStringLiteral("PC2"), QStringLiteral("petr"));
                apptest::as(b, work);
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
};

} // namespace

TEST_F(NastavWindowTest, WhatLoadingShows)
{
    setReg("Archivace", QStringLiteral("1"));
    setReg("AutUdrzba", QStringLiteral("1"));
    exec(QStringLiteral("Update S_Param set PrijemFa=true, VydejFa=false, Dovydani=true, EvidenceSkladu=true"));
    modMain::gHomeCurrency = QStringLiteral("Kč");
    services.msgBoxAnswers << platform::vbOK;
    openSettings();
    ASSERT_EQ(services.msgBoxes.size(), 1u) << "the archiving warning, once";
    EXPECT_EQ(services.msgBoxes[0].text, S("Upozornění!\r\n\r\nPři archivaci se přesunou data do archivní databáze."));
    EXPECT_EQ(f->txtDomMena.ListCount(), 1) << "no currencies: the run's home currency only";
    EXPECT_EQ(f->txtDomMena.List(0), S("Kč"));
    EXPECT_EQ(f->chkAutUdrzba.Value(), vbUnchecked) << "maintenance without its kind is off";
    EXPECT_FALSE(f->optAutUdrzbaUdrzba.Enabled());
    EXPECT_FALSE(f->optAutUdrzbaOdhlasit.Enabled());
    EXPECT_FALSE(f->txtPD.Enabled());
    EXPECT_TRUE(f->txtPD.Text().isEmpty());
    EXPECT_EQ(f->chkPrijem.Value(), vbUnchecked);
    EXPECT_EQ(f->chkVydej.Value(), vbUnchecked);
    EXPECT_EQ(f->chkDovydani.Value(), vbChecked) << "loads as stored";
    EXPECT_FALSE(f->cmbSkupinaVyf.Visible()) << "the invoicing variant works on the first group";
    EXPECT_EQ(f->cmbSkupinaVyf.Text(), S("Faktury"));
    EXPECT_TRUE(f->fraTab(1).Visible());
    EXPECT_FALSE(f->bChanged);
    EXPECT_TRUE(f->IsLoaded());
    // The stock switches hang together as the user clicks them.
    tick(f->chkPrijem);
    EXPECT_EQ(f->chkVydej.Value(), vbChecked);
    tick(f->chkVydej, false);
    EXPECT_EQ(f->chkPrijem.Value() + f->chkDovydani.Value(), 0);
}

TEST_F(NastavWindowTest, WhichEditsAskOnClosing)
{
    exec(QStringLiteral("Insert into S_CisB (Ciselnik, Tridit, Hodnota) values ('mena', 0, 'Kč')"));
    exec(QStringLiteral("Insert into S_CisB (Ciselnik, Tridit, Hodnota) values ('mena', 1, 'EUR')"));
    exec(QStringLiteral("Update S_Param set DomMena='Kč'"));
    struct Case {
        const char *what;
        std::function<void(frmNastav &, testsupport::ScriptedServices &)> edit;
        bool asks;
    } cases[] = {
        {"nothing", [](auto &, auto &) {}, false},
        {"backup switch", [](frmNastav &w, auto &) { tick(w.chkZaloha, false); }, false},
        {"clearing the issue switch", [](frmNastav &w, auto &) { tick(w.chkVydej); tick(w.chkVydej, false); }, false},
        {"Obnovit", [](frmNastav &w, auto &) { w.cmdColorObnov.setValue(true); }, false},
        {"a colour", [](frmNastav &w, auto &s) { s.colorAnswers << QColor(1, 2, 3); w.picColor(1).Click(); }, false},
        {"logo kind", [](frmNastav &w, auto &) { w.tabLogo.setSelectedIndex(4); }, false},
        {"stamp size", [](frmNastav &w, auto &) { w.txtRazitkoRozmer.setText(QStringLiteral("20")); }, false},
        {"copies by keyboard", [](frmNastav &w, auto &) { tick(w.chkKopie); }, false},
        {"copies by mouse", [](frmNastav &w, auto &) { w.chkKopie.MouseDown(vbLeftButton, 0, 0, 0); }, true},
        {"home currency", [](frmNastav &w, auto &) { w.txtDomMena.setListIndex(1); }, true},
        {"due days", [](frmNastav &w, auto &) { w.txtSplatnost.setText(QStringLiteral("30")); }, true},
        {"receipts with VAT", [](frmNastav &w, auto &) { tick(w.chkPDsDPH); }, true},
        {"backup day", [](frmNastav &w, auto &) { tick(w.chkAutZalohaDen(7)); }, true},
        {"cancelled picture dialog", [](frmNastav &w, auto &s) { s.openFileAnswers << QString(); w.picL.Click(); }, true},
        {"archiving", [](frmNastav &w, auto &s) { s.msgBoxAnswers << platform::vbOK; tick(w.chkArchivace); }, true},
    };
    for (const Case &c : cases) {
        openSettings();
        c.edit(*f, services);
        const size_t before = mark();
        if (c.asks) {
            services.msgBoxAnswers << platform::vbNo;
            EXPECT_FALSE(f->Unload()) << c.what;
            EXPECT_TRUE(copyExists("tmp_RadyVyf")) << c.what << ": No keeps the window and its copies";
            services.msgBoxAnswers << platform::vbYes;
        }
        EXPECT_TRUE(f->Unload()) << c.what;
        DoEvents();
        ASSERT_EQ(mark() - before, c.asks ? 2u : 0u) << c.what;
        if (c.asks) {
            EXPECT_EQ(services.msgBoxes.back().text, S("Provedené změny nebudou zapsány. Pokračovat?"));
        }
    }
}

TEST_F(NastavWindowTest, ClosingWithoutSavingLeavesEverything)
{
    const QString before = seriesTables();
    openSettings();
    exec(QStringLiteral("Update tmp_RadyVyf_jana set Cislo=1"));
    exec(QStringLiteral("Delete * from tmp_SkupinyRad_jana where Skupina='Společné'"));
    f->txtSplatnost.setText(QStringLiteral("30"));
    services.msgBoxAnswers << platform::vbYes;
    ASSERT_TRUE(f->Unload());
    DoEvents();
    EXPECT_EQ(seriesTables(), before);
    for (const auto &t : modNastav::kSeriesTables)
        EXPECT_FALSE(copyExists(t.copy)) << t.copy;
    EXPECT_EQ(user("Splatnost"), QStringLiteral("<none>"));
}

TEST_F(NastavWindowTest, OneStationAtATimeAndAFailedLoadShowsNoWindow)
{
    const QString title = S("Nastavení parametrů systému");
    station->leave();
    apptest::Station other(file, QStringLiteral("PC2"), QStringLiteral("petr"));
    other.registerStation();
    apptest::as(other, [&] { ASSERT_TRUE(modMain::EnterFunction(QStringLiteral("NA"), title)); });
    station->enter();
    services.msgBoxAnswers << platform::vbOK;
    frmNastav::ShowWithLock();
    EXPECT_TRUE(script.opened().isEmpty());
    ASSERT_FALSE(services.msgBoxes.empty());
    EXPECT_TRUE(services.msgBoxes.back().text.startsWith(S("S touto funkcí již pracuje uživatel")));
    station->leave();
    apptest::as(other, [&] { modMain::LeaveFunction(QStringLiteral("NA"), title); });
    station->enter();

    // A table that cannot be copied: the engine's message, no window, no copies, the lock free.
    exec(QStringLiteral("Drop table S_ZakRady"));
    const size_t before = mark();
    services.msgBoxAnswers << platform::vbOK;
    frmNastav::ShowWithLock();
    EXPECT_FALSE(script.opened().contains(QStringLiteral("frmNastav")));
    ASSERT_EQ(mark() - before, 1u);
    EXPECT_EQ(services.msgBoxes.back().style, int(platform::vbCritical));
    for (const auto &t : modNastav::kSeriesTables)
        EXPECT_FALSE(copyExists(t.copy)) << t.copy;
    station->leave();
    apptest::as(other, [&] {
        EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("NA"), title)) << "the lock was released";
        modMain::LeaveFunction(QStringLiteral("NA"), title);
    });
    station->enter();
}

TEST_F(NastavWindowTest, CountersOfAnotherStationAreKept)
{
    exec(QStringLiteral("Update S_Param set CislovatPD=true, CislovatVD=true, PrijDoklad=5, VydDoklad=8"));
    script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
    openSettings();
    f->txtPD.setText(QStringLiteral("50"));
    exec(QStringLiteral("Update tmp_RadyObj_jana set Cislo=333"));  // the user's edit of a series counter
    otherStation([] {
        if (!modMain::LockParamRow())
            throw 1;
        modMain::gDatabase->Execute(QStringLiteral("Update S_FaRady set Cislo=Cislo+1 where NazevRady='FV'"));
        modMain::gDatabase->Execute(S("Update S_SkupinyRad set JednotneCislo=JednotneCislo+1 where Skupina='Společné'"));
        modMain::UnlockParamRow();
        modMain::NextCounterValue(QStringLiteral("PrijDoklad"));
        modMain::NextCounterValue(QStringLiteral("VydDoklad"));
    });
    f->cmdSave.setValue(true);
    ASSERT_TRUE(f->bSaved);
    EXPECT_EQ(cell(QStringLiteral("select Cislo from S_FaRady where NazevRady='FV'")), QStringLiteral("101"));
    EXPECT_EQ(cell(S("select JednotneCislo from S_SkupinyRad where Skupina='Společné'")), QStringLiteral("11"));
    EXPECT_EQ(param("VydDoklad"), QStringLiteral("9"));
    EXPECT_EQ(param("PrijDoklad"), QStringLiteral("50")) << "an edited counter is stored as typed";
    EXPECT_EQ(cell(QStringLiteral("select Cislo from S_ObjRady")), QStringLiteral("333"));
    EXPECT_EQ(cell(QStringLiteral("select Vyrizuje from S_FaRady where NazevRady='FV'")), QStringLiteral("Eva"));

    // After the save, the stored counters are the ones the next save starts from.
    otherStation([] {
        if (!modMain::LockParamRow())
            throw 1;
        modMain::gDatabase->Execute(QStringLiteral("Update S_ObjRady set Cislo=Cislo+1"));
        modMain::UnlockParamRow();
        modMain::NextCounterValue(QStringLiteral("PrijDoklad"));
    });
    f->cmdSave.setValue(true);
    ASSERT_TRUE(f->bSaved);
    EXPECT_EQ(cell(QStringLiteral("select Cislo from S_ObjRady")), QStringLiteral("334"));
    EXPECT_EQ(param("PrijDoklad"), QStringLiteral("51"));
}

TEST_F(NastavWindowTest, AFailedSaveKeepsTheWindowOpen)
{
    modMain::gPrintPictureOffset = 0;
    openSettings();
    const QString tables = seriesTables();
    tick(f->chkKurzyCNB);
    f->txtPlatebniMoralka.setText(QStringLiteral("99"));
    f->txtTiskXoffset.setText(QStringLiteral("3"));
    exec(QStringLiteral("Drop table tmp_RadyZak_jana"));
    services.msgBoxAnswers << platform::vbOK;
    f->cmdOK.setValue(true);
    ASSERT_FALSE(services.msgBoxes.empty());
    EXPECT_TRUE(services.msgBoxes.back().text.startsWith(S("Chyba při ukládání údajů\r\n")));
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_FALSE(f->bSaved);
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(seriesTables(), tables);
    EXPECT_EQ(cell(QStringLiteral("select iif(KurzyCNB,'1','0') from S_Param")), QStringLiteral("0"));
    EXPECT_EQ(reg("PlatMoralkaDny"), QStringLiteral("<none>"));
    EXPECT_EQ(user("TiskXoffset"), QStringLiteral("<none>"));
    EXPECT_FLOAT_EQ(modMain::gPrintPictureOffset, 0.f);
}

TEST_F(NastavWindowTest, TheArchiveViewRefusesTheSave)
{
    openSettings();
    tick(f->chkKurzyCNB);
    modMain::gArchiveMode = true;
    services.msgBoxAnswers << platform::vbOK;
    f->cmdOK.setValue(true);
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_FALSE(f->bSaved);
    ASSERT_FALSE(services.msgBoxes.empty());
    EXPECT_EQ(services.msgBoxes.back().text, S("Archivní data jsou jen pro čtení. Změny nelze uložit."));
    EXPECT_EQ(cell(QStringLiteral("select iif(KurzyCNB,'1','0') from S_Param")), QStringLiteral("0"));
}

TEST_F(NastavWindowTest, LogoAndStampSets)
{
    openSettings();
    // Issued invoices show their first group's set.
    EXPECT_EQ(f->tabLogo.SelectedKey(), QStringLiteral("VF"));
    EXPECT_EQ(f->txtLogo.Text(), QStringLiteral("/l/vf.jpg"));
    EXPECT_EQ(f->txtRazitkoRozmer.Text(), QStringLiteral("30"));
    EXPECT_TRUE(f->optVyska.Value());

    f->tabLogo.setSelectedIndex(5);  // cash receipts: nothing set yet
    EXPECT_TRUE(f->txtLogo.Text().isEmpty());
    EXPECT_FALSE(f->optSirka.Value() || f->optVyska.Value());
    f->txtLogo.setText(QStringLiteral("/l/pd.jpg"));
    f->txtRazitkoRozmer.setText(QStringLiteral("-12,5"));
    f->txtRazitkoRozmer_LostFocus();
    EXPECT_EQ(f->txtRazitkoRozmer.Text(), QStringLiteral("12,5"));
    EXPECT_EQ(f->LogoSetPD, (frmNastav::LogoStampSet{QStringLiteral("/l/pd.jpg"), QString(), 12})) << "no option: a width";
    f->txtRazitkoRozmer.setText(QStringLiteral("75"));
    f->txtRazitkoRozmer_LostFocus();
    EXPECT_EQ(f->txtRazitkoRozmer.Text(), QStringLiteral("50"));
    f->optVyska.setValue(true);
    EXPECT_EQ(f->LogoSetPD.StampSize, -50);

    f->tabLogo.setSelectedIndex(1);
    EXPECT_EQ(f->txtLogo.Text(), QStringLiteral("/l/vf.jpg")) << "the other set is as it was";
    services.openFileAnswers << QStringLiteral("/n/razitko.jpg");
    f->picR.Click();
    EXPECT_EQ(services.fileDialogs.back().initialDir, QStringLiteral("/l/"));
    EXPECT_EQ(services.fileDialogs.back().initialFile, QStringLiteral("vfr.jpg"));
    EXPECT_EQ(f->LogoSetVyf.StampFile, QStringLiteral("/n/razitko.jpg"));

    tick(f->chkJednotneUdaje);
    EXPECT_FALSE(f->tabLogo.Visible());
    EXPECT_TRUE(f->txtLogo.Text().isEmpty());
    f->txtLogo.setText(QStringLiteral("/l/all.jpg"));
    f->txtLogo.LostFocus();
    tick(f->chkJednotneUdaje, false);
    EXPECT_EQ(f->txtLogo.Text(), QStringLiteral("/l/vf.jpg"));

    f->cmdOK.setValue(true);
    ASSERT_TRUE(f->isUnloaded());
    EXPECT_EQ(param("Logo") + QLatin1Char('|') + param("LogoVF") + QLatin1Char('|') + param("RazitkoVF") + QLatin1Char('|') +
                  param("RazitkoRozmerVF") + QLatin1Char('|') + param("LogoPD") + QLatin1Char('|') + param("RazitkoRozmerPD"),
              QStringLiteral("/l/all.jpg|/l/vf.jpg|/n/razitko.jpg|-30|/l/pd.jpg|-50"));
}

TEST_F(NastavWindowTest, TheSaveBringsTheMainWindowAlong)
{
    frmMain &main = open();
    openSettings();
    tick(f->chkEvidenceSkladu);
    tick(f->chkZaloha);
    f->optZalohaInterval.setValue(true);
    f->cmbAutUdrzbaCas.setText(QStringLiteral("03:30"));
    script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
    f->cmdSave.setValue(true);
    ASSERT_TRUE(f->bSaved);
    EXPECT_FALSE(f->bChanged);
    EXPECT_TRUE(main.menu(QStringLiteral("mnuSklad")).Visible());
    EXPECT_TRUE(modMain::gStockKeeping);
    EXPECT_FALSE(main.menu(QStringLiteral("mnuCenik")).Visible());
    EXPECT_TRUE(main.tmrZaloha().Enabled());
    EXPECT_FALSE(main.tmrUdrzba().Enabled());
    EXPECT_EQ(modMain::gMaintenanceSchedule, QStringLiteral("100000003:30"));
    EXPECT_EQ(reg("AutZalohaTyp"), QStringLiteral("C"));

    tick(f->chkEvidenceSkladu, false);
    tick(f->chkZaloha, false);
    f->cmdOK.setValue(true);
    ASSERT_TRUE(f->isUnloaded());
    EXPECT_FALSE(main.menu(QStringLiteral("mnuSklad")).Visible());
    EXPECT_FALSE(modMain::gStockKeeping);
    EXPECT_TRUE(main.menu(QStringLiteral("mnuCenik")).Visible());
    EXPECT_FALSE(main.tmrZaloha().Enabled());
}
