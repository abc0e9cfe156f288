// The invoice overview over a small fixture: the list of a direction and its cells,
// the past periods, the series, the column selections with their stack, the order,
// the search in line texts, the book with its total, the due copies, the widths, the
// find request and the double click.
#include "overview_fixture.h"

#include "invoices/frmFakturyAktVyf.h"
#include "invoices/frmFakturyPreVyf.h"
#include "event_loop.h"
#include "refill_check.h"
#include "rules/invoicePayments.h"
#include "app/frmMenu.h"
#include "frames/popups_holder.h"
#include "rules/stockKeeping.h"
#include "platform/forms/modaldriver.h"

#include <QPointer>

using platform::forms::filterSortState;
using platform::forms::vbChecked;
using platform::forms::vbUnchecked;

namespace {

class InvoiceOverviewTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Inter, Smer, Rok, Faktura, FaRada, TypFa, DruhFa, Kc, KcDan, ZalohaKc, Zaplaceno, Mena, Kurz, Nazev, ICO,
        // DIC, DSplat, DUhraz, DVystav, Archiv
        const char *rows[] = {
            "1, 'V', 2026, '9', 'FV', 'S', 'F', 1210, 210, 500, 610, 'Kč', 1, 'Alfa Stavby', '111', 'CZ111', "
            "#12/6/2026#, Null, #11/20/2026#, False",
            "2, 'V', 2025, '10', 'FV', 'S', 'F', 500, 0, 0, 500, 'Kč', 1, 'Beta Obchod', '222', '', #1/10/2025#, "
            "#1/5/2025#, #2/1/2010#, False",
            "3, 'V', 2026, '11', 'FX', 'K', 'Z', 10, 0, 0, 0, 'EUR', 25, 'ABC Praha', '[[5]]', 'CZ5', #12/1/2026#, "
            "Null, #12/1/2026#, True",
            "4, 'P', 2026, '100', 'PF', 'S', 'F', 300, 0, 0, 0, 'Kč', 1, 'Dodavatel', '444', '', #12/1/2026#, Null, "
            "#12/1/2026#, False",
            "5, 'V', 2026, '12', 'FV', 'S', 'F', 80, 0, 0, 80, 'Kč', 1, 'O''Brien Servis', '555', '', #12/30/2026#, "
            "#12/10/2026#, #12/10/2026#, False",
        };
        for (const char *r : rows)
            exec(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, TypFa, DruhFa, Kc, KcDan, "
                                "ZalohaKc, Zaplaceno, Mena, Kurz, Nazev, ICO, DIC, DSplat, DUhraz, DVystav, Archiv) "
                                "values (%1)")
                     .arg(QString::fromUtf8(r)));
        modMain::SaveSettingValue(QStringLiteral("frmFakturyPreVyf.chkAllFa"), QStringLiteral("0"));
        frmFakturyPreVyf::openEditor = [this](qint32 inter, quint8 mode, const QString &smer) {
            opened << QStringLiteral("%1/%2/%3").arg(inter).arg(mode).arg(smer);
        };
    }
    void TearDown() override
    {
        if (w && !w->isUnloaded())
            w->Unload();
        platform::forms::DoEvents();
        frmFakturyPreVyf::openEditor = nullptr;
        modMain::gStockKeeping = false;
        DataTest::TearDown();
    }
    // The overview of a direction and series, shown and activated.
    void open(const QString &smer = QStringLiteral("V"), const QString &rada = QString())
    {
        w = &frmFakturyPreVyf::of(keep);
        w->setMdiChild(false);
        w->ZobrazPrehled(smer, rada);
        platform::forms::DoEvents();
        w->completeFill();
    }
    QStringList numbers() const
    {
        QStringList out;
        for (int r = 1; r < w->flgGrid.Rows(); ++r)
            out << w->flgGrid.TextMatrix(r, 2);
        return out;
    }
    void filter(int column, const QString &op, const QString &value, bool refine = false,
                const QString &join = QStringLiteral("AND"))
    {
        menu.answer(op, value, refine, join);
        w->headerMenu(column);
        w->completeFill();
    }

    frmFakturyPreVyf::Keep keep;
    QPointer<frmFakturyPreVyf> w;
    overviewtest::ScriptedMenu menu;
    QStringList opened;
};

