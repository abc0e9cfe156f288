#include "frmOrganizacePre.h"

#include "frmOrganizaceAkt.h"
#include "modOrganizace.h"
#include "modReminders.h"

#include "common/modMain.h"
#include "rules/modMain_locks.h"
#include "rules/userRights.h"
#include "frames/popups_env.h"
#include "frames/popups_holder.h"
#include "common/mainWindowHooks.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/modMouse.h"
#include "common/overviewInput.h"
#include "common/overviewGrid.h"
#include "common/runReported.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/jettypes.h"
#include "printing/frmTisk.h"

#include <QPointer>

using namespace platform::forms;
using modMain::xlate;
using platform::Variant;

namespace {

QPointer<frmOrganizacePre> gInstance;

} // namespace

std::function<void(quint8, const QString &, bool)> frmOrganizacePre::openEditor =
    [](quint8 mode, const QString &key, bool copy) {
        QPointer<frmOrganizaceAkt> editor = new frmOrganizaceAkt;
        editor->setFunkce(mode);
        editor->setIco(key);
        if (copy) {
            // Filled from the source, saved as a new record under the company ID typed.
            editor->Load();
            editor->txtIc.setText(QString());
            editor->txtIc.setLocked(false);
            editor->setIco(QString());
        }
        editor->Show(vbModal);
        if (editor && !editor->isUnloaded())
            editor->Unload();
    };

frmOrganizacePre::frmOrganizacePre()
    : ListOverviewWindow(QStringLiteral("frmOrganizacePre"), modOrganPre::kColumns, 0, modOrganPre::kKeyColumn, 9000),
      fraLBtn(*this, QStringLiteral("fraLBtn")), cmdAkt(fraLBtn, QStringLiteral("cmdAkt")),
      cmdDelete(fraLBtn, QStringLiteral("cmdDelete")), cmdPro(fraLBtn, QStringLiteral("cmdPro")),
      cmdKopie(fraLBtn, QStringLiteral("cmdKopie")), cmdObalka(fraLBtn, QStringLiteral("cmdObalka")),
      cmdStitky(fraLBtn, QStringLiteral("cmdStitky")), fraRBtn(*this, QStringLiteral("fraRBtn")),
      cmdHledat(fraRBtn, QStringLiteral("cmdHledat")), cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")),
      cmdEnd(fraRBtn, QStringLiteral("cmdEnd")), rec(list_.rec)
{
    list_.statement = [this](QString *caption) { return modOrganPre::GridStatement(modOrganPre::BuildSelect(sel_, caption)); };
    list_.rowCells = [this](platform::db::Recordset &rs) {
        auto reader = std::make_shared<modOrganPre::RowReader>(rs, layoutSlovak_);
        return std::function<QStringList()>([reader] { return reader->cells(); });
    };
    list_.cellOf = [this](platform::db::Recordset &rs) {
        auto reader = std::make_shared<modOrganPre::RowReader>(rs, layoutSlovak_);
        return std::function<QString(int)>([reader](int column) { return reader->cell(column); });
    };
    list_.keyOf = [this](platform::db::Recordset &rs) {
        auto reader = std::make_shared<modOrganPre::RowReader>(rs, layoutSlovak_);
        return std::function<QString()>([reader] { return reader->key(); });
    };
    list_.beforeFill = [this] { return prepareFill(); };
    list_.activated = [this] { return bIsLoaded_; };
    list_.mouseCommands.rowMenu = [this] { rowMenu(); };
    list_.menusAllowed = [this] { return nFunkce_ != 0; };
    list_.sumInDouble = false;
    setClientSize(11940, 6600);
    flgGrid.setCol(0);
    fraLBtn.Move(60, 0, 7900, 600);
    fraRBtn.Move(8220, 0, 3660, 600);
    struct B { CommandButton *b; const char *caption; int left; };
    for (const B &b : {B{&cmdAkt, "&Změna", 60}, B{&cmdDelete, "Z&rušení", 1350}, B{&cmdPro, "&Prohlížení", 2640},
                       B{&cmdKopie, "K&opie", 3930}, B{&cmdObalka, "O&bálka", 5220}, B{&cmdStitky, "Štítky", 6510}}) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->Move(b.left, 150, 1260, 375);
    }
    cmdHledat.setCaption(QStringLiteral("&Vyhledat"));
    cmdHledat.Move(60, 150, 1170, 375);
    cmdTiskP.setCaption(QStringLiteral("&Tisk přehledu"));
    cmdTiskP.Move(1260, 150, 1170, 375);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.Move(2460, 150, 1170, 375);

    FORMS_ON(cmdAkt, Click);
    FORMS_ON(cmdDelete, Click);
    FORMS_ON(cmdPro, Click);
    FORMS_ON(cmdKopie, Click);
    FORMS_ON(cmdObalka, Click);
    FORMS_ON(cmdStitky, Click);
    FORMS_ON(cmdHledat, Click);
    FORMS_ON(cmdTiskP, Click);
    FORMS_ON(cmdEnd, Click);
}

