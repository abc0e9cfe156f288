// A cash receipt or expense document in its frame: the own firm, the title, the
// partner, the amount in figures and words, the VAT breakdown and the signature,
// once at the top of an A4 page or twice on it.

#include "documentframe.h"

#include "printing/clsPDF.h"
#include "printing/frmTisk.h"
#include "printing/invoice/invoicerender.h"
#include "printing/modBarcode.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <cmath>

using platform::Variant;
using namespace documents;

namespace {

struct CashDocument {
    platform::db::Recordset &doc, &currencyRow, &firm;
    bool bTwice;
};

QString amountWithCurrency(frmTisk &f, double value)
{
    return f.FormatAmount(Variant(value), QStringLiteral("#0.00"), true) + QLatin1Char(' ') + f.cCurrency.trimmed();
}

// The total in words: whole units, and the hundredths in words of their own.
QString totalInWords(double total, const QString &currency)
{
    const double whole = modMain::RoundNumber(total, 0, 2);
    const double hundredths = std::nearbyint(std::fabs(modMain::RoundNumber((total - whole) * 100, 2, 0)));
    if (hundredths == 0)
        return modMain::AmountInWords(whole, currency);
    return modMain::AmountInWords(whole, QString()) + programText("celých a") + QLatin1Char(' ') +
           modMain::AmountInWords(hundredths, QString()) + QLatin1Char(' ') + programText("setin") +
           QLatin1Char(' ') + currency;
}

bool slovakVatId(platform::db::Recordset &firm)
{
    return modMain::TranslateText(QStringLiteral("#aktualnijazyk")) == QLatin1String("sk") &&
           !textOf(firm[QStringLiteral("IcDph")]).trimmed().isEmpty();
}

// "IČ DPH" and the ID after the DIČ on its line.
void printVatIdAfter(frmTisk &f, float x, const QString &dic, const Variant &icDph)
{
    f.oDevice->font().Bold = false;
    const float at = x + float(f.oDevice->TextWidth(dic.trimmed())) + 5;
    const QString caption = printedText("IČ DPH");
    f.PrintText(caption, at, 0, f.nLineY);
    f.PrintText(icDph, at + float(f.oDevice->TextWidth(caption.trimmed())) + 2, 0, f.nLineY);
}

void printFooter(frmTisk &f, float off, float bottom)
{
    const QString footer = modMain::gPrintFooter;
    if (f.nDeviceKind != printing::deviceKindPdf) {
        modBarcode::DrawAngledText(*f.oDevice, footer, 195, off + bottom - (bottom - 17 - 68) / 2, -2700, 6);
        return;
    }
    printing::DeviceFont &font = f.oDevice->font();
    font.Size = 6;
    font.Bold = false;
    const double x = 202.2 + modMain::gPrintPictureOffset;
    const double y = off + bottom - ((bottom - 17) - f.oDevice->TextWidth(footer)) / 2;
    if (auto *pdf = dynamic_cast<printing::clsPDF *>(f.oDevice)) {
        pdf->setCurrentX(x);
        pdf->setCurrentY(y);
        pdf->RotateText(footer, 90);
    } else {
        f.oDevice->AngledText(footer, x, y, 900, 6);
    }
}

void printCopy(frmTisk &f, const CashDocument &c, float off)
{
    platform::db::Recordset &doc = c.doc, &firm = c.firm;
    printing::DeviceFont &font = f.oDevice->font();
    f.LoadLogoAndStamp(QStringLiteral("PD"), QString());
    font.Name = QStringLiteral("Arial CE");
    font.Bold = true;
    font.Size = 11;
    if (!c.bTwice && !f.oLogo.isNull())
        f.DrawPicture(f.oLogo, 5, 15.5f - f.nLogoHeight, f.nLogoWidth, f.nLogoHeight, f.cLogoFile);

    const bool vat = flagOf(doc[QStringLiteral("Dph")]);
    const bool stamp = f.mnuRazitko.Checked() && !c.bTwice;
    const float bottom = vat ? (stamp ? 123 + f.nStampHeight : 140) : (stamp ? 108 + f.nStampHeight : 127);
    const float second = vat ? 118 : 103;
    f.DrawLine(5, off + 17, 195, off + bottom, 2, true);
    f.DrawLine(5, off + 55, 195, off + 55, 0);
    f.DrawLine(5, off + second, 195, off + second, 2);
    printFooter(f, off, bottom);

    // The own firm and the title.
    font.Size = 10;
    f.PrintText(firm[QStringLiteral("Nazev")], 10, 0, off + 19, true);
    f.PrintText(firm[QStringLiteral("Ulice")], 10, 5, -1);
    f.PrintText(firm[QStringLiteral("Mesto")], 10, 5, -1);
    f.PrintText(firm[QStringLiteral("Stat")], 10, 5, -1);
    f.PrintText(printedText("IČ"), 10, 5, -1);
    f.PrintText(firm[QStringLiteral("Ico")], 23, 0, f.nLineY);
    f.PrintText(printedText("DIČ"), 10, 5, -1);
    const QString ownDic = textOf(firm[QStringLiteral("DIC")]);
    f.PrintText(ownDic, 23, 0, f.nLineY);
    if (slovakVatId(firm))
        printVatIdAfter(f, 23, ownDic, firm[QStringLiteral("IcDph")]);
    font.Size = 8;
    f.PrintText(doc[QStringLiteral("Registrace")], 10, 5, -1);

    const bool receipt = textOf(doc[QStringLiteral("Smer")]) == QLatin1String("P");
    font.Size = 11;
    f.PrintText(printedText(receipt ? "PŘÍJMOVÝ POKLADNÍ DOKLAD" : "VÝDAJOVÝ POKLADNÍ DOKLAD").toUpper(), 130, 0,
                off + 19, true);
    font.Size = 10;
    f.PrintText(printedText("Ze dne"), 130, 0, off + 29);
    const QString date = dayText(doc[QStringLiteral("Datum")]);
    f.PrintText(date, 155, 0, f.nLineY);
    f.PrintText(printedText("Číslo dokladu"), 130, 5, -1);
    f.PrintText(doc[QStringLiteral("Doklad")], 155, 0, f.nLineY);
    // A receipt and an expense document of one number never share a file name.
    f.cDocFileName = (receipt ? QStringLiteral("PPD") : QStringLiteral("VPD")) + textOf(doc[QStringLiteral("Doklad")]);

    // The partner.
    font.Size = 9;
    f.PrintText(printedText(receipt ? "Přijato od" : "Vyplaceno"), 10, 0, off + 57);
    f.PrintText(doc[QStringLiteral("Nazev")], 37, 0, f.nLineY);
    if (!textOf(doc[QStringLiteral("Jmeno")]).trimmed().isEmpty())
        f.PrintText(doc[QStringLiteral("Jmeno")], 37, -1, -1);
    const Variant ico = doc[QStringLiteral("ICO")];
    if (!ico.isNull() && !textOf(ico).startsWith(QLatin1String("[["))) {
        f.PrintText(printedText("IČ"), 10, -1, -1);
        f.PrintText(textOf(ico).section(QLatin1Char('/'), 0, 0), 37, 0, f.nLineY);
        f.PrintText(printedText("DIČ"), 10, -1, -1);
        const QString dic = textOf(doc[QStringLiteral("DIC")]);
        f.PrintText(dic, 37, 0, f.nLineY);
        if (!textOf(doc[QStringLiteral("IcDph")]).trimmed().isEmpty())
            printVatIdAfter(f, 37, dic, doc[QStringLiteral("IcDph")]);
    }
    f.PrintText(printedText("Účel platby"), 10, -1, -1);
    f.PrintText(doc[QStringLiteral("Ucel")], 37, 0, f.nLineY);

    // The amount, rounded by the currency's unit.
    const Variant kc = doc[QStringLiteral("Kc")];
    if (kc.isNull() || kc.isEmpty())
        throw platform::VbError(94, QStringLiteral("Neplatné použití hodnoty Null"));
    const double a = kc.toDouble();
    const QString unit = textOf(c.currencyRow[QStringLiteral("Popis")]);
    const double adjustment = modMain::RoundNumber(invoiceprint::roundedAmountDue(a, unit) - a, 4, 0);
    const double total = a + adjustment;
    f.PrintText(printedText("Částka v") + QLatin1Char(' ') + f.cCurrency, 10, 10, -1, true);
    f.PrintText(amountWithCurrency(f, total), 37, 0, f.nLineY, true);
    f.PrintText(printedText("Částka slovy"), 10, -1, -1, true);
    f.PrintText(totalInWords(total, f.cCurrency), 37, 0, f.nLineY, true);

    if (vat) {
        const double tax = numberOf(doc[QStringLiteral("KcDan")]);
        auto row = [&](const char *label, float lineStep, double value) {
            f.PrintText(printedText(label), 10, lineStep, -1);
            f.PrintText(amountWithCurrency(f, value), 57, 0, f.nLineY, false, 0, false, 0, 1);
        };
        row("Základ daně", 10, a - tax);
        row("Daň", 4, tax);
        row("Cena s daní", 4, a);
        // A negative adjustment is printed too, so the rows add up to the total.
        if (adjustment != 0)
            row("Haléřové vyrovnání", -1, adjustment);
        f.PrintText(printedText("Datum uskutečnění zdanitelného plnění") + QLatin1Char(' ') + date, 10, 0, off + 112);
    }

    // The signature, with the stamp above it when asked.
    font.Size = 9;
    const QString signature =
        printedText(receipt ? "Přijal" : "Vydal") + QStringLiteral(": ") + QString(70, QLatin1Char('.'));
    const float v = vat ? (stamp ? 15 : 13) : 0;
    if (stamp) {
        if (!f.oStamp.isNull())
            f.DrawPicture(f.oStamp, 25, off + 105 + v, f.nStampWidth, f.nStampHeight, f.cStampFile);
        f.PrintText(signature, 10, 0, off + 103 + v + f.nStampHeight);
    } else {
        f.PrintText(signature, 10, 0, off + 122 + v);
    }
    f.PrintText(printedText("Dne") + QStringLiteral(": ") + date, 110, 0, f.nLineY);
}

} // namespace