TEST_F(InvoiceOverviewTest, ListsTheCurrentYearOfTheDirectionWithItsCells)
{
    open();
    // The number is text: "9" before "12" before "11", descending.
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));
    EXPECT_EQ(w->Caption(), "Přehled vydaných faktur");
    EXPECT_EQ(w->lblPZ.Caption(), "Počet záznamů: 3");
    EXPECT_EQ(w->flgGrid.Row(), 1);
    const auto &g = w->flgGrid;
    EXPECT_EQ(QStringList({g.TextMatrix(1, 7), g.TextMatrix(1, 8), g.TextMatrix(1, 9), g.TextMatrix(1, 10)}),
              QStringList({"1210,00", "1000,00", "210,00", "100,00"}));
    EXPECT_EQ(g.TextMatrix(1, 16), "06.12.2026");
    EXPECT_EQ(g.TextMatrix(1, 18), "10");
    EXPECT_EQ(g.TextMatrix(1, 6), "N");
    EXPECT_EQ(g.TextMatrix(1, 32), "N");
    EXPECT_EQ(g.TextMatrix(1, 34), "1");
    // Paid in time: no days; the partner without company ID; the archived invoice.
    EXPECT_EQ(g.TextMatrix(2, 18), "");
    EXPECT_EQ(g.TextMatrix(3, 26), "Bez IČ");
    EXPECT_EQ(g.TextMatrix(3, 27), "");
    EXPECT_EQ(g.TextMatrix(3, 33), "A");
    EXPECT_EQ(g.TextMatrix(2, 33), "");
    EXPECT_EQ(w->SrcPol(18), "DUhraz-DSplat");
    EXPECT_EQ(w->flgGrid.ColWidth(0), 0);
}

TEST_F(InvoiceOverviewTest, ColouredRowsAndArchivedText)
{
    modMain::gColouredOverviews = true;
    modMain::gEvenRowColor = 0x00FF00;
    modMain::gArchiveForeColor = 0x0000FF;
    open();
    modMain::gColouredOverviews = false;
    auto &g = w->flgGrid;
    auto cell = [&](int row, int col) {
        g.setRow(row);
        g.setCol(col);
        return std::pair{g.CellBackColor(), g.CellForeColor()};
    };
    EXPECT_EQ(cell(2, 12).first, QColor(0, 255, 0));
    EXPECT_NE(cell(1, 12).first, QColor(0, 255, 0));
    // Row 3 is the archived invoice: its text, not the fixed columns'.
    EXPECT_EQ(cell(3, 12).second, QColor(255, 0, 0));
    EXPECT_NE(cell(3, 2).second, QColor(255, 0, 0));
}

// A list longer than its first page: the archived rows are coloured from the values,
// no row's texts made for it, each colour on the row of its own document.
TEST_F(InvoiceOverviewTest, ArchivedRowsOfALongListAreColouredWithoutMakingTheirTexts)
{
    for (int i = 100; i < 500; ++i)
        exec(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, Kc, KcDan, Mena, Nazev, DVystav, Archiv) "
                            "values (%1, 'V', 2026, '%1', 'FV', 100, 0, 'Kč', 'N%1', #12/1/2026#, %2)")
                 .arg(i)
                 .arg(i % 7 == 0 ? QStringLiteral("True") : QStringLiteral("False")));
    modMain::gColouredOverviews = true;
    modMain::gArchiveForeColor = 0x0000FF;
    open();
    modMain::gColouredOverviews = false;
    auto &g = w->flgGrid;
    ASSERT_EQ(g.Rows(), 1 + 3 + 400);  // the fixture's invoices of this year and the new ones
    EXPECT_GT(g.store().rowsToMake(), 300);
    int archived = 0;
    for (int r = 1; r < g.Rows(); ++r) {
        g.setRow(r);
        g.setCol(12);
        const bool red = g.CellForeColor() == QColor(255, 0, 0);
        EXPECT_EQ(red, g.TextMatrix(r, 33) == QLatin1String("A")) << "row " << r << " invoice " << g.TextMatrix(r, 2).toStdString();
        archived += red;
    }
    EXPECT_EQ(archived, 1 + 57);
}

