// The first day of a new firm: the delivered data file, the set-up wizard and the first
// invoice, without a restart in between.

#include "mainwin_fixture.h"
#include "wizard_script.h"

#include "app/frmPruvodce.h"
#include "app/modCareSteps.h"
#include "app/modStartup.h"
#include "rules/userRights.h"
#include "common/modMain.h"
#include "rules/stockKeeping.h"
#include "common/waitwindows.h"
#include "data/modData.h"
#include "data/modData_upgrade.h"
#include "invoices/frmFakturyAktVyf.h"
#include "invoices/invoiceRecord.h"
#include "platform/db/dao.h"
#include "platform/forms/modaldriver.h"
#include "settings/frmMajitel.h"
#include "settings/frmNastav.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace mainwintest;
using namespace platform::db;
using platform::forms::Form;

namespace {

class FirstRunTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // As MainWindowTest, on the file the program delivers and with the wizard still due.
        MainWindowTest::SetUp();
        useDeliveredDataFile();
        modMain::DeleteSettingValue(QStringLiteral("Wizard"));
        // The wizard's steps as the program installs them, nothing else of the start-up.
        later = modMain::laterSteps();
        entries = frmMain::entries();
        steps = frmPruvodce::steps();
        modMain::InstallCareEntries();
        const frmPruvodce::Steps installed = frmPruvodce::steps();
        modMain::laterSteps() = later;
        frmMain::entries() = entries;
        frmMain::entries().showSetupWizard = [] { modMain::ShowSetupWizard(); };
        frmPruvodce::steps() = installed;
    }
    void TearDown() override
    {
        frmPruvodce::steps() = steps;
        frmMain::entries() = entries;
        modMain::laterSteps() = later;
        MainWindowTest::TearDown();
    }

    frmFakturyAktVyf *openedEditor()
    {
        for (Form *f : Form::loadedForms())
            if (auto *e = dynamic_cast<frmFakturyAktVyf *>(f); e && !e->isUnloaded())
                return e;
        return nullptr;
    }
    static QStringList items(platform::forms::ComboBox &c)
    {
        QStringList out;
        for (int i = 0; i < c.ListCount(); ++i)
            out << c.List(i);
        return out;
    }

    modMain::LaterSteps later;
    frmMain::Entries entries;
    frmPruvodce::Steps steps;
    platform::forms::ModalScript script;
};

} // namespace

TEST_F(FirstRunTest, AfterTheWizardTheFirstInvoiceOffersThePriceList)
{
    // The wizard: past the erase, the own firm and the settings, then finished.
    apptest::walkTheWizard(script);
    // The settings: saved, the notice closed with Enter, the window closed.
    int notices = 0;
    bool noticeHadTheFocus = false;
    bool greyed = true;
    script.on<SaveBox>([&](SaveBox &b) {
        ++notices;
        noticeHadTheFocus = QApplication::focusWidget() == b.cmd.widget();
        if (QWidget *w = QApplication::focusWidget())
            QTest::keyClick(w, Qt::Key_Return);
    });
    script.on<frmNastav>([&](frmNastav &f) {
        EXPECT_EQ(f.chkEvidenceSkladu.Value(), platform::forms::vbChecked);
        greyed = !f.chkVydej.Enabled();
        f.chkVydej.setValue(platform::forms::vbChecked);
        f.cmdSave.SetFocus();
        f.cmdSave.setValue(true);
        EXPECT_TRUE(f.bSaved);
        f.cmdEnd.setValue(true);
    });
    // The script stands before the window opens: its timer may show the wizard at once.
    frmMain &w = open();
    ASSERT_TRUE(apptest::waitForTheWizard(w));
    platform::forms::DoEvents();
    EXPECT_TRUE(script.opened().contains(QStringLiteral("frmMajitel")));
    EXPECT_TRUE(script.opened().contains(QStringLiteral("frmNastav")));
    EXPECT_FALSE(greyed) << "stock keeping is on, so are its options";
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(noticeHadTheFocus);
    EXPECT_TRUE(modMain::gStockIssueOnInvoice);
    EXPECT_TRUE(services.msgBoxes.empty()) << services.msgBoxes.front().text.toStdString();
    EXPECT_TRUE(modMain::gStockKeeping);
    EXPECT_TRUE(w.menu(QStringLiteral("mnuSklad")).Visible());

    ASSERT_TRUE(w.menu(QStringLiteral("mnuNavVyf1")).Enabled());
    w.menu(QStringLiteral("mnuNavVyf1")).trigger();
    platform::forms::DoEvents();
    frmFakturyAktVyf *e = openedEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(items(e->txtTypFa).contains(QString::fromUtf8(invoiceRecord::kTypeFromPriceList)));
    // The delivered payment methods, the transfer first.
    EXPECT_EQ(e->txtFUhrady.Text(), QStringLiteral("Převodem"));
    EXPECT_GE(e->txtFUhrady.ListCount(), 5);
    e->bChanged = false;
    e->Unload();
    platform::forms::DoEvents();
}

