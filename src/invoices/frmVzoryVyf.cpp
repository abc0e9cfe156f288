#include "frmVzoryVyf.h"

#include "frmFakturyAktVyf.h"

#include "app/frmMain.h"
#include "app/modMain_locks.h"
#include "common/modFilter.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/overviewGrid.h"
#include "common/overviewInput.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "printing/frmTisk.h"

using namespace platform::forms;
using platform::Variant;

namespace templateList {

const std::vector<ColumnSpec> &Columns()
{
    static const std::vector<ColumnSpec> columns = [] {
        const std::tuple<const char *, int, const char *> t[] = {
            {"Vzor", 2000, "Vzor"},       {"V/P", 600, "Smer"},          {"T", 300, "Typfa"},
            {"D", 300, "Druhfa"},         {"Měna", 800, "Mena"},         {"Název firmy", 3000, "Nazev"},
            {"Jméno", 2000, "Jmeno"},     {"Skupina", 800, "Skupina"},   {"Poznámka", 5500, "Pozn"},
            {"Forma úhrady", 2500, "Fuhrady"}, {"Objednávka", 1300, "Smlouva"}, {"KS", 800, "Ks"},
            {"Zp.dopravy", 4000, "Zpdopravy"}, {"Balení", 4000, "Baleni"}, {"IČ", 1200, "Ico"},
            {"DIČ", 1500, "Dic"},         {"Ulice", 4000, "Ulice"},      {"Město", 4000, "Mesto"},
            {"PSČ", 700, "Psc"},          {"", 0, ""}};
        std::vector<ColumnSpec> out;
        for (const auto &[caption, width, field] : t)
            out.push_back({QString::fromUtf8(caption), width, QString::fromLatin1(field)});
        return out;
    }();
    return columns;
}

QString Statement(const QString &condition, const QString &orderField, bool descending)
{
    QString sql = QStringLiteral("select * from F_VyfAVzor");
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    if (orderField.isEmpty())
        return sql + QStringLiteral(" Order by Smer, Vzor");
    sql += QStringLiteral(" Order by ") + orderField;
    if (descending)
        sql += QStringLiteral(" desc");
    return sql;
}

} // namespace templateList

namespace {

QString xlate(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }
QColor fromBgr(quint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

template <typename F> bool guarded(F &&f)
{
    try {
        f();
        return true;
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbOKOnly, modMain::gAppTitle);
    }
    return false;
}

QPointer<frmVzoryVyf> gInstance;

QString lowerField(int column) { return templateList::Columns().at(column).field.toLower(); }

} // namespace

std::function<void(qint32, quint8, const QString &, const QString &)> frmVzoryVyf::openEditor =
    [](qint32 inter, quint8 mode, const QString &smer, const QString &name) {
        auto *editor = new frmFakturyAktVyf;
        editor->Aktualizace(inter);
        editor->setFunkce(mode);
        editor->setSmer(smer);
        editor->setVzor(name);
        editor->Show();
    };

frmVzoryVyf::frmVzoryVyf()
    : Form(QStringLiteral("frmVzoryVyf")), flgGrid(*this, QStringLiteral("flg")),
      lblVyberLabel(*this, QStringLiteral("lblVyber")), fraLBtn(*this, QStringLiteral("fraLBtn")),
      cmdAkt(fraLBtn, QStringLiteral("cmdAkt")), cmdPro(fraLBtn, QStringLiteral("cmdPro")),
      cmdDel(fraLBtn, QStringLiteral("cmdDel")), fraRBtn(*this, QStringLiteral("fraRBtn")),
      cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")), cmdEnd(fraRBtn, QStringLiteral("cmdEnd"))
{
    setClientSize(11850, 7875 - kFormCaptionTwips - 2 * kFormBorderTwips);
    setMinimumClientSize(11850, 3000);
    flgGrid.setCols(templateList::kColumns);
    flgGrid.setRows(1);
    flgGrid.setFixedRows(1);
    flgGrid.setFixedCols(1);
    flgGrid.setSelectionMode(flexSelectionByRow);
    flgGrid.Move(0, 0, 11835, 6855);
    lblVyberLabel.Move(90, 6930, 11625, 255);
    lblVyberLabel.setUseMnemonic(false);
    lblVyberLabel.setForeColor(RGB(0, 0, 128));
    lblVyberLabel.setFontSize(9.75);
    fraLBtn.Move(90, 7260, 7905, 915);
    struct B { CommandButton *b; const char *caption; const char *tip; int left; };
    for (const B &b : {B{&cmdAkt, "&Změna", "Aktualizace faktury", 0}, B{&cmdPro, "&Prohlížení", "Prohlížení faktury", 900},
                       B{&cmdDel, "Z&rušení", "Zrušení faktury", 1800}}) {
        b.b->setCaption(QString::fromUtf8(b.caption));
        b.b->setToolTipText(QString::fromUtf8(b.tip));
        b.b->Move(b.left, 0, 885, 585);
    }
    fraRBtn.Move(8220, 7260, 4005, 885);
    cmdTiskP.setCaption(QStringLiteral("T&isk přehledu"));
    cmdTiskP.setToolTipText(QStringLiteral("Tisk přehledu faktur"));
    cmdTiskP.Move(1200, 0, 1185, 585);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.setToolTipText(QStringLiteral("Ukončení přehledu faktur"));
    cmdEnd.Move(2400, 0, 1185, 585);
    cmdAkt.Click = [this] { cmdAkt_Click(); };
    cmdPro.Click = [this] { cmdPro_Click(); };
    cmdDel.Click = [this] { cmdDel_Click(); };
    cmdTiskP.Click = [this] { cmdTiskP_Click(); };
    cmdEnd.Click = [this] { Unload(); };
    flgGrid.KeyPress = [this](int &k) { flg_KeyPress(k); };
    flgGrid.MouseDown = [this](int b, int s, double x, double y) { flg_MouseDown(b, s, x, y); };
    flgGrid.MouseUp = [this](int b, int s, double x, double y) { flg_MouseUp(b, s, x, y); };
    flgGrid.DblClick = [this] { flg_DblClick(); };
}

