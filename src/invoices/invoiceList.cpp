#include "invoiceList.h"

#include "rules/invoicePayments.h"

#include "common/modMain.h"
#include "common/overviewGrid.h"
#include "platform/core/services.h"
#include "platform/core/vberror.h"
#include "platform/db/dao.h"
#include "platform/forms/flexgrid.h"

#include <memory>

using platform::Variant;

namespace invoiceList {

namespace {

QString lit(const QString &text) { return modMain::ToSqlLiteral(Variant(text)); }
QString tr(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }
QString ymd(const QDate &d) { return QLatin1Char('\'') + d.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\''); }

// The field names of the grid's statement, in the order of field::.
const char *const kFieldNames[field::Count] = {
    "Rok",     "FaRada",  "Faktura", "VS",     "TypFa",   "DruhFa",    "PDP",    "Kc",       "KcDan",
    "ZalohaKc", "Zaplaceno", "Mena", "Nazev",  "Jmeno",   "DVystav",   "DDan",   "DSplat",   "DUhraz",
    "Skupina", "Pozn",    "FUhrady", "Smlouva", "KS",     "ZpDopravy", "Baleni", "ICO",      "DIC",
    "Ulice",   "Mesto",   "PSC",     "AutKopie", "Prikaz", "Archiv",   "Inter"};

std::vector<ColumnSpec> makeColumns()
{
    auto c = [](const char *caption, const char *tip, const QString &expression, const char *kind, const char *key) {
        return ColumnSpec{QString::fromUtf8(caption), QString::fromUtf8(tip), expression, QString::fromLatin1(kind),
                          QString::fromLatin1(key)};
    };
    auto s = [](const char *t) { return QString::fromLatin1(t); };
    return {
        c("Rok", "", s("rok"), "N", "Rok"),
        c("Řada", "", s("farada"), "", "FaRada"),
        c("Faktura", "", s("faktura"), "", "Faktura"),
        c("VS", "Variabilní symbol", s("vs"), "", "VS"),
        c("T", "Typ dokladu (zboží/služby/sklad)", s("typfa"), "", "Typfa"),
        c("D", "Druh dokladu (faktura, zálohová, proforma, ...)", s("druhfa"), "", "Druhfa"),
        c("P", "Přenesení daňové povinnosti", s("pdp"), "L", "PDP"),
        c("Částka", "", s("kc"), "N", "Kc"),
        c("Částka bez daně", "", s("kc-kcdan"), "N", "Kc-Kcdan"),
        c("Daň", "", s("kcdan"), "N", "Kcdan"),
        ColumnSpec{QStringLiteral("Zbývá uhradit"), QString(), invoicePayments::AmountDueSql(), QStringLiteral("N"),
                   invoicePayments::AmountDueSql()},
        c("Měna", "", s("mena"), "", "Mena"),
        c("Název firmy", "", s("nazev"), "", "Nazev"),
        c("Jméno", "", s("jmeno"), "", "Jmeno"),
        c("Vystavení", "", s("dvystav"), "D", "Dvystav"),
        c("Dat.plnění", "", s("ddan"), "D", "Ddan"),
        c("Splatnost", "", s("dsplat"), "D", "Dsplat"),
        c("Dat.posl.platby", "", s("duhraz"), "D", "DUhraz"),
        c("Dnů po splat.", "", DaysOverdueExpression(), "N", "DUhraz-DSplat"),
        c("Skupina", "", s("skupina"), "", "Skupina"),
        c("Poznámka", "", s("pozn"), "", "Pozn"),
        c("Forma úhrady", "", s("fuhrady"), "", "Fuhrady"),
        c("Objednávka", "", s("smlouva"), "", "Smlouva"),
        c("KS", "", s("ks"), "", "Ks"),
        c("Zp.dopravy", "", s("zpdopravy"), "", "Zpdopravy"),
        c("Balení", "", s("baleni"), "", "Baleni"),
        c("IČ", "", s("ico"), "", "Ico"),
        c("DIČ", "", s("dic"), "", "Dic"),
        c("Ulice", "", s("ulice"), "", "Ulice"),
        c("Město", "", s("mesto"), "", "Mesto"),
        c("PSČ", "", s("psc"), "", "Psc"),
        c("Kopie", "", s("autkopie"), "", "AutKopie"),
        c("Příkaz", "Je v příkazu k úhradě", s("prikaz"), "L", "Prikaz"),
        c("", "", QString(), "", ""),
        c("", "", QString(), "", ""),
    };
}

} // namespace

const std::vector<ColumnSpec> &Columns()
{
    static const std::vector<ColumnSpec> columns = makeColumns();
    return columns;
}