frmOrganizacePre::~frmOrganizacePre() = default;

frmOrganizacePre &frmOrganizacePre::instance()
{
    if (!gInstance || gInstance->isUnloaded())
        gInstance = new frmOrganizacePre;
    // A save in the editor, wherever it was opened from, shows in a loaded overview.
    static const bool hooked = [] {
        frmOrganizaceAkt::afterSave().push_back([](const QString &key) {
            if (frmOrganizacePre *p = existing(); p && p->isLoaded())
                p->refreshAfterSave(key);
        });
        return true;
    }();
    (void)hooked;
    return *gInstance;
}

frmOrganizacePre *frmOrganizacePre::existing()
{
    return gInstance && !gInstance->isUnloaded() ? gInstance.data() : nullptr;
}

// ---- load, activation, layout, closing -------------------------------------------------

void frmOrganizacePre::Form_Load()
{
    bIsLoaded_ = false;
    setCaption(QStringLiteral("Přehled organizací"));
    // One read of S_Prist for the whole load: a failure is told once.
    readRights(modMain::FunctionRights(QStringLiteral("Přehled organizací")));
    // Label sheets come with their own window; until then the button stays off.
    cmdStitky.setEnabled(static_cast<bool>(popups::entryPoints().printLabels));
    list_.selection = modFilter::Selection();
    sel_ = modOrganPre::Selection();
    colourGrid();
    newSelection();
    SetupColumns(true);
    modMain::TranslateForm(*this, 0);
    Form_Resize();
}

void frmOrganizacePre::readRights(const modMain::FunctionRights &rights)
{
    auto denied = [&](const char *code) { return !rights.allowed(QString::fromLatin1(code)); };
    rightDenied_ = denied("aktodb");
    cmdAkt.setEnabled(!rightDenied_);
    cmdDelete.setEnabled(!rightDenied_);
    cmdKopie.setEnabled(!rightDenied_);
}

void frmOrganizacePre::Form_Activate()
{
    prepareReminderMenus();
    bIsLoaded_ = true;
    modMouse::OverviewActivated(*this);
    flgGrid.SetFocus();
}

void frmOrganizacePre::prepareReminderMenus()
{
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    if (!menu)
        return;
    QStringList names;
    modMain::RunReported(Caption(), platform::vbExclamation, [&] {
        auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from S_Upominky order by nazev"),
                                                    platform::db::dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext())
            names << rs->Fields(QStringLiteral("Nazev")).Value().toString();
    });
    for (const char *arrayName : {"popEO_EmailFakturaDefinice", "popEO_PDFfakturaDefinice"}) {
        MenuArray *a = menu->array(QString::fromLatin1(arrayName));
        if (!a)
            continue;
        for (int i = a->UBound(); i > 0; --i)
            a->unload(i);
        for (int i = 0; i < names.size(); ++i) {
            MenuItem &m = i > 0 ? a->load(i) : (*a)(0);
            m.setVisible(true);
            m.setCaption(names[i]);
        }
    }
    for (const char *sub : {"popEO_EmailFaktura", "popEO_PDFfaktura"})
        if (MenuItem *m = menu->item(QString::fromLatin1(sub)))
            m->setEnabled(!names.isEmpty());
}

