#include "ownfirm_fixture.h"

#include "settings/frmMajitelUcty.h"

#include <QPointer>

using namespace platform::forms;

namespace {

class OwnAccountsTest : public OwnFirmTest {
protected:
    void SetUp() override
    {
        OwnFirmTest::SetUp();
        gridcell::GridCellEditor::beepHook() = [] {};
    }
    void TearDown() override
    {
        gridcell::GridCellEditor::beepHook() = nullptr;
        OwnFirmTest::TearDown();
    }
    void account(int language, const QString &popis, const QString &ucet, const QString &kodB, const QString &mena,
                 const QString &registrace = QStringLiteral("null"))
    {
        exec(QStringLiteral("Insert into F_MajitelUcty (Jazyk, Popis, Ucet, KodB, Mena, Registrace) values (%1, %2, %3, %4, %5, %6)")
                 .arg(language)
                 .arg(lit(popis), lit(ucet), lit(kodB), lit(mena), registrace));
    }
    QPointer<frmMajitelUcty> open()
    {
        QPointer<frmMajitelUcty> f = new frmMajitelUcty;
        f->Load();
        return f;
    }
    void close(QPointer<frmMajitelUcty> &f)
    {
        if (f && !f->isUnloaded()) {
            f->bChanged = false;
            f->Unload();
        }
    }
    // Types into a cell through the editor and commits.
    void type(frmMajitelUcty &f, int row, int col, const QString &text)
    {
        f.flg.setRow(row);
        f.flg.setCol(col);
        f.StartCellEdit(32);
        f.txtedit.setText(text);
        f.cellEditor().CommitCellEdit();
    }
    const QString stored = QStringLiteral("select Jazyk, Popis, Ucet, KodB, Mena, Bic, KlientAbo, Registrace from F_MajitelUcty "
                                          "order by Jazyk, Popis");
};

} // namespace

TEST_F(OwnAccountsTest, LoadsTheLanguageInDescriptionOrderAndSavesWhatTheGridHolds)
{
    modMain::gDocLanguage = QStringLiteral("2");
    account(2, "Provozní", "19", "0100", "CZK");
    account(2, "Devizový", "35", "0300", "EUR", "-1");
    account(1, "Jiný jazyk", "1", "0800", "CZK");
    QPointer<frmMajitelUcty> f = open();
    ASSERT_EQ(f->flg.Rows(), 3);
    EXPECT_EQ(f->flg.Cols(), 11);
    EXPECT_EQ(f->flg.TextMatrix(0, 9), QStringLiteral("Název klienta ABO"));
    EXPECT_EQ(f->flg.TextMatrix(1, 0), QStringLiteral("Devizový"));
    EXPECT_EQ(f->flg.TextMatrix(1, 1), QStringLiteral("Ano"));
    EXPECT_EQ(f->flg.TextMatrix(2, 1), QStringLiteral("Ne")) << "an empty registration reads Ne";
    EXPECT_EQ(f->flg.TextMatrix(2, 10), QStringLiteral("N"));
    EXPECT_FALSE(f->bChanged);

    type(*f, 2, 8, QStringLiteral("gibaczpx@"));
    type(*f, 2, 9, QStringLiteral("FIRMA ABO"));
    f->cmdAdd_Click();  // a wholly empty row is an empty account
    f->cmdAdd_Click();
    f->flg.setTextMatrix(4, 0, QStringLiteral("Jen IBAN"));
    f->flg.setTextMatrix(4, 7, QStringLiteral("CZ65"));  // description and IBAN need no currency
    ASSERT_TRUE(f->SaveAccounts(true));
    EXPECT_EQ(rows(stored), QStringLiteral("1:Jiný jazyk:1:0800:CZK:<null>:<null>:False|2:::::::False|2:Devizový:35:0300:EUR:::True|"
                                           "2:Jen IBAN::::::False|2:Provozní:19:0100:CZK:GIBACZPX:FIRMA ABO:False"));
    close(f);
}

TEST_F(OwnAccountsTest, ABankCodeWithoutCurrencyIsRefusedWithNothingDeleted)
{
    account(1, "Provozní", "19", "0100", "CZK");
    QPointer<frmMajitelUcty> f = open();
    f->cmdAdd_Click();
    f->flg.setTextMatrix(2, 4, QStringLiteral("0800"));
    services->msgBoxAnswers.enqueue(platform::vbOK);
    f->cmdOK_Click();
    EXPECT_EQ(messages().value(0), QStringLiteral("U účtů není navedena měna. Zkontrolujte správnost zadaných údajů"));
    EXPECT_FALSE(f->isUnloaded()) << "OK does not close";
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(rows(QStringLiteral("select Popis from F_MajitelUcty")), QStringLiteral("Provozní"));
    close(f);
}

