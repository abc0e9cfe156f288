// The documents the overview derives from an invoice: the tax document on a received
// payment, the final invoice of an advance and the copy. The questions, the number and
// the record lock come first; invoiceDerived writes the document in one transaction;
// then the editor opens it as a new document.

#include "frmFakturyPreVyf.h"

#include "frmFakturyAktVyf.h"
#include "rules/invoiceDerived.h"

#include "rules/modMain_locks.h"
#include "rules/userRights.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

using modMain::xlate;
using platform::Variant;

namespace {

int msgBox(const QString &text, int style, const QString &title) { return platform::messages().msgBox(text, style, title); }
QDate today() { return platform::appClock().today(); }

// A derived document written opens in the editor and shows in the list; a failure is told.
void documentWritten(frmFakturyPreVyf &overview, const invoiceDerived::Result &r, qint32 inter)
{
    if (!r.written) {
        msgBox(xlate("Při vytváření dokladu došlo k chybě.") + QStringLiteral("\r\n") + r.error, platform::vbCritical,
               overview.Caption());
        return;
    }
    if (frmFakturyPreVyf::openNewDocument)
        frmFakturyPreVyf::openNewDocument(inter, overview.Smer());
    overview.cmdRef_Click();
}

} // namespace

std::function<void(qint32, const QString &)> frmFakturyPreVyf::openNewDocument = [](qint32 inter, const QString &smer) {
    auto *editor = new frmFakturyAktVyf;
    editor->Aktualizace(inter);
    editor->setFunkce(invoiceRecord::Update);
    editor->setSmer(smer);
    editor->bNova = true;
    editor->Show();
};

