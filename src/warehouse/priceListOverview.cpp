#include "priceListOverview.h"

#include "common/modFilter.h"
#include "common/modMain.h"
#include "common/overviewGrid.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"

using platform::Variant;

namespace pricelistpre {

namespace {

const char *const kSources[kColumns] = {"Ident", "Nazev", "MJ", "CenaN", "CenaS", "CenaS2", "CenaS3",
                                        "Typ", "Poznamka", "Model", "RokVyroby", "VyrCislo", "Kod", "ObjCislo",
                                        "KatCislo", "Pozice", "Baleni", "Deleni", "Barva", "Material", "Delka",
                                        "Sirka", "Vyska", "Velikost", "Hmotnost", "Ean13", "UpcA", "Code128"};

QString likeAnywhere(const QString &text)
{
    return modMain::ToSqlLiteral(Variant(QLatin1Char('*') + text + QLatin1Char('*')));
}

} // namespace

std::vector<ColumnSpec> Columns(bool stockKeeping, bool withVat)
{
    const QString vat = withVat ? QStringLiteral(" vč.DPH") : QStringLiteral(" bez DPH");
    const char *const captions[kColumns] = {
        "Kód", "Název", "MJ", "Nákupní cena/MJ", "Faktur.cena1 /MJ", "Faktur.cena2 /MJ", "Faktur.cena3 /MJ",
        "Typ", "Poznámka", "Model", "Rok výroby", "Výrobní číslo", "Kódové číslo", "Objednávkové číslo",
        "Katalogové číslo", "Pozice", "Balení", "Dělení", "Barva", "Materiál", "Délka", "Šířka", "Výška",
        "Velikost", "Hmotnost", "EAN13", "UPC-A", "Code128"};
    std::vector<ColumnSpec> cols;
    for (int c = 0; c < kColumns; ++c) {
        ColumnSpec s;
        s.caption = QString::fromUtf8(captions[c]);
        s.source = QString::fromLatin1(kSources[c]);
        s.width = c == 1 ? 6000 : c == 2 ? 1000 : (c == 25 || c == 26) ? 1500 : 2500;
        if (c >= 3 && c <= 6) {
            s.caption += vat;
            s.kind = QStringLiteral("N");
            s.rightAligned = true;
        }
        cols.push_back(s);
    }
    if (!stockKeeping) {
        // The purchase price stays in its cells, only hidden and out of filters and sorts.
        cols[3].caption.clear();
        cols[3].source.clear();
        cols[3].kind.clear();
        cols[4].caption = QStringLiteral("Cena/MJ") + vat;
        for (int c : {3, 5, 6})
            cols[c].width = 0;
    }
    return cols;
}

QString BuildSelect(Selection &s, QString *caption)
{
    if (s.cOrderBy.isEmpty()) {
        s.cOrderBy = QStringLiteral("Ident");
        s.nSortCol = kNameColumn;
        s.bSortAscending = true;
    }
    if (s.cSelect.isEmpty())
        s.cSelect = QStringLiteral("Select * ");
    if (s.cFrom.isEmpty())
        s.cFrom = QStringLiteral(" From M_Cenik ");
    if (caption)
        *caption = modFilter::SelectionCaption(s.cFilterCaption, s.cSearchCaption);
    return modFilter::ListStatement(s.cSelect, s.cFrom, s.cFilter, s.cSearch, s.cOrderBy, s.bSortAscending);
}

QString ProbeSelect(const Selection &s, const QString &condition)
{
    // Without an order the engine stops at the first row it finds.
    return modFilter::ListStatement(QStringLiteral("Select Top 1 Ident "),
                                    s.cFrom.isEmpty() ? QStringLiteral(" From M_Cenik ") : s.cFrom, condition, s.cSearch,
                                    QString(), true);
}

QString SearchTestSql(const QString &text)
{
    return QStringLiteral("Select Top 1 Ident from M_Cenik where Nazev like ") + likeAnywhere(text);
}

QString SearchCondition(const QString &text)
{
    return QStringLiteral("Ident in ( Select Ident from M_Cenik where Nazev like ") + likeAnywhere(text) +
           QStringLiteral(" )");
}

QString SearchCaption(const QString &text)
{
    return modMain::TranslateText(QStringLiteral("Název obsahuje '")) + text + QLatin1Char('\'');
}

RowReader::RowReader(platform::db::Recordset &rs) : pattern_(modMain::gPriceFormat)
{
    fields_.reserve(kColumns);
    for (const char *name : kSources)
        fields_.push_back(rs.Fields(QString::fromLatin1(name)));
}

QString RowReader::price(double value)
{
    return prices_.get(value, [this](double v) { return modMain::FormatNumber(v, pattern_); });
}

QStringList RowReader::cells()
{
    return overviewgrid::CellsByColumn(kColumns, [this](int c) { return cell(c); });
}

QString RowReader::cell(int column)
{
    const Variant v = fields_[size_t(column)].Value();
    if (v.isNull() || v.isEmpty())
        return QString();
    if (column >= 3 && column <= 6)
        return price(v.toDouble());
    if (v.isString())
        return v.rawString().trimmed();
    return v.toString().trimmed();
}

} // namespace pricelistpre
