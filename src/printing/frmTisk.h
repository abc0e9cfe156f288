#pragma once

// The print window "Náhled před tiskem": the one way the program prints. An entry
// point records a print job, renders it on the preview pages and shows the window
// on the next tick of its timer; from the preview the document goes to the printer,
// into a PDF file or into a picture. Documents are drawn by renderers that the
// document subsystems put into one table by kind, so that they plug in without
// touching this window.

#include "clsPDF.h"
#include "outputdevice.h"
#include "printprimitives.h"
#include "invoice/invoicetypes.h"

#include "platform/core/variant.h"
#include "platform/forms/commoncontrols.h"
#include "platform/forms/forms.h"
#include "platform/forms/menu.h"
#include "platform/forms/picturebox.h"

#include <QImage>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::forms {
class FlexGrid;
}
namespace reports {
class RowSource;
}

// frmTisk.nDocumentKind
enum PrintDocumentKind : quint8 {
    printNothing = 0, printGridListing = 1, printEnvelope = 2, printLabels = 3, printInvoice = 4, printCashDocument = 5,
    printDeliveryNote = 6, printDeliveryNoteByHand = 7, printSqlReport = 8, printOrder = 9, printPaymentOrder = 10,
    printStockDeliveryNote = 11, printPaymentTaxDocument = 12, printLogBook = 13, printDeliveryNoteWithPrices = 14,
    printOfferSheet = 15, printCashDocumentTwice = 16, printPostalSheet = 17, printInvoices = 18,
    printBankStatement = 19, printTillReceipt = 20,
};

// The renderers of the document subsystems.
enum class PrintRenderer {
    GridListing, Envelope, Labels0, Labels1, Labels2, Labels3, Labels4, Labels5, Labels6, Labels7, Labels8, Labels9,
    Invoice, CashDocument, SqlReport, Order, PaymentOrder, LogBook, PostalSheet, BankStatement, TillReceipt,
};

class frmTisk;
// A renderer draws the current document on frmTisk.oDevice and says whether it
// succeeded (it has told the user why not).
using PrintRendererFn = std::function<bool(frmTisk &)>;

class frmTisk : public platform::forms::Form, public printing::PrintPrimitives {
public:
    frmTisk();
    ~frmTisk() override;

    // The shared window, created on first use; closing it releases it.
    static frmTisk &instance();
    static frmTisk *existing();

    // The renderer table; a kind without a renderer cannot be printed yet.
    static void setRenderer(PrintRenderer which, PrintRendererFn fn);
    static bool hasRenderer(PrintRenderer which);
    // The system printer of the run; tests put a recording device here.
    static std::function<std::unique_ptr<printing::OutputDevice>()> makePrinter;

    // ---- entry points ----
    void Tisk(platform::forms::FlexGrid &grid, const QString &pCaption);
    void TiskObalky(quint8 pTyp, qint32 pInterFA);
    void TiskObalkyIC(quint8 pTyp, const QString &pIco);
    void TiskStitky(quint8 pTyp, const QString &pIco, qint32 pInter, const QString &pSelect, float pXoffSet,
                    float pYoffSet);
    void TiskFaktury(quint8 pTyp, qint32 pInterFA, const QString &pMena, bool pForm);
    void TiskFakturHromadny(quint8 pTyp, const invoiceprint::BulkList &pIntery, const QString &pMena);
    void TiskDDPP(qint32 pInterFA, bool pForm);
    void TiskParagonu(qint32 pInterFA, bool pForm);
    void TiskPrijDokl(qint32 pInterPD);
    void TiskPrijDokl2(qint32 pInterPD);
    void TiskDodList(quint8 pTyp, qint32 pInterFA, const QString &pMena);
    void TiskDodListMP(quint8 pTyp, const QString &pSklad, qint32 pDoklad);
    void TiskNabList(qint32 pInterFA, const QString &pMena);
    void TiskSql(quint8 pTyp, const QString &pSql, const QString &pNadpis, const platform::Variant &pParam1 = {},
                 const platform::Variant &pParam2 = {}, const platform::Variant &pParam3 = {},
                 const platform::Variant &pParam4 = {});
    void TiskObjednavky(quint8 pTyp, qint32 pInterOBJ, const QString &pMena);
    void TiskPrikazu(quint8 pTyp, qint32 pInterPRI, const QString &pMena);
    void TiskVypisu(qint32 pInterVY);
    void TiskKnihyJizd(qint32 pInterV, const QString &pOd, const QString &pDo);
    void TiskPAcp(const QString &pIco, qint32 pInter, const QString &pSelect);

