#include "program_folder.h"
#include "scripted_services.h"

#include "lookup/frmUcet.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "data/modData.h"
#include "platform/db/dao.h"
#include "platform/forms/modaldriver.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

class AccountPickerTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        const QString path = folder().file(QStringLiteral("ZuqData.mdb"));
        {
            auto ws = platform::db::Workspace::create();
            auto db = ws->CreateDatabase(path);
            modData::CreateNewStructures(*db);
            db->Close();
            ws->Close();
        }
        modMain::gWorkspace = platform::db::Workspace::create();
        modMain::gDatabase = modMain::gWorkspace->OpenDatabase(path);
        modMain::gDocLanguage = QStringLiteral("1");
        modMain::gVatPayer = true;
        const char *const rows[] = {
            "insert into F_MajitelUcty (Jazyk, Popis, Mena, PredUcet, Ucet, KodB, Iban, Registrace) values (1, 'B', 'EUR', '', '2', '0300', 'CZ2', False)",
            "insert into F_MajitelUcty (Jazyk, Popis, Mena, Ucet, KodB, Registrace) values (1, 'A', 'Kč', '1', '0100', Null)",
            "insert into F_MajitelUcty (Jazyk, Popis, Mena, Ucet, KodB, Registrace) values (2, 'C', 'USD', '3', '0100', True)",
            "insert into F_Organ (ICO, Nazev) values ('111', 'Alfa')",
            "insert into F_Organ (ICO, Nazev) values ('222', 'Beta')",
            "insert into F_OrganUcty (Ico, Radek, Popis, Mena, Ucet, KodB, Registrace) values ('222', 1, 'b1', 'Kč', '20', '0800', True)",
            "insert into F_OrganUcty (Ico, Radek, Popis, Mena, Ucet, KodB, Registrace) values ('111', 2, 'a2', 'Kč', '12', '0800', False)",
            "insert into F_OrganUcty (Ico, Radek, Popis, Mena, Ucet, KodB, Registrace) values ('111', 1, 'a1', 'Kč', '11', '0800', True)",
            "insert into F_OrganUcty (Ico, Radek, Popis, Mena, Ucet, KodB) values ('999', 1, 'orphan', 'Kč', '99', '0800')",
        };
        for (const char *sql : rows)
            modMain::gDatabase->Execute(QString::fromUtf8(sql), platform::db::dbFailOnError);
    }
    void TearDown() override
    {
        modMain::gDatabase.reset();
        modMain::gWorkspace.reset();
        modMain::gVatPayer = true;
        ProgramFolderTest::TearDown();
    }

    // Opens the list, chooses with the key and answers the column texts of each row.
    struct Result {
        bool selected = false;
        int row = -1;
        std::vector<QStringList> rows;
        std::vector<bool> red;
        std::vector<int> widths;
    };
    Result pick(bool own, const QString &ic, int key = vbKeyReturn)
    {
        Result r;
        ModalScript script;
        script.once(QStringLiteral("frmUcet"), [key](Form &w) {
            int k = key;
            dynamic_cast<frmUcet &>(w).flg_KeyDown(k, 0);
        });
        QPointer<frmUcet> f = new frmUcet;
        f->ZobrazUcty(nullptr, own, 100, 100, true, ic);
        r.selected = f->Selected;
        r.row = f->flg.Row();
        for (int row = 1; row < f->flg.Rows(); ++row) {
            QStringList cells;
            for (int c = 0; c < frmUcet::kCols; ++c)
                cells << f->flg.TextMatrix(row, c);
            r.rows.push_back(cells);
            f->flg.setRow(row);
            f->flg.setCol(frmUcet::ColPopis);
            r.red.push_back(f->flg.CellForeColor() == QColor(255, 0, 0));
        }
        for (int c = 0; c < frmUcet::kCols; ++c)
            r.widths.push_back(f->flg.ColWidth(c));
        f->Unload();
        return r;
    }

    testsupport::ScriptedServices services;
};

} // namespace

TEST_F(AccountPickerTest, OwnAccountsOfTheLanguageByDescriptionWhateverTheId)
{
    const Result r = pick(true, QStringLiteral("111"));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0], (QStringList{"", "", "A", "Ne", "Kč", "", "1", "0100", "", "", ""}));
    EXPECT_EQ(r.rows[1][frmUcet::ColPopis], QStringLiteral("B"));
    EXPECT_EQ(r.rows[1][frmUcet::ColRegistr], QStringLiteral("Ne"));
    EXPECT_EQ(r.rows[1][frmUcet::ColIban], QStringLiteral("CZ2"));
    // Red where the registration is no; a Yes/No field written as Null holds no as well.
    EXPECT_EQ(r.red, (std::vector<bool>{true, true}));
    EXPECT_EQ(r.widths[frmUcet::ColIco], 0);
    EXPECT_EQ(r.widths[frmUcet::ColFirma], 0);
    EXPECT_EQ(r.widths[frmUcet::ColRegistr], 750);
    EXPECT_EQ(r.widths[frmUcet::ColIban], 0);
    EXPECT_TRUE(r.selected);
    EXPECT_EQ(r.row, 1);

    modMain::gVatPayer = false;
    const Result n = pick(true, QString(), vbKeyEscape);
    EXPECT_EQ(n.red, (std::vector<bool>{false, false}));
    EXPECT_EQ(n.widths[frmUcet::ColRegistr], 0);
    EXPECT_FALSE(n.selected);
}

TEST_F(AccountPickerTest, PartnerAccountsOfOneOrganisationOrOfAll)
{
    const Result one = pick(false, QStringLiteral("111"));
    ASSERT_EQ(one.rows.size(), 2u);
    EXPECT_EQ(one.rows[0][frmUcet::ColPopis], QStringLiteral("a1"));
    EXPECT_EQ(one.rows[1][frmUcet::ColPopis], QStringLiteral("a2"));
    EXPECT_EQ(one.widths[frmUcet::ColIco], 0);

    // All organisations: by IČ and line, accounts of a missing organisation left out.
    const Result all = pick(false, QString());
    ASSERT_EQ(all.rows.size(), 3u);
    EXPECT_EQ(all.rows[0][frmUcet::ColIco], QStringLiteral("111"));
    EXPECT_EQ(all.rows[0][frmUcet::ColFirma], QStringLiteral("Alfa"));
    EXPECT_EQ(all.rows[2][frmUcet::ColFirma], QStringLiteral("Beta"));
    EXPECT_EQ(all.widths[frmUcet::ColIco], 1200);
    EXPECT_EQ(all.widths[frmUcet::ColFirma], 2000);

    // An organisation without accounts: the captions alone, a choice names none.
    const Result none = pick(false, QStringLiteral("222'--"));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_TRUE(none.selected);
    EXPECT_EQ(none.row, 0);
}
