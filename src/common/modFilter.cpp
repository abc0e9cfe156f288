#include "modFilter.h"

#include "frmSort.h"
#include "frmVyber.h"
#include "frmVyberDalsi.h"
#include "modMain.h"

#include "platform/core/services.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/overview.h"


using platform::forms::filterSortState;
using platform::forms::FilterSortState;
using platform::forms::FlexGrid;
using platform::forms::Label;
using platform::forms::OverviewWindow;

namespace modFilter {

namespace {

ColumnMenu *gColumnMenu = nullptr;

QString literal(const QString &text, bool numeric = false)
{
    return modMain::ToSqlLiteral(platform::Variant(text), numeric);
}

QString describe(const QString &header, const QString &op, const QString &value)
{
    return header + QLatin1Char(' ') + op + QLatin1Char(' ') + value;
}

} // namespace

const QStringList &Operators()
{
    static const QStringList ops = {QStringLiteral("*"), QStringLiteral("="), QStringLiteral(">"),
                                    QStringLiteral("<"), QStringLiteral(">="), QStringLiteral("<="),
                                    QStringLiteral("<>")};
    return ops;
}

Condition BuildCondition(const QString &expression, const QString &kind, const QString &op, const QString &value)
{
    Condition c;
    c.op = Operators().contains(op) ? op : QStringLiteral("=");
    c.value = value;
    const QString &e = expression;
    if (kind == QLatin1String("N")) {
        if (c.op == QLatin1String("*"))
            c.op = QStringLiteral("=");
        bool number = false;
        modMain::PlainNumberText(value, &number);
        if (!number)
            return c;
        c.sql = e + c.op + literal(value, true);
    } else if (kind == QLatin1String("D")) {
        if (c.op == QLatin1String("*"))
            c.op = QStringLiteral("=");
        c.value = modMain::NormalizeDateInput(value);
        const QDate d = modMain::ParseDateDMY(c.value);
        c.sql = QStringLiteral("format(") + e + QStringLiteral(",\"yyyymmdd\")") + c.op +
                literal(d.toString(QStringLiteral("yyyyMMdd")));
    } else if (kind == QLatin1String("L")) {
        if (c.op == QLatin1String("*"))
            c.op = QStringLiteral("=");
        c.sql = e + c.op + (value.toUpper() == QLatin1String("A") ? QStringLiteral("True") : QStringLiteral("False"));
    } else {
        const bool blank = value.trimmed().isEmpty();
        if (c.op == QLatin1String("*") && !blank)
            c.sql = e + QStringLiteral(" like ") + literal(QLatin1Char('*') + value + QLatin1Char('*'));
        else if (c.op == QLatin1String("=") && !blank)
            c.sql = e + QStringLiteral(" like ") + literal(value + QLatin1Char('*'));
        else {
            if (c.op == QLatin1String("*"))
                c.op = QStringLiteral("=");
            c.sql = e + c.op + literal(value);
        }
    }
    c.valid = true;
    return c;
}

QString JoinCondition(const QString &inForce, const QString &join, const QString &added)
{
    if (inForce.isEmpty())
        return added;
    return QLatin1Char('(') + inForce + QStringLiteral(") ") + join + QStringLiteral(" (") + added + QLatin1Char(')');
}

QString CombineWhere(const QString &restriction, const QString &selection)
{
    if (restriction.isEmpty())
        return selection.isEmpty() ? QString() : QLatin1Char('(') + selection + QLatin1Char(')');
    if (selection.isEmpty())
        return QLatin1Char('(') + restriction + QLatin1Char(')');
    return QLatin1Char('(') + restriction + QStringLiteral(") AND (") + selection + QLatin1Char(')');
}

// ---- selection and history ------------------------------------------------------

void Selection::take(const QString &condition, const QString &description)
{
    condition_ = condition;
    description_ = description;
    record();
}

void Selection::takeSearch(const QString &condition, const QString &description)
{
    search_ = condition;
    searchDescription_ = description;
    record();
}

// As long as the first entry holds no column filter, it is overwritten.
void Selection::record()
{
    const HistoryEntry entry{condition_, description_, search_, searchDescription_};
    if (history_.front().condition.isEmpty() && history_.front().description.isEmpty() && history_.size() == 1)
        history_.front() = entry;
    else
        history_.push_back(entry);
}

bool Selection::previous()
{
    if (history_.size() < 2)
        return false;
    history_.pop_back();
    const HistoryEntry &e = history_.back();
    condition_ = e.condition;
    description_ = e.description;
    search_ = e.search;
    searchDescription_ = e.searchDescription;
    if (history_.size() == 1)
        history_.front() = {};
    return true;
}

void Selection::cancel()
{
    condition_.clear();
    description_.clear();
    search_.clear();
    searchDescription_.clear();
}

QString Selection::labelCaption() const { return SelectionCaption(description_, searchDescription_); }

// ---- the filter cycle --------------------------------------------------------------

ApplyResult ApplyAnswer(Selection &selection, OverviewWindow &window, int column, FilterTarget &target)
{
    FilterSortState &s = filterSortState();
    if (s.gFilterValue.isEmpty())
        return ApplyResult::Nothing;
    QString expression = target.columnExpression(column).trimmed();
    if (expression.isEmpty())
        expression = window.SrcPol(column).trimmed();
    if (expression.isEmpty())
        return ApplyResult::Nothing;

    const Condition c = BuildCondition(expression, target.columnKind(column), s.gFilterOperator, s.gFilterValue);
    s.gFilterOperator = c.op;
    s.gFilterValue = c.value;

    // A refinement whose dialog was cancelled before a join word was ever chosen has
    // nothing to join with: the new condition replaces the one in force.
    const bool joinChosen = s.gFilterJoin == QLatin1String("AND") || s.gFilterJoin == QLatin1String("OR");
    const bool refine = s.gFilterRefine && joinChosen && !selection.condition().isEmpty();
    const QString joined = refine ? JoinCondition(selection.condition(), s.gFilterJoin, c.sql) : c.sql;
    if (!c.valid || !target.hasRows(joined)) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Zadané podmínce neodpovídá žádný záznam.")),
                                    platform::vbInformation, modMain::TranslateText(QStringLiteral("Výběr záznamů")));
        return ApplyResult::NoRows;
    }
    QString description = describe(s.gFilterColumn, c.op, c.value);
    if (refine) {
        const QString word = s.gFilterJoin == QLatin1String("OR") ? QStringLiteral("nebo") : QStringLiteral("a zároveň");
        description = selection.description() + QLatin1Char(' ') + modMain::TranslateText(word) + QLatin1Char(' ') +
                      description;
    }
    selection.take(joined, description);
    if (Label *l = window.menuLabel())
        l->setCaption(selection.labelCaption());
    target.refill();
    return ApplyResult::Applied;
}

