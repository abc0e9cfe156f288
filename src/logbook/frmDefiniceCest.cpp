#include "logbook/frmDefiniceCest.h"

#include "logbook/logBookCells.h"
#include "logbook/modKnihaJizd.h"

#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

using namespace platform::forms;
using platform::Variant;

namespace {

QString tx(const QString &s) { return modMain::TranslateText(s); }
QString lockTitle() { return tx(QStringLiteral("Definice cest")); }

enum RouteColumn : int { ColUcel = 0, ColTyp = 1, ColStart = 2, ColCil = 3, ColSmer = 4, ColUjeto = 5, ColPozn = 6, RouteColumns = 7 };

struct Column {
    const char *header;
    int width;
    int alignment;
};

const Column kColumns[RouteColumns] = {
    {"Účel cesty", 2000, flexAlignLeftCenter}, {"Typ cesty", 1700, flexAlignLeftCenter},
    {"Odkud", 2500, flexAlignLeftCenter},      {"Kam", 2500, flexAlignLeftCenter},
    {"Směr", 1000, flexAlignLeftCenter},       {"Ujeté km", 1200, flexAlignRightCenter},
    {"Poznámka", 3500, flexAlignLeftCenter},
};

} // namespace

void frmDefiniceCest::beep() const { logbookcells::WarningTone(); }

