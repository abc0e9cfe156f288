#pragma once

// The frame the invoice editor and the order editor both are (Editor, at the end) and
// what they lay out and do the same way: controls reached by index across containers,
// the scrolled head with its foldable groups and the window's resize, the tax-ID rows
// of the parties, the DIČ of a non-payer, the measured height of a grid row and the
// offer of an own account in a new currency.

#include "frames/itemGrid.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace platform::db {
class Recordset;
}

namespace documentEditor {

// Controls whose containers differ by index, reached as the arrays are.
template <class T>
class Indexed {
public:
    T &operator()(int i) const { return *items_.at(i); }
    bool exists(int i) const { return items_.count(i) != 0; }
    void add(int i, std::unique_ptr<T> c) { items_[i] = std::move(c); }
    std::vector<int> indexes() const
    {
        std::vector<int> out;
        for (const auto &p : items_)
            out.push_back(p.first);
        return out;
    }

private:
    std::map<int, std::unique_ptr<T>> items_;
};

// Folds a group that shows "-" down to 150 and disables it; unfolds any other to the
// height in its Tag, enabled unless the window only views.
void FoldGroup(platform::forms::Frame &group, platform::forms::Label &sign, platform::forms::TextBox *text,
               bool viewOnly);

// The fold sign of group `index`: a dark square over the group's top left corner
// holding "-" in white, its label made into `labels`; a click on it runs `click`.
platform::forms::Label &MakeGroupSign(platform::forms::Frame &sign, Indexed<platform::forms::Label> &labels, int index,
                                      std::function<void()> click);

// The company-ID row of a party block: with the VAT ID the IČ box narrows and DIČ and
// IČ DPH follow it on the line; a key without company ID keeps the VAT ID as it was.
void LayoutPartyTaxIds(platform::forms::TextBox &ico, platform::forms::TextBox &icoBezIc,
                       platform::forms::CommandButton &pick, platform::forms::Label &lblDic,
                       platform::forms::TextBox &dic, platform::forms::Label &lblIcDph,
                       platform::forms::TextBox &icDph, bool show, double wideLabelLeft);
// The own firm's IČ, DIČ and IČ DPH in one row with the IČ DPH shown, or the design's
// row without it.
void LayoutOwnTaxIds(platform::forms::Label &ico, platform::forms::Label &lblDic, platform::forms::Label &dic,
                     platform::forms::Label &lblIcDph, platform::forms::Label &icDph, bool show);
// A DIČ that marks a non-payer takes no typing and has no VAT ID; any other change of
// a DIČ empties the VAT ID of its block.
void DicChanged(platform::forms::TextBox &dic, platform::forms::TextBox &icDph);

// The discount box on leaving it: empty stays empty and keeps `percent`, anything else
// becomes a percentage from 0 to 100 shown with two decimals.
void DiscountLeft(platform::forms::TextBox &box, double &percent);

// The height a line row takes: its code and description wrapped in their columns,
// at least 260.
int ContentRowHeight(const platform::forms::FlexGrid &grid, int row);

// After a change of the document's currency: unless the own account (prefix, number,
// bank) of the profile is one in that currency, asks to switch and gives `take` the
// profile's first account in it, or says there is none.
void OfferOwnAccount(const QString &profile, const QString &currency, const QString &prefix, const QString &account,
                     const QString &bank, const QString &caption,
                     const std::function<void(platform::db::Recordset &)> &take);

// The own firm's account list at the mouse: the chosen row's cells, none when it was
// left without a choice.
struct AccountRow {
    QString currency, prefix, account, bank, bankName, iban, bic;
};
std::optional<AccountRow> PickOwnAccount(platform::forms::Form &source);

// ---- the pop-up lists of templates and texts ----

// The entries of a menu array from rows of (caption, tag): entry 0 kept, the others
// made anew, each shown; false when there is no row.
bool FillMenuEntries(platform::forms::MenuArray &entries, platform::db::Recordset &rows, bool withTag);
// "Vzor byl uložen" in the save confirmation.
void ConfirmTemplateSaved();

// Where an editor's templates are: their head table and the condition of the
// editor's kind of document ("smer='V'", "Strana=1").
struct TemplateTable {
    QString table;
    QString kind;
};
// The "Vzor" pop-up's list: the kind's templates by name, the load entry enabled only
// when there is one.
void FillTemplateMenu(const TemplateTable &templates, platform::forms::MenuItem &load,
                      platform::forms::MenuArray &entries);
// The document filled anew from template `inter` by `refill`. A template removed
// meanwhile would make the reload give up and close the document: it is said under
// `caption` instead, and nothing changes.
void RefillFromTemplate(const TemplateTable &templates, qint32 inter, const QString &caption,
                        const std::function<void(qint32 inter)> &refill);
// The document stored as a template under the name asked for (`prompt`, `title`): a
// name taken asks to overwrite it; `save` gets the template it replaces (0: none) to
// remove in the save's own transaction, so a failed save keeps it, and answers whether
// it saved; then the confirmation.
void SaveAsTemplate(const TemplateTable &templates, const QString &prompt, const QString &title,
                    const std::function<bool(const QString &name, qint32 replaced)> &save);
// Where the numbering of a kind is switched on (the settings page and its switch,
// untranslated), or that the number may be typed: the sentence every message about a
// missing number ends with.
QString WhereNumberingIsSwitchedOn(const QString &page, const QString &numberingSwitch);
// A document stored without a number while its kind is not numbered, and where the
// numbering is switched on, under `title`. The caller tells it once a window.
void TellSavedWithoutNumber(const QString &page, const QString &numberingSwitch, const QString &title);
// Where the cash documents' numbering is switched on: the page and the switch of
// receipts (true) or of expenses.
struct NumberingPlace {
    QString page, numberingSwitch;
};
NumberingPlace CashNumberingPlace(bool receipt);
// A currency without a rate for the document's date, said with where the rate is typed
// or the rate list filled in.
void TellRateMissing(const QString &title);

// ---- the text blocks ----

// The text blocks of an editor: the box of each group with its buttons "Vyplnit ze
// vzoru" (the definitions pop-up) and "Otevřít v novém okně", wired to the window's
// handlers; a block taking a text marks the document changed.
struct TextBlocks {
    platform::forms::Form &form;
    Indexed<platform::forms::TextBox> &boxes;
    Indexed<platform::forms::CommandButton> &fromDefinition;
    Indexed<platform::forms::CommandButton> &inWindow;
    platform::forms::MenuItem &menu;
    platform::forms::MenuArray &entries;
    bool &changed;

