#include "invoicehelpers.h"
#include "invoicerender.h"
#include "invoicetexts.h"
#include "workingcopy.h"

#include "common/modMain_state.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/forms/form.h"
#include "printing/frmTisk.h"

using platform::Variant;

namespace invoiceprint {

namespace {

bool invoiceKind(quint8 kind)
{
    return kind == printInvoice || kind == printOfferSheet || kind == printInvoices;
}

bool summaryKind(quint8 kind)
{
    return invoiceKind(kind) || kind == printPaymentTaxDocument;
}

bool deliveryKind(quint8 kind)
{
    return kind == printDeliveryNote || kind == printDeliveryNoteByHand || kind == printDeliveryNoteWithPrices;
}

// One block of the opening texts; false when it broke the page.
bool openingBlock(DocumentPass &r, const char *column, platform::forms::MenuItem &textOption,
                  platform::forms::MenuItem *headingOption, const char *heading, quint8 next)
{
    frmTisk &f = r.f;
    QString text = textOf((*r.oHead)[QString::fromLatin1(column)]);
    if (!text.trimmed().isEmpty() && textOption.Checked()) {
        if (f.bTextContinues) {
            f.nLineY -= 3.7f;
            QString empty;
            f.PrintTextBlock(empty, true, false);
        } else {
            if (headingOption && headingOption->Checked()) {
                f.oDevice->font().Underline = true;
                f.PrintText(printText(heading), 5, 0, f.nLineY, true);
                f.oDevice->font().Underline = false;
            } else {
                f.nLineY -= 3.7f;
            }
            f.PrintTextBlock(text, false, false);
        }
        if (f.bTextContinues)
            return false;
        f.nLineY += 7;
    }
    r.nTextBlockState = next;
    return true;
}

} // namespace

bool printOpeningTexts(DocumentPass &r)
{
    frmTisk &f = r.f;
    if (modMain::gAppTitle != QLatin1String("Skelomar"))
        return true;
    if (r.nTextBlockState == textNone &&
        !openingBlock(r, "Text1", f.mnuNakladkaText, &f.mnuNakladka, "Nakládka:", textUnloading))
        return false;
    if (r.nTextBlockState == textUnloading &&
        !openingBlock(r, "Text2", f.mnuVykladkaText, &f.mnuVykladka, "Vykládka:", textCovering))
        return false;
    if (r.nTextBlockState == textCovering && !openingBlock(r, "Text3", f.mnuPruvodniText, nullptr, "", textDone))
        return false;
    return true;
}

std::vector<ColumnHead> columnHeads(InvoiceRender &r, bool &refused)
{
    frmTisk &f = r.f;
    platform::db::Recordset &head = *r.oHead;
    refused = false;
    const QString typFa = textOf(head["TypFa"]);
    const bool services = typFa == QLatin1String("S"), goods = typFa == QLatin1String("K") || typFa == QLatin1String("Z");
    const bool vat = isTrue(head["Dph"]);
    const bool discount = !equalsNumber(head["Sleva"], 0);
    float s = isTrue(head["CenaDPH"]) ? 22 : 0;
    std::vector<ColumnHead> h;
    auto add = [&](const char *text, float x, bool right = true, bool upper = false) {
        h.push_back({QString::fromUtf8(text), x, right, upper});
    };
    auto grossHead = [&](const char *first) {
        if (s > 0) {
            add(first, 195, true, true);
            add("včetně DPH", 195);
        }
    };
    add("Označení dodávky", 5, false);
    switch (f.nDocumentKind) {
    case printInvoice: case printOfferSheet: case printInvoices: {
        const bool vatDocument = vat || isTrue(head["PDP"]);
        // Without VAT (reverse charge) the rows stay in place, so the heads do too.
        if (!vat)
            s = 0;
        if (vatDocument && goods) {
            if (!discount) {
                add("Množství", 132 - s);
                add("MJ", 134 - s, false);
                add("Cena za MJ", 164 - s, true, true);
                add("bez DPH", 164 - s);
            } else {
                add("Množství", 99 - s);
                add("MJ", 101 - s, false);
                add("Cena za MJ", 130 - s, true, true);
                add("bez DPH", 130 - s);
                add("Sleva", 140 - s);
                add("Cena po slevě", 164 - s, true, true);
                add("za MJ bez DPH", 164 - s);
            }
            add("Cena celkem", 186 - s, true, true);
            add("bez DPH", 186 - s);
            add("DPH", 195 - s);
            grossHead("Cena celkem");
        } else if (vatDocument && services) {
            if (!discount) {
                add("Cena celkem", 186 - s, true, true);
                add("bez DPH", 186 - s);
            } else {
                add("Cena", 152 - s, true, true);
                add("bez DPH", 152 - s);
                add("Sleva", 163 - s);
                add("Cena po slevě", 186 - s, true, true);
                add("bez DPH", 186 - s);
            }
            add("DPH", 195 - s);
            grossHead("Cena celkem");
        } else if (goods) {
            if (!discount) {
                add("Množství", 145);
                add("MJ", 147, false);
                add("Cena za MJ", 174);
            } else {
                add("Množství", 110);
                add("MJ", 112, false);
                add("Cena za MJ", 141);
                add("Sleva", 151);
                add("Cena po slevě", 174);
            }
            add("Cena celkem", 195);
        } else if (services) {
            if (!discount) {
                add("Cena celkem", 195);
            } else {
                add("Cena", 162);
                add("Sleva", 172);
                add("Cena po slevě", 195);
            }
        } else {
            refused = true;
        }
        break;
    }
    case printPaymentTaxDocument:
        h.clear();
        add("Popis", 5, false);
        if (vat) {
            add("Základ daně", 125);
            add("DPH", 145);
            add("Daň", 165);
            add("Celkem vč. DPH", 195);
        } else {
            add("Celkem", 195);
        }
        break;
    case printDeliveryNote: case printStockDeliveryNote:
        if (services) {
            add("Množství", 195);
        } else {
            f.oDevice->font().Bold = false;
            const float u = f.RightAlignedX(printText("Měrná jednotka"), 195);
            add("Množství", u - 2);
            add("Měrná jednotka", u, false);
        }
        break;
    case printDeliveryNoteWithPrices:
        if (services) {
            add("Množství", 175 - s);
            if (vat) {
                add("Cena", 195 - s, true, true);
                add("bez DPH", 195 - s);
                grossHead("Cena");
            } else {
                add("Cena", 195);
            }
        } else {
            add("Množství", 143 - s);
            add("MJ", 145 - s, false);
            if (vat) {
                add("Cena za MJ", 175 - s, true, true);
                add("Cena celkem", 195 - s, true, true);
                add("bez DPH", 175 - s);
                add("bez DPH", 195 - s);
                grossHead("Cena celkem");
            } else {
                add("Cena za MJ", 175);
                add("Cena celkem", 195);
            }
        }
        break;
    case printDeliveryNoteByHand: {
        const char *w = isTrue(head["CenaDPH"]) ? "včetně DPH" : "bez DPH";
        if (!services) {
            add("Množství", 143);
            add("MJ", 145, false);
            add("Cena za MJ", 175, true, true);
            add("Cena celkem", 195, true, true);
            add(w, 175);
            add(w, 195);
        } else {
            add("Cena", 195, true, true);
            add(w, 195);
        }
        break;
    }
    default: h.clear(); break;
    }
    return h;
}

bool printItemSection(InvoiceRender &r)
{
    frmTisk &f = r.f;
    platform::db::Recordset &head = *r.oHead;
    if (!r.oItems->EOF()) {
        f.oDevice->font().Size = 9;
        bool refused = false;
        const std::vector<ColumnHead> heads = columnHeads(r, refused);
        if (refused) {
            platform::messages().msgBox(messageText("Typ faktury není definován. Kontaktujte výrobce programu."),
                                        platform::vbCritical, f.Caption());
            return false;
        }
        printColumnHeads(f, heads);
    }
    if (equalsNumber(head["Sleva"], 0))
        r.nItemTableResult = f.PrintInvoiceItems(head, *r.oItems, *r.oCurrencyRow, *r.oRateRow, r.aVatRecap,
                                                 r.nAmountDue, f.bTextContinues);
    else
        r.nItemTableResult = f.PrintInvoiceItemsWithDiscount(head, *r.oItems, *r.oCurrencyRow, *r.oRateRow,
                                                             r.aVatRecap, r.nAmountDue, f.bTextContinues);
    return true;
}

void printColumnHeads(frmTisk &f, const std::vector<ColumnHead> &heads)
{
    const float y = f.nLineY;
    for (const ColumnHead &c : heads)
        f.PrintText(modMain::TranslatePrintText(c.text).trimmed(), c.x, 0, c.upper ? y - 3 : y, false, 0, false, 0,
                    c.right ? 1 : 0);
    f.nLineY = y;
    f.DrawLine(5, y + 4, 195, y + 4, 2, false, false, 0);
}

void clearPending(frmTisk &f)
{
    f.bTextContinues = false;
    f.nTextResumeLine = 0;
    f.nNoteResumeLine = 0;
    f.nNoteX = 5;
    f.nNoteRight = 195;
    f.aWrappedLines = QStringList{QString()};
}

namespace {

// The first page of a document up to its header; false when a check stopped it.
bool startDocument(InvoiceRender &r)
{
    frmTisk &f = r.f;
    if (!loadDocument(r))
        return false;
    platform::db::Recordset &head = *r.oHead;
    f.LoadLogoAndStamp(textOf(head["Smer"]) == QLatin1String("V") ? QStringLiteral("VF") : QStringLiteral("DF"),
                       textOf(head["FaRada"]));
    printing::DeviceFont &font = f.oDevice->font();
    font.Name = QStringLiteral("Arial CE");
    font.Size = 11;
    if (!f.oLogo.isNull())
        f.DrawPicture(f.oLogo, 5, 15.5f - f.nLogoHeight, f.nLogoWidth, f.nLogoHeight, f.cLogoFile);
    const DocumentTitle title =
        documentTitle(f.nDocumentKind, head["Smer"], head["DruhFa"], head["Faktura"], isTrue((*r.oOwnFirm)["Dph"]));
    f.PrintText(title.printed, 195, 0, 10, true, 0, false, 0, 1);
    r.cTitleText = title.printed;
    f.cDocFileName = title.fileName;

    bool recipient = false;
    for (const char *c : {"ICOP", "DICP", "NazevP", "JmenoP", "UliceP", "MestoP", "PSCP", "StatP"})
        if (!trimmedText(head[QString::fromLatin1(c)]).isEmpty())
            recipient = true;
    if (recipient) {
        f.PrintInvoiceHeaderWithRecipient(*r.oOwnFirm, head, *r.oItems, *r.oOrganisation);
        f.nLineY = 127;
    } else {
        f.PrintInvoiceHeader(*r.oOwnFirm, head, *r.oItems, *r.oOrganisation);
        f.nLineY = f.nDocumentKind == printPaymentTaxDocument ? 86 : 107;
    }
    return true;
}

// The pages of one document; false when the item section stopped the render.
bool renderPages(InvoiceRender &r)
{
    frmTisk &f = r.f;
    const quint8 kind = f.nDocumentKind;
    for (;;) {
        bool pageBroke = !printOpeningTexts(r);
        if (!pageBroke) {
            if (!printItemSection(r))
                return false;
            pageBroke = r.nItemTableResult == 1;
        }
        if (!pageBroke && !r.bClosingTextPending && r.oItems->EOF()) {
            if (summaryKind(kind)) {
                if (isTrue((*r.oHead)["Dph"]))
                    printVatRecap(r);
                else
                    printSummaryWithoutVat(r);
                if (!r.bSummaryPending) {
                    printTotals(r);
                    pageBroke = !printLegalNotes(r);
                }
            } else if (deliveryKind(kind)) {
                printDeliveryNoteEnd(r);
            }
        }
        r.bFreshBody = false;
        if (!pageBroke) {
            const bool end = r.oItems->EOF() && !r.bSummaryPending;
            if (end)
                pageBroke = !printClosingSection(r);
            if (!pageBroke) {
                f.drawPageFooter();
                if (end)
                    return true;
                r.bFreshBody = r.bSummaryPending && r.oItems->EOF() && f.nNoteResumeLine == 0;
                r.bSummaryPending = false;
                f.NextPage();
                if (kind == printInvoices && f.nDeviceKind == printing::deviceKindPreview)
                    f.aBulkList(2, f.nBulkIndex) = f.nPage + 1;
            }
        }
        printFollowOnHeader(r);
    }
}

} // namespace

void InstallInvoiceRenderer()
{
    frmTisk::setRenderer(PrintRenderer::Invoice, [](frmTisk &f) { return f.RenderInvoice(); });
}

} // namespace invoiceprint

