#include "common/frmImgObr.h"
#include "common/frmQuickHelp.h"
#include "common/modMain.h"
#include "program_folder.h"
#include "scripted_services.h"
#include "shown_windows.h"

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

} // namespace

TEST_F(DialogWindowTest, QuickHelpTipSwitchedOffForGood)
{
    const QString tip5 = frmQuickHelp::tipText(5);
    frmQuickHelp::Run(5, 3600, 2500, QString(), QString(), 3000);
    // A tip that closes itself does not wait: the caller goes on while it shows.
    QPointer<frmQuickHelp> f = testsupport::shownWindow<frmQuickHelp>(testsupport::saying(tip5));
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
    EXPECT_FALSE(testsupport::shownWindow<frmQuickHelp>(testsupport::saying(tip5)));
}

TEST_F(DialogWindowTest, QuickHelpHaulageVariantWaitsLongerAndOneOffTextsWriteNothing)
{
    modMain::gAppTitle = QStringLiteral("Skelomar");
    frmQuickHelp::Run(6, 3600, 2500, QString(), QString(), 3000);
    QPointer<frmQuickHelp> f = testsupport::shownWindow<frmQuickHelp>(testsupport::saying(frmQuickHelp::tipText(6)));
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
    f = testsupport::shownWindow<frmQuickHelp>(testsupport::saying(frmQuickHelp::tipText(6)));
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
