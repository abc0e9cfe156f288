// The overview's actions on one invoice: open it for update or viewing, delete it,
// export it into an exchange file and import one from such a file.
#include "frmFakturyPreVyf.h"

#include "invoiceActions.h"

#include "platform/core/services.h"
#include "platform/core/vberror.h"

bool frmFakturyPreVyf::changeAllowed()
{
    QString why;
    try {
        why = invoiceActions::ChangeRefusal(keep_.smer);
    } catch (const platform::VbError &e) {
        why = e.description();
    }
    if (why.isEmpty())
        return true;
    platform::messages().msgBox(why, platform::vbExclamation, Caption());
    return false;
}
