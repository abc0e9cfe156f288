// The order editor's take-over: the order popup over the editor, the operations that
// carry a job or an order into invoices and documents of the other side, and the
// append of another document's texts and lines.
#include "denied_rights.h"
#include "link_rows.h"
#include "order_fixture.h"

#include "app/frmMenu.h"
#include "app/modStartup.h"
#include "other_station.h"
#include "other_station_lock.h"
#include "frames/popups_holder.h"
#include "rules/userRights.h"
#include "common/waitwindows.h"
#include "invoices/frmFakturyAktVyf.h"
#include "common/mainWindowHooks.h"

#include <QCoreApplication>
#include <ostream>
#include <map>
#include <set>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::forms;
using namespace orderRecord;

namespace {

class OrderLinksTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        modMain::SaveSettingValue(QStringLiteral("QuickHelp4"), QStringLiteral("1"));
        modMain::gSeriesNumbering[0] = modMain::gSeriesNumbering[1] = false;
        ownFirm();
        exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2) values ('dan', 1, '21', '', '2026')"));
        // Without series: a window shown on one asks nothing when its number box gets the focus.
        head(7, QStringLiteral("Strana, Rok, Obj, Mena, Kurz, Dph, Prijeti, Text1"),
             QStringLiteral("0, 2026, '17', 'Kč', 1, True, #12/1/2026#, 'Nakládka zakázky'"));
        line(7, 1, QStringLiteral("Pozn, Mnozstvi, KcMJ, ProcDane, KcDan, Kc"), QStringLiteral("'Práce', 2, 100, 21, 42, 200"));
        head(8, QStringLiteral("Strana, Rok, Obj, Mena, Kurz, Dph, Prijeti"),
             QStringLiteral("1, 2026, '3', 'Kč', 1, True, #12/2/2026#"));
        exec(QStringLiteral("insert into F_VyfA (Inter, Rok, Smer, DruhFa, Dph) values (50, 2026, 'V', 'F', True)"));
        exec(QStringLiteral("insert into F_VyfA (Inter, Rok, Smer, DruhFa, Dph) values (60, 2026, 'P', 'F', True)"));
        script_ = std::make_unique<ModalScript>();
        script_->on<SaveBox>([this](SaveBox &b) {
            confirmations << b.lbl.Caption();
            b.cmd.setValue(true);
        });
        for (Form *f : Form::loadedForms())
            initial_.insert(f);
    }
    // Every window the test opened, closed without questions.
    void closeAll()
    {
        for (Form *f : Form::loadedForms())
            if (f && !initial_.count(f) && !f->isUnloaded()) {
                if (auto *o = dynamic_cast<frmObjednavkyAkt *>(f))
                    o->bChanged = false;
                if (auto *i = dynamic_cast<frmFakturyAktVyf *>(f))
                    i->bChanged = false;
                f->Unload();
            }
        platform::forms::DoEvents();
    }
    void TearDown() override
    {
        closeAll();
        if (frmMenu::exists())
            frmMenu::release();
        script_.reset();
        modMain::gArchiveMode = false;
        modMain::gSeriesNumbering[0] = modMain::gSeriesNumbering[1] = false;
        platform::forms::DoEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OrderTest::TearDown();
    }

    // The picker answers with the document: its number in the key column of its kind,
    // a wrong one in the other; `kinds` notes each kind asked for.
    void pick(qint32 inter, bool choose = true, int rows = 2)
    {
        script_->once(QStringLiteral("frmZobrazCis"), [this, inter, choose, rows](Form &w) {
            auto &f = dynamic_cast<frmZobrazCis &>(w);
            kinds << f.Funkce();
            f.flg.setRows(rows);
            if (rows > 1) {
                const bool document = f.Funkce() <= PickerKind::Order;
                f.flg.setTextMatrix(1, document ? 9 : 8, QString::number(inter));
                f.flg.setTextMatrix(1, document ? 8 : 9, QStringLiteral("999"));
                f.flg.setRow(1);
            }
            f.Selected = choose;
            f.Hide();
        });
    }
    // A stored document open for update, as the overview opens it.
    QPointer<ordertest::Editor> stored(int inter, quint8 side)
    {
        modMain::LockRecord(QStringLiteral("AO"), inter);
        auto f = editor(Mode::Update, side, inter);
        f->bIsLoaded = true;
        remember();
        return f;
    }
    void remember()
    {
        before_.clear();
        for (Form *f : Form::loadedForms())
            before_.insert(f);
    }
    template <class T>
    std::vector<T *> opened()
    {
        std::vector<T *> out;
        for (Form *f : Form::loadedForms())
            if (!before_.count(f) && !f->isUnloaded())
                if (auto *t = dynamic_cast<T *>(f))
                    out.push_back(t);
        return out;
    }
    static QString links() { return ordertest::LinkRows(); }

    std::unique_ptr<ModalScript> script_;
    std::set<Form *> initial_, before_;
    QList<int> kinds;
    QStringList confirmations;
};

