#include "warehouse/frmSkladStavHistorie.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "common/overviewGrid.h"
#include "warehouse/frmSkladStav.h"
#include "warehouse/stockOverview.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QPointer>

#include <array>
#include <functional>

using namespace platform::forms;
using namespace stockOverview;
using platform::Variant;

namespace {

// Column 9 holds the document's key, never seen; a row's price stands under
// "Cena/MJ" for a receipt and under "Cena výd." otherwise.
const ColumnDef kColumns[] = {
    {"Doklad", "doklad", "", "Doklad", 1200, flexAlignLeftCenter},
    {"Datum", "datum", "D", "Datum", 1200, flexAlignLeftCenter},
    {"P/V", "pv", "", "PV", 600, flexAlignLeftCenter, false, "Příjem/výdej"},
    {"Řádek", "radek", "N", "Radek", 700, flexAlignLeftCenter},
    {"Množství", "mnozstvi", "N", "Mnozstvi", 1200, flexAlignRightCenter},
    {"MJ", "mj", "", "MJ", 800, flexAlignLeftCenter},
    {"Cena/MJ", "m_pohybb.cena", "N", "m_pohybb.cena", 1400, flexAlignRightCenter, true},
    {"Cena výd.", "m_pohybb.cena", "N", "m_pohybb.cena", 1400, flexAlignRightCenter, true},
    {"Poznámka", "pozn", "", "Pozn", 4500, flexAlignLeftCenter},
    {"", "", "", "", 0, -1},
};
constexpr int kCols = 10;

// The cell of the recordset's current row by its column, reading only the fields that
// column shows; the fields looked up once.
std::function<QString(int column)> historyCell(platform::db::Recordset &rs)
{
    std::array<int, kCols - 1> f{};
    const char *const names[kCols - 1] = {"Doklad", "Datum", "PV", "Radek", "Mnozstvi", "MJ", "Cena", "Pozn", "Inter"};
    for (int i = 0; i < kCols - 1; ++i)
        f[size_t(i)] = rs.Fields(QString::fromLatin1(names[i])).ordinal();
    return [&rs, f](int column) {
        switch (column) {
        case 1: return dateText(rs[f[1]]);
        case 4: return quantityText(rs[f[4]]);
        case 6:
        case 7: {
            const bool receipt = textOf(rs[f[2]]) == QLatin1String("P");
            return receipt == (column == 6) ? priceText(rs[f[6]]) : QString();
        }
        case 8:
        case 9: return textOf(rs[f[size_t(column - 1)]]);
        default: return column >= 0 && column < kCols ? textOf(rs[f[size_t(column)]]) : QString();
        }
    };
}

// The cells of the recordset's current row, by the rule of historyCell.
std::function<QStringList()> historyCells(platform::db::Recordset &rs)
{
    return [cell = historyCell(rs)] { return overviewgrid::CellsByColumn(kCols, cell); };
}

} // namespace

