// The picker's new organisation: the organisation editor opened from it, its save the
// choice, and the right of entering organisations asked.

#include "denied_rights.h"
#include "zobrazcis_fixture.h"

#include "organisations/frmOrganizaceAkt.h"

using namespace platform::forms;
using namespace pickertest;

TEST_F(ZobrazCisTest, NewOrganisationIsTheChoice)
{
    organisations();
    for (int i = 0; i < 5; ++i)
        services.msgBoxAnswers.enqueue(platform::vbOK);
    // Saved in the editor: the new organisation is the chosen row.
    script.once("frmOrganizaceAkt", [](Form &form) {
        auto &e = static_cast<frmOrganizaceAkt &>(form);
        EXPECT_EQ(e.Funkce(), modOrganizace::New);
        EXPECT_TRUE(e.txtIc.Text().isEmpty());
        e.chkIC.setValue(vbUnchecked);
        e.txtNazev.setText("Nová s.r.o.");
        e.cmbDruh.setListIndex(-1);
        e.cmdOK.setValue(true);
    });
    auto f = open(PickerKind::Organisation, "O", [&](frmZobrazCis &w) {
        EXPECT_TRUE(w.cmdNovy.Visible());
        w.cmdNovy.setValue(true);
    });
    EXPECT_TRUE(f->Selected);
    EXPECT_EQ(f->flg.TextMatrix(f->flg.Row(), 0), "Bez IČ");
    EXPECT_EQ(f->flg.TextMatrix(f->flg.Row(), 1), "Nová s.r.o.");
    EXPECT_TRUE(f->flg.TextMatrix(f->flg.Row(), 2).startsWith("[["));
    EXPECT_EQ(f->pNoveIc, f->flg.TextMatrix(f->flg.Row(), 2));
    f->Unload();

    // Closed without saving: the picker stays open, nothing chosen.
    script.once("frmOrganizaceAkt", [](Form &form) { static_cast<frmOrganizaceAkt &>(form).cmdEnd.setValue(true); });
    f = open(PickerKind::Organisation, "D", [&](frmZobrazCis &w) {
        w.cmdNovy.setValue(true);
        EXPECT_TRUE(w.Visible());
        pressEscape(w.flg);
    });
    EXPECT_FALSE(f->Selected);
    f->Unload();

    // Only the organisation kind with a party filter opens the editor.
    f = open(PickerKind::Organisation, "B", [&](frmZobrazCis &w) {
        w.cmdNovy.setValue(true);
        pressEscape(w.flg);
    });
    f->Unload();
    EXPECT_EQ(script.opened().count("frmOrganizaceAkt"), 2);
}

TEST_F(ZobrazCisTest, NewOrganisationAsksTheRightOfEnteringOrganisations)
{
    organisations();
    struct Case {
        QStringList denied;
        bool archive;
        bool allowed;
    };
    const Case cases[] = {
        {{}, false, true},
        {{QStringLiteral("NavFak"), QStringLiteral("ProOdb")}, false, true},
        {{QStringLiteral(" AktOdb ")}, false, false},
        {{}, true, false},  // what the archive view writes goes with it
    };
    script.on("frmOrganizaceAkt", [](Form &form) { static_cast<frmOrganizaceAkt &>(form).cmdEnd.setValue(true); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.denied.join(QLatin1Char(',')).toStdString() + (c.archive ? " archive" : ""));
        testsupport::DeniedRights rights(c.denied, c.archive);
        const qsizetype editors = script.opened().count("frmOrganizaceAkt");
        for (const char *filter : {"O", "D"}) {
            bool enabled = !c.allowed;
            auto f = open(PickerKind::Organisation, filter, [&](frmZobrazCis &w) {
                EXPECT_TRUE(w.cmdNovy.Visible());
                enabled = w.cmdNovy.Enabled();
                w.cmdNovy.setValue(true);
                pressEscape(w.flg);
            });
            EXPECT_EQ(enabled, c.allowed) << filter;
            EXPECT_FALSE(f->Selected);
            f->Unload();
        }
        EXPECT_EQ(script.opened().count("frmOrganizaceAkt") - editors, c.allowed ? 2 : 0);
    }
}
