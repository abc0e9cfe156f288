#include "logbook/frmKnihaJizd.h"

#include "logbook/logBookCells.h"
#include "logbook/modKnihaJizd.h"

#include "rules/modMain_locks.h"
#include "common/frmInputBox.h"
#include "logbook/frmKopieVozidel.h"
#include "printing/frmTisk.h"
#include "common/modMain.h"
#include "common/waitwindows.h"
#include "lookup/PickerKind.h"
#include "lookup/frmZobrazCis.h"
#include "platform/core/services.h"
#include "platform/core/vbformat.h"
#include "platform/core/vberror.h"
#include "platform/forms/placement.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPointer>

using namespace platform::forms;
using namespace modKnihaJizd;
using platform::Variant;

namespace {

QString tx(const QString &s) { return modMain::TranslateText(s); }
QString lockTitle() { return tx(QStringLiteral("Kniha jízd")); }
int currentYear() { return platform::appClock().today().year(); }

void selectAll(TextBox &t)
{
    t.setSelStart(0);
    t.setSelLength(int(t.Text().size()));
}

// The number at the start of the text, a comma read as the point, written back by the pattern.
void rewriteNumber(TextBox &t, const QString &pattern)
{
    QString text = t.Text();
    t.setText(platform::vbFormatNumber(modMain::ParseDecimal(text), pattern));
}

struct Column {
    const char *withTimes;
    const char *withoutTimes;
    int widthWithTimes;
    int widthWithoutTimes;
    int alignment;
};

const Column kColumns[TripColumns] = {
    {"Datum", "Datum", 900, 900, flexAlignLeftCenter},
    {"Účel cesty", "Účel cesty", 1500, 1500, flexAlignLeftCenter},
    {"Typ cesty", "Typ cesty", 1350, 1350, flexAlignLeftCenter},
    {"Odkud", "Odkud", 2000, 2000, flexAlignLeftCenter},
    {"Kam", "Kam", 2000, 2000, flexAlignLeftCenter},
    {"Směr", "Směr", 1000, 1000, flexAlignLeftCenter},
    {"Odjezd", "", 1000, 0, flexAlignCenterCenter},
    {"Tachometr(km)", "Poč.stav tach.(km)", 1350, 1750, flexAlignRightCenter},
    {"Příjezd", "", 1000, 0, flexAlignCenterCenter},
    {"Tachometr(km)", "Kon.stav tach.(km)", 1350, 1750, flexAlignRightCenter},
    {"Ujeté km", "Ujeté km", 1200, 1200, flexAlignRightCenter},
    {"Nákup PHM(l)", "Nákup PHM(l)", 1300, 1300, flexAlignRightCenter},
    {"Poznámka", "Poznámka", 3500, 3500, flexAlignLeftCenter},
    {"", "", 0, 0, -1},
    {"", "", 0, 0, -1},
};

// The text box's limit by column; the editable lists take the same.
int maxLengthOf(int col)
{
    switch (col) {
    case ColDatum: return 10;
    case ColUcel: case ColStart: case ColCil: case ColPozn: return 50;
    case ColStartCas: case ColCilCas: return 5;
    case ColCilKm: case ColUjeto: case ColPhm: return 7;
    default: return 0;
    }
}

} // namespace

void frmKnihaJizd::beep() const { logbookcells::WarningTone(); }

void frmKnihaJizd::OpenCurrentYear()
{
    if (!modMain::EnterFunction(QStringLiteral("KJ"), lockTitle()))
        return;
    bool offer = false;
    try {
        offer = OffersCopy(*modMain::gDatabase, currentYear());
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, lockTitle());
    }
    if (offer) {
        QPointer<frmKopieVozidel> copy = new frmKopieVozidel;
        copy->Show(vbModal);
        if (copy && !copy->isUnloaded())
            copy->Unload();
    }
    QPointer<frmKnihaJizd> f = new frmKnihaJizd;
    f->Funkce = 0;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

void frmKnihaJizd::OpenPastYears()
{
    bool past = false;
    try {
        past = HasPastTrips(*modMain::gDatabase, currentYear());
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, lockTitle());
        return;
    }
    if (!past) {
        platform::messages().msgBox(tx(QStringLiteral("Žádný záznam")), platform::vbInformation, lockTitle());
        return;
    }
    if (!modMain::EnterFunction(QStringLiteral("KJ"), lockTitle()))
        return;
    QPointer<frmKnihaJizd> f = new frmKnihaJizd;
    f->Funkce = 1;
    f->Show(vbModal);
    if (f && !f->isUnloaded())
        f->Unload();
}

