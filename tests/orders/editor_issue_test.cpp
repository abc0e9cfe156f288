#include "order_fixture.h"

#include "common/waitwindows.h"
#include "platform/forms/forms.h"

#include "two_stations.h"

using namespace platform::forms;
using namespace orderRecord;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;
using platform::vbYesNo;

namespace {

class OrderIssueTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        year = platform::appClock().now().date().year();
        modMain::gSeriesNumberingOrders = modMain::gSeriesNumberingJobs = true;
        int order = 0;
        for (const char *rate : {"0", "21"})
            exec(QStringLiteral("insert into S_CisB (Ciselnik, Tridit, Hodnota, Ext2) values ('dan', %1, '%2', '2020')")
                     .arg(++order)
                     .arg(QString::fromLatin1(rate)));
        const char *const rows[] = {
            "S_ObjRady ('Nákup', 9, ' OB ', 1, 'Vlastní', 'A')",
            "S_ObjRady ('Doprava', 3, 'DP', 2, 'Společná', 'A')",
            "S_ObjRady ('Stará', 1, 'ST', 3, 'Vlastní', 'N')",
            "S_ObjRady ('Zakázaná', 1, 'ZZ', 4, 'Vlastní', 'A')",
            "S_ObjRady ('Bez skupiny', 1, 'BS', 5, 'Žádná', 'A')",
            "S_ZakRady ('Nákup', 9, ' OB ', 1, 'Vlastní', 'A')",
        };
        for (const char *r : rows) {
            const QString row = QString::fromUtf8(r);
            const int space = row.indexOf(QLatin1Char(' '));
            exec(QStringLiteral("insert into ") + row.left(space) +
                 QStringLiteral(" (NazevRady, Cislo, Prefix, Tridit, Skupina, Zakaz) values ") + row.mid(space + 1));
        }
        for (const char *g : {"('O', 'Vlastní', 'X', 0)", "('O', 'Společná', ' SP ', 5)", "('Z', 'Vlastní', 'X', 0)"})
            exec(QStringLiteral("insert into S_SkupinyRad (Typ, Skupina, JednotnyPrefix, JednotneCislo) values ") +
                 QString::fromUtf8(g));
        exec(QStringLiteral("insert into S_Prist (Login, KodFunkce) values ('admin', 'OB.Zakázaná')"));
        script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
    }
    void answer(std::initializer_list<int> answers)
    {
        for (int a : answers)
            services().msgBoxAnswers.enqueue(a);
    }
    // A stored order without a number in the series, of this year.
    void stored(int inter, const QString &series, int side = Order, const QString &number = QString(), int rok = 0)
    {
        head(inter, QStringLiteral("Strana, ObjRada, Obj, Rok"),
             QStringLiteral("%1, '%2', '%3', %4").arg(side).arg(series, number).arg(rok ? rok : year));
    }
    QString counters()
    {
        return value(QStringLiteral("select Cislo from S_ObjRady where NazevRady='Nákup'")) + QLatin1Char(' ') +
               value(QStringLiteral("select Cislo from S_ObjRady where NazevRady='Doprava'")) + QLatin1Char(' ') +
               value(QStringLiteral("select JednotneCislo from S_SkupinyRad where Typ='O' and Skupina='Společná'")) +
               QLatin1Char(' ') + value(QStringLiteral("select Cislo from S_ZakRady"));
    }
    QStringList history(int inter)
    {
        QStringList out;
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Popis from S_Aktualizace where Inter=%1 order by Popis").arg(inter),
            platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            out << rs->Fields(0).Value().toString();
        return out;
    }
    ModalScript script;
    int year = 0;
};

} // namespace

