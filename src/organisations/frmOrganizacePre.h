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

namespace platform::db {
class Recordset;
}

class frmOrganizacePre : public platform::forms::Form,
                         public platform::forms::OverviewWindow,
                         public platform::forms::RecordCommands,
                         public platform::forms::OrganisationListCommands,
                         public platform::forms::LoadedWindow,
                         public modFilter::FilterTarget {
public:
    frmOrganizacePre();
    ~frmOrganizacePre() override;

    // The one window of the run, created on first use.
    static frmOrganizacePre &instance();
    static frmOrganizacePre *existing();

    quint8 Funkce() const { return nFunkce_; }
    void setFunkce(quint8 f) { nFunkce_ = f; }

    platform::forms::FlexGrid flgGrid;
    platform::forms::Frame fraLBtn;
    platform::forms::CommandButton cmdAkt, cmdDelete, cmdPro, cmdKopie, cmdObalka, cmdStitky;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdHledat, cmdTiskP, cmdEnd;
    platform::forms::Label lblPZ;
    platform::forms::Label lblVyberLabel;
    platform::forms::PictureBox picFlgToolTip;
    platform::forms::Label lblFlgToolTip;

private:
    ListOverview list_;

public:
    // The current selection's rows.
    std::unique_ptr<platform::db::Recordset> &rec;

    // ---- the overview interface
    platform::forms::FlexGrid *flg() override { return &flgGrid; }
    platform::forms::Label *lblVyber() override { return &lblVyberLabel; }
    QString SrcPol(int column) override { return aSrcPol_.value(column); }
    QString NactiSelect() override;
    void Vyfiltruj() override;
    void MinulyVyber() override;
    void ZrusVyber() override;
    void Suma() override;
    void ObnovSirkySloupcu() override;
    void ReadFlg() override;
    // Writes the rows the fill left for after the first page; nothing when none wait.
    void completeFill() { list_.complete(); }
    bool fillPending() const { return list_.pending(); }
    // After a save in the organisation editor: the rows read again, the saved one current.
    void refreshAfterSave(const QString &key);
    void cmdHledat_Click() override;
    void cmdTiskP_Click() override;
    bool IsLoaded() const override { return bIsLoaded_; }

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
    void flg_DblClick();
    void flg_KeyPress(int &KeyAscii);
    void flg_MouseDown(int Button, int Shift, double X, double Y);
    void flg_MouseUp(int Button, int Shift, double X, double Y);
    void flg_MouseMove(int Button, int Shift, double X, double Y);

    // A left click on the header of the column (the sort).
    void sortByColumn(int column);
    // A right click on the header of the column (the column menu and its filter).
    void headerMenu(int column);

    // The selection in force.
    const modOrganPre::Selection &selection() const { return sel_; }
    const modFilter::Selection &history() const { return list_.selection; }
    int nSortCol() const { return sel_.nSortCol; }

    // The type-ahead text, shown in panel 1 of the main window's status bar.
    const QString &typedText() const { return list_.typed; }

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
    void Form_Deactivate() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    // The selection read again after a change in it.
    void reread();
    // Before a fill: the columns of the layout setting; the key of the row to find
    // again (the saved one, else the current row's).
    QString prepareFill();

    void readRights();
    // Opens the statement of the selection into rec and refills the grid; false
    // (with a message) when the database refused it.
    bool newSelection();
    void SetupColumns(bool restoreWidths);
    bool hasDataRow(bool tell);
    QString currentKey() const;
    QString currentName() const;
    void changeCurrent(bool focus);
    void rowMenu();
    void envelope(quint8 format);
    void newDocument(modOrganPre::NewDocumentKind kind, int seriesIndex);
    void prepareReminderMenus();

    quint8 nFunkce_ = 1;
    bool bIsLoaded_ = false;
    bool rightDenied_ = false;
    modOrganPre::Selection sel_;
    QStringList aSrcPol_;
    bool layoutSlovak_ = false;
    QString savedKey_;
};