TEST_F(OwnAccountsTest, AFailureAfterTheDeleteLeavesEveryAccount)
{
    account(1, "Provozní", "19", "0100", "CZK");
    account(1, "Devizový", "35", "0300", "EUR");
    QPointer<frmMajitelUcty> f = open();
    f->flg.setTextMatrix(2, 3, QStringLiteral("12345678901"));  // longer than the column: the insert fails
    services->msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->SaveAccounts(false));
    EXPECT_TRUE(messages().value(0).startsWith(QStringLiteral("Chyba při ukládání údajů"))) << messages().value(0).toStdString();
    EXPECT_EQ(rows(QStringLiteral("select Popis, Ucet from F_MajitelUcty order by Popis")),
              QStringLiteral("Devizový:35|Provozní:19"));
    EXPECT_TRUE(script->unhandled().isEmpty()) << "no confirmation";
    close(f);
}

TEST_F(OwnAccountsTest, TheAccountCheckWarnsAndKeepsWhatWasTyped)
{
    account(1, "Provozní", "19", "0100", "CZK");
    struct Case {
        QString typed, cell;
        bool warns;
    } cases[] = {
        {"123", "123", false},
        {"19-123", "19-123", false},
        {"12", "12", true},
        {"12a", "12a", true},
        {"  ", "19", false},  // emptied: the number stays
    };
    QPointer<frmMajitelUcty> f = open();
    for (const Case &c : cases) {
        f->flg.setTextMatrix(1, 3, QStringLiteral("19"));
        services->msgBoxes.clear();
        if (c.warns)
            services->msgBoxAnswers.enqueue(platform::vbOK);
        type(*f, 1, 3, c.typed);
        EXPECT_EQ(f->flg.TextMatrix(1, 3), c.cell) << c.typed.toStdString();
        EXPECT_EQ(messages(), c.warns ? QStringList{QStringLiteral("Špatně zadaný účet.")} : QStringList())
            << c.typed.toStdString();
    }
    f->flg.setRow(1);
    f->flg.setCol(3);
    f->StartCellEdit(32);
    EXPECT_EQ(f->txtedit.MaxLength(), 10);
    close(f);
}

TEST_F(OwnAccountsTest, ANumberStillInTheEditorIsSaved)
{
    account(1, "Provozní", "19", "0100", "CZK");
    QPointer<frmMajitelUcty> f = open();
    f->flg.setRow(1);
    f->flg.setCol(3);
    f->StartCellEdit('1');
    f->txtedit.setText(QStringLiteral("123"));
    ASSERT_TRUE(f->cellEditor().isEditing());
    ASSERT_TRUE(f->SaveAccounts(true));
    EXPECT_EQ(value(QStringLiteral("select Ucet from F_MajitelUcty")), QStringLiteral("123"));
    close(f);
}

TEST_F(OwnAccountsTest, TheDeleteQuestionNamesTheRow)
{
    account(1, "Provozní", "19", "0100", "CZK");
    account(1, "", "19", "0100", "CZK");
    exec(QStringLiteral("Insert into F_MajitelUcty (Jazyk, Popis, PredUcet, Ucet, KodB, Mena) values (1, '', '35', '7', '0300', 'EUR')"));
    QPointer<frmMajitelUcty> f = open();
    QStringList names;
    for (int row = 1; row <= 3; ++row) {
        // The rows sort by the empty descriptions first; read each row's own name.
        f->flg.setRow(row);
        services->msgBoxAnswers.enqueue(platform::vbNo);
        f->cmdDel_Click();
        names << messages().last();
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Zrušit řádek\r\n\r\n19/0100?"), QStringLiteral("Zrušit řádek\r\n\r\n35-7/0300?"),
                                  QStringLiteral("Zrušit řádek\r\n\r\nProvozní?")}));
    EXPECT_FALSE(f->bChanged) << "No deletes nothing";
    f->flg.setRow(1);
    services->msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdDel_Click();
    EXPECT_EQ(f->flg.RowHeight(1), 0);
    EXPECT_EQ(f->flg.TextMatrix(1, 10), QStringLiteral("D"));
    ASSERT_TRUE(f->SaveAccounts(true));
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_MajitelUcty")), QStringLiteral("2"));
    close(f);
}
