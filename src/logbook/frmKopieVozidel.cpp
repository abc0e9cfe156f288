#include "logbook/frmKopieVozidel.h"

#include "logbook/modKnihaJizd.h"

#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"

#include <QListWidget>

using namespace platform::forms;

namespace {
QString tx(const QString &s) { return modMain::TranslateText(s); }
} // namespace

// The list shows a check box before every item; the ticks are the items' check states.
bool frmKopieVozidel::Ticked(int index) const
{
    const auto *w = qobject_cast<const QListWidget *>(lstCopy.widget());
    const QListWidgetItem *it = w ? w->item(index) : nullptr;
    return it && it->checkState() == Qt::Checked;
}

void frmKopieVozidel::setTicked(int index, bool on)
{
    auto *w = qobject_cast<QListWidget *>(lstCopy.widget());
    if (QListWidgetItem *it = w ? w->item(index) : nullptr)
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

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
    lstCopy.setFontBold(true);
    lstCopy.Move(150, 570, 9285, 4560);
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
            if (auto *w = qobject_cast<QListWidget *>(lstCopy.widget())) {
                w->item(i)->setFlags(w->item(i)->flags() | Qt::ItemIsUserCheckable);
                w->item(i)->setCheckState(Qt::Unchecked);
            }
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
        if (Ticked(i))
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
