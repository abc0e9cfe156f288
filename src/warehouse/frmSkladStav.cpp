#include "warehouse/frmSkladStav.h"

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/overviewGrid.h"
#include "warehouse/frmSkladStavHistorie.h"
#include "rules/modStockLedger.h"
#include "warehouse/stockDocumentWindow.h"
#include "warehouse/stockOverview.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

using namespace platform::forms;
using namespace stockOverview;
using platform::Variant;

namespace {

const ColumnDef kColumnsA[] = {
    {"Kód", "m_sklada.ident", "", "M_Sklada.Ident", 1150, flexAlignLeftCenter},
    {"Název", "nazev", "", "Nazev", 3500, flexAlignLeftCenter},
    {"MJ", "mj", "", "MJ", 1000, flexAlignLeftCenter},
    {"Stav [MJ]", "stavmj", "N", "Stavmj", 1200, flexAlignRightCenter},
    {"Příjem [MJ]", "prijemmj", "N", "Prijemmj", 1200, flexAlignRightCenter},
    {"Výdej [MJ]", "vydejmj", "N", "Vydejmj", 1200, flexAlignRightCenter},
    {"Zásoba [MJ]", "zasobamj", "N", "Zasobamj", 1200, flexAlignRightCenter},
    {"Zb.vydat [MJ]", "zbyvavydatmj", "N", "ZbyvaVydatMJ", 1300, flexAlignRightCenter, false, "Zbývá vydat"},
    {"Stav", "stavkc", "N", "Stavkc", 1200, flexAlignRightCenter, true},
    {"Příjem", "prijemkc", "N", "Prijemkc", 1200, flexAlignRightCenter, true},
    {"Výdej", "vydejkc", "N", "Vydejkc", 1200, flexAlignRightCenter, true},
    {"Zásoba", "zasobakc", "N", "Zasobakc", 1200, flexAlignRightCenter, true},
    {"Prům.cena", "cenapr", "N", "CenaPr", 1500, flexAlignRightCenter, true, "Průměrná cena"},
    {"Dat.příjmu", "Prijem", "D", "Prijem", 1200, flexAlignLeftCenter, false, "Datum posledního příjmu"},
    {"Dat.výdeje", "Vydej", "D", "Vydej", 1200, flexAlignLeftCenter, false, "Datum posledního výdeje"},
    {"Dat.inventury", "inventura", "D", "Inventura", 1300, flexAlignLeftCenter},
};
// The lots: column 10 holds the item's code, never seen. The quantity and value
// columns take the width of grid A's first column.
const ColumnDef kColumnsB[] = {
    {"Pořadí", "radek", "N", "Radek", 1300, flexAlignRightCenter},
    {"Stav [MJ]", "stavmj", "N", "Stavmj", 0, flexAlignRightCenter},
    {"Příjem [MJ]", "prijemmj", "N", "Prijemmj", 0, flexAlignRightCenter},
    {"Výdej [MJ]", "vydejmj", "N", "Vydejmj", 0, flexAlignRightCenter},
    {"Zásoba [MJ]", "zasobamj", "N", "Zasobamj", 0, flexAlignRightCenter},
    {"Stav", "stavkc", "N", "Stavkc", 0, flexAlignRightCenter, true},
    {"Příjem", "prijemkc", "N", "Prijemkc", 0, flexAlignRightCenter, true},
    {"Výdej", "vydejkc", "N", "Vydejkc", 0, flexAlignRightCenter, true},
    {"Zásoba", "zasobakc", "N", "Zasobakc", 0, flexAlignRightCenter, true},
    {"Cena/MJ", "cena", "N", "Cena", 1600, flexAlignRightCenter, true},
    {"", "", "", "", 0, -1},
};
constexpr int kColsA = 16, kColsB = 11;
const Search kNameSearch{"Zadejte hledaný název položky", "Select ident from m_cenik where nazev like ",
                         "m_sklada.ident in (select ident from m_cenik where nazev like %1)", "Název obsahuje '"};

} // namespace

frmSkladStav &frmSkladStav::instance() { return stationInstance<frmSkladStav>(); }

frmSkladStav *frmSkladStav::existing() { return stationExisting<frmSkladStav>(); }

