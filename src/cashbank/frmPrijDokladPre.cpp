#include "frmPrijDokladPre.h"

#include "frmPrijDokladAkt.h"

#include "rules/modMain_locks.h"
#include "frames/popups_holder.h"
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

constexpr int kKeyColumn = 16;

moneyOverview::Setup cashSetup()
{
    moneyOverview::Setup s;
    s.formName = QStringLiteral("frmPrijDokladPre");
    s.fromPart = QStringLiteral(" From f_prijdoklad");
    s.yearLimit = QStringLiteral(" and year(datum)>=");
    s.defaultOrder = QStringLiteral("Doklad");
    s.checkName = QStringLiteral("chkAllD");
    s.checkCaption = QStringLiteral("Zobrazit doklady minulých období");
    s.checkRightOffset = 2890;
    s.checkMinLeft = 9050;
    s.checkWidth = 2850;
    s.keyColumn = kKeyColumn;
    s.headerOrder = moneyOverview::HeaderOrder::GridRows;
    s.amountColumns = {6, 7};
    s.dateColumn = 2;
    const int left = flexAlignLeftCenter, right = flexAlignRightCenter;
    s.columns = {
        {QStringLiteral("Doklad"), QStringLiteral("Doklad"), QStringLiteral("doklad"), {}, {}, left, 800},
        {QStringLiteral("Storno"), QStringLiteral("Stav"), QStringLiteral("storno"), {}, {}, left, 600},
        {QStringLiteral("Datum"), QStringLiteral("Datum"), QStringLiteral("datum"), QStringLiteral("D"), {}, left, 1100},
        {QStringLiteral("Ucel"), QStringLiteral("Účel platby"), QStringLiteral("ucel"), {}, {}, left, 3000},
        {QStringLiteral("Dph"), QStringLiteral("Dph"), QStringLiteral("dph"), {}, {}, left, 0},
        {QStringLiteral("Mena"), QStringLiteral("Měna"), QStringLiteral("mena"), {}, {}, left, 600},
        {QStringLiteral("Kc"), QStringLiteral("Částka"), QStringLiteral("kc"), QStringLiteral("N"), {}, right, 1200},
        {QStringLiteral("KcDan"), QStringLiteral("Daň"), QStringLiteral("kcdan"), QStringLiteral("N"), {}, right, 1200},
        {QStringLiteral("Faktura"), QStringLiteral("Faktura"), QStringLiteral("faktura"), {}, {}, left, 900},
        {QStringLiteral("ICO"), QStringLiteral("IČ"), QStringLiteral("ico"), {}, {}, left, 1500},
        {QStringLiteral("DIC"), QStringLiteral("DIČ"), QStringLiteral("dic"), {}, {}, left, 1500},
        {QStringLiteral("Nazev"), QStringLiteral("Firma"), QStringLiteral("nazev"), {}, {}, left, 2500},
        {QStringLiteral("Jmeno"), QStringLiteral("Jméno"), QStringLiteral("jmeno"), {}, {}, left, 2500},
        {QStringLiteral("Ulice"), QStringLiteral("Ulice"), QStringLiteral("ulice"), {}, {}, left, 2000},
        {QStringLiteral("Mesto"), QStringLiteral("Město"), QStringLiteral("mesto"), {}, {}, left, 2000},
        {QStringLiteral("PSC"), QStringLiteral("PSČ"), QStringLiteral("psc"), {}, {}, left, 700},
        {QStringLiteral("Inter"), QString(), QString(), {}, {}, -1, 0},
    };
    return s;
}

QPointer<frmPrijDokladPre> gReceipts, gExpenses;

} // namespace

std::function<void(qint32, quint8, const QString &)> frmPrijDokladPre::openEditor =
    [](qint32 inter, quint8 mode, const QString &smer) { frmPrijDokladAkt::SpustForm(inter, mode, smer); };

