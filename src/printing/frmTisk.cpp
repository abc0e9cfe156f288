#include "frmTisk.h"

#include "frmNastavTisk.h"
#include "reports/reports.h"

#include "common/mainWindowHooks.h"
#include "rules/modMain_care.h"
#include "common/frmQuickHelp.h"
#include "common/modMain.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/jettypes.h"
#include "platform/forms/flexgrid.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <cmath>
#include <cstdio>

using namespace platform;
using namespace platform::forms;
using namespace printing;

namespace {

std::map<PrintRenderer, PrintRendererFn> &rendererTable()
{
    static std::map<PrintRenderer, PrintRendererFn> table;
    return table;
}

constexpr double kTwipsPerMm = 1440.0 / 25.4;
// Preview sheets in twips.
constexpr double kPortraitWidth = 11970, kPortraitHeight = 16900;
constexpr double kLandscapeWidth = 16114, kLandscapeHeight = 11285;

QString translated(const char *czech)
{
    return modMain::TranslateText(QString::fromUtf8(czech));
}

bool isInvoiceFamily(int kind)
{
    switch (kind) {
    case 4: case 6: case 7: case 11: case 12: case 14: case 15: case 18: return true;
    default: return false;
    }
}

bool blankOrNull(const Variant &v, bool trimmed)
{
    if (v.isNull() || v.isEmpty())
        return true;
    const QString s = v.toString();
    return trimmed ? s.trimmed().isEmpty() : s.isEmpty();
}

bool notJpeg(const QString &file)
{
    const QString t = file.trimmed().toLower();
    return !t.isEmpty() && !t.contains(QLatin1String("jpg")) && !t.contains(QLatin1String("jpeg"));
}

} // namespace

std::function<std::unique_ptr<OutputDevice>()> frmTisk::makePrinter = [] {
    return std::unique_ptr<OutputDevice>(std::make_unique<PrinterDevice>());
};
namespace {

bool mainMenuTicked(const char *name)
{
    MainWindowHooks *main = mainWindowHooks();
    return main && main->hasMenu(QString::fromLatin1(name)) && main->menu(QString::fromLatin1(name)).Checked();
}

} // namespace

std::function<bool()> frmTisk::mainInvoiceStampTicked = [] { return mainMenuTicked("mnuVyfRazitko"); };
std::function<bool()> frmTisk::mainOrderStampTicked = [] { return mainMenuTicked("mnuObjRazitko"); };
std::function<void(int)> frmTisk::showQuickHelp = [](int number) {
    frmQuickHelp::Run(qint16(number), 3600, 2500, QString(), QString(), 3000);
};

void frmTisk::setRenderer(PrintRenderer which, PrintRendererFn fn)
{
    rendererTable()[which] = std::move(fn);
}

bool frmTisk::hasRenderer(PrintRenderer which)
{
    const auto it = rendererTable().find(which);
    return it != rendererTable().end() && it->second;
}

frmTisk &frmTisk::instance()
{
    if (!shared_ || shared_->isUnloaded())
        shared_ = new frmTisk;
    return *shared_;
}

frmTisk *frmTisk::existing()
{
    return shared_ && !shared_->isUnloaded() ? shared_.data() : nullptr;
}