void frmOrganizacePre::Form_Resize()
{
    fraLBtn.setTop(overviewgrid::LayoutOverview(*this, flgGrid, fraRBtn, lblPZ, lblVyberLabel) - 735);
}

// ---- selection ---------------------------------------------------------------------------

QString frmOrganizacePre::NactiSelect() { return modOrganPre::BuildSelect(sel_); }

bool frmOrganizacePre::newSelection() { return list_.open(); }

void frmOrganizacePre::reread()
{
    if (!newSelection())
        savedKey_.clear();
}

QString frmOrganizacePre::columnKind(int column)
{
    const auto &cols = modOrganPre::Columns(layoutSlovak_);
    return column >= 0 && column < static_cast<int>(cols.size()) ? cols[column].kind : QString();
}

bool frmOrganizacePre::hasRows(const QString &condition)
{
    bool rows = false;
    modMain::RunReported(Caption(), platform::vbExclamation, [&] {
        rows = !modMain::gDatabase->OpenRecordset(modOrganPre::ProbeSql(sel_, condition), platform::db::dbOpenSnapshot)->EOF();
    });
    return rows;
}

void frmOrganizacePre::refill()
{
    sel_.cSelect.clear();
    sel_.cFrom.clear();
    list_.refillInto(sel_.cWhere, sel_.cWhereLabel, sel_.cOrderBy, sel_.bSortAscending);
}

void frmOrganizacePre::sortByColumn(int column)
{
    if (column >= 20)
        return;
    list_.sortBy(column, column >= 0 ? modOrganPre::Columns(layoutSlovak_)[column].orderName : QString(), sel_.nSortCol,
                 sel_.bSortAscending, sel_.cOrderBy);
}

void frmOrganizacePre::headerMenu(int column)
{
    if (nFunkce_ != 0)
        list_.headerMenu(column);
}

void frmOrganizacePre::Vyfiltruj()
{
    if (nFunkce_ != 0)
        list_.cellFilter();
}

void frmOrganizacePre::ZrusVyber()
{
    sel_.cSearch.clear();
    sel_.cSearchLabel.clear();
    list_.cancelSelection();
}

void frmOrganizacePre::cmdHledat_Click()
{
    const QString text = platform::input().inputBox(QStringLiteral("Zadejte hledaný text"),
                                                     QStringLiteral("Vyhledat v organizacích"), QString());
    if (text.isEmpty())
        return;
    bool found = false;
    if (!modMain::RunReported(Caption(), platform::vbExclamation, [&] {
            found = !modMain::gDatabase->OpenRecordset(modOrganPre::SearchTestSql(text), platform::db::dbOpenSnapshot)
                         ->EOF();
        }))
        return;
    if (!found) {
        // The search in force stays, with its caption: the list shown is still its result.
        platform::messages().msgBox(xlate("Nebyly nalezeny žádné záznamy"), platform::vbOKOnly, xlate("Vyhledání záznamů"));
        return;
    }
    sel_.cSearchLabel = modOrganPre::SearchLabel(text);
    sel_.cSearch = modOrganPre::SearchCondition(text);
    newSelection();
    SetupColumns(true);
}

// ---- grid --------------------------------------------------------------------------------

void frmOrganizacePre::refreshAfterSave(const QString &key)
{
    savedKey_ = key;
    reread();
}

QString frmOrganizacePre::prepareFill()
{
    const QString key = savedKey_;
    savedKey_.clear();
    layoutSlovak_ = modOrganPre::SlovakLayout();
    aSrcPol_.clear();
    for (const auto &c : modOrganPre::Columns(layoutSlovak_))
        aSrcPol_ << c.srcPol;
    return key;
}

void frmOrganizacePre::ReadFlg() { list_.fill(); }

