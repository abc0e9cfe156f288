#include "settings/frmUzivatele.h"

#include "rules/modMain_locks.h"
#include "common/dialogplacement.h"
#include "common/modMain.h"
#include "common/waitwindows.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QPointer>
#include <algorithm>
#include <numeric>

using namespace platform::forms;
using namespace modUzivatele;
using modMain::xlate;
using platform::Variant;

namespace {

QString lockTitle() { return xlate("Aktualizace uživatelů"); }
QString stationsTitle() { return xlate("Přihlášení uživatelů"); }

QString trimmed(const Variant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// Rights pane columns.
constexpr int paneText = 0, paneAccess = 1, functionCode = 2, functionMark = 3, seriesMark = 2;

struct WaitCursor {
    WaitCursor() { setMousePointer(vbHourglass); }
    ~WaitCursor() { setMousePointer(vbDefault); }
};

void warningTone() { gridcell::GridCellEditor::beep(); }

} // namespace

QString frmUzivatele::passwordMask() { return QStringLiteral("********"); }

void frmUzivatele::ShowWithLock()
{
    if (!modMain::EnterFunction(QStringLiteral("AU"), lockTitle()))
        return;
    QPointer<frmUzivatele> f = new frmUzivatele;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

frmUzivatele::frmUzivatele()
    : Form(QStringLiteral("frmUzivatele")), fraUsers(*this, QStringLiteral("fraUsers")), flg(fraUsers, QStringLiteral("flg")),
      txtedit(fraUsers, QStringLiteral("txtedit")), cmbEdit(fraUsers, QStringLiteral("cmbEdit"), -1, vbComboDropdownList),
      cmdAdd(fraUsers, QStringLiteral("cmdAdd")), cmdDel(fraUsers, QStringLiteral("cmdDel")), fraF(*this, QStringLiteral("fraF")),
      flgF(fraF, QStringLiteral("flgF")), fraR(*this, QStringLiteral("fraR")), flgR(fraR, QStringLiteral("flgR")),
      fraActive(*this, QStringLiteral("fraActive")), flgActive(fraActive, QStringLiteral("flgActive")),
      cmdZrusStanici(fraActive, QStringLiteral("cmdZrusStanici")), cmdRef(fraActive, QStringLiteral("cmdRef")),
      cmdSave(*this, QStringLiteral("cmdSave")), cmdOK(*this, QStringLiteral("cmdOK")), cmdEnd(*this, QStringLiteral("cmdEnd")),
      mnuUsers(*this, QStringLiteral("mnuUsers"), QStringLiteral("Uživatel")),
      mnuDelActive(mnuUsers, QStringLiteral("mnuDelActive"), QStringLiteral("Zrušit aktivního uživatele")),
      editor_(flg, txtedit, cmbEdit, makeRules())
{
    setCaption(QStringLiteral("Aktualizace uživatelů a přístupů"));
    setMdiChild(false);
    setFixedBorder(true);
    mnuUsers.setVisible(false);
    fraUsers.setCaption(QStringLiteral("Uživatelé"));
    fraF.setCaption(QStringLiteral("Přístupy na funkce"));
    fraR.setCaption(QStringLiteral("Přístupy na řady"));
    fraActive.setCaption(QStringLiteral("Přehled přihlášených uživatelů"));
    txtedit.setVisible(false);
    txtedit.setBorderStyle(0);
    txtedit.setBackColor(QColor(255, 255, 255));
    txtedit.setForeColor(QColor(0, 0, 192));
    txtedit.setFontBold(true);
    cmbEdit.setVisible(false);
    cmdAdd.setCaption(QStringLiteral("&Přidat"));
    cmdDel.setCaption(QStringLiteral("&Zrušit"));
    cmdSave.setCaption(QStringLiteral("&Uložit"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdRef.setCaption(QStringLiteral("&Načíst"));
    cmdZrusStanici.setCaption(QStringLiteral("&Zrušit název stanice"));

    setClientSize(13380, 8580);
    fraUsers.Move(120, 60, 7425, 3855);
    flg.Move(120, 240, 7185, 3045);
    cmdAdd.Move(120, 3375, 1155, 375);
    cmdDel.Move(1365, 3375, 1155, 375);
    fraF.Move(7665, 60, 4350 + 1245, 3855);
    flgF.Move(120, 240, 5355, 3480);
    fraR.Move(7665, 3975, 5595, 1725);
    flgR.Move(120, 240, 5355, 1365);
    fraActive.Move(120, 3975, 7425, 4485);
    flgActive.Move(120, 240, 7185, 3675);
    cmdZrusStanici.Move(120, 3990, 2175, 375);
    cmdRef.Move(2400, 3990, 1155, 375);
    cmdSave.Move(8880, 8085, 1155, 375);
    cmdOK.Move(10140, 8085, 1155, 375);
    cmdEnd.Move(11400, 8085, 1155, 375);

    for (FlexGrid *g : {&flg, &flgF, &flgR, &flgActive}) {
        g->setRows(1);
        g->setFixedRows(1);
        g->setFixedCols(0);
    }
    flg.setCols(colCount);
    flgF.setCols(4);
    flgR.setCols(3);
    flgActive.setCols(5);

    FORMS_ON(cmdAdd, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdEnd, Click);
    FORMS_ON(cmdRef, Click);
    FORMS_ON(cmdZrusStanici, Click);
    FORMS_ON(mnuDelActive, Click);
    editor_.bind();
    FORMS_ON(flg, RowColChange);
    FORMS_ON(flg, KeyDown);
    FORMS_ON(flg, MouseDown);
    FORMS_ON(flgActive, MouseDown);
    flgF.DblClick = [this] {
        if (flgF.MouseRow() >= flgF.FixedRows())
            SwitchFunctionRight();
    };
    flgF.KeyPress = [this](int &k) {
        if (k == vbKeySpace || k == vbKeyReturn)
            SwitchFunctionRight();
    };
    flgR.DblClick = [this] {
        if (flgR.MouseRow() >= flgR.FixedRows())
            SwitchSeriesRight();
    };
    flgR.KeyPress = [this](int &k) {
        if (k == vbKeySpace || k == vbKeyReturn)
            SwitchSeriesRight();
    };
}

frmUzivatele::~frmUzivatele() = default;

gridcell::CellEditorRules frmUzivatele::makeRules()
{
    gridcell::CellEditorRules r;
    r.refuse = [this](int row, int col) {
        if (col >= colStoredLogin)
            return true;
        if (col == colLogin && flg.TextMatrix(row, colMark) != QLatin1String("N") &&
            platform::messages().msgBox(xlate("Pozor měníte LOGIN pokračovat?"), platform::vbYesNo | platform::vbQuestion,
                                        Caption()) != platform::vbYes) {
            flg.SetFocus();
            return true;
        }
        return false;
    };
    r.maxLength = [](int col) { return col == colJmeno ? 100 : 20; };
    // The stored password never reaches the editor: it opens empty or with the typed key.
    r.startText = [this](int row, int col, int keyAscii) {
        if (col == colHeslo)
            return keyAscii > 32 ? QString(QChar(keyAscii)) : QString();
        return keyAscii < 0 || keyAscii > 32 ? QString(QChar(keyAscii)) : flg.TextMatrix(row, col);
    };
    r.convertText = [this](int row, int col, const QString &text) {
        if (col != colHeslo)
            return text;
        if (!text.isEmpty() && row >= 0 && row < int(newPasswords_.size())) {
            newPasswords_[size_t(row)] = text;
            return passwordMask();
        }
        return flg.TextMatrix(row, col);
    };
    r.stateCol = colMark;
    r.changed = [this] { bUsersChanged = true; };
    r.nextRowCol = 0;
    return r;
}

void frmUzivatele::Edit(FlexGrid &, Control &editor, int KeyAscii) { editor_.Edit(editor, KeyAscii); }

void frmUzivatele::EditKeyCode(FlexGrid &, Control &editor, int KeyCode, int Shift)
{
    editor_.EditKeyCode(editor, KeyCode, Shift);
}

void frmUzivatele::CommitCellEdit() { editor_.CommitCellEdit(); }

// ---- loading ---------------------------------------------------------------------------

void frmUzivatele::openReaders()
{
    oStations = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from S_Kont Order by Stanice"),
                                                  platform::db::dbOpenSnapshot);
    oUsers = modMain::gDatabase->OpenRecordset(QStringLiteral("Select Login, Pristup, Jmeno from S_Users Order by Jmeno"),
                                               platform::db::dbOpenSnapshot);
}

void frmUzivatele::Form_Load()
{
    bIsLoaded = false;
    centreOnOwner(*this);
    try {
        openReaders();
        CreateWorkTables(*modMain::gDatabase);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    FillGrids();
    SetupGrids();
    bUsersChanged = false;
    modMain::TranslateForm(*this, 0);
    renewCaptions();
}

void frmUzivatele::Form_Activate()
{
    // Only the first activation: back from a message or the save's notice, the control
    // that had the focus keeps it.
    if (bIsLoaded)
        return;
    bIsLoaded = true;
    flg.SetFocus();
}

void frmUzivatele::FillGrids()
{
    WaitCursor wait;
    fillStations();
    fillUsers();
    nUserRow = -1;
    for (int r = flg.FixedRows(); r < flg.Rows(); ++r) {
        if (flg.RowHeight(r) != 0) {
            inRowChange_ = true;
            flg.setRow(r);
            flg.setCol(colLogin);
            inRowChange_ = false;
            break;
        }
    }
    flg_RowColChange();
}

void frmUzivatele::fillStations()
{
    flgActive.setRedraw(false);
    flgActive.setRows(1);
    if (oStations) {
        for (; !oStations->EOF(); oStations->MoveNext()) {
            platform::db::Recordset &rs = *oStations;
            const Variant day = rs[QStringLiteral("DPrihlas")];
            flgActive.AddItem(QStringList{trimmed(rs[QStringLiteral("Stanice")]), trimmed(rs[QStringLiteral("Login")]),
                                          day.isNull() || day.isEmpty() ? QString() : modMain::FormatDateDMY(day.toDate()),
                                          trimmed(rs[QStringLiteral("AplKod")]), trimmed(rs[QStringLiteral("Aplikace")])}
                                  .join(QLatin1Char('\t')));
        }
    }
    if (flgActive.Rows() > 1)
        flgActive.setRow(1);
    flgActive.setRedraw(true);
}

void frmUzivatele::fillUsers()
{
    inRowChange_ = true;
    flg.setRedraw(false);
    flg.setRows(1);
    storedPasswords_.assign(1, QString());
    newPasswords_.assign(1, QString());
    if (oUsers) {
        for (; !oUsers->EOF(); oUsers->MoveNext()) {
            platform::db::Recordset &rs = *oUsers;
            const Variant login = rs[QStringLiteral("Login")];
            flg.AddItem(QStringList{trimmed(login), passwordMask(), trimmed(rs[QStringLiteral("Jmeno")]),
                                    login.isNull() ? QString() : login.toString(), QStringLiteral("X")}
                            .join(QLatin1Char('\t')));
            const Variant stored = rs[QStringLiteral("Pristup")];
            storedPasswords_.push_back(stored.isNull() ? QString() : stored.toString());
            newPasswords_.emplace_back();
        }
    }
    flg.setRedraw(true);
    inRowChange_ = false;
}

void frmUzivatele::SetupGrids()
{
    struct Col {
        const char *header;
        int width;
        int align;
    };
    auto setup = [](FlexGrid &g, std::initializer_list<Col> cols) {
        int c = 0;
        for (const Col &col : cols) {
            g.setTextMatrix(0, c, QString::fromUtf8(col.header));
            g.setColWidth(c, col.width);
            g.setColAlignment(c, col.align);
            ++c;
        }
        g.setRowHeightMin(300);
    };
    setup(flg, {{"Login", 1500, flexAlignLeftCenter},
                {"Heslo", 1500, flexAlignLeftCenter},
                {"Jméno", 4000, flexAlignLeftCenter},
                {"", 0, flexAlignLeftCenter},
                {"", 0, flexAlignLeftCenter}});
    setup(flgF, {{"Funkce", 3300, flexAlignLeftCenter},
                 {"Přístup", 725, flexAlignCenterCenter},
                 {"Kód funkce", 0, flexAlignLeftCenter},
                 {"Změna", 0, flexAlignLeftCenter}});
    setup(flgR, {{"Řada", 2075, flexAlignLeftCenter}, {"Přístup", 725, flexAlignCenterCenter}, {"Změna", 0, flexAlignLeftCenter}});
    setup(flgActive, {{"Stanice", 3200, flexAlignLeftCenter},
                      {"Uživatel", 2200, flexAlignLeftCenter},
                      {"Přihlášen", 1200, flexAlignLeftCenter},
                      {"Kód funkce", 1200, flexAlignLeftCenter},
                      {"Funkce", 3400, flexAlignLeftCenter}});
}

// ---- the rights of the current user ------------------------------------------------------

bool frmUzivatele::isUserRow(int row) const { return row >= flg.FixedRows() && row < flg.Rows(); }

QString frmUzivatele::rightsLoginOf(int row) const
{
    // A stored user whose login cell was edited is still stored under the old login:
    // his denials are the rows of that one.
    const QString stored = flg.TextMatrix(row, colStoredLogin).trimmed();
    return stored.isEmpty() ? flg.TextMatrix(row, colLogin).trimmed() : stored;
}

const modUzivatele::UserRow frmUzivatele::userRow(int row) const
{
    UserRow u;
    u.login = flg.TextMatrix(row, colLogin);
    u.name = flg.TextMatrix(row, colJmeno);
    u.storedLogin = flg.TextMatrix(row, colStoredLogin);
    u.mark = flg.TextMatrix(row, colMark);
    u.storedPassword = storedPasswords_.at(size_t(row));
    u.newPassword = newPasswords_.at(size_t(row));
    return u;
}

void frmUzivatele::clearPanes()
{
    flgF.setRows(1);
    flgR.setRows(1);
}

void frmUzivatele::fillPane(FlexGrid &pane, const std::vector<RightRow> &rows, bool withCode)
{
    pane.setRedraw(false);
    pane.setRows(1);
    for (const RightRow &r : rows) {
        QStringList cells{r.text, r.access};
        if (withCode)
            cells << r.code;
        cells << QStringLiteral("X");
        pane.AddItem(cells.join(QLatin1Char('\t')));
    }
    if (pane.Rows() > 1) {
        pane.setRow(1);
        pane.setCol(0);
        pane.setRowSel(1);
        pane.setColSel(pane.Cols() - 1);
    }
    pane.setRedraw(true);
}

void frmUzivatele::LoadUserRights()
{
    const int row = flg.Row();
    if (!isUserRow(row) || flg.TextMatrix(row, colLogin).trimmed().isEmpty() ||
        flg.TextMatrix(row, colMark) == QLatin1String("D")) {
        clearPanes();
        return;
    }
    WaitCursor wait;
    std::vector<RightRow> functions, series;
    try {
        MarkRights(*modMain::gDatabase, rightsLoginOf(row), functions, series);
    } catch (const platform::VbError &e) {
        clearPanes();
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    fillPane(flgF, functions, true);
    fillPane(flgR, series, false);
}

void frmUzivatele::renewCaptions()
{
    const QString login = isUserRow(nUserRow) ? flg.TextMatrix(nUserRow, colLogin).trimmed() : QString();
    const QString tail = isUserRow(nUserRow) ? QStringLiteral(" - ") + login : QString();
    fraF.setCaption(xlate("Přístupy na funkce") + tail);
    fraR.setCaption(xlate("Přístupy na řady") + tail);
}

void frmUzivatele::flg_RowColChange()
{
    if (inRowChange_)
        return;
    const int row = flg.Row();
    if (row != nUserRow) {
        if (!modMain::MayDropChanges(bFunctionRightsChanged || bSeriesRightsChanged, Caption(), platform::vbQuestion)) {
            if (isUserRow(nUserRow)) {
                inRowChange_ = true;
                flg.setRow(nUserRow);
                inRowChange_ = false;
            }
            return;
        }
        bFunctionRightsChanged = false;
        bSeriesRightsChanged = false;
        nUserRow = row;
        LoadUserRights();
        renewCaptions();
        return;
    }
    renewCaptions();
    const bool noLogin = !isUserRow(row) || flg.TextMatrix(row, colLogin).trimmed().isEmpty();
    const bool panesFilled = flgF.Rows() > 1 || flgR.Rows() > 1;
    if ((noLogin && panesFilled) || (!noLogin && flgF.Rows() <= 1))
        LoadUserRights();
}

void frmUzivatele::switchRight(FlexGrid &pane, int markCol, bool &changed)
{
    const int row = pane.Row();
    if (row < pane.FixedRows() || row >= pane.Rows())
        return;
    if (pane.TextMatrix(row, paneAccess) != QLatin1String("ANO")) {
        pane.setTextMatrix(row, paneAccess, QStringLiteral("ANO"));
        pane.setTextMatrix(row, markCol, QStringLiteral("A"));
    } else {
        pane.setTextMatrix(row, paneAccess, QStringLiteral("NE"));
        pane.setTextMatrix(row, markCol, QStringLiteral("N"));
    }
    changed = true;
}

void frmUzivatele::SwitchFunctionRight()
{
    const int row = flgF.Row();
    if (row < flgF.FixedRows() || row >= flgF.Rows())
        return;
    if (flgF.TextMatrix(row, functionCode).compare(QLatin1String("Uzi"), Qt::CaseInsensitive) == 0 &&
        isUserRow(nUserRow)) {
        // Also the stored login: a user renaming his own row must not lock himself out.
        const QString me = modMain::gUserLogin.trimmed();
        const bool own = flg.TextMatrix(nUserRow, colLogin).trimmed().compare(me, Qt::CaseInsensitive) == 0 ||
                         flg.TextMatrix(nUserRow, colStoredLogin).trimmed().compare(me, Qt::CaseInsensitive) == 0;
        if (own && !me.isEmpty()) {
            warningTone();
            platform::messages().msgBox(xlate("Nelze změnit přístup u svého přihlášení."), platform::vbInformation, Caption());
            return;
        }
    }
    switchRight(flgF, functionMark, bFunctionRightsChanged);
}

void frmUzivatele::SwitchSeriesRight() { switchRight(flgR, seriesMark, bSeriesRightsChanged); }

// ---- the users grid ------------------------------------------------------------------------

void frmUzivatele::cmdAdd_Click()
{
    editor_.CommitCellEdit();
    // The new row becomes current: switched rights of the user shown go after the
    // question, and No adds nothing.
    if (!modMain::MayDropChanges(bFunctionRightsChanged || bSeriesRightsChanged, Caption(), platform::vbQuestion))
        return;
    bFunctionRightsChanged = false;
    bSeriesRightsChanged = false;
    flg.AddItem(QStringLiteral("\t\t\t\tN"));
    storedPasswords_.emplace_back();
    newPasswords_.emplace_back();
    bUsersChanged = true;
    flg.setCol(colLogin);
    flg.setRow(flg.Rows() - 1);
    if (!flg.RowIsVisible(flg.Row()))
        flg.setTopRow(flg.Row());
    flg.SetFocus();
}

void frmUzivatele::cmdDel_Click()
{
    editor_.CommitCellEdit();
    const int row = flg.Row();
    if (!isUserRow(row) || flg.RowHeight(row) == 0)
        return;
    const QString q = xlate("Zrušit uživatele") + QLatin1Char(' ') + flg.TextMatrix(row, colLogin).trimmed() + QLatin1Char('?');
    if (platform::messages().msgBox(q, platform::vbYesNo | platform::vbQuestion, Caption()) == platform::vbYes) {
        flg.setTextMatrix(row, colMark, QStringLiteral("D"));
        flg.setRowHeight(row, 0);
        bUsersChanged = true;
        if (row - 1 >= flg.FixedRows())
            flg.setRow(row - 1);
        if (flg.Row() == row)
            LoadUserRights();
    }
    bool allDeleted = true;
    for (int r = flg.FixedRows(); r < flg.Rows(); ++r)
        if (flg.TextMatrix(r, colMark) != QLatin1String("D"))
            allDeleted = false;
    if (allDeleted)
        LoadUserRights();
}

void frmUzivatele::flg_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vbKeyDelete)
        cmdDel_Click();
}

void frmUzivatele::flg_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button != vbLeftButton || flg.MouseRow() >= flg.FixedRows() || flg.Rows() <= flg.FixedRows())
        return;
    editor_.CommitCellEdit();
    // The panes belong to the user named in their captions: switched rights are
    // given up (after the question) before the rows move.
    if (!modMain::MayDropChanges(bFunctionRightsChanged || bSeriesRightsChanged, Caption(), platform::vbQuestion))
        return;
    bFunctionRightsChanged = false;
    bSeriesRightsChanged = false;
    const int col = flg.MouseCol();
    if (col < 0 || col >= flg.Cols())
        return;
    const bool ascending = !(nSortColumn == col && bSortAscending);
    // The passwords kept beside the rows move as the grid moves them (a stable sort
    // by the same comparison).
    const int first = flg.FixedRows();
    std::vector<int> order(size_t(flg.Rows() - first));
    std::iota(order.begin(), order.end(), first);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = QString::compare(flg.TextMatrix(a, col), flg.TextMatrix(b, col), Qt::CaseInsensitive);
        return ascending ? c < 0 : c > 0;
    });
    std::vector<QString> stored(storedPasswords_), typed(newPasswords_);
    for (size_t i = 0; i < order.size(); ++i) {
        stored[size_t(first) + i] = storedPasswords_[size_t(order[i])];
        typed[size_t(first) + i] = newPasswords_[size_t(order[i])];
    }
    storedPasswords_.swap(stored);
    newPasswords_.swap(typed);
    inRowChange_ = true;
    flg.SortRowsByText(col, ascending);
    nSortColumn = col;
    bSortAscending = ascending;
    int top = first;
    while (top < flg.Rows() - 1 && flg.RowHeight(top) == 0)
        ++top;
    flg.setRow(top);
    inRowChange_ = false;
    nUserRow = -1;
    flg_RowColChange();
}

