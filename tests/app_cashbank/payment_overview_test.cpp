// The payment orders overview on the money overview frame: its list, the rights, the
// lock of an order held elsewhere, delete and copy, and the due-date questions of print.
#include "cash_fixture.h"

#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "cashbank/frmPrikazyPre.h"
#include "printing/documents/documentframe.h"
#include "printing/frmTisk.h"
#include "preview_pdf.h"

#include "platform/forms/flexgrid.h"

#include <QDir>

using namespace platform::forms;

namespace {

class PaymentOverviewTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        modMain::gArchiveMode = false;
        // Inter, due date, note, and a line naming invoice 101.
        const char *heads[] = {"5, #12/20/2026#, 'Prosinec'", "6, #12/15/2026#, 'Starý'", "7, Null, 'Bez data'"};
        for (const char *h : heads)
            exec(QStringLiteral("insert into F_PrikazA (Inter, DNaKdy, Pozn, Kc, PredUcet, Ucet, KodB, Banka) values (%1, 10, "
                                "'', '123', '0100', 'KB')")
                     .arg(QString::fromUtf8(h)));
        exec("insert into F_PrikazB (Inter, Radek, Ucet, KodB, Kc, InterDof) values (5, 1, '123', '0100', 10, 101)");
        exec("insert into F_VyfA (Inter, Smer, Rok, Faktura, Kc, ZalohaKc, Zaplaceno, Prikaz) values (101, 'P', 2026, 'F1', "
             "10, 0, 0, True)");
        frmPrikazyPre::openEditor = [this](qint32 inter, quint8 mode) {
            opened << QStringLiteral("%1 %2").arg(inter).arg(mode);
        };
        frmTisk::setRenderer(PrintRenderer::PaymentOrder, [this](frmTisk &f) {
            printed << QStringLiteral("%1 %2").arg(f.nSubKind).arg(f.nDocInter);
            return false;
        });
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        if (frmTisk *f = frmTisk::existing())
            f->Unload();
        DoEvents();
        frmTisk::setRenderer(PrintRenderer::PaymentOrder, nullptr);
        frmPrikazyPre::openEditor = nullptr;
        modMain::gArchiveMode = false;
        CashTest::TearDown();
    }
    frmPrikazyPre &open()
    {
        if (w && !w->isUnloaded())
            w->Unload();
        DoEvents();
        w = &frmPrikazyPre::instance();
        w->setMdiChild(false);
        w->ShowFromMenu();
        DoEvents();
        w->completeFill();
        w->Form_Activate();
        return *w;
    }
    void current(int inter)
    {
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            if (w->flgGrid.TextMatrix(r, 7) == QString::number(inter)) {
                w->flgGrid.setRow(r);
                return;
            }
        FAIL() << "no row of " << inter;
    }
    QStringList keys()
    {
        QStringList l;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            l << w->flgGrid.TextMatrix(r, 7);
        return l;
    }
    void answer(int a) { services().msgBoxAnswers.enqueue(a); }
    QString lastMessage() const { return messages().isEmpty() ? QString() : messages().back(); }

    QPointer<frmPrikazyPre> w;
    QStringList opened, printed;
};

TEST_F(PaymentOverviewTest, ListsByDueDateAndHidesUndatedOnesForThisYearOnly)
{
    frmPrikazyPre &f = open();
    EXPECT_EQ(f.Caption(), "Přehled příkazů k úhradě");
    EXPECT_EQ(keys(), (QStringList{"5", "6", "7"}));
    EXPECT_EQ(f.flgGrid.TextMatrix(1, 1), "10,00");
    EXPECT_EQ(f.flgGrid.TextMatrix(1, 2), "20.12.2026");
    f.chkAll.setValue(vbUnchecked);
    f.completeFill();
    EXPECT_EQ(keys(), (QStringList{"5", "6"}));
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("frmPrikazyPre.chkAllPr"), "?"), "0");
    // The first header click on column 1 sorts ascending, another column keeps the direction.
    f.sortByColumn(1);
    EXPECT_TRUE(f.q.bOrderAsc);
    f.sortByColumn(0);
    EXPECT_TRUE(f.q.bOrderAsc);
    EXPECT_EQ(f.q.cOrderBy, "pozn");
}

TEST_F(PaymentOverviewTest, RightsAndTheArchive)
{
    struct Case {
        bool denied, archive;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        exec("delete from S_Prist");
        if (c.denied)
            exec("insert into S_Prist (Login, KodFunkce) values ('jana', 'AktPU')");
        modMain::gArchiveMode = c.archive;
        frmPrikazyPre &f = open();
        const bool allowed = !c.denied && !c.archive;
        EXPECT_EQ(f.cmdAkt.Enabled(), allowed);
        EXPECT_EQ(f.cmdDel.Enabled(), allowed);
        EXPECT_EQ(f.cmdKopie.Enabled(), allowed);
        EXPECT_TRUE(f.cmdPro.Enabled() && f.cmdTisk.Enabled() && f.cmdTiskPozn.Enabled());
        opened.clear();
        current(5);
        f.flg_DblClick();
        EXPECT_EQ(opened, QStringList{allowed ? "5 1" : "5 2"});
        modMain::UnlockRecord(5);
    }
}

