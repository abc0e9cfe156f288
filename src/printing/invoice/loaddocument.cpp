#include "invoicerender.h"
#include "invoicehelpers.h"
#include "invoicetexts.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "printing/frmTisk.h"

using platform::Variant;

namespace invoiceprint {

namespace {

void refuse(const QString &text)
{
    platform::messages().msgBox(text, platform::vbExclamation, messageText("Tisk"));
}

// A rate of 0 or without a quantity would divide by zero: it counts as no rate.
bool usableRate(platform::db::Recordset &rate)
{
    if (rate.EOF())
        return false;
    const Variant kurz = rate["Kurz"], count = rate["Mnozstvi"];
    return !kurz.isNull() && !count.isNull() && kurz.toDouble() != 0 && count.toDouble() != 0;
}

} // namespace

bool loadDocument(InvoiceRender &r)
{
    frmTisk &f = r.f;
    platform::db::Database &db = *modMain::gDatabase;
    // The printout only reads: snapshots, each read once, not row by row again.
    r.oHead = db.OpenRecordset(QStringLiteral("Select * From F_VyfA where inter=") + sqlLiteral(Variant(qint32(f.nDocInter))), platform::db::dbOpenSnapshot);
    platform::db::Recordset &head = *r.oHead;
    f.cPrintLanguage = f.nDocumentKind == printInvoices ? printLanguage(head["Jazyk"]) : modMain::gDocLanguage;
    r.oItems = db.OpenRecordset(QStringLiteral("Select * From Tmp_RB") + modMain::gStation + QStringLiteral(" where inter=") +
                                sqlLiteral(Variant(qint32(f.nDocInter))) + QStringLiteral(" Order by radek"), platform::db::dbOpenSnapshot);

    const QString ownCurrency = trimmedText(head["Mena"]).isEmpty() ? modMain::gHomeCurrency : trimmedText(head["Mena"]);
    if (f.nSubKind == 1)
        f.cCurrency = ownCurrency;
    f.cHomeCurrency = trimmedText(head["DomMena"]);
    if (f.cHomeCurrency.isEmpty())
        f.cHomeCurrency = modMain::gHomeCurrency;

    // The rates of the newest code-list year not after the document's, with those of its lines.
    const Variant issued = head["DVystav"];
    int year = issued.isNull() || issued.isEmpty() ? 0 : issued.toDate().year();
    if (year < 1950)
        year = platform::appClock().today().year();
    {
        auto mr = db.OpenRecordset(QStringLiteral("Select max(val(ext2)) as mr from s_cisb where ciselnik='dan' and "
                                                  "val(ext2)<=") + QString::number(year), platform::db::dbOpenSnapshot);
        const Variant v = mr->EOF() ? Variant::null() : (*mr)["mr"];
        r.nVatYear = v.isNull() ? 0 : int(v.toDouble());
    }
    const QString column = isTrue(head["PDP"]) ? QStringLiteral("pdp") : QStringLiteral("procdane");
    auto rates = db.OpenRecordset(QStringLiteral("select distinct ") + column + QStringLiteral(" as hodnota from f_vyfb where inter=") +
                                  sqlLiteral(Variant(qint32(f.nDocInter))) +
                                  QStringLiteral(" union Select val(hodnota)+0 From S_CisB where ciselnik='dan' and val(ext2)=") +
                                  QString::number(r.nVatYear) + QStringLiteral(" order by hodnota"), platform::db::dbOpenSnapshot);
    r.aVatRecap.clear();
    for (; !rates->EOF(); rates->MoveNext()) {
        const Variant v = (*rates)["hodnota"];
        if (!v.isNull())
            r.aVatRecap.push_back({v.toDouble(), 0, 0, 0, 0});
    }
    if (r.aVatRecap.empty())
        r.aVatRecap.push_back({0, 0, 0, 0, 0});

    // The exchange rate of the date the settings name.
    {
        auto setting = db.OpenRecordset(QStringLiteral("select datumkurzu") +
                                        (trimmedText(head["Smer"]) == QLatin1String("V") ? QStringLiteral("vyf") : QStringLiteral("dof")) +
                                        QStringLiteral(" as dk from s_param"), platform::db::dbOpenSnapshot);
        const QString which = setting->EOF() ? QString() : trimmedText((*setting)["dk"]);
        const Variant date = which == QLatin1String("U") ? head["DDan"] : which == QLatin1String("P") ? head["DPrijeti"] : issued;
        r.dRateDate = date.isNull() || date.isEmpty() ? platform::appClock().today() : date.toDate();
    }
    r.oRateRow = db.OpenRecordset(QStringLiteral("select * from f_kurzy where datum<=") + sqlLiteral(Variant(r.dRateDate)) +
                                  QStringLiteral(" and datumdo>=") + sqlLiteral(Variant(r.dRateDate)) + QStringLiteral(" and kod=") +
                                  sqlLiteral(f.cCurrency), platform::db::dbOpenSnapshot);
    if ((ownCurrency != f.cCurrency || f.nSubKind == 2) && !usableRate(*r.oRateRow)) {
        refuse(messageText("Pro datum") + QLatin1Char(' ') + r.dRateDate.toString(QStringLiteral("dd.MM.yyyy")) +
               QLatin1Char(' ') + messageText("není měna") + QLatin1Char(' ') + f.cCurrency + QLatin1Char(' ') +
               messageText("navedena v kurzovním lístku. Nelze pokračovat v tisku"));
        return false;
    }
    r.oCurrencyRow = db.OpenRecordset(QStringLiteral("Select * From S_CisB where ciselnik='mena' and hodnota=") + sqlLiteral(f.cCurrency), platform::db::dbOpenSnapshot);
    if (r.oCurrencyRow->EOF()) {
        refuse(messageText("Měna") + QLatin1Char(' ') + f.cCurrency + QLatin1Char(' ') +
               messageText("není navedena v číselníku. Nelze pokračovat v tisku"));
        return false;
    }
    if (f.cHomeCurrency != f.cCurrency)
        f.mnuKurz.setEnabled(true);
    r.oOwnFirm = db.OpenRecordset(QStringLiteral("Select * From F_Majitel") + f.cPrintLanguage, platform::db::dbOpenSnapshot);
    if (r.oOwnFirm->EOF()) {
        refuse(messageText("Nejsou navedeny údaje majitele. Nelze pokračovat v tisku"));
        return false;
    }
    r.oOrganisation = db.OpenRecordset(QStringLiteral("Select * From F_Organ Where Ico=") + sqlLiteral(head["ICO"]), platform::db::dbOpenSnapshot);
    return true;
}

} // namespace invoiceprint
