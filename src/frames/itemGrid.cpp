#include "itemGrid.h"

#include "rules/modVat.h"
#include "frames/documentEditor.h"
#include "lookup/frmPopis.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "lookup/frmZobrazCis.h"
#include "rules/documentSave.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <algorithm>

using namespace platform::forms;
using platform::Variant;
using namespace invoiceCalc;

namespace itemGrid {

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }
const QColor kGrey = RGB(240, 240, 240);
const QString k2 = QStringLiteral("#0.00");

// The small marks of text and note lines.
QPixmap lineMark(const QString &kind)
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(kind == QLatin1String("T") ? QColor(0, 0, 160) : QColor(160, 96, 0));
    g.drawRect(0, 0, 11, 11);
    g.drawText(QRect(0, 0, 12, 12), Qt::AlignCenter, kind);
    return p;
}

QString cellValue(const Variant &v, const QString &pattern)
{
    const double n = v.isNull() || v.isEmpty() ? 0.0 : v.toDouble();
    return modMain::FormatNumber(n, pattern);
}

QString cellText(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

// The typing limit of the single-line editor by column.
int columnLimit(int col)
{
    switch (col) {
    case ColKod: return 20;
    case ColPopis: return 200;
    case ColMJ: return 3;
    case ColSleva: return 5;
    case ColDph: return 2;
    default: return 12;
    }
}

} // namespace

QString NewLineRate(bool withoutVat, bool services, float defaultRate, float basicRate, float reducedRate)
{
    if (withoutVat)
        return QStringLiteral("0");
    const float r = defaultRate >= 0 ? defaultRate : services ? reducedRate : basicRate;
    return modMain::DisplayNumberText(r, true);
}

QString NewLineDiscount(bool discountsOn, const QString &headerPercent)
{
    if (!discountsOn)
        return QStringLiteral("0");
    QString t = headerPercent;
    return modMain::FormatNumericText(t, k2);
}

QString KindOf(int index) { return index == 1 ? QStringLiteral("T") : index == 2 ? QStringLiteral("P") : QString(); }

QStringList NewLineCells(const NewLine &n)
{
    return {QString(), QString(), n.quantity, n.unit,   n.price,  n.price,  n.discount,
            n.price,   n.rate,    n.amount,   n.amount, n.inter,  n.line,   KindOf(n.kind)};
}

ItemGrid::ItemGrid(const Controls &c, Rules r)
    : c_(c), r_(std::move(r)), editor_(c.flg, c.txtEdit, c.cmbList, editorRules())
{
}

void ItemGrid::beep() const
{
    if (r_.beep)
        r_.beep();
    else
        modMain::SoundBeep(400, 150);
}

void ItemGrid::bind()
{
    c_.cmdCis.setCaption(QStringLiteral("..."));
    editor_.setMultiLine(c_.txtEditMulti);
    editor_.setButton(c_.cmdCis);
    // The window binds the other events; Tab moves cell by cell as in every grid.
    editor_.bindTab();
    for (Control *e : {static_cast<Control *>(&c_.txtEdit), static_cast<Control *>(&c_.txtEditMulti),
                       static_cast<Control *>(&c_.cmbList), static_cast<Control *>(&c_.cmbEdit)})
        e->LostFocus = [this] { EditorLostFocus(); };
}

// ---- arithmetic ------------------------------------------------------------------------------

Row ItemGrid::rowCells(int row) const
{
    Row r;
    for (int c = 0; c < kCols; ++c)
        r[size_t(c)] = c_.flg.TextMatrix(row, c);
    return r;
}

bool ItemGrid::RecalcLine(int row)
{
    // The caption row and removed lines are no lines to compute.
    if (row < 1 || row >= c_.flg.Rows() || c_.flg.RowHeight(row) == 0)
        return false;
    Row r = rowCells(row);
    invoiceCalc::RecalcLine(r, r_.settings());
    for (int c : {ColCena, ColCenaDan, ColCenaSleva, ColKcDan, ColKc})
        c_.flg.setTextMatrix(row, c, r[size_t(c)]);
    return true;
}

