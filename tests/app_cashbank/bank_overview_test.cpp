// The bank statements overview on the money overview frame: its columns and year
// column, the right to delete, viewing, the pairing report, printing and the deletion
// under the statement's lock.
#include "bank_fixture.h"

#include "app/frmMenu.h"
#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "cashbank/frmPrikazyPre.h"
#include "cashbank/frmVypisyPre.h"
#include "common/overviewGrid.h"
#include "printing/documents/documentframe.h"
#include "printing/frmTisk.h"
#include "printing/reports/reports.h"
#include "preview_pdf.h"
#include "query_plan.h"

#include <QDir>

#include "platform/forms/modaldriver.h"
#include "platform/forms/overview.h"

using banktest::BankTest;
using platform::forms::filterSortState;

namespace {

class BankOverviewTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        filterSortState() = platform::forms::FilterSortState{};
        modMain::gArchiveMode = false;
        frmVypisyPre::openStatement = [this](qint32 inter) { viewed << inter; };
    }
    void TearDown() override
    {
        if (overview && !overview->isUnloaded())
            overview->Unload();
        platform::forms::DoEvents();
        frmVypisyPre::openStatement = nullptr;
        frmMenu::release();
        modMain::gArchiveMode = false;
        BankTest::TearDown();
    }
    // A stored statement of a date (m/d/yyyy) with its pairing report.
    void statement(int inter, int number, const char *date, const char *report = "")
    {
        exec(QStringLiteral("insert into F_VypisA (Inter, Rok, CVypisu, DVypisu, Ucet, Nazev, SZustatek, DSZustatku, NZustatek, "
                            "Kredit, Debet, Kurz, Mena, Parovani) values (%1, year(#%3#), %2, #%3#, '19-123457/0100', 'FIRMA', "
                            "1234.5, null, 2000, 765.5, 0, 1, 'Kč', '%4')")
                 .arg(inter)
                 .arg(number)
                 .arg(QString::fromLatin1(date), QString::fromUtf8(report)));
    }
    frmVypisyPre &open()
    {
        overview = &frmVypisyPre::instance();
        overview->setMdiChild(false);
        overview->ShowFromMenu();
        platform::forms::DoEvents();
        overview->completeFill();
        return *overview;
    }
    QStringList column(int c)
    {
        QStringList l;
        for (int r = 1; r < overview->flgGrid.Rows(); ++r)
            l << overview->flgGrid.TextMatrix(r, c);
        return l;
    }
    void current(int inter)
    {
        for (int r = 1; r < overview->flgGrid.Rows(); ++r)
            if (overview->flgGrid.TextMatrix(r, 10) == QString::number(inter)) {
                overview->flgGrid.setRow(r);
                return;
            }
        FAIL() << "no row of " << inter;
    }
    void answer(int a) { services().msgBoxAnswers.enqueue(a); }
    QString lastMessage() const { return messages().isEmpty() ? QString() : messages().back(); }

    QPointer<frmVypisyPre> overview;
    QList<qint32> viewed;
};

} // namespace

TEST_F(BankOverviewTest, ColumnsAndTheYearColumnFollowTheCheckBox)
{
    statement(1, 7, "3/15/2026");
    statement(2, 1001, "1/2/2025");
    frmVypisyPre &w = open();
    EXPECT_EQ(w.Caption(), "Přehled bankovních výpisů");
    QStringList captions;
    for (int c = 0; c < 10; ++c)
        captions << w.flgGrid.TextMatrix(0, c);
    EXPECT_EQ(captions, (QStringList{"Rok", "Č.výpisu", "Dat.výpisu", "Číslo účtu", "Zkrácený název", "Dat.s.zůstatku",
                                     "Starý zůstatek", "Kredit", "Debet", "Nový zůstatek"}));
    EXPECT_EQ(w.flgGrid.ColWidth(10), 0);
    // Ticked by default: every year, newest first, with the year column.
    EXPECT_EQ(w.chkAll.Value(), platform::forms::vbChecked);
    EXPECT_EQ(w.flgGrid.ColWidth(0), 1000);
    EXPECT_EQ(column(10), (QStringList{"1", "2"}));
    QStringList row;
    for (int c = 0; c < 10; ++c)
        row << w.flgGrid.TextMatrix(1, c);
    EXPECT_EQ(row, (QStringList{"2026", "7", "15.03.2026", "19-123457/0100", "FIRMA", "", "1234,50", "765,50", "0,00", "2000,00"}));
    EXPECT_EQ(w.SrcPol(5), "dszustatku");
    EXPECT_EQ(w.SrcPol(10), "");

    // Unticked: this year only, and the year column goes.
    w.chkAll.setValue(platform::forms::vbUnchecked);
    w.completeFill();
    EXPECT_EQ(column(10), QStringList{"1"});
    EXPECT_EQ(w.flgGrid.ColWidth(0), 0);
    EXPECT_EQ(modMain::GetSettingValue("frmVypisyPre.chkAllPr", "1"), "0");
}

