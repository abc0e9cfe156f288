#pragma once

// The order and job editor: jobs (Strana 0) and purchase orders (Strana 1) and their
// templates, one window class. A caller creates an instance, sets Funkce, Strana,
// Rada, Vzor and Vazba, names the document with Aktualizace (or calls Navedeni) and
// shows it modeless; the load runs when it is shown or first loaded. Each instance
// stands alone.
//
// The class is shared by frmObjednavkyAkt.cpp (life cycle, load, keys, layout),
// frmObjednavkyAkt_header.cpp (the head's events, own firm, partner, currency, rate
// and dates) and frmObjednavkyAkt_items.cpp (the item grid and the totals).

#include "orderRecord.h"

#include "frames/documentEditor.h"
#include "invoices/itemGrid.h"
#include "organisations/modOrganPre.h"

#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class frmObjednavkyAkt : public platform::forms::Form,
                         public modOrganPre::PartnerEditor,
                         public platform::forms::OrderLinkCommands {
    Q_OBJECT
public:
    using Mode = orderRecord::OrderEditMode;

    frmObjednavkyAkt();
    ~frmObjednavkyAkt() override;

    // ---- the protocol: setters only store, nothing loads ----
    bool IsLoaded() const { return bIsLoaded; }
    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 f) { nFunkce_ = f; }
    QString Rada() const { return cRada_; }
    void setRada(const QString &r) { cRada_ = r; }
    void setVzor(const QString &v) { cVzor = v; }
    quint8 Strana() const { return nStrana_; }
    void setStrana(quint8 s) { nStrana_ = s; }
    qint32 Vazba() const { return nVazba_; }
    void setVazba(qint32 v) { nVazba_ = v; }
    void Aktualizace(qint32 inter) { nInter = inter; }
    // A new document of the other side made from document pInter: loaded from it as an
    // update, then given a new internal number and mode 0; shown here.
    void Navedeni(bool pVazba, qint32 pInter);
    // Opens document pInter for update under its record lock and appends the texts and
    // lines of document pAInter (converted into its currency); shown here. False, with
    // the lock's message and the window gone, when another station holds pInter.
    bool Pridani(qint32 pInter, qint32 pAInter);
    // The job overview at the job of this document.
    void NajdiCP();

    // ---- the take-over: this document into others (orderLinks) ----
    void cmdPrevzit_Click();
    void NovaFaktura(bool pVazba, const QString &pRada = {}) override;
    void NovaObjednavka(bool pVazba, const QString &pRada = {}) override;
    void AddObjednavka() override;
    void AddFaktura() override;
    void SetObjednavka() override;
    void SetFaktura() override;

    // A new document of the side in the series, shown; nullptr when its window could
    // not stay open.
    static frmObjednavkyAkt *OpenNew(quint8 side, const QString &series);
    // The warning tone (400 Hz, 150 ms); tests count it here.
    static std::function<void()> &beepHook();
    // Whether Shift is held at a removal; tests set it here.
    static std::function<bool()> &shiftHook();

    // ---- state ----
    bool bNova = false;
    qint32 nInter = 0;
    bool bIsLoaded = false;
    bool bChanged = false;
    bool bSaved = false;
    // A save without a number has said where numbering is switched on (once a window).
    bool bToldWithoutNumber = false;
    bool bIgnoreClicks = false;
    bool bAdvanceColumn = false;
    bool bCommitOnLostFocus = false;
    bool bPriceListWithVat = false;
    bool bLinkToSource = false;
    bool bPlainCopy = false;
    // A company ID was typed (or written) since the IČ box last got the focus.
    bool bIcoChanged = false;
    QString cVzor;
    QString cFirmProfile;
    QString cOwnPhone;
    QString cOwnFax;
    QString cOwnWeb;
    QString cOwnEmail;
    // The type shown before the last change of the type list.
    QString cPrevTypObj;
    double nDiscountPercent = 0;
    float nVatRateDefault = -1;
    float nVatRateBasic = 0;
    float nVatRateReduced = 0;
    std::unique_ptr<platform::db::Recordset> oRecordset;
    std::unique_ptr<platform::db::Recordset> oLines;

    template <class T>
    using Indexed = documentEditor::Indexed<T>;

    // ---- the fixed parts ----
    platform::forms::Frame fraMain;
    platform::forms::Frame fraTop;
    platform::forms::Label lblObj;
    platform::forms::TextBox txtObj;
    platform::forms::ComboBox cmbObjRada;
    platform::forms::TextBox txtObjRada;
    platform::forms::Label lblTypObj;
    platform::forms::ComboBox txtTypObj;
    platform::forms::Label lblDVystaveni;
    platform::forms::TextBox txtPrijeti;
    platform::forms::Image picOd;
    platform::forms::Label lblTermin;
    platform::forms::TextBox txtTermin;
    platform::forms::Image picDo;
    platform::forms::Label lblRok;
    platform::forms::TextBox txtRok;
    platform::forms::Label lblStav;
    platform::forms::ComboBox cmbStav;
    platform::forms::Label lblObjZak;
    platform::forms::TextBox txtObjZak;
    platform::forms::CheckBox chkPotvrzeni;
    platform::forms::Label lblDPH;
    platform::forms::ComboBox cmbDPH;
    platform::forms::Label lblMenaFa;
    platform::forms::ComboBox cmbMena;
    platform::forms::Label lblKurz;
    platform::forms::TextBox txtKurz;
    platform::forms::Image imgZmeny;
    platform::forms::Label lblCelkemZDPopis;
    platform::forms::TextBox txtCelkemZD;
    platform::forms::Label lblCelkemDanPopis;
    platform::forms::TextBox txtCelkemDan;
    platform::forms::Label lblCelkemPopis;
    platform::forms::TextBox txtCelkem;
    platform::forms::ControlArray<platform::forms::Label> lblMena;
    platform::forms::Label lblKcPopis;
    platform::forms::TextBox txtKc;
    platform::forms::Label lblKcZDPopis;
    platform::forms::TextBox txtKcZD;
    platform::forms::Label lblKcDanPopis;
    platform::forms::TextBox txtKcDan;
    platform::forms::ControlArray<platform::forms::Label> lblKcMena;
    platform::forms::Label lblText;
    platform::forms::TextBox txtPozn;
    platform::forms::Frame fraLBtn;
    platform::forms::CommandButton cmdVzor;
    platform::forms::CommandButton cmdPrevzit;
    platform::forms::CommandButton cmdTisk;
    platform::forms::CommandButton cmdVystavit;
    platform::forms::CommandButton cmdVystavitT;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdUlozit;
    platform::forms::CommandButton cmdKonec;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdUlozitAnova;

    // ---- the scrolled content ----
    platform::forms::Frame fraPosuvnik;
    platform::forms::Frame fraHlava;
    platform::forms::VScrollBar vsc;
    platform::forms::Line linLeva;
    platform::forms::Line linPrava;
    platform::forms::Line linPosledni;
    platform::forms::ControlArray<platform::forms::Frame> fraPM;
    Indexed<platform::forms::Label> lblPM;
    platform::forms::ControlArray<platform::forms::Frame> fraSkupina;

    // own firm
    platform::forms::Label lblDodavatel;
    platform::forms::Label lbllblICO;
    platform::forms::Label lblICO;
    platform::forms::Label lbllblDic;
    platform::forms::Label lblDIC;
    platform::forms::Label lbllblIcDph;
    platform::forms::Label lblIcDph;
    platform::forms::Label lblNazev;
    platform::forms::Label lblUlice;
    platform::forms::Label lblMesto;
    platform::forms::Label lblPSC;
    platform::forms::Label lblStat;
    platform::forms::Label lblRegistrace;
    platform::forms::Label lblUcet;
    platform::forms::TextBox txtPU;
    platform::forms::TextBox txtU;
    platform::forms::TextBox txtKU;
    platform::forms::TextBox txtUstav;
    platform::forms::TextBox txtIban;
    platform::forms::TextBox txtBic;
    platform::forms::CommandButton cmdUcet;
    platform::forms::CommandButton cmdRefMaj;
    // partner
    platform::forms::Label lblObjednatel;
    platform::forms::Label lblIcoOdb;
    platform::forms::TextBox txtIcoOdb;
    platform::forms::TextBox txtIcoOdbBezIc;
    platform::forms::CommandButton cmdIco;
    platform::forms::Label lblDicOdb;
    platform::forms::TextBox txtDicOdb;
    platform::forms::Label lblIcDphOdb;
    platform::forms::TextBox txtIcDphOdb;
    platform::forms::TextBox txtNazevOdb;
    platform::forms::TextBox txtJmenoOdb;
    platform::forms::TextBox txtUliceOdb;
    platform::forms::TextBox txtMestoOdb;
    platform::forms::TextBox txtPscOdb;
    platform::forms::TextBox txtStatOdb;

    // groups 0, 1, 2 and 4: the text blocks
    Indexed<platform::forms::TextBox> txtSkupina;
    Indexed<platform::forms::CommandButton> cmdSkupinaVzor;
    Indexed<platform::forms::CommandButton> cmdSkupinaOkno;

    // group 3: the item lines
    platform::forms::FlexGrid flg;
    platform::forms::ControlArray<platform::forms::CommandButton> cmdAdd;
    platform::forms::ControlArray<platform::forms::CommandButton> cmdIns;
    platform::forms::CommandButton cmdDel;
    platform::forms::CommandButton cmdVice;
    platform::forms::CheckBox chkSleva;
    platform::forms::TextBox txtSleva;
    platform::forms::Label lblCeny;
    platform::forms::OptionButton optBD;
    platform::forms::OptionButton optVD;
    platform::forms::CheckBox chkRozbalTexty;
    platform::forms::Label lblZDp;
    platform::forms::Label lblZD;
    platform::forms::Label lblDp;
    platform::forms::Label lblD;
    platform::forms::Label lblCp;
    platform::forms::Label lblC;
    platform::forms::Label lblS;
    platform::forms::Label lblMenaSleva;
    platform::forms::Label lblCelkemZaDoklad;
    platform::forms::TextBox txtedit;
    platform::forms::TextBox txtEditMulti;
    platform::forms::ComboBox cmbList;
    platform::forms::ComboBox cmbEdit;
    platform::forms::CommandButton cmdCis;
    platform::forms::MenuItem mnuRadky;
    platform::forms::MenuItem mnuAddText;
    platform::forms::MenuItem mnuInsText;
    platform::forms::MenuItem mnuAddPozn;
    platform::forms::MenuItem mnuInsPozn;

    platform::forms::TimerControl tmrUnload;
    // The text definitions offered to a text block, a pop-up only.
    platform::forms::MenuItem mnuVzory{*this, QStringLiteral("mnuVzory"), QStringLiteral("Vzory")};
    platform::forms::MenuArray mnuVzor{mnuVzory, QStringLiteral("mnuVzor"), QString()};
    // The templates of the side, and the document stored as one.
    platform::forms::MenuItem popup_vz{*this, QStringLiteral("popup_vz"), QStringLiteral("Vzory")};
    platform::forms::MenuItem mnuNacti{popup_vz, QStringLiteral("mnuNacti"), QStringLiteral("Načíst data ze vzoru")};
    platform::forms::MenuArray mnuNactiVzor{mnuNacti, QStringLiteral("mnuNactiVzor"), QString()};
    platform::forms::MenuItem mnuUloz{popup_vz, QStringLiteral("mnuUloz"), QStringLiteral("Uložit data jako vzor")};

    // ---- the load, in its order ----
    void resetState();
    void setupGroups();
    void LoadValueLists();
    bool LoadHeader();
    void ApplyNewDocumentDefaults();
    void OpenOwnFirm();
    void ApplyNewDocumentFirm();
    void LoadLinesAndTotals();
    void ApplyNewDocumentCurrency();
    void ApplyModeCaption();
    void ApplyDefaultTexts();
    void FinishLoad();
    // The grid (its editing comes with the items).
    void SetupGridColumns();
    void ShowVatModeControls();
    void FillLines(platform::db::Recordset &rs);
    void RecalcLine(int row);
    void RecalcTotals();
    void RecalcDomesticTotals();
    void LoadExchangeRate();
    void ApplyNumberOnSave();

    // ---- the item grid's editing ----
    void Edit(platform::forms::FlexGrid &grid, platform::forms::Control &Edt, int KeyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::Control &Edt, int KeyCode, int Shift, bool Multi);
    void CommitCellEdit();
    void FillCellList(int kind);
    void HideCurrentLine();

    // ---- the save ----
    // Saves the document (or the template the window holds); a name saves the present
    // content as a new template of that name. The result is bSaved.
    void SaveOrder(const QString &templateName = QString());
    void cmdOK_Click();
    void cmdUlozit_Click();
    void cmdUlozitAnova_Click();

    // ---- the templates ----
    void cmdVzor_Click();
    void mnuNactiVzor_Click(int Index);
    void mnuUloz_Click();

    // ---- the text blocks and the print ----
    void cmdSkupinaOkno_Click(int Index);
    void cmdSkupinaVzor_Click(int Index);
    void mnuVzor_Click(int Index);
    void cmdTisk_Click();

    // ---- the issue of the number ----
    void cmdVystavit_Click();
    void cmdVystavitT_Click();
    void txtObj_GotFocus();
    // The working table of a line rewrite, by user and station.
    QString lineWorkTable() const;
    static bool deliveryDateRequired();

    // ---- layout ----
    void LayoutPartnerTaxIds(bool show);
    void LayoutOwnTaxIds(bool show);
    void ApplySideCaptions(quint8 side);

    // ---- what the organisation overview writes into a new document ----
    QString editorName() const override { return QStringLiteral("frmObjednavkyAkt"); }
    void setControlText(const QString &control, const QString &text) override;
    void setControlValue(const QString &control, int value) override;
    void setListIndex(const QString &control, int index) override;
    void txtPDSplatnosti_LostFocus() override {}

    // ---- events ----
    void lblPM_Click(int Index);
    void vsc_Change();
    void tmrUnload_Timer();
    void cmdKonec_Click();
    void imgZmeny_Click();
    void txtObj_Change();
    void txtDicOdb_Change();
    void txtTypObj_DropDown();
    void txtTypObj_Click();
    void cmbMena_Click();
    void cmbObjRada_Click();
    void cmdAdd_Click(int Index);
    void cmdIns_Click(int Index);
    void cmdVice_Click();
    void cmdDel_Click();
    void cmdCis_MouseDown(int Button, int Shift, double X, double Y);
    void cmbDPH_Click();
    void optBD_Click();
    void optVD_Click();
    void chkSleva_Click();
    void chkRozbalTexty_Click();
    void flg_KeyPress(int &KeyAscii);
    void flg_DblClick();
    void flg_GotFocus();
    void flg_LeaveCell();
    void flg_Scroll();
    void flg_RowColChange();
    void flg_MouseUp(int Button, int Shift, double X, double Y);
    void txtedit_KeyPress(int &KeyAscii);
    void txtEditMulti_KeyPress(int &KeyAscii);
    void txtedit_KeyDown(int &KeyCode, int Shift);
    void txtEditMulti_KeyDown(int &KeyCode, int Shift);
    void cmbList_KeyDown(int &KeyCode, int Shift);
    void cmbEdit_KeyDown(int &KeyCode, int Shift);
    void cmdRefMaj_Click();
    void cmdUcet_Click();
    void cmdIco_Click();
    void LookupPartnerByIco(const QString &ico);
    void txtIcoOdb_GotFocus();
    void txtIcoOdb_Change();
    void txtIcoOdb_KeyDown(int &KeyCode, int Shift);
    void txtIcoOdb_LostFocus();
    void txtIcoOdbBezIc_Change();
    void txtIcoOdbBezIc_KeyDown(int &KeyCode, int Shift);
    void txtIcoOdbBezIc_LostFocus();
    void txtSleva_LostFocus();
    void txtPrijeti_Validate(bool &Cancel);
    void txtPrijeti_LostFocus();
    void txtTermin_LostFocus();
    void picOd_Click();
    void picDo_Click();
    void txtKurz_GotFocus();
    void txtKurz_Validate(bool &Cancel);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Resize() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_Unload(int &Cancel) override;

