// The item grid of the order and job editor: the columns by type and VAT mode, the
// fill from stored lines, the switches around the grid, the line operations and the
// in-cell editor, on the item-grid core the invoice editor shares.

#include "frmObjednavkyAkt.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/invoiceCalc.h"
#include "lookup/PickerKind.h"

#include "platform/core/services.h"

#include <QGuiApplication>
#include <algorithm>

using namespace platform::forms;
using platform::Variant;
using namespace orderRecord;
using namespace invoiceCalc;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

const QString k2 = QStringLiteral("#0.00");
const QColor kComputed = RGB(240, 240, 240);

void beep()
{
    if (frmObjednavkyAkt::beepHook())
        frmObjednavkyAkt::beepHook()();
    else
        modMain::SoundBeep(400, 150);
}

// Restores the normal pointer on every way out.
struct WaitPointer {
    WaitPointer() { setMousePointer(vbHourglass); }
    ~WaitPointer() { setMousePointer(vbDefault); }
};

// Turns the grid's redraw back on on every way out.
struct RedrawOff {
    explicit RedrawOff(FlexGrid &g) : grid(g) { grid.setRedraw(false); }
    ~RedrawOff() { grid.setRedraw(true); }
    FlexGrid &grid;
};


} // namespace

void frmObjednavkyAkt::ShowVatModeControls()
{
    bIgnoreClicks = true;
    lblDPH.setVisible(true);
    cmbDPH.setVisible(true);
    const int mode = cmbDPH.Tag().isEmpty() ? 0 : cmbDPH.Tag().toInt();
    cmbDPH.setListIndex(mode < cmbDPH.ListCount() ? mode : -1);
    for (Control *c : {static_cast<Control *>(&lblCeny), static_cast<Control *>(&optBD), static_cast<Control *>(&optVD)})
        c->setVisible(true);
    placeNote();
    bIgnoreClicks = false;
}

