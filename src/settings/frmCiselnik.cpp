#include "settings/frmCiselnik.h"

#include "settings/frmLang.h"
#include "common/mainWindowHooks.h"
#include "rules/modArchive.h"
#include "rules/modMain_locks.h"
#include "rules/userRights.h"
#include "common/modMain.h"
#include "common/waitwindows.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "settings/modCiselnik.h"

#include <QFile>
#include <QPointer>

using namespace platform::forms;
using platform::Variant;
using modMain::TranslateText;

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

constexpr int kStateCol = 7;

// The hourglass for the length of a scope.
struct WaitCursor {
    WaitCursor() { setMousePointer(vbHourglass); }
    ~WaitCursor() { setMousePointer(vbDefault); }
};

QString lockTitle() { return TranslateText(S("Aktualizace číselníků")); }

} // namespace

std::function<bool()> &frmCiselnik::accountingExportEnabled()
{
    static std::function<bool()> enabled;
    return enabled;
}

void frmCiselnik::ShowWithLock()
{
    if (modMain::RefuseDeniedRight(QStringLiteral("Cis"), lockTitle()))
        return;
    if (!modMain::EnterFunction(QStringLiteral("CI"), lockTitle()))
        return;
    QPointer<frmCiselnik> f = new frmCiselnik;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

frmCiselnik::frmCiselnik()
    : Form(QStringLiteral("frmCiselnik")), lblKinds(*this, QStringLiteral("lblKinds")), lblData(*this, QStringLiteral("lblData")),
      com(*this, QStringLiteral("com")), flg(*this, QStringLiteral("flg")), txtedit(*this, QStringLiteral("txtedit")),
      cmbEdit(*this, QStringLiteral("cmbEdit"), -1, vbComboDropdownList), picFlag(*this, QStringLiteral("picFlag")),
      cmdAdd(*this, QStringLiteral("cmdAdd")), cmdDel(*this, QStringLiteral("cmdDel")),
      cmdImport(*this, QStringLiteral("cmdImport")), cmdSave(*this, QStringLiteral("cmdSave")),
      cmdOK(*this, QStringLiteral("cmdOK")), cmdEnd(*this, QStringLiteral("cmdEnd")),
      editor_(flg, txtedit, cmbEdit, makeRules())
{
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(11160, 6060);

    lblKinds.setCaption(S("Druh číselníku"));
    lblKinds.Move(120, 60, 2400, 255);
    lblData.setCaption(S("Data číselníku"));
    lblData.Move(2640, 60, 3000, 255);
    com.Move(120, 360, 2400, 5040);
    picFlag.Move(10560, 30, 480, 300);
    picFlag.setBorderStyle(0);
    flg.Move(2640, 360, 8400, 5040);

    txtedit.setVisible(false);
    txtedit.setBorderStyle(0);
    txtedit.setBackColor(QColor(255, 255, 255));
    txtedit.setForeColor(QColor(0, 0, 192));
    txtedit.setFontBold(true);
    cmbEdit.setVisible(false);
    cmbEdit.setForeColor(QColor(0, 0, 255));
    cmbEdit.setFontBold(true);

    const int buttonsTop = 5580;
    cmdAdd.setCaption(QStringLiteral("&Přidat"));
    cmdAdd.Move(2640, buttonsTop, 1155, 375);
    cmdDel.setCaption(QStringLiteral("&Zrušit"));
    cmdDel.Move(3900, buttonsTop, 1155, 375);
    cmdImport.setCaption(QStringLiteral("&Import"));
    cmdImport.Move(5160, buttonsTop, 1155, 375);
    cmdImport.setVisible(false);
    cmdSave.setCaption(S("&Uložit"));
    cmdSave.Move(7320, buttonsTop, 1155, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.Move(8580, buttonsTop, 1155, 375);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.Move(9840, buttonsTop, 1155, 375);

    FORMS_ON(com, Click);
    FORMS_ON(cmdAdd, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdImport, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdEnd, Click);

    editor_.bind();
}

frmCiselnik::~frmCiselnik() = default;

gridcell::CellEditorRules frmCiselnik::makeRules()
{
    gridcell::CellEditorRules rules;
    rules.refuse = [this](int row, int col) { return refuseCell(row, col); };
    rules.mayOpen = [this](int row, int col) { return mayOpenCell(row, col); };
    rules.choices = [this](int row, int col) { return choicesOf(row, col); };
    rules.maxLength = [](int col) { return modCiselnik::MaxLengthOf(col); };
    rules.convertText = [this](int, int col, const QString &text) {
        return modCiselnik::ConvertTypedText(shownKind(), col, text);
    };
    rules.stateCol = kStateCol;
    rules.changed = [this]() { bChanged = true; };
    rules.escapeOnGrid = [this]() { Unload(); };
    return rules;
}

QString frmCiselnik::shownKind() const
{
    const int entry = com.ListIndex();
    if (entry < 0)
        return QString();
    const int index = com.ItemData(entry);
    return index >= 0 && index < aKindCodes.size() ? aKindCodes[index] : QString();
}

// ---- cell editor ---------------------------------------------------------------------------

void frmCiselnik::Edit(FlexGrid &, Control &Edt, int KeyAscii) { editor_.Edit(Edt, KeyAscii); }

void frmCiselnik::EditKeyCode(FlexGrid &, Control &Edt, int KeyCode, int Shift) { editor_.EditKeyCode(Edt, KeyCode, Shift); }

void frmCiselnik::CommitCellEdit() { editor_.CommitCellEdit(); }

void frmCiselnik::FillChoiceCombo(int list)
{
    std::vector<gridcell::CellChoice> items;
    for (const auto &c : modCiselnik::ChoiceItems(list))
        items.push_back({c.shown, c.stored});
    editor_.fillList(items);
}

bool frmCiselnik::refuseCell(int row, int col)
{
    using modCiselnik::Refusal;
    const Refusal r =
        modCiselnik::CheckCell(shownKind(), row, col, flg.RowHeight(row) == 0, modCiselnik::isCzechDocLanguage());
    if (r == Refusal::Beep || r == Refusal::BeepMessage) {
        gridcell::GridCellEditor::beep();
        if (r == Refusal::BeepMessage)
            platform::messages().msgBox(modCiselnik::OutsideCzechMessage(), platform::vbInformation, Caption());
        return true;
    }
    return false;
}

bool frmCiselnik::mayOpenCell(int, int col)
{
    if (!modCiselnik::isCzechDocLanguage() && shownKind() == QLatin1String("skupina") && col == 1) {
        platform::messages().msgBox(
            TranslateText(S("Definici skupin lze upravovat pouze v české verzi. Změňte nastavení a akci opakujte.")),
            platform::vbInformation, TranslateText(QStringLiteral("Aktualizace skupin")));
        return false;
    }
    return true;
}

std::vector<gridcell::CellChoice> frmCiselnik::choicesOf(int, int col)
{
    std::vector<gridcell::CellChoice> items;
    if (col < 1 || col > 5)
        return items;
    const int list = modCiselnik::LayoutOf(shownKind(), modCiselnik::isCzechDocLanguage()).columns[size_t(col - 1)].choiceList;
    for (const auto &c : modCiselnik::ChoiceItems(list))
        items.push_back({c.shown, c.stored});
    return items;
}

// ---- load and the kinds --------------------------------------------------------------------

void frmCiselnik::Form_Load()
{
    auto &db = *modMain::gDatabase;
    try {
        modCiselnik::CreateWorkTable(db);
        oKinds = db.OpenRecordset(QStringLiteral("select * from S_CisA Order by Nazev"), platform::db::dbOpenSnapshot);
    } catch (const platform::VbError &e) {
        loadFailed_ = true;
        platform::messages().msgBox(e.description(), platform::vbCritical, TranslateText(S("Aktualizace parametrů systému")));
    }
    SetGridHeader();
    if (!loadFailed_)
        FillKindList();
    if (!cStartCis.isEmpty()) {
        const QString wanted = TranslateText(cStartCis);
        for (int i = 0; i < com.ListCount(); ++i) {
            if (com.List(i) == wanted) {
                com.setListIndex(i);
                break;
            }
        }
    }
    picFlag.setPicture(frmLang::LanguagePicture(modMain::gDocLanguage));
    bChanged = false;
    modMain::TranslateForm(*this);
    setCaption(TranslateText(S("Aktualizace parametrů systému")));
}

void frmCiselnik::SetGridHeader()
{
    flg.setRows(1);
    flg.setCols(8);
    flg.setFixedRows(1);
    flg.setFixedCols(1);
    flg.setRowHeightMin(300);
    const QStringList captions = {S("Poř"), QStringLiteral("Hodnota"), QStringLiteral("Ext1"), QStringLiteral("Ext2"),
                                  QStringLiteral("Ext3"), QStringLiteral("Popis")};
    const int widths[8] = {0, 3300, 1400, 1400, 1400, 4700, 0, 0};
    for (int c = 0; c < 8; ++c) {
        flg.setTextMatrix(0, c, c < captions.size() ? captions[c] : QString());
        flg.setColWidth(c, widths[c]);
        if (c <= 5)
            flg.setColAlignment(c, flexAlignLeftCenter);
    }
}

void frmCiselnik::FillKindList()
{
    WaitCursor wait;
    com.Clear();
    aKindCodes.clear();
    allKinds_.clear();
    bool accounting = false;
    if (accountingExportEnabled()) {
        accounting = accountingExportEnabled()();
    } else if (MainWindowHooks *main = mainWindowHooks()) {
        accounting = main->hasMenu(QStringLiteral("mnuVyfExportUcto")) && main->menu(QStringLiteral("mnuVyfExportUcto")).Enabled();
    }
    try {
        if (!oKinds->EOF())
            oKinds->MoveFirst();
        for (; !oKinds->EOF(); oKinds->MoveNext()) {
            const QString code = oKinds->Fields(QStringLiteral("Ciselnik")).Value().toString();
            allKinds_ << code;
            if (code == QLatin1String("polozkyfa"))
                continue;
            if (code == QLatin1String("druhyuctovani") && !accounting)
                continue;
            com.AddItem(TranslateText(oKinds->Fields(QStringLiteral("Nazev")).Value().toString()));
            aKindCodes << code;
            com.setItemData(com.NewIndex(), int(aKindCodes.size() - 1));
        }
    } catch (const platform::VbError &) {
    }
    if (com.ListCount() > 0)
        com.setListIndex(0);
    FillGrid();
}

void frmCiselnik::FillGrid()
{
    if (com.ListCount() == 0) {
        flg.setRows(1);
        return;
    }
    WaitCursor wait;
    const QString kind = shownKind();
    const bool czech = modCiselnik::isCzechDocLanguage();
    try {
        oRows = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from ") + modCiselnik::WorkTableName() +
                                                      QStringLiteral(" Where ciselnik=") + modMain::ToSqlLiteral(Variant(kind)) +
                                                      QStringLiteral(" Order by tridit"),
                                                  platform::db::dbOpenSnapshot);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbCritical, Caption());
        return;
    }
    flg.setRedraw(false);
    flg.setRows(1);
    flg.setFixedCols(1);
    const modCiselnik::KindLayout layout = modCiselnik::LayoutOf(kind, czech);
    for (int c = 1; c <= 5; ++c) {
        const auto &rule = layout.columns[size_t(c - 1)];
        flg.setTextMatrix(0, c, TranslateText(rule.caption));
        flg.setColWidth(c, rule.width);
        flg.setColAlignment(c, flexAlignLeftCenter);
    }
    cmdAdd.setEnabled(layout.addDelete);
    cmdDel.setEnabled(layout.addDelete);
    picFlag.setVisible(layout.flag);
    cmdImport.setVisible(layout.import);
    int last = -1;
    try {
        for (; !oRows->EOF(); oRows->MoveNext()) {
            auto text = [&](const char *name) { return oRows->Fields(QString::fromLatin1(name)).Value().toString(); };
            const int tridit = int(oRows->Fields(QStringLiteral("Tridit")).Value().toDouble());
            const QString hodnota = text("Hodnota");
            flg.AddItem(QStringList{QString::number(tridit), hodnota, text("Ext1"), text("Ext2"), text("Ext3"), text("Popis"),
                                    hodnota, QStringLiteral("X")}
                            .join(QLatin1Char('\t')));
            last = tridit;
        }
    } catch (const platform::VbError &) {
    }
    nNextTridit = last + 1;
    flg.setRedraw(true);
}

