// The route editor: rows added, inserted and removed in the grid, the save through the
// working table in one transaction, the closing question and the layout.

#include "logbook_fixture.h"

#include "logbook/frmDefiniceCest.h"

namespace {

class RoutesTest : public LogBookTest {
protected:
    void TearDown() override
    {
        for (auto &f : routeWindows)
            if (f && !f->isUnloaded()) {
                f->bChanged = false;
                f->Unload();
            }
        LogBookTest::TearDown();
    }
    void route(const QString &cil, const QString &smer, int km)
    {
        exec(QStringLiteral("Insert into F_DefiniceCest (Ucel, Typ, Smer, Start, Cil, Ujeto, Pozn) values "
                            "('servis', 'Služebně', '%1', 'Brno', '%2', %3, '')")
                 .arg(smer, cil)
                 .arg(km));
    }
    QPointer<frmDefiniceCest> openRoutes()
    {
        QPointer<frmDefiniceCest> f = new frmDefiniceCest;
        f->Load();
        routeWindows.push_back(f);
        return f;
    }
    static void type(frmDefiniceCest &f, int r, int c, const QString &text)
    {
        f.flg.setRow(r);
        f.flg.setCol(c);
        int space = 32;
        f.flg.KeyPress(space);
        if (f.txtEdit.Visible())
            f.txtEdit.setText(text);
        else if (f.cmbText.Visible())
            f.cmbText.setText(text);
        else
            f.cmbEdit.setText(text);
        f.CommitCellEdit();
    }
    std::vector<QPointer<frmDefiniceCest>> routeWindows;
};

} // namespace

TEST_F(RoutesTest, RowsAreAddedInsertedAndRemoved)
{
    struct Case {
        const char *what;
        std::vector<int> removed;  // rows hidden before the removal
        int current;
        int after;  // the current row after removing it
    } cases[] = {
        {"the nearest visible row above", {2}, 3, 1},
        {"below when every row above is removed", {1, 2}, 3, 4},
        {"the header when none is left", {1, 2, 4}, 3, 0},
    };
    for (int i = 0; i < 4; ++i)
        route(QStringLiteral("Cíl %1").arg(i + 1), QString(), 10 * (i + 1));
    shift = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmDefiniceCest> f = openRoutes();
        for (int r : c.removed)
            f->flg.setRowHeight(r, 0);
        f->flg.setRow(c.current);
        f->cmdDel_Click();
        EXPECT_EQ(f->flg.Row(), c.after);
        EXPECT_EQ(f->flg.RowHeight(c.current), 0);
        EXPECT_TRUE(f->bChanged);
        // On the header or a removed row Insert and Remove only sound the tone.
        beeps = 0;
        if (c.after == 0) {
            f->cmdIns_Click();
            f->cmdDel_Click();
            EXPECT_EQ(beeps, 2);
            EXPECT_EQ(f->flg.Rows(), 5);
        }
        f->bChanged = false;
        f->Unload();
    }

    // Add after removed rows, Insert at the current row: new rows hold "0" km.
    QPointer<frmDefiniceCest> f = openRoutes();
    f->flg.setRowHeight(4, 0);
    f->cmdAdd_Click();
    EXPECT_EQ(f->flg.Rows(), 6);
    EXPECT_EQ(f->flg.Row(), 5);
    EXPECT_EQ(f->flg.TextMatrix(5, 5), QStringLiteral("0"));
    f->flg.setRow(2);
    f->cmdIns_Click();
    EXPECT_EQ(f->flg.Row(), 2);
    EXPECT_EQ(f->flg.TextMatrix(3, 3), QStringLiteral("Cíl 2"));
    // The question names the destination, direction and km; No keeps the row.
    shift = false;
    f->flg.setTextMatrix(3, 3, QStringLiteral("Ostrava"));
    f->flg.setTextMatrix(3, 5, QStringLiteral("370"));
    f->flg.setRow(3);
    services->msgBoxAnswers << platform::vbNo;
    f->cmdDel_Click();
    EXPECT_EQ(messages().value(0), QStringLiteral("Zrušit řádek Ostrava- (370 km) ?"));
    EXPECT_EQ(f->flg.RowHeight(3), f->flg.RowHeight(1));
}

