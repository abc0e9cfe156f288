// What the popup items call, and on which window.

#include "frames/popups_env.h"
#include "app/popups_commands.h"
#include "frames/popups_holder.h"
#include "rules/userRights.h"

#include "app/modStartup.h"
#include "common/modMain.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/modaldriver.h"
#include "platform/forms/overview.h"
#include "popups_test_util.h"
#include "data_file.h"
#include "denied_rights.h"
#include "scripted_services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace popups;
using namespace platform::forms;

namespace {

QStringList gLog;

// An overview that offers every member the popups call and writes each call down.
class TestOverview : public Form,
                     public OverviewWindow,
                     public RecordCommands,
                     public InvoiceListCommands,
                     public OrganisationListCommands,
                     public OrderLinkCommands,
                     public JobOverviewCommands {
public:
    explicit TestOverview(const QString &who) : Form(QStringLiteral("frmTestOverview")), who_(who)
    {
        grid.setRows(3);
        grid.setCols(2);
        grid.setTextMatrix(2, 0, QStringLiteral("ZB-42"));
        grid.setRow(2);
    }
    FlexGrid grid{*this, QStringLiteral("flg")};

    FlexGrid *flg() override { return &grid; }
    QString NactiSelect() override { return QStringLiteral("select * from ") + who_; }
    void Vyfiltruj() override { log(QStringLiteral("Vyfiltruj")); }
    void Tisk(int kind, std::optional<int>, qint32) override { log(QStringLiteral("Tisk(%1)").arg(kind)); }

    void cmdNova_Click() override { log(QStringLiteral("cmdNova_Click")); }
    void cmdAkt_Click() override { log(QStringLiteral("cmdAkt_Click")); }
    void cmdPro_Click() override { log(QStringLiteral("cmdPro_Click")); }
    void cmdDel_Click() override { log(QStringLiteral("cmdDel_Click")); }
    void cmdDelete_Click() override { log(QStringLiteral("cmdDelete_Click")); }
    void cmdKopie_Click() override { log(QStringLiteral("cmdKopie_Click")); }
    void cmdTisk_Click() override { log(QStringLiteral("cmdTisk_Click")); }
    void cmdZaplat_Click() override { log(QStringLiteral("cmdZaplat_Click")); }
    void cmdStorno_Click() override { log(QStringLiteral("cmdStorno_Click")); }
    void cmdParovani_Click() override { log(QStringLiteral("cmdParovani_Click")); }
    void cmdExpFa_Click() override { log(QStringLiteral("cmdExpFa_Click")); }
    void cmdImpFa_Click() override { log(QStringLiteral("cmdImpFa_Click")); }
    void cmdPD_Click() override { log(QStringLiteral("cmdPD_Click")); }
    void TiskPD() override { log(QStringLiteral("TiskPD")); }
    void TiskPD1x() override { log(QStringLiteral("TiskPD1x")); }
    void TiskPD2x() override { log(QStringLiteral("TiskPD2x")); }
    void Popup_Tisk_ObM_Click() override { log(QStringLiteral("Popup_Tisk_ObM_Click")); }
    void Popup_Tisk_ObD_Click() override { log(QStringLiteral("Popup_Tisk_ObD_Click")); }
    void Popup_Tisk_ObV_Click() override { log(QStringLiteral("Popup_Tisk_ObV_Click")); }
    void Popup_Tisk_ObX_Click() override { log(QStringLiteral("Popup_Tisk_ObX_Click")); }
    void Popup_Tisk_AS1_Click() override { log(QStringLiteral("Popup_Tisk_AS1_Click")); }
    void Popup_Tisk_ASvyber_Click() override { log(QStringLiteral("Popup_Tisk_ASvyber_Click")); }
    void Popup_Tisk_PA1_Click() override { log(QStringLiteral("Popup_Tisk_PA1_Click")); }
    void Popup_Tisk_PAvyber_Click() override { log(QStringLiteral("Popup_Tisk_PAvyber_Click")); }
    void ProPohyb() override { log(QStringLiteral("ProPohyb")); }
    void AktPohyb() override { log(QStringLiteral("AktPohyb")); }
    void NajdiCP() override { log(QStringLiteral("NajdiCP")); }

    void ObnovFa(bool s) override { log(QStringLiteral("ObnovFa(%1)").arg(s)); }
    void DDPP(const QString &s) override { log(QStringLiteral("DDPP(%1)").arg(s)); }
    void KonFa(const QString &s) override { log(QStringLiteral("KonFa(%1)").arg(s)); }
    void ZobrazFakturu(int t, const QString &d) override { log(QStringLiteral("ZobrazFakturu(%1,%2)").arg(t).arg(d)); }

    void NovaFaktura(int i) override { log(QStringLiteral("NovaFaktura(%1)").arg(i)); }
    void NovaDof(int i) override { log(QStringLiteral("NovaDof(%1)").arg(i)); }
    void NovaObj(int i) override { log(QStringLiteral("NovaObj(%1)").arg(i)); }
    void NovaZak(int i) override { log(QStringLiteral("NovaZak(%1)").arg(i)); }
    void ZobrazHromadneFaktury(int t, const QString &d) override
    {
        log(QStringLiteral("ZobrazHromadneFaktury(%1,%2)").arg(t).arg(d));
    }

    void NovaFaktura(bool v, const QString &r) override { log(QStringLiteral("NovaFaktura(%1,%2)").arg(v).arg(r)); }
    void NovaObjednavka(bool v, const QString &r) override
    {
        log(QStringLiteral("NovaObjednavka(%1,%2)").arg(v).arg(r));
    }
    void AddObjednavka() override { log(QStringLiteral("AddObjednavka")); }
    void AddFaktura() override { log(QStringLiteral("AddFaktura")); }
    void SetObjednavka() override { log(QStringLiteral("SetObjednavka")); }
    void SetFaktura() override { log(QStringLiteral("SetFaktura")); }
    void ObnovObj(bool s) override { log(QStringLiteral("ObnovObj(%1)").arg(s)); }

    void ExtFunkce(const QString &k, qint32 inter, int a) override
    {
        log(QStringLiteral("ExtFunkce(%1,%2,%3)").arg(k).arg(inter).arg(a));
    }
    void ZobrazText(int i) override { log(QStringLiteral("ZobrazText(%1)").arg(i)); }

private:
    void log(const QString &call) { gLog << who_ + QLatin1Char(':') + call; }
    QString who_;
};

// The item (or array element) chosen, made choosable first as its window would.
std::function<MenuItem *(MenuItem &)> choose(const QString &name, int index, const QString &caption = {},
                                             const QString &tag = {})
{
    return [=](MenuItem &menu) -> MenuItem * {
        MenuItem *m = menu.find(name, index);
        if (!m)
            return nullptr;
        if (!caption.isEmpty())
            m->setCaption(caption);
        if (!tag.isEmpty())
            m->setTag(tag);
        for (MenuItem *p = m; p && p != &menu; p = p->parent()) {
            p->setVisible(true);
            p->setEnabled(true);
        }
        return m;
    };
}

// The rights are read from the data file's S_Prist, empty: nothing denied.
class PopupCommands : public testsupport::SchemaDatabaseTest {
protected:
    void SetUp() override
    {
        SchemaDatabaseTest::SetUp();
        gLog.clear();
        entryPoints() = EntryPoints{};
    }
    void TearDown() override
    {
        setArchiveState(first, false);
        modMain::gArchiveMode = false;
        entryPoints() = EntryPoints{};
        SchemaDatabaseTest::TearDown();
    }

