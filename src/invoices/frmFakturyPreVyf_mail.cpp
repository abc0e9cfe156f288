// The overview's e-mails and reminder documents of issued invoices: the E-mail button
// and ZobrazFakturu behind the items of "Zaslat e-mail".
//
// The mail client returns at once and reads the attachments later, so a message
// carries only files written by this action, moved into the station's own hand-over
// folder, which goes at the station's next start or exit.

#include "frmFakturyPreVyf.h"
#include "invoiceMail.h"

#include "rules/modMain_care.h"
#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "organisations/modReminders.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "printing/frmTisk.h"

using namespace platform::forms;
using modMain::xlate;

namespace {

QString mailTitle() { return xlate("E-mail upomínky"); }

struct WaitPointer {
    WaitPointer() { setMousePointer(vbHourglass); }
    ~WaitPointer() { setMousePointer(vbDefault); }
};

// The internal number the invoice editor handed over in the popup's Tag; 0 when none.
qint32 editorInvoice()
{
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    MenuItem *popup = menu ? menu->item(QStringLiteral("popVF_email")) : nullptr;
    return popup && !popup->Tag().isEmpty() ? popup->Tag().toInt() : 0;
}

} // namespace

void frmFakturyPreVyf::cmdEmail_Click()
{
    completeFill();
    if (flgGrid.Row() == 0) {
        modMain::SoundBeep(400, 150);
        return;
    }
    if (popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu")))
        menu->show(*this, QStringLiteral("popVF_email"));
}

void frmFakturyPreVyf::ZobrazFakturu(int target, const QString &definitionName)
{
    using invoiceMail::Invoice;
    completeFill();
    std::unique_ptr<platform::db::Recordset> definition;
    std::vector<Invoice> invoices;
    try {
        definition = invoiceMail::OpenDefinition(definitionName);
        if (!definition) {
            modMain::SoundBeep(400, 150);
            platform::messages().msgBox(xlate("Nebyla nalezena definice upomínek. Nastavte údaje v definicích systému "
                                              "a akci opakujte."),
                                        platform::vbExclamation, mailTitle());
            return;
        }
        const qint32 handed = editorInvoice();
        const qint32 inter = handed ? handed : currentInter();
        const QString selection = invoiceMail::SelectionCondition(q_);
        if (invoiceMail::isSummary(target) && !invoiceMail::OneOrganisation(selection)) {
            modMain::SoundBeep(400, 150);
            platform::messages().msgBox(xlate("Výběr musí obsahovat pouze faktury jediné organizace. Upravte výběr a "
                                              "akci opakujte."),
                                        platform::vbExclamation, mailTitle());
            return;
        }
        invoices = invoiceMail::LoadInvoices(invoiceMail::InvoicesSql(target, inter, selection), *definition);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        return;
    }
    if (invoices.empty()) {
        platform::messages().msgBox(xlate("Žádný záznam"), platform::vbExclamation, Caption());
        return;
    }
    if (invoices.size() > 10 &&
        platform::messages().msgBox(xlate("Vytvořit e-mail nad") + QLatin1Char(' ') + QString::number(invoices.size()) +
                                        QLatin1Char(' ') + xlate("záznamy?"),
                                    platform::vbYesNo | platform::vbExclamation,
                                    QStringLiteral("Zaslat e-mail")) != platform::vbYes)
        return;
    const invoiceMail::Definition def = invoiceMail::DefinitionOf(*definition);
    definition.reset();
    // A definition left as it was made (the fresh data file's) gives a message with no
    // subject: the user learns where it is filled in, and still gets the message.
    if (def.subject.trimmed().isEmpty())
        platform::messages().msgBox(xlate("Definice") + QStringLiteral(" „") + definitionName + QStringLiteral("“ ") +
                                        xlate("nemá vyplněn předmět.") + QStringLiteral("\r\n") +
                                        xlate("Předmět a texty e-mailu se vyplňují v nabídce Systém – Definice – Definice e-mailů."),
                                    platform::vbInformation, mailTitle());
    WaitPointer wait;

    // The attachments of every invoice before the first message; an empty path where
    // the print window wrote none (it has said why).
    std::vector<QString> attached(invoices.size());
    if (def.attach) {
        flgGrid.setRedraw(false);
        for (size_t n = 0; n < invoices.size(); ++n) {
            // The print dispatch renders a named invoice whatever the list shows (from the
            // invoice editor the overview may list none).
            Tisk(invoices[n].kind == QLatin1String("D") ? 12 : 1, 0, invoices[n].inter);
            if (frmTisk *print = frmTisk::existing())
                print->Unload();
            const QString written = frmTisk::WrittenAttachment();
            if (written.isEmpty() || !invoiceMail::makesMail(target))
                continue;
            attached[n] = invoiceMail::MoveToHandOver(written, modMain::HandOverFolder());
            if (attached[n].isEmpty())
                platform::messages().msgBox(xlate("PDF soubor nelze vytvořit."), platform::vbOKOnly, Caption());
        }
        flgGrid.setRedraw(true);
    }

    const bool summary = invoiceMail::isSummary(target);
    const size_t passes = target == 2 || target == 3 ? invoices.size() : 1;
    for (size_t pass = 0; pass < passes; ++pass) {
        if (!invoiceMail::makesMail(target)) {
            const QString path = modReminders::WritePdf(invoiceMail::ReminderOf(def, invoices, target, pass),
                                                        modMain::HandOverFolder());
            if (path.isEmpty()) {
                platform::messages().msgBox(xlate("PDF soubor nelze vytvořit."), platform::vbOKOnly, QString());
                return;
            }
            modMain::OpenWithShell(path);
            continue;
        }
        platform::MailMessage mail;
        bool complete = true;
        for (size_t n = summary ? 0 : pass; n < (summary ? invoices.size() : pass + 1); ++n) {
            if (def.attach && attached[n].isEmpty())
                complete = false;
            else if (def.attach)
                mail.attachments << attached[n];
        }
        // A message without the document it announces is not handed over.
        if (!complete)
            continue;
        try {
            mail.to = modReminders::Recipients(invoiceMail::OrganisationEmail(invoices[summary ? 0 : pass].ico),
                                               mailTitle());
        } catch (const platform::VbError &e) {
            platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
        }
        mail.subject = def.subject;
        mail.body = invoiceMail::MailBody(def, invoices, target, pass);
        if (!platform::mail().send(mail))
            platform::messages().msgBox(xlate("Nepodařilo se připojit k e-mail klientovi. E-mail nelze vytvořit."),
                                        platform::vbCritical, QString());
    }
}
