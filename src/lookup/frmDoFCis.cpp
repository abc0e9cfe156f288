#include "frmDoFCis.h"

#include "pickerTone.h"
#include "pickerData.h"

#include "common/mainWindowHooks.h"
#include "common/modFilter.h"
#include "common/modMain.h"
#include "common/overviewGrid.h"
#include "common/waitwindows.h"
#include "rules/invoicePayments.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <algorithm>

using namespace platform::forms;
using platform::Variant;

namespace {
// The invoices handed to each caller, kept for the run: closing the picker (which
// unloads it) does not make an invoice new to a caller.
std::map<QObject *, QSet<qint32>> &handedInvoices()
{
    static std::map<QObject *, QSet<qint32>> handed;
    return handed;
}
} // namespace

frmDoFCis::frmDoFCis()
    : Form(QStringLiteral("frmDoFCis")), flgGrid(*this, QStringLiteral("flg")),
      lblVyberLabel(*this, QStringLiteral("lblVyber")), lblSeekIt(*this, QStringLiteral("lblSeekIt")),
      chkFaUhraz(*this, QStringLiteral("chkFaUhraz")), chkFaPrikaz(*this, QStringLiteral("chkFaPrikaz")),
      cmdAdd(*this, QStringLiteral("cmdAdd")), cmdEnd(*this, QStringLiteral("cmdEnd"))
{
    setMdiChild(false);
    setFixedBorder(true);
    setClientSize(12300, 6030);
    flgGrid.setCols(lookup::kInvoiceCols);
    flgGrid.setRows(1);
    flgGrid.setFixedRows(1);
    flgGrid.setFixedCols(0);
    flgGrid.setCol(0);
    flgGrid.Move(60, 60, 12180, 5070);
    lblVyberLabel.Move(60, 5190, 9000, 255);
    lblVyberLabel.setUseMnemonic(false);
    lblVyberLabel.setForeColor(RGB(0, 0, 128));
    lblSeekIt.Move(60, 5190, 9000, 255);
    lblSeekIt.setUseMnemonic(false);
    chkFaUhraz.setCaption(QStringLiteral("Zobrazit včetně již uhrazených faktur"));
    chkFaUhraz.Move(60, 5610, 3500, 255);
    chkFaPrikaz.setCaption(QStringLiteral("Zobrazit včetně již přikázaných faktur"));
    chkFaPrikaz.Move(3660, 5610, 3500, 255);
    cmdAdd.setCaption(QStringLiteral("&Zapsat"));
    cmdAdd.setToolTipText(QStringLiteral("Zápis vybraného zboží a ukončení formuláře"));
    cmdAdd.Move(9540, 5520, 1335, 375);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(QStringLiteral("Ukončení přehledu faktur"));
    cmdEnd.Move(10905, 5520, 1335, 375);

    FORMS_ON(chkFaUhraz, Click);
    FORMS_ON(chkFaPrikaz, Click);
    FORMS_ON(cmdAdd, Click);
    FORMS_ON(cmdEnd, Click);
    flgGrid.KeyDown = [this](int &k, int s) { flg_KeyDown(k, s); };
    flgGrid.KeyPress = [this](int &k) { flg_KeyPress(k); };
    flgGrid.MouseDown = [this](int b, int s, double x, double y) { flg_MouseDown(b, s, x, y); };
    flgGrid.MouseUp = [this](int b, int s, double x, double y) { flg_MouseUp(b, s, x, y); };
    flgGrid.DblClick = [this] { flg_DblClick(); };
}

frmDoFCis::~frmDoFCis() = default;

frmDoFCis &frmDoFCis::instance()
{
    static QPointer<frmDoFCis> window;
    if (!window || window->isUnloaded())
        window = new frmDoFCis;
    return *window;
}

void frmDoFCis::ShowFor(QObject *caller)
{
    if (caller && !handedInvoices().count(caller)) {
        handedInvoices()[caller];
        connect(caller, &QObject::destroyed, [caller] { handedInvoices().erase(caller); });
    }
    caller_ = caller;
    Show(vbModal);
}

