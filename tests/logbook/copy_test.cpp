// The copy of last year's vehicles into the current year: the offer, the list and the
// new records, all in one transaction.

#include "logbook_fixture.h"

#include "logbook/frmKopieVozidel.h"

using namespace modKnihaJizd;

namespace {

class CopyTest : public LogBookTest {
protected:
    QPointer<frmKopieVozidel> openCopy()
    {
        QPointer<frmKopieVozidel> f = new frmKopieVozidel;
        f->Load();
        return f;
    }
};

} // namespace

TEST_F(CopyTest, TheOfferFollowsTheYearsOfTheTrips)
{
    EXPECT_FALSE(OffersCopy(*modMain::gDatabase, 2026)) << "no trips";
    vehicle(1, QStringLiteral("Octavia"));
    trip(1, 1, QStringLiteral("05.05.2025"), 0, 10);
    EXPECT_TRUE(OffersCopy(*modMain::gDatabase, 2026)) << "last year only";
    trip(1, 2, QStringLiteral("05.01.2026"), 10, 20);
    EXPECT_FALSE(OffersCopy(*modMain::gDatabase, 2026)) << "both years";
}

TEST_F(CopyTest, TheTickedVehiclesGetNewRecordsFromTheirLastReading)
{
    vehicle(3, QStringLiteral("Octavia"));
    trip(3, 1, QStringLiteral("05.05.2025"), 1000, 1100);
    trip(3, 2, QStringLiteral("01.03.2025"), 1100, 1250);  // the highest Poradi, not the latest date
    exec(QStringLiteral("Insert into F_Vozidla (Inter, Vozidlo, PocStavKm) values (5, 'Fabia', 777)"));
    exec(QStringLiteral("Insert into F_KnihaJizd (Rok, InterV, Poradi, Datum) values (2025, 5, 1, #6/1/2025#)"));
    vehicle(7, QStringLiteral("Superb"));
    trip(7, 1, QStringLiteral("05.05.2024"), 0, 10);  // the year before last: not listed
    vehicle(9, QStringLiteral("Felicia"));
    trip(9, 1, QStringLiteral("05.05.2025"), 0, 10);

    QPointer<frmKopieVozidel> f = openCopy();
    ASSERT_EQ(f->lstCopy.ListCount(), 3);
    EXPECT_EQ(f->lstCopy.List(0), QStringLiteral("Octavia  (2B4 0815)"));
    EXPECT_EQ(f->lstCopy.List(1), QStringLiteral("Fabia  ()"));
    EXPECT_EQ(f->lstCopy.ItemData(2), 9);
    EXPECT_FALSE(f->lstCopy.Selected(0) || f->lstCopy.Selected(1) || f->lstCopy.Selected(2)) << "nothing ticked at first";
    f->lstCopy.setSelected(0, true);
    f->lstCopy.setSelected(1, true);
    services->msgBoxAnswers << platform::vbNo << platform::vbYes;
    f->cmdOK_Click();
    EXPECT_FALSE(f->isUnloaded()) << "No keeps the window and its ticks";
    EXPECT_EQ(messages().value(0), QStringLiteral("Přidat vybraná vozidla do aktuálního roku?"));
    f->cmdOK_Click();
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(rows(QStringLiteral("Select Inter, Vozidlo, Ridic, Spz, Palivo, Spotreba, PocStavKm from F_Vozidla where "
                                  "Inter>9 order by Inter")),
              QStringLiteral("10:Octavia:Novák:2B4 0815:Nafta:6,5:1250|11:Fabia:<null>:<null>:<null>:<null>:0"))
        << "a last trip without its arrival reading starts at 0";
    EXPECT_EQ(rows(QStringLiteral("Select count(*) from F_KnihaJizd where InterV>9")), QStringLiteral("0"));
    // A vehicle without trips keeps its own start.
    CopyVehicles(*modMain::gWorkspace, *modMain::gDatabase, {5});
    exec(QStringLiteral("Delete * from F_KnihaJizd where InterV=5"));
    CopyVehicles(*modMain::gWorkspace, *modMain::gDatabase, {5});
    EXPECT_EQ(rows(QStringLiteral("Select Inter, PocStavKm from F_Vozidla where Inter>11 order by Inter")),
              QStringLiteral("12:0|13:777"));
}

TEST_F(CopyTest, AFailedInsertCopiesNone)
{
    vehicle(1, QStringLiteral("Octavia"));
    trip(1, 1, QStringLiteral("05.05.2025"), 0, 10);
    vehicle(2, QStringLiteral("Fabia"));
    trip(2, 1, QStringLiteral("05.05.2025"), 0, 20);
    const QString before = rows(QStringLiteral("Select * from F_Vozidla order by Inter"));
    int inserts = 0;
    statementHook() = [&inserts](const QString &sql) {
        if (sql.startsWith(QLatin1String("Insert into f_vozidla")) && ++inserts == 2)
            throw platform::VbError(3022, QStringLiteral("Duplicitní klíč"));
    };
    QPointer<frmKopieVozidel> f = openCopy();
    f->lstCopy.setSelected(0, true);
    f->lstCopy.setSelected(1, true);
    services->msgBoxAnswers << platform::vbYes << platform::vbOK;
    f->cmdOK_Click();
    EXPECT_EQ(messages().value(1), QStringLiteral("Duplicitní klíč"));
    EXPECT_EQ(rows(QStringLiteral("Select * from F_Vozidla order by Inter")), before);
}
