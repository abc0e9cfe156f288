// The invoice overview's list without a window: the statement and its conditions,
// the cells of a row, the default widths, the analyses' periods and the templates'
// statement.
#include "overview_fixture.h"
#include "scripted_services.h"

#include "invoices/frmFakturyRozbor.h"
#include "invoices/frmVzoryVyf.h"
#include "invoices/invoiceList.h"
#include "rules/invoicePayments.h"
#include "platform/core/currency.h"
#include "platform/core/services.h"
#include "platform/forms/flexgrid.h"

#include <gtest/gtest.h>

using platform::Currency;
using platform::Variant;

namespace {

const QString kBase = QStringLiteral("Select a.*, c.inter as Kopie  From f_vyfa a Left Outer Join f_vyfkopie c on a.inter=c.inter");

TEST(InvoiceListStatement, BuildsFromDirectionPeriodsConditionsAndOrder)
{
    testsupport::ScriptedServices services;
    struct Case {
        const char *name;
        std::function<void(invoiceList::ListQuery &)> set;
        QString tail;
    };
    const Case cases[] = {
        {"issued, current year, default order", [](auto &) {},
         " Where smer='V' and rok>=2026 Order By Faktura Desc"},
        {"received, past periods", [](auto &q) { q.smer = "P"; q.allPeriods = true; },
         " Where smer='P' Order By Faktura Desc"},
        {"one series", [](auto &q) { q.cSeriesCondition = documentList::SeriesCondition("FV 'A'", {}); },
         " Where smer='V' and rok>=2026 And (farada='FV ''A''') Order By Faktura Desc"},
        {"accessible series", [](auto &q) { q.cSeriesCondition = documentList::SeriesCondition(" ", "'A','B'"); },
         " Where smer='V' and rok>=2026 And (farada in ('A','B')) Order By Faktura Desc"},
        {"no accessible series", [](auto &q) { q.cSeriesCondition = documentList::SeriesCondition(" ", {}); },
         " Where smer='V' and rok>=2026 And (1=0) Order By Faktura Desc"},
        {"conditions in their order",
         [](auto &q) {
             q.cExtraCondition = "E";
             q.cTextCondition = "T";
             q.cSeriesCondition = "S";
             q.cBookCondition = "B";
             q.cColumnCondition = "X OR Y";
         },
         " Where smer='V' and rok>=2026 And (X OR Y) And (B) And (S) And (T) And (E) Order By Faktura Desc"},
        {"header order ascending", [](auto &q) { q.cOrderBy = "nazev"; q.bSortAscending = true; },
         " Where smer='V' and rok>=2026 Order By nazev"},
        {"no order", [](auto &q) { q.cOrderBy = "*"; }, " Where smer='V' and rok>=2026"},
    };
    for (const Case &c : cases) {
        invoiceList::ListQuery q;
        q.currentYear = 2026;
        q.nSortColumn = 7;
        c.set(q);
        const QString sql = invoiceList::NactiSelect(q);
        EXPECT_EQ(sql, kBase + c.tail) << c.name;
        if (c.tail.endsWith(" Order By Faktura Desc")) {
            EXPECT_EQ(q.nSortColumn, 1) << c.name;
        }
    }
}

TEST(InvoiceListStatement, CaptionJoinsSelectionAndSearch)
{
    testsupport::ScriptedServices services;
    invoiceList::ListQuery q;
    QString caption;
    invoiceList::NactiSelect(q, &caption);
    EXPECT_EQ(caption, "");
    q.cSelectionText = "Měna = EUR";
    invoiceList::NactiSelect(q, &caption);
    EXPECT_EQ(caption, "Výběr pro: Měna = EUR");
    q.cSearchText = documentList::SearchText("šroub");
    invoiceList::NactiSelect(q, &caption);
    EXPECT_EQ(caption, "Výběr pro: Měna = EUR a Text pořadí obsahuje 'šroub'");
}

TEST(InvoiceListStatement, GridReadsOnlyTheColumnsOfItsCells)
{
    const QString narrowed = invoiceList::GridStatement(kBase + " Where smer='V'");
    EXPECT_TRUE(narrowed.startsWith("Select a.Rok, a.FaRada, a.Faktura"));
    EXPECT_TRUE(narrowed.endsWith("a.Archiv, a.Inter  From f_vyfa a Left Outer Join f_vyfkopie c on a.inter=c.inter Where smer='V'"));
    EXPECT_EQ(invoiceList::GridStatement("Select * from f_vyfa"), "Select * from f_vyfa");
}

// The page found by its keys gives the grid statement's first rows in its order, over
// every order, direction and condition, those reading other tables (and F_VyfA again)
// too.
class InvoiceListPageTest : public overviewtest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        static const char *names[] = {"Čáp", "chata", "Hrad", "cibule", "Šíp", "Žába", "áda", "Adam"};
        for (int i = 1; i <= 40; ++i) {
            exec(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, Kc, ZalohaKc, Zaplaceno, Mena, "
                                "Nazev, DSplat, DUhraz) values (%1, '%2', %3, '2026%4', '%5', %6, 0, %7, '%8', '%9 %1', "
                                "#12/%10/2026#, Null)")
                     .arg(i)
                     .arg(i % 7 == 0 ? "P" : "V")
                     .arg(i % 3 == 0 ? 2025 : 2026)
                     .arg((i * 17) % 41, 3, 10, QLatin1Char('0'))
                     .arg(i % 2 ? "FV" : "FX")
                     .arg(1000 + 10 * i)
                     .arg(i % 2 ? 0 : 5)
                     .arg(i % 4 ? "Kč" : "EUR")
                     .arg(QString::fromUtf8(names[i % 8]))
                     .arg(1 + i % 28));
            if (i % 3 == 1)
                exec(QStringLiteral("insert into F_VyfB (Inter, Radek, Pozn) values (%1, 1, 'šroub M%1')").arg(i));
            if (i % 5 == 2)
                exec(QStringLiteral("insert into F_VyfKopie (Inter, Datum) values (%1, #12/1/2026#)").arg(i));
        }
    }
    std::vector<QStringList> rows(const QString &sql, int most)
    {
        std::vector<QStringList> out;
        auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
        for (; !rs->EOF() && int(out.size()) < most; rs->MoveNext()) {
            QStringList row;
            for (int c = 0; c < rs->fieldCount(); ++c)
                row << rs->Fields(c).Value().toString();
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(InvoiceListPageTest, KeysFirstGiveTheGridStatementsFirstRows)
{
    const QDate today(2026, 12, 16);
    struct Case {
        const char *name;
        std::function<void(invoiceList::ListQuery &)> set;
    };
    const Case cases[] = {
        {"default order", [](auto &) {}},
        {"received, past periods", [](auto &q) { q.smer = "P"; q.allPeriods = true; }},
        {"name ascending (Czech order)", [](auto &q) { q.cOrderBy = "nazev"; q.bSortAscending = true; }},
        {"amount left, an expression", [](auto &q) { q.cOrderBy = "kc-zalohakc-zaplaceno"; }},
        {"days overdue", [](auto &q) { q.cOrderBy = invoiceList::DaysOverdueExpression() + ", Faktura"; }},
        {"column selection", [](auto &q) { q.cColumnCondition = "mena='EUR'"; }},
        {"series", [](auto &q) { q.cSeriesCondition = documentList::SeriesCondition("FX", {}); }},
        {"due copies", [&](auto &q) { q.allPeriods = true; q.cExtraCondition = invoiceList::CopiesCondition(today); }},
        {"line texts", [](auto &q) { q.cTextCondition = invoiceList::TextCondition("V", "šroub"); }},
    };
    for (const Case &c : cases) {
        invoiceList::ListQuery q;
        q.currentYear = 2026;
        c.set(q);
        const QString page = invoiceList::GridPageStatement(q, 4);
        const QString grid = invoiceList::GridStatement(invoiceList::NactiSelect(q));
        const auto expected = rows(grid, 4);
        ASSERT_EQ(expected.size(), 4u) << c.name;
        EXPECT_EQ(rows(page, 10), expected) << c.name;
    }
    // In no order, or over a select of its own, the grid's own first rows serve.
    invoiceList::ListQuery unordered;
    unordered.cOrderBy = "*";
    EXPECT_EQ(invoiceList::GridPageStatement(unordered, 4), "");
    invoiceList::ListQuery own;
    own.cSelect = "Select a.inter";
    EXPECT_EQ(invoiceList::GridPageStatement(own, 4), "");
}

TEST(InvoiceListBook, ConditionByDueDateOrganisationAndAmountLeft)
{
    testsupport::ScriptedServices services;
    const QDate today(2026, 12, 16);
    EXPECT_EQ(invoiceList::BookCondition({}, false, false, 0, today), "");
    const QString due = invoicePayments::AmountDueSql();
    EXPECT_EQ(invoiceList::BookCondition({}, false, true, 0, today),
              "(format(DSplat, \"yyyymmdd\") <= '20261216') and (" + due + ">0)");
    EXPECT_EQ(invoiceList::BookCondition("[[7]]", true, true, 10, today),
              "(ico='[[7]]') and ((format(DSplat, \"yyyymmdd\") > '20261216') or "
              "(format(DSplat, \"yyyymmdd\") <= '20261206')) and (" + due + ">0)");
    EXPECT_EQ(invoiceList::DaysText("12abc"), "12");
    EXPECT_EQ(invoiceList::DaysText("abc"), "0");
    EXPECT_EQ(invoiceList::OpenTotalText(349.995, "Kč"), "350,00 Kč");
}

// A comma-free region: the amounts' separator follows it.
struct PointRegional : platform::RegionalSettings {
    QChar decimalSeparator() const override { return QLatin1Char('.'); }
};

TEST(InvoiceListCells, RowOfValues)
{
    testsupport::ScriptedServices services;
    namespace f = invoiceList::field;
    const QDate today(2026, 12, 16);
    auto money = [](double v) { return Variant(Currency::fromDouble(v)); };
    // An open invoice due ten days ago, as the list reads it.
    invoiceList::RowValues open;
    open.fill(Variant::null());
    open[f::Rok] = Variant::integer(2026);
    open[f::FaRada] = Variant("FV");
    open[f::Faktura] = Variant("2026001");
    open[f::PDP] = Variant(false);
    open[f::Kc] = money(1210.005);
    open[f::KcDan] = money(210);
    open[f::ZalohaKc] = money(500);
    open[f::Zaplaceno] = money(610);
    open[f::Mena] = Variant("Kč");
    open[f::DVystav] = Variant(QDate(2026, 11, 20));
    open[f::DSplat] = Variant(QDate(2026, 12, 6));
    open[f::ICO] = Variant(" 111 ");
    open[f::DIC] = Variant("CZ111");
    open[f::AutKopie] = Variant("N ");
    open[f::Prikaz] = Variant(true);
    open[f::Archiv] = Variant(false);
    open[f::Inter] = Variant(7);
    struct Case {
        const char *name;
        std::function<void(invoiceList::RowValues &)> set;
        std::vector<std::pair<int, QString>> cells;
    };
    const Case cases[] = {
        {"an open invoice", [](auto &) {},
         {{0, "2026"}, {1, "FV"}, {2, "2026001"}, {6, "N"}, {7, "1210,01"}, {8, "1000,01"}, {9, "210,00"},
          {10, "100,01"}, {11, "Kč"}, {14, "20.11.2026"}, {15, ""}, {16, "06.12.2026"}, {18, "10"}, {26, "111"},
          {27, "CZ111"}, {31, "N"}, {32, "A"}, {33, ""}, {34, "7"}}},
        {"a credit note: halves away from zero below nought too",
         [&](auto &v) {
             v[f::Kc] = money(-0.005);
             v[f::KcDan] = money(0);
             v[f::ZalohaKc] = money(0);
             v[f::Zaplaceno] = money(0);
         },
         {{7, "-0,01"}, {8, "-0,01"}, {10, "-0,01"}, {18, ""}}},
        {"a partner without company ID, archived",
         [](auto &v) {
             v[f::ICO] = Variant("[[5]]");
             v[f::Archiv] = Variant(true);
         },
         {{26, "Bez IČ"}, {27, ""}, {33, "A"}}},
        {"values that cannot be written: their cells stay empty, the others stay",
         [](auto &v) {
             v[f::Kc] = Variant("sto");
             v[f::DSplat] = Variant::date(1e12);
         },
         {{7, ""}, {8, ""}, {9, "210,00"}, {10, ""}, {16, ""}, {18, ""}, {2, "2026001"}, {34, "7"}}},
    };
    for (const Case &c : cases) {
        invoiceList::RowValues v = open;
        c.set(v);
        const QStringList cells = invoiceList::Cells(v, today);
        ASSERT_EQ(cells.size(), invoiceList::kColumns) << c.name;
        for (const auto &[column, text] : c.cells)
            EXPECT_EQ(cells[column], text) << c.name << ", column " << column;
    }

    // Nothing but Nulls still gives the whole row: empty texts, "N" for the flags.
    invoiceList::RowValues nulls;
    nulls.fill(Variant::null());
    QStringList expected(invoiceList::kColumns);
    expected[6] = expected[32] = "N";
    EXPECT_EQ(invoiceList::Cells(nulls, today), expected);

    // The same amount written again under another separator.
    auto previous = platform::setService(std::unique_ptr<platform::RegionalSettings>(new PointRegional));
    EXPECT_EQ(invoiceList::Cells(open, today)[7], "1210.01");
    platform::setService(std::move(previous));
    EXPECT_EQ(invoiceList::Cells(open, today)[7], "1210,01");
}

TEST(InvoiceListCells, DaysAfterTheDueDate)
{
    const QDate today(2026, 12, 16);
    auto d = [&](int days) { return Variant(today.addDays(days)); };
    auto money = [](double v) { return Variant(Currency::fromDouble(v)); };
    const Variant none = Variant::null();
    struct Case {
        const char *name;
        Variant due, paid, left;
        QString days;
    };
    const Case cases[] = {
        {"due in the future, unpaid", d(5), none, money(100), ""},
        {"due today, unpaid", d(0), none, money(100), "0"},
        {"due 10 days ago, open", d(-10), none, money(100), "10"},
        {"paid in full before the due date", d(-1), d(-4), money(0), ""},
        {"paid in full 5 days late", d(-20), d(-15), money(0), "5"},
        {"overpaid before a passed due date", d(-10), d(-12), money(-5), "-2"},
        {"settled by the advance alone", d(-10), none, money(0), ""},
        {"no due date", none, none, money(100), ""},
        {"no amount", d(-3), none, none, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(invoiceList::DaysOverdue(today, c.due, c.paid, c.left), c.days) << c.name;
}

// A column made alone (summed, sorted, searched) reads only its own fields: each of its
// cells must be the one its whole row makes.
class InvoiceListCellTest : public overviewtest::DataTest {};

TEST_F(InvoiceListCellTest, EachColumnAloneIsTheRowsCell)
{
    exec("insert into S_CisB (Ciselnik, Tridit, Hodnota, Popis) values ('mena', 0, 'Kč', '1')");
    exec("insert into S_CisB (Ciselnik, Tridit, Hodnota, Popis) values ('mena', 1, 'EUR', '0.01')");
    const char *const rows[] = {
        // overdue in Kč, rounded to whole crowns
        "1, 'V', 2026, '2026001', 'FV', 'S', 'F', False, 1210.4, 210, 0, 0, 'Kč', 'Firma', ' 111 ', 'CZ111', "
        "#11/20/2026#, #11/20/2026#, #12/1/2026#, Null, 'N', True, False",
        // in euros, partly paid after the due date, reverse charge
        "2, 'V', 2026, '2026002', 'FV', 'Z', 'F', True, 100.004, 0, 10, 50, 'EUR', 'Euro s.r.o.', '222', 'SK222', "
        "#11/1/2026#, Null, #11/15/2026#, #11/30/2026#, 'A', False, False",
        // paid in full ten days late, archived, without company ID
        "3, 'V', 2025, '2025003', 'FX', 'S', 'Z', False, 500, 0, 0, 500, 'Kč', 'Bez', '[[5]]', 'CZ5', "
        "#1/5/2025#, #1/5/2025#, #1/15/2025#, #1/25/2025#, Null, False, True",
        // nothing but what a head must hold
        "4, 'V', 2026, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, "
        "Null, Null, Null, Null, Null, Null, Null",
    };
    for (const char *row : rows)
        exec(QStringLiteral("insert into F_VyfA (Inter, Smer, Rok, Faktura, FaRada, TypFa, DruhFa, PDP, Kc, KcDan, "
                            "ZalohaKc, Zaplaceno, Mena, Nazev, ICO, DIC, DVystav, DDan, DSplat, DUhraz, AutKopie, "
                            "Prikaz, Archiv) values (") +
             QString::fromUtf8(row) + QLatin1Char(')'));
    invoiceList::ListQuery q;
    q.allPeriods = true;
    q.cOrderBy = "inter";
    q.bSortAscending = true;
    auto rs = modMain::gDatabase->OpenRecordset(invoiceList::GridStatement(invoiceList::NactiSelect(q)),
                                                platform::db::dbOpenSnapshot);
    invoiceList::RowReader reader(*rs, QDate(2026, 12, 16));
    // The amount due and the days after the due date, which share the rounded amount.
    const std::vector<std::pair<QString, QString>> due = {{"1210,00", "15"}, {"40,00", "31"}, {"0,00", "10"}, {"", ""}};
    size_t n = 0;
    for (; !rs->EOF(); rs->MoveNext(), ++n) {
        const QStringList cells = reader.cells();
        ASSERT_LT(n, due.size());
        EXPECT_EQ(std::make_pair(cells[10], cells[18]), due[n]) << "row " << n + 1;
        for (int c = 0; c < invoiceList::kColumns; ++c)
            EXPECT_EQ(reader.cell(c), cells[c]) << "row " << n + 1 << ", column " << c;
    }
    EXPECT_EQ(n, due.size());
}

TEST(InvoiceListColumns, WidthsAndAlignmentsFollowTheSettings)
{
    invoiceList::LayoutSettings issued;
    issued.vatPayer = false;
    invoiceList::LayoutSettings received;
    received.issued = false;
    received.reverseCharge = true;
    received.allPeriods = true;
    received.seriesColumn = true;
    EXPECT_EQ(invoiceList::Caption(7, false), "Částka");
    EXPECT_EQ(invoiceList::Caption(7, true), "Částka s daní");
    struct Case { int column, issuedWidth, receivedWidth; };
    const Case cases[] = {{0, 0, 550},   {1, 0, 1200},  {3, 0, 1200},  {6, 0, 300}, {8, 0, 1600}, {9, 0, 1150},
                          {15, 0, 1200}, {13, 0, 0},    {31, 600, 0},  {32, 0, 700}, {33, 0, 0},  {34, 0, 0},
                          {2, 1200, 1200}, {20, 5500, 5500}};
    for (const Case &c : cases) {
        EXPECT_EQ(invoiceList::DefaultWidth(c.column, issued), c.issuedWidth) << c.column;
        EXPECT_EQ(invoiceList::DefaultWidth(c.column, received), c.receivedWidth) << c.column;
    }
    using namespace platform::forms;
    EXPECT_EQ(invoiceList::Alignment(31, true), flexAlignCenterCenter);
    EXPECT_EQ(invoiceList::Alignment(32, true), flexAlignLeftCenter);
    EXPECT_EQ(invoiceList::Alignment(31, false), flexAlignLeftCenter);
    EXPECT_EQ(invoiceList::Alignment(32, false), flexAlignCenterCenter);
    EXPECT_EQ(invoiceList::Alignment(18, true), flexAlignRightCenter);
    // The selection compares the days-overdue expression, the sort dialog its simple key.
    EXPECT_EQ(invoiceList::Columns()[18].expression, invoiceList::DaysOverdueExpression());
    EXPECT_EQ(invoiceList::Columns()[18].sortKey, "DUhraz-DSplat");
}

TEST(InvoiceListLayout, NarrowAndLowWindowsKeepTheirMinimum)
{
    const invoiceList::Layout narrow = invoiceList::LayoutFor(9000, 3000, 300, 1000);
    EXPECT_EQ(narrow.gridWidth, 11835);
    EXPECT_EQ(narrow.cmdVyberLeft, 11835 - 1515);
    EXPECT_EQ(narrow.gridHeight, 4000 - 300 - 1140 - 1000);
    EXPECT_EQ(narrow.fraRBtnLeft, 8580);
    const invoiceList::Layout wide = invoiceList::LayoutFor(15000, 9000, 300, 0);
    EXPECT_EQ(wide.gridWidth, 14895);
    EXPECT_EQ(wide.chkAllFaLeft, 15000 - 2790);
    EXPECT_EQ(wide.fraLBtnTop, 9000 - 300 - 735);
}

TEST(Analyses, PeriodsOfWholeMonths)
{
    struct Case { int m1; const char *y1; int m2; const char *y2; const char *from, *to; };
    const Case cases[] = {
        {3, "2011", 3, "2011", "1.3.2011", "31.3.2011"},
        {2, "2012", 2, "2012", "1.2.2012", "29.2.2012"},
        {1, "2011", 12, "2011", "1.1.2011", "31.12.2011"},
        {11, "2010", 2, "2011", "1.11.2010", "28.2.2011"},
        {5, "12", 5, "12", "1.5.2012", "31.5.2012"},
    };
    for (const Case &c : cases) {
        const auto p = analyses::PeriodOf(c.m1, c.y1, c.m2, c.y2);
        ASSERT_TRUE(p) << c.from;
        EXPECT_EQ(analyses::DateText(p->from), c.from);
        EXPECT_EQ(analyses::DateText(p->to), c.to);
    }
    for (const char *bad : {"", "20a1", "2011.5", " "})
        EXPECT_FALSE(analyses::PeriodOf(1, bad, 1, "2011")) << bad;
}

TEST(Analyses, ReportTypeAndTitleByCode)
{
    testsupport::ScriptedServices services;
    EXPECT_EQ(analyses::ReportOf("V")->type, 9);
    EXPECT_EQ(analyses::ReportOf("Z")->prefix, "Rozbor zakázek dle odběratelů v období od");
    EXPECT_EQ(analyses::ReportOf("VSkZb")->type, 22);
    EXPECT_EQ(analyses::ReportOf("OZbDo")->prefix, "Rozbor objednávek v období od");
    EXPECT_EQ(analyses::ReportOf("ZZbOd")->prefix, "Rozbor zakázek v období od");
    EXPECT_FALSE(analyses::ReportOf("X"));
    EXPECT_FALSE(analyses::ReportOf("VOdDo"));
    const auto p = analyses::PeriodOf(3, "2011", 3, "2011");
    EXPECT_EQ(analyses::Title("Výkaz přenesení daňové povinnosti v období od", *p),
              "Výkaz přenesení daňové povinnosti v období od 1.3.2011 do 31.3.2011");
}

TEST(TemplateList, ConditionAndOrderStayApart)
{
    EXPECT_EQ(templateList::Statement({}, {}, false), "select * from F_VyfAVzor Order by Smer, Vzor");
    // A value holding "Order" stays inside its literal; the order is added after it.
    EXPECT_EQ(templateList::Statement("pozn like '*Order by x*'", "nazev", true),
              "select * from F_VyfAVzor where pozn like '*Order by x*' Order by nazev desc");
}

} // namespace
