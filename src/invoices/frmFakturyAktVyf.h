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
// frmFakturyAktVyf_copyrule.cpp (the rule of automatic copies) and frmFakturyAktVyf_orders.cpp
// (invoices from orders and jobs); what it shares with the order editor is the frame's
// (frames/documentEditor.h).

#include "rules/invoiceCalc.h"
#include "invoiceRecord.h"

#include "frames/documentEditor.h"
#include "frames/itemGrid.h"
#include "organisations/modOrganPre.h"

#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class frmFakturyAktVyf : public documentEditor::Editor, public modOrganPre::PartnerEditor {
    Q_OBJECT
public:
    using Mode = invoiceRecord::InvoiceEditMode;

    frmFakturyAktVyf();
    ~frmFakturyAktVyf() override;

    // ---- the protocol (with the frame's): setters only store, nothing loads ----
    QString Smer() const { return cSmer_; }
    void setSmer(const QString &s) { cSmer_ = s; }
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

    // ---- state (with the frame's) ----
    bool bUnloadByTimer = false;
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
    qint16 nDueDays = 0;
    qint16 nSeriesDueDays = 0;

    // ---- the strip and the head (with the frame's) ----
    platform::forms::Label lblFaktura;
    platform::forms::TextBox txtFa;
    platform::forms::ComboBox cmbFaRada;
    platform::forms::Label lblTypFa;
    platform::forms::ComboBox txtTypFa;
    platform::forms::Label lblDruhFa;
    platform::forms::ComboBox txtDruhFa;
    platform::forms::ComboBox txtMenaFa;
    platform::forms::ComboBox cmbKodyPDP;
    platform::forms::CommandButton cmdEmal;
    platform::forms::Line linDelic;
    // partner
    platform::forms::Label lblOdberatel;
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

    // groups 2, 3, 4 and 6 are the text blocks

    // group 5: the item lines
    platform::forms::CheckBox chkPrepocet;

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
    void SetupGridColumns() override;
    void FillLines();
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
    void ShowRecipientVatId(bool bShow);
    void ShowOwnVatId(bool bShow);

    // ---- events ----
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
    void cmdAdd_Click(int Index) override;
    void cmdIns_Click(int Index) override;
    void cmdDel_Click();
    // ---- the advance deduction ----
    void txtZalKc_Change();
    void txtZalKc_LostFocus();
    void txtZalZD_LostFocus();
    void txtZalD_LostFocus();
    void picCalc_Click();
    void chkPrepocet_Click();
    void chkRozpisDPH_Click();
    void txtTypFa_Click();
    // own firm
    void cmdRefMaj_Click();
    void cmdUcet_Click();
    // partner and recipient
    void cmdIco_Click() override;
    void cmdIcoP_Click();
    void cmdUcetOrg_Click();
    void cmdDruhUctovani_Click();
    void txtDicOdb_Change();
    void txtDicPri_Change();
    void txtIcoOdb_Change();
    void txtIcoOdb_LostFocus();
    void txtIcoOdbBezIc_LostFocus();
    void txtIcoPri_GotFocus();
    void txtIcoPri_KeyDown(int &KeyCode, int Shift);
    void txtIcoPri_Change();
    void txtIcoPri_LostFocus();
    void txtIcoPriBezIc_Change();
    void txtIcoPriBezIc_LostFocus();
    // rate and dates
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
    // the copy rule
    void chkAK_Click();
    void optTypAK_Click(int Index);
    void optAKDenTyp1_Click();
    void optAKDenTyp2_Click();
    void optAKMesicTyp1_Click();
    void optAKMesicTyp2_Click();
    void optAKRokTyp1_Click();
    void optAKRokTyp2_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    void designTop();
    void designContent();
    void designGroups();
    void designPaymentGroup();
    void designItemGroup();
    void bindChangeMarks();
    void applyReceivedLook();
    void applyModeControls();
    void applyViewLock();
    void finishNewInvoice();
    void finishLoad();
    bool openStoredDocument();
    // The note as the frame places it, the reverse-charge codes beside it in that mode.
    void placeNoteAndCodes();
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
    void failLoad(const QString &detail);
    bool anotherWindowHolds() const;
    void bindPartyEvents();
    void bindDateEvents();
    void bindItemEvents();
    void bindCommandEvents();
    std::vector<int> goodsRows() const;
    void saveBeforeOutput();
    bool storedOrSaved();
    void bindAdvanceEvents();
    int lastGroup() const override { return receivedInvoice() ? 6 : 7; }
    documentEditor::TemplateTable templates() const override;
    TemplateTexts templateTexts() const override;
    void saveDocument(const QString &templateName) override { SaveInvoice(templateName); }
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
    QString summaryCaption() const override;
    bool totalsRewriteSummary(const invoiceCalc::Totals &t) const override;
    bool manualVat() const;
    itemGrid::Rules gridRules();
    enum class TypeKind { PriceList, Goods, Services, Other };
    TypeKind typeKind(const QString &text) const;
    void fillRecipient(platform::db::Recordset &rs);
    void partnerExtrasFrom(platform::db::Recordset &rs) override;
    void clearPartnerExtras() override;
    bool offerNewOrganisation(const QString &ico) override;
    void partyDisplayRule(bool partner);
    void leaveBezIcBox(bool partner);
    void showPaymentMorale(const QString &ico);
    void loadNewInvoiceRate();
    // A rate for the date by the setting, with the download for `downloadDate`;
    // "1,000000" and the message (when `tell`) when there is none.
    void setRateFor(const QDate &date, const QDate &downloadDate, bool tell);
    void readIssueYearRates(const QString &issueDateText);
    void normaliseDateBox(platform::forms::TextBox &box);
    void calendar(platform::forms::TextBox &box, void (frmFakturyAktVyf::*validate)(bool &),
                  void (frmFakturyAktVyf::*leave)());

    QString cSmer_;
    std::vector<std::unique_ptr<platform::forms::Label>> copyRuleLabels_;
    // The first activation runs: the tip it shows activates the window again on closing.
    bool firstActivationRunning_ = false;
};