frmVzoryVyf::~frmVzoryVyf() = default;

void frmVzoryVyf::ShowFromMenu()
{
    if (!gInstance || gInstance->isUnloaded()) {
        gInstance = new frmVzoryVyf;
        gInstance->Load();
        gInstance->setWindowState(vbMaximized);
    }
    gInstance->Show();
}

frmVzoryVyf *frmVzoryVyf::existing() { return gInstance && !gInstance->isUnloaded() ? gInstance.data() : nullptr; }

void frmVzoryVyf::Form_Load()
{
    bIsLoaded_ = false;
    flgGrid.setFocusRect(flexFocusNone);
    if (modMain::gColouredOverviews && flgGrid.BackColor() != fromBgr(modMain::gOverviewBackColor))
        flgGrid.setBackColor(fromBgr(modMain::gOverviewBackColor));
    open(statement());
    FillGrid(false);
    flgGrid.setRowHeightMin(300);
    for (int c = 0; c < templateList::kColumns; ++c) {
        flgGrid.setTextMatrix(0, c, templateList::Columns()[c].caption);
        if (c < templateList::kInterColumn)
            flgGrid.setColAlignment(c, flexAlignLeftCenter);
        flgGrid.setColWidth(c, templateList::Columns()[c].width);
    }
    if (flgGrid.Col() < 1)
        flgGrid.setCol(1);
    setCaption(QStringLiteral("Vzory vydaných a přijatých faktur"));
    modMain::TranslateForm(*this, 0);
}

void frmVzoryVyf::Form_Activate()
{
    flgGrid.SetFocus();
    if (!bIsLoaded_) {
        bIsLoaded_ = true;
        return;
    }
    cmdRef_Click();
}

void frmVzoryVyf::Form_Resize()
{
    const double h = Height() > 4000 ? Height() : 4000;
    const double c = modMain::gCaptionHeight;
    if (Width() > 11940) {
        flgGrid.setWidth(Width() - 105);
        fraRBtn.setLeft(Width() - 3720);
    } else {
        flgGrid.setWidth(11835);
        fraRBtn.setLeft(8220);
    }
    flgGrid.setHeight(std::max(0.0, h - c - 1140 - flgGrid.Top()));
    lblVyberLabel.setTop(h - c - 1065);
    fraLBtn.setTop(h - c - 735);
    fraRBtn.setTop(fraLBtn.Top());
}

void frmVzoryVyf::Form_Unload(int &Cancel)
{
    (void)Cancel;
    bIsLoaded_ = false;
}

QString frmVzoryVyf::statement() const { return templateList::Statement(condition_, orderField_, orderDescending_); }

bool frmVzoryVyf::open(const QString &sql)
{
    std::unique_ptr<platform::db::Recordset> rs;
    if (!guarded([&] { rs = modMain::gDatabase->OpenRecordset(sql, platform::db::dbOpenSnapshot); }))
        return false;
    oList = std::move(rs);
    return true;
}

