// The import window over the downloaded list: the pages of 20 rows from the end of
// the file with their marks, the ticked rows saved, a missing list.
#include "org_fixture.h"
#include "form_render.h"
#include "http_server.h"

#include "common/modWebPages.h"
#include "organisations/frmOrganizaceImport.h"
#include "platform/forms/forms.h"

#include <QPointer>
#include <QStringEncoder>

using namespace modOrganImport;

namespace {

class ImportWindowTest : public orgtest::OrgTest {
protected:
    void SetUp() override
    {
        OrgTest::SetUp();
        modMain::gProgramFolder = folder_->path();
        modMain::SaveSettingValue(modWebPages::siteSettingKey(modWebPages::Site::MakerServer), server.baseUrl());
    }
    void TearDown() override
    {
        if (w)
            w->Unload();
        platform::forms::DoEvents();
        OrgTest::TearDown();
    }
    // Line i (1-based) of a list of n: company ID 1000000i, firm "Firma i".
    static QString line(int i)
    {
        return QStringLiteral("Jméno %1\tFirma %1\t%2\tCZ%2\tUlice %1\tMěsto\t11000\tkontakt %1\t60000000%1\tf%1@firma.cz\tA\t%3\r\n")
            .arg(i)
            .arg(10000000 + i)
            .arg(i == 3 ? QStringLiteral("SK2020000003") : QString());
    }
    void serveList(int n, const QString &extra = {})
    {
        QString text;
        for (int i = 1; i <= n; ++i)
            text += line(i);
        QStringEncoder e("windows-1250");
        server.serve("/zuq/admin/hlaseni.txt", QByteArray(e(text + extra)));
    }
    void openWindow()
    {
        w = new frmOrganizaceImport;
        w->setMdiChild(false);
        w->Load();
        w->tmr.fire();
    }
    QString firm(int row) const { return w->row(row).field(Firma).Text(); }
    testsupport::TestHttpServer server;
    QPointer<frmOrganizaceImport> w;
};

TEST_F(ImportWindowTest, PagesRunFromTheEndWithMarks)
{
    exec("INSERT INTO F_Organ (ICO, Nazev, DIC) VALUES ('10000045', 'Firma 44', 'CZ10000044')");  // IČ of 45, name of 44
    exec("INSERT INTO F_Organ (ICO, Nazev, DIC) VALUES ('999', 'Jiná', 'CZ10000043')");         // DIČ of 43
    serveList(45);
    openWindow();
    EXPECT_EQ(w->Caption(), "Import údajů");
    EXPECT_EQ(platform::forms::mousePointer(), platform::forms::vbDefault);
    ASSERT_EQ(w->rowCount(), 20);
    EXPECT_TRUE(w->cmdP.Enabled());
    EXPECT_EQ(firm(0), "Firma 45");
    EXPECT_EQ(firm(19), "Firma 26");
    EXPECT_EQ(w->row(0).fra.BackColor(), frmOrganizaceImport::duplicateIcColor());
    EXPECT_EQ(w->row(1).fra.BackColor(), frmOrganizaceImport::duplicateOtherColor());
    EXPECT_EQ(w->row(2).fra.BackColor(), frmOrganizaceImport::duplicateOtherColor());
    EXPECT_EQ(w->row(3).fra.BackColor(), w->BackColor());
    // Each row sits directly under the previous one.
    EXPECT_EQ(w->row(1).fra.Top(), w->row(0).fra.Top() + w->row(0).fra.Height());

    // A render to look at.
    w->Show();
    EXPECT_TRUE(testsupport::renderFormToPng(*w, folder_->file(QStringLiteral("frmOrganizaceImport.png"))));

    // "Předchozí" on the first page only sounds the tone.
    w->cmdP_Click();
    EXPECT_EQ(firm(0), "Firma 45");
    w->cmdD_Click();
    EXPECT_EQ(firm(0), "Firma 25");
    w->cmdD_Click();
    ASSERT_EQ(w->rowCount(), 5);
    EXPECT_EQ(firm(4), "Firma 1");
    EXPECT_EQ(w->position(), 0);
    w->cmdD_Click();  // the last page: the tone only
    EXPECT_EQ(w->rowCount(), 5);
    w->cmdP_Click();
    ASSERT_EQ(w->rowCount(), 20);
    EXPECT_EQ(firm(0), "Firma 40");
    EXPECT_EQ(firm(19), "Firma 21");

    // Correcting a row's name to one that exists marks it and unticks it.
    w->row(5).chk.setValue(platform::forms::vbChecked);
    w->row(5).field(Firma).setText("Jiná");
    EXPECT_EQ(w->row(5).fra.BackColor(), frmOrganizaceImport::duplicateOtherColor());
    EXPECT_EQ(w->row(5).chk.Value(), platform::forms::vbUnchecked);
}

TEST_F(ImportWindowTest, TickedRowsOfThePageAreSaved)
{
    exec("INSERT INTO F_Organ (ICO, Nazev, Sleva, Splatnost) VALUES ('10000002', 'Stará', 3, 30)");
    serveList(3, QStringLiteral("Jan\tBez IČ\t\r\n"));
    openWindow();
    ASSERT_EQ(w->rowCount(), 3);
    EXPECT_FALSE(w->cmdP.Enabled());
    EXPECT_FALSE(w->cmdD.Enabled());
    EXPECT_EQ(firm(0), "Firma 3");
    w->row(0).chk.setValue(platform::forms::vbChecked);  // new, Slovak
    w->row(1).chk.setValue(platform::forms::vbChecked);  // exists: updated
    w->row(1).field(Mesto).setText("  Opraveno ");       // the user's correction, trimmed
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbYes);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    w->cmdUlozit_Click();

