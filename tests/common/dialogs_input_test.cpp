#include "common/frmInputBox.h"
#include "common/frmKalendar.h"
#include "common/modMain.h"
#include "common/modRegistry.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <QCalendarWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::forms;

static std::string str(const QString &s) { return s.toStdString(); }

namespace {

class InputBoxTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        modMain::gProgramFolder = folder().path();
        modMain::gInstallRegKey = QStringLiteral("Software\\Zuq\\Tarvolin\\Test");
        modRegistry::CreateRegistryKey(QStringLiteral("Instalace"), platform::Variant("1"));
        services.now = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    }

    // Opens the window for a function; the action plays the user, then the window
    // is inspected by the test and unloaded.
    QPointer<frmInputBox> open(int funkce, std::function<void(frmInputBox &)> action,
                               const platform::Variant &param = platform::Variant())
    {
        script.once("frmInputBox", [action](Form &f) { action(static_cast<frmInputBox &>(f)); });
        QPointer<frmInputBox> f = new frmInputBox;
        f->Nacti(funkce, param);
        return f;
    }
    void TearDown() override
    {
        for (Form *f : Form::loadedForms())
            if (dynamic_cast<frmInputBox *>(f))
                f->Unload();
        DoEvents();
        ProgramFolderTest::TearDown();
    }

    testsupport::ScriptedServices services;
    ModalScript script;
};

} // namespace

TEST_F(InputBoxTest, PeriodAcceptsOneDateAndRefusesNone)
{
    services.msgBoxAnswers << platform::vbOK;
    double width = 0, height = 0;
    QString caption;
    auto f = open(1, [&](frmInputBox &f) {
        width = f.Width();
        height = f.Height();
        caption = f.Caption();
        EXPECT_TRUE(f.fraTermin.Visible());
        EXPECT_FALSE(f.fraSoubor.Visible());
        f.cmdOK.setValue(true);  // both empty: refused, the window stays
        EXPECT_TRUE(f.Visible());
        f.txtOd.SetFocus();
        QTest::keyClicks(f.txtOd.focusWidget(), "5.3");
        f.txtDo.SetFocus();  // leaving the box normalises it
        EXPECT_EQ(str(f.txtOd.Text()), "05.03.2024");
        f.txtDo.setText("abc");
        f.txtOd.SetFocus();
        EXPECT_EQ(str(f.txtDo.Text()), "");
        // Enter and Down go to the next box, Up back; the text stays as it was.
        QTest::keyClick(f.txtOd.focusWidget(), Qt::Key_Return);
        DoEvents();
        EXPECT_TRUE(f.txtDo.hasFocus());
        QTest::keyClick(f.txtDo.focusWidget(), Qt::Key_Up);
        DoEvents();
        EXPECT_TRUE(f.txtOd.hasFocus());
        EXPECT_EQ(str(f.txtOd.Text()), "05.03.2024");
        QTest::keyClick(f.txtOd.focusWidget(), Qt::Key_1);
        EXPECT_FALSE(f.txtOd.Locked());
        f.txtOd.setText("05.03.2024");
        f.cmdOK.setValue(true);
    });
    ASSERT_TRUE(f);
    EXPECT_EQ(str(caption), "Tisk knihy jízd za období");
    EXPECT_EQ(width, 3615);
    EXPECT_EQ(height, 2295);
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(str(services.msgBoxes[0].text), "Datum OD nebo DO musí být uveden");
    EXPECT_EQ(str(services.msgBoxes[0].title), "Tisk knihy jízd za období");
    EXPECT_EQ(str(f->txtOd.Text()), "05.03.2024");
    EXPECT_EQ(str(f->txtDo.Text()), "");
    EXPECT_FALSE(f->Visible());

    // Konec returns both boxes empty.
    auto g = open(2, [](frmInputBox &f) {
        f.txtOd.setText("01.01.2024");
        f.txtDo.setText("31.01.2024");
        f.cmdKonec.setValue(true);
    });
    EXPECT_EQ(str(g->Caption()), "Celkový přehled za období");
    EXPECT_TRUE(g->txtOd.Text().isEmpty());
    EXPECT_TRUE(g->txtDo.Text().isEmpty());
}