TEST_F(InvoiceOverviewTest, ARefillOfALongListFindsTheInvoiceWithoutMakingEveryRowsTexts)
{
    {
        testsupport::OneTransaction batch;
        for (int i = 100; i < 550; ++i)
            exec(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, Kc, KcDan, Mena, Nazev, DVystav) "
                                "values (%1, 'V', 2026, '%1', 'FV', 100, 0, 'Kč', 'N%1', #12/1/2026#)")
                     .arg(i));
    }
    open();
    testsupport::ExpectRefillFindsTheRowFromItsValues(w->flgGrid, invoiceList::kInterColumn, 400, [&] {
        w->cmdRef_Click();
        w->completeFill();
    });
}

TEST_F(InvoiceOverviewTest, InvoicePopupFollowsTheKindOfTheRow)
{
    frmMenu &menus = frmMenu::instance();
    popups::PopupHolder *holder = popups::holderOf(QStringLiteral("frmMenu"));
    ASSERT_TRUE(holder);
    holder->item("PopVF_DDPP1")->setTag("1");
    holder->item("PopVF_KonFa")->setTag("1");
    exec("update F_VyfA set DruhFa='D' where Inter=5");
    open();
    struct Shown { bool ddpp1, ddpp, konfa1, konfa, inCurrency, email; QString print; };
    auto shown = [&](int row) {
        Shown s{};
        platform::forms::ModalScript script;
        script.onPopup(QStringLiteral("Popup_VF"), [&](platform::forms::MenuItem &) -> platform::forms::MenuItem * {
            auto v = [&](const char *n) { return holder->item(QString::fromLatin1(n))->Visible(); };
            s = {v("PopVF_DDPP1"), v("PopVF_DDPP"), v("PopVF_KonFa1"), v("PopVF_KonFa"), v("PopVF_tiskM"),
                 v("popVF_email"), holder->item("PopVF_tisk")->Caption()};
            return nullptr;
        });
        w->flgGrid.setRow(row);
        w->rowMenu();
        return s;
    };
    // Row 3 is an advance invoice: the forms with the tag "1" are offered.
    const Shown advance = shown(3);
    EXPECT_TRUE(advance.ddpp1);
    EXPECT_FALSE(advance.ddpp);
    EXPECT_FALSE(advance.konfa1);
    EXPECT_TRUE(advance.konfa);
    EXPECT_TRUE(advance.email);
    // Row 2 is a tax document on a received payment.
    const Shown document = shown(2);
    EXPECT_FALSE(document.ddpp1);
    EXPECT_EQ(document.print, "Tisk dokladu");
    EXPECT_FALSE(document.inCurrency);
    EXPECT_EQ(shown(1).print, "Tisk faktury");
    (void)menus;
    frmMenu::release();
}

TEST_F(InvoiceOverviewTest, PastPeriodsShowEveryYearAndTheBoxIsStored)
{
    open();
    w->chkAllFa.setValue(vbChecked);
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11", "10"}));
    EXPECT_EQ(w->flgGrid.ColWidth(0), 550);
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("frmFakturyPreVyf.chkAllFa"), QString()), "1");
    // The received invoices' instance starts from the same setting.
    frmFakturyPreVyf::Keep other;
    QPointer<frmFakturyPreVyf> received = &frmFakturyPreVyf::of(other);
    received->setMdiChild(false);
    received->ZobrazPrehled(QStringLiteral("P"), QString());
    EXPECT_EQ(received->chkAllFa.Value(), vbChecked);
    EXPECT_FALSE(received->cmdEmail.Visible());
    EXPECT_EQ(received->cmdPD.Caption(), "Výdaj.&d.");
    received->Unload();
}