    // The buttons and the pop-up's entries call the three.
    void bind(const std::function<void(int)> &definitionClick, const std::function<void(int)> &windowClick,
              const std::function<void(int)> &entryClick);
    // The pop-up of the definitions over block `block`.
    void popUpDefinitions(int block);
    // The chosen definition's text into the block the pop-up was for.
    void takeDefinition(int entry);
    // The block in the larger window, editable or read-only.
    void openInWindow(int block, bool editable);
};

// The definitions menu of text block `block`: one entry a definition of the run's
// document language, by name, entry 0 kept and the others made anew; the block in the
// menu's Tag. False, and said under `title`, when there is no definition.
bool FillTextDefinitions(platform::forms::MenuItem &menu, platform::forms::MenuArray &entries, int block,
                         const QString &title);
// The text of the chosen definition, read again by its name (it may have gone
// meanwhile: then said, and none).
std::optional<QString> ChosenTextDefinition(const QString &name, const QString &title);
// The block's text in the larger window, editable or read-only; true when it was left
// with OK and the block took the edited text.
bool EditTextBlock(platform::forms::TextBox &block, bool editable);

// The texts Text1 to Text3 of an order or job's head appended to the three blocks in
// that order, each under a separator naming the document (year/series/number); a
// block whose text is empty is left alone. True when a text was appended.
bool AppendDocumentTexts(platform::db::Recordset &head, platform::forms::TextBox &text1,
                         platform::forms::TextBox &text2, platform::forms::TextBox &text3);

// ---- the frame both editors are ----

// The design's order of creation, which is the tab order and the stacking of
// overlapping controls, for a window whose frame made its controls first: each listed
// control with those that follow it in the present order, up to the next listed one,
// the runs in the order listed.
void RestoreDesignOrder(platform::forms::Form &form, std::initializer_list<const platform::forms::Control *> runs);

// The invoice editor and the order and job editor: the state of the same meaning, the
// strip with the currency and the totals, the button rows, the scrolled head with the
// own firm and the partner, the foldable groups with the text blocks and the item
// grid's group, and what the two do alike with them. The caller's protocol (Funkce,
// Rada, Vzor, Vazba, Aktualizace) is the same for both.
class Editor : public platform::forms::Form {
public:
    ~Editor() override;

