#pragma once

// The renderer of the invoice-family documents: its state for one render and the
// sections that draw over it on the print window's current device.

#include "rules/amountDue.h"
#include "invoicetypes.h"

#include "platform/core/variant.h"
#include "platform/db/dao.h"

#include <QString>
#include <memory>
#include <vector>

class frmTisk;

namespace invoiceprint {

// Which text block of a document is pending (nTextBlockState).
enum TextBlockState : quint8 {
    textNone = 0, textUnloading = 3, textCovering = 4, textClosing = 5, textFinal = 6, textPenalty = 7,
    textFooter = 8, textDone = 99,
};

// What the page passes of every document share: the head, the lines, which text
// block is pending, and whether a closing text runs over a page end.
struct DocumentPass {
    explicit DocumentPass(frmTisk &window) : f(window) {}
    frmTisk &f;
    std::unique_ptr<platform::db::Recordset> oHead, oItems;
    quint8 nTextBlockState = textNone;
    bool bClosingTextPending = false;
};

// The state of one render.
struct InvoiceRender : DocumentPass {
    explicit InvoiceRender(frmTisk &window) : DocumentPass(window) {}
    std::unique_ptr<platform::db::Recordset> oOwnFirm, oOrganisation, oCurrencyRow, oRateRow;
    int nVatYear = 0;
    QDate dRateDate;
    VatRecap aVatRecap;
    double nAmountDue = 0, nTotalBeforeAdvance = 0, nBaseTotal = 0, nVatTotal = 0, nGrossTotal = 0;
    bool bSummaryPending = false;
    quint8 nItemTableResult = 0;
    QString cTitleText;
    float nRateLineStep = 10;
    // The page was begun for a summary that did not fit on the one before and nothing
    // else waits for it: the summary is printed here whether it fits or not, so pages
    // never repeat without end.
    bool bFreshBody = false;
};

// Makes the print window render the invoice family through frmTisk.RenderInvoice.
void InstallInvoiceRenderer();

// The top of every page of a document after its first: logo, title, frame, the
// variable symbol and page number, the own firm and the partner; the body then
// resumes at y 62.
void printFollowOnHeader(InvoiceRender &r);
// Its top part: logo, title and the frame of the two boxes; then the number line
// with its caption, the number in bold and the page text at the right.
void printFollowOnTop(frmTisk &f, const QString &title);
void printFollowOnNumberLine(frmTisk &f, const QString &caption, const platform::Variant &number,
                             const QString &pageText);

// Nothing of an earlier document, or of a render ended by an error, stays pending.
void clearPending(frmTisk &f);

// The font size, from the current size down to 6 points at the least, at which
// every text fits the width in bold.
void fitBoldSize(frmTisk &f, std::initializer_list<QString> texts, double width);

// The own firm's VAT ID after its tax ID, only while the interface runs in Slovak.
void printOwnVatId(frmTisk &f, float valueX, const QString &dic, const QString &icDph);
// The same placement in any language; nothing for a blank VAT ID.
void printVatIdAfterTaxId(frmTisk &f, float valueX, const QString &dic, const QString &icDph);

// The postcode split after its third digit, three blanks and the town; a Null part
// empties the whole line.
QString postLine(const platform::Variant &psc, const platform::Variant &town);
// The account of a row with `PredUcet`, `Ucet` and `KodB`: prefix-number/bank; a Null
// number or bank code gives nothing.
QString accountText(platform::db::Recordset &row);

// Opens the head, lines, currency and rate rows, own firm and partner of the
// document frmTisk.nDocInter, works out the currencies, VAT rates and rate date,
// and makes the three checks; false (the user told why) when it cannot print.
bool loadDocument(InvoiceRender &r);

// ---- the sections of a page, in the order of the page loop ----

// The loading, unloading and covering texts of the haulage variant; false when a
// block ran over the page bottom (the next page is begun).
bool printOpeningTexts(DocumentPass &r);

// One column head of the item table: its Czech key, x, and whether it is
// right-aligned and stands 3 mm above the head row.
struct ColumnHead {
    QString text;
    float x;
    bool right;
    bool upper;
};
// The heads of the document's kind; `refused` when the invoice type is unknown.
std::vector<ColumnHead> columnHeads(InvoiceRender &r, bool &refused);

// The heads, the rule and the item-table printer; false when the invoice type
// stops the render (the user was told).
bool printItemSection(InvoiceRender &r);
// The heads on the cursor line (upper ones 3 mm above) and the rule 4 mm below it.
void printColumnHeads(frmTisk &f, const std::vector<ColumnHead> &heads);

// The VAT recapitulation with the total line and the advance, and the stamp of a
// delivery note; sets bSummaryPending when it does not fit.
void printVatRecap(InvoiceRender &r);
void printDeliveryNoteEnd(InvoiceRender &r);
// The reverse-charge table and the total of a document without VAT.
void printSummaryWithoutVat(InvoiceRender &r);
// Rounding, the framed amount due, the accounting rate and the stamp.
void printTotals(InvoiceRender &r);
// The legal notes and the main closing text; false when the text broke the page.
bool printLegalNotes(InvoiceRender &r);
// The closing section at the end of the pass; false when a block broke the page.
bool printClosingSection(InvoiceRender &r);
// The same with the defined block of the document's foot named `footerBlock`.
bool printClosingSection(DocumentPass &r, const char *footerBlock);

// The mask of the accounting rate: six decimals when its fraction has more than two.
QString accountingRateFormat(double rate, bool singlePrecision);

// The rate per unit of a rate row (`Kurz` ÷ `Mnozstvi`), through its decimal text.
double unitRate(platform::db::Recordset &rateRow);

} // namespace invoiceprint