void frmDefiniceCest::ShowWithLock()
{
    if (!modMain::EnterFunction(QStringLiteral("DC"), lockTitle()))
        return;
    QPointer<frmDefiniceCest> f = new frmDefiniceCest;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

frmDefiniceCest::frmDefiniceCest()
    : Form(QStringLiteral("frmDefiniceCest")), fraTab(*this, QStringLiteral("fraTab")), flg(fraTab, QStringLiteral("flg")),
      cmdAdd(fraTab, QStringLiteral("cmdAdd")), cmdIns(fraTab, QStringLiteral("cmdIns")),
      cmdDel(fraTab, QStringLiteral("cmdDel")), txtEdit(fraTab, QStringLiteral("txtEdit")),
      cmbEdit(fraTab, QStringLiteral("cmbEdit"), -1, vbComboDropdownList), cmbText(fraTab, QStringLiteral("cmbText")),
      cmdCis(fraTab, QStringLiteral("cmdCis")), fraCmd(*this, QStringLiteral("fraCmd")),
      cmdSave(fraCmd, QStringLiteral("cmdSave")), cmdOK(fraCmd, QStringLiteral("cmdOK")),
      cmdEnd(fraCmd, QStringLiteral("cmdEnd"))
{
    setCaption(QStringLiteral("Kniha jízd"));
    setMdiChild(false);
    setKeyPreview(true);
    setClientSize(11850, 7830);

    fraTab.setBorderStyle(0);
    fraTab.Move(210, 210, 11440, 6060);
    flg.Move(90, 210, 11230, 5310);
    flg.setCols(RouteColumns);
    flg.setRows(1);
    flg.setFixedRows(1);
    flg.setFixedCols(0);
    double left = 90;
    for (CommandButton *b : {&cmdAdd, &cmdIns, &cmdDel}) {
        b->Move(left, 5570, 1125, 345);
        left += 1200;
    }
    cmdAdd.setCaption(QStringLiteral("&Přidat"));
    cmdIns.setCaption(QStringLiteral("&Vložit"));
    cmdDel.setCaption(QStringLiteral("&Zrušit"));
    logbookcells::StyleEditors(txtEdit, cmbEdit, cmbText, cmdCis);

    fraCmd.setBorderStyle(0);
    fraCmd.Move(11850 - 4110 + 120, 7830 - 1350 + 420, 4275, 855);
    cmdSave.setCaption(QStringLiteral("&Uložit"));
    cmdSave.setToolTipText(QStringLiteral("Uložení změn"));
    cmdSave.Move(240, 120, 1185, 585);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setToolTipText(QStringLiteral("Uložení změn a ukončení formuláře"));
    cmdOK.Move(1440, 120, 1185, 585);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(QStringLiteral("Ukončení aktualizace číselníků"));
    cmdEnd.Move(2640, 120, 1185, 585);

    gridcell::CellEditorRules rules;
    rules.choices = [this](int, int col) {
        return pickList(col == ColUcel ? 1 : col == ColTyp ? 2 : col == ColSmer ? 3 : 0);
    };
    rules.editableList = [](int, int col) { return col == ColUcel; };
    rules.maxLength = [](int col) { return col == ColUjeto ? 7 : col == ColStart || col == ColCil || col == ColPozn ? 50 : 0; };
    rules.changed = [this] { bChanged = true; };
    rules.enterMoves = [this] { return bEnterMovesRight; };
    rules.nextRowCol = 0;
    rules.skipHidden = true;  // removed rows are never edited
    rules.commitOnFocusLoss = [this](int) { return bCellChanged; };
    editor_ = std::make_unique<gridcell::GridCellEditor>(flg, txtEdit, cmbEdit, std::move(rules));
    editor_->setEditableList(cmbText);
    editor_->bind();
    txtEdit.Change = [this] { bCellChanged = true; };
    cmbEdit.Click = [this] { bCellChanged = true; };
    cmbText.Change = [this] { bCellChanged = true; };

    FORMS_ON(cmdAdd, Click);
    FORMS_ON(cmdIns, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdEnd, Click);
}

frmDefiniceCest::~frmDefiniceCest() = default;

void frmDefiniceCest::Form_Load()
{
    bIsLoaded = false;
    bEnterMovesRight = true;
    flg.setRows(1);
    try {
        oRoutes = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from F_DefiniceCest"),
                                                    platform::db::dbOpenSnapshot);
        FillRouteGrid();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    SetupRouteGrid();
    bChanged = false;
    modMain::TranslateForm(*this, 0);
}

void frmDefiniceCest::Form_Activate()
{
    bIsLoaded = true;
    bEnterMovesRight = true;
}

void frmDefiniceCest::FillRouteGrid()
{
    setMousePointer(vbHourglass);
    flg.setRedraw(false);
    flg.setRows(1);
    for (; oRoutes && !oRoutes->EOF(); oRoutes->MoveNext()) {
        QStringList cells;
        for (const char *name : {"Ucel", "Typ", "Start", "Cil", "Smer", "Ujeto", "Pozn"})
            cells << (*oRoutes)[QString::fromLatin1(name)].toString();
        const int row = flg.Rows();
        flg.setRows(row + 1);
        flg.setRowTexts(row, cells);
    }
    flg.setRedraw(true);
    if (flg.Rows() > 1)
        flg.setRow(1);
    setMousePointer(vbDefault);
}

void frmDefiniceCest::SetupRouteGrid()
{
    flg.setRowHeightMin(300);
    for (int c = 0; c < RouteColumns; ++c) {
        flg.setTextMatrix(0, c, QString::fromUtf8(kColumns[c].header));
        flg.setColAlignment(c, kColumns[c].alignment);
        flg.setColWidth(c, kColumns[c].width);
    }
}

std::vector<gridcell::CellChoice> frmDefiniceCest::pickList(int kind) const
{
    switch (kind) {
    case 1: return logbookcells::Choices(logbookcells::CodeListOr(QStringLiteral("ucelcesty"), {tx(QStringLiteral("servis"))}));
    case 2:
        return logbookcells::Choices(logbookcells::CodeListOr(
            QStringLiteral("typcesty"), {tx(QStringLiteral("Služebně")), tx(QStringLiteral("Soukromně"))}));
    case 3: return logbookcells::Choices({QString(), tx(QStringLiteral("a zpět"))});
    default: return {};
    }
}

void frmDefiniceCest::FillPickList(int kind)
{
    cmbEdit.Clear();
    cmbText.Clear();
    const std::vector<gridcell::CellChoice> items = pickList(kind);
    if (kind == 1)
        for (const gridcell::CellChoice &c : items)
            cmbText.AddItem(c.shown);
    else
        editor_->fillList(items);
}

void frmDefiniceCest::Edit(FlexGrid &grid, Control &editor, int keyAscii)
{
    Q_UNUSED(grid);
    editor_->Edit(editor, keyAscii);
}

void frmDefiniceCest::EditKeyCode(FlexGrid &grid, Control &editor, int keyCode, int shift)
{
    Q_UNUSED(grid);
    editor_->EditKeyCode(editor, keyCode, shift);
}

void frmDefiniceCest::CommitCellEdit() { editor_->CommitCellEdit(); }

// The new row current at column 0 and in view.
void frmDefiniceCest::showNewRow(int row)
{
    flg.setRow(row);
    flg.setCol(0);
    if (!flg.RowIsVisible(row))
        flg.setTopRow(row);
    if (flg.canFocus())
        flg.SetFocus();
    bChanged = true;
}

void frmDefiniceCest::cmdAdd_Click()
{
    // An open editor is written into its own cell before rows move.
    CommitCellEdit();
    flg.AddItem(QStringLiteral("\t\t\t\t\t0\t"));
    showNewRow(flg.Rows() - 1);
}

void frmDefiniceCest::cmdIns_Click()
{
    CommitCellEdit();
    const int row = flg.Row();
    if (row < 1) {
        beep();
        return;
    }
    flg.AddItem(QStringLiteral("\t\t\t\t\t0\t"), row);
    showNewRow(row);
}

void frmDefiniceCest::cmdDel_Click()
{
    CommitCellEdit();
    const int row = flg.Row();
    if (row < 1 || flg.RowHeight(row) == 0) {
        beep();
        return;
    }
    if (!logbookcells::ShiftHeld() &&
        platform::messages().msgBox(tx(QStringLiteral("Zrušit řádek")) + QLatin1Char(' ') + flg.TextMatrix(row, ColCil) +
                                        QLatin1Char('-') + flg.TextMatrix(row, ColSmer) + QStringLiteral(" (") +
                                        flg.TextMatrix(row, ColUjeto) + QStringLiteral(" km) ?"),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    RemoveCurrentRow();
}

void frmDefiniceCest::RemoveCurrentRow()
{
    const int r = flg.Row();
    flg.setRowHeight(r, 0);
    if (flg.canFocus())
        flg.SetFocus();
    int next = 0;
    for (int i = r; i >= 1 && next == 0; --i)
        if (flg.RowHeight(i) > 0)
            next = i;
    for (int i = r + 1; i < flg.Rows() && next == 0; ++i)
        if (flg.RowHeight(i) > 0)
            next = i;
    flg.setRow(next);
    bChanged = true;
}

void frmDefiniceCest::SaveRoutes()
{
    bSaveOk = false;
    std::vector<QStringList> routes;
    for (int r = 1; r < flg.Rows(); ++r) {
        if (flg.RowHeight(r) == 0)
            continue;
        QStringList cells;
        for (int c = 0; c < RouteColumns; ++c)
            cells << flg.TextMatrix(r, c);
        routes.push_back(std::move(cells));
    }
    if (!logbookcells::WriteInTransaction(Caption(), [&routes](platform::db::Database &db) {
            modKnihaJizd::WriteRoutes(db, routes, modMain::gTempSuffix);
        }))
        return;
    bChanged = false;
    bSaveOk = true;
}

void frmDefiniceCest::cmdOK_Click()
{
    SaveRoutes();
    if (bSaveOk)
        Unload();
}

void frmDefiniceCest::cmdSave_Click()
{
    SaveRoutes();
    if (bSaveOk)
        SaveBox::ShowNotice();
}

void frmDefiniceCest::cmdEnd_Click() { Unload(); }

void frmDefiniceCest::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (!modMain::MayDropChanges(bChanged, Caption()))
        Cancel = 1;
}

void frmDefiniceCest::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    modMain::LeaveFunction(QStringLiteral("DC"), lockTitle());
}

void frmDefiniceCest::Form_Resize()
{
    if (resizing_ || WindowState() == vbMinimized)
        return;
    resizing_ = true;
    const double w = Width(), h = Height();
    double frameWidth = 11440, frameHeight = 2460;
    if (w > 11940)
        frameWidth = w - 500;
    else if (w < 4090)
        setWidth(4090);
    if (h > 4000)
        frameHeight = h - 1545;
    else if (h < 4000)
        setHeight(4000);
    fraTab.Move(fraTab.Left(), fraTab.Top(), frameWidth, frameHeight);
    flg.Move(flg.Left(), flg.Top(), frameWidth - 210, frameHeight - 750);
    for (CommandButton *b : {&cmdAdd, &cmdIns, &cmdDel})
        b->setTop(flg.Top() + flg.Height() + 50);
    fraCmd.Move(Width() - 4110, Height() - 1350);
    resizing_ = false;
}
