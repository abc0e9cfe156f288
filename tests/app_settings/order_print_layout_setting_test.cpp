#include "nastav_fixture.h"

#include "common/modMain_state.h"

// The other layout of printed orders: off in a file from before the switch, which the
// settings save then adds; read back as saved, and mirrored in the run.
TEST_F(NastavTest, OrderLayoutSwitchIsAddedByTheSaveToAnOlderFile)
{
    exec(QStringLiteral("Alter Table S_Param Drop Column AltOrderLayout"));
    EXPECT_FALSE(modNastav::ReadAltOrderLayout(*modMain::gDatabase));
    modNastav::CreateWorkingCopies(*modMain::gDatabase);
    const modNastav::LoadedCounters counters = modNastav::ReadCounters(*modMain::gDatabase);
    const modNastav::SettingsForm loaded = modNastav::LoadSettings(*modMain::gDatabase);
    EXPECT_FALSE(loaded.chkAltOrderLayout);

    for (bool on : {true, false}) {
        modNastav::SettingsForm now = loaded;
        now.chkAltOrderLayout = on;
        QString error;
        ASSERT_EQ(modNastav::SaveSettings(*modMain::gDatabase, *modMain::gWorkspace, now, loaded, counters, error),
                  modNastav::SaveResult::Saved)
            << error.toStdString();
        EXPECT_EQ(modNastav::ReadAltOrderLayout(*modMain::gDatabase), on);
        EXPECT_EQ(modNastav::LoadSettings(*modMain::gDatabase).chkAltOrderLayout, on);
        EXPECT_EQ(modMain::gAltOrderLayout, on);
    }
}
