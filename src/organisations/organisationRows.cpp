#include "organisationRows.h"

#include "modOrganizace.h"

#include "common/modMain.h"
#include "common/waitwindows.h"

#include "platform/core/services.h"

#include <QPointer>

using namespace platform::forms;
using modMain::xlate;

OrganisationRowsWindow::OrganisationRowsWindow(const QString &name, const QString &caption,
                                               std::vector<OrganisationRowsColumn> columns,
                                               std::function<void(gridcell::CellEditorRules &)> settings)
    : Form(name), flg(*this, QStringLiteral("flg")), txtedit(*this, QStringLiteral("txtedit")),
      cmbEdit(*this, QStringLiteral("cmbEdit"), -1, vbComboDropdownList), cmdAdd(*this, QStringLiteral("cmdAdd")),
      cmdDel(*this, QStringLiteral("cmdDel")), cmdSave(*this, QStringLiteral("cmdSave")),
      cmdOK(*this, QStringLiteral("cmdOK")), cmdEnd(*this, QStringLiteral("cmdEnd")), columns_(std::move(columns)),
      editor_(flg, txtedit, cmbEdit, makeRules(settings))
{
    setCaption(caption);
    setFixedBorder(true);
    setMdiChild(false);
    setKeyPreview(true);
    double width = 0;
    for (const auto &c : columns_)
        width += c.width;
    const double gridWidth = std::max(width + 400, 7000.0);
    setClientSize(gridWidth + 240, 4500);
    flg.Move(120, 120, gridWidth, 3600);
    flg.setAllowBigSelection(false);
    txtedit.setVisible(false);
    txtedit.setBorderStyle(0);
    txtedit.setBackColor(QColor(255, 255, 255));
    txtedit.setForeColor(QColor(0, 0, 192));
    txtedit.setFontBold(true);
    cmbEdit.setVisible(false);
    cmbEdit.setForeColor(QColor(0, 0, 255));
    cmbEdit.setFontBold(true);
    const double top = 3840;
    cmdAdd.setCaption(QStringLiteral("&Přidat"));
    cmdAdd.Move(120, top, 1155, 375);
    cmdDel.setCaption(QStringLiteral("&Zrušit"));
    cmdDel.Move(1380, top, 1155, 375);
    cmdSave.setCaption(QStringLiteral("&Uložit"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    double x = gridWidth + 120 - 3 * 1155 - 2 * 105;
    for (CommandButton *b : {&cmdSave, &cmdOK, &cmdEnd}) {
        b->Move(x, top, 1155, 375);
        x += 1260;
    }
    FORMS_ON(cmdAdd, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdEnd, Click);
    editor_.bind();
}

gridcell::CellEditorRules OrganisationRowsWindow::makeRules(const std::function<void(gridcell::CellEditorRules &)> &settings)
{
    gridcell::CellEditorRules r;
    r.refuse = [this](int, int col) {
        if (col >= stateCol())
            return true;
        if (nFunkce_ == modOrganizace::View) {
            gridcell::GridCellEditor::beep();
            return true;
        }
        return false;
    };
    r.choices = [this](int, int col) { return choicesFor(col); };
    r.maxLength = [this](int col) { return col < stateCol() ? columns_[size_t(col)].maxLength : 0; };
    r.convertText = [this](int row, int col, const QString &text) { return convertText(row, col, text); };
    r.stateCol = int(columns_.size());
    r.changed = [this] { bChanged = true; };
    // A click on the header row does not move the current cell.
    r.mouseUp = false;
    if (settings)
        settings(r);
    return r;
}

void OrganisationRowsWindow::Edit(FlexGrid &, Control &Edt, int KeyAscii) { editor_.Edit(Edt, KeyAscii); }

void OrganisationRowsWindow::EditKeyCode(FlexGrid &, Control &Edt, int KeyCode, int Shift)
{
    editor_.EditKeyCode(Edt, KeyCode, Shift);
}

void OrganisationRowsWindow::FillGrid()
{
    setMousePointer(vbHourglass);
    flg.setRows(1);
    flg.setRedraw(false);
    try {
        for (QStringList cells : readRows()) {
            cells << QStringLiteral("N");
            flg.AddItem(cells.join(QLatin1Char('\t')));
        }
    } catch (const std::exception &e) {
        platform::messages().msgBox(QString::fromUtf8(e.what()), platform::vbInformation, Caption());
    }
    flg.setRedraw(true);
    if (nFunkce_ == modOrganizace::View && flg.Rows() > 1) {
        flg.setCol(0);
        flg.setColSel(stateCol());
    }
    setMousePointer(vbDefault);
}

void OrganisationRowsWindow::SetupColumns()
{
    flg.setCols(stateCol() + 1);
    flg.setFixedCols(0);
    flg.setRowHeightMin(315);
    for (int c = 0; c < stateCol(); ++c) {
        flg.setTextMatrix(0, c, columns_[size_t(c)].header);
        flg.setColWidth(c, columns_[size_t(c)].width);
        flg.setColAlignment(c, flexAlignLeftCenter);
    }
    flg.setTextMatrix(0, stateCol(), QString());
    flg.setColWidth(stateCol(), 0);
}

void OrganisationRowsWindow::Form_Load()
{
    bIsLoaded_ = false;
    flg.setFixedRows(1);
    flg.setCols(stateCol() + 1);
    FillGrid();
    SetupColumns();
    if (nFunkce_ == modOrganizace::New)
        setCaption(titleNew());
    else if (nFunkce_ == modOrganizace::View)
        setCaption(titleView());
    if (nFunkce_ == modOrganizace::View) {
        flg.setFocusRect(flexFocusNone);
        flg.setSelectionMode(flexSelectionByRow);
        for (CommandButton *b : {&cmdAdd, &cmdDel, &cmdSave, &cmdOK})
            b->setVisible(false);
    }
    bChanged = false;
    modMain::TranslateForm(*this);
}

void OrganisationRowsWindow::Form_Activate()
{
    bIsLoaded_ = true;
    flg.SetFocus();
}

void OrganisationRowsWindow::cmdAdd_Click()
{
    editor_.CommitCellEdit();
    QStringList cells;
    for (int c = 0; c < stateCol(); ++c)
        cells << QString();
    cells << QStringLiteral("N");
    flg.AddItem(cells.join(QLatin1Char('\t')));
    flg.setRow(flg.Rows() - 1);
    flg.setCol(0);
    flg.SetFocus();
    bChanged = true;
}

void OrganisationRowsWindow::cmdDel_Click()
{
    editor_.CommitCellEdit();
    const int row = flg.Row();
    if (row < flg.FixedRows() || row >= flg.Rows() || flg.RowHeight(row) == 0)
        return;
    const QString q = xlate("Zrušit řádek") + QStringLiteral("\r\n\r\n") + rowName(row) + QLatin1Char('?');
    if (platform::messages().msgBox(q, platform::vbYesNo | platform::vbQuestion, Caption()) != platform::vbYes)
        return;
    flg.setTextMatrix(row, stateCol(), QStringLiteral("D"));
    flg.setRowHeight(row, 0);
    flg.SetFocus();
    if (row - 1 >= flg.FixedRows())
        flg.setRow(row - 1);
    bChanged = true;
}

std::vector<QStringList> OrganisationRowsWindow::keptRows() const
{
    std::vector<QStringList> rows;
    for (int r = flg.FixedRows(); r < flg.Rows(); ++r) {
        if (flg.TextMatrix(r, stateCol()) == QLatin1String("D"))
            continue;
        QStringList cells;
        for (int c = 0; c < stateCol(); ++c)
            cells << flg.TextMatrix(r, c);
        rows.push_back(cells);
    }
    return rows;
}

bool OrganisationRowsWindow::Save(bool bClosing)
{
    // A value still in the cell editor belongs to the save.
    editor_.CommitCellEdit();
    if (!writeRows(keptRows()))
        return false;
    if (!bClosing) {
        SaveBox::ShowNotice();
    }
    bChanged = false;
    return true;
}

void OrganisationRowsWindow::cmdSave_Click() { Save(false); }

void OrganisationRowsWindow::cmdOK_Click()
{
    if (Save(true))
        Unload();
}

void OrganisationRowsWindow::cmdEnd_Click() { Unload(); }

void OrganisationRowsWindow::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (!modMain::MayDropChanges(bChanged, Caption(), platform::vbQuestion))
        Cancel = 1;
}