frmSkladStav::frmSkladStav()
    : TwoGridOverview(QStringLiteral("frmSkladStav"), {kColumnsA, kColsA}, {kColumnsB, kColsB}, 0, kNameSearch),
      cmdDovyd(fraLBtn, QStringLiteral("cmdDovyd")), cmdDelete(fraLBtn, QStringLiteral("cmdDelete"))
{
    nSortColA = nSortColB = 1;
    // Wide enough that the columns of its first view show whole also beside the
    // vertical scroll bar of a long list, the lots' "Cena/MJ" too: the lots' row
    // reaches some 360 twips past the designed grid.
    setClientSize(11850 + 360 + FlexGrid::VerticalScrollBarWidth(), 7935);
    cmdDovyd.setCaption(QStringLiteral("&Dovydání"));
    cmdDovyd.setToolTipText(QStringLiteral("Vydá zboží jenž zbývá vydat z faktury"));
    cmdDovyd.Move(0, 0, 1300, 585);
    cmdDelete.setCaption(QStringLiteral("Z&rušit nulové"));
    cmdDelete.setToolTipText(QStringLiteral("Zrušit položky s nulovou zásobou"));
    cmdDelete.Move(1340, 0, 1500, 585);
    cmdDovyd.Click = [this] { cmdDovyd_Click(); };
    cmdDelete.Click = [this] { cmdDelete_Click(); };
    FORMS_ON(flgA, DblClick);
}

frmSkladStav::~frmSkladStav() = default;

void frmSkladStav::Form_Load()
{
    bIsLoaded = false;
    setCaption(QStringLiteral("Stav položek skladu"));
    loadGrids();
}

QString frmSkladStav::BuildSelectA()
{
    if (cOrderA.isEmpty()) {
        cOrderA = QStringLiteral("M_SkladA.Ident");
        nSortColA = 1;
        bSortAscA = true;
    }
    QString sql = QStringLiteral("Select m_sklada.*, m_cenik.nazev, m_cenik.mj  From (m_sklada left outer join m_cenik on "
                                 "m_sklada.ident=m_cenik.ident)  Where m_sklada.ident=m_sklada.ident ") +
                  conditionsA();
    sql += QStringLiteral(" Order By ") + cOrderA + (bSortAscA ? QString() : QStringLiteral(" Desc"));
    lblVyberA.setCaption(selectionCaptionA());
    return sql;
}

QString frmSkladStav::conditionsA() const
{
    QString sql;
    if (!selectionA.condition().isEmpty())
        sql += QStringLiteral(" and (") + selectionA.condition() + QLatin1Char(')');
    if (!cSearchA.isEmpty())
        sql += QStringLiteral(" And (") + cSearchA + QLatin1Char(')');
    return sql;
}

// By name the list's join sorts every item before its first row; its first page comes
// instead from the price list read along the names' index, each item looked up by its
// key. The items without a price-list row have no name: upwards they come first, so
// the page merges them in, found by walking the codes of both tables side by side in
// their keys' order (looking up every item by its code would take longer than the
// page); downwards they come last, after the page.
QString frmSkladStav::pageSelectA()
{
    if (cOrderA.compare(QLatin1String("nazev"), Qt::CaseInsensitive) != 0)
        return {};
    const QString columns = QStringLiteral("Select m_sklada.*, m_cenik.nazev, m_cenik.mj From ");
    const QString named = columns +
                          QStringLiteral("(m_cenik inner join m_sklada on m_sklada.ident=m_cenik.ident) Where m_sklada.ident=m_sklada.ident") +
                          conditionsA();
    if (!bSortAscA)
        return named + QStringLiteral(" Order By nazev Desc");
    return columns +
           QStringLiteral("(m_sklada left outer join m_cenik on m_sklada.ident=m_cenik.ident) Where m_cenik.ident Is Null "
                          "And m_sklada.ident In (Select ident From m_sklada Except Select ident From m_cenik Order By 1)") +
           conditionsA() + QStringLiteral(" Union All ") + named + QStringLiteral(" Order By nazev");
}

QString frmSkladStav::currentCode() const
{
    const int row = flgA.Row();
    return row >= 1 && row < flgA.Rows() ? flgA.TextMatrix(row, 0) : QString();
}

QString frmSkladStav::BuildSelectB()
{
    if (cOrderB.isEmpty()) {
        cOrderB = QStringLiteral("Radek");
        nSortColB = 1;
        bSortAscB = true;
    }
    QString sql = QStringLiteral("Select *  From M_SkladB  Where ident=") + modMain::ToSqlLiteral(Variant(currentCode()));
    if (!selectionB.condition().isEmpty())
        sql += QStringLiteral(" And (") + selectionB.condition() + QLatin1Char(')');
    sql += QStringLiteral(" Order By ") + cOrderB + (bSortAscB ? QString() : QStringLiteral(" Desc"));
    lblVyberB.setCaption(selectionB.labelCaption());
    return sql;
}

