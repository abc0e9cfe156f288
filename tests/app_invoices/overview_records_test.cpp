// The overview's actions on one invoice: the check of the right and the archive view
// that every changing action makes; opening, deleting, exporting and importing.
#include "overview_fixture.h"
#include "other_station.h"

#include "app/frmMenu.h"
#include "app/modStartup.h"
#include "frames/popups_holder.h"
#include "rules/stockKeeping.h"
#include "invoices/frmFakturyAktVyf.h"
#include "invoices/invoiceActions.h"
#include "invoices/invoiceList.h"
#include "platform/forms/modaldriver.h"
#include "invoices/frmFakturyPreVyf.h"

#include <QFile>
#include <QPointer>
#include <functional>


namespace {

class OverviewRecordsTest : public overviewtest::DataTest {
protected:
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        platform::forms::DoEvents();
        modMain::gArchiveMode = false;
        DataTest::TearDown();
    }
    void deny(const char *code)
    {
        exec(QStringLiteral("insert into S_Prist (KodFunkce, Login) values ('%1', %2)")
                 .arg(QString::fromLatin1(code), modMain::ToSqlLiteral(modMain::gUserLogin)));
    }
    frmFakturyPreVyf::Keep keep;
    QPointer<frmFakturyPreVyf> w;
};

TEST_F(OverviewRecordsTest, ChangesNeedTheRightOfTheDirectionAndTheCurrentData)
{
    const QString denied = QStringLiteral("Přihlášený uživatel nemá k této funkci přístup.");
    const QString archive = QStringLiteral("Faktury v archivu nelze měnit.");
    struct Case {
        const char *deniedCode;
        bool archiveMode;
        const char *smer;
        QString refusal;
    };
    const Case cases[] = {
        {nullptr, false, "V", {}},         {nullptr, false, "P", {}},
        {"navfak", false, "V", denied},    {"navfak", false, "P", {}},
        {"aktdof", false, "P", denied},    {"aktdof", false, "V", {}},
        {"platbafak", false, "V", {}},     {nullptr, true, "V", archive},
        {nullptr, true, "P", archive},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.deniedCode ? c.deniedCode : "-") + " " + c.smer + (c.archiveMode ? " archive" : ""));
        exec("delete from S_Prist");
        if (c.deniedCode)
            deny(c.deniedCode);
        modMain::gArchiveMode = c.archiveMode;
        keep.smer = QString::fromLatin1(c.smer);
        w = &frmFakturyPreVyf::of(keep);
        services().msgBoxes.clear();
        EXPECT_EQ(w->changeAllowed(), c.refusal.isEmpty());
        EXPECT_EQ(messages(), c.refusal.isEmpty() ? QStringList() : QStringList({c.refusal}));
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(services().msgBoxes.front().style, platform::vbExclamation);
        }
    }
}


// ---- opening, deleting, exchange files