    // Shows the popup over `over` and chooses the item.
    void pick(Form &over, PopupHolder &holder, const QString &popup, const QString &item, int index = -1,
              const QString &caption = {}, const QString &tag = {})
    {
        ModalScript script;
        script.onPopup(popup, choose(item, index, caption, tag));
        holder.show(over, popup);
    }

    testsupport::ScriptedServices services;
    Form firstWindow{QStringLiteral("frmMenu")};
    Form secondWindow{QStringLiteral("frmMenu1")};
    PopupHolder first{firstWindow, frmMenuPopups()};
    PopupHolder second{secondWindow, frmMenu1Popups()};
    TestOverview overview{QStringLiteral("A")};
};

struct Case {
    const char *popup;
    const char *item;
    int index;
    const char *caption;  // given to the chosen element (series and definition names)
    const char *calls;    // the calls made, "|"-separated
};

const Case kFirstHolder[] = {
    {"Popup_VF", "PopVF_akt", -1, "", "A:cmdAkt_Click"},
    {"Popup_VF", "PopVF_pro", -1, "", "A:cmdPro_Click"},
    {"Popup_VF", "PopVF_pla", -1, "", "A:cmdZaplat_Click"},
    {"Popup_VF", "PopVF_kop", -1, "", "A:cmdKopie_Click"},
    {"Popup_VF", "PopVF_zru", -1, "", "A:cmdDel_Click"},
    {"Popup_VF", "PopVF_tisk", -1, "", "A:Tisk(1)"},
    {"Popup_VF", "PopVF_tpar", -1, "", "A:Tisk(18)"},
    {"Popup_VF", "PopVF_tdl", -1, "", "A:Tisk(2)"},
    {"Popup_VF", "PopVF_tdlc", -1, "", "A:Tisk(14)"},
    {"Popup_VF", "PopVF_tdlr", -1, "", "A:Tisk(3)"},
    {"Popup_VF", "PopVF_tnl", -1, "", "A:Tisk(15)"},
    {"Popup_VF", "PopVF_tkf", -1, "", "A:Tisk(16)"},
    {"Popup_VF", "PopVF_tobm", -1, "", "A:Tisk(4)"},
    {"Popup_VF", "PopVF_tobd", -1, "", "A:Tisk(5)"},
    {"Popup_VF", "PopVF_tobv", -1, "", "A:Tisk(6)"},
    {"Popup_VF", "PopVF_tobx", -1, "", "A:Tisk(7)"},
    {"Popup_VF", "PopVF_Tisk_AS1", -1, "", "A:Popup_Tisk_AS1_Click"},
    {"Popup_VF", "PopVF_Tisk_ASvyber", -1, "", "A:Popup_Tisk_ASvyber_Click"},
    {"Popup_VF", "PopVF_Tisk_PA1", -1, "", "A:Popup_Tisk_PA1_Click"},
    {"Popup_VF", "PopVF_Tisk_PAvyber", -1, "", "A:Popup_Tisk_PAvyber_Click"},
    {"Popup_VF", "PopVF_exp", -1, "", "A:cmdExpFa_Click"},
    {"Popup_VF", "PopVF_imp", -1, "", "A:cmdImpFa_Click"},
    {"Popup_VF", "PopVF_ArchivObnova", -1, "", "A:ObnovFa(0)"},
    {"Popup_VF", "PopVF_ArchivObnovaVyber", -1, "", "A:ObnovFa(1)"},
    {"Popup_VF", "PopVF_NajdiCP", -1, "", "A:NajdiCP"},
    {"Popup_VF", "mnuVyfiltrujFA", -1, "", "A:Vyfiltruj"},
    {"Popup_VF", "PopVF_DDPP1", -1, "", "IL:DDPP()"},
    {"Popup_VF", "PopVF_DDPPRada", 0, "FV2", "IL:DDPP(FV2)"},
    {"Popup_VF", "PopVF_KonFa1", -1, "", "IL:KonFa()"},
    {"Popup_VF", "PopVF_KonFaRada", 0, "FV3", "IL:KonFa(FV3)"},
    {"Popup_VF", "popVF_EmailFakturaDefinice", 0, "Upomínka", "IL:ZobrazFakturu(0,Upomínka)"},
    {"Popup_VF", "popVF_PDFfakturaDefinice", 0, "Upomínka", "IL:ZobrazFakturu(1,Upomínka)"},
    {"Popup_VF", "popVF_EmailFakturaDefiniceJednotlive", 0, "U", "IL:ZobrazFakturu(2,U)"},
    {"Popup_VF", "popVF_PDFfakturaDefiniceJednotlive", 0, "U", "IL:ZobrazFakturu(3,U)"},
    {"Popup_VF", "popVF_EmailFakturaDefiniceSouhrnne", 0, "U", "IL:ZobrazFakturu(4,U)"},
    {"Popup_VF", "popVF_PDFfakturaDefiniceSouhrnne", 0, "U", "IL:ZobrazFakturu(5,U)"},
    {"Popup_EO", "PopEO_akt", -1, "", "A:cmdAkt_Click"},
    {"Popup_EO", "PopEO_pro", -1, "", "A:cmdPro_Click"},
    {"Popup_EO", "PopEO_zru", -1, "", "A:cmdDelete_Click"},
    {"Popup_EO", "PopEO_kop", -1, "", "A:cmdKopie_Click"},
    {"Popup_EO", "PopEO_Tisk_ObM", -1, "", "A:Popup_Tisk_ObM_Click"},
    {"Popup_EO", "PopEO_Tisk_ObD", -1, "", "A:Popup_Tisk_ObD_Click"},
    {"Popup_EO", "PopEO_Tisk_ObV", -1, "", "A:Popup_Tisk_ObV_Click"},
    {"Popup_EO", "PopEO_Tisk_ObX", -1, "", "A:Popup_Tisk_ObX_Click"},
    {"Popup_EO", "PopEO_Tisk_AS1", -1, "", "A:Popup_Tisk_AS1_Click"},
    {"Popup_EO", "PopEO_Tisk_ASvyber", -1, "", "A:Popup_Tisk_ASvyber_Click"},
    {"Popup_EO", "PopEO_Tisk_PA1", -1, "", "A:Popup_Tisk_PA1_Click"},
    {"Popup_EO", "PopEO_Tisk_PAvyber", -1, "", "A:Popup_Tisk_PAvyber_Click"},
    {"Popup_EO", "popEO_EmailFakturaDefinice", 0, "Druhá", "A:ZobrazHromadneFaktury(0,Druhá)"},
    {"Popup_EO", "popEO_PDFfakturaDefinice", 0, "Druhá", "A:ZobrazHromadneFaktury(1,Druhá)"},
    {"Popup_EO", "PopEO_NewVyf1", -1, "", "A:NovaFaktura(0)"},
    {"Popup_EO", "PopEO_NewDof1", -1, "", "A:NovaDof(0)"},
    {"Popup_EO", "PopEO_NewObj1", -1, "", "A:NovaObj(0)"},
    {"Popup_EO", "PopEO_NewZak1", -1, "", "A:NovaZak(0)"},
    {"Popup_EO", "mnuVyfiltrujOrg", -1, "", "A:Vyfiltruj"},
    {"Popup_PD", "PopPD_akt", -1, "", "R:cmdAkt_Click"},
    {"Popup_PD", "PopPD_sto", -1, "", "R:cmdStorno_Click"},
    {"Popup_PD", "PopPD_zru", -1, "", "R:cmdDel_Click"},
    {"Popup_PD", "PopPD_tisk1x", -1, "", "R:TiskPD1x"},
    {"Popup_PD", "PopPD_tisk2x", -1, "", "R:TiskPD2x"},
    {"Popup_PD", "mnuVyfiltrujPD", -1, "", "A:Vyfiltruj"},
    {"Popup_VD", "PopVD_akt", -1, "", "E:cmdAkt_Click"},
    {"Popup_VD", "PopVD_sto", -1, "", "E:cmdStorno_Click"},
    {"Popup_VD", "PopVD_zru", -1, "", "E:cmdDel_Click"},
    {"Popup_VD", "PopVD_tisk1x", -1, "", "E:TiskPD1x"},
    {"Popup_VD", "PopVD_tisk2x", -1, "", "E:TiskPD2x"},
    {"Popup_VD", "mnuVyfiltrujVD", -1, "", "A:Vyfiltruj"},
    {"Popup_PU", "PopPU_akt", -1, "", "A:cmdAkt_Click"},
    {"Popup_PU", "PopPU_pro", -1, "", "A:cmdPro_Click"},
    {"Popup_PU", "PopPU_zru", -1, "", "A:cmdDel_Click"},
    {"Popup_PU", "PopPU_kop", -1, "", "A:cmdKopie_Click"},
    {"Popup_PU", "PopPU_tisk", -1, "", "A:cmdTisk_Click"},
    {"Popup_PU", "mnuVyfiltrujPU", -1, "", "A:Vyfiltruj"},
    {"Popup_VY", "PopVY_pro", -1, "", "A:cmdPro_Click"},
    {"Popup_VY", "PopVY_zru", -1, "", "A:cmdDel_Click"},
    {"Popup_VY", "PopVY_tisk", -1, "", "A:cmdTisk_Click"},
    {"Popup_VY", "PopVY_parovani", -1, "", "A:cmdParovani_Click"},
    {"Popup_VY", "mnuVyfiltrujVY", -1, "", "A:Vyfiltruj"},
    {"Popup_obj", "PopObj_akt", -1, "", "A:cmdAkt_Click"},
    {"Popup_obj", "PopObj_pro", -1, "", "A:cmdPro_Click"},
    {"Popup_obj", "PopObj_kop", -1, "", "A:cmdKopie_Click"},
    {"Popup_obj", "PopObj_zru", -1, "", "A:cmdDel_Click"},
    {"Popup_obj", "PopObj_tisk", -1, "", "A:cmdTisk_Click"},
    {"Popup_obj", "PopObj_Tisk_ObM", -1, "", "A:Popup_Tisk_ObM_Click"},
    {"Popup_obj", "PopObj_Tisk_ObX", -1, "", "A:Popup_Tisk_ObX_Click"},
    {"Popup_obj", "PopObj_Tisk_AS1", -1, "", "A:Popup_Tisk_AS1_Click"},
    {"Popup_obj", "PopObj_Tisk_PAvyber", -1, "", "A:Popup_Tisk_PAvyber_Click"},
    {"Popup_obj", "PopObj_NewVazebniObj", -1, "", "A:NovaObjednavka(1,)"},
    {"Popup_obj", "PopObj_NewVazebniVyf", -1, "", "A:NovaFaktura(1,)"},
    {"Popup_obj", "PopObj_AddVazebniObj", -1, "", "A:AddObjednavka"},
    {"Popup_obj", "PopObj_AddVazebniVyf", -1, "", "A:AddFaktura"},
    {"Popup_obj", "PopObj_SetVazebniObj", -1, "", "A:SetObjednavka"},
    {"Popup_obj", "PopObj_SetVazebniVyf", -1, "", "A:SetFaktura"},
    {"Popup_obj", "PopObj_NewVyf1", -1, "", "A:NovaFaktura(0,Nečíslované)"},
    {"Popup_obj", "PopObj_NewVyfRada", 0, "FV1", "A:NovaFaktura(0,FV1)"},
    {"Popup_obj", "PopObj_NewDof1", -1, "", "A:NovaFaktura(0,Nečíslované)"},
    {"Popup_obj", "PopObj_NewDofRada", 0, "PF1", "A:NovaFaktura(0,PF1)"},
    {"Popup_obj", "PopObj_NewObj1", -1, "", "A:NovaObjednavka(0,Nečíslované)"},
    {"Popup_obj", "PopObj_NewObjRada", 0, "OB1", "A:NovaObjednavka(0,OB1)"},
    {"Popup_obj", "PopObj_ArchivObnova", -1, "", "A:ObnovObj(0)"},
    {"Popup_obj", "PopObj_ArchivObnovaVyber", -1, "", "A:ObnovObj(1)"},
    {"Popup_obj", "PopObj_NajdiCP", -1, "", "A:NajdiCP"},
    {"Popup_obj", "mnuVyfiltrujObj", -1, "", "A:Vyfiltruj"},
    {"mnuSkladPohyby", "mnuSkladPohybyPro", -1, "", "A:ProPohyb"},
    {"mnuSkladPohyby", "mnuSkladPohybyAkt", -1, "", "A:AktPohyb"},
};

const Case kSecondHolder[] = {
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_Fa", -1, "", "A:Tisk(1)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_Par", -1, "", "A:Tisk(18)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_DL", -1, "", "A:Tisk(2)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_DLC", -1, "", "A:Tisk(14)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_DLD", -1, "", "A:Tisk(3)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_NL", -1, "", "A:Tisk(15)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_KF", -1, "", "A:Tisk(16)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_FaHr", -1, "", "A:Tisk(17)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_ObM", -1, "", "A:Tisk(4)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_ObD", -1, "", "A:Tisk(5)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_ObV", -1, "", "A:Tisk(6)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_ObX", -1, "", "A:Tisk(7)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_AS1", -1, "", "A:Popup_Tisk_AS1_Click"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_ASvyber", -1, "", "A:Popup_Tisk_ASvyber_Click"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_PA1", -1, "", "A:Popup_Tisk_PA1_Click"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_PAvyber", -1, "", "A:Popup_Tisk_PAvyber_Click"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_ExportFlgTXT", -1, "", "main:gridExport(0)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_ExportFlgCSV", -1, "", "main:gridExport(1)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_ExportFlgXLS", -1, "", "main:gridExport(2)"},
    {"Popup_PrehFa_Tisk", "Popup_PrehFa_Tisk_ExportFlgOOc", -1, "", "main:gridExport(3)"},
    {"Popup_SC", "PopSC_nova", -1, "", "A:cmdNova_Click"},
    {"Popup_SC", "PopSC_akt", -1, "", "A:cmdAkt_Click"},
    {"Popup_SC", "PopSC_pro", -1, "", "A:cmdPro_Click"},
    {"Popup_SC", "PopSC_zru", -1, "", "A:cmdDelete_Click"},
    {"Popup_SC", "PopSC_kop", -1, "", "A:cmdKopie_Click"},
    {"Popup_SC", "mnuVyfiltrujCenik", -1, "", "A:Vyfiltruj"},
    {"Popup_CP", "Popup_CP_Zak1", 0, "", "A:ExtFunkce(Z,0,0)"},
    {"Popup_CP", "Popup_CP_Zak1", 5, "", "A:ExtFunkce(Z,0,5)"},
    {"Popup_CP", "Popup_CP_Obj1", 3, "", "A:ExtFunkce(O,0,3)"},
    {"Popup_CP", "Popup_CP_Obj1", 7, "", "A:ExtFunkce(O,0,7)"},
    {"Popup_CP", "Popup_CP_Obj1", 6, "", ""},
    {"Popup_CP", "Popup_CP_Dof1", 1, "", "A:ExtFunkce(D,0,1)"},
    {"Popup_CP", "Popup_CP_Vyf1", 4, "", "A:ExtFunkce(V,0,4)"},
    {"Popup_CP", "Popup_CP_Text", 0, "", "A:ZobrazText(0)"},
    {"Popup_CP", "Popup_CP_Text", 3, "", "A:ZobrazText(3)"},
    {"Popup_CP", "mnuVyfiltrujCP", -1, "", "A:Vyfiltruj"},
};

QString joined() { return gLog.join(QLatin1Char('|')); }

} // namespace

