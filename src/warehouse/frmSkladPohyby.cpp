#include "warehouse/frmSkladPohyby.h"

#include "app/popups_holder.h"
#include "common/gridCellEditor.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "warehouse/frmSkladPrijem.h"
#include "warehouse/frmSkladVydej.h"
#include "warehouse/stockDocumentWindow.h"
#include "warehouse/stockOverview.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

using namespace platform::forms;
using platform::Variant;

using namespace stockOverview;

namespace {

// The documents: column 7 holds the key, never seen.
const ColumnDef kColumnsA[] = {
    {"Doklad", "doklad", "", "Doklad", 1200, flexAlignLeftCenter},
    {"Datum", "datum", "D", "Datum", 1200, flexAlignLeftCenter},
    {"P/V", "pv", "", "PV", 600, flexAlignLeftCenter},
    {"IČ", "ico", "", "Ico", 1500, flexAlignLeftCenter},
    {"Faktura", "faktura", "", "Faktura", 2000, flexAlignLeftCenter},
    {"Celk.cena", "cena", "N", "Cena", 1400, flexAlignRightCenter, true},
    {"Poznámka", "pozn", "", "Pozn", 4500, flexAlignLeftCenter},
    {"", "", "", "", 0, flexAlignLeftCenter},
};
const ColumnDef kColumnsB[] = {
    {"Pořadí", "radek", "N", "Radek", 1200, flexAlignLeftCenter},
    {"Kód položky", "m_pohybb.ident", "", "M_PohybB.Ident", 2000, flexAlignLeftCenter},
    {"Název", "nazev", "", "Nazev", 4500, flexAlignLeftCenter},
    {"Množství", "mnozstvi", "N", "Mnozstvi", 1200, flexAlignRightCenter},
    {"MJ", "m_pohybb.mj", "", "M_PohybB.MJ", 1500, flexAlignLeftCenter},
    {"Cena/MJ", "cena", "N", "Cena", 1400, flexAlignRightCenter, true},
};
constexpr int kColsA = 8, kColsB = 6;

} // namespace

frmSkladPohyby &frmSkladPohyby::instance() { return stationInstance<frmSkladPohyby>(); }

frmSkladPohyby *frmSkladPohyby::existing() { return stationExisting<frmSkladPohyby>(); }

