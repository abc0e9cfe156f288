#include "moneyOverview.h"

#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "invoices/invoiceList.h"

#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <algorithm>
#include <cmath>
#include <charconv>

using namespace platform::forms;
using platform::Variant;

namespace moneyOverview {

QString ListStatement(const Setup &setup, Query &q)
{
    QString where = setup.baseCondition;
    if (!q.allPeriods)
        where += setup.yearLimit + QString::number(q.currentYear);
    if (q.cOrderBy.isEmpty()) {
        q.cOrderBy = setup.defaultOrder;
        q.nOrderCol = 1;
        q.bOrderAsc = false;
    }
    if (q.cSelect.isEmpty())
        q.cSelect = QStringLiteral("Select * ");
    if (q.cFrom.isEmpty())
        q.cFrom = setup.fromPart;
    if (!q.cWhere.isEmpty())
        where += (where.isEmpty() ? QStringLiteral(" Where ") : QStringLiteral(" And ")) + QStringLiteral(" (") +
                 q.cWhere + QLatin1Char(')');
    QString order = QStringLiteral(" Order By ") + q.cOrderBy;
    if (!q.bOrderAsc)
        order += QStringLiteral(" Desc");
    return q.cSelect + q.cFrom + where + order;
}

QString SelectionCaption(const QString &whereText)
{
    return whereText.isEmpty() ? QString() : modMain::TranslateText(QStringLiteral("Výběr pro: ")) + whereText;
}

double AmountValue(const QString &cell)
{
    // The cells as the overview writes them (digits, a sign, one separator) are read
    // straight: a sort reads one of every row.
    const QChar separator = platform::regional().decimalSeparator();
    const qsizetype n = cell.size();
    if (n > 0 && n < 40) {
        char text[40];
        bool digits = false, point = false, plain = true;
        qsizetype k = 0;
        for (const QChar c : cell) {
            if (c.unicode() >= u'0' && c.unicode() <= u'9') {
                text[k++] = char(c.unicode());
                digits = true;
            } else if ((c == separator || c == QLatin1Char('.')) && digits && !point) {
                text[k++] = '.';
                point = true;
                digits = false;
            } else if (c == QLatin1Char('-') && k == 0) {
                text[k++] = '-';
            } else {
                plain = false;
                break;
            }
        }
        double v = 0;
        if (plain && digits && std::from_chars(text, text + k, v).ptr == text + k)
            return v;
    }
    QString s = cell;
    s.remove(QLatin1Char(' '));
    s.remove(QChar(0xA0));
    s.replace(platform::regional().decimalSeparator(), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : 0.0;
}

Layout LayoutFor(const Setup &setup, double width, double height, double captionHeight)
{
    const double h = std::max(height, 3000.0);
    const bool wide = width > 11940;
    Layout l{};
    l.gridWidth = wide ? width - 105 : 11835;
    l.rightButtonsLeft = wide ? width - 3720 : 8220;
    l.checkLeft = wide ? std::max<double>(width - setup.checkRightOffset, setup.checkMinLeft) : setup.checkMinLeft;
    l.gridHeight = std::max(0.0, h - captionHeight - 1140);
    l.buttonsTop = h - captionHeight - 735;
    l.labelsTop = h - captionHeight - 1065;
    l.checkTop = h - captionHeight - 1095;
    return l;
}

} // namespace moneyOverview

namespace {

QColor fromBgr(quint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The fields of the columns, found by name once per fill.
class RowReader {
public:
    RowReader(platform::db::Recordset &rs, const std::vector<moneyOverview::Column> &columns,
              std::function<QString(int, const Variant &)> text)
        : text_(std::move(text))
    {
        for (const auto &c : columns)
            fields_.push_back(rs.Fields(c.field));
    }
    QStringList cells()
    {
        QStringList c;
        c.reserve(int(fields_.size()));
        for (size_t f = 0; f < fields_.size(); ++f) {
            Variant v;
            try {
                v = fields_[f].Value();
            } catch (const platform::VbError &) {
                v = Variant::null();
            }
            c << (v.isNull() || v.isEmpty() ? QString() : text_(int(f), v));
        }
        return c;
    }

private:
    std::vector<platform::db::Field> fields_;
    std::function<QString(int, const Variant &)> text_;
};

} // namespace

MoneyOverview::MoneyOverview(moneyOverview::Setup setup)
    : Form(setup.formName), flgGrid(*this, QStringLiteral("flg")), lblPZ(*this, QStringLiteral("lblPZ")),
      lblVyberLabel(*this, QStringLiteral("lblVyber")), chkAll(*this, setup.checkName),
      fraLBtn(*this, QStringLiteral("fraLBtn")), fraRBtn(*this, QStringLiteral("fraRBtn")),
      cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")), cmdEnd(fraRBtn, QStringLiteral("cmdEnd")),
      picFlgToolTip(*this, QStringLiteral("picFlgToolTip")), lblFlgToolTip(picFlgToolTip, QStringLiteral("lblFlgToolTip")),
      list_(*this, *this, *this, flgGrid, lblPZ, lblVyberLabel, setup.keyColumn, false), oList(list_.rec),
      setup_(std::move(setup))
{
    list_.statement = [this](QString *caption) {
        lastStatement = moneyOverview::ListStatement(setup_, q);
        if (caption)
            *caption = moneyOverview::SelectionCaption(q.cWhereText);
        return lastStatement;
    };
    list_.rowCells = [this](platform::db::Recordset &rs) {
        auto reader = std::make_shared<RowReader>(rs, setup_.columns,
                                                  [this](int c, const Variant &v) { return cellText(c, v); });
        return std::function<QStringList()>([reader] { return reader->cells(); });
    };
    list_.beforeFill = [this] {
        amountKeys_.clear();
        rowBeforeFill_ = flgGrid.Row();
        aSrcPol.clear();
        for (const auto &c : setup_.columns)
            aSrcPol << c.source;
        return QString();
    };
    list_.activated = [this] { return bIsLoaded; };
    // The document gone (deleted, or out of the selection): the row nearest to where it
    // stood is current, so the actions always find a document there.
    list_.placed = [this](int found) {
        if (found > 0 || !bIsLoaded || flgGrid.Rows() <= 1)
            return;
        const int row = std::clamp(rowBeforeFill_, 1, flgGrid.Rows() - 1);
        flgGrid.setRow(row);
        flgGrid.setRowSel(row);
        if (!flgGrid.RowIsVisible(row))
            flgGrid.setTopRow(row);
    };
    list_.mouseCommands = {[this](int c) { sortByColumn(c); }, [this](int c) { headerMenu(c); },
                           [this] {
                               filterSortState().gFilterForm = this;
                               rowMenu();
                           }};
    list_.tipBox = &picFlgToolTip;
    list_.tipLabel = &lblFlgToolTip;
    list_.sumInDouble = true;
    list_.textSearch = false;
    list_.storesWidths = false;

    setClientSize(11940, 6600);
    setMinimumClientSize(11940, 3000);
    flgGrid.setCols(int(setup_.columns.size()));
    flgGrid.setRows(1);
    flgGrid.setFixedRows(1);
    flgGrid.setFixedCols(0);
    flgGrid.Move(0, 0, 11835, 5000);
    lblPZ.setCaption(QStringLiteral("Počet záznamů:"));
    lblPZ.setTag(QStringLiteral("J"));
    lblPZ.Move(60, 0, 2200, 255);
    lblVyberLabel.Move(2460, 0, 6500, 255);
    lblVyberLabel.setForeColor(RGB(0, 0, 128));
    chkAll.setCaption(setup_.checkCaption);
    chkAll.Move(setup_.checkMinLeft, 0, setup_.checkWidth, 255);
    fraLBtn.setBorderStyle(0);
    fraLBtn.Move(60, 0, 8000, 600);
    fraRBtn.setBorderStyle(0);
    fraRBtn.Move(8220, 0, 3660, 600);
    cmdTiskP.setCaption(QStringLiteral("T&isk přehledu"));
    cmdTiskP.Move(1260, 150, 1170, 375);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(QStringLiteral("Ukončení přehledu"));
    cmdEnd.Move(2460, 150, 1170, 375);
    picFlgToolTip.setVisible(false);
    picFlgToolTip.setBackColor(RGB(255, 255, 225));
    lblFlgToolTip.Move(45, 45, 2000, 255);

    chkAll.Click = [this] { chkAll_Click(); };
    cmdTiskP.Click = [this] { cmdTiskP_Click(); };
    cmdEnd.Click = [this] { Unload(); };
    flgGrid.KeyPress = [this](int &k) { flg_KeyPress(k); };
    flgGrid.MouseDown = [this](int b, int s, double x, double y) { flg_MouseDown(b, s, x, y); };
    flgGrid.MouseUp = [this](int b, int s, double x, double y) { flg_MouseUp(b, s, x, y); };
    flgGrid.MouseMove = [this](int b, int s, double x, double y) { flg_MouseMove(b, s, x, y); };
    flgGrid.DblClick = [this] { flg_DblClick(); };
}

MoneyOverview::~MoneyOverview() = default;

// ---- load, activation, layout, closing -------------------------------------------------

void MoneyOverview::Form_Load()
{
    bIsLoaded = false;
    loadOwn();
    chkAll.setValue(modMain::GetSettingValue(setup_.checkSetting, QStringLiteral("1")) == QLatin1String("1") ? vbChecked
                                                                                                             : vbUnchecked);
    list_.selection = modFilter::Selection();
    q = moneyOverview::Query();
    q.allPeriods = chkAll.Value() == vbChecked;
    q.currentYear = platform::appClock().today().year();
    flgGrid.setFocusRect(flexFocusNone);
    flgGrid.setFillStyle(flexFillSingle);
    if (modMain::gColouredOverviews && flgGrid.BackColor() != fromBgr(modMain::gOverviewBackColor))
        flgGrid.setBackColor(fromBgr(modMain::gOverviewBackColor));
    openList();
    setupColumns();
    modMain::TranslateForm(*this, 0);
}

void MoneyOverview::Form_Activate()
{
    const bool again = bIsLoaded;
    bIsLoaded = true;
    flgGrid.SetFocus();
    // Read again on every return, an empty list too: a document saved meanwhile shows.
    if (again && !requeryList())
        return;
    modMouse::OverviewActivated(*this);
}

void MoneyOverview::Form_Deactivate() { modMouse::OverviewDeactivated(); }

void MoneyOverview::Form_Resize()
{
    // Placed in the client width: with the outer width the right button frame and the
    // check box stood past the inside and cut "Konec".
    const auto l = moneyOverview::LayoutFor(setup_, ScaleWidth(), Height(), modMain::gCaptionHeight);
    flgGrid.Move(0, 0, l.gridWidth, l.gridHeight);
    fraRBtn.Move(l.rightButtonsLeft, l.buttonsTop);
    fraLBtn.setTop(l.buttonsTop);
    lblPZ.setTop(l.labelsTop);
    lblVyberLabel.setTop(l.labelsTop);
    chkAll.Move(l.checkLeft, l.checkTop);
}

void MoneyOverview::Form_Unload(int &Cancel)
{
    (void)Cancel;
    list_.close();
    bIsLoaded = false;
}

// ---- the list --------------------------------------------------------------------------

QString MoneyOverview::NactiSelect()
{
    QString caption;
    const QString sql = list_.statement(&caption);
    lblVyberLabel.setCaption(caption);
    return sql;
}

bool MoneyOverview::openList()
{
    q.cSelect.clear();
    q.cFrom.clear();
    return list_.open();
}

bool MoneyOverview::requeryList() { return list_.requery(); }

void MoneyOverview::cmdRef_Click() { requeryList(); }

void MoneyOverview::setupColumns()
{
    flgGrid.setRowHeightMin(300);
    QStringList &tips = list_.tips;
    tips.clear();
    for (int c = 0; c < int(setup_.columns.size()); ++c) {
        const moneyOverview::Column &col = setup_.columns[size_t(c)];
        flgGrid.setTextMatrix(0, c, col.caption);
        tips << (col.tip.isEmpty() ? col.caption : col.tip);
        if (col.alignment >= 0)
            flgGrid.setColAlignment(c, col.alignment);
        flgGrid.setColWidth(c, col.width);
    }
    if (setup_.checkShowsYear)
        flgGrid.setColWidth(0, chkAll.Value() == vbChecked ? 1000 : 0);
    while ((flgGrid.Col() < flgGrid.FixedCols() || flgGrid.ColWidth(flgGrid.Col()) == 0) &&
           flgGrid.Col() < flgGrid.Cols() - 1)
        flgGrid.setCol(flgGrid.Col() + 1);
}

void MoneyOverview::ObnovSirkySloupcu()
{
    list_.resetColumns([this] { setupColumns(); }, false);
}

void MoneyOverview::chkAll_Click()
{
    if (!bIsLoaded)
        return;
    const bool all = chkAll.Value() == vbChecked;
    if (setup_.checkShowsYear)
        flgGrid.setColWidth(0, all ? 1000 : 0);
    const bool kept = q.allPeriods;
    q.allPeriods = all;
    if (!openList()) {
        q.allPeriods = kept;
        return;
    }
    modMain::SaveSettingValue(setup_.checkSetting, all ? QStringLiteral("1") : QStringLiteral("0"));
}

bool MoneyOverview::hasDataRow()
{
    completeFill();
    if (flgGrid.Rows() > 1)
        return true;
    platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Žádný záznam")), platform::vbExclamation, Caption());
    return false;
}

qint32 MoneyOverview::currentInter() const
{
    if (flgGrid.Row() < 1 || flgGrid.Row() >= flgGrid.Rows())
        return 0;
    QString key = flgGrid.TextMatrix(flgGrid.Row(), setup_.keyColumn);
    return qint32(modMain::ParseDecimal(key));
}

QString MoneyOverview::cellText(int column, const Variant &value)
{
    const QString &kind = setup_.columns[size_t(column)].kind;
    if (kind == QLatin1String("N"))
        return modMain::FormatNumber(value.toDouble(), QStringLiteral("#0.00"));
    if (kind == QLatin1String("D"))
        return modMain::FormatDateDMY(value.toDate());
    return value.toString();
}

// ---- selections ------------------------------------------------------------------------------

QString MoneyOverview::columnKind(int column)
{
    return column >= 0 && column < int(setup_.columns.size()) ? setup_.columns[size_t(column)].kind : QString();
}

bool MoneyOverview::hasRows(const QString &condition)
{
    moneyOverview::Query probe = q;
    probe.cSelect = QStringLiteral("Select Top 1 * ");
    probe.cFrom.clear();
    probe.cWhere = condition;
    bool rows = false;
    try {
        rows = !modMain::gDatabase->OpenRecordset(moneyOverview::ListStatement(setup_, probe), platform::db::dbOpenSnapshot)
                    ->EOF();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    return rows;
}

void MoneyOverview::refill()
{
    q.cSelect.clear();
    q.cFrom.clear();
    list_.refillInto(q.cWhere, q.cWhereText, q.cOrderBy, q.bOrderAsc);
}

void MoneyOverview::headerMenu(int column)
{
    if (column >= 0 && column < flgGrid.Cols())
        list_.headerMenu(column);
}

void MoneyOverview::Vyfiltruj() { list_.cellFilter(); }

void MoneyOverview::MinulyVyber() { list_.previousSelection(); }

void MoneyOverview::ZrusVyber() { list_.cancelSelection(); }

void MoneyOverview::Suma() { list_.sum(); }

// ---- the header order --------------------------------------------------------------------

void MoneyOverview::sortByColumn(int column)
{
    completeFill();
    if (flgGrid.Rows() <= 1 || column < 0 || column >= int(setup_.columns.size()))
        return;
    if (setup_.headerOrder == moneyOverview::HeaderOrder::GridRows) {
        sortGridRows(column);
        return;
    }
    const moneyOverview::Column &c = setup_.columns[size_t(column)];
    if (c.kind == QLatin1String("X") || c.source.isEmpty())
        return;
    list_.sortBy(column, c.source, q.nOrderCol, q.bOrderAsc, q.cOrderBy);
}

void MoneyOverview::sortGridRows(int column)
{
    flgGrid.setCol(column);
    flgGrid.setColSel(column);
    const bool ascending = !(column == q.nOrderCol && q.bOrderAsc);
    q.bOrderAsc = ascending;
    q.nOrderCol = column;
    flgGrid.setRedraw(false);
    const auto &amounts = setup_.amountColumns;
    if (std::find(amounts.begin(), amounts.end(), column) != amounts.end()) {
        // The keys read once: the sort compares numbers, not texts.
        std::vector<double> &key = amountKeys_[column];
        if (key.size() != size_t(flgGrid.Rows())) {
            key.assign(size_t(flgGrid.Rows()), 0);
            const FlexGridStore &cells = flgGrid.store();
            for (int r = 1; r < flgGrid.Rows(); ++r)
                key[size_t(r)] = moneyOverview::AmountValue(cells.text(r, column));
        }
        const std::vector<int> from = flgGrid.SortRowsByKeys(key, ascending);
        for (auto &[c, keys] : amountKeys_) {
            if (keys.size() != size_t(flgGrid.Rows()))
                continue;
            std::vector<double> moved(keys);
            const size_t first = size_t(flgGrid.FixedRows());
            for (size_t i = 0; i < from.size(); ++i)
                moved[first + i] = keys[size_t(from[i])];
            keys = std::move(moved);
        }
    } else if (column == setup_.dateColumn) {
        amountKeys_.clear();
        std::vector<QString> text(size_t(flgGrid.Rows()));
        for (int r = 1; r < flgGrid.Rows(); ++r) {
            QString t = flgGrid.TextMatrix(r, column);
            while (t.startsWith(QLatin1Char(' ')))
                t.remove(0, 1);
            text[size_t(r)] = t.isEmpty() ? QStringLiteral("0") : t;
        }
        flgGrid.SortRowsBy([&](int a, int b) {
            return modMain::CompareGridCells(ascending, text[size_t(a)], text[size_t(b)], Variant(), QStringLiteral("D"))
                       .toInt64() == -1;
        });
    } else {
        amountKeys_.clear();
        flgGrid.SortRowsByText(column, ascending);
    }
    flgGrid.setRedraw(true);
}

// ---- keys and mouse ---------------------------------------------------------------------------

void MoneyOverview::flg_KeyPress(int &KeyAscii) { list_.typeAhead(KeyAscii, q.nOrderCol); }

void MoneyOverview::flg_MouseDown(int Button, int, double, double)
{
    completeFill();
    picFlgToolTip.setVisible(false);
    if (flgGrid.Rows() <= 1)
        return;
    list_.mouseDown(Button);
}

void MoneyOverview::flg_MouseUp(int Button, int, double, double) { list_.mouseUp(Button); }

void MoneyOverview::flg_MouseMove(int, int, double X, double Y) { list_.mouseMove(X, Y); }

void MoneyOverview::flg_DblClick() { doubleClick(); }

void MoneyOverview::rowMenu()
{
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    if (!menu)
        return;
    CommandButton *b = popupButton();
    for (const QString &name : setup_.popupFollowsButton)
        if (MenuItem *m = menu->item(name))
            m->setEnabled(b ? b->Enabled() : true);
    menu->show(*this, setup_.popup);
}
