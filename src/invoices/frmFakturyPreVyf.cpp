#include "frmFakturyPreVyf.h"

#include "frmFakturyAktVyf.h"
#include "frmFakturyPlatby.h"
#include "frmFakturyPrijDoklad.h"
#include "invoiceActions.h"
#include "invoiceMail.h"
#include "rules/userRights.h"
#include "rules/invoicePayments.h"

#include "common/mainWindowHooks.h"
#include "rules/modArchive.h"
#include "rules/modMain_locks.h"
#include "frames/popups_env.h"
#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "common/overviewGrid.h"
#include "common/overviewInput.h"
#include "common/runReported.h"
#include "lookup/PickerKind.h"
#include "lookup/frmZobrazCis.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QCursor>
#include <optional>
#include <QPointer>

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;

namespace {

QString lit(const QString &text) { return modMain::ToSqlLiteral(Variant(text)); }

QDate today() { return platform::appClock().today(); }

frmFakturyPreVyf::Keep &keepOf(int which)
{
    static frmFakturyPreVyf::Keep keeps[3];
    return keeps[which];
}

} // namespace

std::function<void(qint32, quint8, const QString &)> frmFakturyPreVyf::openEditor =
    [](qint32 inter, quint8 mode, const QString &smer) {
        auto *editor = new frmFakturyAktVyf;
        editor->Aktualizace(inter);
        editor->setFunkce(mode);
        editor->setSmer(smer);
        editor->Show();
    };

frmFakturyPreVyf &frmFakturyPreVyf::of(Keep &keep)
{
    if (!keep.window || keep.window->isUnloaded())
        keep.window = new frmFakturyPreVyf(keep);
    return *keep.window;
}

namespace modMain {
frmFakturyPreVyf &gIssuedInvoiceList()
{
    frmFakturyPreVyf::Keep &k = keepOf(0);
    if (!k.window)
        k.smer = QStringLiteral("V");
    return frmFakturyPreVyf::of(k);
}
frmFakturyPreVyf &gReceivedInvoiceList()
{
    frmFakturyPreVyf::Keep &k = keepOf(1);
    if (!k.window)
        k.smer = QStringLiteral("P");
    return frmFakturyPreVyf::of(k);
}
frmFakturyPreVyf &gJobInvoiceList() { return frmFakturyPreVyf::of(keepOf(2)); }
frmFakturyPreVyf *LoadedInvoiceList(const QString &smer)
{
    for (int i = 0; i < 2; ++i) {
        frmFakturyPreVyf::Keep &k = keepOf(i);
        if (k.window && !k.window->isUnloaded() && k.window->IsLoaded() && k.smer == smer)
            return k.window.data();
    }
    return nullptr;
}
} // namespace modMain