Totals ItemGrid::SumTotals(const QString &rateText) const
{
    std::vector<Row> rows;
    rows.reserve(size_t(std::max(0, c_.flg.Rows() - 1)));
    for (int i = 1; i < c_.flg.Rows(); ++i) {
        if (c_.flg.RowHeight(i) <= 0)
            continue;
        Row r;
        for (int c : {ColMnozstvi, ColCenaDan, ColSleva, ColKcDan, ColKc})
            r[size_t(c)] = c_.flg.TextMatrix(i, c);
        rows.push_back(std::move(r));
    }
    std::vector<const Row *> shown;
    shown.reserve(rows.size());
    for (const Row &r : rows)
        shown.push_back(&r);
    return invoiceCalc::SumTotals(shown, c_.optBD.Value(), rateText);
}

void ItemGrid::ShowCurrentLine()
{
    const int row = c_.flg.Row();
    if (row < 0 || row >= c_.flg.Rows() || c_.flg.RowHeight(row) == 0)
        return;
    const LineSummary s = SummaryOf(rowCells(row), c_.optBD.Value());
    c_.lblS.setCaption(s.price);
    c_.lblZD.setCaption(s.base);
    c_.lblD.setCaption(s.vat);
    c_.lblC.setCaption(s.total);
}

// ---- rows -------------------------------------------------------------------------------------

void ItemGrid::MarkTextRow(int row, const QString &kind, int firstCol)
{
    FlexGrid &flg = c_.flg;
    const int keepRow = flg.Row(), keepCol = flg.Col();
    flg.setRow(row);
    for (int c = firstCol; c <= ColKc; ++c) {
        flg.setCol(c);
        flg.setCellBackColor(kGrey);
        if (c >= ColMnozstvi)
            flg.setTextMatrix(row, c, QString());
    }
    flg.setCol(ColPopis);
    if (kind == QLatin1String("T") || kind == QLatin1String("P")) {
        flg.setCellPicture(lineMark(kind));
        flg.setCellPictureAlignment(flexPicAlignLeftTop);
    }
    flg.setRow(keepRow);
    flg.setCol(keepCol);
}

int ItemGrid::MeasuredRowHeight(int row) const { return documentEditor::ContentRowHeight(c_.flg, row); }

void ItemGrid::FillRows(platform::db::Recordset &rs, const FillFormats &f)
{
    FlexGrid &flg = c_.flg;
    for (; !rs.EOF(); rs.MoveNext()) {
        auto v = [&rs](const char *c) { return rs.Fields(QString::fromLatin1(c)).Value(); };
        const Variant rate = v(f.reverseCharge ? "PDP" : "ProcDane");
        // Cell by cell: a tab in a text must not shift the later cells.
        const QStringList cells = {cellText(v("Ident")),
                                   cellText(v("Pozn")),
                                   cellValue(v("Mnozstvi"), modMain::gQuantityFormat),
                                   cellText(v("MJ")),
                                   cellValue(v("KcMJ"), f.price),
                                   cellValue(v("KcMJDan"), f.price),
                                   cellValue(v("ProcSleva"), k2),
                                   cellValue(v("KcSleva"), f.price),
                                   rate.isNull() || rate.isEmpty() ? QString() : modMain::DisplayNumberText(rate.toDouble(), true),
                                   cellValue(v("KcDan"), f.vatAmount),
                                   cellValue(v("Kc"), k2),
                                   cellText(v("Inter")),
                                   cellText(v("Radek")),
                                   cellText(v("Typ"))};
        const int row = flg.Rows();
        flg.setRows(row + 1);
        flg.setRowTexts(row, cells);
        if (!cells[ColTyp].trimmed().isEmpty())
            MarkTextRow(row, cells[ColTyp].trimmed());
        flg.setRowHeight(row, MeasuredRowHeight(row));
    }
}

int ItemGrid::AddRow(const QStringList &cells, int at)
{
    FlexGrid &flg = c_.flg;
    int row = at;
    if (at < 0 || at >= flg.Rows()) {
        row = flg.Rows();
        flg.setRows(row + 1);
    } else {
        flg.AddItem(QString(), row);
    }
    flg.setRowTexts(row, cells);
    return row;
}

