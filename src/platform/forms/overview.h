#pragma once

// The members that the main window and the popup-menu holders call "by name" on a
// window: the active child window or the overview whose grid header was
// right-clicked. Each group is a plain C++ interface whose members do nothing by
// default, so a window implements only what it offers and a command sent to a
// window without it does nothing: no message, no change.
//
//     filterOverview().Suma();                       // the overview that showed "Funkce"
//     activeMembers<RecordCommands>().cmdAkt_Click(); // the active child window
//     windowMembers<InvoiceListCommands>(gIssuedInvoiceList).DDPP(series);
//
// windowMembers() casts the window to the interface, and for a window that does
// not implement it (or none at all) answers a shared do-nothing instance.
// implements() tells whether a window offers the group, for the menus that show or
// enable items by it.
//
// A window with two grids (flgA, flgB with lblVyberA, lblVyberB) has no flg and no
// lblVyber; it answers menuGrid() and menuLabel() with the grid whose header was
// right-clicked last, and the column commands act on that grid.

#include "platform/forms/form.h"

#include <QString>
#include <optional>

namespace platform::forms {

class FlexGrid;
class Label;

// The common overview interface and the commands of the grid-function menu
// ("Funkce"), called on the overview held in filterSortState().gFilterForm.
class OverviewWindow {
public:
    OverviewWindow() = default;
    OverviewWindow(const OverviewWindow &) = delete;
    OverviewWindow &operator=(const OverviewWindow &) = delete;
    // A window that goes is no longer the filter form.
    virtual ~OverviewWindow();

    // The grid whose column the header menu or the cell filter worked on last.
    int nSloupecV = 0;

    // The overview's grid and selection label; nullptr where the window has none
    // under these names (the two-grid windows).
    virtual FlexGrid *flg() { return nullptr; }
    virtual Label *lblVyber() { return nullptr; }
    // The grid and label the column menu was opened from: flg and lblVyber, or the
    // clicked one of a two-grid window.
    virtual FlexGrid *menuGrid() { return flg(); }
    virtual Label *menuLabel() { return lblVyber(); }

    // The SQL expression behind a grid column; empty for a column that offers no
    // filter or sort.
    virtual QString SrcPol(int column) { (void)column; return {}; }
    // The statement of the current list with its filters and order.
    virtual QString NactiSelect() { return {}; }

    virtual void Vyfiltruj() {}
    virtual void MinulyVyber() {}
    virtual void ZrusVyber() {}
    virtual void Suma() {}
    virtual void ObnovSirkySloupcu() {}
    virtual void ReadFlg() {}
    virtual void cmdHledat_Click() {}
    virtual void cmdTiskP_Click() {}
    virtual void cmdRef_Click() {}
    virtual void TiskVykaz() {}
    virtual void HrZmeny() {}
    virtual void HrDelete() {}
    // The invoice overview's print dispatch: print kind, then the output form and the
    // internal number (0 = the invoice of the current row), both optional.
    virtual void Tisk(int kind, std::optional<int> outputForm = std::nullopt, qint32 inter = 0)
    {
        (void)kind; (void)outputForm; (void)inter;
    }
};

// The record popups of the overviews and the buttons they press by name on the
// active window (the record of the current grid row).
class RecordCommands {
public:
    virtual ~RecordCommands() = default;

    virtual void cmdNova_Click() {}
    virtual void cmdAkt_Click() {}
    virtual void cmdPro_Click() {}
    virtual void cmdDel_Click() {}
    virtual void cmdDelete_Click() {}
    virtual void cmdKopie_Click() {}
    virtual void cmdTisk_Click() {}
    virtual void cmdZaplat_Click() {}
    virtual void cmdStorno_Click() {}
    virtual void cmdParovani_Click() {}
    virtual void cmdExpFa_Click() {}
    virtual void cmdImpFa_Click() {}
    // Deferred actions 1 and 2 of the main window's timer.
    virtual void cmdPD_Click() {}
    virtual void TiskPD() {}
    virtual void TiskPD1x() {}
    virtual void TiskPD2x() {}
    // Envelopes, address labels and postal submission sheets.
    virtual void Popup_Tisk_ObM_Click() {}
    virtual void Popup_Tisk_ObD_Click() {}
    virtual void Popup_Tisk_ObV_Click() {}
    virtual void Popup_Tisk_ObX_Click() {}
    virtual void Popup_Tisk_AS1_Click() {}
    virtual void Popup_Tisk_ASvyber_Click() {}
    virtual void Popup_Tisk_PA1_Click() {}
    virtual void Popup_Tisk_PAvyber_Click() {}
    // Stock movements.
    virtual void ProPohyb() {}
    virtual void AktPohyb() {}
    // Shows the document's job in the job overview.
    virtual void NajdiCP() {}
};

// The invoice overview's members that the invoice popups call (on the active window
// or on the issued-invoice list).
class InvoiceListCommands {
public:
    virtual ~InvoiceListCommands() = default;

