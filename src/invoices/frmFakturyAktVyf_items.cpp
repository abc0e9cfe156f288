// The item grid of the invoice editor: its layout for the document's settings, the
// lines' arithmetic through invoiceCalc, the totals, the fill, new and removed lines,
// and the options around the grid.

#include "frmFakturyAktVyf.h"

#include "frmVypocetDph.h"

#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/core/services.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPointer>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

using namespace platform::forms;
using platform::Variant;
using namespace invoiceRecord;
using namespace invoiceCalc;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
const QColor kGrey = RGB(240, 240, 240);
const QString k2 = QStringLiteral("#0.00");

void beep(const std::function<void()> &hook)
{
    if (hook)
        hook();
    else
        modMain::SoundBeep(400, 150);
}

} // namespace

std::function<bool()> &frmFakturyAktVyf::shiftHook()
{
    static std::function<bool()> hook;
    return hook;
}

void frmFakturyAktVyf::bindItemEvents()
{
    flg.setCols(kCols);
    flg.setFixedRows(1);
    FORMS_ON_ARRAY(cmdIns, CommandButton, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(chkPrepocet, Click);
    FORMS_ON(chkRozpisDPH, Click);
    FORMS_ON(txtTypFa, Click);
    bindItemGridEvents();
    bindAdvanceEvents();
    bindLineMenu();
    chkRozbalTexty.setValue(vbChecked);
    chkPrepocet.setValue(vbChecked);
}

// ---- settings of the lines -------------------------------------------------------------------

frmFakturyAktVyf::TypeKind frmFakturyAktVyf::typeKind(const QString &text) const
{
    if (text == tx(kTypeFromPriceList))
        return TypeKind::PriceList;
    if (text == tx(kTypeGoods))
        return TypeKind::Goods;
    if (text == tx(kTypeServices))
        return TypeKind::Services;
    return TypeKind::Other;
}

bool frmFakturyAktVyf::manualVat() const
{
    return chkPrepocet.Value() != vbChecked &&
           (receivedInvoice() || (Smer() == QLatin1String("V") && txtDruhFa.Text() == tx("Opravný daň.doklad")));
}

LineSettings frmFakturyAktVyf::lineSettings() const
{
    LineSettings s;
    s.recalc = chkPrepocet.Value() == vbChecked;
    s.discounts = chkSleva.Value() == vbChecked;
    s.pricesWithoutVat = optBD.Value();
    s.vatMode = cmbDPH.ListIndex();
    s.services = txtTypFa.Text() == tx(kTypeServices);
    s.corrective = txtDruhFa.Text() == tx("Opravný daň.doklad");
    s.received = receivedInvoice();
    s.priceFormat = cPriceFormat;
    return s;
}

// ---- arithmetic ------------------------------------------------------------------------------

QString frmFakturyAktVyf::summaryCaption() const { return tx("Celkem za fakturu:"); }

// The summary line stays as it was while only removed lines are left with totals of 0.
bool frmFakturyAktVyf::totalsRewriteSummary(const Totals &t) const
{
    bool shown = false;
    for (int i = 1; i < flg.Rows() && !shown; ++i)
        shown = flg.RowHeight(i) > 0;
    return t.total != QLatin1String("0") || t.domestic != QLatin1String("0") || shown || flg.Rows() <= 1;
}

// ---- layout -----------------------------------------------------------------------------------

void frmFakturyAktVyf::SetupGridColumns()
{
    if (bIgnoreClicks)
        return;
    flg.setRedraw(false);
    flg.setRowHeight(0, 500);
    flg.setWordWrap(true);
    if (flg.Cols() != kCols)
        flg.setCols(kCols);

    const int mode = cmbDPH.ListIndex();
    const bool foreign = foreignCurrency();
    for (Control *c : {static_cast<Control *>(&lblCelkemDanPopis), static_cast<Control *>(&txtCelkemDan),
                       static_cast<Control *>(&lblCelkemZDPopis), static_cast<Control *>(&txtCelkemZD),
                       static_cast<Control *>(&lblMena(1)), static_cast<Control *>(&lblMena(2)),
                       static_cast<Control *>(&lblZDp), static_cast<Control *>(&lblZD), static_cast<Control *>(&lblDp),
                       static_cast<Control *>(&lblD)})
        c->setVisible(mode == WithVat);
    for (Control *c : {static_cast<Control *>(&lblKcDanPopis), static_cast<Control *>(&txtKcDan),
                       static_cast<Control *>(&lblKcZDPopis), static_cast<Control *>(&txtKcZD),
                       static_cast<Control *>(&lblKcMena(1)), static_cast<Control *>(&lblKcMena(2))})
        c->setVisible(mode == WithVat && foreign);

    const bool corrective = txtDruhFa.Text() == tx("Opravný daň.doklad");
    if (mode != WithVat) {
        lblZalZD.setCaption(tx("Částka"));
        txtZalKc.Move(txtZalD.Left(), txtZalZD.Top());
        // Beside its amount: at the left of "Záloha" it would stand over that caption,
        // which shares the row here.
        lblZalZD.setLeft(txtZalKc.Left() - lblZalZD.Width() - 60);
        txtZalZD.setText(QStringLiteral("0,00"));
        txtZalD.setText(QStringLiteral("0,00"));
        for (Control *c : {static_cast<Control *>(&lblCeny), static_cast<Control *>(&optBD), static_cast<Control *>(&optVD)})
            c->setVisible(false);
        bIgnoreClicks = true;
        optBD.setValue(true);
        chkRozpisDPH.setValue(vbUnchecked);
        bIgnoreClicks = false;
        chkRozpisDPH.setVisible(false);
        picCalc.setVisible(false);
    } else {
        if (chkRozpisDPH.Value() == vbChecked) {
            lblZalZD.setCaption(tx("Základ DPH"));
            lblZalZD.setLeft(lblZalKc.Left());
            txtZalKc.Move(9990, 780);
            picCalc.setVisible(true);
        } else {
            lblZalZD.setCaption(tx("Částka"));
            lblZalZD.setLeft(lblZalKc.Left());
            txtZalKc.Move(9990, txtZalZD.Top());
            txtZalZD.setText(QStringLiteral("0,00"));
            txtZalD.setText(QStringLiteral("0,00"));
            picCalc.setVisible(false);
        }
        const bool entry = Smer() == QLatin1String("V") && !corrective;
        for (Control *c : {static_cast<Control *>(&lblCeny), static_cast<Control *>(&optBD), static_cast<Control *>(&optVD)})
            c->setVisible(entry);
        chkRozpisDPH.setVisible(true);
    }
    const bool split = mode == WithVat && chkRozpisDPH.Value() == vbChecked;
    for (Control *c : {static_cast<Control *>(&txtZalZD), static_cast<Control *>(&txtZalD), static_cast<Control *>(&lblZalD),
                       static_cast<Control *>(&lblZalKc)})
        c->setVisible(split);

    for (TextBox *t : {&txtKSmlouva, &txtKSymbol, &txtZpDopr, &txtBaleni, &txtHmotnost, &txtZaloha, &txtZalZD, &txtZalD,
                       &txtZalKc}) {
        if (!viewMode()) {
            t->setLocked(false);
            keyLocked_.erase(t);
        }
        t->setBackColor(systemColor(vbWindowBackground));
    }
    chkSleva.setEnabled(!viewMode());
    lblDUZP.setCaption(tx("Datum plnění"));
    lblDSplatnosti.setVisible(true);
    txtDSplatnosti.setVisible(true);

    flg.setRowHeightMin(260);
    const TypeKind type = typeKind(txtTypFa.Text());
    const bool noSplit = txtDruhFa.Text() == tx("Zálohová") || mode == WithoutVat;
    const char *const captions[kCols] = {"Kód", "Popis", "Množství", "MJ", nullptr, nullptr, "%Sleva",
                                         nullptr, "%Dph", "DPH", "Základ", "Inter", "Řádek", "Typ"};
    for (int c = 0; c < kCols; ++c)
        if (captions[c])
            flg.setTextMatrix(0, c, QString::fromUtf8(captions[c]));
    if (type == TypeKind::Services) {
        flg.setTextMatrix(0, 4, QString::fromUtf8(noSplit ? "Cena" : "Cena bez DPH"));
        flg.setTextMatrix(0, 5, QString::fromUtf8(noSplit ? "Cena" : "Cena vč.DPH"));
        flg.setTextMatrix(0, 7, QString::fromUtf8(noSplit ? "Cena po slevě" : "Cena po slevě bez DPH"));
    } else {
        if (type != TypeKind::Other) {
            flg.setTextMatrix(0, 4, QString::fromUtf8(noSplit ? "Cena/MJ" : "Cena/MJ bez DPH"));
            flg.setTextMatrix(0, 5, QString::fromUtf8(noSplit ? "Cena/MJ" : "Cena/MJ vč.DPH"));
        }
        flg.setTextMatrix(0, 7, QString::fromUtf8(noSplit ? "Cena/MJ po slevě" : "Cena/MJ po slevě bez DPH"));
    }
    for (int c : {0, 1, 3})
        flg.setColAlignment(c, flexAlignLeftCenter);
    for (int c : {2, 4, 5, 6, 7, 8, 9, 10})
        flg.setColAlignment(c, flexAlignRightCenter);

    if (type != TypeKind::Other) {
        const bool k = type == TypeKind::PriceList;
        const bool sv = type == TypeKind::Services;
        flg.setFixedCols(k ? 0 : 1);
        flg.setColWidth(0, k ? 1500 : 0);
        flg.setColWidth(2, sv ? 0 : 900);
        flg.setColWidth(3, sv ? 0 : 700);
        flg.setColWidth(4, optBD.Value() ? 1200 : 0);
        flg.setColWidth(5, optBD.Value() ? 0 : 1200);
        flg.setColWidth(6, chkSleva.Value() == vbChecked ? 700 : 0);
        flg.setColWidth(7, chkSleva.Value() == vbChecked ? 1500 : 0);
        const bool vatShown = txtDruhFa.Text() != tx("Zálohová") && mode != WithoutVat && modMain::gVatPayer;
        flg.setColWidth(8, vatShown ? 600 : 0);
        if (!vatShown)
            for (int r = 1; r < flg.Rows(); ++r) {
                flg.setTextMatrix(r, ColCenaDan, flg.TextMatrix(r, ColCena));
                flg.setTextMatrix(r, ColDph, QStringLiteral("0"));
                flg.setTextMatrix(r, ColKcDan, QStringLiteral("0"));
            }
        if (!sv) {
            RecalcTotals();
        } else if (flg.Rows() > 1) {
            int first = 0;
            for (int r = 1; r < flg.Rows(); ++r) {
                if (flg.RowHeight(r) <= 0 || !flg.TextMatrix(r, ColTyp).trimmed().isEmpty())
                    continue;
                flg.setTextMatrix(r, ColMnozstvi, modMain::FormatNumber(1, modMain::gQuantityFormat));
                RecalcLine(r);
                if (first == 0)
                    first = r;
            }
            RecalcTotals();
            flg.setRow(first);
            flg_RowColChange();
        }
    }
    for (int c = 9; c <= 13; ++c)
        flg.setColWidth(c, 0);
    if (manualVat()) {
        flg.setColWidth(6, chkSleva.Value() == vbChecked ? 700 : 0);
        flg.setColWidth(7, chkSleva.Value() == vbChecked ? 1500 : 0);
        flg.setColWidth(9, mode == WithVat ? 1600 : 0);
        flg.setColWidth(10, type == TypeKind::Services || mode > WithVat ? 0 : 1600);
    }
    if (chkSleva.Value() == vbChecked)
        for (int r = 1; r < flg.Rows(); ++r) {
            flg.setRow(r);
            flg.setCol(ColCenaSleva);
            flg.setCellBackColor(kGrey);
        }
    flg.setColWidth(1, 0);
    int sum = 0;
    for (int c = 0; c < kCols; ++c)
        sum += flg.ColWidth(c);
    flg.setColWidth(1, 10900 - sum);
    flg.setRedraw(true);
    if (bIsLoaded)
        for (int c = 0; c < kCols; ++c)
            flg.setTextMatrix(0, c, modMain::TranslateText(flg.TextMatrix(0, c)));
}

// ---- the fill and the line rows ------------------------------------------------------------------

void frmFakturyAktVyf::FillLines()
{
    flg.setRedraw(false);
    grid_.FillRows(*oLines, {cPriceFormat, k2, cmbDPH.ListIndex() == ReverseCharge});
    flg.setRedraw(true);
    if (flg.Rows() > 1) {
        flg.setRow(1);
        flg_RowColChange();
        if (viewMode()) {
            flg.setCol(0);
            flg.setColSel(kCols - 1);
        }
    }
}

QStringList frmFakturyAktVyf::newLineCells(int kind, int lineNumber) const
{
    const bool services = txtTypFa.Text() == tx(kTypeServices);
    itemGrid::NewLine n;
    n.kind = kind;
    n.quantity = modMain::FormatNumber(services ? 1 : 0, modMain::gQuantityFormat);
    n.unit = services ? QString() : cDefaultUnit;
    n.price = services ? QStringLiteral("0,00") : modMain::FormatNumber(0, cPriceFormat);
    n.discount = itemGrid::NewLineDiscount(chkSleva.Value() == vbChecked, txtSleva.Text());
    n.rate = itemGrid::NewLineRate(cmbDPH.ListIndex() != WithVat, services, nVatRateDefault, nVatRateBasic,
                                   nVatRateReduced);
    n.amount = QStringLiteral("0,00");
    n.inter = QString::number(nInter);
    n.line = QString::number(lineNumber);
    return itemGrid::NewLineCells(n);
}

void frmFakturyAktVyf::cmdAdd_Click(int Index)
{
    flg.setRedraw(false);
    const int row = grid_.AddRow(newLineCells(Index, 0));
    flg.setRow(row);
    flg.setRowHeight(row, chkRozbalTexty.Value() == vbChecked ? 300 : 260);
    if (Index == 1 || Index == 2)
        grid_.MarkTextRow(row, itemGrid::KindOf(Index));
    flg.setCol(0);
    if (bIsLoaded) {
        // The first cell a person types in: the code, or the text where the code is fixed.
        flg.SetFocus();
        flg.setCol(flg.FixedCols() > 0 ? 1 : 0);
        flg_RowColChange();
        bChanged = true;
    }
    flg.setRedraw(true);
}

void frmFakturyAktVyf::cmdIns_Click(int Index)
{
    const int row = flg.Row();
    if (row < 1) {
        beep(beepHook());
        return;
    }
    flg.setRedraw(false);
    grid_.AddRow(newLineCells(Index, row), row);
    flg.setRow(row);
    if (Index == 1 || Index == 2)
        grid_.MarkTextRow(row, itemGrid::KindOf(Index));
    flg.setCol(0);
    flg.SetFocus();
    flg.setCol(flg.FixedCols() > 0 ? 1 : 0);
    flg_RowColChange();
    flg.setRowHeight(row, chkRozbalTexty.Value() == vbChecked ? 300 : 260);
    bChanged = true;
    flg.setRedraw(true);
}

void frmFakturyAktVyf::cmdDel_Click()
{
    const int row = flg.Row();
    if (row <= 0 || flg.RowHeight(row) <= 0) {
        beep(beepHook());
        return;
    }
    // Shift held removes without the question.
    const bool shift = shiftHook() ? shiftHook()() : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    if (!shift) {
        if (platform::messages().msgBox(tx("Zrušit řádek") + QStringLiteral(" ") + flg.TextMatrix(row, ColKod) +
                                            QStringLiteral("?"),
                                        platform::vbYesNo, Caption()) != platform::vbYes)
            return;
    }
    RemoveCurrentLine();
}

void frmFakturyAktVyf::RemoveCurrentLine()
{
    const int r = flg.Row();
    flg.setRowHeight(r, 0);
    flg.SetFocus();
    txtSleva_LostFocus();
    flg.setRow(grid_.NearestShownRow(r));
    RecalcTotals();
    bChanged = true;
}

// ---- options around the grid ---------------------------------------------------------------------

void frmFakturyAktVyf::chkPrepocet_Click()
{
    if (manualVat()) {
        const bool discounts = chkSleva.Value() == vbChecked;
        flg.setColWidth(6, discounts ? 700 : 0);
        flg.setColWidth(7, discounts ? 1600 : 0);
        flg.setColWidth(9, cmbDPH.ListIndex() == WithVat ? 1600 : 0);
        flg.setColWidth(10, typeKind(txtTypFa.Text()) == TypeKind::Services || cmbDPH.ListIndex() != WithVat ? 0 : 1600);
        return;
    }
    RecalcLine(flg.Row());
    for (int c : {6, 7, 9, 10})
        flg.setColWidth(c, 0);
}

void frmFakturyAktVyf::chkRozpisDPH_Click()
{
    if (!bIgnoreClicks)
        SetupGridColumns();
}

void frmFakturyAktVyf::txtTypFa_Click()
{
    if (bIgnoreClicks)
        return;
    const QString now = txtTypFa.Text();
    if (bIsLoaded) {
        bool lines = false;
        for (int r = 1; r < flg.Rows() && !lines; ++r)
            lines = flg.RowHeight(r) > 0;
        const TypeKind before = typeKind(cTypeBeforeDrop);
        const TypeKind after = typeKind(now);
        if (lines) {
            const bool loses = (before == TypeKind::PriceList && (after == TypeKind::Services || after == TypeKind::Goods)) ||
                               (before == TypeKind::Goods && after == TypeKind::Services);
            if (loses && platform::messages().msgBox(tx("Některé údaje v řádcích faktury budou smazány. Pokračovat?"),
                                                     platform::vbYesNo, Caption()) != platform::vbYes) {
                // The type shown before comes back, so box and grid stay one type.
                bIgnoreClicks = true;
                selectText(txtTypFa, cTypeBeforeDrop, false);
                bIgnoreClicks = false;
                return;
            }
            if (before == TypeKind::Services && (after == TypeKind::PriceList || after == TypeKind::Goods))
                for (int r = 1; r < flg.Rows(); ++r)
                    if (invoiceCalc::N(flg.TextMatrix(r, ColCena)) == 0)
                        flg.setTextMatrix(r, ColMnozstvi, QStringLiteral("0,00"));
        }
        SetupGridColumns();
        bChanged = true;
    }
    cTypeBeforeDrop = now;
    const QString pattern = typeKind(now) == TypeKind::Services ? QStringLiteral("#0.00") : modMain::gPriceFormat;
    if (pattern == cPriceFormat)
        return;
    cPriceFormat = pattern;
    for (int r = 1; r < flg.Rows(); ++r) {
        for (int c : {ColCena, ColCenaDan, ColCenaSleva}) {
            QString t = flg.TextMatrix(r, c);
            flg.setTextMatrix(r, c, modMain::FormatNumericText(t, pattern));
        }
        RecalcLine(r);
    }
}

// ---- the advance deduction --------------------------------------------------------------------------

void frmFakturyAktVyf::bindAdvanceEvents()
{
    for (TextBox *t : {&txtZalKc, &txtZalZD, &txtZalD})
        t->GotFocus = [this, t] {
            cOldText = t->Text();
            if (t->Enabled()) {
                t->setSelStart(0);
                t->setSelLength(20);
            }
        };
    FORMS_ON(txtZalKc, Change);
    FORMS_ON(txtZalKc, LostFocus);
    FORMS_ON(txtZalZD, LostFocus);
    FORMS_ON(txtZalD, LostFocus);
    txtZalZD.Change = [this] { bChanged = true; };
    txtZalD.Change = [this] { bChanged = true; };
    FORMS_ON(picCalc, Click);
    for (TextBox *t : {&txtZalKc, &txtZalZD, &txtZalD})
        t->setText(QStringLiteral("0.00"));
}

void frmFakturyAktVyf::txtZalKc_Change()
{
    bChanged = true;
    if (invoiceCalc::N(txtZalKc.Text()) > 0 && txtZaloha.Text().isEmpty())
        txtZaloha.setText(tx("Zálohově uhrazeno"));
}

void frmFakturyAktVyf::txtZalKc_LostFocus() { txtZalKc.setText(invoiceCalc::NormalisedAmount(txtZalKc.Text())); }

void frmFakturyAktVyf::leaveAdvancePart(TextBox &box)
{
    box.setText(invoiceCalc::NormalisedAmount(box.Text()));
    if (box.Text() != cOldText)
        txtZalKc.setText(modMain::FormatNumber(invoiceCalc::N(txtZalZD.Text()) + invoiceCalc::N(txtZalD.Text()), k2));
}

void frmFakturyAktVyf::txtZalZD_LostFocus() { leaveAdvancePart(txtZalZD); }
void frmFakturyAktVyf::txtZalD_LostFocus() { leaveAdvancePart(txtZalD); }

void frmFakturyAktVyf::picCalc_Click()
{
    const QPoint p = QCursor::pos();
    modMain::gCursorPos = p;
    double zd = 0, d = 0, sd = 0;
    qint16 year = qint16(modMain::ParseDateDMY(txtDVystaveni.Text()).year());
    qint32 x = p.x() + 80, y = p.y();
    QPointer<frmVypocetDph> f = new frmVypocetDph;
    f->Zobraz(zd, d, sd, year, x, y, true);
    if (f && f->Selected) {
        txtZalZD.setText(f->txtZD.Text());
        txtZalD.setText(f->txtD.Text());
        txtZalKc.setText(f->txtSD.Text());
    }
    if (f && !f->isUnloaded())
        f->Unload();
}
