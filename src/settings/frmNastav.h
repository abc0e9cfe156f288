#pragma once

// The settings window: thirteen pages of database-wide settings, per-user settings and
// the installation's registry values, the home currency below them, and the numbering
// series edited in the user's working copies. Nothing is stored until OK or "Uložit"
// runs the one save. Only one station at a time has it open (function lock "NA").

#include "common/gridCellEditor.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "settings/modNastav.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

// The grid of a series tab in its frame, with its cell editors, its buttons and the hint.
struct SeriesPane {
    SeriesPane(platform::forms::Container &page, const char *frame, const char *hint, int index);
    platform::forms::Frame fra;
    platform::forms::FlexGrid flg;
    platform::forms::TextBox txtEdit;
    platform::forms::ComboBox cmbEdit;
    platform::forms::CommandButton cmdAdd;
    platform::forms::CommandButton cmdDel;
    platform::forms::Label lblNova;
};

class frmNastav : public platform::forms::Form {
public:
    using LogoStampSet = modNastav::LogoStampSet;

    frmNastav();
    ~frmNastav() override;

    // Takes the function lock "NA" and, when it is granted, loads the window and shows
    // it modally; a load that fails has shown why and released the lock.
    static void ShowWithLock();

    bool IsLoaded() const { return bIsLoaded; }
    bool loadFailed() const { return loadFailed_; }

    // ---- window state ----
    bool bIsLoaded = false;
    bool bChanged = false;
    bool bSaved = false;
    bool bNoEvents = false;
    LogoStampSet LogoSetCommon, LogoSetVyf, LogoSetDof, LogoSetObj, LogoSetZak, LogoSetPD;
    // The kind the group controls act on, and the group each grid holds.
    QString cKind;
    QString cShownGroupVyf, cShownGroupObj, cShownGroupZak, cShownGroupDof;
    // The header tips of the series grids by grid and column.
    std::array<std::array<QString, 11>, 4> cSeriesTips;

    void SaveSettings();
    void ShowLogoSet();
    void StoreLogoSet();
    enum class FileKind { Picture, LanguageDatabase };
    void PickFile(platform::forms::TextBox &field, FileKind kind);

    // The controls' values as the save takes them, and back.
    modNastav::SettingsForm formValues() const;

    // ---- the series tabs (grid index 0 issued invoices, 1 orders, 2 jobs, 3 received) ----
    void SetupSeriesGridColumns();
    void LoadSeriesGrid(int index, platform::forms::ComboBox &groupList, QString &shownGroup, LogoStampSet &logoSet);
    bool StoreSeriesGrid(int index, platform::forms::ComboBox &groupList, QString &shownGroup);
    void Edit(int index, platform::forms::FlexGrid &grid, platform::forms::Control &editor, int KeyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int KeyCode, int Shift);
    void FillEditorList(int index, int column);
    void CommitCellEdit(int index);
    bool IsSeriesNameFree(int index);
    void FillGroupList(const QString &name);
    bool IsGroupInUse();

    platform::forms::FlexGrid &flgFaRady(int i) { return pane(i).flg; }
    platform::forms::TextBox &txtEdit(int i) { return pane(i).txtEdit; }
    platform::forms::ComboBox &cmbEdit(int i) { return pane(i).cmbEdit; }
    platform::forms::CommandButton &cmdAdd(int i) { return pane(i).cmdAdd; }
    platform::forms::CommandButton &cmdDel(int i) { return pane(i).cmdDel; }
    gridcell::GridCellEditor &cellEditor(int i) { return *editors_.at(size_t(i)); }
    // The tip box's column, -1 when it shows none.
    int tipColumn() const { return tipColumn_; }

