#include "frmObjednavkyPre.h"

#include "frmObjednavkyAkt.h"
#include "orderLinks.h"

#include "common/mainWindowHooks.h"
#include "rules/modMain_locks.h"
#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "common/overviewGrid.h"
#include "common/overviewInput.h"
#include "common/runReported.h"
#include "rules/stockKeeping.h"
#include "rules/userRights.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"

#include <QCursor>
#include <optional>

using namespace platform::forms;
using modMain::xlate;

namespace {

frmObjednavkyPre::Keep &keepOf(int which)
{
    static frmObjednavkyPre::Keep keeps[3];
    return keeps[which];
}

const QString kSettingAllObj = QStringLiteral("frmObjednavkyPre.chkAllObj");

// Wide enough that the columns of a non-payer's first view show whole also beside the
// vertical scroll bar of a long list; fitWidth adds what other columns need.
double designedWidth() { return 11940 + FlexGrid::VerticalScrollBarWidth(); }

} // namespace

std::function<void(qint32, quint8)> frmObjednavkyPre::openEditor = [](qint32 inter, quint8 mode) {
    auto *editor = new frmObjednavkyAkt;
    editor->setFunkce(mode);
    editor->Aktualizace(inter);
    editor->Show();
};

frmObjednavkyPre &frmObjednavkyPre::of(Keep &keep)
{
    if (!keep.window || keep.window->isUnloaded())
        keep.window = new frmObjednavkyPre(keep);
    return *keep.window;
}

namespace modMain {
frmObjednavkyPre &gJobList()
{
    frmObjednavkyPre::Keep &k = keepOf(0);
    if (!k.window)
        k.strana = 0;
    return frmObjednavkyPre::of(k);
}
frmObjednavkyPre &gOrderList()
{
    frmObjednavkyPre::Keep &k = keepOf(1);
    if (!k.window)
        k.strana = 1;
    return frmObjednavkyPre::of(k);
}
frmObjednavkyPre &gJobOrderList() { return frmObjednavkyPre::of(keepOf(2)); }
} // namespace modMain

frmObjednavkyPre::frmObjednavkyPre(Keep &keep)
    : ListOverviewWindow(QStringLiteral("frmObjednavkyPre"), orderList::kColumns, orderList::kFixedColumns,
                         orderList::kInterColumn, 6000),
      nNajdiId(keep.nNajdiId), fraLBtn(*this, QStringLiteral("fraLBtn")), cmdAkt(fraLBtn, QStringLiteral("cmdAkt")),
      cmdPro(fraLBtn, QStringLiteral("cmdPro")), cmdKopie(fraLBtn, QStringLiteral("cmdKopie")),
      cmdDel(fraLBtn, QStringLiteral("cmdDel")), cmdTisk(fraLBtn, QStringLiteral("cmdTisk")),
      cmdFa(fraLBtn, QStringLiteral("cmdFa")), cmdObj(fraLBtn, QStringLiteral("cmdObj")),
      fraRBtn(*this, QStringLiteral("fraRBtn")), cmdHledat(fraRBtn, QStringLiteral("cmdHledat")),
      cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")), cmdEnd(fraRBtn, QStringLiteral("cmdEnd")),
      chkAllObj(*this, QStringLiteral("chkAllObj")), keep_(keep)
{
    list_.statement = [this](QString *caption) { return orderList::GridStatement(orderList::BuildSelectSql(q_, caption)); };
    list_.pageStatement = [this] { return orderList::GridPageStatement(q_, overviewgrid::kFirstPage); };
    list_.rowCells = [](platform::db::Recordset &rs) {
        auto reader = std::make_shared<orderList::RowReader>(rs);
        return std::function<QStringList()>([reader] { return reader->cells(); });
    };
    list_.cellOf = [](platform::db::Recordset &rs) {
        auto reader = std::make_shared<orderList::RowReader>(rs);
        return std::function<QString(int)>([reader](int column) { return reader->cell(column); });
    };
    list_.keyOf = documentList::InterKeyOf;
    list_.beforeFill = [this] { return prepareFill(); };
    list_.useFindRequest(keep_.nNajdiId, [this] { return bIsLoaded_; });
    list_.filled = [this] { markFilled(); };
    setClientSize(designedWidth(), 6900);
    chkAllObj.setCaption(QStringLiteral("Zobrazit objednávky minulých období"));
    chkAllObj.Move(8780, 0, 3120, 255);

    fraLBtn.Move(60, 0, 6300, 600);
    struct B { CommandButton *b; const char *caption; };
    int left = 0;
    for (const B &b : {B{&cmdAkt, "&Změna"}, B{&cmdPro, "&Prohlížení"}, B{&cmdKopie, "K&opie"}, B{&cmdDel, "Z&rušení"},
                       B{&cmdTisk, "&Tisk obj."}, B{&cmdFa, "Nová VF"}, B{&cmdObj, "Nová O"}}) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->Move(left, 0, 885, 585);
        left += 900;
    }
    cmdFa.setVisible(false);
    cmdObj.setVisible(false);
    fraRBtn.Move(8220, 0, 3600, 600);
    left = 0;
    for (const B &b : {B{&cmdHledat, "&Vyhledat"}, B{&cmdTiskP, "T&isk přehledu"}, B{&cmdEnd, "&Konec"}}) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->Move(left, 0, 1185, 585);
        left += 1200;
    }

    FORMS_ON(cmdAkt, Click);
    FORMS_ON(cmdPro, Click);
    FORMS_ON(cmdDel, Click);
    FORMS_ON(cmdKopie, Click);
    FORMS_ON(cmdTisk, Click);
    FORMS_ON(cmdTiskP, Click);
    FORMS_ON(cmdHledat, Click);
    FORMS_ON(chkAllObj, Click);
    cmdEnd.Click = [this] { Unload(); };
}

