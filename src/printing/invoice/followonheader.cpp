#include "invoicerender.h"
#include "invoicehelpers.h"
#include "invoicetexts.h"

#include "common/modMain.h"
#include "printing/frmTisk.h"

#include <algorithm>

using platform::Variant;

namespace invoiceprint {


void fitBoldSize(frmTisk &f, std::initializer_list<QString> texts, double width)
{
    printing::DeviceFont &font = f.oDevice->font();
    font.Bold = true;
    auto widest = [&] {
        double w = 0;
        for (const QString &t : texts)
            w = std::max(w, f.oDevice->TextWidth(t.trimmed()));
        return w;
    };
    // Names that never fit stop at the smallest readable size.
    while (widest() > width && font.Size > 6)
        font.Size -= 1;
}

void printOwnVatId(frmTisk &f, float valueX, const QString &dic, const QString &icDph)
{
    if (modMain::TranslateText(QStringLiteral("#aktualnijazyk")) != QLatin1String("sk"))
        return;
    printVatIdAfterTaxId(f, valueX, dic, icDph);
}

void printVatIdAfterTaxId(frmTisk &f, float valueX, const QString &dic, const QString &icDph)
{
    if (icDph.trimmed().isEmpty())
        return;
    // The caption follows the tax ID as printed (bold), the value the regular widths.
    const double dicBold = f.oDevice->TextWidth(dic);
    const QString caption = printText("IČ DPH");
    f.PrintText(caption, float(valueX + dicBold + 5), 0, -1);
    const double dicRegular = f.oDevice->TextWidth(dic), captionWidth = f.oDevice->TextWidth(caption);
    f.PrintText(icDph.trimmed(), float(valueX + dicRegular + 5 + captionWidth + 2), 0, -1, true);
}

void printFollowOnTop(frmTisk &f, const QString &title)
{
    printing::DeviceFont &font = f.oDevice->font();
    font.Name = QStringLiteral("Arial CE");
    font.Size = 11;
    if (!f.oLogo.isNull())
        f.DrawPicture(f.oLogo, 5, 15.5f - f.nLogoHeight, f.nLogoWidth, f.nLogoHeight, f.cLogoFile);
    f.PrintText(title, 195, 0, 10, true, 0, false, 0, 1);
    f.DrawLine(5, 17, 195, 57, 2, true, false, 0);
    f.DrawLine(5, 22, 195, 22, 2, false, false, 0);
    f.DrawLine(100, 22, 100, 57, 2, false, false, 0);
}

void printFollowOnNumberLine(frmTisk &f, const QString &caption, const Variant &number, const QString &pageText)
{
    // Measured in the bold face the title left.
    const double wd = f.oDevice->TextWidth(caption);
    f.PrintText(caption, 7, 0, 18);
    f.PrintText(number, float(7 + wd + 3), 0, -1, true);
    f.PrintText(pageText, 193, 0, -1, false, 0, false, 0, 1);
}

void printFollowOnHeader(InvoiceRender &r)
{
    frmTisk &f = r.f;
    platform::db::Recordset &head = *r.oHead;
    printing::DeviceFont &font = f.oDevice->font();
    printFollowOnTop(f, r.cTitleText);
    // The document line.
    font.Size = 9;
    const bool stockNote = f.nDocumentKind == printStockDeliveryNote;
    QString pageText;
    if (f.nDeviceKind == printing::deviceKindPrinter) {
        if (f.nDocumentKind == printInvoices) {
            const int first = f.aBulkList(1, f.nBulkIndex), last = f.aBulkList(2, f.nBulkIndex);
            if (last - first > 0)
                pageText = pageNumberText(f.nPage - first + 2, last - first + 1);
        } else {
            pageText = pageNumberText(f.nPage + 1, f.preview().pageCount());
        }
    }
    printFollowOnNumberLine(
        f, stockNote ? printText("Dodací list") : printText("Variabilní symbol"),
        stockNote ? Variant(head["Faktura"])
                  : Variant(printedVariableSymbol(head["Smer"], head["FaRada"], head["Faktura"], head["VS"])),
        pageText);

    // The own firm, in the size its name needs.
    const bool received = textOf(head["Smer"]) == QLatin1String("P");
    f.PrintText(received ? printText("Odběratel") : printText("Dodavatel"), 7, 5, -1);
    fitBoldSize(f, {textOf(head["mNazev"])}, 90);
    f.PrintText(head["mNazev"], 7, 4, -1, true);
    f.PrintText(head["mUlice"], 7, 4, -1, true);
    f.PrintText(head["mMesto"], 7, 4, -1, true);
    f.PrintText(head["mStat"], 7, 4, -1, true);
    const double wm = std::max(f.oDevice->TextWidth(printText("IČ")), f.oDevice->TextWidth(printText("DIČ")));
    f.PrintText(printText("IČ"), 7, 0, 48);
    f.PrintText(head["mICO"], float(7 + wm + 3), 0, -1, true);
    f.PrintText(printText("DIČ"), 7, 4, -1);
    const QString dic = textOf(head["mDIC"]);
    f.PrintText(dic, float(7 + wm + 3), 0, -1, true);
    printOwnVatId(f, float(7 + wm + 3), dic, textOf(head["mIcDph"]));

    // The partner.
    font.Size = 9;
    f.PrintText(received ? printText("Dodavatel") : printText("Odběratel"), 103, 0, 23);
    const QString secondName = textOf(head["Jmeno"]).trimmed();
    fitBoldSize(f, {textOf(head["Nazev"]), secondName}, 90);
    f.PrintText(head["Nazev"], 103, 4, -1, true);
    if (!secondName.isEmpty())
        f.PrintText(secondName, 103, 4, -1, true);
    font.Size = 9;
    f.PrintText(head["Ulice"], 103, 4, -1, true);
    const Variant psc = head["PSC"], town = head["Mesto"];
    const QString postLine = psc.isNull() || town.isNull()
                                 ? QString()
                                 : textOf(psc).mid(0, 3) + QLatin1Char(' ') + textOf(psc).mid(3, 2) +
                                       QStringLiteral("   ") + textOf(town);
    f.PrintText(postLine, 103, 4, -1, true);
    f.PrintText(head["Stat"], 103, 4, -1, true);
    const Variant ico = head["ICO"];
    if (!ico.isNull() && !textOf(ico).startsWith(QLatin1String("[["))) {
        const double wp = std::max(f.oDevice->TextWidth(printText("IČ")), f.oDevice->TextWidth(printText("DIČ")));
        const QString key = textOf(ico);
        f.PrintText(printText("IČ"), 103, 0, 48);
        f.PrintText(key.section(QLatin1Char('/'), 0, 0), float(103 + wp + 3), 0, -1, true);
        const QString partnerIcDph = textOf(head["IcDph"]).trimmed();
        if (!partnerIcDph.isEmpty()) {
            f.PrintText(printText("IČ DPH"), 140, 0, -1);
            f.PrintText(partnerIcDph, 156, 0, -1, true);
        }
        f.PrintText(printText("DIČ"), 103, 4, -1);
        f.PrintText(head["DIC"], float(103 + wp + 3), 0, -1, true);
    }

    font.Size = 9;
    f.nLineY = 62;
}

} // namespace invoiceprint
