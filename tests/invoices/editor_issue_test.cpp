#include "invoice_fixture.h"

#include "common/waitwindows.h"
#include "rules/invoiceIssue.h"
#include "platform/forms/modaldriver.h"
#include "platform/forms/forms.h"

#include "two_stations.h"

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::forms;
using invoiceIssue::Result;

namespace {

class EditorIssueTest : public invoicetest::InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        modMain::gSeriesNumbering[0] = true;
        const char *const rows[] = {
            "('Základní', 7, ' FV ', 'Z', 14, 1, 'Vlastní', 'A')",
            "('Sklad', 3, 'SK', 'Z', 14, 2, 'Společná', 'A')",
            "('Servis', 5, 'SE', 'Z', 14, 3, 'Společná', 'A')",
            "('Zakázaná', 1, 'Z', 'Z', 14, 4, 'Vlastní', 'A')",
            "('Stará', 1, 'S', 'Z', 14, 5, 'Vlastní', 'N')",
            "('Bez skupiny', 1, 'B', 'Z', 14, 6, 'Žádná', 'A')",
        };
        for (const char *r : rows)
            exec(QStringLiteral("insert into S_FaRady (NazevRady, Cislo, Prefix, TypFa, Splatnost, Tridit, Skupina, Zakaz) values ") +
                 QString::fromUtf8(r));
        exec(QStringLiteral("insert into S_SkupinyRad (Typ, Skupina, JednotnyPrefix, JednotneCislo) values ('V', 'Vlastní', 'X', 0)"));
        exec(QStringLiteral("insert into S_SkupinyRad (Typ, Skupina, JednotnyPrefix, JednotneCislo) values ('V', 'Společná', ' G ', 100)"));
        exec(QStringLiteral("insert into S_Prist (Login, KodFunkce) values ('admin', 'VF.Zakázaná')"));
        exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', 1, '21', '', '2024')"));
        year = platform::appClock().now().date().year();
    }
    void TearDown() override
    {
        modMain::gSeriesNumbering[0] = false;
        InvoiceTest::TearDown();
    }
    void stored(int inter, const QString &series, const QString &number = QString())
    {
        head(inter, QStringLiteral("Smer, DruhFa, FaRada, Faktura"),
             QStringLiteral("'V', 'F', '%1', '%2'").arg(series, number));
        exec(QStringLiteral("update F_VyfA set Rok=%1 where Inter=%2").arg(year).arg(inter));
    }
    QString counters()
    {
        return value(QStringLiteral("select Cislo from S_FaRady where NazevRady='Základní'")) + QLatin1Char(' ') +
               value(QStringLiteral("select Cislo from S_FaRady where NazevRady='Sklad'")) + QLatin1Char(' ') +
               value(QStringLiteral("select JednotneCislo from S_SkupinyRad where Skupina='Společná'"));
    }
    int year = 0;
};

} // namespace

TEST_F(EditorIssueTest, NumberCounterAndHistoryLineOfTheSeriesOrItsGroup)
{
    stored(1, QStringLiteral("Základní"));
    stored(2, QStringLiteral("Sklad"));
    stored(3, QStringLiteral("Servis"));
    Result r = invoiceIssue::issue(QStringLiteral("V"), QStringLiteral("Základní"), 1, year);
    ASSERT_EQ(r.status, Result::Issued) << r.error.toStdString();
    EXPECT_EQ(r.number, QStringLiteral("FV7"));
    EXPECT_EQ(value(QStringLiteral("select Faktura from F_VyfA where Inter=1")), QStringLiteral("FV7"));
    EXPECT_EQ(value(QStringLiteral("select Popis from S_Aktualizace where Inter=1")), QStringLiteral("VYF(FV7) vystavení dokladu"));
    EXPECT_EQ(counters(), QStringLiteral("8 3 100"));
    // Two series of a group with a common counter: consecutive numbers of the group.
    EXPECT_EQ(invoiceIssue::issue(QStringLiteral("V"), QStringLiteral("Sklad"), 2, year).number, QStringLiteral("G100"));
    EXPECT_EQ(invoiceIssue::issue(QStringLiteral("V"), QStringLiteral("Servis"), 3, year).number, QStringLiteral("G101"));
    EXPECT_EQ(counters(), QStringLiteral("8 3 102"));
}