TEST_F(PopupCommands, EveryItemMakesItsCallsOnItsWindow)
{
    TestOverview issued(QStringLiteral("IL")), receipts(QStringLiteral("R")), expenses(QStringLiteral("E"));
    entryPoints().issuedInvoiceList = [&] { return static_cast<Form *>(&issued); };
    entryPoints().receiptList = [&] { return static_cast<Form *>(&receipts); };
    entryPoints().expenseList = [&] { return static_cast<Form *>(&expenses); };
    entryPoints().gridExport = [](int kind) { gLog << QStringLiteral("main:gridExport(%1)").arg(kind); };
    entryPoints().invoiceFollowUps = true;
    entryPoints().invoiceMail = true;
    entryPoints().jobOverviewOrders = true;
    entryPoints().printLabels = [](quint8, const QString &, qint32, const QString &) {};
    entryPoints().orderList = [&] { return static_cast<Form *>(&issued); };

    auto run = [&](PopupHolder &holder, const Case &c) {
        SCOPED_TRACE(std::string(c.popup) + " " + c.item + " " + std::to_string(c.index));
        gLog.clear();
        pick(overview, holder, QString::fromLatin1(c.popup), QString::fromLatin1(c.item), c.index,
             QString::fromUtf8(c.caption));
        EXPECT_EQ(joined(), QString::fromUtf8(c.calls));
    };
    for (const Case &c : kFirstHolder)
        run(first, c);
    for (const Case &c : kSecondHolder)
        run(second, c);
    entryPoints().invoiceFollowUps = false;
    entryPoints().invoiceMail = false;
    entryPoints().jobOverviewOrders = false;
    entryPoints().printLabels = nullptr;
}