void frmDoFCis::ReleaseInvoice(QObject *caller, qint32 inter)
{
    auto it = handedInvoices().find(caller);
    if (it != handedInvoices().end())
        it->second.remove(inter);
}

QString frmDoFCis::SrcPol(int column)
{
    if (column < 0 || column >= lookup::kInvoiceCols)
        return {};
    return lookup::invoiceColumns()[size_t(column)].source;
}

// ---- loading and the list ----------------------------------------------------------------

void frmDoFCis::Form_Load()
{
    Selected = false;
    loadedFlag_ = false;
    overviewgrid::UseOverviewBackground(flgGrid);
    readList(QString());
    const auto &cols = lookup::invoiceColumns();
    for (int c = 0; c < lookup::kInvoiceCols; ++c) {
        flgGrid.setTextMatrix(0, c, cols[size_t(c)].caption);
        flgGrid.setColAlignment(c, cols[size_t(c)].alignment);
        flgGrid.setColWidth(c, cols[size_t(c)].width);
    }
    flgGrid.setRowHeightMin(300);
    setCaption(QStringLiteral("Výběr faktury do příkazu k úhradě"));
    modMain::TranslateForm(*this);
}

void frmDoFCis::Form_Activate()
{
    if (!loadedFlag_)
        loadedFlag_ = true;
    hideHandedRows();
    flgGrid.SetFocus();
    Selected = false;
}

// The base query with one condition (empty: none), in due-date order.
void frmDoFCis::readList(const QString &condition)
{
    QString sql = lookup::invoiceBaseQuery(chkFaUhraz.Value() == vbChecked, chkFaPrikaz.Value() == vbChecked);
    if (!condition.isEmpty())
        sql += QStringLiteral(" and (") + condition + QStringLiteral(") ");
    try {
        rs_ = modMain::gDatabase->OpenRecordset(sql + lookup::kInvoiceOrder, platform::db::dbOpenSnapshot);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    fill();
}

void frmDoFCis::fill()
{
    setMousePointer(vbHourglass);
    flgGrid.setRows(1);
    flgGrid.setRedraw(false);
    int row = 0;
    if (!rs_->EOF()) {
        rs_->MoveLast();
        flgGrid.setRows(int(rs_->RecordCount()) + 1);
        rs_->MoveFirst();
        const invoicePayments::DueRoundings roundings;
        for (; !rs_->EOF(); rs_->MoveNext())
            flgGrid.setRowTexts(++row, lookup::invoiceCells(*rs_, roundings));
    }
    flgGrid.setRows(row + 1);
    if (row > 0)
        flgGrid.setRow(1);
    hideHandedRows();
    flgGrid.setRedraw(true);
    setMousePointer(vbDefault);
}

qint32 frmDoFCis::rowInter(int row) const
{
    bool ok = false;
    const qint32 inter = flgGrid.TextMatrix(row, 17).toInt(&ok);
    return ok ? inter : 0;
}

// The invoices already handed to the current caller are not offered to it again.
void frmDoFCis::hideHandedRows()
{
    const auto it = handedInvoices().find(caller_);
    const int rows = flgGrid.Rows();
    int firstShown = 0;
    for (int r = 1; r < rows; ++r) {
        const bool handed = it != handedInvoices().end() && it->second.contains(rowInter(r));
        const bool hidden = flgGrid.RowHeight(r) == 0;
        if (handed != hidden)
            flgGrid.setRowHeight(r, handed ? 0 : -1);
        if (!handed && !firstShown)
            firstShown = r;
    }
    const int current = flgGrid.Row();
    if (firstShown && (current < 1 || flgGrid.RowHeight(current) == 0))
        flgGrid.setRow(firstShown);
}

void frmDoFCis::ZrusVyber()
{
    readList(QString());
    lblVyberLabel.setCaption(QString());
}

// ---- picking -------------------------------------------------------------------------------

void frmDoFCis::pick()
{
    const int row = flgGrid.Row();
    const bool onInvoice = row >= 1 && row < flgGrid.Rows() && flgGrid.RowHeight(row) != 0;
    if (!onInvoice) {
        // Nothing to hand over: the caller learns it from Selected.
        Selected = false;
        Hide();
        return;
    }
    const qint32 inter = rowInter(row);
    QSet<qint32> &handed = handedInvoices()[caller_];
    if (handed.contains(inter)) {
        lookup::pickerBeep();
        return;
    }
    handed.insert(inter);
    Selected = true;
    Hide();
}

void frmDoFCis::cmdEnd_Click()
{
    Selected = false;
    Unload();
}

void frmDoFCis::flg_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyEscape) {
        KeyCode = 0;
        Selected = false;
        Unload();
    }
}