int ItemGrid::NearestShownRow(int r) const
{
    for (int i = std::min(r, c_.flg.Rows() - 1); i >= 1; --i)
        if (c_.flg.RowHeight(i) > 0)
            return i;
    for (int i = r + 1; i < c_.flg.Rows(); ++i)
        if (c_.flg.RowHeight(i) > 0)
            return i;
    return 0;
}

void ItemGrid::ExpandRows(bool expanded)
{
    FlexGrid &flg = c_.flg;
    flg.setRedraw(false);
    for (int r = 1; r < flg.Rows(); ++r)
        if (flg.RowHeight(r) > 0)
            flg.setRowHeight(r, expanded ? MeasuredRowHeight(r) : 260);
    flg.setRowHeight(0, 500);
    flg.setRedraw(true);
}

// ---- the switches ---------------------------------------------------------------------------

bool ItemGrid::PriceEntryClicked(OptionButton &other, bool &ignoreClicks, const std::function<void()> &layout)
{
    if (ignoreClicks)
        return false;
    if (platform::messages().msgBox(tx("Provést přepočet pro jiný způsob navádění cen?"),
                                    platform::vbQuestion | platform::vbYesNo, modMain::gAppTitle) == platform::vbYes) {
        r_.recalcLine(c_.flg.Row());
        layout();
        return true;
    }
    ignoreClicks = true;
    other.setValue(true);
    ignoreClicks = false;
    return false;
}

bool ItemGrid::DiscountsClicked(const DiscountControls &d, bool &ignoreClicks, const std::function<void()> &layout)
{
    if (ignoreClicks)
        return false;
    FlexGrid &flg = c_.flg;
    const bool on = c_.chkSleva.Value() == vbChecked;
    if (!on) {
        if (platform::messages().msgBox(tx("Budou zrušeny všechny slevy na řádcích dokladu. Pokračovat?"),
                                        platform::vbExclamation | platform::vbYesNo, modMain::gAppTitle) != platform::vbYes) {
            ignoreClicks = true;
            c_.chkSleva.setValue(vbChecked);
            ignoreClicks = false;
            return false;
        }
        for (int r = 1; r < flg.Rows(); ++r)
            if (flg.TextMatrix(r, ColTyp).trimmed().isEmpty()) {
                flg.setTextMatrix(r, ColSleva, QStringLiteral("0,00"));
                r_.recalcLine(r);
            }
    }
    d.txtSleva.setVisible(on);
    if (on) {
        d.txtSleva.setText(QString());
        d.lblMenaSleva.setCaption(tx("Cena/MJ/sleva"));
        d.lblMenaSleva.setLeft(d.withVat ? 4760 : 8800);
    } else {
        d.txtSleva.setText(QStringLiteral("0"));
        d.headerDiscountLeft();
        d.lblMenaSleva.setCaption(tx("Cena/MJ"));
        d.lblMenaSleva.setLeft(d.withVat ? 5220 : d.lblCp.Left());
    }
    c_.lblS.setLeft(d.withVat ? 5940 : c_.lblC.Left() + c_.lblC.Width() - c_.lblS.Width());
    layout();
    return true;
}

// ---- the in-cell editor -----------------------------------------------------------------------

