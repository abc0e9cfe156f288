#include "modOrganPre.h"

#include "common/modFilter.h"
#include "common/overviewGrid.h"
#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <cmath>

using platform::Variant;

namespace modOrganPre {

namespace {

QString tr(const char *text) { return modMain::TranslateText(QString::fromUtf8(text)); }

std::vector<ColumnSpec> makeColumns(bool slovak)
{
    auto c = [](const char *caption, const char *src, const char *order, const char *kind, int width,
                bool right = false) {
        return ColumnSpec{QString::fromUtf8(caption), QString::fromUtf8(src), QString::fromUtf8(order),
                          QString::fromUtf8(kind), width, right};
    };
    std::vector<ColumnSpec> cols = {
        c("IČ", "Ico", "ico", "", 1150),
        c("DIČ", "Dic", "dic", "", 1650),
        slovak ? c("IČ DPH", "IcDph", "icdph", "", 1650) : c("Druh", "Druh", "druh", "", 600),
        slovak ? c("Druh", "Druh", "druh", "", 600) : c("Fa s Dph", "SDani", "sdani", "L", 1200),
        c("Název organizace", "Nazev", "nazev", "", 4000),
        c("Jméno", "Jmeno", "jmeno", "", 2000),
        c("Ulice", "Ulice", "ulice", "", 3000),
        c("Město", "Mesto", "mesto", "", 3000),
        c("PSČ", "Psc", "psc", "", 700),
        c("Stát", "Stat", "stat", "", 3000),
        c("Telefon", "Telefon", "telefon", "", 2800),
        c("Fax", "Fax", "fax", "", 2800),
        c("Mobil", "Mobil", "mobil", "", 2800),
        c("E-Mail", "EMail", "email", "", 4000),
        c("Sleva %", "Sleva", "sleva", "N", 800, true),
        c("Splatn.", "Splatnost", "splatnost", "N", 900),
        c("Předč.", "Preducet", "preducet", "", 650),
        c("Účet", "Ucet", "ucet", "", 1200),
        c("Banka", "Kodb", "kodb", "", 650),
        c("Archiv", "Archiv", "archiv", "L", 700),
        c("", "", "", "", 0),
        c("", "", "", "", 0),
    };
    return cols;
}

QString trimmed(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString().trimmed(); }

} // namespace

bool SlovakLayout() { return modMain::TranslateText(QStringLiteral("#aktualnijazyk")) == QLatin1String("sk"); }

const std::vector<ColumnSpec> &Columns(bool slovak)
{
    static const std::vector<ColumnSpec> normal = makeColumns(false);
    static const std::vector<ColumnSpec> sk = makeColumns(true);
    return slovak ? sk : normal;
}

QStringList HeaderTips(bool slovak)
{
    QStringList tips;
    for (const ColumnSpec &c : Columns(slovak))
        tips << (c.caption.isEmpty() ? QString() : modMain::TranslateText(c.caption));
    tips[slovak ? 3 : 2] = tr("Odběratel/dodavatel/obojí");
    tips[15] = tr("Počet dnů splatnosti");
    tips[16] = tr("Předčíslí účtu");
    return tips;
}

QString BuildSelect(Selection &s, QString *caption)
{
    if (s.cOrderBy.isEmpty()) {
        s.cOrderBy = QStringLiteral("Nazev");
        s.nSortCol = kNameColumn;
        s.bSortAscending = true;
    }
    if (s.cSelect.isEmpty())
        s.cSelect = QStringLiteral("Select * ");
    if (s.cFrom.isEmpty())
        s.cFrom = QStringLiteral(" From f_organ ");
    if (caption)
        *caption = modFilter::SelectionCaption(s.cWhereLabel, s.cSearchLabel);
    return modFilter::ListStatement(s.cSelect, s.cFrom, s.cWhere, s.cSearch, s.cOrderBy, s.bSortAscending);
}

QString ProbeSql(const Selection &s, const QString &condition)
{
    return modFilter::ListStatement(QStringLiteral("Select Top 1 ico"), s.cFrom.isEmpty() ? QStringLiteral(" From f_organ ") : s.cFrom,
                                    condition, s.cSearch, QString(), true);
}

QString GridStatement(const QString &listSql)
{
    static const QString all = QStringLiteral("Select * ");
    if (!listSql.startsWith(all))
        return listSql;
    return QStringLiteral("Select ICO, DIC, IcDph, Druh, Sdani, Nazev, Jmeno, Ulice, Mesto, PSC, Stat, Telefon, Fax, "
                          "Mobil, EMail, Sleva, Splatnost, PredUcet, Ucet, KodB, Archiv ") +
           listSql.mid(all.size());
}

namespace {
QString likeAnywhere(const QString &text)
{
    return modMain::ToSqlLiteral(Variant(QLatin1Char('*') + text + QLatin1Char('*')));
}
} // namespace

QString SearchTestSql(const QString &text)
{
    return QStringLiteral("Select ico from f_organ where nazev like ") + likeAnywhere(text);
}

QString SearchCondition(const QString &text)
{
    return QStringLiteral("ico in ( Select ico from f_organ where nazev like ") + likeAnywhere(text) +
           QStringLiteral(" )");
}

QString SearchLabel(const QString &text) { return tr("Název organizace obsahuje '") + text + QLatin1Char('\''); }

QString DruhText(const QString &druh)
{
    if (druh == QLatin1String("O"))
        return tr("O");
    if (druh == QLatin1String("D"))
        return tr("D");
    return tr("O/D");
}

namespace {
enum Field { fIco, fDic, fIcDph, fDruh, fSdani, fNazev, fJmeno, fUlice, fMesto, fPsc, fStat, fTelefon, fFax,
             fMobil, fEMail, fSleva, fSplatnost, fPredUcet, fUcet, fKodB, fArchiv, fCount };
const char *const kFieldNames[fCount] = {"ICO", "DIC", "IcDph", "Druh", "Sdani", "Nazev", "Jmeno",
                                         "Ulice", "Mesto", "PSC", "Stat", "Telefon", "Fax", "Mobil",
                                         "EMail", "Sleva", "Splatnost", "PredUcet", "Ucet", "KodB", "Archiv"};
} // namespace

RowReader::RowReader(platform::db::Recordset &rs, bool slovak)
    : slovak_(slovak), yes_(tr("A")), no_(tr("N")), withoutIc_(tr("Bez IČ")), druhO_(DruhText(QStringLiteral("O"))),
      druhD_(DruhText(QStringLiteral("D"))), druhOD_(DruhText(QString()))
{
    fields_.reserve(fCount);
    for (const char *name : kFieldNames)
        fields_.push_back(rs.Fields(QString::fromLatin1(name)));
}

QString RowReader::number(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    return numbers_.get(v.toDouble(), [](double d) { return modMain::DisplayNumberText(d); });
}

QStringList RowReader::cells()
{
    return overviewgrid::CellsByColumn(kColumns, [this](int c) { return cell(c); });
}

QString RowReader::cell(int column)
{
    auto v = [this](int f) { return fields_[size_t(f)].Value(); };
    auto t = [&](int f) { return trimmed(v(f)); };
    auto yesNo = [&](int f) {
        const Variant x = v(f);
        return (!x.isNull() && !x.isEmpty() && x.toBool()) ? yes_ : no_;
    };
    auto withoutIc = [&] { return key().startsWith(QLatin1String("[[")); };
    auto druhText = [&]() -> const QString & {
        const Variant d = v(fDruh);
        const QString druh = d.isNull() ? QString() : d.toString();
        return druh == QLatin1String("O") ? druhO_ : druh == QLatin1String("D") ? druhD_ : druhOD_;
    };
    // The text fields from the name to the e-mail, and from the account prefix to the bank.
    static constexpr Field kMiddle[] = {fNazev, fJmeno, fUlice, fMesto, fPsc, fStat, fTelefon, fFax, fMobil, fEMail};
    static constexpr Field kAccount[] = {fPredUcet, fUcet, fKodB};
    switch (column) {
    case 0: return withoutIc() ? withoutIc_ : key();
    case 1: return withoutIc() ? QString() : t(fDic);
    case 2: return slovak_ ? t(fIcDph) : druhText();
    case 3: return slovak_ ? druhText() : yesNo(fSdani);
    case 14: return number(v(fSleva));
    case 15: return number(v(fSplatnost));
    case 19: return yesNo(fArchiv);
    case 20: return key();
    case 21: return QStringLiteral("X");
    default:
        if (column >= 4 && column < 14)
            return t(kMiddle[column - 4]);
        if (column >= 16 && column < 19)
            return t(kAccount[column - 16]);
        return {};
    }
}

QString RowReader::key() { return trimmed(fields_[size_t(fIco)].Value()); }

namespace {
double cellNumber(const QString &cell)
{
    QString s = cell;
    return modMain::ParseDecimal(s);
}
} // namespace

long WholeNumber(const QString &cell)
{
    return static_cast<long>(std::nearbyint(cellNumber(cell)));  // the default rounding is half to even
}

QString DiscountText(const QString &cell)
{
    const double d = cellNumber(cell);
    return d > 0 ? modMain::DisplayNumberText(d) : QString();
}

QString AccountText(const QString &prefix, const QString &account, const QString &bank)
{
    if (prefix.isEmpty() && account.isEmpty() && bank.isEmpty())
        return {};
    QString out;
    if (!prefix.trimmed().isEmpty())
        out = prefix + QLatin1Char('-');
    return out + account + QLatin1Char('/') + bank;
}


QString ColumnSum(const QStringList &cells) { return overviewgrid::ColumnSum(cells); }

} // namespace modOrganPre