frmObjednavkyPre::~frmObjednavkyPre() = default;

// ---- entry points ------------------------------------------------------------------------

void frmObjednavkyPre::ZobrazPrehled(const QString &pStrana, const QString &pRada)
{
    const bool job = pStrana.trimmed() == QLatin1String("0");
    const bool named = !pRada.isEmpty() && pRada != xlate("Všechny zakázky") && pRada != xlate("Všechny objednávky") &&
                       pRada != xlate("Všechny přístupné zakázky") && pRada != xlate("Všechny přístupné objednávky");
    if (named && !modMain::SeriesAllowedAtClick(modMain::OrderSeriesPrefix(job), pRada, {}))
        return;
    keep_.strana = job ? 0 : 1;
    if (pRada == xlate("Všechny zakázky") || pRada == xlate("Všechny objednávky"))
        keep_.cRada.clear();
    else if (pRada == xlate("Všechny přístupné zakázky") || pRada == xlate("Všechny přístupné objednávky"))
        keep_.cRada = QStringLiteral(" ");
    else
        keep_.cRada = pRada;
    flgGrid.setTop(0);
    chkAllObj.setVisible(true);
    if (bIsLoaded_) {
        loadList();
        Form_Activate();
        return;
    }
    if (!windowLoaded_)
        Load();
    Show();
}

void frmObjednavkyPre::NajdiObj(qint32 pInter)
{
    keep_.nNajdiId = pInter;
    ZobrazPrehled(QString::number(keep_.strana), QString());
}

// ---- load, activation, layout, closing -------------------------------------------------

void frmObjednavkyPre::Form_Load()
{
    windowLoaded_ = true;
    loadList();
}

void frmObjednavkyPre::loadList()
{
    bIsLoaded_ = false;
    // One read of S_Prist for the whole load: a failure is told once.
    const modMain::FunctionRights rights(Caption());
    readRights(rights);
    chkAllObj.setValue(modMain::GetSettingValue(kSettingAllObj, QStringLiteral("1")) == QLatin1String("1") ? vbChecked
                                                                                                          : vbUnchecked);
    list_.selection = modFilter::Selection();
    list_.widthsKey = keep_.strana == 0 ? QStringLiteral("Z") : QStringLiteral("O");
    q_ = orderList::ListQuery();
    q_.side = keep_.strana;
    q_.currentYear = platform::appClock().today().year();
    q_.allPeriods = chkAllObj.Value() == vbChecked;

    // Rights that could not be read let no series be seen.
    if (keep_.cRada == QLatin1String(" "))
        keep_.cAccessibleSeries =
            rights.read() ? documentList::AccessibleSeriesLiterals(
                                orderList::AccessibleSeriesSql(keep_.strana, modMain::gUserLogin), Caption())
                          : QString();
    q_.cSeriesFilter = orderList::SeriesFilter(keep_.cRada, keep_.cAccessibleSeries);
    setCaption(keep_.strana == 0 ? xlate("Přehled zakázek") : xlate("Přehled objednávek"));

    flgGrid.setFocusRect(flexFocusNone);
    flgGrid.setFillStyle(flexFillSingle);
    colourGrid();
    openList();
    SetupColumns(true);
    modMain::TranslateForm(*this, 0);
    applyLayout();
    fitWidth();
}

