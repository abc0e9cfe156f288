// The user's rights in S_Prist on the popup items.

#include "mainwin_fixture.h"

#include "app/popups_env.h"
#include "app/popups_holder.h"
#include "platform/forms/modaldriver.h"

#include <gtest/gtest.h>

using namespace popups;

namespace {

class PopupRightsTest : public mainwintest::MainWindowTest {
protected:
    void showOrganisationPopup()
    {
        for (const char *n : {"PopEO_NewVyf1", "PopEO_NewDof1", "PopEO_NewObj1", "PopEO_NewZak1"})
            holder.item(QString::fromLatin1(n))->setEnabled(true);
        platform::forms::ModalScript script;
        script.onPopup(QStringLiteral("Popup_EO"), QString());
        holder.show(overview, QStringLiteral("Popup_EO"));
    }
    bool enabled(const char *name) { return holder.item(QString::fromLatin1(name))->Enabled(); }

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
