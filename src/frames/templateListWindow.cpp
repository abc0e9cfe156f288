#include "templateListWindow.h"

#include "common/mainWindowHooks.h"
#include "rules/modMain_locks.h"
#include "common/modFilter.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/overviewGrid.h"
#include "common/overviewInput.h"
#include "common/runReported.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/core/vbformat.h"
#include "platform/db/dao.h"
#include "printing/frmTisk.h"

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;

namespace templateList {

QString Description::statement(const QString &condition, const QString &orderField, bool descending) const
{
    QString sql = QStringLiteral("select * from ") + headTable;
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    if (orderField.isEmpty())
        return sql + QStringLiteral(" Order by ") + defaultOrder;
    sql += QStringLiteral(" Order by ") + orderField;
    if (descending)
        sql += QStringLiteral(" desc");
    return sql;
}

} // namespace templateList


TemplateListWindow::TemplateListWindow(const templateList::Description &description)
    : Form(description.formName), flgGrid(*this, QStringLiteral("flg")),
      lblVyberLabel(*this, QStringLiteral("lblVyber")), fraLBtn(*this, QStringLiteral("fraLBtn")),
      cmdAkt(fraLBtn, QStringLiteral("cmdAkt")), cmdPro(fraLBtn, QStringLiteral("cmdPro")),
      cmdDel(fraLBtn, QStringLiteral("cmdDel")), fraRBtn(*this, QStringLiteral("fraRBtn")),
      cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")), cmdEnd(fraRBtn, QStringLiteral("cmdEnd")), d_(description)
{
    setClientSize(11850, 7875 - kFormCaptionTwips - 2 * kFormBorderTwips);
    setMinimumClientSize(11850, 3000);
    flgGrid.setCols(int(d_.columns.size()));
    flgGrid.setRows(1);
    flgGrid.setFixedRows(1);
    flgGrid.setFixedCols(1);
    flgGrid.setSelectionMode(flexSelectionByRow);
    flgGrid.Move(0, 0, 11835, 6855);
    lblVyberLabel.Move(90, 6930, 11625, 255);
    lblVyberLabel.setUseMnemonic(false);
    lblVyberLabel.setForeColor(RGB(0, 0, 128));
    lblVyberLabel.setFontSize(9.75);
    fraLBtn.Move(90, 7260, 7905, 915);
    struct B { CommandButton *b; const char *caption; const char *tip; int left; };
    for (const B &b : {B{&cmdAkt, "&Změna", "Aktualizace faktury", 0}, B{&cmdPro, "&Prohlížení", "Prohlížení faktury", 900},
                       B{&cmdDel, "Z&rušení", "Zrušení faktury", 1800}}) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->setToolTipText(QString::fromUtf8(b.tip));
        b.b->Move(b.left, 0, 885, 585);
    }
    fraRBtn.Move(8220, 7260, 4005, 885);
    cmdTiskP.setCaption(QStringLiteral("T&isk přehledu"));
    cmdTiskP.setToolTipText(QStringLiteral("Tisk přehledu faktur"));
    cmdTiskP.Move(1200, 0, 1185, 585);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(QStringLiteral("Ukončení přehledu faktur"));
    cmdEnd.Move(2400, 0, 1185, 585);
    cmdAkt.Click = [this] { cmdAkt_Click(); };
    cmdPro.Click = [this] { cmdPro_Click(); };
    cmdDel.Click = [this] { cmdDel_Click(); };
    cmdTiskP.Click = [this] { cmdTiskP_Click(); };
    cmdEnd.Click = [this] { Unload(); };
    flgGrid.KeyPress = [this](int &k) { flg_KeyPress(k); };
    flgGrid.MouseDown = [this](int b, int s, double x, double y) { flg_MouseDown(b, s, x, y); };
    flgGrid.MouseUp = [this](int b, int s, double x, double y) { flg_MouseUp(b, s, x, y); };
    flgGrid.DblClick = [this] { flg_DblClick(); };
}

TemplateListWindow::~TemplateListWindow() = default;