QString DaysOverdueExpression()
{
    const QString due = invoicePayments::AmountDueSql();
    return QStringLiteral("IIf(date() < dsplat Or (date() >= dsplat And %1=0 And duhraz<dsplat), 0, "
                          "IIf(%1 > 0, date()-dsplat, duhraz-dsplat))")
        .arg(due);
}

QString Caption(int column, bool vatPayer)
{
    QString c = Columns().at(column).caption;
    if (column == 7 && vatPayer)
        c += QStringLiteral(" s daní");
    return c;
}

int DefaultWidth(int column, const LayoutSettings &s)
{
    static const int fixed[kColumns] = {0,    0,    1200, 0,    300,  300,  0,    1400, 0,    0,    1300, 800,
                                        3000, 0,    1200, 0,    1200, 1400, 1300, 800,  5500, 2500, 1300, 800,
                                        4000, 4000, 1200, 1500, 4000, 4000, 700,  0,    0,    0,    0};
    switch (column) {
    case 0: return s.allPeriods ? 550 : 0;
    case 1: return s.seriesColumn ? 1200 : 0;
    case 3: return s.issued ? 0 : 1200;
    case 6: return s.reverseCharge ? 300 : 0;
    case 8: return s.vatPayer ? 1600 : 0;
    case 9: return s.vatPayer ? 1150 : 0;
    case 15: return s.vatPayer ? 1200 : 0;
    case 31: return s.issued ? 600 : 0;
    case 32: return s.issued ? 0 : 700;
    default: return column >= 0 && column < kColumns ? fixed[column] : 0;
    }
}

int Alignment(int column, bool issued)
{
    using namespace platform::forms;
    if (column == 31)
        return issued ? flexAlignCenterCenter : flexAlignLeftCenter;
    if (column == 32)
        return issued ? flexAlignLeftCenter : flexAlignCenterCenter;
    if (column >= kArchiveColumn)
        return -1;
    return (column >= 7 && column <= 10) || column == 18 ? flexAlignRightCenter : flexAlignLeftCenter;
}

namespace {

const QString kDefaultSelect = QStringLiteral("Select a.*, c.inter as Kopie ");

// The statement's parts, the defaults filled in; order empty for "*".
struct StatementParts {
    QString select, from, where, order;
};

StatementParts statementParts(ListQuery &q)
{
    StatementParts p;
    p.where = QStringLiteral(" Where smer=") + lit(q.smer);
    if (!q.allPeriods)
        p.where += QStringLiteral(" and rok>=") + QString::number(q.currentYear);
    if (q.cOrderBy.isEmpty()) {
        q.cOrderBy = QStringLiteral("Faktura");
        q.nSortColumn = 1;
        q.bSortAscending = false;
    }
    if (q.cSelect.isEmpty())
        q.cSelect = kDefaultSelect;
    if (q.cFrom.isEmpty())
        q.cFrom = QStringLiteral(" From f_vyfa a Left Outer Join f_vyfkopie c on a.inter=c.inter");
    for (const QString *c : {&q.cColumnCondition, &q.cBookCondition, &q.cSeriesCondition, &q.cTextCondition,
                             &q.cExtraCondition})
        if (!c->isEmpty())
            p.where += QStringLiteral(" And (") + *c + QLatin1Char(')');
    if (q.cOrderBy != QLatin1String("*")) {
        p.order = QStringLiteral(" Order By ") + q.cOrderBy;
        if (!q.bSortAscending)
            p.order += QStringLiteral(" Desc");
    }
    p.select = q.cSelect;
    p.from = q.cFrom;
    return p;
}

const QString &narrowedSelect()
{
    static const QString narrowed = [] {
        QStringList names;
        for (const char *name : kFieldNames)
            names << QStringLiteral("a.") + QLatin1String(name);
        return QStringLiteral("Select ") + names.join(QStringLiteral(", ")) + QLatin1Char(' ');
    }();
    return narrowed;
}

} // namespace

QString NactiSelect(ListQuery &q, QString *caption)
{
    const StatementParts p = statementParts(q);
    if (caption) {
        const QString lead = tr("Výběr pro: ");
        if (!q.cSelectionText.isEmpty() && !q.cSearchText.isEmpty())
            *caption = lead + q.cSelectionText + tr(" a ") + q.cSearchText;
        else if (!q.cSelectionText.isEmpty() || !q.cSearchText.isEmpty())
            *caption = lead + q.cSelectionText + q.cSearchText;
        else
            caption->clear();
    }
    return p.select + p.from + p.where + p.order;
}

QString GridStatement(const QString &listSql)
{
    if (!listSql.startsWith(kDefaultSelect))
        return listSql;
    return narrowedSelect() + listSql.mid(kDefaultSelect.size());
}

