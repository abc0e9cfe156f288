// The four series tabs of the settings window: the grids of one group's series, edited
// in place, the groups of each kind, the numbering switches and the common number and
// logo of the shown group. Everything works on the user's working copies.

#include "settings/frmNastav.h"

#include "common/frmQuickHelp.h"
#include "common/modMain.h"
#include "rules/stockKeeping.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "settings/modNastav_series.h"

using namespace platform::forms;
using modMain::TranslateText;
using modNastav::SeriesColumn;

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }

void setCheck(CheckBox &c, bool on) { c.setValue(on ? vbChecked : vbUnchecked); }
bool checked(const CheckBox &c) { return c.Value() != vbUnchecked; }

void enableBox(TextBox &t, bool on)
{
    t.setEnabled(on);
    t.setBackColor(on ? QColor(255, 255, 255) : QColor(192, 192, 192));
}

// Captions of the grids' columns: issued invoices, orders, jobs, received invoices.
const char *const kCaptions[4][11] = {
    {"Fakturační řada", "Prefix", "Číslo faktury", "Logo", "Razítko", "Typ faktury", "Splatnost", "Vyřizuje", "Třídit",
     "Tisk DL", "Zobrazit"},
    {"Objednávková řada", "Prefix", "Číslo objednávky", "Logo", "Razítko", "Typ objednávky", "Vyřizuje", "Třídit", "Zobrazit"},
    {"Zakázková řada", "Prefix", "Číslo zakázky", "Logo", "Razítko", "Typ zakázky", "Vyřizuje", "Třídit", "Zobrazit"},
    {"Fakturační řada", "Prefix", "Číslo faktury", "Logo", "Razítko", "Typ faktury", "Vyřizuje", "Třídit", "Zobrazit"},
};

// Messages of a series that an unnumbered document uses: rename refused, delete refused,
// and the group delete's pieces; issued and received invoices share them.
struct UsedTexts {
    const char *rename1, *rename2, *delete1, *delete2, *group1, *group2, *group3;
};
const UsedTexts kInvoiceTexts = {
    "Tuto fakturační řadu obsahují některé faktury. Název řady nelze změnit.",
    "Vystavte nebo zrušte tyto faktury a akci opakujte",
    "Tuto fakturační řadu obsahují některé faktury. Řadu nelze zrušit.",
    "Vystavte nebo zrušte faktury a akci opakujte",
    "Skupina obsahuje fakturační řadu (",
    ") která je navedena ve fakturách. Skupinu nelze zrušit.",
    "Vystavte nebo zrušte tyto faktury a akci opakujte",
};
const UsedTexts kOrderTexts = {
    "Tuto řadu obsahují některé objednávky. Název řady nelze změnit.",
    "Vystavte nebo zrušte tyto objednávky a akci opakujte",
    "Tuto řadu obsahují některé objednávky. Řadu nelze zrušit.",
    "Vystavte nebo zrušte objednávky a akci opakujte",
    "Skupina obsahuje objednávkovou řadu (",
    ") která je navedena v objednávkách. Skupinu nelze zrušit.",
    "Vystavte nebo zrušte tyto objednávky a akci opakujte",
};
const UsedTexts kJobTexts = {
    "Tuto řadu obsahují některé zakázky. Název řady nelze změnit.",
    "Vystavte nebo zrušte tyto zakázky a akci opakujte",
    "Tuto řadu obsahují některé zakázky. Řadu nelze zrušit.",
    "Vystavte nebo zrušte zakázky a akci opakujte",
    "Skupina obsahuje zakázkovou řadu (",
    ") která je navedena v zakázkách. Skupinu nelze zrušit.",
    "Vystavte nebo zrušte tyto zakázky a akci opakujte",
};
const UsedTexts &usedTexts(int grid) { return grid == 1 ? kOrderTexts : grid == 2 ? kJobTexts : kInvoiceTexts; }

QString twoLines(const char *a, const char *b) { return TranslateText(S(a)) + QStringLiteral("\r\n") + TranslateText(S(b)); }

bool visibleRow(const FlexGrid &g, int row) { return g.RowHeight(row) != 0; }

// A failed read or write of the copies or the documents, with the engine's text.
void engineError(const char *what, const platform::VbError &e, const QString &title)
{
    platform::messages().msgBox(TranslateText(S(what)) + QStringLiteral("\r\n") + e.description(), platform::vbCritical, title);
}

} // namespace

SeriesPane::SeriesPane(Container &page, const char *frame, const char *hint, int index)
    : fra(page, QString::fromLatin1(frame)),
      flg(fra, QStringLiteral("flgFaRady"), index),
      txtEdit(fra, QStringLiteral("txtEdit"), index),
      cmbEdit(fra, QStringLiteral("cmbEdit"), index, vbComboDropdownList),
      cmdAdd(fra, QStringLiteral("cmdAdd"), index),
      cmdDel(fra, QStringLiteral("cmdDel"), index),
      lblNova(fra, QString::fromLatin1(hint))
{
}