TEST_F(BankOverviewTest, DeletionIsDeniedByTheRightAndInTheArchive)
{
    statement(1, 7, "3/15/2026");
    struct Case {
        bool denied, archive;
    };
    for (const Case &c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.denied << c.archive);
        exec("delete from S_Prist");
        if (c.denied)
            exec("insert into S_Prist (Login, KodFunkce) values ('jana', 'AKTVYP')");
        modMain::gArchiveMode = c.archive;
        frmVypisyPre &w = open();
        EXPECT_EQ(w.cmdDel.Enabled(), !c.denied && !c.archive);
        w.Unload();
        platform::forms::DoEvents();
    }
}

TEST_F(BankOverviewTest, ViewReportAndPrint)
{
    std::vector<std::pair<int, qint32>> jobs;
    frmTisk::setRenderer(PrintRenderer::BankStatement, [&](frmTisk &t) {
        jobs.emplace_back(t.nDocumentKind, t.nDocInter);
        return false;
    });
    QStringList sqls;
    frmTisk::setRenderer(PrintRenderer::SqlReport, [&](frmTisk &t) {
        sqls << t.cSql;
        return false;
    });
    frmVypisyPre &w = open();
    // An empty list: "Žádný záznam" for each action on a statement, nothing for the report.
    for (int i = 0; i < 3; ++i)
        answer(platform::vbOK);
    w.cmdPro_Click();
    w.cmdTisk_Click();
    w.cmdDel_Click();
    platform::forms::ModalScript script;
    QStringList reports;
    script.on<frmInputBox>([&](frmInputBox &box) {
        reports << box.Caption() + "|" + box.txtText.Text();
        box.cmdKonec_Click();
    });
    w.cmdParovani_Click();
    EXPECT_EQ(messages(), QStringList(3, "Žádný záznam"));
    EXPECT_TRUE(reports.isEmpty());

    statement(4, 2, "3/15/2026", "Ř. 1 - VS je prázdný. Spárování platby neproběhlo.");
    w.cmdRef_Click();
    w.completeFill();
    w.cmdPro_Click();
    EXPECT_EQ(viewed, QList<qint32>{4});
    w.cmdParovani_Click();
    EXPECT_EQ(reports, QStringList{"Zpracování bankovního výpisu|Ř. 1 - VS je prázdný. Spárování platby neproběhlo."});
    w.cmdTisk_Click();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], (std::pair<int, qint32>{19, 4}));
    w.cmdTiskP_Click();
    ASSERT_EQ(sqls.size(), 1);
    EXPECT_EQ(sqls[0], "Select *  From F_VypisA  Order By DVypisu Desc");
    frmTisk::setRenderer(PrintRenderer::BankStatement, nullptr);
    frmTisk::setRenderer(PrintRenderer::SqlReport, nullptr);
    if (frmTisk *f = frmTisk::existing())
        f->Unload();
}

TEST_F(BankOverviewTest, DeletionAsksTakesTheLockAndTellsTheOutcome)
{
    invoice(100, "V", "1");
    statement(7, 7, "3/15/2026");
    statement(8, 8, "3/16/2026");
    exec("insert into F_VypisB (Inter, Radek, Castka) values (7, 1, 100)");
    exec("insert into F_VyfPlatby (Inter, Radek, Platba, Datum, InterV, RadekV) values (100, 1, 100, #3/15/2026#, 7, 1)");
    exec("update F_VyfA set Zaplaceno=100, DUhraz=#3/15/2026# where Inter=100");
    frmVypisyPre &w = open();
    w.Form_Activate();
    current(7);

    answer(platform::vbNo);
    w.cmdDel_Click();
    EXPECT_EQ(lastMessage(), "Opravdu zrušit výpis? Platby spárované na fakturách budou smazány!");
    EXPECT_EQ(value("select count(*) from F_VypisA"), "2");

    // Held by a live station elsewhere: its message, nothing deleted.
    apptest::Station other(file, QStringLiteral("PC2"), QStringLiteral("petr"));
    station->leave();
    other.registerStation();
    apptest::as(other, [] { EXPECT_TRUE(modMain::LockRecord(QStringLiteral("VY"), 7)); });
    station->enter();
    answer(platform::vbYes);
    answer(platform::vbOK);
    w.cmdDel_Click();
    EXPECT_TRUE(lastMessage().startsWith("S tímto záznamem již pracuje uživatel na stanici")) << lastMessage().toStdString();
    EXPECT_EQ(value("select count(*) from F_VypisA"), "2");
    apptest::as(other, [] { modMain::UnlockRecord(7); });
    station->enter();

    // A failure: the engine's text, nothing changed, the lock released.
    raw("create trigger nodelete before delete on F_VypisB begin select raise(abort, 'zamítnuto'); end");
    answer(platform::vbYes);
    answer(platform::vbOK);
    w.cmdDel_Click();
    EXPECT_TRUE(lastMessage().startsWith("Při rušení výpisu došlo k chybě.\r\n")) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains("zamítnuto"));
    EXPECT_EQ(value("select count(*) from F_VyfPlatby"), "1");
    EXPECT_EQ(value("select count(*) from S_KontInter"), "0");
    raw("drop trigger nodelete");

    answer(platform::vbYes);
    answer(platform::vbOK);
    w.cmdDel_Click();
    EXPECT_EQ(lastMessage(), "Výpis a platby byly zrušeny.");
    EXPECT_EQ(services().msgBoxes.back().style, platform::vbInformation);
    EXPECT_EQ(column(10), QStringList{"8"});
    EXPECT_EQ(w.lblPZ.Caption(), "Počet záznamů: 1");
    EXPECT_EQ(value("select Zaplaceno & '|' & DUhraz from F_VyfA"), "0|");
    EXPECT_EQ(value("select count(*) from S_KontInter"), "0");
}