TEST_F(PopupCommands, SeriesAndListedDocumentsPassTheChosenElement)
{
    entryPoints().jobOverviewOrders = true;
    entryPoints().orderList = [] { return static_cast<Form *>(nullptr); };
    first.array(QStringLiteral("PopEO_NewZakRada"))->load(2).setCaption(QStringLiteral("Z3"));
    pick(overview, first, QStringLiteral("Popup_EO"), QStringLiteral("PopEO_NewZakRada"), 2);
    EXPECT_EQ(joined(), QStringLiteral("A:NovaZak(2)"));

    // The single item passes the caption of series element 0, as that element does.
    gLog.clear();
    first.array(QStringLiteral("PopObj_NewVyfRada"))->operator()(0).setCaption(QStringLiteral("Hlavní"));
    pick(overview, first, QStringLiteral("Popup_obj"), QStringLiteral("PopObj_NewVyf1"));
    EXPECT_EQ(joined(), QStringLiteral("A:NovaFaktura(0,Hlavní)"));

    // A listed document passes the internal number in its Tag with its sub-menu's action.
    gLog.clear();
    MenuArray &listed = *second.array(QStringLiteral("Popup_CP_VyfZVVD"));
    listed.load(1).setTag(QStringLiteral("4711"));
    pick(overview, second, QStringLiteral("Popup_CP"), QStringLiteral("Popup_CP_VyfZVVD"), 1);
    pick(overview, second, QStringLiteral("Popup_CP"), QStringLiteral("Popup_CP_ObjPVD"), 0, {}, QStringLiteral("12"));
    EXPECT_EQ(joined(), QStringLiteral("A:ExtFunkce(V,4711,7)|A:ExtFunkce(O,12,1)"));
    entryPoints().jobOverviewOrders = false;
}

