// The documents of a row of the job overview: the actions through the kept orders and
// invoice overviews, the link removals, the views and long texts, the double click and
// the search in the long texts.

#include "joboverview_fixture.h"

#include "rules/modMain_locks.h"
#include "app/modStartup.h"
#include "lookup/frmPopis.h"
#include "common/gridCellEditor.h"
#include "invoices/frmFakturyPreVyf.h"
#include "invoices/invoiceRecord.h"
#include "orders/frmObjednavkyPre.h"
#include "orders/orderRecord.h"
#include "printing/frmTisk.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

using namespace platform::forms;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class JobDocumentsTest : public JobOverviewTest {
protected:
    void SetUp() override
    {
        JobOverviewTest::SetUp();
        modMain::gStation = QStringLiteral("PC2");
        modMain::gArchiveMode = false;
        // Job 1: an order with its received invoice and an issued invoice; job 2: two
        // issued invoices; job 3 alone.
        job(1);
        order(111, "1210", "210", "1", "'Kč'");
        link(0, 0, 111, 1);
        invoice(21, "P", "'F'", "605", "105", "1", "'Kč'");
        link(0, 21, 111, 0);
        invoice(31, "V", "'F'", "1210", "210", "1", "'Kč'");
        link(31, 0, 0, 1);
        job(2);
        invoice(32, "V", "'F'", "121", "21", "1", "'Kč'");
        invoice(33, "V", "'F'", "121", "21", "1", "'Kč'");
        link(32, 0, 0, 2);
        link(33, 0, 0, 2);
        job(3);
        exec(QStringLiteral("Update F_ObjA set Text2='' where Inter=3"));
        for (int line = 1; line <= 2; ++line)
            exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Ident) values (31, %1, 'L%1')").arg(line));
        frmFakturyPreVyf::openEditor = [this](qint32 inter, quint8 mode, const QString &smer) {
            calls << QStringLiteral("%1/%2/%3").arg(inter).arg(mode).arg(smer);
        };
        for (int line = 1; line <= 2; ++line)
            exec(QStringLiteral("insert into F_ObjB (Inter, Radek, Pozn) values (1, %1, 'J%1')").arg(line));
        // The orders overview's side when its editor opens tells which window it acted as.
        frmObjednavkyPre::openEditor = [this](qint32 inter, quint8 mode) {
            calls << QStringLiteral("%1%2/%3")
                         .arg(modMain::gJobOrderList().Strana() == 0 ? QStringLiteral("Z") : QStringLiteral("O"))
                         .arg(inter)
                         .arg(mode);
        };
        frmObjednavkyPre::openNewDocument = [this](qint32 inter) { calls << QStringLiteral("new %1").arg(inter); };
        gridcell::GridCellEditor::beepHook() = [this] { calls << QStringLiteral("tone"); };
        w = new frmCPrehled;
        w->setMdiChild(false);
        w->Run(1, 0, 0);
        w->tmr_Timer();
        w->completeFill();
        ASSERT_EQ(w->flgGrid.Rows(), 4);
    }
    void TearDown() override
    {
        frmFakturyPreVyf::openEditor = nullptr;
        frmObjednavkyPre::openEditor = savedOrderEditor;
        frmObjednavkyPre::openNewDocument = nullptr;
        for (Form *f : Form::loadedForms())
            if (dynamic_cast<frmObjednavkyPre *>(f) || dynamic_cast<frmFakturyPreVyf *>(f))
                f->Unload();
        gridcell::GridCellEditor::beepHook() = nullptr;
        if (frmTisk *t = frmTisk::existing())
            t->Unload();
        modMain::gArchiveMode = false;
        modMain::gStation.clear();
        JobOverviewTest::TearDown();
    }
    // Makes the row of the job current (1, 2 or 3).
    void onJob(int job)
    {
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            if (w->flgGrid.TextMatrix(r, 37) == QString::number(job))
                w->flgGrid.setRow(r);
    }
    QString cell(const QString &sql)
    {
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        return rs->EOF() ? QString() : rs->Fields(0).Value().toString();
    }
    std::string messages()
    {
        QStringList out;
        for (const auto &m : services->msgBoxes)
            out << m.text + QStringLiteral(" [") + m.title + QLatin1Char(']');
        services->msgBoxes.clear();
        return out.join(QLatin1Char('|')).toStdString();
    }
    // The pointer over a cell, as a double click leaves it.
    void pointAt(int row, int col)
    {
        auto *view = static_cast<QAbstractScrollArea *>(w->flgGrid.widget())->viewport();
        const QPoint p(int(w->flgGrid.store().colSums().prefix(col)) + 3, int(w->flgGrid.store().rowSums().prefix(row)) + 3);
        QMouseEvent e(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
        ASSERT_EQ(w->flgGrid.MouseCol(), col);
    }

    QPointer<frmCPrehled> w;
    QStringList calls;
    std::function<void(qint32, quint8)> savedOrderEditor = frmObjednavkyPre::openEditor;
};