TEST_F(InvoiceOverviewTest, SeriesOneAccessibleAndNone)
{
    exec("insert into S_FaRady (NazevRady, Zakaz, Skupina, Tridit) values ('FV', '', '', 1)");
    exec("insert into S_FaRady (NazevRady, Zakaz, Skupina, Tridit) values ('FX', '', '', 2)");
    exec("insert into S_FaRady (NazevRady, Zakaz, Skupina, Tridit) values ('FS', 'Z', '', 3)");
    open(QStringLiteral("V"), QStringLiteral("FX"));
    EXPECT_EQ(numbers(), QStringList({"11"}));
    EXPECT_EQ(w->Caption(), "Přehled vydaných faktur - FX");

    exec("insert into S_Prist (Login, KodFunkce) values ('admin', 'vf.FX')");
    w->ZobrazPrehled(QStringLiteral("V"), QStringLiteral("Všechny přístupné faktury"));
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12"}));
    EXPECT_EQ(w->Caption(), "Přehled vydaných faktur");

    // No series to see: an empty list, not a broken statement.
    exec("insert into S_Prist (Login, KodFunkce) values ('admin', 'vf.FV')");
    w->ZobrazPrehled(QStringLiteral("V"), QStringLiteral("Všechny přístupné faktury"));
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(InvoiceOverviewTest, SelectionsStackGoBackAndCancel)
{
    open();
    filter(11, "=", "Kč");
    EXPECT_EQ(numbers(), QStringList({"9", "12"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Měna = Kč");
    // Refinements join as the rule joins: ((X) OR (Y)) AND (Z).
    filter(12, "=", "ABC", true, "OR");
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));
    filter(10, ">", "50", true, "AND");
    EXPECT_EQ(numbers(), QStringList({"9"}));
    EXPECT_EQ(w->query().cColumnCondition,
              "((mena like 'Kč*') OR (nazev like 'ABC*')) AND (" + invoicePayments::AmountDueSql() + ">50)");
    EXPECT_EQ(w->lblVyberLabel.Caption(),
              "Výběr pro: Měna = Kč nebo Název firmy = ABC a zároveň Zbývá uhradit > 50");
    EXPECT_EQ(menu.previousStates.back(), true);

    w->MinulyVyber();
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));
    // Cancel, then back: the level below the top.
    w->ZrusVyber();
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "");
    w->MinulyVyber();
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12"}));
    EXPECT_FALSE(w->selection().canGoBack());
}

TEST_F(InvoiceOverviewTest, SelectionValuesOfEachKind)
{
    open();
    w->chkAllFa.setValue(vbChecked);
    filter(14, "*", "1.2.10");
    EXPECT_EQ(numbers(), QStringList({"10"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Vystavení = 01.02.2010");
    w->ZrusVyber();
    filter(12, "*", "O'B");
    EXPECT_EQ(numbers(), QStringList({"12"}));
    // The days-overdue column selects by its own expression.
    w->ZrusVyber();
    filter(18, "=", "10");
    EXPECT_EQ(numbers(), QStringList({"9"}));

    // Nothing matches: the message, and list, label and stack stay.
    const QString label = w->lblVyberLabel.Caption();
    for (const auto &[column, value] : {std::pair{12, "Nikdo"}, std::pair{7, "abc"}}) {
        services().msgBoxes.clear();
        filter(column, "=", value);
        EXPECT_EQ(messages(), QStringList({"Zadané podmínce neodpovídá žádný záznam."})) << value;
        EXPECT_EQ(numbers(), QStringList({"9"}));
        EXPECT_EQ(w->lblVyberLabel.Caption(), label);
    }
    // The cell filter on an empty cell does nothing.
    w->flgGrid.setCol(17);
    w->Vyfiltruj();
    EXPECT_EQ(numbers(), QStringList({"9"}));
}

TEST_F(InvoiceOverviewTest, HeaderClicksOrderAndReverse)
{
    open();
    w->sortByColumn(12);
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"12", "9", "11"}));  // names descending
    w->sortByColumn(12);
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"11", "9", "12"}));
    w->sortByColumn(7);
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"11", "12", "9"}));  // amounts, still ascending
    // A first click on the series column after the load turns to ascending.
    w->ZobrazPrehled(QStringLiteral("V"), QString());
    w->sortByColumn(1);
    EXPECT_TRUE(w->query().bSortAscending);
    // Typing jumps in the sort column: the series.
    w->completeFill();
    for (int k : {'f', 'x'})
        w->flg_KeyPress(k);
    int enter = 13;
    w->flg_KeyPress(enter);
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 1), "FX");
    EXPECT_EQ(w->typedText(), "");
}