gridcell::CellEditorRules ItemGrid::editorRules()
{
    gridcell::CellEditorRules r;
    r.maxLength = columnLimit;
    r.mayOpen = [this](int, int col) {
        if (col != ColKod || !priceListMismatch())
            return true;
        sayPriceListMismatch();
        return false;
    };
    r.button = [](int, int col) { return col == ColKod || col == ColPopis; };
    r.place = [this](Control &editor, double L, double T, double W, double Hc, bool withButton) {
        const bool expanded = c_.chkRozbalTexty.Value() == vbChecked;
        if (&editor == &c_.cmbList) {
            c_.cmbList.Move(L - 20, expanded ? T + Hc / 2 - 150 : T - 30, W + 20, c_.cmbList.Height());
            return;
        }
        const double width = withButton ? W - 295 : W - 40;
        if (!expanded)
            editor.Move(L + 40, T + 30, width, Hc - 30);
        else if (withButton)
            editor.Move(L + 40, T + 45, width, Hc - 40);
        else
            editor.Move(L + 40, T + Hc / 2 - 90, width, 240);
    };
    r.commit = [this](int row, int col, const QString &text) { return commitText(row, col, text); };
    r.committed = [this](int row, int col) {
        if ((col == ColKod || col == ColPopis) && c_.chkRozbalTexty.Value() == vbChecked)
            c_.flg.setRowHeight(row, MeasuredRowHeight(row));
        if (col <= ColKc && col != ColMJ)
            r_.recalcLine(row);
    };
    // The first Enter after a refused code stays in its cell.
    r.enterMoves = [this] {
        if (*r_.advanceColumn)
            return true;
        *r_.advanceColumn = true;
        return false;
    };
    r.skipHidden = true;
    r.nextRowColumn = [this] { return r_.priceListDocument() ? int(ColKod) : int(ColPopis); };
    r.changed = [this] { r_.changed(); };
    return r;
}

bool ItemGrid::isEditing() const { return editor_.isEditing() || c_.cmbEdit.Visible(); }

bool ItemGrid::priceListMismatch() const
{
    return (c_.optBD.Value() && *r_.priceListWithVat) || (c_.optVD.Value() && !*r_.priceListWithVat);
}

void ItemGrid::sayPriceListMismatch() const
{
    platform::messages().msgBox(tx(*r_.priceListWithVat ? "Ceník obsahuje ceny včetně DPH. Nelze zapsat cenu bez daně."
                                                        : "Ceník obsahuje ceny bez DPH. Nelze zapsat cenu včetně daně."),
                                platform::vbExclamation | platform::vbOKOnly, r_.caption());
}

void ItemGrid::StartEdit(int keyAscii, bool doubleClick)
{
    FlexGrid &flg = c_.flg;
    const int row = flg.Row();
    const int col = flg.Col();
    if (row < 1 || row >= flg.Rows() || flg.RowHeight(row) == 0)
        return;
    if (col == ColDph) {
        if (const std::optional<QString> refusal = r_.vatRefusal()) {
            beep();
            platform::messages().msgBox(*refusal, platform::vbInformation | platform::vbOKOnly, r_.caption());
            return;
        }
    }
    if (!flg.TextMatrix(row, ColTyp).trimmed().isEmpty()) {
        if (col == ColPopis)
            editTextLine(row, keyAscii, doubleClick);
        else
            beep();
        return;
    }
    if ((col == ColCenaSleva && c_.chkSleva.Value() == vbChecked) || (col == ColCena && c_.optVD.Value()) ||
        r_.viewOnly()) {
        beep();
        return;
    }
    Control *ed = &c_.txtEdit;
    if (col == ColMJ) {
        FillCellList(1);
        ed = &c_.cmbList;
    } else if (col == ColDph) {
        FillCellList(2);
        ed = &c_.cmbList;
    } else if (col <= ColPopis && c_.chkRozbalTexty.Value() == vbChecked) {
        ed = &c_.txtEditMulti;
    }
    editor_.Edit(*ed, keyAscii);
}

void ItemGrid::editTextLine(int row, int keyAscii, bool doubleClick)
{
    FlexGrid &flg = c_.flg;
    const QString cell = flg.TextMatrix(row, ColPopis);
    const QString start = !doubleClick && cell.isEmpty() && keyAscii != 0 ? QString(QChar(keyAscii)) : cell;
    const bool editable = !r_.viewOnly();
    QPointer<frmPopis> p = new frmPopis;
    p->Zobraz(3, 0, 0, editable, start);
    if (p && !p->bCancel) {
        flg.setTextMatrix(row, ColPopis, p->txt.Text());
        flg.setRowHeight(row, c_.chkRozbalTexty.Value() == vbChecked ? MeasuredRowHeight(row) : 260);
        // The text taken is a change of the document.
        if (editable)
            r_.changed();
    }
    if (p && !p->isUnloaded())
        p->Unload();
    flg.SetFocus();
}

