#include "warehouse/twoGridOverview.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "common/overviewGrid.h"
#include "common/overviewInput.h"

#include "platform/db/dao.h"

#include <cmath>

using namespace platform::forms;

namespace stockOverview {

TwoGridLayout twoGridLayout(double w, double h, double c)
{
    TwoGridLayout l{};
    l.gridWidth = w > 11940 ? w - 125 : 11815;
    l.rightFrameLeft = w > 11940 ? w - 3720 : 8220;
    // Taller windows than the old 16-bit sizes reach are laid out at that height.
    const double high = h > 4000 ? std::min(std::floor(h), 32767.0) : 4000;
    // As the old window computed it: the difference in 16 bits, then halved exactly.
    l.gridAHeight = qint16(high - c - 1110) / 2.0;
    l.headingTop = l.gridAHeight + 400;
    l.gridBHeight = l.gridAHeight - 800;
    l.gridBTop = l.gridAHeight + 800;
    l.framesTop = qint16(high - c - 735);
    l.labelsATop = l.gridAHeight + 30;
    l.labelsBTop = l.gridBTop + l.gridBHeight + 30;
    return l;
}

TwoGridOverview::TwoGridOverview(const QString &name, GridColumns a, GridColumns b, int keyColumnA, const Search &search)
    : Form(name), flgA(*this, QStringLiteral("flgA")), lblPZ(*this, QStringLiteral("lblPZ")), lblVyberA(*this, QStringLiteral("lblVyberA")),
      picNadpis(*this, QStringLiteral("picNadpis")), lblNadpis(picNadpis, QStringLiteral("lblNadpis")), flgB(*this, QStringLiteral("flgB")),
      lblPZB(*this, QStringLiteral("lblPZB")), lblVyberB(*this, QStringLiteral("lblVyberB")), fraLBtn(*this, QStringLiteral("fraLBtn")),
      fraRBtn(*this, QStringLiteral("fraRBtn")), cmdHledat(fraRBtn, QStringLiteral("cmdHledat")), cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")),
      cmdEnd(fraRBtn, QStringLiteral("cmdEnd")), tip(*this), colsA_(a), colsB_(b), search_(search),
      targetA_(std::make_unique<GridTarget>(*this, selectionA)), targetB_(std::make_unique<GridTarget>(*this, selectionB)),
      listA_(*this, *this, *targetA_, flgA, lblPZ, lblVyberA, keyColumnA, false)
{
    // The statement writes grid A's selection caption itself.
    listA_.statement = [this](QString *caption) {
        const QString sql = BuildSelectA();
        *caption = lblVyberA.Caption();
        return sql;
    };
    listA_.pageStatement = [this] { return pageSelectA(); };
    listA_.rowCells = [this](platform::db::Recordset &rs) { return rowReader(rs, gridAFields()); };
    listA_.cellOf = [this](platform::db::Recordset &rs) { return columnReader(rs, gridAFields()); };
    listA_.keyOf = [this, keyColumnA](platform::db::Recordset &rs) { return cellReader(rs, gridAFields().at(size_t(keyColumnA))); };
    listA_.colourRows = false;
    listA_.filled = [this] { colourRows(flgA); };
    listA_.placed = [this](int) {
        bGridAFilled = true;
        ReadFlgB();
    };
    bindTarget(*targetA_, [this](int c) { return kindOf(true, c); }, [this] { return BuildSelectA(); }, cOrderA, bSortAscA,
               [this] { ReadFlgA(); });
    bindTarget(*targetB_, [this](int c) { return kindOf(false, c); }, [this] { return BuildSelectB(); }, cOrderB, bSortAscB,
               [this] { ReadFlgB(); });
    setClientSize(11850, 7935);
    for (FlexGrid *g : {&flgA, &flgB}) {
        g->setRows(1);
        g->setFixedRows(1);
        g->setFixedCols(0);
    }
    flgA.setCols(a.count);
    flgB.setCols(b.count);
    for (FlexGrid *g : {&flgA, &flgB})
        g->setCol(0);
    flgA.Move(0, 0, 11835, 3435);
    lblPZ.setAutoSize(true);
    lblPZ.setCaption(QStringLiteral("Počet záznamů:"));
    lblPZ.Move(60, 3480, 1410, 240);
    lblVyberA.Move(1620, 3480, 10185, 285);
    lblVyberA.setForeColor(RGB(0, 0, 128));
    picNadpis.Move(0, 3900, 11835, 375);
    picNadpis.setBackColor(systemColor(vbActiveTitleBar));
    picNadpis.Cls();  // the whole strip in the colour, not only what was added on resizing
    lblNadpis.setCaption(QStringLiteral("Nadpis"));
    lblNadpis.Move(90, 90, 11000, 255);
    lblNadpis.setUseMnemonic(false);
    lblNadpis.setForeColor(systemColor(vbTitleBarText));
    lblNadpis.setFontBold(true);
    lblNadpis.setBackStyle(0);  // the strip's colour behind the text
    flgB.Move(0, 4290, 11835, 2535);
    lblPZB.setAutoSize(true);
    lblPZB.setCaption(QStringLiteral("Počet záznamů:"));
    lblPZB.Move(60, 6870, 1410, 240);
    lblVyberB.Move(1620, 6870, 10185, 285);
    lblVyberB.setUseMnemonic(false);
    lblVyberB.setForeColor(RGB(0, 0, 128));
    fraLBtn.setBorderStyle(0);
    fraLBtn.Move(60, 7260, 8055, 915);
    fraRBtn.setBorderStyle(0);
    fraRBtn.Move(8220, 7260, 3825, 765);
    cmdHledat.setCaption(QStringLiteral("&Vyhledat"));
    cmdHledat.setToolTipText(QStringLiteral("Vyhledat údaje v přehledu"));
    cmdHledat.Move(210, 0, 975, 585);
    cmdTiskP.setCaption(QStringLiteral("&Tisk přehledu"));
    cmdTiskP.setToolTipText(QStringLiteral("Tisk ceníku"));
    cmdTiskP.Move(1200, 0, 1185, 585);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(QStringLiteral("Ukončení práce v ceníku"));
    cmdEnd.Move(2400, 0, 1185, 585);
    cmdHledat.Click = [this] { cmdHledat_Click(); };
    cmdTiskP.Click = [this] { cmdTiskP_Click(); };
    cmdEnd.Click = [this] { cmdEnd_Click(); };
    flgA.KeyPress = [this](int &k) {
        completeFill();
        gridKeyPress(*this, flgA, k, true, [this] { FindTypedRow(); });
    };
    flgB.KeyPress = [this](int &k) { gridKeyPress(*this, flgB, k, false, {}); };
    FORMS_ON(flgA, MouseDown);
    FORMS_ON(flgB, MouseDown);
    flgA.MouseUp = [this](int b, int, double, double) { gridMouseUp(true, b); };
    flgB.MouseUp = [this](int b, int, double, double) { gridMouseUp(false, b); };
    flgA.MouseMove = [this](int, int, double x, double y) { tip.mouseMove(flgA, aToolTipsA, x, y); };
    flgB.MouseMove = [this](int, int, double x, double y) { tip.mouseMove(flgB, aToolTipsB, x, y); };
    flgA.GotFocus = [this] {
        flg = &flgA;
        lblVyber = &lblVyberA;
    };
    flgB.GotFocus = [this] {
        flg = &flgB;
        lblVyber = &lblVyberB;
    };
    flgA.RowColChange = [this] {
        if (followsGridA())
            ReadFlgB();
    };
}

TwoGridOverview::~TwoGridOverview() = default;

bool TwoGridOverview::followsGridA() const { return bGridAFilled && bIsLoaded && flgA.Row() >= 1 && flgA.Rows() > 1; }

QString TwoGridOverview::source(bool gridA, int col) const
{
    const GridColumns &g = gridA ? colsA_ : colsB_;
    return columnField(g.cols, g.count, col, &ColumnDef::source);
}

QString TwoGridOverview::kindOf(bool gridA, int col) const
{
    const GridColumns &g = gridA ? colsA_ : colsB_;
    return columnField(g.cols, g.count, col, &ColumnDef::kind);
}

QString TwoGridOverview::SrcPol(int column)
{
    const GridColumns &g = flg == &flgA ? colsA_ : colsB_;
    return columnField(g.cols, g.count, column, &ColumnDef::sortName);
}

void TwoGridOverview::loadGrids()
{
    overviewgrid::UseOverviewBackground(flgA);
    overviewgrid::UseOverviewBackground(flgB);
    ReadFlgA();
    SetupColumnsA(true);
    SetupColumnsB(true);
    modMain::TranslateForm(*this, 0);
}

QString TwoGridOverview::selectionCaptionA() const
{
    const QString label = selectionA.labelCaption();
    if (cSearchCaptionA.isEmpty())
        return label;
    return label.isEmpty() ? tx("Výběr pro: ") + cSearchCaptionA : label + tx(" a ") + cSearchCaptionA;
}

void TwoGridOverview::Form_Activate()
{
    activate(*this, *this, bIsLoaded, flgA);
    flg = &flgA;
    lblVyber = &lblVyberA;
}

void TwoGridOverview::Form_Deactivate() { modMouse::OverviewDeactivated(); }

void TwoGridOverview::Form_Resize()
{
    const double c = std::max<double>(modMain::gCaptionHeight, Height() - ScaleHeight());
    const TwoGridLayout l = twoGridLayout(Width(), Height(), c);
    const double top = flgA.Top();
    flgA.Move(flgA.Left(), top, l.gridWidth, l.gridAHeight);
    picNadpis.Move(picNadpis.Left(), top + l.headingTop, l.gridWidth, picNadpis.Height());
    flgB.Move(flgB.Left(), top + l.gridBTop, l.gridWidth, std::max(0.0, l.gridBHeight));
    fraLBtn.setTop(l.framesTop);
    fraRBtn.Move(l.rightFrameLeft, l.framesTop, fraRBtn.Width(), fraRBtn.Height());
    lblPZ.setTop(top + l.labelsATop);
    lblVyberA.setTop(top + l.labelsATop);
    lblPZB.setTop(top + l.labelsBTop);
    lblVyberB.setTop(top + l.labelsBTop);
}

void TwoGridOverview::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    releaseWheel(*this);
    listA_.close();
    modMain::SaveGridColumnWidths(flgB, QString());
}

