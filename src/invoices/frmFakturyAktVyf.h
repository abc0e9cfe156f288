#pragma once

// The invoice editor: issued ("V") and received ("P") invoices and their templates,
// one window class. A caller creates an instance, sets Funkce, Smer, Rada, Vzor and
// Vazba, names the document with Aktualizace and shows it modeless; the load runs
// when it is shown or first loaded. Each instance stands alone.
//
// The class is shared by frmFakturyAktVyf.cpp (life cycle, load, keys, layout),
// frmFakturyAktVyf_header.cpp (the head, its kind and VAT mode), frmFakturyAktVyf_parties.cpp
// (own firm, partner and recipient), frmFakturyAktVyf_dates.cpp (currency, rate, dates
// and the VAT rates of the issue year), frmFakturyAktVyf_items.cpp
// (the item grid and the totals), frmFakturyAktVyf_save.cpp (saving, numbering,
// stock and closing), frmFakturyAktVyf_texts.cpp (the text blocks),
// frmFakturyAktVyf_copyrule.cpp (the rule of automatic copies), frmFakturyAktVyf_templates.cpp
// (templates from the editor) and frmFakturyAktVyf_orders.cpp (invoices from orders and jobs).

#include "invoiceCalc.h"
#include "invoiceRecord.h"

#include "frames/documentEditor.h"
#include "itemGrid.h"
#include "organisations/modOrganPre.h"

#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class frmFakturyAktVyf : public platform::forms::Form, public modOrganPre::PartnerEditor {
    Q_OBJECT