QString mode(quint8 m) { return QString::number(m); }

} // namespace

TEST_F(JobDocumentsTest, ActionsGoToTheKeptOverviews)
{
    const QString update = mode(invoiceRecord::Update), view = mode(invoiceRecord::View);
    const QString oUpdate = mode(orderRecord::Update), oView = mode(orderRecord::View);
    // The selector of the kept window: "Z"/"O" for the orders overview's side, the invoices' Smer.
    auto selector = [](const QString &kind) {
        if (kind == QLatin1String("Z") || kind == QLatin1String("O"))
            return modMain::gJobOrderList().Strana() == 0 ? QStringLiteral("Z") : QStringLiteral("O");
        return modMain::gJobInvoiceList().Smer() == QLatin1String("P") ? QStringLiteral("D") : QStringLiteral("V");
    };
    const struct {
        const char *kind;
        qint32 inter;
        int action, job;
        QString calls;
    } cases[] = {
        {"Z", 0, 0, 1, QStringLiteral("Z1/") + oUpdate},
        {"Z", 0, 1, 3, QStringLiteral("Z3/") + oView},
        {"O", 0, 1, 1, QStringLiteral("O111/") + oView},
        {"O", 0, 1, 3, QStringLiteral("tone")},                    // a job without orders
        {"O", 0, 7, 3, QStringLiteral("tone")},
        {"Z", 0, 7, 1, QString()},                                 // a job has no link to remove
        {"D", 0, 0, 1, QStringLiteral("21/") + update + QStringLiteral("/P")},
        {"D", 0, 1, 1, QStringLiteral("21/") + view + QStringLiteral("/P")},
        {"V", 0, 1, 1, QStringLiteral("31/") + view + QStringLiteral("/V")},
        {"V", 0, 1, 2, QStringLiteral("tone")},                    // several issued invoices: none on the row
        {"V", 33, 1, 2, QStringLiteral("33/") + view + QStringLiteral("/V")},
        {"D", 0, 1, 3, QStringLiteral("tone")},                    // no received invoice
        {"X", 0, 1, 1, QString()},
        {"V", 0, 6, 1, QString()},
        {"O", 0, 6, 1, QString()},
    };
    for (const auto &c : cases) {
        calls.clear();
        onJob(c.job);
        const QString kind = QLatin1String(c.kind);
        w->ExtFunkce(kind, c.inter, c.action);
        EXPECT_EQ(calls.join(QLatin1Char('|')), c.calls) << c.kind << c.inter << c.action << c.job;
        if (kind != QLatin1String("X") && c.calls != QLatin1String("tone")) {
            EXPECT_EQ(selector(kind), kind) << "the selector first: " << c.kind << c.action;
        }
    }
    EXPECT_EQ(str(cell(QStringLiteral("select Stanice from s_kontinter where inter=21"))), "PC2") << "locked for update";
    EXPECT_EQ(str(cell(QStringLiteral("select Stanice from s_kontinter where inter=1"))), "PC2");
    modMain::UnlockRecord(21);
    modMain::UnlockRecord(1);
    EXPECT_TRUE(services->msgBoxes.empty());

    // The copies ask with the document's number; No copies nothing, Yes opens the copy.
    exec(QStringLiteral("insert into S_Param (Inter) values (500)"));
    services->msgBoxAnswers << platform::vbNo << platform::vbYes;
    onJob(1);
    w->ExtFunkce(QStringLiteral("V"), 0, 2);
    calls.clear();
    w->ExtFunkce(QStringLiteral("O"), 0, 2);
    EXPECT_EQ(messages(), "Kopírovat fakturu č.31 z roku 2026 ? [Fakturace]|Kopírovat objednávku č.111 z roku  ? [Kopie dokladu]");
    EXPECT_EQ(cell(QStringLiteral("select count(*) from F_VyfA")), QStringLiteral("4"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(cell(QStringLiteral("select Strana from F_ObjA where Inter=") + calls[0].mid(4)), QStringLiteral("1"));

    // "Najdi v přehledu" shows the kept orders overview on the side of the document; the
    // overviews of the menu are not made.
    w->ExtFunkce(QStringLiteral("Z"), 0, 5);
    frmObjednavkyPre &orders = modMain::gJobOrderList();
    EXPECT_TRUE(orders.IsLoaded());
    EXPECT_EQ(str(orders.Caption()), "Přehled zakázek");
    int shown = 0;
    for (Form *f : Form::loadedForms())
        shown += dynamic_cast<frmObjednavkyPre *>(f) != nullptr;
    EXPECT_EQ(shown, 1);
}

TEST_F(JobDocumentsTest, DeleteAsksAndRebuilds)
{
    onJob(1);
    services->msgBoxAnswers << platform::vbNo;
    w->ExtFunkce(QStringLiteral("D"), 0, 3);
    EXPECT_EQ(messages(), "Opravdu zrušit fakturu? [Zrušení faktury]");
    EXPECT_EQ(cell(QStringLiteral("select count(*) from F_VyfA where Inter=21")), QStringLiteral("1"));
    EXPECT_FALSE(w->tmr.Enabled());

    services->msgBoxAnswers << platform::vbYes;
    w->ExtFunkce(QStringLiteral("D"), 0, 3);
    EXPECT_EQ(services->msgBoxes.at(0).style, platform::vbYesNo | platform::vbQuestion);
    messages();
    EXPECT_EQ(cell(QStringLiteral("select count(*) from F_VyfA where Inter=21")), QStringLiteral("0"));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Vazby where Dof=21")), QStringLiteral("0"));
    EXPECT_TRUE(w->tmr.Enabled()) << "the overview is built again";

    // A job and an order: the question names the kind; Yes deletes through the orders overview.
    w->tmr.setEnabled(false);
    services->msgBoxAnswers << platform::vbNo << platform::vbYes;
    w->ExtFunkce(QStringLiteral("Z"), 0, 3);
    EXPECT_FALSE(w->tmr.Enabled());
    w->ExtFunkce(QStringLiteral("O"), 0, 3);
    EXPECT_EQ(messages(), "Opravdu zrušit zakázku? [Zrušení dokladu]|Opravdu zrušit objednávku? [Zrušení dokladu]");
    EXPECT_EQ(cell(QStringLiteral("select count(*) from F_ObjA where Inter in (1, 111)")), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Vazby where Obj=111")), QStringLiteral("0"));
    EXPECT_TRUE(w->tmr.Enabled());

    // In the archive view, and without the right to jobs, the refusal comes before any question.
    const struct {
        const char *kind, *right;
        bool archive;
    } refusals[] = {{"V", "", true}, {"Z", "", true}, {"Z", "navzak", false}, {"D", "aktdof", false}};
    for (const auto &r : refusals) {
        w->tmr.setEnabled(false);
        modMain::gArchiveMode = r.archive;
        if (*r.right)
            exec(QStringLiteral("insert into S_Prist (KodFunkce, Login) values ('%1', 'petr')").arg(QLatin1String(r.right)));
        services->msgBoxAnswers << platform::vbOK;
        w->ExtFunkce(QLatin1String(r.kind), 0, 3);
        ASSERT_EQ(services->msgBoxes.size(), 1u) << r.kind;
        EXPECT_FALSE(services->msgBoxes[0].text.startsWith(QStringLiteral("Opravdu"))) << r.kind;
        messages();
        EXPECT_FALSE(w->tmr.Enabled());
        exec(QStringLiteral("delete from S_Prist"));
    }
    EXPECT_EQ(cell(QStringLiteral("select count(*) from F_VyfA where Inter=31")), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from F_ObjA where Inter=1")), QStringLiteral("1"));
}

TEST_F(JobDocumentsTest, LinkRemovals)
{
    onJob(1);
    const QString shownBefore = w->flgGrid.TextMatrix(w->flgGrid.Row(), 3);
    services->msgBoxAnswers << platform::vbYes << platform::vbOK;
    w->ExtFunkce(QStringLiteral("V"), 0, 7);
    EXPECT_EQ(messages(), "Opravdu zrušit vazbu mezi vydanou fakturou a zakázkou? [Zrušení vazby]|"
                          "Vazba byla zrušena. Změny se projeví po novém načtení přehledu [Zrušení vazby]");
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Vazby where Vyf=31")), QStringLiteral("0"));
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 3), shownBefore) << "the grid shows it until the next build";

    services->msgBoxAnswers << platform::vbYes << platform::vbOK;
    w->ExtFunkce(QStringLiteral("D"), 0, 7);
    EXPECT_EQ(messages(), "Opravdu zrušit vazbu mezi přijatou fakturou a objednávkou? [Zrušení vazby]|"
                          "Vazba byla zrušena. Změny se projeví po novém načtení přehledu [Zrušení vazby]");
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Vazby where Dof=21")), QStringLiteral("0"));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Vazby where Obj=111")), QStringLiteral("1"));

    // A listed invoice of a job with several: exactly its link goes.
    onJob(2);
    services->msgBoxAnswers << platform::vbYes << platform::vbOK;
    w->ExtFunkce(QStringLiteral("V"), 33, 7);
    messages();
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Vazby where Zak=2")), QStringLiteral("1"));

    // Without the right to issued invoices: refused before the question.
    exec(QStringLiteral("insert into S_Prist (KodFunkce, Login) values ('navfak', 'petr')"));
    services->msgBoxAnswers << platform::vbOK;
    w->ExtFunkce(QStringLiteral("V"), 32, 7);
    ASSERT_EQ(services->msgBoxes.size(), 1u);
    EXPECT_FALSE(services->msgBoxes[0].text.startsWith(QStringLiteral("Opravdu")));
    messages();
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Vazby where Vyf=32")), QStringLiteral("1"));
    exec(QStringLiteral("delete from S_Prist"));

    // A failing delete tells the engine's text.
    exec(QStringLiteral("drop table S_Vazby"));
    services->msgBoxAnswers << platform::vbYes << platform::vbOK;
    w->ExtFunkce(QStringLiteral("V"), 32, 7);
    ASSERT_EQ(services->msgBoxes.size(), 2u);
    EXPECT_EQ(services->msgBoxes[1].style, platform::vbCritical);
    EXPECT_EQ(str(services->msgBoxes[1].title), "Zrušení vazby");
}