frmFakturyPreVyf::frmFakturyPreVyf(Keep &keep)
    : ListOverviewWindow(QStringLiteral("frmFakturyPreVyf"), invoiceList::kColumns, invoiceList::kFixedColumns,
                         invoiceList::kInterColumn, 6500),
      nNajdiId(keep.nNajdiId), fraPohledavky(*this, QStringLiteral("fraPohledavky")),
      Label1(fraPohledavky, QStringLiteral("Label1")), txtIco(fraPohledavky, QStringLiteral("txtIco")),
      txtIcoBezIc(fraPohledavky, QStringLiteral("txtIcoBezIc")), cmdIco(fraPohledavky, QStringLiteral("cmdIco")),
      lblNazev(fraPohledavky, QStringLiteral("lblNazev")), chkPred(fraPohledavky, QStringLiteral("chkPred")),
      chkPo(fraPohledavky, QStringLiteral("chkPo")), txtDnuPo(fraPohledavky, QStringLiteral("txtDnuPo")),
      Label2(fraPohledavky, QStringLiteral("Label2")), cmdVyber(fraPohledavky, QStringLiteral("cmdVyber")),
      lblPohledavkyNadpis(fraPohledavky, QStringLiteral("lblPohledavkyNadpis")),
      lblPohledavky(fraPohledavky, QStringLiteral("lblPohledavky")), chkAllFa(*this, QStringLiteral("chkAllFa")),
      fraLBtn(*this, QStringLiteral("fraLBtn")), cmdAkt(fraLBtn, QStringLiteral("cmdAkt")),
      cmdPro(fraLBtn, QStringLiteral("cmdPro")), cmdDel(fraLBtn, QStringLiteral("cmdDel")),
      cmdKopie(fraLBtn, QStringLiteral("cmdKopie")), cmdZaplat(fraLBtn, QStringLiteral("cmdZaplat")),
      cmdPD(fraLBtn, QStringLiteral("cmdPD")), cmdTisk(fraLBtn, QStringLiteral("cmdTisk")),
      cmdEmail(fraLBtn, QStringLiteral("cmdEmail")), fraRBtn(*this, QStringLiteral("fraRBtn")),
      cmdHledat(fraRBtn, QStringLiteral("cmdHledat")), cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")),
      cmdEnd(fraRBtn, QStringLiteral("cmdEnd")), tmrKopie(*this, QStringLiteral("tmrKopie")),
      tmrPohled(*this, QStringLiteral("tmrPohled")), keep_(keep)
{
    list_.statement = [this](QString *caption) { return invoiceList::GridStatement(invoiceList::NactiSelect(q_, caption)); };
    list_.pageStatement = [this] { return invoiceList::GridPageStatement(q_, overviewgrid::kFirstPage); };
    list_.rowCells = [](platform::db::Recordset &rs) {
        auto reader = std::make_shared<invoiceList::RowReader>(rs, today());
        return std::function<QStringList()>([reader] { return reader->cells(); });
    };
    list_.cellOf = [](platform::db::Recordset &rs) {
        auto reader = std::make_shared<invoiceList::RowReader>(rs, today());
        return std::function<QString(int)>([reader](int column) { return reader->cell(column); });
    };
    list_.keyOf = documentList::InterKeyOf;
    list_.beforeFill = [this] { return prepareFill(); };
    list_.useFindRequest(keep_.nNajdiId, [this] { return bIsLoaded_; });
    list_.filled = [this] { markFilled(); };
    fraPohledavky.Move(0, 0, 11835, 975);
    fraPohledavky.setVisible(false);
    Label1.setCaption(QStringLiteral("Organizace"));
    Label1.Move(120, 120, 1000, 255);
    txtIco.Move(1140, 90, 1300, 315);
    txtIcoBezIc.Move(1140, 90, 1300, 315);
    txtIcoBezIc.setText(QStringLiteral("Bez IČ"));
    cmdIco.Move(2460, 90, 315, 315);
    cmdIco.setCaption(QStringLiteral("..."));
    // The cover, made after the company ID box, lay over it while no organisation was
    // chosen: the book showed "Bez IČ" and took what was typed as the cover's text.
    showIcoBox();
    lblNazev.Move(2880, 120, 4000, 255);
    lblNazev.setUseMnemonic(false);
    chkPred.setCaption(QStringLiteral("Faktury před splatností"));
    chkPred.Move(120, 540, 2400, 255);
    chkPo.setCaption(QStringLiteral("Faktury po splatnosti"));
    chkPo.Move(2640, 540, 2200, 255);
    txtDnuPo.Move(4860, 510, 600, 315);
    Label2.setCaption(QStringLiteral("dnů"));
    Label2.Move(5520, 540, 500, 255);
    lblPohledavkyNadpis.setCaption(QStringLiteral("Pohledávky celkem"));
    lblPohledavkyNadpis.Move(6240, 540, 1700, 255);
    lblPohledavky.Move(7980, 540, 2200, 255);
    cmdVyber.setCaption(QStringLiteral("Vyhledat"));
    cmdVyber.Move(10320, 450, 1395, 375);

    chkAllFa.setCaption(QStringLiteral("Zobrazit faktury minulých období"));
    chkAllFa.Move(9150, 0, 2790, 255);

    fraLBtn.Move(60, 0, 8400, 600);
    struct B { CommandButton *b; const char *caption; };
    int left = 0;
    for (const B &b : {B{&cmdAkt, "&Změna"}, B{&cmdPro, "&Prohlížení"}, B{&cmdDel, "Z&rušení"}, B{&cmdKopie, "K&opie"},
                       B{&cmdZaplat, "P&latba"}, B{&cmdPD, "Příjm.&d."}, B{&cmdTisk, "&Tisk"}, B{&cmdEmail, "&E-mail"}}) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->Move(left, 150, 1020, 375);
        left += 1040;
    }
    fraRBtn.Move(8580, 0, 3300, 600);
    cmdHledat.setCaption(QStringLiteral("&Vyhledat"));
    cmdHledat.Move(0, 150, 1080, 375);
    cmdTiskP.setCaption(QStringLiteral("T&isk přehledu"));
    cmdTiskP.Move(1100, 150, 1080, 375);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.Move(2200, 150, 1080, 375);
    // Their commands come with the follow-up actions; until then they stay off.
    for (CommandButton *b : {&cmdKopie, &cmdZaplat, &cmdPD, &cmdEmail})
        b->setEnabled(false);

    tmrKopie.setInterval(500);
    tmrKopie.setEnabled(false);
    tmrPohled.setInterval(200);
    tmrPohled.setEnabled(false);

    FORMS_ON(cmdAkt, Click);
    FORMS_ON(cmdPro, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdZaplat, Click);
    FORMS_ON(cmdPD, Click);
    FORMS_ON(cmdEmail, Click);
    FORMS_ON(cmdKopie, Click);
    FORMS_ON(cmdTisk, Click);
    FORMS_ON(cmdTiskP, Click);
    FORMS_ON(cmdVyber, Click);
    FORMS_ON(cmdIco, Click);
    FORMS_ON(chkAllFa, Click);
    FORMS_ON(chkPo, Click);
    FORMS_ON(txtDnuPo, Validate);
    FORMS_ON(tmrKopie, Timer);
    FORMS_ON(tmrPohled, Timer);
    FORMS_ON(cmdHledat, Click);
    cmdEnd.Click = [this] { Unload(); };
    for (TextBox *box : {&txtIco, &txtIcoBezIc}) {
        box->GotFocus = [this] { bOrgTyped_ = false; };
        box->KeyDown = [this](int &KeyCode, int) {
            if (KeyCode == 34)
                cmdIco_Click();
        };
    }
    txtIco.Change = [this] {
        bOrgTyped_ = true;
        showIcoBox();
    };
    txtIcoBezIc.Change = [this] { bOrgTyped_ = true; };
    txtIco.LostFocus = [this] { lookupOrganisation(txtIco.Text()); };
    txtIcoBezIc.LostFocus = [this] {
        lookupOrganisation(txtIcoBezIc.Text());
        txtIcoBezIc.setText(xlate("Bez IČ"));
    };
}

