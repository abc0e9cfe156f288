#include "ownfirm_fixture.h"

#include "rules/modPasswords.h"
#include "settings/frmUzivatele.h"
#include "settings/modUzivatele.h"

#include <QPointer>

using namespace platform::forms;

namespace {

class UsersTest : public OwnFirmTest {
protected:
    void SetUp() override
    {
        OwnFirmTest::SetUp();
        modMain::gTempSuffix = QStringLiteral("_jana");
        modMain::gUserLogin = QStringLiteral("jana");
        gridcell::GridCellEditor::beepHook() = [this] { ++beeps; };
        exec(QStringLiteral("Insert into S_Param (Inter, PrijDoklad, VydDoklad) values (1, 1, 1)"));
    }
    void TearDown() override
    {
        gridcell::GridCellEditor::beepHook() = nullptr;
        modMain::gUserLogin.clear();
        modMain::gTempSuffix.clear();
        OwnFirmTest::TearDown();
    }
    void user(const QString &login, const QString &name, const QString &password = QStringLiteral("heslo"))
    {
        exec(QStringLiteral("Insert into S_Users (Login, Pristup, Jmeno) values (%1, %2, %3)")
                 .arg(lit(login), lit(modMain::HashPassword(password)), lit(name)));
    }
    void deny(const QString &login, const QString &code)
    {
        exec(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values (%1, %2)").arg(lit(login), lit(code)));
    }
    QString denials(const QString &login)
    {
        return rows(QStringLiteral("select KodFunkce from S_Prist where Login=%1 order by KodFunkce").arg(lit(login)));
    }
    QPointer<frmUzivatele> open()
    {
        QPointer<frmUzivatele> f = new frmUzivatele;
        f->Load();
        return f;
    }
    void close(QPointer<frmUzivatele> &f)
    {
        if (!f || f->isUnloaded())
            return;
        f->bUsersChanged = f->bFunctionRightsChanged = f->bSeriesRightsChanged = false;
        services->msgBoxAnswers.enqueue(platform::vbOK);  // "Změny se projeví po restartu programu"
        f->Unload();
    }
    // Types a cell as the editor takes it: opened with Space, the text, committed.
    void type(frmUzivatele &f, int row, int col, const QString &text)
    {
        f.flg.setRow(row);
        f.flg.setCol(col);
        if (col == frmUzivatele::colLogin && f.flg.TextMatrix(row, frmUzivatele::colMark) != QLatin1String("N"))
            services->msgBoxAnswers.enqueue(platform::vbYes);  // "Pozor měníte LOGIN pokračovat?"
        f.cellEditor().StartEdit(vbKeySpace);
        f.txtedit.setText(text);
        f.cellEditor().CommitCellEdit();
    }
    static int paneRow(const FlexGrid &pane, int codeCol, const QString &code)
    {
        for (int r = 1; r < pane.Rows(); ++r)
            if (pane.TextMatrix(r, codeCol) == code)
                return r;
        return -1;
    }
    static QString access(const frmUzivatele &f, const QString &code)
    {
        const int r = paneRow(f.flgF, 2, code);
        return r < 0 ? QStringLiteral("<none>") : f.flgF.TextMatrix(r, 1);
    }
    void switchFunction(frmUzivatele &f, const QString &code)
    {
        f.flgF.setRow(paneRow(f.flgF, 2, code));
        f.SwitchFunctionRight();
    }
    static QString column(const FlexGrid &g, int col)
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out.join(QLatin1Char('|'));
    }

    int beeps = 0;
};

} // namespace