void frmObjednavkyPre::readRights(const modMain::FunctionRights &rights)
{
    auto denied = [&](const QString &code) { return !rights.allowed(code); };
    const bool jobs = keep_.strana == 0;
    const bool change = !denied(jobs ? QStringLiteral("navzak") : QStringLiteral("navobj"));
    cmdAkt.setEnabled(change);
    cmdDel.setEnabled(change);
    cmdKopie.setEnabled(change);
    // A job's invoice is issued, an order's received: each asks the right of its own entry.
    cmdFa.setEnabled(!denied(orderLinks::InvoiceRight(keep_.strana)));
    cmdObj.setEnabled(!jobs || !denied(QStringLiteral("navobj")));
}

QString frmObjednavkyPre::changeRight() const
{
    return keep_.strana == 0 ? QStringLiteral("navzak") : QStringLiteral("navobj");
}

bool frmObjednavkyPre::changeAllowed() { return actionAllowed(changeRight()); }

bool frmObjednavkyPre::actionAllowed(const QString &code)
{
    if (modMain::gArchiveMode) {
        platform::messages().msgBox(xlate("Archivní data jsou jen pro čtení. Změny nelze uložit."), platform::vbExclamation,
                                    Caption().isEmpty() ? modMain::gAppTitle : Caption());
        return false;
    }
    return code.isEmpty() || modMain::AllowedAtClick(code, Caption());
}

void frmObjednavkyPre::Form_Resize() { applyLayout(); }

void frmObjednavkyPre::applyLayout()
{
    const orderList::Layout l = orderList::LayoutFor(Width(), Height(), modMain::gCaptionHeight);
    flgGrid.Move(0, flgGrid.Top(), l.gridWidth, std::max(0.0, l.gridHeight));
    chkAllObj.Move(l.chkAllObjLeft, l.chkAllObjTop);
    fraRBtn.Move(l.fraRBtnLeft, l.fraLBtnTop);
    lblPZ.setTop(l.labelsTop);
    lblVyberLabel.setTop(l.labelsTop);
    fraLBtn.setTop(l.fraLBtnTop);
}

// A column the designed width shows whole without the vertical scroll bar stays whole
// beside it, in the columns the settings give (a payer's amounts, past years).
void frmObjednavkyPre::fitWidth()
{
    const double outer = designedWidth() + Width() - ScaleWidth();
    overviewgrid::FitWidthToColumns(*this, flgGrid, designedWidth(),
                                    orderList::LayoutFor(outer, Height(), modMain::gCaptionHeight).gridWidth, fittedWidth_);
}

void frmObjednavkyPre::Form_Unload(int &Cancel)
{
    list_.widthsKey = keep_.strana == 0 ? QStringLiteral("Z") : QStringLiteral("O");
    ListOverviewWindow::Form_Unload(Cancel);
    windowLoaded_ = false;
}

// ---- the list --------------------------------------------------------------------------

QString frmObjednavkyPre::BuildSelectSql()
{
    QString caption;
    const QString sql = orderList::BuildSelectSql(q_, &caption);
    lblVyberLabel.setCaption(caption);
    return sql;
}

bool frmObjednavkyPre::openList() { return list_.open(); }

QString frmObjednavkyPre::prepareFill()
{
    aSrcPol_.clear();
    return keep_.nNajdiId > 0 ? QString::number(keep_.nNajdiId) : QString();
}

void frmObjednavkyPre::markFilled()
{
    for (const auto &c : orderList::Columns())
        aSrcPol_ << c.sortKey;
    overviewinput::ColourArchivedRows(flgGrid, list_.rowsWhere(QStringLiteral("Archiv"), documentList::IsSet));
}

QString frmObjednavkyPre::SrcPol(int column) { return aSrcPol_.value(column); }

