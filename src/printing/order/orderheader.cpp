#include "orderrender.h"

#include "printing/frmTisk.h"
#include "printing/invoice/invoicehelpers.h"
#include "printing/invoice/invoicetexts.h"

#include "common/modMain.h"
#include "common/modMain_state.h"

#include <algorithm>

using platform::Variant;
using platform::db::Recordset;
using namespace invoiceprint;

namespace orderprint {

namespace {

QString dateText(const Variant &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toDate().toString(QStringLiteral("d.M.yyyy"));
}

// The company ID of a partner key: the part before its first "/".
QString companyId(const Variant &key)
{
    return textOf(key).section(QLatin1Char('/'), 0, 0);
}

bool withoutCompanyId(const Variant &key)
{
    return textOf(key).startsWith(QLatin1String("[["));
}

bool partnerHeads(OrderRender &r)
{
    return orderSide(r) == 1 && modMain::gAltOrderLayout;
}

// "Smlouva č." for a contract of carriage, else the side's name.
QString numberCaption(OrderRender &r)
{
    if (r.f.mnuObjSml.Checked())
        return printText("Smlouva č.");
    return orderSide(r) == 0 ? printText("Zakázka") : printText("Objednávka");
}

class Heading {
public:
    explicit Heading(OrderRender &r) : r(r), f(r.f), font(f.oDevice->font()), head(*r.oHead) {}

    void text(const Variant &v, float x, float step, bool bold = false, int align = 0)
    {
        f.PrintText(v, x, step, -1, bold, 0, false, 0, align);
    }
    void at(const Variant &v, float x, float y, bool bold = false, int align = 0)
    {
        f.PrintText(v, x, 0, y, bold, 0, false, 0, align);
    }
    void caption(const char *czech, float x, float step) { text(printText(czech), x, step); }

    void frame();
    void ownFirmBlock();
    void partnerBlock();
    void numbersAndDates();
    void addressBox();

private:
    float valueColumn();
    void bankAndContactLabels(float v, Recordset *values, const char *mail);
    // The VAT ID after the tax ID as printed on the address box's line.
    void vatIdAfter(float valueX, const QString &dic, const QString &icDph);

