#pragma once

// The stock overviews with two grids: grid A (flgA) with the list and grid B (flgB)
// with the detail of grid A's current row. The window owns the grids, their labels,
// the heading strip between them, the two button frames and the header tooltip, and
// does what both windows do alike: the current grid, the header order, the column
// menu's filters and the selection stack of each grid, the type-ahead search, the
// tooltips, the sum, the search into grid A, the printed listing, the layout, the
// wheel and the column widths. The window that derives says what its grids hold.

#include "frames/listOverview.h"
#include "common/modFilter.h"
#include "warehouse/stockOverview.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"
#include "platform/forms/picturebox.h"

#include <memory>

namespace stockOverview {

// Where the two-grid layout puts its controls for a window of outer size w by h
// (twips) under a title bar c high.
struct TwoGridLayout {
    double gridWidth, rightFrameLeft;
    double gridAHeight, headingTop, gridBTop, gridBHeight;
    double framesTop, labelsATop, labelsBTop;
};
TwoGridLayout twoGridLayout(double w, double h, double c);

struct GridColumns {
    const ColumnDef *cols;
    int count;
};

class TwoGridOverview : public platform::forms::Form,
                        public platform::forms::OverviewWindow,
                        public platform::forms::LoadedWindow {
public:
    // keyColumnA: grid A's cell by which a refill finds the current row again.
    TwoGridOverview(const QString &name, GridColumns a, GridColumns b, int keyColumnA, const Search &search);
    ~TwoGridOverview() override;

    bool IsLoaded() const override { return bIsLoaded; }

    // The grid and label that the column menu works on.
    platform::forms::FlexGrid *menuGrid() override { return flg; }
    platform::forms::Label *menuLabel() override { return lblVyber; }
    QString SrcPol(int column) override;
    void Vyfiltruj() override;
    void ObnovSirkySloupcu() override;
    void MinulyVyber() override;
    void ZrusVyber() override;
    void Suma() override;
    void cmdRef_Click() override;
    void cmdTiskP_Click() override;
    void cmdHledat_Click() override;
    void cmdEnd_Click();

    virtual QString BuildSelectA() = 0;
    // A cheaper statement giving grid A's first page in the order of BuildSelectA; empty
    // where the window has none for that order.
    virtual QString pageSelectA() { return {}; }
    virtual QString BuildSelectB() = 0;
    // Grid A from its statement: the first page at once, the rest once it is painted;
    // then the current row found again, grid B and the count.
    void ReadFlgA();
    // The rows still waiting are written now.
    void completeFill();
    // Grid A complete; false, with "Žádný záznam" told, while it has no data row.
    bool gridAHasRow();
    virtual void ReadFlgB() = 0;
    virtual void SetupColumnsA(bool bRestoreWidths) = 0;
    virtual void SetupColumnsB(bool bRestoreWidths) = 0;

    // A left click on a header: the column last clicked turns the direction round.
    void headerClick(bool gridA, int col);
    // Grid A's current row moves to the first row beginning with the typed text.
    void FindTypedRow();

    void flgA_MouseDown(int Button, int Shift, double X, double Y);
    void flgB_MouseDown(int Button, int Shift, double X, double Y);

    platform::forms::FlexGrid flgA;
    platform::forms::Label lblPZ;
    platform::forms::Label lblVyberA;
    platform::forms::PictureBox picNadpis;
    platform::forms::Label lblNadpis;
    platform::forms::FlexGrid flgB;
    platform::forms::Label lblPZB;
    platform::forms::Label lblVyberB;
    platform::forms::Frame fraLBtn;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdHledat;
    platform::forms::CommandButton cmdTiskP;
    platform::forms::CommandButton cmdEnd;
    HeaderTip tip;

    // The grid last focused or pressed, and its selection label.
    platform::forms::FlexGrid *flg = &flgA;
    platform::forms::Label *lblVyber = &lblVyberA;
    int nSloupecVB = 0;
    bool bIsLoaded = false;
    bool bGridAFilled = false;

    // Order of each grid: the column last clicked and its direction.
    QString cOrderA, cOrderB;
    int nSortColA = 0, nSortColB = 0;
    bool bSortAscA = true, bSortAscB = true;
    modFilter::Selection selectionA, selectionB;
    // Grid A's second condition, beside the column filter.
    QString cSearchA, cSearchCaptionA;
    QStringList aToolTipsA, aToolTipsB;

protected:
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

    // The load's part common to both windows: the background, the fill, the columns.
    void loadGrids();
    // "Výběr pro: ..." of grid A: the column filter and the search.
    QString selectionCaptionA() const;
    // The columns' source expressions and kinds.
    QString source(bool gridA, int col) const;
    QString kindOf(bool gridA, int col) const;
    // A right press on a data row of grid A, after the cell became current.
    virtual void gridARowPressed() {}
    // The fields of grid A's cells, column by column, and how each shows.
    virtual std::vector<CellField> gridAFields() const = 0;

private:
    void gridMouseDown(bool gridA, int button);
    void gridMouseUp(bool gridA, int button);
    bool followsGridA() const;

    GridColumns colsA_, colsB_;
    const Search &search_;
    std::unique_ptr<GridTarget> targetA_, targetB_;
    // Grid A's list: read, filled and counted by the list frame.
    ListOverview listA_;
};

} // namespace stockOverview
