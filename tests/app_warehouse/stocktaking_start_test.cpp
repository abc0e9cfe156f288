// The start of a stocktaking from the main window's menu: the function lock comes
// before the working table, so another station's stocktaking is never emptied.

#include "mainwin_fixture.h"

#include "rules/modMain_locks.h"
#include "common/modMain.h"

#include <gtest/gtest.h>

namespace {

class StocktakingStartTest : public mainwintest::MainWindowTest {
public:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        saved = frmMain::entries().showStocktaking;
        frmMain::entries().showStocktaking = [this] { ++shown; };
        other = std::make_unique<apptest::Station>(file, QStringLiteral("PC2"), QStringLiteral("petr"));
        station->leave();
        other->registerStation();
        station->enter();
    }
    void TearDown() override
    {
        frmMain::entries().showStocktaking = saved;
        other.reset();
        MainWindowTest::TearDown();
    }
    // Runs the menu command as the other station.
    void asOther(const std::function<void()> &f)
    {
        station->leave();
        apptest::as(*other, f);
        station->enter();
    }
    long counted() { return cell(QStringLiteral("select count(*) from M_Inventura")).toLong(); }

    std::function<void()> saved;
    std::unique_ptr<apptest::Station> other;
    int shown = 0;
};

} // namespace

TEST_F(StocktakingStartTest, AStocktakingOfALiveStationIsNeitherEmptiedNorJoined)
{
    asOther([&] {
        EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("SI"), QStringLiteral("Inventura skladu")));
        exec(QStringLiteral("INSERT INTO M_Inventura (Ident, ZasobaMJ) VALUES ('A', 5)"));
    });
    frmMain &w = open();
    services.msgBoxAnswers << platform::vbOK;
    w.mnuSkladInventura_Click();
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("S touto funkcí již pracuje uživatel 'petr' na stanici 'PC2'"));
    EXPECT_EQ(counted(), 1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Kont where AplKod = 'SI' and Stanice = 'PC1'")), QStringLiteral("0"));
}

TEST_F(StocktakingStartTest, ADeadStationsRowsGoAfterTheQuestion)
{
    asOther([&] {
        EXPECT_TRUE(modMain::EnterFunction(QStringLiteral("SI"), QStringLiteral("Inventura skladu")));
        exec(QStringLiteral("INSERT INTO M_Inventura (Ident, ZasobaMJ) VALUES ('A', 5)"));
    });
    other->crash();
    frmMain &w = open();
    // No: the rows stay and the lock is given back.
    services.msgBoxAnswers << platform::vbNo;
    w.mnuSkladInventura_Click();
    EXPECT_EQ(services.msgBoxes.back().text.left(40), QStringLiteral("V inventuře skladu pracuje jiný uživatel"));
    EXPECT_EQ(counted(), 1);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(modMain::IsFunctionInUse(QStringLiteral("SI")));
    services.msgBoxAnswers << platform::vbYes;
    w.mnuSkladInventura_Click();
    EXPECT_EQ(counted(), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Kont where AplKod = 'SI' and Stanice = 'PC1'")), QStringLiteral("1"));
}

TEST_F(StocktakingStartTest, TwoStationsAtOnceOnlyTheFirstStarts)
{
    frmMain &w = open();
    w.mnuSkladInventura_Click();
    EXPECT_EQ(shown, 1);
    exec(QStringLiteral("INSERT INTO M_Inventura (Ident, ZasobaMJ) VALUES ('A', 5)"));
    services.msgBoxAnswers << platform::vbOK;
    asOther([&] { w.mnuSkladInventura_Click(); });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(counted(), 1);
    EXPECT_EQ(services.msgBoxes.back().text, QStringLiteral("S touto funkcí již pracuje uživatel 'jana' na stanici 'PC1'"));
}
