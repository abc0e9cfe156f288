#include "frmSkladCenikPre.h"

#include "frmSkladCenikAkt.h"
#include "priceListItem.h"

#include "common/modMain.h"
#include "rules/modMain_locks.h"
#include "frames/popups_env.h"
#include "frames/popups_holder.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "common/overviewInput.h"
#include "common/runReported.h"
#include "rules/stockKeeping.h"
#include "rules/userRights.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QPointer>

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;

namespace {

const QString kLock = QStringLiteral("SA");
// Changing, copying and deleting items: the right of changing prices.
const QString kChangeRight = QStringLiteral("precen");

QPointer<frmSkladCenikPre> gInstance;

} // namespace

frmSkladCenikPre::frmSkladCenikPre()
    : ListOverviewWindow(QStringLiteral("frmSkladCenikPre"), pricelistpre::kColumns, 0, pricelistpre::kCodeColumn, 9000, true),
      fraLBtn(*this, QStringLiteral("fraLBtn")), cmdNova(fraLBtn, QStringLiteral("cmdNova")),
      cmdKopie(fraLBtn, QStringLiteral("cmdKopie")), cmdPro(fraLBtn, QStringLiteral("cmdPro")),
      cmdDelete(fraLBtn, QStringLiteral("cmdDelete")), cmdAkt(fraLBtn, QStringLiteral("cmdAkt")),
      fraRBtn(*this, QStringLiteral("fraRBtn")), cmdTiskEAN(fraRBtn, QStringLiteral("cmdTiskEAN")),
      cmdHledat(fraRBtn, QStringLiteral("cmdHledat")), cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")),
      cmdEnd(fraRBtn, QStringLiteral("cmdEnd")), rec(list_.rec)
{
    list_.statement = [this](QString *caption) { return pricelistpre::BuildSelect(sel_, caption); };
    list_.rowCells = [](platform::db::Recordset &rs) {
        auto reader = std::make_shared<pricelistpre::RowReader>(rs);
        return std::function<QStringList()>([reader] { return reader->cells(); });
    };
    list_.cellOf = [](platform::db::Recordset &rs) {
        auto reader = std::make_shared<pricelistpre::RowReader>(rs);
        return std::function<QString(int)>([reader](int column) { return reader->cell(column); });
    };
    list_.keyOf = [](platform::db::Recordset &rs) {
        auto reader = std::make_shared<pricelistpre::RowReader>(rs);
        return std::function<QString()>([reader] { return reader->cell(pricelistpre::kCodeColumn); });
    };
    list_.beforeFill = [this] {
        prepareFill();
        return QString();
    };
    list_.activated = [this] { return bIsLoaded_; };
    list_.mouseCommands.rowMenu = [this] { rowMenu(); };
    list_.menusAllowed = [this] { return !list_.fromCell() && flgGrid.Rows() > flgGrid.FixedRows(); };
    list_.sumInDouble = false;
    // Wide enough that the first four columns show whole in the grid the resize gives,
    // also beside the vertical scroll bar of a long list.
    setClientSize(12060 + FlexGrid::VerticalScrollBarWidth(), 6600);
    flgGrid.setCol(0);
    fraLBtn.Move(60, 0, 6600, 600);
    fraRBtn.Move(6720, 0, 4860, 600);
    struct B { CommandButton *b; const char *caption; double left, width; };
    for (const B &b : {B{&cmdNova, "&Nová", 60, 1260}, B{&cmdKopie, "K&opie", 1350, 1260},
                       B{&cmdPro, "&Prohlížení", 2640, 1260}, B{&cmdDelete, "Z&rušení", 3930, 1260},
                       B{&cmdAkt, "&Změna", 5220, 1260}, B{&cmdTiskEAN, "Tisk ČK", 60, 1170},
                       B{&cmdHledat, "&Vyhledat", 1260, 1170}, B{&cmdTiskP, "&Tisk přehledu", 2460, 1170},
                       B{&cmdEnd, "&Konec", 3660, 1170}}) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->Move(b.left, 150, b.width, 375);
    }
    lblFlgToolTip.setAutoSize(true);

    FORMS_ON(cmdNova, Click);
    FORMS_ON(cmdKopie, Click);
    FORMS_ON(cmdPro, Click);
    FORMS_ON(cmdDelete, Click);
    FORMS_ON(cmdAkt, Click);
    FORMS_ON(cmdTiskEAN, Click);
    FORMS_ON(cmdHledat, Click);
    FORMS_ON(cmdTiskP, Click);
    FORMS_ON(cmdEnd, Click);
}

