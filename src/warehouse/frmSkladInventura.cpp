#include "warehouse/frmSkladInventura.h"

#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/overviewGrid.h"
#include "printing/frmTisk.h"
#include "rules/modStockLedger.h"
#include "warehouse/stockDocumentWindow.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <algorithm>

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;

namespace {

QString lockTitle() { return xlate("Inventura skladu"); }
double numberOf(const Variant &v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); }
QString textOf(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
QString quantity(double v) { return modMain::FormatNumber(v, modMain::gQuantityFormat); }

} // namespace

frmSkladInventura &frmSkladInventura::instance() { return stationInstance<frmSkladInventura>(); }

frmSkladInventura *frmSkladInventura::existing() { return stationExisting<frmSkladInventura>(); }

frmSkladInventura::frmSkladInventura()
    : Form(QStringLiteral("frmSkladInventura")), Label1(*this, QStringLiteral("Label1")), txt(*this, QStringLiteral("txt")),
      flg(*this, QStringLiteral("flg")), fraRBtn(*this, QStringLiteral("fraRBtn")), cmdSave(fraRBtn, QStringLiteral("cmdSave")),
      cmdEnd(fraRBtn, QStringLiteral("cmdEnd")), txtedit(*this, QStringLiteral("txtedit")),
      cmbEdit(*this, QStringLiteral("cmbEdit"), -1, vbComboDropdownList), editor_(flg, txtedit, cmbEdit, makeRules())
{
    setCaption(QStringLiteral("Inventura skladu"));
    setClientSize(11850, 7935);
    Label1.setCaption(QStringLiteral("Důvod inventury"));
    Label1.Move(60, 120, 1275, 255);
    txt.Move(1380, 90, 10425, 315);
    txt.setFontBold(true);
    flg.Move(0, 510, 11805, 6645);
    flg.setCols(colCount);
    flg.setRows(1);
    flg.setFixedRows(1);
    flg.setFixedCols(0);
    flg.setFocusRect(flexFocusNone);
    fraRBtn.setBorderStyle(0);
    fraRBtn.Move(8220, 7230, 3825, 765);
    cmdSave.setCaption(QStringLiteral("&Dokončit inventuru"));
    cmdSave.setToolTipText(QStringLiteral("Uložení a tisk inventury"));
    cmdSave.Move(630, 0, 1695, 585);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(QStringLiteral("Ukončení inventury skladu"));
    cmdEnd.Move(2370, 0, 1185, 585);
    txtedit.setVisible(false);
    txtedit.setBorderStyle(0);
    txtedit.setBackColor(QColor(255, 255, 255));
    txtedit.setForeColor(QColor(0, 0, 192));
    txtedit.setFontBold(true);
    cmbEdit.setVisible(false);
    editor_.bind();
    flg.RowColChange = [this] { flg.setFocusRect(flg.Col() == colCounted ? flexFocusHeavy : flexFocusNone); };
    FORMS_ON(flg, MouseDown);
    FORMS_ON(flg, KeyDown);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdEnd, Click);
}

frmSkladInventura::~frmSkladInventura() = default;

gridcell::CellEditorRules frmSkladInventura::makeRules()
{
    gridcell::CellEditorRules r;
    r.refuse = [](int, int col) {
        if (col == colCounted)
            return false;
        gridcell::GridCellEditor::beep();
        return true;
    };
    r.maxLength = [](int) { return 12; };
    r.commit = [this](int row, int, const QString &text) { return commitCount(row, text); };
    // Enter commits and stays on the cell.
    r.enterMoves = [] { return false; };
    r.changed = [this] { bChanged = true; };
    return r;
}

void frmSkladInventura::Edit(FlexGrid &, TextBox &Edt, int KeyAscii)
{
    if (flg.Col() != colCounted) {
        gridcell::GridCellEditor::beep();
        return;
    }
    editor_.Edit(Edt, KeyAscii);
}

void frmSkladInventura::EditKeyCode(FlexGrid &, TextBox &Edt, int KeyCode, int Shift) { editor_.EditKeyCode(Edt, KeyCode, Shift); }

void frmSkladInventura::CommitEdit() { editor_.CommitCellEdit(); }

