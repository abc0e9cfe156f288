// The organisation overview over a small fixture: the list, the column filter with
// its refinements and history, the cell filter, the name search and the sort.
#include "column_menu.h"
#include "org_fixture.h"
#include "form_render.h"

#include "common/modFilter.h"
#include "organisations/frmOrganizacePre.h"
#include "organisations/modOrganPre.h"
#include "refill_check.h"
#include "platform/forms/overview.h"

#include <QPointer>
#include <cstdio>
#include <functional>

using platform::forms::filterSortState;

namespace {

using ScriptedMenu = testsupport::ScriptedColumnMenu;

class OverviewTest : public orgtest::OrgTest {
protected:
    void SetUp() override
    {
        OrgTest::SetUp();
        const char *rows[] = {
            "'10000001', 'CZ10000001', 'Alfa Stavby', 'Praha', 'O', 2.5, 14, True, False",
            "'10000002', 'CZ10000002', 'Beta Obchod', 'Brno', 'D', 0, 0, False, False",
            "'[[7]]', 'CZ777', 'O''Brien Servis', 'Praha', '', 0, 30, True, True",
            "'10000004', '', 'Gama Doprava', 'Ostrava', 'OD', 5.5, 10, True, False",
            "'10000005', '', 'Alfa Textil', 'Brno', 'o', 0, 0, False, False",
        };
        for (const char *r : rows)
            exec(QStringLiteral("INSERT INTO F_Organ (ICO, DIC, Nazev, Mesto, Druh, Sleva, Splatnost, Sdani, Archiv) "
                                "VALUES (%1)").arg(QString::fromUtf8(r)));
        filterSortState() = platform::forms::FilterSortState{};
        w = new frmOrganizacePre;
        w->setMdiChild(false);
        w->Load();
    }
    void TearDown() override
    {
        if (w)
            w->Unload();
        delete w.data();
        OrgTest::TearDown();
    }
    QStringList names() const
    {
        QStringList out;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            out << w->flgGrid.TextMatrix(r, 4);
        return out;
    }
    // A filter from the header of the column as the dialogs answer it.
    void filter(int column, const QString &op, const QString &value, bool refine = false,
                const QString &join = QStringLiteral("AND"))
    {
        menu.answer(op, value, refine, join);
        w->headerMenu(column);
    }
    ScriptedMenu menu;
    QPointer<frmOrganizacePre> w;
};

TEST_F(OverviewTest, ListsEveryOrganisationByNameWithItsCells)
{
    EXPECT_EQ(names(), QStringList({"Alfa Stavby", "Alfa Textil", "Beta Obchod", "Gama Doprava", "O'Brien Servis"}));
    EXPECT_EQ(w->lblPZ.Caption(), "Počet záznamů: 5");
    EXPECT_EQ(w->flgGrid.Row(), 1);
    const auto &g = w->flgGrid;
    // The organisation without company ID: "Bez IČ", no DIČ, its key in column 20.
    EXPECT_EQ(g.TextMatrix(5, 0), "Bez IČ");
    EXPECT_EQ(g.TextMatrix(5, 1), "");
    EXPECT_EQ(g.TextMatrix(5, 20), "[[7]]");
    EXPECT_EQ(g.TextMatrix(5, 19), "A");
    // Druh O, o, D, OD, empty.
    EXPECT_EQ(g.TextMatrix(1, 2), "O");
    EXPECT_EQ(g.TextMatrix(2, 2), "O/D");
    EXPECT_EQ(g.TextMatrix(3, 2), "D");
    EXPECT_EQ(g.TextMatrix(4, 2), "O/D");
    EXPECT_EQ(g.TextMatrix(5, 2), "O/D");
    EXPECT_EQ(g.TextMatrix(1, 3), "A");
    EXPECT_EQ(g.TextMatrix(1, 14), "2,5");
    EXPECT_EQ(g.TextMatrix(1, 15), "14");
    EXPECT_EQ(g.TextMatrix(0, 4), "Název organizace");
    EXPECT_EQ(g.ColWidth(20), 0);
    EXPECT_EQ(w->SrcPol(3), "SDani");
    EXPECT_EQ(w->SrcPol(20), "");
    EXPECT_EQ(w->NactiSelect(), "Select *  From f_organ  Order By Nazev");
}

TEST_F(OverviewTest, FilterRefineAndStepBackThroughTheHistory)
{
    filter(7, "*", "rah");
    EXPECT_EQ(names(), QStringList({"Alfa Stavby", "O'Brien Servis"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Město * rah");
    EXPECT_EQ(w->nSloupecV, 7);

    filter(7, "=", "Brn", true, "OR");
    EXPECT_EQ(names(), QStringList({"Alfa Stavby", "Alfa Textil", "Beta Obchod", "O'Brien Servis"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Město * rah nebo Město = Brn");

    filter(4, "*", "Alfa", true, "AND");
    EXPECT_EQ(names(), QStringList({"Alfa Stavby", "Alfa Textil"}));
    EXPECT_TRUE(menu.previousStates.back());

    w->MinulyVyber();
    EXPECT_EQ(names(), QStringList({"Alfa Stavby", "Alfa Textil", "Beta Obchod", "O'Brien Servis"}));
    w->MinulyVyber();
    EXPECT_EQ(names(), QStringList({"Alfa Stavby", "O'Brien Servis"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Město * rah");
    EXPECT_FALSE(w->history().canGoBack());

    w->ZrusVyber();
    EXPECT_EQ(names().size(), 5);
    EXPECT_EQ(w->lblVyberLabel.Caption(), "");
}

TEST_F(OverviewTest, FilterThatMatchesNothingKeepsTheSelection)
{
    filter(7, "*", "rah");
    filter(7, "=", "Plzeň", true, "AND");
    EXPECT_EQ(names(), QStringList({"Alfa Stavby", "O'Brien Servis"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Město * rah");
    EXPECT_TRUE(messages().contains("Zadané podmínce neodpovídá žádný záznam."));
    // A header click sorts and keeps the filter in force.
    w->sortByColumn(4);
    EXPECT_EQ(names(), QStringList({"O'Brien Servis", "Alfa Stavby"}));
}

TEST_F(OverviewTest, ColumnKindsOfTheFilter)
{
    struct Case { int column; const char *op; const char *value; QStringList expected; };
    const Case cases[] = {
        {14, "=", "5,5", {"Gama Doprava"}},
        {14, ">", "1", {"Alfa Stavby", "Gama Doprava"}},
        {3, "*", "a", {"Alfa Stavby", "Gama Doprava", "O'Brien Servis"}},
        {3, "=", "x", {"Alfa Textil", "Beta Obchod"}},
        {4, ">", "M", {"O'Brien Servis"}},
        {4, "*", "O'Brien", {"O'Brien Servis"}},
        {0, "=", "1000000", {"Alfa Stavby", "Beta Obchod", "Gama Doprava", "Alfa Textil"}},
    };
    for (const Case &c : cases) {
        w->ZrusVyber();
        filter(c.column, c.op, c.value);
        QStringList got = names(), want = c.expected;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.column << c.op << c.value;
    }
    // A number column with a value that is no number matches nothing.
    w->ZrusVyber();
    filter(14, "=", "abc");
    EXPECT_EQ(names().size(), 5);
    EXPECT_TRUE(messages().contains("Zadané podmínce neodpovídá žádný záznam."));
}

TEST_F(OverviewTest, CellFilterTakesTheCurrentCell)
{
    w->flgGrid.setRow(3);  // Beta Obchod, Brno
    w->flgGrid.setCol(7);
    filterSortState().gFilterRefine = false;
    w->Vyfiltruj();
    EXPECT_EQ(names(), QStringList({"Alfa Textil", "Beta Obchod"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Město = Brno");
    // Funkce 0 switches the filters off.
    w->setFunkce(0);
    w->flgGrid.setCol(4);
    w->Vyfiltruj();
    EXPECT_EQ(names().size(), 2);
}

TEST_F(OverviewTest, SearchInNamesCombinesWithTheFilter)
{
    services().inputAnswers.enqueue("nobody");
    w->cmdHledat_Click();
    EXPECT_TRUE(messages().contains("Nebyly nalezeny žádné záznamy"));
    EXPECT_EQ(names().size(), 5);

    filter(7, "*", "rah");
    services().inputAnswers.enqueue("O'Bri");
    w->cmdHledat_Click();
    EXPECT_EQ(names(), QStringList({"O'Brien Servis"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Město * rah a Název organizace obsahuje 'O'Bri'");
    EXPECT_EQ(services().inputPrompts.back(), "Zadejte hledaný text");

    // Stepping back leaves the search in force; cancelling drops both.
    w->ZrusVyber();
    EXPECT_EQ(names().size(), 5);
    services().inputAnswers.enqueue("alfa");
    w->cmdHledat_Click();
    EXPECT_EQ(names(), QStringList({"Alfa Stavby", "Alfa Textil"}));
}

TEST_F(OverviewTest, SortByHeaderAndKeepTheCurrentOrganisation)
{
    w->flgGrid.setRow(4);  // Gama Doprava
    w->sortByColumn(4);    // same column: descending
    EXPECT_EQ(names().front(), "O'Brien Servis");
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 4), "Gama Doprava");
    w->sortByColumn(7);    // another column keeps the direction
    EXPECT_EQ(w->flgGrid.TextMatrix(1, 7), "Praha");
    EXPECT_EQ(w->NactiSelect(), "Select *  From f_organ  Order By mesto Desc");
    EXPECT_EQ(w->nSortCol(), 7);
}

TEST_F(OverviewTest, TypeAheadFindsTheFirstRowOfTheSortColumn)
{
    for (QChar c : QStringLiteral("GAM")) {
        int k = c.unicode();
        w->flg_KeyPress(k);
    }
    EXPECT_EQ(w->typedText(), "GAM");
    int enter = 13;
    w->flg_KeyPress(enter);
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 4), "Gama Doprava");
    EXPECT_EQ(w->typedText(), "");
}

TEST_F(OverviewTest, RendersOffscreen)
{
    w->Move(0, 0, 12500, 6600);
    w->Show();
    w->flgGrid.setRow(2);
    EXPECT_TRUE(testsupport::renderFormToPng(*w, folder_->file(QStringLiteral("overview.png"))));
}

} // namespace

namespace {

class LongListTest : public orgtest::OrgTest {};

TEST_F(LongListTest, FirstPageAtOnceTheRestBeforeAnyUse)
{
    for (int i = 0; i < 450; ++i)
        exec(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev, Mesto) VALUES ('%1', 'Firma %2', '%3')")
                 .arg(20000000 + i)
                 .arg(i, 3, 10, QLatin1Char('0'))
                 .arg(i % 2 ? "Brno" : "Praha"));
    QPointer<frmOrganizacePre> w = new frmOrganizacePre;
    w->setMdiChild(false);
    w->Load();
    // The first page at once; the rows after it follow, counted once they are in.
    EXPECT_TRUE(w->fillPending());
    EXPECT_EQ(w->flgGrid.TextMatrix(1, 4), "Firma 000");
    EXPECT_EQ(w->flgGrid.TextMatrix(200, 4), "Firma 199");
    EXPECT_LE(w->flgGrid.Rows(), 451);
    EXPECT_FALSE(w->lblPZ.Caption().contains(QStringLiteral("200")));
    // Anything that reads the grid completes it first: the type-ahead finds the last row.
    for (QChar c : QStringLiteral("firma 449")) {
        int k = c.unicode();
        w->flg_KeyPress(k);
    }
    int enter = 13;
    w->flg_KeyPress(enter);
    EXPECT_EQ(w->flgGrid.Rows(), 451);
    EXPECT_EQ(w->lblPZ.Caption(), "Počet záznamů: 450");
    EXPECT_EQ(w->flgGrid.Row(), 450);
    EXPECT_EQ(w->flgGrid.TextMatrix(450, 20), "20000449");
    // A refill keeps the current organisation although it lies past the first page.
    w->sortByColumn(7);
    w->completeFill();
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 4), "Firma 449");
    EXPECT_EQ(w->lblPZ.Caption(), "Počet záznamů: 450");
    w->Unload();
    delete w.data();
}

TEST_F(LongListTest, ARefillFindsTheOrganisationWithoutMakingEveryRowsTexts)
{
    {
        testsupport::OneTransaction batch;
        for (int i = 0; i < 450; ++i)
            exec(QStringLiteral("INSERT INTO F_Organ (ICO, Nazev) VALUES (' %1 ', 'Firma %2')").arg(20000000 + i).arg(i, 3, 10, QLatin1Char('0')));
    }
    QPointer<frmOrganizacePre> w = new frmOrganizacePre;
    w->setMdiChild(false);
    w->Load();
    w->completeFill();
    testsupport::ExpectRefillFindsTheRowFromItsValues(w->flgGrid, modOrganPre::kKeyColumn, 400, [&] {
        w->refill();
        w->completeFill();
    });
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 4), "Firma 399");
    w->Unload();
    delete w.data();
}

// A column read alone ("Suma", the type-ahead) gives the cells its rows make whole: the
// company ID without one, the kinds, the yes/no fields, the numbers and empty fields.
TEST_F(LongListTest, EachColumnReadAloneIsItsRowsCell)
{
    // With blanks around it, without a company ID, plain.
    static const char *icos[] = {"' %1 '", "'[[%1]]'", "'%1'"};
    static const char *kinds[] = {"'O'", "'D'", "''", "Null"};
    static const char *numbers[] = {"Null", "2.5", "0", "14"};
    static const char *flags[] = {"True", "False", "Null"};
    // Short enough for every field, the post code and the bank too.
    static const char *texts[] = {"' 12 '", "Null", "'Čá'"};
    {
        testsupport::OneTransaction batch;
        for (int i = 0; i < 450; ++i)
            exec(QStringLiteral("INSERT INTO F_Organ (ICO, DIC, Druh, Sdani, Nazev, Jmeno, Ulice, Mesto, PSC, Stat, Telefon, Fax, "
                                "Mobil, EMail, Sleva, Splatnost, PredUcet, Ucet, KodB, Archiv) VALUES (%1, 'CZ%2', %3, %4, "
                                "'Firma %2', %5, %5, %6, %5, %6, %5, %6, %5, %6, %7, %8, %5, %6, %5, %9)")
                     .arg(QString::fromLatin1(icos[i % 3]).arg(30000 + i))
                     .arg(i)
                     .arg(QString::fromLatin1(kinds[i % 4]))
                     .arg(QString::fromLatin1(flags[i % 3]))
                     .arg(QString::fromUtf8(texts[i % 3]))
                     .arg(QString::fromUtf8(texts[(i + 1) % 3]))
                     .arg(QString::fromLatin1(numbers[i % 4]))
                     .arg(QString::fromLatin1(numbers[(i / 4) % 4]))
                     .arg(QString::fromLatin1(flags[(i / 3) % 3])));
    }
    QPointer<frmOrganizacePre> w = new frmOrganizacePre;
    w->setMdiChild(false);
    w->Load();
    testsupport::ExpectEachColumnAloneIsItsRowsCell(w->flgGrid, modOrganPre::kColumns, [&] {
        w->refill();
        w->completeFill();
    });
    w->Unload();
    delete w.data();
}

} // namespace