frmSkladPohyby::frmSkladPohyby()
    : Form(QStringLiteral("frmSkladPohyby")), flgA(*this, QStringLiteral("flgA")), lblPZ(*this, QStringLiteral("lblPZ")),
      lblVyberA(*this, QStringLiteral("lblVyberA")), picNadpis(*this, QStringLiteral("picNadpis")),
      lblNadpis(picNadpis, QStringLiteral("lblNadpis")), flgB(*this, QStringLiteral("flgB")), lblPZB(*this, QStringLiteral("lblPZB")),
      lblVyberB(*this, QStringLiteral("lblVyberB")), fraLBtn(*this, QStringLiteral("fraLBtn")), fraRBtn(*this, QStringLiteral("fraRBtn")),
      cmdHledat(fraRBtn, QStringLiteral("cmdHledat")), cmdTiskP(fraRBtn, QStringLiteral("cmdTiskP")), cmdEnd(fraRBtn, QStringLiteral("cmdEnd")),
      targetA_(std::make_unique<GridTarget>(*this, selectionA)), targetB_(std::make_unique<GridTarget>(*this, selectionB))
{
    bindTarget(*targetA_, [this](int c) { return kindOf(true, c); }, [this] { return BuildSelectA(); }, cOrderA, bSortAscA,
               [this] { ReadFlgA(); });
    bindTarget(*targetB_, [this](int c) { return kindOf(false, c); }, [this] { return BuildSelectB(); }, cOrderB, bSortAscB,
               [this] { ReadFlgB(); });
    Move(0, 0, 12000, 8400);
    flgA.Move(60, 60, 11760, 3600);
    flgA.setCols(kColsA);
    flgA.setRows(1);
    flgA.setFixedRows(1);
    flgA.setFixedCols(0);
    lblPZ.setAutoSize(true);
    lblPZ.setCaption(QStringLiteral("Počet záznamů:"));
    lblPZ.Move(60, 3690, 1500, 255);
    lblVyberA.Move(1800, 3690, 9000, 255);
    picNadpis.Move(60, 3990, 11760, 300);
    lblNadpis.Move(60, 30, 11000, 255);
    flgB.Move(60, 4320, 11760, 2700);
    flgB.setCols(kColsB);
    flgB.setRows(1);
    flgB.setFixedRows(1);
    flgB.setFixedCols(0);
    lblPZB.setAutoSize(true);
    lblPZB.setCaption(QStringLiteral("Počet záznamů:"));
    lblPZB.Move(60, 7050, 1500, 255);
    lblVyberB.Move(1800, 7050, 9000, 255);
    fraLBtn.setBorderStyle(0);
    fraLBtn.Move(60, 7350, 4500, 495);
    const char *kinds[] = {"Příjmy", "Výdeje", "Inventury"};
    for (int i = 0; i < 3; ++i) {
        chkData[size_t(i)] = std::make_unique<CheckBox>(fraLBtn, QStringLiteral("chkData"), i);
        CheckBox &c = *chkData[size_t(i)];
        c.setCaption(QString::fromUtf8(kinds[i]));
        c.Move(60 + i * 1400, 120, 1300, 255);
        c.setValue(vbChecked);
        c.Click = [this] { chkData_Click(); };
    }
    fraRBtn.setBorderStyle(0);
    fraRBtn.Move(8400, 7350, 3500, 495);
    cmdHledat.setCaption(QStringLiteral("&Vyhledat"));
    cmdHledat.Move(0, 60, 975, 375);
    cmdTiskP.setCaption(QStringLiteral("&Tisk přehledu"));
    cmdTiskP.Move(1000, 60, 1300, 375);
    cmdEnd.setCaption(QStringLiteral("&Konec"));
    cmdEnd.Move(2340, 60, 1100, 375);
    cmdHledat.Click = [this] { cmdHledat_Click(); };
    for (FlexGrid *g : {&flgA, &flgB})
        g->KeyPress = [this, g](int &k) {
            if (k == vbKeyEscape && g->Row() >= 1 && g->RowHeight(g->Row()) != 0)
                Unload();
        };
    FORMS_ON(flgA, MouseDown);
    FORMS_ON(flgB, MouseDown);
    flgA.DblClick = [this] { ProPohyb(); };
    flgA.GotFocus = [this] {
        flg = &flgA;
        lblVyber = &lblVyberA;
    };
    flgB.GotFocus = [this] {
        flg = &flgB;
        lblVyber = &lblVyberB;
    };
    flgA.RowColChange = [this] {
        if (bGridAFilled && bIsLoaded && flgA.Row() >= 1)
            ReadFlgB();
    };
    cmdTiskP.Click = [this] { cmdTiskP_Click(); };
    FORMS_ON(cmdEnd, Click);
}

frmSkladPohyby::~frmSkladPohyby() = default;

QString frmSkladPohyby::source(bool gridA, int col) const
{
    return columnField(gridA ? kColumnsA : kColumnsB, gridA ? kColsA : kColsB, col, &ColumnDef::source);
}

QString frmSkladPohyby::kindOf(bool gridA, int col) const
{
    return columnField(gridA ? kColumnsA : kColumnsB, gridA ? kColsA : kColsB, col, &ColumnDef::kind);
}

QString frmSkladPohyby::SrcPol(int column)
{
    const bool a = flg == &flgA;
    return columnField(a ? kColumnsA : kColumnsB, a ? kColsA : kColsB, column, &ColumnDef::sortName);
}

