// The commands of the system, window and application menus that the main window
// carries out itself, the switches of the document menus, and the wiring of every
// item whose command exists.

#include "app/frmMain.h"
#include "rules/modArchive.h"
#include "app/mainwin_internal.h"
#include "rules/modMain_care.h"
#include "app/frmLogo.h"
#include "exports/frmExportMRP.h"
#include "exports/frmExportMRPWin.h"
#include "exports/frmExportPohoda.h"
#include "exports/frmExportStereo.h"
#include "common/modWebPages.h"
#include "invoices/frmFakturyAktVyf.h"
#include "orders/frmObjednavkyAkt.h"
#include "app/frmObnova.h"
#include "cashbank/frmPrijDokladAkt.h"
#include "cashbank/frmVypisyAkt.h"
#include "cashbank/frmVypisyPre.h"
#include "cashbank/frmPrijDokladPre.h"
#include "cashbank/frmPrikazyAkt.h"
#include "cashbank/frmPrikazyPre.h"
#include "app/modStartup.h"
#include "organisations/frmOrganizaceAkt.h"
#include "organisations/frmOrganizaceImport.h"
#include "organisations/frmOrganizacePre.h"
#include "invoices/frmFakturyPreVyf.h"
#include "invoices/frmFakturyRozbor.h"
#include "invoices/frmVzoryVyf.h"
#include "joboverview/frmCPrehled.h"
#include "orders/frmObjednavkyPre.h"
#include "orders/frmVzoryObj.h"
#include "logbook/frmDefiniceCest.h"
#include "logbook/frmKnihaJizd.h"
#include "frames/popups_env.h"
#include "printing/frmTisk.h"
#include "settings/frmCiselnik.h"
#include "settings/frmDefinicePolozek.h"
#include "settings/frmDefiniceTextu.h"
#include "settings/frmHistorieZmen.h"
#include "settings/frmKurzovniListek.h"
#include "settings/frmLokalizaceApp.h"
#include "settings/frmLokalizacePrn.h"
#include "settings/frmMajitel.h"
#include "settings/frmStitky.h"
#include "printing/labels/frmTiskCK.h"
#include "settings/frmMajitelUcty.h"
#include "settings/frmNastav.h"
#include "settings/frmNastavUpominky.h"
#include "settings/frmUzivatele.h"

#include "common/frmSort.h"
#include "organisations/frmOrganizaceAkt.h"
#include "printing/frmTisk.h"
#include "settings/frmCiselnik.h"
#include "common/modFilter.h"
#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/overview.h"
#include "rules/userRights.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <map>

using namespace modMain;
using platform::Variant;

namespace {

// Item 0 of an overview's series menu reads "Všechny …" while the login may see every
// series of the kind. A series another station has denied since leaves the overview to
// the series the login may see, as the item would read were the menu made now.
QString everySeriesItem(const QString &caption, const char *all, const char *allAllowed, const QString &prefix)
{
    if (caption == TranslateText(QString::fromUtf8(all)) && AnySeriesDenied(prefix))
        return TranslateText(QString::fromUtf8(allAllowed));
    return caption;
}

} // namespace