TEST_F(FirstRunTest, TheWizardSkipsTheStepsOfDeniedRights)
{
    modMain::DeleteSettingValue(QStringLiteral("Wizard"));
    exec(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('jana', 'AktMaj')"));
    exec(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('jana', 'Cis')"));
    // The test walks a wizard of its own: the main window's, due by its timer, would come
    // in at whichever turn of the event loop its half second runs out.
    open().tmrPruvodce().setEnabled(false);
    bool erased = false;
    script.on(QStringLiteral("frmRegistraceSetup"), [&](Form &f) {
        erased = true;
        f.Hide();
    });
    frmPruvodce &p = *new frmPruvodce;
    p.Load();
    // The erase step runs; the own firm, the settings and the code lists are denied.
    EXPECT_TRUE(p.stepAvailable());
    p.cmdNext_Click();
    EXPECT_TRUE(erased);
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(p.stepIndex, step);
        EXPECT_FALSE(p.stepAvailable());
        EXPECT_FALSE(p.cmdNext.Enabled());
        p.cmdNext_Click();
        EXPECT_EQ(p.stepIndex, step) << "a denied step opens nothing and stays";
        p.cmdSkip_Click();
    }
    EXPECT_TRUE(p.stepAvailable());
    p.Unload();
    platform::forms::DoEvents();

    // Nor do the windows open on any other road.
    const QString locks = cell(QStringLiteral("select count(*) from s_kont"));
    services.msgBoxAnswers << platform::vbOK << platform::vbOK << platform::vbOK;
    frmMajitel::ShowModal();
    frmNastav::ShowWithLock();
    frmPruvodce::steps().showCodeLists();
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("frmRegistraceSetup")});
    ASSERT_EQ(services.msgBoxes.size(), 3u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("K této funkci nemáte přístup."));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from s_kont")), locks) << "no lock taken";
}

// The erase step can delete every user and right: a user who may not change users
// cannot run it, so cannot make the program start without a login.
TEST_F(FirstRunTest, TheEraseStepNeedsTheRightToChangeUsers)
{
    exec(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('jana', 'Uzi')"));
    open();
    const QString users = cell(QStringLiteral("select count(*) from s_users"));
    frmPruvodce &p = *new frmPruvodce;
    p.Load();
    EXPECT_FALSE(p.stepAvailable());
    EXPECT_FALSE(p.cmdNext.Enabled());
    p.cmdNext_Click();
    EXPECT_EQ(p.stepIndex, 0);
    EXPECT_FALSE(script.opened().contains(QStringLiteral("frmRegistraceSetup")));
    p.cmdSkip_Click();
    EXPECT_EQ(p.stepIndex, 1);
    p.Unload();
    platform::forms::DoEvents();
    EXPECT_EQ(cell(QStringLiteral("select count(*) from s_users")), users);
}