    EXPECT_EQ(count("F_Organ"), 2);
    EXPECT_EQ(value("select Druh from F_Organ where ICO='10000003'"), "O");
    EXPECT_EQ(value("select Jazyk from F_Organ where ICO='10000003'"), "Slovensky");
    EXPECT_EQ(value("select Nazev from F_Organ where ICO='10000002'"), "Firma 2");
    EXPECT_EQ(value("select Mesto from F_Organ where ICO='10000002'"), "Opraveno");
    EXPECT_EQ(value("select Sleva from F_Organ where ICO='10000002'"), "3");
    EXPECT_EQ(value("select Splatnost from F_Organ where ICO='10000002'"), "30");
    EXPECT_EQ(value("select count(*) from F_Organ where ICO='10000001'"), "0");  // not ticked
    ASSERT_GE(services().msgBoxes.size(), 2);
    const auto &ask = services().msgBoxes[services().msgBoxes.size() - 2];
    EXPECT_EQ(ask.text, "Uložit označené záznamy do evidence?");
    EXPECT_EQ(ask.title, "Import údajů");
    EXPECT_EQ(services().msgBoxes.back().text,
              "Označené záznamy byly uloženy\r\nUloženo: 2, přeskočeno (bez platného IČ): 1");
    EXPECT_TRUE(w->isUnloaded());
}

TEST_F(ImportWindowTest, ValuesLongerThanTheirColumnsAreFittedNotDropped)
{
    serveList(1);
    openWindow();
    ASSERT_EQ(w->rowCount(), 1);
    w->row(0).field(Psc).setText("602 00");
    w->row(0).field(Kontakt).setText(QString(80, QLatin1Char('k')));
    w->row(0).field(Firma).setText(QString(70, QLatin1Char('F')));  // a corrected name unticks the row
    w->row(0).chk.setValue(platform::forms::vbChecked);
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbYes);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    w->cmdUlozit_Click();
    EXPECT_EQ(value("select PSC from F_Organ where ICO='10000001'"), "60200");
    EXPECT_EQ(value("select Nazev from F_Organ where ICO='10000001'"), QString(60, QLatin1Char('F')));
    EXPECT_EQ(value("select Pozn from F_Organ where ICO='10000001'"),
              QStringLiteral("(ZUQ) ") + QString(44, QLatin1Char('k')));
    EXPECT_EQ(services().msgBoxes.back().text, "Označené záznamy byly uloženy\r\nUloženo: 1");
}

TEST_F(ImportWindowTest, NoAnswerSavesNothingAndKeepsTheWindow)
{
    serveList(2);
    openWindow();
    w->row(0).chk.setValue(platform::forms::vbChecked);
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbNo);
    w->cmdUlozit_Click();
    EXPECT_EQ(count("F_Organ"), 0);
    EXPECT_FALSE(w->isUnloaded());
}

TEST_F(ImportWindowTest, MissingListShowsTheMessageAndNoRows)
{
    server.serve("/zuq/admin/hlaseni.txt", QByteArray("<html>Not Found</html>"), 404);
    openWindow();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().back(), "Požadovaný soubor nebyl nalezen");
    EXPECT_EQ(w->rowCount(), 0);
    EXPECT_FALSE(w->row(0).fra.Visible());
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbYes);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    w->cmdUlozit_Click();
    EXPECT_EQ(count("F_Organ"), 0);
}

} // namespace