void frmDoFCis::flg_KeyPress(int &KeyAscii)
{
    if (KeyAscii == vbKeyEscape)
        return;
    if (KeyAscii == vbKeyReturn) {
        if (!search_.isEmpty())
            search();
        else
            pick();
    } else if (KeyAscii == vbKeyBack) {
        if (!search_.trimmed().isEmpty())
            search_.chop(1);
    } else {
        search_ += QChar(KeyAscii);
    }
    lblSeekIt.setCaption(search_);
}

void frmDoFCis::search()
{
    flgGrid.setRedraw(false);
    const FlexGridStore &store = flgGrid.store();
    for (int r = 1; r < flgGrid.Rows(); ++r) {
        if (flgGrid.RowHeight(r) != 0 && store.text(r, sortColumn_).startsWith(search_, Qt::CaseInsensitive)) {
            flgGrid.setRow(r);
            if (!flgGrid.RowIsVisible(r))
                flgGrid.setTopRow(r);
            break;
        }
    }
    lookup::pickerBeep();
    search_.clear();
    lblSeekIt.setCaption(QString());
    flgGrid.setRedraw(true);
}

// ---- sorting ---------------------------------------------------------------------------------

void frmDoFCis::flg_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (flgGrid.MouseRow() != 0 || flgGrid.Rows() < 2)
        return;
    if (Button == vbLeftButton)
        sortByColumn(flgGrid.MouseCol());
    else if (Button == vbRightButton)
        filterColumn(flgGrid.MouseCol());
}

void frmDoFCis::flg_MouseUp(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button == vbLeftButton && flgGrid.MouseRow() == 0 && flgGrid.Rows() > 1)
        flgGrid.setRow(1);
}

void frmDoFCis::sortByColumn(int column)
{
    if (column < 0 || column >= lookup::kInvoiceCols || flgGrid.Rows() < 2)
        return;
    flgGrid.setCol(column);
    flgGrid.setColSel(column);
    sortAscending_ = !(column == sortColumn_ && sortAscending_);
    const bool asc = sortAscending_;
    const int rows = flgGrid.Rows();
    std::vector<QStringList> data;
    data.reserve(size_t(rows - 1));
    for (int r = 1; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < lookup::kInvoiceCols; ++c)
            cells << flgGrid.TextMatrix(r, c);
        data.push_back(std::move(cells));
    }
    auto number = [](QString s) { return modMain::ParseDecimal(s); };
    if (column >= 2 && column <= 5) {
        std::stable_sort(data.begin(), data.end(), [&](const QStringList &a, const QStringList &b) {
            const double x = number(a[column]), y = number(b[column]);
            return asc ? x < y : y < x;
        });
    } else if (column == 7) {
        auto cell = [](const QString &s) {
            QString t = s;
            while (t.startsWith(QLatin1Char(' ')))
                t.remove(0, 1);
            return t.isEmpty() ? QStringLiteral("0") : t;
        };
        std::stable_sort(data.begin(), data.end(), [&](const QStringList &a, const QStringList &b) {
            const Variant r = modMain::CompareGridCells(asc, cell(a[7]), cell(b[7]), Variant(), QStringLiteral("D"));
            return !r.isEmpty() && r.toDouble() < 0;
        });
    } else {
        std::stable_sort(data.begin(), data.end(), [&](const QStringList &a, const QStringList &b) {
            const int r = a[column].compare(b[column], Qt::CaseInsensitive);
            return asc ? r < 0 : r > 0;
        });
    }
    flgGrid.setRedraw(false);
    for (int r = 1; r < rows; ++r)
        flgGrid.setRowTexts(r, data[size_t(r - 1)]);
    for (int r = 1; r < rows; ++r)
        if (flgGrid.RowHeight(r) == 0)
            flgGrid.setRowHeight(r, -1);
    hideHandedRows();
    flgGrid.setRedraw(true);
    sortColumn_ = column;
}