TEST_F(PopupCommands, PrintItemsFollowTheDocumentKindAndKeepTheCurrency)
{
    first.item(QStringLiteral("PopVF_tisk"))->setTag(QStringLiteral("D"));
    pick(overview, first, QStringLiteral("Popup_VF"), QStringLiteral("PopVF_tisk"));
    second.popup(QStringLiteral("Popup_PrehFa_Tisk")).setTag(QStringLiteral("D"));
    pick(overview, second, QStringLiteral("Popup_PrehFa_Tisk"), QStringLiteral("Popup_PrehFa_Tisk_Fa"));
    second.popup(QStringLiteral("Popup_PrehFa_Tisk")).setTag(QStringLiteral("F"));
    pick(overview, second, QStringLiteral("Popup_PrehFa_Tisk"), QStringLiteral("Popup_PrehFa_Tisk_Fa"));
    EXPECT_EQ(joined(), QStringLiteral("A:Tisk(12)|A:Tisk(12)|A:Tisk(1)"));

    gLog.clear();
    pick(overview, first, QStringLiteral("Popup_VF"), QStringLiteral("PopVF_tiskMena"), 0, QStringLiteral("EUR"));
    EXPECT_EQ(first.item(QStringLiteral("PopVF_tiskM"))->Tag(), QStringLiteral("EUR"));
    pick(overview, second, QStringLiteral("Popup_PrehFa_Tisk"), QStringLiteral("Popup_PrehFa_Tisk_FaMena"), 0,
         QStringLiteral("USD"));
    EXPECT_EQ(first.item(QStringLiteral("PopVF_tiskM"))->Tag(), QStringLiteral("USD"));
    EXPECT_EQ(joined(), QStringLiteral("A:Tisk(8)|A:Tisk(8)"));
}