void frmMain::connectHandlers()
{
    // Stamp switches: the check mark is the per-user setting.
    for (const auto &[item, key] : {std::pair{"mnuVyfRazitko", "VyfRaz"}, std::pair{"mnuDofRazitko", "DofRaz"},
                                    std::pair{"mnuObjRazitko", "ObjRaz"}, std::pair{"mnuZakRazitko", "ZakRaz"}}) {
        MenuItem *m = &menu(QString::fromLatin1(item));
        const QString k = QString::fromLatin1(key);
        onClick(m->Name(), [m, k] {
            m->setChecked(!m->Checked());
            SaveSettingValue(k, m->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
        });
    }
    onClick(QStringLiteral("mnuSkladUzaverka"), [this] { mnuSkladUzaverka_Click(); });
    onClick(QStringLiteral("mnuSkladInventura"), [this] { mnuSkladInventura_Click(); });
    connectStockHandlers();
    onClick(QStringLiteral("mnuKnihaJizdCasy"), [this] { mnuKnihaJizdCasy_Click(); });
    onClick(QStringLiteral("mnuUdrzba"), [this] { mnuUdrzba_Click(); });
    onClick(QStringLiteral("mnuZaloha"), [this] { mnuZaloha_Click(); });
    onClick(QStringLiteral("mnuObnova"), [this] { mnuObnova_Click(); });
    onClick(QStringLiteral("mnuArchivni"), [this] { mnuArchivni_Click(); });
    onClick(QStringLiteral("mnuAktualni"), [this] { mnuAktualni_Click(); });
    onClick(QStringLiteral("mnuWCascade"), [this] { mdi_->cascadeSubWindows(); });
    onClick(QStringLiteral("mnuWHorizontal"), [this] { tileChildren(true); });
    onClick(QStringLiteral("mnuWVertical"), [this] { tileChildren(false); });
    onClick(QStringLiteral("mnuHelp"), [this] { mnuHelp_Click(); });
    onClick(QStringLiteral("mnuZobrazQuickHelp"), [this] { mnuZobrazQuickHelp_Click(); });
    onClick(QStringLiteral("mnuZobrazPruvodce"), [this] { mnuZobrazPruvodce_Click(); });
    onClick(QStringLiteral("mnuNavOrg"), [] {
        QPointer<frmOrganizaceAkt> f = new frmOrganizaceAkt;
        f->setFunkce(0);
        f->setIco(QString());
        f->Show(platform::forms::vbModal);
        if (f)
            f->Unload();
    });
    connectNewDocumentHandlers();
    connectOverviewHandlers();
    connectGridHandlers();
}

// New invoices, orders and jobs, and the take-over popup.
void frmMain::connectNewDocumentHandlers()
{
    // New invoices: the series is the caption of the chosen item (the single item's is
    // element 0 of the series array).
    for (const auto &[single, series, smer] : {std::tuple{"mnuNavVyf1", "mnuNavVyfRada", "V"}, std::tuple{"mnuNavDof1", "mnuNavDofRada", "P"}}) {
        MenuArray *a = &array(QString::fromLatin1(series));
        const QString direction = QString::fromLatin1(smer);
        onClick(QString::fromLatin1(single), [a, direction] { frmFakturyAktVyf::OpenNew(direction, (*a)(0).Caption()); });
        a->Click = [this, a, direction](int index) {
            if (a->exists(index) && commandAllowed((*a)(index)))
                frmFakturyAktVyf::OpenNew(direction, (*a)(index).Caption());
        };
    }
    // The take-over popup: the linked documents go through the holder's items on the
    // active window; an invoice of a series is made from the current job, unlinked.
    onClick(QStringLiteral("Popup_NavVazebniObj"), [] {
        if (popups::PopupHolder *h = popups::holderOf(QStringLiteral("frmMenu")))
            h->click(QStringLiteral("PopObj_NewVazebniObj"));
    });
    onClick(QStringLiteral("Popup_NavVazebniVyf"), [] {
        if (popups::PopupHolder *h = popups::holderOf(QStringLiteral("frmMenu")))
            h->click(QStringLiteral("PopObj_NewVazebniVyf"));
    });
    {
        MenuArray *a = &array(QStringLiteral("Popup_NavVyf_Rada"));
        a->Click = [this, a](int index) {
            if (a->exists(index) && commandAllowed((*a)(index)))
                modMain::gJobList().NovaFaktura(false, (*a)(index).Caption());
        };
        onClick(QStringLiteral("Popup_NavVyf1"), [a] { a->Click(0); });
    }
    // New orders (side 1) and jobs (side 0), the same way.
    for (const auto &[single, series, side] : {std::tuple{"mnuNavObj1", "mnuNavObjRada", orderRecord::Order},
                                              std::tuple{"mnuNavZak1", "mnuNavZakRada", orderRecord::Job}}) {
        MenuArray *a = &array(QString::fromLatin1(series));
        const quint8 s = side;
        onClick(QString::fromLatin1(single), [a, s] { frmObjednavkyAkt::OpenNew(s, (*a)(0).Caption()); });
        a->Click = [this, a, s](int index) {
            if (a->exists(index) && commandAllowed((*a)(index)))
                frmObjednavkyAkt::OpenNew(s, (*a)(index).Caption());
        };
    }
    modOrganPre::gOpenNewDocument = [this](modOrganPre::NewDocumentKind kind, int seriesIndex) -> modOrganPre::PartnerEditor * {
        using Kind = modOrganPre::NewDocumentKind;
        static const std::map<Kind, QString> arrays = {{Kind::IssuedInvoice, QStringLiteral("mnuNavVyfRada")},
                                                       {Kind::ReceivedInvoice, QStringLiteral("mnuNavDofRada")},
                                                       {Kind::Order, QStringLiteral("mnuNavObjRada")},
                                                       {Kind::Job, QStringLiteral("mnuNavZakRada")}};
        MenuArray &a = array(arrays.at(kind));
        const QString rada = a.exists(seriesIndex) ? a(seriesIndex).Caption() : a(0).Caption();
        switch (kind) {
        case Kind::IssuedInvoice:
            return frmFakturyAktVyf::OpenNew(QStringLiteral("V"), rada);
        case Kind::ReceivedInvoice:
            return frmFakturyAktVyf::OpenNew(QStringLiteral("P"), rada);
        case Kind::Order:
            return frmObjednavkyAkt::OpenNew(orderRecord::Order, rada);
        case Kind::Job:
            return frmObjednavkyAkt::OpenNew(orderRecord::Job, rada);
        }
        return nullptr;
    };
    onClick(QStringLiteral("mnuPrijDoklNav"), [] { frmPrijDokladAkt::SpustForm(0, frmPrijDokladAkt::New, QStringLiteral("P")); });
    onClick(QStringLiteral("mnuVydDoklNav"), [] { frmPrijDokladAkt::SpustForm(0, frmPrijDokladAkt::New, QStringLiteral("V")); });
    onClick(QStringLiteral("mnuBankaVypPre"), [] { frmVypisyPre::instance().ShowFromMenu(); });
    onClick(QStringLiteral("mnuBankaVypNav"), [] {
        auto *f = new frmVypisyAkt;
        f->setFunkce(frmVypisyAkt::New);
        f->Show();
    });
}

// The overviews, the exports and the job overview.
void frmMain::connectOverviewHandlers()
{
    // The cash documents overviews, one per kind for the run.
    popups::entryPoints().receiptList = [] { return static_cast<platform::forms::Form *>(&modMain::gCashReceiptList()); };
    popups::entryPoints().expenseList = [] { return static_cast<platform::forms::Form *>(&modMain::gCashExpenseList()); };
    onClick(QStringLiteral("mnuPrijDoklPreh"), [] { modMain::gCashReceiptList().ShowFromMenu(); });
    onClick(QStringLiteral("mnuVydDoklPreh"), [] { modMain::gCashExpenseList().ShowFromMenu(); });
    // Payment orders: a new editor for every new order, one overview.
    onClick(QStringLiteral("mnuNavPri"), [] { frmPrikazyAkt::Open(0, frmPrikazyAkt::New); });
    onClick(QStringLiteral("mnuPrePri"), [] { frmPrikazyPre::instance().ShowFromMenu(); });
    onClick(QStringLiteral("mnuPreOrg"), [] {
        frmOrganizacePre &f = frmOrganizacePre::instance();
        f.setFunkce(1);
        f.Show();
    });
    // The exports to accounting programs; the overview's popup hands over its statement.
    popups::entryPoints().exportStereo = [](const QString &kind, const QString &select) {
        frmExportStereo::Run(kind, select);
    };
    onClick(QStringLiteral("mnuVyfExportKastnerStereo"), [] { frmExportStereo::Run(QStringLiteral("VF"), QString()); });
    onClick(QStringLiteral("mnuDofExportKastnerStereo"), [] { frmExportStereo::Run(QStringLiteral("DF"), QString()); });
    popups::entryPoints().exportPohoda = [](const QString &direction, const QString &select) {
        frmExportPohoda::Run(direction, select);
    };
    popups::entryPoints().exportMRP = [] { frmExportMRP::Run(); };
    onClick(QStringLiteral("mnuVyfExportMRP"), [] { frmExportMRP::Open(); });
    popups::entryPoints().exportMRPWin = [](const QString &direction, const QString &select) {
        frmExportMRPWin::Run(direction, select);
    };
    for (const auto &[item, direction] : {std::pair{"mnuVyfExportPohoda", "V"}, std::pair{"mnuDofExportPohoda", "P"}}) {
        const QString d = QString::fromLatin1(direction);
        onClick(QString::fromLatin1(item), [d] { frmExportPohoda::Run(d, QString()); });
    }
    for (const auto &[item, direction] : {std::pair{"mnuVyfExportMRPWin", "V"}, std::pair{"mnuDofExportMRPWin", "P"}}) {
        const QString d = QString::fromLatin1(direction);
        onClick(QString::fromLatin1(item), [d] { frmExportMRPWin::Run(d, QString()); });
    }
    // The invoice overviews and books, one instance of each direction for the run.
    popups::entryPoints().issuedInvoiceList = [] { return static_cast<platform::forms::Form *>(&gIssuedInvoiceList()); };
    popups::entryPoints().receivedInvoiceList = [] { return static_cast<platform::forms::Form *>(&gReceivedInvoiceList()); };
    popups::entryPoints().invoiceFollowUps = true;
    popups::entryPoints().invoiceMail = true;
    popups::entryPoints().printLabels = [](quint8 layout, const QString &item, qint32 inter, const QString &statement) {
        frmTiskCK::Run(layout, item, inter, statement);
    };
    // The job overview: each period for the overall and the check overview.
    for (const auto &[item, period, type] :
         {std::tuple{"mnuCPrehledVse", 1, 0}, {"mnuCPrehledRok", 2, 0}, {"mnuCPrehledPol", 3, 0}, {"mnuCPrehledCtv", 4, 0},
          {"mnuCPrehledMesM", 5, 0}, {"mnuCPrehledMesA", 6, 0}, {"mnuCPrehledObd", 7, 0}, {"mnuCKPrehledVse", 1, 1},
          {"mnuCKPrehledRok", 2, 1}, {"mnuCKPrehledPol", 3, 1}, {"mnuCKPrehledCtv", 4, 1}, {"mnuCKPrehledMesM", 5, 1},
          {"mnuCKPrehledMesA", 6, 1}, {"mnuCKPrehledObd", 7, 1}}) {
        const quint8 p = quint8(period), t = quint8(type);
        onClick(QString::fromLatin1(item), [p, t] { frmCPrehled::instance().Run(p, 0, t); });
    }
    popups::entryPoints().jobOverviewOrders = true;
    mainwin::showJobOverview = [](int period, qint32 inter, int type) {
        frmCPrehled::instance().Run(quint8(period), inter, quint8(type));
    };
    onClick(QStringLiteral("mnuPreVyf"), [] { gIssuedInvoiceList().ZobrazPrehled(QStringLiteral("V"), QString()); });
    onClick(QStringLiteral("mnuPreDof"), [] { gReceivedInvoiceList().ZobrazPrehled(QStringLiteral("P"), QString()); });
    for (const auto &[arrayName, smer] : {std::pair{"mnuPreVyfRada", "V"}, std::pair{"mnuPreDofRada", "P"}}) {
        MenuArray &a = array(QString::fromLatin1(arrayName));
        const QString direction = QString::fromLatin1(smer);
        a.Click = [this, &a, direction](int i) {
            if (!a.exists(i) || !commandAllowed(a(i)))
                return;
            frmFakturyPreVyf &f = direction == QLatin1String("V") ? gIssuedInvoiceList() : gReceivedInvoiceList();
            f.ZobrazPrehled(direction, everySeriesItem(QString(a(i).Caption()).remove(QLatin1Char('&')), "Všechny faktury",
                                                       "Všechny přístupné faktury", InvoiceSeriesPrefix(direction)));
        };
    }
    // The job and order overviews, one instance of each side for the run.
    popups::entryPoints().jobList = [] { return static_cast<platform::forms::Form *>(&gJobList()); };
    popups::entryPoints().orderList = [] { return static_cast<platform::forms::Form *>(&gOrderList()); };
    onClick(QStringLiteral("mnuPreZak"), [] { gJobList().ZobrazPrehled(QStringLiteral("0"), QString()); });
    onClick(QStringLiteral("mnuPreObj"), [] { gOrderList().ZobrazPrehled(QStringLiteral("1"), QString()); });
    for (const auto &[arrayName, side] : {std::pair{"mnuPreZakRada", "0"}, std::pair{"mnuPreObjRada", "1"}}) {
        MenuArray &a = array(QString::fromLatin1(arrayName));
        const QString strana = QString::fromLatin1(side);
        a.Click = [this, &a, strana](int i) {
            if (!a.exists(i) || !commandAllowed(a(i)))
                return;
            const bool job = strana == QLatin1String("0");
            frmObjednavkyPre &f = job ? gJobList() : gOrderList();
            f.ZobrazPrehled(strana, everySeriesItem(QString(a(i).Caption()).remove(QLatin1Char('&')),
                                                    job ? "Všechny zakázky" : "Všechny objednávky",
                                                    job ? "Všechny přístupné zakázky" : "Všechny přístupné objednávky",
                                                    OrderSeriesPrefix(job)));
        };
    }
    onClick(QStringLiteral("mnuPohlZav"), [] {
        frmTisk::instance().TiskSql(8, QString(), TranslateText(QStringLiteral("Neuhrazené pohledávky a závazky")));
    });
    onClick(QStringLiteral("mnuPohledavky"), [] { gIssuedInvoiceList().ZobrazPohledavky(); });
    onClick(QStringLiteral("mnuZavazky"), [] { gReceivedInvoiceList().ZobrazZavazky(); });
    onClick(QStringLiteral("mnuVzoryVyf"), [] { frmVzoryVyf::ShowFromMenu(); });
    onClick(QStringLiteral("mnuVzoryObj"), [] { frmVzoryObj::ShowFromMenu(); });
    onClick(QStringLiteral("mnuVyfVykazPDP"), [] { frmFakturyVykazPDP::Run(QStringLiteral("V")); });
    onClick(QStringLiteral("mnuDofVykazPDP"), [] { frmFakturyVykazPDP::Run(QStringLiteral("P")); });
    for (const auto &[item, code, detail] :
         {std::tuple{"mnuRozFakS", "V", false}, {"mnuRozFakD", "V", true}, {"mnuRozFakOdOb", "VOdOb", false},
          {"mnuRozFakSkOb", "VSkOb", false}, {"mnuRozFakZbOd", "VZbOd", false}, {"mnuRozFakZbOb", "VZbOb", false},
          {"mnuRozFakOdZb", "VOdZb", false}, {"mnuRozFakSkZb", "VSkZb", false}, {"mnuRozDofS", "P", false},
          {"mnuRozDofD", "P", true}, {"mnuRozObjS", "O", false}, {"mnuRozObjD", "O", true},
          {"mnuRozObjDoOb", "ODoOb", false}, {"mnuRozObjZbDo", "OZbDo", false}, {"mnuRozObjZbOb", "OZbOb", false},
          {"mnuRozObjDoZb", "ODoZb", false}, {"mnuRozZakS", "Z", false}, {"mnuRozZakD", "Z", true},
          {"mnuRozZakOdOb", "ZOdOb", false}, {"mnuRozZakZbOd", "ZZbOd", false}, {"mnuRozZakZbOb", "ZZbOb", false},
          {"mnuRozZakOdZb", "ZOdZb", false}}) {
        const QString c = QString::fromLatin1(code);
        const bool d = detail;
        onClick(QString::fromLatin1(item), [c, d] { frmFakturyRozbor::Run(c, d); });
    }
    onClick(QStringLiteral("mnuOrgImport"), [] { (new frmOrganizaceImport)->Show(); });
    onClick(QStringLiteral("mnuCisel"), [] { frmCiselnik::ShowWithLock(); });
    onClick(QStringLiteral("mnuNastav"), [] { frmNastav::ShowWithLock(); });
    onClick(QStringLiteral("mnuDefiniceTextu"), [] { frmDefiniceTextu::ShowWithLock(); });
    onClick(QStringLiteral("mnuUpominky"), [] { frmNastavUpominky::ShowWithLock(); });
    onClick(QStringLiteral("mnuLokalizaceFa"), [] { frmLokalizacePrn::ShowWithLock(); });
    onClick(QStringLiteral("mnuLokalizaceApp"), [] { frmLokalizaceApp::ShowWithLock(); });
    for (const char *item : {"mnuVyfDefPol", "mnuDofDefPol", "mnuObjDefPol", "mnuZakDefPol"})
        onClick(QString::fromLatin1(item), [] { frmDefinicePolozek::ShowWithLock(); });
    onClick(QStringLiteral("mnuMajitel"), [] { frmMajitel::ShowWithLock(); });
    onClick(QStringLiteral("mnuDefiniceStitku"), [] { frmStitky::ShowWithLock(); });
    onClick(QStringLiteral("mnuKnihaJizdAkt"), [] { frmKnihaJizd::OpenCurrentYear(); });
    onClick(QStringLiteral("mnuKnihaJizdMin"), [] { frmKnihaJizd::OpenPastYears(); });
    onClick(QStringLiteral("mnuDefiniceCest"), [] { frmDefiniceCest::ShowWithLock(); });
    onClick(QStringLiteral("mnuUcty"), [] { frmMajitelUcty::ShowWithLock(); });
    onClick(QStringLiteral("mnuKurzy"), [] { frmKurzovniListek::ShowWithLock(); });
    onClick(QStringLiteral("mnuKurzyDof"), [] { frmKurzovniListek::ShowWithLock(); });
    onClick(QStringLiteral("mnuUzi"), [] { frmUzivatele::ShowWithLock(); });
    onClick(QStringLiteral("mnuZmeny"), [] { frmHistorieZmen::ShowFromMenu(); });
}

// The print window's stamps, the template lists' popup and the grid-function menu.
void frmMain::connectGridHandlers()
{
    // The print window starts its stamp option from these two check marks.
    frmTisk::mainInvoiceStampTicked = [] {
        frmMain *m = frmMain::instance();
        return m && m->menu(QStringLiteral("mnuVyfRazitko")).Checked();
    };
    frmTisk::mainOrderStampTicked = [] {
        frmMain *m = frmMain::instance();
        return m && m->menu(QStringLiteral("mnuObjRazitko")).Checked();
    };
    onClick(QStringLiteral("mnuApl"), [this] { frmLogo::LoadForm(form_->Width(), form_->Height()); });
    onClick(QStringLiteral("mnuHistorie"), [] { modWebPages::ShowAppHistory(); });
    onClick(QStringLiteral("mnuNamety"), [] { modWebPages::ShowAppSuggestions(); });
    onClick(QStringLiteral("mnuNewVer"), [] {
        if (laterSteps().checkForNewVersion)
            laterSteps().checkForNewVersion(true);
    });

    // The template lists' popup: the active window's buttons.
    using platform::forms::activeMembers;
    using platform::forms::RecordCommands;
    onClick(QStringLiteral("PopVzory_akt"), [] { activeMembers<RecordCommands>().cmdAkt_Click(); });
    onClick(QStringLiteral("PopVzory_pro"), [] { activeMembers<RecordCommands>().cmdPro_Click(); });
    onClick(QStringLiteral("PopVzory_zru"), [] { activeMembers<RecordCommands>().cmdDel_Click(); });

    // The grid-function menu over the overview that recorded itself.
    using platform::forms::filterOverview;
    onClick(QStringLiteral("mnuVyber"), [] { modFilter::mnuVyber(); });
    onClick(QStringLiteral("mnuUpravVyber"), [] { modFilter::mnuUpravVyber(); });
    onClick(QStringLiteral("mnuMinulyVyber"), [] { modFilter::mnuMinulyVyber(); });
    onClick(QStringLiteral("mnuZrusVyber"), [] { modFilter::mnuZrusVyber(); });
    onClick(QStringLiteral("mnuVyhledat"), [] { filterOverview().cmdHledat_Click(); });
    onClick(QStringLiteral("mnuTridit"), [] { modFilter::mnuTridit(); });
    onClick(QStringLiteral("mnuHideCol"), [] {
        platform::forms::OverviewWindow &w = filterOverview();
        if (platform::forms::FlexGrid *g = w.flg())
            if (w.nSloupecV >= 0 && w.nSloupecV < g->Cols())
                g->setColWidth(w.nSloupecV, 0);
    });
    onClick(QStringLiteral("mnuSirkyFlg"), [] { filterOverview().ObnovSirkySloupcu(); });
    onClick(QStringLiteral("mnuSumaFlg"), [] { filterOverview().Suma(); });
    onClick(QStringLiteral("mnuTiskFlg"), [] { filterOverview().cmdTiskP_Click(); });
    onClick(QStringLiteral("mnuTiskVykaz"), [] { filterOverview().TiskVykaz(); });
    onClick(QStringLiteral("mnuTiskFaHr"), [] {
        if (platform::forms::Form::activeMdiChild())
            activeMembers<platform::forms::OverviewWindow>().Tisk(17);
    });
    onClick(QStringLiteral("mnuExportFlgTXT"), [this] { mnuExportFlgTXT_Click(); });
    onClick(QStringLiteral("mnuExportFlgCSV"), [this] { mnuExportFlgCSV_Click(); });
    onClick(QStringLiteral("mnuExportFlgXLS"), [this] { mnuExportFlgXLS_Click(); });
    onClick(QStringLiteral("mnuExportFlgOOc"), [this] { mnuExportFlgOOc_Click(); });
    onClick(QStringLiteral("mnuObnovFlg"), [] { filterOverview().cmdRef_Click(); });
}

// One above the other (horizontal) or side by side (vertical), over the whole area.
void frmMain::tileChildren(bool horizontal)
{
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *w : mdi_->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            shown << w;
    if (shown.isEmpty())
        return;
    const QRect area = mdi_->viewport()->rect();
    const int n = int(shown.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = shown[i];
        if (w->isMaximized())
            w->showNormal();
        if (horizontal) {
            const int h = area.height() / n;
            w->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {
            const int wd = area.width() / n;
            w->setGeometry(i * wd, 0, i == n - 1 ? area.width() - i * wd : wd, area.height());
        }
    }
}

void frmMain::mnuKnihaJizdCasy_Click()
{
    if (RefuseInArchive(TranslateText(QStringLiteral("Nastavení knihy jízd"))))
        return;
    if (platform::messages().msgBox(
            TranslateText(QStringLiteral("Bude nastavena/zrušena možnost navádět časy do knihy jízd. Pokračovat?")),
            platform::vbYesNo | platform::vbQuestion, TranslateText(QStringLiteral("Nastavení knihy jízd"))) != platform::vbYes)
        return;
    MenuItem &m = menu(QStringLiteral("mnuKnihaJizdCasy"));
    m.setChecked(!m.Checked());
    try {
        gDatabase->Execute(QStringLiteral("Update S_Param set KJCasy=") + ToSqlLiteral(Variant(m.Checked())));
    } catch (const platform::VbError &e) {
        m.setChecked(!m.Checked());
        platform::messages().msgBox(e.description(), platform::vbCritical, gAppTitle);
    }
}

void frmMain::mnuUdrzba_Click()
{
    SaveSettingValue(QStringLiteral("Udrzba"), QStringLiteral("20010101"));
    platform::messages().msgBox(TranslateText(QStringLiteral("Údržba dat bude provedena při dalším startu programu.")),
                                platform::vbInformation, TranslateText(QStringLiteral("Nastavení údržby dat")));
}

void frmMain::mnuZaloha_Click()
{
    const QString title = TranslateText(QStringLiteral("Záloha dat"));
    if (platform::messages().msgBox(TranslateText(QStringLiteral("Provést zálohu dat?")), platform::vbYesNo, title) !=
        platform::vbYes)
        return;
    const QString name = QStringLiteral("ZuqData_") + CopyTimeStamp() + QStringLiteral(".zal");
    const QString folder = gProgramFolder + QStringLiteral("AutZaloha");
    if (!gFso.FolderExists(folder))
        gFso.CreateFolder(folder);
    platform::FileDialogRequest req;
    req.title = TranslateText(QStringLiteral("Záloha dat programu")) + QLatin1Char(' ') + gAppTitle;
    req.filter = TranslateText(QStringLiteral("Soubory záloh")) + QStringLiteral(" (*.zal)");
    req.initialDir = folder;
    req.initialFile = name;
    QString chosen = platform::dialogs().saveFile(req);
    if (chosen.isEmpty())
        return;
    if (!chosen.contains(QLatin1Char('.')) || QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".zal");
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    try {
        mainwin::onlineCopy(DataFilePath(), chosen);
        if (gFso.FileExists(mainwin::archiveFilePath())) {
            // Only the file's name: a ".zal" in a folder's name would send the copy to a folder that does not exist.
            const qsizetype nameStart = chosen.lastIndexOf(QLatin1Char('/')) + 1;
            QString archiveCopy = chosen.left(nameStart) +
                                  chosen.mid(nameStart).replace(QStringLiteral(".zal"), QStringLiteral("_archiv.zal"));
            // Another extension leaves no name of its own for the archive's copy.
            if (archiveCopy == chosen)
                archiveCopy = chosen + QStringLiteral("_archiv.zal");
            mainwin::onlineCopy(mainwin::archiveFilePath(), archiveCopy);
        }
    } catch (const platform::VbError &e) {
        platform::forms::setMousePointer(platform::forms::vbDefault);
        platform::messages().msgBox(
            TranslateText(QStringLiteral("Při provádění zálohy došlo k chybě. Záloha nebyla provedena.")) + QStringLiteral("\r\n") +
                TranslateText(QStringLiteral("Zkontrolujte zda je na disku dostatek místa.")) + QStringLiteral("\r\n") +
                e.description(),
            platform::vbOKOnly, gAppTitle);
        return;
    }
    platform::forms::setMousePointer(platform::forms::vbDefault);
    platform::messages().msgBox(TranslateText(QStringLiteral("Záloha byla provedena do souboru")) + QLatin1Char(' ') + chosen,
                                platform::vbInformation, title);
}

void frmMain::mnuObnova_Click()
{
    if (hasChildWindow()) {
        platform::messages().msgBox(
            TranslateText(QStringLiteral("Obnovu dat lze provést pouze pokud jsou uzavřeny všechny formuláře.")),
            platform::vbInformation, TranslateText(QStringLiteral("Obnova dat")));
        return;
    }
    ShowRestoreWindowFromMenu();
}

void frmMain::mnuHelp_Click()
{
    const QString file = gProgramFolder + QStringLiteral("napoveda.pdf");
    if (gFso.FileExists(file)) {
        OpenWithShell(file);
        return;
    }
    platform::messages().msgBox(TranslateText(QStringLiteral("Sobor nápovědy")) + QLatin1Char(' ') + file + QLatin1Char(' ') +
                                    TranslateText(QStringLiteral("nebyl nalezen.")),
                                platform::vbExclamation, form_->Caption());
}

void frmMain::mnuZobrazQuickHelp_Click()
{
    for (int i = 1; i <= 99; ++i)
        DeleteSettingValue(QStringLiteral("QuickHelp%1").arg(i));
}

void frmMain::mnuZobrazPruvodce_Click()
{
    DeleteSettingValue(QStringLiteral("Wizard"));
    platform::messages().msgBox(TranslateText(QStringLiteral("Průvodce bude spuštěn při dalším startu programu")),
                                platform::vbInformation, gAppTitle);
}