TEST_F(JobDocumentsTest, OrderLinkRemovalTakesBothLinksOrNone)
{
    // The order serves job 3 too and has a second received invoice, not on this row.
    link(0, 0, 111, 3);
    link(0, 22, 111, 0);
    auto links = [&] {
        return str(cell(QStringLiteral("select count(*) from S_Vazby where Obj=111 and Zak=1")) +
                   cell(QStringLiteral("select count(*) from S_Vazby where Obj=111 and Dof=21")) +
                   cell(QStringLiteral("select count(*) from S_Vazby where Obj=111 and (Zak=3 or Dof=22)")));
    };
    onJob(1);
    const QString warning = QStringLiteral("Upozornění\r\nPokud zrušíte tuto vazbu, bude zrušena také vazba na přijatou "
                                           "fakturu. Pokračovat?");

    // No to the second question keeps the first link too.
    services->msgBoxAnswers << platform::vbYes << platform::vbNo;
    w->ExtFunkce(QStringLiteral("O"), 0, 7);
    ASSERT_EQ(services->msgBoxes.size(), 2u);
    EXPECT_EQ(str(services->msgBoxes[0].text), "Opravdu zrušit vazbu mezi objednávkou a zakázkou?");
    EXPECT_EQ(services->msgBoxes[0].style, platform::vbYesNo | platform::vbQuestion);
    EXPECT_EQ(services->msgBoxes[1].text, warning);
    EXPECT_EQ(services->msgBoxes[1].style, platform::vbYesNo | platform::vbExclamation);
    messages();
    EXPECT_EQ(links(), "112");

    // The second delete fails: the first is rolled back, and the engine's text is told.
    raw("create trigger keepInvoiceLink before delete on S_Vazby when old.Dof = 21 "
        "begin select raise(abort, 'link kept'); end");
    services->msgBoxAnswers << platform::vbYes << platform::vbYes << platform::vbOK;
    w->ExtFunkce(QStringLiteral("O"), 0, 7);
    ASSERT_EQ(services->msgBoxes.size(), 3u);
    EXPECT_EQ(services->msgBoxes[2].style, platform::vbCritical);
    EXPECT_EQ(str(services->msgBoxes[2].title), "Zrušení vazby");
    EXPECT_FALSE(services->msgBoxes[2].text.isEmpty());
    messages();
    EXPECT_EQ(links(), "112");
    raw("drop trigger keepInvoiceLink");

    // Without the right to orders, or in the archive view: refused before the questions.
    exec(QStringLiteral("insert into S_Prist (KodFunkce, Login) values ('navobj', 'petr')"));
    services->msgBoxAnswers << platform::vbOK;
    w->ExtFunkce(QStringLiteral("O"), 0, 7);
    exec(QStringLiteral("delete from S_Prist"));
    modMain::gArchiveMode = true;
    services->msgBoxAnswers << platform::vbOK;
    w->ExtFunkce(QStringLiteral("O"), 0, 7);
    modMain::gArchiveMode = false;
    ASSERT_EQ(services->msgBoxes.size(), 2u);
    for (const auto &m : services->msgBoxes)
        EXPECT_FALSE(m.text.startsWith(QStringLiteral("Opravdu")));
    messages();
    EXPECT_EQ(links(), "112");

    // Yes, Yes: the row's two links go; the order's other job and invoice keep theirs, and
    // the grid shows the link until the next build.
    const QString shownBefore = w->flgGrid.TextMatrix(w->flgGrid.Row(), 1);
    services->msgBoxAnswers << platform::vbYes << platform::vbYes << platform::vbOK;
    w->ExtFunkce(QStringLiteral("O"), 0, 7);
    EXPECT_EQ(str(services->msgBoxes.back().text), "Vazba byla zrušena. Změny se projeví po novém načtení přehledu");
    EXPECT_EQ(services->msgBoxes.back().style, platform::vbInformation);
    messages();
    EXPECT_EQ(links(), "002");
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 1), shownBefore);
    EXPECT_FALSE(w->tmr.Enabled());
}