void frmSkladPohyby::Form_Load()
{
    bIsLoaded = false;
    setCaption(QStringLiteral("Pohyby položek skladu"));
    ReadFlgA();
    SetupColumnsA(true);
    SetupColumnsB(true);
    modMain::TranslateForm(*this, 0);
}

void frmSkladPohyby::Form_Activate()
{
    // Coming back from an editor or another station's work: the documents anew.
    if (bIsLoaded)
        cmdRef_Click();
    bIsLoaded = true;
}

void frmSkladPohyby::Form_Resize() {}

void frmSkladPohyby::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel);
    modMain::SaveGridColumnWidths(flgA, QString());
    modMain::SaveGridColumnWidths(flgB, QString());
}

QString frmSkladPohyby::BuildSelectA()
{
    const bool on[3] = {chkData[0]->Value() == vbChecked, chkData[1]->Value() == vbChecked, chkData[2]->Value() == vbChecked};
    const char *letters[3] = {"P", "V", "I"};
    QString kinds;
    if (on[0] && on[1] && on[2]) {
        kinds = QStringLiteral(" Where pv=pv ");
    } else if (!on[0] && !on[1] && !on[2]) {
        kinds = QStringLiteral(" Where pv='x' ");
    } else {
        for (int i = 0; i < 3; ++i) {
            if (!on[i])
                continue;
            kinds += (kinds.isEmpty() ? QStringLiteral(" Where ( PV='") : QStringLiteral(" or PV='")) + QLatin1String(letters[i]) +
                     QStringLiteral("' ");
        }
        kinds += QLatin1Char(')');
    }
    if (cOrderA.isEmpty()) {
        cOrderA = QStringLiteral("M_PohybA.Doklad");
        nSortColA = 0;
        bSortAscA = false;
    }
    QString sql = QStringLiteral("Select m_pohyba.*  From M_PohybA ") + kinds;
    if (!selectionA.condition().isEmpty())
        sql += QStringLiteral(" And (") + selectionA.condition() + QLatin1Char(')');
    if (!cSearchA.isEmpty())
        sql += QStringLiteral(" And (") + cSearchA + QLatin1Char(')');
    sql += QStringLiteral(" Order By ") + cOrderA + (bSortAscA ? QString() : QStringLiteral(" Desc"));
    QString label = selectionA.labelCaption();
    if (!cSearchCaptionA.isEmpty())
        label = label.isEmpty() ? tx("Výběr pro: ") + cSearchCaptionA : label + tx(" a ") + cSearchCaptionA;
    lblVyberA.setCaption(label);
    return sql;
}

QString frmSkladPohyby::BuildSelectB()
{
    if (cOrderB.isEmpty()) {
        cOrderB = QStringLiteral("Radek");
        nSortColB = 0;
        bSortAscB = true;
    }
    const qint32 inter = rowInter();
    QString sql = QStringLiteral("Select m_pohybb.inter, m_pohybb.radek, m_pohybb.ident, m_pohybb.mnozstvi, m_pohybb.mj, m_pohybb.cena, "
                                 "m_cenik.nazev  From (m_pohybb left outer join m_cenik on m_pohybb.ident=m_cenik.ident)  Where "
                                 "m_pohybb.inter=") +
                  modMain::ToSqlLiteral(Variant(int(inter)));
    if (!selectionB.condition().isEmpty())
        sql += QStringLiteral(" And (") + selectionB.condition() + QLatin1Char(')');
    sql += QStringLiteral(" Order By ") + cOrderB + (bSortAscB ? QString() : QStringLiteral(" Desc"));
    lblVyberB.setCaption(selectionB.labelCaption());
    return sql;
}

qint32 frmSkladPohyby::rowInter() const
{
    const int row = flgA.Row();
    return row >= 1 && row < flgA.Rows() ? flgA.TextMatrix(row, kColsA - 1).toInt() : 0;
}

