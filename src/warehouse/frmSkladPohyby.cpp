#include "warehouse/frmSkladPohyby.h"

#include "frames/popups_holder.h"
#include "common/gridCellEditor.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "rules/userRights.h"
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
const Search kNoteSearch{"Zadejte hledanou poznámku", "Select inter from m_pohyba where pozn like ", "pozn like %1", "Poznámka obsahuje '"};

} // namespace

frmSkladPohyby &frmSkladPohyby::instance() { return stationInstance<frmSkladPohyby>(); }

frmSkladPohyby *frmSkladPohyby::existing() { return stationExisting<frmSkladPohyby>(); }

frmSkladPohyby::frmSkladPohyby()
    : TwoGridOverview(QStringLiteral("frmSkladPohyby"), {kColumnsA, kColsA}, {kColumnsB, kColsB}, kColsA - 1, kNoteSearch)
{
    bSortAscA = false;
    const char *kinds[] = {"Příjmy", "Výdeje", "Inventury"};
    for (int i = 0; i < 3; ++i) {
        chkData[size_t(i)] = std::make_unique<CheckBox>(fraLBtn, QStringLiteral("chkData"), i);
        CheckBox &c = *chkData[size_t(i)];
        c.setCaption(QString::fromUtf8(kinds[i]));
        c.Move(60 + i * 1400, 120, 1300, 255);
        c.setValue(vbChecked);
        c.Click = [this] { chkData_Click(); };
    }
    flgA.DblClick = [this] { ProPohyb(); };
}

frmSkladPohyby::~frmSkladPohyby() = default;

void frmSkladPohyby::Form_Load()
{
    bIsLoaded = false;
    setCaption(QStringLiteral("Pohyby položek skladu"));
    loadGrids();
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
        // One kind comes in number order from the (PV, Doklad) index. Two kinds would be
        // two ranges of it, sorted together before the first row: their test is kept off
        // that index ("+PV"), and both come in number order from the number index.
        const int shown = int(on[0]) + int(on[1]) + int(on[2]);
        const QString field = shown > 1 ? QStringLiteral("+PV") : QStringLiteral("PV");
        for (int i = 0; i < 3; ++i) {
            if (!on[i])
                continue;
            kinds += (kinds.isEmpty() ? QStringLiteral(" Where ( ") : QStringLiteral(" or ")) + field + QStringLiteral("='") +
                     QLatin1String(letters[i]) + QStringLiteral("' ");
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
    lblVyberA.setCaption(selectionCaptionA());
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

std::vector<CellField> frmSkladPohyby::gridAFields() const
{
    return {{"Doklad", Shows::Text}, {"Datum", Shows::Date}, {"PV", Shows::Text}, {"ICO", Shows::Text},
                          {"Faktura", Shows::Text}, {"Cena", Shows::ZeroPrice}, {"Pozn", Shows::Text}, {"Inter", Shows::Text}};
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
    flgB.setTextMatrix(0, 5, priceCaptionB());
    lblNadpis.setCaption(tx("Detail dokladu") + QLatin1Char(' ') + flgA.TextMatrix(flgA.Row(), 0) + QLatin1Char(' ') + tx("ze dne") +
                         QLatin1Char(' ') + flgA.TextMatrix(flgA.Row(), 1));
    flgB.setRows(1);
    try {
        auto rs = readSelected(*this, selectionB, [this] { return BuildSelectB(); });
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
        tellError(*this, e);
    }
    colourRows(flgB);
    flgB.setRedraw(true);
    if (flgB.Rows() > 1)
        flgB.setRow(1);
    lblPZB.setCaption(tx("Počet záznamů:") + QLatin1Char(' ') + QString::number(flgB.Rows() - 1));
    setMousePointer(vbDefault);
}

void frmSkladPohyby::SetupColumnsA(bool bRestoreWidths)
{
    aToolTipsA = setupColumns(flgA, kColumnsA, kColsA);
    aToolTipsA[2] = tx("Příjem/výdej");
    if (bRestoreWidths)
        modMain::RestoreGridColumnWidths(flgA, QString());
}

QString frmSkladPohyby::priceCaptionB() const
{
    return (rowKind() == QLatin1String("V") ? tx("Cena výd.") : tx("Cena/MJ")) + currencySuffix();
}

void frmSkladPohyby::SetupColumnsB(bool bRestoreWidths)
{
    aToolTipsB = setupColumns(flgB, kColumnsB, kColsB);
    // Set up after the first fill too, so an issue listed first is not read as unit prices.
    flgB.setTextMatrix(0, 5, priceCaptionB());
    aToolTipsB[5] = priceCaptionB();
    if (bRestoreWidths)
        modMain::RestoreGridColumnWidths(flgB, QString());
}

void frmSkladPohyby::chkData_Click()
{
    if (isLoaded())
        ReadFlgA();
}

// A correction opens the receipt or the issue: it asks the right of that window.
QString frmSkladPohyby::correctionRight() const
{
    const QString kind = rowKind();
    return kind == QLatin1String("P")   ? QStringLiteral("sklprijem")
           : kind == QLatin1String("V") ? QStringLiteral("sklvydej")
                                        : QString();
}

void frmSkladPohyby::gridARowPressed()
{
    popups::PopupHolder *menu = popups::holderOf(QStringLiteral("frmMenu"));
    if (!menu)
        return;
    const QString code = correctionRight();
    if (popups::MenuItem *m = menu->item(QStringLiteral("mnuSkladPohybyAkt")))
        m->setEnabled(code.isEmpty() || modMain::FunctionAllowed(code));
    menu->show(*this, QStringLiteral("mnuSkladPohyby"));
}

// ---- the document of the current row -----------------------------------------------------

void frmSkladPohyby::ProPohyb()
{
    if (!gridAHasRow())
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
    if (!gridAHasRow())
        return;
    if (const QString code = correctionRight(); !code.isEmpty() && !modMain::AllowedAtClick(code, Caption()))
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
    if (!gridAHasRow())
        return;
    platform::messages().msgBox(tx("Smazat doklad č.") + flgA.TextMatrix(flgA.Row(), 0) + QLatin1Char(' ') + tx("ze dne") + QLatin1Char(' ') +
                                    flgA.TextMatrix(flgA.Row(), 1) + QStringLiteral(" ?"),
                                platform::vbYesNo | platform::vbQuestion, tx("Zrušení pohybu"));
}