TEST_F(OrderIssueTest, TheButtonsAskSaveNumberAndThenOnlyTell)
{
    auto f = editor(Mode::New, Order, 0, QString(), QStringLiteral("Nákup"));
    f->bIsLoaded = true;
    EXPECT_TRUE(f->cmdVystavit.Visible()) << "a series and no number";
    EXPECT_EQ(f->txtObjRada.Text(), QStringLiteral("Nákup"));

    // Never stored and unchanged: asked, then told; No to the question does nothing.
    answer({vbNo});
    f->cmdVystavit_Click();
    answer({vbYes, vbOK});
    f->cmdVystavit_Click();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Vystavit objednávku?"), QStringLiteral("Vystavit objednávku?"),
                                       QStringLiteral("Údaje objednávky nebyly dosud uloženy. Uložte změny a vystavení opakujte.")}));
    EXPECT_EQ(services().msgBoxes[0].style, vbYesNo) << "a question without an icon";

    // Changed: saved on Yes with its confirmation, then numbered from the trimmed prefix.
    services().msgBoxes.clear();
    f->bChanged = true;
    answer({vbYes});
    f->cmdVystavitT_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Údaje byly změněny. Uložit změny a vystavit objednávku?")});
    EXPECT_EQ(f->txtObj.Text(), QStringLiteral("OB9"));
    const QString where = QStringLiteral(" where Inter=") + QString::number(f->nInter);
    EXPECT_EQ(value(QStringLiteral("select Obj from F_ObjA") + where), QStringLiteral("OB9"));
    EXPECT_TRUE(history(f->nInter).contains(QStringLiteral("OBJ(OB9) vystavení dokladu")));
    EXPECT_TRUE(f->cmbObjRada.Locked());
    EXPECT_FALSE(f->cmdVystavit.Visible());
    EXPECT_FALSE(f->cmdVystavitT.Visible());

    // Numbered: both buttons only tell, nothing moves.
    services().msgBoxes.clear();
    answer({vbOK, vbOK});
    f->cmdVystavit_Click();
    f->cmdVystavitT_Click();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Objednávka již byla vystavena."),
                                       QStringLiteral("Objednávka již byla vystavena.")}));
    EXPECT_EQ(counters(), QStringLiteral("10 3 5 9"));

    // A job whose save is refused: no number taken.
    modMain::SaveSettingValue(QStringLiteral("ZakTerminPovinny"), QStringLiteral("True"));
    auto j = editor(Mode::New, Job, 0, QString(), QStringLiteral("Nákup"));
    j->bIsLoaded = true;
    j->bChanged = true;
    services().msgBoxes.clear();
    answer({vbYes, vbOK, vbOK});
    j->cmdVystavit_Click();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Údaje byly změněny. Uložit změny a vystavit zakázku?"),
                                       QStringLiteral("Termín dodání musí být vyplněn"),
                                       QStringLiteral("Uložení změn neproběhlo. Nelze pokračovat.")}));
    EXPECT_EQ(j->txtObj.Text(), QString());
    EXPECT_EQ(counters(), QStringLiteral("10 3 5 9"));
}

TEST_F(OrderIssueTest, RefusedIssuesTellWhyAndWriteNothing)
{
    // OB9 exists this year in the series; earlier years, other series and the other side do not count.
    stored(50, QStringLiteral("Nákup"), Order, QStringLiteral("OB9"));
    struct Case {
        const char *series;
        const char *message;  // empty: issued
        const char *number;
    } cases[] = {
        {"Nákup", "Objednávka s číslem OB9 již existuje. Změňte číselnou řadu v parametrech systému.", ""},
        {"", "Číselná řada  nebyla nalezena v definici systému. Zkontrolujte nastavení parametrů", ""},
        {"Stará", "Číselná řada Stará nebyla nalezena v definici systému. Zkontrolujte nastavení parametrů", ""},
        {"Zakázaná", "Číselná řada Zakázaná není přihlášenému uživateli povolena. Objednávka nebyla vystavena.", ""},
        {"Bez skupiny", "Při vystavení objednávky došlo k chybě!", ""},
        // a group with a common counter: its prefix and counter, the series' own untouched
        {"Doprava", "", "SP5"},
    };
    int inter = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.series);
        stored(++inter, QString::fromUtf8(c.series));
        auto f = editor(Mode::Update, Order, inter);
        services().msgBoxes.clear();
        answer({vbYes, vbOK});
        f->cmdVystavit_Click();
        const QStringList said = messages();
        ASSERT_FALSE(said.isEmpty());
        if (*c.message) {
            EXPECT_TRUE(said.back().startsWith(QString::fromUtf8(c.message))) << said.back().toStdString();
            EXPECT_EQ(value(QStringLiteral("select Obj from F_ObjA where Inter=%1").arg(inter)), QString());
            EXPECT_TRUE(history(inter).isEmpty());
            EXPECT_EQ(counters(), QStringLiteral("9 3 5 9"));
        } else {
            services().msgBoxAnswers.clear();
            EXPECT_EQ(f->txtObj.Text(), QString::fromLatin1(c.number));
            EXPECT_EQ(counters(), QStringLiteral("9 3 6 9"));
        }
        EXPECT_EQ(modMain::gWorkspace->transactionLevel(), 0);
        f->Unload();
    }
    // OB9 of last year, of another series or of a job is no duplicate.
    for (const char *other : {"update F_ObjA set Rok=Rok-1 where Inter=50", "update F_ObjA set ObjRada='Doprava' where Inter=50",
                              "update F_ObjA set Strana=0 where Inter=50"}) {
        SCOPED_TRACE(other);
        exec(QStringLiteral("update F_ObjA set Rok=%1, ObjRada='Nákup', Strana=1 where Inter=50").arg(year));
        exec(QString::fromLatin1(other));
        stored(++inter, QStringLiteral("Nákup"));
        auto f = editor(Mode::Update, Order, inter);
        answer({vbYes});
        f->cmdVystavit_Click();
        EXPECT_EQ(f->txtObj.Text(), QStringLiteral("OB9"));
        exec(QStringLiteral("update S_ObjRady set Cislo=9 where NazevRady='Nákup'"));
        exec(QStringLiteral("delete from F_ObjA where Inter=%1").arg(inter));
        f->Unload();
    }
}

