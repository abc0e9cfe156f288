#include "invoicehelpers.h"
#include "invoicerender.h"
#include "invoicetexts.h"

#include "printing/frmTisk.h"

#include <algorithm>

using platform::Variant;
using platform::db::Recordset;

namespace invoiceprint {

QString postLine(const Variant &psc, const Variant &town)
{
    if (psc.isNull() || town.isNull())
        return {};
    const QString p = textOf(psc);
    return p.mid(0, 3) + QLatin1Char(' ') + p.mid(3, 2) + QStringLiteral("   ") + textOf(town);
}

QString accountText(Recordset &row)
{
    const Variant number = row["Ucet"], bank = row["KodB"];
    if (number.isNull() || bank.isNull())
        return {};
    const QString prefix = trimmedText(row["PredUcet"]);
    return (prefix.isEmpty() ? QString() : prefix + QLatin1Char('-')) + textOf(number).trimmed() + QLatin1Char('/') +
           textOf(bank);
}

namespace {

QString dateText(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toDate().toString(QStringLiteral("d.M.yyyy"));
}

class Header {
public:
    Header(frmTisk &f, Recordset &ownFirm, Recordset &head, Recordset &organisation)
        : f(f), font(f.oDevice->font()), ownFirm(ownFirm), head(head), organisation(organisation)
    {
    }

    void text(const Variant &v, float x, float step, bool bold = false, int align = 0)
    {
        f.PrintText(v, x, step, -1, bold, 0, false, 0, align);
    }
    void at(const Variant &v, float x, float y, bool bold = false, int align = 0)
    {
        f.PrintText(v, x, 0, y, bold, 0, false, 0, align);
    }
    void caption(const char *czech, float x, float step) { text(printText(czech), x, step); }

    void frameLine(float x1, float y1, float x2, float y2, bool box = false)
    {
        f.DrawLine(x1, y1, x2, y2, 2, box, false, 0);
    }

    void supplierAndBank();
    void shipping(bool closingLine);
    void documentData(bool constantSymbolAlways);
    // The partner and its company-ID lines; the caption stands `captionStep` below.
    void customer(float captionStep);
    void recipient();
    // The form of payment and the dates; the tax point only for a VAT payer's document
    // that is neither an advance nor a proforma invoice.
    void paymentAndDates(float x, float valueX, float firstStep)
    {
        caption("Forma úhrady", x, firstStep);
        text(head["FUhrady"], valueX, 0, true);
        caption("Datum splatnosti", x, 4);
        text(dateText(head["DSplat"]), valueX, 0, true);
        caption("Datum vystavení", x, 4);
        text(dateText(head["DVystav"]), valueX, 0, true);
        const QString druh = textOf(head["DruhFa"]);
        if (isTrue(ownFirm["Dph"]) && !druh.isEmpty() && druh != QLatin1String("Z") && druh != QLatin1String("P")) {
            caption("Datum uskutečnění zd.plnění", x, 4);
            text(dateText(head["DDan"]), valueX, 0, true);
        }
    }
    void companyIds(const Variant &key, const Variant &vatId, const Variant &taxId, float firstY);