TEST_F(UsersTest, OpensWithTheUsersByNameAndTheDenialsOfTheFirst)
{
    user(QStringLiteral("petr"), QStringLiteral("Adam Petr"));
    user(QStringLiteral("jana"), QStringLiteral("Jana Nová"));
    deny(QStringLiteral("PETR"), QStringLiteral("navfak"));  // letter case aside
    QPointer<frmUzivatele> f = open();
    EXPECT_EQ(f->Caption(), QStringLiteral("Aktualizace uživatelů a přístupů"));
    EXPECT_EQ(column(f->flg, frmUzivatele::colLogin), QStringLiteral("petr|jana"));
    EXPECT_EQ(column(f->flg, frmUzivatele::colHeslo), frmUzivatele::passwordMask() + QLatin1Char('|') + frmUzivatele::passwordMask());
    EXPECT_EQ(column(f->flg, frmUzivatele::colStoredLogin), QStringLiteral("petr|jana"));
    EXPECT_EQ(column(f->flg, frmUzivatele::colMark), QStringLiteral("X|X"));
    EXPECT_EQ(f->flg.ColWidth(frmUzivatele::colStoredLogin), 0);
    EXPECT_EQ(f->flgF.Rows(), 46) << "the 45 function codes";
    EXPECT_EQ(f->flgF.TextMatrix(1, 0), QStringLiteral("Evidence organizací - aktualizace"));
    EXPECT_EQ(access(*f, QStringLiteral("NavFak")), QStringLiteral("NE"));
    EXPECT_EQ(access(*f, QStringLiteral("PrehFak")), QStringLiteral("ANO"));
    EXPECT_EQ(f->fraF.Caption(), QStringLiteral("Přístupy na funkce - petr"));

    f->flg.setRow(2);
    EXPECT_EQ(access(*f, QStringLiteral("NavFak")), QStringLiteral("ANO"));
    EXPECT_EQ(f->fraR.Caption(), QStringLiteral("Přístupy na řady - jana"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from tmp_user_jana")), QStringLiteral("45"));

    close(f);
    EXPECT_EQ(messages().value(0), QStringLiteral("Změny se projeví po restartu programu"));
    EXPECT_EQ(messages().size(), 1) << "nothing changed: no question";
    EXPECT_THROW(value(QStringLiteral("select * from tmp_user_jana")), platform::VbError) << "the working tables go";
}

TEST_F(UsersTest, ClosingAlwaysTellsOfTheRestartAlsoWhenCancelled)
{
    QPointer<frmUzivatele> f = open();
    EXPECT_EQ(f->flg.Rows(), 1);
    EXPECT_EQ(f->flgF.Rows(), 1) << "no user, no rights";
    f->cmdAdd_Click();
    services->msgBoxAnswers.enqueue(platform::vbNo);
    services->msgBoxAnswers.enqueue(platform::vbOK);
    f->cmdEnd_Click();
    ASSERT_TRUE(f && !f->isUnloaded());
    EXPECT_EQ(messages(), QStringList({"Provedené změny nebudou zapsány. Pokračovat?", "Změny se projeví po restartu programu"}));
    EXPECT_EQ(value(QStringLiteral("select count(*) from tmp_rady_jana")), QStringLiteral("0")) << "kept while open";
    close(f);
}

TEST_F(UsersTest, SwitchingRights)
{
    // me: the logged-in login; who: the row; start: whether the code is denied at first.
    struct Case {
        const char *me, *who, *code;
        bool deniedAtFirst;
        int presses;
        const char *denialsAfter;
        bool refused;
    } cases[] = {
        {"JANA", "jana", "Uzi", false, 1, "", true},
        {"jana", "Jana", "Uzi", false, 1, "", true},
        {"jana", "petr", "Uzi", false, 1, "Uzi", false},
        {"jana", "jana", "NavFak", false, 1, "NavFak", false},
        {"jana", "petr", "AktOdb", false, 3, "AktOdb", false},  // NE, ANO, NE
        {"jana", "petr", "AktOdb", true, 3, "", false},         // ANO, NE, ANO
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.me, c.who, c.code).arg(c.presses).toStdString());
        exec(QStringLiteral("Delete * from S_Users"));
        exec(QStringLiteral("Delete * from S_Prist"));
        user(QString::fromLatin1(c.who), QStringLiteral("A"));
        if (c.deniedAtFirst)
            deny(QString::fromLatin1(c.who), QString::fromLatin1(c.code));
        modMain::gUserLogin = QString::fromLatin1(c.me);
        services->msgBoxes.clear();
        beeps = 0;
        QPointer<frmUzivatele> f = open();
        const QString code = QString::fromLatin1(c.code);
        for (int i = 0; i < c.presses; ++i) {
            if (c.refused)
                services->msgBoxAnswers.enqueue(platform::vbOK);
            switchFunction(*f, code);
        }
        EXPECT_EQ(beeps, c.refused ? 1 : 0);
        EXPECT_EQ(messages(), c.refused ? QStringList{"Nelze změnit přístup u svého přihlášení."} : QStringList{});
        EXPECT_EQ(f->bFunctionRightsChanged, !c.refused);
        ASSERT_TRUE(f->SaveChanges(true));
        EXPECT_EQ(denials(QString::fromLatin1(c.who)), QString::fromLatin1(c.denialsAfter));
        close(f);
    }
}

