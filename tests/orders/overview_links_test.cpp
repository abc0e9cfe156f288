// The orders overview's new and linked documents from the current row: the editor's
// operations on the row's document, each under its right and never in the archive view.
#include "invoices/overview_fixture.h"
#include "link_rows.h"

#include "app/modStartup.h"
#include "common/waitwindows.h"
#include "lookup/frmZobrazCis.h"
#include "orders/frmObjednavkyAkt.h"
#include "orders/frmObjednavkyPre.h"
#include "platform/forms/modaldriver.h"

#include <QCoreApplication>
#include <QPointer>

using namespace platform::forms;

namespace {

class OrderOverviewLinksTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        services().msgBoxAnswers.clear();
        modMain::gProgramFolder = folder_->path();
        modMain::gArchiveMode = false;
        exec("insert into S_Param (Inter) values (100)");
        // Inter, Strana, Rok, Obj, Prijeti
        for (const char *h : {"10, 1, 2026, '26010', #12/2/2026#", "20, 0, 2026, '26020', #12/1/2026#",
                              "21, 0, 2026, '26021', #12/3/2026#"})
            exec(QStringLiteral("insert into F_ObjA (Inter, Strana, Rok, Obj, Prijeti) values (%1)").arg(QString::fromUtf8(h)));
        modMain::SaveSettingValue(QStringLiteral("frmObjednavkyPre.chkAllObj"), QStringLiteral("1"));
        script.on<SaveBox>([this](SaveBox &b) {
            confirmations << b.lbl.Caption();
            b.cmd.setValue(true);
        });
    }
    void TearDown() override
    {
        for (Form *f : Form::loadedForms())
            if (auto *e = dynamic_cast<frmObjednavkyAkt *>(f)) {
                e->bChanged = false;
                e->Unload();
            }
        if (w && !w->isUnloaded())
            w->Unload();
        platform::forms::DoEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modMain::gArchiveMode = false;
        DataTest::TearDown();
    }
    void open(const char *side, qint32 inter)
    {
        w = &frmObjednavkyPre::of(keep);
        w->setMdiChild(false);
        w->ZobrazPrehled(QString::fromLatin1(side), QString());
        platform::forms::DoEvents();
        w->completeFill();
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            if (w->flgGrid.TextMatrix(r, 22) == QString::number(inter))
                w->flgGrid.setRow(r);
    }
    // The picker answers with the document in the key column of its kind.
    void pick(qint32 inter)
    {
        script.once(QStringLiteral("frmZobrazCis"), [this, inter](Form &f) {
            auto &p = dynamic_cast<frmZobrazCis &>(f);
            kinds << p.Funkce();
            p.flg.setRows(2);
            p.flg.setTextMatrix(1, p.Funkce() <= PickerKind::Order ? 9 : 8, QString::number(inter));
            p.flg.setRow(1);
            p.Selected = true;
            p.Hide();
        });
    }
    static QString links() { return ordertest::LinkRows(); }

    ModalScript script;
    frmObjednavkyPre::Keep keep;
    QPointer<frmObjednavkyPre> w;
    QList<int> kinds;
    QStringList confirmations;
};

TEST_F(OrderOverviewLinksTest, LinksOfTheCurrentRowComparedOnTheirTwoColumns)
{
    // The pair (10, 20) with other columns set, a row with the invoice as received.
    exec("insert into S_Vazby (Vyf, Dof, Obj, Zak) values (5, 0, 10, 20)");
    exec("insert into S_Vazby (Vyf, Dof, Obj, Zak) values (0, 7, 0, 21)");
    const QString before = QStringLiteral("5,0,10,20|0,7,0,21");

    open("1", 10);
    pick(20);
    w->SetObjednavka();
    EXPECT_EQ(links(), before);
    open("0", 20);
    pick(10);
    w->SetObjednavka();
    EXPECT_EQ(links(), before);
    // A job with issued invoice 7: the row with Dof 7 does not count.
    open("0", 21);
    pick(7);
    w->SetFaktura();
    EXPECT_EQ(links(), before + QStringLiteral("|7,0,0,21"));
    open("1", 10);
    pick(7);
    w->SetFaktura();
    EXPECT_EQ(links(), before + QStringLiteral("|7,0,0,21|0,7,10,0"));
    EXPECT_EQ(kinds, QList<int>({PickerKind::Job, PickerKind::Order, PickerKind::IssuedInvoice, PickerKind::ReceivedInvoice}));
    EXPECT_EQ(confirmations, QStringList(4, QStringLiteral("Vazba byla nastavena")));
}

