#pragma once

// The rule by which every overview turns the answer of a filter dialog into an SQL
// condition, a description and an entry of its selection history, the sort
// expression of the sort dialog, and the column menu's filter commands. All of it
// works on platform::forms::filterSortState(), so that it is tested without a window.
//
// A refinement is joined in parentheses, "(A) OR (B)", and the overview combines its
// own restriction with the selection in parentheses as well (CombineWhere), so that
// an OR never reaches rows outside the overview.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform::forms {
class OverviewWindow;
class FlexGrid;
class Label;
}

namespace modFilter {

// The operators of both filter dialogs, in their list order ("*" first).
const QStringList &Operators();

// Column kinds: "" text, "N" number, "D" date, "L" yes/no.
struct Condition {
    // False when the value cannot be compared in the column (a number column and a
    // value that is no number): no row can match it.
    bool valid = false;
    QString sql;
    QString op;     // the operator as adjusted for the kind
    QString value;  // the value as adjusted (a normalised date)
};
Condition BuildCondition(const QString &expression, const QString &kind, const QString &op, const QString &value);

// The condition in force refined by another: "(old) AND (new)" or "(old) OR (new)".
QString JoinCondition(const QString &inForce, const QString &join, const QString &added);
// The overview's own restriction and the selection: "(restriction) AND (selection)";
// either may be empty.
QString CombineWhere(const QString &restriction, const QString &selection);

struct HistoryEntry {
    QString condition;
    QString description;
    // The text search beside the column filter (the job overview's); empty elsewhere.
    QString search;
    QString searchDescription;
};

// The selection of one grid: the condition and description in force and the history.
class Selection {
public:
    Selection() : history_(1) {}

    const QString &condition() const { return condition_; }
    const QString &description() const { return description_; }
    const QString &search() const { return search_; }
    const QString &searchDescription() const { return searchDescription_; }
    const std::vector<HistoryEntry> &history() const { return history_; }
    // "Minulý výběr" is enabled from two entries on.
    bool canGoBack() const { return history_.size() >= 2; }

    // Puts a condition in force and records it with the search in force.
    void take(const QString &condition, const QString &description);
    // Puts a text search in force beside the condition and records both.
    void takeSearch(const QString &condition, const QString &description);
    // Back to the entry before the last; false when there is none.
    bool previous();
    // Nothing in force (neither condition nor search); the history stays.
    void cancel();

    // The caption of lblVyber: "Výběr pro: " and the descriptions, or "".
    QString labelCaption() const;

private:
    void record();

    QString condition_;
    QString description_;
    QString search_;
    QString searchDescription_;
    std::vector<HistoryEntry> history_;
};

// What the filter cycle needs of an overview beyond its interface: the kind of a
// column, its query with a condition, and a refill of its grid.
class FilterTarget {
public:
    virtual ~FilterTarget() = default;
    virtual QString columnKind(int column) = 0;
    // The SQL expression a condition on the column compares; empty: the window's SrcPol.
    virtual QString columnExpression(int column) { (void)column; return {}; }
    // Opens the overview's query with the condition (its restriction included) and
    // tells whether it has rows.
    virtual bool hasRows(const QString &condition) = 0;
    // Re-reads the rows with the selection in force, in the order of
    // filterSortState().gSortColumns when it is not empty, and refills the grid.
    virtual void refill() = 0;
};

enum class ApplyResult { Nothing, NoRows, Applied };

// Step 3 of the filter cycle: the answer in the shared state becomes a condition on
// the column, is joined, tested and taken over (with the message when nothing matches).
ApplyResult ApplyAnswer(Selection &selection, platform::forms::OverviewWindow &window, int column,
                        FilterTarget &target);

// The column menu of the main window, as the overviews pop it up. The main window
// implements it; until then (and in tests) a stand-in is set.
class ColumnMenu {
public:
    virtual ~ColumnMenu() = default;
    // Shows the menu with its first item captioned `header` and "Minulý výběr"
    // enabled or not; returns when the chosen command has run.
    virtual void popup(const QString &header, bool previousEnabled) = 0;
};
void setColumnMenu(ColumnMenu *menu);
ColumnMenu *columnMenu();

// The filter cycle from a right click on the header of `column`: steps 1 to 4.
// An overview that keeps no earlier selections never offers "Minulý výběr".
void HeaderMenu(platform::forms::OverviewWindow &window, platform::forms::FlexGrid &grid, int column,
                Selection &selection, FilterTarget &target, bool keepsEarlierSelections = true);
// The cell filter ("Vyfiltruj"): the current cell of the grid, operator "=".
void CellFilter(platform::forms::OverviewWindow &window, platform::forms::FlexGrid &grid, Selection &selection,
                FilterTarget &target);
// "Minulý výběr" and "Zrušit výběr" of an overview.
void PreviousSelection(Selection &selection, platform::forms::Label *label, FilterTarget &target);
void CancelSelection(Selection &selection, platform::forms::Label *label, FilterTarget &target);

// The column menu's commands (the main window's menu items call them).
void mnuVyber();
void mnuUpravVyber();
void mnuMinulyVyber();
void mnuZrusVyber();
void mnuTridit();

// The list statement of an overview: its select and from parts, the column filter and
// the search each in parentheses (joined by And), and the order (" Desc" when not
// ascending; none when it is empty).
QString ListStatement(const QString &select, const QString &from, const QString &filter, const QString &search,
                      const QString &order, bool ascending);
// The caption of lblVyber: "Výběr pro: " with the filter's and the search's wordings
// (joined by " a "), empty when there are neither.
QString SelectionCaption(const QString &filterWording, const QString &searchWording);

// The ORDER BY item of a sort column: the numeric-text expression for Skupina,
// Ident and Pol1 to Pol15 (so that "12abc" sorts as 12), the expression itself otherwise.
QString SortExpression(const QString &sourceExpression);

} // namespace modFilter
