#include "settings/modNastav_series.h"

#include "common/modMain.h"
#include "platform/core/variant.h"
#include "platform/db/dao.h"
#include "rules/workTables.h"

#include <array>

using platform::Variant;
using platform::db::Database;
using platform::db::Workspace;
using platform::db::dbFailOnError;
using platform::db::dbOpenSnapshot;

namespace modNastav {

namespace {

QString S(const char *utf8) { return QString::fromUtf8(utf8); }
QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
QString groupsCopy() { return CopyName(kSeriesTables[0]); }

const std::array<SeriesKind, 4> kKinds = {{
    {0, "V", 1, "TypFa", "select * from F_VyfA Where smer='V' and faktura='' and FaRada=", "Vydané faktury"},
    {1, "O", 3, "Typ", "select * from F_ObjA Where strana=1 and Obj='' and ObjRada=", "Objednávky"},
    {2, "Z", 4, "Typ", "select * from F_ObjA Where strana=0 and Obj='' and ObjRada=", "Zakázky"},
    {3, "P", 2, "TypFa", "select * from F_VyfA Where smer='P' and faktura='' and FaRada=", "Přijaté faktury"},
}};

constexpr std::array<SeriesColumn, 11> kIssuedColumns = {
    SeriesColumn::Name,   SeriesColumn::Prefix,    SeriesColumn::Number, SeriesColumn::Logo,
    SeriesColumn::Stamp,  SeriesColumn::Type,      SeriesColumn::DueDays, SeriesColumn::HandledBy,
    SeriesColumn::Sort,   SeriesColumn::DeliveryNote, SeriesColumn::Visibility,
};
constexpr std::array<SeriesColumn, 9> kOtherColumns = {
    SeriesColumn::Name,  SeriesColumn::Prefix, SeriesColumn::Number,    SeriesColumn::Logo,       SeriesColumn::Stamp,
    SeriesColumn::Type,  SeriesColumn::HandledBy, SeriesColumn::Sort, SeriesColumn::Visibility,
};

QString fieldOf(int grid, SeriesColumn role)
{
    switch (role) {
    case SeriesColumn::Name: return QStringLiteral("NazevRady");
    case SeriesColumn::Prefix: return QStringLiteral("Prefix");
    case SeriesColumn::Number: return QStringLiteral("Cislo");
    case SeriesColumn::Logo: return QStringLiteral("Logo");
    case SeriesColumn::Stamp: return QStringLiteral("Razitko");
    case SeriesColumn::Type: return QString::fromLatin1(KindOfGrid(grid).typeColumn);
    case SeriesColumn::DueDays: return QStringLiteral("Splatnost");
    case SeriesColumn::HandledBy: return QStringLiteral("Vyrizuje");
    case SeriesColumn::Sort: return QStringLiteral("Tridit");
    case SeriesColumn::DeliveryNote: return QStringLiteral("TiskDL");
    case SeriesColumn::Visibility: return QStringLiteral("Zakaz");
    }
    return QString();
}

// A number cell as SQL takes it; an empty cell is 0.
QString numberLiteral(const QString &cell)
{
    if (cell.trimmed().isEmpty())
        return QStringLiteral("0");
    return modMain::ToSqlLiteral(Variant(cell), true);
}

QString textOf(const Variant &v) { return v.isNull() ? QString() : v.toString(); }

bool anyRow(Database &db, const QString &sql) { return !db.OpenRecordset(sql, dbOpenSnapshot)->EOF(); }

} // namespace

const SeriesKind &KindOfGrid(int grid) { return kKinds.at(size_t(grid)); }

const SeriesKind *KindOfTyp(const QString &typ)
{
    for (const SeriesKind &k : kKinds)
        if (typ == QLatin1String(k.typ))
            return &k;
    return nullptr;
}

QString SeriesCopyName(int grid) { return CopyName(kSeriesTables[size_t(KindOfGrid(grid).table)]); }

int SeriesColumnCount(int grid) { return grid == 0 ? int(kIssuedColumns.size()) : int(kOtherColumns.size()); }

SeriesColumn ColumnRole(int grid, int col) { return grid == 0 ? kIssuedColumns.at(size_t(col)) : kOtherColumns.at(size_t(col)); }

int ColumnOf(int grid, SeriesColumn role)
{
    for (int c = 0; c < SeriesColumnCount(grid); ++c)
        if (ColumnRole(grid, c) == role)
            return c;
    return -1;
}

bool IsNumberColumn(SeriesColumn role)
{
    return role == SeriesColumn::Number || role == SeriesColumn::DueDays || role == SeriesColumn::Sort;
}

int SeriesMaxLength(SeriesColumn role)
{
    switch (role) {
    case SeriesColumn::Name: return 30;
    case SeriesColumn::Prefix:
    case SeriesColumn::Number:
    case SeriesColumn::DueDays: return 10;
    case SeriesColumn::HandledBy: return 200;
    case SeriesColumn::Sort: return 3;
    default: return 0;
    }
}

QString TypeText(const Variant &code)
{
    const QString c = textOf(code);
    if (!code.isNull() && c.isEmpty())
        return QString();
    if (c == QLatin1String("K"))
        return modMain::TranslateText(S("Zboží z ceníku"));
    if (c == QLatin1String("S"))
        return modMain::TranslateText(S("Služby"));
    return modMain::TranslateText(S("Zboží"));
}

QString TypeCode(const QString &text)
{
    if (text == modMain::TranslateText(S("Zboží z ceníku")))
        return QStringLiteral("K");
    if (text == modMain::TranslateText(S("Zboží")))
        return QStringLiteral("Z");
    if (text == modMain::TranslateText(S("Služby")))
        return QStringLiteral("S");
    return QString();
}

std::vector<gridcell::CellChoice> SeriesChoices(int grid, SeriesColumn role, bool stockKeeping)
{
    QStringList items;
    switch (role) {
    case SeriesColumn::Type:
        if (grid != 3 && stockKeeping)
            items << modMain::TranslateText(S("Zboží z ceníku"));
        items << modMain::TranslateText(S("Zboží")) << modMain::TranslateText(S("Služby")) << QString();
        break;
    case SeriesColumn::Visibility:
        items << QStringLiteral("A") << QStringLiteral("P") << QStringLiteral("Z");
        break;
    case SeriesColumn::DeliveryNote:
        items << modMain::TranslateText(QStringLiteral("A")) << modMain::TranslateText(QStringLiteral("N"));
        break;
    default:
        break;
    }
    std::vector<gridcell::CellChoice> out;
    for (const QString &i : items)
        out.push_back({i, i});
    return out;
}

QString WholeNumberText(const QString &text)
{
    QString t = text;
    return modMain::FormatNumber(modMain::RoundNumber(modMain::ParseDecimal(t), 0, 0), QStringLiteral("#0"));
}

// ---- series and groups in the copies ----

SeriesGroup ReadSeriesGroup(Database &db, const QString &typ, const QString &group)
{
    SeriesGroup g;
    auto rs = db.OpenRecordset(QStringLiteral("select * from ") + groupsCopy() + QStringLiteral(" where typ=") + lit(typ) +
                                   QStringLiteral(" and skupina=") + lit(group),
                               dbOpenSnapshot);
    if (rs->EOF())
        return g;
    auto value = [&](const char *column) { return rs->Fields(QString::fromLatin1(column)).Value(); };
    const Variant common = value("JednotneRady");
    g.commonLogo = !common.isNull() && common.toBool();
    g.prefix = textOf(value("JednotnyPrefix"));
    const Variant number = value("JednotneCislo");
    g.number = number.isNull() ? 0 : number.toInt64();
    g.logo.LogoFile = textOf(value("Logo"));
    g.logo.StampFile = textOf(value("Razitko"));
    const Variant size = value("RazitkoRozmer");
    g.logo.StampSize = size.isNull() ? 0 : qint32(size.toInt64());
    return g;
}

std::vector<QStringList> ReadSeriesRows(Database &db, int grid, const QString &group)
{
    std::vector<QStringList> rows;
    auto rs = db.OpenRecordset(QStringLiteral("select * from ") + SeriesCopyName(grid) + QStringLiteral(" where skupina=") +
                                   lit(group) + QStringLiteral(" order by tridit"),
                               dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        QStringList cells;
        for (int c = 0; c < SeriesColumnCount(grid); ++c) {
            const SeriesColumn role = ColumnRole(grid, c);
            const Variant v = rs->Fields(fieldOf(grid, role)).Value();
            cells << (role == SeriesColumn::Type ? TypeText(v) : textOf(v));
        }
        rows.push_back(cells);
    }
    return rows;
}

void WriteSeriesGroup(Database &db, Workspace &ws, int grid, const QString &group, const SeriesGroup &values,
                      const std::vector<QStringList> &rows)
{
    const SeriesKind &kind = KindOfGrid(grid);
    const QString copy = SeriesCopyName(grid);
    QStringList fields;
    for (int c = 0; c < SeriesColumnCount(grid); ++c) {
        if (ColumnRole(grid, c) == SeriesColumn::Visibility)
            fields << QStringLiteral("Skupina");
        fields << fieldOf(grid, ColumnRole(grid, c));
    }
    settingswork::InTransaction(ws, [&] {
        db.Execute(QStringLiteral("Update ") + groupsCopy() + QStringLiteral(" set JednotneRady=") +
                       modMain::ToSqlLiteral(Variant(values.commonLogo)) + QStringLiteral(", JednotnyPrefix=") +
                       lit(values.prefix) + QStringLiteral(", JednotneCislo=") + QString::number(values.number) +
                       QStringLiteral(", Logo=") + lit(values.logo.LogoFile) + QStringLiteral(", Razitko=") +
                       lit(values.logo.StampFile) + QStringLiteral(", RazitkoRozmer=") +
                       QString::number(values.logo.StampSize) + QStringLiteral(" Where Typ='") +
                       QString::fromLatin1(kind.typ) + QStringLiteral("' and Skupina=") + lit(group),
                   dbFailOnError);
        db.Execute(QStringLiteral("Delete * from ") + copy + QStringLiteral(" where skupina=") + lit(group), dbFailOnError);
        for (const QStringList &cells : rows) {
            QStringList values;
            for (int c = 0; c < SeriesColumnCount(grid); ++c) {
                const SeriesColumn role = ColumnRole(grid, c);
                if (role == SeriesColumn::Visibility)
                    values << lit(group);
                const QString cell = cells.value(c);
                values << (IsNumberColumn(role)          ? numberLiteral(cell)
                           : role == SeriesColumn::Type ? lit(TypeCode(cell))
                                                        : lit(cell));
            }
            db.Execute(QStringLiteral("Insert into ") + copy + QStringLiteral(" (") + fields.join(QStringLiteral(", ")) +
                           QStringLiteral(") values (") + values.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       dbFailOnError);
        }
    });
}

bool HasUnnumberedDocument(Database &db, int grid, const QString &series)
{
    return anyRow(db, QString::fromLatin1(KindOfGrid(grid).documents) + lit(series));
}

bool SeriesNameInOtherGroup(Database &db, int grid, const QString &shownGroup, const QString &name)
{
    return anyRow(db, QStringLiteral("select * from ") + SeriesCopyName(grid) + QStringLiteral(" where Skupina<>") +
                          lit(shownGroup) + QStringLiteral(" and NazevRady=") + lit(name));
}

QString GroupNameOf(const QString &answer) { return answer.trimmed().left(50); }

QStringList ReadKindGroups(Database &db, const QString &typ)
{
    QStringList out;
    auto rs = db.OpenRecordset(QStringLiteral("select * from ") + groupsCopy() + QStringLiteral(" where typ=") + lit(typ) +
                                   QStringLiteral(" order by skupina"),
                               dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        out << textOf(rs->Fields(QStringLiteral("Skupina")).Value());
    return out;
}

bool GroupExists(Database &db, const QString &typ, const QString &name)
{
    return anyRow(db, QStringLiteral("select * from ") + groupsCopy() + QStringLiteral(" where typ=") + lit(typ) +
                          QStringLiteral(" and skupina=") + lit(name));
}

void InsertGroup(Database &db, const QString &typ, const QString &name)
{
    db.Execute(QStringLiteral("Insert into ") + groupsCopy() +
                   QStringLiteral(" (Typ, Skupina, JednotneRady, JednotnyPrefix, JednotneCislo, Logo, Razitko, RazitkoRozmer) "
                                  "values (") +
                   lit(typ) + QStringLiteral(", ") + lit(name) + QStringLiteral(", 0, '', 0, '', '', 0)"),
               dbFailOnError);
}

void RenameGroup(Database &db, Workspace &ws, const QString &typ, const QString &from, const QString &to)
{
    const SeriesKind *kind = KindOfTyp(typ);
    if (!kind)
        return;
    settingswork::InTransaction(ws, [&] {
        db.Execute(QStringLiteral("Update ") + groupsCopy() + QStringLiteral(" set Skupina=") + lit(to) +
                       QStringLiteral(" where Typ=") + lit(typ) + QStringLiteral(" and Skupina=") + lit(from),
                   dbFailOnError);
        db.Execute(QStringLiteral("Update ") + SeriesCopyName(kind->grid) + QStringLiteral(" set Skupina=") + lit(to) +
                       QStringLiteral(" where Skupina=") + lit(from),
                   dbFailOnError);
    });
}

void DeleteGroup(Database &db, Workspace &ws, const QString &typ, const QString &name)
{
    const SeriesKind *kind = KindOfTyp(typ);
    if (!kind)
        return;
    settingswork::InTransaction(ws, [&] {
        db.Execute(QStringLiteral("Delete * from ") + groupsCopy() + QStringLiteral(" where Typ=") + lit(typ) +
                       QStringLiteral(" and Skupina=") + lit(name),
                   dbFailOnError);
        db.Execute(QStringLiteral("Delete * from ") + SeriesCopyName(kind->grid) + QStringLiteral(" where Skupina=") + lit(name),
                   dbFailOnError);
    });
}

void EnsureSeriesGroups(Database &db)
{
    for (const SeriesKind &kind : kKinds) {
        const QString typ = QString::fromLatin1(kind.typ);
        auto rs = db.OpenRecordset(QStringLiteral("select distinct Skupina from ") + SeriesCopyName(kind.grid) +
                                       QStringLiteral(" where Skupina is not null"),
                                   dbOpenSnapshot);
        QStringList missing;
        for (; !rs->EOF(); rs->MoveNext()) {
            const QString group = rs->Fields(0).Value().toString();
            if (!GroupExists(db, typ, group))
                missing << group;
        }
        rs.reset();
        for (const QString &group : missing)
            if (!GroupExists(db, typ, group))
                InsertGroup(db, typ, group);
        if (ReadKindGroups(db, typ).isEmpty())
            InsertGroup(db, typ, modMain::TranslateText(S(kind.firstGroup)));
    }
}

} // namespace modNastav