TEST_F(JobDocumentsTest, PrintTwiceAtTheStation)
{
    // The document's number and the lines of the station's copy the renderer reads.
    QStringList printed;
    auto recorder = [&](const char *prefix, const char *column) {
        return [&printed, prefix, column](frmTisk &t) {
            QStringList lines;
            auto rs = modMain::gDatabase->OpenRecordset(
                QStringLiteral("select %1 from Tmp_RBPC2 order by Radek").arg(QLatin1String(column)), platform::db::dbOpenSnapshot);
            for (; !rs->EOF(); rs->MoveNext())
                lines << rs->Fields(0).Value().toString();
            printed << QLatin1String(prefix) + QString::number(t.nDocInter) + QLatin1Char(':') + lines.join(QLatin1Char(','));
            return true;
        };
    };
    frmTisk::setRenderer(PrintRenderer::Invoice, recorder("", "Ident"));
    frmTisk::setRenderer(PrintRenderer::Order, recorder("Z", "Pozn"));
    onJob(1);
    w->ExtFunkce(QStringLiteral("V"), 0, 4);
    w->ExtFunkce(QStringLiteral("V"), 0, 4);
    w->ExtFunkce(QStringLiteral("Z"), 0, 4);
    w->ExtFunkce(QStringLiteral("Z"), 0, 4);
    frmTisk::setRenderer(PrintRenderer::Invoice, nullptr);
    frmTisk::setRenderer(PrintRenderer::Order, nullptr);
    EXPECT_EQ(printed.join(QLatin1Char('|')), QStringLiteral("31:L1,L2|31:L1,L2|Z1:J1,J2|Z1:J1,J2"));
    EXPECT_TRUE(services->msgBoxes.empty());
}

