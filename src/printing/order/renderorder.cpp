#include "orderrender.h"

#include "printing/frmTisk.h"
#include "printing/invoice/invoicehelpers.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"

using platform::Currency;
using platform::Variant;
using namespace invoiceprint;

namespace orderprint {

namespace {

const char *const kJobFooter = "Zakázka - text zápatí zakázky";
const char *const kOrderFooter = "Objednávka - text zápatí objednávky";

// The stamp's printed height; nothing when none is loaded, whatever an earlier
// document left in the window.
float stampHeight(frmTisk &f)
{
    return f.oStamp.isNull() ? 0.0f : f.nStampHeight;
}

QString amountText(frmTisk &f, Currency value)
{
    return f.FormatAmount(Variant(value), QStringLiteral("#0.00"), true) + QLatin1Char(' ') + f.cCurrency.trimmed();
}

void right(frmTisk &f, const QString &text, float x, float step, bool bold)
{
    f.PrintText(text, x, step, -1, bold, 0, false, 0, 1);
}

// The rows of the document; false (the user told why) when its currency is unknown.
bool loadOrder(OrderRender &r)
{
    frmTisk &f = r.f;
    platform::db::Database &db = *modMain::gDatabase;
    const QString inter = sqlLiteral(Variant(qint32(f.nDocInter)));
    r.oHead = db.OpenRecordset(QStringLiteral("Select * From F_ObjA where inter=") + inter);
    r.oItems = db.OpenRecordset(QStringLiteral("Select * From Tmp_RB") + modMain::gStation +
                                QStringLiteral(" where inter=") + inter + QStringLiteral(" Order by radek"));
    platform::db::Recordset &head = *r.oHead;
    f.cCurrency = trimmedText(head["Mena"]);
    if (f.cCurrency.isEmpty())
        f.cCurrency = modMain::gHomeCurrency;
    r.oCurrencyRow = db.OpenRecordset(QStringLiteral("Select * From S_CisB where ciselnik='mena' and hodnota=") +
                                      sqlLiteral(f.cCurrency));
    if (r.oCurrencyRow->EOF()) {
        platform::messages().msgBox(messageText("Měna") + QLatin1Char(' ') + f.cCurrency + QLatin1Char(' ') +
                                        messageText("není navedena v číselníku. Nelze pokračovat v tisku"),
                                    platform::vbExclamation, messageText("Tisk"));
        return false;
    }
    r.oSettings = db.OpenRecordset(QStringLiteral("Select * From S_Param"));
    r.oOwnFirm = db.OpenRecordset(QStringLiteral("Select * From F_Majitel") + modMain::gDocLanguage);
    r.oOrganisation = db.OpenRecordset(QStringLiteral("Select * From F_Organ Where Ico=") + sqlLiteral(head["ICO"]));
    r.bHasLines = !r.oItems->EOF();
    return true;
}

// A job never confirms; an order starts from its own mark, later renders keep the
// user's choice.
void setUpConfirmation(OrderRender &r)
{
    frmTisk &f = r.f;
    if (orderSide(r) == 1) {
        f.mnuPotvrzeni.setEnabled(true);
        if (!f.bActivated)
            f.mnuPotvrzeni.setChecked(isTrue((*r.oHead)["Potvrzeni"]));
    } else {
        f.mnuPotvrzeni.setEnabled(false);
        f.mnuPotvrzeni.setChecked(false);
    }
}

// The passes of the body, one per page; false when the order type stops the render.
bool renderPasses(OrderRender &r)
{
    frmTisk &f = r.f;
    const char *footerBlock = orderSide(r) == 0 ? kJobFooter : kOrderFooter;
    for (;;) {
        bool pageBroke = !printOpeningTexts(r);
        if (!pageBroke && !printOrderItems(r, pageBroke))
            return false;
        const bool linesDone = r.oItems->EOF();
        if (!pageBroke && linesDone && !r.bClosingTextPending) {
            printOrderTotals(r);
            if (!r.bClosingOnNextPage)
                printConfirmationAndStamp(r);
        }
        r.bFreshBody = false;
        if (!pageBroke) {
            if (linesDone && !r.bClosingOnNextPage)
                pageBroke = !printClosingSection(r, footerBlock);
            if (!pageBroke) {
                f.drawPageFooter();
                if (linesDone && !r.bClosingOnNextPage)
                    return true;
                r.bFreshBody =
                    r.bClosingOnNextPage && linesDone && f.nNoteResumeLine == 0 && !r.bClosingTextPending;
                r.bClosingOnNextPage = false;
                f.NextPage();
            }
        }
        printOrderContinuationHeader(r);
    }
}

} // namespace

void printOrderTotals(OrderRender &r)
{
    frmTisk &f = r.f;
    platform::db::Recordset &head = *r.oHead;
    printing::DeviceFont &font = f.oDevice->font();
    const float confirmation = f.mnuPotvrzeni.Checked() ? 25 : 0;
    if (!r.bFreshBody && (f.nLineY > 260 - stampHeight(f) || f.nLineY > 260 - confirmation)) {
        r.bClosingOnNextPage = true;
        return;
    }
    if (f.nLineY > 64 && r.bHasLines) {
        f.nLineY += 4;
        f.DrawLine(5, f.nLineY, 195, f.nLineY, 2, false, false, 0);
    }
    font.Bold = false;
    const bool vat = isTrue(head["Dph"]), alt = modMain::gAltOrderLayout;
    Currency difference;
    if (!r.oSettings->EOF() && isTrue((*r.oSettings)["HVObjZak"])) {
        const Currency base = vat && alt ? r.nTotalBase : r.nTotalWithVat;
        const double rounded = roundedAmountDue(base.toDouble(), textOf((*r.oCurrencyRow)["Popis"]));
        difference = Currency::fromDouble(rounded) - base;
    }
    font.Size = 10;
    font.Bold = true;
    f.nLineY += 7;
    if (!alt && vat) {
        right(f, printText("Základ daně"), 160, 0, true);
        right(f, amountText(f, r.nTotalBase), 193, 0, true);
        right(f, printText("Daň"), 160, 4, true);
        right(f, amountText(f, r.nTotalVat), 193, 0, true);
        f.nLineY += 7;
    }
    if (difference != Currency()) {
        right(f, printText("Haléřové vyrovnání"), 160, 0, false);
        right(f, amountText(f, difference), 193, 0, false);
        f.nLineY += 7;
    }
    QString label;
    Currency total;
    if (alt) {
        label = vat ? printText("Celková cena bez DPH") : printText("Celkem");
        total = (vat ? r.nTotalBase : r.nTotalWithVat) + difference;
    } else {
        label = vat ? printText("Cena s daní")
                    : isTrue(head["PDP"]) ? printText("Celková cena bez DPH") : printText("Celkem");
        total = r.nTotalWithVat + difference;
    }
    font.Size = 10;
    font.Bold = true;
    const QString value = amountText(f, total);
    const float x0 = 193 - float(f.oDevice->TextWidth(value)) - 2, y = f.nLineY;
    f.DrawLine(x0 - 0.5f, y - 1.5f, 195, y + 5, 2, true, false, 0);
    f.DrawLine(x0, y - 1, 194.5f, y + 4.5f, 2, true, false, 0);
    right(f, label, 160, 0, true);
    right(f, value, 193, 0, true);
}

void printConfirmationAndStamp(OrderRender &r)
{
    frmTisk &f = r.f;
    const float y0 = f.nLineY;
    const bool confirm = f.mnuPotvrzeni.Checked(), stamp = f.mnuRazitko.Checked();
    f.oDevice->font().Size = 10;
    if (confirm) {
        const float xr = stamp ? 190 - f.nStampWidth - 10 : 195;
        f.DrawLine(5, y0 + 8, xr, y0 + 25, 2, true, false, 0);
        f.PrintText(printText("Potvrzení objednávky:"), 7, 0, y0 + 9);
    }
    if (stamp && !f.oStamp.isNull())
        f.DrawPicture(f.oStamp, 190 - f.nStampWidth, y0 + 8, f.nStampWidth, f.nStampHeight, f.cStampFile);
    f.nLineY = y0;
    if (stamp)
        f.nLineY += stampHeight(f);
    else if (confirm)
        f.nLineY += 25;
    if (f.nLineY > 260) {
        r.bClosingOnNextPage = true;
        r.bClosingTextPending = true;
    } else if (confirm && y0 + 25 > f.nLineY) {
        f.nLineY = y0 + 25;
    }
}

void InstallOrderRenderer()
{
    frmTisk::setRenderer(PrintRenderer::Order, [](frmTisk &f) { return f.RenderOrder(); });
}

} // namespace orderprint