TEST_F(RoutesTest, TheSaveReplacesTheTableInOneTransaction)
{
    route(QStringLiteral("Zlín"), QStringLiteral("a zpět"), 200);
    QPointer<frmDefiniceCest> f = openRoutes();
    f->cmdAdd_Click();
    type(*f, 2, 0, QStringLiteral("porada"));
    type(*f, 2, 3, QStringLiteral("Olomouc"));
    type(*f, 2, 5, QStringLiteral("2 500"));
    f->cmdAdd_Click();
    type(*f, 3, 5, QStringLiteral("12,5"));
    f->cmdAdd_Click();
    type(*f, 4, 5, QStringLiteral("13,5"));
    f->cmdSave_Click();
    EXPECT_TRUE(f->bSaveOk);
    EXPECT_FALSE(f->bChanged);
    EXPECT_EQ(rows(QStringLiteral("Select Ucel, Cil, Smer, Ujeto from F_DefiniceCest")),
              QStringLiteral("servis:Zlín:a zpět:200|porada:Olomouc::2500|:::12|:::14"));
    const QString saved = rows(QStringLiteral("Select * from F_DefiniceCest"));

    // A purpose of 51 characters: nothing changes, the window stays with its rows.
    type(*f, 3, 0, QString(51, QLatin1Char('u')));
    services->msgBoxAnswers << platform::vbOK;
    f->cmdOK_Click();
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_TRUE(messages().value(0).startsWith(QStringLiteral("Při ukládání údajů došlo k chybě.\r\n")));
    EXPECT_EQ(rows(QStringLiteral("Select * from F_DefiniceCest")), saved);
    EXPECT_EQ(rows(QStringLiteral("Select * from tmp_dcjana")), saved) << "the old working table stays";
    EXPECT_TRUE(f->bChanged);
    // After the fix the save goes through; every removed row stays out.
    type(*f, 3, 0, QStringLiteral("oběd"));
    f->flg.setRowHeight(1, 0);
    f->cmdOK_Click();
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(rows(QStringLiteral("Select Ucel, Ujeto from F_DefiniceCest")), QStringLiteral("porada:2500|oběd:12|:14"));
}

TEST_F(RoutesTest, ClosingAsksAboutUnsavedChanges)
{
    QPointer<frmDefiniceCest> f = openRoutes();
    f->cmdAdd_Click();
    services->msgBoxAnswers << platform::vbNo << platform::vbYes;
    f->cmdEnd_Click();
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_EQ(messages().value(0), QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?"));
    f->cmdEnd_Click();
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(rows(QStringLiteral("Select count(*) from F_DefiniceCest")), QStringLiteral("0"));
}

TEST_F(RoutesTest, LayoutKeepsItsMinimumAndFollowsTheWindow)
{
    QPointer<frmDefiniceCest> f = openRoutes();
    f->Show();
    platform::forms::DoEvents();
    struct Case {
        double w, h, width, height, frame, frameHeight;
    } cases[] = {
        {3000, 3000, 4090, 4000, 11440, 2460},
        {9000, 6000, 9000, 6000, 11440, 6000 - 1545},
        {14000, 9000, 14000, 9000, 14000 - 500, 9000 - 1545},
    };
    for (const Case &c : cases) {
        f->Move(0, 0, c.w, c.h);
        EXPECT_EQ(f->Width(), c.width);
        EXPECT_EQ(f->Height(), c.height);
        EXPECT_EQ(f->fraTab.Width(), c.frame);
        EXPECT_EQ(f->fraTab.Height(), c.frameHeight);
        EXPECT_EQ(f->flg.Width(), c.frame - 210);
        EXPECT_EQ(f->cmdAdd.Top(), f->flg.Top() + f->flg.Height() + 50);
        EXPECT_EQ(f->fraCmd.Left(), f->Width() - 4110);
    }
}