void ItemGrid::FillCellList(int kind)
{
    c_.cmbList.Clear();
    c_.cmbEdit.Clear();
    QStringList entries;
    if (kind == 1) {
        for (auto rs = modMain::gDatabase->OpenRecordset(
                 QStringLiteral("select hodnota from S_CisB where ciselnik='mj' order by tridit"), platform::db::dbOpenSnapshot);
             !rs->EOF(); rs->MoveNext())
            entries << rs->Fields(0).Value().toString().trimmed();
        if (entries.isEmpty())
            entries << tx("ks");
    } else {
        int year = modMain::ParseDateDMY(r_.vatDate()).year();
        if (year < 1950)
            year = platform::appClock().now().date().year();
        entries << modMain::VatRateTextsInForce(*modMain::gDatabase, year);
        if (entries.isEmpty())
            entries << QStringLiteral("0");
    }
    std::vector<gridcell::CellChoice> choices;
    for (const QString &e : entries)
        choices.push_back({e, e});
    editor_.fillList(choices);
    DoEvents();
}

void ItemGrid::CommitCellEdit()
{
    editor_.CommitCellEdit();
    // No path opens the editable combo; a commit closes it with the others.
    c_.cmbEdit.setVisible(false);
}

void ItemGrid::GridGotFocus(const ScrolledGroup &g)
{
    const double viewport = g.fraPosuvnik.Height() - g.fraHlava.Top() - 100;
    if (viewport < g.nextFoldBar.Top()) {
        const double value = g.group.Top() - (g.fraPosuvnik.Height() - g.group.Height()) + 100;
        g.vsc.setValue(int(std::clamp(value, double(g.vsc.Min()), double(g.vsc.Max()))));
    }
    editor_.CommitCellEdit();
}

void ItemGrid::CollapseSelection()
{
    c_.flg.setRowSel(c_.flg.Row());
    c_.flg.setColSel(c_.flg.Col());
}

void ItemGrid::EditorLostFocus()
{
    if (!*r_.commitOnLostFocus)
        return;
    // A click on the picker button moves the focus there first: the cell is committed,
    // but the button's picker is the one that opens.
    committingForButton_ = c_.cmdCis.hasFocus();
    editor_.CommitCellEdit();
    committingForButton_ = false;
}

bool ItemGrid::TakePriceListItem(int row, const QString &code)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from m_cenik where ident=") +
                                                    modMain::ToSqlLiteral(Variant(code.trimmed())),
                                                platform::db::dbOpenDynaset);
    if (rs->EOF())
        return false;
    const bool purchase = r_.typedCodeTakesPurchasePrice && r_.typedCodeTakesPurchasePrice();
    const Variant cena = rs->Fields(purchase ? QStringLiteral("CenaN") : QStringLiteral("CenaS")).Value();
    // An item without a price goes in at zero.
    const QString price = modMain::FormatNumber(cena.isNull() || cena.isEmpty() ? 0.0 : cena.toDouble(), k2);
    const Variant nazev = rs->Fields(QStringLiteral("Nazev")).Value();
    const Variant mj = rs->Fields(QStringLiteral("mj")).Value();
    FlexGrid &flg = c_.flg;
    flg.setTextMatrix(row, ColPopis, nazev.isNull() ? QString() : nazev.toString());
    flg.setTextMatrix(row, ColMJ, mj.isNull() ? QString() : mj.toString());
    flg.setTextMatrix(row, ColCena, price);
    flg.setTextMatrix(row, ColCenaDan, price);
    return true;
}

void ItemGrid::pickForEmptyCell(int row, int col)
{
    FlexGrid &flg = c_.flg;
    QPointer<frmZobrazCis> f = new frmZobrazCis;
    f->Zobraz(PickerKind::PriceListItem, PickerFilter::Fixed, modMain::gCursorPos.x() + 10, modMain::gCursorPos.y(), true);
    if (f && f->Selected) {
        const int p = f->flg.Row();
        const QString code = f->flg.TextMatrix(p, 0);
        const QString name = f->flg.TextMatrix(p, 1);
        // A picked item meets the price-list check of a typed code.
        if (priceListMismatch()) {
            sayPriceListMismatch();
        } else {
            if (col == ColKod) {
                c_.txtEdit.setText(code);
                flg.setTextMatrix(row, ColPopis, name);
            } else {
                flg.setTextMatrix(row, ColKod, code);
                c_.txtEdit.setText(name);
            }
            flg.setTextMatrix(row, ColMJ, f->flg.TextMatrix(p, 2));
            flg.setTextMatrix(row, ColCena, f->flg.TextMatrix(p, 3));
            flg.setTextMatrix(row, ColCenaDan, f->flg.TextMatrix(p, 3));
            // A sale takes the sale price, as a typed code does (the list shows CenaN).
            if (r_.pickTakesSalePrice())
                TakePriceListItem(row, code);
            if (col == ColPopis)
                c_.txtEdit.setText(flg.TextMatrix(row, ColPopis));
        }
    }
    if (f && !f->isUnloaded())
        f->Unload();
}