frmTisk::frmTisk()
    : Form(QStringLiteral("frmTisk")), fra(*this, QStringLiteral("fra")), pic(fra, QStringLiteral("pic")),
      lV(fra, QStringLiteral("lV")), lH(fra, QStringLiteral("lH")), hsb(*this, QStringLiteral("hsb")),
      vsb(*this, QStringLiteral("vsb")), fraLBtn(*this, QStringLiteral("fraLBtn")),
      cmdFirst(fraLBtn, QStringLiteral("cmdFirst")), cmdBefore(fraLBtn, QStringLiteral("cmdBefore")),
      lbl(fraLBtn, QStringLiteral("lbl")), cmdNext(fraLBtn, QStringLiteral("cmdNext")),
      cmdLast(fraLBtn, QStringLiteral("cmdLast")), fraRBtn(*this, QStringLiteral("fraRBtn")),
      cmdNastav(fraRBtn, QStringLiteral("cmdNastav")), cmdVolby(fraRBtn, QStringLiteral("cmdVolby")),
      cmdPDF(fraRBtn, QStringLiteral("cmdPDF")), cmdTisk(fraRBtn, QStringLiteral("cmdTisk")),
      cmdSave(fraRBtn, QStringLiteral("cmdSave")), cmdKonec(fraRBtn, QStringLiteral("cmdKonec")),
      tmr(*this, QStringLiteral("tmr")), tmrDalsiTisk(*this, QStringLiteral("tmrDalsiTisk")),
      mnuVolby(*this, QStringLiteral("mnuVolby"), QStringLiteral("Volby")),
      mnuRazitko(mnuVolby, QStringLiteral("mnuRazitko"), QStringLiteral("Tisk razítka")),
      mnuRozpis(mnuVolby, QStringLiteral("mnuRozpis"), QStringLiteral("Rozpis daně v domácí měně")),
      mnuKurz(mnuVolby, QStringLiteral("mnuKurz"), QStringLiteral("Účetní kurz faktury")),
      mnuPotvrzeni(mnuVolby, QStringLiteral("mnuPotvrzeni"), QStringLiteral("Potvrzení objednávky")),
      mnuNakl(mnuVolby, QStringLiteral("mnuNakl"), QStringLiteral("Nakládka")),
      mnuNakladka(mnuNakl, QStringLiteral("mnuNakladka"), QStringLiteral("Nadpis")),
      mnuNakladkaText(mnuNakl, QStringLiteral("mnuNakladkaText"), QStringLiteral("Text")),
      mnuVykl(mnuVolby, QStringLiteral("mnuVykl"), QStringLiteral("Vykládka")),
      mnuVykladka(mnuVykl, QStringLiteral("mnuVykladka"), QStringLiteral("Nadpis")),
      mnuVykladkaText(mnuVykl, QStringLiteral("mnuVykladkaText"), QStringLiteral("Text")),
      mnuPruvodniText(mnuVolby, QStringLiteral("mnuPruvodniText"), QStringLiteral("Průvodní text")),
      mnuKonecnyText(mnuVolby, QStringLiteral("mnuKonecnyText"), QStringLiteral("Konečný text")),
      mnuSoucty(mnuVolby, QStringLiteral("mnuSoucty"), QStringLiteral("Celková suma")),
      m1(mnuVolby, QStringLiteral("m1"), QStringLiteral("-")),
      mnuJazykTisku(mnuVolby, QStringLiteral("mnuJazykTisku"), QStringLiteral("Tisk v jazyce")),
      mnuJazyk(mnuJazykTisku, QStringLiteral("mnuJazyk"), QStringLiteral("Česky")),
      mnuObjSml(mnuVolby, QStringLiteral("mnuObjSml"), QStringLiteral("Tisk jako \"Smlouva o přepravě\""))
{
    setCaption(QStringLiteral("Náhled před tiskem"));
    setMdiChild(false);
    setClientSize(12690, 9375);
    fra.Move(0, 0, 12205, 7750);
    fra.setBorderStyle(0);
    pic.Move(120, 120, kPortraitWidth, kPortraitHeight);
    pic.setBackColor(Qt::white);
    hsb.Move(0, 7750, 12310, 255);
    vsb.Move(12300, 0, 255, 7870);
    fraLBtn.Move(0, 8140, 3500, 400);
    fraLBtn.setBorderStyle(0);
    cmdFirst.Move(0, 0, 495, 375);
    cmdFirst.setCaption(QStringLiteral("|<"));
    cmdFirst.setToolTipText(QStringLiteral("První stránka"));
    cmdBefore.Move(540, 0, 495, 375);
    cmdBefore.setCaption(QStringLiteral("<"));
    cmdBefore.setToolTipText(QStringLiteral("Předchozí stránka"));
    lbl.Move(1080, 60, 1275, 255);
    lbl.setCaption(QStringLiteral("1/1"));
    lbl.setAlignment(2);
    cmdNext.Move(2400, 0, 495, 375);
    cmdNext.setCaption(QStringLiteral(">"));
    cmdNext.setToolTipText(QStringLiteral("následující stránka"));
    cmdLast.Move(2940, 0, 495, 375);
    cmdLast.setCaption(QStringLiteral(">|"));
    cmdLast.setToolTipText(QStringLiteral("Poslední stránka"));
    fraRBtn.Move(12690 - 6350, 8140, 6285, 400);
    fraRBtn.setBorderStyle(0);
    struct B { CommandButton &b; const char *caption; const char *tip; };
    const B buttons[] = {{cmdNastav, "Nastavení", "Nastavení fontu a papíru"},
                         {cmdVolby, "Volby", "Nastavení voleb pro tisk dokumentu"},
                         {cmdPDF, "PDF", ""},
                         {cmdTisk, "Tisk", "Tisk na tiskárnu"},
                         {cmdSave, "Uložit", ""},
                         {cmdKonec, "Konec", "Konec tisku"}};
    int left = 0;
    for (const B &b : buttons) {
        b.b.Move(left, 0, 1000, 375);
        b.b.setCaption(QString::fromUtf8(b.caption));
        b.b.setToolTipText(QString::fromUtf8(b.tip));
        left += 1057;
    }
    tmr.setEnabled(false);
    tmr.setInterval(100);
    tmrDalsiTisk.setEnabled(false);
    tmrDalsiTisk.setInterval(500);

    // The options menu at design time.
    mnuVolby.setVisible(false);
    mnuRazitko.setEnabled(false);
    mnuRozpis.setEnabled(false);
    mnuRozpis.setChecked(true);
    mnuKurz.setEnabled(false);
    mnuKurz.setChecked(true);
    mnuPotvrzeni.setEnabled(false);
    for (MenuItem *m : {&mnuNakladka, &mnuNakladkaText, &mnuVykladka, &mnuVykladkaText}) {
        m->setEnabled(false);
        m->setChecked(true);
    }
    mnuPruvodniText.setChecked(true);
    mnuKonecnyText.setChecked(true);
    mnuSoucty.setVisible(false);
    mnuSoucty.setChecked(true);
    m1.setVisible(false);
    mnuJazykTisku.setVisible(false);
    mnuJazyk.load(1).setCaption(QStringLiteral("Anglicky"));
    mnuJazyk.load(2).setCaption(QStringLiteral("Německy"));
    mnuJazyk.load(3).setCaption(QStringLiteral("Slovensky"));
    mnuObjSml.setVisible(false);
    mnuObjSml.setChecked(true);

    FORMS_ON(cmdFirst, Click);
    FORMS_ON(cmdBefore, Click);
    FORMS_ON(cmdNext, Click);
    FORMS_ON(cmdLast, Click);
    FORMS_ON(cmdKonec, Click);
    FORMS_ON(cmdVolby, Click);
    FORMS_ON(cmdTisk, Click);
    FORMS_ON(cmdPDF, Click);
    FORMS_ON(cmdSave, Click);
    FORMS_ON(cmdNastav, Click);
    FORMS_ON(tmr, Timer);
    FORMS_ON(tmrDalsiTisk, Timer);
    hsb.Change = hsb.Scroll = [this] { hsb_Change(); };
    vsb.Change = vsb.Scroll = [this] { vsb_Change(); };
    for (MenuItem *m : {&mnuRazitko, &mnuRozpis, &mnuKurz, &mnuPotvrzeni, &mnuNakladka, &mnuNakladkaText,
                        &mnuVykladka, &mnuVykladkaText, &mnuPruvodniText, &mnuKonecnyText, &mnuSoucty, &mnuObjSml})
        m->Click = [this, m] { switchOption(*m); };
    mnuJazyk.Click = [this](int index) { chooseLanguage(index); };

    systemPrinter = [this] { return &printer(); };
    SelectDevice(preview_);

    // Load: the defaults and the default printer.
    cDefaultPrinter = GetDefaultPrinter();
}

frmTisk::~frmTisk()
{
    if (shared_ == this)
        shared_ = nullptr;
}

void frmTisk::Form_Load()
{
    modMain::TranslateForm(*this, 0);
    showPage(nPage);
}

// ---- devices and pages -----------------------------------------------------------------------

OutputDevice &frmTisk::printer()
{
    if (!printer_) {
        printer_ = makePrinter();
        if (auto *p = dynamic_cast<PrinterDevice *>(printer_.get()); p && !printerName_.isEmpty())
            p->setPrinterName(printerName_);
    }
    return *printer_;
}

void frmTisk::selectPreview()
{
    // The document's file name outlives the device: the print dialog and the picture
    // command propose it.
    const QString name = cDocFileName;
    preview_.selectPage(nPage);
    SelectDevice(preview_);
    cDocFileName = name;
}

