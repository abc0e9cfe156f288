// The log-book window: the vehicles listed by year, the row operations, the cell
// commits with their checks and the odometer chain, the save and the deletion.

#include "logbook_fixture.h"

#include "common/changeHistory.h"
#include "lookup/frmZobrazCis.h"

using namespace modKnihaJizd;
using platform::forms::Form;

namespace {

class LogBookWindowTest : public LogBookTest {
protected:
    // Vehicle 1 with three trips of December 2026 from 1000 km.
    void threeTrips()
    {
        vehicle(1, QStringLiteral("Octavia"));
        trip(1, 1, QStringLiteral("01.12.2026"), 1000, 1100);
        trip(1, 2, QStringLiteral("05.12.2026"), 1100, 1150, QStringLiteral("Soukromně"), QStringLiteral("9.75"));
        trip(1, 3, QStringLiteral("10.12.2026"), 1150, 1300);
    }
    static QStringList tabs(frmKnihaJizd &f)
    {
        QStringList out;
        for (int i = 1; i <= f.tabAuto.TabCount(); ++i)
            out << f.tabAuto.TabKey(i) + QLatin1Char('=') + f.tabAuto.TabCaption(i);
        return out;
    }
};

} // namespace

TEST_F(LogBookWindowTest, TheBooksListTheVehiclesOfTheirYear)
{
    vehicle(1, QStringLiteral("Octavia"));
    trip(1, 1, QStringLiteral("02.01.2026"), 0, 10);
    trip(1, 2, QStringLiteral("30.12.2025"), 10, 20);
    vehicle(2, QStringLiteral("Fabia"));
    trip(2, 1, QStringLiteral("05.05.2025"), 0, 10);
    vehicle(3, QStringLiteral("Superb"));
    vehicle(4, QStringLiteral("Felicia"));
    trip(4, 1, QStringLiteral("05.05.2024"), 0, 10);

    QPointer<frmKnihaJizd> f = open(0);
    EXPECT_EQ(tabs(*f), QStringList({"K1=Octavia", "K3=Superb", "N=Nový vůz"}));
    EXPECT_FALSE(f->cmbRoky.Visible());
    EXPECT_EQ(f->flg.Rows(), 3) << "every trip of the vehicle, whatever its year";
    EXPECT_EQ(f->flg.TextMatrix(2, ColDatum), QStringLiteral("30.12.25"));
    EXPECT_EQ(f->txtPocetJizd.Text(), QStringLiteral("2"));
    EXPECT_FALSE(f->fraAuto.Enabled()) << "the header stays locked";
    EXPECT_TRUE(f->cmdDelVuz.Visible());

    QPointer<frmKnihaJizd> past = open(1);
    EXPECT_TRUE(past->cmbRoky.Visible());
    ASSERT_EQ(past->cmbRoky.ListCount(), 2);
    EXPECT_EQ(past->cmbRoky.List(0) + past->cmbRoky.List(1), QStringLiteral("20252024"));
    EXPECT_EQ(tabs(*past), QStringList({"K1=Octavia", "K2=Fabia", "N=Nový vůz"}));
    past->cmbRoky.setListIndex(1);
    EXPECT_EQ(tabs(*past), QStringList({"K4=Felicia", "N=Nový vůz"}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LogBookWindowTest, TheNewVehicleTabOfAnEmptyBook)
{
    QPointer<frmKnihaJizd> f = new frmKnihaJizd;
    windows.push_back(f);
    f->Load();
    EXPECT_EQ(tabs(*f), QStringList({"N=Nový vůz"}));
    EXPECT_EQ(f->txtPocStavKM.Text() + " " + f->txtSpotreba.Text(), QStringLiteral("0 0,00"));
    EXPECT_TRUE(f->fraAuto.Enabled());
    EXPECT_FALSE(f->cmdAdd.Enabled());
    EXPECT_FALSE(f->cmdDelVuz.Visible());
    EXPECT_TRUE(messages().isEmpty()) << "the hint waits for the activation";
    EXPECT_TRUE(f->bPromptNewVehicle);
    EXPECT_EQ(f->txtVypSpotreba.Text(), QStringLiteral("0.00"));
}

TEST_F(LogBookWindowTest, RowOperations)
{
    threeTrips();
    exec(QStringLiteral("Insert into F_DefiniceCest (Ucel, Typ, Smer, Start, Cil, Ujeto, Pozn) values "
                        "('porada', 'Služebně', 'a zpět', 'Brno', 'Zlín', 200, 'dálnice')"));
    script->on<frmZobrazCis>([](frmZobrazCis &p) {
        p.flg.setRow(1);
        p.Selected = true;
        p.Hide();
    });
    struct Case {
        const char *what;
        int current;  // the current row before the operation
        std::function<void(frmKnihaJizd &)> operation;
        int newRow;
        const char *cells;  // of the new row, columns 0 to 12
        int rows;
    } cases[] = {
        {"Add", 2, [](frmKnihaJizd &f) { f.cmdAdd_Click(); }, 4,
         "11.12.26||Služebně||||0:00|1300|0:00|1300|0|0|", 5},
        {"predefined route", 2, [](frmKnihaJizd &f) { f.cmdAddCestu_Click(); }, 4,
         "11.12.26|porada|Služebně|Brno|Zlín|a zpět|0:00|1300|0:00|1500|200|0|dálnice", 5},
        {"Insert above the first", 1, [](frmKnihaJizd &f) { f.cmdIns_Click(); }, 1,
         "01.12.26||Služebně||||0:00|1000|0:00|1000|0|0|", 5},
        {"Insert above a middle row", 3, [](frmKnihaJizd &f) { f.cmdIns_Click(); }, 3,
         "05.12.26||Služebně||||0:00|1150|0:00|1150|0|0|", 5},
        {"Copy of a middle row", 2, [](frmKnihaJizd &f) { f.cmdKopie_Click(); }, 4,
         "11.12.26|servis|Soukromně|Brno|Praha||8:00|1300|10:00|1350|50|9,75|", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmKnihaJizd> f = open();
        f->comInsDate.setListIndex(RuleNextDay);
        f->flg.setRow(c.current);
        c.operation(*f);
        EXPECT_EQ(f->flg.Rows(), c.rows);
        EXPECT_EQ(row(*f, c.newRow), QString::fromUtf8(c.cells));
        EXPECT_EQ(f->flg.Row(), c.newRow);
        EXPECT_EQ(f->flg.Col(), 0);
        EXPECT_TRUE(f->bChanged);
        f->bChanged = false;
        f->Unload();
    }

    // Delete: the question names the row; No keeps it, Yes removes it and the chain closes.
    QPointer<frmKnihaJizd> f = open();
    f->flg.setRow(2);
    services->msgBoxAnswers << platform::vbNo << platform::vbYes;
    f->cmdDel_Click();
    EXPECT_EQ(f->flg.Rows(), 4);
    f->cmdDel_Click();
    EXPECT_EQ(messages().value(0), QStringLiteral("Zrušit řádek 05.12.26  Brno-Praha ?"));
    ASSERT_EQ(f->flg.Rows(), 3);
    EXPECT_EQ(row(*f, 2, ColUjeto), QStringLiteral("10.12.26|servis|Služebně|Brno|Praha||8:00|1100|10:00|1250|150"));
    EXPECT_EQ(f->txtUjetoC.Text(), QStringLiteral("250"));
    // With Shift no question; the first row's delete starts the chain at the header.
    shift = true;
    f->flg.setRow(1);
    f->cmdDel_Click();
    EXPECT_EQ(services->msgBoxes.size(), 2u);
    EXPECT_EQ(row(*f, 1, ColUjeto), QStringLiteral("10.12.26|servis|Služebně|Brno|Praha||8:00|1000|10:00|1150|150"));
    // The only trip turns into the placeholder row: no trip, and Copy only beeps.
    f->cmdDel_Click();
    EXPECT_TRUE(HasNoTrips(f->flg));
    EXPECT_EQ(f->txtPocetJizd.Text(), QStringLiteral("0"));
    f->cmdKopie_Click();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(HasNoTrips(f->flg));
    f->cmdAdd_Click();
    EXPECT_EQ(row(*f, 1), QStringLiteral("16.12.26||Služebně||||0:00|1000|0:00|1000|0|0|")) << "today, from the header";
    EXPECT_EQ(f->flg.RowHeight(1), 300);
}

TEST_F(LogBookWindowTest, CommitsCheckAndCompleteTheirCells)
{
    threeTrips();
    QPointer<frmKnihaJizd> f = open();
    struct Case {
        int row, col;
        const char *typed;
        const char *cell;     // the cell afterwards
        const char *message;  // "" for none
    } cases[] = {
        {2, ColDatum, "11.12.26", "05.12.26", "Datum je vyšší než následující"},
        {2, ColDatum, "30.11.26", "05.12.26", "Datum je nižší než předchozí"},
        {2, ColDatum, "10.12.26", "10.12.26", ""},
        {2, ColDatum, "xx", "10.12.26", ""},
        {1, ColStartCas, "845", "8:45", ""},
        {1, ColCilCas, "19,3", "19:30", ""},
        {1, ColPhm, "12,345", "12,345", ""},
        {1, ColCilKm, "900", "1100", "Hodnota musí být vyšší než stav tachometru při odjezdu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        services->msgBoxes.clear();
        if (*c.message)
            services->msgBoxAnswers << platform::vbOK;
        type(*f, c.row, c.col, QString::fromUtf8(c.typed));
        EXPECT_EQ(f->flg.TextMatrix(c.row, c.col), QString::fromUtf8(c.cell));
        EXPECT_EQ(messages().join(""), QString::fromUtf8(c.message));
        EXPECT_FALSE(f->txtEdit.Visible() || f->cmbText.Visible() || f->cmbEdit.Visible());
    }
    EXPECT_EQ(beeps, 1) << "the arrival below the departure sounds the tone";
    EXPECT_EQ(f->txtNakupPhm.Text(), QStringLiteral("22,095"));

    // km "12,5" read up to the comma; the chain carries it to the later rows.
    type(*f, 1, ColUjeto, QStringLiteral("12,5"));
    EXPECT_EQ(row(*f, 1, ColUjeto).section('|', 7), QStringLiteral("1000|19:30|1012|12"));
    EXPECT_EQ(row(*f, 3, ColUjeto).section('|', 7), QStringLiteral("1062|10:00|1212|150"));
    type(*f, 2, ColCilKm, QStringLiteral("1100"));
    EXPECT_EQ(f->flg.TextMatrix(2, ColUjeto), QStringLiteral("88"));
    EXPECT_EQ(f->flg.TextMatrix(3, ColStartKm), QStringLiteral("1100"));
    EXPECT_EQ(f->txtUjetoC.Text(), QStringLiteral("250"));
    // The departure column opens nothing.
    f->flg.setRow(1);
    f->flg.setCol(ColStartKm);
    f->StartCellEdit(int('5'));
    EXPECT_EQ(beeps, 2);
    EXPECT_FALSE(f->txtEdit.Visible());
    // A new initial reading moves the whole chain.
    f->txtPocStavKM.setText(QStringLiteral("2000,4"));
    bool cancel = false;
    f->txtPocStavKM_Validate(cancel);
    EXPECT_EQ(f->txtPocStavKM.Text(), QStringLiteral("2000"));
    EXPECT_EQ(row(*f, 3, ColUjeto).section('|', 7), QStringLiteral("2100|10:00|2250|150"));
    EXPECT_TRUE(f->bChanged);
}

TEST_F(LogBookWindowTest, SaveOfANewVehicleAndItsTrips)
{
    QPointer<frmKnihaJizd> f = open();
    f->txtVozidlo.setText(QStringLiteral("   "));
    services->msgBoxAnswers << platform::vbOK;
    f->cmdSave_Click();
    EXPECT_EQ(messages().value(0), QStringLiteral("Název vozidla musí být vyplněn"));
    EXPECT_EQ(rows(QStringLiteral("Select * from F_Vozidla")), QString());

    f->txtVozidlo.setText(QStringLiteral("Octavia"));
    f->txtSPZ.setText(QStringLiteral("2B4 0815"));
    f->txtPocStavKM.setText(QStringLiteral("1000"));
    f->txtSpotreba.setText(QStringLiteral("6,50"));
    f->cmdSave_Click();
    EXPECT_TRUE(f->bSaveOk);
    EXPECT_EQ(rows(QStringLiteral("Select Inter, Vozidlo, Spz, Spotreba, PocStavKm from F_Vozidla")),
              QStringLiteral("1:Octavia:2B4 0815:6,5:1000"));
    EXPECT_EQ(tabs(*f), QStringList({"K1=Octavia", "N=Nový vůz"}));
    EXPECT_TRUE(f->cmdAdd.Enabled());

    // Two trips, the first dated in the year before: Rok follows each date.
    f->cmdAdd_Click();
    type(*f, 1, ColDatum, QStringLiteral("31.12.25"));
    type(*f, 1, ColUjeto, QStringLiteral("120"));
    f->cmdAdd_Click();
    type(*f, 2, ColTyp, QStringLiteral("Soukromně"));
    type(*f, 2, ColUjeto, QStringLiteral("30"));
    f->cmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("Select Rok, InterV, Poradi, Datum, Typ, StartStavKm, CilStavKm, Ujeto from F_KnihaJizd "
                                  "order by Poradi")),
              QStringLiteral("2025:1:1:31.12.2025:Služebně:1000:1120:120|2026:1:2:16.12.2026:Soukromně:1120:1150:30"));
    EXPECT_EQ(rows(QStringLiteral("Select Inter, Login, Popis from S_Aktualizace")),
              QStringLiteral("1:jana:KJ(2B4 0815) ujeto 0 km|1:jana:KJ(2B4 0815) ujeto 150 km"));
    // A save without a change rewrites, renumbers and records nothing.
    f->flg.RemoveItem(1);
    f->bChanged = false;
    f->cmdOK_Click();
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(rows(QStringLiteral("Select Poradi, Ujeto from F_KnihaJizd")), QStringLiteral("1:30"));
    EXPECT_EQ(rows(QStringLiteral("Select count(*) from S_Aktualizace")), QStringLiteral("2"));
}

TEST_F(LogBookWindowTest, AFailedSaveLeavesFileAndTabsAsTheyWere)
{
    threeTrips();
    const QString before = rows(QStringLiteral("Select * from F_KnihaJizd order by Poradi"));
    modKnihaJizd::statementHook() = [](const QString &sql) {
        if (sql.startsWith(QLatin1String("Insert into F_KnihaJizd select")))
            throw platform::VbError(3022, QStringLiteral("Duplicitní klíč"));
    };
    QPointer<frmKnihaJizd> f = open();
    f->cmdAdd_Click();
    services->msgBoxAnswers << platform::vbOK << platform::vbOK << platform::vbOK;
    f->cmdSave_Click();
    EXPECT_EQ(messages().value(0), QStringLiteral("Při ukládání údajů došlo k chybě.\r\nDuplicitní klíč"));
    EXPECT_FALSE(f->bSaveOk);
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(rows(QStringLiteral("Select * from F_KnihaJizd order by Poradi")), before);

    // A new vehicle keeps its tab "N" and gets no second one.
    f->bChanged = false;
    f->tabAuto.setSelectedIndex(2);
    f->txtVozidlo.setText(QStringLiteral("Fabia"));
    f->cmdOK_Click();
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_EQ(tabs(*f), QStringList({"K1=Octavia", "N=Nový vůz"}));
    EXPECT_EQ(rows(QStringLiteral("Select Inter from F_Vozidla")), QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("Select count(*) from S_Aktualizace")), QStringLiteral("0"));
    // Once the cause is gone the same tab saves under the next number.
    modKnihaJizd::statementHook() = nullptr;
    f->cmdSave_Click();
    EXPECT_EQ(tabs(*f), QStringList({"K1=Octavia", "K2=Fabia", "N=Nový vůz"}));
}

TEST_F(LogBookWindowTest, ATabChangeOrAYearChangeAsksAboutUnsavedChanges)
{
    vehicle(1, QStringLiteral("Octavia"));
    trip(1, 1, QStringLiteral("01.05.2025"), 0, 10);
    vehicle(2, QStringLiteral("Fabia"));
    trip(2, 1, QStringLiteral("01.05.2024"), 0, 10);
    QPointer<frmKnihaJizd> f = open(1);
    f->cmdAdd_Click();
    services->msgBoxAnswers << platform::vbCancel;
    f->cmbRoky.setListIndex(1);
    EXPECT_EQ(messages().value(0), QStringLiteral("Uložit provedené změny a pokračovat?"));
    EXPECT_EQ(f->cmbRoky.ListIndex(), 0) << "the year stays with its changes";
    EXPECT_EQ(f->flg.Rows(), 3);
    services->msgBoxAnswers << platform::vbOK;
    f->cmbRoky.setListIndex(1);
    EXPECT_EQ(tabs(*f), QStringList({"K2=Fabia", "N=Nový vůz"}));
    EXPECT_EQ(rows(QStringLiteral("Select count(*) from F_KnihaJizd where InterV=1")), QStringLiteral("2")) << "saved first";

    // A tab change asks the same; Cancel keeps the tab.
    f->cmdAdd_Click();
    services->msgBoxAnswers << platform::vbCancel;
    f->tabAuto.setSelectedIndex(2);
    EXPECT_EQ(f->tabAuto.SelectedIndex(), 1);
    EXPECT_EQ(f->nCurrentTab, 1);
}

TEST_F(LogBookWindowTest, DeletingAVehicleTakesItsTripsOfEveryYear)
{
    vehicle(1, QStringLiteral("Octavia"));
    trip(1, 1, QStringLiteral("01.05.2025"), 0, 10);
    trip(1, 2, QStringLiteral("01.05.2026"), 10, 20);
    vehicle(2, QStringLiteral("Fabia"));
    trip(2, 1, QStringLiteral("01.05.2026"), 0, 10);
    modMain::AppendChangeHistory(*modMain::gDatabase, 1, QStringLiteral("KJ(x) ujeto 10 km"));
    QPointer<frmKnihaJizd> f = open();
    services->msgBoxAnswers << platform::vbNo << platform::vbYes;
    f->cmdDelVuz_Click();
    EXPECT_EQ(rows(QStringLiteral("Select count(*) from F_KnihaJizd")), QStringLiteral("3"));
    f->cmdDelVuz_Click();
    EXPECT_EQ(messages().value(0), QStringLiteral("Smazat všechny údaje vozidla Octavia"));
    EXPECT_EQ(services->msgBoxes[0].title, QStringLiteral("Rušení údajů"));
    EXPECT_EQ(rows(QStringLiteral("Select InterV from F_KnihaJizd")), QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("Select Inter from F_Vozidla")), QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("Select count(*) from S_Aktualizace")), QStringLiteral("1"));
    EXPECT_EQ(tabs(*f), QStringList({"K2=Fabia", "N=Nový vůz"}));
    EXPECT_TRUE(f->tmr.isRunning());
    f->tmr.fire();
    EXPECT_EQ(f->txtVozidlo.Text(), QStringLiteral("Fabia"));
}
