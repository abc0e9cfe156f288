// The log book's print commands and the vehicle's change history: printing reads the
// stored trips only; each history list shows its own record's rows.

#include "logbook_fixture.h"

#include "common/changeHistory.h"
#include "common/frmInputBox.h"
#include "lookup/frmZobrazCis.h"
#include "printing/frmTisk.h"

using namespace modKnihaJizd;
using platform::forms::Form;

namespace {

class LogBookPrintTest : public LogBookTest {
protected:
    void SetUp() override
    {
        LogBookTest::SetUp();
        frmTisk::setRenderer(PrintRenderer::LogBook, [this](frmTisk &t) {
            printed << QStringLiteral("%1 %2-%3").arg(t.nDocInter).arg(t.cParam1.toString(), t.cParam2.toString());
            return false;
        });
    }
    void TearDown() override
    {
        frmTisk::setRenderer(PrintRenderer::LogBook, nullptr);
        LogBookTest::TearDown();
    }
    QStringList printed;
};

} // namespace

TEST_F(LogBookPrintTest, ThePrintGuardAndThePeriod)
{
    vehicle(1, QStringLiteral("Octavia"));
    trip(1, 1, QStringLiteral("01.12.2026"), 0, 10);
    vehicle(2, QStringLiteral("Fabia"));
    struct Case {
        const char *what;
        int tab;
        bool changed;
        std::function<void(frmKnihaJizd &)> command;
        std::function<void(frmInputBox &)> period;  // nullptr: no period dialog
        const char *message;
        const char *printed;
        int beeps;
    } cases[] = {
        {"the new tab", 3, false, [](frmKnihaJizd &f) { f.mnuVse_Click(); }, nullptr, "", "", 1},
        {"a header change", 1, true, [](frmKnihaJizd &f) { f.mnuVse_Click(); }, nullptr,
         "Údaje knihy jízd byly změněny. Uložte změny a tisk opakujte.", "", 0},
        {"no stored trip", 2, false, [](frmKnihaJizd &f) { f.mnuObdobi_Click(); }, nullptr,
         "Údaje knihy jízd nebyly uloženy. Uložte změny a tisk opakujte.", "", 0},
        {"all records", 1, false, [](frmKnihaJizd &f) { f.mnuVse_Click(); }, nullptr, "", "1 -", 0},
        {"only a from date", 1, false, [](frmKnihaJizd &f) { f.mnuObdobi_Click(); },
         [](frmInputBox &d) {
             d.txtOd.setText(QStringLiteral("01.11.2026"));
             d.cmdOK_Click();
         },
         "", "1 01.11.2026-", 0},
        {"only a to date", 1, false, [](frmKnihaJizd &f) { f.mnuObdobi_Click(); },
         [](frmInputBox &d) {
             d.txtDo.setText(QStringLiteral("31.12.2026"));
             d.cmdOK_Click();
         },
         "", "1 -31.12.2026", 0},
        {"both dates", 1, false, [](frmKnihaJizd &f) { f.mnuObdobi_Click(); },
         [](frmInputBox &d) {
             d.txtOd.setText(QStringLiteral("01.11.2026"));
             d.txtDo.setText(QStringLiteral("31.12.2026"));
             d.cmdOK_Click();
         },
         "", "1 01.11.2026-31.12.2026", 0},
        {"Konec", 1, false, [](frmKnihaJizd &f) { f.mnuObdobi_Click(); },
         [](frmInputBox &d) {
             d.txtOd.setText(QStringLiteral("01.11.2026"));
             d.cmdKonec_Click();
         },
         "", "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmKnihaJizd> f = open();
        if (c.tab == 3)
            services->msgBoxAnswers << platform::vbOK;  // the new vehicle's hint
        f->tabAuto.setSelectedIndex(c.tab);
        f->bChanged = c.changed;
        services->msgBoxes.clear();
        printed.clear();
        beeps = 0;
        if (*c.message)
            services->msgBoxAnswers << platform::vbOK;
        if (c.period)
            script->once(QStringLiteral("frmInputBox"), [&c](Form &d) { c.period(static_cast<frmInputBox &>(d)); });
        c.command(*f);
        EXPECT_EQ(messages().join(""), QString::fromUtf8(c.message));
        EXPECT_EQ(printed.join(""), QString::fromUtf8(c.printed));
        EXPECT_EQ(beeps, c.beeps);
        f->bChanged = false;
        f->Unload();
    }
}

TEST_F(LogBookPrintTest, PrintCommitsTheOpenEditorFirst)
{
    vehicle(1, QStringLiteral("Octavia"));
    trip(1, 1, QStringLiteral("01.12.2026"), 0, 10);
    QPointer<frmKnihaJizd> f = open();
    f->flg.setRow(1);
    f->flg.setCol(ColPozn);
    f->StartCellEdit(int('x'));
    ASSERT_TRUE(f->txtEdit.Visible());
    script->onPopup(QStringLiteral("mnuTisk"), QString());
    f->cmdTisk_Click();
    EXPECT_EQ(f->flg.TextMatrix(1, ColPozn), QStringLiteral("x"));
    EXPECT_FALSE(f->txtEdit.Visible());
}

TEST_F(LogBookPrintTest, EachHistoryListShowsItsOwnRows)
{
    vehicle(5, QStringLiteral("Octavia"));
    modMain::AppendChangeHistory(*modMain::gDatabase, 5, QStringLiteral("KJ(2B4 0815) ujeto 150 km"));
    modMain::AppendChangeHistory(*modMain::gDatabase, 5, QStringLiteral("Faktura 2026005 - změna"));
    modMain::AppendChangeHistory(*modMain::gDatabase, 5, QString());
    QStringList listed;
    script->on<frmZobrazCis>([&listed](frmZobrazCis &p) {
        listed.clear();
        for (int r = 1; r < p.flg.Rows(); ++r)
            listed << p.flg.TextMatrix(r, 1);
        listed.sort();  // rows of one second have no order
        p.Hide();
    });
    QPointer<frmKnihaJizd> f = open();
    f->imgZmeny_Click();
    EXPECT_EQ(listed, QStringList({"KJ(2B4 0815) ujeto 150 km"}));

    QPointer<frmZobrazCis> invoice = new frmZobrazCis;
    invoice->Zobraz(PickerKind::DocumentHistory, QStringLiteral("5"), 0, 0, true);
    if (invoice && !invoice->isUnloaded())
        invoice->Unload();
    EXPECT_EQ(listed, QStringList({"", "Faktura 2026005 - změna"}));

    // The new tab has no history: only the tone.
    services->msgBoxAnswers << platform::vbOK;
    f->tabAuto.setSelectedIndex(2);
    listed.clear();
    f->imgZmeny_Click();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(listed.isEmpty());
}