void TemplateListWindow::Form_Load()
{
    bIsLoaded_ = false;
    flgGrid.setFocusRect(flexFocusNone);
    overviewgrid::UseOverviewBackground(flgGrid);
    open(statement());
    FillGrid(false);
    flgGrid.setRowHeightMin(300);
    const int key = d_.keyColumn();
    for (int c = 0; c <= key; ++c) {
        flgGrid.setTextMatrix(0, c, d_.columns[size_t(c)].caption);
        if (c < key)
            flgGrid.setColAlignment(c, flexAlignLeftCenter);
        flgGrid.setColWidth(c, d_.columns[size_t(c)].width);
    }
    if (flgGrid.Col() < 1)
        flgGrid.setCol(1);
    setCaption(d_.caption);
    modMain::TranslateForm(*this, 0);
}

void TemplateListWindow::Form_Activate()
{
    flgGrid.SetFocus();
    if (!bIsLoaded_) {
        bIsLoaded_ = true;
        return;
    }
    cmdRef_Click();
}

void TemplateListWindow::Form_Resize()
{
    const double h = Height() > 4000 ? Height() : 4000;
    const double c = modMain::gCaptionHeight;
    if (Width() > 11940) {
        flgGrid.setWidth(Width() - 105);
        fraRBtn.setLeft(Width() - 3720);
    } else {
        flgGrid.setWidth(11835);
        fraRBtn.setLeft(8220);
    }
    flgGrid.setHeight(std::max(0.0, h - c - 1140 - flgGrid.Top()));
    lblVyberLabel.setTop(h - c - 1065);
    fraLBtn.setTop(h - c - 735);
    fraRBtn.setTop(fraLBtn.Top());
}

void TemplateListWindow::Form_Unload(int &Cancel)
{
    (void)Cancel;
    bIsLoaded_ = false;
}

QString TemplateListWindow::statement() const { return d_.statement(condition_, orderField_, orderDescending_); }

QString TemplateListWindow::lowerField(int column) const { return d_.columns.at(size_t(column)).field.toLower(); }

bool TemplateListWindow::open(const QString &sql)
{
    std::unique_ptr<platform::db::Recordset> rs;
    if (!modMain::RunReported(modMain::gAppTitle, platform::vbOKOnly,
                              [&] { rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot); }))
        return false;
    oList = std::move(rs);
    return true;
}

void TemplateListWindow::FillGrid(bool bringIntoView)
{
    setMousePointer(vbHourglass);
    const qint32 remembered = currentInter();
    flgGrid.setRows(1);
    flgGrid.setRedraw(false);
    sideNumbers_.clear();
    int noted = -1;
    const int key = d_.keyColumn();
    try {
        if (oList) {
            std::vector<int> ord;
            for (int c = 0; c <= key; ++c)
                ord.push_back(
                    oList->Fields(c == key ? QStringLiteral("Inter") : d_.columns[size_t(c)].field).ordinal());
            for (oList->MoveFirst(); !oList->EOF(); oList->MoveNext()) {
                QStringList cells;
                Variant side;
                for (int c = 0; c <= key; ++c) {
                    const Variant v = oList->Fields(ord[size_t(c)]).Value();
                    const QString &kind = d_.columns[size_t(c)].kind;
                    if (v.isNull() || v.isEmpty())
                        cells << QString();
                    else if (kind == QLatin1String("D"))
                        cells << platform::vbFormat(v, QStringLiteral("dd.mm.yyyy"));
                    else if (kind == QLatin1String("S") && d_.sideText) {
                        side = v;
                        cells << d_.sideText(v);
                    } else
                        cells << v.toString();
                }
                const int row = flgGrid.Rows();
                flgGrid.setRows(row + 1);
                flgGrid.setRowTexts(row, cells);
                const qint32 inter = cells.last().toInt();
                if (!side.isNull() && !side.isEmpty())
                    sideNumbers_.insert(inter, side.toDouble());
                if (inter == remembered && remembered != 0)
                    noted = row;
            }
        }
    } catch (const platform::VbError &) {
        // The rows read so far stay.
    }
    aSortKeys_.clear();
    for (const auto &c : d_.columns)
        aSortKeys_ << c.field;
    flgGrid.setRedraw(true);
    if (noted > 0) {
        if (bringIntoView)
            flgGrid.SetFocus();
        flgGrid.setRow(noted);
        flgGrid.setRowSel(noted);
        if (bringIntoView && !flgGrid.RowIsVisible(noted))
            flgGrid.setTopRow(noted);
    } else if (flgGrid.Rows() > 1) {
        flgGrid.setRow(1);
        flgGrid.setRowSel(1);
    }
    setMousePointer(vbDefault);
}