TEST_F(OrderOverviewLinksTest, ANewDocumentOfTheOtherSideFromTheRow)
{
    open("0", 21);
    w->NovaObjednavka(false, QString());
    frmObjednavkyAkt *made = nullptr;
    for (Form *f : Form::loadedForms())
        if (auto *e = dynamic_cast<frmObjednavkyAkt *>(f); e && !e->isUnloaded())
            made = e;
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Strana(), 1);
    EXPECT_EQ(made->Vazba(), 21);
    EXPECT_EQ(made->Funkce(), orderRecord::New);
    EXPECT_NE(made->nInter, 21);
}

TEST_F(OrderOverviewLinksTest, EachOperationAsksItsRightAndRefusesInTheArchive)
{
    struct Case {
        const char *side;
        const char *denied;
        const char *op;
    };
    const Case cases[] = {
        {"0", "navfak", "NovaFaktura"},   {"1", "aktdof", "NovaFaktura"},   {"0", "navfak", "AddFaktura"},
        {"1", "aktdof", "AddFaktura"},    {"0", "navobj", "NovaObjednavka"}, {"1", "navzak", "NovaObjednavka"},
        {"0", "navobj", "AddObjednavka"}, {"1", "navzak", "AddObjednavka"}, {"", "", "SetObjednavka"},
        {"", "", "SetFaktura"},
    };
    auto run = [this](const QString &op) {
        if (op == QLatin1String("NovaFaktura"))
            w->NovaFaktura(true);
        else if (op == QLatin1String("AddFaktura"))
            w->AddFaktura();
        else if (op == QLatin1String("NovaObjednavka"))
            w->NovaObjednavka(true);
        else if (op == QLatin1String("AddObjednavka"))
            w->AddObjednavka();
        else if (op == QLatin1String("SetObjednavka"))
            w->SetObjednavka();
        else
            w->SetFaktura();
    };
    for (const Case &c : cases) {
        const QString op = QString::fromLatin1(c.op);
        for (bool archive : {false, true}) {
            if (!*c.denied && !archive)
                continue;
            SCOPED_TRACE(std::string(c.op) + " " + c.side + (archive ? " archive" : " denied"));
            exec("delete from S_Prist");
            if (!archive)
                exec(QStringLiteral("insert into S_Prist (Login, KodFunkce) values ('%1', '%2')")
                         .arg(modMain::gUserLogin, QString::fromLatin1(c.denied)));
            open(*c.side ? c.side : "0", *c.side == '1' ? 10 : 20);
            modMain::gArchiveMode = archive;
            services().msgBoxes.clear();
            services().msgBoxAnswers.enqueue(platform::vbOK);
            run(op);
            modMain::gArchiveMode = false;
            ASSERT_EQ(services().msgBoxes.size(), 1u);
            EXPECT_EQ(services().msgBoxes.front().text,
                      archive ? QStringLiteral("Archivní data jsou jen pro čtení. Změny nelze uložit.")
                              : QStringLiteral("Přihlášený uživatel nemá k této funkci přístup."));
        }
    }
    // Nothing was asked for, made or written.
    EXPECT_TRUE(kinds.isEmpty());
    EXPECT_EQ(links(), QString());
    for (Form *f : Form::loadedForms())
        EXPECT_FALSE(dynamic_cast<frmObjednavkyAkt *>(f) && !f->isUnloaded());
}

} // namespace