TEST_F(JobDocumentsTest, ViewsTextsAndTheDoubleClick)
{
    const QString view = mode(invoiceRecord::View);
    onJob(1);
    for (int column = 0; column <= 4; ++column)
        w->ZobrazDoklad(column);
    const QString oView = mode(orderRecord::View);
    EXPECT_EQ(calls.join(QLatin1Char('|')), QStringLiteral("Z1/") + oView + QStringLiteral("|O111/") + oView +
                                                QStringLiteral("|21/") + view + QStringLiteral("/P|31/") + view +
                                                QStringLiteral("/V"));
    calls.clear();
    onJob(3);
    services->msgBoxAnswers << platform::vbOK;
    w->ZobrazDoklad(1);
    EXPECT_EQ(messages(), "Žádný záznam [Celkový přehled - všechny záznamy]");

    // The long texts, read-only.
    QStringList shown;
    script->on<frmPopis>([&](frmPopis &p) {
        shown << p.txt.Text() + (p.txt.Locked() && !p.cmdOK.Visible() ? QString() : QStringLiteral(" (editable)"));
        p.cmdKonec.setValue(true);
    });
    onJob(1);
    for (int index = 0; index <= 4; ++index)
        w->ZobrazText(index);
    onJob(3);
    w->ZobrazText(1);  // an empty unloading text
    EXPECT_EQ(shown.join(QLatin1Char('|')), QStringLiteral("nakládka|vykládka|průvodní|pozn31|pozn|"));
    onJob(2);
    services->msgBoxAnswers << platform::vbOK;
    w->ZobrazText(3);  // several issued invoices: no note of one
    EXPECT_EQ(messages(), "Žádný záznam [Celkový přehled - všechny záznamy]");

    // The double click by the cell under the pointer.
    shown.clear();
    const int severalRow = w->flgGrid.Row();
    onJob(1);
    const int row = w->flgGrid.Row();
    pointAt(row, 2);
    w->flg_DblClick();
    pointAt(row, 7);
    w->flg_DblClick();
    pointAt(row, 5);
    w->flg_DblClick();
    pointAt(severalRow, 3);
    w->flg_DblClick();
    EXPECT_EQ(calls.join(QLatin1Char('|')), QStringLiteral("21/") + view + QStringLiteral("/P|tone"));
    EXPECT_EQ(shown.join(QLatin1Char('|')), QStringLiteral("nakládka"));

    // An empty grid.
    exec(QStringLiteral("delete from F_ObjA"));
    w->tmr_Timer();
    w->completeFill();
    ASSERT_EQ(w->flgGrid.Rows(), 1);
    services->msgBoxAnswers << platform::vbOK << platform::vbOK;
    w->ZobrazDoklad(0);
    w->ZobrazText(0);
    EXPECT_EQ(messages(), "Žádný záznam [Celkový přehled - všechny záznamy]|Žádný záznam [Celkový přehled - všechny záznamy]");
}

