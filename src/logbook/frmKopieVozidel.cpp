#include "logbook/frmKopieVozidel.h"

#include "logbook/modKnihaJizd.h"

#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"

using namespace platform::forms;

namespace {
QString tx(const QString &s) { return modMain::TranslateText(s); }
} // namespace

frmKopieVozidel::frmKopieVozidel()
    : Form(QStringLiteral("frmKopieVozidel")), Label1(*this, QStringLiteral("Label1")), lstCopy(*this, QStringLiteral("lstCopy")),
      cmdOK(*this, QStringLiteral("cmdOK")), cmdStorno(*this, QStringLiteral("cmdStorno"))
{
    setCaption(QStringLiteral("Kopie vozidel"));
    setFixedBorder(true);
    setMdiChild(false);
    setClientSize(9630 - 2 * kFormBorderTwips, 5910 - 2 * kFormBorderTwips - kFormCaptionTwips);
    Label1.setCaption(QStringLiteral("Vyberte vozidla která chcete přenést do aktuálního roku"));
    Label1.setFontSize(9.75);
    Label1.Move(150, 210, 9285, 285);
    lstCopy.setStyle(vbListBoxCheckbox);
    lstCopy.setFontBold(true);
    lstCopy.Move(150, 570, 9285, 4320);  // ends above the buttons
    cmdOK.setCaption(QStringLiteral("Pokračuj"));
    cmdOK.Move(6510, 5310 - kFormCaptionTwips, 1425, 435);
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdStorno.Move(8040, 5310 - kFormCaptionTwips, 1425, 435);
    FORMS_ON(cmdOK, Click);
    FORMS_ON(cmdStorno, Click);
}

void frmKopieVozidel::Form_Load()
{
    try {
        for (const modKnihaJizd::CopyCandidate &c :
             modKnihaJizd::VehiclesToCopy(*modMain::gDatabase, platform::appClock().today().year() - 1)) {
            lstCopy.AddItem(c.text);
            const int i = lstCopy.NewIndex();
            lstCopy.setItemData(i, c.inter);
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    modMain::TranslateForm(*this, 0);
}

void frmKopieVozidel::cmdOK_Click()
{
    if (platform::messages().msgBox(tx(QStringLiteral("Přidat vybraná vozidla do aktuálního roku?")), platform::vbYesNo,
                                    Caption()) != platform::vbYes)
        return;
    std::vector<int> chosen;
    const int count = lstCopy.ListCount();
    for (int i = 0; i < count; ++i)
        if (lstCopy.Selected(i))
            chosen.push_back(lstCopy.ItemData(i));
    if (!chosen.empty()) {
        try {
            modKnihaJizd::CopyVehicles(*modMain::gWorkspace, *modMain::gDatabase, chosen);
        } catch (const platform::VbError &e) {
            platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        }
    }
    Unload();
}

void frmKopieVozidel::cmdStorno_Click() { Unload(); }