void frmOrganizacePre::SetupColumns(bool restoreWidths)
{
    flgGrid.setRowHeightMin(300);
    const auto &cols = modOrganPre::Columns(layoutSlovak_);
    for (int c = 0; c < modOrganPre::kColumns; ++c) {
        flgGrid.setTextMatrix(0, c, cols[c].caption.isEmpty() ? QString() : modMain::TranslateText(cols[c].caption));
        if (c < 20)
            flgGrid.setColAlignment(c, cols[c].rightAligned ? flexAlignRightCenter : flexAlignLeftCenter);
        flgGrid.setColWidth(c, cols[c].width);
    }
    list_.tips = modOrganPre::HeaderTips(layoutSlovak_);
    if (restoreWidths)
        list_.restoreWidths();
    overviewgrid::SkipHiddenColumns(flgGrid);
}

void frmOrganizacePre::ObnovSirkySloupcu()
{
    list_.resetColumns([this] { SetupColumns(false); }, true);
}

// A press leaves the header tooltip standing.
void frmOrganizacePre::flg_MouseDown(int Button, int, double, double) { list_.mouseDown(Button); }

void frmOrganizacePre::rowMenu()
{
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    if (!menu)
        return;
    for (const char *name : {"PopEO_akt", "PopEO_zru", "PopEO_kop"})
        if (MenuItem *m = menu->item(QString::fromLatin1(name)))
            m->setEnabled(cmdAkt.Enabled());
    popups::PopupHolder *menu1 = popups::holderOf(QStringLiteral("frmMenu1"));
    // The new-document rights as they stand now: another station may have given back
    // one that was denied when the overview loaded.
    if (menu1)
        popups::applyOrganisationRights(*menu1);
    const bool canCreate = static_cast<bool>(modOrganPre::gOpenNewDocument);
    // The fourth name is the main window's item of the kind's editor: unbuilt, no new document.
    const std::tuple<const char *, const char *, const char *, const char *> docs[] = {
        {"PopEO_NewVyf1", "PopEO_NewVyf", "Popup_EO_NovaVF", "mnuNavVyf1"},
        {"PopEO_NewDof1", "PopEO_NewDof", "Popup_EO_NovaPF", "mnuNavDof1"},
        {"PopEO_NewObj1", "PopEO_NewObj", "Popup_EO_NovaO", "mnuNavObj1"},
        {"PopEO_NewZak1", "PopEO_NewZak", "Popup_EO_NovaZ", "mnuNavZak1"}};
    for (const auto &[single, sub, flag, editor] : docs) {
        MenuItem *f = menu1 ? menu1->item(QString::fromLatin1(flag)) : nullptr;
        const bool on = canCreate && !mainwin::unbuiltMenuItems().contains(QString::fromLatin1(editor)) && (!f || f->Enabled());
        for (const char *name : {single, sub})
            if (MenuItem *m = menu->item(QString::fromLatin1(name)))
                m->setEnabled(on);
    }
    // Label sheets come with their own window; until then their items stay off.
    if (MenuItem *m = menu->item(QStringLiteral("PopEO_Tisk_AS")))
        m->setEnabled(static_cast<bool>(popups::entryPoints().printLabels));
    if (MenuItem *m = menu->item(QStringLiteral("PopEO_Tisk_Obalek")))
        m->setVisible(true);
    menu->show(*this, QStringLiteral("Popup_EO"));
}

// ---- row actions ---------------------------------------------------------------------------

QString frmOrganizacePre::currentKey() const
{
    return flgGrid.Row() >= 0 ? flgGrid.TextMatrix(flgGrid.Row(), modOrganPre::kKeyColumn) : QString();
}

QString frmOrganizacePre::currentName() const
{
    return flgGrid.TextMatrix(flgGrid.Row(), modOrganPre::kNameColumn).trimmed();
}

void frmOrganizacePre::changeCurrent(bool focus)
{
    const QString key = currentKey();
    if (!modMain::EnterFunction(QStringLiteral("FI"), key, false))
        return;
    openEditor(modOrganizace::Change, key, false);
    reread();
    if (focus)
        flgGrid.SetFocus();
}

void frmOrganizacePre::cmdAkt_Click()
{
    if (hasDataRow() && modMain::AllowedAtClick(QStringLiteral("aktodb"), Caption()))
        changeCurrent(true);
}

