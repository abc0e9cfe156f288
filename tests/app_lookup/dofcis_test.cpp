// The received-invoice picker of the payment orders: its list by the two boxes, the
// cells a payment line takes, one invoice per caller once, sorting, the column
// filter with its literal values, and the sum.

#include "column_menu.h"
#include "picker_fixture.h"

#include "common/modFilter.h"
#include "common/modMain_state.h"
#include "common/waitwindows.h"
#include "app/frmMain.h"
#include "lookup/frmDoFCis.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/overview.h"

using namespace platform::forms;
using namespace pickertest;

namespace {

using ScriptedMenu = testsupport::ScriptedColumnMenu;

class DoFCisTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        filterSortState() = FilterSortState();
        exec("INSERT INTO F_Organ (ICO, Nazev, PredUcet, Ucet, KodB, Archiv) VALUES ('111', 'Alfa', '19', '123456789', '0100', False)");
        invoice(1, "F1", 100, 0, 0, false, "#1/31/2024#", "111", "Alfa");
        invoice(2, "F2", 200, 0, 200, false, "#12/5/2023#", "111", "Alfa");
        invoice(3, "F3", 300, 0, 0, true, "#2/1/2024#", "111", "Alfa");
        invoice(4, "F4", 80, 30, 0, false, "Null", "999", "Beta");
        exec("INSERT INTO F_VyfA (Inter, Smer, Rok, Faktura, Kc, ZalohaKc, Zaplaceno, Prikaz) VALUES (5, 'V', 2024, 'V1', 10, 0, 0, False)");
    }
    void TearDown() override
    {
        if (window)
            window->Unload();
        filterSortState() = FilterSortState();
        PickerTest::TearDown();
    }
    void invoice(int inter, const QString &number, int kc, int advance, int paid, bool ordered, const QString &due,
                 const QString &ico, const QString &name)
    {
        exec(QString("INSERT INTO F_VyfA (Inter, Smer, Rok, Faktura, Kc, KcDan, ZalohaKc, Zaplaceno, Prikaz, DSplat, "
                     "ICO, Nazev, FUhrady, KS, VS, SS, Pozn) VALUES (%1, 'P', 2024, '%2', %3, 0, %4, %5, %6, %7, '%8', "
                     "'%9', 'Převodem', '0308', '2024%1', '', 'n%1')")
                 .arg(inter)
                 .arg(number)
                 .arg(kc)
                 .arg(advance)
                 .arg(paid)
                 .arg(ordered ? "True" : "False")
                 .arg(due, ico, name));
    }
    // Shows the picker for the caller with the action inside.
    void show(QObject *caller, std::function<void(frmDoFCis &)> action)
    {
        bool ran = false;
        script.once("frmDoFCis", [&](Form &form) {
            ran = true;
            action(static_cast<frmDoFCis &>(form));
        });
        window = &frmDoFCis::instance();
        window->ShowFor(caller);
        EXPECT_TRUE(ran);
    }
    static QStringList col(frmDoFCis &f, int c)
    {
        QStringList out;
        for (int r = 1; r < f.flgGrid.Rows(); ++r)
            if (f.flgGrid.RowHeight(r) != 0)
                out << f.flgGrid.TextMatrix(r, c);
        return out;
    }
    QPointer<frmDoFCis> window;
};

} // namespace

TEST_F(DoFCisTest, TheBoxesWidenTheListOfUnpaidInvoices)
{
    QObject caller;
    show(&caller, [&](frmDoFCis &f) {
        EXPECT_EQ(f.Caption(), "Výběr faktury do příkazu k úhradě");
        EXPECT_EQ(visibleHeaders(f.flgGrid), QStringList({"Rok", "Faktura", "Částka", "Daň", "Uhrazeno", "Zbývá uhradit",
                                                          "Název firmy", "Splatnost", "Forma úhrady"}));
        // Due-date order, an empty due date first.
        EXPECT_EQ(col(f, 17), QStringList({"4", "1"}));
        f.chkFaPrikaz.setValue(vbChecked);
        EXPECT_EQ(col(f, 17), QStringList({"4", "1", "3"}));
        f.chkFaUhraz.setValue(vbChecked);
        EXPECT_EQ(col(f, 17), QStringList({"4", "2", "1", "3"}));
        f.chkFaPrikaz.setValue(vbUnchecked);
        EXPECT_EQ(col(f, 17), QStringList({"4", "2", "1"}));
        f.chkFaUhraz.setValue(vbUnchecked);
        EXPECT_EQ(gridRows(f.flgGrid, 18).last(),
                  "2024|F1|100,00|0,00|0,00|100,00|Alfa|31.01.2024|Převodem|19|123456789|0100|0308|20241||111|n1|1");
        // Without an organisation row the account cells are empty; the advance is deducted.
        EXPECT_EQ(gridRows(f.flgGrid, 18).first(),
                  "2024|F4|80,00|0,00|0,00|50,00|Beta||Převodem||||0308|20244||999|n4|4");
        f.cmdAdd.setValue(true);
    });
    EXPECT_TRUE(window->Selected);
    EXPECT_EQ(window->flgGrid.TextMatrix(window->flgGrid.Row(), 17), "4");
    EXPECT_TRUE(window->IsLoaded());
}