void TemplateListWindow::cmdRef_Click()
{
    if (open(statement()))
        FillGrid(false);
}

bool TemplateListWindow::hasRow(bool tell)
{
    return tell ? overviewgrid::HasDataRow(flgGrid, Caption()) : flgGrid.Rows() > 1;
}

qint32 TemplateListWindow::currentInter() const
{
    if (flgGrid.Row() < 1 || flgGrid.Row() >= flgGrid.Rows())
        return 0;
    return flgGrid.TextMatrix(flgGrid.Row(), d_.keyColumn()).toInt();
}

bool TemplateListWindow::currentTemplate(qint32 &inter, Variant &side)
{
    if (!hasRow(true))
        return false;
    inter = currentInter();
    bool found = false;
    modMain::RunReported(modMain::gAppTitle, platform::vbOKOnly, [&] {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from ") + d_.headTable +
                                                        QStringLiteral(" where inter=") +
                                                        modMain::ToSqlLiteral(Variant(inter)),
                                                    platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return;
        found = true;
        side = rs->Fields(d_.sideField).Value();
    });
    if (!found) {
        // Deleted at another station meanwhile.
        platform::messages().msgBox(xlate("Žádný záznam"), platform::vbExclamation, Caption());
        cmdRef_Click();
    }
    return found;
}

void TemplateListWindow::cmdAkt_Click()
{
    qint32 inter = 0;
    Variant side;
    if (!currentTemplate(inter, side) || !modMain::LockRecord(d_.lockCode, inter))
        return;
    openTemplate(inter, 4, side, flgGrid.TextMatrix(flgGrid.Row(), 0));
    cmdRef_Click();
}

void TemplateListWindow::cmdPro_Click()
{
    qint32 inter = 0;
    Variant side;
    if (currentTemplate(inter, side))
        openTemplate(inter, 5, side, flgGrid.TextMatrix(flgGrid.Row(), 0));
}