frmSkladCenikPre::~frmSkladCenikPre() = default;

frmSkladCenikPre &frmSkladCenikPre::instance()
{
    if (!gInstance || gInstance->isUnloaded())
        gInstance = new frmSkladCenikPre;
    // Every save in the item window shows in the list.
    static const bool hooked = [] {
        frmSkladCenikAkt::afterSave().push_back([](const QString &) {
            if (frmSkladCenikPre *p = existing(); p && p->isLoaded())
                p->requeryAndFill();
        });
        return true;
    }();
    (void)hooked;
    return *gInstance;
}

frmSkladCenikPre *frmSkladCenikPre::existing()
{
    return gInstance && !gInstance->isUnloaded() ? gInstance.data() : nullptr;
}

// ---- load, activation, layout, closing -------------------------------------------------

void frmSkladCenikPre::Form_Load()
{
    bIsLoaded_ = false;
    setCaption(QStringLiteral("Ceník"));
    const bool denied = modMain::gArchiveMode || !modMain::FunctionAllowedTold(kChangeRight, Caption());
    for (CommandButton *b : {&cmdAkt, &cmdDelete, &cmdKopie})
        b->setEnabled(!denied);
    bPriceListWithVat_ = false;
    modMain::RunReported(Caption(), platform::vbExclamation, [&] {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select CenikDPH from S_Param"), platform::db::dbOpenSnapshot);
        if (!rs->EOF()) {
            const Variant v = rs->Fields(0).Value();
            bPriceListWithVat_ = !v.isNull() && !v.isEmpty() && v.toBool();
        }
    });
    // Labels print through the label sheets; until they are part of the program the button stays off.
    cmdTiskEAN.setEnabled(static_cast<bool>(popups::entryPoints().printLabels));
    list_.selection = modFilter::Selection();
    sel_ = pricelistpre::Selection();
    colourGrid();
    newSelection();
    SetupGridColumns(true);
    modMain::TranslateForm(*this, 0);
    Form_Resize();
}

void frmSkladCenikPre::Form_Activate()
{
    bIsLoaded_ = true;
    modMouse::OverviewActivated(*this);
    flgGrid.SetFocus();
}

void frmSkladCenikPre::Form_Resize()
{
    fraLBtn.setTop(overviewgrid::LayoutOverview(*this, flgGrid, fraRBtn, lblPZ, lblVyberLabel) - 735);
    // Four buttons on the right: the frame begins right of the left one, not at the common place.
    fraRBtn.setLeft(std::max(fraLBtn.Left() + fraLBtn.Width() + 60, ScaleWidth() - 60 - fraRBtn.Width()));
}

// ---- selection ---------------------------------------------------------------------------

QString frmSkladCenikPre::NactiSelect()
{
    QString caption;
    const QString sql = pricelistpre::BuildSelect(sel_, &caption);
    lblVyberLabel.setCaption(caption);
    return sql;
}

bool frmSkladCenikPre::newSelection() { return list_.open(); }

void frmSkladCenikPre::requeryAndFill() { list_.requery(); }

QString frmSkladCenikPre::columnSource(int column) const
{
    return column >= 0 && column < static_cast<int>(aColumns_.size()) ? aColumns_[column].source : QString();
}

QString frmSkladCenikPre::columnKind(int column)
{
    return column >= 0 && column < static_cast<int>(aColumns_.size()) ? aColumns_[column].kind : QString();
}

bool frmSkladCenikPre::hasRows(const QString &condition)
{
    bool rows = false;
    modMain::RunReported(Caption(), platform::vbExclamation, [&] {
        rows = !modMain::gDatabase->OpenRecordset(pricelistpre::ProbeSelect(sel_, condition), platform::db::dbOpenSnapshot)->EOF();
    });
    return rows;
}

