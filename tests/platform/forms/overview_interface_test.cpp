// Commands called by name on a window: a window that offers them gets the call,
// one that does not is left alone, and the filter form is forgotten when it goes.
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"
#include "platform/forms/overview.h"

#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

// An overview with one grid, offering a few of the commands.
class frmOverviewTest : public Form, public OverviewWindow, public RecordCommands {
public:
    frmOverviewTest() : Form(QStringLiteral("frmOverviewTest")), grid(*this, QStringLiteral("flg")) {}
    FlexGrid *flg() override { return &grid; }
    QString SrcPol(int column) override { return column == 1 ? QStringLiteral("Nazev") : QString(); }
    void Suma() override { calls.push_back("Suma:" + std::to_string(nSloupecV)); }
    void ZrusVyber() override { calls.push_back("ZrusVyber"); }
    void cmdAkt_Click() override { calls.push_back("cmdAkt_Click"); }

    FlexGrid grid;
    std::vector<std::string> calls;
};

// A window with two grids: the column commands act on the one clicked last.
class frmTwoGrids : public Form, public OverviewWindow {
public:
    frmTwoGrids() : Form(QStringLiteral("frmTwoGrids")), flgA(*this, "flgA"), flgB(*this, "flgB") {}
    FlexGrid *menuGrid() override { return lastB ? &flgB : &flgA; }
    FlexGrid flgA, flgB;
    bool lastB = false;
};

// A window that offers nothing by name.
class frmPlain : public Form {
public:
    frmPlain() : Form(QStringLiteral("frmPlain")) {}
};

} // namespace

TEST(OverviewInterface, CommandsReachTheWindowThatOffersThem)
{
    auto *w = new frmOverviewTest;
    Form *active = w;
    ASSERT_NE(implements<OverviewWindow>(active), nullptr);
    windowMembers<OverviewWindow>(active).nSloupecV = 3;
    windowMembers<OverviewWindow>(active).Suma();
    windowMembers<OverviewWindow>(active).ZrusVyber();
    windowMembers<RecordCommands>(active).cmdAkt_Click();
    windowMembers<RecordCommands>(active).cmdDel_Click();        // not offered: nothing
    windowMembers<OverviewWindow>(active).MinulyVyber();         // not offered: nothing
    EXPECT_EQ(w->calls, (std::vector<std::string>{"Suma:3", "ZrusVyber", "cmdAkt_Click"}));
    EXPECT_EQ(windowMembers<OverviewWindow>(active).SrcPol(1), "Nazev");
    EXPECT_EQ(windowMembers<OverviewWindow>(active).menuGrid(), &w->grid);
    EXPECT_EQ(implements<InvoiceListCommands>(active), nullptr);
    w->Unload();
    DoEvents();
}

TEST(OverviewInterface, NoActiveChildWindowMeansNothingHappens)
{
    ASSERT_EQ(Form::activeMdiChild(), nullptr);
    activeMembers<OverviewWindow>().Vyfiltruj();
    activeMembers<RecordCommands>().cmdDel_Click();
    EXPECT_EQ(activeMembers<OverviewWindow>().flg(), nullptr);
}

TEST(OverviewInterface, AWindowWithoutTheMembersIgnoresThem)
{
    auto *w = new frmPlain;
    Form *active = w;
    EXPECT_EQ(implements<OverviewWindow>(active), nullptr);
    OverviewWindow &o = windowMembers<OverviewWindow>(active);
    o.Suma();
    o.Vyfiltruj();
    o.Tisk(17);
    EXPECT_EQ(o.flg(), nullptr);
    EXPECT_EQ(o.lblVyber(), nullptr);
    EXPECT_EQ(o.SrcPol(0), "");
    EXPECT_EQ(o.NactiSelect(), "");
    windowMembers<OrderLinkCommands>(active).NovaFaktura(true);
    windowMembers<OrganisationListCommands>(active).NovaFaktura(0);
    windowMembers<JobOverviewCommands>(active).ExtFunkce("Z", 0, 1);
    EXPECT_FALSE(windowMembers<LoadedWindow>(active).IsLoaded());
    // No active window at all.
    Form *none = nullptr;
    windowMembers<RecordCommands>(none).cmdPro_Click();
    EXPECT_EQ(implements<RecordCommands>(none), nullptr);
    w->Unload();
    DoEvents();
}

TEST(OverviewInterface, TwoGridWindowsNameTheClickedGrid)
{
    auto *w = new frmTwoGrids;
    OverviewWindow &o = windowMembers<OverviewWindow>(static_cast<Form *>(w));
    EXPECT_EQ(o.flg(), nullptr);
    EXPECT_EQ(o.menuGrid(), &w->flgA);
    w->lastB = true;
    EXPECT_EQ(o.menuGrid(), &w->flgB);
    w->Unload();
    DoEvents();
}

TEST(OverviewInterface, FilterFormIsForgottenWhenTheWindowGoes)
{
    FilterSortState &s = filterSortState();
    {
        frmOverviewTest w;
        s.gFilterForm = &w;
        s.gFilterColumn = "Název";
        filterOverview().Suma();
        EXPECT_EQ(w.calls, std::vector<std::string>{"Suma:0"});
    }
    EXPECT_EQ(s.gFilterForm, nullptr);
    filterOverview().Suma();   // nothing to act on: nothing happens
    EXPECT_EQ(filterSortState().gFilterColumn, "Název");
    s = FilterSortState{};
}