TEST_F(DoFCisTest, AnInvoiceGoesToOneCallerOnce)
{
    auto a = std::make_unique<QObject>();
    QObject b;
    QStringList pickedByA;
    auto pickWith = [&](QObject *caller, int how) {
        show(caller, [&](frmDoFCis &f) {
            EXPECT_FALSE(f.Selected);
            if (how == 0)
                pressEnter(f.flgGrid);
            else if (how == 1)
                doubleClick(f.flgGrid, f.flgGrid.Row(), 1);
            else
                f.cmdAdd.setValue(true);
        });
        return window->Selected ? window->flgGrid.TextMatrix(window->flgGrid.Row(), 17) : QString();
    };
    // The picker stays loaded on its current row; the invoice taken is not offered again.
    EXPECT_EQ(pickWith(a.get(), 0), "4");
    EXPECT_EQ(pickWith(a.get(), 1), "1");
    EXPECT_EQ(pickWith(a.get(), 2), "");  // nothing left for this caller
    EXPECT_FALSE(window->Selected);
    // Another payment order may take them.
    EXPECT_EQ(pickWith(&b, 0), "1");  // the row the last pick left current
    // Closing the picker loads it anew, and still the caller does not get its invoices again.
    show(a.get(), [&](frmDoFCis &f) { f.cmdEnd.setValue(true); });
    DoEvents();
    EXPECT_FALSE(window);
    EXPECT_EQ(pickWith(a.get(), 0), "");
    // A caller that dropped its line may take the invoice again.
    window->ReleaseInvoice(a.get(), 1);
    EXPECT_EQ(pickWith(a.get(), 0), "1");
}

TEST_F(DoFCisTest, AnEmptyListPicksNothing)
{
    exec("DELETE * FROM F_VyfA");
    QObject caller;
    bool visible = true;
    show(&caller, [&](frmDoFCis &f) {
        EXPECT_EQ(f.flgGrid.Rows(), 1);
        pressEnter(f.flgGrid);
        visible = f.Visible();
    });
    EXPECT_FALSE(visible);
    EXPECT_FALSE(window->Selected);
}

// The coloured overviews' background is kept with red in the low byte, as every
// overview reads it.
TEST_F(DoFCisTest, TheListTakesTheOverviewsBackgroundColour)
{
    const bool coloured = modMain::gColouredOverviews;
    const quint32 back = modMain::gOverviewBackColor;
    modMain::gColouredOverviews = true;
    modMain::gOverviewBackColor = 0x00E0F0FF;  // a light yellow: red FF, green F0, blue E0
    QObject caller;
    QColor shown;
    show(&caller, [&](frmDoFCis &f) {
        shown = f.flgGrid.BackColor();
        f.Hide();
    });
    modMain::gColouredOverviews = coloured;
    modMain::gOverviewBackColor = back;
    EXPECT_EQ(shown, QColor(0xFF, 0xF0, 0xE0));
}

TEST_F(DoFCisTest, HeaderClicksSortAsNumbersDatesAndTextsTypeAheadInTheSortColumn)
{
    QObject caller;
    show(&caller, [&](frmDoFCis &f) {
        f.chkFaPrikaz.setValue(vbChecked);
        f.chkFaUhraz.setValue(vbChecked);
        clickHeader(f.flgGrid, 7);
        EXPECT_EQ(col(f, 7), QStringList({"", "05.12.2023", "31.01.2024", "01.02.2024"}));
        clickHeader(f.flgGrid, 7);
        EXPECT_EQ(col(f, 7), QStringList({"01.02.2024", "31.01.2024", "05.12.2023", ""}));
        clickHeader(f.flgGrid, 5);  // another column starts ascending
        EXPECT_EQ(col(f, 5), QStringList({"0,00", "50,00", "100,00", "300,00"}));
        EXPECT_EQ(f.flgGrid.Row(), 1);
        clickHeader(f.flgGrid, 1);
        EXPECT_EQ(col(f, 1), QStringList({"F1", "F2", "F3", "F4"}));
        typeText(f.flgGrid, "f3");
        pressEnter(f.flgGrid);
        EXPECT_EQ(f.flgGrid.Row(), 3);
        EXPECT_TRUE(f.searchText().isEmpty());
        EXPECT_TRUE(f.Visible());
        pressEscape(f.flgGrid);
    });
    DoEvents();
    EXPECT_FALSE(window);  // Esc closed it; the next use loads it anew
    EXPECT_EQ(beeps, 1);
}

