// The log-book items of the main window: each opens the book under the lock "KJ",
// which keeps a second station out; the past years only when past trips exist.

#include "mainwin_fixture.h"

#include "app/modMain_locks.h"
#include "common/modMain.h"
#include "logbook/frmKnihaJizd.h"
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