frmFakturyPreVyf::~frmFakturyPreVyf() = default;

// ---- entry points ------------------------------------------------------------------------

void frmFakturyPreVyf::ZobrazPrehled(const QString &smer, const QString &rada)
{
    const bool named = !rada.isEmpty() && rada != xlate("Všechny faktury") && rada != xlate("Všechny přístupné faktury");
    if (named && !modMain::SeriesAllowedAtClick(modMain::InvoiceSeriesPrefix(smer), rada, {}))
        return;
    keep_.bReceivablesMode = false;
    keep_.smer = smer;
    if (rada.isEmpty() || rada == xlate("Všechny faktury"))
        keep_.cSeries.clear();
    else if (rada == xlate("Všechny přístupné faktury"))
        keep_.cSeries = QStringLiteral(" ");
    else
        keep_.cSeries = rada;
    fraPohledavky.setVisible(false);
    flgGrid.setTop(0);
    chkAllFa.setVisible(true);
    if (bIsLoaded_) {
        loadList();
        Form_Activate();
        return;
    }
    if (!windowLoaded_)
        Load();
    Show();
}

void frmFakturyPreVyf::ZobrazPohledavky()
{
    keep_.smer = QStringLiteral("V");
    keep_.bReceivablesMode = true;
    lblPohledavkyNadpis.setCaption(QStringLiteral("Pohledávky celkem"));
    lblPohledavky.setToolTipText(QStringLiteral("Celkové pohledávky za výběr"));
    keep_.bKeepPeriodSetting = true;
    fraPohledavky.setVisible(true);
    flgGrid.setTop(1000);
    if (!windowLoaded_)
        Load();
    chkAllFa.setVisible(false);
    chkAllFa.setValue(vbChecked);
    applyLayout();
    Show();
    tmrPohled.setEnabled(true);
}

void frmFakturyPreVyf::ZobrazZavazky()
{
    keep_.smer = QStringLiteral("P");
    keep_.bReceivablesMode = true;
    keep_.bKeepPeriodSetting = true;
    fraPohledavky.setVisible(true);
    flgGrid.setTop(1000);
    if (!windowLoaded_)
        Load();
    lblPohledavkyNadpis.setCaption(QStringLiteral("Závazky celkem"));
    lblPohledavky.setToolTipText(QStringLiteral("Celkové závazky za výběr"));
    chkAllFa.setVisible(false);
    chkAllFa.setValue(vbChecked);
    applyLayout();
    Show();
    tmrPohled.setEnabled(true);
}

void frmFakturyPreVyf::NajdiFa(qint32 inter)
{
    keep_.nNajdiId = inter;
    ZobrazPrehled(keep_.smer, QString());
}

// ---- load, activation, layout, closing -------------------------------------------------

void frmFakturyPreVyf::Form_Load()
{
    windowLoaded_ = true;
    loadList();
}

void frmFakturyPreVyf::loadList()
{
    bIsLoaded_ = false;
    // One read of S_Prist for the whole load: a failure is told once.
    const modMain::FunctionRights rights(Caption());
    readRights(rights);
    prepareCurrencyMenus();
    chkAllFa.setValue(modMain::GetSettingValue(QStringLiteral("frmFakturyPreVyf.chkAllFa"), QStringLiteral("1")) ==
                              QLatin1String("1")
                          ? vbChecked
                          : vbUnchecked);
    if (keep_.bReceivablesMode)
        chkAllFa.setValue(vbChecked);
    const bool issued = keep_.smer != QLatin1String("P");
    cmdPD.setCaption(issued ? QStringLiteral("Příjm.&d.") : xlate("Výdaj.&d."));
    cmdPD.setToolTipText(issued ? QString() : xlate("Vystavení výdajového dokladu"));
    cmdEmail.setVisible(issued);

    list_.selection = modFilter::Selection();
    list_.widthsKey = keep_.smer;
    const QString keptSelect = q_.cSelect;
    q_ = invoiceList::ListQuery();
    q_.cSelect = keptSelect;
    q_.smer = keep_.smer;
    q_.currentYear = today().year();
    q_.allPeriods = chkAllFa.Value() == vbChecked;

    // The book starts from the frame's values of a new load.
    txtIco.setText(QString());
    lblNazev.setCaption(xlate("Všechny organizace"));
    chkPred.setValue(vbUnchecked);
    chkPo.setValue(vbChecked);
    txtDnuPo.setText(QStringLiteral("0"));
    txtDnuPo.setEnabled(true);
    lblPohledavky.setCaption(QStringLiteral("0.00 ") + modMain::gHomeCurrency);

    // Rights that could not be read let no series be seen.
    if (keep_.cSeries == QLatin1String(" "))
        keep_.cAccessibleSeries =
            rights.read() ? documentList::AccessibleSeriesLiterals(
                                invoiceList::AccessibleSeriesSql(keep_.smer, modMain::gUserLogin), Caption())
                          : QString();
    q_.cSeriesCondition = documentList::SeriesCondition(keep_.cSeries, keep_.cAccessibleSeries);

    flgGrid.setFocusRect(flexFocusNone);
    flgGrid.setFillStyle(flexFillSingle);
    colourGrid();
    if (keep_.bReceivablesMode)
        cmdVyber_Click();
    else
        openList();
    SetupColumns(true);
    tmrKopie.setEnabled(issued && !keep_.bReceivablesMode);
    modMain::TranslateForm(*this, 0);
    if (keep_.bReceivablesMode)
        txtIcoBezIc.setText(xlate("Bez IČ"));
    setCaptionForMode();
    applyLayout();
    fitWidth();
}