bool frmTisk::RenderCashDocument(bool bTwice)
{
    using namespace platform::db;
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    PrepareDevice(*this);
    try {
        auto doc = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select * From F_PrijDoklad where inter=") + modMain::ToSqlLiteral(nDocInter),
            dbOpenSnapshot);
        if (cCurrency.isEmpty()) {
            // A currency left out (Null or blank) is the home currency.
            cCurrency = textOf((*doc)[QStringLiteral("Mena")]).trimmed();
            if (cCurrency.isEmpty())
                cCurrency = modMain::gHomeCurrency;
        }
        auto currencyRow = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select * From S_CisB where ciselnik='mena' and hodnota=") + modMain::ToSqlLiteral(cCurrency),
            dbOpenSnapshot);
        auto firm = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * From F_Majitel") + modMain::gDocLanguage,
                                                      dbOpenSnapshot);
        const CashDocument c{*doc, *currencyRow, *firm, bTwice};
        printCopy(*this, c, 0);
        if (bTwice)
            printCopy(*this, c, 148);
    } catch (const platform::VbError &e) {
        ReportFailure(*this, e, "Chyba při tisku příjmového dokladu.");
        return false;
    }
    FinishDevice(*this);
    platform::forms::setMousePointer(platform::forms::vbDefault);
    return true;
}