    // ---- controls (declared parents first: members are made in this order) ----
    platform::forms::TabStrip tabSetup{*this, QStringLiteral("tabSetup")};
    platform::forms::ControlArray<platform::forms::Frame> fraTab{*this, QStringLiteral("fraTab"), nullptr};

private:
    bool makePages();
    bool pagesMade_ = makePages();

public:
    // Vydané faktury
    platform::forms::CheckBox chkFa{fraTab(1), QStringLiteral("chkFa")};
    platform::forms::Frame fraFaOcisluj{fraTab(1), QStringLiteral("fraFaOcisluj")};
    platform::forms::OptionButton optFaOcislujeSave{fraFaOcisluj, QStringLiteral("optFaOcislujeSave")};
    platform::forms::OptionButton optFaOcislujeUzivatel{fraFaOcisluj, QStringLiteral("optFaOcislujeUzivatel")};
    platform::forms::CheckBox chkPDP{fraTab(1), QStringLiteral("chkPDP")};
    platform::forms::Label lblSplatnost{fraTab(1), QStringLiteral("lblSplatnost")};
    platform::forms::TextBox txtSplatnost{fraTab(1), QStringLiteral("txtSplatnost")};
    platform::forms::Label lblSplatnostDny{fraTab(1), QStringLiteral("lblSplatnostDny")};
    platform::forms::Label lblDatumKurzuVyf{fraTab(1), QStringLiteral("lblDatumKurzuVyf")};
    platform::forms::ComboBox cmbDatumKurzuVyf{fraTab(1), QStringLiteral("cmbDatumKurzuVyf"), -1, platform::forms::vbComboDropdownList};
    platform::forms::Label lblSkupinaVyf{fraTab(1), QStringLiteral("lblSkupinaVyf")};
    platform::forms::ComboBox cmbSkupinaVyf{fraTab(1), QStringLiteral("cmbSkupinaVyf"), -1, platform::forms::vbComboDropdownList};
    platform::forms::CheckBox chkJednotneRady{fraTab(1), QStringLiteral("chkJednotneRady")};
    platform::forms::CommandButton cmdUpravSkupVyf{fraTab(1), QStringLiteral("cmdUpravSkupVyf")};
    platform::forms::CheckBox chkFaJC{fraTab(1), QStringLiteral("chkFaJC")};
    platform::forms::TextBox txtPrefixFaJC{fraTab(1), QStringLiteral("txtPrefixFaJC")};
    platform::forms::TextBox txtFaJC{fraTab(1), QStringLiteral("txtFaJC")};
    SeriesPane paneVyf{fraTab(1), "fraFlg", "lblFaNova", 0};
    // Přijaté faktury
    platform::forms::CheckBox chkPFa{fraTab(8), QStringLiteral("chkPFa")};
    platform::forms::Frame fraPFaOcisluj{fraTab(8), QStringLiteral("fraPFaOcisluj")};
    platform::forms::OptionButton optPFaOcislujeSave{fraPFaOcisluj, QStringLiteral("optPFaOcislujeSave")};
    platform::forms::OptionButton optPFaOcislujeUzivatel{fraPFaOcisluj, QStringLiteral("optPFaOcislujeUzivatel")};
    platform::forms::Label lblDatumKurzuDof{fraTab(8), QStringLiteral("lblDatumKurzuDof")};
    platform::forms::ComboBox cmbDatumKurzuDof{fraTab(8), QStringLiteral("cmbDatumKurzuDof"), -1, platform::forms::vbComboDropdownList};
    platform::forms::Label lblSkupinaDof{fraTab(8), QStringLiteral("lblSkupinaDof")};
    platform::forms::ComboBox cmbSkupinaDof{fraTab(8), QStringLiteral("cmbSkupinaDof"), -1, platform::forms::vbComboDropdownList};
    platform::forms::CheckBox chkJednotneRadyPFa{fraTab(8), QStringLiteral("chkJednotneRadyPFa")};
    platform::forms::CommandButton cmdUpravSkupDof{fraTab(8), QStringLiteral("cmdUpravSkupDof")};
    platform::forms::CheckBox chkPFaJC{fraTab(8), QStringLiteral("chkPFaJC")};
    platform::forms::TextBox txtPrefixPFaJC{fraTab(8), QStringLiteral("txtPrefixPFaJC")};
    platform::forms::TextBox txtPFaJC{fraTab(8), QStringLiteral("txtPFaJC")};
    SeriesPane paneDof{fraTab(8), "fraFlgP", "lblPFaNova", 3};
    // Objednávky
    platform::forms::CheckBox chkObj{fraTab(6), QStringLiteral("chkObj")};
    platform::forms::Frame fraObjOcisluj{fraTab(6), QStringLiteral("fraObjOcisluj")};
    platform::forms::OptionButton optObjOcislujeSave{fraObjOcisluj, QStringLiteral("optObjOcislujeSave")};
    platform::forms::OptionButton optObjOcislujeUzivatel{fraObjOcisluj, QStringLiteral("optObjOcislujeUzivatel")};
    platform::forms::Label lblSkupinaObj{fraTab(6), QStringLiteral("lblSkupinaObj")};
    platform::forms::ComboBox cmbSkupinaObj{fraTab(6), QStringLiteral("cmbSkupinaObj"), -1, platform::forms::vbComboDropdownList};
    platform::forms::CheckBox chkJednotneRadyObj{fraTab(6), QStringLiteral("chkJednotneRadyObj")};
    platform::forms::CommandButton cmdUpravSkupObj{fraTab(6), QStringLiteral("cmdUpravSkupObj")};
    platform::forms::CheckBox chkObjJC{fraTab(6), QStringLiteral("chkObjJC")};
    platform::forms::TextBox txtPrefixObjJC{fraTab(6), QStringLiteral("txtPrefixObjJC")};
    platform::forms::TextBox txtObjJC{fraTab(6), QStringLiteral("txtObjJC")};
    SeriesPane paneObj{fraTab(6), "fraFlgO", "lblObjNova", 1};
    // Zakázky
    platform::forms::CheckBox chkZak{fraTab(7), QStringLiteral("chkZak")};
    platform::forms::Frame fraZakOcisluj{fraTab(7), QStringLiteral("fraZakOcisluj")};
    platform::forms::OptionButton optZakOcislujeSave{fraZakOcisluj, QStringLiteral("optZakOcislujeSave")};
    platform::forms::OptionButton optZakOcislujeUzivatel{fraZakOcisluj, QStringLiteral("optZakOcislujeUzivatel")};
    platform::forms::Label lblSkupinaZak{fraTab(7), QStringLiteral("lblSkupinaZak")};
    platform::forms::ComboBox cmbSkupinaZak{fraTab(7), QStringLiteral("cmbSkupinaZak"), -1, platform::forms::vbComboDropdownList};
    platform::forms::CheckBox chkJednotneRadyZak{fraTab(7), QStringLiteral("chkJednotneRadyZak")};
    platform::forms::CommandButton cmdUpravSkupZak{fraTab(7), QStringLiteral("cmdUpravSkupZak")};
    platform::forms::CheckBox chkZakJC{fraTab(7), QStringLiteral("chkZakJC")};
    platform::forms::TextBox txtPrefixZakJC{fraTab(7), QStringLiteral("txtPrefixZakJC")};
    platform::forms::TextBox txtZakJC{fraTab(7), QStringLiteral("txtZakJC")};
    SeriesPane paneZak{fraTab(7), "fraFlgZ", "lblZakNova", 2};
    // Příjmové a výdajové doklady
    platform::forms::CheckBox chkPD{fraTab(2), QStringLiteral("chkPD")};
    platform::forms::Label lblPD{fraTab(2), QStringLiteral("lblPD")};
    platform::forms::TextBox txtPD{fraTab(2), QStringLiteral("txtPD")};
    platform::forms::CheckBox chkPDsDPH{fraTab(2), QStringLiteral("chkPDsDPH")};
    platform::forms::CheckBox chkVD{fraTab(11), QStringLiteral("chkVD")};
    platform::forms::Label lblVD{fraTab(11), QStringLiteral("lblVD")};
    platform::forms::TextBox txtVD{fraTab(11), QStringLiteral("txtVD")};
    platform::forms::CheckBox chkVDsDPH{fraTab(11), QStringLiteral("chkVDsDPH")};
    // Sklad
    platform::forms::Frame fraCenik{fraTab(3), QStringLiteral("fraCenik")};
    platform::forms::OptionButton optCenikvcDPH{fraCenik, QStringLiteral("optCenikvcDPH")};
    platform::forms::OptionButton optCenikbDPH{fraCenik, QStringLiteral("optCenikbDPH")};
    platform::forms::Frame fraSklad{fraTab(3), QStringLiteral("fraSklad")};
    platform::forms::CheckBox chkEvidenceSkladu{fraSklad, QStringLiteral("chkEvidenceSkladu")};
    platform::forms::CheckBox chkPrijem{fraSklad, QStringLiteral("chkPrijem")};
    platform::forms::CheckBox chkVydej{fraSklad, QStringLiteral("chkVydej")};
    platform::forms::CheckBox chkDovydani{fraSklad, QStringLiteral("chkDovydani")};
    platform::forms::ControlArray<platform::forms::Line> linSklad{fraSklad, QStringLiteral("linSklad"), nullptr};
    // Logo a razítko
    platform::forms::CheckBox chkJednotneUdaje{fraTab(5), QStringLiteral("chkJednotneUdaje")};
    platform::forms::TabStrip tabLogo{fraTab(5), QStringLiteral("tabLogo")};
    platform::forms::Frame fraLogo{fraTab(5), QStringLiteral("fraLogo")};
    platform::forms::Label lblLogo{fraLogo, QStringLiteral("lblLogo")};
    platform::forms::TextBox txtLogo{fraLogo, QStringLiteral("txtLogo")};
    platform::forms::PictureBox picL{fraLogo, QStringLiteral("picL")};
    platform::forms::PictureBox picLogo{fraLogo, QStringLiteral("picLogo")};
    platform::forms::Label lblRazitko{fraLogo, QStringLiteral("lblRazitko")};
    platform::forms::TextBox txtRazitko{fraLogo, QStringLiteral("txtRazitko")};
    platform::forms::PictureBox picR{fraLogo, QStringLiteral("picR")};
    platform::forms::PictureBox picRazitko{fraLogo, QStringLiteral("picRazitko")};
    platform::forms::Label lblRucni{fraLogo, QStringLiteral("lblRucni")};
    platform::forms::Frame fraRozmer{fraLogo, QStringLiteral("fraRozmer")};
    platform::forms::OptionButton optSirka{fraRozmer, QStringLiteral("optSirka")};
    platform::forms::OptionButton optVyska{fraRozmer, QStringLiteral("optVyska")};
    platform::forms::Label lblRazitkaRozmer{fraLogo, QStringLiteral("lblRazitkaRozmer")};
    platform::forms::TextBox txtRazitkoRozmer{fraLogo, QStringLiteral("txtRazitkoRozmer")};
    platform::forms::Label lblMm{fraLogo, QStringLiteral("lblMm")};
    // Systém
    platform::forms::Label lblStartUp{fraTab(4), QStringLiteral("lblStartUp")};
    platform::forms::ComboBox com{fraTab(4), QStringLiteral("com")};
    platform::forms::ControlArray<platform::forms::Label> lblColor{fraTab(4), QStringLiteral("lblColor"), nullptr};
    platform::forms::ControlArray<platform::forms::PictureBox> picColor{fraTab(4), QStringLiteral("picColor"), nullptr};
    platform::forms::CommandButton cmdColorObnov{fraTab(4), QStringLiteral("cmdColorObnov")};
    platform::forms::CheckBox chkBarevnePrehledy{fraTab(4), QStringLiteral("chkBarevnePrehledy")};
    platform::forms::CheckBox chkMouseWheel{fraTab(4), QStringLiteral("chkMouseWheel")};
    platform::forms::CheckBox chkKurzyCNB{fraTab(4), QStringLiteral("chkKurzyCNB")};
    platform::forms::CheckBox chkPlatebniMoralka{fraTab(4), QStringLiteral("chkPlatebniMoralka")};
    platform::forms::Label lblPlatebniMoralka1{fraTab(4), QStringLiteral("lblPlatebniMoralka1")};
    platform::forms::TextBox txtPlatebniMoralka{fraTab(4), QStringLiteral("txtPlatebniMoralka")};
    platform::forms::Label lblPlatebniMoralka2{fraTab(4), QStringLiteral("lblPlatebniMoralka2")};
    platform::forms::Label lblLang{fraTab(4), QStringLiteral("lblLang")};
    platform::forms::TextBox txtLang{fraTab(4), QStringLiteral("txtLang")};
    platform::forms::PictureBox picLang{fraTab(4), QStringLiteral("picLang")};
    // Tisky
    platform::forms::CheckBox chkHVObjZak{fraTab(9), QStringLiteral("chkHVObjZak")};
    platform::forms::CheckBox chkAltOrderLayout{fraTab(9), QStringLiteral("chkAltOrderLayout")};
    platform::forms::CheckBox chkOddelTisice{fraTab(9), QStringLiteral("chkOddelTisice")};
    platform::forms::CheckBox chkKopie{fraTab(9), QStringLiteral("chkKopie")};
    platform::forms::Label lblTiskXoffset{fraTab(9), QStringLiteral("lblTiskXoffset")};
    platform::forms::TextBox txtTiskXoffset{fraTab(9), QStringLiteral("txtTiskXoffset")};
    platform::forms::Label lblTiskXoffsetMm{fraTab(9), QStringLiteral("lblTiskXoffsetMm")};
    platform::forms::Frame fraObalka{fraTab(9), QStringLiteral("fraObalka")};
    platform::forms::ControlArray<platform::forms::OptionButton> optObalka{fraObalka, QStringLiteral("optObalka"), nullptr};
    platform::forms::Label lblObalkaXM{fraObalka, QStringLiteral("lblObalkaXM")};
    platform::forms::TextBox txtObalkaXM{fraObalka, QStringLiteral("txtObalkaXM")};
    platform::forms::Label lblObalkaYM{fraObalka, QStringLiteral("lblObalkaYM")};
    platform::forms::TextBox txtObalkaYM{fraObalka, QStringLiteral("txtObalkaYM")};
    platform::forms::Label lblObalkaXF{fraObalka, QStringLiteral("lblObalkaXF")};
    platform::forms::TextBox txtObalkaXF{fraObalka, QStringLiteral("txtObalkaXF")};
    platform::forms::Label lblObalkaYF{fraObalka, QStringLiteral("lblObalkaYF")};
    platform::forms::TextBox txtObalkaYF{fraObalka, QStringLiteral("txtObalkaYF")};
    // Zálohování
    platform::forms::CheckBox chkZaloha{fraTab(10), QStringLiteral("chkZaloha")};
    platform::forms::Frame fraZalohaTyp{fraTab(10), QStringLiteral("fraZalohaTyp")};
    platform::forms::OptionButton optZalohaInterval{fraZalohaTyp, QStringLiteral("optZalohaInterval")};
    platform::forms::OptionButton optZalohaAuto{fraZalohaTyp, QStringLiteral("optZalohaAuto")};
    platform::forms::OptionButton optZalohaDotaz{fraZalohaTyp, QStringLiteral("optZalohaDotaz")};
    platform::forms::ControlArray<platform::forms::Label> lblZ{fraTab(10), QStringLiteral("lblZ"), nullptr};
    platform::forms::ControlArray<platform::forms::CheckBox> chkAutZalohaDen{fraTab(10), QStringLiteral("chkAutZalohaDen"), nullptr};
    platform::forms::ComboBox cmbAutZalohaCas{fraTab(10), QStringLiteral("cmbAutZalohaCas"), -1, platform::forms::vbComboDropdownList};
    platform::forms::TextBox txtZaloha{fraTab(10), QStringLiteral("txtZaloha")};
    platform::forms::PictureBox picZaloha{fraTab(10), QStringLiteral("picZaloha")};
    platform::forms::CheckBox chkZalohaArchiv{fraTab(10), QStringLiteral("chkZalohaArchiv")};
    // Údržba dat
    platform::forms::CheckBox chkAutUdrzba{fraTab(12), QStringLiteral("chkAutUdrzba")};
    platform::forms::Frame fraUdrzbaTyp{fraTab(12), QStringLiteral("fraUdrzbaTyp")};
    platform::forms::OptionButton optAutUdrzbaUdrzba{fraUdrzbaTyp, QStringLiteral("optAutUdrzbaUdrzba")};
    platform::forms::OptionButton optAutUdrzbaOdhlasit{fraUdrzbaTyp, QStringLiteral("optAutUdrzbaOdhlasit")};
    platform::forms::ControlArray<platform::forms::Label> lblU{fraTab(12), QStringLiteral("lblU"), nullptr};
    platform::forms::ControlArray<platform::forms::CheckBox> chkAutUdrzbaDen{fraTab(12), QStringLiteral("chkAutUdrzbaDen"), nullptr};
    platform::forms::ComboBox cmbAutUdrzbaCas{fraTab(12), QStringLiteral("cmbAutUdrzbaCas"), -1, platform::forms::vbComboDropdownList};
    // Archivace
    platform::forms::CheckBox chkArchivace{fraTab(13), QStringLiteral("chkArchivace")};
    platform::forms::Frame fraArchivaceTyp{fraTab(13), QStringLiteral("fraArchivaceTyp")};
    platform::forms::OptionButton optArchivaceAuto{fraArchivaceTyp, QStringLiteral("optArchivaceAuto")};
    platform::forms::OptionButton optArchivaceDotaz{fraArchivaceTyp, QStringLiteral("optArchivaceDotaz")};
    platform::forms::OptionButton optArchivaceUdrzba{fraArchivaceTyp, QStringLiteral("optArchivaceUdrzba")};
    platform::forms::ControlArray<platform::forms::Label> lblA{fraTab(13), QStringLiteral("lblA"), nullptr};
    platform::forms::TextBox txtArchivacePlatnost{fraTab(13), QStringLiteral("txtArchivacePlatnost")};
    // Below the pages
    platform::forms::TextBox txtMenaPopis{*this, QStringLiteral("txtMenaPopis")};
    platform::forms::ComboBox txtDomMena{*this, QStringLiteral("txtDomMena"), -1, platform::forms::vbComboDropdownList};
    platform::forms::Frame fra{*this, QStringLiteral("fra")};
    platform::forms::CommandButton cmdOK{fra, QStringLiteral("cmdOK")};
    platform::forms::CommandButton cmdSave{fra, QStringLiteral("cmdSave")};
    platform::forms::CommandButton cmdEnd{fra, QStringLiteral("cmdEnd")};
    // The header tip of the series grids.
    platform::forms::PictureBox picFlgToolTip{*this, QStringLiteral("picFlgToolTip")};
    platform::forms::Label lblFlgToolTip{picFlgToolTip, QStringLiteral("lblFlgToolTip")};
    // The group menu "Úpravy", only ever a popup.
    platform::forms::MenuItem mnuUprav{*this, QStringLiteral("mnuUprav"), QStringLiteral("Úpravy")};
    platform::forms::MenuArray mnuUpravSkup{mnuUprav, QStringLiteral("mnuUpravSkup"), QStringLiteral("Nová")};

