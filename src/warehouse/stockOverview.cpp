#include "warehouse/stockOverview.h"

#include "common/mainWindowHooks.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "common/overviewGrid.h"
#include "printing/frmTisk.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/colour.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

using namespace platform::forms;
using platform::Variant;

namespace stockOverview {

QString tx(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }
QString columnField(const ColumnDef *cols, int n, int col, const char *ColumnDef::*field)
{
    return col < 0 || col >= n ? QString() : QString::fromLatin1(cols[col].*field);
}
QString textOf(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    // Only a text can have blanks at its ends; a number's or a date's text has none.
    return v.isString() ? v.rawString().trimmed() : v.toString();
}
double numberOf(const Variant &v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); }

namespace {
// The texts last made for the values a list repeats from row to row (an empty stock, the
// same price or day on many items): a shared text spares making it again and its
// allocation. Two texts kept for each of a few hundred slots picked by the value.
class RecentTexts {
public:
    // pattern and separators: what the texts depend on besides the value (the regional
    // separators); when they change, every text kept is forgotten.
    template <typename Make> QString get(quint64 key, const QString &pattern, quint32 separators, Make &&make)
    {
        if (!slots_)
            slots_ = std::make_unique<std::array<Slot, kSlots>>();
        if (separators != separators_ || pattern != pattern_) {
            pattern_ = pattern;
            separators_ = separators;
            ++generation_;
        }
        Slot &s = (*slots_)[size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - kBits))];
        if (s.recent.generation == generation_ && s.recent.key == key)
            return s.recent.text;
        // The older one is forgotten; a value found there becomes the recent one.
        std::swap(s.recent, s.older);
        if (s.recent.generation != generation_ || s.recent.key != key)
            s.recent = {key, generation_, make()};
        return s.recent.text;
    }

private:
    static constexpr int kBits = 9;
    static constexpr size_t kSlots = size_t(1) << kBits;
    struct Entry {
        quint64 key = 0;
        quint64 generation = 0;
        QString text;
    };
    struct Slot {
        Entry recent, older;
    };
    std::unique_ptr<std::array<Slot, kSlots>> slots_;
    QString pattern_;
    quint32 separators_ = 0;
    quint64 generation_ = 1;
};

QString numberText(const Variant &v, const QString &pattern, RecentTexts &recent)
{
    if (v.isNull() || v.isEmpty())
        return {};
    const double d = v.toDouble();
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    const platform::RegionalSettings &r = platform::regional();
    const quint32 separators = quint32(r.decimalSeparator().unicode()) << 16 | r.thousandsSeparator().unicode();
    return recent.get(bits, pattern, separators, [&] { return modMain::FormatNumber(d, pattern); });
}
} // namespace

// Each kind of cell keeps its own texts, under its own pattern; each thread its own.
QString quantityText(const Variant &v)
{
    thread_local RecentTexts recent;
    return numberText(v, modMain::gQuantityFormat, recent);
}
QString priceText(const Variant &v)
{
    thread_local RecentTexts recent;
    return numberText(v, modMain::gPriceFormat, recent);
}
QString dateText(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    // A whole day number is that day, without the trip through a date and time.
    const double d = v.isDate() ? v.rawDouble() : 0.5;
    if (d != std::trunc(d) || std::fabs(d) >= 3e6)
        return modMain::FormatDateDMY(v.toDate());
    static const QDate zero = platform::zeroDate();
    thread_local RecentTexts recent;
    return recent.get(quint64(qint64(d)), QString(), 0, [&] { return modMain::FormatDateDMY(zero.addDays(qint64(d))); });
}

QString currencySuffix() { return QStringLiteral(" [") + modMain::gHomeCurrency + QLatin1Char(']'); }

QString countCaption(const FlexGrid &g) { return tx("Počet záznamů:") + QLatin1Char(' ') + QString::number(g.Rows() - 1); }

QStringList setupColumns(FlexGrid &g, const ColumnDef *cols, int count)
{
    QStringList tips;
    g.setRowHeightMin(300);
    for (int c = 0; c < count; ++c) {
        QString caption = cols[c].caption[0] ? tx(cols[c].caption) : QString();
        if (cols[c].money)
            caption += currencySuffix();
        g.setTextMatrix(0, c, caption);
        g.setColWidth(c, cols[c].width);
        if (cols[c].align >= 0)
            g.setColAlignment(c, cols[c].align);
        tips << (cols[c].tip ? tx(cols[c].tip) : caption);
    }
    return tips;
}

std::unique_ptr<platform::db::Recordset> read(const QString &sql)
{
    return modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
}

std::unique_ptr<platform::db::Recordset> readSelected(Form &window, modFilter::Selection &selection,
                                                      const std::function<QString()> &build)
{
    auto rs = read(build());
    if (rs->EOF() && !selection.condition().isEmpty() &&
        platform::messages().msgBox(tx("Aktuálnímu výběru neodpovídá žádný záznam. Zrušit výběr?"), platform::vbYesNo,
                                    window.Caption()) == platform::vbYes) {
        selection.cancel();
        rs = read(build());
    }
    return rs;
}

