// The print of an order or job.

#include "frmObjednavkyAkt.h"

#include "common/modMain_state.h"
#include "printing/frmTisk.h"
#include "printing/invoice/workingcopy.h"

#include "platform/core/services.h"

using namespace platform::forms;

void frmObjednavkyAkt::cmdTisk_Click()
{
    // What is printed is what is stored: a new or changed document is saved first.
    if (nFunkce_ == Mode::New || bChanged) {
        cmdUlozit_Click();
        if (!bSaved)
            return;
    }
    try {
        invoiceprint::RebuildWorkingCopy(*modMain::gDatabase, nInter, QStringLiteral("F_ObjB"));
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation | platform::vbOKOnly, Caption());
        return;
    }
    frmTisk::instance().TiskObjednavky(1, nInter, QString());
}