    frmTisk &f;
    printing::DeviceFont &font;
    Recordset &ownFirm, &head, &organisation;
};

void Header::supplierAndBank()
{
    font.Size = 11;
    font.Bold = true;
    fitBoldSize(f, {textOf(head["mNazev"])}, 90);
    at(head["mNazev"], 7, 19, true);
    font.Size = 11;
    text(head["mUlice"], 7, 5, true);
    text(head["mMesto"], 7, 5, true);
    text(head["mStat"], 7, 5, true);
    font.Size = 9;
    caption("IČ", 7, 7);
    text(head["mICO"], 30, 0, true);
    caption("DIČ", 7, 4);
    text(head["mDIC"], 30, 0, true);
    printOwnVatId(f, 30, textOf(head["mDIC"]), textOf(head["mIcDph"]));

    caption("Peněžní ústav", 7, 5);
    text(head["Banka"], 30, 0, true);
    caption("Účet", 7, 4);
    text(accountText(head), 30, 0, true);
    caption("IBAN", 7, 4);
    text(head["Iban"], 30, 0, true);
    caption("SWIFT (BIC)", 7, 4);
    text(head["Bic"], 30, 0, true);
    font.Size = 8;
    text(head["Registrace"], 7, 4);
    font.Size = 9;
}

void Header::shipping(bool closingLine)
{
    caption("Způsob dopravy", 7, 7);
    text(head["ZpDopravy"], 7, 4, true);
    caption("Balení", 7, 4);
    text(head["Baleni"], 7, 4, true);
    caption("Hmotnost", 7, 4);
    text(head["Hmotnost"], 7, 4, true);
    if (closingLine)
        text(QString(), 7, 4);
}

void Header::documentData(bool constantSymbolAlways)
{
    const bool payment = f.nDocumentKind == printPaymentTaxDocument;
    font.Size = 9;
    at(printText("Variabilní symbol"), 103, 19);
    text(printedVariableSymbol(head["Smer"], head["FaRada"], head["Faktura"], head["VS"]), 135, 0, true);
    QString page;
    if (f.nDeviceKind == printing::deviceKindPrinter) {
        if (f.nDocumentKind == printInvoices) {
            const int first = f.aBulkList(1, f.nBulkIndex), last = f.aBulkList(2, f.nBulkIndex);
            if (last - first > 0)
                page = pageNumberText(1, last - first + 1);
        } else {
            page = pageNumberText(1, f.preview().pageCount());
        }
    }
    text(page, 193, 0, false, 1);
    if (!payment) {
        const QString ks = textOf(head["KS"]);
        if (constantSymbolAlways || !ks.isEmpty()) {
            text(printText("KS"), 170, 0, false, 1);
            text(head["KS"], 171, 0, true);
        }
        caption("Číslo objednávky", 103, 4);
        text(head["Smlouva"], 135, 0, true);
        caption("Č.obj.zákazníka", 103, 4);
        text(head["ObjZak"], 135, 0, true);
    } else {
        caption("Vystavení dokladu", 103, 4);
        text(dateText(head["DVystav"]), 135, 0, true);
        caption("Přijetí platby", 103, 4);
        text(dateText(head["DDan"]), 135, 0, true);
    }
    caption("Skupina", 103, 4);
    text(head["Skupina"], 135, 0, true);
}

// The company ID before the key's "/", the VAT ID beside it and the tax ID below; a
// key without a company ID prints nothing but keeps the lines' room.
void Header::companyIds(const Variant &key, const Variant &vatId, const Variant &taxId, float firstY)
{
    font.Size = 9;
    const QString k = textOf(key);
    if (key.isNull() || key.isEmpty() || k.startsWith(QLatin1String("[["))) {
        f.nLineY = firstY + 4;
        return;
    }
    at(printText("IČ"), 103, firstY);
    const float w = float(std::max(f.oDevice->TextWidth(printText("IČ")), f.oDevice->TextWidth(printText("DIČ"))));
    text(k.section(QLatin1Char('/'), 0, 0), 103 + w + 3, 0, true);
    if (!trimmedText(vatId).isEmpty()) {
        text(printText("IČ DPH"), 140, 0);
        text(vatId, 156, 0, true);
    }
    caption("DIČ", 103, 4);
    text(taxId, 103 + w + 3, 0, true);
}

void Header::customer(float captionStep)
{
    font.Size = 10;
    text(textOf(head["Smer"]) == QLatin1String("V") ? printText("Odběratel") : printText("Dodavatel"), 103,
         captionStep);
    const QString second = trimmedText(head["Jmeno"]);
    font.Bold = true;
    fitBoldSize(f, {textOf(head["Nazev"]), second}, 90);
    text(head["Nazev"], 103, 5, true);
    if (!second.isEmpty())
        text(head["Jmeno"], 103, 5, true);
    font.Size = 10;
    text(head["Ulice"], 103, 5, true);
    text(postLine(head["PSC"], head["Mesto"]), 103, 5, true);
    text(head["Stat"], 103, 5, true);
    font.Size = 9;
    const float saved = f.nLineY;
    const float extra = second.isEmpty() ? 5 : 0;
    if ((f.nDocumentKind == printInvoice || f.nDocumentKind == printInvoices) && !organisation.EOF() &&
        isTrue(organisation["UcetNaFakturu"]) && !textOf(head["UcetOD"]).isEmpty()) {
        at(printText("Účet"), 140, saved + 9 + extra);
        font.Size = 8;
        text(trimmedText(head["UcetOD"]), 156, 0.3f, true);
    }
    f.nLineY = saved;
    companyIds(head["ICO"], head["IcDph"], head["DIC"], saved + 5 + extra);
}

void Header::recipient()
{
    font.Size = 9;
    caption("Příjemce", 103, 9);
    const QString second = trimmedText(head["JmenoP"]);
    font.Bold = true;
    fitBoldSize(f, {textOf(head["NazevP"]), second}, 90);
    text(head["NazevP"], 103, 5, true);
    if (!second.isEmpty())
        text(head["JmenoP"], 103, 4, true);
    font.Size = 9;
    text(head["UliceP"], 103, 4, true);
    text(postLine(head["PSCP"], head["MestoP"]), 103, 4, true);
    text(head["StatP"], 103, 4, true);
    companyIds(head["ICOP"], head["IcDphP"], head["DICP"], f.nLineY + (second.isEmpty() ? 4 : 0) + 8);
}

} // namespace

} // namespace invoiceprint

void frmTisk::PrintInvoiceHeader(Recordset &oOwnFirm, Recordset &oHead, Recordset &, Recordset &oOrganisation)
{
    invoiceprint::Header h(*this, oOwnFirm, oHead, oOrganisation);
    const bool payment = nDocumentKind == printPaymentTaxDocument;
    const float bottom = payment ? 80 : 102;
    h.frameLine(5, 17, 195, bottom, true);
    h.frameLine(100, 17, 100, bottom);
    if (!payment)
        h.frameLine(5, 71, 100, 71);
    h.frameLine(100, 36, 195, 80, true);
    h.frameLine(101, 37, 194, 79, true);
    h.supplierAndBank();
    if (!payment)
        h.shipping(false);
    h.documentData(false);
    h.customer(8);
    if (nDocumentKind == printInvoice || nDocumentKind == printInvoices)
        h.paymentAndDates(103, 146, 8);
}

void frmTisk::PrintInvoiceHeaderWithRecipient(Recordset &oOwnFirm, Recordset &oHead, Recordset &,
                                              Recordset &oOrganisation)
{
    invoiceprint::Header h(*this, oOwnFirm, oHead, oOrganisation);
    const bool payment = nDocumentKind == printPaymentTaxDocument;
    h.frameLine(5, 17, 195, 122, true);
    h.frameLine(100, 17, 100, 122);
    if (!payment) {
        h.frameLine(5, 102, 100, 102);
        h.frameLine(5, 71, 100, 71);
    }
    h.frameLine(100, 36, 195, 80, true);
    h.frameLine(101, 37, 194, 79, true);
    h.supplierAndBank();
    if (!payment)
        h.shipping(true);
    if (nDocumentKind == printInvoice || nDocumentKind == printInvoices)
        h.paymentAndDates(7, 50, 7);
    h.documentData(true);
    h.customer(9);
    h.recipient();
}
