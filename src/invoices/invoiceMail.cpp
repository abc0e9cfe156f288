#include "invoiceMail.h"

#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"
#include "printing/printprimitives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::Variant;

namespace invoiceMail {

namespace {

QString text(platform::db::Recordset &rs, const char *field)
{
    const Variant v = rs[QString::fromLatin1(field)];
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

bool yes(platform::db::Recordset &rs, const char *field)
{
    const Variant v = rs[QString::fromLatin1(field)];
    return !v.isNull() && !v.isEmpty() && v.toBool();
}

QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }

const QString kCrLf = QStringLiteral("\r\n");
// The four values of an invoice's line in the message.
const QString kValueSeparator = QStringLiteral("   ");

} // namespace

QStringList DefinitionNames()
{
    QStringList names;
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from S_Upominky order by nazev"),
                                                platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        names << text(*rs, "Nazev");
    return names;
}

void FillDefinitionMenus(const QStringList &names)
{
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    if (!menu)
        return;
    for (const auto &[parent, arrayName] : kDefinitionMenus) {
        if (platform::forms::MenuArray *a = menu->array(QString::fromLatin1(arrayName))) {
            for (int i = a->UBound(); i > 0; --i)
                a->unload(i);
            for (int i = 0; i < names.size(); ++i) {
                platform::forms::MenuItem &m = i > 0 ? a->load(i) : (*a)(0);
                m.setVisible(true);
                m.setCaption(names[i]);
            }
        }
        if (platform::forms::MenuItem *m = menu->item(QString::fromLatin1(parent)))
            m->setEnabled(!names.isEmpty());
    }
}

std::unique_ptr<platform::db::Recordset> OpenDefinition(const QString &name)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from S_Upominky where nazev=") + lit(name),
                                                platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return nullptr;
    return rs;
}

Definition DefinitionOf(platform::db::Recordset &definition)
{
    Definition d;
    d.subject = text(definition, "Subjekt");
    d.address = yes(definition, "Adresa");
    d.head = text(definition, "Hlava");
    d.items = yes(definition, "Polozky");
    d.foot = text(definition, "Pata");
    d.attach = yes(definition, "Priloha");
    return d;
}

QString SelectionCondition(invoiceList::ListQuery query)
{
    // "*" leaves the order out: the statement is a condition, and a text such as a
    // note "Border" in a selection must stay whole.
    query.cOrderBy = QStringLiteral("*");
    return invoiceList::NactiSelect(query) + QStringLiteral(" and f_vyfa.inter=a.inter");
}

QString InvoicesSql(int target, qint32 inter, const QString &selectionCondition)
{
    if (!onSelection(target))
        return QStringLiteral("select * from f_vyfa where inter=") + QString::number(inter);
    return QStringLiteral("select * from f_vyfa where exists (") + selectionCondition + QLatin1Char(')');
}

bool OneOrganisation(const QString &selectionCondition)
{
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select distinct(ico) from f_vyfa where exists (") + selectionCondition + QLatin1Char(')'),
        platform::db::dbOpenSnapshot);
    int count = 0;
    for (; !rs->EOF() && count < 2; rs->MoveNext())
        ++count;
    return count < 2;
}

std::vector<Invoice> LoadInvoices(const QString &sql, platform::db::Recordset &definition)
{
    std::vector<Invoice> out;
    auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        Invoice i;
        i.inter = qint32((*rs)[QStringLiteral("Inter")].toInt64());
        i.number = text(*rs, "Faktura").trimmed();
        i.ico = text(*rs, "ICO");
        i.kind = text(*rs, "DruhFa");
        i.name = text(*rs, "Nazev");
        i.street = text(*rs, "Ulice");
        i.postcode = text(*rs, "PSC");
        i.town = text(*rs, "Mesto");
        for (qint16 slot = 1; slot <= 4; ++slot)
            i.values << modMain::BuildItemDetailText(slot, definition, *rs);
        out.push_back(i);
    }
    return out;
}

QString MailBody(const Definition &def, const std::vector<Invoice> &invoices, int target, size_t index)
{
    const size_t first = isSummary(target) ? 0 : index;
    QString body;
    if (def.address && first < invoices.size()) {
        const Invoice &i = invoices[first];
        if (i.name.trimmed().isEmpty() && i.street.trimmed().isEmpty() && i.postcode.trimmed().isEmpty() &&
            i.town.trimmed().isEmpty())
            body += QStringLiteral(".") + kCrLf;
        else
            body += i.name + kCrLf + i.street + kCrLf + i.postcode + QLatin1Char(' ') + i.town + kCrLf + kCrLf;
    }
    body += def.head + kCrLf + kCrLf;
    if (def.items) {
        if (isSummary(target)) {
            for (const Invoice &i : invoices)
                body += i.values.join(kValueSeparator) + kCrLf;
        } else if (index < invoices.size()) {
            body += invoices[index].values.join(kValueSeparator);
        }
    }
    return body + kCrLf + kCrLf + def.foot;
}

modReminders::Reminder ReminderOf(const Definition &def, const std::vector<Invoice> &invoices, int target,
                                  size_t index)
{
    modReminders::Reminder r;
    r.subject = def.subject;
    r.address = def.address;
    r.head = def.head;
    r.items = def.items;
    r.foot = def.foot;
    const size_t first = isSummary(target) ? 0 : index;
    if (first < invoices.size()) {
        const Invoice &i = invoices[first];
        r.name = i.name;
        r.street = i.street;
        r.postcode = i.postcode;
        r.town = i.town;
    }
    if (def.items && isSummary(target)) {
        for (const Invoice &i : invoices)
            r.invoices.push_back(i.values);
    } else if (def.items && index < invoices.size()) {
        r.invoices.push_back(invoices[index].values);
    } else {
        // Without lines the writer leaves one empty line's room between head and foot.
        r.invoices.emplace_back();
    }
    return r;
}

QString MoveToHandOver(const QString &path, const QString &folder)
{
    const QFileInfo source(path);
    const QDir dir(folder);
    QString target = dir.filePath(source.fileName());
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = dir.filePath(source.completeBaseName() + QStringLiteral("-%1.").arg(n) + source.suffix());
    if (QFile::rename(path, target))
        return target;
    QFile::remove(target);
    return {};
}

QString OrganisationEmail(const QString &ico)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from f_organ where ico=") + lit(ico),
                                                platform::db::dbOpenSnapshot);
    return rs->EOF() ? QString() : text(*rs, "EMail").trimmed();
}

} // namespace invoiceMail
