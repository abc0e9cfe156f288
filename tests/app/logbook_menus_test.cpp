// The log-book items of the main window: each opens the book under the lock "KJ",
// which keeps a second station out; the past years only when past trips exist.

#include "mainwin_fixture.h"

#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "logbook/frmDefiniceCest.h"
#include "logbook/frmKnihaJizd.h"
#include "logbook/frmKopieVozidel.h"
#include "platform/core/services.h"
#include "platform/forms/modaldriver.h"

#include <gtest/gtest.h>

using namespace mainwintest;

namespace {

class LogBookMenusTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        other = std::make_unique<apptest::Station>(file, QStringLiteral("PC2"), QStringLiteral("petr"));
        station->leave();
        other->registerStation();
        station->enter();
    }
    void TearDown() override
    {
        other.reset();
        MainWindowTest::TearDown();
    }
    std::unique_ptr<apptest::Station> other;
};

} // namespace

TEST_F(LogBookMenusTest, TheBookOpensUnderItsLockForTheCurrentOrThePastYears)
{
    frmMain &w = open();
    platform::forms::ModalScript script;
    std::vector<int> modes;
    QString held;
    script.on<frmKnihaJizd>([&](frmKnihaJizd &f) {
        modes.push_back(f.Funkce);
        held = cell(QStringLiteral("select count(*) from s_kont where aplkod='KJ'"));
        f.cmdEnd_Click();
    });
    // No past trip: the past years say so and open nothing.
    services.msgBoxAnswers << platform::vbOK;
    w.menu(QStringLiteral("mnuKnihaJizdMin")).trigger();
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("Žádný záznam"));
    EXPECT_TRUE(modes.empty());

    exec(QStringLiteral("Insert into F_Vozidla (Inter, Vozidlo) values (1, 'Octavia')"));
    exec(QStringLiteral("Insert into F_Vozidla (Inter, Vozidlo) values (2, 'Fabia')"));
    exec(QStringLiteral("Insert into F_KnihaJizd (Rok, InterV, Poradi) values (2020, 1, 1)"));
    w.menu(QStringLiteral("mnuKnihaJizdMin")).trigger();
    platform::forms::DoEvents();
    w.menu(QStringLiteral("mnuKnihaJizdAkt")).trigger();
    platform::forms::DoEvents();
    EXPECT_EQ(modes, std::vector<int>({1, 0}));
    EXPECT_EQ(held, QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("select count(*) from s_kont where aplkod='KJ'")), QStringLiteral("0")) << "released";

    // Another station in the book keeps this one out.
    station->leave();
    apptest::as(*other, [] { EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("KJ"), QStringLiteral("Kniha jízd"))); });
    station->enter();
    services.msgBoxAnswers << platform::vbOK;
    w.menu(QStringLiteral("mnuKnihaJizdAkt")).trigger();
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("S touto funkcí již pracuje uživatel 'petr' na stanici 'PC2'"));
    EXPECT_EQ(modes.size(), 2u);
}

TEST_F(LogBookMenusTest, TheCopyOfVehiclesComesFirstAtTheStartOfAYear)
{
    exec(QStringLiteral("Insert into F_Vozidla (Inter, Vozidlo) values (1, 'Octavia')"));
    exec(QStringLiteral("Insert into F_KnihaJizd (Rok, InterV, Poradi) values (%1, 1, 1)")
             .arg(platform::appClock().today().year() - 1));
    frmMain &w = open();
    platform::forms::ModalScript script;
    QStringList opened;
    script.on<frmKopieVozidel>([&](frmKopieVozidel &f) {
        opened << f.Name();
        f.cmdStorno_Click();
    });
    script.on<frmKnihaJizd>([&](frmKnihaJizd &f) {
        opened << f.Name() + QString::number(f.Funkce);
        f.cmdEnd_Click();
    });
    services.msgBoxAnswers << platform::vbOK;  // the book holds only the new-vehicle tab: its hint
    w.menu(QStringLiteral("mnuKnihaJizdAkt")).trigger();
    platform::forms::DoEvents();
    EXPECT_EQ(opened, QStringList({"frmKopieVozidel", "frmKnihaJizd0"}));
}

TEST_F(LogBookMenusTest, TheRoutesOpenUnderTheirLock)
{
    frmMain &w = open();
    platform::forms::ModalScript script;
    int shown = 0;
    script.on<frmDefiniceCest>([&](frmDefiniceCest &f) {
        ++shown;
        EXPECT_EQ(cell(QStringLiteral("select count(*) from s_kont where aplkod='DC'")), QStringLiteral("1"));
        f.cmdEnd_Click();
    });
    w.menu(QStringLiteral("mnuDefiniceCest")).trigger();
    platform::forms::DoEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(cell(QStringLiteral("select count(*) from s_kont where aplkod='DC'")), QStringLiteral("0"));
    station->leave();
    apptest::as(*other, [] { EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("DC"), QStringLiteral("Definice cest"))); });
    station->enter();
    services.msgBoxAnswers << platform::vbOK;
    w.menu(QStringLiteral("mnuDefiniceCest")).trigger();
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("S touto funkcí již pracuje uživatel 'petr' na stanici 'PC2'"));
    EXPECT_EQ(shown, 1);
}