orderList::LayoutSettings frmObjednavkyPre::layoutSettings() const
{
    orderList::LayoutSettings s;
    s.side = keep_.strana;
    s.allPeriods = chkAllObj.Value() == vbChecked;
    s.vatPayer = modMain::gVatPayer;
    s.haulage = modMain::gAppTitle != QLatin1String("Tarvolin");
    const int seriesItems =
        mainMenuEntries(keep_.strana == 0 ? QStringLiteral("mnuNavZakRada") : QStringLiteral("mnuNavObjRada"));
    s.seriesColumn =
        seriesItems > 1 && (keep_.strana == 0 ? modMain::gSeriesNumberingJobs : modMain::gSeriesNumberingOrders);
    return s;
}

void frmObjednavkyPre::SetupColumns(bool restoreWidths)
{
    const orderList::LayoutSettings s = layoutSettings();
    flgGrid.setRowHeightMin(300);
    QStringList &tips = list_.tips;
    tips.clear();
    for (int c = 0; c < orderList::kColumns; ++c) {
        flgGrid.setTextMatrix(0, c, orderList::Caption(c, s.side, s.vatPayer));
        tips << orderList::Tip(c, s.side, s.vatPayer);
        const int align = orderList::Alignment(c);
        if (align >= 0)
            flgGrid.setColAlignment(c, align);
        flgGrid.setColWidth(c, orderList::DefaultWidth(c, s));
    }
    if (restoreWidths)
        list_.restoreWidths();
    overviewgrid::SkipHiddenColumns(flgGrid);
}

void frmObjednavkyPre::ObnovSirkySloupcu()
{
    list_.resetColumns([this] { SetupColumns(false); }, true);
    fitWidth();
}