    // The path of the e-mail attachment of an invoice number (or "i" and the Inter);
    // the number keeps only the characters safe in a file name.
    static QString AttachmentPath(const QString &invoiceNumber, qint32 inter);
    // The attachment that the last off-screen call of TiskFaktury, TiskDDPP or
    // TiskParagonu wrote; empty when that call wrote none (it has said why). Kept past
    // the window, which the caller may unload right after the call.
    static QString WrittenAttachment() { return cWrittenAttachment_; }
    // A document's file name made safe: "/", ":" and "." become "-", and nothing that
    // could leave the folder or is not allowed in a file name remains.
    static QString SafeFileName(const QString &name);
    // The program's folder of PDF files, and the name (without ".pdf") of the current
    // document's file there: the renderer's name, else the title and the day, else the
    // program's title, made safe. The PDF command and the print dialog both use them.
    static QString PdfFolder();
    QString PdfFileName() const;
    // The first "name (2).pdf", "name (3).pdf", ... in the folder that no file has.
    static QString FreePdfPath(const QString &folder, const QString &name);

    // ---- the job ----
    quint8 DefPismo = 10;
    qint32 DefOrient = 1;
    // Set by the OK of the print settings: the grid listing is then neither turned nor
    // narrowed to fit the paper.
    bool listingSettingsChosen = false;
    QString DefNadpis;

    quint8 nDocumentKind = printNothing;
    quint8 nSubKind = 0;
    qint32 nDocInter = 0;
    QString cCurrency, cHomeCurrency, cWarehouse;
    platform::Variant nEnvelopeWidth, nEnvelopeHeight;
    float nStartColumn = 0, nStartRow = 0;
    // Labels of a label run: asked on the preview, kept for the printer runs.
    qint32 nLabelCount = 0;
    QString cSql;
    platform::Variant cParam1, cParam2, cParam3, cParam4;
    platform::forms::FlexGrid *oGrid = nullptr;
    qint16 nFollowUpState = 0;
    bool bActivated = false;
    qint16 nPage = 0;
    qint16 nCopies = 1;
    float nPageBottom = 265;
    QString cDefaultPrinter;
    std::unique_ptr<printing::clsPDF> oPdf;

    // Logo and stamp of the current document.
    QImage oLogo, oStamp;
    float nLogoWidth = 0, nLogoHeight = 0, nStampWidth = 0, nStampHeight = 0;
    void LoadLogoAndStamp(const QString &kindCode, const QString &seriesName);

    // ---- devices and pages ----
    printing::PreviewDocument &preview() { return preview_; }
    printing::OutputDevice &printer();
    // Start of a document on the current device; landscape for the landscape sheets.
    void BeginDocument(bool landscape = false);
    // The next page on the current device (the font is set again by the caller).
    void NextPage();
    // End of a document on the current device: the printer's job ends, unless the
    // print command holds it open until the renderer has said it succeeded.
    void EndDocument();
    void UpdateScrollBars();
    void showPage(int index);

    // ---- text blocks of invoice-family documents ----
    // The pending text block (aWrappedLines) and where it resumes after a page break.
    bool bTextContinues = false;
    qint16 nTextResumeLine = 0;
    // The wrapped note of an item line waiting for the next page, and its bounds.
    qint16 nNoteResumeLine = 0;
    float nNoteX = 5, nNoteRight = 195;
    // The documents of a bulk run (kind 18) and the row being printed.
    invoiceprint::BulkList aBulkList;
    qint16 nBulkIndex = 1;
    // The own-firm language ("1" to "4") of the document being printed; its row
    // fills the placeholders of text blocks.
    QString cPrintLanguage;
    // Prints a multi-line text below the cursor with its placeholders filled in; a
    // text that runs past the page bottom closes the page, begins the next one and
    // sets bTextContinues, and a call with bContinue prints the rest.
    void PrintTextBlock(QString &text, bool bContinue, bool bExtendedBottom);
    // The rule and the footer text at the bottom of the page.
    void drawPageFooter();