TEST_F(PaymentOverviewTest, AnOrderLockedElsewhereIsNeitherOpenedNorDeleted)
{
    frmPrikazyPre &f = open();
    apptest::Station other(file, QStringLiteral("PC2"), QStringLiteral("petr"));
    station->leave();
    other.registerStation();
    apptest::as(other, [] { EXPECT_TRUE(modMain::LockRecord(QStringLiteral("PU"), 5)); });
    station->enter();
    current(5);
    answer(platform::vbOK);
    f.cmdAkt_Click();
    EXPECT_TRUE(lastMessage().startsWith("S tímto záznamem již pracuje uživatel na stanici"));
    answer(platform::vbYes);
    answer(platform::vbOK);
    f.cmdDel_Click();
    EXPECT_TRUE(lastMessage().startsWith("S tímto záznamem již pracuje uživatel na stanici"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(value("select count(*) from F_PrikazA where Inter=5"), "1");
    // View takes no lock.
    f.cmdPro_Click();
    EXPECT_EQ(opened, QStringList{"5 2"});
}

TEST_F(PaymentOverviewTest, DeleteFreesTheInvoicesAndCopyTakesTheLockOfTheCopy)
{
    frmPrikazyPre &f = open();
    current(5);
    answer(platform::vbYes);
    answer(platform::vbYes);
    f.cmdKopie_Click();
    EXPECT_EQ(messages()[0], "Kopírovat příkaz\r\nProsinec  ?");
    EXPECT_EQ(lastMessage(), "Příkaz byl zkopírován. Chcete jej nyní aktualizovat?");
    EXPECT_EQ(opened, QStringList{"10 1"});
    EXPECT_EQ(value("select count(*) from S_KontInter where Inter=10 and AplKod='PU'"), "1");
    EXPECT_EQ(value("select Pozn & ' ' & Format(DNaKdy, 'dd.mm.yyyy') from F_PrikazA where Inter=10"), "Prosinec 20.12.2026");
    EXPECT_EQ(value("select Radek & ' ' & InterDof from F_PrikazB where Inter=10"), "1 101");
    // The copy is listed at the next reading.
    EXPECT_EQ(keys().size(), 3);
    f.Form_Activate();
    EXPECT_EQ(keys().size(), 4);

    current(5);
    answer(platform::vbYes);
    answer(platform::vbOK);
    f.cmdDel_Click();
    EXPECT_EQ(lastMessage(), "Příkaz byl zrušen.");
    EXPECT_EQ(value("select count(*) from F_PrikazB where Inter=5"), "0");
    EXPECT_EQ(value("select Prikaz from F_VyfA where Inter=101"), "True");  // the copy still names it
    current(10);
    answer(platform::vbYes);
    answer(platform::vbOK);
    f.cmdDel_Click();
    EXPECT_EQ(value("select Prikaz from F_VyfA where Inter=101"), "False");
    EXPECT_EQ(value("select count(*) from S_KontInter where AplKod='PU'"), "0");
}

TEST_F(PaymentOverviewTest, PrintAsksAboutAnEmptyOrPastDueDate)
{
    frmPrikazyPre &f = open();
    current(7);
    answer(platform::vbNo);
    f.cmdTisk_Click();
    EXPECT_EQ(lastMessage(), "Pozor! Datum úhrady není vyplněno. Pokračovat?");
    current(6);
    answer(platform::vbYes);
    f.cmdTiskPozn_Click();
    EXPECT_EQ(lastMessage(), "Pozor! Datum úhrady je nižší než dnešní datum. Pokračovat?");
    services().msgBoxes.clear();
    current(5);
    f.cmdTisk_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(printed, (QStringList{"2 6", "1 5"}));
}

// Two orders saved to PDF from their previews: each file named after its order's number
// and due date, neither put in the place of the other.
TEST_F(PaymentOverviewTest, PdfsOfTwoOrdersStandApart)
{
    documents::InstallPaymentDocumentRenderers();
    exec("insert into F_Majitel1 (Nazev, Mena) values ('Vlastní firma s.r.o.', 'Kč')");
    frmPrikazyPre &f = open();
    current(5);
    f.cmdTisk_Click();
    testsupport::savePreviewAsPdf();
    current(7);
    answer(platform::vbYes);
    f.cmdTiskPozn_Click();
    testsupport::savePreviewAsPdf();
    for (PrintRenderer r : {PrintRenderer::CashDocument, PrintRenderer::TillReceipt, PrintRenderer::BankStatement})
        frmTisk::setRenderer(r, nullptr);
    EXPECT_EQ(messages(), QStringList{"Pozor! Datum úhrady není vyplněno. Pokračovat?"});
    const std::pair<QString, const char *> files[] = {
        {QStringLiteral("Příkaz k úhradě 5 2026-12-20"), "Splatný dne: 20.12.2026"},
        {QStringLiteral("Příkaz k úhradě 7"), "Zpráva pro příjemce"},
    };
    for (const auto &[name, has] : files) {
        SCOPED_TRACE(name.toStdString());
        const QString text = testsupport::pdfWordsOf(folder().file(QStringLiteral("pdf/") + name + QStringLiteral(".pdf")));
        EXPECT_TRUE(text.contains(QString::fromUtf8(has))) << text.toStdString();
    }
    EXPECT_EQ(QDir(folder().file(QStringLiteral("pdf"))).entryList(QDir::Files).size(), 2);
}

TEST_F(PaymentOverviewTest, AnEmptyListAnswersNoRecord)
{
    exec("delete from F_PrikazA");
    frmPrikazyPre &f = open();
    for (auto action : {&frmPrikazyPre::cmdAkt_Click, &frmPrikazyPre::cmdPro_Click, &frmPrikazyPre::cmdKopie_Click,
                        &frmPrikazyPre::cmdDel_Click, &frmPrikazyPre::cmdTisk_Click, &frmPrikazyPre::cmdTiskPozn_Click}) {
        answer(platform::vbOK);
        (f.*action)();
    }
    EXPECT_EQ(messages(), QStringList(6, "Žádný záznam"));
}

} // namespace