void frmTisk::BeginDocument(bool landscape)
{
    nPageBottom = 265;
    switch (nDeviceKind) {
    case deviceKindPrinter: {
        OutputDevice &p = printer();
        if (auto *pd = dynamic_cast<PrinterDevice *>(&p)) {
            pd->resetScale();
            if (landscape)
                pd->setOrientation(2);
            if (265 + 23 > pd->printableHeightMm())
                nPageBottom = float(std::floor(pd->printableHeightMm()) - 23);
        } else {
            p.setScaleMode(scaleMillimetres);
            if (landscape)
                p.setOrientation(2);
            if (265 + 23 > p.ScaleHeight())
                nPageBottom = float(std::floor(p.ScaleHeight()) - 23);
        }
        nPage = 0;
        break;
    }
    case deviceKindPreview:
        nPage = 0;
        preview_.startDocument(landscape ? kLandscapeWidth / kTwipsPerMm : kPortraitWidth / kTwipsPerMm,
                               landscape ? kLandscapeHeight / kTwipsPerMm : kPortraitHeight / kTwipsPerMm);
        preview_.setScaleMode(scaleMillimetres);
        SelectDevice(preview_);
        UpdateScrollBars();
        break;
    case deviceKindPdf:
        // The page is already open; it takes the orientation of the document.
        if (oPdf)
            oPdf->setOrientation(landscape ? 2 : 1);
        break;
    }
    if (oDevice)
        oDevice->font().Name = QStringLiteral("Arial CE");
}

void frmTisk::NextPage()
{
    if (!oDevice)
        return;
    oDevice->NewPage();
    ++nPage;
}

void frmTisk::EndDocument()
{
    if (nDeviceKind == deviceKindPrinter && !holdPrinterJob_) {
        printer().EndDoc();
        if (!cDefaultPrinter.isEmpty())
            SetDefaultPrinter(cDefaultPrinter);
    }
}

void frmTisk::showPage(int index)
{
    if (index < 0 || index >= preview_.pageCount())
        return;
    const QImage img = preview_.pageImage(index, 96);
    pic.Move(pic.Left(), pic.Top(), img.width() * kTwipsPerPixel, img.height() * kTwipsPerPixel);
    pic.setPicture(QPixmap::fromImage(img));
    lbl.setCaption(QStringLiteral("%1/%2").arg(index + 1).arg(preview_.pageCount()));
}

void frmTisk::UpdateScrollBars()
{
    const double pageW = preview_.pageWidthMm() * kTwipsPerMm, pageH = preview_.pageHeightMm() * kTwipsPerMm;
    auto setUp = [](ScrollBar &bar, double page, double frame) {
        const qint16 excess = qint16(std::lround(page - frame + 270));
        bar.setEnabled(excess > 0);
        bar.setMax(excess > 0 ? excess : 0);
        bar.setLargeChange(bar.Max() / 5 + 1);
        bar.setSmallChange(bar.Max() / 10 + 1);
    };
    setUp(hsb, pageW, fra.Width());
    setUp(vsb, pageH, fra.Height());
}

void frmTisk::hsb_Change()
{
    pic.setLeft(120 - hsb.Value());
    vsb_Change();
}

void frmTisk::vsb_Change()
{
    pic.setTop(120 - vsb.Value());
    const double L = pic.Left(), T = pic.Top(), W = pic.Width(), H = pic.Height();
    lV.setPoints(L + W + 15, T + 50, L + W + 15, T + H + 20);
    lH.setPoints(L + 50, T + H + 25, L + W + 10, T + H + 25);
}

void frmTisk::Form_Resize()
{
    const double w = Width(), h = Height();
    if (w > 3000) {
        fra.setWidth(w - 485);
        vsb.setLeft(w - 390);
        hsb.setWidth(fra.Width() + 105);
        // Where the design's place would cut its right-most button, the frame comes in.
        fraRBtn.setLeft(std::min(w - 6350, ScaleWidth() - fraRBtn.Width()));
    }
    if (h > 3000) {
        fra.setHeight(h - 1005 - modMain::gCaptionHeight);
        hsb.setTop(h - 870 - modMain::gCaptionHeight);
        vsb.setHeight(fra.Height() + 120);
        fraLBtn.setTop(hsb.Top() + 390);
        fraRBtn.setTop(fraLBtn.Top());
    }
    UpdateScrollBars();
}

// ---- navigation ------------------------------------------------------------------------------

static void refuse()
{
    modMain::SoundBeep(400, 150);
}

void frmTisk::cmdFirst_Click()
{
    if (nPage == 0)
        return refuse();
    nPage = 0;
    showPage(nPage);
}

void frmTisk::cmdBefore_Click()
{
    if (nPage == 0)
        return refuse();
    --nPage;
    showPage(nPage);
}

void frmTisk::cmdNext_Click()
{
    if (nPage + 1 >= preview_.pageCount())
        return refuse();
    ++nPage;
    showPage(nPage);
}

void frmTisk::cmdLast_Click()
{
    if (nPage + 1 >= preview_.pageCount())
        return refuse();
    nPage = qint16(preview_.pageCount() - 1);
    showPage(nPage);
}

void frmTisk::cmdKonec_Click()
{
    Unload(vbFormCode);
}

void frmTisk::cmdVolby_Click()
{
    PopupMenu(mnuVolby);
}

// ---- life cycle ---------------------------------------------------------------------------------

void frmTisk::tmr_Timer()
{
    // A bulk run lets events through: showing the window modally from inside it would
    // hold the run until the window closes. The timer stays on and shows it afterwards.
    if (bRenderRunning)
        return;
    tmr.setEnabled(false);
    if (nDocumentKind == printNothing) {
        closeNow();
        return;
    }
    if (!Visible())
        Show(vbModal);
}

void frmTisk::Form_Activate()
{
    if (bActivated)
        return;
    // Set first: closing the tip activates this window again.
    bActivated = true;
    // Loading the window cleared its page box: the page goes in again.
    showPage(nPage);
    if (nDocumentKind == printGridListing && showQuickHelp)
        showQuickHelp(3);
}

void frmTisk::Form_QueryUnload(int &Cancel, int)
{
    // A bulk run lets events through; the window stays until it ends.
    if (bRenderRunning) {
        Cancel = 1;
        return;
    }
    if (nFollowUpState > 0) {
        Cancel = 1;
        tmrDalsiTisk.setEnabled(true);
    }
}

void frmTisk::Form_Unload(int &)
{
    modMain::gDocPrintTexts.reset();
    if (!cDefaultPrinter.isEmpty())
        SetDefaultPrinter(cDefaultPrinter);
    setMousePointer(vbDefault);
    if (shared_ == this)
        shared_ = nullptr;
}

void frmTisk::closeNow()
{
    nFollowUpState = 0;
    Unload(vbFormCode);
}

void frmTisk::tmrDalsiTisk_Timer()
{
    tmrDalsiTisk.setEnabled(false);
    switch (nFollowUpState) {
    case 62:
        nFollowUpState = 2;
        TiskDodList(6, nDocInter, QString());
        break;
    case 6:
        nFollowUpState = 0;
        TiskDodList(6, nDocInter, QString());
        break;
    case 2:
        nFollowUpState = 0;
        TiskObalky(2, nDocInter);
        break;
    default: break;
    }
}

