#pragma once

// The overview of issued ("V") or received ("P") invoices, also the book of
// receivables and payables: one grid over F_VyfA filled from one statement
// (invoiceList), the column selections with their stack, the search in line texts,
// the offer of due automatic copies and the book search with its total.
//
// An overview instance lives for the whole run (modMain::gIssuedInvoiceList and
// gReceivedInvoiceList); its window comes and goes. What the instance keeps while no
// window is open (direction, series, book mode, the invoice to find) is its Keep; each
// window is created on it.

#include "invoiceList.h"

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

namespace platform::db {
class Recordset;
}

class frmFakturyPreVyf : public ListOverviewWindow, public platform::forms::InvoiceListCommands {
    Q_OBJECT
    // The invoice editor names the invoice it saved new by this property when it closes.
    Q_PROPERTY(qint32 nNajdiId READ findRequest WRITE setFindRequest)
public:
    struct Keep {
        QString smer = QStringLiteral("V");
        QString cSeries;
        QString cAccessibleSeries;
        bool bReceivablesMode = false;
        bool bKeepPeriodSetting = false;
        qint32 nNajdiId = 0;
        QPointer<frmFakturyPreVyf> window;
    };
    // The window of an instance: the open one, or a new one not yet loaded.
    static frmFakturyPreVyf &of(Keep &keep);

    explicit frmFakturyPreVyf(Keep &keep);
    ~frmFakturyPreVyf() override;

    // ---- public members
    QString Smer() const { return keep_.smer; }
    void setSmer(const QString &s) { keep_.smer = s; }
    bool bReceivablesMode() const { return keep_.bReceivablesMode; }
    // The invoice the next fill selects (0: none).
    qint32 &nNajdiId;
    qint32 findRequest() const { return nNajdiId; }
    void setFindRequest(qint32 inter) { nNajdiId = inter; }

    QString SrcPol(int column) override { return aSortKeys_.value(column); }
    void ObnovFa(bool bAll) override;
    void ObnovSirkySloupcu() override;
    void NajdiCP() override;
    void Vyfiltruj() override;
    QString NactiSelect() override;
    void ZobrazPrehled(const QString &smer, const QString &rada);
    void ZobrazPohledavky();
    void ZobrazZavazky();
    void NajdiFa(qint32 inter);
    void ZrusVyber() override;
    void cmdHledat_Click() override;
    void cmdAkt_Click() override;
    void cmdPro_Click() override;
    void cmdZaplat_Click() override;
    void cmdPD_Click() override;
    // E-mails and reminder documents of issued invoices (frmFakturyPreVyf_mail.cpp).
    void ZobrazFakturu(int target, const QString &definition) override;
    void cmdEmail_Click();
    // Derived documents (frmFakturyPreVyf_derived.cpp): the tax document on a received
    // payment and the final invoice of the current advance, in the named series or the
    // advance's own; the copy of an invoice by its internal number.
    void DDPP(const QString &series) override;
    void KonFa(const QString &series) override;
    void KopFa(qint32 inter);
    void cmdKopie_Click() override;

    // ---- one invoice: open, delete, exchange file
    void AktFa(qint32 pInter);
    void ProFa(qint32 pInter);
    void DelFa(qint32 pInter);
    void cmdDel_Click() override;
    void cmdExpFa_Click() override;
    void cmdImpFa_Click() override;
    // False, with the reason shown, while invoices of this direction may not be changed
    // here (the archive view, a denied right): every action that writes an invoice asks
    // first, since the job overview and the popups call the actions directly.
    bool changeAllowed();

    // ---- prints
    // Print code, output form (0: the PDF attachment of codes 1, 12 and 18; default the
    // preview) and the invoice (0: the current row's).
    void Tisk(int kind, std::optional<int> outputForm = std::nullopt, qint32 inter = 0) override;
    void cmdTisk_Click() override;
    void cmdTiskP_Click() override;
    void TiskVykaz() override;
    void TiskPD() override;
    void Popup_Tisk_AS1_Click() override;
    void Popup_Tisk_ASvyber_Click() override;
    void Popup_Tisk_PA1_Click() override;
    void Popup_Tisk_PAvyber_Click() override;


