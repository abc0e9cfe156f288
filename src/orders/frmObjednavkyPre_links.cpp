// The orders overview's new and linked documents from the current row: the same
// operations as the order editor's take-over, each under the right of the document
// it makes and never in the archive view.

#include "frmObjednavkyPre.h"
#include "orderLinks.h"

using orderLinks::InvoiceRight;
using orderLinks::OtherSideRight;

void frmObjednavkyPre::NovaFaktura(bool pVazba, const QString &pRada)
{
    if (hasDataRow() && actionAllowed(InvoiceRight(keep_.strana)))
        orderLinks::NovaFaktura(keep_.strana, currentInter(), pVazba, pRada);
}

void frmObjednavkyPre::NovaObjednavka(bool pVazba, const QString &pRada)
{
    if (hasDataRow() && actionAllowed(OtherSideRight(keep_.strana)))
        orderLinks::NovaObjednavka(keep_.strana, currentInter(), pVazba, pRada);
}

void frmObjednavkyPre::AddObjednavka()
{
    if (hasDataRow() && actionAllowed(OtherSideRight(keep_.strana)))
        orderLinks::AddObjednavka(keep_.strana, currentInter());
}

void frmObjednavkyPre::AddFaktura()
{
    if (hasDataRow() && actionAllowed(InvoiceRight(keep_.strana)))
        orderLinks::AddFaktura(keep_.strana, currentInter());
}

void frmObjednavkyPre::SetObjednavka()
{
    if (hasDataRow() && actionAllowed(QString()))
        orderLinks::SetObjednavka(keep_.strana, currentInter());
}

void frmObjednavkyPre::SetFaktura()
{
    if (hasDataRow() && actionAllowed(QString()))
        orderLinks::SetFaktura(keep_.strana, currentInter());
}