frmKnihaJizd::frmKnihaJizd()
    : Form(QStringLiteral("frmKnihaJizd")), lblRok(*this, QStringLiteral("lblRok")),
      cmbRoky(*this, QStringLiteral("cmbRoky"), -1, vbComboDropdownList), tabAuto(*this, QStringLiteral("tabAuto")),
      fraTab(*this, QStringLiteral("fraTab")), cmdEditace(*this, QStringLiteral("cmdEditace")),
      cmdDelVuz(*this, QStringLiteral("cmdDelVuz")), cmdTisk(*this, QStringLiteral("cmdTisk")),
      fraCmd(*this, QStringLiteral("fraCmd")), cmdSave(fraCmd, QStringLiteral("cmdSave")),
      cmdOK(fraCmd, QStringLiteral("cmdOK")), cmdEnd(fraCmd, QStringLiteral("cmdEnd")), tmr(*this, QStringLiteral("tmr")),
      mnuTisk(*this, QStringLiteral("mnuTisk"), QStringLiteral("Tisk")),
      mnuVse(mnuTisk, QStringLiteral("mnuVse"), QStringLiteral("Všechny záznamy")),
      mnuObdobi(mnuTisk, QStringLiteral("mnuObdobi"), QStringLiteral("Záznamy za období")),
      fraAuto(fraTab, QStringLiteral("fraAuto")), txtVozidlo(fraAuto, QStringLiteral("txtVozidlo")),
      txtSPZ(fraAuto, QStringLiteral("txtSPZ")), txtPalivo(fraAuto, QStringLiteral("txtPalivo")),
      txtRidic(fraAuto, QStringLiteral("txtRidic")), txtPocStavKM(fraAuto, QStringLiteral("txtPocStavKM")),
      txtSpotreba(fraAuto, QStringLiteral("txtSpotreba")), fraSouhrn(fraTab, QStringLiteral("fraSouhrn")),
      txtPocetJizd(fraSouhrn, QStringLiteral("txtPocetJizd")), txtUjetoSl(fraSouhrn, QStringLiteral("txtUjetoSl")),
      txtUjetoSo(fraSouhrn, QStringLiteral("txtUjetoSo")), txtUjetoC(fraSouhrn, QStringLiteral("txtUjetoC")),
      txtNakupPhm(fraSouhrn, QStringLiteral("txtNakupPhm")), txtVypSpotreba(fraSouhrn, QStringLiteral("txtVypSpotreba")),
      txtPodil(fraSouhrn, QStringLiteral("txtPodil")), flg(fraTab, QStringLiteral("flg")),
      cmdAdd(fraTab, QStringLiteral("cmdAdd")), cmdAddCestu(fraTab, QStringLiteral("cmdAddCestu")),
      cmdIns(fraTab, QStringLiteral("cmdIns")), cmdKopie(fraTab, QStringLiteral("cmdKopie")),
      cmdDel(fraTab, QStringLiteral("cmdDel")), lblInsDate(fraTab, QStringLiteral("lblInsDate")),
      comInsDate(fraTab, QStringLiteral("comInsDate"), -1, vbComboDropdownList), imgZmeny(fraTab, QStringLiteral("imgZmeny")),
      txtEdit(fraTab, QStringLiteral("txtEdit")), cmbEdit(fraTab, QStringLiteral("cmbEdit"), -1, vbComboDropdownList),
      cmbText(fraTab, QStringLiteral("cmbText")), cmdCis(fraTab, QStringLiteral("cmdCis"))
{
    setCaption(QStringLiteral("Kniha jízd"));
    setMdiChild(false);
    setKeyPreview(true);
    setClientSize(11850, 7830);

    auto label = [this](Container &parent, const char *caption, double left, double top, double width) {
        auto l = std::make_unique<Label>(parent, QStringLiteral("Label%1").arg(labels_.size() + 1));
        l->setCaption(QString::fromUtf8(caption));
        l->Move(left, top, width, 255);
        labels_.push_back(std::move(l));
    };
    for (Frame *f : {&fraTab, &fraCmd, &fraAuto, &fraSouhrn})
        f->setBorderStyle(0);
    Place({{lblRok, 120, 150, 375, 240, "Rok"},
           {cmbRoky, 600, 120, 1185, 315},
           {tabAuto, 120, 120, 11595, 6795},
           {fraTab, 210, 480, 11415, 6315},
           {cmdEditace, 10920, 750, 465, 315},
           {cmdDelVuz, 10920, 1080, 465, 315},
           {cmdTisk, 120, 7110, 825, 585, "&Tisk"},
           {fraCmd, 7920, 6990, 4275, 855},
           {cmdSave, 240, 120, 1185, 585, "&Uložit"},
           {cmdOK, 1440, 120, 1185, 585, "&OK"},
           {cmdEnd, 2640, 120, 1185, 585, "&Konec"},
           // Without a border, so that its caption does not stand over the first row.
           {fraAuto, 90, 180, 11205, 795, "Adresa"},
           {fraSouhrn, 90, 990, 11205, 735},
           {flg, 90, 1740, 11205, 4065},
           {cmdAdd, 90, 5850, 1125, 345, "&Přidat"},
           {cmdAddCestu, 1290, 5850, 2595, 345, "Při&dat předdefinovanou cestu"},
           {cmdIns, 3960, 5850, 1125, 345, "&Vložit"},
           {cmdKopie, 5160, 5850, 1125, 345, "&Kopie"},
           {cmdDel, 6360, 5850, 1125, 345, "&Zrušit"},
           {lblInsDate, 8010, 5910, 600, 255, "Datum"},  // ends before its list
           {comInsDate, 8670, 5880, 2085, 315},
           {imgZmeny, 10920, 5880, 360, 345}});
    cmbRoky.setVisible(false);
    cmdEditace.setToolTipText(QStringLiteral("Odemčení/zamčení údajů pro editaci"));
    cmdDelVuz.setToolTipText(QStringLiteral("Zrušení vozidla"));
    cmdDelVuz.setVisible(false);
    cmdTisk.setToolTipText(QStringLiteral("Tisk knihy jízd"));
    mnuTisk.setVisible(false);  // a pop-up menu only
    comInsDate.setToolTipText(QStringLiteral("Datum nového záznamu"));
    imgZmeny.setToolTipText(QStringLiteral("Zobrazení historie změn dokladu"));
    tmr.setInterval(100);
    tmr.setEnabled(false);

    struct Field {
        TextBox *box;
        const char *caption;
        double labelLeft, labelTop, left, top, width;
        int maxLength;
        int alignment;
    };
    const Field fields[] = {
        {&txtVozidlo, "Vozidlo", 90, 120, 1320, 90, 3045, 50, vbLeftJustify},
        {&txtSPZ, "SPZ", 4680, 120, 5880, 90, 1065, 10, vbLeftJustify},
        {&txtPalivo, "Palivo", 7320, 120, 7980, 90, 2355, 30, vbLeftJustify},
        {&txtRidic, "Jméno řidiče", 90, 450, 1320, 420, 3045, 50, vbLeftJustify},
        {&txtPocStavKM, "Poč.stav KM", 4680, 450, 5880, 420, 1065, 10, vbRightJustify},
        {&txtSpotreba, "Prům.spotřeba l/100km", 7320, 450, 9480, 420, 855, 10, vbRightJustify},
    };
    for (const Field &f : fields) {
        label(fraAuto, f.caption, f.labelLeft, f.labelTop, f.left - f.labelLeft - 60);
        f.box->Move(f.left, f.top, f.width, 285);
        f.box->setMaxLength(f.maxLength);
        f.box->setAlignment(f.alignment);
        f.box->Change = [this] { bChanged = true; };
    }

    fraSouhrn.setEnabled(false);
    // Each box with its caption before it and its unit after it, in columns wide
    // enough for the longest caption of the column.
    struct Sum {
        TextBox *box;
        const char *caption;
        const char *unit;
        double labelLeft, labelWidth, left, top, unitWidth;
    };
    const Sum sums[] = {
        {&txtPocetJizd, "Počet jízd", "", 90, 1140, 1260, 60, 0},
        {&txtUjetoSl, "Ujeto: Služebně", "km", 2360, 1500, 3900, 60, 420},
        {&txtUjetoSo, "Soukromně", "km", 5340, 1000, 6380, 60, 420},
        {&txtUjetoC, "Celkem", "km", 7860, 780, 8680, 60, 420},
        {&txtNakupPhm, "Nákup PHM", "l", 90, 1140, 1260, 390, 180},
        {&txtVypSpotreba, "Vypočítaná spotřeba", "l/100km", 2460, 1680, 4200, 390, 900},
        {&txtPodil, "Podíl soukromých cest", "%", 6120, 2500, 8680, 390, 420},
    };
    for (const Sum &s : sums) {
        label(fraSouhrn, s.caption, s.labelLeft, s.top + 30, s.labelWidth);
        s.box->Move(s.left, s.top, 900, 285);
        s.box->setAlignment(vbRightJustify);
        if (*s.unit)
            label(fraSouhrn, s.unit, s.left + 960, s.top + 30, s.unitWidth);
    }

    flg.setCols(TripColumns);
    flg.setRows(2);
    flg.setFixedRows(1);
    flg.setFixedCols(0);
    flg.setRowHeight(1, 0);

    logbookcells::StyleEditors(txtEdit, cmbEdit, cmbText, cmdCis);
    fraTab.ZOrder(0);
    cmdEditace.ZOrder(0);
    cmdDelVuz.ZOrder(0);

    gridcell::CellEditorRules rules;
    rules.refuse = [this](int, int col) {
        if (col != ColStartKm)
            return false;
        beep();
        return true;
    };
    rules.choices = [this](int, int col) { return pickList(pickKind(col)); };
    rules.editableList = [](int, int col) {
        return col == ColUcel || col == ColStart || col == ColCil || col == ColStartCas || col == ColCilCas;
    };
    rules.maxLength = [](int col) { return maxLengthOf(col); };
    // A number opened by a double click is typed over, as it is replaced, not extended.
    rules.selectOpenedText = [](int col) { return col == ColCilKm || col == ColUjeto || col == ColPhm; };
    rules.commit = [this](int row, int col, const QString &text) { return commitTripCell(row, col, text); };
    rules.committed = [this](int row, int col) {
        if (col == ColTyp || col == ColPhm)
            RecalcSummary();
        else if (col == ColCilKm || col == ColUjeto)
            RecalcOdometerChain(row);
    };
    rules.changed = [this] { bChanged = true; };
    rules.enterMoves = [this] { return bEnterMovesRight; };
    rules.enterNextCol = [](int col) { return col == ColStartCas ? ColCilCas : col + 1; };
    rules.nextRowCol = 0;
    rules.commitOnFocusLoss = [this](int col) { return col == ColDatum && bCellChanged; };
    editor_ = std::make_unique<gridcell::GridCellEditor>(flg, txtEdit, cmbEdit, std::move(rules));
    editor_->setEditableList(cmbText);
    editor_->bind();
    flg.LeaveCell = [this] { flg_LeaveCell(); };
    flg.EnterCell = [this] { flg_EnterCell(); };
    txtEdit.Change = [this] { bCellChanged = true; };
    cmbEdit.Click = [this] { bCellChanged = true; };
    cmbText.Change = [this] { bCellChanged = true; };

    FORMS_ON(tabAuto, BeforeClick);
    FORMS_ON(tabAuto, Click);
    FORMS_ON(cmbRoky, Click);
    FORMS_ON(cmdDelVuz, Click);
    FORMS_ON(cmdEditace, Click);
    FORMS_ON(txtPocStavKM, GotFocus);
    FORMS_ON(txtPocStavKM, Validate);
    FORMS_ON(txtSpotreba, GotFocus);
    FORMS_ON(txtSpotreba, Validate);
    FORMS_ON(cmdAdd, Click);
    FORMS_ON(cmdAddCestu, Click);
    FORMS_ON(cmdIns, Click);
    FORMS_ON(cmdKopie, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdEnd, Click);
    FORMS_ON(tmr, Timer);
    FORMS_ON(cmdTisk, Click);
    FORMS_ON(mnuVse, Click);
    FORMS_ON(mnuObdobi, Click);
    FORMS_ON(imgZmeny, Click);
}