QString GridPageStatement(ListQuery q, int rows)
{
    const StatementParts p = statementParts(q);
    if (p.select != kDefaultSelect || p.order.isEmpty())
        return {};
    // The key is F_VyfA's, and the join meets at most one schedule per invoice, so the
    // keys name the page's rows once each.
    return narrowedSelect() + p.from + QStringLiteral(" Where a.inter In (Select Top ") + QString::number(rows) +
           QStringLiteral(" a.inter") + p.from + p.where + p.order + QLatin1Char(')') + p.order;
}

QString AccessibleSeriesSql(const QString &smer, const QString &login)
{
    const bool issued = smer != QLatin1String("P");
    return documentList::AccessibleSeriesSql(
        documentList::SeriesKind{issued ? QStringLiteral("s_farady") : QStringLiteral("s_pfarady"),
                                 issued ? QStringLiteral("vf") : QStringLiteral("pf"), QStringLiteral("farada")},
        login);
}

// ---- book ----------------------------------------------------------------------

QString BookCondition(const QString &ico, bool notYetDue, bool overdue, int days, const QDate &today)
{
    if (!notYetDue && !overdue)
        return {};
    const QString due = QStringLiteral("(format(DSplat, \"yyyymmdd\") ");
    const QString before = due + QStringLiteral("> ") + ymd(today) + QLatin1Char(')');
    const QString after = due + QStringLiteral("<= ") + ymd(today.addDays(-days)) + QLatin1Char(')');
    QString dates;
    if (notYetDue && overdue)
        dates = QLatin1Char('(') + before + QStringLiteral(" or ") + after + QLatin1Char(')');
    else
        dates = notYetDue ? before : after;
    QString c;
    if (!ico.isEmpty())
        c = QStringLiteral("(ico=") + lit(ico) + QStringLiteral(") and ");
    return c + dates + QStringLiteral(" and (") + invoicePayments::AmountDueSql() + QStringLiteral(">0)");
}

QString DaysText(const QString &typed)
{
    const QString t = typed.trimmed();
    int n = 0;
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    return n == 0 ? QStringLiteral("0") : QString::number(t.left(n).toLongLong());
}

QString OpenTotalText(double total, const QString &homeCurrency)
{
    return modMain::FormatNumber(modMain::RoundNumber(total, 2, 0), QStringLiteral("#0.00")) + QLatin1Char(' ') +
           homeCurrency;
}

// ---- copies and text search ------------------------------------------------------------

QString CopiesProbeSql(const QDate &today, const QString &seriesCondition)
{
    QString sql = QStringLiteral("Select * from f_vyfa a, f_vyfkopie b where a.inter=b.inter and "
                                 "format(b.datum, \"yyyymmdd\") <= ") +
                  ymd(today);
    if (!seriesCondition.isEmpty())
        sql += QStringLiteral(" and ") + seriesCondition;
    return sql;
}

QString CopiesCondition(const QDate &today)
{
    return QStringLiteral("a.inter in (Select inter from f_vyfkopie where format(Datum, \"yyyymmdd\") <= ") +
           ymd(today) + QLatin1Char(')');
}

documentList::LineSearch InvoiceLineSearch(const QString &smer)
{
    return {QStringLiteral("f_vyfa"), QStringLiteral("f_vyfb"), QStringLiteral("smer"), lit(smer), QStringLiteral("a.inter")};
}

QString TextProbeSql(const QString &smer, const QString &seriesPart, const QString &text)
{
    return documentList::TextProbeSql(InvoiceLineSearch(smer), seriesPart, text);
}

QString TextCondition(const QString &smer, const QString &text)
{
    return documentList::TextCondition(InvoiceLineSearch(smer), text);
}

// ---- cells ---------------------------------------------------------------------------

namespace {
bool blank(const Variant &v) { return v.isNull() || v.isEmpty(); }
} // namespace

QString DaysOverdue(const QDate &today, const Variant &due, const Variant &lastPayment, const Variant &left)
{
    if (blank(due))
        return {};
    const QDate d = documentList::DayOf(due);
    if (!d.isValid() || today < d || blank(left))
        return {};
    const qint64 l = left.ccur().raw();
    if (l > 0)
        return QString::number(d.daysTo(today));
    if (blank(lastPayment))
        return {};
    const QDate p = documentList::DayOf(lastPayment);
    if (l == 0 && p < d)
        return {};
    return QString::number(d.daysTo(p));
}