// ---- the controls of a kind ----------------------------------------------------------------

frmNastav::SeriesTab frmNastav::seriesTab(int index)
{
    switch (index) {
    case 0:
        return {chkFa, optFaOcislujeSave, optFaOcislujeUzivatel, lblSkupinaVyf, cmbSkupinaVyf, cmdUpravSkupVyf, chkFaJC,
                txtPrefixFaJC, txtFaJC, chkJednotneRady, cShownGroupVyf, LogoSetVyf, 5, 1};
    case 1:
        return {chkObj, optObjOcislujeSave, optObjOcislujeUzivatel, lblSkupinaObj, cmbSkupinaObj, cmdUpravSkupObj, chkObjJC,
                txtPrefixObjJC, txtObjJC, chkJednotneRadyObj, cShownGroupObj, LogoSetObj, 6, 3};
    case 2:
        return {chkZak, optZakOcislujeSave, optZakOcislujeUzivatel, lblSkupinaZak, cmbSkupinaZak, cmdUpravSkupZak, chkZakJC,
                txtPrefixZakJC, txtZakJC, chkJednotneRadyZak, cShownGroupZak, LogoSetZak, 7, 4};
    default:
        return {chkPFa, optPFaOcislujeSave, optPFaOcislujeUzivatel, lblSkupinaDof, cmbSkupinaDof, cmdUpravSkupDof, chkPFaJC,
                txtPrefixPFaJC, txtPFaJC, chkJednotneRadyPFa, cShownGroupDof, LogoSetDof, 5, 2};
    }
}

SeriesPane &frmNastav::pane(int index)
{
    switch (index) {
    case 0: return paneVyf;
    case 1: return paneObj;
    case 2: return paneZak;
    default: return paneDof;
    }
}

int frmNastav::gridIndexOf(const FlexGrid &grid)
{
    for (int i = 0; i < 4; ++i)
        if (&pane(i).flg == &grid)
            return i;
    return 0;
}

int frmNastav::kindIndex() const
{
    const modNastav::SeriesKind *k = modNastav::KindOfTyp(cKind);
    return k ? k->grid : 0;
}

bool frmNastav::stockKeeping() const
{
    return modMain::gStockKeeping;
}

// ---- design --------------------------------------------------------------------------------

void frmNastav::layOutSeriesTabs()
{
    const double groupTops[4] = {2520, 1320, 1320, 1740};
    for (int i = 0; i < 4; ++i) {
        SeriesTab t = seriesTab(i);
        SeriesPane &p = pane(i);
        const double top = groupTops[i];
        t.editGroups.setCaption(QStringLiteral("Upravit"));
        t.editGroups.Move(5400, top, 1200, 315);
        t.commonNumber.setCaption(S("Jednotné číslo pro všechny řady"));
        t.commonNumber.setToolTipText(S("Všechny řady budou číslovány dle zadaných údajů"));
        t.commonNumber.Move(240, top + 840, 3200, 255);
        t.prefix.Move(3500, top + 780, 1200, 315);
        t.prefix.setMaxLength(10);
        t.prefix.setAlignment(vbRightJustify);
        t.number.Move(4740, top + 780, 1400, 315);
        t.number.setMaxLength(10);
        t.number.setAlignment(vbLeftJustify);
        const char *what = i == 1 ? "objednávky" : i == 2 ? "zakázky" : "faktury";
        const char *whatNew = i == 1 ? "Nová objednávka" : i == 2 ? "Nová zakázka" : "Nová faktura";
        t.prefix.setToolTipText(S("Pevná část čísla ") + S(what) + QStringLiteral(" (prefix)"));
        t.number.setToolTipText(S(whatNew) + S(" bude vystavena s tímto číslem"));
        t.commonLogo.setToolTipText(S("Logo a razítko bude stejné pro všechny řady"));
        t.groupLabel.setCaption(QStringLiteral(" Skupina"));
        p.fra.setBorderStyle(0);
        p.fra.Move(240, top + 1200, 9000, 2300);
        p.flg.Move(60, 60, 8880, 1680);
        p.txtEdit.setBorderStyle(0);
        p.txtEdit.setVisible(false);
        p.cmbEdit.setVisible(false);
        p.cmdAdd.setCaption(S("&Přidat"));
        p.cmdAdd.Move(60, 1820, 1200, 375);
        p.cmdDel.setCaption(S("&Zrušit"));
        p.cmdDel.Move(1320, 1820, 1200, 375);
        p.lblNova.setCaption(S(whatNew) + S(" bude vystavena s textem 2.sloupce a číslem ze 3.sloupce. Použito bude max 10 znaků!"));
        p.lblNova.setWordWrap(true);
        p.lblNova.Move(2640, 1800, 6300, 450);
        // Nothing on the tab works until its switch is on.
        for (Control *c : std::initializer_list<Control *>{&t.optSave, &t.optUser, &t.groupLabel, &t.groupList, &t.editGroups,
                                                           &t.commonLogo, &t.commonNumber, &p.fra})
            c->setEnabled(false);
        enableBox(t.prefix, false);
        enableBox(t.number, false);
        p.fra.setBackColor(QColor(192, 192, 192));
    }
    chkFa.setToolTipText(S("Číslování faktur bude provádět automaticky systém"));
    chkPFa.setToolTipText(S("Číslování faktur bude provádět automaticky systém"));
    chkObj.setToolTipText(S("Číslování objednávek bude provádět automaticky systém"));
    chkZak.setToolTipText(S("Číslování zakázek bude provádět automaticky systém"));
    chkJednotneRady.setCaption(S("Jednotné nastavení loga a razítka pro všechny fakturační řady"));
    picFlgToolTip.setVisible(false);
    picFlgToolTip.setBorderStyle(1);
    picFlgToolTip.setBackColor(systemColor(vbInfoBackground));
    lblFlgToolTip.setBackColor(systemColor(vbInfoBackground));
    lblFlgToolTip.setAutoSize(true);
    lblFlgToolTip.Move(30, 30, 1000, 255);
    mnuUpravSkup.load(1).setCaption(QStringLiteral("Přejmenovat"));
    mnuUpravSkup.load(2).setCaption(S("Zrušit"));
    for (int i = 0; i < 3; ++i)
        mnuUpravSkup(i).setVisible(true);
}