    // ---- invoice-family documents ----
    // Every document of the job (kind 18: of aBulkList) on the current device; false
    // when a check stopped it (the user was told why).
    bool RenderInvoice();
    // The first-page header, without and with a postal recipient.
    void PrintInvoiceHeader(platform::db::Recordset &oOwnFirm, platform::db::Recordset &oHead,
                            platform::db::Recordset &oItems, platform::db::Recordset &oOrganisation);
    void PrintInvoiceHeaderWithRecipient(platform::db::Recordset &oOwnFirm, platform::db::Recordset &oHead,
                                         platform::db::Recordset &oItems, platform::db::Recordset &oOrganisation);
    // The rows of the item table from the current line until the page is full or the
    // lines end (0), or until a text row ran over the page bottom (1; the next page is
    // begun). The rows add into the recap and the running amount.
    quint8 PrintInvoiceItems(platform::db::Recordset &oHead, platform::db::Recordset &oItems,
                             platform::db::Recordset &oCurrencyRow, platform::db::Recordset &oRateRow,
                             invoiceprint::VatRecap &aVatRecap, double &nAmountDue, bool &bTextContinues);
    quint8 PrintInvoiceItemsWithDiscount(platform::db::Recordset &oHead, platform::db::Recordset &oItems,
                                         platform::db::Recordset &oCurrencyRow, platform::db::Recordset &oRateRow,
                                         invoiceprint::VatRecap &aVatRecap, double &nAmountDue, bool &bTextContinues);
    // ---- orders, jobs and contracts of carriage (kind 9) ----
    // The document nDocInter on the current device; false when it was refused or an
    // error ended it (the user was told).
    bool RenderOrder();

    // A render is running: options and closing wait until it ends.
    bool bRenderRunning = false;

    // ---- reports (kind 8) ----
    // The report of type nSubKind on the current device; false when it found nothing
    // to print or failed (the user was told).
    bool RenderSqlReport();
    // The lists of invoices (type 1) and of orders or jobs (3); embedded below a
    // company of the turnover analysis: no first title, no totals, no last foot.
    void PrintReportInvoiceList(reports::RowSource &rows, bool bEmbedded);
    void PrintReportOrderList(reports::RowSource &rows, bool bEmbedded);
    // The books of unpaid invoices, with the invoices (4) or as company sums (5).
    void PrintReportUnpaidInvoices();
    void PrintReportUnpaidTotals();
    void PrintUnpaidPageEnd(bool bNewPage);
    // Receivables and payables of every organisation (8); true when nothing is open.
    bool PrintReportReceivables();
    void PrintReceivablesPageEnd(bool bNewPage);
    // The landscape invoice book (19) and the haulage statement (18), with totals.
    void RenderInvoiceBook(reports::RowSource &rows);
    void RenderHaulageStatement(reports::RowSource &rows);
    // The lists of cash documents (10), payment orders (17) and bank statements (21).
    void RenderCashDocumentList(reports::RowSource &rows);
    void RenderPaymentOrderList(reports::RowSource &rows);
    void RenderBankStatementList(reports::RowSource &rows);
    // The stock documents that the selection holds (11, 15) and the stock of its items
    // (12), with the total of their value.
    void PrintReportStockMovements(reports::RowSource &rows);
    void PrintReportStockState(reports::RowSource &rows);

    // ---- envelopes, the log book, the postal sheet ----
    // The feeder mode and the recipient block's width (mm) of the envelope drawn last.
    quint8 nEnvelopeFeed = 0;
    qint16 nAddressWidth = 0;
    // The address chosen for each record of a postal sheet on its preview, in reading
    // order, with the record's key (Inter, or an organisation's ICO): the printer and
    // the PDF find each record's answer by its key.
    struct AddressChoice {
        QString key;
        qint16 choice = 0;
    };
    std::vector<AddressChoice> aAddressChoice;
    // One envelope; false when the user ended at the address question (the kind is
    // then 0) or the drawing broke off (the user was told).
    bool RenderEnvelope();
    float EnvelopeWidth();
    float EnvelopeHeight();
    float EnvelopeRecipientX();
    float EnvelopeRecipientY();
    float EnvelopeSenderX();
    float EnvelopeSenderY();
    bool RenderLogBook();
    bool RenderPostalSheet();

    // ---- cash, till and bank documents ----
    // The cash document once at the top of the page, or twice (the copy 148 mm lower).
    bool RenderCashDocument(bool bTwice);
    bool RenderTillReceipt();
    bool RenderPaymentOrder();
    bool RenderBankStatement();