namespace {

// The cells of a row by column, each made from the fields its column shows and no
// others: a column made alone (summed, sorted, searched) reads only its own fields.
// get(field) gives a field's value, Null where it cannot be read.
template <typename Get> class RowCells {
public:
    RowCells(const Get &get, const QDate &today, const invoicePayments::DueRoundings *roundings)
        : get_(get), today_(today), roundings_(roundings)
    {
    }

    // A cell that cannot be written stays empty, the row stays.
    QString cell(int column)
    {
        try {
            return make(column);
        } catch (const platform::VbError &) {
            return {};
        }
    }

private:
    QString text(int f) { return documentList::FieldText(get_(f)); }
    QString yesNo(int f) { return documentList::IsSet(get_(f)) ? QStringLiteral("A") : QStringLiteral("N"); }

    // The amount left to pay, with the currency's rounding of total less advance where the
    // roundings are given (what the printout asks); kept for the row's second use.
    const Variant &left()
    {
        using namespace field;
        if (!leftMade_) {
            leftMade_ = true;
            try {
                const Variant &kc = get_(Kc), &advance = get_(ZalohaKc), &paid = get_(Zaplaceno);
                if (roundings_) {
                    if (const auto due = roundings_->amountDue(kc, advance, paid, get_(Mena)))
                        left_ = Variant(*due);
                } else if (!blank(kc) && !blank(advance) && !blank(paid)) {
                    left_ = Variant(kc.ccur() - advance.ccur() - paid.ccur());
                }
            } catch (const platform::VbError &) {
            }
        }
        return left_;
    }

    QString make(int column)
    {
        using namespace field;
        switch (column) {
        case 0: return text(Rok);
        case 1: return text(FaRada);
        case 2: return text(Faktura);
        case 3: return text(VS);
        case 4: return text(TypFa);
        case 5: return text(DruhFa);
        case 6: return yesNo(PDP);
        case 7: return documentList::Amount(get_(Kc));
        case 8: {
            const Variant &kc = get_(Kc), &vat = get_(KcDan);
            return blank(kc) || blank(vat) ? QString() : documentList::Amount(Variant(kc.ccur() - vat.ccur()));
        }
        case 9: return documentList::Amount(get_(KcDan));
        case 10: return documentList::Amount(left());
        case 11: return text(Mena);
        case 12: return text(Nazev);
        case 13: return text(Jmeno);
        case 14: return documentList::DateCell(get_(DVystav));
        case 15: return documentList::DateCell(get_(DDan));
        case 16: return documentList::DateCell(get_(DSplat));
        case 17: return documentList::DateCell(get_(DUhraz));
        case 18: return DaysOverdue(today_, get_(DSplat), get_(DUhraz), left());
        case 19: return text(Skupina);
        case 20: return text(Pozn);
        case 21: return text(FUhrady);
        case 22: return text(Smlouva);
        case 23: return text(KS);
        case 24: return text(ZpDopravy);
        case 25: return text(Baleni);
        case 26: return documentList::IcCell(get_(ICO));
        case 27: return documentList::DicCell(get_(ICO), get_(DIC));
        case 28: return text(Ulice);
        case 29: return text(Mesto);
        case 30: return text(PSC);
        case 31: return text(AutKopie).trimmed();
        case 32: return yesNo(Prikaz);
        case 33: return documentList::IsSet(get_(Archiv)) ? QStringLiteral("A") : QString();
        case 34: return text(Inter);
        default: return {};
        }
    }

    const Get &get_;
    const QDate &today_;
    const invoicePayments::DueRoundings *roundings_;
    Variant left_ = Variant::null();
    bool leftMade_ = false;
};

} // namespace

QStringList Cells(const RowValues &v, const QDate &today, const invoicePayments::DueRoundings *roundings)
{
    const auto get = [&v](int f) -> const Variant & { return v[size_t(f)]; };
    RowCells row(get, today, roundings);
    return overviewgrid::CellsByColumn(kColumns, [&row](int column) { return row.cell(column); });
}

RowReader::RowReader(platform::db::Recordset &rs, const QDate &today)
    : today_(today), roundings_(std::make_shared<const invoicePayments::DueRoundings>())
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
    return Cells(v, today_, roundings_.get());
}

QString RowReader::cell(int column)
{
    const auto get = [this](int f) { return value(f); };
    return RowCells(get, today_, roundings_.get()).cell(column);
}

// ---- layout --------------------------------------------------------------------------

Layout LayoutFor(double width, double height, double captionHeight, double gridTop)
{
    Layout l{};
    const bool wide = width > 11940;
    l.gridWidth = wide ? width - 105 : 11835;
    l.bookWidth = l.gridWidth;
    l.cmdVyberLeft = l.bookWidth - 1515;
    l.chkAllFaLeft = wide ? width - 2790 : 9150;
    l.fraRBtnLeft = wide ? width - 3355 : 8580;
    const double h = height > 4000 ? height : 4000;
    l.gridHeight = h - captionHeight - 1140 - gridTop;
    l.labelsTop = h - captionHeight - 1065;
    l.chkAllFaTop = h - captionHeight - 1095;
    l.fraLBtnTop = h - captionHeight - 735;
    return l;
}

} // namespace invoiceList