void frmNastav::SetupSeriesGridColumns()
{
    for (int i = 0; i < 4; ++i) {
        FlexGrid &g = flgFaRady(i);
        g.setRowHeightMin(300);
        g.setRows(1);
        g.setFixedRows(1);
        g.setFixedCols(0);
        g.setCol(0);
        const int cols = modNastav::SeriesColumnCount(i);
        g.setCols(cols);
        auto &tips = cSeriesTips[size_t(i)];
        for (int c = 0; c < 11; ++c) {
            tips[size_t(c)] = c < cols ? S(kCaptions[i][c]) : QString();
            if (c < cols)
                g.setTextMatrix(0, c, tips[size_t(c)]);
        }
        auto tip = [&](SeriesColumn role, const QString &text) {
            const int c = modNastav::ColumnOf(i, role);
            if (c >= 0)
                tips[size_t(c)] = text;
        };
        tip(SeriesColumn::Prefix, TranslateText(S("Predčíslí dokladu")));
        tip(SeriesColumn::Logo, TranslateText(S("Cesta k souboru loga")));
        tip(SeriesColumn::Stamp, TranslateText(S("Cesta k souboru razítka")));
        tip(SeriesColumn::Sort, TranslateText(S("Seřazení řad v menu a nabídkách")));
        tip(SeriesColumn::DeliveryNote, TranslateText(S("Tisk dodacího listu po tisku faktury")));
        tip(SeriesColumn::Visibility, TranslateText(S("Zobrazení řad v menu a nabídkách")) + QStringLiteral("\r\n") +
                                          TranslateText(S("(A-aktualizace, P-prohlížení, Z-zákaz)")));
        for (int c = 0; c < cols; ++c)
            if (c <= 7 || (i == 0 && c == 8))
                g.setColAlignment(c, flexAlignLeftCenter);
        const bool commonLogo = checked(seriesTab(i).commonLogo);
        for (int c = 0; c < cols; ++c) {
            int width = 0;
            switch (modNastav::ColumnRole(i, c)) {
            case SeriesColumn::Name: width = 3500; break;
            case SeriesColumn::Prefix:
            case SeriesColumn::Number: width = 1600; break;
            case SeriesColumn::Logo:
            case SeriesColumn::Stamp: width = commonLogo ? 0 : 3500; break;
            case SeriesColumn::Type: width = 1500; break;
            case SeriesColumn::DueDays:
            case SeriesColumn::DeliveryNote: width = 1100; break;
            case SeriesColumn::HandledBy: width = 0; break;
            case SeriesColumn::Sort:
            case SeriesColumn::Visibility: width = 900; break;
            }
            g.setColWidth(c, width);
        }
    }
}

// ---- events ----------------------------------------------------------------------------------