    // ---- the protocol: setters only store, nothing loads ----
    bool IsLoaded() const { return bIsLoaded; }
    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 f) { nFunkce_ = f; }
    QString Rada() const { return cRada_; }
    void setRada(const QString &r) { cRada_ = r; }
    void setVzor(const QString &v) { cVzor = v; }
    qint32 Vazba() const { return nVazba_; }
    void setVazba(qint32 v) { nVazba_ = v; }
    void Aktualizace(qint32 inter) { nInter = inter; }

    // ---- state ----
    bool bNova = false;
    qint32 nInter = 0;
    bool bIsLoaded = false;
    bool bChanged = false;
    bool bSaved = false;
    bool bIgnoreClicks = false;
    bool bAdvanceColumn = false;
    bool bCommitOnLostFocus = false;
    bool bPriceListWithVat = false;
    // A company ID was typed (or written) since an IČ box last got the focus.
    bool bIcoChanged = false;
    // A save without a number has said where numbering is switched on (once a window).
    bool bToldWithoutNumber = false;
    QString cVzor;
    QString cFirmProfile;
    double nDiscountPercent = 0;
    float nVatRateDefault = -1;
    float nVatRateBasic = 0;
    float nVatRateReduced = 0;
    std::unique_ptr<platform::db::Recordset> oRecordset;
    std::unique_ptr<platform::db::Recordset> oLines;

    template <class T>
    using Indexed = documentEditor::Indexed<T>;

    // ---- the strip ----
    platform::forms::Frame fraMain;
    platform::forms::Frame fraTop;
    platform::forms::Label lblDPH;
    platform::forms::ComboBox cmbDPH;
    platform::forms::Label lblMenaFa;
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
    platform::forms::Frame fraLBtn;
    platform::forms::CommandButton cmdTisk;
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

    // the text blocks
    Indexed<platform::forms::TextBox> txtSkupina;
    Indexed<platform::forms::CommandButton> cmdSkupinaVzor;
    Indexed<platform::forms::CommandButton> cmdSkupinaOkno;

    // the item lines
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
    platform::forms::TextBox txtEdit;
    platform::forms::TextBox txtEditMulti;
    platform::forms::ComboBox cmbList;
    platform::forms::ComboBox cmbEdit;
    platform::forms::CommandButton cmdCis;
    // The item grid's core with its one in-cell editor (txtEdit, txtEditMulti, cmbList,
    // cmdCis); the window gives its rules.
    itemGrid::ItemGrid grid_;

    platform::forms::TimerControl tmrUnload;

    // the row menu of "..."
    platform::forms::MenuItem mnuRadky;
    platform::forms::MenuItem mnuAddText;
    platform::forms::MenuItem mnuInsText;
    platform::forms::MenuItem mnuAddPozn;
    platform::forms::MenuItem mnuInsPozn;
    // the text definitions offered to a text block, a pop-up only
    platform::forms::MenuItem mnuVzory;
    platform::forms::MenuArray mnuVzor;
    // the templates of "&Vzor", and the document stored as one
    platform::forms::MenuItem popup_vz;
    platform::forms::MenuItem mnuNacti;
    platform::forms::MenuArray mnuNactiVzor;
    platform::forms::MenuItem mnuUloz;

    // ---- events ----
    void lblPM_Click(int Index);
    void vsc_Change();
    void imgZmeny_Click();
    void cmdKonec_Click();
    // text blocks
    void cmdSkupinaVzor_Click(int Index);
    void mnuVzor_Click(int Index);
    void cmdSkupinaOkno_Click(int Index);
    // templates
    void cmdVzor_Click();
    void mnuNactiVzor_Click(int Index);
    void mnuUloz_Click();
    // the item lines: a line of its kind (0 an item, 1 a text, 2 a note) after the last
    // or at the current one, and the row menu of "..." offering texts and notes
    virtual void cmdAdd_Click(int Index) = 0;
    virtual void cmdIns_Click(int Index) = 0;
    void cmdVice_Click();
    // the partner's company ID, the discount and the rate
    virtual void cmdIco_Click() = 0;
    void txtIcoOdb_GotFocus();
    void txtIcoOdb_KeyDown(int &KeyCode, int Shift);
    void txtIcoOdbBezIc_Change();
    void txtIcoOdbBezIc_KeyDown(int &KeyCode, int Shift);
    void txtSleva_LostFocus();
    void txtKurz_GotFocus();
    // The partner's tax-ID row with the VAT ID shown or without it.
    void LayoutPartnerTaxIds(bool show);