void frmCiselnik::com_Click()
{
    const int selected = com.ListIndex();
    if (selected == nKindIndex)
        return;
    if (bChanged) {
        if (!WriteGridRows()) {
            com.setListIndex(nKindIndex);
            return;
        }
        bChanged = false;
    }
    nKindIndex = selected;
    FillGrid();
}

// ---- rows ------------------------------------------------------------------------------------

void frmCiselnik::cmdAdd_Click()
{
    const QString popis = shownKind() == QLatin1String("skupina") ? S("Není") : QString();
    flg.AddItem(QStringList{QString::number(nNextTridit), QString(), QString(), QString(), QString(), popis, QString(),
                            QStringLiteral("N")}
                    .join(QLatin1Char('\t')));
    ++nNextTridit;
    flg.setRow(flg.Rows() - 1);
    flg.SetFocus();
    const int col = flg.Col();
    if (col + 1 < flg.Cols())
        flg.setCol(col + 1);
    flg.setCol(col);
    DoEvents();
    bChanged = true;
}

void frmCiselnik::cmdDel_Click()
{
    const int row = flg.Row();
    if (row < flg.FixedRows())
        return;
    const QString question = TranslateText(S("Zrušit řádek")) + QStringLiteral(" ") + flg.TextMatrix(row, 1).trimmed() +
                             QStringLiteral("?");
    if (platform::messages().msgBox(question, platform::vbYesNo + platform::vbQuestion, Caption()) != platform::vbYes)
        return;
    flg.setTextMatrix(row, kStateCol, QStringLiteral("D"));
    flg.setRowHeight(row, 0);
    flg.SetFocus();
    if (row > flg.FixedRows())
        flg.setRow(row - 1);
    bChanged = true;
}