namespace modMain {
frmPrijDokladPre &gCashReceiptList()
{
    if (!gReceipts || gReceipts->isUnloaded())
        gReceipts = new frmPrijDokladPre(QStringLiteral("P"));
    return *gReceipts;
}
frmPrijDokladPre &gCashExpenseList()
{
    if (!gExpenses || gExpenses->isUnloaded())
        gExpenses = new frmPrijDokladPre(QStringLiteral("V"));
    return *gExpenses;
}
} // namespace modMain

QString frmPrijDokladPre::CaptionFor(const QString &smer)
{
    return QStringLiteral("Přehled ") +
           (smer == QLatin1String("P") ? QStringLiteral("příjmových") : QStringLiteral("výdajových")) +
           QStringLiteral(" dokladů");
}

frmPrijDokladPre::frmPrijDokladPre(const QString &smer)
    : MoneyOverview(cashSetup()), cmdAkt(fraLBtn, QStringLiteral("cmdAkt")), cmdTisk(fraLBtn, QStringLiteral("cmdTisk")),
      cmdDel(fraLBtn, QStringLiteral("cmdDel")), cmdStorno(fraLBtn, QStringLiteral("cmdStorno")), cSmer_(smer)
{
    struct B {
        CommandButton *b;
        const char *caption, *tip;
    };
    int left = 0;
    for (const B &b : {B{&cmdAkt, "&Aktualizace", "Aktualizace dokladu"}, B{&cmdTisk, "&Tisk", "Tisk dokladu"},
                       B{&cmdDel, "&Zrušení", "Zrušení dokladu"}, B{&cmdStorno, "&Storno", "Storno dokladu"}}) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->setToolTipText(QString::fromUtf8(b.tip));
        b.b->Move(left, 150, 1170, 375);
        left += 1200;
    }
    cmdTiskP.setToolTipText(QStringLiteral("Tisk přehledu dokladů"));
    cmdAkt.Click = [this] { cmdAkt_Click(); };
    cmdTisk.Click = [this] { cmdTisk_Click(); };
    cmdDel.Click = [this] { cmdDel_Click(); };
    cmdStorno.Click = [this] { cmdStorno_Click(); };
}

frmPrijDokladPre::~frmPrijDokladPre() = default;

void frmPrijDokladPre::ShowFromMenu()
{
    if (!isLoaded())
        Load();
    Show();
}

void frmPrijDokladPre::loadOwn()
{
    moneyOverview::Setup &s = mutableSetup();
    s.baseCondition = QStringLiteral(" Where smer=") + modMain::ToSqlLiteral(Variant(cSmer_));
    s.checkSetting = QStringLiteral("frmPrijDokladPre") + cSmer_ + QStringLiteral(".chkAllD");
    const bool receipts = cSmer_ == QLatin1String("P");
    s.popup = receipts ? QStringLiteral("Popup_PD") : QStringLiteral("Popup_VD");
    s.popupFollowsButton = receipts ? QStringList{QStringLiteral("PopPD_akt"), QStringLiteral("PopPD_sto"),
                                                  QStringLiteral("PopPD_zru")}
                                    : QStringList{QStringLiteral("PopVD_akt"), QStringLiteral("PopVD_sto"),
                                                  QStringLiteral("PopVD_zru")};
    const bool denied = !modMain::FunctionAllowedTold(QStringLiteral("navpd"), Caption()) ||
                        (!receipts && !modMain::FunctionAllowedTold(QStringLiteral("navvd"), Caption()));
    for (CommandButton *b : {&cmdAkt, &cmdDel, &cmdStorno})
        b->setEnabled(!denied);
    setCaption(CaptionFor(cSmer_));
}