void frmObjednavkyAkt::SetupGridColumns()
{
    if (bIgnoreClicks)
        return;
    const int vatMode = cmbDPH.ListIndex();
    const bool net = optBD.Value();
    const bool discounts = chkSleva.Value() == vbChecked;
    const QString type = txtTypObj.Text();
    const bool priceList = type == tx(kTypeFromPriceList);
    const bool goods = type == tx(kTypeGoods);
    const bool services = type == tx(kTypeServices);

    flg.setRedraw(false);
    flg.setRowHeight(0, 500);
    flg.setWordWrap(true);
    const bool withVat = vatMode == WithVat;
    for (Control *c : {static_cast<Control *>(&lblCelkemDanPopis), static_cast<Control *>(&lblCelkemZDPopis),
                       static_cast<Control *>(&txtCelkemDan), static_cast<Control *>(&txtCelkemZD),
                       static_cast<Control *>(&lblMena(1)), static_cast<Control *>(&lblMena(2))})
        c->setVisible(withVat);
    const bool domesticParts = withVat && foreignCurrency();
    for (Control *c : {static_cast<Control *>(&lblKcDanPopis), static_cast<Control *>(&txtKcDan),
                       static_cast<Control *>(&lblKcZDPopis), static_cast<Control *>(&txtKcZD),
                       static_cast<Control *>(&lblKcMena(1)), static_cast<Control *>(&lblKcMena(2))})
        c->setVisible(domesticParts);
    flg.setRowHeightMin(260);

    const QString x = vatMode == WithoutVat ? QString() : QStringLiteral(" bez DPH");
    const QString y = vatMode == WithoutVat ? QString() : QStringLiteral(" vč.DPH");
    const QString unit = services ? QStringLiteral("Cena") : QStringLiteral("Cena/MJ");
    const char *const fixed[] = {"Kód", "Popis", "Množství", "MJ", nullptr, nullptr, "%Sleva", nullptr,
                                 "%Dph", "Částka Dph", "Základ Dph", "Inter", "Radek", "Typ"};
    for (int c = 0; c < kCols; ++c)
        if (fixed[c])
            flg.setTextMatrix(0, c, QString::fromUtf8(fixed[c]));
    if (priceList || goods || services) {
        flg.setTextMatrix(0, ColCena, unit + x);
        flg.setTextMatrix(0, ColCenaDan, unit + y);
    }
    flg.setTextMatrix(0, ColCenaSleva, (services ? QStringLiteral("Cena po slevě") : QStringLiteral("Cena/MJ po slevě")) + x);
    for (int c : {ColKod, ColPopis, ColMJ})
        flg.setColAlignment(c, flexAlignLeftCenter);
    for (int c : {ColMnozstvi, ColCena, ColCenaDan, ColSleva, ColCenaSleva, ColDph, ColKcDan, ColKc})
        flg.setColAlignment(c, flexAlignRightCenter);

    flg.setColWidth(ColKod, 1500);
    flg.setColWidth(ColMnozstvi, 900);
    flg.setColWidth(ColMJ, 700);
    flg.setColWidth(ColCena, net ? 1200 : 0);
    flg.setColWidth(ColCenaDan, net ? 0 : 1200);
    flg.setColWidth(ColSleva, discounts ? 700 : 0);
    flg.setColWidth(ColCenaSleva, discounts ? 1400 : 0);
    const bool known = priceList || goods || services;
    if (priceList) {
        flg.setFixedCols(0);
    } else if (goods) {
        flg.setFixedCols(1);
        flg.setColWidth(ColKod, 0);
    } else if (services) {
        flg.setFixedCols(1);
        flg.setColWidth(ColKod, 0);
        flg.setColWidth(ColMnozstvi, 0);
        flg.setColWidth(ColMJ, 0);
    }
    if (known) {
        if (vatMode != WithoutVat && modMain::gVatPayer) {
            flg.setColWidth(ColDph, 600);
            for (Control *c : {static_cast<Control *>(&lblCeny), static_cast<Control *>(&optBD), static_cast<Control *>(&optVD)})
                c->setVisible(true);
        } else {
            flg.setColWidth(ColDph, 0);
            lblCeny.setVisible(false);
            optBD.setValue(true);
            optBD.setVisible(false);
            optVD.setVisible(false);
            if (flg.Rows() > 1) {
                // Each line alone; the totals once below, as the last line's totals would be.
                for (int r = 1; r < flg.Rows(); ++r) {
                    flg.setTextMatrix(r, ColDph, QStringLiteral("0"));
                    grid_.RecalcLine(r);
                }
                flg.setRow(1);
                flg_RowColChange();
            }
        }
        if (services && flg.Rows() > 1) {
            const QString one = modMain::FormatNumber(1, modMain::gQuantityFormat);
            int first = 0;
            for (int r = 1; r < flg.Rows(); ++r) {
                if (!flg.TextMatrix(r, ColTyp).trimmed().isEmpty() || flg.RowHeight(r) <= 0)
                    continue;
                flg.setTextMatrix(r, ColMnozstvi, one);
                grid_.RecalcLine(r);
                if (first == 0)
                    first = r;
            }
            flg.setRow(first);
            flg_RowColChange();
        }
        RecalcTotals();
    }
    for (int c : {ColKcDan, ColKc, ColInter, ColRadek, ColTyp})
        flg.setColWidth(c, 0);
    if (discounts) {
        const int keepRow = flg.Row(), keepCol = flg.Col();
        for (int r = 1; r < flg.Rows(); ++r) {
            flg.setRow(r);
            flg.setCol(ColCenaSleva);
            flg.setCellBackColor(kComputed);
        }
        flg.setRow(keepRow);
        flg.setCol(keepCol);
    }
    flg.setColWidth(ColPopis, 0);
    qint16 sum = 0;
    for (int c = 0; c < kCols; ++c)
        sum = qint16(sum + flg.ColWidth(c));
    flg.setColWidth(ColPopis, 10900 - sum);
    flg.setRedraw(true);
    if (bIsLoaded)
        for (int c = 0; c < kCols; ++c)
            flg.setTextMatrix(0, c, modMain::TranslateText(flg.TextMatrix(0, c)));
}


