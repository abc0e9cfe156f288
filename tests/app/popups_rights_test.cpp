// The user's rights in S_Prist on the popup items.

#include "mainwin_fixture.h"
#include "grid_mouse.h"
#include "other_station.h"
#include "shown_windows.h"

#include "frames/popups_env.h"
#include "app/popups_commands.h"
#include "frames/popups_holder.h"
#include "invoices/frmFakturyAktVyf.h"
#include "organisations/frmOrganizacePre.h"
#include "platform/forms/modaldriver.h"
#include "rules/userRights.h"
#include "popups_test_util.h"

#include <gtest/gtest.h>

using namespace popups;

namespace {

class PopupRightsTest : public mainwintest::MainWindowTest {
protected:
    void showOrganisationPopup()
    {
        on = popuptest::enabledWhileShown(holder, overview, QStringLiteral("Popup_EO"),
                                          {"PopEO_NewVyf1", "PopEO_NewDof1", "PopEO_NewObj1", "PopEO_NewZak1",
                                           "PopEO_akt"});
    }
    bool enabled(const char *name) { return on[QString::fromLatin1(name)]; }

    std::map<QString, bool> on;

    Form holderWindow{QStringLiteral("frmMenu")};
    PopupHolder holder{holderWindow, frmMenuPopups()};
    Form overview{QStringLiteral("frmOrganizacePre")};
};

} // namespace

TEST_F(PopupRightsTest, TheLoginsRowsDenyTheirItemsAndUnreadableRightsDenyAll)
{
    exec(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('jana', ' NavZak ')"));
    exec(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('petr', 'navfak')"));
    showOrganisationPopup();
    EXPECT_FALSE(enabled("PopEO_NewZak1"));
    EXPECT_TRUE(enabled("PopEO_NewVyf1"));  // another login's denial
    EXPECT_TRUE(enabled("PopEO_NewDof1"));

    exec(QStringLiteral("Drop table S_Prist"));
    showOrganisationPopup();
    for (const char *n : {"PopEO_NewVyf1", "PopEO_NewDof1", "PopEO_NewObj1", "PopEO_NewZak1"})
        EXPECT_FALSE(enabled(n)) << n;
    EXPECT_TRUE(enabled("PopEO_akt"));
}

// A new-document right denied when the organisation overview loaded and given back by
// another station while it stands: the row menu offers it again at the next right click,
// and the document opens.
TEST_F(PopupRightsTest, ANewDocumentRightGivenBackWhileTheOrganisationsStandIsOfferedAgain)
{
    exec(QStringLiteral("Insert into F_Organ (ICO, Nazev, Mesto) values ('10000001', 'Alfa', 'Praha')"));
    exec(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('jana', 'navfak')"));
    frmMain &w = open();
    w.resize(1366, 768);
    w.show();
    platform::forms::ModalScript script;
    w.menu(QStringLiteral("mnuPreOrg")).trigger();
    platform::forms::DoEvents();
    frmOrganizacePre *list = testsupport::shownWindow<frmOrganizacePre>();
    ASSERT_TRUE(list);
    list->completeFill();
    const auto offered = [&] {
        bool on = false;
        script.onPopup(QStringLiteral("Popup_EO"), [&](MenuItem &m) -> MenuItem * {
            MenuItem *item = m.find(QStringLiteral("PopEO_NewVyf1"));
            on = item && item->Enabled();
            return on ? item : nullptr;
        });
        testsupport::ClickCell(list->flgGrid, 1, 0, Qt::RightButton);
        platform::forms::DoEvents();
        return on;
    };
    EXPECT_FALSE(offered()) << "denied when the overview loaded";
    ASSERT_TRUE(testsupport::RunOnAnotherStation(file, [](platform::db::Database &db) {
        db.Execute(QStringLiteral("Delete * from S_Prist"), platform::db::dbFailOnError);
    }));
    EXPECT_TRUE(offered()) << "given back since";
    EXPECT_TRUE(testsupport::shownWindow<frmFakturyAktVyf>()) << "the new invoice opens";
    for (platform::forms::Form *f : platform::forms::Form::loadedForms())
        if (auto *e = dynamic_cast<frmFakturyAktVyf *>(f)) {
            e->bChanged = false;
            e->Unload();
        }
    list->Unload();
    platform::forms::DoEvents();
}