void TemplateListWindow::cmdDel_Click()
{
    if (!hasRow(true))
        return;
    const QString name = flgGrid.TextMatrix(flgGrid.Row(), 0);
    if (platform::messages().msgBox(xlate("Opravdu zrušit vzor") + QLatin1Char(' ') + name + QStringLiteral("  ?"),
                                    platform::vbQuestion | platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    const qint32 inter = currentInter();
    if (!modMain::LockRecord(d_.lockCode, inter))
        return;
    // The head and its lines go together or not at all.
    const QString n = modMain::ToSqlLiteral(Variant(inter));
    try {
        modMain::gWorkspace->BeginTrans();
        try {
            modMain::gDatabase->Execute(QStringLiteral("delete * from ") + d_.headTable + QStringLiteral(" where inter=") + n,
                                        platform::db::dbFailOnError);
            modMain::gDatabase->Execute(QStringLiteral("delete * from ") + d_.lineTable + QStringLiteral(" where inter=") + n,
                                        platform::db::dbFailOnError);
            modMain::gWorkspace->CommitTrans();
        } catch (...) {
            modMain::gWorkspace->Rollback();
            throw;
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbOKOnly, Caption());
    }
    cmdRef_Click();
    flgGrid.SetFocus();
    modMain::UnlockRecord(inter);
}

void TemplateListWindow::cmdTiskP_Click()
{
    if (!hasRow(false)) {
        modMain::SoundBeep(400, 150);
        return;
    }
    frmTisk::instance().TiskSql(d_.reportType, statement(), xlate("Přehled vzorů"));
}

void TemplateListWindow::ZrusVyber()
{
    condition_.clear();
    orderField_ = lowerField(nSortColumn_);
    orderDescending_ = !bSortAscending_;
    if (open(statement()))
        FillGrid(false);
    lblVyberLabel.setCaption(QString());
}

void TemplateListWindow::sortByColumn(int column)
{
    if (!hasRow(false) || column < 0 || column >= d_.keyColumn())
        return;
    flgGrid.setCol(column);
    flgGrid.setColSel(column);
    const bool descending = column == nSortColumn_ && bSortAscending_;
    const QString &kind = d_.columns[size_t(column)].kind;
    if (kind == QLatin1String("D")) {
        // An empty date counts as the zero date.
        auto cell = [this, column](int row) {
            const QString t = flgGrid.TextMatrix(row, column).trimmed();
            return t.isEmpty() ? QStringLiteral("0") : t;
        };
        flgGrid.SortRowsBy([&](int a, int b) {
            return modMain::CompareGridCells(!descending, cell(a), cell(b), {}, QStringLiteral("D")).toInt64() < 0;
        });
    } else if (kind == QLatin1String("S")) {
        // The shown letters stand for the stored numbers, which give the order.
        const int key = d_.keyColumn();
        auto number = [this, key](int row) { return sideNumbers_.value(flgGrid.TextMatrix(row, key).toInt()); };
        flgGrid.SortRowsBy([&](int a, int b) { return descending ? number(a) > number(b) : number(a) < number(b); });
    } else {
        flgGrid.SortRowsByText(column, !descending);
    }
    bSortAscending_ = !descending;
    nSortColumn_ = column;
    // The next re-run and the print follow the new order.
    const QString field = lowerField(column);
    if (open(d_.statement(condition_, field, descending))) {
        orderField_ = field;
        orderDescending_ = descending;
    }
}

void TemplateListWindow::headerMenu(int column)
{
    if (!hasRow(false) || column < 0 || column >= d_.keyColumn())
        return;
    auto &s = filterSortState();
    nSloupecV = column;
    s.gFilterForm = this;
    s.gFilterColumn = flgGrid.TextMatrix(0, column);
    s.gFilterValue.clear();
    if (MainWindowHooks *m = mainWindowHooks()) {
        m->menu(QStringLiteral("mnuVyhledat")).setEnabled(false);
        m->menu(QStringLiteral("mnuSumaFlg")).setEnabled(false);
    }
    if (modFilter::ColumnMenu *menu = modFilter::columnMenu())
        menu->popup(s.gFilterColumn, false);
    if (s.gFilterValue.isEmpty())
        return;
    // A date column compares as a date, every other one as text ("*" contains, "="
    // begins with, the others compare); the side compares its stored number as text.
    const QString kind = d_.columns[size_t(column)].kind == QLatin1String("D") ? QStringLiteral("D") : QString();
    const modFilter::Condition c = modFilter::BuildCondition(lowerField(column), kind, s.gFilterOperator, s.gFilterValue);
    const QString field = lowerField(nSortColumn_);
    std::unique_ptr<platform::db::Recordset> rs;
    bool rows = false;
    modMain::RunReported(modMain::gAppTitle, platform::vbOKOnly, [&] {
        rs = modMain::gDatabase->OpenRecordset(d_.statement(c.sql, field, !bSortAscending_),
                                               platform::db::dbOpenSnapshot);
        rows = !rs->EOF();
    });
    if (!rows) {
        platform::messages().msgBox(xlate("Zadané podmínce neodpovídá žádný záznam."), platform::vbInformation,
                                    xlate("Výběr záznamů"));
        return;
    }
    lblVyberLabel.setCaption(xlate("Výběr pro:") + QStringLiteral("  ") + s.gFilterColumn + QLatin1Char(' ') + c.op +
                             QLatin1Char(' ') + c.value);
    condition_ = c.sql;
    orderField_ = field;
    orderDescending_ = !bSortAscending_;
    oList = std::move(rs);
    FillGrid(false);
}

void TemplateListWindow::flg_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    (void)X;
    (void)Y;
    const int row = flgGrid.MouseRow();
    const int col = flgGrid.MouseCol();
    if (row == 0) {
        if (Button == 1)
            sortByColumn(col);
        else if (Button == 2)
            headerMenu(col);
        return;
    }
    if (Button != 2 || row < 1)
        return;
    overviewinput::MakeClickedCellCurrent(flgGrid, row, col);
    if (MainWindowHooks *m = mainWindowHooks())
        PopupMenu(m->menu(QStringLiteral("Popup_Vzory")));
}

void TemplateListWindow::flg_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    (void)X;
    (void)Y;
    if (Button == 1 && flgGrid.MouseRow() == 0 && flgGrid.Rows() > 1) {
        flgGrid.setRow(1);
        flgGrid.setRowSel(1);
        if (flgGrid.Col() == 0)
            flgGrid.setCol(1);
    }
}

void TemplateListWindow::flg_KeyPress(int &KeyAscii)
{
    if (overviewinput::TypeAheadKey(*this, flgGrid, KeyAscii, typed_, nSortColumn_))
        if (MainWindowHooks *m = mainWindowHooks())
            m->setStatusText(typed_);
}