bool frmCiselnik::WriteGridRows()
{
    auto &db = *modMain::gDatabase;
    const QString table = modCiselnik::WorkTableName();
    const QString kind = modMain::ToSqlLiteral(Variant(nKindIndex < aKindCodes.size() ? aKindCodes[nKindIndex] : QString()));
    auto q = [](const QString &s) { return modMain::ToSqlLiteral(Variant(s)); };
    try {
        for (int row = flg.FixedRows(); row < flg.Rows(); ++row) {
            const QString state = flg.TextMatrix(row, kStateCol);
            if (state == QLatin1String("X"))
                continue;
            QString key = flg.TextMatrix(row, 0);
            key.remove(QLatin1Char(' '));
            key.replace(QLatin1Char(','), QLatin1Char('.'));
            const QString tridit = modMain::ToSqlLiteral(Variant(modMain::LeadingNumber(key)));
            QStringList v;
            bool filled = false;
            for (int c = 1; c <= 5; ++c) {
                v << flg.TextMatrix(row, c);
                filled = filled || !v.last().isEmpty();
            }
            if ((state == QLatin1String("N") || state == QLatin1String("U")) && !filled) {
                platform::messages().msgBox(
                    TranslateText(S("Některé řádky nejsou vyplněny. Naveďte údaje a uložení opakujte.")),
                    platform::vbExclamation, Caption());
                return false;
            }
            if (state == QLatin1String("U")) {
                db.Execute(QStringLiteral("Update ") + table + QStringLiteral(" set  tridit=") + tridit +
                           QStringLiteral(", hodnota=") + q(v[0]) + QStringLiteral(", ext1=") + q(v[1]) +
                           QStringLiteral(", ext2=") + q(v[2]) + QStringLiteral(", ext3=") + q(v[3]) +
                           QStringLiteral(", popis=") + q(v[4]) + QStringLiteral(" where ciselnik=") + kind +
                           QStringLiteral(" and tridit = ") + tridit);
            } else if (state == QLatin1String("N")) {
                db.Execute(QStringLiteral("Insert into ") + table +
                           QStringLiteral(" (ciselnik,tridit,hodnota,ext1,ext2,ext3,popis) values (") + kind +
                           QStringLiteral(", ") + tridit + QStringLiteral(", ") + q(v[0]) + QStringLiteral(", ") + q(v[1]) +
                           QStringLiteral(", ") + q(v[2]) + QStringLiteral(", ") + q(v[3]) + QStringLiteral(", ") +
                           q(v[4]) + QStringLiteral(")"));
            } else if (state == QLatin1String("D")) {
                db.Execute(QStringLiteral("delete * from ") + table + QStringLiteral("  where ciselnik=") + kind +
                           QStringLiteral(" and tridit = ") + tridit);
            } else {
                continue;
            }
            flg.setTextMatrix(row, kStateCol, QStringLiteral("X"));
            bWorkChanged = true;
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(TranslateText(S("Při ukládání záznamů došlo k chybě.")) + QStringLiteral("\r\n") +
                                        e.description(),
                                    platform::vbOKOnly, modMain::gAppTitle);
        return false;
    }
    return true;
}

// ---- save, import, closing -------------------------------------------------------------------

void frmCiselnik::SaveCodeLists()
{
    WaitCursor wait;
    bSaved = false;
    if (modMain::RefuseInArchive(Caption()))
        return;
    if (loadFailed_ || !WriteGridRows())
        return;
    QString error;
    const int year = platform::appClock().now().date().year();
    if (!modCiselnik::SaveCodeLists(*modMain::gDatabase, *modMain::gWorkspace, allKinds_, year, error)) {
        platform::messages().msgBox(TranslateText(S("Při ukládání záznamů došlo k chybě.")) + QStringLiteral("\r\n") + error,
                                    platform::vbOKOnly, modMain::gAppTitle);
        return;
    }
    bChanged = false;
    bWorkChanged = false;
    bSaved = true;
    // The save renumbered the kinds; the grid follows so each row keeps its own key.
    FillGrid();
}

void frmCiselnik::cmdSave_Click()
{
    SaveCodeLists();
    if (!bSaved)
        return;
    SaveBox::ShowNotice();
    bChanged = false;
}

void frmCiselnik::cmdOK_Click()
{
    SaveCodeLists();
    if (bSaved)
        Unload();
}

void frmCiselnik::cmdEnd_Click() { Unload(); }

void frmCiselnik::cmdImport_Click()
{
    if (modMain::RefuseInArchive(Caption()))
        return;
    platform::FileDialogRequest req;
    req.filter = S("Druhy účtování (*.csv)");
    const QString path = platform::dialogs().openFile(req);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::messages().msgBox(TranslateText(S("Soubor nelze otevřít:")) + QStringLiteral(" ") + path,
                                    platform::vbExclamation, Caption());
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QString failure;
    {
        WaitCursor wait;
        const modCiselnik::ImportResult result = modCiselnik::ParseAccountingKinds(bytes);
        if (!result.ok) {
            failure = result.error;
        } else {
            // Nothing changes until the whole file has been read and accepted.
            try {
                if (!result.empty)
                    modCiselnik::ReplaceAccountingKinds(*modMain::gDatabase, *modMain::gWorkspace, result.rows);
            } catch (const platform::VbError &e) {
                failure = e.description();
            }
        }
        if (failure.isEmpty()) {
            FillGrid();
            bChanged = true;
            bWorkChanged = true;
        }
    }
    if (!failure.isEmpty())
        platform::messages().msgBox(failure, platform::vbExclamation, Caption());
}

void frmCiselnik::Form_QueryUnload(int &Cancel, int)
{
    if (!modMain::MayDropChanges(changed(), Caption(), platform::vbQuestion))
        Cancel = 1;
}

void frmCiselnik::Form_Unload(int &)
{
    oKinds.reset();
    oRows.reset();
    if (modMain::gDatabase)
        modCiselnik::DropWorkTable(*modMain::gDatabase);
    try {
        modMain::LeaveFunction(QStringLiteral("CI"), lockTitle());
    } catch (const platform::VbError &) {
    }
    if (cStartCis.isEmpty())
        platform::messages().msgBox(TranslateText(S("Některé změny se projeví až po restartu programu")),
                                    platform::vbInformation, Caption());
}