// A count is a number of 0 or more; anything else is refused and the cell keeps its count.
std::optional<QString> frmSkladInventura::commitCount(int row, const QString &text)
{
    bool ok = false;
    const QString plain = modMain::PlainNumberText(text, &ok);
    const double counted = ok ? plain.toDouble(&ok) : 0;
    flg.setRowSel(row);
    flg.setColSel(colCounted);
    if (!ok || counted < 0) {
        platform::messages().msgBox(xlate("Fyzický stav musí být číslo, 0 nebo vyšší."), platform::vbInformation, Caption());
        flg.SetFocus();
        return std::nullopt;
    }
    Item &item = items[flg.TextMatrix(row, colCode)];
    item.counted = counted;
    const double difference = counted - item.book;
    flg.setTextMatrix(row, colDifference, quantity(difference));
    flg.setTextMatrix(row, colMark, difference != 0 ? QStringLiteral("#") : QString());
    return quantity(counted);
}

void frmSkladInventura::Form_Load()
{
    bIsLoaded = false;
    overviewgrid::UseOverviewBackground(flg);
    FillGrid();
    SetupColumns();
    setWindowState(vbMaximized);
}

void frmSkladInventura::FillGrid()
{
    setMousePointer(vbHourglass);
    flg.setRows(1);
    flg.setRedraw(false);
    items.clear();
    try {
        auto rec = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select M_SkladA.*, M_Cenik.Nazev, M_Cenik.MJ, M_Cenik.CenaN From (m_sklada left outer join m_cenik on "
                           "m_sklada.ident=m_cenik.ident) Order by M_Sklada.Ident"),
            platform::db::dbOpenSnapshot);
        for (; !rec->EOF(); rec->MoveNext()) {
            platform::db::Recordset &rs = *rec;
            const QString code = textOf(rs[QStringLiteral("Ident")]);
            const double book = numberOf(rs[QStringLiteral("ZasobaMJ")]);
            const double price = numberOf(rs[QStringLiteral("CenaN")]);
            items[code] = Item{book, price, std::nullopt};
            flg.AddItem(QStringList{code, textOf(rs[QStringLiteral("Nazev")]), quantity(book), quantity(book), quantity(0), QString(),
                                    modMain::FormatNumber(numberOf(rs[QStringLiteral("CenaPr")]), modMain::gPriceFormat),
                                    modMain::FormatNumber(price, modMain::gPriceFormat)}
                            .join(QLatin1Char('\t')));
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    flg.setRedraw(true);
    setMousePointer(vbDefault);
}

void frmSkladInventura::SetupColumns()
{
    flg.setRowHeightMin(300);
    const QString currency = QStringLiteral(" [") + modMain::gHomeCurrency + QLatin1Char(']');
    const struct {
        QString caption;
        int width;
        int align;
    } cols[colCount] = {
        {QStringLiteral("Zboží"), 1250, flexAlignLeftCenter},
        {QStringLiteral("Název"), 4100, flexAlignLeftCenter},
        {QStringLiteral("Fyz.stav [mj]"), 1200, flexAlignRightCenter},
        {QStringLiteral("Úč.stav [mj]"), 1200, flexAlignRightCenter},
        {QStringLiteral("Rozdíl [mj]"), 1200, flexAlignRightCenter},
        {QStringLiteral("Změna"), 700, flexAlignLeftCenter},
        {QStringLiteral("Prům.cena") + currency, 1500, flexAlignRightCenter},
        {QStringLiteral("Nákupní cena") + currency, 1800, flexAlignRightCenter},
    };
    for (int c = 0; c < colCount; ++c) {
        flg.setTextMatrix(0, c, cols[c].caption);
        flg.setColWidth(c, cols[c].width);
        flg.setColAlignment(c, cols[c].align);
    }
}

void frmSkladInventura::Form_Activate()
{
    bIsLoaded = true;
    flg.SetFocus();
}

void frmSkladInventura::Form_Resize()
{
    const double w = Width();
    const double h = std::max(Height(), 3000.0);
    flg.setWidth(w > 11940 ? w - 125 : 11815);
    fraRBtn.setLeft(w > 11940 ? w - 3720 : 8220);
    flg.setHeight(std::max(300.0, h - kFormCaptionTwips - 1410));
    fraRBtn.setTop(h - kFormCaptionTwips - 735);
}

void frmSkladInventura::flg_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyEscape)
        Unload();
}

// A header click orders the rows: the code and the name as texts, the others by number.
void frmSkladInventura::flg_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button == vbLeftButton && flg.MouseRow() == 0)
        HeaderClick(flg.MouseCol());
}