// ---- saving and closing ----------------------------------------------------------------------

std::vector<RightChange> frmUzivatele::paneChanges(const FlexGrid &pane, int codeCol, int markCol) const
{
    std::vector<RightChange> changes;
    for (int r = pane.FixedRows(); r < pane.Rows(); ++r) {
        const QString mark = pane.TextMatrix(r, markCol);
        if (mark == QLatin1String("A") || mark == QLatin1String("N"))
            changes.push_back({pane.TextMatrix(r, codeCol), mark});
    }
    return changes;
}

void frmUzivatele::markPaneInStep(FlexGrid &pane, int markCol)
{
    for (int r = pane.FixedRows(); r < pane.Rows(); ++r)
        pane.setTextMatrix(r, markCol, QStringLiteral("X"));
}

bool frmUzivatele::SaveChanges(bool bClosing)
{
    // A value still in the cell editor belongs to the save.
    editor_.CommitCellEdit();
    std::vector<UserRow> rows;
    for (int r = flg.FixedRows(); r < flg.Rows(); ++r)
        rows.push_back(userRow(r));
    const QString refused = CheckUsers(rows);
    if (!refused.isEmpty()) {
        platform::messages().msgBox(refused, platform::vbExclamation, Caption());
        return false;
    }
    QString rightsLogin;
    std::vector<RightChange> functions, series;
    if (isUserRow(nUserRow) && flg.TextMatrix(nUserRow, colMark) != QLatin1String("D")) {
        rightsLogin = flg.TextMatrix(nUserRow, colLogin).trimmed();
        if (bFunctionRightsChanged)
            functions = paneChanges(flgF, functionCode, functionMark);
        if (bSeriesRightsChanged)
            series = paneChanges(flgR, paneText, seriesMark);
    }
    if (!SaveUsers(rows, rightsLogin, functions, series, Caption()))
        return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = flg.FixedRows() + int(i);
        const UserRow &u = rows[i];
        flg.setTextMatrix(r, colLogin, u.login.trimmed());
        flg.setTextMatrix(r, colStoredLogin, u.storedLogin);
        flg.setTextMatrix(r, colMark, u.mark);
        storedPasswords_[size_t(r)] = u.storedPassword;
        newPasswords_[size_t(r)].clear();
    }
    markPaneInStep(flgF, functionMark);
    markPaneInStep(flgR, seriesMark);
    renewCaptions();
    if (!bClosing)
        SaveBox::ShowNotice();
    bUsersChanged = false;
    bFunctionRightsChanged = false;
    bSeriesRightsChanged = false;
    return true;
}