void frmObjednavkyAkt::FillLines(platform::db::Recordset &rs)
{
    {
        // A failed read reaches the load with the pointer and the redraw back.
        WaitPointer wait;
        RedrawOff redraw(flg);
        grid_.FillRows(rs, {modMain::gPriceFormat, modMain::gPriceFormat, cmbDPH.ListIndex() == ReverseCharge});
    }
    if (flg.Rows() > 1) {
        flg.setRow(1);
        flg_RowColChange();
        if (nFunkce_ == Mode::View) {
            flg.setCol(0);
            flg.setColSel(kCols - 1);
        }
    }
}

// ---- arithmetic ------------------------------------------------------------------------------

bool frmObjednavkyAkt::servicesDocument() const { return txtTypObj.Text() == tx(kTypeServices); }
bool frmObjednavkyAkt::priceListDocument() const { return txtTypObj.Text() == tx(kTypeFromPriceList); }

LineSettings frmObjednavkyAkt::lineSettings() const
{
    LineSettings s;
    s.discounts = chkSleva.Value() == vbChecked;
    s.pricesWithoutVat = optBD.Value();
    s.vatMode = cmbDPH.ListIndex();
    s.services = servicesDocument();
    s.priceFormat = modMain::gPriceFormat;
    return s;
}

QString frmObjednavkyAkt::summaryCaption() const
{
    return nStrana_ == Job ? tx("Celkem za zakázku:") : tx("Celkem za objednávku:");
}

void frmObjednavkyAkt::RecalcDomesticTotals()
{
    if (!bIsLoaded)
        return;
    LoadExchangeRate();
    domesticTotalsAtRate();
}

// ---- the switches around the grid --------------------------------------------------------------

void frmObjednavkyAkt::cmbDPH_Click()
{
    if (bIgnoreClicks)
        return;
    if (cmbDPH.ListIndex() == WithVat && !modMain::gVatPayer) {
        beep();
        platform::messages().msgBox(tx("Majitel není plátce DPH. Nelze nastavit doklad s daní."),
                                    platform::vbInformation | platform::vbOKOnly, Caption());
        // Choosing mode 1 runs this handler for it; this run then goes on with mode 1 too.
        cmbDPH.setListIndex(WithoutVat);
    }
    const int mode = cmbDPH.ListIndex();
    cmbDPH.setTag(QString::number(mode));
    for (Label *l : {&lblZDp, &lblZD, &lblDp, &lblD})
        l->setVisible(mode == WithVat);
    SetupGridColumns();
    flg_RowColChange();
    RecalcTotals();
    bChanged = true;
}

// ---- line operations -------------------------------------------------------------------------

std::function<bool()> &frmObjednavkyAkt::shiftHook()
{
    static std::function<bool()> hook;
    return hook;
}

// The cursor into a new row: the grid's focus and its first selectable column.
void frmObjednavkyAkt::moveIntoNewRow()
{
    if (flg.Visible() && flg.Enabled())
        flg.SetFocus();
    flg.setCol(flg.FixedCols() > 0 ? ColPopis : ColKod);
    flg_RowColChange();
}

static QStringList newOrderLine(const frmObjednavkyAkt &f, int kind, bool services)
{
    itemGrid::NewLine n;
    n.kind = kind;
    if (kind == 0) {
        n.quantity = modMain::FormatNumber(services ? 1 : 0, modMain::gQuantityFormat);
        n.price = modMain::FormatNumber(0, modMain::gPriceFormat);
        n.amount = n.price;
        n.discount = itemGrid::NewLineDiscount(f.chkSleva.Value() == vbChecked, f.txtSleva.Text());
        n.rate = itemGrid::NewLineRate(f.cmbDPH.ListIndex() == WithoutVat, services, f.nVatRateDefault, f.nVatRateBasic,
                                       f.nVatRateReduced);
    }
    return itemGrid::NewLineCells(n);
}

