// The partner block behaves alike in the invoice editor and in the order and job editor;
// each case runs on both windows, each with its own way in.
#include "both_editors_fixture.h"
#include "denied_rights.h"
#include "new_organisation_roads.h"

#include "organisations/frmOrganizaceAkt.h"
#include "platform/forms/forms.h"

using namespace platform::forms;

namespace {

using bothtest::isInvoice;
using bothtest::Kind;

class PartnerLookupTest : public bothtest::BothEditorsTest {};

} // namespace

TEST_P(PartnerLookupTest, TypedCompanyIdIsLookedUpOnlyWhenTyped)
{
    if (GetParam() == Kind::Invoice)
        organisation(QStringLiteral("12345678"), QStringLiteral("Ulice, IcDph"), QStringLiteral("'Dlouhá 1', 'SK99'"));
    else
        organisation(QStringLiteral("12345678"), QStringLiteral("Ulice, Sleva"), QStringLiteral("'Dlouhá 1', 5"));
    onEditor(orderRecord::Job, [this](auto &f) {
        f.bIsLoaded = true;
        using E = std::remove_reference_t<decltype(f)>;
        f.Show();
        DoEvents();

        // Entered and left without typing, or emptied: nothing.
        f.txtIcoOdb_GotFocus();
        f.txtIcoOdb_LostFocus();
        f.txtIcoOdb.setText(QStringLiteral("   "));
        f.txtIcoOdb_LostFocus();
        EXPECT_TRUE(messages().isEmpty());

        // Found: the block is filled; the invoice shows the VAT ID and goes on in DIČ, the
        // order takes the discount and goes on in the grid.
        if constexpr (isInvoice<E>)
            f.txtPDSplatnosti.setText(QStringLiteral("5"));
        f.txtIcoOdb.setText(QStringLiteral("12345678"));
        f.txtIcoOdb_LostFocus();
        EXPECT_EQ(f.txtUliceOdb.Text(), QStringLiteral("Dlouhá 1"));
        if constexpr (isInvoice<E>) {
            EXPECT_EQ(f.txtIcDphOdb.Text(), QStringLiteral("SK99"));
            EXPECT_TRUE(f.txtIcDphOdb.Visible());
            EXPECT_EQ(f.ActiveControl(), &f.txtDicOdb);
            EXPECT_EQ(f.txtPDSplatnosti.Text(), QStringLiteral("5"));
            // The discount the document has before the next lookup.
            f.chkSleva.setValue(vbChecked);
            f.txtSleva.setText(QStringLiteral("5,00"));
            f.nDiscountPercent = 5;
        } else {
            EXPECT_EQ(f.txtSleva.Text(), QStringLiteral("5,00"));
            EXPECT_EQ(f.ActiveControl(), &f.flg);
        }

        // Not found, No: the typed ID stays, the block and the discount box are empty, the tick stays.
        services().msgBoxAnswers.enqueue(platform::vbNo);
        f.txtIcoOdb.setText(QStringLiteral("999"));
        f.txtIcoOdb_LostFocus();
        ASSERT_EQ(messages(), QStringList{QStringLiteral("IČ nebylo nalezeno v seznamu firem. Chcete přidat novou firmu?")});
        EXPECT_EQ(f.txtIcoOdb.Text(), QStringLiteral("999"));
        EXPECT_EQ(f.txtNazevOdb.Text(), QString());
        EXPECT_EQ(f.txtUliceOdb.Text(), QString());
        EXPECT_EQ(f.txtSleva.Text(), QString());
        EXPECT_EQ(f.nDiscountPercent, 5);
        EXPECT_EQ(f.chkSleva.Value(), vbChecked);

        // Yes, saved in the organisation editor under the typed ID: the block is filled.
        ModalScript script;
        QString proposed;
        script.once(QStringLiteral("frmOrganizaceAkt"), [this, &proposed](Form &w) {
            auto &org = dynamic_cast<frmOrganizaceAkt &>(w);
            proposed = org.txtIc.Text();
            organisation(QStringLiteral("777"));
            org.bChanged = false;
            org.Unload();
        });
        services().msgBoxAnswers.enqueue(platform::vbYes);
        f.txtIcoOdb.setText(QStringLiteral("777"));
        f.txtIcoOdb_LostFocus();
        EXPECT_EQ(proposed, QStringLiteral("777"));
        EXPECT_EQ(f.txtNazevOdb.Text(), QStringLiteral("Firma 777"));

        // Yes and the editor closed unsaved: the block stays, no second question.
        script.once(QStringLiteral("frmOrganizaceAkt"), [](Form &w) {
            dynamic_cast<frmOrganizaceAkt &>(w).bChanged = false;
            w.Unload();
        });
        services().msgBoxAnswers.enqueue(platform::vbYes);
        const qsizetype asked = services().msgBoxes.size();
        f.txtIcoOdb.setText(QStringLiteral("888"));
        f.txtIcoOdb_LostFocus();
        EXPECT_EQ(services().msgBoxes.size(), asked + 1);
        EXPECT_EQ(f.txtNazevOdb.Text(), QStringLiteral("Firma 777"));

        // A "Bez IČ" box left untouched looks nothing up; one typed over is looked up and
        // reads "Bez IČ" again after.
        f.txtIcoOdb.setText(QStringLiteral("[[3]]"));
        f.txtIcoOdbBezIc_LostFocus();
        EXPECT_EQ(services().msgBoxes.size(), asked + 1);
        f.txtIcoOdbBezIc.setText(QStringLiteral("12345678"));
        f.txtIcoOdbBezIc_LostFocus();
        EXPECT_EQ(f.txtIcoOdb.Text(), QStringLiteral("12345678"));
        EXPECT_TRUE(f.txtIcoOdb.Visible());
        EXPECT_EQ(f.txtIcoOdbBezIc.Text(), QStringLiteral("Bez IČ"));
    });
}

