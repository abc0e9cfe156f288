#include "settings/modStitky.h"

#include "common/modMain.h"
#include "common/saveTransaction.h"
#include "data/modData_upgrade.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <set>

using platform::Variant;

namespace modStitky {

namespace {

QString lit(const Variant &v) { return modMain::ToSqlLiteral(v); }
QString num(float v) { return lit(Variant::single(v)); }

// The positions of the rows in the order read; repeated ones more than once.
std::vector<int> positions(platform::db::Database &db)
{
    std::vector<int> out;
    auto rs = db.OpenRecordset(QStringLiteral("Select Pozice from S_Stitky order by Pozice"), platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        const Variant v = rs->Fields(0).Value();
        out.push_back(v.isNull() ? -1 : int(v.toInt64()));
    }
    return out;
}

// The first repeated position, or -2 when none is repeated.
int firstRepeat(const std::vector<int> &p)
{
    for (size_t i = 1; i < p.size(); ++i)
        if (p[i] == p[i - 1])
            return p[i];
    return -2;
}

bool whole(const std::vector<int> &p)
{
    if (firstRepeat(p) != -2)
        return false;
    const std::set<int> have(p.begin(), p.end());
    for (int i = 0; i < kLayouts; ++i)
        if (!have.count(i))
            return false;
    return true;
}

} // namespace

LabelSize minimumSize(int layout)
{
    static const LabelSize sizes[kLayouts] = {{38, 20}, {63, 28}, {63, 28}, {63, 45}, {63, 20},
                                              {118, 52}, {72, 23}, {97, 67}, {63, 25}, {63, 35}};
    return layout >= 0 && layout < kLayouts ? sizes[layout] : LabelSize{0, 0};
}

QString TemplateUpdateSql(int position, const TemplatePage &page)
{
    const LabelGeometry &g = page.geometry;
    QStringList set;
    auto add = [&set](const char *column, const QString &value) {
        set << QLatin1String(column) + QLatin1Char('=') + value;
    };
    add("SH", num(g.SH));
    add("SL", num(g.SL));
    add("SpaceT", num(g.SpaceT));
    add("SpaceL", num(g.SpaceL));
    add("SpaceH", num(g.SpaceH));
    add("SpaceV", num(g.SpaceV));
    add("Width", num(g.Width));
    add("Height", num(g.Height));
    add("Bott", num(g.Bott));
    add("Cary", lit(Variant(g.Cary)));
    static const char *bars[6] = {"Bar1W", "Bar1H", "Bar2W", "Bar2H", "Bar3W", "Bar3H"};
    for (int i = 0; i < 6; ++i)
        add(bars[i], num(float(page.bars[size_t(i)])));
    for (int n = 1; n <= kLines; ++n) {
        const TemplateLine &line = page.lines[size_t(n - 1)];
        QString kind = QStringLiteral("N"), value;
        if (line.hasControls) {
            kind = line.kind;
            value = line.value;
        }
        set << QStringLiteral("Typ%1=").arg(n) + lit(kind);
        // A field number is a number; everything else the text as typed.
        if (line.hasControls && kind == QLatin1String("P"))
            set << QStringLiteral("Pol%1=").arg(n) + lit(Variant(double(value.toInt())));
        else
            set << QStringLiteral("Pol%1=").arg(n) + lit(value);
    }
    add("Ident", lit(page.ident));
    add("Soubor1", lit(page.picture));
    add("Okraje", lit(Variant(g.Okraje)));
    return QStringLiteral("Update S_Stitky set ") + set.join(QStringLiteral(", ")) +
           QStringLiteral("  WHERE pozice=") + QString::number(position);
}

bool RunTemplateTransaction(const QString &title, const std::function<void(platform::db::Database &)> &statements)
{
    return modMain::RunSaveTransaction(title, statements, kSaveFailed);
}

bool RepairTemplates(const QString &title)
{
    try {
        if (whole(positions(*modMain::gDatabase)))
            return true;
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), platform::vbCritical, title);
        return false;
    }
    return RunTemplateTransaction(title, [](platform::db::Database &db) {
        if (positions(db).empty())
            for (qint16 p = 0; p < kLayouts; ++p)
                modData::InsertStitku(db, p);
        for (int p = firstRepeat(positions(db)); p != -2; p = firstRepeat(positions(db))) {
            const QString where = p == -1 ? QStringLiteral(" is null") : QStringLiteral("=") + QString::number(p);
            QStringList values;
            {
                auto rs = db.OpenRecordset(QStringLiteral("Select * From S_Stitky Where Pozice") + where,
                                           platform::db::dbOpenSnapshot);
                for (int i = 0; i < rs->fieldCount(); ++i)
                    values << lit(rs->Fields(i).Value());
            }
            db.Execute(QStringLiteral("Delete * from S_Stitky where Pozice") + where, platform::db::dbFailOnError);
            db.Execute(QStringLiteral("Insert Into S_Stitky values (") + values.join(QStringLiteral(", ")) +
                           QLatin1Char(')'),
                       platform::db::dbFailOnError);
        }
        const std::vector<int> have = positions(db);
        for (qint16 p = 0; p < kLayouts; ++p)
            if (std::find(have.begin(), have.end(), p) == have.end())
                modData::InsertStitku(db, p);
    });
}

} // namespace modStitky