TEST_F(UsersTest, ARenamedUserShowsAndKeepsHisDenials)
{
    user(QStringLiteral("petr"), QStringLiteral("Petr"));
    deny(QStringLiteral("petr"), QStringLiteral("AktOdb"));
    QPointer<frmUzivatele> f = open();
    type(*f, 1, frmUzivatele::colLogin, QStringLiteral("pavel"));
    EXPECT_EQ(messages().value(0), QStringLiteral("Pozor měníte LOGIN pokračovat?"));
    EXPECT_EQ(f->flg.TextMatrix(1, frmUzivatele::colMark), QStringLiteral("U"));
    f->LoadUserRights();
    EXPECT_EQ(access(*f, QStringLiteral("AktOdb")), QStringLiteral("NE")) << "not yet stored: the stored login's denials";
    switchFunction(*f, QStringLiteral("Cis"));
    ASSERT_TRUE(f->SaveChanges(true));
    EXPECT_EQ(rows(QStringLiteral("select Login from S_Users")), QStringLiteral("pavel"));
    EXPECT_EQ(denials(QStringLiteral("pavel")), QStringLiteral("AktOdb|Cis"));
    EXPECT_EQ(denials(QStringLiteral("petr")), QString());
    EXPECT_EQ(f->flg.TextMatrix(1, frmUzivatele::colStoredLogin), QStringLiteral("pavel"));
    close(f);
}

TEST_F(UsersTest, NewUsersAreStoredOnceWithAHashAndARowAddedAndDeletedLeavesNoTrace)
{
    QPointer<frmUzivatele> f = open();
    f->cmdAdd_Click();
    EXPECT_EQ(f->flg.Row(), 1);
    EXPECT_EQ(f->flg.Col(), frmUzivatele::colLogin);
    type(*f, 1, frmUzivatele::colLogin, QStringLiteral("eva"));
    type(*f, 1, frmUzivatele::colHeslo, QStringLiteral("tajné"));
    EXPECT_EQ(f->flgF.Rows(), 46) << "the panes follow the committed login";
    EXPECT_EQ(f->flg.TextMatrix(1, frmUzivatele::colHeslo), frmUzivatele::passwordMask());
    type(*f, 1, frmUzivatele::colJmeno, QStringLiteral("Eva"));
    EXPECT_EQ(f->flg.TextMatrix(1, frmUzivatele::colMark), QStringLiteral("N"));

    f->cmdAdd_Click();
    type(*f, 2, frmUzivatele::colLogin, QStringLiteral("omyl"));
    services->msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdDel_Click();
    EXPECT_EQ(messages().last(), QStringLiteral("Zrušit uživatele omyl?"));
    EXPECT_EQ(f->flg.RowHeight(2), 0);
    EXPECT_EQ(f->flg.Row(), 1);

    ASSERT_TRUE(f->SaveChanges(false));
    EXPECT_EQ(rows(QStringLiteral("select Login, Jmeno from S_Users")), QStringLiteral("eva:Eva"));
    const QString stored = value(QStringLiteral("select Pristup from S_Users"));
    EXPECT_TRUE(stored.startsWith(QLatin1String("$y$")));
    EXPECT_TRUE(modMain::VerifyPassword(QStringLiteral("tajné"), stored));
    EXPECT_FALSE(f->bUsersChanged);

    type(*f, 1, frmUzivatele::colJmeno, QStringLiteral("Eva Malá"));
    EXPECT_EQ(f->flg.TextMatrix(1, frmUzivatele::colMark), QStringLiteral("U"));
    ASSERT_TRUE(f->SaveChanges(false));
    EXPECT_EQ(rows(QStringLiteral("select Login, Jmeno from S_Users")), QStringLiteral("eva:Eva Malá")) << "updated, not added again";
    EXPECT_EQ(value(QStringLiteral("select Pristup from S_Users")), stored) << "no new password typed";
    close(f);
}