// ---- rendering ----------------------------------------------------------------------------------

bool frmTisk::runRenderer(PrintRenderer which)
{
    const auto it = rendererTable().find(which);
    if (it == rendererTable().end() || !it->second) {
        messages().msgBox(translated("Funkce není dosud implementována"), vbOKOnly, Caption());
        return false;
    }
    // A renderer handles its own errors; one that escapes still ends only this drawing.
    try {
        return it->second(*this);
    } catch (const VbError &e) {
        setMousePointer(vbDefault);
        messages().msgBox(translated("Chyba při tisku.") + QStringLiteral("\r\n") + e.description(), vbExclamation,
                          Caption());
        return false;
    }
}

bool frmTisk::renderKind()
{
    switch (nDocumentKind) {
    case printGridListing: return RenderGridListing();
    // The envelope renderer sets the kind to 0 when the user gives up the address.
    case printEnvelope: return runRenderer(PrintRenderer::Envelope) && nDocumentKind != printNothing;
    case printLabels: {
        const int layout = nSubKind % 100;
        if (nSubKind > 109 || (nSubKind > 9 && nSubKind < 100)) {
            messages().msgBox(translated("Funkce není dosud implementována"), vbOKOnly, Caption());
            return false;
        }
        return runRenderer(PrintRenderer(int(PrintRenderer::Labels0) + layout));
    }
    case 4: case 6: case 7: case 11: case 12: case 14: case 15: case 18: return runRenderer(PrintRenderer::Invoice);
    case printCashDocument: case printCashDocumentTwice: return runRenderer(PrintRenderer::CashDocument);
    case printSqlReport: return runRenderer(PrintRenderer::SqlReport);
    case printOrder: return runRenderer(PrintRenderer::Order);
    case printPaymentOrder: return runRenderer(PrintRenderer::PaymentOrder);
    case printLogBook: return runRenderer(PrintRenderer::LogBook);
    case printPostalSheet: return runRenderer(PrintRenderer::PostalSheet);
    case printBankStatement: return runRenderer(PrintRenderer::BankStatement);
    case printTillReceipt: return runRenderer(PrintRenderer::TillReceipt);
    default: return false;
    }
}

void frmTisk::previewPath(bool showOnSuccess)
{
    SetUpOptionsMenu();
    selectPreview();
    cDocFileName.clear();  // a follow-up document never takes the name of the one before
    const bool ok = renderKind();
    finishPreview(ok && showOnSuccess);
}

void frmTisk::finishPreview(bool ok)
{
    if (!ok) {
        closeNow();
        return;
    }
    nPage = 0;
    selectPreview();
    showPage(0);
    if (nDocumentKind != printGridListing)
        cmdNastav.setVisible(false);
    if (nDocumentKind == printLabels)
        cmdPDF.setVisible(false);
    if (nDocumentKind == printSqlReport && nSubKind == 14) {
        if (!Visible())
            Show(vbModal);
        return;
    }
    tmr.setEnabled(true);
}

void frmTisk::ReRender()
{
    if (!isInvoiceFamily(nDocumentKind) && nDocumentKind != 5 && nDocumentKind != 16 && nDocumentKind != 8 &&
        nDocumentKind != 9)
        return;
    selectPreview();
    renderKind();
    nPage = 0;
    selectPreview();
    showPage(0);
}

void frmTisk::RenderToDevice()
{
    const bool onPrinter = nDeviceKind == deviceKindPrinter;
    const int copies = nDocumentKind == printGridListing || nDocumentKind == printEnvelope ? 1 : std::max<int>(1, nCopies);
    for (int i = 0; i < copies && nDocumentKind != printNothing; ++i) {
        holdPrinterJob_ = onPrinter;
        const bool ok = renderKind();
        holdPrinterJob_ = false;
        if (!onPrinter) {
            if (!ok)
                break;
            continue;
        }
        OutputDevice &p = printer();
        if (ok && !p.jobFailed()) {
            p.EndDoc();  // every copy is a job of its own
            continue;
        }
        // A copy that failed is never sent, and the next copy would only fail again.
        const bool started = !p.jobFailed();
        p.KillDoc();
        if (!ok && started && !printFile_.isEmpty())
            modMain::gFso.DeleteFile(printFile_, true);  // no half-written document left in the file
        break;
    }
    if (onPrinter && !cDefaultPrinter.isEmpty())
        SetDefaultPrinter(cDefaultPrinter);
}

// ---- entry points ------------------------------------------------------------------------------

void frmTisk::setUpJob(const Job &job)
{
    nDocumentKind = job.kind;
    if (job.subKind)
        nSubKind = *job.subKind;
    if (job.inter)
        nDocInter = *job.inter;
    if (job.currency)
        cCurrency = *job.currency;
    if (job.caption)
        DefNadpis = *job.caption;
}

void frmTisk::previewJob(const Job &job)
{
    setUpJob(job);
    previewPath();
}

void frmTisk::Tisk(FlexGrid &grid, const QString &pCaption)
{
    setUpJob({.kind = printGridListing, .caption = pCaption});
    oGrid = &grid;
    listingCutAccepted_ = false;
    TurnGridListingToFit();
    printer().setScaleMode(scaleTwips);
    SetUpOptionsMenu();
    selectPreview();
    RenderGridListing();
    finishPreview(true);
}

bool frmTisk::envelopeJob(quint8 subKind)
{
    setUpJob({.kind = printEnvelope, .subKind = subKind});
    bool sized = true;
    if (nSubKind == 4) {
        const QString title = translated("Velikost vlastní obálky");
        nEnvelopeWidth = input().inputBox(translated("Zadejte šířku obálky"), title, QStringLiteral("221"));
        sized = modMain::LeadingNumber(nEnvelopeWidth.toString()) != 0;
        if (sized) {
            nEnvelopeHeight = input().inputBox(translated("Zadejte výšku obálky"), title, QStringLiteral("110"));
            sized = modMain::LeadingNumber(nEnvelopeHeight.toString()) != 0;
        }
    }
    if (!sized && !Visible())
        closeNow();
    return sized;
}

void frmTisk::TiskObalky(quint8 pTyp, qint32 pInterFA)
{
    if (envelopeJob(pTyp))
        previewJob({.kind = printEnvelope, .inter = pInterFA, .caption = translated("Tisk adres na obálku")});
}

