#pragma once

// The two roads of a document window to a new organisation, as a user meets them: the
// partner picker's "Nový záznam" and the question on a company ID not in the list.
// With the right to enter organisations both are offered, and No to the question
// empties the partner's name; without it the button is disabled, the user is only told
// that the ID is not in the list, and the name stays. Header only: the test programs
// that use it link the program.

#include "data_file.h"

#include "lookup/frmZobrazCis.h"
#include "platform/forms/modaldriver.h"

#include <gtest/gtest.h>

namespace testsupport {

// `name` is the window's box of the partner's name; `knownIco` an organisation of
// F_Organ named `knownName`, which the window finds before the unknown ID is typed.
template <class Window>
void ExpectNewOrganisationRoads(Window &w, platform::forms::TextBox &name, ScriptedServices &services, bool allowed,
                                const QString &knownIco, const QString &knownName)
{
    platform::forms::ModalScript script;
    bool offered = !allowed;
    script.once(QStringLiteral("frmZobrazCis"), [&offered](platform::forms::Form &form) {
        auto &picker = dynamic_cast<frmZobrazCis &>(form);
        offered = picker.cmdNovy.Visible() && picker.cmdNovy.Enabled();
        picker.Hide();
    });
    w.cmdIco_Click();
    EXPECT_EQ(offered, allowed) << "the picker's \"Nový záznam\"";

    w.txtIcoOdb.setText(knownIco);
    w.txtIcoOdb_LostFocus();
    EXPECT_EQ(name.Text(), knownName);
    services.msgBoxes.clear();
    services.msgBoxAnswers.enqueue(platform::vbNo);
    w.txtIcoOdb.setText(QStringLiteral("999"));
    w.txtIcoOdb_LostFocus();
    EXPECT_EQ(MessageTexts(services),
              QStringList{allowed ? QStringLiteral("IČ nebylo nalezeno v seznamu firem. Chcete přidat novou firmu?")
                                  : QStringLiteral("IČ nebylo nalezeno v seznamu firem.")});
    EXPECT_EQ(w.txtIcoOdb.Text(), QStringLiteral("999"));
    EXPECT_EQ(name.Text(), allowed ? QString() : knownName);
    EXPECT_FALSE(script.opened().contains(QStringLiteral("frmOrganizaceAkt")));
    services.msgBoxAnswers.clear();
}

} // namespace testsupport