QString frmSkladPohyby::rowKind() const
{
    const int row = flgA.Row();
    return row >= 1 && row < flgA.Rows() ? flgA.TextMatrix(row, 2) : QString();
}

void frmSkladPohyby::ReadFlgA()
{
    setMousePointer(vbHourglass);
    const QString remembered = flgA.Rows() > 1 ? flgA.TextMatrix(flgA.Row(), kColsA - 1) : QString();
    const int col = flgA.Col();
    const int top = flgA.TopRow();
    flgA.setRows(1);
    flgA.setRedraw(false);
    bGridAFilled = false;
    int found = -1;
    try {
        auto rs = read(BuildSelectA());
        for (; !rs->EOF(); rs->MoveNext()) {
            platform::db::Recordset &r = *rs;
            const Variant date = r[QStringLiteral("Datum")];
            const QString inter = textOf(r[QStringLiteral("Inter")]);
            flgA.AddItem(QStringList{textOf(r[QStringLiteral("Doklad")]),
                                     date.isNull() || date.isEmpty() ? QString() : modMain::FormatDateDMY(date.toDate()),
                                     textOf(r[QStringLiteral("PV")]), textOf(r[QStringLiteral("ICO")]), textOf(r[QStringLiteral("Faktura")]),
                                     modMain::FormatNumber(numberOf(r[QStringLiteral("Cena")]), modMain::gPriceFormat),
                                     textOf(r[QStringLiteral("Pozn")]), inter}
                             .join(QLatin1Char('\t')));
            if (!remembered.isEmpty() && inter == remembered)
                found = flgA.Rows() - 1;
        }
    } catch (const platform::VbError &e) {
        // A selection the engine refuses is said; the grid shows what was read.
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    flgA.setRedraw(true);
    if (flgA.Rows() > 1) {
        flgA.setRow(found > 0 ? found : 1);
        if (found > 0) {
            flgA.setCol(col);
            flgA.setTopRow(top < flgA.Rows() ? std::max(top, 1) : 1);
            if (!flgA.RowIsVisible(found))
                flgA.setTopRow(found);
        }
    }
    bGridAFilled = true;
    ReadFlgB();
    lblPZ.setCaption(tx("Počet záznamů:") + QLatin1Char(' ') + QString::number(flgA.Rows() - 1));
    setMousePointer(vbDefault);
}

void frmSkladPohyby::ReadFlgB()
{
    if (flgA.Rows() < 2) {
        flgB.setRows(1);
        lblPZB.setCaption(tx("Počet záznamů:") + QStringLiteral(" 0"));
        lblNadpis.setCaption(QString());
        return;
    }
    setMousePointer(vbHourglass);
    flgB.setTextMatrix(0, 5, (rowKind() == QLatin1String("V") ? tx("Cena výd.") : tx("Cena/MJ")) + currencySuffix());
    lblNadpis.setCaption(tx("Detail dokladu") + QLatin1Char(' ') + flgA.TextMatrix(flgA.Row(), 0) + QLatin1Char(' ') + tx("ze dne") +
                         QLatin1Char(' ') + flgA.TextMatrix(flgA.Row(), 1));
    flgB.setRows(1);
    try {
        auto rs = read(BuildSelectB());
        if (rs->EOF() && !selectionB.condition().isEmpty() &&
            platform::messages().msgBox(tx("Aktuálnímu výběru neodpovídá žádný záznam. Zrušit výběr?"), platform::vbYesNo, Caption()) ==
                platform::vbYes) {
            selectionB.cancel();
            rs = read(BuildSelectB());
        }
        flgB.setRedraw(false);
        for (; !rs->EOF(); rs->MoveNext()) {
            platform::db::Recordset &r = *rs;
            const Variant q = r[QStringLiteral("Mnozstvi")];
            const Variant cena = r[QStringLiteral("Cena")];
            flgB.AddItem(QStringList{textOf(r[QStringLiteral("Radek")]), textOf(r[QStringLiteral("Ident")]), textOf(r[QStringLiteral("Nazev")]),
                                     q.isNull() ? QString() : modMain::FormatNumber(q.toDouble(), modMain::gQuantityFormat),
                                     textOf(r[QStringLiteral("MJ")]),
                                     cena.isNull() ? QString() : modMain::FormatNumber(cena.toDouble(), modMain::gPriceFormat)}
                             .join(QLatin1Char('\t')));
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
    flgB.setRedraw(true);
    if (flgB.Rows() > 1)
        flgB.setRow(1);
    lblPZB.setCaption(tx("Počet záznamů:") + QLatin1Char(' ') + QString::number(flgB.Rows() - 1));
    setMousePointer(vbDefault);
}

void frmSkladPohyby::SetupColumnsA(bool bRestoreWidths)
{
    setupColumns(flgA, kColumnsA, kColsA);
    if (bRestoreWidths)
        modMain::RestoreGridColumnWidths(flgA, QString());
}

void frmSkladPohyby::SetupColumnsB(bool bRestoreWidths)
{
    setupColumns(flgB, kColumnsB, kColsB);
    if (bRestoreWidths)
        modMain::RestoreGridColumnWidths(flgB, QString());
}

void frmSkladPohyby::ObnovSirkySloupcu()
{
    flg->setRedraw(false);
    if (flg == &flgA)
        SetupColumnsA(false);
    else
        SetupColumnsB(false);
    modMain::TranslateForm(*flg);
    flg->setRedraw(true);
}

void frmSkladPohyby::Suma() { showSum(*flg, flg == &flgA ? nSloupecV : nSloupecVB); }

// The search in the documents' notes, beside the column filter.
void frmSkladPohyby::cmdHledat_Click()
{
    static const Search notes{"Zadejte hledanou poznámku", "Select inter from m_pohyba where pozn like ", "pozn like %1",
                              "Poznámka obsahuje '"};
    if (!runSearch(*this, notes, cSearchA, cSearchCaptionA))
        return;
    ReadFlgA();
    SetupColumnsA(true);
}

void frmSkladPohyby::chkData_Click()
{
    if (isLoaded())
        ReadFlgA();
}

void frmSkladPohyby::sortBy(bool gridA, int col)
{
    if (gridA)
        clickOrder(col, source(true, col), nSortColA, bSortAscA, cOrderA);
    else
        clickOrder(col, source(false, col), nSortColB, bSortAscB, cOrderB);
    if (gridA)
        ReadFlgA();
    else
        ReadFlgB();
}

void frmSkladPohyby::flgA_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    gridMouseDown(true, Button);
}

void frmSkladPohyby::flgB_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    gridMouseDown(false, Button);
}

// A left press on a header orders by its column; a right press on a header opens the
// column menu, on a data row it makes the cell current (grid A: with the row's menu).
void frmSkladPohyby::gridMouseDown(bool gridA, int button)
{
    FlexGrid &g = gridA ? flgA : flgB;
    flg = &g;
    lblVyber = gridA ? &lblVyberA : &lblVyberB;
    stockOverview::gridMouseDown(*this, g, button, gridA ? selectionA : selectionB, gridA ? *targetA_ : *targetB_,
                                 gridA ? nSloupecV : nSloupecVB, [this, gridA](int col) { sortBy(gridA, col); }, [this, gridA] {
                                     if (gridA)
                                         if (popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu")))
                                             menu->show(*this, QStringLiteral("mnuSkladPohyby"));
                                 });
}

void frmSkladPohyby::Vyfiltruj()
{
    const bool a = flg == &flgA;
    if (a)
        nSloupecV = flgA.Col();
    else
        nSloupecVB = flgB.Col();
    modFilter::CellFilter(*this, *flg, a ? selectionA : selectionB, a ? *targetA_ : *targetB_);
}

void frmSkladPohyby::MinulyVyber()
{
    const bool a = flg == &flgA;
    modFilter::PreviousSelection(a ? selectionA : selectionB, lblVyber, a ? *targetA_ : *targetB_);
}

void frmSkladPohyby::ZrusVyber()
{
    const bool a = flg == &flgA;
    modFilter::CancelSelection(a ? selectionA : selectionB, lblVyber, a ? *targetA_ : *targetB_);
}

void frmSkladPohyby::cmdRef_Click() { ReadFlgA(); }

void frmSkladPohyby::cmdTiskP_Click() { printListing(*this, *flg); }

void frmSkladPohyby::cmdEnd_Click() { Unload(); }

// ---- the document of the current row -----------------------------------------------------

bool frmSkladPohyby::gridAHasRow(bool tell)
{
    if (flgA.Rows() >= 2)
        return true;
    if (tell)
        platform::messages().msgBox(tx("Žádný záznam"), platform::vbExclamation, Caption());
    return false;
}

void frmSkladPohyby::ProPohyb()
{
    if (!gridAHasRow(true))
        return;
    const QString kind = rowKind();
    if (kind == QLatin1String("P"))
        frmSkladPrijem::Open(StockEditMode::View, rowInter());
    else if (kind == QLatin1String("V"))
        frmSkladVydej::Open(StockEditMode::View, rowInter());
    else
        gridcell::GridCellEditor::beep();
}

void frmSkladPohyby::AktPohyb()
{
    if (!gridAHasRow(true))
        return;
    const qint32 inter = rowInter();
    const QString kind = rowKind();
    try {
        QDate closed(1899, 12, 30);
        auto rs = read(QStringLiteral("Select uzaverka from s_param"));
        if (!rs->EOF() && !rs->Fields(0).Value().isNull())
            closed = rs->Fields(0).Value().toDate();
        const QDate date = modMain::ParseDateDMY(flgA.TextMatrix(flgA.Row(), 1));
        if (date <= closed) {
            platform::messages().msgBox(tx("Datum pohybu je stejný nebo nižší než datum uzávěrky. Aktualizaci nelze provést."),
                                        platform::vbExclamation, Caption());
            return;
        }
        const QString key = modMain::ToSqlLiteral(Variant(int(inter)));
        const auto oldModel = [&] {
            platform::messages().msgBox(tx("Aktualizaci nelze provést. Pohyb byl proveden předchozí verzí programu."), platform::vbExclamation,
                                        Caption());
        };
        if (kind == QLatin1String("P")) {
            auto c = read(QStringLiteral("Select count(radekskladu) as crs, sum(radekskladu) as srs from m_pohybb where inter=") + key);
            if (numberOf(c->Fields(0).Value()) > 0 && numberOf(c->Fields(1).Value()) == 0) {
                oldModel();
                return;
            }
            frmSkladPrijem::Open(StockEditMode::Correct, inter);
        } else if (kind == QLatin1String("V")) {
            auto c = read(QStringLiteral("Select count(radekskladu) as crs from m_pohybb where inter=") + key);
            if (numberOf(c->Fields(0).Value()) > 0 && read(QStringLiteral("Select * from m_pohybc where inter=") + key)->EOF()) {
                oldModel();
                return;
            }
            frmSkladVydej::Open(StockEditMode::Correct, inter);
        } else {
            gridcell::GridCellEditor::beep();
        }
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbExclamation, Caption());
    }
}

void frmSkladPohyby::DelPohyb()
{
    if (!gridAHasRow(true))
        return;
    platform::messages().msgBox(tx("Smazat doklad č.") + flgA.TextMatrix(flgA.Row(), 0) + QLatin1Char(' ') + tx("ze dne") + QLatin1Char(' ') +
                                    flgA.TextMatrix(flgA.Row(), 1) + QStringLiteral(" ?"),
                                platform::vbYesNo | platform::vbQuestion, tx("Zrušení pohybu"));
}
