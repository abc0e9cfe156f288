#include "mainwin_fixture.h"

#include "common/modMain.h"
#include "common/waitwindows.h"
#include "platform/forms/modaldriver.h"
#include "settings/frmDefinicePolozek.h"
#include "settings/frmLokalizaceApp.h"
#include "settings/frmLokalizacePrn.h"
#include "settings/modTextGrids.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

using namespace platform::forms;
using modTextGrids::GridKind;

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

class TextGridsTest : public mainwintest::MainWindowTest {
protected:
    void TearDown() override
    {
        if (f && !f->isUnloaded()) {
            f->bChanged = false;
            f->Unload();
        }
        DoEvents();
        MainWindowTest::TearDown();
    }
    template <class W>
    void openGrid()
    {
        f = new W;
        f->Load();
    }
    void clickHeader(int col)
    {
        auto *view = static_cast<QAbstractScrollArea *>(f->flg.widget())->viewport();
        const QPoint p(int(f->flg.store().colSums().prefix(col)) + 3, 3);
        QMouseEvent press(QEvent::MouseButtonPress, p, view->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
        DoEvents();
    }
    QString column(int col)
    {
        QStringList out;
        for (int r = 1; r < f->flg.Rows(); ++r)
            out << f->flg.TextMatrix(r, col);
        return out.join(QLatin1Char('|'));
    }
    void type(int row, int col, const QString &text)
    {
        f->flg.setRow(row);
        f->flg.setCol(col);
        f->cellEditor().StartEdit(32);
        f->txtEdit.setText(text);
        f->EditKeyCode(f->flg, f->txtEdit, vbKeyReturn, 0);
    }
    QString table(const char *sql)
    {
        QStringList out;
        auto rs = modMain::gDatabase->OpenRecordset(QString::fromUtf8(sql), platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i)
                cells << rs->Fields(i).Value().toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }

    QPointer<TextGridWindow> f;
    ModalScript script;
};

} // namespace

TEST_F(TextGridsTest, ItemTemplateCells)
{
    const char *const cases[][3] = {{"1", "1,5", "1,50"}, {"1", "abc", "0,00"}, {"3", "12ks", "12,00"}, {"0", "1,5", "1,5"}};
    for (const auto &c : cases)
        EXPECT_EQ(modTextGrids::CommittedCell(GridKind::ItemTemplates, QString::fromLatin1(c[0]).toInt(), S(c[1])), S(c[2]))
            << c[0] << " " << c[1];
    EXPECT_EQ(modTextGrids::CommittedCell(GridKind::PrintTexts, 1, QStringLiteral("12ks")), QStringLiteral("12ks"));
    EXPECT_EQ(modTextGrids::NewBaseText(QStringLiteral("  ") + QString(160, QLatin1Char('z'))), QString(150, QLatin1Char('z')));

    exec(QStringLiteral("Insert into F_Polozky (Nazev, Mnozstvi, MJ, Cena) values ('Doprava', 10, 'km', 25)"));
    exec(QStringLiteral("Insert into F_Polozky (Nazev, Mnozstvi, MJ, Cena) values ('Balné', 9, 'ks', 5.5)"));
    openGrid<frmDefinicePolozek>();
    EXPECT_EQ(column(1), QStringLiteral("9,00|10,00"));
    EXPECT_EQ(column(4), QStringLiteral("N|N")) << "loaded templates count as new";

    // Header sort twice: descending as text, 9,00 before 10,00.
    clickHeader(1);
    EXPECT_EQ(column(1), QStringLiteral("10,00|9,00"));
    clickHeader(1);
    EXPECT_EQ(column(1), QStringLiteral("9,00|10,00"));
    EXPECT_FALSE(f->bSortAscending);

    // Limits and commits; a new row's defaults.
    f->flg.setRow(1);
    f->flg.setCol(2);
    f->cellEditor().StartEdit('k');
    EXPECT_EQ(f->txtEdit.MaxLength(), 10);
    f->EditKeyCode(f->flg, f->txtEdit, vbKeyEscape, 0);
    type(1, 1, QStringLiteral("1,5"));
    EXPECT_EQ(f->flg.TextMatrix(1, 1), QStringLiteral("1,50"));
    EXPECT_EQ(f->flg.Col(), 2) << "Enter goes on to the next column";
    f->cmdAdd.Click();
    EXPECT_EQ(f->flg.TextMatrix(3, 1) + QLatin1Char('|') + f->flg.TextMatrix(3, 3) + QLatin1Char('|') + f->flg.TextMatrix(3, 4),
              QStringLiteral("0,00|0,00|N"));
    type(3, 0, QStringLiteral("Nové"));
    f->cmdOK.Click();
    ASSERT_TRUE(f->isUnloaded());
    EXPECT_TRUE(services.msgBoxes.empty()) << "no restart note for item templates";
    EXPECT_EQ(table("select Nazev, Mnozstvi, MJ, Cena from F_Polozky order by Nazev"),
              S("Balné|1,5|ks|5,5\nDoprava|10|km|25\nNové|0||0"));
}