public:
    using Mode = invoiceRecord::InvoiceEditMode;

    frmFakturyAktVyf();
    ~frmFakturyAktVyf() override;

    // ---- the protocol: setters only store, nothing loads ----
    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 f) { nFunkce_ = f; }
    QString Smer() const { return cSmer_; }
    void setSmer(const QString &s) { cSmer_ = s; }
    QString Rada() const { return cRada_; }
    void setRada(const QString &r) { cRada_ = r; }
    void setVzor(const QString &v) { cVzor = v; }
    qint32 Vazba() const { return nVazba_; }
    void setVazba(qint32 v) { nVazba_ = v; }
    bool IsLoaded() const { return bIsLoaded; }
    void Aktualizace(qint32 inter) { nInter = inter; }
    // A new invoice (mode 3 set by the caller) filled from the order or job; the caller shows it.
    void Navedeni(qint32 inter);
    // Opens the stored invoice for update and appends the order's texts and lines; false
    // (the window gone) when another station holds the invoice.
    bool Pridani(qint32 inter, qint32 orderInter);

    // Whether the firm keeps stock (modMain::gStockKeeping).
    static bool StockKeepingOn();
    // Whether Shift is held; tests answer it here.
    static std::function<bool()> &shiftHook();
    // The warning tone (400 Hz, 150 ms); tests count it here.
    static std::function<void()> &beepHook();

    // A new invoice of the direction in the series, shown modeless; nullptr when it
    // did not stay open.
    static frmFakturyAktVyf *OpenNew(const QString &smer, const QString &rada);
    // True, with the lock's message shown, while an editor of the invoice is open on
    // this station: the station's own lock does not stop a second writer here.
    static bool RefuseWhileOpenHere(qint32 inter);
    // Whether an editor of the invoice is open on this station.
    static bool OpenHere(qint32 inter);

    // ---- state ----
    bool bNova = false;
    qint32 nInter = 0;
    bool bIsLoaded = false;
    bool bChanged = false;
    bool bSaved = false;
    bool bUnloadByTimer = false;
    bool bIgnoreClicks = false;
    bool bAdvanceColumn = false;
    bool bCommitOnLostFocus = false;
    bool bPriceListWithVat = false;
    // A company ID was typed (or written) since an IČ box last got the focus.
    bool bIcoChanged = false;
    QString cVzor;
    QString cFirmProfile;
    QString cDomesticCurrency;
    QString cDefaultUnit;
    QString cPriceFormat;
    QString cOwnPsc;
    QString cIban;
    QString cBic;
    QString cPartnerIban;
    QString cPartnerBic;
    // A stored DruhFa that no kind text stands for; the save writes it back while no
    // kind is chosen.
    QString cKeptKindCode;
    double nDiscountPercent = 0;
    qint16 nDueDays = 0;
    qint16 nSeriesDueDays = 0;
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
    platform::forms::Label lblFaktura;
    platform::forms::TextBox txtFa;
    platform::forms::ComboBox cmbFaRada;
    platform::forms::Label lblTypFa;
    platform::forms::ComboBox txtTypFa;
    platform::forms::Label lblDruhFa;
    platform::forms::ComboBox txtDruhFa;
    platform::forms::Label lblDPH;
    platform::forms::ComboBox cmbDPH;
    platform::forms::Label lblMenaFa;
    platform::forms::ComboBox txtMenaFa;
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
    platform::forms::Label lblKcZDPopis;
    platform::forms::TextBox txtKcZD;
    platform::forms::Label lblKcDanPopis;
    platform::forms::TextBox txtKcDan;
    platform::forms::Label lblKcPopis;
    platform::forms::TextBox txtKc;
    platform::forms::ControlArray<platform::forms::Label> lblKcMena;
    platform::forms::Label lblText;
    platform::forms::TextBox txtPozn;
    platform::forms::ComboBox cmbKodyPDP;
    platform::forms::Frame fraLBtn;
    platform::forms::CommandButton cmdTisk;
    platform::forms::CommandButton cmdEmal;
    platform::forms::CommandButton cmdVzor;
    platform::forms::CommandButton cmdVystavit;
    platform::forms::CommandButton cmdVystavitT;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdUlozit;
    platform::forms::CommandButton cmdUlozitAnova;
    platform::forms::CommandButton cmdOK;
    platform::forms::CommandButton cmdKonec;

    // ---- the scrolled content ----
    platform::forms::Frame fraPosuvnik;
    platform::forms::Frame fraHlava;
    platform::forms::VScrollBar vsc;
    platform::forms::Line linLeva;
    platform::forms::Line linPrava;
    platform::forms::Line linPosledni;
    platform::forms::Line linDelic;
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
    platform::forms::Label lblStat;
    platform::forms::Label lblRegistrace;
    platform::forms::Label lblUcet;
    platform::forms::TextBox txtPU;
    platform::forms::TextBox txtU;
    platform::forms::TextBox txtKU;
    platform::forms::TextBox txtUstav;
    platform::forms::CommandButton cmdUcet;
    platform::forms::CommandButton cmdRefMaj;
    // partner
    platform::forms::Label lblOdberatel;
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
    platform::forms::Label lblUcetDodavatele;
    platform::forms::TextBox txtUcetOD;
    platform::forms::CommandButton cmdUcetOrg;

    // group 0: symbols, transport, recipient
    platform::forms::Label lblVSymbol;
    platform::forms::TextBox txtVSymbol;
    platform::forms::Label lblSSymbol;
    platform::forms::TextBox txtSSymbol;
    platform::forms::Label lblKSymbol;
    platform::forms::TextBox txtKSymbol;
    platform::forms::Label lblDruhUctovani;
    platform::forms::TextBox txtDruhUctovani;
    platform::forms::CommandButton cmdDruhUctovani;
    platform::forms::Label lblSkup;
    platform::forms::TextBox txtSkup;
    platform::forms::Label lblKSmlouva;
    platform::forms::TextBox txtKSmlouva;
    platform::forms::Label lblObjZak;
    platform::forms::TextBox txtObjZak;
    platform::forms::Label lblZpDopr;
    platform::forms::TextBox txtZpDopr;
    platform::forms::Label lblBaleni;
    platform::forms::TextBox txtBaleni;
    platform::forms::Label lblHmotnost;
    platform::forms::TextBox txtHmotnost;
    platform::forms::CheckBox chkPrijemce;
    platform::forms::Label lblIcoPri;
    platform::forms::TextBox txtIcoPri;
    platform::forms::TextBox txtIcoPriBezIc;
    platform::forms::CommandButton cmdIcoP;
    platform::forms::Label lblDicPri;
    platform::forms::TextBox txtDicPri;
    platform::forms::Label lblIcDphPri;
    platform::forms::TextBox txtIcDphPri;
    platform::forms::TextBox txtNazevPri;
    platform::forms::TextBox txtJmenoPri;
    platform::forms::TextBox txtUlicePri;
    platform::forms::TextBox txtMestoPri;
    platform::forms::TextBox txtPscPri;
    platform::forms::TextBox txtStatPri;

    // group 1: payment, dates, advance
    platform::forms::Label lblFUhrady;
    platform::forms::ComboBox txtFUhrady;
    platform::forms::Label lblDVystaveni;
    platform::forms::TextBox txtDVystaveni;
    platform::forms::Image picDVystaveni;
    platform::forms::Label lblDUZP;
    platform::forms::TextBox txtDUZP;
    platform::forms::Image picDUZP;
    platform::forms::Label lblDSplatnosti;
    platform::forms::TextBox txtDSplatnosti;
    platform::forms::Image picDSplatnosti;
    platform::forms::Label lblPDSplatnosti;
    platform::forms::TextBox txtPDSplatnosti;
    platform::forms::Label lblDPrijeti;
    platform::forms::TextBox txtDPrijeti;
    platform::forms::Image picDPrijeti;
    platform::forms::Label lblZaloha;
    platform::forms::TextBox txtZaloha;
    platform::forms::Label lblZalKc;
    platform::forms::TextBox txtZalKc;
    platform::forms::Label lblZalZD;
    platform::forms::TextBox txtZalZD;
    platform::forms::Label lblZalD;
    platform::forms::TextBox txtZalD;
    platform::forms::Image picCalc;
    platform::forms::CheckBox chkRozpisDPH;

    // groups 2, 3, 4 and 6: the text blocks
    Indexed<platform::forms::TextBox> txtSkupina;
    Indexed<platform::forms::CommandButton> cmdSkupinaVzor;
    Indexed<platform::forms::CommandButton> cmdSkupinaOkno;

    // group 5: the item lines
    platform::forms::FlexGrid flg;
    platform::forms::TextBox txtEdit;
    platform::forms::TextBox txtEditMulti;
    platform::forms::ComboBox cmbList;
    platform::forms::ComboBox cmbEdit;
    platform::forms::CommandButton cmdCis;
    // The item grid's core with its one in-cell editor (txtEdit, txtEditMulti, cmbList, cmdCis).
    itemGrid::ItemGrid grid_;
    platform::forms::ControlArray<platform::forms::CommandButton> cmdAdd;
    platform::forms::ControlArray<platform::forms::CommandButton> cmdIns;
    platform::forms::CommandButton cmdDel;
    platform::forms::CommandButton cmdVice;
    platform::forms::CheckBox chkSleva;
    platform::forms::TextBox txtSleva;
    platform::forms::Label lblCeny;
    platform::forms::OptionButton optBD;
    platform::forms::OptionButton optVD;
    platform::forms::CheckBox chkPrepocet;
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

    // group 7: automatic copies
    platform::forms::CheckBox chkAK;
    platform::forms::Frame fraAK;
    platform::forms::ControlArray<platform::forms::OptionButton> optTypAK;
    platform::forms::Frame fraAKDen;
    platform::forms::OptionButton optAKDenTyp1;
    platform::forms::TextBox txtAKDenTyp1Pocet;
    platform::forms::Label lblAKDenPocet;
    platform::forms::OptionButton optAKDenTyp2;
    platform::forms::TextBox txtAKDenTyp2Datum;
    platform::forms::Frame fraAKTyden;
    platform::forms::TextBox txtAKTydenPocet;
    platform::forms::Label lblAKTydenPocet;
    platform::forms::ControlArray<platform::forms::OptionButton> optAKTydenDny;
    platform::forms::Frame fraAKMesic;
    platform::forms::OptionButton optAKMesicTyp1;
    platform::forms::TextBox txtAKMesicTyp1Pocet1;
    platform::forms::TextBox txtAKMesicTyp1Pocet2;
    platform::forms::OptionButton optAKMesicTyp2;
    platform::forms::ComboBox txtAKMesicTyp2Poradi;
    platform::forms::ComboBox txtAKMesicTyp2Den;
    platform::forms::TextBox txtAKMesicTyp2Pocet;
    platform::forms::Label lblAKMesicTyp1Pocet{fraAKMesic, QStringLiteral("lblAKMesicTyp1Pocet")};
    platform::forms::Label lblAKMesicTyp2Pocet{fraAKMesic, QStringLiteral("lblAKMesicTyp2Pocet")};
    platform::forms::Frame fraAKRok;
    platform::forms::OptionButton optAKRokTyp1;
    platform::forms::TextBox txtAKRokTyp1Pocet;
    platform::forms::ComboBox txtAKRokTyp1Mesic;
    platform::forms::OptionButton optAKRokTyp2;
    platform::forms::ComboBox txtAKRokTyp2Poradi;
    platform::forms::ComboBox txtAKRokTyp2Den;
    platform::forms::ComboBox txtAKRokTyp2Mesic;

    platform::forms::TimerControl tmrUnload;

    // the stored texts offered to a text block; the Tag names the group
    platform::forms::MenuItem mnuVzory{*this, QStringLiteral("mnuVzory"), QStringLiteral("Vzory textů")};
    platform::forms::MenuArray mnuVzor{mnuVzory, QStringLiteral("mnuVzor"), QString()};
    // the templates of "&Vzor"
    platform::forms::MenuItem popup_vz{*this, QStringLiteral("popup_vz"), QStringLiteral("Vzory")};
    platform::forms::MenuItem mnuNacti{popup_vz, QStringLiteral("mnuNacti"), QStringLiteral("Načíst data ze vzoru")};
    platform::forms::MenuArray mnuNactiVzor{mnuNacti, QStringLiteral("mnuNactiVzor"), QString()};
    platform::forms::MenuItem mnuUloz{popup_vz, QStringLiteral("mnuUloz"), QStringLiteral("Uložit data jako vzor")};

    // the row menu of "&Více..."
    platform::forms::MenuItem mnuRadky;
    platform::forms::MenuItem mnuAddText;
    platform::forms::MenuItem mnuInsText;
    platform::forms::MenuItem mnuAddPozn;
    platform::forms::MenuItem mnuInsPozn;

    // The text of the advance box that last got the focus.
    QString cOldText;
    // The type shown before the last change of the type box.
    QString cTypeBeforeDrop;

    // ---- the load, in its order ----
    void LoadValueLists();
    void ApplyNewInvoiceDefaults();
    void LoadHeader();
    void LoadTypeKindVatMode();
    void ApplyKindLayout();
    void LoadOwnFirm();
    void ApplyTemplateDates();
    void FillCopyRuleLists();
    void LoadCopyRule();
    void FillDefaultTexts();
    // The Czech names of the four blocks a new invoice of the direction fills.
    documentRecord::BlockNames defaultBlockNames() const;
    void SetupGridColumns();
    void FillLines();
    // Recomputes one line's money cells, then the line summary and the totals.
    void RecalcLine(int row);
    void RecalcTotals();
    void RemoveCurrentLine();
    // The order's lines after the last grid row, cell by cell; text and note lines marked.
    void AppendOrderLines(platform::db::Recordset &rs);
    // The next copy date of the month and year rules' second variants (month < 0: monthly).
    QDate NextCopyDate(quint8 ordinal, quint8 kind, qint16 month, qint16 count) const;
    void ApplySeries();
    void LoadExchangeRate(const QString &dateKind);
    void RecalcDomesticTotals();
    // After a save: offers the receipt and the issue of a price-list invoice's goods;
    // false when a posting was tried and did not succeed.
    bool PostToStock();
    bool PostStockReceipt();
    bool PostStockIssue();
    // Stores the window (pVzor empty) or the window as a new template named pVzor;
    // bSaved tells the outcome.
    void SaveInvoice(const QString &pVzor = QString());
    // The working table of the lines' update, private to the user and the station.
    QString lineWorkTable() const;
    // The own account follows a new currency (asks before it switches).
    void FollowOwnAccountToCurrency();
    // Fills the partner ("O") or the recipient (any other code) from a typed ID.
    void LookupPartnerByIco(const QString &block, const QString &ico);
    // True when the invoice is in another currency than its domestic one.
    bool foreignCurrency() const { return txtMenaFa.Text() != cDomesticCurrency; }

    // ---- what the organisation overview writes into a new invoice ----
    QString editorName() const override { return QStringLiteral("frmFakturyAktVyf"); }
    void setControlText(const QString &control, const QString &text) override;
    void setControlValue(const QString &control, int value) override;
    void setListIndex(const QString &control, int index) override;
    void txtPDSplatnosti_LostFocus() override;

    // ---- layout ----
    void ShowPartnerVatId(bool bShow);
    void ShowRecipientVatId(bool bShow);
    void ShowOwnVatId(bool bShow);

    // ---- events ----
    void lblPM_Click(int Index);
    void vsc_Change();
    void imgZmeny_Click();
    void cmdKonec_Click();
    void cmdVystavit_Click();
    void cmdVystavitT_Click();
    void cmdOK_Click();
    void cmdUlozit_Click();
    void cmdUlozitAnova_Click();
    void cmdTisk_Click();
    void cmdEmal_Click();
    void cmbFaRada_Click();
    void tmrUnload_Timer();
    void txtFa_Change();
    void txtFa_GotFocus();
    void txtDruhFa_Click();
    void cmbDPH_Click();
    void txtMenaFa_Click();
    void chkPrijemce_Click();
    void cmdAdd_Click(int Index);
    void cmdIns_Click(int Index);
    void cmdDel_Click();
    void cmdVice_Click();
    void flg_RowColChange();
    // ---- the in-cell editor ----
    void Edit(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int keyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int keyCode, int shift,
                     bool multiLine);
    void CommitCellEdit();
    void FillCellList(int kind);
    void flg_KeyPress(int &KeyAscii);
    void flg_DblClick();
    void flg_GotFocus();
    void flg_LeaveCell();
    void flg_Scroll();
    void flg_MouseUp(int Button, int Shift, double X, double Y);
    void flg_MouseMove(int Button, int Shift, double X, double Y);
    void txtEdit_KeyPress(int &KeyAscii);
    void txtEditMulti_KeyPress(int &KeyAscii);
    void txtEdit_KeyDown(int &KeyCode, int Shift);
    void txtEditMulti_KeyDown(int &KeyCode, int Shift);
    void cmbList_KeyDown(int &KeyCode, int Shift);
    void cmbEdit_KeyDown(int &KeyCode, int Shift);
    void editor_LostFocus();
    void cmdCis_MouseDown(int Button, int Shift, double X, double Y);
    // ---- the advance deduction ----
    void txtZalKc_Change();
    void txtZalKc_LostFocus();
    void txtZalZD_LostFocus();
    void txtZalD_LostFocus();
    void picCalc_Click();
    void optBD_Click();
    void optVD_Click();
    void chkPrepocet_Click();
    void chkRozbalTexty_Click();
    void chkRozpisDPH_Click();
    void chkSleva_Click();
    void txtTypFa_Click();
    // own firm
    void cmdRefMaj_Click();
    void cmdUcet_Click();
    // partner and recipient
    void cmdIco_Click();
    void cmdIcoP_Click();
    void cmdUcetOrg_Click();
    void cmdDruhUctovani_Click();
    void txtSleva_LostFocus();
    void txtDicOdb_Change();
    void txtDicPri_Change();
    void txtIcoOdb_GotFocus();
    void txtIcoOdb_KeyDown(int &KeyCode, int Shift);
    void txtIcoOdb_Change();
    void txtIcoOdb_LostFocus();
    void txtIcoOdbBezIc_KeyDown(int &KeyCode, int Shift);
    void txtIcoOdbBezIc_Change();
    void txtIcoOdbBezIc_LostFocus();
    void txtIcoPri_GotFocus();
    void txtIcoPri_KeyDown(int &KeyCode, int Shift);
    void txtIcoPri_Change();
    void txtIcoPri_LostFocus();
    void txtIcoPriBezIc_Change();
    void txtIcoPriBezIc_LostFocus();
    // rate and dates
    void txtKurz_GotFocus();
    void txtKurz_Validate(bool &Cancel);
    void txtDVystaveni_Validate(bool &Cancel);
    void txtDUZP_Validate(bool &Cancel);
    void txtDPrijeti_Validate(bool &Cancel);
    void txtDVystaveni_LostFocus();
    void txtDUZP_LostFocus();
    void txtDPrijeti_LostFocus();
    void txtDSplatnosti_LostFocus();
    void picDVystaveni_Click();
    void picDUZP_Click();
    void picDSplatnosti_Click();
    void picDPrijeti_Click();
    // text blocks
    void cmdSkupinaVzor_Click(int Index);
    void mnuVzor_Click(int Index);
    void cmdSkupinaOkno_Click(int Index);
    // the copy rule
    void chkAK_Click();
    void optTypAK_Click(int Index);
    void optAKDenTyp1_Click();
    void optAKDenTyp2_Click();
    void optAKMesicTyp1_Click();
    void optAKMesicTyp2_Click();
    void optAKRokTyp1_Click();
    void optAKRokTyp2_Click();
    // templates
    void cmdVzor_Click();
    void mnuNactiVzor_Click(int Index);
    void mnuUloz_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Resize() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    documentEditor::Head head();
    void designTop();
    void designContent();
    void designGroups();
    void designPaymentGroup();
    void designItemGroup();
    void bindChangeMarks();
    void applyReceivedLook();
    void loadGroupStates();
    void applyProductVariant();
    void applyModeControls();
    void applyViewLock();
    void finishNewInvoice();
    void finishLoad();
    bool openStoredDocument();
    void placeNote();
    void addReverseChargeEntry();
    void fillReverseChargeCodes();
    void selectKodPdp(int code);
    void selectVatMode(int mode);
    // Selects the entry with the text; appends it first when asked and missing.
    static void selectText(platform::forms::ComboBox &cmb, const QString &text, bool append);
    QString directionText() const;
    bool receivedInvoice() const { return cSmer_ == QLatin1String("P"); }
    bool seriesNumbered() const;
    // The save's pieces.
    bool duplicateAccepted(const QString &condition, const QString &label, const QString &shown);
    bool lineRatesInList(int year);
    QString headerLiteral(const invoiceRecord::Column &c, qint32 key, int year, const QString &typeCode,
                          const QString &kindCode, const QString &templateName) const;
    const platform::forms::Control *holderControl(const QString &holder) const;
    // The controls of the editor's own that the header's columns name, found once.
    mutable QHash<QString, const platform::forms::Control *> holderControls_;
    void writeHeader(bool insert, bool templateTable, qint32 key, int year, const QString &typeCode,
                     const QString &kindCode, const QString &templateName);
    void writeLines(bool insert, bool templateTable, qint32 key);
    QString seriesTable() const;
    QString seriesRightsCondition() const;
    bool viewMode() const { return nFunkce_ == Mode::View || nFunkce_ == Mode::TemplateView; }
    void failLoad(const QString &detail);
    bool anotherWindowHolds() const;
    void bindPartyEvents();
    void bindDateEvents();
    void bindItemEvents();
    void bindCellEditorEvents();
    void bindCommandEvents();
    std::vector<int> goodsRows() const;
    void saveBeforeOutput();
    bool storedOrSaved();
    void bindAdvanceEvents();
    void bindTextBlockEvents();
    documentEditor::TextBlocks textBlocks();
    void bindTemplateEvents();
    documentEditor::TemplateTable templates() const;
    void designCopyRule();
    void addCopyRuleLabel(platform::forms::Frame &frame, const char *text, double left, double top, double width);
    // The issue date the copy dates count from; today when the box holds no date.
    QDate copyBaseDate() const;
    void writeCopySchedule(qint32 key);
    // Inside the save's transaction: the copy schedule of `key` and the template an
    // overwrite replaces.
    void writeWithDocument(qint32 key);
    // The rate and domestic totals shown for a foreign currency only; the sums under the
    // grid by the VAT mode.
    void applyCurrencyDisplay();
    void fillFromOrder(qint32 inter);
    void appendOrder(qint32 orderInter);
    void leaveAdvancePart(platform::forms::TextBox &box);
    void copyOwnFirm(platform::db::Recordset &rs);
    void takeOwnAccount(platform::db::Recordset &rs);
    invoiceCalc::LineSettings lineSettings() const;
    QStringList newLineCells(int kind, int lineNumber) const;
    void writeSummaryLine();
    void priceModeClicked(platform::forms::OptionButton &other);
    bool manualVat() const;
    itemGrid::Rules gridRules();
    enum class TypeKind { PriceList, Goods, Services, Other };
    TypeKind typeKind(const QString &text) const;
    void fillBlockFromOrganisation(bool partner, platform::db::Recordset &rs);
    void clearBlock(bool partner);
    void partyDisplayRule(bool partner);
    void leaveBezIcBox(bool partner);
    void showPaymentMorale(const QString &ico);
    void loadNewInvoiceRate();
    // A rate for the date by the setting, with the download for `downloadDate`;
    // "1,000000" and the message (when `tell`) when there is none.
    void setRateFor(const QDate &date, const QDate &downloadDate, bool tell);
    void recalcDomesticFromRate();
    void readIssueYearRates(const QString &issueDateText);
    void normaliseDateBox(platform::forms::TextBox &box);
    void calendar(platform::forms::TextBox &box, void (frmFakturyAktVyf::*validate)(bool &),
                  void (frmFakturyAktVyf::*leave)());

    quint8 nFunkce_ = Mode::New;
    QString cSmer_;
    QString cRada_;
    qint32 nVazba_ = 0;
    bool loadFailed_ = false;
    // The end of the load found no rate for a new document; said at the first activation.
    bool rateMissingAtLoad_ = false;
    // The template an overwrite replaces, removed with the new one's save.
    qint32 nReplacedTemplate_ = 0;
    std::vector<std::unique_ptr<platform::forms::Label>> copyRuleLabels_;
    // The first activation runs: the tip it shows activates the window again on closing.
    bool firstActivationRunning_ = false;
    // Boxes the keyboard handling locked itself; only these does it unlock again.
    std::set<platform::forms::TextBox *> keyLocked_;
};