    // ---- the item grid, handed to grid_ ----
    // One line's money cells computed again, then the line's summary and the totals.
    void RecalcLine(int row);
    // The totals of the shown lines into the strip, then the summary line.
    void RecalcTotals();
    void flg_RowColChange();
    void flg_KeyPress(int &KeyAscii);
    void flg_DblClick();
    void flg_GotFocus();
    void flg_LeaveCell();
    void flg_Scroll();
    void flg_MouseUp(int Button, int Shift, double X, double Y);
    void flg_MouseMove(int Button, int Shift, double X, double Y);
    void Edit(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int keyAscii);
    void EditKeyCode(platform::forms::FlexGrid &grid, platform::forms::Control &editor, int keyCode, int shift,
                     bool multiLine);
    void CommitCellEdit();
    // The unit list (1) or the VAT rates of the year (2) into the list editor.
    void FillCellList(int kind);
    void txtEdit_KeyPress(int &KeyAscii);
    void txtEditMulti_KeyPress(int &KeyAscii);
    void txtEdit_KeyDown(int &KeyCode, int Shift);
    void txtEditMulti_KeyDown(int &KeyCode, int Shift);
    void cmbList_KeyDown(int &KeyCode, int Shift);
    void cmbEdit_KeyDown(int &KeyCode, int Shift);
    void cmdCis_MouseDown(int Button, int Shift, double X, double Y);
    // The price entry (without or with VAT), the discounts and the unfolded texts.
    void optBD_Click();
    void optVD_Click();
    void chkSleva_Click();
    void chkRozbalTexty_Click();
    // The grid's columns for the document's settings.
    virtual void SetupGridColumns() = 0;

protected:
    // `groups` foldable groups, the item grid in group `itemGroup` with its one-line cell
    // editor of the name; `textsMenu` is the caption of the text definitions' pop-up.
    Editor(const QString &name, int groups, int itemGroup, const QString &cellEditor, const QString &textsMenu);

    void Form_Resize() override;
    void Form_Deactivate() override;

    // ---- what each editor tells ----
    // The caption of the summary line under the item grid ("Celkem za …").
    virtual QString summaryCaption() const = 0;
    // Whether the totals just summed write the summary line again.
    virtual bool totalsRewriteSummary(const invoiceCalc::Totals &t) const
    {
        Q_UNUSED(t);
        return true;
    }
    // The last group the head stacks.
    virtual int lastGroup() const = 0;
    // Where the editor's templates are.
    virtual TemplateTable templates() const = 0;
    // The question for a new template's name and its title.
    struct TemplateTexts {
        QString prompt, title;
    };
    virtual TemplateTexts templateTexts() const = 0;
    // Stores the window (an empty name) or the window as a new template of the name;
    // bSaved tells the outcome.
    virtual void saveDocument(const QString &templateName) = 0;

