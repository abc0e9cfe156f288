#include "app/frmPruvodce.h"

#include "app/frmRegistraceSetup.h"
#include "app/unbuiltWindows.h"
#include "rules/userRights.h"
#include "common/modMain.h"

#include <QPointer>

using namespace platform::forms;

namespace {

// The step of a label and the main window's menu item that opens the same window.
const char *const kStepMenus[5] = {nullptr, "mnuMajitel", "mnuNastav", "mnuCisel", nullptr};
// The right that the same menu item asks for. The erase step can delete every user and
// right: it needs the right to change users, whose holder could grant any right anyway.
const char *const kStepRights[5] = {"Uzi", "AktMaj", "Cis", "Cis", nullptr};

const QString kFirstStep = QStringLiteral("Výmaz zkušebních dat");

} // namespace

frmPruvodce::Steps &frmPruvodce::steps()
{
    static Steps s;
    return s;
}

frmPruvodce::frmPruvodce()
    : Form(QStringLiteral("frmPruvodce")), lbl0(*this, QStringLiteral("lbl"), 0), lbl1(*this, QStringLiteral("lbl"), 1),
      lbl2(*this, QStringLiteral("lbl"), 2), lbl3(*this, QStringLiteral("lbl"), 3), lbl4(*this, QStringLiteral("lbl"), 4),
      line(*this, QStringLiteral("Line1")), cmdStorno(*this, QStringLiteral("cmdStorno")), cmdBack(*this, QStringLiteral("cmdBack")),
      cmdNext(*this, QStringLiteral("cmdNext")), cmdSkip(*this, QStringLiteral("cmdSkip")), cmdFinish(*this, QStringLiteral("cmdFinish"))
{
    setCaption(QStringLiteral("Průvodce nastavením systému"));
    setFixedBorder(true);
    setMdiChild(false);
    setBackColor(QColor(103, 175, 203));
    // The design's size is the client area; the frame comes around it.
    setClientSize(7935, 3405);
    Move((screenWidthTwips() - Width()) / 2, (screenHeightTwips() - Height()) / 2);
    const QString captions[5] = {QStringLiteral("1. ") + kFirstStep, QStringLiteral("2. Nastavení údajů majitele"),
                                 QStringLiteral("3. Nastavení parametrů systému"), QStringLiteral("4. Nastavení číselníků"),
                                 QStringLiteral("5. Start programu")};
    for (int i = 0; i < 5; ++i) {
        lbl(i).setCaption(captions[i]);
        lbl(i).Move(300, 300 + i * 360, 7335, 255);
        lbl(i).setFontName(QStringLiteral("MS Sans Serif"));
        lbl(i).setFontSize(9.75);
        lbl(i).setBackColor(QColor(103, 175, 203));
    }
    line.setPoints(300, 2550, 7650, 2550);
    struct B { CommandButton *b; const char *caption; const char *tip; int left; };
    const B buttons[] = {{&cmdStorno, "Storno", "Ukončit průvodce", 300},
                         {&cmdBack, "<  Zpět", "Zpět na předchozí funkci", 1980},
                         {&cmdNext, "Spustit  >", "Pokračovat na další funkci", 3345},
                         {&cmdSkip, "Přeskočit  >>", "Pokračovat na další funkci", 4710},
                         {&cmdFinish, "Dokončit", "Dokončit nastavení automaticky", 6390}};
    for (const B &b : buttons) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->setToolTipText(QString::fromUtf8(b.tip));
        b.b->Move(b.left, 2730, 1275, 375);
    }
    cmdStorno.setCancel(true);
    cmdStorno.Click = [this] { cmdStorno_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdSkip.Click = [this] { cmdSkip_Click(); };
    cmdFinish.Click = [this] { cmdFinish_Click(); };
}

Label &frmPruvodce::lbl(int i)
{
    Label *l[5] = {&lbl0, &lbl1, &lbl2, &lbl3, &lbl4};
    return *l[i];
}

bool frmPruvodce::stepAvailable(bool tell) const
{
    if (stepIndex >= 4)
        return true;
    if (stepIndex > 0) {
        const Steps &s = steps();
        const std::function<void()> &open = stepIndex == 1 ? s.showOwnFirm : stepIndex == 2 ? s.showSettings : s.showCodeLists;
        if (!open || mainwin::unbuiltMenuItems().contains(QString::fromLatin1(kStepMenus[stepIndex])))
            return false;
    }
    const QString code = QString::fromLatin1(kStepRights[stepIndex]);
    return tell ? modMain::AllowedAtClick(code, Caption()) : modMain::FunctionAllowed(code);
}

void frmPruvodce::Form_Load()
{
    stepIndex = 0;
    highlight();
    modMain::TranslateForm(*this, 0);
}

void frmPruvodce::highlight()
{
    for (int i = 0; i < 5; ++i) {
        lbl(i).setFontBold(i == stepIndex);
    }
    cmdBack.setEnabled(stepIndex != 0);
    cmdNext.setEnabled(stepAvailable());
}

void frmPruvodce::cmdNext_Click()
{
    if (stepIndex >= 4) {
        cmdFinish_Click();
        return;
    }
    // A step offered whose right another station has taken away since is refused and told.
    if (!stepAvailable(cmdNext.Enabled()))
        return;
    if (stepIndex == 0) {
        QPointer<frmRegistraceSetup> erase = new frmRegistraceSetup();
        erase->Load();
        erase->setCaption(modMain::TranslateText(QStringLiteral("Nastavení prostředí systému")));
        erase->txtNadpis.setText(modMain::TranslateText(kFirstStep));
        erase->Show(vbModal);
        if (erase)
            erase->Unload();
    } else {
        const Steps &s = steps();
        (stepIndex == 1 ? s.showOwnFirm : stepIndex == 2 ? s.showSettings : s.showCodeLists)();
    }
    ++stepIndex;
    highlight();
}

void frmPruvodce::cmdSkip_Click()
{
    // The index stops one past the last step; skipping further changes nothing.
    if (stepIndex < 5)
        ++stepIndex;
    highlight();
}

void frmPruvodce::cmdBack_Click()
{
    if (stepIndex > 0)
        --stepIndex;
    highlight();
}

void frmPruvodce::cmdFinish_Click()
{
    modMain::SaveSettingValue(QStringLiteral("Wizard"), QStringLiteral("1"));
    Unload();
}

void frmPruvodce::cmdStorno_Click() { Unload(); }

namespace modMain {

void ShowSetupWizard()
{
    QPointer<frmPruvodce> f = new frmPruvodce();
    f->Show(vbModal);
    if (f)
        f->Unload();
}

} // namespace modMain