void frmOrganizacePre::cmdPro_Click()
{
    if (hasDataRow())
        openEditor(modOrganizace::View, currentKey(), false);
}

void frmOrganizacePre::cmdDelete_Click()
{
    if (!hasDataRow() || !modMain::AllowedAtClick(QStringLiteral("aktodb"), Caption()))
        return;
    const QString key = currentKey();
    if (platform::messages().msgBox(xlate("Opravdu zrušit organizaci") + QLatin1Char(' ') + currentName() +
                                        QLatin1Char('?'),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    if (!modMain::EnterFunction(QStringLiteral("FI"), key, false))
        return;
    // Contacts and accounts go with the organisation, or a later one under the same key
    // would inherit them. The lock goes also when the delete fails.
    modOrganizace::DeleteOrganisation(key, Caption());
    reread();
    flgGrid.SetFocus();
    modMain::LeaveFunction(QStringLiteral("FI"), key);
}

void frmOrganizacePre::cmdKopie_Click()
{
    if (!hasDataRow() || !modMain::AllowedAtClick(QStringLiteral("aktodb"), Caption()))
        return;
    if (platform::messages().msgBox(xlate("Kopírovat organizaci") + QLatin1Char(' ') + currentName() +
                                        QStringLiteral("  ?"),
                                    platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    openEditor(modOrganizace::New, currentKey(), true);
    reread();
}

void frmOrganizacePre::flg_DblClick()
{
    if (!hasDataRow())
        return;
    // Without the right now, as without it at the opening: the organisation is viewed.
    if (!cmdAkt.Enabled() || !modMain::FunctionAllowed(QStringLiteral("aktodb")))
        openEditor(modOrganizace::View, currentKey(), false);
    else
        changeCurrent(false);
}

// ---- prints --------------------------------------------------------------------------------

void frmOrganizacePre::cmdObalka_Click()
{
    if (popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu")))
        menu->show(*this, QStringLiteral("PopEO_Tisk_Obalek"));
}

void frmOrganizacePre::cmdStitky_Click()
{
    if (!popups::entryPoints().printLabels)
        return;
    if (popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu")))
        menu->show(*this, QStringLiteral("PopEO_Tisk_AS"));
}

void frmOrganizacePre::envelope(quint8 format)
{
    completeFill();
    frmTisk::instance().TiskObalkyIC(format, currentKey());
}

void frmOrganizacePre::Popup_Tisk_AS1_Click()
{
    completeFill();
    if (popups::entryPoints().printLabels)
        popups::entryPoints().printLabels(9, currentKey(), 0, QString());
}

void frmOrganizacePre::Popup_Tisk_ASvyber_Click()
{
    if (popups::entryPoints().printLabels)
        popups::entryPoints().printLabels(9, QString(), 0, NactiSelect());
}

void frmOrganizacePre::Popup_Tisk_PA1_Click()
{
    completeFill();
    frmTisk::instance().TiskPAcp(currentKey(), 0, QString());
}

void frmOrganizacePre::Popup_Tisk_PAvyber_Click() { frmTisk::instance().TiskPAcp(QString(), 0, NactiSelect()); }

// ---- new documents and reminders ------------------------------------------------------------

void frmOrganizacePre::newDocument(modOrganPre::NewDocumentKind kind, int seriesIndex)
{
    completeFill();
    if (!modOrganPre::gOpenNewDocument || flgGrid.Row() < 1)
        return;
    QStringList cells;
    const int row = flgGrid.Row();
    for (int c = 0; c < modOrganPre::kColumns; ++c)
        cells << flgGrid.TextMatrix(row, c);
    if (modOrganPre::PartnerEditor *editor = modOrganPre::gOpenNewDocument(kind, seriesIndex))
        modOrganPre::FillEditorPartner(*editor, cells, layoutSlovak_);
}

void frmOrganizacePre::ZobrazHromadneFaktury(int target, const QString &definition)
{
    completeFill();
    modReminders::SendReminder(target, definition, currentKey());
}
