#include "common/frmImgObr.h"
#include "common/frmPopis.h"
#include "common/frmQuickHelp.h"
#include "common/modMain.h"
#include "program_folder.h"
#include "scripted_services.h"
#include "shown_windows.h"

#include "platform/db/dao.h"

#include <QImage>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::forms;

static std::string str(const QString &s) { return s.toStdString(); }

namespace {

class DialogWindowTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        modMain::gAppTitle = QStringLiteral("Tarvolin");
    }
    void TearDown() override
    {
        modMain::gAppTitle = QStringLiteral("Tarvolin");
        DoEvents();
        ProgramFolderTest::TearDown();
    }
    testsupport::ScriptedServices services;
    ModalScript script;
};

struct PickerStub : OrganisationPicker {
    PickerStub() { setOrganisationPicker(this); }
    ~PickerStub() override { setOrganisationPicker(nullptr); }
    QString pickOrganisation(int left, int top) override
    {
        places.push_back({left, top});
        return answer;
    }
    QString answer;
    std::vector<QPoint> places;
};

} // namespace

TEST_F(DialogWindowTest, QuickHelpTipSwitchedOffForGood)
{
    frmQuickHelp::Run(5, 3600, 2500, QString(), QString(), 3000);
    // A tip that closes itself does not wait: the caller goes on while it shows.
    QPointer<frmQuickHelp> f = testsupport::shownWindow<frmQuickHelp>();
    ASSERT_TRUE(f);
    EXPECT_TRUE(script.opened().isEmpty());
    EXPECT_EQ(str(f->lbl.Caption()), "Vystavení (očíslování) faktury provedete tlačítkem 'Vystavit' nebo 'Očíslovat' v aktualizaci faktury.");
    EXPECT_EQ(str(f->Caption()), "Nápověda");
    EXPECT_TRUE(f->chk.Visible());
    EXPECT_EQ(f->Width(), 3600);
    EXPECT_EQ(f->Height(), 2500);
    EXPECT_EQ(f->lbl.Width(), 3600 - 255);
    EXPECT_EQ(f->chk.Top(), 2500 - 300 - modMain::gCaptionHeight);
    EXPECT_TRUE(f->tmr.isRunning());
    EXPECT_EQ(f->tmr.Interval(), 3000);
    f->chk.setValue(vbChecked);
    f->tmr.fire();
    DoEvents();
    EXPECT_FALSE(f);
    EXPECT_EQ(str(modMain::GetSettingValue("QuickHelp5", "")), "1");

    // Ticked once: not shown again.
    frmQuickHelp::Run(5, 3600, 2500, QString(), QString(), 3000);
    EXPECT_FALSE(testsupport::shownWindow<frmQuickHelp>());
}

TEST_F(DialogWindowTest, QuickHelpHaulageVariantWaitsLongerAndOneOffTextsWriteNothing)
{
    modMain::gAppTitle = QStringLiteral("Skelomar");
    frmQuickHelp::Run(6, 3600, 2500, QString(), QString(), 3000);
    QPointer<frmQuickHelp> f = testsupport::shownWindow<frmQuickHelp>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->tmr.Interval(), 8000);
    EXPECT_TRUE(f->lbl.Caption().endsWith("objednávky.\r\n\r\nPokud založíte stejné řady u faktur, objednávek, zakázek bude "
                                          "aut.přednastavena stejná řada u vazebních dokladů"));
    f->tmr.fire();
    DoEvents();
    EXPECT_FALSE(f);
    EXPECT_TRUE(modMain::GetSettingValue("QuickHelp6", "").isEmpty());

    modMain::gAppTitle = QStringLiteral("Tarvolin");
    frmQuickHelp::Run(6, 3600, 2500, QString(), QString(), 3000);
    f = testsupport::shownWindow<frmQuickHelp>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->tmr.Interval(), 3000);
    EXPECT_TRUE(f->tmr.isRunning());
    f->tmr.fire();
    DoEvents();
    EXPECT_FALSE(f);

    // Without a time of its own the tip waits for the user, modally.
    script.once("frmQuickHelp", [&](Form &form) {
        auto &w = static_cast<frmQuickHelp &>(form);
        EXPECT_FALSE(w.chk.Visible());
        EXPECT_FALSE(w.tmr.isRunning());
        EXPECT_EQ(str(w.Caption()), "Pozor");
        EXPECT_EQ(str(w.lbl.Caption()), "Jednorázový text");
        w.chk.setValue(vbChecked);  // hidden, but ticked all the same
        QTest::keyClick(w.windowWidget(), Qt::Key_Escape);
    });
    frmQuickHelp::Run(0, 4000, 2000, "Jednorázový text", "Pozor", 0);
    EXPECT_EQ(script.opened(), QStringList{"frmQuickHelp"});
    EXPECT_TRUE(modMain::GetSettingValue("QuickHelp0", "").isEmpty());

    // The placeholder help is tip 13.
    EXPECT_TRUE(frmQuickHelp::tipText(13).startsWith("Do textu můžete použít nasledující zástupná slova se znakem $.\r\n"
                                                     "Ta budou v tisku automaticky převedena na aktuální hodnoty.\r\n\r\n$prihlaseni"));
}

