// The organisation overview's rights and row actions: the editor calls, the delete
// under the lock "FI", and the statement that the selection prints cover.
#include "org_fixture.h"

#include "organisations/frmOrganizaceAkt.h"
#include "organisations/frmOrganizacePre.h"
#include "organisations/modOrganizace.h"
#include "preview_pdf.h"
#include "printing/documents/mailandlogbook.h"

#include <QDir>
#include <QPointer>
#include <tuple>
#include <utility>

namespace {

class ActionsTest : public orgtest::OrgTest {
protected:
    void SetUp() override
    {
        OrgTest::SetUp();
        exec("INSERT INTO F_Organ (ICO, Nazev, Mesto) VALUES ('10000001', 'Alfa', 'Praha')");
        exec("INSERT INTO F_Organ (ICO, Nazev, Mesto) VALUES ('[[7]]', 'Beta', 'Brno')");
        exec("INSERT INTO F_OrganKontakty (Ico, Radek, Jmeno) VALUES ('[[7]]', 0, 'Jan')");
        saved_ = frmOrganizacePre::openEditor;
        frmOrganizacePre::openEditor = [this](quint8 mode, const QString &key, bool copy) {
            calls.emplace_back(mode, key, copy);
        };
    }
    void TearDown() override
    {
        frmOrganizacePre::openEditor = saved_;
        if (w) {
            w->Unload();
            delete w.data();
        }
        OrgTest::TearDown();
    }
    void open()
    {
        w = new frmOrganizacePre;
        w->setMdiChild(false);
        w->Load();
    }
    std::vector<std::tuple<quint8, QString, bool>> calls;
    QPointer<frmOrganizacePre> w;

private:
    std::function<void(quint8, const QString &, bool)> saved_;
};

TEST_F(ActionsTest, RightStoredInMixedCaseIsDenied)
{
    exec("INSERT INTO S_Prist (Login, KodFunkce) VALUES ('admin', 'AktOdb')");
    open();
    EXPECT_FALSE(w->cmdAkt.Enabled());
    EXPECT_FALSE(w->cmdDelete.Enabled());
    EXPECT_FALSE(w->cmdKopie.Enabled());
    EXPECT_TRUE(w->cmdPro.Enabled());
    w->flgGrid.setRow(2);
    w->flg_DblClick();  // views
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_tuple(quint8(2), QString("[[7]]"), false));
}

TEST_F(ActionsTest, ChangeCopyAndViewOpenTheEditor)
{
    open();
    w->flgGrid.setRow(2);
    w->cmdAkt_Click();
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbYes);
    w->cmdKopie_Click();
    w->cmdPro_Click();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], std::make_tuple(quint8(1), QString("[[7]]"), false));
    EXPECT_EQ(calls[1], std::make_tuple(quint8(0), QString("[[7]]"), true));
    EXPECT_EQ(calls[2], std::make_tuple(quint8(2), QString("[[7]]"), false));
    EXPECT_EQ(services().msgBoxes.back().text, "Kopírovat organizaci Beta  ?");
}

TEST_F(ActionsTest, DeleteTakesContactsAndAccountsAlong)
{
    exec("INSERT INTO F_OrganUcty (Ico, Radek, Ucet) VALUES ('[[7]]', 0, '123')");
    open();
    w->flgGrid.setRow(2);
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbYes);
    w->cmdDelete_Click();
    EXPECT_EQ(services().msgBoxes.back().text, "Opravdu zrušit organizaci Beta?");
    EXPECT_EQ(count("F_Organ"), 1);
    EXPECT_EQ(w->flgGrid.Rows(), 2);
    EXPECT_EQ(w->lblPZ.Caption(), "Počet záznamů: 1");
    // The lock is released again.
    EXPECT_EQ(count("S_Kont where Aplikace='[[7]]'"), 0);
    // An organisation created again under the key starts without the old rows.
    exec("INSERT INTO F_Organ (ICO, Nazev) VALUES ('[[7]]', 'Gama')");
    EXPECT_TRUE(modOrganizace::LoadContacts("[[7]]").empty());
    EXPECT_TRUE(modOrganizace::LoadAccounts("[[7]]").empty());
}

