#include "pickerData.h"

#include "common/modMain.h"
#include "rules/invoicePayments.h"
#include "platform/core/currency.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"

#include <QRegularExpression>

using platform::Variant;
using platform::db::Recordset;
using namespace platform::forms;

namespace lookup {

namespace {

constexpr int L = flexAlignLeftCenter;
constexpr int R = flexAlignRightCenter;
constexpr int C = flexAlignCenterCenter;

// The series table of each document kind (2 to 5) and whether its documents take
// their number from the series.
QString seriesTable(int kind)
{
    switch (kind) {
    case PickerKind::Job: return QStringLiteral("s_zakrady");
    case PickerKind::Order: return QStringLiteral("s_objrady");
    case PickerKind::IssuedInvoice: return QStringLiteral("s_farady");
    case PickerKind::ReceivedInvoice: return QStringLiteral("s_pfarady");
    default: return {};
    }
}

// The series the main window's menu of new documents offers for the kind (-1 none).
int seriesOffered(int kind)
{
    switch (kind) {
    case PickerKind::Job: return modMain::gSeriesOfferedJobs;
    case PickerKind::Order: return modMain::gSeriesOfferedOrders;
    case PickerKind::IssuedInvoice: return modMain::gSeriesOffered[0];
    case PickerKind::ReceivedInvoice: return modMain::gSeriesOffered[1];
    default: return -1;
    }
}

bool numberedBySeries(int kind)
{
    switch (kind) {
    case PickerKind::Job: return modMain::gSeriesNumberingJobs;
    case PickerKind::Order: return modMain::gSeriesNumberingOrders;
    case PickerKind::IssuedInvoice: return modMain::gSeriesNumbering[0];
    case PickerKind::ReceivedInvoice: return modMain::gSeriesNumbering[1];
    default: return false;
    }
}

QString rightsPrefix(int kind)
{
    switch (kind) {
    case PickerKind::Job: return QStringLiteral("za.");
    case PickerKind::Order: return QStringLiteral("ob.");
    case PickerKind::IssuedInvoice: return QStringLiteral("vf.");
    case PickerKind::ReceivedInvoice: return QStringLiteral("pf.");
    default: return {};
    }
}

bool isDocumentKind(int kind) { return kind >= PickerKind::Job && kind <= PickerKind::ReceivedInvoice; }

QString literal(const QString &text) { return modMain::ToSqlLiteral(Variant(text)); }

// A field of a join may come named after its table ("m_sklada.Ident"); -1 when none.
int fieldIndex(Recordset &rs, const char *name)
{
    const QString wanted = QString::fromLatin1(name);
    const QString qualified = QLatin1Char('.') + wanted;
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.Fields(i).Name().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.Fields(i).Name().endsWith(qualified, Qt::CaseInsensitive))
            return i;
    return -1;
}

Variant fieldValue(Recordset &rs, const char *name)
{
    const int i = fieldIndex(rs, name);
    return i < 0 ? Variant() : rs.Fields(i).Value();
}

} // namespace

// ---- layouts ---------------------------------------------------------------------------