void TwoGridOverview::ReadFlgA()
{
    // Grid B follows grid A's rows only once they are all in; a refused statement
    // leaves grid A as it was.
    const bool filled = bGridAFilled;
    bGridAFilled = false;
    if (!listA_.open())
        bGridAFilled = filled;
}

void TwoGridOverview::completeFill() { listA_.complete(); }

bool TwoGridOverview::gridAHasRow()
{
    completeFill();
    return overviewgrid::HasDataRow(flgA, Caption());
}

void TwoGridOverview::ObnovSirkySloupcu()
{
    flg->setRedraw(false);
    if (flg == &flgA)
        SetupColumnsA(false);
    else
        SetupColumnsB(false);
    modMain::TranslateForm(*flg);
    flg->setRedraw(true);
}

void TwoGridOverview::Suma()
{
    completeFill();
    showSum(*flg, flg == &flgA ? nSloupecV : nSloupecVB);
}

void TwoGridOverview::cmdHledat_Click()
{
    if (!runSearch(*this, search_, cSearchA, cSearchCaptionA))
        return;
    ReadFlgA();
    SetupColumnsA(true);
}

void TwoGridOverview::cmdTiskP_Click()
{
    completeFill();
    printListing(*this, *flg);
}

void TwoGridOverview::cmdRef_Click() { ReadFlgA(); }