TEST_F(InvoiceOverviewTest, SearchInLineTexts)
{
    exec("insert into F_VyfB (Inter, Radek, Pozn) values (5, 1, 'Šroub M8')");
    exec("insert into F_VyfB (Inter, Radek, Pozn) values (4, 1, 'šroub M6')");
    open();
    services().inputAnswers.enqueue("šroub");
    w->cmdHledat_Click();
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"12"}));
    EXPECT_EQ(w->lblVyberLabel.Caption(), "Výběr pro: Text pořadí obsahuje 'šroub'");
    services().inputAnswers.enqueue("matice");
    w->cmdHledat_Click();
    EXPECT_EQ(messages(), QStringList({"Nebyly nalezeny žádné záznamy"}));
    EXPECT_EQ(numbers(), QStringList({"12"}));
    // The label names no search that is no longer in force.
    EXPECT_EQ(w->lblVyberLabel.Caption(), "");
}

TEST_F(InvoiceOverviewTest, BookListsWhatIsLeftToPayWithTheTotalInTheHomeCurrency)
{
    w = &frmFakturyPreVyf::of(keep);
    w->setMdiChild(false);
    w->ZobrazPohledavky();
    overviewtest::waitForTheBooksSelection(*w);
    EXPECT_EQ(w->Caption(), "Kniha pohledávek");
    // With no organisation chosen the company ID box is in front, not the cover that
    // stands for an organisation without one.
    const QWidget *ico = w->txtIco.widget();
    const QWidget *hit = ico->parentWidget()->childAt(ico->geometry().center());
    EXPECT_TRUE(hit == ico || ico->isAncestorOf(hit));
    EXPECT_EQ(numbers(), QStringList({"9", "11"}));
    // 100 Kč and 10 EUR at 25.
    EXPECT_EQ(w->lblPohledavky.Caption(), "350,00 Kč");

    // Not yet due alone: the invoice due on 30.12. is paid, nothing is left.
    w->chkPo.setValue(vbUnchecked);
    w->chkPred.setValue(vbChecked);
    w->cmdVyber_Click();
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList());
    EXPECT_EQ(w->lblPohledavky.Caption(), "0,00 Kč");

    w->chkPred.setValue(vbUnchecked);
    w->cmdVyber_Click();
    EXPECT_EQ(messages(), QStringList({"Zadejte parametry pro výběr dle splatnosti."}));
    // An unknown company ID typed into the box.
    services().msgBoxes.clear();
    w->txtIco.GotFocus();
    w->txtIco.setText("999");
    w->txtIco.LostFocus();
    EXPECT_EQ(messages(), QStringList({"IČ nebylo nalezeno v seznamu firem."}));
    EXPECT_EQ(w->txtIco.Text(), "");
    EXPECT_EQ(w->lblNazev.Caption(), "Všechny organizace");
}

TEST_F(InvoiceOverviewTest, DueCopiesAreOfferedAndYesTicksThePastPeriodsUnstored)
{
    exec("insert into F_VyfKopie (Inter, Datum) values (2, #12/16/2026#)");
    exec("insert into F_VyfKopie (Inter, Datum) values (5, #12/17/2026#)");
    services().msgBoxAnswers.clear();
    services().msgBoxAnswers.enqueue(platform::vbYes);
    // The window offers them by its own timer, half a second after it opens: on a loaded
    // machine while its list still fills. Waited for, not fired.
    open();
    ASSERT_TRUE(testsupport::TurnEventLoopWhile([&] { return services().msgBoxes.empty(); })) << "no copies offered";
    w->completeFill();
    EXPECT_FALSE(w->tmrKopie.Enabled());
    ASSERT_EQ(services().msgBoxes.size(), 1u);
    EXPECT_EQ(services().msgBoxes[0].text,
              "Byly nalezeny faktury s požadavkem na automatickou kopii.\r\nChcete je nyní zobrazit?");
    // Due today, of last year: listed over all years; the one due tomorrow not.
    EXPECT_EQ(numbers(), QStringList({"10"}));
    EXPECT_EQ(w->chkAllFa.Value(), vbChecked);
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("frmFakturyPreVyf.chkAllFa"), QString()), "0");
    // Received invoices are never offered copies.
    frmFakturyPreVyf::Keep other;
    QPointer<frmFakturyPreVyf> received = &frmFakturyPreVyf::of(other);
    received->setMdiChild(false);
    received->ZobrazPrehled(QStringLiteral("P"), QString());
    EXPECT_FALSE(received->tmrKopie.Enabled());
    received->Unload();
}

