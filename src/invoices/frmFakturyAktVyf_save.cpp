// Saving, numbering, stock and the closing of the invoice editor.

#include "frmFakturyAktVyf.h"

#include "app/modMain_locks.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"

#include "platform/core/services.h"

using namespace platform::forms;

// The series list and the stock postings; until they are built a document keeps the
// series it names and closing posts nothing.
void frmFakturyAktVyf::ApplySeries() {}
bool frmFakturyAktVyf::PostToStock() { return true; }

void frmFakturyAktVyf::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (bChanged) {
        if (platform::messages().msgBox(modMain::TranslateText(QStringLiteral("Provedené změny nebudou zapsány. Pokračovat?")),
                                        platform::vbYesNo | platform::vbQuestion, Caption()) == platform::vbNo)
            Cancel = 1;
        return;
    }
    if (!PostToStock())
        Cancel = 1;
}

// Another window of this station on the same document keeps the record lock.
bool frmFakturyAktVyf::anotherWindowHolds() const
{
    for (Form *f : Form::loadedForms()) {
        auto *other = dynamic_cast<frmFakturyAktVyf *>(f);
        if (other && other != this && !other->isUnloaded() && other->nInter == nInter)
            return true;
    }
    return false;
}

void frmFakturyAktVyf::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    for (int i = 0; i < 8; ++i)
        modMain::SaveSettingValue(Smer() + QStringLiteral("FSkupina") + QString::number(i), lblPM(i).Caption());
    try {
        modMain::gDatabase->Execute(QStringLiteral("drop table tmp_vyfb") + modMain::gTempSuffix);
    } catch (const std::exception &) {
    }
    if (nInter != 0 && !anotherWindowHolds())
        modMain::UnlockRecord(nInter);
    if (modMouse::hookedWindow() == this)
        modMouse::UnhookMouseWheel();
}
