#include "column_menu.h"
#include "ownfirm_fixture.h"

#include "common/frmVyberDalsi.h"
#include "common/gridCellEditor.h"
#include "common/modFilter.h"
#include "settings/frmHistorieZmen.h"
#include "refill_check.h"

#include <QPointer>
#include <gmock/gmock.h>

using namespace platform::forms;

namespace {

class HistoryWindowTest : public OwnFirmTest {
protected:
    void SetUp() override
    {
        OwnFirmTest::SetUp();
        filterSortState() = FilterSortState{};
        gridcell::GridCellEditor::beepHook() = [this] { ++tones; };
        event(7, "petr", "Faktura 2026001 - vystavení", "16.12.2026", "09:00:00");
        event(7, "petr", "Faktura 2026001 - změna", "17.12.2026", "10:00:00");
        event(9, "jana", "Objednávka O'Neill - vystavení", "15.12.2026", "08:30:00");
        event(0, "adam", "Položka ceníku A1", "01.11.2026", "12:00:00");
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        gridcell::GridCellEditor::beepHook() = nullptr;
        OwnFirmTest::TearDown();
    }
    void event(int inter, const char *login, const char *popis, const char *datum, const char *cas)
    {
        exec(QStringLiteral("Insert into S_Aktualizace (Inter, Login, Datum, Cas, Popis) values (%1, %2, %3, %4, %5)")
                 .arg(inter)
                 .arg(lit(QString::fromUtf8(login)), modMain::ToSqlLiteral(platform::Variant(QString::fromLatin1(datum))),
                      lit(QString::fromLatin1(cas)), lit(QString::fromUtf8(popis))));
    }
    void open()
    {
        w = new frmHistorieZmen;
        w->setMdiChild(false);
        w->Load();
    }
    QString col(int c) const
    {
        QStringList out;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            out << w->flgGrid.TextMatrix(r, c);
        return out.join(QLatin1Char('|'));
    }
    void filter(int column, const QString &op, const QString &value, bool refine = false)
    {
        menu.answer(op, value, refine);
        w->headerMenu(column);
    }
    void search(const QString &text)
    {
        services->inputAnswers.enqueue(text);
        w->cmdHledat_Click();
    }
    void key(int k) { w->flg_KeyPress(k); }

    testsupport::ScriptedColumnMenu menu;
    QPointer<frmHistorieZmen> w;
    int tones = 0;
};

} // namespace

TEST_F(HistoryWindowTest, ListsEveryEventInTheDefaultOrderAndSortsByHeaderClicks)
{
    open();
    EXPECT_EQ(w->Caption(), QStringLiteral("Historie změn dokladů"));
    EXPECT_EQ(col(0), QStringLiteral("adam|jana|petr|petr"));
    EXPECT_EQ(w->flgGrid.TextMatrix(4, 1), QStringLiteral("Faktura 2026001 - změna"));
    EXPECT_EQ(w->flgGrid.TextMatrix(4, 2), QStringLiteral("17.12.2026"));
    EXPECT_EQ(w->flgGrid.TextMatrix(4, 3), QStringLiteral("10:00:00"));
    EXPECT_EQ(w->flgGrid.TextMatrix(4, 4), QStringLiteral("7"));
    EXPECT_EQ(w->flgGrid.ColWidth(4), 0);
    EXPECT_EQ(w->flgGrid.TextMatrix(0, 3), QStringLiteral("Čas"));
    EXPECT_EQ(w->lblPZ.Caption(), QStringLiteral("Počet záznamů: 4"));
    EXPECT_EQ(w->flgGrid.MergeCells(), flexMergeRestrictRows);
    EXPECT_TRUE(w->flgGrid.MergeCol(0));
    EXPECT_FALSE(w->flgGrid.MergeCol(4));
    EXPECT_EQ(w->SrcPol(3), QStringLiteral("Cas"));

    struct Click {
        int column;
        const char *firstColumn, *shown;
    } clicks[] = {
        {0, "petr|petr|jana|adam", "login descending: the same column as at the start"},
        {0, "adam|jana|petr|petr", "ascending again"},
        {1, "Faktura 2026001 - vystavení|Faktura 2026001 - změna|Objednávka O'Neill - vystavení|Položka ceníku A1",
         "another column keeps the direction"},
        {2, "Položka ceníku A1|Objednávka O'Neill - vystavení|Faktura 2026001 - vystavení|Faktura 2026001 - změna",
         "dates as dates"},
    };
    for (const Click &c : clicks) {
        w->sortByColumn(c.column);
        EXPECT_EQ(col(c.column == 0 ? 0 : 1), QString::fromUtf8(c.firstColumn)) << c.shown;
    }
}