void TwoGridOverview::cmdEnd_Click() { Unload(); }

void TwoGridOverview::FindTypedRow()
{
    completeFill();
    findTypedRow(flgA, nSortColA);
}

void TwoGridOverview::headerClick(bool gridA, int col)
{
    if (gridA) {
        clickOrder(col, source(true, col), nSortColA, bSortAscA, cOrderA);
        ReadFlgA();
    } else {
        clickOrder(col, source(false, col), nSortColB, bSortAscB, cOrderB);
        ReadFlgB();
    }
}

void TwoGridOverview::flgA_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    gridMouseDown(true, Button);
}

void TwoGridOverview::flgB_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    gridMouseDown(false, Button);
}

// A left press on a header orders by its column; a right press on a header opens the
// column menu, on a data row it makes the cell current.
void TwoGridOverview::gridMouseDown(bool gridA, int button)
{
    completeFill();  // the menu's sum and exports read every row
    FlexGrid &g = gridA ? flgA : flgB;
    flg = &g;
    lblVyber = gridA ? &lblVyberA : &lblVyberB;
    stockOverview::gridMouseDown(*this, g, button, gridA ? selectionA : selectionB, gridA ? *targetA_ : *targetB_,
                                 gridA ? nSloupecV : nSloupecVB, gridA, [this, gridA](int col) { headerClick(gridA, col); }, [this, gridA] {
                                     if (gridA)
                                         gridARowPressed();
                                 });
}

// After a header press has ordered the grid, the cursor stands on the new first row.
void TwoGridOverview::gridMouseUp(bool gridA, int button)
{
    FlexGrid &g = gridA ? flgA : flgB;
    const bool follows = gridA && g.Row() != g.FixedRows() && followsGridA();
    const bool released = gridA ? listA_.mouseUp(button) : overviewinput::GridMouseUp(g, button);
    if (released && gridA && !follows)
        ReadFlgB();
}

void TwoGridOverview::Vyfiltruj()
{
    completeFill();
    const bool a = flg == &flgA;
    if (a)
        nSloupecV = flgA.Col();
    else
        nSloupecVB = flgB.Col();
    modFilter::CellFilter(*this, *flg, a ? selectionA : selectionB, a ? *targetA_ : *targetB_);
}

void TwoGridOverview::MinulyVyber()
{
    const bool a = flg == &flgA;
    modFilter::PreviousSelection(a ? selectionA : selectionB, lblVyber, a ? *targetA_ : *targetB_);
}

void TwoGridOverview::ZrusVyber()
{
    const bool a = flg == &flgA;
    modFilter::CancelSelection(a ? selectionA : selectionB, lblVyber, a ? *targetA_ : *targetB_);
}

} // namespace stockOverview