void frmNastav::bindSeriesEvents()
{
    for (int i = 0; i < 4; ++i) {
        editors_[size_t(i)] = std::make_unique<gridcell::GridCellEditor>(flgFaRady(i), txtEdit(i), cmbEdit(i), seriesRules(i));
        editors_[size_t(i)]->bind();
        FlexGrid &g = flgFaRady(i);
        g.KeyPress = [this, i](int &KeyAscii) { seriesKeyPress(i, KeyAscii, false); };
        g.DblClick = [this, i] {
            int key = 32;
            seriesKeyPress(i, key, true);
        };
        g.MouseMove = [this, i](int b, int s, double x, double y) { flgFaRady_MouseMove(i, b, s, x, y); };
        g.MouseDown = [this, i](int b, int s, double x, double y) { flgFaRady_MouseDown(i, b, s, x, y); };
        cmdAdd(i).Click = [this, i] { cmdAdd_Click(i); };
        cmdDel(i).Click = [this, i] { cmdDel_Click(i); };
        SeriesTab t = seriesTab(i);
        t.numbering.Click = [this, i] { numberingSwitch_Click(i); };
        t.commonNumber.Click = [this, i] { commonNumber_Click(i); };
        t.commonLogo.Click = [this, i] { commonLogo_Click(i); };
        t.number.LostFocus = [this, i] { commonNumber_LostFocus(i); };
        t.number.Change = [this] { markChanged(); };
        t.prefix.Change = [this] { markChanged(); };
    }
    FORMS_ON(cmbSkupinaVyf, Click);
    FORMS_ON(cmbSkupinaDof, Click);
    FORMS_ON(cmbSkupinaObj, Click);
    FORMS_ON(cmbSkupinaZak, Click);
    cmdUpravSkupVyf.Click = [this] { cmdUpravSkup_Click(QStringLiteral("V")); };
    cmdUpravSkupDof.Click = [this] { cmdUpravSkup_Click(QStringLiteral("P")); };
    cmdUpravSkupObj.Click = [this] { cmdUpravSkup_Click(QStringLiteral("O")); };
    cmdUpravSkupZak.Click = [this] { cmdUpravSkup_Click(QStringLiteral("Z")); };
    mnuUpravSkup.Click = [this](int Index) { mnuUpravSkup_Click(Index); };
}

void frmNastav::groupSwitch(int index)
{
    SeriesTab t = seriesTab(index);
    cKind = QString::fromLatin1(modNastav::KindOfGrid(index).typ);
    LoadSeriesGrid(index, t.groupList, t.shownGroup, t.logoSet);
}

void frmNastav::cmbSkupinaVyf_Click() { groupSwitch(0); }
void frmNastav::cmbSkupinaDof_Click() { groupSwitch(3); }
void frmNastav::cmbSkupinaObj_Click() { groupSwitch(1); }
void frmNastav::cmbSkupinaZak_Click() { groupSwitch(2); }

// ---- loading and writing back ------------------------------------------------------------------

void frmNastav::LoadSeriesGrid(int index, ComboBox &groupList, QString &shownGroup, LogoStampSet &logoSet)
{
    if (bNoEvents)
        return;
    if (!shownGroup.isEmpty() && shownGroup != groupList.Text() && !StoreSeriesGrid(index, groupList, shownGroup))
        return;
    const QString group = groupList.Text();
    modNastav::SeriesGroup row;
    std::vector<QStringList> rows;
    try {
        row = modNastav::ReadSeriesGroup(*modMain::gDatabase, QString::fromLatin1(modNastav::KindOfGrid(index).typ), group);
        rows = modNastav::ReadSeriesRows(*modMain::gDatabase, index, group);
    } catch (const platform::VbError &e) {
        engineError("Chyba při načítání údajů", e, Caption());
        return;
    }
    SeriesTab t = seriesTab(index);
    logoSet = row.logo;
    // The logo page shows the set of the group now shown, so that no edit there goes
    // into the new group from the old one's fields.
    if (selectedLogoSet() == &logoSet)
        ShowLogoSet();
    setCheck(t.commonLogo, row.commonLogo);
    commonLogo_Click(index);
    if (!row.prefix.trimmed().isEmpty() || row.number > 0) {
        setCheck(t.commonNumber, true);
        t.prefix.setText(row.prefix.trimmed());
        t.number.setText(QString::number(row.number));
    } else {
        setCheck(t.commonNumber, false);
        t.prefix.setText(QString());
        t.number.setText(QStringLiteral("0"));
    }

    FlexGrid &g = flgFaRady(index);
    g.setRedraw(false);
    g.setRows(1);
    std::vector<QString> names;
    for (const QStringList &cells : rows) {
        g.setRows(g.Rows() + 1);
        g.setRowTexts(g.Rows() - 1, cells);
        names.push_back(cells.value(0));
    }
    g.setRedraw(true);
    loadedNames_[size_t(index)] = names;
    shownGroup = group;
}

