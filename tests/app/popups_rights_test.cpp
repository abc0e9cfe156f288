// The user's rights in S_Prist on the popup items.

#include "mainwin_fixture.h"

#include "frames/popups_env.h"
#include "app/popups_commands.h"
#include "frames/popups_holder.h"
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
