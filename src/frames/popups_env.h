#pragma once

// What the popup commands reach outside the window they were shown for: the fixed
// overview instances, the export and label windows, the main window's grid exports,
// the user's rights and the archive view. Windows that are not part of the program
// yet leave their entry point empty; their items are in unbuiltPopupItems() and
// stay disabled.

#include "frames/popups_holder.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace popups {

struct EntryPoints {
    // The one overview of each family, created on first use.
    std::function<Form *()> issuedInvoiceList;
    std::function<Form *()> receivedInvoiceList;
    // The overviews of jobs and of orders; an editor names the new document it closes
    // through their property "nNajdiId".
    std::function<Form *()> jobList;
    std::function<Form *()> orderList;
    // The invoices' derived documents (payment tax document, final invoice).
    bool invoiceFollowUps = false;
    // The job overview's actions on the job and the order of a row (through the orders
    // overview).
    bool jobOverviewOrders = false;
    // The invoices' e-mails and reminder documents (the overview's and the editor's
    // e-mail buttons and the items of "Zaslat e-mail").
    bool invoiceMail = false;
    std::function<Form *()> receiptList;
    std::function<Form *()> expenseList;
    // The exports to accounting programs: direction and the list statement.
    std::function<void(const QString &direction, const QString &statement)> exportMRPWin;
    std::function<void(const QString &direction, const QString &statement)> exportStereo;
    std::function<void(const QString &direction, const QString &statement)> exportPohoda;
    // The DOS export window, shown modally.
    std::function<void()> exportMRP;
    // The start-position chooser of label printing (frmTiskCK.Run).
    std::function<void(quint8 layout, const QString &itemCode, qint32 inter, const QString &statement)> printLabels;
    // The grid exports of the active child window: 0 TXT, 1 CSV, 2 Excel, 3 Calc; unset,
    // the main window's export items run.
    std::function<void(int kind)> gridExport;
};

EntryPoints &entryPoints();

// Items whose window is not built yet: disabled wherever the holders set states.
const QStringList &unbuiltPopupItems();

// Item name -> the function code that a user must not be denied for it.
const std::vector<std::pair<QString, QString>> &popupItemRights();

// Whether the user may run the item now: its window is built, its right is not
// denied to the login (userRights.h), and it creates no document while the archive
// view is shown.
bool itemAllowed(const QString &name);
// itemAllowed at the item's click: a right taken away since the popup was shown is
// told under the title (an unbuilt item stays silent, as a disabled one).
bool itemAllowedAtClick(const QString &name, const QString &title);

// True while the archive view is shown (modMain::gArchiveMode, the main window's).
bool archiveMode();

// Disables the items the user may not use now: denied rights, document creation in
// the archive view, unbuilt windows; answers the states they had. show() applies this
// after the showing window set its states, so no window's own states can enable a
// forbidden item, and gives the states back when the popup has closed, so an item
// comes back once it is allowed again.
struct EnabledState {
    QString name;
    int index;  // -1 a single item
    bool enabled;
};
std::vector<EnabledState> applyRestrictions(PopupHolder &holder);
void restoreEnabled(PopupHolder &holder, const std::vector<EnabledState> &was);

// The archive switch of the main window, run after it set gArchiveMode: the restore items of the invoice and order
// popups shown exactly in the archive view; the take-over and link items of the order
// popup hidden there and given back, on return, the visibility they had on entry.
void setArchiveState(PopupHolder &frmMenuHolder, bool archive);

// The organisation overview's popup items for new documents take the enabled states
// of Popup_EO_Funkce of the second holder (set from the rights when it loads).
void applyOrganisationRights(PopupHolder &frmMenu1Holder);
void copyOrganisationRights(const PopupHolder &frmMenu1Holder, PopupHolder &frmMenuHolder);

} // namespace popups
