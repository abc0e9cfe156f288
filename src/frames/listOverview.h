#pragma once

// The road every list overview takes from its selection to its grid, in one piece: the
// statement of the selection opened as a list read in the background, the list shown
// before kept until the new one is whole (a read that fails after its first page
// brings it back, with its caption, told once under the window's caption), the staged
// fill with the current row found again, the count and the selection caption, the
// column selections and their history (modFilter), the grid's mouse, type-ahead and
// header tooltip, the column sum and the column widths.
//
// A list window owns one and gives it what is its own: the statement builder (and a
// cheaper first-page statement where it has one), the cell function of a row, the key
// column, what it does once the list is whole. Its public members forward here.

#include "common/modFilter.h"
#include "common/overviewGrid.h"
#include "common/overviewInput.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"
#include "platform/forms/picturebox.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class VbError;
}

class ListOverview {
public:
    // keyColumn: the cell by which a refill finds the current row again; lastMatchWins:
    // rows may share the key, and the last of them is the one found.
    ListOverview(platform::forms::Form &window, platform::forms::OverviewWindow &overview,
                 modFilter::FilterTarget &target, platform::forms::FlexGrid &grid, platform::forms::Label &count,
                 platform::forms::Label &caption, int keyColumn, bool lastMatchWins);
    ~ListOverview();
    ListOverview(const ListOverview &) = delete;
    ListOverview &operator=(const ListOverview &) = delete;

    // ---- what the window gives
    // The list statement of the selection in force; *caption gets the selection caption.
    std::function<QString(QString *caption)> statement;
    // A cheaper statement giving the same first page; unset where the window has none.
    std::function<QString()> pageStatement;
    // The cell function of the recordset's current row; it may throw (the grid stays empty).
    std::function<std::function<QStringList()>(platform::db::Recordset &)> rowCells;
    // The key cell's text of the recordset's current row from its values, as rowCells
    // makes it: a refill finds its row again by it without making the rows' cells.
    std::function<std::function<QString()>(platform::db::Recordset &)> keyOf;
    // One cell of the recordset's current row by its column, as rowCells makes it: a
    // column sorted, summed or searched makes only its own cells. Unset, a cell is made
    // with its row.
    std::function<std::function<QString(int column)>(platform::db::Recordset &)> cellOf;
    // Before each fill: what the window sets up for it (its columns of the moment);
    // answers the key of the row to find again, empty for the current row's.
    std::function<QString()> beforeFill;
    // True once the window has been activated: before that a fill starts at the first row.
    std::function<bool()> activated;
    // Once the whole list is in, before the current row is found again (the window's
    // own marks: archive colours, merged cells).
    std::function<void()> filled;
    // After the current row has been found again (its row; below 1 when it was not).
    std::function<void(int found)> placed;
    // The overview's find request (the key the next fill selects, 0: none) and whether
    // the window has been activated: a fill with a request starts as after an
    // activation, a row it finds is selected over the grid's whole width, and the
    // request is used up. Sets `activated` and `placed`.
    void useFindRequest(qint32 &request, std::function<bool()> loaded);
    // What the grid's mouse buttons call (see overviewinput::GridMouseDown), and whether
    // its menus are offered now (unset: always).
    overviewinput::GridMouseCommands mouseCommands;
    std::function<bool()> menusAllowed;
    // Every even row coloured once the list is in (with coloured overviews on).
    bool colourRows = true;
    // "Suma" adds in double precision (else in single, as the older overviews do).
    bool sumInDouble = false;
    // "Vyhledat v textu" offered in the header menu.
    bool textSearch = true;
    // The column widths kept between runs (else every load starts from the defaults).
    bool storesWidths = true;
    // The suffix of the column-width settings.
    QString widthsKey;
    // The header tooltip: the box, its label, the full caption of each column.
    platform::forms::PictureBox *tipBox = nullptr;
    platform::forms::Label *tipLabel = nullptr;
    QStringList tips;

    // ---- what it keeps
    std::unique_ptr<platform::db::Recordset> rec;
    // The column selection in force and its history.
    modFilter::Selection selection;
    // The type-ahead text.
    QString typed;

    // ---- the list
    // Opens the statement into rec and fills the grid. False (the engine's text told
    // under the window's caption) when the database refused it: the list and the
    // caption shown stay.
    bool open();
    // The grid filled again from rec at its position, the current row found again. A
    // fill still running is dropped first.
    void fill();
    // rec read again and the grid filled; false (told) when the database refused it.
    bool requery();
    // The rows still waiting written now; nothing when none wait.
    void complete();
    bool pending() const;
    int found() const;
    // The current row's key cell; "" on the header row.
    QString currentKey() const;
    // By grid row (false for the header row): whether the value of the field in the
    // list's row behind it passes the test, read from the values without making any
    // row's cells. Rows from one that cannot be read on are false.
    std::vector<bool> rowsWhere(const QString &field, const std::function<bool(const platform::Variant &)> &test) const;
    void showCount();
    // On closing: the fill stops, a list still arriving goes, the widths are saved.
    void close();