PickerLayout pickerLayout(int kind, bool seriesColumn)
{
    PickerLayout l;
    if (kind < 0 || kind >= PickerKind::Count)
        return l;
    l.known = true;
    auto cols = [&](std::initializer_list<PickerColumn> list) {
        int i = 0;
        for (const PickerColumn &c : list)
            l.columns[size_t(i++)] = c;
    };
    switch (kind) {
    case PickerKind::Organisation:
        cols({{"IČ", 1300, L}, {"Název", 4800, L}, {{}, 0, L}});
        l.sortExpressions = {"ico", "nazev"};
        l.defaultOrder = "nazev";
        l.sortedColumn = 1;
        break;
    case PickerKind::RouteDefinition:
        l.windowWidth = 9000;
        cols({{"Účel", 1700, L}, {"Typ", 1700, L}, {"Odkud", 1800, L}, {"Kam", 1800, L}, {"Směr", 700, L},
              {"Km", 800, L}, {{}, 0, L}});
        l.sortExpressions = {"ucel", "typ", "start", "cil", "smer", "ujeto"};
        break;
    case PickerKind::Job:
    case PickerKind::Order: {
        const bool job = kind == PickerKind::Job;
        l.windowWidth = 12000;
        cols({{"Rok", 550, L}, {"Řada", seriesColumn ? 1200 : 0, L}, {job ? "Zakázka" : "Objednávka", 1200, L},
              {"Částka bez dph", 1500, R}, {"Daň", 1000, R}, {"Měna", 600, L},
              {job ? "Odběratel" : "Dodavatel", 2600, L}, {job ? "Dat.přijetí" : "Dat.vystavení", 1400, L},
              {"Termín dodání", 1400, L}, {{}, 0, L}});
        // Column 3 shows the amount without the tax of column 4, and sorts by it.
        l.sortExpressions = {"rok", "objrada", "obj", "kc-nz(kcdan,0)", "kcdan", "mena", "nazev", "prijeti", "termin"};
        l.defaultOrder = "obj";
        l.sortedColumn = 2;
        break;
    }
    case PickerKind::IssuedInvoice:
    case PickerKind::ReceivedInvoice: {
        const bool issued = kind == PickerKind::IssuedInvoice;
        l.windowWidth = 12000;
        cols({{"Rok", 550, L}, {"Řada", seriesColumn ? 1200 : 0, L}, {"Faktura", 1200, L},
              {"Částka bez dph", 1500, R}, {"Daň", 1000, R}, {"Měna", 600, L},
              {issued ? "Odběratel" : "Dodavatel", 4000, L}, {issued ? "Dat.vystavení" : "Dat.přijetí", 1400, L},
              {{}, 0, L}});
        l.sortExpressions = {"rok", "farada", "faktura", "kc-nz(kcdan,0)", "kcdan", "mena", "nazev",
                             issued ? "dvystav" : "dprijeti"};
        l.defaultOrder = "faktura";
        l.sortedColumn = 2;
        break;
    }
    case PickerKind::DocumentHistory:
        l.windowWidth = 9200;
        cols({{"Uživatel", 2000, L}, {"Popis", 4600, L}, {"Datum", 1200, L}, {"Čas", 1100, L}});
        l.sortExpressions = {"login", "popis", "datum", "cas"};
        l.defaultOrder = "datum desc, cas desc";
        l.sortedColumn = 2;
        break;
    case PickerKind::AccountingKind:
        l.windowWidth = 9200;
        cols({{"Druh", 1000, L}, {"Typ DPH", 1000, L}, {"Účet MD", 1000, L}, {"Účet D", 1000, L},
              {"Popis", 5000, L}});
        l.sortExpressions = {"hodnota", "ext1", "ext2", "ext3", "popis"};
        l.defaultOrder = "hodnota";
        l.sortedColumn = 0;
        break;
    case PickerKind::PriceListItem:
        l.windowWidth = 12000;
        cols({{"Kód", 2200, L}, {"Název", 6500, L}, {"MJ", 1000, L}, {"Cena/MJ", 1700, R}, {"Náhled", 1000, C}});
        l.sortExpressions = {"ident", "nazev", "mj", "cenan"};
        l.defaultOrder = "ident";
        l.sortedColumn = 0;
        l.previewColumn = 4;
        break;
    case PickerKind::StockItem:
        l.windowWidth = 12000;
        cols({{"Kód", 2200, L}, {"Název", 5500, L}, {"MJ", 1000, L}, {"Zásoba", 1500, R}, {"Prům.cena", 1200, R},
              {"Náhled", 1000, C}});
        l.sortExpressions = {"ident", "nazev", "mj", "zasobamj", "cenapr"};
        l.defaultOrder = "ident";
        l.sortedColumn = 0;
        l.previewColumn = 5;
        break;
    case PickerKind::InvoiceItemSalePrices:
    case PickerKind::InvoiceItemPurchasePrice:
        // Set anew by every fill (itemLayout).
        l.windowWidth = 12000;
        l.sortExpressions = {"ident", "nazev"};
        l.defaultOrder = "ident";
        l.sortedColumn = 0;
        break;
    }
    return l;
}

bool seriesColumnShown(int kind)
{
    if (!isDocumentKind(kind) || !numberedBySeries(kind))
        return false;
    int count = seriesOffered(kind);
    if (count < 0 && modMain::gDatabase) {
        count = 0;
        try {
            auto rs = modMain::gDatabase->OpenRecordset(
                QStringLiteral("select count(*) as n from ") + seriesTable(kind), platform::db::dbOpenSnapshot);
            if (!rs->EOF())
                count = int(rs->Fields(0).Value().toDouble());
        } catch (const std::exception &) {
            count = 0;
        }
    }
    return count >= 2;
}