TEST_F(PopupCommands, LabelAndAccountingExportsReachTheirWindows)
{
    QStringList calls;
    entryPoints().printLabels = [&](quint8 layout, const QString &code, qint32 inter, const QString &statement) {
        calls << QStringLiteral("labels(%1,%2,%3,%4)").arg(layout).arg(code).arg(inter).arg(statement);
    };
    auto exporter = [&calls](const char *who) {
        return [&calls, who](const QString &dir, const QString &statement) {
            calls << QStringLiteral("%1(%2,%3)").arg(QLatin1String(who), dir, statement);
        };
    };
    entryPoints().exportMRPWin = exporter("MRPWin");
    entryPoints().exportStereo = exporter("Stereo");
    entryPoints().exportPohoda = exporter("Pohoda");

    pick(overview, second, QStringLiteral("Popup_SC"), QStringLiteral("Popup_EanA"), 0, QStringLiteral("Malý"),
         QStringLiteral("3"));
    pick(overview, second, QStringLiteral("Popup_SC"), QStringLiteral("Popup_EanO"), 0, QStringLiteral("Malý"),
         QStringLiteral("103"));

    // The statement is that of the list recorded as the filter form.
    TestOverview received(QStringLiteral("prijate"));
    filterSortState().gFilterForm = &received;
    for (const char *item : {"mnuVyfExportMRPWin", "mnuVyfExportKastnerStereo", "mnuVyfExportPohoda",
                             "mnuDofExportMRPWin", "mnuDofExportKastnerStereo", "mnuDofExportPohoda"})
        pick(received, first, QStringLiteral("Popup_VF"), QString::fromLatin1(item));
    filterSortState().gFilterForm = nullptr;

    EXPECT_EQ(calls, (QStringList{
                         QStringLiteral("labels(3,ZB-42,0,)"),
                         QStringLiteral("labels(103,,0,select * from A)"),
                         QStringLiteral("MRPWin(V,select * from prijate)"),
                         QStringLiteral("Stereo(VF,select * from prijate)"),
                         QStringLiteral("Pohoda(V,select * from prijate)"),
                         QStringLiteral("MRPWin(P,select * from prijate)"),
                         QStringLiteral("Stereo(DF,select * from prijate)"),
                         QStringLiteral("Pohoda(P,select * from prijate)"),
                     }));
}