class OverviewActionsTest : public OverviewRecordsTest {
protected:
    void SetUp() override
    {
        OverviewRecordsTest::SetUp();
        // Inter, Smer, Rok, Faktura, TypFa, InterDDPP
        const char *rows[] = {
            "1, 'V', 2026, '9', 'S', 0",      "2, 'V', 2026, '', 'S', 0",        "3, 'V', 2026, '11', 'K', 0",
            "4, 'P', 2026, '100', 'S', 0",    "5, 'V', 2015, '150034', 'Z', 77",
        };
        for (const char *r : rows)
            exec(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, TypFa, InterDDPP, DruhFa, Kc, ZalohaKc, "
                                "Zaplaceno, Mena, Kurz, DVystav, Archiv) values (%1, 'F', 100, 0, 0, 'Kč', 1, #12/1/2026#, False)")
                     .arg(QString::fromUtf8(r)));
        for (int inter : {1, 4, 5})
            for (int line : {1, 2})
                exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Pozn, Kc) values (%1, %2, 'řádek %2', 50)").arg(inter).arg(line));
        exec("insert into F_VyfKopie (Inter, Obdobi) values (1, 1)");
        exec("insert into F_VyfKopie (Inter, Obdobi) values (4, 1)");
        exec("insert into F_VyfPlatby (Inter, Radek, Platba) values (1, 1, 40)");
        exec("insert into F_VyfPlatby (Inter, Radek, Platba) values (4, 1, 40)");
        exec("insert into S_Vazby (Vyf, Dof, Obj) values (1, Null, 10)");
        exec("insert into S_Vazby (Vyf, Dof, Obj) values (Null, 1, 11)");
        exec("insert into S_Vazby (Vyf, Dof, Obj) values (4, Null, 12)");
        exec("insert into S_Vazby (Vyf, Dof, Obj) values (Null, 4, 13)");
        exec("insert into S_Param (Inter) values (500)");
        modMain::SaveSettingValue(QStringLiteral("frmFakturyPreVyf.chkAllFa"), QStringLiteral("1"));
        frmFakturyPreVyf::openEditor = [this](qint32 inter, quint8 mode, const QString &smer) {
            opened << QStringLiteral("%1/%2/%3").arg(inter).arg(mode).arg(smer);
        };
    }
    void TearDown() override
    {
        frmFakturyPreVyf::openEditor = nullptr;
        modMain::gStockKeeping = false;
        OverviewRecordsTest::TearDown();
    }
    void open(const QString &smer) { overviewtest::showInvoiceList(w, keep, smer); }
    // The grid row of an internal number.
    void select(qint32 inter)
    {
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            if (w->flgGrid.TextMatrix(r, invoiceList::kInterColumn) == QString::number(inter)) {
                w->flgGrid.setRow(r);
                return;
            }
        FAIL() << "no row of " << inter;
    }
    QString count(const QString &sql) { return value(QStringLiteral("select count(*) from ") + sql); }
    // What is left of invoice n: head, lines, copy schedule, payments, links by Vyf, by Dof.
    QString leftOf(qint32 n)
    {
        const QString k = QString::number(n);
        return count("F_VyfA where inter=" + k) + count("F_VyfB where inter=" + k) + count("F_VyfKopie where inter=" + k) +
               count("F_VyfPlatby where inter=" + k) + count("S_Vazby where vyf=" + k) + count("S_Vazby where dof=" + k);
    }
    QStringList opened;
};

TEST_F(OverviewActionsTest, OpensForUpdateUnderTheLockAndForViewing)
{
    modMain::gStockKeeping = false;
    open(QStringLiteral("V"));
    EXPECT_TRUE(w->cmdAkt.Enabled());
    EXPECT_TRUE(w->cmdPro.Enabled());
    EXPECT_TRUE(w->cmdDel.Enabled());
    select(1);
    w->cmdAkt_Click();
    w->cmdPro_Click();
    EXPECT_EQ(opened, QStringList({"1/1/V", "1/2/V"}));
    EXPECT_EQ(value("select aplkod & '/' & stanice from s_kontinter where inter=1"), "VF/ST1");
    EXPECT_EQ(count("s_kontinter"), "1");

    // A price-list invoice while stock keeping is off opens neither way.
    select(3);
    w->cmdAkt_Click();
    w->cmdPro_Click();
    EXPECT_EQ(messages(), QStringList(2, QStringLiteral("Fakturu nelze zobrazit. Byla vystavena ve verzi se skladem")));
    EXPECT_EQ(opened.size(), 2);
    modMain::gStockKeeping = true;
    w->cmdPro_Click();
    EXPECT_EQ(opened.back(), "3/2/V");

    // The refusal reads the named invoice's own kind, not the current row: the job
    // overview names invoices that no row shows, from an instance never shown.
    modMain::gStockKeeping = false;
    w->ProFa(1);
    EXPECT_EQ(opened.back(), "1/2/V");
    frmFakturyPreVyf::Keep jobKeep;
    jobKeep.smer = QStringLiteral("P");
    QPointer<frmFakturyPreVyf> job = &frmFakturyPreVyf::of(jobKeep);
    job->AktFa(3);
    job->ProFa(3);
    job->ProFa(1);
    EXPECT_EQ(messages(), QStringList(4, QStringLiteral("Fakturu nelze zobrazit. Byla vystavena ve verzi se skladem")));
    EXPECT_EQ(opened.mid(4), QStringList({"1/2/P"}));
    delete job.data();
}

