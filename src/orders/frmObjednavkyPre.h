#pragma once

// The overview of jobs (Strana 0) or purchase orders (Strana 1): one grid over F_ObjA
// filled from one statement (orderList), the column selections with their stack, and
// the row actions on the document of the current row.
//
// An overview instance lives for the whole run (modMain::gJobList, gOrderList, and the
// job overview's own gJobOrderList); its window comes and goes. What the instance keeps
// while no window is open (side, series, the document to find) is its Keep.

#include "orderList.h"

#include "frames/listOverview.h"
#include "common/modFilter.h"
#include "platform/forms/commoncontrols.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/overview.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace modMain {
class FunctionRights;
}

class frmObjednavkyPre : public ListOverviewWindow, public platform::forms::OrderLinkCommands {
    Q_OBJECT
    // The order editor names the document it saved new by this property when it closes.
    Q_PROPERTY(qint32 nNajdiId READ findRequest WRITE setFindRequest)
public:
    struct Keep {
        quint8 strana = 1;
        QString cRada;
        QString cAccessibleSeries;
        qint32 nNajdiId = 0;
        QPointer<frmObjednavkyPre> window;
    };
    // The window of an instance: the open one, or a new one not yet loaded.
    static frmObjednavkyPre &of(Keep &keep);

    explicit frmObjednavkyPre(Keep &keep);
    ~frmObjednavkyPre() override;

    // ---- public members
    quint8 Strana() const { return keep_.strana; }
    void setStrana(quint8 s) { keep_.strana = s; }
    // The document the next fill selects (0: none).
    qint32 &nNajdiId;
    qint32 findRequest() const { return nNajdiId; }
    void setFindRequest(qint32 inter) { nNajdiId = inter; }

    QString SrcPol(int column) override;
    void NajdiCP() override;
    void Vyfiltruj() override;
    void ObnovObj(bool AllRec) override;
    void ObnovSirkySloupcu() override;
    void ZobrazPrehled(const QString &pStrana, const QString &pRada);
    void AktObj(qint32 pInter);
    void DelObj(qint32 pInter);
    void ProObj(qint32 pInter);
    void NajdiObj(qint32 pInter);
    void ZrusVyber() override;
    QString NactiSelect() override { return BuildSelectSql(); }
    // The statement of the list in force; writes lblVyber.
    QString BuildSelectSql();

    void KopObj(qint32 pInter);
    void cmdKopie_Click() override;
    void cmdHledat_Click() override;
    void cmdTisk_Click() override;
    void cmdTiskP_Click() override;
    void Popup_Tisk_AS1_Click() override;
    void Popup_Tisk_ASvyber_Click() override;
    void Popup_Tisk_PA1_Click() override;
    void Popup_Tisk_PAvyber_Click() override;
    void cmdAkt_Click() override;
    void cmdPro_Click() override;
    void cmdDel_Click() override;

    // False, with the reason shown, while documents of this side may not be changed
    // here (the archive view, a denied right): the job overview calls the actions directly.
    bool changeAllowed();
    // The same for an action guarded by the right `code` (none: the archive view only).
    bool actionAllowed(const QString &code);
    // The right of changing documents of this side.
    QString changeRight() const;

    // The current row's document carried into others (orderLinks); each asks its right,
    // as the row menu offers them always.
    void NovaFaktura(bool pVazba, const QString &pRada = {}) override;
    void NovaObjednavka(bool pVazba, const QString &pRada = {}) override;
    void AddObjednavka() override;
    void AddFaktura() override;
    void SetObjednavka() override;
    void SetFaktura() override;

    // How the window opens the order editor (internal number, mode); tests replace it.
    static std::function<void(qint32 inter, quint8 mode)> openEditor;
    // How a copy opens in the editor for update as a new document; tests replace it.
    static std::function<void(qint32 inter)> openNewDocument;

    // ---- controls
    platform::forms::Frame fraLBtn;
    platform::forms::CommandButton cmdAkt, cmdPro, cmdKopie, cmdDel, cmdTisk, cmdFa, cmdObj;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdHledat, cmdTiskP, cmdEnd;
    platform::forms::CheckBox chkAllObj;

    // ---- handlers, public so that tests drive them as the events do
    void chkAllObj_Click();
    void flg_DblClick() override;
    void sortByColumn(int column) override;
    void headerMenu(int column) override;
    void rowMenu() override;

    const orderList::ListQuery &query() const { return q_; }

    // ---- modFilter::FilterTarget
    QString columnKind(int column) override;
    QString columnExpression(int column) override;
    bool hasRows(const QString &condition) override;
    void refill() override;

protected:
    int typeAheadColumn() const override { return q_.nSortCol; }
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    void loadList();
    // The buttons by the rights read once for this load.
    void readRights(const modMain::FunctionRights &rights);
    bool openList();
    QString prepareFill();
    void markFilled();
    void SetupColumns(bool restoreWidths);
    orderList::LayoutSettings layoutSettings() const;
    bool priceListRefused(qint32 inter, bool always);
    qint32 currentInter() const;
    void applyLayout();
    // The width the columns want, unless the user has given the window another.
    void fitWidth();
    QString sideWord() const;

    Keep &keep_;
    orderList::ListQuery q_;
    QStringList aSrcPol_;
    bool windowLoaded_ = false;
    double fittedWidth_ = 0;
};

namespace modMain {
// The two overviews of the run, created on first use.
frmObjednavkyPre &gJobList();
frmObjednavkyPre &gOrderList();
// The instance the job overview drives (never shown by itself, unless NajdiObj).
frmObjednavkyPre &gJobOrderList();
} // namespace modMain