TEST_P(PartnerLookupTest, OnlyAUserWhoMayEnterOrganisationsIsOfferedANewOne)
{
    organisation(QStringLiteral("12345678"));
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "denied");
        const QString right = GetParam() == Kind::Invoice ? QStringLiteral("AktOdb") : QStringLiteral("aktodb");
        testsupport::DeniedRights rights(allowed ? QStringList() : QStringList{right});
        onEditor(orderRecord::Order, [this, allowed](auto &f) {
            f.bIsLoaded = true;
            f.Show();
            DoEvents();
            testsupport::ExpectNewOrganisationRoads(f, f.txtNazevOdb, services(), allowed, QStringLiteral("12345678"),
                                                    QStringLiteral("Firma 12345678"));
            f.bChanged = false;
            f.Unload();
        });
    }
}

TEST_P(PartnerLookupTest, DiscountBoxLeftKeepsAPercentFromZeroToHundred)
{
    onEditor(orderRecord::Job, [](auto &f) {
        f.bIsLoaded = true;
        struct Case {
            const char *typed, *shown;
            double percent;
        };
        f.nDiscountPercent = 7;
        const Case cases[] = {{"", "", 7},        {"  ", "", 7},         {"150", "100,00", 100}, {"-5", "0,00", 0},
                              {"abc", "0,00", 0}, {"12,5", "12,50", 12.5}, {"12.5", "12,50", 12.5}};
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            f.txtSleva.setText(QString::fromLatin1(c.typed));
            f.txtSleva_LostFocus();
            // The box holds five characters, so 100 shows with one decimal.
            EXPECT_EQ(f.txtSleva.Text(), QString::fromLatin1(c.shown).left(5));
            EXPECT_EQ(f.nDiscountPercent, c.percent);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(BothEditors, PartnerLookupTest, ::testing::Values(Kind::Invoice, Kind::Order),
                         bothtest::kindName);