TEST_F(HistoryWindowTest, ColumnFiltersAndANoMatchThatChangesNothing)
{
    open();
    filter(1, QStringLiteral("*"), QStringLiteral("vystavení"));
    EXPECT_EQ(col(0), QStringLiteral("jana|petr"));
    EXPECT_EQ(w->lblVyberLabel.Caption(), QStringLiteral("Výběr pro: Popis * vystavení"));
    filter(1, QStringLiteral("="), QStringLiteral("Objednávka O'"), true);
    EXPECT_EQ(col(1), QStringLiteral("Objednávka O'Neill - vystavení")) << "an apostrophe is a letter";
    EXPECT_EQ(w->lblVyberLabel.Caption(),
              QStringLiteral("Výběr pro: Popis * vystavení a zároveň Popis = Objednávka O'"));

    services->msgBoxAnswers.enqueue(platform::vbOK);
    filter(0, QStringLiteral("="), QStringLiteral("nikdo"), true);
    EXPECT_EQ(messages(), QStringList{"Zadané podmínce neodpovídá žádný záznam."});
    EXPECT_EQ(col(1), QStringLiteral("Objednávka O'Neill - vystavení"));
    EXPECT_EQ(w->lblVyberLabel.Caption(),
              QStringLiteral("Výběr pro: Popis * vystavení a zároveň Popis = Objednávka O'"));
    w->sortByColumn(0);
    EXPECT_EQ(col(0), QStringLiteral("jana")) << "later re-queries keep the filter in force";

    filter(2, QStringLiteral("*"), QStringLiteral("12.2026"));
    EXPECT_EQ(col(0), QStringLiteral("petr|petr|jana")) << "a new filter; the date reads as dd.mm.yyyy";
    EXPECT_THAT(menu.previousStates, testing::Each(false)) << "no earlier selections here";

    w->ZrusVyber();
    EXPECT_EQ(w->flgGrid.Rows(), 5);
    EXPECT_EQ(w->lblVyberLabel.Caption(), QString());
    EXPECT_EQ(col(0), QStringLiteral("petr|petr|jana|adam")) << "the order survives";
}

TEST_F(HistoryWindowTest, ASearchListsEveryEventOfAMatchedDocument)
{
    open();
    search(QStringLiteral("změna"));
    EXPECT_EQ(col(1), QStringLiteral("Faktura 2026001 - vystavení|Faktura 2026001 - změna"));
    EXPECT_EQ(w->lblVyberLabel.Caption(), QStringLiteral("Výběr pro: Popis obsahuje 'změna'"));

    // "Upravit výběr" with only a search: a new column filter beside it.
    platform::forms::ModalScript dialogs;
    dialogs.once(QStringLiteral("frmVyberDalsi"), [](Form &form) {
        auto &f = static_cast<frmVyberDalsi &>(form);
        f.cmb.setListIndex(1);  // "="
        f.txt.setText(QStringLiteral("10"));
        f.cmd.setValue(true);
    });
    menu.command = modFilter::mnuUpravVyber;
    w->headerMenu(3);
    EXPECT_EQ(col(3), QStringLiteral("10:00:00"));
    EXPECT_EQ(w->lblVyberLabel.Caption(), QStringLiteral("Výběr pro: Čas = 10 a Popis obsahuje 'změna'"));

    services->msgBoxAnswers.enqueue(platform::vbOK);
    search(QStringLiteral("nic takového"));
    EXPECT_EQ(messages(), QStringList{"Nebyly nalezeny žádné záznamy"});
    EXPECT_EQ(w->lblVyberLabel.Caption(), QStringLiteral("Výběr pro: Čas = 10")) << "the list follows the caption";
    EXPECT_EQ(col(1), QStringLiteral("Faktura 2026001 - změna"));
}