    // True: every archived invoice of the current selection; False: the current row's.
    virtual void ObnovFa(bool selection) { (void)selection; }
    // Tax document on a received payment and final invoice, in the named series.
    virtual void DDPP(const QString &series) { (void)series; }
    virtual void KonFa(const QString &series) { (void)series; }
    // E-mail or PDF of invoices with a reminder definition: target 0..5.
    virtual void ZobrazFakturu(int target, const QString &definition) { (void)target; (void)definition; }
};

// The organisation overview's new-document and reminder members.
class OrganisationListCommands {
public:
    virtual ~OrganisationListCommands() = default;

    // New document for the current organisation in the series of that index.
    virtual void NovaFaktura(int seriesIndex) { (void)seriesIndex; }
    virtual void NovaDof(int seriesIndex) { (void)seriesIndex; }
    virtual void NovaObj(int seriesIndex) { (void)seriesIndex; }
    virtual void NovaZak(int seriesIndex) { (void)seriesIndex; }
    // Bulk payment reminder: target 0 e-mail, 1 PDF.
    virtual void ZobrazHromadneFaktury(int target, const QString &definition) { (void)target; (void)definition; }
};

// The order and job popup's members, offered alike by the order and job overview
// and by the order and job editor ("its" document: the current row or the one open).
class OrderLinkCommands {
public:
    virtual ~OrderLinkCommands() = default;

    virtual void NovaFaktura(bool pVazba, const QString &pRada = {}) { (void)pVazba; (void)pRada; }
    virtual void NovaObjednavka(bool pVazba, const QString &pRada = {}) { (void)pVazba; (void)pRada; }
    virtual void AddObjednavka() {}
    virtual void AddFaktura() {}
    virtual void SetObjednavka() {}
    virtual void SetFaktura() {}
    // True: every archived document of the current selection; False: the current row's.
    virtual void ObnovObj(bool selection) { (void)selection; }
};

// The job overview's popup members.
class JobOverviewCommands {
public:
    virtual ~JobOverviewCommands() = default;

    // Kind "Z", "O", "D" or "V"; internal number 0 = the row's document; action 0..7.
    virtual void ExtFunkce(const QString &kind, qint32 inter, int action) { (void)kind; (void)inter; (void)action; }
    // 0 loading, 1 unloading, 2 accompanying text, 3 note.
    virtual void ZobrazText(int index) { (void)index; }
};

// Windows that report whether they are loaded (editors and overviews).
class LoadedWindow {
public:
    virtual ~LoadedWindow() = default;
    virtual bool IsLoaded() const { return false; }
};

namespace detail {
template <typename Interface> Interface &doNothing()
{
    struct Null final : Interface {};
    static Null instance;
    return instance;
}
} // namespace detail

// The window as the interface, or nullptr when it does not implement it.
template <typename Interface, typename Window> Interface *implements(Window *window)
{
    return window ? dynamic_cast<Interface *>(window) : nullptr;
}

// The window's members of the group; a do-nothing instance when it lacks them.
template <typename Interface, typename Window> Interface &windowMembers(Window *window)
{
    if (Interface *i = implements<Interface>(window))
        return *i;
    return detail::doNothing<Interface>();
}

// The members of the main window's active child window (Form::activeMdiChild()).
template <typename Interface> Interface &activeMembers()
{
    return windowMembers<Interface>(Form::activeMdiChild());
}

// The selection state that the overviews, the grid-function menu and the filter and
// sort dialogs share: one for the whole run, since only one column menu can be open.
struct FilterSortState {
    // The list window whose grid header was right-clicked last; nullptr once it went.
    OverviewWindow *gFilterForm = nullptr;
    // Header text of the clicked column.
    QString gFilterColumn;
    // "*", "=", ">", "<", ">=", "<=" or "<>".
    QString gFilterOperator;
    // The value to compare with; empty: nothing to apply.
    QString gFilterValue;
    // "AND" or "OR": how a refinement joins the condition in force.
    QString gFilterJoin;
    // True: the next condition refines the one in force.
    bool gFilterRefine = false;
    // ORDER BY list of the last OK of the sort dialog; empty: no new sort.
    QString gSortColumns;
    // Source expressions chosen at the last OK, joined by ","; pre-ticks the dialog.
    QString gSortList;
};

FilterSortState &filterSortState();

// The filter form's members, or the do-nothing overview when none is recorded.
OverviewWindow &filterOverview();

} // namespace platform::forms