frmSkladStavHistorie::frmSkladStavHistorie()
    : Form(QStringLiteral("frmSkladStavHistorie")), flg(*this, QStringLiteral("flg")), lblPZ(*this, QStringLiteral("lblPZ")),
      lblVyber(*this, QStringLiteral("lblVyber")), fraRBtn(*this, QStringLiteral("fraRBtn")), cmdHledat(fraRBtn, QStringLiteral("cmdHledat")),
      cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")), cmdEnd(fraRBtn, QStringLiteral("cmdEnd")), tip(*this),
      target_(std::make_unique<GridTarget>(*this, selection)), list_(*this, *this, *target_, flg, lblPZ, lblVyber, kCols - 1, true)
{
    // The statement writes the selection caption itself; a refill finds the document's
    // last line again.
    list_.statement = [this](QString *caption) {
        const QString sql = BuildSelect();
        *caption = lblVyber.Caption();
        return sql;
    };
    list_.rowCells = historyCells;
    list_.cellOf = historyCell;
    list_.keyOf = [](platform::db::Recordset &rs) {
        const int inter = rs.Fields(QStringLiteral("Inter")).ordinal();
        return std::function<QString()>([&rs, inter] { return textOf(rs[inter]); });
    };
    list_.colourRows = false;
    list_.filled = [this] { colourRows(flg); };
    list_.storesWidths = false;
    bindTarget(
        *target_, [](int c) { return c >= 0 && c < kCols ? QString::fromLatin1(kColumns[c].kind) : QString(); },
        [this] { return BuildSelect(); }, cOrder, bSortAsc, [this] { ReadFlg(); });
    setClientSize(11850, 7935);
    flg.Move(0, 0, 11835, 6855);
    flg.setCols(kCols);
    flg.setRows(1);
    flg.setFixedRows(1);
    flg.setFixedCols(0);
    flg.setCol(0);
    flg.setTag(QStringLiteral("J"));
    lblPZ.setAutoSize(true);
    lblPZ.setCaption(QStringLiteral("Počet záznamů:"));
    lblPZ.setTag(QStringLiteral("J"));
    lblPZ.Move(60, 6900, 1500, 255);
    lblVyber.Move(1620, 6900, 10185, 255);
    lblVyber.setUseMnemonic(false);
    lblVyber.setForeColor(RGB(0, 0, 128));
    fraRBtn.setBorderStyle(0);
    fraRBtn.Move(8220, 7260, 3825, 765);
    cmdHledat.setCaption(QStringLiteral("&Vyhledat"));
    cmdHledat.Move(210, 0, 975, 585);
    cmdTiskP.setCaption(QStringLiteral("&Tisk přehledu"));
    cmdTiskP.Move(1200, 0, 1185, 585);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.Move(2400, 0, 1185, 585);
    cmdHledat.Click = [this] { cmdHledat_Click(); };
    cmdTiskP.Click = [this] { cmdTiskP_Click(); };
    FORMS_ON(cmdEnd, Click);
    FORMS_ON(flg, MouseDown);
    flg.MouseUp = [this](int b, int, double, double) { list_.mouseUp(b); };
    flg.MouseMove = [this](int, int, double x, double y) { tip.mouseMove(flg, aToolTips, x, y); };
    flg.KeyPress = [this](int &k) {
        completeFill();
        gridKeyPress(*this, flg, k, true, [this] { FindTypedRow(); });
    };
}

frmSkladStavHistorie::~frmSkladStavHistorie() = default;

void frmSkladStavHistorie::Zobraz(const QString &code)
{
    QPointer<frmSkladStavHistorie> w = new frmSkladStavHistorie;
    w->cIdent = code;
    w->Show(vbModal);
    if (w && !w->isUnloaded())
        w->Unload();
}

QString frmSkladStavHistorie::SrcPol(int column)
{
    return columnField(kColumns, kCols, column, &ColumnDef::sortName);
}

void frmSkladStavHistorie::Form_Load()
{
    bIsLoaded = false;
    setCaption(QStringLiteral("Historie pohybů skladové položky"));
    overviewgrid::UseOverviewBackground(flg);
    ReadFlg();
    SetupColumns(true);
    modMain::TranslateForm(*this, 0);
    // The caption names the item, as the stock state shows it.
    QString item = cIdent;
    if (frmSkladStav *s = frmSkladStav::existing(); s && s->flgA.Row() >= 1 && s->flgA.Row() < s->flgA.Rows())
        item = s->flgA.TextMatrix(s->flgA.Row(), 0) + QLatin1Char('-') + s->flgA.TextMatrix(s->flgA.Row(), 1);
    setCaption(Caption() + QLatin1Char(' ') + item);
}

void frmSkladStavHistorie::Form_Activate()
{
    activate(*this, *this, bIsLoaded, flg);
}

void frmSkladStavHistorie::Form_Deactivate() { modMouse::OverviewDeactivated(); }

void frmSkladStavHistorie::Form_Resize() { overviewgrid::LayoutOverview(*this, flg, fraRBtn, lblPZ, lblVyber); }

