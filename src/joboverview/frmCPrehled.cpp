#include "joboverview/frmCPrehled.h"

#include "rules/modMain_care.h"
#include "common/frmInputBox.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "common/overviewGrid.h"
#include "common/waitwindows.h"
#include "printing/frmTisk.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace platform::forms;

namespace {

QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }


QPointer<frmCPrehled> gInstance;

const char *const kCaptionSuffix[] = {"",
                                      " přehled - všechny záznamy",
                                      " přehled - roční záznamy",
                                      " přehled - pololetní záznamy",
                                      " přehled - čtvrtletní záznamy",
                                      " přehled - minulý měsíc",
                                      " přehled - aktuální měsíc",
                                      " přehled - záznamy za období",
                                      " přehled"};

} // namespace

frmCPrehled::frmCPrehled()
    : Form(QStringLiteral("frmCPrehled")), flgGrid(*this, QStringLiteral("flg")), lblVyberLabel(*this, QStringLiteral("lblVyber")),
      flgSoucty(*this, QStringLiteral("flgSoucty")), picFlgToolTip(*this, QStringLiteral("picFlgToolTip")),
      lblFlgToolTip(picFlgToolTip, QStringLiteral("lblFlgToolTip")), cmdHledat(*this, QStringLiteral("cmdHledat")),
      tmr(*this, QStringLiteral("tmr")), fraRBtn(*this, QStringLiteral("fraRBtn")), cmdRef(fraRBtn, QStringLiteral("cmdRef")),
      cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")), cmdEnd(fraRBtn, QStringLiteral("cmdEnd")),
      fill_(*this, flgGrid, true)
{
    setClientSize(12045, 8100);
    flgGrid.Move(0, 0, 11835, 6015);
    flgGrid.setCols(joboverview::kGridColumns);
    flgGrid.setRows(1);
    flgGrid.setFixedRows(1);
    flgGrid.setFixedCols(0);
    flgGrid.setBackColorSel(RGB(0, 192, 192));
    lblVyberLabel.Move(120, 6060, 11685, 285);
    lblVyberLabel.setUseMnemonic(false);
    lblVyberLabel.setForeColor(RGB(0, 0, 128));
    flgSoucty.Move(120, 6750, 7875, 1005);
    flgSoucty.setCols(7);
    flgSoucty.setRows(1);
    flgSoucty.setFixedRows(1);
    flgSoucty.setFixedCols(1);
    picFlgToolTip.setVisible(false);
    cmdHledat.setCaption(QStringLiteral("&Vyhledat"));
    cmdHledat.Move(10800, 6480, 975, 585);
    tmr.setInterval(100);
    tmr.setEnabled(false);
    fraRBtn.setBorderStyle(0);
    fraRBtn.Move(8220, 7260, 3825, 765);
    cmdRef.setCaption(QStringLiteral("&Obnovení dat"));
    cmdRef.Move(0, 0, 1185, 585);
    cmdTiskP.setCaption(QStringLiteral("&Tisk přehledu"));
    cmdTiskP.Move(1200, 0, 1185, 585);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.Move(2400, 0, 1185, 585);

    FORMS_ON(cmdRef, Click);
    FORMS_ON(cmdTiskP, Click);
    FORMS_ON(cmdEnd, Click);
    FORMS_ON(cmdHledat, Click);
    FORMS_ON(tmr, Timer);
    flgGrid.KeyPress = [this](int &k) { flg_KeyPress(k); };
    flgGrid.MouseDown = [this](int b, int sh, double x, double y) { flg_MouseDown(b, sh, x, y); };
    flgGrid.MouseUp = [this](int b, int sh, double x, double y) { flg_MouseUp(b, sh, x, y); };
    flgGrid.MouseMove = [this](int b, int sh, double x, double y) { flg_MouseMove(b, sh, x, y); };
    flgGrid.DblClick = [this] { flg_DblClick(); };
    fill_.rowWritten = [this](int row) { rowWritten(row); };
    fill_.keyOf = joboverview::JobKeyOf;
    fill_.finished = [this] { finishFill(); };
    fill_.failed = [this](const platform::VbError &e) { fillFailed(e); };
}

frmCPrehled::~frmCPrehled() = default;

frmCPrehled &frmCPrehled::instance()
{
    if (!gInstance || gInstance->isUnloaded())
        gInstance = new frmCPrehled;
    return *gInstance;
}