TEST_F(PopupCommands, DosExportWithoutItsModuleSaysSoAndOpensNothing)
{
    QTemporaryDir folder;
    const QString savedFolder = modMain::gProgramFolder;
    modMain::gProgramFolder = folder.path() + QLatin1Char('/');
    int opened = 0;
    entryPoints().exportMRP = [&opened] { ++opened; };
    services.msgBoxAnswers.enqueue(platform::vbOK);

    pick(overview, first, QStringLiteral("Popup_VF"), QStringLiteral("mnuVyfExportMRP"));
    ASSERT_EQ(services.msgBoxes.size(), 1u);
    EXPECT_EQ(services.msgBoxes[0].text, QStringLiteral("Modul pro export dat do MPR nebyl nalezen. V případě zájmu "
                                                        "kontaktujte výrobce programu."));
    EXPECT_EQ(services.msgBoxes[0].style, platform::vbInformation);
    EXPECT_EQ(opened, 0);

    QDir(folder.path()).mkdir(QStringLiteral("mrp"));
    QFile exe(folder.path() + QStringLiteral("/mrp/expmrp.exe"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    pick(overview, first, QStringLiteral("Popup_VF"), QStringLiteral("mnuVyfExportMRP"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(services.msgBoxes.size(), 1u);
    modMain::gProgramFolder = savedFolder;
}

// A window that offers none of the members: every item does nothing and says nothing.
TEST_F(PopupCommands, AWindowWithoutTheMembersGetsNothingAndNoMessage)
{
    Form plain(QStringLiteral("frmPlain"));
    for (const Case &c : kFirstHolder)
        if (QByteArray(c.calls).startsWith("A:"))
            pick(plain, first, QString::fromLatin1(c.popup), QString::fromLatin1(c.item), c.index);
    for (const Case &c : kSecondHolder)
        if (QByteArray(c.calls).startsWith("A:"))
            pick(plain, second, QString::fromLatin1(c.popup), QString::fromLatin1(c.item), c.index);
    EXPECT_TRUE(gLog.isEmpty());
    EXPECT_TRUE(services.msgBoxes.empty());
}

class PopupTarget : public PopupCommands {
protected:
    void SetUp() override
    {
        PopupCommands::SetUp();
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show();
        QApplication::setActiveWindow(&main);
        Form::setMdiArea(area);
        a = new TestOverview(QStringLiteral("A"));
        b = new TestOverview(QStringLiteral("B"));
        a->Show();
        b->Show();
        area->setActiveSubWindow(a->subWindow());
        ASSERT_EQ(Form::activeMdiChild(), a.data());
    }
    void TearDown() override
    {
        delete a.data();
        delete b.data();
        Form::setMdiArea(nullptr);
        PopupCommands::TearDown();
    }

    // Shows the popup for A; while it is open B becomes active (or A goes), then the item is chosen.
    void pickWhileSwitching(const QString &popup, const QString &item, bool deleteA = false)
    {
        ModalScript script;
        script.onPopup(popup, [&, item](MenuItem &menu) -> MenuItem * {
            if (deleteA)
                delete a.data();
            else
                area->setActiveSubWindow(b->subWindow());
            return choose(item, -1)(menu);
        });
        first.show(*a, popup);
    }

    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    QPointer<TestOverview> a, b;
};

TEST_F(PopupTarget, ACommandActsOnTheWindowThePopupWasShownFor)
{
    pickWhileSwitching(QStringLiteral("Popup_EO"), QStringLiteral("PopEO_akt"));
    EXPECT_EQ(Form::activeMdiChild(), b.data());
    EXPECT_EQ(joined(), QStringLiteral("A:cmdAkt_Click"));

    // Once that window has gone, the command reaches no window at all.
    gLog.clear();
    pickWhileSwitching(QStringLiteral("Popup_EO"), QStringLiteral("PopEO_akt"), true);
    EXPECT_TRUE(gLog.isEmpty());
}

TEST_F(PopupTarget, ADeferredCommandRunsAfterThePopupOnItsWindow)
{
    pickWhileSwitching(QStringLiteral("Popup_VF"), QStringLiteral("popVF_pdnovy"));
    EXPECT_TRUE(gLog.isEmpty());  // not while the popup is open
    QCoreApplication::processEvents();
    EXPECT_EQ(joined(), QStringLiteral("A:cmdPD_Click"));

    gLog.clear();
    area->setActiveSubWindow(a->subWindow());
    pickWhileSwitching(QStringLiteral("Popup_VF"), QStringLiteral("popVF_vdtisk"));
    delete a.data();
    QCoreApplication::processEvents();
    EXPECT_TRUE(gLog.isEmpty());
}

TEST_F(PopupTarget, APublicHandlerRunByCodeActsOnTheActiveWindow)
{
    entryPoints().orderList = [] { return static_cast<Form *>(nullptr); };
    area->setActiveSubWindow(b->subWindow());
    first.click(QStringLiteral("PopObj_NewVazebniObj"));
    first.click(QStringLiteral("PopObj_NewVazebniVyf"));
    first.click(QStringLiteral("PopObj_NewVyfRada"), 0);
    EXPECT_EQ(joined(), QStringLiteral("B:NovaObjednavka(1,)|B:NovaFaktura(1,)|B:NovaFaktura(0,Nečíslované)"));
}

TEST_F(PopupCommands, DeniedRightsDisableTheItemsAndRefuseTheirCommands)
{
    testsupport::DeniedRights denied({QStringLiteral("navzak"), QStringLiteral("navfak")});
    // The overview enables its items by its buttons before it shows the popup.
    first.item(QStringLiteral("PopEO_NewZak1"))->setEnabled(true);
    auto on = popuptest::enabledWhileShown(first, overview, QStringLiteral("Popup_EO"),
                                           {"PopEO_NewZak1", "PopEO_NewZak", "PopEO_NewVyf1", "PopEO_NewDof1",
                                            "PopEO_NewObj1"});
    EXPECT_FALSE(on["PopEO_NewZak1"]);
    EXPECT_FALSE(on["PopEO_NewZak"]);
    EXPECT_FALSE(on["PopEO_NewVyf1"]);
    EXPECT_TRUE(on["PopEO_NewDof1"]);
    EXPECT_TRUE(on["PopEO_NewObj1"]);
    // Closed, the items have the states their window gave them.
    EXPECT_TRUE(first.item(QStringLiteral("PopEO_NewZak1"))->Enabled());

    // Run by code, or chosen with the item enabled again, the command is refused, and
    // says why.
    for (int i = 0; i < 3; ++i)
        services.msgBoxAnswers.enqueue(platform::vbOK);
    first.click(QStringLiteral("PopEO_NewZak1"));
    pick(overview, first, QStringLiteral("Popup_EO"), QStringLiteral("PopEO_NewZakRada"), 0);
    pick(overview, first, QStringLiteral("Popup_obj"), QStringLiteral("PopObj_NewVyf1"));
    pick(overview, first, QStringLiteral("Popup_EO"), QStringLiteral("PopEO_NewDof1"));
    EXPECT_EQ(joined(), QStringLiteral("A:NovaDof(0)"));
    ASSERT_EQ(services.msgBoxes.size(), 3u);
    for (const auto &m : services.msgBoxes)
        EXPECT_EQ(m.text, QStringLiteral("Přihlášený uživatel nemá k této funkci přístup."));

    // The organisation overview's rights items, and their copy to its popup.
    applyOrganisationRights(second);
    EXPECT_FALSE(second.item(QStringLiteral("Popup_EO_NovaZ"))->Enabled());
    EXPECT_TRUE(second.item(QStringLiteral("Popup_EO_NovaO"))->Enabled());
    first.item(QStringLiteral("PopEO_NewObj1"))->setEnabled(false);
    copyOrganisationRights(second, first);
    EXPECT_TRUE(first.item(QStringLiteral("PopEO_NewObj1"))->Enabled());
    first.item(QStringLiteral("PopEO_NewZak1"))->setEnabled(true);
    copyOrganisationRights(second, first);
    EXPECT_FALSE(first.item(QStringLiteral("PopEO_NewZak1"))->Enabled());
}

TEST_F(PopupCommands, RightsThatCannotBeReadDeny)
{
    auto saved = modMain::gDatabase;
    modMain::gDatabase.reset();
    QString failure;
    EXPECT_FALSE(modMain::FunctionAllowed(QStringLiteral("navfak"), &failure));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(itemAllowed(QStringLiteral("PopEO_NewVyf1")));
    EXPECT_TRUE(itemAllowed(QStringLiteral("PopEO_akt")));
    modMain::gDatabase = saved;
}

TEST_F(PopupCommands, ItemsOfWindowsNotBuiltYetStayDisabled)
{
    const QStringList unbuilt = {"PopVF_DDPP1", "PopVF_DDPPRada", "popVF_EmailFakturaDefinice", "mnuVyfExportMRPWin",
                                 "mnuVyfExportMRP"};
    auto on = popuptest::enabledWhileShown(first, overview, QStringLiteral("Popup_VF"), unbuilt + QStringList{"PopVF_akt"});
    for (const QString &name : unbuilt)
        EXPECT_FALSE(on[name]) << name.toStdString();
    EXPECT_TRUE(on["PopVF_akt"]);
    // The order popup's link items are offered.
    on = popuptest::enabledWhileShown(first, overview, QStringLiteral("Popup_obj"), {"PopObj_AddVazebniVyf", "PopObj_kop"});
    EXPECT_TRUE(on["PopObj_AddVazebniVyf"]);
    EXPECT_TRUE(on["PopObj_kop"]);
    // Once the window is there, the item is offered.
    TestOverview issued(QStringLiteral("IL"));
    entryPoints().issuedInvoiceList = [&] { return static_cast<Form *>(&issued); };
    on = popuptest::enabledWhileShown(first, overview, QStringLiteral("Popup_VF"), {"PopVF_DDPP1"});
    EXPECT_FALSE(on["PopVF_DDPP1"]) << "the derived documents have a gate of their own";
    entryPoints().invoiceFollowUps = true;
    on = popuptest::enabledWhileShown(first, overview, QStringLiteral("Popup_VF"), {"PopVF_DDPP1", "popVF_EmailFakturaDefinice"});
    EXPECT_TRUE(on["PopVF_DDPP1"]);
    EXPECT_FALSE(on["popVF_EmailFakturaDefinice"]) << "the e-mails keep theirs";
    entryPoints().invoiceFollowUps = false;
    entryPoints().issuedInvoiceList = {};
    first.click(QStringLiteral("PopVF_KonFa1"));
    first.click(QStringLiteral("PopPD_akt"));
    EXPECT_TRUE(gLog.isEmpty());
}

TEST_F(PopupCommands, TheArchiveViewShowsTheRestoreItemsAndGivesTheLinkItemsBack)
{
    const QStringList tenItems = {"PopObj_m2",           "PopObj_AddVazebniObj", "PopObj_AddVazebniVyf",
                                  "PopObj_NewVazebniObj", "PopObj_NewVazebniVyf", "PopObj_NewDof1",
                                  "PopObj_NewObj1",       "PopObj_NewVyf1",       "PopObj_SetVazebniObj",
                                  "PopObj_SetVazebniVyf"};
    // As the series menus left them: one linked item shown, one single item hidden.
    first.item(QStringLiteral("PopObj_NewVazebniObj"))->setVisible(true);
    first.item(QStringLiteral("PopObj_NewVyf1"))->setVisible(false);
    std::map<QString, bool> before;
    for (const QString &n : tenItems)
        before[n] = first.item(n)->Visible();

    modMain::gArchiveMode = true;
    setArchiveState(first, true);
    EXPECT_TRUE(archiveMode());
    for (const char *n : {"PopVF_ArchivObnova", "PopVF_ArchivObnovaVyber", "PopObj_ArchivObnova",
                          "PopObj_ArchivObnovaVyber"})
        EXPECT_TRUE(first.item(QString::fromLatin1(n))->Visible()) << n;
    for (const QString &n : tenItems)
        EXPECT_FALSE(first.item(n)->Visible()) << n.toStdString();
    // Documents are not made from the archive view, whatever the rights.
    EXPECT_FALSE(itemAllowed(QStringLiteral("PopEO_NewVyf1")));
    EXPECT_FALSE(itemAllowed(QStringLiteral("popVF_pdnovy")));
    EXPECT_TRUE(itemAllowed(QStringLiteral("PopVF_akt")));
    setArchiveState(first, true);  // a second switch into the view keeps what was saved

    modMain::gArchiveMode = false;
    setArchiveState(first, false);
    EXPECT_FALSE(archiveMode());
    EXPECT_FALSE(first.item(QStringLiteral("PopObj_ArchivObnova"))->Visible());
    EXPECT_FALSE(first.item(QStringLiteral("PopVF_ArchivObnovaVyber"))->Visible());
    for (const QString &n : tenItems)
        EXPECT_EQ(first.item(n)->Visible(), before[n]) << n.toStdString();
    EXPECT_TRUE(itemAllowed(QStringLiteral("PopEO_NewVyf1")));
}
