#include "filter_overview.h"

#include "common/frmSort.h"
#include "common/frmVyber.h"
#include "common/frmVyberDalsi.h"
#include "program_folder.h"
#include "scripted_services.h"

#include <gtest/gtest.h>

using namespace platform::forms;
using filtertest::TestOverview;

namespace {

class FilterTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ws = platform::db::Workspace::create();
        db = ws->CreateDatabase(folder().file(QStringLiteral("ZuqData.mdb")));
        filtertest::makeFixtureTable(*db);
        FilterSortState &s = filterSortState();
        s = FilterSortState();
    }
    void TearDown() override
    {
        filterSortState() = FilterSortState();
        db.reset();
        ws.reset();
        ProgramFolderTest::TearDown();
    }

    // Applies one answer on a column as the cycle's step 3 does.
    modFilter::ApplyResult apply(TestOverview &w, int column, const QString &op, const QString &value,
                                 bool refine = false, const QString &join = QString())
    {
        FilterSortState &s = filterSortState();
        s.gFilterForm = &w;
        s.gFilterColumn = w.grid.TextMatrix(0, column);
        s.gFilterOperator = op;
        s.gFilterValue = value;
        s.gFilterRefine = refine;
        s.gFilterJoin = join;
        return modFilter::ApplyAnswer(w.selection, w, column, w);
    }

    testsupport::ScriptedServices services;
    std::shared_ptr<platform::db::Workspace> ws;
    std::shared_ptr<platform::db::Database> db;
};

} // namespace

TEST(FilterRules, ConditionTextByKindOperatorAndValue)
{
    testsupport::ScriptedServices services;
    struct Case {
        const char *kind, *op, *value, *sql, *opAfter, *valueAfter;
    };
    const Case cases[] = {
        {"", "*", "abc", "E like '*abc*'", "*", "abc"},
        {"", "=", "abc", "E like 'abc*'", "=", "abc"},
        {"", ">", "abc", "E>'abc'", ">", "abc"},
        {"", "<>", "abc", "E<>'abc'", "<>", "abc"},
        {"", "*", "  ", "E='  '", "=", "  "},
        {"", "=", " ", "E=' '", "=", " "},
        {"", "*", "a'b", "E like '*a''b*'", "*", "a'b"},
        {"", "=", "x') OR (1=1", "E like 'x'') OR (1=1*'", "=", "x') OR (1=1"},
        {"N", "*", "1 000,5", "E=1000.5", "=", "1 000,5"},
        {"N", ">=", "100", "E>=100", ">=", "100"},
        {"D", "*", "5.3.2024", "format(E,\"yyyymmdd\")='20240305'", "=", "05.03.2024"},
        {"D", "<", "abc", "format(E,\"yyyymmdd\")<'18991230'", "<", ""},
        {"L", "*", "a", "E=True", "=", "a"},
        {"L", "<>", "n", "E<>False", "<>", "n"},
    };
    for (const Case &c : cases) {
        const modFilter::Condition r = modFilter::BuildCondition("E", c.kind, c.op, QString::fromUtf8(c.value));
        SCOPED_TRACE(std::string(c.kind) + " " + c.op + " " + c.value);
        EXPECT_TRUE(r.valid);
        EXPECT_EQ(r.sql, QString::fromUtf8(c.sql));
        EXPECT_EQ(r.op, QString::fromUtf8(c.opAfter));
        EXPECT_EQ(r.value, QString::fromUtf8(c.valueAfter));
    }
    // A number column takes only a number: nothing else reaches the SQL text.
    for (const char *v : {"abc", "1) OR (1=1", "12.03.2024", "1;DROP TABLE T", "   "})
        EXPECT_FALSE(modFilter::BuildCondition("E", "N", "=", QString::fromUtf8(v)).valid) << v;
}

TEST(FilterRules, RefinementsJoinInParentheses)
{
    QString c = modFilter::JoinCondition(QString(), "OR", "A");
    EXPECT_EQ(c, "A");
    c = modFilter::JoinCondition(c, "OR", "B");
    c = modFilter::JoinCondition(c, "AND", "C");
    EXPECT_EQ(c, "((A) OR (B)) AND (C)");
    EXPECT_EQ(modFilter::CombineWhere("Typ='A'", c), "(Typ='A') AND (((A) OR (B)) AND (C))");
    EXPECT_EQ(modFilter::CombineWhere("", "x=1"), "(x=1)");
    EXPECT_EQ(modFilter::CombineWhere("Typ='A'", ""), "(Typ='A')");
    EXPECT_EQ(modFilter::CombineWhere("", ""), "");
}

TEST(FilterRules, HistoryRecordsStepsBackAndStartsAfresh)
{
    testsupport::ScriptedServices services;
    modFilter::Selection s;
    EXPECT_FALSE(s.canGoBack());
    s.take("A", "a");
    EXPECT_EQ(s.history().size(), 1u);  // the empty first entry takes it
    s.take("B", "b");
    s.take("C", "c");
    ASSERT_TRUE(s.canGoBack());
    EXPECT_TRUE(s.previous());
    EXPECT_EQ(s.condition(), "B");
    EXPECT_EQ(s.labelCaption(), "Výběr pro: b");
    EXPECT_TRUE(s.previous());
    EXPECT_EQ(s.condition(), "A");
    // One entry left: emptied, so the next condition starts a new history.
    EXPECT_FALSE(s.canGoBack());
    EXPECT_TRUE(s.history().front().condition.isEmpty());
    EXPECT_FALSE(s.previous());
    s.take("D", "d");
    EXPECT_EQ(s.history().size(), 1u);
    s.cancel();
    EXPECT_TRUE(s.condition().isEmpty());
    EXPECT_TRUE(s.labelCaption().isEmpty());
    EXPECT_EQ(s.history().size(), 1u);
}