frmCPrehled *frmCPrehled::existing() { return gInstance && !gInstance->isUnloaded() ? gInstance.data() : nullptr; }

QString frmCPrehled::OverviewFilePath()
{
    return modMain::PrivateTempFolder() + QLatin1Char('/') + QLatin1String(joboverview::kOverviewFileName);
}

// ---- Run and the periods -----------------------------------------------------------------------

void frmCPrehled::Run(quint8 pFunkce, qint32 pInter, quint8 pTyp)
{
    const bool built = bIsLoaded;
    const bool changed = pTyp != nTyp || pFunkce != funkce_;
    funkce_ = pFunkce;
    if (pFunkce >= All && pFunkce <= CurrentMonth) {
        cPeriodCondition = joboverview::PeriodCondition(pFunkce, platform::appClock().today());
    } else if (pFunkce == EnteredPeriod) {
        if (!askPeriod())
            return;
    } else if (pFunkce == DocumentJob) {
        if (!documentPeriod(pInter))
            return;
    }
    if (built) {
        cmdRef_Click();
        if (pTyp != nTyp) {
            nTyp = pTyp;
            SetupColumns(true);
        }
        if (changed)
            SetTitle();
        if (pFunkce != EnteredPeriod)
            return;
    } else {
        nTyp = pTyp;
        // A window whose build failed stays loaded: its caption follows the new period.
        if (isLoaded())
            SetTitle();
    }
    Show();
}

bool frmCPrehled::askPeriod()
{
    for (;;) {
        QPointer<frmInputBox> box = new frmInputBox;
        box->Nacti(2);
        const QString from = box ? box->txtOd.Text() : QString();
        const QString to = box ? box->txtDo.Text() : QString();
        if (box && !box->isUnloaded())
            box->Unload();
        if (from.isEmpty() && to.isEmpty()) {
            if (platform::messages().msgBox(tx("Období nebylo zadáno. Opakujte zadání."),
                                            platform::vbInformation | platform::vbOKCancel, modMain::gAppTitle) != platform::vbOK)
                return false;
            continue;
        }
        // A period given by one date is open at the other end.
        cPeriodCondition = joboverview::DateRangeCondition(joboverview::DialogDateBound(from), joboverview::DialogDateBound(to));
        return true;
    }
}

bool frmCPrehled::documentPeriod(qint32 inter)
{
    joboverview::DocumentJob found;
    try {
        found = joboverview::FindDocumentJob(*modMain::gDatabase, inter);
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(tx("Při načítání dat došlo k chybě") + QStringLiteral("\r\n") + e.description(),
                                    platform::vbCritical, tx("Celkový přehled"));
        return false;
    }
    if (!found.message.isEmpty()) {
        platform::messages().msgBox(modMain::TranslateText(found.message), platform::vbInformation | platform::vbOKCancel,
                                    tx("Celkový přehled"));
        return false;
    }
    nFindJobInter = found.jobInter;
    const QDate first(found.termin.year(), found.termin.month(), 1);
    cPeriodCondition = joboverview::DateRangeCondition(first.toString(QStringLiteral("yyyyMMdd")),
                                                       first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd")));
    return true;
}

void frmCPrehled::SetTitle()
{
    if (funkce_ < All || funkce_ > DocumentJob)
        return;
    const char *word = nTyp == Check ? "Kontrolní" : "Celkový";
    setCaption(modMain::TranslateText(QString::fromUtf8(word) + QString::fromUtf8(kCaptionSuffix[funkce_])));
}

// ---- buttons -----------------------------------------------------------------------------------------

void frmCPrehled::cmdRef_Click() { tmr.setEnabled(true); }

void frmCPrehled::cmdTiskP_Click()
{
    frmTisk &t = frmTisk::instance();
    t.setCaption(Caption() + QLatin1Char(' ') + tx("- náhled"));
    t.Tisk(flgGrid, Caption());
}

// ---- load, activation, layout, closing ----------------------------------------------------------

void frmCPrehled::Form_Load()
{
    bIsLoaded = false;
    query = joboverview::Query();
    selection = modFilter::Selection();
    overviewgrid::UseOverviewBackground(flgGrid);
    SetupColumns(true);
    modMain::TranslateForm(*this, 0);
    SetTitle();
}

void frmCPrehled::Form_Activate()
{
    if (!bIsLoaded && !building_)
        tmr.setEnabled(true);
    modMouse::OverviewActivated(*this);
    flgGrid.SetFocus();
}

void frmCPrehled::Form_Deactivate() { modMouse::OverviewDeactivated(); }

void frmCPrehled::Form_Resize()
{
    const double w = Width();
    const double h = std::max(std::floor(Height()), 3000.0);
    // The caption, at least as tall as this window's own frame.
    const double c = std::max<double>(modMain::gCaptionHeight, Height() - ScaleHeight());
    if (w > 11940) {
        flgGrid.setWidth(w - 125);
        // The button frame keeps its right edge inside the client area.
        fraRBtn.setLeft(std::max(8220.0, ScaleWidth() - 60 - fraRBtn.Width()));
    } else {
        flgGrid.setWidth(11815);
        fraRBtn.setLeft(8220);
    }
    flgGrid.setHeight(std::max(0.0, h - 1450 - c));
    lblVyberLabel.setTop(flgGrid.Top() + flgGrid.Height() + 60);
    flgSoucty.setTop(lblVyberLabel.Top() + lblVyberLabel.Height());
    fraRBtn.setTop(h - c - 735);
    // The grid grows down to the sums: kept at its designed place the search button
    // would stand over it, so it goes into the row of the buttons, and the sums end
    // before it.
    cmdHledat.Move(fraRBtn.Left() - 60 - cmdHledat.Width(), fraRBtn.Top());
    flgSoucty.setWidth(std::min(9350.0, cmdHledat.Left() - 250));
}

void frmCPrehled::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    tmr.setEnabled(false);
    dropOverviewDatabase();
    modMain::SaveGridColumnWidths(flgGrid, widthsKey());
}