// ---- lists of frmZobrazCis ------------------------------------------------------------

QString sortClause(const QString &order, bool ascending)
{
    if (order.isEmpty())
        return {};
    return QStringLiteral(" order by ") + order + (ascending ? QString() : QStringLiteral(" desc"));
}

QString listCaption(int kind)
{
    switch (kind) {
    case PickerKind::Organisation: return QStringLiteral("Vyhledání organizace");
    case PickerKind::RouteDefinition: return QStringLiteral("Vyhledání definice cest");
    case PickerKind::Job: return QStringLiteral("Vyhledání zakázky");
    case PickerKind::Order: return QStringLiteral("Vyhledání objednávky");
    case PickerKind::IssuedInvoice: return QStringLiteral("Vyhledání vydané faktury");
    case PickerKind::ReceivedInvoice: return QStringLiteral("Vyhledání přijaté faktury");
    case PickerKind::InvoiceItemSalePrices:
    case PickerKind::InvoiceItemPurchasePrice: return QStringLiteral("Položky fakturace");
    case PickerKind::DocumentHistory: return QStringLiteral("Historie změn dokladu");
    case PickerKind::AccountingKind: return QStringLiteral("Druhy účtování - Kastner Stereo");
    case PickerKind::PriceListItem: return QStringLiteral("Ceníkové položky");
    case PickerKind::StockItem: return QStringLiteral("Skladové položky");
    default: return {};
    }
}

QString rightsQuery(int kind, const QString &login)
{
    if (!isDocumentKind(kind))
        return {};
    return QStringLiteral("select * from s_prist where mid(kodfunkce,1,3)='") + rightsPrefix(kind) +
           QStringLiteral("' AND login=") + literal(login);
}

QString seriesTableOf(int kind) { return seriesTable(kind); }

