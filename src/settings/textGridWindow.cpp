#include "settings/textGridWindow.h"

#include "common/mainWindowHooks.h"
#include "rules/modMain_locks.h"
#include "common/frmQuickHelp.h"
#include "common/modMain.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "settings/frmDefinicePolozek.h"
#include "settings/frmLokalizaceApp.h"
#include "settings/frmLokalizacePrn.h"

#include <QPointer>

using namespace platform::forms;
using modMain::TranslateText;
using modTextGrids::GridKind;
using modTextGrids::GridRow;
namespace RowStatus = modTextGrids::RowStatus;

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

struct WaitCursor {
    WaitCursor() { setMousePointer(vbHourglass); }
    ~WaitCursor() { setMousePointer(vbDefault); }
};

} // namespace

TextGridWindow::TextGridWindow(const Design &design)
    : Form(QString::fromLatin1(design.name)), design_(design), columns_(modTextGrids::Columns(design.kind))
{
    setCaption(S(design.caption));
    setMdiChild(false);
    setClientSize(11790, 8475);
    fra.setBorderStyle(0);
    txtEdit.setVisible(false);
    txtEdit.setBorderStyle(0);
    txtEdit.setBackColor(Qt::white);
    txtEdit.setForeColor(QColor(0, 0, 128));
    txtEdit.setFontBold(true);
    cmbEdit.setVisible(false);
    cmdAdd.setCaption(S("&Přidat"));
    cmdDel.setCaption(S("&Zrušit"));
    fraButtons.setBorderStyle(0);
    cmdSave.setCaption(S("&Uložit"));
    cmdSave.Move(0, 0, 1200, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.Move(1320, 0, 1200, 375);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.Move(2640, 0, 1200, 375);
    fraButtons.Move(0, 0, 3960, 420);

    gridcell::CellEditorRules rules;
    rules.maxLength = [this](int col) { return col < int(columns_.size()) ? columns_[size_t(col)].maxLength : 0; };
    rules.convertText = [this](int, int col, const QString &text) {
        return modTextGrids::CommittedCell(design_.kind, col, text);
    };
    rules.stateCol = statusColumn();
    rules.changed = [this] { bChanged = true; };
    editor_ = std::make_unique<gridcell::GridCellEditor>(flg, txtEdit, cmbEdit, rules);
    editor_->bind();
    flg.MouseDown = [this](int b, int s, double x, double y) { flg_MouseDown(b, s, x, y); };
    FORMS_ON(cmdAdd, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdEnd, Click);
}

void TextGridWindow::showWithLock(TextGridWindow *window)
{
    QPointer<TextGridWindow> f = window;
    const QString title = TranslateText(S(f->design_.lockTitle));
    if (!modMain::EnterFunction(QString::fromLatin1(f->design_.lockCode), title)) {
        delete window;
        return;
    }
    if (MainWindowHooks *m = mainWindowHooks())
        f->Move(m->form().Left() + (m->form().Width() - f->Width()) / 2, m->form().Top() + (m->form().Height() - f->Height()) / 2);
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

void TextGridWindow::Form_Load()
{
    bIsLoaded = false;
    FillGrid();
    SetupGridColumns();
    bChanged = false;
    modMain::TranslateForm(*this);
    Form_Resize();
}

void TextGridWindow::Form_Activate()
{
    if (!activated_) {
        activated_ = true;
        if (design_.quickHelp > 0)
            frmQuickHelp::Run(qint16(design_.quickHelp), 3600, 2500, QString(), QString(), 3000);
        bIsLoaded = true;
    }
    flg.SetFocus();
}

void TextGridWindow::Form_Resize()
{
    if (Width() < 4090)
        setWidth(4090);
    if (Height() < 4000)
        setHeight(4000);
    const double panelWidth = Width() > 11940 ? Width() - 120 : 11820;
    const double panelHeight = Height() > 4000 ? Height() - 1345 : 2655;
    fra.Move(0, 0, panelWidth, panelHeight);
    flg.Move(60, 60, panelWidth - 210, panelHeight - design_.gridMargin);
    const double buttons = flg.Top() + flg.Height() + 90;
    cmdAdd.Move(60, buttons, 1200, 375);
    cmdDel.Move(1320, buttons, 1200, 375);
    fraButtons.Move(Width() - 4110, Height() - 1350, 3960, 420);
}

void TextGridWindow::FillGrid()
{
    WaitCursor wait;
    std::vector<GridRow> rows;
    try {
        rows = modTextGrids::ReadRows(*modMain::gDatabase, design_.kind);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbCritical, Caption());
    }
    flg.setRedraw(false);
    flg.setCols(int(columns_.size()) + 2);
    flg.setRows(1);
    flg.setFixedRows(1);
    flg.setFixedCols(design_.fixedCols);
    for (const GridRow &r : rows) {
        flg.setRows(flg.Rows() + 1);
        flg.setRowTexts(flg.Rows() - 1, QStringList(r.cells) << r.status << QStringLiteral("1"));
    }
    if (flg.Rows() > 1)
        flg.setRow(1);
    flg.setRedraw(true);
}

void TextGridWindow::SetupGridColumns()
{
    flg.setRowHeightMin(300);
    for (int c = 0; c < int(columns_.size()); ++c) {
        flg.setTextMatrix(0, c, S(columns_[size_t(c)].caption));
        flg.setColWidth(c, columns_[size_t(c)].width);
        flg.setColAlignment(c, columns_[size_t(c)].right ? flexAlignRightCenter : flexAlignLeftCenter);
    }
    flg.setColWidth(statusColumn(), 0);
    flg.setColWidth(storedColumn(), 0);
}

void TextGridWindow::Edit(FlexGrid &, Control &editor, qint16 KeyAscii) { editor_->Edit(editor, KeyAscii); }

void TextGridWindow::EditKeyCode(FlexGrid &, Control &editor, qint16 KeyCode, int Shift)
{
    editor_->EditKeyCode(editor, KeyCode, Shift);
}

void TextGridWindow::CommitCellEdit() { editor_->CommitCellEdit(); }

void TextGridWindow::flg_MouseDown(int, int, double, double)
{
    if (flg.MouseRow() != 0 || flg.Rows() <= flg.FixedRows())
        return;
    const int col = flg.MouseCol();
    if (col < 0 || col >= statusColumn())
        return;
    if (col >= flg.FixedCols()) {
        flg.setCol(col);
        flg.setColSel(col);
    }
    const bool descending = col == nSortColumn && bSortAscending;
    flg.SortRowsByText(col, !descending);
    bSortAscending = !descending;
    nSortColumn = qint16(col);
}

void TextGridWindow::cmdAdd_Click()
{
    QString base;
    if (design_.kind == GridKind::PrintTexts) {
        base = modTextGrids::NewBaseText(
            platform::input().inputBox(S("Zadejte základní text definice"), S("Nový řádek definice"), QString()));
        if (base.isEmpty())
            return;
    }
    flg.setRows(flg.Rows() + 1);
    flg.setRowTexts(flg.Rows() - 1, modTextGrids::NewRowCells(design_.kind, base) << QString::fromLatin1(RowStatus::New));
    flg.setRow(flg.Rows() - 1);
    flg.setCol(flg.FixedCols());
    flg.SetFocus();
    bChanged = true;
}

void TextGridWindow::cmdDel_Click()
{
    const int row = flg.Row();
    if (flg.Rows() <= flg.FixedRows() || row < flg.FixedRows() || flg.RowHeight(row) == 0)
        return;
    if (platform::messages().msgBox(TranslateText(S("Zrušit řádek")) + QLatin1Char(' ') + flg.TextMatrix(row, 0).trimmed() +
                                        QLatin1Char('?'),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    flg.setTextMatrix(row, statusColumn(), QString::fromLatin1(RowStatus::Deleted));
    flg.setRowHeight(row, 0);
    flg.SetFocus();
    for (int r = row - 1; r >= flg.FixedRows(); --r) {
        if (flg.RowHeight(r) != 0) {
            flg.setRow(r);
            break;
        }
    }
    bChanged = true;
}

std::vector<GridRow> TextGridWindow::gridRows() const
{
    std::vector<GridRow> rows;
    for (int r = flg.FixedRows(); r < flg.Rows(); ++r) {
        GridRow g;
        for (int c = 0; c < statusColumn(); ++c)
            g.cells << flg.TextMatrix(r, c);
        g.status = flg.TextMatrix(r, statusColumn());
        g.stored = !flg.TextMatrix(r, storedColumn()).isEmpty();
        rows.push_back(g);
    }
    return rows;
}

bool TextGridWindow::SaveChanges(bool bClosing)
{
    CommitCellEdit();
    std::vector<GridRow> rows = gridRows();
    modTextGrids::SaveFailure failure;
    bool saved;
    {
        WaitCursor wait;
        saved = modTextGrids::SaveRows(*modMain::gDatabase, *modMain::gWorkspace, design_.kind, rows, failure);
    }
    if (!saved) {
        // The refused row is named and made current; nothing was written.
        QString text = TranslateText(S("Chyba při ukládání údajů"));
        const int row = failure.row + flg.FixedRows();
        if (failure.row >= 0 && row < flg.Rows()) {
            text += QStringLiteral("\r\n") + flg.TextMatrix(row, 0).trimmed();
            if (flg.RowHeight(row) != 0)
                flg.setRow(row);
        }
        platform::messages().msgBox(text + QStringLiteral("\r\n") + failure.description, platform::vbExclamation, Caption());
        return false;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        flg.setTextMatrix(int(i) + flg.FixedRows(), statusColumn(), rows[i].status);
        flg.setTextMatrix(int(i) + flg.FixedRows(), storedColumn(), rows[i].stored ? QStringLiteral("1") : QString());
    }
    if (!bClosing)
        SaveBox::ShowNotice();
    if (design_.restartNote)
        platform::messages().msgBox(TranslateText(S("Změny se projeví po restartu programu")), platform::vbInformation,
                                    Caption());
    bChanged = false;
    return true;
}

void TextGridWindow::cmdOK_Click()
{
    if (SaveChanges(true))
        Unload();
}

void TextGridWindow::Form_QueryUnload(int &Cancel, int)
{
    if (!modMain::MayDropChanges(bChanged, Caption()))
        Cancel = 1;
}

void TextGridWindow::Form_Unload(int &)
{
    try {
        modMain::LeaveFunction(QString::fromLatin1(design_.lockCode), TranslateText(S(design_.lockTitle)));
    } catch (const platform::VbError &) {
    }
}

// ---- the three windows ----

frmLokalizacePrn::frmLokalizacePrn()
    : TextGridWindow({GridKind::PrintTexts, "frmLokalizacePrn", "Lokalizace tiskových sestav", "LF", "Lokalizace faktur", 1, 660,
                      true, 11})
{
    setClientSize(11805, 8475);
}

void frmLokalizacePrn::ShowWithLock() { showWithLock(new frmLokalizacePrn); }

frmLokalizaceApp::frmLokalizaceApp()
    : TextGridWindow({GridKind::AppTexts, "frmLokalizaceApp", "Lokalizace aplikace", "LA", "Lokalizace programu", 0, 750, true,
                      0})
{
}

void frmLokalizaceApp::ShowWithLock() { showWithLock(new frmLokalizaceApp); }

frmDefinicePolozek::frmDefinicePolozek()
    : TextGridWindow({GridKind::ItemTemplates, "frmDefinicePolozek", "Definice položek", "DP", "Definované položky", 0, 750,
                      false, 0})
{
}

void frmDefinicePolozek::ShowWithLock() { showWithLock(new frmDefinicePolozek); }