TEST_F(EditorIssueTest, RefusedOrFailedIssuesTakeNoNumber)
{
    stored(1, QStringLiteral("Základní"));
    stored(9, QStringLiteral("Základní"), QStringLiteral("FV7"));
    struct Case {
        const char *series;
        Result::Status status;
    } cases[] = {
        {"Základní", Result::Taken},         // FV7 exists this year
        {"", Result::SeriesMissing},         // an empty combo
        {"Stará", Result::SeriesMissing},    // not active
        {"Zakázaná", Result::Denied},        // denied to the login
        {"Bez skupiny", Result::Failed},     // its group has no row
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.series);
        const Result r = invoiceIssue::issue(QStringLiteral("V"), QString::fromUtf8(c.series), 1, year);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(value(QStringLiteral("select Faktura from F_VyfA where Inter=1")), QString());
        EXPECT_EQ(value(QStringLiteral("select count(*) from S_Aktualizace")), QStringLiteral("0"));
        EXPECT_EQ(counters(), QStringLiteral("7 3 100"));
        EXPECT_EQ(modMain::gWorkspace->transactionLevel(), 0);
    }
    // The number of last year does not count.
    exec(QStringLiteral("update F_VyfA set Rok=%1 where Inter=9").arg(year - 1));
    EXPECT_EQ(invoiceIssue::issue(QStringLiteral("V"), QStringLiteral("Základní"), 1, year).status, Result::Issued);
}

TEST_F(EditorIssueTest, TwoStationsIssuingAtOnceGetTwoNumbers)
{
    stored(1, QStringLiteral("Základní"));
    stored(2, QStringLiteral("Základní"));
    modMain::gDatabase->Close();
    modMain::gDatabase.reset();
    modMain::gWorkspace.reset();
    db_->Close();
    ws_->Close();
    const auto [theirs, mine] = testsupport::RunOnTwoStations(path_, 2, 1, [](int inter) {
        invoiceIssue::Result r;
        do
            r = invoiceIssue::issue(QStringLiteral("V"), QStringLiteral("Základní"), inter, platform::appClock().now().date().year());
        while (r.status == invoiceIssue::Result::Locked);
        return r.status == invoiceIssue::Result::Issued ? r.number.mid(2).toInt() : 0;
    });
    EXPECT_EQ(std::min(mine, theirs), 7);
    EXPECT_EQ(std::max(mine, theirs), 8);
    ws_ = platform::db::Workspace::create();
    db_ = ws_->OpenDatabase(path_);
    modMain::gWorkspace = ws_;
    modMain::gDatabase = db_;
    EXPECT_EQ(counters(), QStringLiteral("9 3 100"));
}

TEST_F(EditorIssueTest, TheButtonAsksAndTheFirstSaveNumbersADocumentOnly)
{
    ModalScript script;
    script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
    // Pressed on an invoice never stored and unchanged: asked, then told.
    auto f = editor(Mode::New, QStringLiteral("V"));
    f->nInter = 40;
    f->cmbFaRada.setListIndex(0);  // "Základní", the first by order
    EXPECT_TRUE(f->bChanged) << "a chosen series is a change";
    f->bChanged = false;
    services().msgBoxAnswers.enqueue(platform::vbYes);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->cmdVystavit_Click();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Vystavit fakturu?"),
                                       QStringLiteral("Údaje faktury nebyly dosud uloženy. Uložte změny a vystavení opakujte.")}));
    // Changed: saved first on Yes, then numbered; the button then only tells.
    f->bChanged = true;
    services().msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdVystavit_Click();
    EXPECT_EQ(f->txtFa.Text(), QStringLiteral("FV7"));
    EXPECT_EQ(value(QStringLiteral("select Faktura from F_VyfA where Inter=40")), QStringLiteral("FV7"));
    EXPECT_TRUE(f->cmbFaRada.Locked());
    EXPECT_FALSE(f->cmdVystavit.Visible());
    services().msgBoxes.clear();
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->cmdVystavit_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Faktura již byla vystavena.")});
    EXPECT_EQ(counters(), QStringLiteral("8 3 100"));

    // Numbered at the first save: no question; a template saved from it takes no number.
    exec(QStringLiteral("update S_Param set FaOcislujeSave=True"));
    QPointer<frmFakturyAktVyf> g = new frmFakturyAktVyf;
    windows_.push_back(g);
    g->setFunkce(Mode::New);
    g->setSmer(QStringLiteral("V"));
    g->setRada(QStringLiteral("Základní"));
    g->Load();
    g->nInter = 41;
    ASSERT_EQ(g->txtFa.Tag(), QStringLiteral("Save"));
    services().msgBoxes.clear();
    g->bChanged = true;
    g->SaveInvoice(QStringLiteral("Vzor"));
    EXPECT_EQ(g->txtFa.Text(), QString());
    EXPECT_EQ(counters(), QStringLiteral("8 3 100"));
    g->SaveInvoice();
    ASSERT_TRUE(g->bSaved);
    EXPECT_EQ(g->txtFa.Text(), QStringLiteral("FV8"));
    EXPECT_EQ(g->txtFa.Tag(), QString());
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(value(QStringLiteral("select Faktura from F_VyfA where Inter=41")), QStringLiteral("FV8"));
    g->bChanged = true;
    g->SaveInvoice();
    EXPECT_EQ(counters(), QStringLiteral("9 3 100"));
}