void frmSkladCenikPre::refill()
{
    const pricelistpre::Selection before = sel_;
    sel_.cSelect.clear();
    sel_.cFrom.clear();
    // A statement the engine refuses leaves the earlier selection in force.
    if (!list_.refillInto(sel_.cFilter, sel_.cFilterCaption, sel_.cOrderBy, sel_.bSortAscending))
        sel_ = before;
}

void frmSkladCenikPre::sortByColumn(int column)
{
    const QString source = columnSource(column);
    if (column >= pricelistpre::kColumns || source.isEmpty())
        return;
    list_.sortBy(column, source, sel_.nSortCol, sel_.bSortAscending, sel_.cOrderBy);
}

void frmSkladCenikPre::headerMenu(int column) { list_.headerMenu(column); }

void frmSkladCenikPre::Vyfiltruj() { list_.cellFilter(); }

void frmSkladCenikPre::ZrusVyber()
{
    sel_.cSearch.clear();
    sel_.cSearchCaption.clear();
    list_.cancelSelection();
}

void frmSkladCenikPre::cmdHledat_Click()
{
    const QString text =
        platform::input().inputBox(QStringLiteral("Zadejte hledaný text"), QStringLiteral("Vyhledat v přehledu"), QString());
    if (text.isEmpty())
        return;
    bool found = false;
    if (!modMain::RunReported(Caption(), platform::vbExclamation, [&] {
            found = !modMain::gDatabase->OpenRecordset(pricelistpre::SearchTestSql(text), platform::db::dbOpenSnapshot)->EOF();
        }))
        return;
    if (!found) {
        platform::messages().msgBox(xlate("Nebyly nalezeny žádné záznamy"), platform::vbOKOnly, xlate("Vyhledání záznamů"));
        sel_.cSearch.clear();
        sel_.cSearchCaption.clear();
        return;
    }
    sel_.cSearchCaption = pricelistpre::SearchCaption(text);
    sel_.cSearch = pricelistpre::SearchCondition(text);
    newSelection();
    SetupGridColumns(true);
}

// ---- grid --------------------------------------------------------------------------------

void frmSkladCenikPre::prepareFill()
{
    aColumns_ = pricelistpre::Columns(modMain::gStockKeeping, bPriceListWithVat_);
    aSrcPol_.clear();
    for (const auto &c : aColumns_)
        aSrcPol_ << c.source;
}

void frmSkladCenikPre::ReadFlg() { list_.fill(); }

void frmSkladCenikPre::SetupGridColumns(bool bRestoreSavedWidths)
{
    const bool stock = modMain::gStockKeeping;
    flgGrid.setRowHeightMin(300);
    const auto cols = pricelistpre::Columns(stock, bPriceListWithVat_);
    list_.tips.clear();
    for (int c = 0; c < pricelistpre::kColumns; ++c) {
        // Without stock keeping the two further sale prices keep their captions, hidden.
        if (stock || (c != 5 && c != 6) || flgGrid.TextMatrix(0, c).isEmpty())
            flgGrid.setTextMatrix(0, c, cols[c].caption);
        list_.tips << flgGrid.TextMatrix(0, c);
        flgGrid.setColAlignment(c, cols[c].rightAligned ? flexAlignRightCenter : flexAlignLeftCenter);
        flgGrid.setColWidth(c, cols[c].width);
    }
    if (bRestoreSavedWidths)
        list_.restoreWidths();
    if (stock && flgGrid.ColWidth(3) == 0)
        flgGrid.setColWidth(3, 2500);
    overviewgrid::SkipHiddenColumns(flgGrid);
}

void frmSkladCenikPre::ObnovSirkySloupcu()
{
    list_.resetColumns([this] { SetupGridColumns(false); }, false);
}

// A press leaves the header tooltip standing.
void frmSkladCenikPre::flg_MouseDown(int Button, int, double, double) { list_.mouseDown(Button); }

void frmSkladCenikPre::rowMenu()
{
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu1"));
    if (!menu)
        return;
    if (MenuItem *m = menu->item(QStringLiteral("PopSC_nova")))
        m->setEnabled(cmdNova.Enabled());
    for (const char *name : {"PopSC_akt", "PopSC_zru", "PopSC_kop"})
        if (MenuItem *m = menu->item(QString::fromLatin1(name)))
            m->setEnabled(cmdAkt.Enabled());
    if (MenuItem *m = menu->item(QStringLiteral("Popup_EanTisk")))
        m->setEnabled(static_cast<bool>(popups::entryPoints().printLabels));
    menu->show(*this, QStringLiteral("Popup_SC"));
}