// Two statements and the list of statements, each saved to PDF from its preview: three
// files named after what they hold, none put in the place of another.
TEST_F(BankOverviewTest, PdfsOfStatementsAndOfTheirListStandApart)
{
    documents::InstallPaymentDocumentRenderers();
    reports::InstallReportRenderer();
    statement(4, 2, "3/15/2026");
    statement(5, 3, "3/31/2026");
    frmVypisyPre &w = open();
    for (int inter : {4, 5}) {
        current(inter);
        w.cmdTisk_Click();
        testsupport::savePreviewAsPdf();
    }
    w.cmdTiskP_Click();
    testsupport::savePreviewAsPdf();
    frmTisk::setRenderer(PrintRenderer::BankStatement, nullptr);
    frmTisk::setRenderer(PrintRenderer::SqlReport, nullptr);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
    const QString day = platform::appClock().today().toString(QStringLiteral("yyyy-MM-dd"));
    const std::pair<QString, const char *> files[] = {
        {QStringLiteral("Bankovní výpis 2 2026-03-15 19-123457-0100"), "Č.výpisu: 2 Číslo účtu: 19-123457/0100"},
        {QStringLiteral("Bankovní výpis 3 2026-03-31 19-123457-0100"), "Č.výpisu: 3 Číslo účtu: 19-123457/0100"},
        {QStringLiteral("Přehled bankovních výpisů ") + day, "2026 3 31.03.2026 19-123457/0100"},
    };
    for (const auto &[name, has] : files) {
        SCOPED_TRACE(name.toStdString());
        const QString text = testsupport::pdfWordsOf(folder().file(QStringLiteral("pdf/") + name + QStringLiteral(".pdf")));
        EXPECT_TRUE(text.contains(QString::fromUtf8(has))) << text.toStdString();
    }
    EXPECT_EQ(QDir(folder().file(QStringLiteral("pdf"))).entryList(QDir::Files).size(), 3);
}

// The bank statements and the payment orders list newest first along their date's
// index, past periods shown or not: the first page comes without a sort of every
// document of the file.
TEST_F(BankOverviewTest, BothMoneyListsAreReadAlongTheirDateIndex)
{
    statement(1, 7, "3/15/2026");
    exec("insert into F_PrikazA (Inter, DNaKdy, Kc) values (1, #3/15/2026#, 10)");
    frmPrikazyPre &orders = frmPrikazyPre::instance();
    orders.setMdiChild(false);
    orders.ShowFromMenu();
    const std::pair<MoneyOverview *, const char *> windows[] = {{&open(), "F_VypisA_DVypisu"}, {&orders, "F_PrikazA_DNaKdy"}};
    for (const auto &[w, index] : windows) {
        for (const int all : {platform::forms::vbChecked, platform::forms::vbUnchecked}) {
            SCOPED_TRACE(std::string(index) + (all == platform::forms::vbChecked ? " all periods" : " this year"));
            w->chkAll.setValue(all);
            w->completeFill();
            EXPECT_EQ(w->flgGrid.Rows(), 2);
            const QString plan =
                testsupport::queryPlan(*modMain::gDatabase, w->lastStatement, QStringLiteral(" LIMIT %1").arg(overviewgrid::kFirstPage));
            EXPECT_TRUE(plan.contains(QLatin1String(index))) << plan.toStdString();
            EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
        }
    }
    orders.Unload();
}