bool frmTisk::RenderOrder()
{
    using namespace orderprint;
    if (bRenderRunning)
        return false;
    RenderRunning running(bRenderRunning);
    clearPending(*this);
    // The page bottom is 265 mm, less on a printer that cannot reach the footer there.
    try {
        BeginDocument();
    } catch (const platform::VbError &) {
        // A device that cannot be set up still draws what it can.
    }
    cPrintLanguage = modMain::gDocLanguage;
    try {
        OrderRender r(*this);
        if (!loadOrder(r))
            return false;
        setUpConfirmation(r);
        LoadLogoAndStamp(QStringLiteral("O"), QString());
        printing::DeviceFont &font = oDevice->font();
        font.Name = QStringLiteral("Arial CE");
        font.Bold = true;
        font.Size = 11;
        printOrderHeading(r);
        if (!renderPasses(r))
            return false;
    } catch (const platform::VbError &e) {
        platform::forms::setMousePointer(platform::forms::vbDefault);
        const QString text = e.number() == 482
                                 ? messageText("Tiskárna není připravena. Zkontrolujte stav tiskárny a tisk opakujte.")
                                 : messageText("Chyba při tisku objednávky.") + QStringLiteral("\r\n") + e.description();
        platform::messages().msgBox(text, platform::vbExclamation, Caption());
        return false;
    }
    // The end of the document; nothing here can fail it any more.
    try {
        switch (nDeviceKind) {
        case printing::deviceKindPrinter: EndDocument(); break;
        case printing::deviceKindPreview:
            nPage = 0;
            lbl.setCaption(QStringLiteral("%1/%2").arg(nPage + 1).arg(preview().pageCount()));
            break;
        default: break;
        }
    } catch (const platform::VbError &) {
    }
    return true;
}
