#include "cash_fixture.h"

#include "printing/frmTisk.h"
#include "two_stations.h"

#include <QCoreApplication>


using namespace platform::forms;
using Mode = frmPrijDokladAkt::CashEditMode;

namespace {

class CashSaveTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        script = std::make_unique<ModalScript>();
        script->on<SaveBox>([this](SaveBox &b) {
            ++notices;
            b.cmd.setValue(true);
        });
    }
    void TearDown() override
    {
        script.reset();
        CashTest::TearDown();
    }
    QString row(int inter)
    {
        return value(QStringLiteral("select Smer & '/' & Doklad & '/' & iif(isnull(Datum),'-',format(Datum,'dd.mm.yyyy')) & '/' & "
                                    "Ucel & '/' & Mena & '/' & Kc & '/' & KcDan & '/' & iif(Dph,1,0) & '/' & iif(Storno,1,0) & '/' & "
                                    "InterFa & '/' & Faktura & '/' & ICO & '/' & Nazev & '/' & IcDph from F_PrijDoklad where Inter=") +
                     QString::number(inter));
    }
    QStringList history()
    {
        QStringList h;
        for (auto rs = modMain::gDatabase->OpenRecordset(
                 QStringLiteral("select Inter & ' ' & Login & ' ' & format(Datum,'dd.mm.yyyy') & ' ' & Cas & ' ' & Popis from S_Aktualizace"),
                 platform::db::dbOpenSnapshot);
             !rs->EOF(); rs->MoveNext())
            h << rs->Fields(0).Value().toString();
        return h;
    }
    std::unique_ptr<ModalScript> script;
    int notices = 0;
};

} // namespace

