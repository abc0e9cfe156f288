// The item grid of the order and job editor as the load and the head need it: the
// columns by type and VAT mode, the fill from stored lines, a new line, and the totals
// through the invoice's arithmetic.

#include "frmObjednavkyAkt.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "invoices/invoiceCalc.h"

#include <algorithm>

using namespace platform::forms;
using platform::Variant;
using namespace orderRecord;
using namespace invoiceCalc;

namespace {

QString tx(const QString &s) { return modMain::TranslateText(s); }
QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

const QString k2 = QStringLiteral("#0.00");
const QColor kComputed = RGB(240, 240, 240);

QString cellValue(const Variant &v, const QString &pattern)
{
    const double n = v.isNull() || v.isEmpty() ? 0.0 : v.toDouble();
    return modMain::FormatNumber(n, pattern);
}

QString cellText(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }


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
    if (mode == ReverseCharge) {
        lblText.setLeft(lblKcZDPopis.Left());
        txtPozn.Move(txtKcZD.Left(), txtPozn.Top(), 3705, txtPozn.Height());
    } else {
        lblText.setLeft(lblKcPopis.Left());
        txtPozn.Move(txtKc.Left(), txtPozn.Top(), 6525, txtPozn.Height());
    }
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
                for (int r = 1; r < flg.Rows(); ++r) {
                    flg.setTextMatrix(r, ColDph, QStringLiteral("0"));
                    RecalcLine(r);
                }
                flg.setRow(1);
            }
        }
        if (services && flg.Rows() > 1) {
            const QString one = modMain::FormatNumber(1, modMain::gQuantityFormat);
            int first = 0;
            for (int r = 1; r < flg.Rows(); ++r) {
                if (!flg.TextMatrix(r, ColTyp).trimmed().isEmpty() || flg.RowHeight(r) <= 0)
                    continue;
                flg.setTextMatrix(r, ColMnozstvi, one);
                RecalcLine(r);
                if (first == 0)
                    first = r;
            }
            flg.setRow(first);
        }
        RecalcTotals();
    }
    for (int c : {ColKcDan, ColKc, ColInter, ColRadek, ColTyp})
        flg.setColWidth(c, 0);
    if (discounts)
        for (int r = 1; r < flg.Rows(); ++r) {
            flg.setRow(r);
            flg.setCol(ColCenaSleva);
            flg.setCellBackColor(kComputed);
        }
    flg.setColWidth(ColPopis, 0);
    qint16 sum = 0;
    for (int c = 0; c < kCols; ++c)
        sum = qint16(sum + flg.ColWidth(c));
    flg.setColWidth(ColPopis, 10900 - sum);
    flg.setRedraw(true);
    if (bIsLoaded)
        modMain::TranslateForm(*this);
}

void frmObjednavkyAkt::FillLines(platform::db::Recordset &rs)
{
    flg.setRedraw(false);
    const bool reverseCharge = cmbDPH.ListIndex() == ReverseCharge;
    for (; !rs.EOF(); rs.MoveNext()) {
        auto v = [&rs](const char *c) { return rs.Fields(QString::fromLatin1(c)).Value(); };
        // Cell by cell: a tab in a text must not shift the later cells.
        const QStringList cells = {cellText(v("Ident")),
                                   cellText(v("Pozn")),
                                   cellValue(v("Mnozstvi"), modMain::gQuantityFormat),
                                   cellText(v("MJ")),
                                   cellValue(v("KcMJ"), modMain::gPriceFormat),
                                   cellValue(v("KcMJDan"), modMain::gPriceFormat),
                                   cellValue(v("ProcSleva"), k2),
                                   cellValue(v("KcSleva"), modMain::gPriceFormat),
                                   cellText(v(reverseCharge ? "PDP" : "ProcDane")),
                                   cellValue(v("KcDan"), modMain::gPriceFormat),
                                   cellValue(v("Kc"), k2),
                                   cellText(v("Inter")),
                                   cellText(v("Radek")),
                                   cellText(v("Typ"))};
        const int row = flg.Rows();
        flg.setRows(row + 1);
        flg.setRowTexts(row, cells);
        if (!cells[ColTyp].trimmed().isEmpty()) {
            for (int c = ColPopis; c <= ColKc; ++c) {
                flg.setRow(row);
                flg.setCol(c);
                flg.setCellBackColor(kComputed);
                if (c >= ColMnozstvi)
                    flg.setTextMatrix(row, c, QString());
            }
        }
        flg.setRowHeight(row, documentEditor::ContentRowHeight(flg, row));
    }
    flg.setRedraw(true);
    if (flg.Rows() > 1) {
        flg.setRow(1);
        if (nFunkce_ == Mode::View) {
            flg.setCol(0);
            flg.setColSel(kCols - 1);
        }
    }
}