bool frmNastav::refuseWriteBack(int index, ComboBox &groupList, const QString &shownGroup, const QString &message)
{
    platform::messages().msgBox(message, platform::vbExclamation + platform::vbOKOnly, Caption());
    if (!shownGroup.isEmpty()) {
        bNoEvents = true;
        for (int k = 0; k < groupList.ListCount(); ++k)
            if (groupList.List(k) == shownGroup)
                groupList.setListIndex(k);
        bNoEvents = false;
    } else {
        tabSetup.setSelectedIndex(seriesTab(index).page);
    }
    return false;
}

bool frmNastav::StoreSeriesGrid(int index, ComboBox &groupList, QString &shownGroup)
{
    FlexGrid &g = flgFaRady(index);
    std::vector<QStringList> rows;
    std::vector<std::pair<QString, QString>> renames;
    auto &loadedNames = loadedNames_[size_t(index)];
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        if (!visibleRow(g, r))
            continue;
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        // A series without a name could never be told apart in the menus and documents.
        if (cells.value(0).trimmed().isEmpty()) {
            g.setRow(r);
            g.setCol(0);
            return refuseWriteBack(index, groupList, shownGroup, TranslateText(S("Řada dokladu musí mít název")));
        }
        const size_t k = size_t(r - g.FixedRows());
        if (k < loadedNames.size() && !loadedNames[k].isEmpty() && loadedNames[k] != cells.value(0))
            renames.push_back({loadedNames[k], cells.value(0)});
        rows.push_back(cells);
    }
    if (rows.empty())
        return refuseWriteBack(index, groupList, shownGroup, TranslateText(S("Musí být navedena alespoň jedna řada dokladu")));

    const QString group = shownGroup.isEmpty() ? groupList.Text() : shownGroup;
    SeriesTab t = seriesTab(index);
    if (!checked(t.commonNumber)) {
        t.prefix.setText(QString());
        t.number.setText(QStringLiteral("0"));
    }
    modNastav::SeriesGroup values;
    values.commonLogo = checked(t.commonLogo);
    values.prefix = t.prefix.Text();
    values.number = t.number.Text().trimmed().isEmpty() ? 0 : qint64(modNastav::WholeNumberText(t.number.Text()).toLongLong());
    values.logo = t.logoSet;
    try {
        modNastav::WriteSeriesGroup(*modMain::gDatabase, *modMain::gWorkspace, index, group, values, rows);
    } catch (const platform::VbError &e) {
        return refuseWriteBack(index, groupList, shownGroup,
                               TranslateText(S("Chyba při ukládání údajů")) + QStringLiteral("\r\n") + e.description());
    }
    counters_.renameSeries(modNastav::KindOfGrid(index).table, renames);
    loadedNames.clear();
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        loadedNames.push_back(g.TextMatrix(r, 0));
    shownGroup = group;
    return true;
}

// ---- cell editing ------------------------------------------------------------------------------

gridcell::CellEditorRules frmNastav::seriesRules(int index)
{
    gridcell::CellEditorRules rules;
    rules.mayOpen = [this, index](int row, int col) { return seriesCellMayOpen(index, row, col); };
    rules.maxLength = [index](int col) { return modNastav::SeriesMaxLength(modNastav::ColumnRole(index, col)); };
    rules.convertText = [this, index](int row, int col, const QString &text) { return committedCell(index, row, col, text); };
    rules.changed = [this] { markChanged(); };
    rules.enterStays = true;
    return rules;
}

void frmNastav::seriesKeyPress(int index, int &KeyAscii, bool doubleClick)
{
    FlexGrid &g = flgFaRady(index);
    const int row = g.Row();
    if (row < g.FixedRows() || !visibleRow(g, row))
        return;
    if (doubleClick && g.MouseRow() < g.FixedRows())
        return;
    if (!doubleClick && KeyAscii == vbKeyEscape) {
        Unload();
        return;
    }
    const SeriesColumn role = modNastav::ColumnRole(index, g.Col());
    int key = KeyAscii;
    if (role == SeriesColumn::Type || role == SeriesColumn::DeliveryNote || role == SeriesColumn::Visibility) {
        FillEditorList(index, g.Col());
        if (role != SeriesColumn::Type)
            key = 32;
        Edit(index, g, cmbEdit(index), doubleClick ? 32 : key);
    } else {
        Edit(index, g, txtEdit(index), doubleClick ? 32 : key);
    }
}

void frmNastav::FillEditorList(int index, int column)
{
    cellEditor(index).fillList(modNastav::SeriesChoices(index, modNastav::ColumnRole(index, column), stockKeeping()));
    DoEvents();
}

