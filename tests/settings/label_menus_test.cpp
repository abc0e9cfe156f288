#include "settings/labelLayoutMenus.h"

#include "common/modMain.h"
#include "platform/db/dao.h"
#include "platform/forms/forms.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class frmMenu1Test : public Form {
public:
    frmMenu1Test()
        : Form(QStringLiteral("frmMenu1")), top(*this, QStringLiteral("Popup_Ean"), QStringLiteral("Ean")),
          a(top, QStringLiteral("Popup_EanA"), QStringLiteral("Tisk")), o(top, QStringLiteral("Popup_EanO"), QStringLiteral("Tisk"))
    {
    }
    MenuItem top;
    MenuArray a, o;
};

class LabelLayoutMenusTest : public testsupport::ProgramFolderTest {
protected:
    testsupport::ScriptedServices seams;
};

} // namespace

TEST_F(LabelLayoutMenusTest, FilledFromTheTemplates)
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
    db->Execute(QStringLiteral("CREATE TABLE S_Stitky (Ident VarChar(50), Pozice Integer)"));
    db->Execute(QStringLiteral("INSERT INTO S_Stitky (Ident, Pozice) VALUES ('Štítek - B', 2)"));
    db->Execute(QStringLiteral("INSERT INTO S_Stitky (Ident, Pozice) VALUES ('Standardní čárový kód', 0)"));
    db->Execute(QStringLiteral("INSERT INTO S_Stitky (Ident, Pozice) VALUES ('Adresy organizací', 9)"));
    db->Execute(QStringLiteral("INSERT INTO S_Stitky (Ident, Pozice) VALUES ('Štítek - A', 1)"));
    modMain::gDatabase = db;
    frmMenu1Test m;
    modStitky::BuildLabelLayoutMenus(m.a, m.o);
    modMain::gDatabase.reset();
    ASSERT_EQ(m.a.count(), 3);
    ASSERT_EQ(m.o.count(), 3);
    const QStringList names = {"Standardní čárový kód", "Štítek - A", "Štítek - B"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.a(i).Caption(), names[i]);
        EXPECT_EQ(m.a(i).Tag(), QString::number(i));
        EXPECT_EQ(m.o(i).Tag(), QString::number(i + 100));
        EXPECT_TRUE(m.a(i).Visible());
    }
    db->Close();
    ws->Close();
}