void frmUzivatele::cmdSave_Click() { SaveChanges(false); }

void frmUzivatele::cmdOK_Click()
{
    if (SaveChanges(true))
        Unload();
}

void frmUzivatele::cmdEnd_Click() { Unload(); }

void frmUzivatele::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    editor_.CommitCellEdit();
    if (!modMain::MayDropChanges(bUsersChanged || bFunctionRightsChanged || bSeriesRightsChanged, Caption(),
                                 platform::vbQuestion))
        Cancel = 1;
    platform::messages().msgBox(xlate("Změny se projeví po restartu programu"), platform::vbOKOnly, Caption());
}

void frmUzivatele::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    // Nothing of the typed passwords stays in memory.
    for (QString &p : newPasswords_)
        p.fill(QLatin1Char(' '));
    newPasswords_.clear();
    try {
        DropWorkTables(*modMain::gDatabase);
        modMain::LeaveFunction(QStringLiteral("AU"), lockTitle());
    } catch (const platform::VbError &) {
    }
}

// ---- the logged-in stations ----------------------------------------------------------------------

void frmUzivatele::flgActive_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button != vbRightButton || flgActive.MouseRow() < flgActive.FixedRows() || flgActive.MouseRow() >= flgActive.Rows())
        return;
    nStationRow = flgActive.MouseRow();
    PopupMenu(mnuUsers);
}