private:
    documentEditor::Head head();
    void designTop();
    void designContent();
    void designGroups();
    void bindChangeMarks();
    void bindHeaderEvents();
    void bindItemEvents();
    void bindSaveEvents();
    void bindIssueEvents();
    void bindTextBlockEvents();
    documentEditor::TextBlocks textBlocks();
    void bindTemplateEvents();
    documentEditor::TemplateTable templates() const;
    void appendDocument(qint32 source);
    // The numbering core on this document's series, this year; asks nothing.
    invoiceIssue::Result issueNumber();
    // The window after an issue: the number shown, or the reason told.
    void showIssued(const invoiceIssue::Result &r);
    void issueFailed(const QString &error);
    bool anotherWindowHolds() const;
    QString headerLiteral(const documentRecord::Column &c, qint32 key, const QString &type,
                          const QString &templateName) const;
    void writeHeader(platform::db::Database &db, bool insert, bool templateTable, qint32 key, const QString &type,
                     const QString &templateName);
    void writeLines(platform::db::Database &db, bool insert, bool templateTable, qint32 key);
    itemGrid::Rules gridRules();
    invoiceCalc::LineSettings lineSettings() const;
    bool servicesDocument() const;
    bool priceListDocument() const;
    void moveIntoNewRow();
    void priceModeClicked(platform::forms::OptionButton &other);
    void buildVatModeList();
    void applyViewLock();
    void failLoad(const QString &detail);
    bool viewMode() const { return nFunkce_ == Mode::View || nFunkce_ == Mode::TemplateView; }
    bool templateMode() const
    {
        return nFunkce_ == Mode::TemplateUpdate || nFunkce_ == Mode::TemplateView || nFunkce_ == Mode::TemplateRefill;
    }
    bool seriesNumbered() const;
    bool sourceOfNewDocument() const { return (nVazba_ > 0 && bLinkToSource) || bPlainCopy; }
    bool foreignCurrency() const;
    void loadSeriesList();
    void fillPartnerFromOrganisation(platform::db::Recordset &rs);
    void copyOwnFirm(platform::db::Recordset &rs);
    void takeOwnAccount(platform::db::Recordset &rs);
    void focusAfterPick();
    void writeTotalsLabel();
    QString typeText(const char *untranslated) const;
    // Selects the entry with the text; appends it first when asked and missing.
    static bool selectText(platform::forms::ComboBox &cmb, const QString &text, bool append);

    quint8 nFunkce_ = Mode::New;
    quint8 nStrana_ = orderRecord::Job;
    QString cRada_;
    qint32 nVazba_ = 0;
    bool loadFailed_ = false;
    // The template of the same name that a template save replaces, in its transaction.
    qint32 nReplacedTemplate_ = 0;
    // The end of the load found no rate for a copy; said at the first activation.
    bool rateMissingAtLoad_ = false;
    // Boxes the keyboard handling locked itself; only these does it unlock again.
    std::set<platform::forms::TextBox *> keyLocked_;
    // The grid's core with its in-cell editor.
    itemGrid::ItemGrid grid_;
};