void frmFakturyPreVyf::setCaptionForMode()
{
    const bool issued = keep_.smer != QLatin1String("P");
    if (keep_.bReceivablesMode) {
        setCaption(issued ? xlate("Kniha pohledávek") : xlate("Kniha závazků"));
        return;
    }
    QString c = issued ? xlate("Přehled vydaných faktur") : xlate("Přehled přijatých faktur");
    if (!keep_.cSeries.isEmpty() && keep_.cSeries != QLatin1String(" "))
        c += QStringLiteral(" - ") + keep_.cSeries;
    setCaption(c);
}

void frmFakturyPreVyf::readRights(const modMain::FunctionRights &rights)
{
    const bool issued = keep_.smer != QLatin1String("P");
    auto denied = [&](const QString &code) { return !rights.allowed(code) || modMain::gArchiveMode; };
    // The buttons whose actions have not come yet stay off.
    rightDenied_ = denied(issued ? QStringLiteral("navfak") : QStringLiteral("aktdof"));
    cmdAkt.setEnabled(!rightDenied_);
    cmdDel.setEnabled(!rightDenied_);
    cmdKopie.setEnabled(!rightDenied_);
    cmdZaplat.setEnabled(!denied(QStringLiteral("platbafak")));
    cmdPD.setEnabled(!denied(issued ? QStringLiteral("navpd") : QStringLiteral("navvd")));
    cmdEmail.setEnabled(popups::itemAllowed(QStringLiteral("cmdEmail")));
}

void frmFakturyPreVyf::prepareCurrencyMenus()
{
    QStringList codes;
    modMain::RunReported(Caption(), platform::vbOKOnly, [&] {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select * from S_CisB where ciselnik='mena' order by popis"), platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            codes << rs->Fields(QStringLiteral("Hodnota")).Value().toString();
    });
    if (codes.isEmpty())
        return;
    const std::pair<const char *, const char *> arrays[] = {{"frmMenu", "PopVF_tiskMena"},
                                                            {"frmMenu1", "Popup_PrehFa_Tisk_FaMena"}};
    for (const auto &[holderName, arrayName] : arrays) {
        popups::PopupHolder *h = popups::holderOf(QString::fromLatin1(holderName));
        MenuArray *a = h ? h->array(QString::fromLatin1(arrayName)) : nullptr;
        if (!a)
            continue;
        for (int i = a->UBound(); i > 0; --i)
            a->unload(i);
        for (int i = 0; i < codes.size(); ++i) {
            MenuItem &m = i > 0 ? a->load(i) : (*a)(0);
            m.setCaption(codes[i]);
            m.setVisible(true);
        }
    }
}

void frmFakturyPreVyf::prepareEmailMenus()
{
    QStringList names;
    modMain::RunReported(Caption(), platform::vbOKOnly, [&] { names = invoiceMail::DefinitionNames(); });
    invoiceMail::FillDefinitionMenus(names);
}

void frmFakturyPreVyf::Form_Activate()
{
    prepareEmailMenus();
    ListOverviewWindow::Form_Activate();
}

void frmFakturyPreVyf::Form_Resize() { applyLayout(); }

// A column the designed width shows whole without the vertical scroll bar stays whole
// beside it, in the columns the settings give (a payer's amounts, past years, series).
void frmFakturyPreVyf::fitWidth()
{
    // The list overview's designed client width.
    const double designed = 11940;
    overviewgrid::FitWidthToColumns(
        *this, flgGrid, designed,
        invoiceList::LayoutFor(designed, Height(), modMain::gCaptionHeight, flgGrid.Top()).gridWidth, fittedWidth_);
}