frmKnihaJizd::~frmKnihaJizd() = default;

void frmKnihaJizd::showDbError(const platform::VbError &e)
{
    platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
}

// ---- load and tabs ---------------------------------------------------------------------------

void frmKnihaJizd::Form_Load()
{
    try {
        loadSequence();
    } catch (const platform::VbError &e) {
        showDbError(e);
    }
}

void frmKnihaJizd::loadSequence()
{
    auto &db = *modMain::gDatabase;
    const int thisYear = currentYear();
    int year = thisYear;
    if (Funkce != 0) {
        if (!bReloading) {
            bFillingYears = true;
            cmbRoky.Clear();
            for (int y : PastYears(db, thisYear)) {
                cmbRoky.AddItem(QString::number(y));
                if (cmbRoky.ListCount() == 1)
                    cmbRoky.setListIndex(0);
            }
            bFillingYears = false;
        }
        cmbRoky.setVisible(true);
        tabAuto.setTop(600);
        fraTab.setTop(tabAuto.Top() + 360);
        cmdEditace.setTop(fraTab.Top() + 270);
        cmdDelVuz.setTop(fraTab.Top() + 600);
        // With no past year left no vehicle is listed.
        year = cmbRoky.ListIndex() >= 0 ? cmbRoky.Text().toInt() : 0;
        loadedYear_ = cmbRoky.ListIndex();
    }
    const std::vector<Vehicle> vehicles = ListVehicles(db, Funkce == 0, year);
    if (!bReloading)
        bIsLoaded = false;
    bEnterMovesRight = true;
    editor_->hide();
    flg.setRows(2);
    flg.setRowHeight(1, 0);

    buildingTabs_ = true;
    tabAuto.ClearTabs();
    for (const Vehicle &v : vehicles)
        tabAuto.AddTab(v.vozidlo, QStringLiteral("K") + QString::number(v.inter));
    tabAuto.AddTab(tx(QStringLiteral("Nový vůz")), QStringLiteral("N"));
    tabAuto.setSelectedIndex(1);
    buildingTabs_ = false;
    nCurrentTab = 0;

    auto param = db.OpenRecordset(QStringLiteral("Select KJCasy from S_Param"), platform::db::dbOpenSnapshot);
    const Variant kj = param->EOF() ? Variant() : param->Fields(0).Value();
    bUseTimes = kj.isNull() || kj.isEmpty() || kj.toBool();

    comInsDate.Clear();
    const char *rules[] = {"Aktuální datum", "Následující den", "Násl.pracovní den"};
    for (int i = 0; i < 3; ++i) {
        comInsDate.AddItem(tx(QString::fromUtf8(rules[i])));
        comInsDate.setItemData(i, i);
    }
    const int rule = modMain::GetSettingValue(QStringLiteral("KnihaInsertDate"), QStringLiteral("0")).toInt();
    comInsDate.setListIndex(rule >= 0 && rule <= 2 ? rule : 0);

    selectTab();
    if (!gridSetUp_) {
        SetUpTripGrid();
        gridSetUp_ = true;
    }
    bChanged = false;
    modMain::TranslateForm(*this, 0);
}

