// A test that leaves the shared print window loaded with its showing still due hands it
// to whichever later test lets events through: the window then opens modally and waits
// for a user who never comes, and the run hangs in a test that has nothing to do with
// printing. Each test of this program is therefore failed where it leaves it so, and the
// window is closed for the next.
#include "printing/frmTisk.h"

#include <gtest/gtest.h>

namespace {

class PrintWindowLeftCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        frmTisk *left = frmTisk::existing();
        if (!left || !left->tmr.Enabled())
            return;
        ADD_FAILURE() << "the test left the print window loaded, its showing still due (\"" << left->Caption().toStdString()
                      << "\")";
        left->tmr.setEnabled(false);
        left->Unload();
    }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrintWindowLeftCheck);
    return true;
}();

} // namespace