TEST_F(InputBoxTest, FileNameAndFolderAreRememberedInTheRegistry)
{
    services.msgBoxAnswers << platform::vbOK;
    services.folderAnswers << folder().path() + "export";
    auto f = open(3, [&](frmInputBox &f) {
        EXPECT_EQ(f.fraSoubor.Top(), 150);
        EXPECT_EQ(f.Width(), 6690);
        EXPECT_EQ(str(f.txtSouborNazev.Text()), "Prikaz240305.abo");
        EXPECT_EQ(f.txtSouborUmisteni.Text(), folder().path());  // nothing stored yet
        f.txtSouborUmisteni.setText("");
        f.cmdOK.setValue(true);  // refused: an empty folder
        f.picSoubor.Click();
        EXPECT_EQ(f.txtSouborUmisteni.Text(), folder().path() + "export/");
        f.cmdOK.setValue(true);
    });
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(str(services.msgBoxes[0].text), "Název souboru a umístění musí být vyplněno");
    EXPECT_EQ(str(services.folderDialogs.value(0)), "Nastavení cesty");
    platform::Variant stored;
    ASSERT_TRUE(modRegistry::GetRegistryValue("ExportAboPath", stored));
    EXPECT_EQ(stored.toString(), folder().path() + "export/");

    // Offered next time; a folder typed without the slash gets it when the box is left.
    auto g = open(3, [&](frmInputBox &f) {
        EXPECT_EQ(f.txtSouborUmisteni.Text(), folder().path() + "export/");
        f.txtSouborUmisteni.SetFocus();
        f.txtSouborUmisteni.setText("/data/abo");
        f.txtSouborNazev.SetFocus();
        EXPECT_EQ(str(f.txtSouborUmisteni.Text()), "/data/abo/");
        f.cmdOK.setValue(true);
    });
    ASSERT_TRUE(modRegistry::GetRegistryValue("ExportAboPath", stored));
    EXPECT_EQ(str(stored.toString()), "/data/abo/");
}

TEST_F(InputBoxTest, LongTextIsShownReadOnlyAndFollowsTheWindow)
{
    auto f = open(4, [](frmInputBox &f) {
        EXPECT_TRUE(f.txtText.Visible());
        EXPECT_TRUE(f.txtText.Locked());
        EXPECT_EQ(f.txtText.Left(), 90);
        EXPECT_EQ(f.Width(), 8000);
        f.Move(f.Left(), f.Top(), 9000, 6000);
        EXPECT_EQ(f.txtText.Width(), 9000 - 300);
        EXPECT_EQ(f.txtText.Height(), 6000 - 570);
        // Enter and the arrows move on; the box stays locked by its tag.
        f.txtText.SetFocus();
        QTest::keyClick(f.txtText.focusWidget(), Qt::Key_A);
        EXPECT_TRUE(f.txtText.Locked());
        f.cmdKonec.setValue(true);
    }, platform::Variant("Řádek 1\r\nŘádek 2"));
    EXPECT_EQ(str(f->Caption()), "Zpracování bankovního výpisu");
    EXPECT_EQ(str(f->txtText.Text()), "Řádek 1\r\nŘádek 2");
    EXPECT_EQ(str(f->txtText.Tag()), "Lock");
}

TEST_F(InputBoxTest, CalendarOpensUnderTheBoxAndWritesTheClickedDate)
{
    QDate shown;
    double left = 0, top = 0;
    script.on("frmKalendar", [&](Form &form) {
        auto &k = static_cast<frmKalendar &>(form);
        shown = k.cal->selectedDate();
        left = k.Left();
        top = k.Top();
        k.cal_Click(QDate(2024, 2, 29));
    });
    Form::setMdiArea(nullptr);
    auto f = open(1, [&](frmInputBox &f) {
        f.picOd.Click();
        EXPECT_EQ(str(f.txtOd.Text()), "29.02.2024");
        const QPoint under = f.txtOd.widget()->mapToGlobal(QPoint(0, f.txtOd.widget()->height()));
        EXPECT_EQ(left, pixelsToTwips(under.x()) + 60);
        EXPECT_EQ(top, pixelsToTwips(under.y()));
        EXPECT_EQ(shown, QDate(2024, 3, 5));  // an empty box opens on today
        f.txtDo.setText("abc");
        f.picDo.Click();
        EXPECT_EQ(shown, QDate(1899, 12, 30));  // no date: the zero date
        f.txtOd.setText("15.06.2023");
        f.picOd.Click();
        EXPECT_EQ(shown, QDate(2023, 6, 15));
        f.cmdKonec.setValue(true);
    });
    EXPECT_EQ(script.opened().count("frmKalendar"), 3);
}

TEST_F(InputBoxTest, EscClosesTheCalendarWithoutADate)
{
    script.on("frmKalendar", [](Form &form) {
        auto &k = static_cast<frmKalendar &>(form);
        QTest::keyClick(k.cal, Qt::Key_Escape);
    });
    auto f = open(1, [](frmInputBox &f) {
        f.picOd.Click();
        EXPECT_TRUE(f.txtOd.Text().isEmpty());
        f.txtDo.setText("01.01.2024");
        f.picDo.Click();
        EXPECT_EQ(str(f.txtDo.Text()), "01.01.2024");
        f.cmdKonec.setValue(true);
    });
    EXPECT_TRUE(script.unhandled().isEmpty());
}