TEST_F(OrderLinksTest, NewDocumentsFromTheEditorBySide)
{
    struct Case {
        const char *op;
        quint8 side;
        bool link;
        const char *series;
        const char *opened;  // Smer or Strana, Funkce, Rada, Vazba
    };
    const Case cases[] = {
        {"invoice", Job, true, "", "V 0  7"},
        {"invoice", Order, false, "Nečíslované", "P 0 Nečíslované 0"},
        {"other", Job, true, "", "1 0  7"},
        {"other", Order, false, "", "0 0  8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.side) + " " + c.series);
        const int inter = c.side == Job ? 7 : 8;
        auto f = stored(inter, c.side);
        const QString series = QString::fromUtf8(c.series);
        QString got;
        if (QLatin1String(c.op) == QLatin1String("invoice")) {
            f->NovaFaktura(c.link, series);
            auto w = opened<frmFakturyAktVyf>();
            ASSERT_EQ(w.size(), 1u);
            got = QStringLiteral("%1 %2 %3 %4").arg(w[0]->Smer()).arg(w[0]->Funkce()).arg(w[0]->Rada()).arg(w[0]->Vazba());
            if (c.side == Job) {
                EXPECT_EQ(w[0]->flg.TextMatrix(1, 1), QStringLiteral("Práce"));
            }
        } else {
            f->NovaObjednavka(c.link, series);
            auto w = opened<frmObjednavkyAkt>();
            ASSERT_EQ(w.size(), 1u);
            got = QStringLiteral("%1 %2 %3 %4").arg(w[0]->Strana()).arg(w[0]->Funkce()).arg(w[0]->txtObjRada.Text()).arg(w[0]->Vazba());
            EXPECT_NE(w[0]->nInter, inter);
            // Saved, the new document is linked with its source whatever the variant.
            w[0]->bToldWithoutNumber = true;
            w[0]->SaveOrder();
            ASSERT_TRUE(w[0]->bSaved) << messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(links(), c.side == Job ? QStringLiteral("0,0,%1,7").arg(w[0]->nInter)
                                             : QStringLiteral("0,0,8,%1").arg(w[0]->nInter));
            exec(QStringLiteral("delete from S_Vazby"));
        }
        EXPECT_EQ(got, QString::fromUtf8(c.opened));
        // The editor itself stays as it was.
        EXPECT_FALSE(f->bChanged);
        EXPECT_EQ(f->nInter, inter);
        closeAll();
    }
}

TEST_F(OrderLinksTest, DocumentsChosenInThePickersBySide)
{
    struct Case {
        const char *op;
        quint8 side;
        int chosen;
        int kind;            // of the picker
        const char *opened;  // inter, Funkce, Smer or Strana, Vazba; "" none
        const char *links;   // S_Vazby after, Set twice
    };
    const Case cases[] = {
        {"AddObjednavka", Job, 8, PickerKind::Order, "8 1 1 7", ""},
        {"AddObjednavka", Order, 7, PickerKind::Job, "7 1 0 8", ""},
        {"AddFaktura", Job, 50, PickerKind::IssuedInvoice, "50 1 V 7", ""},
        {"AddFaktura", Order, 60, PickerKind::ReceivedInvoice, "60 1 P 8", ""},
        {"SetObjednavka", Job, 8, PickerKind::Order, "", "0,0,8,7"},
        {"SetObjednavka", Order, 7, PickerKind::Job, "", "0,0,8,7"},
        {"SetFaktura", Job, 50, PickerKind::IssuedInvoice, "", "50,0,0,7"},
        {"SetFaktura", Order, 60, PickerKind::ReceivedInvoice, "", "0,60,8,0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.side));
        exec(QStringLiteral("delete from S_Vazby"));
        // Rows that tie one of the two documents to others, or the pair in other columns.
        exec(QStringLiteral("insert into S_Vazby (Vyf, Dof, Obj, Zak) values (0, 50, 8, 0)"));
        exec(QStringLiteral("insert into S_Vazby (Vyf, Dof, Obj, Zak) values (60, 0, 0, 7)"));
        const QString others = QStringLiteral("0,50,8,0|60,0,0,7");
        const int inter = c.side == Job ? 7 : 8;
        auto f = stored(inter, c.side);
        kinds.clear();
        confirmations.clear();
        services().msgBoxes.clear();
        const QString op = QString::fromLatin1(c.op);
        auto run = [&] {
            pick(c.chosen);
            if (op == QLatin1String("AddObjednavka"))
                f->AddObjednavka();
            else if (op == QLatin1String("AddFaktura"))
                f->AddFaktura();
            else if (op == QLatin1String("SetObjednavka"))
                f->SetObjednavka();
            else
                f->SetFaktura();
        };
        run();
        EXPECT_EQ(kinds, QList<int>({c.kind}));
        if (op.startsWith(QLatin1String("Set"))) {
            const QString expected = others + QStringLiteral("|") + QString::fromLatin1(c.links);
            EXPECT_EQ(links(), expected);
            // Set again, from this side: no second row, confirmed all the same.
            run();
            EXPECT_EQ(links(), expected);
            EXPECT_EQ(confirmations, QStringList({"Vazba byla nastavena", "Vazba byla nastavena"}));
            EXPECT_TRUE(opened<frmObjednavkyAkt>().empty());
            EXPECT_TRUE(opened<frmFakturyAktVyf>().empty());
        } else if (op == QLatin1String("AddObjednavka")) {
            auto w = opened<frmObjednavkyAkt>();
            ASSERT_EQ(w.size(), 1u);
            EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(w[0]->nInter).arg(w[0]->Funkce()).arg(w[0]->Strana()).arg(w[0]->Vazba()),
                      QString::fromLatin1(c.opened));
            // Saved twice, and once more after the pair was linked meanwhile: one row.
            w[0]->SaveOrder();
            ASSERT_TRUE(w[0]->bSaved) << messages().join(QLatin1Char('|')).toStdString();
            const QString pair = QStringLiteral("0,0,8,7");
            EXPECT_EQ(links(), others + QStringLiteral("|") + pair);
            w[0]->setVazba(inter);
            w[0]->SaveOrder();
            EXPECT_EQ(links(), others + QStringLiteral("|") + pair);
        } else {
            auto w = opened<frmFakturyAktVyf>();
            ASSERT_EQ(w.size(), 1u);
            EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(w[0]->nInter).arg(w[0]->Funkce()).arg(w[0]->Smer()).arg(w[0]->Vazba()),
                      QString::fromLatin1(c.opened));
            EXPECT_TRUE(w[0]->bChanged);
        }
        EXPECT_FALSE(f->bChanged);
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
        closeAll();
    }
}

