#include "modReminders.h"

#include "rules/modMain_care.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/invoicePayments.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/forms/form.h"
#include "printing/clsPDF.h"
#include "printing/printprimitives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using platform::Variant;

namespace modReminders {

namespace {

QString tr(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }

QString text(platform::db::Recordset &rs, const char *field)
{
    const Variant v = rs.Fields(QString::fromLatin1(field)).Value();
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

bool yes(platform::db::Recordset &rs, const char *field)
{
    const Variant v = rs.Fields(QString::fromLatin1(field)).Value();
    return !v.isNull() && !v.isEmpty() && v.toBool();
}

QString literal(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }

const QString kCrLf = QStringLiteral("\r\n");

QString title() { return tr("Hromadné upomínky"); }

struct WaitCursor {
    WaitCursor() { platform::forms::setMousePointer(platform::forms::vbHourglass); }
    ~WaitCursor() { platform::forms::setMousePointer(platform::forms::vbDefault); }
};

} // namespace

Loaded LoadReminder(const QString &definition, const QString &key, Reminder &out)
{
    auto &db = *modMain::gDatabase;
    auto def = db.OpenRecordset(QStringLiteral("select * from S_Upominky where nazev=") + literal(definition),
                                platform::db::dbOpenSnapshot);
    if (def->EOF())
        return Loaded::NoDefinition;
    auto inv = db.OpenRecordset(QStringLiteral("select * from f_vyfa where smer='V' and faktura<>'' and druhfa in "
                                               "('F', 'P', 'Z') and ") +
                                    invoicePayments::AmountDueSql(QStringLiteral("f_vyfa")) + QStringLiteral(">0 and ico=") +
                                    literal(key) + QStringLiteral(" Order by dsplat"),
                                platform::db::dbOpenSnapshot);
    if (inv->EOF())
        return Loaded::NoInvoices;
    out = Reminder{};
    out.subject = text(*def, "Subjekt");
    out.address = yes(*def, "Adresa");
    out.head = text(*def, "Hlava");
    out.items = yes(*def, "Polozky");
    out.foot = text(*def, "Pata");
    for (; !inv->EOF(); inv->MoveNext()) {
        QStringList cols;
        for (qint16 slot = 1; slot <= 4; ++slot)
            cols << modMain::BuildItemDetailText(slot, *def, *inv);
        out.invoices.push_back(cols);
    }
    auto org = db.OpenRecordset(QStringLiteral("select * from f_organ where ico=") + literal(key),
                                platform::db::dbOpenSnapshot);
    if (!org->EOF()) {
        out.name = text(*org, "Nazev");
        out.street = text(*org, "Ulice");
        out.postcode = text(*org, "PSC");
        out.town = text(*org, "Mesto");
        out.email = text(*org, "EMail");
    }
    return Loaded::Ok;
}

QString MailBody(const Reminder &r)
{
    QString body;
    if (r.address)
        body += r.name + kCrLf + r.street + kCrLf + r.postcode + QLatin1Char(' ') + r.town + kCrLf + kCrLf;
    body += r.head + kCrLf + kCrLf;
    QStringList lines;
    for (const QStringList &cols : r.invoices)
        lines << (r.items ? cols.join(QLatin1Char('\t')) : QString());
    body += lines.join(kCrLf);
    body += kCrLf + kCrLf + r.foot;
    return body;
}

QString NewReminderPath(const QString &folder)
{
    const QDir dir(folder);
    QString path = dir.filePath(QStringLiteral("upominka.pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("upominka-%1.pdf").arg(n));
    return path;
}

QString WritePdf(const Reminder &r, const QString &folder)
{
    printing::clsPDF pdf;
    if (!pdf.NewPDF())
        return {};
    pdf.NewPage();
    double y = 5;
    auto at = [&pdf](double x, double yy) {
        pdf.setCurrentX(x);
        pdf.setCurrentY(yy);
    };
    auto header = [&] {
        at(5, 5);
        pdf.font().Size = 12;
        pdf.font().Bold = true;
        pdf.TextOut(r.subject, 0);
        pdf.font().Size = 10;
        pdf.font().Bold = false;
    };
    header();
    // A line that would stand below the last line of the sheet goes onto a next page,
    // which starts with the header again.
    constexpr double kLastLine = 280;
    auto lineAt = [&](double x, double yy) {
        if (yy > kLastLine) {
            pdf.NewPage();
            header();
            yy = 15;
        }
        y = yy;
        at(x, y);
    };
    if (r.address) {
        y = 15;
        at(5, y);
        pdf.TextOut(r.name, 0);
        at(5, y += 4);
        pdf.TextOut(r.street, 0);
        at(5, y += 4);
        pdf.TextOut(r.postcode + QLatin1Char(' ') + r.town, 0);
    }
    y += 5;
    auto paragraph = [&](const QString &t) {
        QStringList lines{QString()};
        modMain::WrapTextForPdf(t, 190, lines, pdf);
        for (const QString &l : lines) {
            lineAt(pdf.CurrentX(), y + 4);
            pdf.TextOut(l, 0);
        }
    };
    paragraph(r.head);
    double x = 5;
    y += 13;
    for (size_t i = 0; i < r.invoices.size(); ++i) {
        lineAt(x, y);
        if (r.items) {
            for (int c = 0; c < 4; ++c) {
                at(x, y);
                pdf.TextOut(r.invoices[i].value(c), 0);
                if (c < 3)
                    x += pdf.TextWidth(r.invoices[i].value(c)) + 5;
            }
        }
        if (i + 1 < r.invoices.size()) {
            x = 5;
            y += 4;
        }
    }
    x = 5;
    lineAt(x, y + 10);
    paragraph(r.foot);
    const QString path = NewReminderPath(folder);
    const bool saved = pdf.SaveTo(path);
    pdf.ClosePDF();
    if (!saved || !QFileInfo::exists(path)) {
        QFile::remove(path);
        return {};
    }
    return path;
}

bool IsPlainEmailAddress(const QString &address)
{
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9._%+=!#$&*/?^`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    return address.size() <= 254 && !address.startsWith(QLatin1Char('-')) && plain.match(address).hasMatch();
}

QStringList Recipients(const QString &email, const QString &title)
{
    const QString to = email.trimmed();
    if (IsPlainEmailAddress(to))
        return {to};
    if (!to.isEmpty())
        platform::messages().msgBox(tr("E-mailová adresa organizace není platná:") + QLatin1Char(' ') + to + kCrLf +
                                        tr("Příjemce doplňte v e-mailovém klientovi."),
                                    platform::vbExclamation, title);
    return {};
}

void SendReminder(int target, const QString &definition, const QString &key)
{
    Reminder r;
    Loaded loaded = Loaded::NoDefinition;
    try {
        loaded = LoadReminder(definition, key, r);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, title());
        return;
    }
    if (loaded == Loaded::NoDefinition) {
        modMain::SoundBeep(400, 150);
        platform::messages().msgBox(tr("Nebyla nalezena definice upomínek. Nastavte údaje v definicích systému a akci "
                                       "opakujte."),
                                    platform::vbExclamation, title());
        return;
    }
    if (loaded == Loaded::NoInvoices) {
        modMain::SoundBeep(400, 150);
        platform::messages().msgBox(tr("Ke zvolené organizaci se naváží žádné pohledávky."), platform::vbExclamation,
                                    title());
        return;
    }
    WaitCursor wait;
    // The viewer and the mail client read the file after the hand-over: it stays until
    // the station's next start or exit.
    const QString path = WritePdf(r, modMain::HandOverFolder());
    if (path.isEmpty()) {
        platform::messages().msgBox(tr("PDF soubor nelze vytvořit."), platform::vbOKOnly, QString());
        return;
    }
    if (target != 0) {
        modMain::OpenWithShell(path);
        return;
    }
    platform::MailMessage mail;
    mail.to = Recipients(r.email, title());
    mail.subject = r.subject;
    mail.body = MailBody(r);
    mail.attachments << path;
    if (!platform::mail().send(mail))
        platform::messages().msgBox(tr("Nepodařilo se připojit k e-mail klientovi. Upomínku nelze vytvořit."),
                                    platform::vbCritical, title());
}

} // namespace modReminders
