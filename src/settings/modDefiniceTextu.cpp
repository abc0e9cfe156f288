#include "settings/modDefiniceTextu.h"

#include "common/modMain.h"
#include "platform/core/variant.h"
#include "platform/db/dao.h"
#include "rules/workTables.h"

using platform::Variant;
using platform::db::Database;
using platform::db::Workspace;
using platform::db::dbFailOnError;
using platform::db::dbOpenSnapshot;

namespace modDefiniceTextu {

namespace {

struct Block {
    const char *caption;
    bool invoicing;  // offered in Tarvolin too
};
const Block kBlocks[22] = {
    {"Vydaná faktura - nakládka", false},
    {"Vydaná faktura - vykládka", false},
    {"Vydaná faktura - průvodní text", false},
    {"Vydaná faktura - konečný text", true},
    {"Vydaná faktura - text faktury s daní", true},
    {"Vydaná faktura - text faktury bez daně", true},
    {"Vydaná faktura - text penalizace faktury", true},
    {"Vydaná faktura - text zápatí faktury", true},
    {"Přijatá faktura - nakládka", false},
    {"Přijatá faktura - vykládka", false},
    {"Přijatá faktura - průvodní text", false},
    {"Přijatá faktura - konečný text", true},
    {"Objednávka - nakládka", false},
    {"Objednávka - vykládka", false},
    {"Objednávka - průvodní text", false},
    {"Objednávka - konečný text", true},
    {"Objednávka - text zápatí objednávky", true},
    {"Zakázka - nakládka", false},
    {"Zakázka - vykládka", false},
    {"Zakázka - průvodní text", false},
    {"Zakázka - konečný text", true},
    {"Zakázka - text zápatí zakázky", true},
};

QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
// A body keeps its tabs and line breaks.
QString bodyLit(const QString &s) { return modMain::ToSqlLiteral(Variant(s), false, true, true); }
QString textOf(const Variant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

QStringList DocumentTextBlocks(bool haulage)
{
    QStringList out;
    for (const Block &b : kBlocks)
        if (haulage || b.invoicing)
            out << QString::fromUtf8(b.caption);
    return out;
}

QString NameOfAnswer(const QString &answer) { return answer.trimmed().left(50); }

QString WorkTable() { return QStringLiteral("tmp_DefiniceTextu") + modMain::gTempSuffix; }

void CreateWorkTable(Database &db, int language)
{
    settingswork::DropQuietly(db, WorkTable());
    db.Execute(QStringLiteral("select * into ") + WorkTable() + QStringLiteral(" from S_DefiniceTextu where Jazyk=") +
                   QString::number(language),
               dbFailOnError);
}

QStringList FillNames(Database &db, int language)
{
    QStringList names;
    auto rs = db.OpenRecordset(QStringLiteral("select Nazev from ") + WorkTable() + QStringLiteral(" order by Nazev"),
                               dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext())
        names << textOf(rs->Fields(0).Value());
    rs.reset();
    if (names.isEmpty()) {
        const QString name = modMain::TranslateText(QStringLiteral("Základní definice"));
        InsertText(db, language, name);
        names << name;
    }
    return names;
}

bool NameExists(Database &db, const QString &name)
{
    return !db.OpenRecordset(QStringLiteral("select * from ") + WorkTable() + QStringLiteral(" where Nazev=") + lit(name),
                             dbOpenSnapshot)
                ->EOF();
}

StoredText ReadText(Database &db, const QString &name)
{
    StoredText t;
    auto rs = db.OpenRecordset(QStringLiteral("select * from ") + WorkTable() + QStringLiteral(" where Nazev=") + lit(name),
                               dbOpenSnapshot);
    if (rs->EOF())
        return t;
    t.body = textOf(rs->Fields(QStringLiteral("Popis")).Value());
    t.block = textOf(rs->Fields(QStringLiteral("DefaultBlok")).Value()).trimmed();
    return t;
}

void StoreText(Database &db, int language, const QString &name, const QString &body, const QString &block)
{
    db.Execute(QStringLiteral("Update ") + WorkTable() + QStringLiteral(" set Popis=") + bodyLit(body) +
                   QStringLiteral(", DefaultBlok=") + lit(block) + QStringLiteral(" where Nazev=") + lit(name),
               dbFailOnError);
    if (db.RecordsAffected() > 0)
        return;
    db.Execute(QStringLiteral("Insert into ") + WorkTable() + QStringLiteral(" (Jazyk, Nazev, Popis, DefaultBlok) values (") +
                   QString::number(language) + QStringLiteral(", ") + lit(name) + QStringLiteral(", ") + bodyLit(body) +
                   QStringLiteral(", ") + lit(block) + QLatin1Char(')'),
               dbFailOnError);
}

void InsertText(Database &db, int language, const QString &name)
{
    db.Execute(QStringLiteral("Insert into ") + WorkTable() + QStringLiteral(" (Jazyk, Nazev, Popis, DefaultBlok) values (") +
                   QString::number(language) + QStringLiteral(", ") + lit(name) + QStringLiteral(", '', '')"),
               dbFailOnError);
}

void RenameText(Database &db, const QString &from, const QString &to)
{
    db.Execute(QStringLiteral("Update ") + WorkTable() + QStringLiteral(" set Nazev=") + lit(to) +
                   QStringLiteral(" where Nazev=") + lit(from),
               dbFailOnError);
}

void DeleteText(Database &db, const QString &name)
{
    db.Execute(QStringLiteral("Delete * from ") + WorkTable() + QStringLiteral(" where Nazev=") + lit(name), dbFailOnError);
}

QString BlockHolder(Database &db, const QString &block, const QString &exceptName)
{
    auto rs = db.OpenRecordset(QStringLiteral("select Nazev from ") + WorkTable() + QStringLiteral(" where DefaultBlok=") +
                                   lit(block) + QStringLiteral(" and Nazev<>") + lit(exceptName),
                               dbOpenSnapshot);
    return rs->EOF() ? QString() : textOf(rs->Fields(0).Value());
}

void SaveTexts(Database &db, Workspace &ws, int language)
{
    settingswork::InTransaction(ws, [&] {
        db.Execute(QStringLiteral("Delete * from S_DefiniceTextu where Jazyk=") + QString::number(language), dbFailOnError);
        db.Execute(QStringLiteral("Insert into S_DefiniceTextu select * from ") + WorkTable(), dbFailOnError);
    });
}

} // namespace modDefiniceTextu