TEST_F(OrderLinksTest, APickerClosedOrEmptyDoesNothing)
{
    auto f = stored(7, Job);
    for (bool empty : {false, true}) {
        for (auto op : {&frmObjednavkyAkt::AddObjednavka, &frmObjednavkyAkt::AddFaktura, &frmObjednavkyAkt::SetObjednavka,
                        &frmObjednavkyAkt::SetFaktura}) {
            if (empty)
                pick(8, true, 1);
            else
                pick(8, false);
            ((*f).*op)();
        }
    }
    EXPECT_EQ(kinds.size(), 8);
    EXPECT_EQ(links(), QString());
    EXPECT_TRUE(confirmations.isEmpty());
    EXPECT_TRUE(opened<frmObjednavkyAkt>().empty());
    EXPECT_TRUE(opened<frmFakturyAktVyf>().empty());
}

TEST_F(OrderLinksTest, JobOverviewOfTheDocument)
{
    QString called;
    mainwin::showJobOverview = [&called](int period, qint32 inter, int type) {
        called = QStringLiteral("%1 %2 %3").arg(period).arg(inter).arg(type);
    };
    auto f = stored(8, Order);
    f->NajdiCP();
    mainwin::showJobOverview = nullptr;
    EXPECT_EQ(called, QStringLiteral("8 8 0"));
    f->NajdiCP();  // without the job overview: nothing
}