QString listQuery(int kind, const SourceState &s, const QString &sort)
{
    switch (kind) {
    case PickerKind::Organisation: {
        QString party;
        if (!(s.chkO && s.chkD))
            party = s.chkO ? QStringLiteral("O") : QStringLiteral("D");
        // The two columns the list shows: the sort then moves short records only.
        if (!party.isEmpty())
            return QStringLiteral("Select ico, nazev from f_organ where ") +
                   (s.chkA ? QString() : QStringLiteral(" archiv=false and ")) + QStringLiteral(" (druh='' or druh=") +
                   literal(party) + QStringLiteral(") ") + sort;
        return QStringLiteral("Select ico, nazev from f_organ ") + (s.chkA ? QString() : QStringLiteral(" where archiv=false ")) +
               sort;
    }
    case PickerKind::RouteDefinition:
        return QStringLiteral("Select * from f_definicecest") + sort;
    case PickerKind::Job:
    case PickerKind::Order:
    case PickerKind::IssuedInvoice:
    case PickerKind::ReceivedInvoice: {
        const bool orders = kind <= PickerKind::Order;
        const QString number = orders ? QStringLiteral("obj") : QStringLiteral("faktura");
        const QString series = orders ? QStringLiteral("objrada") : QStringLiteral("farada");
        const QString table = seriesTable(kind);
        const QString prefix = rightsPrefix(kind);
        QString where;
        switch (kind) {
        case PickerKind::Job: where = QStringLiteral("where strana=0"); break;
        case PickerKind::Order: where = QStringLiteral("where strana=1"); break;
        case PickerKind::IssuedInvoice: where = QStringLiteral("where smer='V'"); break;
        default: where = QStringLiteral("where smer='P'"); break;
        }
        if (s.chkO)
            where += QStringLiteral(" And ") + number + QStringLiteral("='' ");
        if (!s.chkA)
            where += QStringLiteral(" And rok=") + QString::number(s.year);
        QString allowed = QStringLiteral("select nazevrady from ") + table + QStringLiteral(" where zakaz='A'");
        if (s.hasDenials)
            allowed += QStringLiteral(" and '") + prefix +
                       QStringLiteral("'+nazevrady not in (select kodfunkce from s_prist where login=") + literal(s.login) +
                       QStringLiteral(")");
        // A document saved while numbering was off has no series: it counts in the default
        // one; with no series at all nothing keeps it from the list.
        const QString withoutSeries = QStringLiteral("(") + series + QStringLiteral("='' or ") + series + QStringLiteral(" is null)");
        where += QStringLiteral(" And (") + series + QStringLiteral(" in (") + allowed + QStringLiteral(") or ") + withoutSeries +
                 (s.defaultSeries.isEmpty() ? QString()
                                            : QStringLiteral(" and ") + literal(s.defaultSeries) + QStringLiteral(" in (") +
                                                  allowed + QStringLiteral(")")) +
                 QStringLiteral(")");
        return (orders ? QStringLiteral("Select * from f_obja ") : QStringLiteral("Select * from f_vyfa ")) + where +
               sort;
    }
    case PickerKind::DocumentHistory: {
        // The filter is the document's internal number, or a vehicle's after "K"; anything
        // else lists nothing. Vehicles and documents are numbered apart, so each list
        // leaves out the other's rows: the log book's begin with "KJ(".
        static const QRegularExpression number(QStringLiteral("^(") + PickerFilter::VehicleHistory +
                                                QStringLiteral("?)([0-9]{1,9})$"));
        const QRegularExpressionMatch m = number.match(s.filter);
        const QString inter = m.hasMatch() ? m.captured(2) : QStringLiteral("0");
        const QString mark = modMain::TranslateText(QStringLiteral("KJ")) + QLatin1Char('(');
        const QString vehicleRow = QStringLiteral("nz(left(popis, ") + QString::number(mark.size()) +
                                   QStringLiteral("), '')=") + literal(mark);
        return QStringLiteral("Select * from s_aktualizace where inter>0 and inter=") + inter +
               (m.hasMatch() && !m.captured(1).isEmpty() ? QStringLiteral(" and ") : QStringLiteral(" and not ")) +
               vehicleRow + sort;
    }
    case PickerKind::AccountingKind:
        return QStringLiteral("Select * from s_cisb where ciselnik='druhyuctovani'") + sort;
    case PickerKind::PriceListItem:
        return QStringLiteral("Select * from m_cenik") + sort;
    case PickerKind::StockItem: {
        QString order = sort;
        if (order == QLatin1String(" order by ident"))
            order = QStringLiteral(" order by m_sklada.ident");
        else if (order == QLatin1String(" order by ident desc"))
            order = QStringLiteral(" order by m_sklada.ident desc");
        return QStringLiteral("Select m_sklada.*, m_cenik.nazev, m_cenik.mj From (m_sklada left outer join m_cenik on "
                              "m_sklada.ident=m_cenik.ident)") +
               order;
    }
    default:
        return {};
    }
}

ItemList itemListFor(bool chkO, bool chkD)
{
    if (!chkO)
        return ItemList::Defined;
    return chkD ? ItemList::Combined : ItemList::PriceList;
}

QString itemQuery(int kind, ItemList list, const QString &sort)
{
    const bool sale = kind == PickerKind::InvoiceItemSalePrices;
    if (list == ItemList::Defined)
        return QStringLiteral("Select * from f_polozky order by nazev");
    QString order = sort;
    if (order == QLatin1String(" order by ident"))
        order = QStringLiteral(" order by m_cenik.ident");
    else if (order == QLatin1String(" order by ident desc"))
        order = QStringLiteral(" order by m_cenik.ident desc");
    QString q;
    if (list == ItemList::Combined)
        q = sale ? QStringLiteral("Select m_cenik.ident, nazev, zasobamj as mnozstvi, mj, cenas as cena, cenas2, cenas3, "
                                  "soubor from m_cenik left outer join m_sklada on m_cenik.ident=m_sklada.ident union "
                                  "select '', nazev, mnozstvi, mj, cena, 0, 0, '' from f_polozky")
                 : QStringLiteral("Select m_cenik.ident, nazev, zasobamj as mnozstvi, mj, cenan as cena, soubor from "
                                  "m_cenik left outer join m_sklada on m_cenik.ident=m_sklada.ident union select '', "
                                  "nazev, mnozstvi, mj, cena, '' from f_polozky");
    else
        q = sale ? QStringLiteral("Select m_cenik.Ident, Nazev, mj, zasobamj, cenas as cena, cenas2, cenas3, soubor from "
                                  "m_cenik left outer join m_sklada on m_cenik.ident=m_sklada.ident ")
                 : QStringLiteral("Select m_cenik.Ident, Nazev, mj, zasobamj, cenan as cena, soubor from m_cenik left "
                                  "outer join m_sklada on m_cenik.ident=m_sklada.ident ");
    return q + order;
}