void frmObjednavkyPre::chkAllObj_Click()
{
    if (!bIsLoaded_)
        return;
    flgGrid.setColWidth(0, chkAllObj.Value() == vbChecked ? 550 : 0);
    fitWidth();
    q_.allPeriods = chkAllObj.Value() == vbChecked;
    openList();
    modMain::SaveSettingValue(kSettingAllObj, chkAllObj.Value() == vbChecked ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- selections -----------------------------------------------------------------------------

QString frmObjednavkyPre::columnKind(int column)
{
    return column >= 0 && column < orderList::kColumns ? orderList::Columns()[column].kind : QString();
}

QString frmObjednavkyPre::columnExpression(int column)
{
    return column >= 0 && column < orderList::kColumns ? orderList::Columns()[column].expression : QString();
}

bool frmObjednavkyPre::hasRows(const QString &condition)
{
    bool rows = false;
    modMain::RunReported(Caption(), platform::vbOKOnly, [&] {
        rows = !modMain::gDatabase->OpenRecordset(orderList::ProbeSql(q_, condition), platform::db::dbOpenSnapshot)->EOF();
    });
    return rows;
}

void frmObjednavkyPre::refill()
{
    list_.refillInto(q_.cFilter, q_.cFilterLabel, q_.cOrderBy, q_.bSortAsc);
}

void frmObjednavkyPre::headerMenu(int column)
{
    // The archive mark and the key: no menu.
    if (column >= orderList::kArchiveColumn)
        return;
    // The report and the bulk invoice print belong to other overviews.
    if (MainWindowHooks *m = mainWindowHooks()) {
        m->menu(QStringLiteral("mnuTiskVykaz")).setVisible(false);
        m->menu(QStringLiteral("mnuTiskFaHr")).setVisible(false);
    }
    list_.headerMenu(column);
}

void frmObjednavkyPre::Vyfiltruj()
{
    if (flgGrid.Col() < orderList::kArchiveColumn)
        list_.cellFilter();
}

void frmObjednavkyPre::ZrusVyber()
{
    q_.cSearch.clear();
    q_.cSearchLabel.clear();
    list_.cancelSelection();
}

// ---- order, keys, mouse -------------------------------------------------------------------

void frmObjednavkyPre::sortByColumn(int column)
{
    if (column < 0 || column >= orderList::kArchiveColumn)
        return;
    // A long text orders nothing.
    if (orderList::Columns()[column].kind == QLatin1String("M")) {
        modMain::SoundBeep(400, 150);
        return;
    }
    list_.sortBy(column, orderList::Columns()[column].expression, q_.nSortCol, q_.bSortAsc, q_.cOrderBy);
}

QString frmObjednavkyPre::sideWord() const
{
    return keep_.strana == 0 ? QStringLiteral("zakázky") : QStringLiteral("objednávky");
}

void frmObjednavkyPre::rowMenu()
{
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    if (!menu)
        return;
    const bool jobs = keep_.strana == 0;
    const QString s = sideWord();
    const QString other = jobs ? QStringLiteral("objednávky") : QStringLiteral("zakázky");
    const bool haulage = modMain::gAppTitle == QLatin1String("Skelomar");
    auto item = [menu](const char *name) { return menu->item(QString::fromLatin1(name)); };
    auto set = [&](const char *name, std::optional<bool> visible, std::optional<bool> enabled = std::nullopt) {
        if (MenuItem *m = item(name)) {
            if (visible)
                m->setVisible(*visible);
            if (enabled)
                m->setEnabled(*enabled);
        }
    };
    auto caption = [&](const char *name, const QString &text) {
        if (MenuItem *m = item(name))
            m->setCaption(text);
    };
    caption("PopObj_akt", modMain::TranslateText(QStringLiteral("Aktualizace ") + s));
    caption("PopObj_pro", modMain::TranslateText(QStringLiteral("Prohlížení ") + s));
    caption("PopObj_kop", modMain::TranslateText(QStringLiteral("Kopie ") + s));
    caption("PopObj_zru", modMain::TranslateText(QStringLiteral("Zrušení ") + s));
    caption("PopObj_tisk", modMain::TranslateText(QStringLiteral("Tisk ") + s));
    caption("PopObj_NewVazebniObj",
            (haulage ? QStringLiteral("Převzít údaje do nové vazební ") : QStringLiteral("Převzít údaje do nové ")) + other);
    caption("PopObj_AddVazebniObj", (haulage ? QStringLiteral("Přidat údaje do existující vazební ")
                                             : QStringLiteral("Přidat údaje do existující ")) +
                                        other);
    caption("PopObj_SetVazebniObj", QStringLiteral("Nastavit vazbu do existující ") + other);

    const bool change = cmdAkt.Enabled(), invoice = cmdFa.Enabled();
    set("PopObj_akt", true, change);
    set("PopObj_pro", true, true);
    set("PopObj_kop", true, change);
    set("PopObj_zru", true, change);
    set("PopObj_tisk", true, true);
    // The window prints no envelopes.
    set("PopObj_Tisk_Ob", false);
    set("PopObj_Tisk_AS", true, true);
    set("PopObj_Tisk_PA", true, true);
    if (!haulage) {
        set("PopObj_SetVazebniObj", false);
        set("PopObj_SetVazebniVyf", false);
    }
    set("PopObj_SetVazebniObj", std::nullopt, true);
    set("PopObj_SetVazebniVyf", std::nullopt, true);
    set("PopObj_NewVyf1", jobs && invoice && !modMain::gSeriesNumbering[0]);
    set("PopObj_NewVyf", jobs && invoice && modMain::gSeriesNumbering[0]);
    set("PopObj_NewDof1", !jobs && invoice && !modMain::gSeriesNumbering[1]);
    set("PopObj_NewDof", !jobs && invoice && modMain::gSeriesNumbering[1]);
    set("PopObj_NewObj1", jobs && invoice && !modMain::gSeriesNumberingOrders);
    set("PopObj_NewObj", jobs && invoice && modMain::gSeriesNumberingOrders);
    set("PopObj_ArchivObnova", std::nullopt,
        flgGrid.TextMatrix(flgGrid.Row(), orderList::kArchiveColumn) == QLatin1String("A"));
    set("PopObj_ArchivObnovaVyber", std::nullopt, true);
    set("PopObj_NajdiCP", std::nullopt, true);
    set("mnuVyfiltrujObj", true, true);
    orderLinks::EnableTakeOverItems(*menu, keep_.strana);
    modMain::gCursorPos = QCursor::pos();
    menu->show(*this, QStringLiteral("Popup_obj"));
}

// ---- the current document -----------------------------------------------------------------

qint32 frmObjednavkyPre::currentInter() const
{
    if (flgGrid.Row() < 1 || flgGrid.Row() >= flgGrid.Rows())
        return 0;
    return flgGrid.TextMatrix(flgGrid.Row(), orderList::kInterColumn).toInt();
}