void frmUzivatele::mnuDelActive_Click()
{
    if (nStationRow < flgActive.FixedRows() || nStationRow >= flgActive.Rows())
        return;
    const QString station = flgActive.TextMatrix(nStationRow, 0);
    const QString login = flgActive.TextMatrix(nStationRow, 1);
    if (station == modMain::gStation || login == modMain::gUserLogin) {
        platform::messages().msgBox(xlate("Nelze zrušit své přihlášení."), platform::vbInformation, stationsTitle());
        return;
    }
    bool alive = true;
    try {
        alive = modMain::IsStationAlive(station);
    } catch (const platform::VbError &) {
    }
    if (alive) {
        platform::messages().msgBox(xlate("Uživatele nelze zrušit. Je aktivní."), platform::vbInformation, stationsTitle());
        return;
    }
    const QString q = xlate("Zrušit uživatele") + QLatin1Char(' ') + login + QLatin1Char(' ') + xlate("na stanici") +
                      QLatin1Char(' ') + station + QLatin1Char('?');
    if (platform::messages().msgBox(q, platform::vbYesNo | platform::vbQuestion, stationsTitle()) != platform::vbYes)
        return;
    try {
        modMain::gDatabase->Execute(QStringLiteral("Delete * from S_Kont where Stanice=") + modMain::ToSqlLiteral(Variant(station)),
                                    platform::db::dbFailOnError);
        if (oStations)
            oStations->Requery();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, stationsTitle());
    }
    fillStations();
}

void frmUzivatele::cmdZrusStanici_Click()
{
    try {
        modMain::DeleteSettingValue(QStringLiteral("Stanice"));
    } catch (...) {
    }
    platform::messages().msgBox(xlate("Název stanice byl zrušen. Po novém spuštění programu zadejte nový název stanice."),
                                platform::vbInformation, Caption());
}

void frmUzivatele::cmdRef_Click()
{
    editor_.CommitCellEdit();
    if (!modMain::MayDropChanges(bUsersChanged, Caption(), platform::vbQuestion))
        return;
    // The reread shows the first user: switched rights of the one shown now go, after the question.
    if (!modMain::MayDropChanges(bFunctionRightsChanged || bSeriesRightsChanged, Caption(), platform::vbQuestion))
        return;
    bFunctionRightsChanged = false;
    bSeriesRightsChanged = false;
    try {
        if (oStations)
            oStations->Requery();
        if (oUsers)
            oUsers->Requery();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    FillGrids();
    bUsersChanged = false;
}
