#pragma once

// The overview of all organisations: one grid over F_Organ filled from one SQL
// statement of the selection (modOrganPre), the row actions through the organisation
// editor under the lock "FI", the column filter, search and sort, the prints, new
// documents and bulk payment reminders. One window per run (instance()).

#include "modOrganPre.h"

#include "frames/listOverview.h"
#include "common/modFilter.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <functional>
#include <memory>

namespace modMain {
class FunctionRights;
}

namespace platform::db {
class Recordset;
}

class frmOrganizacePre : public ListOverviewWindow, public platform::forms::OrganisationListCommands {
public:
    frmOrganizacePre();
    ~frmOrganizacePre() override;

    // The one window of the run, created on first use.
    static frmOrganizacePre &instance();
    static frmOrganizacePre *existing();

    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 f) { nFunkce_ = f; }

    platform::forms::Frame fraLBtn;
    platform::forms::CommandButton cmdAkt, cmdDelete, cmdPro, cmdKopie, cmdObalka, cmdStitky;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdHledat, cmdTiskP, cmdEnd;

    // The current selection's rows.
    std::unique_ptr<platform::db::Recordset> &rec;

    // ---- the overview interface
    QString SrcPol(int column) override { return aSrcPol_.value(column); }
    QString NactiSelect() override;
    void Vyfiltruj() override;
    void ZrusVyber() override;
    void ObnovSirkySloupcu() override;
    void ReadFlg() override;
    bool fillPending() const { return list_.pending(); }
    // After a save in the organisation editor: the rows read again, the saved one current.
    void refreshAfterSave(const QString &key);
    void cmdHledat_Click() override;
    // This overview has no refresh command.
    void cmdRef_Click() override {}

    // ---- the row actions and prints (RecordCommands)
    void cmdAkt_Click() override;
    void cmdPro_Click() override;
    void cmdDelete_Click() override;
    void cmdKopie_Click() override;
    void Popup_Tisk_ObM_Click() override { envelope(1); }
    void Popup_Tisk_ObD_Click() override { envelope(2); }
    void Popup_Tisk_ObV_Click() override { envelope(3); }
    void Popup_Tisk_ObX_Click() override { envelope(4); }
    void Popup_Tisk_AS1_Click() override;
    void Popup_Tisk_ASvyber_Click() override;
    void Popup_Tisk_PA1_Click() override;
    void Popup_Tisk_PAvyber_Click() override;

    // ---- new documents and reminders
    void NovaFaktura(int seriesIndex) override { newDocument(modOrganPre::NewDocumentKind::IssuedInvoice, seriesIndex); }
    void NovaDof(int seriesIndex) override { newDocument(modOrganPre::NewDocumentKind::ReceivedInvoice, seriesIndex); }
    void NovaObj(int seriesIndex) override { newDocument(modOrganPre::NewDocumentKind::Order, seriesIndex); }
    void NovaZak(int seriesIndex) override { newDocument(modOrganPre::NewDocumentKind::Job, seriesIndex); }
    void ZobrazHromadneFaktury(int target, const QString &definition) override;

    // ---- handlers, public so that tests drive them as the events do
    void cmdObalka_Click();
    void cmdStitky_Click();
    void cmdEnd_Click() { Unload(); }
    void flg_DblClick() override;
    void flg_MouseDown(int Button, int Shift, double X, double Y) override;

    // A left click on the header of the column (the sort).
    void sortByColumn(int column) override;
    // A right click on the header of the column (the column menu and its filter).
    void headerMenu(int column) override;

    // The selection in force.
    const modOrganPre::Selection &selection() const { return sel_; }
    const modFilter::Selection &history() const { return list_.selection; }
    int nSortCol() const { return sel_.nSortCol; }

    // How the overview opens the organisation editor (mode, key, copy); returns
    // after it closed. Tests replace it.
    static std::function<void(quint8 mode, const QString &key, bool copy)> openEditor;

    // ---- modFilter::FilterTarget
    QString columnKind(int column) override;
    bool hasRows(const QString &condition) override;
    void refill() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    int typeAheadColumn() const override { return sel_.nSortCol; }

private:
    // The selection read again after a change in it.
    void reread();
    // Before a fill: the columns of the layout setting; the key of the row to find
    // again (the saved one, else the current row's).
    QString prepareFill();

    // The buttons and popup items by the rights read once for this load.
    void readRights(const modMain::FunctionRights &rights);
    // Opens the statement of the selection into rec and refills the grid; false
    // (with a message) when the database refused it.
    bool newSelection();
    void SetupColumns(bool restoreWidths);
    QString currentKey() const;
    QString currentName() const;
    void changeCurrent(bool focus);
    void rowMenu() override;
    void envelope(quint8 format);
    void newDocument(modOrganPre::NewDocumentKind kind, int seriesIndex);
    void prepareReminderMenus();

    quint8 nFunkce_ = 1;
    bool rightDenied_ = false;
    modOrganPre::Selection sel_;
    QStringList aSrcPol_;
    bool layoutSlovak_ = false;
    QString savedKey_;
};