void frmKnihaJizd::setRowButtons(bool on)
{
    for (CommandButton *b : {&cmdAdd, &cmdIns, &cmdDel, &cmdAddCestu, &cmdKopie})
        b->setEnabled(on);
}

void frmKnihaJizd::showHint()
{
    platform::messages().msgBox(
        tx(QStringLiteral("Naveďte údaje o vozidlu a potvrďte tlačítkem 'Uložit'. Poté můžete navádět údaje knihy jízd.")),
        platform::vbInformation, Caption());
}

void frmKnihaJizd::selectTab()
{
    const int selected = tabAuto.SelectedIndex();
    if (selected == nCurrentTab)
        return;
    auto &db = *modMain::gDatabase;
    const QString key = tabAuto.SelectedKey();
    const int inter = key.startsWith(QLatin1Char('N')) ? NextVehicleInter(db) : key.mid(1).toInt();
    editor_->hide();
    const std::optional<Vehicle> v = ReadVehicle(db, inter);
    setRowButtons(v.has_value());
    if (v) {
        txtVozidlo.setText(v->vozidlo);
        txtRidic.setText(v->ridic);
        txtSPZ.setText(v->spz);
        txtPalivo.setText(v->palivo);
        txtPocStavKM.setText(v->pocStavKm.toString());
        txtSpotreba.setText(platform::vbFormatNumber(v->spotreba.toDouble(), QStringLiteral("0.00")));
        cmdDelVuz.setVisible(true);
        cmdEditace.setVisible(true);
        fraAuto.setEnabled(false);
    } else {
        for (TextBox *t : {&txtVozidlo, &txtRidic, &txtSPZ, &txtPalivo})
            t->setText(QString());
        txtPocStavKM.setText(QStringLiteral("0"));
        txtSpotreba.setText(platform::vbFormatNumber(0, QStringLiteral("0.00")));
        flg.setRows(2);
        flg.setRowHeight(1, 0);
        cmdDelVuz.setVisible(false);
        cmdEditace.setVisible(false);
        fraAuto.setEnabled(true);
        if (bIsLoaded)
            showHint();
        else
            bPromptNewVehicle = true;
        if (bIsLoaded)
            txtVozidlo.SetFocus();
    }
    oTrips = db.OpenRecordset(QStringLiteral("Select * from F_KnihaJizd where InterV=") + QString::number(inter) +
                                  QStringLiteral(" order by Poradi"),
                              platform::db::dbOpenSnapshot);
    FillTripGrid();
    bChanged = false;
    nCurrentTab = selected;
}

void frmKnihaJizd::Form_Activate()
{
    bIsLoaded = true;
    bEnterMovesRight = true;
    if (bPromptNewVehicle) {
        bPromptNewVehicle = false;
        showHint();
    }
}

void frmKnihaJizd::tabAuto_BeforeClick(bool &Cancel)
{
    if (buildingTabs_ || !bIsLoaded || !bChanged)
        return;
    if (platform::messages().msgBox(tx(QStringLiteral("Uložit provedené změny a pokračovat?")), platform::vbOKCancel,
                                    Caption()) == platform::vbOK) {
        changingTab_ = true;
        SaveLogBook();
        changingTab_ = false;
        if (bSaveOk) {
            tmr.setEnabled(true);
            return;
        }
    }
    Cancel = true;
}

void frmKnihaJizd::tabAuto_Click()
{
    if (buildingTabs_)
        return;
    try {
        selectTab();
    } catch (const platform::VbError &e) {
        showDbError(e);
    }
}

void frmKnihaJizd::tmr_Timer()
{
    tmr.setEnabled(false);
    tabAuto_Click();
}

void frmKnihaJizd::cmbRoky_Click()
{
    if (bFillingYears)
        return;
    // Unsaved changes are asked about as before a change of tab.
    if (bIsLoaded && bChanged) {
        bool go = false;
        if (platform::messages().msgBox(tx(QStringLiteral("Uložit provedené změny a pokračovat?")), platform::vbOKCancel,
                                        Caption()) == platform::vbOK) {
            SaveLogBook();
            go = bSaveOk;
        }
        if (!go) {
            bFillingYears = true;
            cmbRoky.setListIndex(loadedYear_);
            bFillingYears = false;
            return;
        }
    }
    bReloading = true;
    try {
        loadSequence();
    } catch (const platform::VbError &e) {
        showDbError(e);
    }
    bReloading = false;
}

void frmKnihaJizd::cmdDelVuz_Click()
{
    const int selected = tabAuto.SelectedIndex();
    if (platform::messages().msgBox(tx(QStringLiteral("Smazat všechny údaje vozidla")) + QLatin1Char(' ') +
                                        tabAuto.TabCaption(selected),
                                    platform::vbYesNo, tx(QStringLiteral("Rušení údajů"))) != platform::vbYes)
        return;
    try {
        DeleteVehicle(*modMain::gWorkspace, *modMain::gDatabase, tabAuto.SelectedKey().mid(1).toInt());
    } catch (const platform::VbError &e) {
        showDbError(e);
        return;
    }
    buildingTabs_ = true;
    tabAuto.RemoveTab(selected);
    buildingTabs_ = false;
    nCurrentTab = 0;
    tmr.setEnabled(true);
}

