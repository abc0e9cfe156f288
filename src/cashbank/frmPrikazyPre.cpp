#include "frmPrikazyPre.h"

#include "frmPrikazyAkt.h"
#include "paymentOrder.h"

#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/userRights.h"
#include "printing/frmTisk.h"

#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <QPointer>

using namespace platform::forms;
using platform::Variant;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

constexpr int kKeyColumn = 7;
// Changing, copying and deleting orders: the right of entering them.
const QString kChangeRight = QStringLiteral("aktpu");

moneyOverview::Setup ordersSetup()
{
    moneyOverview::Setup s;
    s.formName = QStringLiteral("frmPrikazyPre");
    s.fromPart = QStringLiteral(" From F_PrikazA ");
    s.yearLimit = QStringLiteral("Where year(dnakdy)>=");
    s.defaultOrder = QStringLiteral("DNaKdy");
    s.checkName = QStringLiteral("chkAllPr");
    s.checkCaption = QStringLiteral("Zobrazit příkazy minulých období");
    s.checkSetting = QStringLiteral("frmPrikazyPre.chkAllPr");
    s.popup = QStringLiteral("Popup_PU");
    s.popupFollowsButton = {QStringLiteral("PopPU_akt"), QStringLiteral("PopPU_zru"), QStringLiteral("PopPU_kop")};
    s.keyColumn = kKeyColumn;
    const int left = flexAlignLeftCenter, right = flexAlignRightCenter;
    s.columns = {
        {QStringLiteral("Pozn"), QStringLiteral("Popis platby"), QStringLiteral("pozn"), {}, {}, left, 5500},
        {QStringLiteral("Kc"), QStringLiteral("Částka"), QStringLiteral("kc"), QStringLiteral("N"), {}, right, 1300},
        {QStringLiteral("DNaKdy"), QStringLiteral("Dat.úhrady"), QStringLiteral("dnakdy"), QStringLiteral("D"), {}, left, 1200},
        {QStringLiteral("PredUcet"), QStringLiteral("Předč."), QStringLiteral("preducet"), {}, QStringLiteral("Předčíslí účtu"), left, 650},
        {QStringLiteral("Ucet"), QStringLiteral("Účet"), QStringLiteral("ucet"), {}, {}, left, 1200},
        {QStringLiteral("KodB"), QStringLiteral("Kód b."), QStringLiteral("kodb"), {}, QStringLiteral("Kód banky"), left, 650},
        {QStringLiteral("Banka"), QStringLiteral("Banka"), QStringLiteral("banka"), {}, {}, left, 4000},
        {QStringLiteral("Inter"), QString(), QString(), {}, {}, -1, 0},
    };
    return s;
}

QPointer<frmPrikazyPre> gInstance;

} // namespace

std::function<void(qint32, quint8)> frmPrikazyPre::openEditor = [](qint32 inter, quint8 mode) {
    frmPrikazyAkt::Open(inter, mode);
};

frmPrikazyPre &frmPrikazyPre::instance()
{
    if (!gInstance || gInstance->isUnloaded())
        gInstance = new frmPrikazyPre;
    return *gInstance;
}

frmPrikazyPre::frmPrikazyPre()
    : MoneyOverview(ordersSetup()), cmdAkt(fraLBtn, QStringLiteral("cmdAkt")), cmdPro(fraLBtn, QStringLiteral("cmdPro")),
      cmdKopie(fraLBtn, QStringLiteral("cmdKopie")), cmdDel(fraLBtn, QStringLiteral("cmdDel")),
      cmdTisk(fraLBtn, QStringLiteral("cmdTisk")), cmdTiskPozn(fraLBtn, QStringLiteral("cmdTiskPozn"))
{
    struct B {
        CommandButton *b;
        const char *caption;
    };
    int left = 0;
    for (const B &b : {B{&cmdAkt, "&Změna"}, B{&cmdPro, "&Prohlížení"}, B{&cmdKopie, "K&opie"}, B{&cmdDel, "Z&rušení"},
                       B{&cmdTisk, "Přík&az"}, B{&cmdTiskPozn, "Vč.pozn."}}) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->Move(left, 150, 1170, 375);
        left += 1200;
    }
    fraLBtn.setWidth(left + 60);
    cmdAkt.Click = [this] { cmdAkt_Click(); };
    cmdPro.Click = [this] { cmdPro_Click(); };
    cmdKopie.Click = [this] { cmdKopie_Click(); };
    cmdDel.Click = [this] { cmdDel_Click(); };
    cmdTisk.Click = [this] { cmdTisk_Click(); };
    cmdTiskPozn.Click = [this] { cmdTiskPozn_Click(); };
}