TEST_F(ActionsTest, EmptyListAnswersNoRecord)
{
    exec("DELETE FROM F_Organ");
    open();
    w->cmdAkt_Click();
    w->cmdDelete_Click();
    w->flg_DblClick();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(messages().count("Žádný záznam"), 3);
    EXPECT_EQ(w->lblPZ.Caption(), "Počet záznamů: 0");
}

TEST_F(ActionsTest, SelectionPrintsCoverTheRowsShown)
{
    open();
    services().inputAnswers.enqueue("et");
    w->cmdHledat_Click();
    const QString sql = w->NactiSelect();
    EXPECT_TRUE(sql.startsWith("Select * "));
    auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
    QStringList keys;
    for (; !rs->EOF(); rs->MoveNext())
        keys << rs->Fields("ICO").Value().toString();
    EXPECT_EQ(keys, QStringList({"[[7]]"}));
    EXPECT_EQ(w->flgGrid.Rows(), 2);
}

// The postal sheet of one organisation and of the selection, each saved to PDF from its
// preview: named after the sheet and its day, the second put beside the first only
// after the question, never in its place.
TEST_F(ActionsTest, PdfsOfPostalSheetsStandApart)
{
    const QString language = std::exchange(modMain::gDocLanguage, QStringLiteral("1"));
    modMain::gProgramFolder = folder_->path();
    exec("INSERT INTO F_Majitel1 (Nazev, Ulice, Mesto) VALUES ('Naše firma', 'Dlouhá 5', 'Brno')");
    documents::InstallPostalSheetRenderer();
    open();
    services().msgBoxAnswers.clear();
    w->flgGrid.setRow(1);
    w->Popup_Tisk_PA1_Click();
    testsupport::savePreviewAsPdf();
    services().msgBoxAnswers.enqueue(platform::vbNo);
    w->Popup_Tisk_PAvyber_Click();
    testsupport::savePreviewAsPdf();
    frmTisk::setRenderer(PrintRenderer::PostalSheet, nullptr);
    modMain::gDocLanguage = language;
    const QString name = QStringLiteral("Poštovní podací arch ") +
                         platform::appClock().today().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Soubor ") + name +
                                      QStringLiteral(".pdf již existuje.\r\nAno: nahradit jej, Ne: uložit nový "
                                                     "soubor vedle něj, Storno: neukládat.")});
    const std::pair<QString, QStringList> files[] = {
        {name, {"Alfa Praha"}},
        {name + QStringLiteral(" (2)"), {"Alfa Praha", "Beta Brno"}},
    };
    for (const auto &[file, has] : files) {
        SCOPED_TRACE(file.toStdString());
        const QString text = testsupport::pdfWordsOf(folder_->file(QStringLiteral("pdf/") + file + QStringLiteral(".pdf")));
        EXPECT_TRUE(text.contains(QStringLiteral("POŠTOVNÍ PODACÍ ARCH Odesílatel: Naše firma, Dlouhá 5, Brno")))
            << text.toStdString();
        for (const QString &row : has)
            EXPECT_TRUE(text.contains(row)) << text.toStdString();
    }
    EXPECT_EQ(QDir(folder_->file(QStringLiteral("pdf"))).entryList(QDir::Files).size(), 2);
}

} // namespace

namespace {

TEST_F(ActionsTest, SaveInTheEditorRefreshesTheLoadedOverview)
{
    w = &frmOrganizacePre::instance();
    w->setMdiChild(false);
    w->Load();
    w->flgGrid.setRow(1);
    // Saved elsewhere (the main menu's editor): the new row shows and is current.
    exec("INSERT INTO F_Organ (ICO, Nazev, Mesto) VALUES ('20000002', 'Gama', 'Ostrava')");
    for (const auto &hook : frmOrganizaceAkt::afterSave())
        hook(QStringLiteral("20000002"));
    w->completeFill();
    ASSERT_EQ(w->flgGrid.Rows(), 4);
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), modOrganPre::kKeyColumn), "20000002");
}

} // namespace