void frmTisk::TiskObalkyIC(quint8 pTyp, const QString &pIco)
{
    if (!envelopeJob(pTyp))
        return;
    setUpJob({.kind = printEnvelope, .inter = 0, .caption = translated("Tisk adres na obálku")});
    cParam1 = pIco;
    SetUpOptionsMenu();
    selectPreview();
    cDocFileName.clear();
    // Unlike the envelope of an invoice, the timer closes a window whose kind the
    // renderer set to 0.
    finishPreview(runRenderer(PrintRenderer::Envelope));
}

void frmTisk::TiskStitky(quint8 pTyp, const QString &pIco, qint32 pInter, const QString &pSelect, float pXoffSet,
                         float pYoffSet)
{
    cParam1 = pIco;
    cParam2 = pSelect;
    nStartColumn = pXoffSet;
    nStartRow = pYoffSet;
    previewJob({.kind = printLabels, .subKind = pTyp, .inter = pInter, .caption = translated("Tisk na štítky")});
}

void frmTisk::TiskFaktury(quint8 pTyp, qint32 pInterFA, const QString &pMena, bool pForm)
{
    setUpJob({.kind = printInvoice, .subKind = pTyp, .inter = pInterFA, .currency = pMena,
              .caption = translated("Tisk faktury")});
    QString number;
    if (!pForm)
        cWrittenAttachment_.clear();
    if (pTyp == 1)
        planFollowUps(pInterFA, number);
    if (!pForm) {
        nFollowUpState = 0;
        SetUpOptionsMenu();
        writeAttachment(PrintRenderer::Invoice, number);
        return;
    }
    if (pTyp != 1)
        nFollowUpState = 0;
    previewPath();
}

void frmTisk::planFollowUps(qint32 inter, QString &invoiceNumber)
{
    using namespace platform::db;
    nFollowUpState = 0;
    if (!modMain::gDatabase)
        return;
    try {
        auto head = modMain::gDatabase->OpenRecordset(
            QStringLiteral("select * from f_vyfa where inter=") + modMain::ToSqlLiteral(inter), dbOpenSnapshot);
        if (head->EOF())
            return;
        invoiceNumber = (*head)[QStringLiteral("faktura")].toString().trimmed();
        auto series = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from s_farady where nazevrady=") +
                                                            modMain::ToSqlLiteral((*head)[QStringLiteral("FaRada")]),
                                                        dbOpenSnapshot);
        bool envelope = false;
        for (const char *c : {"icop", "dicp", "NazevP", "JmenoP", "UliceP", "MestoP", "PscP", "StatP"})
            if (!blankOrNull((*head)[QString::fromLatin1(c)], false))
                envelope = true;
        if (!envelope) {
            auto org = modMain::gDatabase->OpenRecordset(
                QStringLiteral("select * from f_organ where ico=") + modMain::ToSqlLiteral((*head)[QStringLiteral("Ico")]),
                dbOpenSnapshot);
            if (!org->EOF())
                for (const char *c : {"zjmeno", "zulice", "zmesto", "zpsc", "zstat"})
                    if (!blankOrNull((*org)[QString::fromLatin1(c)], true))
                        envelope = true;
        }
        nFollowUpState = envelope ? 2 : 0;
        if (!series->EOF() && (*series)[QStringLiteral("TiskDL")].toString() == translated("A"))
            nFollowUpState = nFollowUpState == 2 ? 62 : 6;
    } catch (const VbError &e) {
        messages().msgBox(e.description(), vbExclamation, Caption());
        nFollowUpState = 0;
    }
}

QString frmTisk::SafeFileName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char(':') || c == QLatin1Char('.') || c == QLatin1Char('\\'))
            out += QLatin1Char('-');
        else if (c.unicode() < 32 || QStringLiteral("<>\"|?*").contains(c))
            out += QLatin1Char('_');
        else
            out += c;
    }
    return out.trimmed();
}

QString frmTisk::AttachmentPath(const QString &invoiceNumber, qint32 inter)
{
    QString name = SafeFileName(invoiceNumber.trimmed());
    if (name.isEmpty())
        name = QStringLiteral("i") + QString::number(inter);
    return modMain::gProgramFolder + QStringLiteral("Temp/mail-att-") + name + QStringLiteral(".pdf");
}

void frmTisk::writeAttachment(PrintRenderer which, const QString &invoiceNumber)
{
    nPage = 0;
    nDeviceKind = deviceKindPdf;
    nCopies = 1;
    if (!oPdf)
        oPdf = std::make_unique<clsPDF>();
    oDevice = oPdf.get();
    const QString path = AttachmentPath(invoiceNumber, nDocInter);
    // An older attachment of this name never stands in for this one.
    modMain::gFso.DeleteFile(path, true);
    if (!oPdf->NewPDF()) {
        messages().msgBox(translated("PDF soubor nelze vytvořit."), vbOKOnly, Caption());
        selectPreview();
        return;
    }
    oPdf->NewPage();
    oPdf->setOrientation(1);
    const bool ok = runRenderer(which);
    const QString folder = modMain::gProgramFolder + QStringLiteral("Temp");
    if (ok) {
        if ((!modMain::gFso.FolderExists(folder) && !modMain::gFso.CreateFolder(folder)) || !oPdf->SaveTo(path) ||
            !modMain::gFso.FileExists(path)) {
            modMain::gFso.DeleteFile(path, true);
            messages().msgBox(translated("PDF soubor nelze vytvořit."), vbOKOnly, Caption());
        } else {
            cWrittenAttachment_ = path;
        }
    }
    oPdf->ClosePDF();
    selectPreview();
}

void frmTisk::TiskFakturHromadny(quint8 pTyp, const invoiceprint::BulkList &pIntery, const QString &pMena)
{
    aBulkList = pIntery;
    previewJob({.kind = printInvoices, .subKind = pTyp, .currency = pMena, .caption = translated("Hromadný tisk faktur")});
}

static QString invoiceNumberOf(qint32 inter)
{
    using namespace platform::db;
    if (!modMain::gDatabase)
        return {};
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select * from f_vyfa where inter=") + modMain::ToSqlLiteral(inter), dbOpenSnapshot);
    return rs->EOF() ? QString() : (*rs)[QStringLiteral("faktura")].toString();
}

void frmTisk::writeInvoiceAttachment(PrintRenderer which, qint32 inter)
{
    cWrittenAttachment_.clear();
    QString number;
    try {
        number = invoiceNumberOf(inter);
    } catch (const VbError &e) {
        messages().msgBox(e.description(), vbExclamation, Caption());
        return;
    }
    writeAttachment(which, number);
}

void frmTisk::TiskDDPP(qint32 pInterFA, bool pForm)
{
    setUpJob({.kind = printPaymentTaxDocument, .subKind = 1, .inter = pInterFA, .currency = QString()});
    if (pForm)
        previewJob({.kind = printPaymentTaxDocument, .caption = translated("Tisk daňového dokladu o přijetí platby")});
    else
        writeInvoiceAttachment(PrintRenderer::Invoice, pInterFA);
}