void frmCPrehled::dropOverviewDatabase()
{
    // The fill reads the rows that go here.
    fill_.stop();
    try {
        if (oRows)
            oRows->Close();
        if (oOverviewDb)
            oOverviewDb->Close();
        if (oOverviewWorkspace)
            oOverviewWorkspace->Close();
    } catch (const platform::VbError &) {
    }
    oRows.reset();
    oOverviewDb.reset();
    oOverviewWorkspace.reset();
    try {
        modMain::gFso.DeleteFile(OverviewFilePath(), true);
    } catch (const platform::VbError &) {
        // No temporary folder: nothing to remove, and the build tells why it cannot create the file.
    }
}

// ---- the build -------------------------------------------------------------------------------------

void frmCPrehled::tmr_Timer()
{
    // One arming, one build: an arming during this one gives exactly one more.
    tmr.setEnabled(false);
    // The wait window and the messages hand the activation back to this window when
    // they close: that is no new activation, and must not start another build.
    building_ = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{building_};
    QPointer<Hlaska> wait = new Hlaska;
    wait->HlaskaText(tx("Probíhá načtení údajů. Moment prosím..."));
    wait->setTakesFocus(false);
    wait->Show();
    DoEvents();
    auto fail = [&](const char *text, const QString &detail, const char *lineBreak) {
        if (wait && !wait->isUnloaded())
            wait->Unload();
        platform::messages().msgBox(tx(text) + QLatin1String(lineBreak) + detail, platform::vbCritical, Caption());
    };

    dropOverviewDatabase();
    try {
        oOverviewWorkspace = platform::db::Workspace::create(QStringLiteral("admin"), QString());
        oOverviewDb = oOverviewWorkspace->CreateDatabase(OverviewFilePath(), QLatin1String(joboverview::kOverviewLocale));
    } catch (const platform::VbError &e) {
        fail("Při vytváření lokální databáze došlo k chybě", e.description(), "\n");
        return;
    }
    try {
        const joboverview::SourceData data =
            joboverview::ReadSources(*modMain::gDatabase, cPeriodCondition, modMain::gUserLogin, modMain::gHomeCurrency);
        builtDocuments.clear();
        issuedByCurrency = joboverview::BuildPrehled(*oOverviewDb, data,
                                                     [this](std::span<const joboverview::OverviewRow> rows) { builtDocuments.add(rows); });
        issuedTotals = joboverview::IssuedTotals(issuedByCurrency);
        aInvoiceCurrencies = data.invoiceCurrencies;
    } catch (const platform::VbError &e) {
        fail("Při načítání dat došlo k chybě", e.description(), "\r\n");
        return;
    }
    QString error;
    if (!openRows(&error)) {
        fail("Při načítání dat došlo k chybě", error, "\r\n");
        return;
    }
    bIsLoaded = true;
    if (wait && !wait->isUnloaded())
        wait->Unload();
}