// ---- the take-over menu ----

class TakeOverTest : public OrderLinksTest {
protected:
    void SetUp() override
    {
        OrderLinksTest::SetUp();
        initial_.insert(&frmMenu::instance());
        holder = popups::holderOf(QStringLiteral("frmMenu"));
    }
    std::map<QString, bool> visibility()
    {
        std::map<QString, bool> v;
        for (const auto &spec : holder->specs())
            if (spec.name == QLatin1String("Popup_obj"))
                for (const auto &item : spec.items)
                    v[item.name] = holder->item(item.name)->Visible();
        return v;
    }
    // The items offered while the menu stands, in menu order, a disabled one marked
    // "-", and the captions of the three that name the other side; nothing chosen.
    QString offered(frmObjednavkyAkt &f, QString *captions = nullptr)
    {
        QStringList shown;
        script_->onPopup(QStringLiteral("Popup_obj"), [&](MenuItem &) -> MenuItem * {
            for (const auto &spec : holder->specs())
                if (spec.name == QLatin1String("Popup_obj"))
                    for (const auto &item : spec.items)
                        if (MenuItem *m = holder->item(item.name); item.level == 1 && m->Visible())
                            shown << (m->Enabled() ? QString() : QStringLiteral("-")) +
                                         item.name.mid(item.name.startsWith(QLatin1String("PopObj_")) ? 7 : 0);
            if (captions)
                *captions = holder->item(QStringLiteral("PopObj_NewVazebniObj"))->Caption() + QLatin1Char('|') +
                            holder->item(QStringLiteral("PopObj_AddVazebniObj"))->Caption() + QLatin1Char('|') +
                            holder->item(QStringLiteral("PopObj_SetVazebniObj"))->Caption();
            return nullptr;
        });
        f.cmdPrevzit_Click();
        return shown.join(QLatin1Char(' '));
    }
    popups::PopupHolder *holder = nullptr;
};