TEST_F(CashSaveTest, NewDocumentIsInsertedThenUpdated)
{
    auto f = editor(Mode::New, "P");
    f->txtDoklad.setText("0015");
    bool cancel = false;
    f->txtDoklad_Validate(cancel);
    EXPECT_EQ(f->txtDoklad.Text(), "15");
    f->txtDatum.setText("05.12.2026");
    f->txtUcel.setText("Tržba 'hotově'");
    f->chkProcDph.setValue(vbChecked);
    f->txtCastka.setText("121");
    f->txtCastka_Validate(cancel);
    f->txtZD.setText("100");
    f->txtZD_Validate(cancel);
    EXPECT_EQ(f->txtDan.Text(), "21,00");
    f->txtIc.setText("123");
    f->txtNazev.setText("Alfa");
    f->cmdSave_Click();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(f->nInter, 10);
    EXPECT_EQ(f->Funkce(), Mode::Update);
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(row(10), "P/15/05.12.2026/Tržba 'hotově'/Kč/121/21/1/0/0//123/Alfa/");
    EXPECT_EQ(counters(), "11 40 70");
    // Saved again unchanged: the same row, no history line; then changed: one more.
    f->cmdSave_Click();
    f->txtCastka.setText("100,00");
    f->txtZD.setText("100,00");
    f->txtDan.setText("0,00");
    f->txtDatum.setText("");
    f->cmdSave_Click();
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(row(10), "P/15/-/Tržba 'hotově'/Kč/100/0/1/0/0//123/Alfa/");
    EXPECT_EQ(value("select count(*) from F_PrijDoklad"), "1");
    EXPECT_EQ(counters(), "11 40 70");
    EXPECT_EQ(history(), QStringList({"10 jana 16.12.2026 10:00:00 PD(15) částka 121,00 Kč",
                                      "10 jana 16.12.2026 10:00:00 PD(15) částka 100,00 Kč"}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CashSaveTest, StoredFieldsTheEditorNeverChangesStay)
{
    stored(5, "Smer, Doklad, Kc, KcDan, Dph, Storno, InterFa, Faktura, Registrace", "'V', 3, 50, 0, False, True, 77, 'F77', 'R'");
    auto f = editor(Mode::Update, "V", 5);
    f->txtUcel.setText("Oprava");
    f->cmdOK_Click();
    EXPECT_TRUE(f.isNull() || f->isUnloaded());
    EXPECT_EQ(row(5), "V/3/-/Oprava//50/0/0/1/77/F77///");
    EXPECT_EQ(value("select Registrace from F_PrijDoklad where Inter=5"), "R");
    EXPECT_EQ(history(), QStringList{"5 jana 16.12.2026 10:00:00 VD(3) částka 50,00 "});
}

TEST_F(CashSaveTest, FirmWithoutVatKeepsTheStoredVat)
{
    modMain::gVatPayer = false;
    stored(5, "Smer, Kc, KcDan, Dph", "'P', 121, 21, True");
    auto f = editor(Mode::Update, "P", 5);
    EXPECT_EQ(f->txtDan.Text(), "0,00");
    f->txtUcel.setText("x");
    f->cmdSave_Click();
    EXPECT_EQ(value("select Kc & '/' & KcDan & '/' & iif(Dph,1,0) from F_PrijDoklad where Inter=5"), "121/21/1");
    // A new document of such a firm carries no VAT.
    auto g = editor(Mode::New, "P");
    g->txtCastka.setText("10");
    g->cmdSave_Click();
    EXPECT_EQ(value("select Kc & '/' & KcDan & '/' & iif(Dph,1,0) from F_PrijDoklad where Inter=10"), "10/0/0");
}

TEST_F(CashSaveTest, RefusedAndFailedSavesWriteNothing)
{
    // The sum check comes first.
    auto f = editor(Mode::New, "P");
    f->txtCastka.setText("100,00");
    f->txtZD.setText("80,00");
    f->txtDan.setText("10,00");
    services().msgBoxAnswers << platform::vbOK;
    f->cmdOK_Click();
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_EQ(messages(), QStringList{"Nesouhlasí součet částek."});
    EXPECT_EQ(services().msgBoxes[0].title, "Navádění příjmového dokladu");

    // A failure of any statement of the save leaves the data and the window as they were.
    stored(5, "Smer, Kc", "'P', 1");
    struct Case {
        const char *name;
        const char *trigger;
        int inter;
    };
    const Case cases[] = {
        {"the counter", "CREATE TRIGGER t BEFORE UPDATE ON S_Param BEGIN SELECT RAISE(ABORT, 'disk full'); END", 0},
        {"the insert", "CREATE TRIGGER t BEFORE INSERT ON F_PrijDoklad BEGIN SELECT RAISE(ABORT, 'disk full'); END", 0},
        {"the update", "CREATE TRIGGER t BEFORE UPDATE ON F_PrijDoklad BEGIN SELECT RAISE(ABORT, 'disk full'); END", 5},
        {"the history of a new one", "CREATE TRIGGER t BEFORE INSERT ON S_Aktualizace BEGIN SELECT RAISE(ABORT, 'disk full'); END", 0},
        {"the history of a stored one", "CREATE TRIGGER t BEFORE INSERT ON S_Aktualizace BEGIN SELECT RAISE(ABORT, 'disk full'); END", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        raw(c.trigger);
        services().msgBoxes.clear();
        auto g = editor(c.inter ? Mode::Update : Mode::New, "P", c.inter);
        g->txtCastka.setText("7");
        g->txtZD.setText("7");
        services().msgBoxAnswers << platform::vbOK;
        g->cmdOK_Click();
        EXPECT_FALSE(g->isUnloaded());
        EXPECT_TRUE(g->bChanged);
        EXPECT_EQ(g->nInter, c.inter);
        EXPECT_EQ(g->Funkce(), c.inter ? Mode::Update : Mode::New);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith("Při ukládání údajů došlo k chybě.\r\n")) << messages()[0].toStdString();
        EXPECT_TRUE(messages()[0].contains("disk full"));
        EXPECT_EQ(counters(), "10 40 70");
        EXPECT_EQ(value("select count(*) from F_PrijDoklad"), "1");
        EXPECT_EQ(value("select Kc from F_PrijDoklad where Inter=5"), "1");
        EXPECT_EQ(value("select count(*) from S_Aktualizace"), "0");
        EXPECT_EQ(modMain::gWorkspace->transactionLevel(), 0);
        raw("DROP TRIGGER t");
    }
    EXPECT_EQ(notices, 0);
}

TEST_F(CashSaveTest, DocumentDeletedElsewhereIsNotReportedSaved)
{
    stored(5, "Smer, Kc", "'P', 1");
    auto f = editor(Mode::Update, "P", 5);
    exec("delete from F_PrijDoklad");
    f->txtCastka.setText("2");
    services().msgBoxAnswers << platform::vbOK << platform::vbOK;
    f->cmdSave_Click();
    EXPECT_EQ(notices, 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Při ukládání údajů došlo k chybě.")) << messages()[0].toStdString();
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(value("select count(*) from S_Aktualizace"), "0");
    // A document opened for update that was never there: the same.
    services().msgBoxes.clear();
    auto g = editor(Mode::Update, "V", 99);
    EXPECT_EQ(g->Caption(), "Aktualizace výdajového dokladu");
    g->cmdSave_Click();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(value("select count(*) from F_PrijDoklad"), "0");
}

TEST_F(CashSaveTest, BusyDataFileAsksToRetry)
{
    auto other = platform::db::Workspace::create();
    auto otherDb = other->OpenDatabase(file);
    other->BeginTransImmediate();
    auto f = editor(Mode::New, "V");
    f->txtCastka.setText("5");
    f->txtZD.setText("5");
    services().msgBoxAnswers << platform::vbCancel;
    f->cmdSave_Click();
    other->Rollback();
    ASSERT_EQ(services().msgBoxes.size(), 1u);
    EXPECT_EQ(services().msgBoxes[0].style & 0xF, platform::vbRetryCancel);
    EXPECT_EQ(value("select count(*) from F_PrijDoklad"), "0");
    EXPECT_EQ(counters(), "10 40 70");
    f->cmdSave_Click();
    EXPECT_EQ(notices, 1);
    otherDb->Close();
    other->Close();
}

// ---- numbering ----

TEST_F(CashSaveTest, NumberingFromTheCounter)
{
    modMain::gAutoNumberCashPayments = true;
    auto f = editor(Mode::New, "V");
    ASSERT_TRUE(f->cmdVystavit.Visible());
    // Never saved.
    services().msgBoxAnswers << platform::vbOK;
    f->cmdVystavit_Click();
    // Saved by OK without a number; reopened it offers the button.
    f->txtCastka.setText("50");
    f->txtZD.setText("50");
    f->txtMenaFa.setText("EUR");
    f->cmdOK_Click();
    EXPECT_EQ(row(10), "V/0/-//EUR/50/0/1/0/0////");
    auto g = editor(Mode::Update, "V", 10);
    ASSERT_TRUE(g->cmdVystavit.Visible());
    EXPECT_EQ(g->txtDoklad.Text(), "");
    // A changed document whose save fails is not numbered.
    g->txtZD.setText("1");
    services().msgBoxAnswers << platform::vbYes << platform::vbOK << platform::vbOK;
    g->cmdVystavit_Click();
    // Unchanged: asked, No ends.
    g->txtZD.setText("50");
    g->txtDan.setText("0");
    g->bChanged = false;
    services().msgBoxAnswers << platform::vbNo;
    g->cmdVystavit_Click();
    EXPECT_EQ(counters(), "11 40 70");
    // Another expense took the counter's next number: refused, the counter moves on.
    stored(3, "Smer, Doklad", "'V', 70");
    stored(4, "Smer, Doklad", "'P', 71");  // a receipt's number does not count
    services().msgBoxAnswers << platform::vbYes << platform::vbOK;
    g->cmdVystavit_Click();
    EXPECT_EQ(g->txtDoklad.Text(), "");
    EXPECT_EQ(counters(), "11 40 71");
    services().msgBoxAnswers << platform::vbYes;
    g->cmdVystavit_Click();
    EXPECT_EQ(g->txtDoklad.Text(), "71");
    EXPECT_FALSE(g->cmdVystavit.Visible());
    EXPECT_TRUE(g->bChanged) << "the number's change asks at closing";
    EXPECT_EQ(value("select Doklad from F_PrijDoklad where Inter=10"), "71");
    EXPECT_EQ(counters(), "11 40 72");
    services().msgBoxAnswers << platform::vbOK;
    g->cmdVystavit_Click();
    EXPECT_EQ(messages(), QStringList({"Údaje dokladu nebyly dosud uloženy. Uložte změny a očíslování opakujte.",
                                       "Údaje byly změněny. Uložit změny a očíslovat doklad?", "Nesouhlasí součet částek.",
                                       "Uložení změn neproběhlo. Nelze pokračovat.", "Očíslovat doklad?", "Očíslovat doklad?",
                                       "Doklad s číslem 70 již existuje. Změňte číselnou řadu v parametrech systému.",
                                       "Očíslovat doklad?", "Doklad již byl očíslován."}));
    // Deleted meanwhile: told as never saved, nothing drawn.
    auto h = editor(Mode::Update, "V", 10);
    h->txtDoklad.setText("");
    h->bChanged = false;
    exec("delete from F_PrijDoklad where Inter=10");
    services().msgBoxes.clear();
    services().msgBoxAnswers << platform::vbYes << platform::vbOK;
    h->cmdVystavit_Click();
    EXPECT_EQ(messages().back(), "Údaje dokladu nebyly dosud uloženy. Uložte změny a očíslování opakujte.");
    EXPECT_EQ(counters(), "11 40 72");
}

TEST_F(CashSaveTest, NumberingThatFailsTakesNoNumber)
{
    modMain::gAutoNumberCashReceipts = true;
    stored(5, "Smer, Doklad", "'P', 0");
    raw("CREATE TRIGGER t BEFORE UPDATE OF Doklad ON F_PrijDoklad BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto f = editor(Mode::Update, "P", 5);
    services().msgBoxAnswers << platform::vbYes << platform::vbOK;
    f->cmdVystavit_Click();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].startsWith("Při očíslování dokladu došlo k chybě!\r\n"));
    EXPECT_EQ(f->txtDoklad.Text(), "");
    EXPECT_EQ(counters(), "10 40 70");
}

TEST_F(CashSaveTest, TwoStationsNumberingAtOnceGetTwoNumbers)
{
    stored(1, "Smer, Doklad", "'P', 0");
    stored(2, "Smer, Doklad", "'P', 0");
    station->leave();
    // Each station numbers its document; the number, 0 for anything else.
    const auto [theirs, mine] = testsupport::RunOnTwoStations(file, 2, 1, [](int inter) {
        cashDocument::NumberResult r;
        do
            r = cashDocument::numberDocument(inter, QStringLiteral("P"));
        while (r.status == cashDocument::NumberResult::Locked);
        return r.status == cashDocument::NumberResult::Written ? r.number : 0;
    });
    station->enter();
    EXPECT_EQ(std::min(mine, theirs), 40);
    EXPECT_EQ(std::max(mine, theirs), 41);
    EXPECT_EQ(value("select Doklad from F_PrijDoklad where Inter=1"), QString::number(mine));
    EXPECT_EQ(value("select Doklad from F_PrijDoklad where Inter=2"), QString::number(theirs));
    EXPECT_EQ(counters(), "10 42 70");
}

// ---- printing ----

TEST_F(CashSaveTest, PrintingPrintsTheStoredDocumentOnly)
{
    std::vector<std::pair<int, int>> jobs;  // kind, inter
    frmTisk::setRenderer(PrintRenderer::CashDocument, [&](frmTisk &t) {
        jobs.emplace_back(t.nDocumentKind, t.nDocInter);
        return false;  // nothing to show: the print window closes again
    });
    auto f = editor(Mode::New, "P");
    // A new document: printing is refused until it is saved.
    script->onPopup(QStringLiteral("popPD_tisk"), QStringLiteral("PopPD_tisk1x"));
    services().msgBoxAnswers << platform::vbOK;
    f->cmdTisk_Click();
    EXPECT_EQ(messages(), QStringList{"Údaje dokladu nebyly dosud uloženy. Uložte změny a tisk opakujte."});
    // Changed: No prints nothing and shows no menu.
    f->txtCastka.setText("10");
    services().msgBoxes.clear();
    services().msgBoxAnswers << platform::vbNo;
    f->cmdTisk_Click();
    EXPECT_EQ(script->popups().size(), 1);
    // A save that fails prints nothing.
    f->txtZD.setText("3");
    services().msgBoxAnswers << platform::vbYes << platform::vbOK;
    f->cmdTisk_Click();
    EXPECT_EQ(script->popups().size(), 1);
    EXPECT_TRUE(jobs.empty());
    // Yes saves and prints; both items print the stored row.
    f->txtZD.setText("10");
    services().msgBoxAnswers << platform::vbYes;
    f->cmdTisk_Click();
    script->onPopup(QStringLiteral("popPD_tisk"), QStringLiteral("PopPD_tisk2x"));
    f->cmdTisk_Click();
    EXPECT_EQ(messages(), QStringList({"Údaje dokladu byly změněny. Uložit změny a pokračovat v tisku?",
                                       "Údaje dokladu byly změněny. Uložit změny a pokračovat v tisku?", "Nesouhlasí součet částek.",
                                       "Údaje dokladu byly změněny. Uložit změny a pokračovat v tisku?"}));
    EXPECT_EQ(jobs, (std::vector<std::pair<int, int>>{{5, 10}, {16, 10}}));
    frmTisk::setRenderer(PrintRenderer::CashDocument, nullptr);
    if (frmTisk *t = frmTisk::existing())
        t->Unload();
    platform::forms::DoEvents();
}