void frmTisk::TiskParagonu(qint32 pInterFA, bool pForm)
{
    setUpJob({.kind = printTillReceipt, .subKind = 1, .inter = pInterFA, .currency = QString()});
    if (pForm)
        previewJob({.kind = printTillReceipt, .caption = translated("Tisk zjednodušeného daňového dokladu")});
    else
        writeInvoiceAttachment(PrintRenderer::TillReceipt, pInterFA);
}

void frmTisk::TiskPrijDokl(qint32 pInterPD)
{
    previewJob({.kind = printCashDocument, .inter = pInterPD, .caption = QString()});
}

void frmTisk::TiskPrijDokl2(qint32 pInterPD)
{
    previewJob({.kind = printCashDocumentTwice, .inter = pInterPD, .caption = QString()});
}

void frmTisk::TiskDodList(quint8 pTyp, qint32 pInterFA, const QString &pMena)
{
    previewJob({.kind = pTyp, .subKind = 1, .inter = pInterFA, .currency = pMena,
                .caption = translated("Tisk dodacího listu")});
}

void frmTisk::TiskDodListMP(quint8 pTyp, const QString &pSklad, qint32 pDoklad)
{
    cWarehouse = pSklad;
    previewJob({.kind = printStockDeliveryNote, .subKind = pTyp, .inter = pDoklad, .currency = translated("Kč"),
                .caption = translated("Tisk dodacího listu")});
}

void frmTisk::TiskNabList(qint32 pInterFA, const QString &pMena)
{
    previewJob({.kind = printOfferSheet, .subKind = 1, .inter = pInterFA, .currency = pMena,
                .caption = translated("Tisk nabídkového listu")});
}

void frmTisk::TiskSql(quint8 pTyp, const QString &pSql, const QString &pNadpis, const Variant &pParam1,
                      const Variant &pParam2, const Variant &pParam3, const Variant &pParam4)
{
    cSql = pSql;
    cParam1 = pParam1;
    cParam2 = pParam2;
    cParam3 = pParam3;
    cParam4 = pParam4;
    previewJob({.kind = printSqlReport, .subKind = pTyp, .caption = pNadpis});
}

void frmTisk::TiskObjednavky(quint8 pTyp, qint32 pInterOBJ, const QString &pMena)
{
    previewJob({.kind = printOrder, .subKind = pTyp, .inter = pInterOBJ, .currency = pMena, .caption = translated("Tisk")});
}

void frmTisk::TiskPrikazu(quint8 pTyp, qint32 pInterPRI, const QString &pMena)
{
    previewJob({.kind = printPaymentOrder, .subKind = pTyp, .inter = pInterPRI, .currency = pMena,
                .caption = translated("Tisk příkazu k úhradě")});
}

void frmTisk::TiskVypisu(qint32 pInterVY)
{
    previewJob({.kind = printBankStatement, .inter = pInterVY, .caption = translated("Tisk bankovního výpisu")});
}

void frmTisk::TiskKnihyJizd(qint32 pInterV, const QString &pOd, const QString &pDo)
{
    cParam1 = pOd;
    cParam2 = pDo;
    previewJob({.kind = printLogBook, .inter = pInterV, .caption = translated("Tisk knihy jízd")});
}

void frmTisk::TiskPAcp(const QString &pIco, qint32 pInter, const QString &pSelect)
{
    cParam1 = pIco;
    cParam2 = pSelect;
    previewJob({.kind = printPostalSheet, .inter = pInter, .caption = translated("Tisk poštovního podacího archu")});
}

// ---- options menu -------------------------------------------------------------------------------

bool frmTisk::haulageVariant() const
{
    return modMain::gAppTitle.compare(QLatin1String("Skelomar"), Qt::CaseInsensitive) == 0;
}

void frmTisk::SetUpOptionsMenu()
{
    const bool haulage = haulageVariant();
    if (!haulage) {
        for (MenuItem *m : {&mnuNakl, &mnuVykl, &mnuPruvodniText, &mnuPotvrzeni, &mnuObjSml})
            m->setVisible(false);
    } else {
        mnuPruvodniText.setChecked(true);
        mnuKonecnyText.setChecked(true);
    }
    auto haulageLoading = [&] {
        if (haulage)
            for (MenuItem *m : {&mnuNakladka, &mnuNakladkaText, &mnuVykladka, &mnuVykladkaText})
                m->setEnabled(true);
    };
    const int kind = nDocumentKind;
    if (isInvoiceFamily(kind)) {
        mnuRazitko.setEnabled(true);
        mnuRazitko.setChecked(mainInvoiceStampTicked());
        mnuRozpis.setEnabled(kind == 4 || kind == 12 || kind == 18);
        mnuKurz.setEnabled(true);
        mnuPotvrzeni.setChecked(false);
        haulageLoading();
        mnuJazykTisku.setVisible(true);
    } else if (kind == 5) {
        mnuRazitko.setEnabled(true);
        mnuRazitko.setChecked(false);
        mnuPotvrzeni.setChecked(false);
        mnuKonecnyText.setVisible(false);
        mnuJazykTisku.setVisible(true);
    } else if (kind == 16) {
        mnuPotvrzeni.setChecked(false);
        mnuKonecnyText.setVisible(false);
        mnuJazykTisku.setVisible(true);
    } else if (kind == 8) {
        mnuSoucty.setVisible(true);
        for (MenuItem *m : {&mnuRazitko, &mnuKurz, &mnuNakl, &mnuVykl, &mnuPotvrzeni, &mnuRozpis, &mnuPruvodniText,
                            &mnuKonecnyText})
            m->setVisible(false);
        mnuJazykTisku.setVisible(true);
    } else if (kind == 9) {
        mnuRazitko.setEnabled(true);
        mnuRazitko.setChecked(mainOrderStampTicked());
        mnuPotvrzeni.setEnabled(true);
        mnuPotvrzeni.setChecked(true);
        if (!haulage) {
            mnuObjSml.setChecked(false);
        } else {
            mnuObjSml.setVisible(true);
            if (modMain::gAltOrderLayout) {
                mnuPruvodniText.setChecked(false);
                mnuKonecnyText.setChecked(false);
            }
        }
        haulageLoading();
        mnuJazykTisku.setVisible(true);
    } else if (kind == 10 || kind == 13 || kind == 19) {
        mnuPotvrzeni.setChecked(false);
    } else if (kind == 20) {
        mnuRazitko.setEnabled(true);
        mnuRazitko.setChecked(mainInvoiceStampTicked());
        mnuRozpis.setEnabled(false);
        mnuKurz.setEnabled(false);
        mnuPotvrzeni.setChecked(false);
        mnuJazykTisku.setVisible(false);
    }

    if (kind == 1 || kind == 2 || kind == 3) {
        cmdVolby.setVisible(false);
        return;
    }
    auto on = [](const MenuItem &m) { return m.Visible() && m.Enabled(); };
    const bool any = on(mnuRazitko) || on(mnuKurz) ||
                     (mnuNakl.Visible() && (mnuNakladka.Enabled() || mnuNakladkaText.Enabled())) ||
                     (mnuVykl.Visible() && (mnuVykladka.Enabled() || mnuVykladkaText.Enabled())) ||
                     on(mnuPotvrzeni) || on(mnuRozpis) || on(mnuPruvodniText) || on(mnuKonecnyText) || on(mnuSoucty) ||
                     mnuJazykTisku.Visible();
    cmdVolby.setVisible(any);
}

