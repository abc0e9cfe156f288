#include "orderList.h"

#include "rules/documentList.h"

#include "common/modMain.h"
#include "common/overviewGrid.h"
#include "common/saveTransaction.h"
#include "platform/core/vberror.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"

using platform::Variant;

namespace orderList {

namespace {

QString tr(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }

const char *const kFieldNames[field::Count] = {"Rok",   "ObjRada", "Obj",    "Stav",   "TypObj", "PDP",
                                               "Kc",    "KcDan",   "Mena",   "Nazev",  "Prijeti", "Termin",
                                               "Pozn",  "ICO",     "DIC",    "Ulice",  "Mesto",  "PSC",
                                               "Text1", "Text2",   "Archiv", "Inter"};

const QString kDefaultSelect = QStringLiteral("Select * ");
const QString kFrom = QStringLiteral(" From f_obja ");

struct Parts {
    QString where, order;
};

Parts parts(ListQuery &q)
{
    if (q.cOrderBy.isEmpty()) {
        q.cOrderBy = QStringLiteral("Obj");
        q.bSortAsc = false;
        q.nSortCol = kNumberColumn;
    }
    Parts p;
    p.where = QStringLiteral(" Where strana=") + QString::number(q.side);
    if (!q.allPeriods)
        p.where += QStringLiteral(" And rok>=") + QString::number(q.currentYear);
    for (const QString *c : {&q.cFilter, &q.cSearch, &q.cSeriesFilter, &q.cArchiveFilter})
        if (!c->isEmpty())
            p.where += QStringLiteral(" And (") + *c + QLatin1Char(')');
    p.order = QStringLiteral(" Order By ") + q.cOrderBy;
    if (!q.bSortAsc)
        p.order += QStringLiteral(" Desc");
    return p;
}

const QString &narrowedSelect()
{
    static const QString narrowed = [] {
        QStringList names;
        for (const char *name : kFieldNames)
            names << QLatin1String(name);
        return QStringLiteral("Select ") + names.join(QStringLiteral(", ")) + QLatin1Char(' ');
    }();
    return narrowed;
}

} // namespace

const std::vector<ColumnSpec> &Columns()
{
    static const std::vector<ColumnSpec> columns = [] {
        auto c = [](const char *expression, const char *kind, const char *key) {
            return ColumnSpec{QString::fromLatin1(expression), QString::fromLatin1(kind), QString::fromLatin1(key)};
        };
        return std::vector<ColumnSpec>{
            c("rok", "N", "Rok"),         c("objrada", "", "ObjRada"), c("obj", "", "Obj"),
            c("stav", "", "Stav"),        c("typobj", "", "TypObj"),   c("pdp", "", "PDP"),
            c("kc", "N", "Kc"),           c("kc-kcdan", "N", "Kc-KcDan"), c("kcdan", "N", "KcDan"),
            c("mena", "", "Mena"),        c("nazev", "", "Nazev"),     c("prijeti", "D", "Prijeti"),
            c("termin", "D", "Termin"),   c("pozn", "", "Pozn"),       c("ico", "", "Ico"),
            c("dic", "", "Dic"),          c("ulice", "", "Ulice"),     c("mesto", "", "Mesto"),
            c("psc", "", "Psc"),          c("text1", "M", "Text1"),    c("text2", "M", "Text2"),
            c("", "", ""),                c("", "", ""),
        };
    }();
    return columns;
}

QString Caption(int column, int side, bool vatPayer)
{
    const bool jobs = side == 0;
    switch (column) {
    case 0: return QStringLiteral("Rok");
    case 1: return QStringLiteral("Řada");
    case 2: return jobs ? QStringLiteral("Zakázka") : QStringLiteral("Objednávka");
    case 3: return QStringLiteral("Stav");
    case 4: return QStringLiteral("T");
    case 5: return QStringLiteral("P");
    case 6: return vatPayer ? QStringLiteral("Částka s daní") : QStringLiteral("Částka");
    case 7: return QStringLiteral("Částka bez daně");
    case 8: return QStringLiteral("Daň");
    case 9: return QStringLiteral("Měna");
    case 10: return jobs ? QStringLiteral("Odběratel") : QStringLiteral("Dodavatel");
    case 11: return jobs ? QStringLiteral("Dat.přijetí") : QStringLiteral("Dat.vystavení");
    case 12: return QStringLiteral("Termín dodání");
    case 13: return QStringLiteral("Poznámka");
    case 14: return QStringLiteral("IČ");
    case 15: return QStringLiteral("DIČ");
    case 16: return QStringLiteral("Ulice");
    case 17: return QStringLiteral("Město");
    case 18: return QStringLiteral("PSČ");
    case 19: return QStringLiteral("Nakládka");
    case 20: return QStringLiteral("Vykládka");
    default: return {};
    }
}

QString Tip(int column, int side, bool vatPayer)
{
    if (column == 4)
        return tr("Typ dokladu (zboží/služby/sklad)");
    if (column == 5)
        return tr("Přenesení daňové povinnosti");
    return Caption(column, side, vatPayer);
}

int DefaultWidth(int column, const LayoutSettings &s)
{
    static const int widths[kColumns] = {550, 1200, 1200, 800,  300,  300,  1400, 1600, 1300, 600, 4000, 1300,
                                         1400, 5500, 1200, 1500, 4000, 4000, 700, 4000, 4000, 0,   0};
    if (column < 0 || column >= kColumns)
        return 0;
    switch (column) {
    case 0: return s.allPeriods ? 550 : 0;
    case 1: return s.seriesColumn ? 1200 : 0;
    case 7:
    case 8: return s.vatPayer ? widths[column] : 0;
    case 19:
    case 20: return s.haulage ? 4000 : 0;
    default: return widths[column];
    }
}

int Alignment(int column)
{
    if (column >= kArchiveColumn)
        return -1;
    return column >= 6 && column <= 8 ? platform::forms::flexAlignRightCenter : platform::forms::flexAlignLeftCenter;
}

QString BuildSelectSql(ListQuery &q, QString *caption)
{
    const Parts p = parts(q);
    if (caption) {
        const QString lead = tr("Výběr pro: ");
        if (!q.cFilterLabel.isEmpty() && !q.cSearchLabel.isEmpty())
            *caption = lead + q.cFilterLabel + tr(" a ") + q.cSearchLabel;
        else if (!q.cFilterLabel.isEmpty() || !q.cSearchLabel.isEmpty())
            *caption = lead + q.cFilterLabel + q.cSearchLabel;
        else
            caption->clear();
    }
    return kDefaultSelect + kFrom + p.where + p.order;
}

QString GridStatement(const QString &listSql)
{
    if (!listSql.startsWith(kDefaultSelect))
        return listSql;
    return narrowedSelect() + listSql.mid(kDefaultSelect.size());
}

QString GridPageStatement(ListQuery q, int rows)
{
    const Parts p = parts(q);
    // Inter is F_ObjA's key: the keys name the page's rows once each.
    return narrowedSelect() + kFrom + QStringLiteral("Where inter In (Select Top ") + QString::number(rows) +
           QStringLiteral(" inter") + kFrom + p.where + p.order + QLatin1Char(')') + p.order;
}

QString ProbeSql(ListQuery q, const QString &condition)
{
    q.cFilter = condition;
    const Parts p = parts(q);
    return QStringLiteral("Select Top 1 inter") + kFrom + p.where;
}

QString AccessibleSeriesSql(int side, const QString &login)
{
    return documentList::AccessibleSeriesSql(side == 0 ? documentList::SeriesKind{QStringLiteral("s_zakrady"),
                                                                                   QStringLiteral("za"),
                                                                                   QStringLiteral("objrada")}
                                                        : documentList::SeriesKind{QStringLiteral("s_objrady"),
                                                                                   QStringLiteral("ob"),
                                                                                   QStringLiteral("objrada")},
                                             login);
}

QString SeriesFilter(const QString &cRada, const QString &accessibleLiterals)
{
    return documentList::SeriesCondition(cRada, accessibleLiterals, QStringLiteral("objrada"));
}

documentList::LineSearch LineSearchOf(int side)
{
    return {QStringLiteral("f_obja"), QStringLiteral("f_objb"), QStringLiteral("strana"), QString::number(side),
            QStringLiteral("inter")};
}

namespace {

bool blank(const Variant &x) { return x.isNull() || x.isEmpty(); }

// The cell of a column, made from the fields that column shows and no others, read
// through get(field) (Null where a field cannot be read); one that cannot be written
// stays empty.
template <typename Get> QString cellOf(const Get &get, int column)
{
    using namespace field;
    auto text = [&](int f) { return documentList::FieldText(get(f)); };
    try {
        switch (column) {
        case 0: return text(Rok);
        case 1: return text(ObjRada);
        case 2: return text(Obj);
        case 3: return text(Stav);
        case 4: return text(TypObj);
        case 5: return documentList::IsSet(get(PDP)) ? QStringLiteral("A") : QStringLiteral("N");
        case 6: return documentList::Amount(get(Kc));
        case 7: {
            const Variant &kc = get(Kc), &vat = get(KcDan);
            return blank(kc) || blank(vat) ? QString() : documentList::Amount(Variant(kc.ccur() - vat.ccur()));
        }
        case 8: return documentList::Amount(get(KcDan));
        case 9: return text(Mena);
        case 10: return text(Nazev);
        case 11: return documentList::DateCell(get(Prijeti));
        case 12: return documentList::DateCell(get(Termin));
        case 13: return text(Pozn);
        case 14: return documentList::IcCell(get(ICO));
        case 15: return documentList::DicCell(get(ICO), get(DIC));
        case 16: return text(Ulice);
        case 17: return text(Mesto);
        case 18: return text(PSC);
        case 19: return text(Text1).remove(QLatin1Char('\t'));
        case 20: return text(Text2).remove(QLatin1Char('\t'));
        case 21: return documentList::IsSet(get(Archiv)) ? QStringLiteral("A") : QString();
        case 22: return text(Inter);
        default: return {};
        }
    } catch (const platform::VbError &) {
        return {};
    }
}

} // namespace

QStringList Cells(const RowValues &v)
{
    const auto get = [&v](int f) -> const Variant & { return v[size_t(f)]; };
    return overviewgrid::CellsByColumn(kColumns, [&get](int column) { return cellOf(get, column); });
}

RowReader::RowReader(platform::db::Recordset &rs)
{
    for (const char *name : kFieldNames)
        fields_.push_back(rs.Fields(QString::fromLatin1(name)));
}

Variant RowReader::value(int f) const
{
    try {
        return fields_[size_t(f)].Value();
    } catch (const platform::VbError &) {
        return Variant::null();
    }
}

QStringList RowReader::cells()
{
    RowValues v;
    for (int f = 0; f < field::Count; ++f)
        v[size_t(f)] = value(f);
    return Cells(v);
}

QString RowReader::cell(int column)
{
    return cellOf([this](int f) { return value(f); }, column);
}

Layout LayoutFor(double width, double height, double captionHeight)
{
    Layout l{};
    const bool wide = width > 11940;
    l.gridWidth = wide ? width - 105 : 11835;
    l.fraRBtnLeft = wide ? width - 3720 : 8220;
    l.chkAllObjLeft = wide ? width - 3260 : 8780;
    const double h = height > 3000 ? height : 3000;
    l.gridHeight = h - (captionHeight + 1140);
    l.labelsTop = h - (captionHeight + 1065);
    l.fraLBtnTop = h - (captionHeight + 735);
    l.chkAllObjTop = h - (captionHeight + 1095);
    return l;
}

void DeleteDocument(qint32 inter, int side)
{
    const QString n = QString::number(inter);
    const QStringList statements = {
        QStringLiteral("delete * from f_obja where inter=") + n, QStringLiteral("delete * from f_objb where inter=") + n,
        (side == 1 ? QStringLiteral("delete * from s_vazby where obj=") : QStringLiteral("delete * from s_vazby where zak=")) +
            n};
    modMain::ExecuteInOneTransaction(statements);
}

} // namespace orderList