TEST_F(HistoryWindowTest, TypeAheadJumpsInTheSortColumnWithATone)
{
    open();
    key('P');
    key('E');
    EXPECT_EQ(w->typedText(), QStringLiteral("PE"));
    key(vbKeyBack);
    key('e');
    key(vbKeyReturn);
    EXPECT_EQ(w->flgGrid.Row(), 3);
    EXPECT_EQ(tones, 1);
    EXPECT_EQ(w->typedText(), QString());
    key('x');
    key(vbKeyReturn);
    EXPECT_EQ(w->flgGrid.Row(), 3) << "no match: the row stays";
    EXPECT_EQ(tones, 2) << "and the tone sounds";
    key(vbKeyReturn);
    EXPECT_EQ(w->flgGrid.Row(), 1) << "nothing typed: the first row";
    key(vbKeyEscape);
    EXPECT_TRUE(!w || w->isUnloaded());
    EXPECT_EQ(tones, 3);
}

TEST_F(HistoryWindowTest, DeletingEverythingAndAnEmptyList)
{
    open();
    search(QStringLiteral("Faktura"));
    services->msgBoxAnswers.enqueue(platform::vbNo);
    w->cmdSmazat_Click();
    EXPECT_EQ(value(QStringLiteral("select count(*) from S_Aktualizace")), QStringLiteral("4"));
    services->msgBoxAnswers.enqueue(platform::vbYes);
    w->cmdSmazat_Click();
    EXPECT_EQ(messages().last(), QStringLiteral("Smazat všechny záznamy?"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from S_Aktualizace")), QStringLiteral("0")) << "whatever the filter showed";
    EXPECT_EQ(w->flgGrid.Rows(), 1);
    EXPECT_EQ(w->lblVyberLabel.Caption(), QString());
    EXPECT_EQ(w->lblPZ.Caption(), QStringLiteral("Počet záznamů: 0"));

    key('a');
    key(vbKeyEscape);
    EXPECT_TRUE(w && !w->isUnloaded()) << "keys do nothing on an empty list";
    EXPECT_EQ(tones, 0);
    w->headerMenu(0);
    EXPECT_EQ(filterSortState().gFilterForm, nullptr) << "nor does the header";

    event(5, "eva", "Zakázka Z1", "18.12.2026", "07:00:00");  // another station meanwhile
    w->cmdRef_Click();
    EXPECT_EQ(col(0), QStringLiteral("eva"));
}

TEST_F(HistoryWindowTest, AHiddenColumnStaysHiddenUntilTheWidthsAreRestored)
{
    open();
    w->flgGrid.setColWidth(1, 0);
    w->Unload();
    open();
    EXPECT_EQ(w->flgGrid.ColWidth(1), 0);
    w->ObnovSirkySloupcu();
    EXPECT_EQ(w->flgGrid.ColWidth(1), 6000);
    w->Unload();
    open();
    EXPECT_EQ(w->flgGrid.ColWidth(1), 6000);
}

// Events of one document share its hidden Inter: a refill of a long list finds the
// current document's last event again from the values.
TEST_F(HistoryWindowTest, ARefillFindsTheDocumentAgainWithoutMakingEveryRowsTexts)
{
    {
        testsupport::OneTransaction batch;
        for (int i = 0; i < 450; ++i)
            event(1000 + i / 3, QStringLiteral("u%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1().constData(), "Faktura - změna",
                  "16.12.2026", "09:00:00");
    }
    open();
    w->completeFill();
    ASSERT_EQ(w->flgGrid.Rows(), 1 + 4 + 450);
    testsupport::ExpectRefillFindsTheRowFromItsValues(w->flgGrid, modHistorieZmen::kInterColumn, 400, [&] {
        w->cmdRef_Click();
        w->completeFill();
    }, true);
}

// A column read alone (the type-ahead) gives the cells its rows make whole: texts with
// blanks, days and missing values.
TEST_F(HistoryWindowTest, EachColumnReadAloneIsItsRowsCell)
{
    static const char *logins[] = {" jana ", "petr", ""};
    static const char *texts[] = {"Faktura - změna", " Objednávka 12 - tisk ", ""};
    {
        testsupport::OneTransaction batch;
        for (int i = 0; i < 450; ++i) {
            if (i % 5 == 0)
                exec(QStringLiteral("Insert into S_Aktualizace (Inter, Login, Datum, Cas, Popis) values (%1, Null, Null, Null, Null)")
                         .arg(2000 + i / 3));
            else
                event(2000 + i / 3, logins[i % 3], texts[i % 3], i % 2 ? "16.12.2026" : "01.01.2025", i % 3 ? "09:00:00" : " 7:05 ");
        }
    }
    open();
    testsupport::ExpectEachColumnAloneIsItsRowsCell(w->flgGrid, modHistorieZmen::kColumns, [&] {
        w->cmdRef_Click();
        w->completeFill();
    });
}