void frmObjednavkyAkt::RecalcLine(int row)
{
    // The header and removed rows carry no line.
    if (row < 1 || row >= flg.Rows() || flg.RowHeight(row) <= 0)
        return;
    Row cells;
    for (int c = 0; c < kCols; ++c)
        cells[size_t(c)] = flg.TextMatrix(row, c);
    LineSettings s;
    s.discounts = chkSleva.Value() == vbChecked;
    s.pricesWithoutVat = optBD.Value();
    s.vatMode = cmbDPH.ListIndex();
    s.services = txtTypObj.Text() == tx(kTypeServices);
    s.priceFormat = modMain::gPriceFormat;
    invoiceCalc::RecalcLine(cells, s);
    for (int c : {ColCena, ColCenaDan, ColCenaSleva, ColKcDan, ColKc})
        flg.setTextMatrix(row, c, cells[size_t(c)]);
}

void frmObjednavkyAkt::RecalcTotals()
{
    std::vector<Row> rows;
    for (int i = 1; i < flg.Rows(); ++i) {
        if (flg.RowHeight(i) <= 0)
            continue;
        Row r;
        for (int c : {ColMnozstvi, ColCenaDan, ColSleva, ColKcDan, ColKc})
            r[size_t(c)] = flg.TextMatrix(i, c);
        rows.push_back(std::move(r));
    }
    std::vector<const Row *> shown;
    for (const Row &r : rows)
        shown.push_back(&r);
    const Totals t = SumTotals(shown, optBD.Value(), txtKurz.Text());
    txtCelkemDan.setText(t.vat);
    txtCelkemZD.setText(t.base);
    txtCelkem.setText(t.total);
    txtKc.setText(t.domestic);
    txtKcZD.setText(t.domesticBase);
    txtKcDan.setText(t.domesticVat);
    writeTotalsLabel();
}

void frmObjednavkyAkt::writeTotalsLabel()
{
    Totals t;
    t.total = txtCelkem.Text();
    t.domestic = txtKc.Text();
    const QString caption = nStrana_ == Job ? tx("Celkem za zakázku:") : tx("Celkem za objednávku:");
    lblCelkemZaDoklad.setCaption(SummaryLine(caption, t, txtKurz.Text(), lblMena(0).Caption(), modMain::gHomeCurrency));
}

void frmObjednavkyAkt::RecalcDomesticTotals()
{
    if (!bIsLoaded)
        return;
    LoadExchangeRate();
    Totals t;
    t.total = txtCelkem.Text();
    t.base = txtCelkemZD.Text();
    t.vat = txtCelkemDan.Text();
    DomesticTotals(t, txtKurz.Text());
    txtKc.setText(t.domestic);
    txtKcZD.setText(t.domesticBase);
    txtKcDan.setText(t.domesticVat);
    writeTotalsLabel();
}

void frmObjednavkyAkt::cmdAdd_Click(int Index)
{
    flg.setRedraw(false);
    const bool services = txtTypObj.Text() == tx(kTypeServices);
    QStringList cells;
    if (Index == 0) {
        const QString zero = modMain::FormatNumber(0, modMain::gPriceFormat);
        QString discount = QStringLiteral("0");
        if (chkSleva.Value() == vbChecked) {
            QString t = txtSleva.Text();
            discount = modMain::FormatNumericText(t, k2);
        }
        QString rate = QStringLiteral("0");
        if (cmbDPH.ListIndex() != WithoutVat) {
            const float r = nVatRateDefault >= 0 ? nVatRateDefault : services ? nVatRateReduced : nVatRateBasic;
            rate = modMain::DisplayNumberText(r, true);
        }
        cells = {QString(), QString(), modMain::FormatNumber(services ? 1 : 0, modMain::gQuantityFormat), QString(),
                 zero, zero, discount, zero, rate, zero, zero, QString(), QString(), QString()};
    } else {
        for (int c = 0; c < kCols; ++c)
            cells << QString();
        cells[ColTyp] = Index == 1 ? QStringLiteral("T") : QStringLiteral("P");
    }
    const int row = flg.Rows();
    flg.setRows(row + 1);
    flg.setRowTexts(row, cells);
    flg.setRow(row);
    flg.setRowHeight(row, chkRozbalTexty.Value() == vbChecked ? 300 : 260);
    if (Index != 0)
        for (int c = 0; c <= ColKc; ++c) {
            flg.setCol(c);
            flg.setCellBackColor(kComputed);
        }
    flg.setCol(0);
    if (bIsLoaded) {
        if (flg.Visible() && flg.Enabled())
            flg.SetFocus();
        bChanged = true;
    }
    flg.setRedraw(true);
}
