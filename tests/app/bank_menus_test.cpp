// The bank statement items of the main window.

#include "mainwin_fixture.h"

#include "app/unbuiltWindows.h"
#include "cashbank/frmVypisyAkt.h"
#include "cashbank/frmVypisyPre.h"

#include <gtest/gtest.h>

using namespace mainwintest;

namespace {

std::vector<frmVypisyAkt *> statementWindows()
{
    std::vector<frmVypisyAkt *> found;
    for (platform::forms::Form *f : platform::forms::Form::loadedForms())
        if (auto *s = dynamic_cast<frmVypisyAkt *>(f); s && !s->isUnloaded())
            found.push_back(s);
    return found;
}

} // namespace

TEST_F(MainWindowTest, StatementImportOpensANewWindowEachTime)
{
    EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(QStringLiteral("mnuBankaVypNav")));
    frmMain &w = open();
    ASSERT_TRUE(w.menu(QStringLiteral("mnuBankaVypNav")).Enabled());
    for (int i = 0; i < 2; ++i) {
        w.menu(QStringLiteral("mnuBankaVypNav")).trigger();
        platform::forms::DoEvents();
    }
    const auto opened = statementWindows();
    ASSERT_EQ(opened.size(), 2u);
    for (frmVypisyAkt *f : opened) {
        EXPECT_EQ(f->Funkce(), frmVypisyAkt::New);
        EXPECT_EQ(f->Caption(), "Načtení bankovního výpisu");
        EXPECT_FALSE(f->isModal());
    }
    EXPECT_NE(opened[0]->nInter, opened[1]->nInter);
    for (frmVypisyAkt *f : opened)
        f->Unload();
    platform::forms::DoEvents();
}

TEST_F(MainWindowTest, StatementsOverviewIsOneWindow)
{
    EXPECT_FALSE(mainwin::unbuiltMenuItems().contains(QStringLiteral("mnuBankaVypPre")));
    frmMain &w = open();
    ASSERT_TRUE(w.menu(QStringLiteral("mnuBankaVypPre")).Enabled());
    for (int i = 0; i < 2; ++i) {
        w.menu(QStringLiteral("mnuBankaVypPre")).trigger();
        platform::forms::DoEvents();
    }
    int open = 0;
    for (platform::forms::Form *f : platform::forms::Form::loadedForms())
        if (auto *o = dynamic_cast<frmVypisyPre *>(f); o && !o->isUnloaded()) {
            ++open;
            EXPECT_EQ(o->Caption(), "Přehled bankovních výpisů");
        }
    EXPECT_EQ(open, 1);
    frmVypisyPre::instance().Unload();
    platform::forms::DoEvents();
}