TEST_F(TakeOverTest, ItemsBySideRightSwitchesAndArchive)
{
    // Each item that makes or changes a document asks the right of that document's own
    // entry: a job's invoice is issued (navfak), an order's received (aktdof); a job's
    // other side is an order (navobj), an order's a job (navzak).
    struct Case {
        quint8 side;
        const char *title;
        const char *denied;
        bool numberedIssued, numberedReceived, numberedOrders;
        bool archive;
        const char *offered;
    };
    const Case cases[] = {
        {Job, "Skelomar", "", false, false, false, false,
         "NewVazebniObj NewVazebniVyf AddVazebniObj AddVazebniVyf SetVazebniObj SetVazebniVyf m2 NewVyf1 NewObj1"},
        {Order, "Skelomar", "", false, true, true, false,
         "NewVazebniObj NewVazebniVyf AddVazebniObj AddVazebniVyf SetVazebniObj SetVazebniVyf m2 NewDof"},
        {Order, "Skelomar", "navfak", false, false, false, false,
         "NewVazebniObj NewVazebniVyf AddVazebniObj AddVazebniVyf SetVazebniObj SetVazebniVyf m2 NewDof1"},
        {Order, "Skelomar", "AktDoF,NavZak", false, false, false, false,
         "-NewVazebniObj -AddVazebniObj -AddVazebniVyf SetVazebniObj SetVazebniVyf m2"},
        {Job, "Tarvolin", "navfak", true, false, true, false,
         "NewVazebniObj AddVazebniObj -AddVazebniVyf m2 NewObj"},
        {Job, "Skelomar", "navobj", false, false, false, false,
         "-NewVazebniObj NewVazebniVyf -AddVazebniObj AddVazebniVyf SetVazebniObj SetVazebniVyf m2 NewVyf1 -NewObj1"},
        {Job, "Skelomar", "", true, false, false, true, "-NewObj1"},
        {Order, "Skelomar", "navfak", false, false, false, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.side) + " " + c.offered);
        modMain::gAppTitle = QString::fromLatin1(c.title);
        testsupport::DeniedRights rights(QString::fromLatin1(c.denied).split(QLatin1Char(','), Qt::SkipEmptyParts),
                                         c.archive);
        modMain::gSeriesNumbering[0] = c.numberedIssued;
        modMain::gSeriesNumbering[1] = c.numberedReceived;
        modMain::gSeriesNumberingOrders = c.numberedOrders;
        auto f = stored(c.side == Job ? 7 : 8, c.side);
        const auto before = visibility();
        QString captions;
        EXPECT_EQ(offered(*f, &captions), QString::fromLatin1(c.offered));
        const QString other = c.side == Job ? QStringLiteral("objednávky") : QStringLiteral("zakázky");
        EXPECT_EQ(captions, QStringLiteral("Převzít údaje do nové vazební ") + other +
                                QStringLiteral("|Přidat údaje do existující vazební ") + other +
                                QStringLiteral("|Nastavit vazbu do existující ") + other);
        // Closed, the orders overview finds its menu as it left it.
        EXPECT_EQ(visibility(), before);
        EXPECT_TRUE(messages().isEmpty());
        closeAll();
    }
}

TEST_F(TakeOverTest, ChangesAreSavedFirstOrNothingOpens)
{
    auto f = stored(7, Job);
    // Unchanged: no question.
    offered(*f);
    EXPECT_EQ(script_->popups().count(QStringLiteral("Popup_obj")), 1);
    EXPECT_TRUE(messages().isEmpty());

    // Changed, No: nothing saved, no menu.
    f->txtPozn.setText(QStringLiteral("nová poznámka"));
    ASSERT_TRUE(f->bChanged);
    services().msgBoxAnswers.enqueue(platform::vbNo);
    offered(*f);
    EXPECT_EQ(messages(), QStringList({"Údaje byly změněny. Uložit změny a pokračovat?"}));
    EXPECT_EQ(script_->popups().count(QStringLiteral("Popup_obj")), 1);
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_ObjA where Inter=7")), QStringLiteral("<null>"));

    // Yes: saved, then the menu.
    services().msgBoxAnswers.enqueue(platform::vbYes);
    offered(*f);
    EXPECT_EQ(value(QStringLiteral("select Pozn from F_ObjA where Inter=7")), QStringLiteral("nová poznámka"));
    EXPECT_EQ(script_->popups().count(QStringLiteral("Popup_obj")), 2);
    EXPECT_FALSE(f->bChanged);
}