void frmVzoryVyf::FillGrid(bool bringIntoView)
{
    setMousePointer(vbHourglass);
    const qint32 remembered = currentInter();
    flgGrid.setRows(1);
    flgGrid.setRedraw(false);
    int noted = -1;
    try {
        if (oList) {
            std::vector<int> ord;
            for (int c = 0; c < templateList::kColumns; ++c)
                ord.push_back(oList->Fields(c == templateList::kInterColumn ? QStringLiteral("Inter")
                                                                            : templateList::Columns()[c].field)
                                  .ordinal());
            for (oList->MoveFirst(); !oList->EOF(); oList->MoveNext()) {
                QStringList cells;
                for (int o : ord) {
                    const Variant v = oList->Fields(o).Value();
                    cells << (v.isNull() || v.isEmpty() ? QString() : v.toString());
                }
                const int row = flgGrid.Rows();
                flgGrid.setRows(row + 1);
                flgGrid.setRowTexts(row, cells);
                if (cells.last().toInt() == remembered && remembered != 0)
                    noted = row;
            }
        }
    } catch (const platform::VbError &) {
        // The rows read so far stay.
    }
    aSortKeys_.clear();
    for (const auto &c : templateList::Columns())
        aSortKeys_ << c.field;
    flgGrid.setRedraw(true);
    if (noted > 0) {
        if (bringIntoView)
            flgGrid.SetFocus();
        flgGrid.setRow(noted);
        flgGrid.setRowSel(noted);
        if (bringIntoView && !flgGrid.RowIsVisible(noted))
            flgGrid.setTopRow(noted);
    } else if (flgGrid.Rows() > 1) {
        flgGrid.setRow(1);
        flgGrid.setRowSel(1);
    }
    setMousePointer(vbDefault);
}

void frmVzoryVyf::cmdRef_Click()
{
    if (open(statement()))
        FillGrid(false);
}

bool frmVzoryVyf::hasRow(bool tell)
{
    if (flgGrid.Rows() > 1)
        return true;
    if (tell)
        platform::messages().msgBox(xlate("Žádný záznam"), platform::vbExclamation, Caption());
    return false;
}

qint32 frmVzoryVyf::currentInter() const
{
    if (flgGrid.Row() < 1 || flgGrid.Row() >= flgGrid.Rows())
        return 0;
    return flgGrid.TextMatrix(flgGrid.Row(), templateList::kInterColumn).toInt();
}

bool frmVzoryVyf::currentTemplate(qint32 &inter, QString &smer)
{
    if (!hasRow(true))
        return false;
    inter = currentInter();
    bool found = false;
    guarded([&] {
        auto rs = modMain::gDatabase->OpenRecordset(
            QStringLiteral("Select * from f_vyfavzor where inter=") + modMain::ToSqlLiteral(Variant(inter)),
            platform::db::dbOpenSnapshot);
        if (rs->EOF())
            return;
        found = true;
        smer = rs->Fields(QStringLiteral("Smer")).Value().toString();
    });
    if (!found) {
        // Deleted at another station meanwhile.
        platform::messages().msgBox(xlate("Žádný záznam"), platform::vbExclamation, Caption());
        cmdRef_Click();
    }
    return found;
}

void frmVzoryVyf::cmdAkt_Click()
{
    qint32 inter = 0;
    QString smer;
    if (!currentTemplate(inter, smer) || !modMain::LockRecord(QStringLiteral("AVz"), inter))
        return;
    if (openEditor)
        openEditor(inter, invoiceRecord::TemplateUpdate, smer, flgGrid.TextMatrix(flgGrid.Row(), 0));
    cmdRef_Click();
}

void frmVzoryVyf::cmdPro_Click()
{
    qint32 inter = 0;
    QString smer;
    if (currentTemplate(inter, smer) && openEditor)
        openEditor(inter, invoiceRecord::TemplateView, smer, flgGrid.TextMatrix(flgGrid.Row(), 0));
}

void frmVzoryVyf::cmdDel_Click()
{
    if (!hasRow(true))
        return;
    const QString name = flgGrid.TextMatrix(flgGrid.Row(), 0);
    if (platform::messages().msgBox(xlate("Opravdu zrušit vzor") + QLatin1Char(' ') + name + QStringLiteral("  ?"),
                                    platform::vbQuestion | platform::vbYesNo, Caption()) != platform::vbYes)
        return;
    const qint32 inter = currentInter();
    if (!modMain::LockRecord(QStringLiteral("AVz"), inter))
        return;
    // The head and its lines go together or not at all.
    const QString n = modMain::ToSqlLiteral(Variant(inter));
    try {
        modMain::gWorkspace->BeginTrans();
        try {
            modMain::gDatabase->Execute(QStringLiteral("delete * from f_vyfavzor where inter=") + n,
                                        platform::db::dbFailOnError);
            modMain::gDatabase->Execute(QStringLiteral("delete * from f_vyfbvzor where inter=") + n,
                                        platform::db::dbFailOnError);
            modMain::gWorkspace->CommitTrans();
        } catch (...) {
            modMain::gWorkspace->Rollback();
            throw;
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbOKOnly, Caption());
    }
    cmdRef_Click();
    flgGrid.SetFocus();
    modMain::UnlockRecord(inter);
}