void frmKnihaJizd::cmdEditace_Click()
{
    fraAuto.setEnabled(!fraAuto.Enabled());
    bChanged = true;
}

// ---- the header ------------------------------------------------------------------------------

void frmKnihaJizd::txtPocStavKM_GotFocus()
{
    if (flg.Rows() > 1 &&
        platform::messages().msgBox(tx(QStringLiteral("Změna počátečního stavu provede přepočet knihy jízd. Pokračovat?")),
                                    platform::vbYesNo, Caption()) == platform::vbNo) {
        txtPalivo.SetFocus();
        return;
    }
    selectAll(txtPocStavKM);
}

void frmKnihaJizd::txtPocStavKM_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    rewriteNumber(txtPocStavKM, QStringLiteral("#0"));
    if (flg.Rows() > 1 && flg.TextMatrix(1, ColStartKm) != txtPocStavKM.Text())
        RecalcOdometerChain(0);
}

void frmKnihaJizd::txtSpotreba_GotFocus() { selectAll(txtSpotreba); }

void frmKnihaJizd::txtSpotreba_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel);
    rewriteNumber(txtSpotreba, QStringLiteral("#0.00"));
}

// ---- the trip grid -------------------------------------------------------------------------

void frmKnihaJizd::SetUpTripGrid()
{
    flg.setRowHeightMin(300);
    for (int c = 0; c < TripColumns; ++c) {
        const Column &k = kColumns[c];
        flg.setTextMatrix(0, c, QString::fromUtf8(bUseTimes ? k.withTimes : k.withoutTimes));
        if (k.alignment >= 0)
            flg.setColAlignment(c, k.alignment);
        flg.setColWidth(c, bUseTimes ? k.widthWithTimes : k.widthWithoutTimes);
    }
    modMain::RestoreGridColumnWidths(flg, QString());
    for (int c = 0; c <= ColPozn; ++c) {
        if (!bUseTimes && c >= ColStartCas && c <= ColCilKm)
            continue;
        if (flg.ColWidth(c) == 0)
            flg.setColWidth(c, 1000);
    }
}

void frmKnihaJizd::FillTripGrid()
{
    setMousePointer(vbHourglass);
    flg.setRedraw(false);
    if (oTrips->EOF()) {
        flg.setRows(2);
        flg.setRowHeight(1, 0);
    } else {
        flg.setRows(1);
        using platform::db::Field;
        std::vector<Field> f;
        for (const char *name : {"Datum", "Ucel", "Typ", "Start", "Cil", "Smer", "StartCas", "StartStavKm", "CilCas",
                                 "CilStavKm", "NakupPHM", "Pozn", "InterV", "Poradi"})
            f.push_back(oTrips->Fields(QString::fromLatin1(name)));
        QStringList cells;
        for (; !oTrips->EOF(); oTrips->MoveNext()) {
            cells.clear();
            const Variant datum = f[0].Value();
            cells << (datum.isNull() ? QString() : TripDateText(datum.toDate()));
            for (int i = 1; i <= 9; ++i)
                cells << f[size_t(i)].Value().toString();
            const Variant start = f[7].Value(), end = f[9].Value();
            cells << (start.isNull() || end.isNull() ? QString() : QString::number(end.toInt64() - start.toInt64()));
            const Variant fuel = f[10].Value();
            cells << (fuel.isNull() ? QString() : modMain::DisplayNumberText(fuel.toDouble(), true));
            cells << f[11].Value().toString() << f[12].Value().toString() << f[13].Value().toString();
            const int row = flg.Rows();
            flg.setRows(row + 1);
            flg.setRowTexts(row, cells);
        }
    }
    flg.setRedraw(true);
    try {
        flg.setRow(1);
        RecalcSummary();
        flg.setRow(flg.Rows() - 1);
        flg.setCol(0);
        if (flg.canFocus())
            flg.SetFocus();
    } catch (const platform::VbError &) {
        // The window may not be shown yet; the rows are in.
    }
    setMousePointer(vbDefault);
}

QDate frmKnihaJizd::NewTripDate(const QDate &reference) const
{
    return modKnihaJizd::NewTripDate(reference, comInsDate.ListIndex(), platform::appClock().today());
}

// After the last row by the date rule; today when there are no trips.
QString frmKnihaJizd::appendedDate(int lastRow) const
{
    return TripDateText(lastRow == 0 ? platform::appClock().today()
                                     : NewTripDate(ReadTripDate(flg.TextMatrix(lastRow, ColDatum))));
}

qint64 frmKnihaJizd::startReading(int referenceRow) const
{
    return WholeKm(modMain::LeadingNumber(referenceRow > 0 ? flg.TextMatrix(referenceRow, ColCilKm) : txtPocStavKM.Text()));
}

QStringList frmKnihaJizd::newRow(int referenceRow, const QString &date) const
{
    const QString s = QString::number(startReading(referenceRow));
    return {date, QString(), tx(QStringLiteral("Služebně")), QString(), QString(),
            referenceRow > 0 ? flg.TextMatrix(referenceRow, ColSmer) : QString(), QStringLiteral("0:00"), s,
            QStringLiteral("0:00"), s, QStringLiteral("0"), QStringLiteral("0"), QString(),
            QString::number(tabAuto.SelectedIndex()), QStringLiteral("0")};
}

// Into the placeholder row when there are no trips, else at `at` (the end with -1).
void frmKnihaJizd::placeNewRow(const QStringList &cells, int at)
{
    if (HasNoTrips(flg)) {
        flg.setRowTexts(1, cells);
        flg.setRowHeight(1, 300);
        return;
    }
    flg.AddItem(cells.join(QLatin1Char('\t')), at);
}

void frmKnihaJizd::finishNewRow(int row)
{
    flg.setRow(row);
    flg.setCol(0);
    if (!flg.RowIsVisible(row))
        flg.setTopRow(row);
    if (flg.canFocus())
        flg.SetFocus();
    bChanged = true;
    RecalcSummary();
}

void frmKnihaJizd::cmdAdd_Click()
{
    // An editor left open over another cell is written first, before rows move.
    CommitCellEdit();
    const int last = HasNoTrips(flg) ? 0 : flg.Rows() - 1;
    placeNewRow(newRow(last, appendedDate(last)), -1);
    finishNewRow(flg.Rows() - 1);
}