namespace {
QString cellText(const Variant &v, Shows shows)
{
    switch (shows) {
    case Shows::Text: return textOf(v);
    case Shows::Quantity: return quantityText(v);
    case Shows::Price: return priceText(v);
    case Shows::ZeroPrice: return modMain::FormatNumber(numberOf(v), modMain::gPriceFormat);
    case Shows::Date: return dateText(v);
    }
    return QString();
}

// The cells' fields, each looked up once in the recordset.
struct CellFields {
    CellFields(platform::db::Recordset &rs, std::vector<CellField> fields) : cells(std::move(fields))
    {
        for (const CellField &c : cells)
            values.push_back(rs.Fields(QString::fromLatin1(c.field)));
    }
    QString cell(size_t i) const { return cellText(values[i].Value(), cells[i].shows); }
    std::vector<CellField> cells;
    std::vector<platform::db::Field> values;
};
} // namespace

std::function<QStringList()> rowReader(platform::db::Recordset &rs, std::vector<CellField> cells)
{
    auto fields = std::make_shared<const CellFields>(rs, std::move(cells));
    return [fields] {
        return overviewgrid::CellsByColumn(int(fields->cells.size()), [&](int c) { return fields->cell(size_t(c)); });
    };
}

std::function<QString(int column)> columnReader(platform::db::Recordset &rs, std::vector<CellField> cells)
{
    auto fields = std::make_shared<const CellFields>(rs, std::move(cells));
    return [fields](int column) {
        return column >= 0 && size_t(column) < fields->cells.size() ? fields->cell(size_t(column)) : QString();
    };
}

std::function<QString()> cellReader(platform::db::Recordset &rs, CellField cell)
{
    const int ordinal = rs.Fields(QString::fromLatin1(cell.field)).ordinal();
    return [&rs, ordinal, shows = cell.shows] { return cellText(rs[ordinal], shows); };
}

namespace {
// The settings keep colours as the old program did: red in the low byte.
QString gTyped;
} // namespace

void colourRows(FlexGrid &g)
{
    if (!modMain::gColouredOverviews || g.Rows() < 3)
        return;
    const int row = g.Row(), col = g.Col(), fill = g.FillStyle();
    g.setFillStyle(flexFillRepeat);
    for (int r = 2; r < g.Rows(); r += 2) {
        g.setRow(r);
        g.setCol(g.FixedCols());
        g.setRowSel(r);
        g.setColSel(g.Cols() - 1);
        g.setCellBackColor(platform::forms::FromBgr(r % 10 == 0 ? modMain::gTenthRowColor : modMain::gEvenRowColor));
    }
    g.setFillStyle(fill);
    g.setRow(std::min(row, g.Rows() - 1));
    g.setCol(col);
}

HeaderTip::HeaderTip(Form &window)
    : picFlgToolTip(window, QStringLiteral("picFlgToolTip")), lblFlgToolTip(picFlgToolTip, QStringLiteral("lblFlgToolTip"))
{
    picFlgToolTip.Move(330, 840, 2835, 435);
    picFlgToolTip.setVisible(false);
    picFlgToolTip.setBackColor(systemColor(vbInfoBackground));
    picFlgToolTip.Cls();
    lblFlgToolTip.setAutoSize(true);
    lblFlgToolTip.setBackColor(systemColor(vbInfoBackground));
    lblFlgToolTip.setForeColor(systemColor(vbInfoText));
    lblFlgToolTip.Move(30, 30, 2000, 255);
}

void HeaderTip::mouseMove(FlexGrid &g, const QStringList &tips, double x, double y)
{
    const int col = g.MouseCol();
    if (col < 0 || g.MouseRow() != 0) {
        picFlgToolTip.setVisible(false);
        picFlgToolTip.setTag(QString());
        return;
    }
    // An empty tag reads as column 0, so the box stays as it is there.
    if (picFlgToolTip.Tag().toInt() == col)
        return;
    lblFlgToolTip.setCaption(tips.value(col));
    picFlgToolTip.Move(g.Left() + x, g.Top() + y + 225, lblFlgToolTip.Width() + 90, lblFlgToolTip.Height() + 90);
    picFlgToolTip.setVisible(true);
    picFlgToolTip.ZOrder(0);
    picFlgToolTip.setTag(QString::number(col));
}

QString typedText() { return gTyped; }

namespace {
void showTyped()
{
    if (MainWindowHooks *m = mainWindowHooks())
        m->setStatusText(gTyped);
}
} // namespace

void gridKeyPress(Form &window, FlexGrid &g, int key, bool typeAhead, const std::function<void()> &find)
{
    if (g.Row() < g.FixedRows() || g.Row() >= g.Rows() || g.RowHeight(g.Row()) == 0)
        return;
    if (key == vbKeyEscape) {
        window.Unload();
        return;
    }
    if (!typeAhead)
        return;
    if (key == vbKeyReturn) {
        find();
        return;
    }
    if (key == vbKeyBack) {
        if (!gTyped.trimmed().isEmpty())
            gTyped.chop(1);
    } else {
        gTyped += QChar(key);
    }
    showTyped();
}