void frmVzoryVyf::cmdTiskP_Click()
{
    if (!hasRow(false)) {
        modMain::SoundBeep(400, 150);
        return;
    }
    frmTisk::instance().TiskSql(1, statement(), xlate("Přehled vzorů"));
}

void frmVzoryVyf::ZrusVyber()
{
    condition_.clear();
    orderField_ = lowerField(nSortColumn_);
    orderDescending_ = !bSortAscending_;
    if (open(statement()))
        FillGrid(false);
    lblVyberLabel.setCaption(QString());
}

void frmVzoryVyf::sortByColumn(int column)
{
    if (!hasRow(false) || column < 0 || column >= templateList::kInterColumn)
        return;
    flgGrid.setCol(column);
    flgGrid.setColSel(column);
    const bool descending = column == nSortColumn_ && bSortAscending_;
    flgGrid.SortRowsByText(column, !descending);
    bSortAscending_ = !descending;
    nSortColumn_ = column;
    // The next re-run and the print follow the new order.
    const QString field = lowerField(column);
    if (open(templateList::Statement(condition_, field, descending))) {
        orderField_ = field;
        orderDescending_ = descending;
    }
}

void frmVzoryVyf::headerMenu(int column)
{
    if (!hasRow(false) || column < 0 || column >= templateList::kInterColumn)
        return;
    auto &s = filterSortState();
    nSloupecV = column;
    s.gFilterForm = this;
    s.gFilterColumn = flgGrid.TextMatrix(0, column);
    s.gFilterValue.clear();
    if (frmMain *m = frmMain::instance()) {
        m->menu(QStringLiteral("mnuVyhledat")).setEnabled(false);
        m->menu(QStringLiteral("mnuSumaFlg")).setEnabled(false);
    }
    if (modFilter::ColumnMenu *menu = modFilter::columnMenu())
        menu->popup(s.gFilterColumn, false);
    if (s.gFilterValue.isEmpty())
        return;
    // Every column is text here: "*" contains, "=" begins with, the others compare.
    const modFilter::Condition c =
        modFilter::BuildCondition(lowerField(column), QString(), s.gFilterOperator, s.gFilterValue);
    const QString field = lowerField(nSortColumn_);
    std::unique_ptr<platform::db::Recordset> rs;
    bool rows = false;
    guarded([&] {
        rs = modMain::gDatabase->OpenRecordset(templateList::Statement(c.sql, field, !bSortAscending_),
                                               platform::db::dbOpenSnapshot);
        rows = !rs->EOF();
    });
    if (!rows) {
        platform::messages().msgBox(xlate("Zadané podmínce neodpovídá žádný záznam."), platform::vbInformation,
                                    xlate("Výběr záznamů"));
        return;
    }
    lblVyberLabel.setCaption(xlate("Výběr pro:") + QStringLiteral("  ") + s.gFilterColumn + QLatin1Char(' ') + c.op +
                             QLatin1Char(' ') + s.gFilterValue);
    condition_ = c.sql;
    orderField_ = field;
    orderDescending_ = !bSortAscending_;
    oList = std::move(rs);
    FillGrid(false);
}

void frmVzoryVyf::flg_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    (void)X;
    (void)Y;
    const int row = flgGrid.MouseRow();
    const int col = flgGrid.MouseCol();
    if (row == 0) {
        if (Button == 1)
            sortByColumn(col);
        else if (Button == 2)
            headerMenu(col);
        return;
    }
    if (Button != 2 || row < 1)
        return;
    overviewinput::MakeClickedCellCurrent(flgGrid, row, col);
    if (frmMain *m = frmMain::instance())
        PopupMenu(m->menu(QStringLiteral("Popup_Vzory")));
}

void frmVzoryVyf::flg_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    (void)X;
    (void)Y;
    if (Button == 1 && flgGrid.MouseRow() == 0 && flgGrid.Rows() > 1) {
        flgGrid.setRow(1);
        flgGrid.setRowSel(1);
        if (flgGrid.Col() == 0)
            flgGrid.setCol(1);
    }
}

void frmVzoryVyf::flg_KeyPress(int &KeyAscii)
{
    if (overviewinput::TypeAheadKey(*this, flgGrid, KeyAscii, typed_, nSortColumn_))
        if (frmMain *m = frmMain::instance())
            m->setStatusText(typed_);
}