void frmSkladStavHistorie::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    releaseWheel(*this);
    list_.close();
    modMain::SaveGridColumnWidths(flg, QString());
}

QString frmSkladStavHistorie::BuildSelect()
{
    if (cOrder.isEmpty()) {
        cOrder = QStringLiteral("M_PohybA.Doklad");
        nSortCol = 1;
        bSortAsc = true;
    }
    QString sql = QStringLiteral("Select m_pohyba.inter, doklad, datum, pv, pozn, radek, mnozstvi, mj, m_pohybb.cena  From M_PohybA, M_PohybB "
                                 " Where M_PohybA.inter=M_PohybB.inter and M_PohybB.Ident=") +
                  modMain::ToSqlLiteral(Variant(cIdent));
    if (!selection.condition().isEmpty())
        sql += QStringLiteral(" And (") + selection.condition() + QLatin1Char(')');
    if (!cSearch.isEmpty())
        sql += QStringLiteral(" And (") + cSearch + QLatin1Char(')');
    sql += QStringLiteral(" Order By ") + cOrder + (bSortAsc ? QString() : QStringLiteral(" Desc"));
    QString label = selection.labelCaption();
    if (!cSearchCaption.isEmpty())
        label = label.isEmpty() ? tx("Výběr pro: ") + cSearchCaption : label + tx(" a ") + cSearchCaption;
    lblVyber.setCaption(label);
    return sql;
}

void frmSkladStavHistorie::ReadFlg() { list_.open(); }

void frmSkladStavHistorie::SetupColumns(bool bRestoreWidths)
{
    aToolTips = setupColumns(flg, kColumns, kCols);
    if (bRestoreWidths) {
        modMain::RestoreGridColumnWidths(flg, QString());
        flg.setColWidth(kCols - 1, 0);  // the key stays hidden
    }
    overviewgrid::SkipHiddenColumns(flg);
}

void frmSkladStavHistorie::ObnovSirkySloupcu()
{
    flg.setRedraw(false);
    SetupColumns(false);
    flg.setRedraw(true);
}

void frmSkladStavHistorie::cmdHledat_Click()
{
    static const Search notes{"Zadejte hledanou poznámku", "Select inter from m_pohyba where pozn like ", "pozn like %1",
                              "Poznámka obsahuje '"};
    if (!runSearch(*this, notes, cSearch, cSearchCaption))
        return;
    ReadFlg();
    SetupColumns(true);
}

void frmSkladStavHistorie::cmdTiskP_Click()
{
    completeFill();
    printListing(*this, flg);
}

void frmSkladStavHistorie::cmdRef_Click() { ReadFlg(); }

void frmSkladStavHistorie::cmdEnd_Click() { Unload(); }

void frmSkladStavHistorie::FindTypedRow()
{
    completeFill();
    findTypedRow(flg, nSortCol);
}

void frmSkladStavHistorie::Suma()
{
    completeFill();
    showSum(flg, nSloupecV);
}

void frmSkladStavHistorie::headerClick(int col)
{
    if (col < 0 || col >= kCols - 1)
        return;
    clickOrder(col, QString::fromLatin1(kColumns[col].source), nSortCol, bSortAsc, cOrder);
    ReadFlg();
}

void frmSkladStavHistorie::flg_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    completeFill();  // the menu's sum and exports read every row
    gridMouseDown(*this, flg, Button, selection, *target_, nSloupecV, true, [this](int col) { headerClick(col); });
}

void frmSkladStavHistorie::Vyfiltruj()
{
    completeFill();
    nSloupecV = flg.Col();
    modFilter::CellFilter(*this, flg, selection, *target_);
}

void frmSkladStavHistorie::MinulyVyber() { modFilter::PreviousSelection(selection, &lblVyber, *target_); }

void frmSkladStavHistorie::ZrusVyber() { modFilter::CancelSelection(selection, &lblVyber, *target_); }