QString frmPrijDokladPre::cellText(int column, const Variant &value)
{
    switch (column) {
    case 0:
        return value.toDouble() == 0 ? QString() : QString::number(qint64(value.toDouble()));
    case 1:
        return value.toBool() ? QStringLiteral("S") : QString();
    case 4:
        return value.toBool() ? tx("A") : QString();
    case 9: {
        const QString ico = value.toString().trimmed();
        return ico.startsWith(QLatin1String("[[")) ? tx("Bez IČ") : ico;
    }
    default:
        return MoneyOverview::cellText(column, value);
    }
}

// ---- the actions -----------------------------------------------------------------------------

void frmPrijDokladPre::afterAction()
{
    requeryList();
    flgGrid.SetFocus();
}

// Entering cash receipts governs both kinds; the expenses follow their own right too.
bool frmPrijDokladPre::changeAllowed()
{
    return modMain::AllowedAtClick(QStringLiteral("navpd"), Caption()) &&
           (cSmer_ == QLatin1String("P") || modMain::AllowedAtClick(QStringLiteral("navvd"), Caption()));
}

void frmPrijDokladPre::cmdAkt_Click()
{
    if (!hasDataRow() || !changeAllowed())
        return;
    const qint32 inter = currentInter();
    if (!modMain::EnterFunction(lockCode(), QString::number(inter), false))
        return;
    try {
        openEditor(inter, frmPrijDokladAkt::Update, cSmer_);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    afterAction();
}

void frmPrijDokladPre::changeDocument(const char *question, const QString &sql, const char *done)
{
    if (!changeAllowed())
        return;
    const QString number = flgGrid.TextMatrix(flgGrid.Row(), 0);
    if (platform::messages().msgBox(tx(question) + QLatin1Char(' ') + number + QStringLiteral(" ?"), platform::vbYesNo,
                                    Caption()) != platform::vbYes)
        return;
    // A document open in an editor on any station holds this lock.
    const QString object = QString::number(currentInter());
    if (!modMain::EnterFunction(lockCode(), object, false))
        return;
    bool written = true;
    try {
        modMain::gDatabase->Execute(sql, platform::db::dbFailOnError);
    } catch (const platform::VbError &e) {
        written = false;
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    modMain::LeaveFunction(lockCode(), object);
    if (!written)
        return;
    platform::messages().msgBox(tx(done), platform::vbInformation, Caption());
    afterAction();
}

void frmPrijDokladPre::cmdDel_Click()
{
    if (!hasDataRow())
        return;
    changeDocument("Opravdu zrušit doklad",
                   QStringLiteral("delete * from F_PrijDoklad where inter=") + modMain::ToSqlLiteral(Variant(currentInter())),
                   "Doklad byl zrušen.");
}

void frmPrijDokladPre::cmdStorno_Click()
{
    if (!hasDataRow())
        return;
    changeDocument("Opravdu stornovat doklad",
                   QStringLiteral("update F_PrijDoklad set storno=1 where inter=") +
                       modMain::ToSqlLiteral(Variant(currentInter())),
                   "Doklad byl stornován.");
}

void frmPrijDokladPre::doubleClick()
{
    if (cmdAkt.Enabled())
        cmdAkt_Click();
    else
        modMain::SoundBeep(400, 150);
}

// ---- printing ----------------------------------------------------------------------------------

void frmPrijDokladPre::cmdTisk_Click()
{
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    if (!menu)
        return;
    menu->show(*this, cSmer_ == QLatin1String("P") ? QStringLiteral("PopPD_tisk") : QStringLiteral("PopVD_tisk"));
}

void frmPrijDokladPre::TiskPD1x()
{
    if (hasDataRow())
        frmTisk::instance().TiskPrijDokl(currentInter());
}

void frmPrijDokladPre::TiskPD2x()
{
    if (hasDataRow())
        frmTisk::instance().TiskPrijDokl2(currentInter());
}

void frmPrijDokladPre::cmdTiskP_Click()
{
    completeFill();
    frmTisk::instance().TiskSql(10, lastStatement, modMain::TranslateText(CaptionFor(cSmer_)));
}