// The typed value as the cell keeps it; nothing when a code is not in the price list
// (the cell keeps its text). The editors are hidden already.
std::optional<QString> ItemGrid::commitText(int r, int c, const QString &typed)
{
    c_.txtEdit.setText(typed);
    if (c == ColKod || c == ColPopis) {
        if (typed.trimmed().isEmpty()) {
            if (!committingForButton_)
                pickForEmptyCell(r, c);
        } else if (c == ColKod && !TakePriceListItem(r, typed)) {
            *r_.commitOnLostFocus = false;
            platform::messages().msgBox(tx("Zboží neexistuje. Naveďte zboží do ceníku a akci opakujte."),
                                        platform::vbInformation | platform::vbOKOnly, r_.caption());
            c_.txtEdit.setText(QString());
            c_.flg.SetFocus();
            *r_.advanceColumn = false;
            *r_.commitOnLostFocus = true;
            return std::nullopt;
        }
    }
    QString text = c_.txtEdit.Text();
    switch (c) {
    case ColMnozstvi:
        return modMain::FormatNumericText(text, modMain::gQuantityFormat);
    case ColCena:
    case ColCenaDan:
    case ColCenaSleva:
        return modMain::FormatNumericText(text, r_.typedPriceFormat());
    case ColKcDan:
    case ColKc:
        return modMain::FormatNumericText(text, k2);
    case ColSleva: {
        QString value = modMain::FormatNumericText(text, k2);
        if (N(value) > 100)
            value = QStringLiteral("100,00");
        if (N(value) < 0)
            value = QStringLiteral("0,00");
        return value;
    }
    default:
        return text;
    }
}

// Price-list items (on a price-list document) and item templates, at the price the
// picker's side and level give.
void ItemGrid::PickIntoRow()
{
    FlexGrid &flg = c_.flg;
    const int r = flg.Row();
    const int c = flg.Col();
    if (c == ColKod || c == ColPopis) {
        c_.txtEdit.setVisible(false);
        c_.txtEditMulti.setVisible(false);
        const QPoint p = QCursor::pos();
        modMain::gCursorPos = p;
        QPointer<frmZobrazCis> f = new frmZobrazCis;
        f->Zobraz(r_.buttonPicker(), r_.priceListDocument() ? PickerFilter::PriceListAndDefined : PickerFilter::Fixed,
                  p.x() + 10, p.y(), true);
        if (f && f->Selected) {
            const int pr = f->flg.Row();
            auto cell = [&f, pr](int col) { return f->flg.TextMatrix(pr, col); };
            const QString code = cell(0);
            bool take = true;
            int priceCol = 4;
            if (!code.isEmpty()) {
                if (priceListMismatch()) {
                    sayPriceListMismatch();
                    take = false;
                }
                priceCol = f->optCenaS3.Value() ? 6 : f->optCenaS2.Value() ? 5 : 4;
            }
            if (take) {
                QString quantity = code.isEmpty() ? cell(2) : QStringLiteral("0");
                QString price = cell(priceCol);
                flg.setTextMatrix(r, ColKod, code);
                flg.setTextMatrix(r, ColPopis, cell(1));
                flg.setTextMatrix(r, ColMnozstvi, modMain::FormatNumericText(quantity, modMain::gQuantityFormat));
                flg.setTextMatrix(r, ColMJ, cell(3));
                const QString priceText = modMain::FormatNumericText(price, r_.pickedPriceFormat());
                flg.setTextMatrix(r, ColCena, priceText);
                flg.setTextMatrix(r, ColCenaDan, priceText);
                if (r_.services())
                    flg.setTextMatrix(r, ColMnozstvi, modMain::FormatNumber(1, modMain::gQuantityFormat));
                r_.recalcLine(r);
            }
        }
        if (f && !f->isUnloaded())
            f->Unload();
        c_.cmdCis.setVisible(false);
        flg.SetFocus();
    }
    r_.changed();
}