    // How the window opens the invoice editor (internal number, mode, direction);
    // tests replace it.
    static std::function<void(qint32 inter, quint8 mode, const QString &smer)> openEditor;
    // How a derived document or a copy opens in the editor for update as a new
    // document (internal number, direction); tests replace it.
    static std::function<void(qint32 inter, const QString &smer)> openNewDocument;

    // ---- controls
    platform::forms::Frame fraPohledavky;
    platform::forms::Label Label1;
    platform::forms::TextBox txtIco, txtIcoBezIc;
    platform::forms::CommandButton cmdIco;
    platform::forms::Label lblNazev;
    platform::forms::CheckBox chkPred, chkPo;
    platform::forms::TextBox txtDnuPo;
    platform::forms::Label Label2;
    platform::forms::CommandButton cmdVyber;
    platform::forms::Label lblPohledavkyNadpis, lblPohledavky;
    platform::forms::CheckBox chkAllFa;
    platform::forms::Frame fraLBtn;
    platform::forms::CommandButton cmdAkt, cmdPro, cmdDel, cmdKopie, cmdZaplat, cmdPD, cmdTisk, cmdEmail;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdHledat, cmdTiskP, cmdEnd;
    platform::forms::TimerControl tmrKopie, tmrPohled;

    // ---- handlers, public so that tests drive them as the events do
    void cmdVyber_Click();
    void cmdIco_Click();
    void chkAllFa_Click();
    void chkPo_Click();
    void txtDnuPo_Validate(bool &Cancel);
    void tmrKopie_Timer();
    void tmrPohled_Timer();
    void flg_DblClick() override;
    // A left click on the header of the column (the order), a right click (the menu).
    void sortByColumn(int column) override;
    void headerMenu(int column) override;
    // The invoice popup over the current row (a right click on a data row).
    void rowMenu() override;

    const invoiceList::ListQuery &query() const { return q_; }

    // ---- modFilter::FilterTarget
    QString columnKind(int column) override;
    QString columnExpression(int column) override;
    bool hasRows(const QString &condition) override;
    void refill() override;

protected:
    int typeAheadColumn() const override { return q_.nSortColumn; }
    bool pressableColumn(int column) const override { return column < invoiceList::kColumns - 1; }
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    void loadList();
    // The buttons by the rights read once for this load.
    void readRights(const modMain::FunctionRights &rights);
    void prepareCurrencyMenus();
    void prepareEmailMenus();
    // Opens the list statement into oList and refills; false (with the engine's text)
    // when the database refused it, and the list stays.
    bool openList();
    // Before a fill: the key of the invoice to find (the one asked for, else the current row's).
    QString prepareFill();
    // Once the list is whole: the sort keys and the archived invoices' colour.
    void markFilled();
    void SetupColumns(bool restoreWidths);
    void SumOpenAmounts();
    void lookupOrganisation(const QString &ico);
    void setAllOrganisations();
    void showIcoBox();
    // A price-list invoice while stock keeping is off: refused, told.
    bool priceListRefused(qint32 inter);
    qint32 currentInter() const;
    // The station's copy of the invoice's lines made anew; false (told) on an engine error.
    bool rebuildWorkingCopy(qint32 inter);
    // The list has an invoice to print; an empty one sounds the tone and says so.
    bool listToPrint();
    // Reads the invoice's head row when there is one; false (told) on an engine error.
    bool readInvoiceHead(qint32 inter, const std::function<void(platform::db::Recordset &)> &read);
    void setCaptionForMode();
    void applyLayout();
    // The width the columns want, unless the user has given the window another.
    void fitWidth();
    invoiceList::LayoutSettings layoutSettings() const;

    Keep &keep_;
    invoiceList::ListQuery q_;
    QStringList aSortKeys_;
    bool windowLoaded_ = false;
    bool bOrgTyped_ = false;
    bool rightDenied_ = false;
    double fittedWidth_ = 0;
};

namespace modMain {
// The two overviews of the run, created on first use.
frmFakturyPreVyf &gIssuedInvoiceList();
frmFakturyPreVyf &gReceivedInvoiceList();
// The instance the job overview drives (never shown by itself).
frmFakturyPreVyf &gJobInvoiceList();
// The instance of a direction when its window is loaded, else nullptr (the editor's
// find request on closing).
frmFakturyPreVyf *LoadedInvoiceList(const QString &smer);
} // namespace modMain