TEST_F(TakeOverTest, ARightTakenAwayOnAnotherStationCountsAtTheNextClick)
{
    // The clerk logged in with the right and has the job open when the administrator,
    // on another station, takes "NavFak" away.
    auto f = stored(7, Job);
    auto choose = [this](bool denyFirst) {
        script_->onPopup(QStringLiteral("Popup_obj"), [this, denyFirst](MenuItem &) -> MenuItem * {
            if (denyFirst) {
                EXPECT_TRUE(testsupport::RunOnAnotherStation(path_, [](platform::db::Database &db) {
                    db.Execute(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values ('admin', 'NavFak')"),
                               platform::db::dbFailOnError);
                }));
            }
            return holder->item(QStringLiteral("PopObj_NewVyf1"));
        });
    };
    // Still held: the menu's "Převzít údaje do nové faktury" opens a new issued invoice.
    choose(false);
    f->cmdPrevzit_Click();
    const auto invoices = opened<frmFakturyAktVyf>();
    ASSERT_EQ(invoices.size(), 1u);
    invoices[0]->bChanged = false;
    invoices[0]->Unload();

    // Taken away while the menu stands: the click is refused and told, no invoice opens.
    choose(true);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    f->cmdPrevzit_Click();
    EXPECT_TRUE(opened<frmFakturyAktVyf>().empty());
    // The next menu offers no item that makes an invoice.
    EXPECT_EQ(offered(*f), QStringLiteral("NewVazebniObj AddVazebniObj -AddVazebniVyf SetVazebniObj SetVazebniVyf m2 NewObj1"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Přihlášený uživatel nemá k této funkci přístup.")});
}

TEST_F(TakeOverTest, ANewDocumentIsStoredBeforeTheMenuAndAFailedSaveStopsIt)
{
    // A new job that must have its delivery date cannot be saved: no menu.
    modMain::SaveSettingValue(QStringLiteral("ZakTerminPovinny"), QStringLiteral("true"));
    auto f = editor(Mode::New, Job);
    f->bIsLoaded = true;
    ASSERT_FALSE(f->bChanged);
    services().msgBoxAnswers.enqueue(platform::vbOK);
    offered(*f);
    EXPECT_EQ(messages(), QStringList({"Termín dodání musí být vyplněn"}));
    EXPECT_TRUE(script_->popups().isEmpty());
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjA where Inter=") + QString::number(f->nInter)), "0");

    // With the date it is stored without a question, and the link reaches it.
    f->txtTermin.setText(QStringLiteral("20.12.2026"));
    f->flg.setRows(1);
    f->bChanged = false;
    services().msgBoxes.clear();
    pick(8);
    script_->onPopup(QStringLiteral("Popup_obj"), QStringLiteral("PopObj_SetVazebniObj"));
    f->cmdPrevzit_Click();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjA where Inter=") + QString::number(f->nInter)), "1");
    EXPECT_EQ(links(), QStringLiteral("0,0,8,%1").arg(f->nInter));
    EXPECT_EQ(confirmations.count(QStringLiteral("Vazba byla nastavena")), 1);
}

// ---- appending another document ----

class AppendTest : public OrderLinksTest {
protected:
    void SetUp() override
    {
        OrderLinksTest::SetUp();
        // The target: an order in EUR; the source: a job in crowns without a number.
        head(20, QStringLiteral("Strana, Rok, Obj, Mena, Kurz, Dph, Prijeti, Text1, Text4"),
             QStringLiteral("1, 2026, '5', 'EUR', 25.5, True, #12/2/2026#, 'Původní', 'Závěr'"));
        line(20, 1, QStringLiteral("Pozn, Mnozstvi, KcMJ, ProcDane, KcDan, Kc"), QStringLiteral("'Stará', 1, 10, 21, 2.1, 10"));
        head(21, QStringLiteral("Strana, Rok, ObjRada, Mena, Kurz, Dph, Text1, Text2, Text3, Text4"),
             QStringLiteral("0, 2026, 'ZAK', 'Kč', 1, True, 'Nakládka', 'Vykládka', '', 'Nepřidá se'"));
        line(21, 1, QStringLiteral("Pozn, Mnozstvi, KcMJ, KcMJDan, KcSleva, ProcDane, KcDan, Kc, ProcSleva"),
             QStringLiteral("'Dovoz', 2, 510, 617.1, 510, 21, 214.2, 1020, 0"));
    }
    QPointer<frmObjednavkyAkt> append(int target, int source)
    {
        QPointer<frmObjednavkyAkt> w = new frmObjednavkyAkt;
        w->setVazba(source);
        returned = w->Pridani(target, source);
        return w;
    }
    bool tableExists(const QString &name)
    {
        try {
            modMain::gDatabase->OpenRecordset(QStringLiteral("select * from ") + name, platform::db::dbOpenSnapshot);
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }
    const QString work = QStringLiteral("tmp_opadmin_ST1");
    bool returned = false;
};

TEST_F(AppendTest, TextsUnderTheSeparatorAndLinesInTheTargetsCurrency)
{
    auto w = append(20, 21);
    ASSERT_TRUE(returned);
    ASSERT_TRUE(w && !w->isUnloaded());
    EXPECT_EQ(w->Funkce(), Mode::Update);
    EXPECT_EQ(w->nInter, 20);
    EXPECT_EQ(w->Vazba(), 21);
    EXPECT_TRUE(w->bChanged);
    const QString stars(40, QLatin1Char('*'));
    // No number: nothing after the second slash.
    const QString block = QStringLiteral("\r\n\r\n") + stars + QStringLiteral("   Text dokladu 2026/ZAK/   ") + stars +
                          QStringLiteral("\r\n\r\n");
    EXPECT_EQ(w->txtSkupina(0).Text(), QStringLiteral("Původní") + block + QStringLiteral("Nakládka"));
    EXPECT_EQ(w->txtSkupina(1).Text(), block + QStringLiteral("Vykládka"));
    EXPECT_EQ(w->txtSkupina(2).Text(), QString());
    EXPECT_EQ(w->txtSkupina(4).Text(), QStringLiteral("Závěr"));
    // 1 ÷ 25.5: 510 arrives as 20 and 1020 as 40; the quantity and rate stay.
    ASSERT_EQ(w->flg.Rows(), 3);
    auto cell = [&w](int col) {
        QString text = w->flg.TextMatrix(2, col);
        return modMain::ParseDecimal(text);
    };
    EXPECT_EQ(w->flg.TextMatrix(2, invoiceCalc::ColPopis), QStringLiteral("Dovoz"));
    EXPECT_DOUBLE_EQ(cell(invoiceCalc::ColCena), 20);
    EXPECT_DOUBLE_EQ(cell(invoiceCalc::ColCenaSleva), 20);
    EXPECT_DOUBLE_EQ(cell(invoiceCalc::ColKc), 40);
    EXPECT_DOUBLE_EQ(cell(invoiceCalc::ColKcDan), 8.4);
    EXPECT_DOUBLE_EQ(cell(invoiceCalc::ColMnozstvi), 2);
    EXPECT_DOUBLE_EQ(cell(invoiceCalc::ColDph), 21);
    EXPECT_FALSE(tableExists(work));
    EXPECT_TRUE(messages().isEmpty());

    // Saved: the lines follow the target's own, and the pair is linked once.
    w->SaveOrder();
    ASSERT_TRUE(w->bSaved) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("select KcMJ from F_ObjB where Inter=20 and Radek=2")), QStringLiteral("20"));
    EXPECT_EQ(links(), QStringLiteral("0,0,20,21"));
}

TEST_F(AppendTest, RatesAndCurrencies)
{
    struct Case {
        const char *target;  // Mena, Kurz of the target
        const char *source;  // Mena, Kurz of the source
        double price;        // the line's unit price after; < 0 no line appended
        bool workTableKept;  // a table of that name left alone (no conversion ran)
        const char *message;
    };
    const Case cases[] = {
        {"'Kč', 1", "'Kč', 1", 510, true, ""},
        // Only the exact code is the same currency: converted with the two rates.
        {"'EUR', 25.5", "'eur', 51", 1020, false, ""},
        // A rate without a value counts 1.
        {"'EUR', Null", "'Kč', Null", 510, false, ""},
        {"'EUR', 0", "'Kč', 1", -1, true,
         "Měna není navedena v kurzovním lístku (číselníku).\r\n"
         "Kurz lze napsat do pole kurzu, nebo kurz měny doplnit v nabídce Vydané faktury – Kurzovní lístek."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.target) + " / " + c.source);
        auto set = [this](int inter, const char *menaKurz) {
            const QStringList v = QString::fromUtf8(menaKurz).split(QStringLiteral(", "));
            exec(QStringLiteral("update F_ObjA set Mena=%1, Kurz=%2 where Inter=%3").arg(v[0], v[1]).arg(inter));
        };
        set(20, c.target);
        set(21, c.source);
        exec(QStringLiteral("select * into ") + work + QStringLiteral(" from F_ObjB where Inter=0"));
        services().msgBoxes.clear();
        if (*c.message)
            services().msgBoxAnswers.enqueue(platform::vbOK);
        auto w = append(20, 21);
        ASSERT_TRUE(w && !w->isUnloaded());
        if (c.price < 0) {
            EXPECT_EQ(w->flg.Rows(), 2);
        } else {
            ASSERT_EQ(w->flg.Rows(), 3);
            QString price = w->flg.TextMatrix(2, invoiceCalc::ColCena);
            EXPECT_DOUBLE_EQ(modMain::ParseDecimal(price), c.price);
        }
        EXPECT_EQ(tableExists(work), c.workTableKept);
        EXPECT_EQ(messages(), *c.message ? QStringList({QString::fromUtf8(c.message)}) : QStringList());
        closeAll();
        if (tableExists(work))
            exec(QStringLiteral("drop table ") + work);
    }
}