void frmTisk::switchOption(MenuItem &item)
{
    if (!bActivated || bRenderRunning)
        return;
    item.setChecked(!item.Checked());
    ReRender();
}

void frmTisk::chooseLanguage(int index)
{
    if (!bActivated || bRenderRunning)
        return;
    modMain::gDocPrintTexts.reset();
    modMain::LoadPrintTranslations(QString::number(index + 1));
    ReRender();
}

// ---- logo and stamp -----------------------------------------------------------------------------

void frmTisk::LoadLogoAndStamp(const QString &kindCode, const QString &seriesName)
{
    if (nDocumentKind == printCashDocumentTwice) {
        oLogo = QImage();
        oStamp = QImage();
        return;
    }
    using namespace platform::db;
    auto param = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from s_param"), dbOpenSnapshot);
    auto text = [&](const char *col) { return (*param)[QString::fromLatin1(col)].toString(); };
    auto number = [&](const char *col) { return int((*param)[QString::fromLatin1(col)].toDouble()); };
    auto flag = [&](const char *col) { return (*param)[QString::fromLatin1(col)].toBool(); };
    int stampSize = 0;
    if (flag("JednotneLogo")) {
        cLogoFile = text("Logo");
        cStampFile = text("Razitko");
        stampSize = number("RazitkoRozmer");
    } else if (kindCode == QLatin1String("O")) {
        cLogoFile = text("LogoObj");
        cStampFile = text("RazitkoObj");
        stampSize = number("RazitkoRozmerObj");
    } else if (kindCode == QLatin1String("DF")) {
        cLogoFile = text("LogoDF");
        cStampFile = text("RazitkoDF");
        stampSize = number("RazitkoRozmerDF");
    } else if (kindCode == QLatin1String("PD")) {
        cLogoFile = text("LogoPD");
        cStampFile = text("RazitkoPD");
        stampSize = number("RazitkoRozmerPD");
    } else if (!flag("JednotneRady") && !seriesName.isEmpty()) {
        auto series = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select * From S_farady where nazevrady=") + modMain::ToSqlLiteral(seriesName), dbOpenSnapshot);
        // A series that is not found has no logo and no stamp of its own; the
        // previous document's never carry over.
        cLogoFile = series->EOF() ? QString() : (*series)[QStringLiteral("Logo")].toString();
        cStampFile = series->EOF() ? QString() : (*series)[QStringLiteral("Razitko")].toString();
    } else {
        cLogoFile = text("LogoVF");
        cStampFile = text("RazitkoVF");
        stampSize = number("RazitkoRozmerVF");
    }

    // A bulk run loads the same pictures for every document: each file is decoded once
    // while it stays unchanged.
    auto load = [](const QString &path, double &w, double &h) {
        static std::map<QString, std::pair<QDateTime, QImage>> decoded;
        const QDateTime changed = QFileInfo(path).lastModified();
        auto known = decoded.find(path);
        if (known == decoded.end() || known->second.first != changed)
            known = decoded.insert_or_assign(path, std::make_pair(changed, QImage(path))).first;
        const QImage img = known->second.second;
        if (img.isNull())
            throw VbError(481, QStringLiteral("Neplatný obrázek"));
        const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 96 / 0.0254;
        w = img.width() / dpmX * 1000;
        h = img.height() / dpmY * 1000;
        return img;
    };
    if (cLogoFile.trimmed().isEmpty() || !modMain::gFso.FileExists(cLogoFile)) {
        oLogo = QImage();
    } else {
        double w = 0, h = 0;
        oLogo = load(cLogoFile, w, h);
        // Both limits hold: at most 14 mm high and 100 mm wide.
        double lw = w, lh = h;
        if (lh > 14) {
            lw = 14 * w / h;
            lh = 14;
        }
        if (lw > 100) {
            lh = 100 * h / w;
            lw = 100;
        }
        nLogoWidth = float(lw);
        nLogoHeight = float(lh);
    }
    stampSize = std::clamp(stampSize, -50, 50);
    if (cStampFile.trimmed().isEmpty()) {
        oStamp = QImage();
        mnuRazitko.setEnabled(false);
        mnuRazitko.setChecked(false);
    } else if (modMain::gFso.FileExists(cStampFile)) {
        double w = 0, h = 0;
        oStamp = load(cStampFile, w, h);
        double sw = w, sh = h;
        if (stampSize < 0) {
            sh = -stampSize;
            sw = -stampSize * w / h;
        } else if (stampSize > 0) {
            sw = stampSize;
            sh = stampSize * h / w;
        } else if (h > 25) {
            sh = 25;
            sw = 25 * w / h;
        } else if (w > 100) {
            sw = 100;
            sh = 100 * h / w;
        }
        nStampWidth = float(sw);
        nStampHeight = float(sh);
    } else {
        oStamp = QImage();
        if (bActivated) {
            modMain::SoundBeep(400, 150);
            messages().msgBox(translated("Soubor s razítkem nebyl nalezen"), vbInformation, Caption());
        }
        mnuRazitko.setEnabled(false);
        mnuRazitko.setChecked(false);
    }
}

// ---- output commands ------------------------------------------------------------------------------

QString frmTisk::GetDefaultPrinter()
{
    const QString name = printers().defaultPrinterName();
    return name.isEmpty() ? QString() : name + QStringLiteral(",,");
}

void frmTisk::SetDefaultPrinter(const QString &deviceString)
{
    // The system's default is never changed: the print window's printer goes back to
    // the one named, for the next job of this run.
    printerName_ = deviceString.section(QLatin1Char(','), 0, 0);
    if (auto *p = dynamic_cast<PrinterDevice *>(printer_.get()))
        p->setPrinterName(printerName_);
}