void frmFakturyPreVyf::applyLayout()
{
    // The width the controls are placed in is the client area's: with the outer width the
    // right button frame stood past the inside and cut "Konec".
    const invoiceList::Layout l = invoiceList::LayoutFor(ScaleWidth(), Height(), modMain::gCaptionHeight, flgGrid.Top());
    flgGrid.Move(0, flgGrid.Top(), l.gridWidth, std::max(0.0, l.gridHeight));
    fraPohledavky.setWidth(l.bookWidth);
    cmdVyber.setLeft(l.cmdVyberLeft);
    chkAllFa.Move(l.chkAllFaLeft, l.chkAllFaTop);
    fraRBtn.Move(l.fraRBtnLeft, l.fraLBtnTop);
    lblPZ.setTop(l.labelsTop);
    lblVyberLabel.setTop(l.labelsTop);
    fraLBtn.setTop(l.fraLBtnTop);
}

void frmFakturyPreVyf::Form_Unload(int &Cancel)
{
    list_.widthsKey = keep_.smer;
    ListOverviewWindow::Form_Unload(Cancel);
    windowLoaded_ = false;
    tmrKopie.setEnabled(false);
    tmrPohled.setEnabled(false);
}

// ---- the list --------------------------------------------------------------------------

QString frmFakturyPreVyf::NactiSelect()
{
    QString caption;
    const QString sql = invoiceList::NactiSelect(q_, &caption);
    lblVyberLabel.setCaption(caption);
    return sql;
}

bool frmFakturyPreVyf::openList() { return list_.open(); }

QString frmFakturyPreVyf::prepareFill()
{
    aSortKeys_.clear();
    return keep_.nNajdiId > 0 ? QString::number(keep_.nNajdiId) : QString();
}

void frmFakturyPreVyf::markFilled()
{
    for (const auto &c : invoiceList::Columns())
        aSortKeys_ << c.sortKey;
    overviewinput::ColourArchivedRows(flgGrid, list_.rowsWhere(QStringLiteral("Archiv"), documentList::IsSet));
}

invoiceList::LayoutSettings frmFakturyPreVyf::layoutSettings() const
{
    invoiceList::LayoutSettings s;
    s.issued = keep_.smer != QLatin1String("P");
    s.allPeriods = chkAllFa.Value() == vbChecked;
    s.vatPayer = modMain::gVatPayer;
    s.reverseCharge = modMain::gReverseCharge;
    const int seriesItems =
        mainMenuEntries(s.issued ? QStringLiteral("mnuNavVyfRada") : QStringLiteral("mnuNavDofRada"));
    s.seriesColumn = seriesItems > 1 && modMain::gSeriesNumbering[s.issued ? 0 : 1];
    return s;
}

void frmFakturyPreVyf::SetupColumns(bool restoreWidths)
{
    const invoiceList::LayoutSettings s = layoutSettings();
    flgGrid.setRowHeightMin(300);
    QStringList &tips = list_.tips;
    tips.clear();
    for (int c = 0; c < invoiceList::kColumns; ++c) {
        flgGrid.setTextMatrix(0, c, c < invoiceList::kArchiveColumn ? invoiceList::Caption(c, s.vatPayer) : QString());
        tips << flgGrid.TextMatrix(0, c);
        const QString &tip = invoiceList::Columns()[c].tip;
        if (!tip.isEmpty())
            tips[c] = modMain::TranslateText(tip);
        const int align = invoiceList::Alignment(c, s.issued);
        if (align >= 0)
            flgGrid.setColAlignment(c, align);
        flgGrid.setColWidth(c, invoiceList::DefaultWidth(c, s));
    }
    if (restoreWidths)
        list_.restoreWidths();
    flgGrid.setColWidth(4, 300);
    flgGrid.setColWidth(5, 300);
    flgGrid.setColWidth(6, s.reverseCharge ? 300 : 0);
    overviewgrid::SkipHiddenColumns(flgGrid);
}

void frmFakturyPreVyf::ObnovSirkySloupcu()
{
    list_.resetColumns([this] { SetupColumns(false); }, true);
    fitWidth();
}

