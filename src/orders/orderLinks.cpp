#include "orderLinks.h"

#include "frmObjednavkyAkt.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/waitwindows.h"
#include "frames/popups_holder.h"
#include "invoices/frmFakturyAktVyf.h"
#include "lookup/frmZobrazCis.h"
#include "rules/documentLinks.h"
#include "rules/userRights.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QPointer>

namespace orderLinks {

namespace {

bool job(quint8 side) { return side == orderRecord::Job; }
QString direction(quint8 side) { return job(side) ? QStringLiteral("V") : QStringLiteral("P"); }

void confirmLink()
{
    SaveBox::ShowNotice(modMain::TranslateText(QStringLiteral("Vazba byla nastavena")));
}

} // namespace

QString InvoiceRight(quint8 side) { return job(side) ? QStringLiteral("navfak") : QStringLiteral("aktdof"); }
QString OtherSideRight(quint8 side) { return job(side) ? QStringLiteral("navobj") : QStringLiteral("navzak"); }

void EnableTakeOverItems(popups::PopupHolder &menu, quint8 side)
{
    const bool invoice = modMain::FunctionAllowed(InvoiceRight(side));
    const bool other = modMain::FunctionAllowed(OtherSideRight(side));
    for (const char *name : {"PopObj_NewVazebniObj", "PopObj_AddVazebniObj", "PopObj_NewObj1", "PopObj_NewObj"})
        if (popups::MenuItem *m = menu.item(QString::fromLatin1(name)))
            m->setEnabled(other);
    for (const char *name : {"PopObj_NewVazebniVyf", "PopObj_AddVazebniVyf", "PopObj_NewVyf1", "PopObj_NewVyf",
                             "PopObj_NewDof1", "PopObj_NewDof"})
        if (popups::MenuItem *m = menu.item(QString::fromLatin1(name)))
            m->setEnabled(invoice);
}

qint32 PickDocument(quint8 pickerKind)
{
    QPointer<frmZobrazCis> f = new frmZobrazCis;
    f->Zobraz(pickerKind, PickerFilter::NotIssued, modMain::gCursorPos.x(), modMain::gCursorPos.y(), false);
    const int column = pickerKind == PickerKind::Job || pickerKind == PickerKind::Order ? 9 : 8;
    qint32 chosen = 0;
    if (f && f->Selected && f->flg.Rows() > 1)
        chosen = f->flg.TextMatrix(f->flg.Row(), column).trimmed().toInt();
    if (f && !f->isUnloaded())
        f->Unload();
    return chosen > 0 ? chosen : 0;
}

void NovaFaktura(quint8 side, qint32 inter, bool link, const QString &series, const QString &title)
{
    if (!modMain::AllowedAtClick(InvoiceRight(side), title) ||
        !modMain::SeriesAllowedAtClick(modMain::InvoiceSeriesPrefix(direction(side)), series, title))
        return;
    QPointer<frmFakturyAktVyf> f = new frmFakturyAktVyf;
    f->setSmer(direction(side));
    f->setFunkce(invoiceRecord::FromOrder);
    f->setRada(series);
    f->setVazba(link ? inter : 0);
    f->Navedeni(inter);
    if (f && !f->isUnloaded())
        f->Show();
}

void NovaObjednavka(quint8 side, qint32 inter, bool link, const QString &series, const QString &title)
{
    if (!modMain::AllowedAtClick(OtherSideRight(side), title) ||
        !modMain::SeriesAllowedAtClick(modMain::OrderSeriesPrefix(!job(side)), series, title))
        return;
    QPointer<frmObjednavkyAkt> f = new frmObjednavkyAkt;
    f->setStrana(quint8(1 - side));
    f->setRada(series);
    f->setVazba(inter);
    f->Navedeni(link, inter);
    if (f && !f->isUnloaded())
        f->Show();
}

void AddObjednavka(quint8 side, qint32 inter, const QString &title)
{
    if (!modMain::AllowedAtClick(OtherSideRight(side), title))
        return;
    const qint32 chosen = PickDocument(job(side) ? PickerKind::Order : PickerKind::Job);
    if (chosen == 0)
        return;
    QPointer<frmObjednavkyAkt> f = new frmObjednavkyAkt;
    f->setVazba(inter);
    if (f->Pridani(chosen, inter) && f && !f->isUnloaded())
        f->Show();
}

void AddFaktura(quint8 side, qint32 inter, const QString &title)
{
    if (!modMain::AllowedAtClick(InvoiceRight(side), title))
        return;
    const qint32 chosen = PickDocument(job(side) ? PickerKind::IssuedInvoice : PickerKind::ReceivedInvoice);
    if (chosen == 0)
        return;
    QPointer<frmFakturyAktVyf> f = new frmFakturyAktVyf;
    f->setSmer(direction(side));
    f->setVazba(inter);
    // Refused, the invoice's window has said why and gone.
    if (f->Pridani(chosen, inter) && f && !f->isUnloaded())
        f->Show();
}

void SetObjednavka(quint8 side, qint32 inter)
{
    const qint32 chosen = PickDocument(job(side) ? PickerKind::Order : PickerKind::Job);
    if (chosen == 0)
        return;
    try {
        documentLinks::WriteLink(*modMain::gDatabase, 0, 0, job(side) ? chosen : inter, job(side) ? inter : chosen);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation | platform::vbOKOnly, modMain::gAppTitle);
        return;
    }
    confirmLink();
}

void SetFaktura(quint8 side, qint32 inter)
{
    const qint32 chosen = PickDocument(job(side) ? PickerKind::IssuedInvoice : PickerKind::ReceivedInvoice);
    if (chosen == 0)
        return;
    try {
        if (job(side))
            documentLinks::WriteLink(*modMain::gDatabase, chosen, 0, 0, inter);
        else
            documentLinks::WriteLink(*modMain::gDatabase, 0, chosen, inter, 0);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation | platform::vbOKOnly, modMain::gAppTitle);
        return;
    }
    confirmLink();
}

} // namespace orderLinks