void setColumnMenu(ColumnMenu *menu) { gColumnMenu = menu; }
ColumnMenu *columnMenu() { return gColumnMenu; }

void HeaderMenu(OverviewWindow &window, FlexGrid &grid, int column, Selection &selection, FilterTarget &target,
                bool keepsEarlierSelections)
{
    FilterSortState &s = filterSortState();
    s.gFilterForm = &window;
    s.gFilterColumn = grid.TextMatrix(0, column);
    s.gFilterValue.clear();
    s.gSortColumns.clear();
    if (!gColumnMenu)
        return;
    gColumnMenu->popup(s.gFilterColumn, keepsEarlierSelections && selection.canGoBack());
    ApplyAnswer(selection, window, column, target);
    if (!s.gSortColumns.isEmpty())
        target.refill();
}

void CellFilter(OverviewWindow &window, FlexGrid &grid, Selection &selection, FilterTarget &target)
{
    FilterSortState &s = filterSortState();
    if (grid.Row() < grid.FixedRows())
        return;
    s.gFilterColumn = grid.TextMatrix(0, grid.Col());
    s.gFilterValue = grid.TextMatrix(grid.Row(), grid.Col());
    s.gFilterOperator = QStringLiteral("=");
    ApplyAnswer(selection, window, grid.Col(), target);
}

void PreviousSelection(Selection &selection, Label *label, FilterTarget &target)
{
    if (!selection.previous())
        return;
    if (label)
        label->setCaption(selection.labelCaption());
    target.refill();
}

void CancelSelection(Selection &selection, Label *label, FilterTarget &target)
{
    selection.cancel();
    if (label)
        label->setCaption(QString());
    target.refill();
}

// ---- the column menu's commands ------------------------------------------------------------

void mnuVyber()
{
    filterSortState().gFilterRefine = false;
    frmVyber::Run();
}

void mnuUpravVyber()
{
    OverviewWindow &w = platform::forms::filterOverview();
    Label *l = w.menuLabel();
    if (!l || l->Caption().isEmpty()) {
        mnuVyber();
        return;
    }
    filterSortState().gFilterRefine = true;
    frmVyberDalsi::Run();
}

void mnuMinulyVyber() { platform::forms::filterOverview().MinulyVyber(); }
void mnuZrusVyber() { platform::forms::filterOverview().ZrusVyber(); }

void mnuTridit()
{
    if (OverviewWindow *w = filterSortState().gFilterForm)
        frmSort::Nastav(*w);
}

QString ListStatement(const QString &select, const QString &from, const QString &filter, const QString &search,
                      const QString &order, bool ascending)
{
    QString w;
    if (!filter.isEmpty())
        w = QStringLiteral(" Where  (") + filter + QLatin1Char(')');
    if (!search.isEmpty())
        w += (filter.isEmpty() ? QStringLiteral(" Where ") : QStringLiteral(" And ")) + QLatin1Char('(') + search +
             QLatin1Char(')');
    if (order.isEmpty())
        return select + from + w;
    QString o = QStringLiteral(" Order By ") + order;
    if (!ascending)
        o += QStringLiteral(" Desc");
    return select + from + w + o;
}

QString SelectionCaption(const QString &filterWording, const QString &searchWording)
{
    const QString lead = modMain::TranslateText(QStringLiteral("Výběr pro: "));
    if (!filterWording.isEmpty() && !searchWording.isEmpty())
        return lead + filterWording + modMain::TranslateText(QStringLiteral(" a ")) + searchWording;
    if (!filterWording.isEmpty() || !searchWording.isEmpty())
        return lead + filterWording + searchWording;
    return QString();
}

QString SortExpression(const QString &x)
{
    static const QStringList numeric = [] {
        QStringList l = {QStringLiteral("Skupina"), QStringLiteral("Ident")};
        for (int i = 1; i <= 15; ++i)
            l << QStringLiteral("Pol%1").arg(i);
        return l;
    }();
    if (!numeric.contains(x, Qt::CaseSensitive))
        return x;
    return QStringLiteral("IIf(Val(") + x + QStringLiteral(")>0, Left(\"") + QString(30, QLatin1Char(' ')) +
           QStringLiteral("\", 30 - Len(LTrim(Str(Val(") + x + QStringLiteral("))))), \"\") + ") + x;
}

} // namespace modFilter