void frmNastav::Edit(int index, FlexGrid &, Control &editor, int KeyAscii) { cellEditor(index).Edit(editor, KeyAscii); }

void frmNastav::EditKeyCode(FlexGrid &grid, Control &editor, int KeyCode, int Shift)
{
    cellEditor(gridIndexOf(grid)).EditKeyCode(editor, KeyCode, Shift);
}

void frmNastav::CommitCellEdit(int index) { cellEditor(index).CommitCellEdit(); }

bool frmNastav::seriesCellMayOpen(int index, int row, int col)
{
    FlexGrid &g = flgFaRady(index);
    const SeriesColumn role = modNastav::ColumnRole(index, col);
    if (role == SeriesColumn::Logo || role == SeriesColumn::Stamp) {
        pickSeriesPicture(index, row, col);
        return false;
    }
    if (role == SeriesColumn::Name && !g.TextMatrix(row, col).isEmpty()) {
        bool used = false;
        try {
            used = modNastav::HasUnnumberedDocument(*modMain::gDatabase, index, g.TextMatrix(row, col));
        } catch (const platform::VbError &e) {
            engineError("Chyba při načítání údajů", e, Caption());
            return false;
        }
        if (used) {
            const UsedTexts &m = usedTexts(index);
            platform::messages().msgBox(twoLines(m.rename1, m.rename2), platform::vbExclamation + platform::vbOKOnly, Caption());
            return false;
        }
    }
    return true;
}

void frmNastav::pickSeriesPicture(int index, int row, int col)
{
    FlexGrid &g = flgFaRady(index);
    const QString text = g.TextMatrix(row, col);
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    platform::FileDialogRequest req;
    req.initialDir = slash >= 0 ? text.left(slash + 1) : QString();
    req.initialFile = slash >= 0 ? text.mid(slash + 1) : QString();
    req.filter = TranslateText(S("Soubory obrázků")) +
                 QStringLiteral(" (*.bmp *.gif *.jpg *.wmf *.emf *.cur *.ico *.dib)");
    const QString path = platform::dialogs().openFile(req);
    if (path.isEmpty())
        return;
    g.setTextMatrix(row, col, path);
    markChanged();
}

QString frmNastav::committedCell(int index, int row, int col, const QString &text)
{
    const SeriesColumn role = modNastav::ColumnRole(index, col);
    if (modNastav::IsNumberColumn(role))
        return modNastav::WholeNumberText(text);
    if (role == SeriesColumn::Name && !IsSeriesNameFree(index))
        return flgFaRady(index).TextMatrix(row, col);
    return text;
}

bool frmNastav::IsSeriesNameFree(int index)
{
    FlexGrid &g = flgFaRady(index);
    const QString name = txtEdit(index).Text();
    bool taken = false;
    // The lookups by name cannot tell "A" from "a": neither can this check.
    for (int r = g.FixedRows(); r < g.Rows() && !taken; ++r)
        if (r != g.Row() && visibleRow(g, r) && g.TextMatrix(r, 0).compare(name, Qt::CaseInsensitive) == 0)
            taken = true;
    if (!taken) {
        try {
            taken = modNastav::SeriesNameInOtherGroup(*modMain::gDatabase, index, seriesTab(index).groupList.Text(), name);
        } catch (const platform::VbError &e) {
            engineError("Chyba při načítání údajů", e, Caption());
            return false;
        }
    }
    if (!taken)
        return true;
    platform::messages().msgBox(TranslateText(S("Řada již existuje zde nebo v jiné skupině. Naveďte jiný název.")),
                                platform::vbExclamation + platform::vbOKOnly, Caption());
    return false;
}

void frmNastav::cmdAdd_Click(int Index)
{
    FlexGrid &g = flgFaRady(Index);
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c) {
        switch (modNastav::ColumnRole(Index, c)) {
        // A new series gives its first document number 1: a 0 reads as no number.
        case SeriesColumn::Number: cells << QStringLiteral("1"); break;
        case SeriesColumn::Sort: cells << QStringLiteral("0"); break;
        case SeriesColumn::Type: cells << TranslateText(S("Zboží")); break;
        case SeriesColumn::DueDays: cells << QStringLiteral("14"); break;
        case SeriesColumn::DeliveryNote: cells << TranslateText(QStringLiteral("N")); break;
        case SeriesColumn::Visibility: cells << QStringLiteral("A"); break;
        default: cells << QString(); break;
        }
    }
    g.setRows(g.Rows() + 1);
    g.setRowTexts(g.Rows() - 1, cells);
    loadedNames_[size_t(Index)].resize(size_t(g.Rows() - g.FixedRows()));
    g.setRow(g.Rows() - 1);
    g.setCol(0);
    g.SetFocus();
    // Moving one cell right and back scrolls the new cell into view.
    g.setCol(1);
    g.setCol(0);
    DoEvents();
    markChanged();
}

