#include "settings/frmKurzovniListek.h"

#include "platform/db/dao.h"

#include "rules/modArchive.h"
#include "rules/modMain_locks.h"
#include "common/dialogplacement.h"
#include "common/modMain.h"
#include "common/waitwindows.h"

#include "platform/core/services.h"

#include <QPointer>

using namespace platform::forms;
using namespace modKurzovniListek;
using modMain::xlate;
using platform::Variant;

namespace {

QString lockTitle() { return xlate("Kurzovní lístek"); }

QString trimmed(const Variant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }
QString dateText(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : modMain::FormatDateDMY(v.toDate()); }

} // namespace

void frmKurzovniListek::ShowWithLock()
{
    if (!modMain::EnterFunction(QStringLiteral("KL"), lockTitle()))
        return;
    QPointer<frmKurzovniListek> f = new frmKurzovniListek;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

frmKurzovniListek::frmKurzovniListek()
    : Form(QStringLiteral("frmKurzovniListek")), fraTab(*this, QStringLiteral("fraTab")), flg(fraTab, QStringLiteral("flg")),
      txtedit(fraTab, QStringLiteral("txtedit")), cmbEdit(fraTab, QStringLiteral("cmbEdit"), -1, vbComboDropdownList),
      cmdAdd(fraTab, QStringLiteral("cmdAdd")), cmdDel(fraTab, QStringLiteral("cmdDel")), fraCmd(*this, QStringLiteral("fraCmd")),
      cmdSave(fraCmd, QStringLiteral("cmdSave")), cmdOK(fraCmd, QStringLiteral("cmdOK")), cmdEnd(fraCmd, QStringLiteral("cmdEnd")),
      editor_(flg, txtedit, cmbEdit, makeRules())
{
    setCaption(QStringLiteral("Kurzovní lístek"));
    setMdiChild(false);
    fraTab.setBorderStyle(0);
    fraCmd.setBorderStyle(0);
    txtedit.setVisible(false);
    txtedit.setBorderStyle(0);
    txtedit.setBackColor(QColor(255, 255, 255));
    txtedit.setForeColor(QColor(0, 0, 192));
    txtedit.setFontBold(true);
    cmbEdit.setVisible(false);
    cmdAdd.setCaption(QStringLiteral("&Přidat"));
    cmdDel.setCaption(QStringLiteral("&Zrušit"));
    cmdSave.setCaption(QStringLiteral("&Uložit"));
    cmdSave.setToolTipText(QStringLiteral("Uložení změn"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setToolTipText(QStringLiteral("Uložení změn a ukončení formuláře"));
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    fraCmd.Move(0, 0, 3990, 495);
    double x = 120;
    for (CommandButton *b : {&cmdSave, &cmdOK, &cmdEnd}) {
        b->Move(x, 60, 1155, 375);
        x += 1260;
    }
    Move(0, 0, 12060, 5000);
    FORMS_ON(cmdAdd, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdEnd, Click);
    editor_.bind();
    FORMS_ON(flg, MouseDown);
}

frmKurzovniListek::~frmKurzovniListek() = default;

gridcell::CellEditorRules frmKurzovniListek::makeRules()
{
    gridcell::CellEditorRules r;
    r.refuse = [](int, int col) { return col == colInter || col == colState; };
    r.maxLength = [](int col) { return col == colKod ? 3 : 30; };
    r.convertText = [](int, int col, const QString &text) { return CellText(col, text); };
    r.stateCol = colState;
    r.changed = [this] { bChanged = true; };
    r.textTop = -20;
    r.nextRowCol = colDatum;
    return r;
}

void frmKurzovniListek::Edit(FlexGrid &, Control &Edt, int KeyAscii) { editor_.Edit(Edt, KeyAscii); }

void frmKurzovniListek::EditKeyCode(FlexGrid &, Control &Edt, int KeyCode, int Shift)
{
    editor_.EditKeyCode(Edt, KeyCode, Shift);
}

void frmKurzovniListek::CommitCellEdit() { editor_.CommitCellEdit(); }

void frmKurzovniListek::openRates()
{
    oRates = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from F_Kurzy Order by Datum desc, Kod"),
                                               platform::db::dbOpenSnapshot);
}

void frmKurzovniListek::Form_Load()
{
    bIsLoaded = false;
    centreOnOwner(*this);
    try {
        openRates();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    FillGrid();
    SetupGrid();
    bChanged = false;
    modMain::TranslateForm(*this, 0);
}

void frmKurzovniListek::Form_Activate()
{
    bIsLoaded = true;
    flg.SetFocus();
}

void frmKurzovniListek::FillGrid()
{
    setMousePointer(vbHourglass);
    flg.setFixedRows(0);
    flg.setFixedCols(0);
    flg.setCols(colCount);
    flg.setRows(1);
    flg.setFixedRows(1);
    flg.setRedraw(false);
    if (oRates) {
        for (; !oRates->EOF(); oRates->MoveNext()) {
            platform::db::Recordset &rs = *oRates;
            const Variant amount = rs[QStringLiteral("Mnozstvi")];
            const Variant rate = rs[QStringLiteral("Kurz")];
            QStringList cells = {
                trimmed(rs[QStringLiteral("Inter")]),
                dateText(rs[QStringLiteral("Datum")]),
                dateText(rs[QStringLiteral("DatumDo")]),
                trimmed(rs[QStringLiteral("Zeme")]),
                trimmed(rs[QStringLiteral("Mena")]),
                amount.isNull() ? QString() : modMain::FormatNumber(amount.toDouble(), QStringLiteral("#0")),
                trimmed(rs[QStringLiteral("Kod")]),
                rate.isNull() ? QString() : modMain::FormatNumber(rate.toDouble(), QStringLiteral("#0.000000")),
                QStringLiteral("X"),
            };
            flg.AddItem(cells.join(QLatin1Char('\t')));
        }
    }
    if (flg.Rows() > 1) {
        flg.setRow(1);
        flg.setCol(colDatum);
    }
    flg.setRedraw(true);
    setMousePointer(vbDefault);
}

void frmKurzovniListek::SetupGrid()
{
    struct Col {
        const char *header;
        int width;
        int align;
    };
    static const Col cols[colCount] = {
        {"Inter", 0, flexAlignLeftCenter},          {"Datum (od)", 1200, flexAlignLeftCenter},
        {"Datum do", 1200, flexAlignLeftCenter},    {"Země", 3000, flexAlignLeftCenter},
        {"Měna", 3000, flexAlignLeftCenter},        {"Množství", 1200, flexAlignRightCenter},
        {"Kód", 500, flexAlignLeftCenter},          {"Kurz", 1200, flexAlignRightCenter},
        {"", 0, -1},
    };
    for (int c = 0; c < colCount; ++c) {
        flg.setTextMatrix(0, c, QString::fromUtf8(cols[c].header));
        flg.setColWidth(c, cols[c].width);
        if (cols[c].align >= 0)
            flg.setColAlignment(c, cols[c].align);
    }
    flg.setRowHeightMin(300);
}

void frmKurzovniListek::cmdAdd_Click()
{
    editor_.CommitCellEdit();
    const QString today = modMain::FormatDateDMY(platform::appClock().today());
    flg.AddItem(QStringList{QString(), today, today, QString(), QString(), QStringLiteral("1"), QString(),
                            QStringLiteral("0"), QStringLiteral("N")}
                    .join(QLatin1Char('\t')));
    flg.setRow(flg.Rows() - 1);
    if (!flg.RowIsVisible(flg.Row()))
        flg.setTopRow(flg.Row());
    flg.SetFocus();
    bChanged = true;
}

void frmKurzovniListek::cmdDel_Click()
{
    editor_.CommitCellEdit();
    const int row = flg.Row();
    if (flg.Rows() <= flg.FixedRows() || row < flg.FixedRows() || flg.RowHeight(row) == 0)
        return;
    const QString q = xlate("Zrušit řádek") + QLatin1Char(' ') + flg.TextMatrix(row, colZeme).trimmed() +
                      QLatin1Char('?');
    if (platform::messages().msgBox(q, platform::vbYesNo | platform::vbQuestion, Caption()) != platform::vbYes)
        return;
    flg.setTextMatrix(row, colState, QStringLiteral("D"));
    flg.setRowHeight(row, 0);
    flg.SetFocus();
    if (row - 1 >= flg.FixedRows())
        flg.setRow(row - 1);
    bChanged = true;
}

void frmKurzovniListek::flg_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (flg.MouseRow() >= flg.FixedRows() || flg.Rows() <= flg.FixedRows())
        return;
    editor_.CommitCellEdit();
    const int col = flg.MouseCol();
    flg.setCol(col);
    const bool ascending = !(nSortColumn == col && bSortAscending);
    flg.SortRowsByText(col, ascending);
    nSortColumn = qint16(col);
    bSortAscending = ascending;
}

std::vector<RateRow> frmKurzovniListek::gridRows() const
{
    std::vector<RateRow> rows;
    for (int r = flg.FixedRows(); r < flg.Rows(); ++r) {
        RateRow row;
        for (int c = 0; c < colCount; ++c)
            row[c] = flg.TextMatrix(r, c);
        rows.push_back(row);
    }
    return rows;
}

bool frmKurzovniListek::SaveChanges(bool bClosing)
{
    // A value still in the cell editor belongs to the save.
    editor_.CommitCellEdit();
    if (modMain::RefuseInArchive(Caption()))
        return false;
    const std::vector<RateRow> rows = gridRows();
    const QString refused = CheckRates(rows);
    if (!refused.isEmpty()) {
        platform::messages().msgBox(refused, platform::vbExclamation, Caption());
        return false;
    }
    if (!SaveRates(rows, Caption()))
        return false;
    if (!bClosing) {
        QPointer<SaveBox> box = new SaveBox;
        box->Show(vbModal);
        if (box && !box->isUnloaded())
            box->Unload();
        try {
            openRates();
        } catch (const platform::VbError &e) {
            platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        }
        FillGrid();
    }
    bChanged = false;
    return true;
}

void frmKurzovniListek::cmdSave_Click() { SaveChanges(false); }

void frmKurzovniListek::cmdOK_Click()
{
    if (SaveChanges(true))
        Unload();
}

void frmKurzovniListek::cmdEnd_Click() { Unload(); }

void frmKurzovniListek::Form_Resize()
{
    if (resizing_)
        return;
    resizing_ = true;
    double w = Width(), h = Height();
    if (w < 4090)
        w = 4090;
    if (h < 4000)
        h = 4000;
    if (w != Width() || h != Height())
        Move(Left(), Top(), w, h);
    const double tabWidth = w > 11940 ? w - 120 : 11820;
    const double tabHeight = h > 4000 ? h - 1345 : 2655;
    fraTab.Move(0, 0, tabWidth, tabHeight);
    flg.Move(105, 105, tabWidth - 210, tabHeight - 750);
    const double buttonsTop = flg.Top() + flg.Height() + 90;
    cmdAdd.Move(105, buttonsTop, 1155, 375);
    cmdDel.Move(1365, buttonsTop, 1155, 375);
    fraCmd.Move(w - 4110, h - 1350, fraCmd.Width(), fraCmd.Height());
    resizing_ = false;
}

void frmKurzovniListek::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (!modMain::MayDropChanges(bChanged, Caption(), platform::vbQuestion))
        Cancel = 1;
}

void frmKurzovniListek::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    try {
        modMain::LeaveFunction(QStringLiteral("KL"), lockTitle());
    } catch (const platform::VbError &) {
    }
}