TEST_F(OverviewActionsTest, EmptyListSaysNoRecord)
{
    exec("delete from F_VyfA");
    open(QStringLiteral("V"));
    using Action = void (frmFakturyPreVyf::*)();
    for (Action a : {&frmFakturyPreVyf::cmdAkt_Click, &frmFakturyPreVyf::cmdPro_Click, &frmFakturyPreVyf::cmdDel_Click,
                     &frmFakturyPreVyf::cmdExpFa_Click, &frmFakturyPreVyf::cmdPD_Click}) {
        services().msgBoxes.clear();
        (w->*a)();
        ASSERT_EQ(messages(), QStringList({"Žádný záznam"}));
        EXPECT_EQ(services().msgBoxes.front().title, w->Caption());
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(services().fileDialogs.empty());
}

TEST_F(OverviewActionsTest, DeleteAsksByNumberAndRemovesWhatBelongsToTheInvoice)
{
    open(QStringLiteral("V"));
    const int rows = w->flgGrid.Rows();
    // No keeps everything.
    select(1);
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers << platform::vbNo;
    w->cmdDel_Click();
    EXPECT_EQ(messages(), QStringList({"Faktura již byla vystavena. Opravdu zrušit."}));
    EXPECT_EQ(services().msgBoxes.back().style, platform::vbYesNo | platform::vbExclamation);
    EXPECT_EQ(leftOf(1), "121111");

    // Yes: head, lines, copy schedule and the links by Vyf go; payments and links by Dof stay.
    services().msgBoxes.clear();
    services().msgBoxAnswers << platform::vbYes;
    w->cmdDel_Click();
    EXPECT_EQ(leftOf(1), "000101");
    EXPECT_EQ(count("s_kontinter"), "0");
    EXPECT_EQ(w->flgGrid.Rows(), rows - 1);

    // An unnumbered invoice is asked about with the question.
    select(2);
    services().msgBoxes.clear();
    services().msgBoxAnswers << platform::vbYes;
    w->cmdDel_Click();
    EXPECT_EQ(messages(), QStringList({"Opravdu zrušit fakturu?"}));
    EXPECT_EQ(services().msgBoxes.back().style, platform::vbYesNo | platform::vbQuestion);
    EXPECT_EQ(count("F_VyfA where inter=2"), "0");

    // A received invoice takes its links by Dof.
    open(QStringLiteral("P"));
    select(4);
    services().msgBoxAnswers << platform::vbYes;
    w->cmdDel_Click();
    EXPECT_EQ(leftOf(4), "000110");
}

TEST_F(OverviewActionsTest, AFailedDeleteLeavesTheInvoiceWhole)
{
    open(QStringLiteral("V"));
    exec("drop table S_Vazby");
    services().msgBoxes.clear();
    w->DelFa(1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("Při rušení faktury došlo k chybě.\r\n")) << messages().front().toStdString();
    EXPECT_EQ(count("F_VyfA where inter=1") + count("F_VyfB where inter=1") + count("F_VyfKopie where inter=1"), "121");
    EXPECT_EQ(count("s_kontinter"), "0");
}

// The station's own lock lets a second writer through: an editor of the invoice open
// here refuses the delete itself.
TEST_F(OverviewActionsTest, AnEditorOfTheInvoiceHereRefusesTheDelete)
{
    open(QStringLiteral("V"));
    QPointer<frmFakturyAktVyf> e = new frmFakturyAktVyf;
    e->Load();
    ASSERT_TRUE(e && !e->isUnloaded());
    e->nInter = 1;
    services().msgBoxes.clear();
    w->DelFa(1);
    EXPECT_EQ(messages(), QStringList({"S tímto záznamem již pracuje uživatel na stanici 'ST1'"}));
    EXPECT_EQ(leftOf(1), "121111");
    e->bChanged = false;
    e->Unload();
    platform::forms::DoEvents();
    w->DelFa(1);
    EXPECT_EQ(leftOf(1), "000101");
}

// Another program on the same data file holds invoice 1 as a live station.
TEST_F(OverviewActionsTest, ALiveStationsLockRefusesDeleteAndUpdate)
{
    testsupport::LiveStationProcess other(path_, {{"AF", 1}});
    ASSERT_TRUE(other.started());

    open(QStringLiteral("V"));
    select(1);
    services().msgBoxes.clear();
    w->cmdAkt_Click();
    w->DelFa(1);
    EXPECT_EQ(messages(), QStringList(2, QStringLiteral("S tímto záznamem již pracuje uživatel na stanici 'ST2'")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(leftOf(1), "121111");

    // Once that program has ended, its lock counts no more.
    EXPECT_TRUE(other.end());
    w->DelFa(1);
    EXPECT_EQ(leftOf(1), "000101");
}

TEST_F(OverviewActionsTest, ExportedInvoiceImportsAsNewInvoicesTwice)
{
    open(QStringLiteral("V"));
    select(5);
    services().saveFileAnswers << folder_->file(QStringLiteral("FA2015150034"));
    w->cmdExpFa_Click();
    ASSERT_EQ(services().fileDialogs.size(), 1u);
    EXPECT_EQ(services().fileDialogs[0].initialFile, "FA2015150034");
    ASSERT_EQ(messages(), QStringList({"Faktura byla úspěšně exportována."}));
    EXPECT_EQ(services().msgBoxes[0].title, "Export faktury");
    QFile file(folder_->file(QStringLiteral("FA2015150034.exp")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("<-- F_VyfA -->\r\n"));
    EXPECT_EQ(text.count("<-- "), 2);
    EXPECT_TRUE(text.contains("\r\n<-- F_VyfB -->\r\n"));

    const int rows = w->flgGrid.Rows();
    for (int i = 0; i < 2; ++i) {
        services().msgBoxes.clear();
        services().openFileAnswers << file.fileName();
        w->cmdImpFa_Click();
        ASSERT_EQ(messages(), QStringList({"Faktura byla úspěšně importována."}));
        EXPECT_EQ(services().msgBoxes[0].title, "Import faktury");
    }
    // Two more invoices of that number under the next internal numbers, each with its
    // lines, their link to the other installation's tax document dropped; both listed.
    EXPECT_EQ(value("select count(*) & '/' & min(inter) & '/' & max(inter) & '/' & max(interddpp) from f_vyfa "
                    "where faktura='150034' and inter>5"),
              "2/500/501/0");
    EXPECT_EQ(count("f_vyfb where inter=500") + count("f_vyfb where inter=501"), "22");
    EXPECT_EQ(value("select interddpp from f_vyfa where inter=5"), "77");
    EXPECT_EQ(w->flgGrid.Rows(), rows + 2);
}

// The suggested name is one file of the dialog's folder, whatever the (supplier's) number.
TEST(InvoiceExportFileName, StaysOneFileNameOfItsFolder)
{
    struct Row {
        const char *year, *number, *name;
    };
    const Row rows[] = {
        {"2015", "150034", "FA2015150034"},
        {" 2024 ", " 2024/001 ", "FA20242024-001"},
        {"2024", "x/../../../../home/u/.profile", "FA2024x-------------home-u--profile"},
        {"2024", "15.034", "FA202415-034"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.number);
        EXPECT_EQ(invoiceActions::ExportFileName(QString::fromUtf8(r.year), QString::fromUtf8(r.number)),
                  QString::fromUtf8(r.name));
    }
}

TEST_F(OverviewActionsTest, ExportCancelledSaysNothingAndAnUnwritableFileIsTold)
{
    open(QStringLiteral("V"));
    select(1);
    services().saveFileAnswers << QString();
    w->cmdExpFa_Click();
    EXPECT_TRUE(messages().isEmpty());
    services().saveFileAnswers << folder_->file(QStringLiteral("chybi/FA20269.exp"));
    w->cmdExpFa_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("Chyba při exportu.\r\n")) << messages().front().toStdString();
    EXPECT_EQ(services().msgBoxes[0].title, "Export faktury");
}

TEST_F(OverviewActionsTest, ImportKeepsTheDirectionOfTheFile)
{
    open(QStringLiteral("P"));
    select(4);
    services().saveFileAnswers << folder_->file(QStringLiteral("prijata.exp"));
    w->cmdExpFa_Click();
    open(QStringLiteral("V"));
    const int rows = w->flgGrid.Rows();
    services().openFileAnswers << folder_->file(QStringLiteral("prijata.exp"));
    w->cmdImpFa_Click();
    EXPECT_EQ(value("select smer & '/' & faktura from f_vyfa where inter=500"), "P/100");
    EXPECT_EQ(w->flgGrid.Rows(), rows);
    open(QStringLiteral("P"));
    select(500);
}

TEST_F(OverviewActionsTest, AFailedImportAppendsNothing)
{
    open(QStringLiteral("V"));
    select(1);
    const QString path = folder_->file(QStringLiteral("zla.exp"));
    services().saveFileAnswers << path;
    w->cmdExpFa_Click();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // Two lines under one row number: they cannot both go in under the new invoice.
    ASSERT_TRUE(text.contains("\r\n1, 2, "));
    text.replace("\r\n1, 2, ", "\r\n1, 1, ");
    folder_->write(QStringLiteral("zla.exp"), text);
    services().msgBoxes.clear();
    services().openFileAnswers << path;
    w->cmdImpFa_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("Chyba při importu.\r\n")) << messages().front().toStdString();
    EXPECT_EQ(services().msgBoxes[0].title, "Import faktur");
    EXPECT_EQ(services().msgBoxes[0].style, platform::vbCritical);
    EXPECT_EQ(count("f_vyfa where inter>5") + count("f_vyfb where inter>5"), "00");
}

TEST_F(OverviewActionsTest, ADeniedRightRefusesEachChangingActionCalledDirectly)
{
    deny("navfak");
    open(QStringLiteral("V"));
    EXPECT_FALSE(w->cmdAkt.Enabled());
    EXPECT_FALSE(w->cmdDel.Enabled());
    EXPECT_TRUE(w->cmdPro.Enabled());
    select(1);
    const QString refusal = QStringLiteral("Přihlášený uživatel nemá k této funkci přístup.");
    const std::pair<const char *, std::function<void()>> actions[] = {
        {"AktFa", [&] { w->AktFa(1); }},
        {"cmdAkt_Click", [&] { w->cmdAkt_Click(); }},
        {"DelFa", [&] { w->DelFa(1); }},
        {"cmdDel_Click", [&] { w->cmdDel_Click(); }},
        {"cmdImpFa_Click", [&] { w->cmdImpFa_Click(); }},
    };
    for (const auto &[name, action] : actions) {
        SCOPED_TRACE(name);
        services().msgBoxes.clear();
        action();
        EXPECT_EQ(messages(), QStringList({refusal}));
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(services().fileDialogs.empty());
    EXPECT_EQ(leftOf(1), "121111");
    EXPECT_EQ(count("s_kontinter"), "0");
    // Viewing stays, and the double click views.
    w->flg_DblClick();
    EXPECT_EQ(opened, QStringList({"1/2/V"}));
}

TEST_F(OverviewActionsTest, RowMenuItemsFollowTheRight)
{
    frmMenu::instance();
    popups::PopupHolder *holder = popups::holderOf(QStringLiteral("frmMenu"));
    ASSERT_TRUE(holder);
    // Enabled states of Aktualizace, Prohlížení, Zrušení, Export and Import.
    auto states = [&](qint32 inter) {
        QString out;
        platform::forms::ModalScript script;
        script.onPopup(QStringLiteral("Popup_VF"), [&](platform::forms::MenuItem &) -> platform::forms::MenuItem * {
            for (const char *n : {"PopVF_akt", "PopVF_pro", "PopVF_zru", "PopVF_exp", "PopVF_imp"})
                out += holder->item(QString::fromLatin1(n))->Enabled() ? QLatin1Char('1') : QLatin1Char('0');
            return nullptr;
        });
        select(inter);
        w->rowMenu();
        return out;
    };
    open(QStringLiteral("V"));
    EXPECT_EQ(states(1), "11111");
    deny("navfak");
    open(QStringLiteral("V"));
    EXPECT_EQ(states(1), "01010");
    open(QStringLiteral("P"));
    EXPECT_EQ(states(4), "11111");
    frmMenu::release();
}

} // namespace