void frmKnihaJizd::cmdAddCestu_Click()
{
    CommitCellEdit();
    try {
        if (modMain::gDatabase->OpenRecordset(QStringLiteral("Select top 1 * from F_DefiniceCest"), platform::db::dbOpenSnapshot)
                ->EOF()) {
            platform::messages().msgBox(
                tx(QStringLiteral("Předdefinované cesty nebyly dosud navedeny. Údaje naveďte v parametrech systému.")),
                platform::vbOKOnly, modMain::gAppTitle);
            return;
        }
    } catch (const platform::VbError &e) {
        showDbError(e);
        return;
    }
    const QPoint p = QCursor::pos();
    modMain::gCursorPos = p;
    QPointer<frmZobrazCis> picker = new frmZobrazCis;
    picker->Zobraz(PickerKind::RouteDefinition, PickerFilter::Fixed, p.x() + 10, p.y() - 220, true);
    QStringList route;
    if (picker && picker->Selected) {
        const int r = picker->flg.Row();
        for (int c = 0; c <= 6; ++c)
            route << picker->flg.TextMatrix(r, c);
    }
    if (picker && !picker->isUnloaded())
        picker->Unload();
    if (route.isEmpty())
        return;
    const int last = HasNoTrips(flg) ? 0 : flg.Rows() - 1;
    QStringList cells = newRow(last, appendedDate(last));
    for (int c = 0; c <= 4; ++c)
        cells[ColUcel + c] = route[c];
    const qint64 s = startReading(last);
    cells[ColCilKm] = PlainNumberText(double(s) + modMain::LeadingNumber(route[5]));
    cells[ColUjeto] = route[5];
    cells[ColPozn] = route[6];
    placeNewRow(cells, -1);
    finishNewRow(flg.Rows() - 1);
}

void frmKnihaJizd::cmdIns_Click()
{
    CommitCellEdit();
    const bool none = HasNoTrips(flg);
    const int current = none ? 1 : std::max(1, flg.Row());
    const int reference = none || current == 1 ? 0 : current - 1;
    const QString date = reference > 0 ? flg.TextMatrix(reference, ColDatum)
                         : none        ? TripDateText(platform::appClock().today())
                                       : flg.TextMatrix(1, ColDatum);
    placeNewRow(newRow(reference, date), current);
    finishNewRow(current);
}

void frmKnihaJizd::cmdKopie_Click()
{
    CommitCellEdit();
    if (HasNoTrips(flg)) {
        beep();
        return;
    }
    const int last = flg.Rows() - 1;
    const int source = std::max(1, flg.Row());
    const qint64 s = startReading(last);
    QStringList cells;
    cells << appendedDate(last);
    for (int c = ColUcel; c <= ColStartCas; ++c)
        cells << flg.TextMatrix(source, c);
    cells << QString::number(s) << flg.TextMatrix(source, ColCilCas)
          << PlainNumberText(double(s) + modMain::LeadingNumber(flg.TextMatrix(source, ColUjeto)))
          << flg.TextMatrix(source, ColUjeto) << flg.TextMatrix(source, ColPhm) << flg.TextMatrix(source, ColPozn)
          << QString::number(tabAuto.SelectedIndex()) << QStringLiteral("0");
    placeNewRow(cells, -1);
    finishNewRow(flg.Rows() - 1);
}