void frmNastav::cmdDel_Click(int Index)
{
    FlexGrid &g = flgFaRady(Index);
    const int row = g.Row();
    if (row < g.FixedRows() || row >= g.Rows() || !visibleRow(g, row))
        return;
    const QString name = g.TextMatrix(row, 0);
    if (!name.isEmpty()) {
        bool used = false;
        try {
            used = modNastav::HasUnnumberedDocument(*modMain::gDatabase, Index, name);
        } catch (const platform::VbError &e) {
            engineError("Chyba při načítání údajů", e, Caption());
            return;
        }
        if (used) {
            const UsedTexts &m = usedTexts(Index);
            platform::messages().msgBox(twoLines(m.delete1, m.delete2), platform::vbExclamation + platform::vbOKOnly, Caption());
            return;
        }
    }
    if (platform::messages().msgBox(TranslateText(S("Zrušit řádek")) + QLatin1Char(' ') + name.trimmed() + QLatin1Char('?'),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    g.setRowHeight(row, 0);
    g.SetFocus();
    for (int r = row - 1; r >= g.FixedRows(); --r) {
        if (visibleRow(g, r)) {
            g.setRow(r);
            break;
        }
    }
    markChanged();
}

// ---- groups ----------------------------------------------------------------------------------

void frmNastav::cmdUpravSkup_Click(const QString &kind)
{
    cKind = kind;
    PopupMenu(mnuUprav);
}

void frmNastav::mnuUpravSkup_Click(int Index)
{
    try {
        if (Index == 0)
            newGroup();
        else if (Index == 1)
            renameGroup();
        else if (Index == 2)
            deleteGroup();
    } catch (const platform::VbError &e) {
        engineError("Chyba při ukládání údajů", e, Caption());
    }
}

void frmNastav::FillGroupList(const QString &name)
{
    SeriesTab t = seriesTab(kindIndex());
    const QStringList groups = modNastav::ReadKindGroups(*modMain::gDatabase, cKind);
    bNoEvents = true;
    t.groupList.Clear();
    for (const QString &g : groups)
        t.groupList.AddItem(g);
    bNoEvents = false;
    if (groups.isEmpty())
        return;
    if (!name.isEmpty()) {
        qsizetype k = groups.indexOf(name);
        if (k < 0)
            for (qsizetype i = 0; i < groups.size() && k < 0; ++i)
                if (groups[i].compare(name, Qt::CaseInsensitive) == 0)
                    k = i;
        t.groupList.setListIndex(int(k));
    } else {
        t.shownGroup = groups.first();
        t.groupList.setListIndex(0);
    }
}

bool frmNastav::groupNameTaken(const QString &name)
{
    if (!modNastav::GroupExists(*modMain::gDatabase, cKind, name))
        return false;
    platform::messages().msgBox(TranslateText(S("Skupina s názvem")) + QStringLiteral(" '") + name + QStringLiteral("' ") +
                                    TranslateText(S("již existuje. Zadejte jiný název.")),
                                platform::vbExclamation + platform::vbOKOnly, Caption());
    return true;
}

void frmNastav::newGroup()
{
    auto &db = *modMain::gDatabase;
    const QString name = modNastav::GroupNameOf(
        platform::input().inputBox(TranslateText(S("Název nové skupiny")), TranslateText(QStringLiteral("Skupiny")), QString()));
    if (name.isEmpty() || groupNameTaken(name))
        return;
    modNastav::InsertGroup(db, cKind, name);
    FillGroupList(name);
    markChanged();
}

void frmNastav::renameGroup()
{
    auto &db = *modMain::gDatabase;
    const int index = kindIndex();
    SeriesTab t = seriesTab(index);
    const QString old = t.groupList.Text();
    if (old.isEmpty())
        return;
    const QString name = modNastav::GroupNameOf(platform::input().inputBox(
        TranslateText(S("Nový název skupiny")), TranslateText(S("Přejmenování: ")) + QLatin1Char(' ') + old, old));
    if (name.isEmpty() || groupNameTaken(name))
        return;
    // The grid's edits go into the copy under the old name first, so the rename keeps them.
    QString shown = t.shownGroup;
    if (!StoreSeriesGrid(index, t.groupList, shown))
        return;
    modNastav::RenameGroup(db, *modMain::gWorkspace, cKind, old, name);
    counters_.renameGroup(cKind, old, name);
    t.shownGroup = name;
    FillGroupList(name);
    markChanged();
}

void frmNastav::deleteGroup()
{
    auto &db = *modMain::gDatabase;
    SeriesTab t = seriesTab(kindIndex());
    const QString name = t.groupList.Text();
    if (modNastav::ReadKindGroups(db, cKind).size() <= 1) {
        platform::messages().msgBox(TranslateText(S("Poslední skupinu nelze zrušit")), platform::vbOKOnly, Caption());
        return;
    }
    if (IsGroupInUse())
        return;
    if (platform::messages().msgBox(TranslateText(S("Zrušit skupinu")) + QStringLiteral(" '") + name + QStringLiteral("' ?"),
                                    platform::vbExclamation + platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    modNastav::DeleteGroup(db, *modMain::gWorkspace, cKind, name);
    FillGroupList(QString());
    markChanged();
}

bool frmNastav::IsGroupInUse()
{
    const int index = kindIndex();
    FlexGrid &g = flgFaRady(index);
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        if (!visibleRow(g, r))
            continue;
        const QString series = g.TextMatrix(r, 0);
        if (!modNastav::HasUnnumberedDocument(*modMain::gDatabase, index, series))
            continue;
        const UsedTexts &m = usedTexts(index);
        platform::messages().msgBox(TranslateText(S(m.group1)) + series + TranslateText(S(m.group2)) + QStringLiteral("\r\n") +
                                        TranslateText(S(m.group3)),
                                    platform::vbOKOnly, Caption());
        return true;
    }
    return false;
}

// ---- numbering switches and the common number and logo -------------------------------------------

void frmNastav::numberingSwitch_Click(int index)
{
    SeriesTab t = seriesTab(index);
    SeriesPane &p = pane(index);
    const bool on = checked(t.numbering);
    for (Control *c : std::initializer_list<Control *>{&t.optSave, &t.optUser, &t.groupLabel, &t.groupList, &t.editGroups,
                                                       &t.commonLogo, &t.commonNumber, &p.fra})
        c->setEnabled(on);
    p.fra.setBackColor(on ? QColor(0, 192, 192) : QColor(192, 192, 192));
    if (on && bIsLoaded)
        frmQuickHelp::Run(qint16(t.quickHelp), 3600, 2500, QString(), QString(), 3000);
    if (!on)
        setCheck(t.commonNumber, false);
    markChanged();
}

void frmNastav::commonNumber_Click(int index)
{
    SeriesTab t = seriesTab(index);
    SeriesPane &p = pane(index);
    const bool on = checked(t.commonNumber);
    enableBox(t.prefix, on);
    enableBox(t.number, on);
    for (SeriesColumn role : {SeriesColumn::Prefix, SeriesColumn::Number})
        p.flg.setColWidth(modNastav::ColumnOf(index, role), on ? 0 : 1600);
    p.lblNova.setVisible(!on);
}

void frmNastav::commonNumber_LostFocus(int index)
{
    TextBox &number = seriesTab(index).number;
    number.setText(modNastav::WholeNumberText(number.Text()));
}

void frmNastav::commonLogo_Click(int index)
{
    const bool on = checked(seriesTab(index).commonLogo);
    for (SeriesColumn role : {SeriesColumn::Logo, SeriesColumn::Stamp})
        flgFaRady(index).setColWidth(modNastav::ColumnOf(index, role), on ? 0 : 3500);
}

// ---- header tips -----------------------------------------------------------------------------

void frmNastav::flgFaRady_MouseMove(int Index, int, int, double X, double Y)
{
    FlexGrid &g = flgFaRady(Index);
    const int col = g.MouseCol();
    if (g.MouseRow() != 0 || col < 0 || col >= g.Cols() || Y > g.RowHeight(0)) {
        picFlgToolTip.setVisible(false);
        tipColumn_ = -1;
        return;
    }
    if (picFlgToolTip.Visible() && tipColumn_ == col)
        return;
    lblFlgToolTip.setCaption(cSeriesTips[size_t(Index)][size_t(col)]);
    const SeriesPane &p = pane(Index);
    const Frame &page = fraTab(Index == 0 ? 1 : Index == 1 ? 6 : Index == 2 ? 7 : 8);
    // Just below the pointer, in the window's own coordinates.
    const double left = page.Left() + p.fra.Left() + g.Left() + X;
    const double top = page.Top() + p.fra.Top() + g.Top() + Y + 300;
    picFlgToolTip.Move(left, top, lblFlgToolTip.Width() + 90, lblFlgToolTip.Height() + 90);
    picFlgToolTip.setVisible(true);
    picFlgToolTip.ZOrder(0);
    tipColumn_ = col;
}

void frmNastav::flgFaRady_MouseDown(int, int, int, double, double) { picFlgToolTip.setVisible(false); }
