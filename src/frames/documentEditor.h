#pragma once

// What the invoice editor and the order editor lay out and do the same way: controls
// reached by index across containers, the scrolled head with its foldable groups and
// the window's resize, the tax-ID rows of the parties, the DIČ of a non-payer, the
// measured height of a grid row and the offer of an own account in a new currency.

#include "platform/forms/forms.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {
class Recordset;
}
namespace platform::forms {
class FlexGrid;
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

// The scrolled head of an editor: its column, viewport, scroll bar, button rows and
// content, and the group frames stacked in it.
struct Head {
    platform::forms::Form &form;
    platform::forms::Frame &fraMain;
    platform::forms::Frame &fraPosuvnik;
    platform::forms::VScrollBar &vsc;
    platform::forms::Frame &fraLBtn;
    platform::forms::Frame &fraRBtn;
    platform::forms::Frame &fraHlava;
    platform::forms::Line &linLeva;
    platform::forms::Line &linPrava;
    platform::forms::Line &linPosledni;
};

// The column centred in the window, the viewport below the strip, the scroll range and
// its page step (half a maximum above the viewport, the maximum above 2, else kept).
void Resize(const Head &h);
// Folds a group that shows "-" down to 150 and disables it; unfolds any other to the
// height in its Tag, enabled unless the window only views.
void FoldGroup(platform::forms::Frame &group, platform::forms::Label &sign, platform::forms::TextBox *text,
               bool viewOnly);
// Stacks the groups 1 to `last` below one another (a hidden group takes no room), fits
// the content and its border lines, and resizes.
void StackGroups(const Head &h, platform::forms::ControlArray<platform::forms::Frame> &groups,
                 platform::forms::ControlArray<platform::forms::Frame> &signs, int last);

// The own firm's block of a head: its caption in bold, the IČ row (DIČ, and IČ DPH
// hidden until LayoutOwnTaxIds shows it), the name and address lines as typed from
// 690 down, `lineStep` apart, and the refresh button "R".
struct OwnFirmBlock {
    platform::forms::Label &caption, &lblIco, &ico, &lblDic, &dic, &lblIcDph, &icDph;
    std::vector<platform::forms::Label *> lines;
    platform::forms::CommandButton &refresh;
};
void PlaceOwnFirm(const OwnFirmBlock &b, const QString &caption, double lineStep);

// The partner's block of a head: its caption in bold, the IČ box (and the "Bez IČ"
// box over it, hidden) with its picker, DIČ, IČ DPH (hidden), the name, second name,
// street, town with postcode and country.
struct PartnerBlock {
    platform::forms::Label &caption, &lblIco;
    platform::forms::TextBox &ico, &icoBezIc;
    platform::forms::CommandButton &pick;
    platform::forms::Label &lblDic;
    platform::forms::TextBox &dic;
    platform::forms::Label &lblIcDph;
    platform::forms::TextBox &icDph, &name, &name2, &street, &town, &postcode, &country;
};
void PlacePartner(const PartnerBlock &b, const QString &caption);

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

// The rate label and box, the domestic total and, with VAT, the domestic base and VAT
// shown for a foreign currency only; the currency labels read the code.
struct CurrencyParts {
    platform::forms::ControlArray<platform::forms::Label> &lblMena;
    platform::forms::Label &lblKurz;
    platform::forms::TextBox &txtKurz;
    std::vector<platform::forms::Control *> domesticTotal;  // caption, box, currency label
    std::vector<platform::forms::Control *> domesticParts;  // base and VAT, their captions and labels
};
void ShowCurrencyParts(const CurrencyParts &parts, const QString &code, bool foreign, bool withVat);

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
// A document stored without a number while its kind is not numbered: where the
// numbering is switched on (the settings page and its switch, untranslated), under
// `title`. The caller tells it once a window.
void TellSavedWithoutNumber(const QString &page, const QString &numberingSwitch, const QString &title);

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

} // namespace documentEditor
