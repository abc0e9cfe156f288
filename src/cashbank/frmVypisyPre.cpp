#include "frmVypisyPre.h"

#include "frmVypisyAkt.h"
#include "gpcStatementStore.h"

#include "rules/modMain_locks.h"
#include "common/frmInputBox.h"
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

constexpr int kKeyColumn = 10;

moneyOverview::Setup statementsSetup()
{
    moneyOverview::Setup s;
    s.formName = QStringLiteral("frmVypisyPre");
    s.fromPart = QStringLiteral(" From F_VypisA ");
    s.yearLimit = QStringLiteral("Where year(dvypisu)>=");
    s.defaultOrder = QStringLiteral("DVypisu");
    s.checkName = QStringLiteral("chkAllPr");
    s.checkCaption = QStringLiteral("Zobrazit výpisy minulých období");
    s.checkSetting = QStringLiteral("frmVypisyPre.chkAllPr");
    s.checkShowsYear = true;
    s.popup = QStringLiteral("Popup_VY");
    s.popupFollowsButton = {QStringLiteral("PopVY_zru")};
    s.keyColumn = kKeyColumn;
    const int left = flexAlignLeftCenter, right = flexAlignRightCenter;
    const QString n = QStringLiteral("N"), d = QStringLiteral("D");
    s.columns = {
        {QStringLiteral("Rok"), QStringLiteral("Rok"), QStringLiteral("rok"), n, {}, left, 1000},
        {QStringLiteral("CVypisu"), QStringLiteral("Č.výpisu"), QStringLiteral("cvypisu"), n, {}, left, 1200},
        {QStringLiteral("DVypisu"), QStringLiteral("Dat.výpisu"), QStringLiteral("dvypisu"), d, {}, left, 1200},
        {QStringLiteral("Ucet"), QStringLiteral("Číslo účtu"), QStringLiteral("ucet"), {}, {}, left, 2000},
        {QStringLiteral("Nazev"), QStringLiteral("Zkrácený název"), QStringLiteral("nazev"), {}, {}, left, 3000},
        {QStringLiteral("DSZustatku"), QStringLiteral("Dat.s.zůstatku"), QStringLiteral("dszustatku"), d,
         QStringLiteral("Datum starého zůstatku"), left, 1400},
        {QStringLiteral("SZustatek"), QStringLiteral("Starý zůstatek"), QStringLiteral("szustatek"), n, {}, right, 1400},
        {QStringLiteral("Kredit"), QStringLiteral("Kredit"), QStringLiteral("kredit"), n, {}, right, 1200},
        {QStringLiteral("Debet"), QStringLiteral("Debet"), QStringLiteral("debet"), n, {}, right, 1200},
        {QStringLiteral("NZustatek"), QStringLiteral("Nový zůstatek"), QStringLiteral("nzustatek"), n, {}, right, 1400},
        {QStringLiteral("Inter"), QString(), QString(), {}, {}, -1, 0},
    };
    return s;
}

QPointer<frmVypisyPre> gInstance;

// The record lock of a statement being deleted, released on every way out.
struct StatementLock {
    qint32 inter;
    bool held;
    explicit StatementLock(qint32 i) : inter(i), held(modMain::LockRecord(QStringLiteral("VY"), i)) {}
    ~StatementLock()
    {
        if (held)
            modMain::UnlockRecord(inter);
    }
};

} // namespace

std::function<void(qint32)> frmVypisyPre::openStatement = [](qint32 inter) {
    auto *f = new frmVypisyAkt;
    f->Aktualizace(inter);
    f->setFunkce(frmVypisyAkt::View);
    f->Show();
};

frmVypisyPre &frmVypisyPre::instance()
{
    if (!gInstance || gInstance->isUnloaded())
        gInstance = new frmVypisyPre;
    return *gInstance;
}

frmVypisyPre::frmVypisyPre()
    : MoneyOverview(statementsSetup()), cmdPro(fraLBtn, QStringLiteral("cmdPro")), cmdDel(fraLBtn, QStringLiteral("cmdDel")),
      cmdTisk(fraLBtn, QStringLiteral("cmdTisk")), cmdParovani(fraLBtn, QStringLiteral("cmdParovani"))
{
    struct B {
        CommandButton *b;
        const char *caption;
    };
    int left = 0;
    for (const B &b : {B{&cmdPro, "&Prohlížení"}, B{&cmdDel, "Z&rušení"}, B{&cmdTisk, "Tisk výpisu"}, B{&cmdParovani, "Párování"}}) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->Move(left, 150, 1170, 375);
        left += 1200;
    }
    fraLBtn.setWidth(left + 60);
    cmdPro.Click = [this] { cmdPro_Click(); };
    cmdDel.Click = [this] { cmdDel_Click(); };
    cmdTisk.Click = [this] { cmdTisk_Click(); };
    cmdParovani.Click = [this] { cmdParovani_Click(); };
}

frmVypisyPre::~frmVypisyPre() = default;

void frmVypisyPre::ShowFromMenu()
{
    if (!isLoaded())
        Load();
    Show();
}

QString frmVypisyPre::cellText(int column, const Variant &value)
{
    // The year and the number as stored, not as amounts.
    if (column <= 1)
        return value.toString();
    return MoneyOverview::cellText(column, value);
}

void frmVypisyPre::loadOwn()
{
    const bool denied = !modMain::FunctionAllowedTold(QStringLiteral("aktvyp"), Caption());
    cmdDel.setEnabled(!denied);
    setCaption(QStringLiteral("Přehled bankovních výpisů"));
}

void frmVypisyPre::cmdPro_Click()
{
    if (!hasDataRow())
        return;
    if (openStatement)
        openStatement(currentInter());
}

void frmVypisyPre::doubleClick() { cmdPro_Click(); }

void frmVypisyPre::cmdParovani_Click()
{
    completeFill();
    QString report;
    try {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select parovani from f_vypisa where inter=") +
                                                        QString::number(currentInter()),
                                                    platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return;
        const Variant v = rs->Fields(0).Value();
        report = v.isNull() || v.isEmpty() ? QString() : v.toString();
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    QPointer<frmInputBox> box = new frmInputBox;
    box->Nacti(4, Variant(report));
    if (box && !box->isUnloaded())
        box->Unload();
}

void frmVypisyPre::cmdDel_Click()
{
    if (!hasDataRow() || !modMain::AllowedAtClick(QStringLiteral("aktvyp"), Caption()))
        return;
    if (platform::messages().msgBox(tx("Opravdu zrušit výpis? Platby spárované na fakturách budou smazány!"), platform::vbYesNo,
                                    Caption()) != platform::vbYes)
        return;
    const StatementLock lock(currentInter());
    if (!lock.held)
        return;
    const gpcStatement::DeleteResult r = gpcStatement::deleteStatement(lock.inter);
    if (!r.ok) {
        platform::messages().msgBox(gpcStatement::deleteFailedText(r.error), platform::vbExclamation, Caption());
        return;
    }
    platform::messages().msgBox(tx("Výpis a platby byly zrušeny."), platform::vbInformation, Caption());
    requeryList();
    flgGrid.SetFocus();
}

void frmVypisyPre::cmdTisk_Click()
{
    if (!hasDataRow())
        return;
    frmTisk::instance().TiskVypisu(currentInter());
}

void frmVypisyPre::cmdTiskP_Click()
{
    completeFill();
    frmTisk::instance().TiskSql(21, lastStatement, tx("Přehled bankovních výpisů"));
}