std::vector<CellField> frmSkladStav::gridAFields() const
{
    return {{"Ident", Shows::Text},         {"Nazev", Shows::Text},     {"MJ", Shows::Text},
                          {"StavMJ", Shows::Quantity},    {"PrijemMJ", Shows::Quantity}, {"VydejMJ", Shows::Quantity},
                          {"ZasobaMJ", Shows::Quantity},  {"ZbyvaVydatMJ", Shows::Quantity}, {"StavKC", Shows::Price},
                          {"PrijemKC", Shows::Price},     {"VydejKC", Shows::Price},  {"ZasobaKC", Shows::Price},
                          {"CenaPr", Shows::Price},       {"Prijem", Shows::Date},    {"Vydej", Shows::Date},
                          {"Inventura", Shows::Date}};
}

void frmSkladStav::ReadFlgB()
{
    setMousePointer(vbHourglass);
    const QString code = currentCode();
    lblNadpis.setCaption(code.isEmpty() ? tx("Detail skladové položky")
                                        : tx("Detail skladové položky") + QLatin1Char(' ') + code + QStringLiteral(" - ") +
                                              flgA.TextMatrix(flgA.Row(), 1));
    flgB.setRows(1);
    if (!code.isEmpty()) {
        try {
            auto rs = readSelected(*this, selectionB, [this] { return BuildSelectB(); });
            flgB.setRedraw(false);
            for (; !rs->EOF(); rs->MoveNext()) {
                platform::db::Recordset &r = *rs;
                QStringList cells{textOf(r[QStringLiteral("Radek")])};
                for (const char *q : {"StavMJ", "PrijemMJ", "VydejMJ", "ZasobaMJ"})
                    cells << quantityText(r[QString::fromLatin1(q)]);
                for (const char *v : {"StavKC", "PrijemKC", "VydejKC", "ZasobaKC", "Cena"})
                    cells << priceText(r[QString::fromLatin1(v)]);
                cells << textOf(r[QStringLiteral("Ident")]);
                flgB.AddItem(cells.join(QLatin1Char('\t')));
            }
        } catch (const platform::VbError &e) {
            tellError(*this, e);
        }
    }
    colourRows(flgB);
    flgB.setRedraw(true);
    if (flgB.Rows() > 1)
        flgB.setRow(1);
    lblPZB.setCaption(countCaption(flgB));
    setMousePointer(vbDefault);
}

void frmSkladStav::SetupColumnsA(bool bRestoreWidths)
{
    aToolTipsA = setupColumns(flgA, kColumnsA, kColsA);
    if (bRestoreWidths)
        modMain::RestoreGridColumnWidths(flgA, QString());
    overviewgrid::SkipHiddenColumns(flgA);
}

void frmSkladStav::SetupColumnsB(bool bRestoreWidths)
{
    aToolTipsB = setupColumns(flgB, kColumnsB, kColsB);
    for (int c = 1; c <= 8; ++c)
        flgB.setColWidth(c, flgA.ColWidth(0));
    if (bRestoreWidths)
        modMain::RestoreGridColumnWidths(flgB, QString());
    overviewgrid::SkipHiddenColumns(flgB);
}

void frmSkladStav::flgA_DblClick()
{
    if (!gridAHasRow())
        return;
    frmSkladStavHistorie::Zobraz(currentCode());
}

// ---- the buttons of the lower left ---------------------------------------------------------

void frmSkladStav::cmdDovyd_Click()
{
    const modStockLedger::PostResult r = modStockLedger::postBackOrders();
    if (r.ok() && r.lines.empty()) {
        platform::messages().msgBox(tx("U žádné položky nelze nic dovydat (není požadovaná zásoba)."), platform::vbInformation, Caption());
        return;
    }
    if (!r.ok()) {
        QString why = r.error;
        if (r.refusal.kind == modStockLedger::RefusalKind::TooManyLines)
            why = tx("Položek k dovydání je více, než pojme jeden doklad (32767).");
        platform::messages().msgBox(tx("Při ukládání údajů došlo k chybě.") + QLatin1Char('\n') + why, platform::vbInformation, Caption());
        return;
    }
    platform::messages().msgBox(tx("Zboží jenž mělo odpovídající zásobu bylo vydáno."), platform::vbInformation, Caption());
    cmdRef_Click();
}

void frmSkladStav::cmdDelete_Click()
{
    if (platform::messages().msgBox(tx("Zrušit položky které mají nulový stav a zásobu?"), platform::vbYesNo | platform::vbQuestion,
                                    Caption()) != platform::vbYes)
        return;
    const modStockLedger::PostResult r = modStockLedger::removeEmptyItems();
    if (!r.ok())
        platform::messages().msgBox(tx("Při ukládání údajů došlo k chybě.") + QLatin1Char('\n') + r.error, platform::vbExclamation, Caption());
    cmdRef_Click();
}