ItemLayout itemLayout(int kind, ItemList list)
{
    ItemLayout l;
    const bool sale = kind == PickerKind::InvoiceItemSalePrices;
    if (list == ItemList::Defined) {
        l.columns = {{{}, 0, L}, {"Název", 7500, L}, {"Množství", 1200, R}, {"MJ", 1000, L}, {"Cena/MJ", 1700, R}};
        l.sortExpressions = {QString(), QStringLiteral("nazev")};
        for (size_t i = 0; i < l.columns.size(); ++i)
            l.widths[i] = l.columns[i].width;
        return l;
    }
    const bool combined = list == ItemList::Combined;
    const QString quantity = combined ? QStringLiteral("Množ/Zásoba") : QStringLiteral("Zásoba");
    if (sale) {
        l.columns = {{"Kód", combined ? 1300 : 1800, L}, {"Název", combined ? 3300 : 5000, L},
                     {quantity, combined ? 1300 : 1200, R}, {"MJ", combined ? 600 : 700, L}, {"Cena1 /MJ", 1300, R},
                     {"Cena2 /MJ", 1300, R}, {"Cena3 /MJ", 1300, R}, {"Náhled", 1000, C}};
        l.previewColumn = 7;
    } else {
        l.columns = {{"Kód", combined ? 1500 : 2200, L}, {"Název", combined ? 5300 : 6500, L}, {quantity, 1200, R},
                     {"MJ", 1000, L}, {"Cena/MJ", 1700, R}, {"Náhled", 1000, C}};
        l.previewColumn = 5;
    }
    l.sortExpressions = {QStringLiteral("ident"), QStringLiteral("nazev")};
    for (size_t i = 0; i < l.columns.size(); ++i)
        l.widths[i] = l.columns[i].width;
    return l;
}

// ---- rows -------------------------------------------------------------------------------

RowMaker::RowMaker(int kind, Recordset &rs, ItemList itemList) : rs_(rs)
{
    auto field = [&rs](const char *name) { return fieldIndex(rs, name); };
    auto add = [&](const char *name, Format f) { cells_.push_back({field(name), f, {}}); };
    auto at = [&](int ordinal, Format f) { cells_.push_back({ordinal < rs.fieldCount() ? ordinal : -1, f, {}}); };
    switch (kind) {
    case PickerKind::Organisation:
        add("ICO", Format::CompanyId);
        add("Nazev", Format::Plain);
        add("ICO", Format::Trimmed);
        break;
    case PickerKind::RouteDefinition:
        for (const char *n : {"Ucel", "Typ", "Start", "Cil", "Smer", "Ujeto", "Pozn"})
            add(n, Format::Plain);
        break;
    case PickerKind::Job:
    case PickerKind::Order:
    case PickerKind::IssuedInvoice:
    case PickerKind::ReceivedInvoice: {
        const bool orders = kind <= PickerKind::Order;
        add("Rok", Format::Plain);
        add(orders ? "ObjRada" : "FaRada", Format::Plain);
        add(orders ? "Obj" : "Faktura", Format::Plain);
        add("Kc", Format::Money);
        netTax_ = field("KcDan");
        cells_.back().format = Format::Money;
        netOf_ = int(cells_.size()) - 1;
        add("KcDan", Format::Money);
        add("Mena", Format::Plain);
        add("Nazev", Format::Plain);
        if (orders) {
            add("Prijeti", Format::Date);
            add("Termin", Format::Date);
        } else {
            add(kind == PickerKind::IssuedInvoice ? "DVystav" : "DPrijeti", Format::Date);
        }
        add("Inter", Format::Plain);
        break;
    }
    case PickerKind::DocumentHistory:
        add("Login", Format::Trimmed);
        add("Popis", Format::Trimmed);
        add("Datum", Format::Date);
        add("Cas", Format::Trimmed);
        break;
    case PickerKind::AccountingKind:
        for (const char *n : {"Hodnota", "Ext1", "Ext2", "Ext3", "Popis"})
            add(n, Format::Trimmed);
        break;
    case PickerKind::PriceListItem:
        add("Ident", Format::Trimmed);
        add("Nazev", Format::Trimmed);
        add("MJ", Format::Trimmed);
        add("CenaN", Format::Price);
        break;
    case PickerKind::StockItem:
        add("Ident", Format::Trimmed);
        add("Nazev", Format::Trimmed);
        add("MJ", Format::Trimmed);
        add("ZasobaMJ", Format::Quantity);
        add("CenaPr", Format::Money);
        break;
    case PickerKind::InvoiceItemSalePrices:
    case PickerKind::InvoiceItemPurchasePrice: {
        const bool sale = kind == PickerKind::InvoiceItemSalePrices;
        if (itemList == ItemList::Defined) {
            cells_.push_back({-1, Format::Plain, {}});
            add("Nazev", Format::Trimmed);
            add("Mnozstvi", Format::Quantity);
            add("MJ", Format::Trimmed);
            add("Cena", Format::Price);
            break;
        }
        // Places in the item queries: combined ident, nazev, mnozstvi, mj, cena, ...;
        // price list ident, nazev, mj, zasobamj, cena, ...
        const bool combined = itemList == ItemList::Combined;
        at(0, Format::Trimmed);
        at(1, Format::Trimmed);
        at(combined ? 2 : 3, Format::Quantity);
        at(combined ? 3 : 2, Format::Trimmed);
        at(4, Format::Price);
        if (sale) {
            at(5, Format::Price);
            at(6, Format::Price);
        }
        pictureField_ = sale ? 7 : 5;
        cells_.push_back({pictureField_, Format::Preview, {}});
        previewMark_ = modMain::TranslatePrintText(QStringLiteral("Náhled")) + QChar(13);
        break;
    }
    default:
        break;
    }
}