namespace modOrganPre {

void FillEditorPartner(PartnerEditor &editor, const QStringList &cells, bool slovak)
{
    const QString name = editor.editorName();
    const bool invoice = name == QLatin1String("frmFakturyAktVyf");
    if (!invoice && name != QLatin1String("frmObjednavkyAkt"))
        return;
    auto cell = [&cells](int c) { return cells.value(c); };
    const std::pair<const char *, int> texts[] = {{"txtIcoOdb", 20}, {"txtNazevOdb", 4}, {"txtJmenoOdb", 5},
                                                  {"txtDicOdb", 1},  {"txtUliceOdb", 6}, {"txtMestoOdb", 7},
                                                  {"txtPscOdb", 8},  {"txtStatOdb", 9}};
    for (const auto &[control, column] : texts)
        editor.setControlText(QString::fromLatin1(control), cell(column));
    // The discount goes over as it stands, decimals and all.
    const QString discount = DiscountText(cell(14));
    if (!discount.isEmpty()) {
        editor.setControlValue(QStringLiteral("chkSleva"), 1);
        editor.setControlText(QStringLiteral("txtSleva"), discount);
    }
    if (invoice) {
        if (!cell(16).isEmpty() || !cell(17).isEmpty() || !cell(18).isEmpty())
            editor.setControlText(QStringLiteral("txtUcetOD"), AccountText(cell(16), cell(17), cell(18)));
        QString days = cell(15);
        if (modMain::ParseDecimal(days) > 0) {
            editor.setControlText(QStringLiteral("txtPDSplatnosti"), QString::number(WholeNumber(cell(15))));
            editor.txtPDSplatnosti_LostFocus();
        }
    }
    if (slovak)
        editor.setControlText(QStringLiteral("txtIcDphOdb"), cell(2));
    else
        editor.setListIndex(QStringLiteral("cmbDPH"), cell(3) == modMain::TranslateText(QStringLiteral("N")) ? 1 : 0);
}

} // namespace modOrganPre