    platform::forms::Frame &fraFlg = paneVyf.fra;
    platform::forms::Frame &fraFlgP = paneDof.fra;
    platform::forms::Frame &fraFlgO = paneObj.fra;
    platform::forms::Frame &fraFlgZ = paneZak.fra;
    platform::forms::Label &lblFaNova = paneVyf.lblNova;
    platform::forms::Label &lblPFaNova = paneDof.lblNova;
    platform::forms::Label &lblObjNova = paneObj.lblNova;
    platform::forms::Label &lblZakNova = paneZak.lblNova;

    // ---- events ----
    void tabSetup_Click();
    void cmdOK_Click();
    void cmdSave_Click();
    void cmdEnd_Click();
    void cmdColorObnov_Click();
    void picColor_Click(int Index);
    void chkPD_Click();
    void chkVD_Click();
    void chkEvidenceSkladu_Click();
    void chkPrijem_Click();
    void chkVydej_Click();
    void chkDovydani_MouseDown(int Button, int Shift, double X, double Y);
    void chkPlatebniMoralka_Click();
    void optObalka_Click(int Index);
    void chkZaloha_Click();
    void picZaloha_Click();
    void txtZaloha_Validate(bool &Cancel);
    void chkAutUdrzba_Click();
    void chkArchivace_Click();
    void chkJednotneUdaje_Click();
    void tabLogo_BeforeClick(bool &Cancel);
    void tabLogo_Click();
    void txtRazitkoRozmer_LostFocus();
    void cmbSkupinaVyf_Click();
    void cmbSkupinaDof_Click();
    void cmbSkupinaObj_Click();
    void cmbSkupinaZak_Click();
    void cmdUpravSkup_Click(const QString &kind);
    void mnuUpravSkup_Click(int Index);
    void cmdAdd_Click(int Index);
    void cmdDel_Click(int Index);
    void numberingSwitch_Click(int index);
    void commonNumber_Click(int index);
    void commonNumber_LostFocus(int index);
    void commonLogo_Click(int index);
    void flgFaRady_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void flgFaRady_MouseDown(int Index, int Button, int Shift, double X, double Y);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    void layOut();
    void bindEvents();
    void setFormValues(const modNastav::SettingsForm &f);
    LogoStampSet *selectedLogoSet();
    void markChanged() { bChanged = true; }