void frmObjednavkyAkt::cmdAdd_Click(int Index)
{
    flg.setRedraw(false);
    const int row = grid_.AddRow(newOrderLine(*this, Index, servicesDocument()));
    flg.setRow(row);
    flg.setRowHeight(row, chkRozbalTexty.Value() == vbChecked ? 300 : 260);
    if (Index != 0)
        grid_.MarkTextRow(row, itemGrid::KindOf(Index), ColKod);
    flg.setCol(ColKod);
    if (bIsLoaded) {
        moveIntoNewRow();
        bChanged = true;
    }
    flg.setRedraw(true);
}

void frmObjednavkyAkt::cmdIns_Click(int Index)
{
    const int row = flg.Row();
    if (row < 1) {
        beep();
        return;
    }
    flg.setRedraw(false);
    grid_.AddRow(newOrderLine(*this, Index, servicesDocument()), row);
    flg.setRow(row);
    if (Index != 0)
        grid_.MarkTextRow(row, itemGrid::KindOf(Index), ColKod);
    flg.setCol(ColKod);
    moveIntoNewRow();
    flg.setRowHeight(row, chkRozbalTexty.Value() == vbChecked ? 300 : 260);
    bChanged = true;
    flg.setRedraw(true);
}

void frmObjednavkyAkt::cmdDel_Click()
{
    const int row = flg.Row();
    if (row <= 0 || flg.RowHeight(row) <= 0) {
        beep();
        return;
    }
    const bool shift = shiftHook() ? shiftHook()() : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    if (!shift &&
        platform::messages().msgBox(tx("Zrušit řádek") + QStringLiteral(" ") + flg.TextMatrix(row, ColKod) +
                                        QStringLiteral("?"),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    HideCurrentLine();
}

void frmObjednavkyAkt::HideCurrentLine()
{
    const int r = flg.Row();
    flg.setRowHeight(r, 0);
    if (flg.Visible() && flg.Enabled())
        flg.SetFocus();
    txtSleva_LostFocus();
    flg.setRow(grid_.NearestShownRow(r));
    RecalcTotals();
    bChanged = true;
}

// ---- the in-cell editor ------------------------------------------------------------------------

itemGrid::Rules frmObjednavkyAkt::gridRules()
{
    itemGrid::Rules r = frameGridRules();
    r.settings = [this] { return lineSettings(); };
    r.priceListDocument = [this] { return priceListDocument(); };
    r.services = [this] { return servicesDocument(); };
    r.vatRefusal = [this]() -> std::optional<QString> {
        if ((nFunkce_ == Mode::New || nFunkce_ == Mode::Update) && cmbDPH.ListIndex() == WithoutVat)
            return modMain::TranslateText(QStringLiteral("DPH nelze zapsat pokud je nastaveno '") +
                                          (nStrana_ == Job ? QStringLiteral("Zakázka") : QStringLiteral("Objednávka")) +
                                          QStringLiteral(" bez DPH'"));
        return std::nullopt;
    };
    r.vatDate = [this] { return txtPrijeti.Text(); };
    r.typedPriceFormat = [] { return modMain::gPriceFormat; };
    r.pickedPriceFormat = [] { return modMain::gPriceFormat; };
    r.buttonPicker = [this] {
        return int(nStrana_ == Job ? PickerKind::InvoiceItemSalePrices : PickerKind::InvoiceItemPurchasePrice);
    };
    r.pickTakesSalePrice = [this] { return nStrana_ == Job; };
    // An order is bought: its typed codes take the purchase price, as its picker does.
    r.typedCodeTakesPurchasePrice = [this] { return nStrana_ != Job; };
    r.beep = [] { beep(); };
    return r;
}

void frmObjednavkyAkt::bindItemEvents()
{
    flg.setCols(kCols);
    flg.setFixedRows(1);
    FORMS_ON_ARRAY(cmdAdd, CommandButton, Click);
    FORMS_ON_ARRAY(cmdIns, CommandButton, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmbDPH, Click);
    bindItemGridEvents();
    bindLineMenu();
}