    // The column centred in the window, the viewport below the strip, the scroll range and
    // its page step (half a maximum above the viewport, the maximum above 2, else kept).
    void Resize();
    // Stacks the groups 1 to the last below one another (a hidden group takes no room),
    // fits the content and its border lines, and resizes.
    void StackGroups();
    // The own firm's block: its caption in bold, the IČ row (DIČ, and IČ DPH hidden until
    // LayoutOwnTaxIds shows it), the name and address lines as typed from 690 down,
    // `lineStep` apart, and the refresh button "R".
    void PlaceOwnFirm(const QString &caption, double lineStep);
    // The partner's block under `caption` (the editor's own label): the caption in bold,
    // the IČ box (and the "Bez IČ" box over it, hidden) with its picker, DIČ, IČ DPH
    // (hidden), the name, second name, street, town with postcode and country.
    void PlacePartner(platform::forms::Label &caption, const QString &text);
    // The partner's block from organisation `rs`: the IDs (the VAT ID's row laid out
    // outside Slovakia), the names, the address and a discount above 0.
    void fillPartner(platform::db::Recordset &rs);
    // The organisation of company ID `ico` (typed since the box got the focus) into a
    // block by `fill`, then the focus to `next`. One not in the list is offered as a new
    // organisation and looked up once more; after No, `clear` empties the block.
    void lookupOrganisation(const QString &ico, const std::function<void(platform::db::Recordset &)> &fill,
                            const std::function<void()> &clear, platform::forms::Control &next);
    // The same for the partner's block.
    void lookupPartnerByIco(const QString &ico, platform::forms::Control &next);
    // What the editor keeps beside the partner's block, from the organisation or emptied.
    virtual void partnerExtrasFrom(platform::db::Recordset &) {}
    virtual void clearPartnerExtras() {}
    // The offer of a new organisation (the subject of organisations, above the frame):
    // false only after No.
    virtual bool offerNewOrganisation(const QString &ico) = 0;
    // Once a window: the document was stored without a number while its kind is not
    // numbered (TellSavedWithoutNumber).
    void tellSavedWithoutNumber(const QString &page, const QString &numberingSwitch);
    // The row under the item grid: the line buttons from `left` at `top`, the discount
    // from `discountLeft`, the price mode and the switch of the texts.
    void placeLineButtons(double left, double top, double discountLeft);
    // A row of totals at `top`: each caption, its locked box aligned right (tagged
    // "Lock" where `lockTag`) and beside it its currency label of `currencies`.
    struct Total {
        platform::forms::Label *label;
        const char *text;
        platform::forms::TextBox *box;
        double left;
    };
    void placeTotals(std::initializer_list<Total> row, platform::forms::ControlArray<platform::forms::Label> &currencies,
                     double top, bool lockTag);
    // Group `index` `height` high when unfolded, in the colour, with its fold sign;
    // the sign's label.
    platform::forms::Label &placeGroup(int index, int height, const QColor &back, const char *caption = nullptr);
    // The two rows of buttons under the head, `leftWidth` and `rightWidth` wide in the
    // colour, their buttons `step` apart.
    using ButtonRow = std::initializer_list<std::pair<platform::forms::CommandButton *, const char *>>;
    void placeButtonRows(double leftWidth, double rightWidth, double step, const QColor &back, ButtonRow left,
                         ButtonRow right);
    // The own firm's IČ, DIČ, IČ DPH, name, address and registration from its record
    // (none: empty), the IDs and address trimmed where `trim`.
    void showOwnFirm(platform::db::Recordset &rs, bool trim);
    // What viewing locks alike: the text blocks, their definitions and the grid's cells.
    void lockForViewing();
    // The currency labels read the code; the rate, the domestic total and, with VAT, the
    // domestic base and VAT show for a foreign currency only, and the note makes room.
    void showCurrencyParts(const QString &code, bool foreign, bool withVat);
    // The note on its row from the left edge of the domestic total, 6525 wide, or with
    // reverse charge from that of the domestic base, 3705 wide; where domestic totals
    // show on its row it begins after them and ends within the strip.
    void placeNote();
    // The document's keys outside the cell editor; the number box counts as locked
    // while the series numbers.
    void documentKeyDown(int &KeyCode, const platform::forms::TextBox &numberBox, bool numbered);
    TextBlocks textBlocks();
    void bindTextBlockEvents();
    void bindTemplateEvents();
    void bindLineMenu();
    // The item grid's and its in-cell editor's events.
    void bindItemGridEvents();
    // The item grid's rules both editors give alike (the caption, viewing, the
    // arithmetic, the changed flag and the grid's flags); the window adds its own.
    itemGrid::Rules frameGridRules();
    // A price-entry option clicked; `other` is the option of the mode in force. The
    // price entry is stored with the document.
    void priceModeClicked(platform::forms::OptionButton &other);
    // The summary line from the totals in the strip.
    void writeSummaryLine();
    // The domestic totals from the document's totals at the rate, then the summary line.
    void domesticTotalsAtRate();
    // The groups folded as the user left them (settings `keyPrefix` 0, 1, ...), the
    // text groups that only Skelomar has hidden in Tarvolin, and the head stacked.
    void loadGroupStates(const QString &keyPrefix, std::initializer_list<int> skelomarOnly);
    void saveGroupStates(const QString &keyPrefix);
    bool viewMode() const { return nFunkce_ == kView || nFunkce_ == kTemplateView; }

    // The modes both editors number alike.
    static constexpr quint8 kNew = 0, kUpdate = 1, kView = 2, kTemplateView = 5, kTemplateRefill = 6;

    quint8 nFunkce_ = kNew;
    // The group that holds the item grid.
    int itemGroup_ = 0;
    QString cRada_;
    qint32 nVazba_ = 0;
    bool loadFailed_ = false;
    // The end of the load found no rate for a new document or a copy; said at the first activation.
    bool rateMissingAtLoad_ = false;
    // The template of the same name that a template save replaces, in its transaction.
    qint32 nReplacedTemplate_ = 0;
    // Boxes the keyboard handling locked itself; only these does it unlock again.
    std::set<platform::forms::TextBox *> keyLocked_;
};

} // namespace documentEditor
