#include "ownfirm_fixture.h"

#include "settings/frmKurzovniListek.h"
#include "settings/modKurzovniListek.h"

#include <QPointer>

using namespace platform::forms;
using namespace modKurzovniListek;

namespace {

class RatesTest : public OwnFirmTest {
protected:
    void rate(const QString &datum, const QString &zeme, const QString &kod, const QString &kurz)
    {
        exec(QStringLiteral("Insert into F_Kurzy (Datum, DatumDo, Zeme, Mena, Mnozstvi, Kod, Kurz) values (%1, %1, %2, 'x', 1, %3, %4)")
                 .arg(modMain::ToSqlLiteral(platform::Variant(datum)), lit(zeme), lit(kod), kurz));
    }
    QPointer<frmKurzovniListek> open()
    {
        QPointer<frmKurzovniListek> f = new frmKurzovniListek;
        f->Load();
        return f;
    }
    void close(QPointer<frmKurzovniListek> &f)
    {
        if (f && !f->isUnloaded()) {
            f->bChanged = false;
            f->Unload();
        }
    }
    // The column's texts of the data rows, joined by "|".
    static QString column(const FlexGrid &g, int col)
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out.join(QLatin1Char('|'));
    }
    const QString stored = QStringLiteral("select Zeme, Kod, Mnozstvi, Kurz from F_Kurzy order by Zeme");
};

} // namespace