void frmFakturyPreVyf::chkAllFa_Click()
{
    if (!bIsLoaded_)
        return;
    flgGrid.setColWidth(0, chkAllFa.Value() == vbChecked || keep_.bReceivablesMode ? 550 : 0);
    fitWidth();
    q_.allPeriods = chkAllFa.Value() == vbChecked;
    openList();
    if (!keep_.bKeepPeriodSetting)
        modMain::SaveSettingValue(QStringLiteral("frmFakturyPreVyf.chkAllFa"),
                                  chkAllFa.Value() == vbChecked ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- search in line texts -----------------------------------------------------------------

void frmFakturyPreVyf::cmdHledat_Click()
{
    const QString text = platform::input().inputBox(xlate("Zadejte hledaný text pořadí faktury"),
                                                     QStringLiteral("Vyhledat v pořadí faktur"), QString());
    if (text.isEmpty())
        return;
    QString seriesPart;
    if (keep_.cSeries == QLatin1String(" "))
        seriesPart = keep_.cAccessibleSeries.isEmpty() ? QStringLiteral(" and 1=0")
                                                       : QStringLiteral(" and a.farada in (") + keep_.cAccessibleSeries +
                                                             QLatin1Char(')');
    else if (!keep_.cSeries.isEmpty())
        seriesPart = QStringLiteral(" and a.farada=") + lit(keep_.cSeries);
    bool found = false;
    if (!modMain::RunReported(Caption(), platform::vbOKOnly, [&] {
            found = !modMain::gDatabase
                         ->OpenRecordset(invoiceList::TextProbeSql(keep_.smer, seriesPart, text),
                                         platform::db::dbOpenSnapshot)
                         ->EOF();
        }))
        return;
    if (!found) {
        platform::messages().msgBox(xlate("Nebyly nalezeny žádné záznamy"), platform::vbOKOnly,
                                    xlate("Vyhledání faktur"));
        // The label names no search that is no longer in force.
        q_.cTextCondition.clear();
        q_.cSearchText.clear();
        NactiSelect();
        return;
    }
    const QString keptText = q_.cTextCondition, keptSearch = q_.cSearchText;
    q_.cSearchText = documentList::SearchText(text);
    q_.cTextCondition = invoiceList::TextCondition(keep_.smer, text);
    if (!openList()) {
        q_.cTextCondition = keptText;
        q_.cSearchText = keptSearch;
        NactiSelect();
        return;
    }
    SetupColumns(true);
    modMain::TranslateForm(flgGrid, 0);
}

// ---- the book -------------------------------------------------------------------------------

void frmFakturyPreVyf::cmdVyber_Click()
{
    const bool before = chkPred.Value() == vbChecked, after = chkPo.Value() == vbChecked;
    if (!before && !after) {
        platform::messages().msgBox(xlate("Zadejte parametry pro výběr dle splatnosti."), platform::vbInformation,
                                    Caption());
        return;
    }
    const QString kept = q_.cBookCondition;
    q_.cBookCondition = invoiceList::BookCondition(txtIco.Text(), before, after,
                                                   invoiceList::DaysText(txtDnuPo.Text()).toInt(), today());
    if (!openList()) {
        q_.cBookCondition = kept;
        return;
    }
    SumOpenAmounts();
}

void frmFakturyPreVyf::SumOpenAmounts()
{
    const QString select = q_.cSelect, from = q_.cFrom, order = q_.cOrderBy;
    double total = 0;
    bool ok = true;
    auto part = [&](const QString &sumSelect, const QString &currency) {
        q_.cSelect = sumSelect;
        q_.cFrom = QStringLiteral(" From f_vyfa a");
        q_.cOrderBy = QStringLiteral("*");
        const QString sql = invoiceList::NactiSelect(q_) + currency;
        ok = ok && modMain::RunReported(Caption(), platform::vbOKOnly, [&] {
            auto rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot);
            const Variant v = rs->Fields(0).Value();
            if (!v.isNull() && !v.isEmpty())
                total += v.toDouble();
        });
    };
    const QString due = invoicePayments::AmountDueSql();
    part(QStringLiteral("Select sum(") + due + QStringLiteral(") as s1"),
         QStringLiteral(" and mena=") + lit(modMain::gHomeCurrency));
    part(QStringLiteral("Select sum(") + due + QStringLiteral("*kurz) as s1"),
         QStringLiteral(" and mena<>") + lit(modMain::gHomeCurrency));
    q_.cSelect = select;
    q_.cFrom = from;
    q_.cOrderBy = order;
    if (ok)
        lblPohledavky.setCaption(invoiceList::OpenTotalText(total, modMain::gHomeCurrency));
}

void frmFakturyPreVyf::chkPo_Click() { txtDnuPo.setEnabled(chkPo.Value() == vbChecked); }

void frmFakturyPreVyf::txtDnuPo_Validate(bool &Cancel)
{
    (void)Cancel;
    txtDnuPo.setText(invoiceList::DaysText(txtDnuPo.Text()));
}

void frmFakturyPreVyf::showIcoBox()
{
    if (txtIco.Text().startsWith(QLatin1String("[[")))
        txtIcoBezIc.ZOrder(0);
    else
        txtIco.ZOrder(0);
    cmdIco.ZOrder(0);
}

void frmFakturyPreVyf::setAllOrganisations()
{
    txtIco.setText(QString());
    lblNazev.setCaption(xlate("Všechny organizace"));
}

void frmFakturyPreVyf::lookupOrganisation(const QString &ico)
{
    if (!bOrgTyped_ || ico.trimmed().isEmpty())
        return;
    bool found = false;
    QString name;
    modMain::RunReported(Caption(), platform::vbOKOnly, [&] {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from f_organ where ico=") + lit(ico),
                                                    platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return;
        found = true;
        const Variant v = rs->Fields(QStringLiteral("Nazev")).Value();
        name = v.isNull() || v.isEmpty() ? QString() : v.toString();
    });
    if (!found) {
        platform::messages().msgBox(xlate("IČ nebylo nalezeno v seznamu firem."), platform::vbInformation, Caption());
        setAllOrganisations();
        return;
    }
    lblNazev.setCaption(name);
    txtIco.setText(ico);
}

void frmFakturyPreVyf::cmdIco_Click()
{
    modMain::gCursorPos = QCursor::pos();
    QPointer<frmZobrazCis> picker = new frmZobrazCis;
    picker->Zobraz(PickerKind::Organisation, PickerFilter::Customers, modMain::gCursorPos.x() - 115,
                   modMain::gCursorPos.y(), false);
    if (picker && picker->Selected) {
        const QString key = picker->flg.TextMatrix(picker->flg.Row(), 2);
        modMain::RunReported(Caption(), platform::vbOKOnly, [&] {
            auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from f_organ where ico=") + lit(key),
                                                        platform::db::dbOpenSnapshot);
            if (rs->EOF())
                return;
            txtIco.setText(rs->Fields(QStringLiteral("Ico")).Value().toString());
            const Variant n = rs->Fields(QStringLiteral("Nazev")).Value();
            lblNazev.setCaption(n.isNull() || n.isEmpty() ? QString() : n.toString());
        });
    } else {
        setAllOrganisations();
    }
    if (picker && !picker->isUnloaded())
        picker->Unload();
}