TEST_F(InvoiceOverviewTest, WidthsByDirectionSettingsAndSavedValues)
{
    modMain::SaveSettingValue(QStringLiteral("frmFakturyPreVyf.flgV12"), QStringLiteral("0"));
    modMain::SaveSettingValue(QStringLiteral("frmFakturyPreVyf.flgV6"), QStringLiteral("900"));
    modMain::SaveSettingValue(QStringLiteral("frmFakturyPreVyf.flgV13"), QStringLiteral("900"));
    open();
    EXPECT_EQ(w->flgGrid.ColWidth(12), 0);    // a saved 0 hides it
    EXPECT_EQ(w->flgGrid.ColWidth(6), 0);     // no reverse charge
    EXPECT_EQ(w->flgGrid.ColWidth(13), 0);    // hidden by default stays hidden
    EXPECT_EQ(w->flgGrid.ColWidth(3), 0);     // VS of issued invoices
    EXPECT_EQ(w->flgGrid.TextMatrix(0, 7), "Částka s daní");
    EXPECT_GE(w->flgGrid.Col(), 3);
    EXPECT_GT(w->flgGrid.ColWidth(w->flgGrid.Col()), 0);
    w->ObnovSirkySloupcu();
    EXPECT_EQ(w->flgGrid.ColWidth(12), 3000);
    EXPECT_EQ(modMain::GetSettingValue(QStringLiteral("frmFakturyPreVyf.flgV12"), QString()), "3000");
}

TEST_F(InvoiceOverviewTest, FindRequestSelectsTheInvoiceOverAllSeries)
{
    open(QStringLiteral("V"), QStringLiteral("FX"));
    w->NajdiFa(5);
    w->completeFill();
    EXPECT_EQ(numbers(), QStringList({"9", "12", "11"}));
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 34), "5");
    EXPECT_EQ(w->nNajdiId, 0);
    // A request met by a refill selects the row over its whole width; the editor makes
    // it through the window's property.
    w->setProperty("nNajdiId", 3);
    EXPECT_EQ(w->nNajdiId, 3);
    w->cmdRef_Click();
    w->completeFill();
    EXPECT_EQ(w->flgGrid.TextMatrix(w->flgGrid.Row(), 34), "3");
    EXPECT_EQ(w->flgGrid.Col(), 0);
    EXPECT_EQ(w->flgGrid.ColSel(), 34);
    EXPECT_EQ(w->nNajdiId, 0);
}

TEST_F(InvoiceOverviewTest, DoubleClickOpensTheEditorUnderItsLock)
{
    modMain::gStockKeeping = false;
    open();
    w->flgGrid.setRow(1);
    w->flg_DblClick();
    EXPECT_EQ(opened, QStringList({"1/1/V"}));
    EXPECT_EQ(value("select aplkod from s_kontinter where inter=1"), "AF");
    // A price-list invoice while the warehouse is off.
    w->flgGrid.setRow(3);
    w->flg_DblClick();
    EXPECT_EQ(messages(), QStringList({"Fakturu nelze zobrazit. Byla vystavena ve verzi se skladem"}));
    modMain::gStockKeeping = true;
    w->flg_DblClick();
    EXPECT_EQ(opened, QStringList({"1/1/V", "3/1/V"}));
}

} // namespace