TEST(RateCells, TypedEntriesAsTheCellsShowThem)
{
    const QChar sep = platform::regional().decimalSeparator();
    const QString one = QStringLiteral("1") + sep + QStringLiteral("000000");
    struct Case {
        int col;
        QString typed, shown;
    } cases[] = {
        {colKurz, "0", one},
        {colKurz, "abc", one},
        {colKurz, "", one},
        {colKurz, "0,5", QStringLiteral("0") + sep + QStringLiteral("500000")},
        {colKurz, "25.123", QStringLiteral("25") + sep + QStringLiteral("123000")},
        {colMnozstvi, "2,5", "3"},
        {colMnozstvi, "abc", "0"},
        {colMnozstvi, "100", "100"},
        {colDatum, "050310", "05.03.2010"},
        {colDatumDo, "1.2.2026", "01.02.2026"},
        {colDatum, "nevím", ""},
        {colZeme, " Japonsko ", " Japonsko "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CellText(c.col, c.typed), c.shown) << c.col << " " << c.typed.toStdString();
}

TEST_F(RatesTest, AnEmptyTableShowsTheHeaderAndSavesNothing)
{
    QPointer<frmKurzovniListek> f = open();
    EXPECT_EQ(f->flg.Rows(), 1);
    f->cmdDel_Click();
    EXPECT_TRUE(messages().isEmpty()) << "nothing to delete";
    EXPECT_TRUE(f->SaveChanges(false));
    EXPECT_EQ(value(QStringLiteral("select count(*) from F_Kurzy")), QStringLiteral("0"));
    close(f);
}

TEST_F(RatesTest, LoadsNewestFirstAndACommitMarksTheRow)
{
    rate("01.03.2026", "EMU", "EUR", "25.1");
    rate("01.03.2026", "Japonsko", "JPY", "0.16");
    rate("01.02.2026", "USA", "USD", "22");
    QPointer<frmKurzovniListek> f = open();
    EXPECT_EQ(column(f->flg, colKod), QStringLiteral("EUR|JPY|USD"));
    EXPECT_EQ(column(f->flg, colState), QStringLiteral("X|X|X"));
    EXPECT_EQ(f->flg.TextMatrix(1, colDatum), QStringLiteral("01.03.2026"));
    EXPECT_EQ(f->flg.ColWidth(colInter), 0);
    EXPECT_EQ(f->flg.Row(), 1);
    EXPECT_EQ(f->flg.Col(), colDatum);

    f->flg.setRow(2);
    f->flg.setCol(colKod);
    f->cellEditor().StartEdit(32);
    EXPECT_EQ(f->txtedit.MaxLength(), 3) << "the code takes its column's 3 characters";
    f->cellEditor().EditKeyCode(f->txtedit, vbKeyReturn, 0);  // unchanged, still a change
    EXPECT_EQ(f->flg.TextMatrix(2, colState), QStringLiteral("U"));
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(f->flg.Col(), colKurz);
    f->cellEditor().StartEdit('0');
    f->cellEditor().EditKeyCode(f->txtedit, vbKeyReturn, 0);
    EXPECT_EQ(f->flg.TextMatrix(2, colKurz), CellText(colKurz, "1"));
    EXPECT_EQ(f->flg.Row(), 3) << "Enter on the last visible column goes on in the next row's first date";
    EXPECT_EQ(f->flg.Col(), colDatum);
    ASSERT_TRUE(f->SaveChanges(false));
    EXPECT_EQ(value(QStringLiteral("select Kurz from F_Kurzy where Kod='JPY'")), QStringLiteral("1"));
    EXPECT_EQ(column(f->flg, colState), QStringLiteral("X|X|X")) << "the save reloads";
    close(f);
}

TEST_F(RatesTest, AddedRowsAreStoredAndARowAddedAndDeletedLeavesNoTrace)
{
    rate("01.03.2026", "EMU", "EUR", "25");
    QPointer<frmKurzovniListek> f = open();
    f->cmdAdd_Click();
    f->cmdAdd_Click();
    ASSERT_EQ(f->flg.Rows(), 4);
    EXPECT_EQ(f->flg.Row(), 3);
    services->msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdDel_Click();
    EXPECT_EQ(messages().value(0), QStringLiteral("Zrušit řádek ?"));
    EXPECT_EQ(f->flg.RowHeight(3), 0);
    EXPECT_EQ(f->flg.Row(), 2);
    f->flg.setRow(1);
    services->msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdDel_Click();
    EXPECT_EQ(messages().value(1), QStringLiteral("Zrušit řádek EMU?"));
    ASSERT_TRUE(f->SaveChanges(false));
    const QString today = modMain::FormatDateDMY(platform::appClock().today());
    EXPECT_EQ(rows(QStringLiteral("select Zeme, Kod, Mnozstvi, Kurz, Format(Datum, 'dd.mm.yyyy'), Format(DatumDo, 'dd.mm.yyyy') "
                             "from F_Kurzy")),
              QStringLiteral("::1:0:") + today + QLatin1Char(':') + today);
    ASSERT_EQ(f->flg.Rows(), 2);
    EXPECT_FALSE(f->flg.TextMatrix(1, colInter).isEmpty()) << "the stored row shows its Inter";
    close(f);
}

TEST_F(RatesTest, TwoHeaderClicksSortUpAndDownAndAHiddenRowStaysHidden)
{
    rate("02.01.2026", "b", "B", "1");
    rate("03.01.2026", "A", "A", "1");
    rate("01.02.2026", "c", "C", "1");
    QPointer<frmKurzovniListek> f = open();
    f->Show();
    DoEvents();
    f->flg.setRow(2);  // "A"
    services->msgBoxAnswers.enqueue(platform::vbYes);
    f->cmdDel_Click();
    clickHeader(f->flg, colDatum);
    EXPECT_EQ(column(f->flg, colKod), QStringLiteral("C|B|A")) << "dates sort as their text, day first";
    EXPECT_EQ(f->nSortColumn, colDatum);
    EXPECT_TRUE(f->bSortAscending);
    EXPECT_EQ(f->flg.Row(), 1) << "the release makes the first data row current";
    EXPECT_EQ(f->flg.Col(), colDatum);
    clickHeader(f->flg, colDatum);
    EXPECT_EQ(column(f->flg, colKod), QStringLiteral("A|B|C"));
    EXPECT_FALSE(f->bSortAscending);
    EXPECT_EQ(f->flg.RowHeight(1), 0) << "the deleted row moved hidden";
    EXPECT_EQ(f->flg.TextMatrix(1, colState), QStringLiteral("D"));
    EXPECT_NE(f->flg.RowHeight(2), 0);
    close(f);
}

TEST_F(RatesTest, ARefusedSaveWritesNothingAndSaysSo)
{
    rate("01.03.2026", "EMU", "EUR", "25");
    rate("01.03.2026", "USA", "USD", "22");
    QPointer<frmKurzovniListek> f = open();
    // A code with the rate 0 (an added row whose rate was never typed).
    f->cmdAdd_Click();
    f->flg.setTextMatrix(3, colKod, QStringLiteral("GBP"));
    f->flg.setTextMatrix(3, colZeme, QStringLiteral("Británie"));
    services->msgBoxAnswers.enqueue(platform::vbOK);
    f->cmdOK_Click();
    EXPECT_FALSE(f->isUnloaded());
    EXPECT_TRUE(messages().value(0).contains(QStringLiteral("GBP"))) << messages().value(0).toStdString();

    // A statement the engine refuses after others ran: the delete and the update roll back too.
    f->flg.setTextMatrix(3, colKurz, QStringLiteral("30"));
    f->flg.setTextMatrix(3, colMnozstvi, QStringLiteral("99999999999"));
    f->flg.setTextMatrix(1, colState, QStringLiteral("D"));
    f->flg.setTextMatrix(2, colKurz, QStringLiteral("23"));
    f->flg.setTextMatrix(2, colState, QStringLiteral("U"));
    services->msgBoxAnswers.enqueue(platform::vbOK);
    EXPECT_FALSE(f->SaveChanges(false));
    EXPECT_TRUE(messages().value(1).startsWith(QStringLiteral("Chyba při ukládání údajů"))) << messages().value(1).toStdString();
    EXPECT_EQ(rows(stored), QStringLiteral("EMU:EUR:1:25|USA:USD:1:22"));
    EXPECT_TRUE(script->unhandled().isEmpty()) << "no confirmation";
    EXPECT_TRUE(f->bChanged);
    EXPECT_EQ(f->flg.Rows(), 4) << "the grid keeps the edits";
    close(f);
}