// The search's rows read at once and in the background: the same in every step.
class JobSearchTest : public JobDocumentsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        JobDocumentsTest::SetUp();
        frmCPrehled::searchReadAtOnce = GetParam() ? kept : 0;
    }
    void TearDown() override
    {
        frmCPrehled::searchReadAtOnce = kept;
        JobDocumentsTest::TearDown();
    }
    // Every cell of every row, the rows by "|".
    QStringList rows() const
    {
        QStringList out;
        for (int r = 1; r < w->flgGrid.Rows(); ++r) {
            QStringList c;
            for (int col = 0; col < w->flgGrid.Cols(); ++col)
                c << w->flgGrid.TextMatrix(r, col);
            out << c.join(QLatin1Char('\t'));
        }
        return out;
    }
    const qsizetype kept = frmCPrehled::searchReadAtOnce;
};

INSTANTIATE_TEST_SUITE_P(ReadAtOnceOrInTheBackground, JobSearchTest, ::testing::Bool());

TEST_P(JobSearchTest, SearchInTheLongTexts)
{
    exec(QStringLiteral("Update F_ObjA set Text1='Brno, O''Brien' where Inter=2"));
    exec(QStringLiteral("Update F_ObjA set Text1='Brno' where Inter=3"));
    exec(QStringLiteral("Update F_VyfA set Pozn='expres' where Inter=33"));
    exec(QStringLiteral("Update F_VyfA set Pozn='expres' where Inter=31"));
    // A searched row shows what the whole overview showed of it.
    const QStringList whole = rows();
    auto shownAsInTheWhole = [&] {
        QStringList expected;
        const QStringList now = rows();
        for (const QString &row : whole)
            if (now.contains(row))
                expected << row;
        return now == expected;
    };
    // Column 6 has no text to search.
    w->nSloupecV = 6;
    w->cmdHledat_Click();
    EXPECT_TRUE(services->inputPrompts.isEmpty());

    w->nSloupecV = 7;
    services->inputAnswers << QString();
    w->cmdHledat_Click();
    EXPECT_EQ(services->inputPrompts.size(), 1);
    EXPECT_EQ(w->flgGrid.Rows(), 4);

    auto search = [&](int column, const QString &text) {
        w->nSloupecV = column;
        services->inputAnswers << text;
        w->cmdHledat_Click();
        w->completeFill();
        QStringList jobs;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            jobs << w->flgGrid.TextMatrix(r, 0);
        return jobs.join(QLatin1Char(',')).toStdString();
    };
    // A column filter first (every job is in Kč), so that the searches are kept one by one.
    onJob(1);
    w->flgGrid.setCol(17);
    w->Vyfiltruj();
    w->completeFill();
    ASSERT_EQ(str(w->selection.description()), "Měna Z = Kč");
    EXPECT_EQ(search(7, QStringLiteral("o'b")), "Z/2");
    EXPECT_TRUE(shownAsInTheWhole());
    EXPECT_EQ(str(w->selection.search()), "zakinter in ( 2,-1 )");
    EXPECT_EQ(str(w->lblVyberLabel.Caption()), "Výběr pro: Měna Z = Kč a Text nakládka obsahuje 'o'b'");
    // A second search replaces the first; the notes of issued invoices lead to their jobs.
    w->flgGrid.setColWidth(7, 100);
    EXPECT_EQ(search(11, QStringLiteral("expres")), "Z/1,Z/2");
    EXPECT_TRUE(shownAsInTheWhole());
    EXPECT_EQ(str(w->lblVyberLabel.Caption()), "Výběr pro: Měna Z = Kč a Poznámka faktury obsahuje 'expres'");
    EXPECT_EQ(w->flgGrid.ColWidth(7), 6000) << "the columns laid out again";

    // Nothing found, or nothing in the overview: told, and nothing changes.
    services->msgBoxAnswers << platform::vbOK;
    EXPECT_EQ(search(7, QStringLiteral("Ostrava")), "Z/1,Z/2");
    exec(QStringLiteral("Insert into F_ObjA (Inter, Strana, ObjRada, Obj, Text1) values (9, 0, 'Z', '9', 'Ostrava')"));
    services->msgBoxAnswers << platform::vbOK;
    EXPECT_EQ(search(7, QStringLiteral("Ostrava")), "Z/1,Z/2") << "job 9 has no currency and is not in the overview";
    EXPECT_EQ(messages(), "Nebyly nalezeny žádné záznamy [Vyhledání faktur]|"
                          "Zadané podmínce neodpovídá žádný záznam. [Výběr záznamů]");
    EXPECT_EQ(str(w->lblVyberLabel.Caption()), "Výběr pro: Měna Z = Kč a Poznámka faktury obsahuje 'expres'");

    // "Minulý výběr" brings the first search back with the filter.
    w->MinulyVyber();
    w->completeFill();
    EXPECT_EQ(w->flgGrid.Rows(), 2);
    EXPECT_EQ(str(w->lblVyberLabel.Caption()), "Výběr pro: Měna Z = Kč a Text nakládka obsahuje 'o'b'");
}