// ---- the stored lines ----------------------------------------------------------------------

namespace {

// What a line's column takes from its row: the row's number, a text or an amount
// (empty or 0 on a text or note line), the description (a text or note line keeps its
// line breaks), the kind mark, the VAT rate (0 with reverse charge), the rate of a
// reverse charge (else 0), or 0.
enum class LineValue { Number, Text, Amount, Description, Kind, Rate, ReverseChargeRate, Zero };
struct LineColumn {
    const char *name;
    LineValue value;
    int col;
};
constexpr LineColumn kLineColumns[] = {
    {"Radek", LineValue::Number, -1},           {"Ident", LineValue::Text, ColKod},
    {"Pozn", LineValue::Description, ColPopis}, {"Mnozstvi", LineValue::Amount, ColMnozstvi},
    {"MJ", LineValue::Text, ColMJ},             {"KcMJ", LineValue::Amount, ColCena},
    {"KcSleva", LineValue::Amount, ColCenaSleva}, {"ProcDane", LineValue::Rate, ColDph},
    {"KcDan", LineValue::Amount, ColKcDan},     {"Kc", LineValue::Amount, ColKc},
    {"KcMJDan", LineValue::Amount, ColCenaDan}, {"Typ", LineValue::Kind, ColTyp},
    {"PDP", LineValue::ReverseChargeRate, ColDph}, {"NakupniCena", LineValue::Zero, -1},
    {"ProcSleva", LineValue::Amount, ColSleva},
};

bool inTable(const LineColumn &c, const LineTable &t)
{
    return t.purchasePrice || QLatin1String(c.name) != QLatin1String("NakupniCena");
}

} // namespace

void WriteLines(platform::db::Database &db, FlexGrid &flg, const LineTable &t, qint64 key, bool stored, bool reverseCharge)
{
    QStringList names;
    for (const LineColumn &c : kLineColumns)
        if (inTable(c, t))
            names << QString::fromLatin1(c.name);
    documentSave::LineWriter lines(db, t.table, names.join(QStringLiteral(", ")), key, stored);
    for (int row = 1; row < flg.Rows(); ++row)
        flg.setTextMatrix(row, t.numberCol, documentSave::Integer(row));
    const QString zero = QStringLiteral("0");
    for (int row = 1; row < flg.Rows(); ++row) {
        if (flg.RowHeight(row) <= 0)
            continue;
        const auto cell = [&](int col) { return flg.TextMatrix(row, col); };
        const bool textRow = !cell(ColTyp).trimmed().isEmpty();
        const auto amount = [&](int col) {
            if (textRow)
                lines.add(zero);
            else
                lines.number(cell(col));
        };
        for (const LineColumn &c : kLineColumns) {
            if (!inTable(c, t))
                continue;
            switch (c.value) {
            case LineValue::Number: lines.number(cell(t.numberCol)); break;
            case LineValue::Text: lines.text(textRow ? QString() : cell(c.col)); break;
            case LineValue::Amount: amount(c.col); break;
            case LineValue::Description:
                if (textRow)
                    lines.longText(cell(c.col));
                else
                    lines.text(cell(c.col));
                break;
            case LineValue::Kind: lines.text(cell(c.col)); break;
            case LineValue::Rate:
                if (reverseCharge)
                    lines.add(zero);
                else
                    amount(c.col);
                break;
            case LineValue::ReverseChargeRate:
                if (reverseCharge)
                    amount(c.col);
                else
                    lines.add(zero);
                break;
            case LineValue::Zero: lines.add(zero); break;
            }
        }
        lines.store();
    }
}

} // namespace itemGrid
