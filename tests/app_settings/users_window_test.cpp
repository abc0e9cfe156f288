// "Uživatelé a přístupy" opened from the main menu and used with the keyboard and the
// mouse: each key goes to the control that has the focus, each click to the widget
// under it.

#include "mainwin_fixture.h"

#include "common/modMain.h"
#include "common/waitwindows.h"
#include "focused_keys.h"
#include "rules/modPasswords.h"
#include "platform/db/dao.h"
#include "settings/frmUzivatele.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>

using namespace platform::forms;
using testsupport::PressOnFocus;
using testsupport::TypeIntoFocus;

namespace {

class UsersWindowTest : public mainwintest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        user(QStringLiteral("jana"), QStringLiteral("Jana Nová"));
        user(QStringLiteral("klara"), QStringLiteral("Klára Malá"));
        services.messagesStandAsWindows = true;
    }
    void user(const QString &login, const QString &name)
    {
        exec(QStringLiteral("Insert into S_Users (Login, Pristup, Jmeno) values ('%1', '%2', '%3')")
                 .arg(login, modMain::HashPassword(QStringLiteral("heslo")), name));
    }
    QString denials(const QString &login)
    {
        QStringList out;
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select KodFunkce from S_Prist where Login='%1' order by KodFunkce").arg(login),
            platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            out << rs->Fields(0).Value().toString();
        return out.join(QLatin1Char('|'));
    }
    // Opens the window from the main menu and runs the steps in it, shown and active.
    void inWindow(const std::function<void(frmUzivatele &)> &steps)
    {
        frmMain &w = open();
        ModalScript script;
        script.on<SaveBox>([this](SaveBox &b) {
            ++notices;
            b.cmd_Click();
        });
        script.on<frmUzivatele>([&](frmUzivatele &f) {
            DoEvents();
            steps(f);
            f.bUsersChanged = f.bFunctionRightsChanged = f.bSeriesRightsChanged = false;
            services.msgBoxAnswers.enqueue(platform::vbOK);  // "Změny se projeví po restartu programu"
        });
        ASSERT_TRUE(w.menu(QStringLiteral("mnuUzi")).Enabled());
        w.menu(QStringLiteral("mnuUzi")).trigger();
        DoEvents();
        close();
    }
    // Saves with a click on "Uložit"; the notice closes and the desktop gives the window
    // back its activation.
    void save(frmUzivatele &f)
    {
        QWidget *window = f.cmdSave.widget()->window();
        click(f.cmdSave);
        QApplication::setActiveWindow(window);
        DoEvents();
    }
    static void click(Control &c)
    {
        QTest::mouseClick(c.widget(), Qt::LeftButton);
        DoEvents();
    }
    // A click as the mouse gives it, so the grid clicked takes the focus.
    static void clickCell(FlexGrid &g, int row, int col)
    {
        QWidget *view = static_cast<QAbstractScrollArea *>(g.widget())->viewport();
        QTest::mouseClick(view, Qt::LeftButton, {},
                          QPoint(int(g.store().colSums().prefix(col)) + 3, int(g.store().rowSums().prefix(row)) + 3));
        DoEvents();
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : services.msgBoxes)
            out << m.text;
        return out;
    }
    // The users grid's row of the login.
    static int rowOf(const frmUzivatele &f, const QString &login)
    {
        for (int r = 1; r < f.flg.Rows(); ++r)
            if (f.flg.TextMatrix(r, frmUzivatele::colLogin) == login)
                return r;
        return -1;
    }
    // Denies klara the function of the first pane row: a click on her row, on the pane row, Space.
    QString denyKlarasFirstFunction(frmUzivatele &f)
    {
        clickCell(f.flg, rowOf(f, QStringLiteral("klara")), frmUzivatele::colJmeno);
        EXPECT_EQ(f.fraF.Caption(), QStringLiteral("Přístupy na funkce - klara"));
        clickCell(f.flgF, 1, 0);
        PressOnFocus(Qt::Key_Space);
        EXPECT_EQ(f.flgF.TextMatrix(1, 1), QStringLiteral("NE"));
        return f.flgF.TextMatrix(1, 2);
    }

    int notices = 0;
};

} // namespace

