#include "lookup/frmPopis.h"

#include "common/modMain.h"
#include "platform/db/dao.h"
#include "program_folder.h"
#include "scripted_services.h"
#include "shown_windows.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::forms;

static std::string str(const QString &s) { return s.toStdString(); }

namespace {

class LongTextWindowTest : public testsupport::ProgramFolderTest {
protected:
    void TearDown() override
    {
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

TEST_F(LongTextWindowTest, ReadOnlyOrEditedWithAnInsertedAddress)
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