TEST_F(OrderIssueTest, TheFirstSaveNumbersTheDocumentWithoutQuestions)
{
    exec(QStringLiteral("update S_Param set ObjOcislujeSave=True"));
    auto f = editor(Mode::New, Order, 0, QString(), QStringLiteral("Nákup"));
    f->bIsLoaded = true;
    EXPECT_EQ(f->txtObj.Tag(), QStringLiteral("Save"));
    EXPECT_TRUE(f->txtObj.Locked());
    EXPECT_EQ(f->txtObj.ToolTipText(), QStringLiteral("Doklad bude očíslována při prvním uložení"));
    EXPECT_FALSE(f->cmdVystavit.Visible());
    f->bChanged = true;

    // A template saved from it takes no number.
    f->SaveOrder(QStringLiteral("Vzor"));
    ASSERT_TRUE(f->bSaved);
    EXPECT_EQ(f->txtObj.Text(), QString());
    EXPECT_EQ(counters(), QStringLiteral("9 3 5 9"));

    // The document's save: numbered in the same write, the history line names the number.
    f->SaveOrder();
    ASSERT_TRUE(f->bSaved);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->txtObj.Text(), QStringLiteral("OB9"));
    EXPECT_EQ(f->txtObj.Tag(), QString());
    EXPECT_EQ(value(QStringLiteral("select Obj from F_ObjA where Inter=%1").arg(f->nInter)), QStringLiteral("OB9"));
    const QStringList lines = history(f->nInter);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.contains(QStringLiteral("OBJ(OB9) vystavení dokladu")));
    EXPECT_EQ(lines.filter(QStringLiteral("OBJ(OB9) částka ")).size(), 1) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(counters(), QStringLiteral("10 3 5 9"));

    // A number taken meanwhile: saved without one, told, and tried again at the next save.
    exec(QStringLiteral("update S_ObjRady set Cislo=9 where NazevRady='Nákup'"));
    auto g = editor(Mode::New, Order, 0, QString(), QStringLiteral("Nákup"));
    g->bIsLoaded = true;
    answer({vbOK});
    g->SaveOrder();
    EXPECT_TRUE(g->bSaved);
    EXPECT_EQ(messages().back(),
              QStringLiteral("Objednávka s číslem OB9 již existuje. Změňte číselnou řadu v parametrech systému."));
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_ObjA where Inter=%1").arg(g->nInter)), QStringLiteral("1"));
    EXPECT_EQ(g->txtObj.Tag(), QStringLiteral("Save"));
    EXPECT_EQ(counters(), QStringLiteral("9 3 5 9"));
    exec(QStringLiteral("update S_ObjRady set Cislo=10 where NazevRady='Nákup'"));
    g->SaveOrder();
    EXPECT_EQ(g->txtObj.Text(), QStringLiteral("OB10"));

    // Not numbered by series: the buttons only, never the mode.
    modMain::gSeriesNumberingOrders = false;
    auto h = editor(Mode::New, Order);
    h->txtObjRada.setText(QStringLiteral("Nákup"));
    h->cmdVystavit.setVisible(false);
    h->ApplyNumberOnSave();
    EXPECT_TRUE(h->cmdVystavit.Visible());
    EXPECT_NE(h->txtObj.Tag(), QStringLiteral("Save"));
}