void frmFakturyPreVyf::DDPP(const QString &series)
{
    if (!changeAllowed() || !hasDataRow() ||
        !modMain::SeriesAllowedAtClick(modMain::InvoiceSeriesPrefix(QStringLiteral("V")), series, Caption()))
        return;
    invoiceDerived::TaxDocument d;
    d.source = currentInter();
    if (msgBox(xlate("Vytvořit nový daňový doklad o přijetí platby ?"), platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    invoiceDerived::Result r;
    try {
        d.inter = modMain::NextCounterValue(QStringLiteral("Inter"));
        if (d.inter == 0)
            return;
        d.series = series;
        d.today = today();
        d.dueDays = invoiceDerived::settingDueDays();
        d.withVat = modMain::gVatPayer && !modMain::gReverseCharge;
        r = invoiceDerived::writeTaxDocument(d);
    } catch (const platform::VbError &e) {
        r.error = e.description();
    }
    documentWritten(*this, r, d.inter);
}

void frmFakturyPreVyf::KonFa(const QString &series)
{
    if (!changeAllowed() || !hasDataRow() ||
        !modMain::SeriesAllowedAtClick(modMain::InvoiceSeriesPrefix(QStringLiteral("V")), series, Caption()))
        return;
    invoiceDerived::FinalInvoice f;
    f.advance = currentInter();
    invoiceDerived::Result r;
    try {
        auto head = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Faktura, Mena, Kurz from F_VyfA where Inter=") + QString::number(f.advance),
            platform::db::dbOpenSnapshot);
        if (msgBox(xlate("Vytvořit konečnou fakturu ?"), platform::vbYesNo, Caption()) != platform::vbYes)
            return;
        if (!head->EOF()) {
            f.today = today();
            const QString currency = head->Fields(1).Value().toString();
            // A home-currency invoice counts at rate 1.
            f.rate = Variant(1);
            if (invoiceDerived::isForeignCurrency(currency, modMain::gHomeCurrency)) {
                if (const auto rate = invoiceDerived::rateOfDay(currency, f.today)) {
                    f.rate = *rate;
                } else {
                    const int answer = modMain::ShowMessage(
                        xlate("Aktuální kurz nebyl nalezen"),
                        {xlate("Použít původní"), xlate("Pokračovat s kurzem 0"), xlate("Stornovat celou akci")},
                        xlate("Kurzovní lístek"));
                    if (answer == 0)
                        f.rate = head->Fields(2).Value();
                    else if (answer == 1)
                        f.rate = Variant(0);
                    else
                        return;
                }
            }
            f.inter = modMain::NextCounterValue(QStringLiteral("Inter"));
            if (f.inter == 0)
                return;
            f.series = series;
            f.dueDays = invoiceDerived::settingDueDays();
            f.pricesWithVat = invoiceDerived::settingPricesWithVat();
            f.deduction = invoiceDerived::deductionText(head->Fields(0).Value().toString());
            head.reset();
            r = invoiceDerived::writeFinalInvoice(f);
        }
    } catch (const platform::VbError &e) {
        r.error = e.description();
    }
    documentWritten(*this, r, f.inter);
}

void frmFakturyPreVyf::KopFa(qint32 inter)
{
    if (!changeAllowed())
        return;
    const QString title = xlate("Fakturace");
    invoiceDerived::InvoiceCopy c;
    c.source = inter;
    bool locked = false;
    invoiceDerived::Result r;
    try {
        auto head = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select Faktura, Rok, TypFa, DVystav, DSplat from F_VyfA where Inter=") + QString::number(inter),
            platform::db::dbOpenSnapshot);
        if (head->EOF()) {
            msgBox(xlate("Faktura nebyla nalezena v evidenci."), platform::vbExclamation, title);
            return;
        }
        if (head->Fields(2).Value().toString() == QLatin1String("K") && !frmFakturyAktVyf::StockKeepingOn()) {
            msgBox(modMain::TranslatePrintText(QStringLiteral("Fakturu nelze kopírovat. Byla vystavena ve verzi se skladem")),
                   platform::vbExclamation, Caption());
            return;
        }
        if (msgBox(xlate("Kopírovat fakturu č.") + head->Fields(0).Value().toString().trimmed() + QLatin1Char(' ') +
                       xlate("z roku") + QLatin1Char(' ') + head->Fields(1).Value().toString() + QStringLiteral(" ?"),
                   platform::vbYesNo, title) != platform::vbYes)
            return;
        c.today = today();
        c.dueDays = invoiceDerived::copyDueDays(head->Fields(3).Value(), head->Fields(4).Value(),
                                                invoiceDerived::settingDueDays());
        head.reset();
        const bool request = !modMain::gDatabase
                                  ->OpenRecordset(QStringLiteral("select Inter from F_VyfKopie where Inter=") + QString::number(inter),
                                                  platform::db::dbOpenSnapshot)
                                  ->EOF();
        if (request)
            c.request = msgBox(xlate("Faktura obsahuje požadavek na automatickou kopii.") + QStringLiteral("\r\n") +
                                   xlate("Chcete tento požadavek ještě ponechat na původní faktuře?"),
                               platform::vbYesNo | platform::vbInformation | platform::vbDefaultButton2, Caption()) ==
                                platform::vbYes
                            ? invoiceDerived::CopyRequest::KeepOnBoth
                            : invoiceDerived::CopyRequest::Move;
        c.inter = modMain::NextCounterValue(QStringLiteral("Inter"));
        if (c.inter == 0)
            return;
        // Held, the copy opens under it; refused (the user has been told), the copy is
        // still written and opens later like any invoice.
        locked = modMain::LockRecord(QStringLiteral("VF"), c.inter);
        r = invoiceDerived::writeCopy(c);
    } catch (const platform::VbError &e) {
        r.error = e.description();
    }
    if (!r.written) {
        if (locked)
            modMain::UnlockRecord(c.inter);
        msgBox(xlate("Při kopírování faktury došlo k chybě.") + QStringLiteral("\r\n") + r.error, platform::vbCritical, title);
        return;
    }
    if (locked && openNewDocument)
        openNewDocument(c.inter, keep_.smer);
}

void frmFakturyPreVyf::cmdKopie_Click()
{
    if (!hasDataRow())
        return;
    KopFa(currentInter());
    cmdRef_Click();
}