    // ---- the column menu, the cell filter and the selection history
    // The right click on a header: the column menu of the column and what it chose.
    // False when the grid has no data row (nothing shown).
    bool headerMenu(int column, bool keepsEarlierSelections = true);
    // The order the running header menu chose, or "" (the window's refill sorts by it).
    QString headerSort() const;
    // "Vyfiltruj": the current cell (an empty one filters nothing).
    void cellFilter();
    // True while the cell filter runs.
    bool fromCell() const { return fromCell_; }
    void previousSelection();
    // The selection given up (the window has cleared what it keeps beside it) and the
    // list read again.
    void cancelSelection();
    // A click on a header: the same column again turns the direction; a list the
    // database refuses leaves the order as it was.
    bool sortBy(int column, const QString &source, int &sortColumn, bool &ascending, QString &order);
    // The window's refill after a change of the selection: its condition and caption
    // from the selection, its order from the running header menu when it chose one,
    // then the list opened; a list the database refuses leaves all four as they were.
    bool refillInto(QString &condition, QString &caption, QString &order, bool &ascending);

    // ---- the grid's input
    // A key typed into the grid (see overviewinput::TypeAheadKey); the typed text goes
    // to the main window's status bar.
    void typeAhead(int keyAscii, int column);
    void mouseDown(int button);
    // True when the release on a caption put the cursor on the first row.
    bool mouseUp(int button);
    void mouseMove(double x, double y);

    // "Suma": the sum of the column of the last header menu.
    void sum();
    void restoreWidths();
    void saveWidths();
    // "Obnovit šířky sloupců": the window's column setup with its default widths
    // (setup(false)), translated; saved as the new widths where `save`.
    void resetColumns(const std::function<void()> &setup, bool save);

private:
    void fillFinding(const QString &key);
    void finishFill();
    void failedRead(const platform::VbError &e);

    platform::forms::Form &window_;
    platform::forms::OverviewWindow &overview_;
    modFilter::FilterTarget &target_;
    platform::forms::FlexGrid &grid_;
    platform::forms::Label &count_;
    platform::forms::Label &caption_;
    int keyColumn_;
    overviewgrid::StagedFill fill_;
    std::unique_ptr<platform::db::Recordset> earlier_;
    QString earlierCaption_, earlierKey_;
    int fillCol_ = 0, fillTop_ = 1;
    int tipColumn_ = -1;
    bool inHeaderMenu_ = false;
    bool fromCell_ = false;
};

// The frame of the list overviews (invoices, orders, the money overviews, organisations,
// the price list): a window over one list (ListOverview) in its grid "flg", the count
// and selection labels, the header tooltip, and what they do alike with them (the
// grid's mouse and keys, the selection history, the sum, the refresh, the list print,
// the activation and the closing).
class ListOverviewWindow : public platform::forms::Form,
                           public platform::forms::OverviewWindow,
                           public platform::forms::RecordCommands,
                           public platform::forms::LoadedWindow,
                           public modFilter::FilterTarget {
    Q_OBJECT
public:
    ~ListOverviewWindow() override;

    bool IsLoaded() const override { return bIsLoaded_; }
    platform::forms::FlexGrid *flg() override { return &flgGrid; }
    platform::forms::Label *lblVyber() override { return &lblVyberLabel; }
    void MinulyVyber() override;
    void Suma() override;
    void cmdRef_Click() override;
    // The grid through the print window.
    void cmdTiskP_Click() override;

    platform::forms::FlexGrid flgGrid;
    platform::forms::Label lblPZ, lblVyberLabel;
    platform::forms::PictureBox picFlgToolTip;
    platform::forms::Label lblFlgToolTip;

protected:
    ListOverview list_;

public:
    std::unique_ptr<platform::db::Recordset> &oList;

    // ---- the grid's events, public so that tests drive them as the events do
    void flg_KeyPress(int &KeyAscii);
    virtual void flg_MouseDown(int Button, int Shift, double X, double Y);
    void flg_MouseUp(int Button, int Shift, double X, double Y);
    void flg_MouseMove(int Button, int Shift, double X, double Y);
    virtual void flg_DblClick() = 0;
    // A left click on the header of the column (the order), a right click (the menu).
    virtual void sortByColumn(int column) = 0;
    virtual void headerMenu(int column) = 0;
    // The row menu over the current row (a right click on a data row).
    virtual void rowMenu() = 0;
    // Writes the rows the fill left for after the first page.
    void completeFill() { list_.complete(); }

    const modFilter::Selection &selection() const { return list_.selection; }
    const QString &typedText() const { return list_.typed; }

protected:
    // The window of the name over `columns` grid columns (`fixedColumns` fixed), its
    // rows found again by `keyColumn` (the last of rows sharing a key where
    // `lastMatchWins`); the selection label `selectionWidth` wide.
    ListOverviewWindow(const QString &name, int columns, int fixedColumns, int keyColumn, double selectionWidth,
                       bool lastMatchWins = false);
    // The column the type-ahead searches (the list's sort column).
    virtual int typeAheadColumn() const = 0;
    // Whether a press in the grid's column acts (its menus, its order).
    virtual bool pressableColumn(int column) const { (void)column; return true; }

    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(int &Cancel) override;

    // False, with "Žádný záznam" told, while the grid has no data row.
    bool hasDataRow();
    // The grid in the overviews' background colour where coloured overviews are on.
    void colourGrid();

    bool bIsLoaded_ = false;
};