    OrderRender &r;
    frmTisk &f;
    printing::DeviceFont &font;
    Recordset &head;
};

void Heading::frame()
{
    for (const auto &[x1, y1, x2, y2, box] : {std::tuple{5.f, 17.f, 195.f, 85.f, true}, {100.f, 17.f, 100.f, 41.f, false},
                                              {5.f, 67.5f, 100.f, 67.5f, false}, {100.f, 36.f, 195.f, 85.f, true},
                                              {101.f, 37.f, 194.f, 84.f, true}})
        f.DrawLine(x1, y1, x2, y2, 2, box, false, 0);
    font.Size = 11;
}

// The column of the block's values: right of its widest label in 9-point bold.
float Heading::valueColumn()
{
    font.Size = 9;
    font.Bold = true;
    double w = 0;
    for (const char *label :
         {"IČ", "DIČ", "Peněžní ústav", "Účet", "IBAN", "SWIFT (BIC)", "Telefon", "Fax", "WWW", "E-mail"})
        w = std::max(w, f.oDevice->TextWidth(printText(label)));
    return float(7 + w + 3);
}

// The bank lines at 47 to 59 and the contact lines from 68; a partner missing from
// the organisations prints the labels alone, fax beside the phone.
void Heading::bankAndContactLabels(float v, Recordset *values, const char *mail)
{
    auto value = [&](const char *column) { return values ? (*values)[QString::fromLatin1(column)] : Variant(); };
    caption("Peněžní ústav", 7, 4);
    if (values)
        text(value("Banka"), v, 0, true);
    caption("Účet", 7, 4);
    if (values)
        text(accountText(*values), v, 0, true);
    caption("IBAN", 7, 4);
    if (values)
        text(value("Iban"), v, 0, true);
    caption("SWIFT (BIC)", 7, 4);
    if (values)
        text(value("Bic"), v, 0, true);
    if (!values) {
        at(printText("Telefon"), 7, 68);
        at(printText("Fax"), 52, 68);
        at(printText("WWW"), 7, 72);
        at(printText("E-mail"), 7, 76);
        return;
    }
    at(printText("Telefon"), 7, 68);
    text(value("Telefon"), v, 0, true);
    caption("Fax", 7, 4);
    text(value("Fax"), v, 0, true);
    caption("WWW", 7, 4);
    text(value("Www"), v, 0, true);
    caption("E-mail", 7, 4);
    text(value(mail), v, 0, true);
}

void Heading::ownFirmBlock()
{
    font.Size = 11;
    fitBoldSize(f, {textOf(head["mNazev"])}, 90);
    at(head["mNazev"], 7, 19, true);
    font.Size = 11;
    text(head["mUlice"], 7, 5, true);
    text(head["mMesto"], 7, 5, true);
    text(head["mStat"], 7, 5, true);
    const float v = valueColumn();
    caption("IČ", 7, 5);
    text(head["mICO"], v, 0, true);
    caption("DIČ", 7, 4);
    text(head["mDIC"], v, 0, true);
    printOwnVatId(f, v, textOf(head["mDIC"]), textOf(head["mIcDph"]));
    font.Size = 9;
    Recordset &firm = *r.oOwnFirm;
    caption("Peněžní ústav", 7, 4);
    text(head["Banka"], v, 0, true);
    caption("Účet", 7, 4);
    text(accountText(head), v, 0, true);
    caption("IBAN", 7, 4);
    text(head["Iban"], v, 0, true);
    caption("SWIFT (BIC)", 7, 4);
    text(head["Bic"], v, 0, true);
    font.Size = 8;
    text(head["Registrace"], 7, 4);
    font.Size = 9;
    at(printText("Telefon"), 7, 68);
    text(firm["Telefon"], v, 0, true);
    caption("Fax", 7, 4);
    text(firm["Fax"], v, 0, true);
    caption("WWW", 7, 4);
    text(firm["Www"], v, 0, true);
    caption("E-mail", 7, 4);
    text(firm["Email"], v, 0, true);
    font.Size = 9;
}

void Heading::partnerBlock()
{
    font.Size = 11;
    fitBoldSize(f, {textOf(head["Nazev"])}, 90);
    at(head["Nazev"], 7, 19, true);
    font.Size = 11;
    text(head["Ulice"], 7, 5, true);
    text(head["Mesto"], 7, 5, true);
    text(head["Stat"], 7, 5, true);
    const float v = valueColumn();
    if (withoutCompanyId(head["ICO"])) {
        font.Size = 9;
        text(QString(), 7, 5);
        text(QString(), 7, 4);
    } else {
        caption("IČ", 7, 5);
        text(companyId(head["ICO"]), v, 0, true);
        caption("DIČ", 7, 4);
        const QString dic = textOf(head["DIC"]);
        text(dic, v, 0, true);
        printVatIdAfterTaxId(f, v, dic, textOf(head["IcDph"]));
    }
    font.Size = 9;
    f.nLineY = 43;
    bankAndContactLabels(v, r.oOrganisation->EOF() ? nullptr : r.oOrganisation.get(), "EMail");
    font.Size = 9;
}

void Heading::numbersAndDates()
{
    font.Size = 9;
    const bool job = orderSide(r) == 0;
    at(numberCaption(r), 103, 19);
    text(head["Obj"], 133, 0, true);
    f.cDocFileName += trimmedText(head["Obj"]);
    if (!modMain::gAltOrderLayout) {
        caption("Č.obj.zákazníka", 103, 4);
        text(head["ObjZak"], 133, 0, true);
    } else {
        text(QString(), 103, 4);
    }
    // The page count is known only when the printer follows the preview.
    const QString page =
        f.nDeviceKind == printing::deviceKindPrinter ? pageNumberText(1, f.preview().pageCount()) : QString();
    text(page, 193, 0, false, 1);
    caption(job ? "Datum přijetí" : "Datum vystavení", 103, 4);
    text(dateText(head["Prijeti"]), 133, 0, true);
    caption("Termín dodání", 103, 4);
    text(dateText(head["Termin"]), 133, 0, true);
}

void Heading::vatIdAfter(float valueX, const QString &dic, const QString &icDph)
{
    if (icDph.trimmed().isEmpty())
        return;
    const float captionX = valueX + float(f.oDevice->TextWidth(dic.trimmed())) + 5;
    const QString label = printText("IČ DPH");
    text(label, captionX, 0);
    text(icDph, captionX + float(f.oDevice->TextWidth(label)) + 2, 0, true);
}

void Heading::addressBox()
{
    const bool job = orderSide(r) == 0;
    font.Size = 10;
    at(job || modMain::gAltOrderLayout ? printText("Odběratel") : printText("Dodavatel"), 103, 40);
    float e = 5;
    if (!partnerHeads(r)) {
        const QString contact = trimmedText(head["Jmeno"]);
        fitBoldSize(f, {textOf(head["Nazev"]), contact}, 90);
        text(head["Nazev"], 103, 5, true);
        if (!contact.isEmpty()) {
            text(contact, 103, 5, true);
            e = 0;
        }
        font.Size = 10;
        text(head["Ulice"], 103, 5, true);
        text(postLine(head["PSC"], head["Mesto"]), 103, 5, true);
        text(head["Stat"], 103, 5, true);
    } else {
        fitBoldSize(f, {textOf(head["mNazev"])}, 90);
        text(head["mNazev"], 103, 5, true);
        font.Size = 10;
        text(head["mUlice"], 103, 5, true);
        text(head["mMesto"], 103, 5, true);
        text(head["mStat"], 103, 5, true);
    }
    font.Size = 9;
    const bool ownFirm = partnerHeads(r);
    if (!ownFirm && withoutCompanyId(head["ICO"])) {
        text(QString(), 103, 5 + e);
        text(QString(), 103, 4);
        return;
    }
    caption("IČ", 103, 5 + e);
    const float w =
        float(std::max(f.oDevice->TextWidth(printText("IČ")), f.oDevice->TextWidth(printText("DIČ"))));
    const float v = 103 + w + 3;
    text(ownFirm ? Variant(head["mICO"]) : Variant(companyId(head["ICO"])), v, 0, true);
    caption("DIČ", 103, 4);
    const QString dic = textOf(head[ownFirm ? "mDIC" : "DIC"]);
    text(dic, v, 0, true);
    if (!ownFirm)
        vatIdAfter(v, dic, textOf(head["IcDph"]));
    else if (modMain::TranslateText(QStringLiteral("#aktualnijazyk")) == QLatin1String("sk"))
        vatIdAfter(v, dic, textOf(head["mIcDph"]));
}

// One box of a continuation page at x: the own firm as stored with the document.
void ownFirmBox(frmTisk &f, Recordset &head, float x, const QString &caption)
{
    printing::DeviceFont &font = f.oDevice->font();
    font.Size = 9;
    f.PrintText(caption, x, 0, 23);
    fitBoldSize(f, {textOf(head["mNazev"])}, 90);
    f.PrintText(head["mNazev"], x, 4, -1, true);
    font.Size = 9;
    for (const char *c : {"mUlice", "mMesto", "mStat"})
        f.PrintText(head[QString::fromLatin1(c)], x, 4, -1, true);
    font.Bold = true;
    const float v =
        float(x + std::max(f.oDevice->TextWidth(printText("IČ")), f.oDevice->TextWidth(printText("DIČ"))) + 3);
    f.PrintText(printText("IČ"), x, 0, 48);
    f.PrintText(head["mICO"], v, 0, -1, true);
    f.PrintText(printText("DIČ"), x, 4, -1);
    const QString dic = textOf(head["mDIC"]);
    f.PrintText(dic, v, 0, -1, true);
    printOwnVatId(f, v, dic, textOf(head["mIcDph"]));
}

// The partner's box; on the right with its contact person and postcode.
void partnerBox(frmTisk &f, Recordset &head, float x, const QString &caption, bool right)
{
    printing::DeviceFont &font = f.oDevice->font();
    font.Size = 9;
    f.PrintText(caption, x, 0, 23);
    const QString contact = right ? trimmedText(head["Jmeno"]) : QString();
    if (right)
        fitBoldSize(f, {textOf(head["Nazev"]), contact}, 90);
    else
        fitBoldSize(f, {textOf(head["Nazev"])}, 90);
    f.PrintText(head["Nazev"], x, 4, -1, true);
    if (!contact.isEmpty())
        f.PrintText(contact, x, 4, -1, true);
    font.Size = 9;
    f.PrintText(head["Ulice"], x, 4, -1, true);
    f.PrintText(right ? Variant(postLine(head["PSC"], head["Mesto"])) : head["Mesto"], x, 4, -1, true);
    f.PrintText(head["Stat"], x, 4, -1, true);
    if (withoutCompanyId(head["ICO"]))
        return;
    font.Bold = true;
    const float v =
        float(x + std::max(f.oDevice->TextWidth(printText("IČ")), f.oDevice->TextWidth(printText("DIČ"))) + 3);
    f.PrintText(printText("IČ"), x, 0, 48);
    f.PrintText(companyId(head["ICO"]), v, 0, -1, true);
    f.PrintText(printText("DIČ"), x, 4, -1);
    const QString dic = textOf(head["DIC"]);
    f.PrintText(dic, v, 0, -1, true);
    printVatIdAfterTaxId(f, v, dic, textOf(head["IcDph"]));
}

} // namespace

OrderTitle orderTitle(int side, bool contract)
{
    if (contract)
        return {"SMLOUVA O PŘEPRAVĚ", (side == 0 ? QStringLiteral("P") : QStringLiteral("V")) + QStringLiteral("SP")};
    return side == 0 ? OrderTitle{"ZAKÁZKA", QStringLiteral("Z")} : OrderTitle{"OBJEDNÁVKA", QStringLiteral("O")};
}

void printOrderHeading(OrderRender &r)
{
    frmTisk &f = r.f;
    printing::DeviceFont &font = f.oDevice->font();
    font.Name = QStringLiteral("Arial CE");
    font.Bold = true;
    font.Size = 11;
    if (!f.oLogo.isNull())
        f.DrawPicture(f.oLogo, 5, 15.5f - f.nLogoHeight, f.nLogoWidth, f.nLogoHeight, f.cLogoFile);
    const OrderTitle title = orderTitle(orderSide(r), f.mnuObjSml.Checked());
    // Upper-cased after translation, so a translation in small letters prints in capitals.
    r.cTitleText = modMain::TranslatePrintText(QString::fromUtf8(title.key)).toUpper();
    f.PrintText(r.cTitleText, 195, 0, 10, true, 0, false, 0, 1);
    f.cDocFileName = title.fileNamePrefix;

    Heading h(r);
    h.frame();
    if (partnerHeads(r))
        h.partnerBlock();
    else
        h.ownFirmBlock();
    h.numbersAndDates();
    h.addressBox();
    f.nLineY = 86;
}

void printOrderContinuationHeader(OrderRender &r)
{
    frmTisk &f = r.f;
    Recordset &head = *r.oHead;
    printFollowOnTop(f, r.cTitleText);
    f.oDevice->font().Size = 9;
    const QString pageText = f.nDeviceKind == printing::deviceKindPrinter
                                 ? pageNumberText(f.nPage + 1, f.preview().pageCount())
                                 : QString();
    printFollowOnNumberLine(f, numberCaption(r), head["Obj"], pageText);

    const bool job = orderSide(r) == 0;
    if (partnerHeads(r)) {
        partnerBox(f, head, 7, printText("Dodavatel"), false);
        ownFirmBox(f, head, 103, printText("Odběratel"));
    } else {
        ownFirmBox(f, head, 7, job ? printText("Dodavatel") : printText("Odběratel"));
        partnerBox(f, head, 103, job ? printText("Odběratel") : printText("Dodavatel"), true);
    }
    f.oDevice->font().Size = 9;
    f.nLineY = 62;
}

} // namespace orderprint