QStringList RowMaker::cells(bool thumbnails)
{
    QStringList out;
    out.reserve(int(cells_.size()));
    pictureFile_.clear();
    for (size_t i = 0; i < cells_.size(); ++i) {
        const Cell &c = cells_[i];
        if (c.field < 0) {
            out << QString();
            continue;
        }
        const Variant v = rs_.Fields(c.field).Value();
        if (v.isNull() || v.isEmpty()) {
            out << QString();
            continue;
        }
        switch (c.format) {
        case Format::Plain: out << v.toString(); break;
        case Format::Trimmed: out << v.toString().trimmed(); break;
        case Format::Money: {
            double value = v.toDouble();
            if (int(i) == netOf_ && netTax_ >= 0) {
                const Variant tax = rs_.Fields(netTax_).Value();
                if (!tax.isNull() && !tax.isEmpty())
                    value = (platform::Currency::fromDouble(value) - platform::Currency::fromDouble(tax.toDouble()))
                                .toDouble();
            }
            out << modMain::FormatNumber(value, QStringLiteral("#0.00"));
            break;
        }
        case Format::Date: out << modMain::FormatDateDMY(v.toDate()); break;
        case Format::Price: out << modMain::FormatNumber(v.toDouble(), modMain::gPriceFormat); break;
        case Format::Quantity: out << modMain::FormatNumber(v.toDouble(), modMain::gQuantityFormat); break;
        case Format::CompanyId: {
            const QString key = v.toString().trimmed();
            out << (key.startsWith(QLatin1String("[[")) ? QStringLiteral("Bez IČ") : key);
            break;
        }
        case Format::Preview:
            pictureFile_ = v.toString();
            out << (pictureFile_.isEmpty() ? QString() : thumbnails ? QString(QChar(13)) : previewMark_);
            break;
        }
    }
    return out;
}

int fillGrid(FlexGrid &grid, RowMaker &maker, Recordset &rs, QStringList *pictureFiles, bool thumbnails,
             const std::function<void(int row, const QString &file)> &onPicture)
{
    grid.setRows(1);
    if (rs.EOF())
        return 0;
    rs.MoveLast();
    const long count = rs.RecordCount();
    rs.MoveFirst();
    grid.setRows(int(count) + 1);
    int row = 0;
    for (; !rs.EOF(); rs.MoveNext()) {
        ++row;
        if (row >= grid.Rows())
            grid.setRows(row + 1);
        grid.setRowTexts(row, maker.cells(thumbnails));
        if (pictureFiles)
            pictureFiles->append(maker.pictureFile());
        if (onPicture && !maker.pictureFile().isEmpty())
            onPicture(row, maker.pictureFile());
    }
    if (row + 1 < grid.Rows())
        grid.setRows(row + 1);
    return row;
}

