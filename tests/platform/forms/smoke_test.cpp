#include "platform/forms/forms.h"

#include <gtest/gtest.h>

using namespace platform::forms;

namespace {
class frmSmoke : public Form {
public:
    frmSmoke() : Form(QStringLiteral("frmSmoke")) {}
    TextBox txt{*this, QStringLiteral("txt")};
};
} // namespace

TEST(FormsSmoke, CreatesAWindowWithATextBox)
{
    auto *f = new frmSmoke;
    f->txt.setText(QStringLiteral("ahoj"));
    EXPECT_EQ(f->txt.Text(), QStringLiteral("ahoj"));
    EXPECT_TRUE(f->Unload());
    DoEvents();
}