TEST_F(AppendTest, AMissingSourceOrASourceWithoutLinesOrTexts)
{
    auto w = append(20, 99);
    ASSERT_TRUE(w && !w->isUnloaded());
    EXPECT_EQ(w->flg.Rows(), 2);
    EXPECT_EQ(w->txtSkupina(0).Text(), QStringLiteral("Původní"));
    EXPECT_FALSE(w->bChanged);
    EXPECT_TRUE(messages().isEmpty());
    closeAll();

    // A source of the same currency with texts only: the texts, no line.
    exec(QStringLiteral("update F_ObjA set Mena='EUR' where Inter=21"));
    exec(QStringLiteral("delete from F_ObjB where Inter=21"));
    w = append(20, 21);
    EXPECT_EQ(w->flg.Rows(), 2);
    EXPECT_TRUE(w->txtSkupina(1).Text().endsWith(QStringLiteral("Vykládka")));
    EXPECT_TRUE(w->bChanged);
}

TEST_F(AppendTest, ATargetHeldOnAnotherStationOpensNoWindow)
{
    testsupport::OtherStationLock other(path_, QStringLiteral("AO"), 20);
    ASSERT_TRUE(other.held());

    services().msgBoxAnswers.enqueue(platform::vbOK);
    auto w = append(20, 21);
    EXPECT_FALSE(returned);
    EXPECT_TRUE(!w || w->isUnloaded());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().constLast().startsWith(QStringLiteral("S tímto záznamem již pracuje uživatel na stanici")));
}

} // namespace
