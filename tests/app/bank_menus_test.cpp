// The bank statement items of the main window.

#include "mainwin_fixture.h"

#include "app/unbuiltWindows.h"
#include "cashbank/frmVypisyAkt.h"
#include "shown_windows.h"

#include <gtest/gtest.h>

using namespace mainwintest;

TEST_F(MainWindowTest, StatementImportOpensANewWindowEachTime)
{
    EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(QStringLiteral("mnuBankaVypNav")));
    frmMain &w = open();
    ASSERT_TRUE(w.menu(QStringLiteral("mnuBankaVypNav")).Enabled());
    w.menu(QStringLiteral("mnuBankaVypNav")).trigger();
    platform::forms::DoEvents();
    frmVypisyAkt *first = testsupport::shownWindow<frmVypisyAkt>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Funkce(), frmVypisyAkt::New);
    EXPECT_EQ(first->Caption(), "Načtení bankovního výpisu");
    EXPECT_FALSE(first->isModal());
    w.menu(QStringLiteral("mnuBankaVypNav")).trigger();
    platform::forms::DoEvents();
    int open = 0;
    for (platform::forms::Form *f : platform::forms::Form::loadedForms())
        if (auto *s = dynamic_cast<frmVypisyAkt *>(f); s && !s->isUnloaded())
            ++open;
    EXPECT_EQ(open, 2);
}