void frmKnihaJizd::cmdDel_Click()
{
    CommitCellEdit();
    if (HasNoTrips(flg))
        return;
    const int d = flg.Row();
    if (d < 1)
        return;
    if (!logbookcells::ShiftHeld() &&
        platform::messages().msgBox(tx(QStringLiteral("Zrušit řádek")) + QLatin1Char(' ') + flg.TextMatrix(d, ColDatum) +
                                        QStringLiteral("  ") + flg.TextMatrix(d, ColStart) + QLatin1Char('-') +
                                        flg.TextMatrix(d, ColCil) + QStringLiteral(" ?"),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    RemoveTripRow();
    RecalcOdometerChain(d - 1);
    RecalcSummary();
}

void frmKnihaJizd::RemoveTripRow()
{
    if (flg.Row() == 1 && flg.Rows() == 2)
        flg.setRowHeight(1, 0);
    else
        flg.RemoveItem(flg.Row());
    if (flg.canFocus())
        flg.SetFocus();
    bChanged = true;
}

// ---- the cell editor -------------------------------------------------------------------------

int frmKnihaJizd::pickKind(int col) const
{
    switch (col) {
    case ColUcel: return 1;
    case ColTyp: return 2;
    case ColSmer: return 3;
    case ColStartCas: case ColCilCas: return 4;
    case ColStart: case ColCil: return 5;
    default: return 0;
    }
}

std::vector<gridcell::CellChoice> frmKnihaJizd::pickList(int kind) const
{
    const QString business = tx(QStringLiteral("Služebně")), privateTrip = tx(QStringLiteral("Soukromně"));
    switch (kind) {
    case 1: return logbookcells::Choices(logbookcells::CodeListOr(QStringLiteral("ucelcesty"), {tx(QStringLiteral("servis"))}));
    case 2: return logbookcells::Choices({business, privateTrip});
    case 3: return logbookcells::Choices({QString(), tx(QStringLiteral("a zpět"))});
    case 4: return logbookcells::Choices(HalfHours());
    case 5:
        try {
            return logbookcells::Choices(Places(*modMain::gDatabase));
        } catch (const platform::VbError &) {
            return {};  // without its suggestions the cell is typed into freely
        }
    default: return {};
    }
}

void frmKnihaJizd::FillPickList(int kind)
{
    cmbEdit.Clear();
    cmbText.Clear();
    const std::vector<gridcell::CellChoice> items = pickList(kind);
    if (kind == 2 || kind == 3)
        editor_->fillList(items);
    else
        for (const gridcell::CellChoice &c : items)
            cmbText.AddItem(c.shown);
}

void frmKnihaJizd::StartCellEdit(int keyAscii) { editor_->StartEdit(keyAscii); }

void frmKnihaJizd::Edit(FlexGrid &grid, Control &editor, int keyAscii)
{
    Q_UNUSED(grid);
    if (auto *combo = dynamic_cast<ComboBox *>(&editor); combo == &cmbText)
        if (auto *qc = qobject_cast<QComboBox *>(cmbText.widget()); qc && qc->lineEdit())
            qc->lineEdit()->setMaxLength(maxLengthOf(flg.Col()) > 0 ? maxLengthOf(flg.Col()) : 32767);
    editor_->Edit(editor, keyAscii);
}

void frmKnihaJizd::EditKeyCode(FlexGrid &grid, Control &editor, int keyCode, int shift)
{
    Q_UNUSED(grid);
    editor_->EditKeyCode(editor, keyCode, shift);
}

void frmKnihaJizd::CommitCellEdit() { editor_->CommitCellEdit(); }

std::optional<QString> frmKnihaJizd::commitTripCell(int row, int col, const QString &text)
{
    switch (col) {
    case ColDatum: {
        const QString date = modMain::NormalizeDateInput(text, true);
        if (date.isEmpty())
            return std::nullopt;
        const QDate d = ReadTripDate(date);
        const char *refusal = nullptr;
        if (row > 1 && d < ReadTripDate(flg.TextMatrix(row - 1, ColDatum)))
            refusal = "Datum je nižší než předchozí";
        else if (row < flg.Rows() - 1 && d > ReadTripDate(flg.TextMatrix(row + 1, ColDatum)))
            refusal = "Datum je vyšší než následující";
        if (refusal) {
            platform::messages().msgBox(tx(QString::fromUtf8(refusal)), platform::vbExclamation, Caption());
            return std::nullopt;
        }
        return date;
    }
    case ColStartCas:
    case ColCilCas:
        return CompleteTime(text);
    case ColCilKm: {
        const double start = modMain::LeadingNumber(flg.TextMatrix(row, ColStartKm));
        const double end = modMain::LeadingNumber(text);
        if (start > end) {
            beep();
            platform::messages().msgBox(tx(QStringLiteral("Hodnota musí být vyšší než stav tachometru při odjezdu")),
                                        platform::vbInformation, Caption());
            return std::nullopt;
        }
        flg.setTextMatrix(row, ColUjeto, PlainNumberText(end - start));
        return PlainNumberText(end);
    }
    case ColUjeto: {
        const double km = std::max(0.0, modMain::LeadingNumber(text));
        flg.setTextMatrix(row, ColCilKm, PlainNumberText(modMain::LeadingNumber(flg.TextMatrix(row, ColStartKm)) + km));
        return PlainNumberText(km);
    }
    case ColPhm: {
        QString t = text;
        return PlainNumberText(modMain::ParseDecimal(t));
    }
    default:
        return text;
    }
}

void frmKnihaJizd::RecalcOdometerChain(int startRow)
{
    modKnihaJizd::RecalcOdometerChain(flg, startRow, txtPocStavKM.Text());
    RecalcSummary();
}

void frmKnihaJizd::flg_EnterCell()
{
    if (flg.Col() == ColStartKm) {
        flg.setCellBackColor(flg.BackColorSel().isValid() ? flg.BackColorSel() : systemColor(vbHighlight));
        flg.setFocusRect(flexFocusNone);
    }
}

void frmKnihaJizd::flg_LeaveCell()
{
    if (flg.Row() >= flg.FixedRows() && flg.Row() < flg.Rows() && flg.Col() == ColStartKm)
        flg.setCellBackColor(QColor());
    flg.setFocusRect(flexFocusHeavy);
    CommitCellEdit();
}

// ---- printing and the change history ------------------------------------------------------------

void frmKnihaJizd::cmdTisk_Click()
{
    CommitCellEdit();
    PopupMenu(mnuTisk);
}

// Printing reads the stored trips: a new tab, unsaved changes or no stored trip refuse.
bool frmKnihaJizd::printGuard(qint32 &inter)
{
    if (tabAuto.SelectedKey().startsWith(QLatin1Char('N'))) {
        beep();
        return false;
    }
    if (bChanged) {
        platform::messages().msgBox(tx(QStringLiteral("Údaje knihy jízd byly změněny. Uložte změny a tisk opakujte.")),
                                    platform::vbInformation, Caption());
        return false;
    }
    inter = tabAuto.SelectedKey().mid(1).toInt();
    bool stored = false;
    try {
        stored = !modMain::gDatabase
                      ->OpenRecordset(QStringLiteral("select * from F_KnihaJizd Where InterV=") +
                                          modMain::ToSqlLiteral(Variant(QString::number(inter)), true),
                                      platform::db::dbOpenSnapshot)
                      ->EOF();
    } catch (const platform::VbError &e) {
        showDbError(e);
        return false;
    }
    if (!stored)
        platform::messages().msgBox(tx(QStringLiteral("Údaje knihy jízd nebyly uloženy. Uložte změny a tisk opakujte.")),
                                    platform::vbInformation, Caption());
    return stored;
}

void frmKnihaJizd::mnuVse_Click()
{
    qint32 inter = 0;
    if (printGuard(inter))
        frmTisk::instance().TiskKnihyJizd(inter, QString(), QString());
}

void frmKnihaJizd::mnuObdobi_Click()
{
    qint32 inter = 0;
    if (!printGuard(inter))
        return;
    QPointer<frmInputBox> period = new frmInputBox;
    period->Nacti(1);
    const QString from = period ? period->txtOd.Text() : QString();
    const QString to = period ? period->txtDo.Text() : QString();
    if (period && !period->isUnloaded())
        period->Unload();
    if (!from.isEmpty() || !to.isEmpty())
        frmTisk::instance().TiskKnihyJizd(inter, from, to);
}

void frmKnihaJizd::imgZmeny_Click()
{
    // The new tab has no number whose history could be listed.
    if (tabAuto.SelectedKey().startsWith(QLatin1Char('N'))) {
        beep();
        return;
    }
    const QPoint p = QCursor::pos();
    modMain::gCursorPos = p;
    QPointer<frmZobrazCis> f = new frmZobrazCis;
    f->Zobraz(PickerKind::DocumentHistory, tabAuto.SelectedKey(), p.x() + 10, p.y(), true);
    if (f && !f->isUnloaded())
        f->Unload();
}

// ---- summary and save ------------------------------------------------------------------------

void frmKnihaJizd::RecalcSummary()
{
    const TripSummary s = SummariseTrips(flg, tx(QStringLiteral("Služebně")));
    txtPocetJizd.setText(QString::number(s.trips));
    txtUjetoSl.setText(QString::number(s.businessKm));
    txtUjetoSo.setText(QString::number(s.privateKm));
    txtUjetoC.setText(QString::number(s.totalKm()));
    txtNakupPhm.setText(s.fuelText());
    txtVypSpotreba.setText(s.consumptionText());
    txtPodil.setText(s.privateShareText());
}

void frmKnihaJizd::SaveLogBook()
{
    bSaveOk = false;
    if (txtVozidlo.Text().trimmed().isEmpty()) {
        platform::messages().msgBox(tx(QStringLiteral("Název vozidla musí být vyplněn")), platform::vbExclamation,
                                    Caption());
        return;
    }
    const int selected = tabAuto.SelectedIndex();
    const bool isNew = tabAuto.SelectedKey().startsWith(QLatin1Char('N'));
    LogBookSave s;
    s.vozidlo = txtVozidlo.Text();
    s.ridic = txtRidic.Text();
    s.spz = txtSPZ.Text();
    s.palivo = txtPalivo.Text();
    s.spotreba = txtSpotreba.Text();
    s.pocStavKm = txtPocStavKM.Text();
    s.changed = bChanged;
    s.tempSuffix = modMain::gTempSuffix;
    s.historyText = tx(QStringLiteral("KJ")) + QLatin1Char('(') + txtSPZ.Text() + QStringLiteral(") ") +
                    tx(QStringLiteral("ujeto")) + QLatin1Char(' ') + txtUjetoC.Text() + QLatin1Char(' ') +
                    tx(QStringLiteral("km"));
    for (int r = 1; r < flg.Rows(); ++r) {
        flg.setTextMatrix(r, ColKey, QString::number(r));
        if (flg.RowHeight(r) == 0)
            continue;
        QStringList cells;
        for (int c = 0; c <= ColPozn; ++c)
            cells << flg.TextMatrix(r, c);
        s.trips.push_back(std::move(cells));
    }
    if (!logbookcells::WriteInTransaction(Caption(), [&](platform::db::Database &db) {
            s.inter = isNew ? NextVehicleInter(db) : tabAuto.SelectedKey().mid(1).toInt();
            WriteLogBook(db, s);
        }))
        return;
    // The tabs change only once the save is committed, so a failure leaves them as they were.
    if (isNew) {
        // The new vehicle's tab is the last: it comes back with the vehicle's key, and a
        // fresh new-vehicle tab follows it.
        buildingTabs_ = true;
        tabAuto.RemoveTab(selected);
        tabAuto.AddTab(txtVozidlo.Text(), QStringLiteral("K") + QString::number(s.inter));
        tabAuto.AddTab(tx(QStringLiteral("Nový vůz")), QStringLiteral("N"));
        // A change of tab that asked for this save goes on to the tab it was for.
        if (!changingTab_)
            tabAuto.setSelectedIndex(selected);
        buildingTabs_ = false;
    }
    tabAuto.setTabCaption(selected, txtVozidlo.Text());
    setRowButtons(true);
    bChanged = false;
    bSaveOk = true;
}

// ---- buttons, keys, closing and layout ------------------------------------------------------

void frmKnihaJizd::cmdOK_Click()
{
    CommitCellEdit();
    SaveLogBook();
    if (bSaveOk)
        Unload();
}

void frmKnihaJizd::cmdSave_Click()
{
    CommitCellEdit();
    SaveLogBook();
    if (bSaveOk)
        SaveBox::ShowNotice();
}

void frmKnihaJizd::cmdEnd_Click() { Unload(); }

void frmKnihaJizd::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (txtEdit.Visible())
        return;
    Control *c = ActiveControl();
    const bool field = dynamic_cast<TextBox *>(c) || (dynamic_cast<ComboBox *>(c) && c != &cmbEdit && c != &cmbText);
    if (!field)
        return;
    if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
        modMain::SendKeyPress(vbKeyTab, 0);
        KeyCode = 0;  // the key moved the focus and does nothing else
    } else if (KeyCode == vbKeyUp) {
        modMain::SendKeyPress(vbKeyTab, 256);
        KeyCode = 0;
    }
}