// A new row becomes the current one: the switched rights of the user shown go only after
// the question, as on a click on another user. No keeps them, and no row is added.
TEST_F(UsersWindowTest, AddingAUserAsksBeforeTheSwitchedRightsOfTheShownOneGo)
{
    for (const int answer : {platform::vbNo, platform::vbYes}) {
        SCOPED_TRACE(answer == platform::vbNo ? "No" : "Yes");
        exec(QStringLiteral("Delete * from S_Prist"));
        exec(QStringLiteral("Delete * from S_Users where Login='test'"));
        services.msgBoxes.clear();
        QString code;
        inWindow([&](frmUzivatele &f) {
            code = denyKlarasFirstFunction(f);
            services.msgBoxAnswers.enqueue(answer);
            click(f.cmdAdd);
            EXPECT_EQ(messages(), QStringList{"Provedené změny nebudou zapsány. Pokračovat?"});
            if (answer == platform::vbNo) {
                EXPECT_EQ(f.flg.Rows(), 3) << "no row added";
                EXPECT_EQ(f.flg.Row(), rowOf(f, QStringLiteral("klara")));
                EXPECT_EQ(f.flgF.TextMatrix(1, 1), QStringLiteral("NE"));
                save(f);
                return;
            }
            // The new row's Login takes what is typed next.
            ASSERT_EQ(f.flg.Rows(), 4);
            EXPECT_EQ(f.flg.Row(), 3);
            EXPECT_EQ(f.flg.Col(), frmUzivatele::colLogin);
            EXPECT_EQ(QApplication::focusWidget(), f.flg.widget());
            EXPECT_EQ(f.flgF.Rows(), 1) << "a row without a login has no rights to show";
            TypeIntoFocus(QStringLiteral("test"));
            PressOnFocus(Qt::Key_Return);
            TypeIntoFocus(QStringLiteral("pw"));
            PressOnFocus(Qt::Key_Return);
            TypeIntoFocus(QStringLiteral("Test"));
            PressOnFocus(Qt::Key_Return);
            EXPECT_EQ(f.flg.TextMatrix(3, frmUzivatele::colLogin), QStringLiteral("test"));
            EXPECT_EQ(f.flg.TextMatrix(3, frmUzivatele::colJmeno), QStringLiteral("Test"));
            save(f);
        });
        EXPECT_EQ(messages().size(), 2) << messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(denials(QStringLiteral("klara")), answer == platform::vbNo ? code : QString());
        EXPECT_EQ(cell(QStringLiteral("select count(*) from S_Users where Login='test'")),
                  answer == platform::vbNo ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

// Coming back from the save's notice the window keeps the control that had the focus:
// a Return then presses "Uložit" again, it does not open the login of the row saved.
TEST_F(UsersWindowTest, AReturnAfterTheSaveOpensNoLogin)
{
    inWindow([&](frmUzivatele &f) {
        click(f.cmdAdd);
        const int added = f.flg.Rows() - 1;
        clickCell(f.flg, added, frmUzivatele::colHeslo);
        TypeIntoFocus(QStringLiteral("pw"));
        PressOnFocus(Qt::Key_Return);
        TypeIntoFocus(QStringLiteral("Test"));
        PressOnFocus(Qt::Key_Return);
        clickCell(f.flg, added, frmUzivatele::colLogin);
        TypeIntoFocus(QStringLiteral("test"));
        save(f);
        ASSERT_EQ(notices, 1);
        EXPECT_EQ(f.flg.TextMatrix(added, frmUzivatele::colMark), QStringLiteral("X"));
        PressOnFocus(Qt::Key_Return);
        EXPECT_FALSE(f.txtedit.Visible());
        EXPECT_EQ(notices, 2) << "the Return pressed the focused button";
    });
    EXPECT_EQ(messages(), QStringList{"Změny se projeví po restartu programu"});
    EXPECT_EQ(cell(QStringLiteral("select Jmeno from S_Users where Login='test'")), QStringLiteral("Test"));
}