TEST_F(UsersTest, APasswordIsNeverShownAndAnEmptyEntryKeepsIt)
{
    user(QStringLiteral("jana"), QStringLiteral("Jana"), QStringLiteral("staré"));
    const QString before = value(QStringLiteral("select Pristup from S_Users"));
    QPointer<frmUzivatele> f = open();
    f->flg.setCol(frmUzivatele::colHeslo);
    for (int key : {int(vbKeySpace), int(vbKeyReturn)}) {
        f->cellEditor().StartEdit(key);
        EXPECT_EQ(f->txtedit.Text(), QString()) << key;
        f->cellEditor().CommitCellEdit();
        EXPECT_EQ(f->flg.TextMatrix(1, frmUzivatele::colHeslo), frmUzivatele::passwordMask());
    }
    f->cellEditor().StartEdit('n');
    EXPECT_EQ(f->txtedit.Text(), QStringLiteral("n"));
    EXPECT_EQ(f->txtedit.MaxLength(), 20);
    f->cellEditor().CommitCellEdit();
    ASSERT_TRUE(f->SaveChanges(true));
    EXPECT_FALSE(value(QStringLiteral("select Pristup from S_Users")) == before);
    EXPECT_TRUE(modMain::VerifyPassword(QStringLiteral("n"), value(QStringLiteral("select Pristup from S_Users"))));
    close(f);
}

TEST_F(UsersTest, ASaveThatCannotBeRightWritesNothing)
{
    struct Case {
        const char *login, *password, *message;
    } cases[] = {
        {"", "x", "Uživatel bez loginu nelze uložit. Zadejte login nebo řádek zrušte."},
        {"PETR", "x", "Login PETR má již jiný uživatel. Změny nebyly uloženy."},
        {"eva", "", "Nový uživatel eva nemá zadané heslo. Změny nebyly uloženy."},
    };
    user(QStringLiteral("petr"), QStringLiteral("Petr"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        services->msgBoxes.clear();
        QPointer<frmUzivatele> f = open();
        f->cmdAdd_Click();
        if (*c.login)
            type(*f, 2, frmUzivatele::colLogin, QString::fromLatin1(c.login));
        if (*c.password)
            type(*f, 2, frmUzivatele::colHeslo, QString::fromLatin1(c.password));
        services->msgBoxAnswers.enqueue(platform::vbOK);
        EXPECT_FALSE(f->SaveChanges(false));
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(rows(QStringLiteral("select Login from S_Users")), QStringLiteral("petr"));
        EXPECT_EQ(f->flg.TextMatrix(2, frmUzivatele::colMark), QStringLiteral("N")) << "the rows stay as typed";
        close(f);
    }
}

TEST_F(UsersTest, AStatementTheEngineRefusesUndoesTheWholeSave)
{
    user(QStringLiteral("petr"), QStringLiteral("Petr"));
    deny(QStringLiteral("petr"), QStringLiteral("Cis"));
    QPointer<frmUzivatele> f = open();
    services->msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdDel_Click();
    f->cmdAdd_Click();
    type(*f, 2, frmUzivatele::colHeslo, QStringLiteral("x"));
    // Longer than the column holds: the engine refuses the insert after the delete.
    f->flg.setTextMatrix(2, frmUzivatele::colLogin, QString(25, QLatin1Char('z')));
    services->msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->SaveChanges(false));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("Chyba při ukládání údajů")));
    EXPECT_EQ(rows(QStringLiteral("select Login from S_Users")), QStringLiteral("petr"));
    EXPECT_EQ(denials(QStringLiteral("petr")), QStringLiteral("Cis"));
    EXPECT_EQ(f->flg.TextMatrix(1, frmUzivatele::colMark), QStringLiteral("D"));
    EXPECT_TRUE(f->bUsersChanged) << "not reported as saved";
    close(f);
}