// ---- frmDoFCis --------------------------------------------------------------------------

// The name, company ID and note are columns of both joined tables: their filters
// name the invoice's own.
const std::array<InvoiceColumn, kInvoiceCols> &invoiceColumns()
{
    static const std::array<InvoiceColumn, kInvoiceCols> columns = {{
        {"Rok", 550, L, "rok", "N", "Rok"},
        {"Faktura", 1200, L, "faktura", "", "Faktura"},
        {"Částka", 1300, R, "kc", "N", "Kc"},
        {"Daň", 1300, R, "kcdan", "N", "KcDan"},
        {"Uhrazeno", 1300, R, "zaplaceno", "N", "Zaplaceno"},
        {"Zbývá uhradit", 1300, R, invoicePayments::AmountDueSql("f_vyfa"), "N", ""},
        {"Název firmy", 4000, L, "f_vyfa.nazev", "", "Nazev"},
        {"Splatnost", 1200, L, "dsplat", "D", "DSplat"},
        {"Forma úhrady", 2500, L, "fuhrady", "", "FUhrady"},
        {"", 0, L, "orgpreducet", "", "PredUcet"},
        {"", 0, L, "orgucet", "", "Ucet"},
        {"", 0, L, "orgkodb", "", "KodB"},
        {"", 0, L, "ks", "", "KS"},
        {"", 0, L, "vs", "", "VS"},
        {"", 0, L, "ss", "", "SS"},
        {"", 0, L, "f_vyfa.ico", "", "Ico"},
        {"", 0, L, "f_vyfa.pozn", "", "Pozn"},
        {"", 0, L, "", "", ""},
    }};
    return columns;
}

QString invoiceBaseQuery(bool includePaid, bool includeOrdered)
{
    QString q = QStringLiteral("Select f_organ.preducet as orgpreducet, f_organ.ucet as orgucet, f_organ.kodb as orgkodb, "
                               "f_vyfa.*  From F_VyfA left outer join f_organ on (f_vyfa.ico=f_organ.ico)  Where "
                               "smer='P' ");
    const QString due = invoicePayments::AmountDueSql(QStringLiteral("f_vyfa"));
    if (!includePaid && !includeOrdered)
        q += QStringLiteral(" and (") + due + QStringLiteral(">0 and prikaz=false) ");
    else if (!includePaid)
        q += QStringLiteral(" and ") + due + QStringLiteral(">0 ");
    else if (!includeOrdered)
        q += QStringLiteral(" and prikaz=false");
    return q;
}

QStringList invoiceCells(Recordset &rs, const invoicePayments::DueRoundings &roundings)
{
    auto text = [&rs](const char *name) {
        const Variant v = fieldValue(rs, name);
        return v.isNull() || v.isEmpty() ? QString() : v.toString().trimmed();
    };
    auto money = [&rs](const char *name) {
        const Variant v = fieldValue(rs, name);
        return v.isNull() || v.isEmpty() ? QString() : modMain::FormatNumber(v.toDouble(), QStringLiteral("#0.00"));
    };
    QString remaining;
    if (const auto left = roundings.amountDue(fieldValue(rs, "Kc"), fieldValue(rs, "ZalohaKc"), fieldValue(rs, "Zaplaceno"),
                                              fieldValue(rs, "Mena")))
        remaining = modMain::FormatNumber(left->toDouble(), QStringLiteral("#0.00"));
    const Variant due = fieldValue(rs, "DSplat");
    const Variant inter = fieldValue(rs, "Inter");
    return {text("Rok"), text("Faktura"), money("Kc"), money("KcDan"), money("Zaplaceno"), remaining, text("Nazev"),
            due.isNull() || due.isEmpty() ? QString() : modMain::FormatDateDMY(due.toDate()), text("FUhrady"),
            text("orgpreducet"), text("orgucet"), text("orgkodb"), text("KS"), text("VS"), text("SS"), text("Ico"),
            text("Pozn"), inter.isNull() || inter.isEmpty() ? QString() : inter.toString()};
}

} // namespace lookup