    // ---- options ----
    void SetUpOptionsMenu();
    void ReRender();

    // ---- output commands ----
    void cmdTisk_Click();
    void cmdPDF_Click();
    void cmdSave_Click();
    void cmdNastav_Click();
    bool ShowPrintDialog();
    void RenderToDevice();
    static QString GetDefaultPrinter();
    void SetDefaultPrinter(const QString &deviceString);

    // The grid listing (kind 1); false when it broke off.
    bool RenderGridListing();
    // A new listing wider than the portrait page is printed on landscape.
    void TurnGridListingToFit();

    // Navigation and closing.
    void cmdFirst_Click();
    void cmdBefore_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdKonec_Click();
    void cmdVolby_Click();
    void tmr_Timer();
    void tmrDalsiTisk_Timer();
    void hsb_Change();
    void vsb_Change();

    // ---- controls ----
    platform::forms::Frame fra;
    platform::forms::PictureBox pic;
    platform::forms::Line lV, lH;
    platform::forms::HScrollBar hsb;
    platform::forms::VScrollBar vsb;
    platform::forms::Frame fraLBtn;
    platform::forms::CommandButton cmdFirst, cmdBefore;
    platform::forms::Label lbl;
    platform::forms::CommandButton cmdNext, cmdLast;
    platform::forms::Frame fraRBtn;
    platform::forms::CommandButton cmdNastav, cmdVolby, cmdPDF, cmdTisk, cmdSave, cmdKonec;
    platform::forms::TimerControl tmr, tmrDalsiTisk;

    platform::forms::MenuItem mnuVolby;
    platform::forms::MenuItem mnuRazitko, mnuRozpis, mnuKurz, mnuPotvrzeni;
    platform::forms::MenuItem mnuNakl;
    platform::forms::MenuItem mnuNakladka, mnuNakladkaText;
    platform::forms::MenuItem mnuVykl;
    platform::forms::MenuItem mnuVykladka, mnuVykladkaText;
    platform::forms::MenuItem mnuPruvodniText, mnuKonecnyText, mnuSoucty, m1;
    platform::forms::MenuItem mnuJazykTisku;
    platform::forms::MenuArray mnuJazyk;
    platform::forms::MenuItem mnuObjSml;

    // What the options set-up reads of the main window: the two "Tisk s razítkem"
    // items (unticked when there is no main window).
    static std::function<bool()> mainInvoiceStampTicked;
    static std::function<bool()> mainOrderStampTicked;
    // The quick-help tips (numbers 3 and 12) through frmQuickHelp; tests replace it.
    static std::function<void(int number)> showQuickHelp;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    // What an entry point sets before it draws; what it leaves unset keeps its value.
    struct Job {
        quint8 kind = 0;
        std::optional<quint8> subKind{};
        std::optional<qint32> inter{};
        std::optional<QString> currency{};
        std::optional<QString> caption{};
    };
    void setUpJob(const Job &job);
    void previewJob(const Job &job);
    bool runRenderer(PrintRenderer which);
    bool renderKind();
    void previewPath(bool showOnSuccess = true);
    void finishPreview(bool ok);
    void selectPreview();
    void switchOption(platform::forms::MenuItem &item);
    void chooseLanguage(int index);
    void planFollowUps(qint32 inter, QString &invoiceNumber);
    void writeAttachment(PrintRenderer which, const QString &invoiceNumber);
    void writeInvoiceAttachment(PrintRenderer which, qint32 inter);
    bool envelopeJob(quint8 subKind);
    bool haulageVariant() const;
    void closeNow();

    // The grid listing's steps.
    struct ListingLayout;
    void startListingDocument(ListingLayout &layout);
    bool acceptListingColumns(ListingLayout &layout);
    void printListingCells(const ListingLayout &layout, int row, double lineY);
    double printListingHead(const ListingLayout &layout);
    void printListingCount(const ListingLayout &layout);
    void printListingFooter(const ListingLayout &layout);

    printing::PreviewDocument preview_;
    std::unique_ptr<printing::OutputDevice> printer_;
    QString printerName_;
    QString printFile_;             // the file the print dialog chose instead of a printer
    bool holdPrinterJob_ = false;
    bool listingCutAccepted_ = false;  // the user let the listing print with columns cut
    static inline QPointer<frmTisk> shared_;
    static inline QString cWrittenAttachment_;
};