bool frmTisk::RenderInvoice()
{
    using namespace invoiceprint;
    if (bRenderRunning)
        return false;
    if (nDocumentKind == printStockDeliveryNote) {
        // Its head would come from stock tables the data file no longer has.
        platform::messages().msgBox(messageText("Funkce není dosud implementována"), platform::vbOKOnly, Caption());
        return false;
    }
    if (nDocumentKind == printInvoices && aBulkList.upperRow() < 1)
        return false;
    RenderRunning running(bRenderRunning);

    clearPending(*this);
    BeginDocument();
    nBulkIndex = 1;
    for (;;) {
        clearPending(*this);
        InvoiceRender r(*this);
        if (nDocumentKind == printInvoices) {
            nDocInter = aBulkList(0, nBulkIndex);
            if (nDeviceKind == printing::deviceKindPreview)
                aBulkList(1, nBulkIndex) = nPage + 1;
            RebuildWorkingCopy(*modMain::gDatabase, nDocInter);
        }
        if (!startDocument(r) || !renderPages(r))
            return false;
        if (nDocumentKind != printInvoices)
            break;
        if (nDeviceKind == printing::deviceKindPreview)
            aBulkList(2, nBulkIndex) = nPage + 1;
        if (nBulkIndex >= aBulkList.upperRow())
            break;
        r.oItems.reset();
        platform::forms::DoEvents();
        ++nBulkIndex;
        NextPage();
    }
    switch (nDeviceKind) {
    case printing::deviceKindPrinter: EndDocument(); break;
    case printing::deviceKindPreview:
        nPage = 0;
        lbl.setCaption(QStringLiteral("%1/%2").arg(nPage + 1).arg(preview().pageCount()));
        break;
    default: break;
    }
    return true;
}