frmPrikazyPre::~frmPrikazyPre() = default;

void frmPrikazyPre::ShowFromMenu()
{
    if (!isLoaded())
        Load();
    Show();
}

void frmPrikazyPre::loadOwn()
{
    const bool denied = !modMain::FunctionAllowedTold(kChangeRight, Caption());
    for (CommandButton *b : {&cmdAkt, &cmdDel, &cmdKopie})
        b->setEnabled(!denied);
    setCaption(QStringLiteral("Přehled příkazů k úhradě"));
}

// ---- the actions -----------------------------------------------------------------------------

void frmPrikazyPre::cmdAkt_Click()
{
    if (!hasDataRow() || !modMain::AllowedAtClick(kChangeRight, Caption()))
        return;
    const qint32 inter = currentInter();
    if (!modMain::LockRecord(QStringLiteral("PU"), inter))
        return;
    // The editor releases the lock when it closes.
    openEditor(inter, frmPrikazyAkt::Update);
}

void frmPrikazyPre::cmdPro_Click()
{
    if (!hasDataRow())
        return;
    openEditor(currentInter(), frmPrikazyAkt::View);
}

void frmPrikazyPre::doubleClick()
{
    if (!hasDataRow())
        return;
    // Without the right now, as without it at the opening: the order is viewed.
    if (cmdAkt.Enabled() && modMain::FunctionAllowed(kChangeRight))
        cmdAkt_Click();
    else
        cmdPro_Click();
}

void frmPrikazyPre::cmdDel_Click()
{
    if (!hasDataRow() || !modMain::AllowedAtClick(kChangeRight, Caption()))
        return;
    if (platform::messages().msgBox(tx("Opravdu zrušit příkaz?"), platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    const qint32 inter = currentInter();
    if (!modMain::LockRecord(QStringLiteral("PU"), inter))
        return;
    const QString failure = paymentOrder::Delete(inter);
    if (!failure.isEmpty()) {
        platform::messages().msgBox(failure, platform::vbExclamation, Caption());
    } else {
        platform::messages().msgBox(tx("Příkaz byl zrušen."), platform::vbInformation, Caption());
        requeryList();
        flgGrid.SetFocus();
    }
    modMain::UnlockRecord(inter);
}

void frmPrikazyPre::cmdKopie_Click()
{
    if (!hasDataRow() || !modMain::AllowedAtClick(kChangeRight, Caption()))
        return;
    if (platform::messages().msgBox(tx("Kopírovat příkaz") + QStringLiteral("\r\n") +
                                        flgGrid.TextMatrix(flgGrid.Row(), 0).trimmed() + QStringLiteral("  ?"),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    const qint32 copy = modMain::NextCounterValue(QStringLiteral("Inter"));
    if (copy == 0)
        return;
    bool missing = false;
    const QString failure = paymentOrder::Copy(currentInter(), copy, &missing);
    if (!failure.isEmpty()) {
        platform::messages().msgBox(tx("Při kopírování příkazu došlo k chybě.") + QStringLiteral("\r\n") + failure.trimmed(),
                                    platform::vbCritical, Caption());
        return;
    }
    if (platform::messages().msgBox(tx("Příkaz byl zkopírován. Chcete jej nyní aktualizovat?"),
                                    platform::vbYesNo | platform::vbInformation, Caption()) != platform::vbYes)
        return;
    // The copy is this station's from its first opening on.
    if (!modMain::LockRecord(QStringLiteral("PU"), copy))
        return;
    openEditor(copy, frmPrikazyAkt::Update);
}

// ---- printing ----------------------------------------------------------------------------------

void frmPrikazyPre::print(quint8 type)
{
    if (!hasDataRow())
        return;
    if (!paymentOrder::ConfirmDueDate(flgGrid.TextMatrix(flgGrid.Row(), 2), Caption()))
        return;
    frmTisk::instance().TiskPrikazu(type, currentInter(), QString());
}

void frmPrikazyPre::cmdTisk_Click() { print(1); }

void frmPrikazyPre::cmdTiskPozn_Click() { print(2); }

void frmPrikazyPre::cmdTiskP_Click()
{
    completeFill();
    frmTisk::instance().TiskSql(17, lastStatement, tx("Přehled příkazů k úhradě"));
}