TEST_F(DoFCisTest, ColumnFilterTakesValuesOnlyAsLiterals)
{
    ScriptedMenu menu;
    QObject caller;
    show(&caller, [&](frmDoFCis &f) {
        f.chkFaPrikaz.setValue(vbChecked);
        services.msgBoxAnswers.enqueue(platform::vbOK);
        // An injected quote is a text like any other: nothing matches it.
        menu.answer("=", "x' or '1'='1");
        clickHeader(f.flgGrid, 6, true);
        ASSERT_EQ(services.msgBoxes.size(), 1u);
        EXPECT_EQ(services.msgBoxes[0].text, "Zadané podmínce neodpovídá žádný záznam.");
        EXPECT_EQ(services.msgBoxes[0].title, "Výběr záznamů");
        EXPECT_EQ(col(f, 17), QStringList({"4", "1", "3"}));
        EXPECT_TRUE(f.lblVyberLabel.Caption().isEmpty());

        menu.answer("*", "lf");
        clickHeader(f.flgGrid, 6, true);
        EXPECT_EQ(menu.headers.last(), "Název firmy");
        EXPECT_EQ(filterSortState().gFilterForm, &f);
        EXPECT_EQ(col(f, 17), QStringList({"1", "3"}));
        EXPECT_EQ(f.lblVyberLabel.Caption(), "Výběr pro:  Název firmy * lf");

        // A number column compares numbers; a new filter replaces the old one.
        menu.answer(">", "90");
        clickHeader(f.flgGrid, 2, true);
        EXPECT_EQ(col(f, 17), QStringList({"1", "3"}));
        menu.answer("<", "90");
        clickHeader(f.flgGrid, 2, true);
        EXPECT_EQ(col(f, 17), QStringList({"4"}));

        // A date column: "*" is the day itself.
        menu.answer("*", "31.1.2024");
        clickHeader(f.flgGrid, 7, true);
        EXPECT_EQ(col(f, 17), QStringList({"1"}));
        EXPECT_EQ(f.lblVyberLabel.Caption(), "Výběr pro:  Splatnost = 31.01.2024");

        // A box drops the filter.
        f.chkFaPrikaz.setValue(vbUnchecked);
        EXPECT_EQ(col(f, 17), QStringList({"4", "1"}));
        EXPECT_TRUE(f.lblVyberLabel.Caption().isEmpty());

        // The sum of the clicked column.
        menu.answer("*", QString());
        clickHeader(f.flgGrid, 5, true);
        EXPECT_EQ(f.nSloupecV, 5);
        QString total, label;
        script.once("frmSuma", [&](Form &form) {
            auto &s = static_cast<frmSuma &>(form);
            total = s.txt.Text();
            label = s.lbl.Caption();
        });
        filterOverview().Suma();
        EXPECT_EQ(total, "150,00");
        EXPECT_EQ(label, "Zbývá uhradit");
        EXPECT_EQ(f.SrcPol(5), "");
        EXPECT_EQ(f.SrcPol(7), "DSplat");
        pressEscape(f.flgGrid);
    });
    EXPECT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_TRUE(db->tableExists("F_VyfA"));
}

TEST_F(DoFCisTest, TheMainWindowsColumnMenuOffersNoTextSearchAndSumsOnlyNumbers)
{
    for (int i = 0; i < 5; ++i)
        services.msgBoxAnswers.enqueue(platform::vbOK);
    exec("INSERT INTO S_Param (Inter, PrijDoklad, VydDoklad, Verze, StartUp) VALUES (1, 1, 1, '7.7.3', '')");
    modMain::gProgramFolder = folder().path();
    auto main = std::make_unique<frmMain>("Tarvolin");
    main->menu("mnuSumaFlg").setEnabled(false);
    ScriptedMenu menu;
    std::vector<std::pair<bool, bool>> states;  // text search, sum
    menu.command = [&] {
        states.push_back({main->menu("mnuVyhledat").Enabled(), main->menu("mnuSumaFlg").Enabled()});
    };
    QObject caller;
    show(&caller, [&](frmDoFCis &f) {
        clickHeader(f.flgGrid, 6, true);
        clickHeader(f.flgGrid, 2, true);
        pressEscape(f.flgGrid);
    });
    EXPECT_EQ(states, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));
    EXPECT_TRUE(main->menu("mnuVyhledat").Enabled());
    EXPECT_FALSE(main->menu("mnuSumaFlg").Enabled());
}