bool frmTisk::ShowPrintDialog()
{
    printer().setOrientation(DefOrient);
    printer().font().Size = DefPismo;
    // The printer chosen last is remembered per user and offered again.
    QString proposed = modMain::GetSettingValue(QStringLiteral("PrinterName"), QString());
    if (proposed.isEmpty())
        proposed = cDefaultPrinter.section(QLatin1Char(','), 0, 0);
    // Into a file, the document goes where and under the name its PDF would. The
    // dialog refuses a file whose folder is missing, so the folder is made first.
    const QString folder = PdfFolder();
    if (!modMain::gFso.FolderExists(folder))
        modMain::gFso.CreateFolder(folder);
    const auto choice =
        dialogs().choosePrinter(proposed, folder + QLatin1Char('/') + PdfFileName() + QStringLiteral(".pdf"));
    printFile_.clear();
    if (!choice.accepted || (choice.name.isEmpty() && choice.outputFile.isEmpty())) {
        if (!cDefaultPrinter.isEmpty())
            SetDefaultPrinter(cDefaultPrinter);
        setMousePointer(vbDefault);
        // Confirmed with nothing to print on: the machine has no printer.
        if (choice.accepted)
            messages().msgBox(translated("Není k dispozici žádná tiskárna. Tisk nelze provést."), vbExclamation,
                              Caption());
        return false;
    }
    setMousePointer(vbHourglass);
    if (!choice.outputFile.isEmpty()) {
        // Into a file: one copy, since a further one would only write the file again.
        // The printer remembered for the user stays as it was.
        printFile_ = choice.outputFile;
        if (auto *p = dynamic_cast<PrinterDevice *>(&printer()))
            p->setOutputFile(printFile_);
        nCopies = 1;
    } else {
        modMain::SaveSettingValue(QStringLiteral("PrinterName"), choice.name);
        printerName_ = choice.name;
        if (auto *p = dynamic_cast<PrinterDevice *>(&printer()))
            p->setPrinterName(choice.name);
        nCopies = qint16(std::max(1, choice.copies));
    }
    setMousePointer(vbDefault);
    return true;
}

void frmTisk::cmdTisk_Click()
{
    if (!ShowPrintDialog())
        return;
    if (!cDocFileName.isEmpty())
        if (QClipboard *cb = QGuiApplication::clipboard()) {
            cb->clear();
            cb->setText(cDocFileName);
        }
    const qint16 page = nPage;
    SelectDevice(printer());
    printer().clearJobFailed();
    RenderToDevice();
    // A job the printer never started is not passed over as printed.
    if (printer().jobFailed())
        messages().msgBox(printFile_.isEmpty()
                              ? translated("Tiskárna není připravena. Zkontrolujte stav tiskárny a tisk opakujte.")
                              : translated("PDF soubor nelze vytvořit."),
                          vbExclamation, Caption());
    printer().clearJobFailed();
    nPage = page;
    selectPreview();
}

void frmTisk::cmdPDF_Click()
{
    cDocFileName.clear();
    const qint16 page = nPage;
    nPage = 0;
    nDeviceKind = deviceKindPdf;
    nCopies = 1;
    if (!oPdf)
        oPdf = std::make_unique<clsPDF>();
    oDevice = oPdf.get();
    auto back = [&] {
        nPage = page;
        selectPreview();
    };
    if (!oPdf->NewPDF()) {
        messages().msgBox(translated("PDF soubor nelze vytvořit."), vbOKOnly, Caption());
        back();
        return;
    }
    if ((notJpeg(cLogoFile) || notJpeg(cStampFile)) && showQuickHelp)
        showQuickHelp(12);
    oPdf->NewPage();
    oPdf->setOrientation(1);
    // A document that failed is not saved; an older file of its name stays as it was.
    if (!renderKind()) {
        oPdf->ClosePDF();
        back();
        return;
    }
    const QString name = PdfFileName();
    const QString folder = PdfFolder();
    QString path = folder + QStringLiteral("/") + name + QStringLiteral(".pdf");
    // A file of that name may be another document's: never replaced without the user's word.
    if (modMain::gFso.FileExists(path)) {
        const int answer = messages().msgBox(
            translated("Soubor") + QStringLiteral(" ") + name + QStringLiteral(".pdf ") + translated("již existuje.") +
                QStringLiteral("\r\n") + translated("Ano: nahradit jej, Ne: uložit nový soubor vedle něj, Storno: neukládat."),
            vbYesNoCancel + vbQuestion, Caption());
        if (answer == vbCancel) {
            oPdf->ClosePDF();
            back();
            return;
        }
        if (answer == vbNo)
            path = FreePdfPath(folder, name);
    }
    // Written beside and then put in place, so a failed write leaves the older file whole.
    const QString part = path + QStringLiteral(".part");
    bool saved = (modMain::gFso.FolderExists(folder) || modMain::gFso.CreateFolder(folder)) && oPdf->SaveTo(part) &&
                 std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) == 0;
    if (!saved) {
        QFile::remove(part);
        messages().msgBox(translated("PDF soubor nelze vytvořit."), vbOKOnly, Caption());
    }
    oPdf->ClosePDF();
    if (saved)
        modMain::OpenWithShell(path);
    back();
}

QString frmTisk::PdfFolder()
{
    return modMain::gProgramFolder + QStringLiteral("pdf");
}

QString frmTisk::PdfFileName() const
{
    QString name = cDocFileName;
    // A document its renderer gives no name: its title and the day.
    if (name.trimmed().isEmpty() && !DefNadpis.trimmed().isEmpty())
        name = reports::documentFileName(DefNadpis, {Variant(appClock().today())});
    if (name.trimmed().isEmpty())
        name = modMain::gAppTitle;
    return SafeFileName(name);
}

QString frmTisk::FreePdfPath(const QString &folder, const QString &name)
{
    for (int n = 2;; ++n) {
        const QString path = folder + QStringLiteral("/%1 (%2).pdf").arg(name, QString::number(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

void frmTisk::cmdSave_Click()
{
    QString name = cDocFileName;
    modMain::SavePictureAs(preview_.pageImage(nPage, 150), name);
}

void frmTisk::cmdNastav_Click()
{
    const quint8 size = DefPismo;
    const qint32 orientation = DefOrient;
    const bool chosen = listingSettingsChosen;
    auto *dlg = new frmNastavTisk(*this);
    dlg->Show(vbModal);
    if (!dlg->isUnloaded())
        dlg->Unload();
    // Another size or orientation, or settings now kept as chosen, give other columns
    // outside: they are asked anew.
    if (DefPismo != size || DefOrient != orientation || listingSettingsChosen != chosen)
        listingCutAccepted_ = false;
    selectPreview();
    RenderGridListing();
    nPage = 0;
    selectPreview();
    showPage(0);
}