TEST_F(DialogWindowTest, QuickHelpWithoutATextShowsOnlyTheMessage)
{
    services.msgBoxAnswers << platform::vbOK << platform::vbOK;
    frmQuickHelp::Run(99, 3600, 2500);
    frmQuickHelp::Run(0, 4000, 2000, QString());
    EXPECT_TRUE(script.opened().isEmpty());
    ASSERT_EQ(services.msgBoxes.size(), 2u);
    EXPECT_EQ(str(services.msgBoxes[0].text), "Nápověda není definována");
    EXPECT_EQ(services.msgBoxes[0].style, platform::vbExclamation);
    EXPECT_EQ(str(services.msgBoxes[0].title), "Nápověda");
}

TEST_F(DialogWindowTest, LongTextReadOnlyOrEditedWithAnInsertedAddress)
{
    auto ws = platform::db::Workspace::create();
    modMain::gDatabase = ws->CreateDatabase(folder().file("ZuqData.mdb"));
    modMain::gDatabase->Execute("CREATE TABLE F_Organ (ICO VarChar(20), Nazev VarChar(50), Ulice VarChar(50), "
                                "Mesto VarChar(50), Psc VarChar(10), Stat VarChar(30), zjmeno VarChar(50), "
                                "zulice VarChar(50), zmesto VarChar(50), zpsc VarChar(10), zstat VarChar(30))");
    modMain::gDatabase->Execute("INSERT INTO F_Organ (ICO, Nazev, Ulice, Mesto, Psc, Stat) "
                                "VALUES ('111', 'Firma', 'Dlouhá 1', 'Praha', '11000', 'CZ')");
    modMain::gDatabase->Execute("INSERT INTO F_Organ (ICO, Nazev, Ulice, Mesto, Psc, Stat, zjmeno, zmesto) "
                                "VALUES ('2''2', 'Druhá', 'Krátká 2', 'Brno', '60200', 'CZ', 'Pošta s.r.o.', '  Brno ')");

    // Read-only: no OK, Esc cancels, the text stays.
    QPointer<frmPopis> f = new frmPopis;
    script.once("frmPopis", [](Form &form) {
        auto &p = static_cast<frmPopis &>(form);
        EXPECT_FALSE(p.cmdOK.Visible());
        EXPECT_TRUE(p.txt.Locked());
        EXPECT_EQ(p.txt.SelStart(), p.txt.Text().size());
        QTest::keyClick(p.txt.focusWidget(), Qt::Key_Escape);
    });
    f->Zobraz(2, 0, 0, false, "Text bloku");
    EXPECT_TRUE(f->bCancel);
    EXPECT_EQ(str(f->txt.Text()), "Text bloku");
    f->Unload();

    // Editable: the seat address, then the mailing address (empty lines kept), then a cancelled pick.
    PickerStub picker;
    f = new frmPopis;
    script.once("frmPopis", [&](Form &form) {
        auto &p = static_cast<frmPopis &>(form);
        EXPECT_TRUE(p.cmdOK.Visible());
        p.txt.setSelStart(0);
        picker.answer = "111";
        p.cmdOrganizace.Click();
        picker.answer = "2'2";
        p.cmdOrganizace.Click();
        picker.answer = "";
        p.cmdOrganizace.Click();
        p.cmdOK.setValue(true);
    });
    f->Zobraz(3, 0, 0, true, "konec");
    EXPECT_FALSE(f->bCancel);
    EXPECT_EQ(str(f->txt.Text()), "Firma\r\nDlouhá 1\r\nPraha\r\n11000\r\nCZ\r\n"
                                  "Pošta s.r.o.\r\n\r\n  Brno \r\n\r\n\r\nkonec");
    ASSERT_EQ(picker.places.size(), 3u);
    EXPECT_EQ(picker.places[0].y(), modMain::gCursorPos.y() - 280);
    f->Unload();

    // Resizing keeps the least size and lays the buttons under the text.
    f = new frmPopis;
    script.once("frmPopis", [](Form &form) {
        auto &p = static_cast<frmPopis &>(form);
        p.Move(p.Left(), p.Top(), 8000, 6000);
        EXPECT_EQ(p.txt.Width(), 8000 - 240);
        EXPECT_EQ(p.txt.Height(), 6000 - 1360);
        EXPECT_EQ(p.cmdOK.Top(), p.txt.Top() + p.txt.Height() + 95);
        EXPECT_EQ(p.cmdKonec.Left() + p.cmdKonec.Width(), p.txt.Left() + p.txt.Width());
        EXPECT_EQ(p.cmdOK.Left() + p.cmdOK.Width(), p.cmdKonec.Left());
        p.Move(p.Left(), p.Top(), 3000, 1000);
        EXPECT_EQ(p.Width(), 5000);
        EXPECT_EQ(p.Height(), 1500);
        p.cmdKonec.setValue(true);
    });
    f->Zobraz(2, 0, 0, true, QString());
    EXPECT_TRUE(f->bCancel);
    f->Unload();

    // The close box cancels: the window stays for the caller to read.
    f = new frmPopis;
    script.once("frmPopis", [](Form &form) {
        auto &p = static_cast<frmPopis &>(form);
        p.txt.setText("změněno");
        EXPECT_FALSE(p.Unload(vbFormControlMenu));
    });
    f->Zobraz(2, 0, 0, true, "původní");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->bCancel);
    EXPECT_FALSE(f->Visible());
    f->Unload();
    modMain::gDatabase.reset();
}

TEST_F(DialogWindowTest, PictureViewerShowsAPictureOrSaysItIsMissing)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(folder().path() + "Img");
    ASSERT_TRUE(picture.save(folder().path() + "Img/Vyrobek.png"));
    QString caption;
    double left = 0, width = 0;
    script.once("frmImgObr", [&](Form &form) {
        auto &f = static_cast<frmImgObr &>(form);
        caption = f.Caption();
        left = f.img.Left();
        width = f.Width();
        EXPECT_EQ(f.img.Width(), 40 * 15);
        EXPECT_EQ(f.WindowState(), vbMaximized);
        f.img.Click();
    });
    frmImgObr::LoadForm("vyrobek.PNG");
    EXPECT_EQ(str(caption), "Zobrazení:  vyrobek.PNG");
    EXPECT_EQ(left, (width - 600) / 2 - 50);

    services.msgBoxAnswers << platform::vbOK;
    frmImgObr::LoadForm("chybi.png");
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(str(services.msgBoxes[0].text), "Obrázek nebyl nalezen.");
    EXPECT_EQ(str(services.msgBoxes[0].title), "Náhled");
    EXPECT_EQ(script.opened().size(), 1);
}
