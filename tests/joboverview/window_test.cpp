#include "joboverview_fixture.h"

#include <QFileInfo>

using namespace platform::forms;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

bool waitWindowOpen()
{
    for (Form *f : Form::loadedForms())
        if (dynamic_cast<Hlaska *>(f))
            return true;
    return false;
}

class JobOverviewWindowTest : public JobOverviewTest {
protected:
    QPointer<frmCPrehled> window()
    {
        w = new frmCPrehled;
        w->setMdiChild(false);
        return w;
    }
    // Run on a new window, then its first build.
    void opened(quint8 period, quint8 type = 0)
    {
        window()->Run(period, 0, type);
        ASSERT_TRUE(w->tmr.Enabled()) << "the activation arms the build";
        w->tmr_Timer();
    }
    long shownRows()
    {
        w->oRows->MoveLast();
        return w->oRows->RecordCount();
    }
    QPointer<frmCPrehled> w;
};

} // namespace

TEST(JobOverviewPeriods, Conditions)
{
    const struct {
        int period;
        QDate today;
        const char *condition;
    } cases[] = {
        {1, QDate(2026, 5, 15), ""},
        {2, QDate(2026, 5, 15), " and year(termin)=2026"},
        {3, QDate(2026, 6, 30), " and year(termin)=2026 and month(termin)<7"},
        {3, QDate(2026, 7, 1), " and year(termin)=2026 and month(termin)>6"},
        {4, QDate(2026, 1, 15), " and year(termin)=2026 and month(termin)>0 and month(termin) <= 3"},
        {4, QDate(2026, 5, 15), " and year(termin)=2026 and month(termin)>3 and month(termin) <= 6"},
        {4, QDate(2026, 12, 31), " and year(termin)=2026 and month(termin)>9 and month(termin) <= 12"},
        {5, QDate(2026, 3, 31), " and year(termin)=2026 and month(termin)=2"},
        {5, QDate(2026, 1, 15), " and year(termin)=2025 and month(termin)=12"},
        {6, QDate(2026, 5, 15), " and year(termin)=2026 and month(termin)=5"},
        {9, QDate(2026, 5, 15), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(str(joboverview::PeriodCondition(c.period, c.today)), c.condition) << c.period << " " << str(c.today.toString());
    EXPECT_EQ(str(joboverview::DateRangeCondition(QStringLiteral("20260201"), QStringLiteral("20260228"))),
              " and format(termin, \"yyyymmdd\")>='20260201' and format(termin, \"yyyymmdd\")<='20260228'");
}

TEST_F(JobOverviewTest, ConditionsSelectOnTheEngine)
{
    job(1, "1210", "210", "1", "'Kč'", "#3/31/2026#");
    job(2, "1210", "210", "1", "'Kč'", "#4/1/2026 23:30#");
    job(3, "1210", "210", "1", "'Kč'", "#6/30/2026#");
    job(4, "1210", "210", "1", "'Kč'", "#7/1/2026#");
    job(5, "1210", "210", "1", "'Kč'", "null");
    auto listed = [&](const QString &condition) { return cells(build(condition).rows, {"ZakInter"}); };
    EXPECT_EQ(listed(joboverview::PeriodCondition(4, QDate(2026, 5, 15))), "2|3");
    EXPECT_EQ(listed(joboverview::PeriodCondition(3, QDate(2026, 7, 1))), "4");
    EXPECT_EQ(listed(joboverview::DateRangeCondition(QStringLiteral("20260401"), QString())), "2|3|4");
    EXPECT_EQ(listed(joboverview::DateRangeCondition(QString(), QStringLiteral("20260401"))), "1|2");
    EXPECT_EQ(listed(QString()), "1|2|3|4|5");
}

TEST_F(JobOverviewWindowTest, EnteredPeriodAsksUntilGivenOrCancelled)
{
    auto leave = [](Form &f) { static_cast<frmInputBox &>(f).cmdKonec.setValue(true); };
    script->once("frmInputBox", leave);
    script->once("frmInputBox", [](Form &f) {
        auto &box = static_cast<frmInputBox &>(f);
        box.txtOd.setText(QStringLiteral("01.02.2026"));
        box.cmdOK.setValue(true);
    });
    services->msgBoxAnswers << platform::vbOK;
    window()->Run(7, 0, 0);
    EXPECT_EQ(str(w->cPeriodCondition), " and format(termin, \"yyyymmdd\")>='20260201'");
    ASSERT_EQ(services->msgBoxes.size(), 1u);
    EXPECT_EQ(str(services->msgBoxes[0].text), "Období nebylo zadáno. Opakujte zadání.");
    EXPECT_EQ(services->msgBoxes[0].style, platform::vbInformation | platform::vbOKCancel);
    EXPECT_EQ(str(services->msgBoxes[0].title), "Skelomar");
    EXPECT_EQ(str(w->Caption()), "Celkový přehled - záznamy za období");
    EXPECT_TRUE(w->isLoaded());

    // Cancel: the condition in force stays, only the period is kept.
    script->once("frmInputBox", leave);
    services->msgBoxAnswers << platform::vbCancel;
    w->tmr_Timer();
    w->Run(7, 0, 1);
    EXPECT_EQ(str(w->cPeriodCondition), " and format(termin, \"yyyymmdd\")>='20260201'");
    EXPECT_EQ(w->Funkce(), 7);
    EXPECT_FALSE(w->tmr.Enabled());
}

TEST_F(JobOverviewTest, DocumentJobFoundThroughItsLinks)
{
    job(1);  // 15.06.2026, with an issued invoice, an order and its received invoice
    link(100, 0, 0, 1);
    link(0, 0, 11, 1);
    link(0, 200, 11, 0);
    job(2, "1", "0", "1", "'Kč'", "#2/10/2024#");  // no links
    job(3, "1", "0", "1", "'Kč'", "null");         // no links, no date
    job(4, "1", "0", "1", "'Kč'", "null");         // no date, reached through a link
    link(400, 0, 0, 4);
    link(500, 0, 0, 999);                          // a job gone
    link(0, 600, 61, 0);                           // an order without a job
    const struct {
        qint32 inter;
        qint32 job;
        const char *found;  // the month's first day, or the message
    } cases[] = {
        {100, 1, "2026-06-01"}, {11, 1, "2026-06-01"}, {200, 1, "2026-06-01"}, {1, 1, "2026-06-01"}, {2, 2, "2024-02-01"},
        {3, 3, "Zakázka neobsahuje termín dodání"},  {400, 4, "Zakázka neobsahuje termín dodání"},
        {500, 0, "Zakázka nebyla nalezena v celkovém přehledu"}, {600, 0, "Zakázka nebyla nalezena v celkovém přehledu"},
        {777, 0, "Doklad nebyl nalezen v celkovém přehledu"},
    };
    for (const auto &c : cases) {
        const joboverview::DocumentJob d = joboverview::FindDocumentJob(*modMain::gDatabase, c.inter);
        EXPECT_EQ(str(d.message.isEmpty() ? d.termin.addDays(1 - d.termin.day()).toString(Qt::ISODate) : d.message), c.found)
            << c.inter;
        if (d.message.isEmpty() || c.job == 3 || c.job == 4) {
            EXPECT_EQ(d.jobInter, c.job) << c.inter;
        }
    }
}

TEST_F(JobOverviewWindowTest, DocumentPeriodShowsTheJobsMonthOrTellsWhy)
{
    job(1, "1210", "210", "1", "'Kč'", "#2/10/2024#");
    link(100, 0, 0, 1);
    window()->Run(8, 100, 0);
    EXPECT_EQ(w->nFindJobInter, 1);
    EXPECT_EQ(str(w->cPeriodCondition),
              " and format(termin, \"yyyymmdd\")>='20240201' and format(termin, \"yyyymmdd\")<='20240229'");
    EXPECT_EQ(str(w->Caption()), "Celkový přehled");

    services->msgBoxAnswers << platform::vbOK;
    QPointer<frmCPrehled> other = new frmCPrehled;
    other->setMdiChild(false);
    other->Run(8, 777, 0);
    ASSERT_EQ(services->msgBoxes.size(), 1u);
    EXPECT_EQ(str(services->msgBoxes[0].text), "Doklad nebyl nalezen v celkovém přehledu");
    EXPECT_EQ(services->msgBoxes[0].style, platform::vbInformation | platform::vbOKCancel);
    EXPECT_EQ(str(services->msgBoxes[0].title), "Celkový přehled");
    EXPECT_FALSE(other->isLoaded());
    delete other;
}

TEST_F(JobOverviewWindowTest, Captions)
{
    window();
    const char *expected[2][9] = {
        {"", "Celkový přehled - všechny záznamy", "Celkový přehled - roční záznamy", "Celkový přehled - pololetní záznamy",
         "Celkový přehled - čtvrtletní záznamy", "Celkový přehled - minulý měsíc", "Celkový přehled - aktuální měsíc",
         "Celkový přehled - záznamy za období", "Celkový přehled"},
        {"", "Kontrolní přehled - všechny záznamy", "Kontrolní přehled - roční záznamy", "Kontrolní přehled - pololetní záznamy",
         "Kontrolní přehled - čtvrtletní záznamy", "Kontrolní přehled - minulý měsíc", "Kontrolní přehled - aktuální měsíc",
         "Kontrolní přehled - záznamy za období", "Kontrolní přehled"}};
    for (quint8 type = 0; type < 2; ++type)
        for (quint8 period = 1; period <= 8; ++period) {
            w->nTyp = type;
            w->setFunkce(period);
            w->SetTitle();
            EXPECT_EQ(str(w->Caption()), expected[type][period]);
        }
    w->setFunkce(9);
    w->SetTitle();
    EXPECT_EQ(str(w->Caption()), "Kontrolní přehled");
}

TEST_F(JobOverviewWindowTest, RunOnABuiltWindowRebuildsInPlace)
{
    job(1);
    opened(2);
    ASSERT_TRUE(w->IsLoaded());
    EXPECT_EQ(str(w->Caption()), "Celkový přehled - roční záznamy");
    EXPECT_FALSE(w->tmr.Enabled());

    w->Run(2, 0, 0);  // the same period and type: still a build, the caption stays
    EXPECT_TRUE(w->tmr.Enabled());
    EXPECT_EQ(str(w->Caption()), "Celkový přehled - roční záznamy");
    w->tmr_Timer();

    w->Run(2, 0, 1);
    EXPECT_TRUE(w->tmr.Enabled());
    EXPECT_EQ(w->nTyp, 1);
    EXPECT_EQ(str(w->Caption()), "Kontrolní přehled - roční záznamy");

    link(100, 0, 0, 1);
    w->Run(8, 100, 0);
    EXPECT_EQ(w->nFindJobInter, 1);
    EXPECT_EQ(str(w->Caption()), "Celkový přehled");
    w->tmr_Timer();
    EXPECT_EQ(shownRows(), 1);
}

TEST_F(JobOverviewWindowTest, EachBuildMakesTheFileAnewAndTheCloseRemovesIt)
{
    job(1);
    opened(1);
    const QString file = frmCPrehled::OverviewFilePath();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(file.startsWith(qEnvironmentVariable("TMPDIR")));
    EXPECT_EQ(shownRows(), 1);
    EXPECT_FALSE(waitWindowOpen());
    EXPECT_TRUE(services->msgBoxes.empty());

    job(2);
    w->cmdRef_Click();
    EXPECT_TRUE(w->tmr.Enabled());
    w->tmr_Timer();
    EXPECT_EQ(shownRows(), 2);
    EXPECT_TRUE(QFileInfo::exists(file));

    w->cmdEnd_Click();
    DoEvents();
    EXPECT_FALSE(QFileInfo::exists(file));
}

// Without a job nothing of the links is wanted: a link read that the engine refuses is not told.
TEST_F(JobOverviewWindowTest, NoJobsReadNoLinks)
{
    exec(QStringLiteral("DROP TABLE S_Vazby"));
    opened(1);
    EXPECT_TRUE(services->msgBoxes.empty());
    EXPECT_TRUE(w->IsLoaded());
    EXPECT_EQ(w->flgGrid.Rows(), w->flgGrid.FixedRows());
}

TEST_F(JobOverviewWindowTest, FailedBuildsTellTheEnginesTextAndStayUnbuilt)
{
    job(1);
    exec(QStringLiteral("DROP TABLE S_Vazby"));
    services->msgBoxAnswers << platform::vbOK;
    opened(1);
    ASSERT_EQ(services->msgBoxes.size(), 1u);
    EXPECT_TRUE(services->msgBoxes[0].text.startsWith(QStringLiteral("Při načítání dat došlo k chybě\r\n")));
    EXPECT_GT(services->msgBoxes[0].text.size(), QStringLiteral("Při načítání dat došlo k chybě\r\n").size());
    EXPECT_EQ(services->msgBoxes[0].style, platform::vbCritical);
    EXPECT_EQ(str(services->msgBoxes[0].title), "Celkový přehled - všechny záznamy");
    EXPECT_FALSE(w->IsLoaded());
    EXPECT_FALSE(waitWindowOpen());

    // A file that cannot be made: the other message.
    w->Unload();
    DoEvents();
    QDir().mkpath(frmCPrehled::OverviewFilePath() + QStringLiteral("/x"));
    services->msgBoxAnswers << platform::vbOK;
    opened(1);
    ASSERT_EQ(services->msgBoxes.size(), 2u);
    EXPECT_TRUE(services->msgBoxes[1].text.startsWith(QStringLiteral("Při vytváření lokální databáze došlo k chybě\n")));
    EXPECT_FALSE(w->IsLoaded());
    EXPECT_FALSE(waitWindowOpen());
}