TEST_F(OrderIssueTest, TheNumberFieldOffersToDropTheSeriesOnceNumberingIsOff)
{
    stored(60, QStringLiteral("Nákup"));
    modMain::gSeriesNumberingOrders = false;
    auto f = editor(Mode::Update, Order, 60);
    EXPECT_FALSE(f->cmbObjRada.Visible()) << "no series combo without numbering";
    f->bIsLoaded = false;
    f->txtObj_GotFocus();
    EXPECT_TRUE(messages().isEmpty()) << "not while loading";
    f->bIsLoaded = true;
    f->bChanged = false;

    // No keeps everything and asks again at the next focus.
    answer({vbNo, vbYes});
    f->txtObj_GotFocus();
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(f->txtObjRada.Text(), QStringLiteral("Nákup"));
    f->txtObj_GotFocus();
    ASSERT_EQ(services().msgBoxes.size(), 2u);
    EXPECT_EQ(services().msgBoxes[1].text, QStringLiteral("Automatické číslování bylo vypnuto.\r\nZrušit nastavenou řadu?"));
    EXPECT_EQ(services().msgBoxes[1].title, modMain::gAppTitle);

    // Yes drops the series: not asked again, and the save stores the order without it.
    EXPECT_TRUE(f->cmbObjRada.Locked());
    EXPECT_TRUE(f->bChanged);
    f->txtObj_GotFocus();
    EXPECT_EQ(services().msgBoxes.size(), 2u) << "asked once the series is gone";
    f->cmdUlozit_Click();
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(value(QStringLiteral("select ObjRada from F_ObjA where Inter=60")), QString());
    f->Unload();
    auto g = editor(Mode::Update, Order, 60);
    g->bIsLoaded = true;
    g->txtObj_GotFocus();
    EXPECT_EQ(services().msgBoxes.size(), 2u) << "the stored order has no series left to drop";

    // A save after No keeps the series; numbered, or without a series: no question.
    stored(61, QStringLiteral("Nákup"));
    auto h = editor(Mode::Update, Order, 61);
    h->bIsLoaded = true;
    answer({vbNo});
    h->txtObj_GotFocus();
    h->bChanged = true;
    h->cmdUlozit_Click();
    EXPECT_EQ(value(QStringLiteral("select ObjRada from F_ObjA where Inter=61")), QStringLiteral("Nákup"));
    modMain::gSeriesNumberingOrders = true;
    h->txtObj_GotFocus();
    EXPECT_EQ(services().msgBoxes.size(), 3u);
}

TEST_F(OrderIssueTest, TwoStationsIssuingAtOnceGetTwoNumbers)
{
    stored(1, QStringLiteral("Nákup"));
    stored(2, QStringLiteral("Nákup"));
    modMain::gDatabase.reset();
    modMain::gWorkspace.reset();
    db_->Close();
    ws_->Close();
    const auto [theirs, mine] = testsupport::RunOnTwoStations(path_, 2, 1, [](int inter) {
        invoiceIssue::Result r;
        do
            r = invoiceIssue::issue(issueKind(Order), QStringLiteral("Nákup"), inter, platform::appClock().now().date().year());
        while (r.status == invoiceIssue::Result::Locked);
        return r.status == invoiceIssue::Result::Issued ? r.number.mid(2).toInt() : 0;
    });
    EXPECT_EQ(std::min(mine, theirs), 9);
    EXPECT_EQ(std::max(mine, theirs), 10);
    ws_ = platform::db::Workspace::create();
    db_ = ws_->OpenDatabase(path_);
    modMain::gWorkspace = ws_;
    modMain::gDatabase = db_;
    EXPECT_EQ(counters(), QStringLiteral("11 3 5 9"));
}
