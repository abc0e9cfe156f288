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
#include "frames/itemGrid.h"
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

class frmObjednavkyAkt : public documentEditor::Editor,
                         public modOrganPre::PartnerEditor,
                         public platform::forms::OrderLinkCommands {
    Q_OBJECT
public:
    using Mode = orderRecord::OrderEditMode;

    frmObjednavkyAkt();
    ~frmObjednavkyAkt() override;

    // ---- the protocol (with the frame's): setters only store, nothing loads ----
    quint8 Strana() const { return nStrana_; }
    void setStrana(quint8 s) { nStrana_ = s; }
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

    // ---- state (with the frame's) ----
    bool bLinkToSource = false;
    bool bPlainCopy = false;
    QString cOwnPhone;
    QString cOwnFax;
    QString cOwnWeb;
    QString cOwnEmail;
    // The type shown before the last change of the type list.
    QString cPrevTypObj;

    // ---- the strip and the head (with the frame's) ----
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
    platform::forms::ComboBox cmbMena;
    platform::forms::CommandButton cmdPrevzit;

    // own firm
    platform::forms::Label lblPSC;
    platform::forms::TextBox txtIban;
    platform::forms::TextBox txtBic;
    // partner
    platform::forms::Label lblObjednatel;

    // groups 0, 1, 2 and 4 are the text blocks, group 3 the item lines

    // ---- the load, in its order ----
    void resetState();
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
    void SetupGridColumns() override;
    void ShowVatModeControls();
    void FillLines(platform::db::Recordset &rs);
    void RecalcDomesticTotals();
    void LoadExchangeRate();
    void ApplyNumberOnSave();

    void HideCurrentLine();

    // ---- the save ----
    // Saves the document (or the template the window holds); a name saves the present
    // content as a new template of that name. The result is bSaved.
    void SaveOrder(const QString &templateName = QString());
    void cmdOK_Click();
    void cmdUlozit_Click();
    void cmdUlozitAnova_Click();

    // ---- the print ----
    void cmdTisk_Click();

    // ---- the issue of the number ----
    void cmdVystavit_Click();
    void cmdVystavitT_Click();
    void txtObj_GotFocus();
    // The working table of a line rewrite, by user and station.
    QString lineWorkTable() const;
    static bool deliveryDateRequired();

    // ---- layout ----
    void LayoutOwnTaxIds(bool show);
    void ApplySideCaptions(quint8 side);

    // ---- what the organisation overview writes into a new document ----
    QString editorName() const override { return QStringLiteral("frmObjednavkyAkt"); }
    void setControlText(const QString &control, const QString &text) override;
    void setControlValue(const QString &control, int value) override;
    void setListIndex(const QString &control, int index) override;
    void txtPDSplatnosti_LostFocus() override {}

    // ---- events ----
    void tmrUnload_Timer();
    void txtObj_Change();
    void txtDicOdb_Change();
    void txtTypObj_DropDown();
    void txtTypObj_Click();
    void cmbMena_Click();
    void cmbObjRada_Click();
    void cmdAdd_Click(int Index) override;
    void cmdIns_Click(int Index) override;
    void cmdDel_Click();
    void cmbDPH_Click();
    void cmdRefMaj_Click();
    void cmdUcet_Click();
    void cmdIco_Click() override;
    void LookupPartnerByIco(const QString &ico);
    bool offerNewOrganisation(const QString &ico) override;
    void txtIcoOdb_Change();
    void txtIcoOdb_LostFocus();
    void txtIcoOdbBezIc_LostFocus();
    void txtPrijeti_Validate(bool &Cancel);
    void txtPrijeti_LostFocus();
    void txtTermin_LostFocus();
    void picOd_Click();
    void picDo_Click();
    void txtKurz_Validate(bool &Cancel);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_Unload(int &Cancel) override;

private:
    void designTop();
    void designContent();
    void designGroups();
    void bindChangeMarks();
    void bindHeaderEvents();
    void bindItemEvents();
    void bindSaveEvents();
    void bindIssueEvents();
    int lastGroup() const override { return 4; }
    documentEditor::TemplateTable templates() const override;
    TemplateTexts templateTexts() const override;
    void saveDocument(const QString &templateName) override { SaveOrder(templateName); }
    void appendDocument(qint32 source);
    // The numbering core on this document's series, this year; asks nothing.
    invoiceIssue::Result issueNumber();
    // The window after an issue: the number shown, or the reason told.
    void showIssued(const invoiceIssue::Result &r);
    void issueFailed(const QString &error);
    bool anotherWindowHolds() const;
    // The column's value as the header's statement writes it, at the end of `out`.
    void appendHeaderLiteral(QString &out, const documentRecord::Column &c, qint32 key, const QString &type,
                             const QString &templateName) const;
    void writeHeader(platform::db::Database &db, bool insert, bool templateTable, qint32 key, const QString &type,
                     const QString &templateName);
    void writeLines(platform::db::Database &db, bool insert, bool templateTable, qint32 key);
    itemGrid::Rules gridRules();
    invoiceCalc::LineSettings lineSettings() const;
    bool servicesDocument() const;
    bool priceListDocument() const;
    void moveIntoNewRow();
    void buildVatModeList();
    void applyViewLock();
    void failLoad(const QString &detail);
    bool templateMode() const
    {
        return nFunkce_ == Mode::TemplateUpdate || nFunkce_ == Mode::TemplateView || nFunkce_ == Mode::TemplateRefill;
    }
    bool seriesNumbered() const;
    bool sourceOfNewDocument() const { return (nVazba_ > 0 && bLinkToSource) || bPlainCopy; }
    bool foreignCurrency() const;
    void loadSeriesList();
    void copyOwnFirm(platform::db::Recordset &rs);
    void takeOwnAccount(platform::db::Recordset &rs);
    void focusAfterPick();
    QString summaryCaption() const override;
    QString typeText(const char *untranslated) const;
    // Selects the entry with the text; appends it first when asked and missing.
    static bool selectText(platform::forms::ComboBox &cmb, const QString &text, bool append);

    quint8 nStrana_ = orderRecord::Job;
};