TEST(FilterRules, SortExpressionForNumericTextColumns)
{
    const QString blanks(30, ' ');
    EXPECT_EQ(modFilter::SortExpression("Ident"),
              "IIf(Val(Ident)>0, Left(\"" + blanks + "\", 30 - Len(LTrim(Str(Val(Ident))))), \"\") + Ident");
    EXPECT_TRUE(modFilter::SortExpression("Pol15").startsWith("IIf(Val(Pol15)"));
    EXPECT_TRUE(modFilter::SortExpression("Skupina").startsWith("IIf("));
    for (const char *plain : {"Nazev", "ident", "Pol16", "Pol0", "f.Ident"})
        EXPECT_EQ(modFilter::SortExpression(plain), plain);
}

TEST_F(FilterTest, EachKindSelectsItsRowsInsideTheOverviewsRestriction)
{
    struct Case {
        int column;
        const char *op, *value;
        QStringList rows;
    };
    const std::vector<Case> cases = {
        {1, "*", "abc", {"001", "002"}},
        {1, "=", "abc", {"001"}},
        {1, "=", "ABC", {"001"}},
        {1, ">", "y", {"005"}},
        {1, "*", "  ", {"004"}},
        {1, "*", "a'b", {"003"}},
        {2, "*", "100", {"001"}},
        {2, ">", "1 000,4", {"002", "004"}},
        {3, "*", "5.3.2024", {"001"}},
        {3, ">=", "6.3.24", {"002", "005"}},
        {4, "=", "a", {"001", "005"}},
        {4, "*", "n", {"002", "003", "004"}},
    };
    for (const Case &c : cases) {
        TestOverview w(db, "Typ='A'");
        SCOPED_TRACE(std::to_string(c.column) + " " + c.op + " " + c.value);
        EXPECT_EQ(apply(w, c.column, c.op, QString::fromUtf8(c.value)), modFilter::ApplyResult::Applied);
        EXPECT_EQ(w.numbers(), c.rows);
    }
}

TEST_F(FilterTest, InjectedTextsStayValuesAndNeverLeaveTheRestriction)
{
    TestOverview w(db, "Typ='A'");
    for (int i = 0; i < 6; ++i)
        services.msgBoxAnswers << platform::vbOK;
    for (const char *v : {"x' OR '1'='1", "') OR (1=1", "') OR (Typ='B"}) {
        EXPECT_EQ(apply(w, 1, "*", QString::fromUtf8(v)), modFilter::ApplyResult::NoRows) << v;
        EXPECT_EQ(apply(w, 2, "=", QString::fromUtf8(v)), modFilter::ApplyResult::NoRows) << v;
    }
    EXPECT_EQ(services.msgBoxes.size(), 6u);
    EXPECT_EQ(services.msgBoxes[0].text, "Zadané podmínce neodpovídá žádný záznam.");
    EXPECT_EQ(services.msgBoxes[0].title, "Výběr záznamů");
    EXPECT_EQ(services.msgBoxes[0].style, platform::vbInformation);
    EXPECT_EQ(db->OpenRecordset("SELECT * FROM T", platform::db::dbOpenSnapshot)->RecordCount() > 0, true);

    // An OR refinement finds rows of its own value, never those of the other type.
    ASSERT_EQ(apply(w, 1, "=", "abc"), modFilter::ApplyResult::Applied);
    ASSERT_EQ(apply(w, 2, "*", "100", true, "OR"), modFilter::ApplyResult::Applied);
    EXPECT_EQ(w.numbers(), QStringList({"001"}));
    EXPECT_EQ(w.selection.condition(), "(Nazev like 'abc*') OR (Castka=100)");
    EXPECT_FALSE(w.lastSql.contains("101"));
}

TEST_F(FilterTest, RefinementsAccumulateLeftToRightWithTheirDescription)
{
    TestOverview w(db, "Typ='A'");
    ASSERT_EQ(apply(w, 1, "*", "abc"), modFilter::ApplyResult::Applied);   // 001, 002
    ASSERT_EQ(apply(w, 1, "=", "zeta", true, "OR"), modFilter::ApplyResult::Applied);  // + 005
    EXPECT_EQ(w.numbers(), QStringList({"001", "002", "005"}));
    ASSERT_EQ(apply(w, 4, "=", "a", true, "AND"), modFilter::ApplyResult::Applied);  // paid only
    EXPECT_EQ(w.numbers(), QStringList({"001", "005"}));
    EXPECT_EQ(w.label.Caption(), "Výběr pro: Název * abc nebo Název = zeta a zároveň Zaplaceno = a");
    EXPECT_EQ(w.selection.history().size(), 3u);

    // A refinement that matches nothing changes nothing.
    services.msgBoxAnswers << platform::vbOK;
    const QString before = w.selection.condition();
    EXPECT_EQ(apply(w, 2, ">", "99999", true, "AND"), modFilter::ApplyResult::NoRows);
    EXPECT_EQ(w.selection.condition(), before);
    EXPECT_EQ(w.selection.history().size(), 3u);
    EXPECT_EQ(w.numbers(), QStringList({"001", "005"}));

    // A new condition (not a refinement) replaces it.
    ASSERT_EQ(apply(w, 3, "=", "1.1.2023"), modFilter::ApplyResult::Applied);
    EXPECT_EQ(w.label.Caption(), "Výběr pro: Datum = 01.01.2023");
    EXPECT_EQ(filterSortState().gFilterValue, "01.01.2023");
}
