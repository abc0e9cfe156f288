#include "moneyOverview.h"

#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/overviewGrid.h"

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
        return overviewgrid::CellsByColumn(int(fields_.size()), [this](int f) { return cell(size_t(f)); });
    }
    QString cell(size_t f)
    {
        if (f >= fields_.size())
            return QString();
        Variant v;
        try {
            v = fields_[f].Value();
        } catch (const platform::VbError &) {
            v = Variant::null();
        }
        return v.isNull() || v.isEmpty() ? QString() : text_(int(f), v);
    }

private:
    std::vector<platform::db::Field> fields_;
    std::function<QString(int, const Variant &)> text_;
};

} // namespace

MoneyOverview::MoneyOverview(moneyOverview::Setup setup)
    : ListOverviewWindow(setup.formName, int(setup.columns.size()), 0, setup.keyColumn, 6500),
      chkAll(*this, setup.checkName), fraLBtn(*this, QStringLiteral("fraLBtn")), fraRBtn(*this, QStringLiteral("fraRBtn")),
      cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")), cmdEnd(fraRBtn, QStringLiteral("cmdEnd")), setup_(std::move(setup))
{
    list_.statement = [this](QString *caption) {
        lastStatement = moneyOverview::ListStatement(setup_, q);
        if (caption)
            *caption = moneyOverview::SelectionCaption(q.cWhereText);
        return lastStatement;
    };
    auto readerOf = [this](platform::db::Recordset &rs) {
        return std::make_shared<RowReader>(rs, setup_.columns, [this](int c, const Variant &v) { return cellText(c, v); });
    };
    list_.rowCells = [readerOf](platform::db::Recordset &rs) {
        return std::function<QStringList()>([reader = readerOf(rs)] { return reader->cells(); });
    };
    list_.cellOf = [readerOf](platform::db::Recordset &rs) {
        return std::function<QString(int)>([reader = readerOf(rs)](int column) { return reader->cell(size_t(column)); });
    };
    list_.keyOf = [this, readerOf](platform::db::Recordset &rs) {
        return std::function<QString()>([reader = readerOf(rs), key = size_t(setup_.keyColumn)] { return reader->cell(key); });
    };
    list_.beforeFill = [this] {
        amountKeys_.clear();
        rowBeforeFill_ = flgGrid.Row();
        aSrcPol.clear();
        for (const auto &c : setup_.columns)
            aSrcPol << c.source;
        return QString();
    };
    list_.activated = [this] { return bIsLoaded_; };
    // The document gone (deleted, or out of the selection): the row nearest to where it
    // stood is current, so the actions always find a document there.
    list_.placed = [this](int found) {
        if (found > 0 || !bIsLoaded_ || flgGrid.Rows() <= 1)
            return;
        const int row = std::clamp(rowBeforeFill_, 1, flgGrid.Rows() - 1);
        flgGrid.setRow(row);
        flgGrid.setRowSel(row);
        if (!flgGrid.RowIsVisible(row))
            flgGrid.setTopRow(row);
    };
    list_.textSearch = false;
    list_.storesWidths = false;

    setClientSize(11940, 6600);
    // The cell of the sorted column shows as the selection: the grid selects cells.
    flgGrid.setSelectionMode(flexSelectionFree);
    lblPZ.setTag(QStringLiteral("J"));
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
    chkAll.Click = [this] { chkAll_Click(); };
    cmdTiskP.Click = [this] { cmdTiskP_Click(); };
    cmdEnd.Click = [this] { Unload(); };
}

MoneyOverview::~MoneyOverview() = default;

// ---- load, activation, layout, closing -------------------------------------------------

void MoneyOverview::Form_Load()
{
    bIsLoaded_ = false;
    loadOwn();
    chkAll.setValue(modMain::GetSettingValue(setup_.checkSetting, QStringLiteral("1")) == QLatin1String("1") ? vbChecked
                                                                                                             : vbUnchecked);
    list_.selection = modFilter::Selection();
    q = moneyOverview::Query();
    q.allPeriods = chkAll.Value() == vbChecked;
    q.currentYear = platform::appClock().today().year();
    flgGrid.setFocusRect(flexFocusNone);
    flgGrid.setFillStyle(flexFillSingle);
    colourGrid();
    openList();
    setupColumns();
    modMain::TranslateForm(*this, 0);
}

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
    overviewgrid::SkipHiddenColumns(flgGrid);
}

void MoneyOverview::ObnovSirkySloupcu()
{
    list_.resetColumns([this] { setupColumns(); }, false);
}

void MoneyOverview::chkAll_Click()
{
    if (!bIsLoaded_)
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

void MoneyOverview::ZrusVyber() { list_.cancelSelection(); }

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
            cells.readColumn(column);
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
        flgGrid.readColumn(column);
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