TEST_F(TextGridsTest, PrintedTexts)
{
    exec(QStringLiteral("Insert into S_LokalizacePrn (Zaklad, p1, p2, p3, p4) values ('Celkem', 'Celkem', 'Total', 'Total', 'Celkom')"));
    exec(QStringLiteral("Insert into S_LokalizacePrn (Zaklad, p1, p2, p3, p4) values ('Dne', 'Dne', 'At', 'Am', 'Dňa')"));
    openGrid<frmLokalizacePrn>();
    EXPECT_EQ(f->flg.FixedCols(), 1);
    const QString before = table("select * from S_LokalizacePrn order by Zaklad");

    // Enter from "Slovensky" goes on in "Česky" of the next row.
    type(1, 4, QStringLiteral("Spolu"));
    EXPECT_EQ(f->flg.Row() * 10 + f->flg.Col(), 21);
    EXPECT_EQ(f->flg.TextMatrix(1, 5), QStringLiteral("U"));

    // The fixed column sorts too and leaves the current cell in "Česky".
    clickHeader(0);
    clickHeader(0);
    EXPECT_EQ(column(0), QStringLiteral("Dne|Celkem"));
    EXPECT_EQ(f->flg.Row() * 10 + f->flg.Col(), 11);

    // A row added and deleted changes nothing; a base text twice is refused whole.
    services.inputAnswers << QStringLiteral("  Nový  ");
    f->cmdAdd.Click();
    EXPECT_EQ(f->flg.TextMatrix(3, 0), S("Nový"));
    services.msgBoxAnswers << platform::vbYes;
    f->cmdDel.Click();
    services.inputAnswers << QStringLiteral("celkem");
    f->cmdAdd.Click();
    // Deleted before a save, a row with a stored row's base text leaves that row alone.
    services.msgBoxAnswers << platform::vbYes;
    f->cmdDel.Click();
    services.inputAnswers << QStringLiteral("celkem");
    f->cmdAdd.Click();
    services.msgBoxAnswers << platform::vbOK;
    f->cmdOK.Click();
    EXPECT_FALSE(f->isUnloaded());
    ASSERT_FALSE(services.msgBoxes.empty());
    EXPECT_TRUE(services.msgBoxes.back().text.startsWith(S("Chyba při ukládání údajů\r\ncelkem\r\n")));
    EXPECT_EQ(table("select * from S_LokalizacePrn order by Zaklad"), before) << "the edit of Celkem rolled back too";
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(f->flg.Rows(), 6) << "the rows stay";

    // Without the duplicate the save goes through; a second save writes nothing.
    services.msgBoxAnswers << platform::vbYes;
    f->cmdDel.Click();
    script.on<SaveBox>([](SaveBox &b) { b.cmd.setValue(true); });
    services.msgBoxAnswers << platform::vbOK;
    f->cmdSave.Click();
    EXPECT_EQ(services.msgBoxes.back().text, S("Změny se projeví po restartu programu"));
    EXPECT_EQ(table("select Zaklad, p4 from S_LokalizacePrn order by Zaklad"), S("Celkem|Spolu\nDne|Dňa"));
    EXPECT_EQ(column(5), QStringLiteral("X|X|X|X|X"));
    exec(QStringLiteral("Update S_LokalizacePrn set p4='jinak'"));
    services.msgBoxAnswers << platform::vbOK;
    f->cmdSave.Click();
    EXPECT_EQ(table("select p4 from S_LokalizacePrn order by Zaklad"), QStringLiteral("jinak\njinak"));
}

TEST_F(TextGridsTest, ProgramTextsAreNeverLeftEmpty)
{
    exec(QStringLiteral("Insert into S_LokalizaceApp (Zaklad, Preklad) values ('Konec', 'Ukončit')"));
    openGrid<frmLokalizaceApp>();
    f->cmdAdd.Click();
    f->flg.setCol(0);
    f->cellEditor().StartEdit('x');
    EXPECT_EQ(f->txtEdit.MaxLength(), 255);
    f->txtEdit.setText(QStringLiteral("KONEC"));
    f->EditKeyCode(f->flg, f->txtEdit, vbKeyReturn, 0);
    services.msgBoxAnswers << platform::vbOK;
    f->cmdOK.Click();
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_EQ(table("select Zaklad, Preklad from S_LokalizaceApp"), S("Konec|Ukončit"));
    EXPECT_EQ(services.msgBoxes.size(), 1u) << "no restart note without a save";

    type(2, 0, QStringLiteral("Zpět"));
    services.msgBoxAnswers << platform::vbOK;
    f->cmdOK.Click();
    ASSERT_TRUE(f->isUnloaded());
    EXPECT_EQ(services.msgBoxes.back().text, S("Změny se projeví po restartu programu"));
    EXPECT_EQ(table("select Zaklad, Preklad from S_LokalizaceApp order by Zaklad"), S("Konec|Ukončit\nZpět|"));
}