    // The controls of a series kind by its grid index.
    struct SeriesTab {
        platform::forms::CheckBox &numbering;
        platform::forms::OptionButton &optSave, &optUser;
        platform::forms::Label &groupLabel;
        platform::forms::ComboBox &groupList;
        platform::forms::CommandButton &editGroups;
        platform::forms::CheckBox &commonNumber;
        platform::forms::TextBox &prefix, &number;
        platform::forms::CheckBox &commonLogo;
        QString &shownGroup;
        LogoStampSet &logoSet;
        int quickHelp;
        int page;  // the tab of tabSetup
    };
    SeriesTab seriesTab(int index);
    SeriesPane &pane(int index);
    int gridIndexOf(const platform::forms::FlexGrid &grid);
    int kindIndex() const;  // the grid of cKind
    gridcell::CellEditorRules seriesRules(int index);
    void seriesKeyPress(int index, int &KeyAscii, bool doubleClick);
    bool seriesCellMayOpen(int index, int row, int col);
    QString committedCell(int index, int row, int col, const QString &text);
    void pickSeriesPicture(int index, int row, int col);
    bool refuseWriteBack(int index, platform::forms::ComboBox &groupList, const QString &shownGroup, const QString &message);
    void bindSeriesEvents();
    void groupSwitch(int index);
    void layOutSeriesTabs();
    void showLogoPage(const modNastav::SettingsForm &f);
    bool groupNameTaken(const QString &name);
    void newGroup();
    void renameGroup();
    void deleteGroup();
    bool stockKeeping() const;

    std::array<std::unique_ptr<gridcell::GridCellEditor>, 4> editors_;
    // The series names each grid's rows had when they came from the copy ("" for rows
    // added since), so that a write-back knows its renames.
    std::array<std::vector<QString>, 4> loadedNames_;
    int tipColumn_ = -1;

    modNastav::SettingsForm loaded_;
    modNastav::LoadedCounters counters_;
    bool loadFailed_ = false;
    // Set when the closing dropped the working copies: a click or key still on its way
    // must not save from them.
    bool copiesDropped_ = false;
};