void frmFakturyPreVyf::tmrPohled_Timer()
{
    tmrPohled.setEnabled(false);
    cmdVyber_Click();
}

// ---- the due copies --------------------------------------------------------------------------

void frmFakturyPreVyf::tmrKopie_Timer()
{
    tmrKopie.setEnabled(false);
    bool due = false;
    if (!modMain::RunReported(Caption(), platform::vbOKOnly, [&] {
            due = !modMain::gDatabase
                       ->OpenRecordset(invoiceList::CopiesProbeSql(today(), q_.cSeriesCondition),
                                       platform::db::dbOpenSnapshot)
                       ->EOF();
        }) ||
        !due)
        return;
    if (platform::messages().msgBox(xlate("Byly nalezeny faktury s požadavkem na automatickou kopii.") +
                                        QStringLiteral("\r\n") + xlate("Chcete je nyní zobrazit?"),
                                    platform::vbYesNo | platform::vbQuestion, Caption()) != platform::vbYes)
        return;
    q_.cColumnCondition = invoiceList::CopiesCondition(today());
    q_.cOrderBy = QStringLiteral("Faktura");
    q_.bSortAscending = false;
    if (chkAllFa.Value() == vbChecked) {
        openList();
        return;
    }
    keep_.bKeepPeriodSetting = true;
    chkAllFa.setValue(vbChecked);
    keep_.bKeepPeriodSetting = false;
}

// ---- selections -----------------------------------------------------------------------------

QString frmFakturyPreVyf::columnKind(int column) { return invoiceList::Columns().at(column).kind; }

QString frmFakturyPreVyf::columnExpression(int column)
{
    return column >= 0 && column < invoiceList::kColumns ? invoiceList::Columns()[column].expression : QString();
}

bool frmFakturyPreVyf::hasRows(const QString &condition)
{
    invoiceList::ListQuery probe = q_;
    // One row answers; neither the order nor the rest of the list is read.
    probe.cSelect = QStringLiteral("Select Top 1 a.inter");
    probe.cFrom.clear();
    probe.cOrderBy = QStringLiteral("*");
    probe.cColumnCondition = condition;
    bool rows = false;
    modMain::RunReported(Caption(), platform::vbOKOnly, [&] {
        rows = !modMain::gDatabase->OpenRecordset(invoiceList::NactiSelect(probe), platform::db::dbOpenSnapshot)->EOF();
    });
    return rows;
}

void frmFakturyPreVyf::refill()
{
    q_.cSelect.clear();
    q_.cFrom.clear();
    list_.refillInto(q_.cColumnCondition, q_.cSelectionText, q_.cOrderBy, q_.bSortAscending);
}

void frmFakturyPreVyf::headerMenu(int column)
{
    // The last column holds the archive mark: no menu.
    if (column >= invoiceList::kColumns - 1)
        return;
    MainWindowHooks *m = mainWindowHooks();
    if (m) {
        m->menu(QStringLiteral("mnuTiskVykaz"))
            .setVisible(modMain::gAppTitle == QLatin1String("Skelomar") && keep_.smer != QLatin1String("P"));
        m->menu(QStringLiteral("mnuTiskFaHr")).setVisible(true);
    }
    list_.headerMenu(column);
    if (m) {
        m->menu(QStringLiteral("mnuTiskVykaz")).setVisible(false);
        m->menu(QStringLiteral("mnuTiskFaHr")).setVisible(false);
    }
}

void frmFakturyPreVyf::Vyfiltruj()
{
    if (flgGrid.Col() < invoiceList::kColumns - 1)
        list_.cellFilter();
}

void frmFakturyPreVyf::ZrusVyber()
{
    q_.cTextCondition.clear();
    q_.cSearchText.clear();
    list_.cancelSelection();
}

// ---- order, keys, mouse -------------------------------------------------------------------

void frmFakturyPreVyf::sortByColumn(int column)
{
    if (column >= invoiceList::kColumns - 1)
        return;
    list_.sortBy(column, column >= 0 ? invoiceList::Columns()[column].expression : QString(), q_.nSortColumn,
                 q_.bSortAscending, q_.cOrderBy);
}