// ---- filter and sum ------------------------------------------------------------------------

void frmDoFCis::filterColumn(int column)
{
    if (column < 0 || column >= lookup::kInvoiceCols || flgGrid.Rows() < 2)
        return;
    nSloupecV = column;
    FilterSortState &s = filterSortState();
    s.gFilterForm = this;
    const QString header = flgGrid.TextMatrix(0, column);
    s.gFilterColumn = header;
    s.gFilterValue.clear();
    modFilter::ColumnMenu *menu = modFilter::columnMenu();
    if (!menu)
        return;
    // The picker offers no text search; a sum only of a number column.
    {
        MainWindowHooks *w = mainWindowHooks();
        const bool search = w && w->menu(QStringLiteral("mnuVyhledat")).Enabled();
        const bool sum = w && w->menu(QStringLiteral("mnuSumaFlg")).Enabled();
        if (w) {
            w->menu(QStringLiteral("mnuVyhledat")).setEnabled(false);
            w->menu(QStringLiteral("mnuSumaFlg"))
                .setEnabled(lookup::invoiceColumns()[size_t(column)].kind == QLatin1String("N"));
        }
        menu->popup(header, false);
        // The other list windows find the menu as they left it.
        if ((w = mainWindowHooks())) {
            w->menu(QStringLiteral("mnuVyhledat")).setEnabled(search);
            w->menu(QStringLiteral("mnuSumaFlg")).setEnabled(sum);
        }
    }
    if (s.gFilterValue.isEmpty())
        return;
    const lookup::InvoiceColumn &col = lookup::invoiceColumns()[size_t(column)];
    if (col.filterExpression.isEmpty())
        return;
    // The value reaches the statement only as a literal (ToSqlLiteral).
    const modFilter::Condition c = modFilter::BuildCondition(col.filterExpression, col.kind, s.gFilterOperator,
                                                              s.gFilterValue);
    bool any = false;
    if (c.valid) {
        try {
            auto probe = modMain::gDatabase->OpenRecordset(
                lookup::invoiceBaseQuery(chkFaUhraz.Value() == vbChecked, chkFaPrikaz.Value() == vbChecked) +
                    QStringLiteral(" and (") + c.sql + QStringLiteral(") ") + lookup::kInvoiceOrder,
                platform::db::dbOpenSnapshot);
            any = !probe->EOF();
            if (any)
                rs_ = std::move(probe);
        } catch (const platform::VbError &e) {
            platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
            return;
        }
    }
    if (!any) {
        platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Zadané podmínce neodpovídá žádný záznam.")),
                                    platform::vbInformation, modMain::TranslateText(QStringLiteral("Výběr záznamů")));
        return;
    }
    lblVyberLabel.setCaption(modMain::TranslateText(QStringLiteral("Výběr pro:")) + QStringLiteral("  ") + header +
                             QLatin1Char(' ') + c.op + QLatin1Char(' ') + c.value);
    fill();
}

void frmDoFCis::Suma()
{
    QPointer<frmSuma> f = new frmSuma;
    f->Load();
    f->lbl.setCaption(filterSortState().gFilterColumn);
    double total = 0;
    for (int r = 1; r < flgGrid.Rows(); ++r) {
        if (flgGrid.RowHeight(r) == 0)
            continue;  // an invoice this caller has taken already is not offered
        QString cell = flgGrid.TextMatrix(r, nSloupecV);
        cell.replace(QLatin1Char(','), QLatin1Char('.'));
        total += modMain::LeadingNumber(cell);
    }
    f->txt.setText(modMain::FormatNumber(total, QStringLiteral("0.00")));
    f->Show(vbModal);
    if (f && !f->Unload())
        f->deleteLater();
}
