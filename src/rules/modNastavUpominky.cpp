#include "rules/modNastavUpominky.h"

#include "common/modMain.h"
#include "platform/core/variant.h"
#include "platform/db/dao.h"
#include "rules/workTables.h"

using platform::Variant;
using platform::db::Database;
using platform::db::Workspace;
using platform::db::dbFailOnError;
using platform::db::dbOpenSnapshot;

namespace modNastavUpominky {

namespace {

QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
QString longLit(const QString &s) { return modMain::ToSqlLiteral(Variant(s), false, true, true); }
QString bit(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
QString textOf(const Variant &v) { return v.isNull() ? QString() : v.toString(); }

QString whereName(const QString &name) { return QStringLiteral(" where Nazev=") + lit(name); }

} // namespace

QString WorkTable() { return QStringLiteral("tmp_Upominky") + modMain::gTempSuffix; }

void CreateWorkTable(Database &db)
{
    settingswork::DropQuietly(db, WorkTable());
    db.Execute(QStringLiteral("select * into ") + WorkTable() + QStringLiteral(" from S_Upominky"), dbFailOnError);
}

QStringList FillNames(Database &db)
{
    QStringList names;
    auto rs = db.OpenRecordset(QStringLiteral("select Nazev from ") + WorkTable() + QStringLiteral(" order by Nazev"),
                               dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        names << textOf(rs->Fields(0).Value());
    rs.reset();
    if (names.isEmpty()) {
        const QString name = modMain::TranslateText(QStringLiteral("Základní definice"));
        InsertDefinition(db, name, NewDefinition());
        names << name;
    }
    return names;
}

bool NameExists(Database &db, const QString &name)
{
    return !db.OpenRecordset(QStringLiteral("select * from ") + WorkTable() + whereName(name), dbOpenSnapshot)->EOF();
}

Definition ReadDefinition(Database &db, const QString &name)
{
    Definition d;
    d.columns = {-1, -1, -1, -1};
    auto rs = db.OpenRecordset(QStringLiteral("select * from ") + WorkTable() + whereName(name), dbOpenSnapshot);
    if (rs->EOF())
        return d;
    auto value = [&](const QString &column) { return rs->Fields(column).Value(); };
    auto ticked = [&](const char *column) {
        const Variant v = value(QString::fromLatin1(column));
        return !v.isNull() && v.toDouble() != 0;
    };
    d.priloha = ticked("Priloha");
    d.adresa = ticked("Adresa");
    d.polozky = ticked("Polozky");
    d.subjekt = textOf(value(QStringLiteral("Subjekt")));
    d.odesilatel = textOf(value(QStringLiteral("Odesilatel")));
    d.hlava = textOf(value(QStringLiteral("Hlava")));
    d.pata = textOf(value(QStringLiteral("Pata")));
    for (int i = 0; i < 4; ++i) {
        const Variant code = value(QStringLiteral("Pol%1").arg(i + 1));
        d.columns[size_t(i)] = code.isNull() ? -1 : int(code.toInt64());
        d.captions[size_t(i)] = textOf(value(QStringLiteral("Pol%1popis").arg(i + 1)));
    }
    return d;
}

void StoreDefinition(Database &db, const QString &name, const Definition &d)
{
    QStringList set = {
        QStringLiteral("Priloha=") + bit(d.priloha),
        QStringLiteral("Adresa=") + bit(d.adresa),
        QStringLiteral("Polozky=") + bit(d.polozky),
        QStringLiteral("Subjekt=") + lit(d.subjekt),
        QStringLiteral("Odesilatel=") + lit(d.odesilatel),
        QStringLiteral("Hlava=") + longLit(d.hlava),
        QStringLiteral("Pata=") + longLit(d.pata),
    };
    for (int i = 0; i < 4; ++i)
        set << QStringLiteral("Pol%1=").arg(i + 1) + QString::number(d.columns[size_t(i)])
            << QStringLiteral("Pol%1popis=").arg(i + 1) + lit(d.captions[size_t(i)]);
    db.Execute(QStringLiteral("Update ") + WorkTable() + QStringLiteral(" set ") + set.join(QStringLiteral(", ")) +
                   whereName(name),
               dbFailOnError);
    if (db.RecordsAffected() == 0)
        InsertDefinition(db, name, d);
}

void RenameDefinition(Database &db, const QString &from, const QString &to)
{
    db.Execute(QStringLiteral("Update ") + WorkTable() + QStringLiteral(" set Nazev=") + lit(to) + whereName(from),
               dbFailOnError);
}

void DeleteDefinition(Database &db, const QString &name)
{
    db.Execute(QStringLiteral("Delete * from ") + WorkTable() + whereName(name), dbFailOnError);
}

void SaveDefinitions(Database &db, Workspace &ws)
{
    settingswork::InTransaction(ws, [&] {
        db.Execute(QStringLiteral("Delete * from S_Upominky"), dbFailOnError);
        db.Execute(QStringLiteral("Insert into S_Upominky select * from ") + WorkTable(), dbFailOnError);
    });
}

} // namespace modNastavUpominky