// ---- item commands ---------------------------------------------------------------------------

QString frmSkladCenikPre::currentCode() const
{
    return flgGrid.Row() >= 1 ? flgGrid.TextMatrix(flgGrid.Row(), pricelistpre::kCodeColumn) : QString();
}

QString frmSkladCenikPre::currentName() const
{
    return flgGrid.TextMatrix(flgGrid.Row(), pricelistpre::kNameColumn).trimmed();
}

void frmSkladCenikPre::openItem(quint8 mode, const QString &code)
{
    QPointer<frmSkladCenikAkt> item = new frmSkladCenikAkt;
    item->setFunkce(mode);
    item->setIdent(code);
    item->Show(vbModal);
    if (item && !item->isUnloaded()) {
        item->bChanged = false;
        item->Unload();
    }
}

void frmSkladCenikPre::cmdNova_Click() { openItem(pricelist::NewItem, QString()); }

void frmSkladCenikPre::changeCurrent(bool focus)
{
    const QString code = currentCode();
    if (!modMain::EnterFunction(kLock, code, false))
        return;
    openItem(pricelist::ChangeItem, code);
    requeryAndFill();
    if (focus)
        flgGrid.SetFocus();
}

void frmSkladCenikPre::cmdAkt_Click()
{
    if (hasDataRow() && modMain::AllowedAtClick(kChangeRight, Caption()))
        changeCurrent(true);
}

void frmSkladCenikPre::cmdPro_Click()
{
    if (hasDataRow())
        openItem(pricelist::ViewItem, currentCode());
}

void frmSkladCenikPre::cmdKopie_Click()
{
    if (!hasDataRow() || !modMain::AllowedAtClick(kChangeRight, Caption()))
        return;
    if (platform::messages().msgBox(xlate("Kopírovat položku") + QLatin1Char(' ') + currentName() + QStringLiteral("  ?"),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    openItem(pricelist::NewItem, currentCode());
    requeryAndFill();
}

void frmSkladCenikPre::cmdDelete_Click()
{
    if (!hasDataRow() || !modMain::AllowedAtClick(kChangeRight, Caption()))
        return;
    const QString code = currentCode().trimmed();
    const QString hasStock = xlate("Položka má nenulové množství ve skladu. Nelze ji zrušit");
    bool stocked = false;
    if (!modMain::RunReported(Caption(), platform::vbExclamation, [&] { stocked = pricelist::HasStock(code); }))
        return;
    if (stocked) {
        platform::messages().msgBox(hasStock, platform::vbExclamation, Caption());
        return;
    }
    if (platform::messages().msgBox(xlate("Opravdu zrušit položku") + QLatin1Char(' ') + currentName() + QLatin1Char('?'),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    if (!modMain::EnterFunction(kLock, code, false))
        return;
    QString error;
    // The stock is tested again with the delete: a receipt may have come since the question.
    switch (pricelist::DeleteItem(code, &error)) {
    case pricelist::Delete::HasStock:
        platform::messages().msgBox(hasStock, platform::vbExclamation, Caption());
        break;
    case pricelist::Delete::Failed:
        platform::messages().msgBox(error, platform::vbExclamation, Caption());
        break;
    case pricelist::Delete::Deleted:
        requeryAndFill();
        flgGrid.SetFocus();
        break;
    }
    modMain::LeaveFunction(kLock, code);
}

void frmSkladCenikPre::flg_DblClick()
{
    if (!hasDataRow())
        return;
    // Without the right now, as without it at the opening: the item is viewed.
    if (!cmdAkt.Enabled() || !modMain::FunctionAllowed(kChangeRight))
        openItem(pricelist::ViewItem, currentCode());
    else
        changeCurrent(false);
}

// ---- prints --------------------------------------------------------------------------------

void frmSkladCenikPre::cmdTiskEAN_Click()
{
    if (!popups::entryPoints().printLabels)
        return;
    if (popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu1")))
        menu->show(*this, QStringLiteral("Popup_EanTisk"));
}