void frmKnihaJizd::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (!modMain::MayDropChanges(bChanged, Caption()))
        Cancel = 1;
}

void frmKnihaJizd::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    modMain::SaveGridColumnWidths(flg, QString());
    modMain::SaveSettingValue(QStringLiteral("KnihaInsertDate"), QString::number(comInsDate.ListIndex()));
    modMain::LeaveFunction(QStringLiteral("KJ"), lockTitle());
}

void frmKnihaJizd::Form_Resize()
{
    if (resizing_ || WindowState() == vbMinimized)
        return;
    resizing_ = true;
    const double w = Width(), h = Height();
    const bool past = Funkce != 0;
    double tabWidth = 11595, tabHeight = past ? 6340 : 6795;
    if (w > 11940)
        tabWidth = w - 345;
    else if (w < 6600)
        setWidth(6600);
    if (h > 8340)
        tabHeight = h - (past ? 2000 : 1545);
    else
        setHeight(8340);
    tabAuto.Move(tabAuto.Left(), tabAuto.Top(), tabWidth, tabHeight);
    fraTab.Move(fraTab.Left(), fraTab.Top(), tabWidth - 180, tabHeight - 480);
    const double inner = fraTab.Width() - 210;
    fraAuto.setWidth(inner);
    fraSouhrn.setWidth(inner);
    flg.Move(flg.Left(), flg.Top(), inner, fraTab.Height() - 2220);
    const double buttons = flg.Top() + flg.Height() + 50;
    for (CommandButton *b : {&cmdAdd, &cmdIns, &cmdDel, &cmdAddCestu, &cmdKopie})
        b->setTop(buttons);
    lblInsDate.Move(fraTab.Width() - 3310, buttons + 60);
    comInsDate.Move(fraTab.Width() - 2680, buttons + 30);
    cmdTisk.setTop(tabAuto.Top() + tabAuto.Height() + 180);
    imgZmeny.Move(fraTab.Width() - 500, comInsDate.Top());
    fraCmd.Move(Width() - 4020, Height() - 1350);
    resizing_ = false;
}