void frmSkladInventura::HeaderClick(int col)
{
    if (flg.Rows() < 2)
        return;
    editor_.CommitCellEdit();
    const bool ascending = !(col == nSortCol && bSortAsc);
    sortBy(col, ascending);
    bSortAsc = ascending;
    nSortCol = qint16(col);
    flg.setCol(col);
    flg.setRow(1);
}

void frmSkladInventura::sortBy(int col, bool ascending)
{
    if (col <= colName) {
        flg.SortRowsByText(col, ascending);
        return;
    }
    std::vector<QStringList> rows;
    for (int r = 1; r < flg.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < colCount; ++c)
            cells << flg.TextMatrix(r, c);
        rows.push_back(cells);
    }
    const auto value = [col](const QStringList &cells) {
        QString t = cells[col];
        return modMain::ParseDecimal(t);
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList &a, const QStringList &b) {
        return ascending ? value(a) < value(b) : value(b) < value(a);
    });
    for (size_t i = 0; i < rows.size(); ++i)
        flg.setRowTexts(int(i) + 1, rows[i]);
}

void frmSkladInventura::cmdSave_Click()
{
    editor_.CommitCellEdit();
    if (platform::messages().msgBox(QStringLiteral("Provést uzávěrku a inventuru skladu?"), platform::vbYesNo,
                                    QStringLiteral("Inventura skladu")) != platform::vbYes)
        return;
    std::vector<modStockLedger::CountedItem> counted;
    for (int r = 1; r < flg.Rows(); ++r) {
        const QString code = flg.TextMatrix(r, colCode);
        const Item &item = items[code];
        if (item.counted)
            counted.push_back({code, *item.counted, *item.counted - item.book, item.price});
    }
    setMousePointer(vbHourglass);
    modStockLedger::PostResult r;
    for (;;) {
        r = modStockLedger::postStocktaking(counted, txt.Text());
        setMousePointer(vbDefault);
        if (r.status != modStockLedger::PostResult::Locked)
            break;
        if (platform::messages().msgBox(xlate("Při provádění inventury došlo k chybě. Inventura nebyla provedena.") + QStringLiteral("\r\n") + r.error,
                                        platform::vbRetryCancel | platform::vbInformation, modMain::gAppTitle) != platform::vbRetry)
            return;
    }
    if (!r.ok()) {
        QString why = r.error;
        if (r.status == modStockLedger::PostResult::Refused)
            why = xlate("Položka") + QLatin1Char(' ') + modMain::ToSqlLiteral(Variant(r.refusal.code)) + QLatin1Char(' ') +
                  xlate("není navedena na skladu. Naveďte položku na sklad a akci opakujte.");
        platform::messages().msgBox(xlate("Při provádění inventury došlo k chybě. Inventura nebyla provedena.") + QStringLiteral("\r\n") + why,
                                    platform::vbOKOnly, modMain::gAppTitle);
        return;
    }
    // Booked: the same counts are never booked again from this window.
    cmdSave.setEnabled(false);
    platform::messages().msgBox(xlate("Inventura skladu byla provedena."), platform::vbInformation, xlate("Inventura skladu"));
    printReport();
    bChanged = false;
    Unload();
}

void frmSkladInventura::printReport()
{
    do {
        const int all = platform::messages().msgBox(xlate("Tisk všech položek skladu?") + QStringLiteral("\r\n") +
                                                        xlate("Pokud zvolíte 'Ne' vytisknou se pouze inventarizované položky"),
                                                    platform::vbYesNo | platform::vbQuestion, xlate("Tisk inventury"));
        frmTisk::instance().TiskSql(14, QString(), QString(), Variant(), Variant(all == platform::vbYes ? 0 : 1));
        DoEvents();
    } while (platform::messages().msgBox(xlate("Opakovat tisk inventury?"), platform::vbYesNo, Caption()) == platform::vbYes);
}

void frmSkladInventura::cmdEnd_Click() { Unload(); }

void frmSkladInventura::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (!modMain::MayDropChanges(bChanged, Caption()))
        Cancel = 1;
}

void frmSkladInventura::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    try {
        modMain::gDatabase->Execute(QStringLiteral("Delete * from M_Inventura"), platform::db::dbFailOnError);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    modMain::LeaveFunction(QStringLiteral("SI"), lockTitle());
}