void findTypedRow(FlexGrid &g, int column)
{
    overviewgrid::JumpToTypedText(g, std::clamp(column, 0, g.Cols() - 1), gTyped);
    gTyped.clear();
    showTyped();
}

void activate(Form &window, OverviewWindow &overview, bool &loaded, FlexGrid &first)
{
    // Back from an editor or another station's work: the list anew.
    if (loaded)
        overview.cmdRef_Click();
    loaded = true;
    modMouse::OverviewActivated(window);
    first.SetFocus();
}

void releaseWheel(Form &window)
{
    if (modMouse::hookedWindow() == &window)
        modMouse::UnhookMouseWheel();
}

void tellError(Form &window, const platform::VbError &e)
{
    platform::messages().msgBox(e.description(), platform::vbExclamation, window.Caption());
}

bool GridTarget::hasRows(const QString &condition)
{
    const modFilter::Selection saved = selection;
    selection.take(condition, selection.description());
    bool rows = false;
    try {
        // The first row answers: the rest of the list is not read.
        rows = !modMain::gDatabase->OpenListRecordset(build(), 1)->EOF();
    } catch (const platform::VbError &e) {
        tellError(window, e);
    }
    selection = saved;
    build();  // the label as it was
    return rows;
}

void GridTarget::refill()
{
    FilterSortState &st = filterSortState();
    if (!st.gSortColumns.isEmpty())
        setOrder(st.gSortColumns);
    fill();
}

void bindTarget(GridTarget &t, std::function<QString(int)> kind, std::function<QString()> build, QString &order, bool &ascending,
                std::function<void()> fill)
{
    t.kind = std::move(kind);
    t.build = std::move(build);
    t.setOrder = [&order, &ascending](const QString &o) {
        order = o;
        ascending = true;
    };
    t.fill = std::move(fill);
}

void clickOrder(int col, const QString &source, int &sortCol, bool &ascending, QString &order)
{
    if (col == sortCol)
        ascending = !ascending;
    sortCol = col;
    order = source;
}

void gridMouseDown(OverviewWindow &window, FlexGrid &g, int button, modFilter::Selection &selection, GridTarget &target, int &menuColumn,
                   bool searchable, const std::function<void(int)> &onHeader, const std::function<void()> &onRow)
{
    if (g.Rows() <= 1)
        return;
    const int row = g.MouseRow(), col = g.MouseCol();
    if (button == vbLeftButton && row == 0) {
        onHeader(col);
    } else if (button == vbRightButton && row >= 1) {
        if (g.Row() != row)
            g.setRow(row);
        if (g.Col() != col)
            g.setCol(col);
        if (onRow)
            onRow();
    } else if (button == vbRightButton) {
        menuColumn = col;
        if (MainWindowHooks *m = mainWindowHooks()) {
            m->menu(QStringLiteral("mnuVyhledat")).setEnabled(searchable);
            m->menu(QStringLiteral("mnuSumaFlg")).setEnabled(target.columnKind(col) == QLatin1String("N"));
        }
        modFilter::HeaderMenu(window, g, col, selection, target);
    }
}

bool runSearch(Form &window, const Search &search, QString &slot, QString &slotCaption)
{
    const QString typed =
        platform::input().inputBox(QString::fromUtf8(search.prompt), QStringLiteral("Vyhledat v přehledu"), QString());
    if (typed.isEmpty())
        return false;
    const QString pattern = modMain::ToSqlLiteral(Variant(QLatin1Char('*') + typed + QLatin1Char('*')));
    try {
        if (read(QString::fromUtf8(search.testQuery) + pattern)->EOF()) {
            platform::messages().msgBox(tx("Nebyly nalezeny žádné záznamy"), platform::vbOKOnly, tx("Vyhledání záznamů"));
            slot.clear();
            slotCaption.clear();
            return false;
        }
    } catch (const platform::VbError &e) {
        tellError(window, e);
        return false;
    }
    slot = QString::fromUtf8(search.condition).arg(pattern);
    slotCaption = tx(search.descriptionPrefix) + typed + QLatin1Char('\'');
    return true;
}

void showSum(FlexGrid &g, int col)
{
    if (col < 0 || col >= g.Cols())
        return;
    overviewgrid::ShowColumnSum(g, col, filterSortState().gFilterColumn);
    if (MainWindowHooks *m = mainWindowHooks())
        m->menu(QStringLiteral("mnuSumaFlg")).setEnabled(false);
}

void printListing(Form &window, FlexGrid &g)
{
    frmTisk &t = frmTisk::instance();
    t.setCaption(window.Caption() + QLatin1Char(' ') + tx("- náhled"));
    t.Tisk(g, window.Caption());
}

} // namespace stockOverview