TEST_F(UsersTest, TheSeriesPaneOffersTheVisibleSeriesOfTheNumberedKinds)
{
    const QString longName(30, QLatin1Char('R'));
    exec(QStringLiteral("Insert into S_FaRady (NazevRady, Tridit, Zakaz) values ('2026', 2, '')"));
    exec(QStringLiteral("Insert into S_FaRady (NazevRady, Tridit, Zakaz) values ('Zálohy', 1, null)"));
    exec(QStringLiteral("Insert into S_FaRady (NazevRady, Tridit, Zakaz) values ('Stará', 0, 'Z')"));
    exec(QStringLiteral("Insert into S_PFaRady (NazevRady, Tridit) values ('Došlé', 1)"));
    exec(QStringLiteral("Insert into S_ObjRady (NazevRady, Tridit) values (%1, 1)").arg(lit(longName)));
    user(QStringLiteral("petr"), QStringLiteral("Petr"));

    exec(QStringLiteral("Update S_Param set CislovatFa=False, CislovatPFa=False, CislovatZak=False, CislovatObj=False"));
    QPointer<frmUzivatele> f = open();
    EXPECT_EQ(f->flgR.Rows(), 1) << "no kind numbered by series";
    close(f);

    // CislovatPFa Null counts as off.
    exec(QStringLiteral("Update S_Param set CislovatFa=True, CislovatPFa=Null, CislovatObj=True"));
    f = open();
    EXPECT_EQ(column(f->flgR, 0), QStringLiteral("VF.Zálohy|VF.2026|OB.") + longName);
    f->flgR.setRow(3);
    f->SwitchSeriesRight();
    ASSERT_TRUE(f->SaveChanges(true));
    EXPECT_EQ(denials(QStringLiteral("petr")), QStringLiteral("OB.") + longName) << "33 characters fit";
    f->LoadUserRights();
    EXPECT_EQ(f->flgR.TextMatrix(3, 1), QStringLiteral("NE"));
    close(f);
}

TEST_F(UsersTest, LeavingAUserWithSwitchedRightsAsksFirst)
{
    user(QStringLiteral("adam"), QStringLiteral("Adam"));
    user(QStringLiteral("petr"), QStringLiteral("Petr"));
    QPointer<frmUzivatele> f = open();
    switchFunction(*f, QStringLiteral("Def"));
    services->msgBoxAnswers.enqueue(platform::vbNo);
    f->flg.setRow(2);
    EXPECT_EQ(f->flg.Row(), 1);
    EXPECT_EQ(access(*f, QStringLiteral("Def")), QStringLiteral("NE")) << "No keeps the pending change";
    EXPECT_TRUE(f->bFunctionRightsChanged);

    services->msgBoxAnswers.enqueue(platform::vbYes);
    f->flg.setRow(2);
    EXPECT_EQ(f->nUserRow, 2);
    EXPECT_FALSE(f->bFunctionRightsChanged);
    EXPECT_EQ(f->fraF.Caption(), QStringLiteral("Přístupy na funkce - petr"));
    ASSERT_TRUE(f->SaveChanges(true));
    EXPECT_EQ(value(QStringLiteral("select count(*) from S_Prist")), QStringLiteral("0"));
    close(f);
}

TEST_F(UsersTest, AHeaderClickSortsTheUsersWithTheirPasswords)
{
    user(QStringLiteral("cyril"), QStringLiteral("A"), QStringLiteral("c"));
    user(QStringLiteral("adam"), QStringLiteral("B"), QStringLiteral("a"));
    user(QStringLiteral("Bára"), QStringLiteral("C"), QStringLiteral("b"));
    QPointer<frmUzivatele> f = open();
    f->Show();
    DoEvents();
    clickHeader(f->flg, frmUzivatele::colLogin);
    EXPECT_EQ(column(f->flg, frmUzivatele::colLogin), QStringLiteral("adam|Bára|cyril"));
    EXPECT_EQ(f->flg.Row(), 1);
    EXPECT_EQ(f->fraF.Caption(), QStringLiteral("Přístupy na funkce - adam"));
    type(*f, 2, frmUzivatele::colHeslo, QStringLiteral("nové"));
    clickHeader(f->flg, frmUzivatele::colLogin);
    EXPECT_EQ(column(f->flg, frmUzivatele::colLogin), QStringLiteral("cyril|Bára|adam"));
    type(*f, 1, frmUzivatele::colJmeno, QStringLiteral("Cyril"));
    ASSERT_TRUE(f->SaveChanges(true));
    auto stored = [&](const char *login) {
        return value(QStringLiteral("select Pristup from S_Users where Login='%1'").arg(QString::fromUtf8(login)));
    };
    EXPECT_TRUE(modMain::VerifyPassword(QStringLiteral("nové"), stored("Bára")));
    EXPECT_TRUE(modMain::VerifyPassword(QStringLiteral("c"), stored("cyril")));
    EXPECT_TRUE(modMain::VerifyPassword(QStringLiteral("a"), stored("adam")));
    close(f);
}