void frmFakturyPreVyf::rowMenu()
{
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    if (!menu)
        return;
    const bool issued = keep_.smer != QLatin1String("P");
    const QString kind = flgGrid.TextMatrix(flgGrid.Row(), invoiceList::kKindColumn);
    const bool advance = kind == QLatin1String("P") || kind == QLatin1String("Z");
    auto set = [menu](const char *name, std::optional<bool> visible, std::optional<bool> enabled = std::nullopt) {
        if (MenuItem *m = menu->item(QString::fromLatin1(name))) {
            if (visible)
                m->setVisible(*visible);
            if (enabled)
                m->setEnabled(*enabled);
        }
    };
    for (const char *name : {"PopVF_akt", "PopVF_zru", "PopVF_kop", "PopVF_imp"})
        set(name, std::nullopt, cmdAkt.Enabled());
    set("PopVF_pla", std::nullopt, cmdZaplat.Enabled());
    set("popVF_pd", issued);
    set("popVF_pdnovy", std::nullopt, cmdPD.Enabled());
    set("popVF_vd", !issued);
    set("popVF_vdnovy", std::nullopt, cmdPD.Enabled());
    set("popVF_email", issued);
    set("m9", issued && advance);
    set("m11", true);
    set("m12", true);
    set("m13", issued);
    for (const char *name : {"PopVF_DDPP1", "PopVF_DDPP", "PopVF_KonFa1", "PopVF_KonFa"}) {
        MenuItem *m = menu->item(QString::fromLatin1(name));
        if (m)
            m->setVisible(issued && advance && m->Tag() == QLatin1String("1"));
    }
    if (MenuItem *m = menu->item(QStringLiteral("PopVF_tisk"))) {
        m->setCaption(kind == QLatin1String("D") ? xlate("Tisk dokladu") : xlate("Tisk faktury"));
        m->setTag(kind);
    }
    set("PopVF_tiskM", issued && kind != QLatin1String("D"));
    for (const char *name : {"PopVF_tpar", "PopVF_tnl", "PopVF_tdlhlava", "mnuVyfExportUcto"})
        set(name, issued);
    set("mnuDofExportUcto", !issued);
    set("PopVF_ArchivObnova", std::nullopt,
        flgGrid.TextMatrix(flgGrid.Row(), invoiceList::kArchiveColumn) == QLatin1String("A"));
    menu->show(*this, QStringLiteral("Popup_VF"));
}

// ---- the current invoice ------------------------------------------------------------------

qint32 frmFakturyPreVyf::currentInter() const
{
    if (flgGrid.Row() < 1 || flgGrid.Row() >= flgGrid.Rows())
        return 0;
    return flgGrid.TextMatrix(flgGrid.Row(), invoiceList::kInterColumn).toInt();
}

void frmFakturyPreVyf::flg_DblClick()
{
    if (!hasDataRow() || priceListRefused(currentInter()))
        return;
    // Without the right now, as without it at the opening: the invoice is viewed.
    if (!cmdAkt.Enabled() || !invoiceActions::ChangeRefusal(keep_.smer).isEmpty()) {
        cmdPro_Click();
        return;
    }
    // The grid's own way to the editor, under its own lock code.
    const qint32 inter = currentInter();
    if (!modMain::LockRecord(QStringLiteral("AF"), inter))
        return;
    if (openEditor)
        openEditor(inter, invoiceRecord::Update, keep_.smer);
}

void frmFakturyPreVyf::cmdZaplat_Click()
{
    if (hasDataRow() && modMain::AllowedAtClick(QStringLiteral("platbafak"), Caption()))
        frmFakturyPlatby::Zaplat(currentInter());
}

void frmFakturyPreVyf::cmdPD_Click()
{
    const bool received = keep_.smer == QLatin1String("P");
    if (hasDataRow() && modMain::AllowedAtClick(received ? QStringLiteral("navvd") : QStringLiteral("navpd"), Caption()))
        frmFakturyPrijDoklad::Zaplat(currentInter(), received ? QStringLiteral("V") : QStringLiteral("P"));
}

void frmFakturyPreVyf::NajdiCP()
{
    if (!hasDataRow())
        return;
    if (mainwin::showJobOverview)
        mainwin::showJobOverview(8, currentInter(), 0);
}

void frmFakturyPreVyf::ObnovFa(bool bAll)
{
    completeFill();
    std::unique_ptr<platform::db::Recordset> rs;
    if (bAll) {
        invoiceList::ListQuery all = q_;
        all.cSelect = QStringLiteral("Select * ");
        all.cFrom = QStringLiteral(" From f_vyfa a");
        all.cExtraCondition = QStringLiteral("archiv=true");
        if (!modMain::RunReported(Caption(), platform::vbOKOnly, [&] {
                rs = modMain::gDatabase->OpenRecordset(invoiceList::NactiSelect(all), platform::db::dbOpenSnapshot);
            }))
            return;
    } else {
        if (!hasDataRow())
            return;
        if (!modMain::RunReported(Caption(), platform::vbOKOnly, [&] {
                rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from f_vyfa where inter=") +
                                                           QString::number(currentInter()),
                                                       platform::db::dbOpenSnapshot);
            }))
            return;
    }
    modMain::RestoreFromArchive(QStringLiteral("f_vyfa"), *rs);
    rs.reset();
    cmdRef_Click();
}
