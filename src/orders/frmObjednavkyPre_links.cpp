// The orders overview's new and linked documents from the current row: the same
// operations as the order editor's take-over (which ask the right of the document they
// make), never in the archive view.

#include "frmObjednavkyPre.h"
#include "orderLinks.h"

void frmObjednavkyPre::NovaFaktura(bool pVazba, const QString &pRada)
{
    if (hasDataRow() && actionAllowed(QString()))
        orderLinks::NovaFaktura(keep_.strana, currentInter(), pVazba, pRada, Caption());
}

void frmObjednavkyPre::NovaObjednavka(bool pVazba, const QString &pRada)
{
    if (hasDataRow() && actionAllowed(QString()))
        orderLinks::NovaObjednavka(keep_.strana, currentInter(), pVazba, pRada, Caption());
}

void frmObjednavkyPre::AddObjednavka()
{
    if (hasDataRow() && actionAllowed(QString()))
        orderLinks::AddObjednavka(keep_.strana, currentInter(), Caption());
}

void frmObjednavkyPre::AddFaktura()
{
    if (hasDataRow() && actionAllowed(QString()))
        orderLinks::AddFaktura(keep_.strana, currentInter(), Caption());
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
