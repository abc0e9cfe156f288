#include "invoicehelpers.h"
#include "invoicerender.h"

#include "common/modMain_state.h"
#include "printing/frmTisk.h"

using platform::Variant;

namespace invoiceprint {

namespace {

const char *const kWithVat = "Vydaná faktura - text faktury s daní";
const char *const kWithoutVat = "Vydaná faktura - text faktury bez daně";
const char *const kPenalty = "Vydaná faktura - text penalizace faktury";
const char *const kFooter = "Vydaná faktura - text zápatí faktury";

// The text of a defined block in the document's language, empty when there is none.
// Blocks are named by their Czech name as stored.
QString definedBlock(frmTisk &f, const char *name)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select popis from S_DefiniceTextu where Jazyk=") +
                                                f.cPrintLanguage + QStringLiteral(" and DefaultBlok=") +
                                                sqlLiteral(QString::fromUtf8(name)), platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return {};
    return textOf((*rs)[0]);
}

// A block of spaces only is no block.
bool blank(const QString &text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// A text block that starts after a gap or resumes after a page break; false when it
// broke the page (the block stays pending).
bool printBlock(DocumentPass &r, QString text, quint8 state, float gap)
{
    frmTisk &f = r.f;
    r.nTextBlockState = state;
    if (f.bTextContinues) {
        QString empty;
        f.PrintTextBlock(empty, true, false);
    } else {
        f.PrintText(QString(), 5, gap, -1);
        f.PrintTextBlock(text, false, false);
    }
    if (f.bTextContinues) {
        r.bClosingTextPending = true;
        return false;
    }
    return true;
}

// A defined block (closing text, penalty); false when it broke the page.
bool printDefinedBlock(DocumentPass &r, const char *name, quint8 state)
{
    const QString text = definedBlock(r.f, name);
    if (blank(text))
        return true;
    r.f.oDevice->font().Size = 9;
    return printBlock(r, text, state, 3);
}

bool idleOr(quint8 state, quint8 own)
{
    return state == textNone || state == textDone || state == own;
}

} // namespace

bool printLegalNotes(InvoiceRender &r)
{
    frmTisk &f = r.f;
    platform::db::Recordset &head = *r.oHead;
    if (f.nDocumentKind == printPaymentTaxDocument) {
        f.PrintText(printText("Daňový doklad je vystaven v souladu s § 28 zákona o DPH v platném znění."), 5, 7, -1);
        f.PrintText(printText("Daňový doklad je vystaven na přijatou zálohovou platbu."), 5, 5, -1);
        f.PrintText(printText("Prosím neplaťte, již uhrazeno."), 5, 5, -1, true);
        return true;
    }
    if (isTrue(head["Dph"]))
        return printDefinedBlock(r, kWithVat, textClosing);
    const QString customerPays = printText("Daň odvede zákazník");
    if (isTrue(head["PDP"]) && f.nDocumentKind != printOfferSheet && !customerPays.isEmpty()) {
        f.oDevice->font().Size = 10;
        f.PrintText(customerPays, 5, 6 + r.nRateLineStep, -1, false, 190);
    }
    const QString druh = textOf(head["DruhFa"]);
    if (druh.isEmpty() || druh == QLatin1String("Z"))
        return true;
    return printDefinedBlock(r, kWithoutVat, textClosing);
}

bool printClosingSection(InvoiceRender &r)
{
    return printClosingSection(r, kFooter);
}

bool printClosingSection(DocumentPass &r, const char *footerBlock)
{
    frmTisk &f = r.f;
    platform::db::Recordset &head = *r.oHead;
    const quint8 kind = f.nDocumentKind;
    f.oDevice->font().Size = 9;
    QString empty;

    if (r.nTextBlockState == textClosing) {
        if (f.bTextContinues) {
            f.PrintTextBlock(empty, true, false);
            if (f.bTextContinues) {
                r.bClosingTextPending = true;
                return false;
            }
        }
        r.bClosingTextPending = false;
        r.nTextBlockState = textDone;
    }

    if ((r.nTextBlockState == textNone || r.nTextBlockState == textDone) &&
        (kind == printDeliveryNote || kind == printDeliveryNoteByHand || kind == printDeliveryNoteWithPrices)) {
        const QString signature = printText("Za odběratele převzal dne") +
                                  QStringLiteral(": ....................................    ") + printText("Podpis") +
                                  QStringLiteral(": ................................................");
        f.PrintText(signature, 185, f.mnuRazitko.Checked() ? 30 : 20, -1, false, 190, false, 0, 1);
        f.nLineY += 10;
    }

    QString finalText = textOf(head["Text4"]);
    if (idleOr(r.nTextBlockState, textFinal) && !finalText.trimmed().isEmpty() && f.mnuKonecnyText.Checked()) {
        if (!printBlock(r, finalText, textFinal, 10))
            return false;
        r.bClosingTextPending = false;
        r.nTextBlockState = textDone;
    }

    if ((kind == printInvoice || kind == printInvoices) && idleOr(r.nTextBlockState, textPenalty)) {
        if (!printDefinedBlock(r, kPenalty, textPenalty))
            return false;
        r.bClosingTextPending = false;
        r.nTextBlockState = textDone;
    }

    if (idleOr(r.nTextBlockState, textFooter)) {
        QString text = definedBlock(f, footerBlock);
        if (!blank(text)) {
            const bool resumed = r.nTextBlockState == textFooter;
            r.nTextBlockState = textFooter;
            f.oDevice->font().Size = 9;
            if (f.bTextContinues) {
                f.PrintTextBlock(empty, true, true);
            } else if (resumed) {
                // Moved whole to this page: it follows the page top.
                f.PrintTextBlock(text, false, true);
            } else {
                QStringList lines{QString()};
                QString copy = text;
                f.WrapText(copy, 191, lines);
                const int n = int(lines.size()) - 1;
                if (n >= 59) {
                    f.PrintText(QString(), 5, 3, -1);
                } else {
                    // Short blocks end at the foot of the page.
                    const float top = f.nPageBottom + 7.5f - 3.7f * float(n);
                    if (f.nLineY + 5 > top) {
                        f.drawPageFooter();
                        f.NextPage();
                        r.bClosingTextPending = true;
                        return false;
                    }
                    f.nLineY = top;
                }
                f.PrintTextBlock(text, false, true);
            }
            if (f.bTextContinues) {
                r.bClosingTextPending = true;
                return false;
            }
        }
        r.bClosingTextPending = false;
        r.nTextBlockState = textDone;
    }
    return true;
}

} // namespace invoiceprint
