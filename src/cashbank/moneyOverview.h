#pragma once

// The frame of the three money overviews (cash documents, bank statements, payment
// orders), on the list overviews' frame (ListOverviewWindow): one grid of documents
// over one table, its list statement with the year limit of the past-periods check
// box, the header order, the columns and the layout. What an overview has of its own
// comes as data (MoneyOverviewSetup) and as the few members it overrides: its cells,
// its document actions and what a double click does.

#include "frames/listOverview.h"
#include "common/modFilter.h"
#include "platform/forms/commoncontrols.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {
class Variant;
}
namespace platform::db {
class Recordset;
}

namespace moneyOverview {

// One grid column: the field it shows, caption, the SQL source of its selections and
// header order (empty for the hidden key), its kind letter ("" text, "N", "D", "L",
// "X" no header order), a longer tooltip where the caption is short, alignment (-1 the
// grid's) and width.
struct Column {
    QString field;
    QString caption;
    QString source;
    QString kind;
    QString tip;
    int alignment = -1;
    int width = 0;
};

// How a header click orders the list.
enum class HeaderOrder {
    // A new statement ordered by the column's source.
    Query,
    // The grid's own rows sorted (the amount columns by value, the date column as dates,
    // every other column as text); the next reading returns to the statement's order.
    GridRows,
};

struct Setup {
    QString formName;
    // " From ..." of the statement, and the base condition (" Where ...") when there is one.
    QString fromPart;
    QString baseCondition;
    // The year limit with the year to follow: " and year(datum)>=" after a base
    // condition, else "Where year(...)>=".
    QString yearLimit;
    // The default order, descending.
    QString defaultOrder;
    // The past-periods check box, its caption and its per-user setting.
    QString checkName;
    QString checkCaption;
    QString checkSetting;
    // Ticking the box shows column 0 ("Rok", 1000 twips), unticking hides it.
    bool checkShowsYear = false;
    // The check box's left edge: the window width less this, at least the minimum.
    int checkRightOffset = 2790;
    int checkMinLeft = 9150;
    // Its width: room for its caption.
    int checkWidth = 2800;
    // The document popup of frmMenu shown over a data row, and its items that are
    // enabled as the overview's update (or delete) button is.
    QString popup;
    QStringList popupFollowsButton;
    std::vector<Column> columns;
    int keyColumn = 0;
    HeaderOrder headerOrder = HeaderOrder::Query;
    // The columns GridRows sorts by value, and the one it sorts as dates.
    std::vector<int> amountColumns;
    int dateColumn = -1;
};

// What the list statement is built from, and what it keeps between readings.
struct Query {
    QString cSelect, cFrom, cWhere, cWhereText, cOrderBy;
    int nOrderCol = 1;
    bool bOrderAsc = false;
    bool allPeriods = true;
    int currentYear = 0;
};

// The list statement: select and from parts (restored when empty), the base condition,
// the year limit unless all periods are listed, the selection in parentheses, the order.
// An empty order becomes the default, descending, with column 1 as the sorted one.
QString ListStatement(const Setup &setup, Query &q);

// The caption of lblVyber for a selection text: "Výběr pro: " and the text, or "".
QString SelectionCaption(const QString &whereText);

// An amount cell as a number: the regional decimal separator (or a point), a leading
// minus, blanks aside; a cell that is no number is 0.
double AmountValue(const QString &cell);

// The layout on resizing (twips).
struct Layout {
    double gridWidth, gridHeight, rightButtonsLeft, checkLeft, buttonsTop, labelsTop, checkTop;
};
Layout LayoutFor(const Setup &setup, double width, double height, double captionHeight);

} // namespace moneyOverview

class MoneyOverview : public ListOverviewWindow {
    Q_OBJECT
public:
    explicit MoneyOverview(moneyOverview::Setup setup);
    ~MoneyOverview() override;

    // ---- the frame's public members
    QString SrcPol(int column) override { return aSrcPol.value(column); }
    // Builds the list statement and shows the selection in lblVyber.
    QString NactiSelect() override;
    void ObnovSirkySloupcu() override;
    void Vyfiltruj() override;
    void ZrusVyber() override;

    // ---- controls beside the frame's
    platform::forms::CheckBox chkAll;
    platform::forms::Frame fraLBtn, fraRBtn;
    platform::forms::CommandButton cmdTiskP, cmdEnd;

    moneyOverview::Query q;
    // The source and kind of each column as the last fill set them.
    QStringList aSrcPol;
    // The statement the list was last opened with (the list print prints it).
    QString lastStatement;

    const moneyOverview::Setup &setup() const { return setup_; }

    // ---- handlers, public so that tests drive them as the events do
    void chkAll_Click();
    void flg_DblClick() override;
    void sortByColumn(int column) override;
    void headerMenu(int column) override;
    // The document popup over the current row (a right click on a data row).
    void rowMenu() override;
    using ListOverviewWindow::Form_Activate;
    using ListOverviewWindow::Form_Deactivate;

    // ---- modFilter::FilterTarget
    QString columnKind(int column) override;
    bool hasRows(const QString &condition) override;
    void refill() override;

protected:
    // What each overview gives: the text of a field's value in its column (a Null
    // never comes here: its cell is empty; by default an "N" column shows "#0.00", a
    // "D" column "dd.mm.yyyy", any other the value's text), its own loading before the
    // list is read, and a double click.
    virtual QString cellText(int column, const platform::Variant &value);
    virtual void loadOwn() {}
    virtual void doubleClick() {}
    // The button whose enabled state the popup's items follow (nullptr: none).
    virtual platform::forms::CommandButton *popupButton() { return nullptr; }

    void Form_Load() override;
    void Form_Resize() override;

    int typeAheadColumn() const override { return q.nOrderCol; }

    // Opens a new statement into oList and refills; false (told) when the database refused it.
    bool openList();
    // oList read again and refilled; false (told) when the database refused it.
    bool requeryList() { return list_.requery(); }
    // The key of the current row as a number (0: none).
    qint32 currentInter() const;
    void setupColumns();
    // The setup as the overview adjusts it before its load (its kind's condition).
    moneyOverview::Setup &mutableSetup() { return setup_; }

private:
    void sortGridRows(int column);

    moneyOverview::Setup setup_;
    int rowBeforeFill_ = 1;
    // The amounts of the rows as numbers, by amount column, in the grid's row order: read
    // from the cells at the first sort after a fill and moved with the rows from then on,
    // so a sort reads no cell text.
    std::map<int, std::vector<double>> amountKeys_;
};
