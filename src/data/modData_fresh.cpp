// The fresh data file delivered with the program (ZuqData.upg).

#include "common/modMain.h"
#include "data/emailDefinition.h"
#include "data/modData.h"
#include "data/modData_steps.h"
#include "data/modData_upgrade.h"
#include "platform/version.h"

#include <QFileInfo>

using platform::db::Database;
using platform::db::FieldDef;
using platform::db::JetType;

namespace modData {

namespace {

// Null in a column of the settings row reads as nothing set: texts empty, switches off,
// numbers and counters 0 (a Null counter cannot be raised).
void settleSettingsRow(Database &db)
{
    for (const platform::db::TableDef &def : db.TableDefs()) {
        if (def.name.compare(QLatin1String("S_Param"), Qt::CaseInsensitive) != 0)
            continue;
        for (const FieldDef &field : def.fields) {
            QString value;
            switch (field.type) {
            case JetType::Text: value = QStringLiteral("''"); break;
            case JetType::Boolean: value = QStringLiteral("false"); break;
            case JetType::Date: case JetType::Memo: case JetType::LongBinary: continue;
            default: value = QStringLiteral("0"); break;
            }
            db.Execute(QStringLiteral("UPDATE S_Param SET %1 = %2 WHERE %1 Is Null").arg(field.name, value));
        }
    }
}

} // namespace

const std::vector<SeededRow> &seededRows()
{
    static const std::vector<SeededRow> rows = {
        {QStringLiteral("S_Param"), QStringLiteral("true")},
        {QStringLiteral("S_CisA"), QStringLiteral("Ciselnik = 'dan'")},
        {QStringLiteral("S_CisA"), QStringLiteral("Ciselnik = 'mena'")},
        {QStringLiteral("S_CisB"), QStringLiteral("Ciselnik = 'dan' AND Tridit >= 12")},
        {QStringLiteral("S_CisB"), QStringLiteral("Ciselnik = 'mena'")},
        {QStringLiteral("S_CisA"), QStringLiteral("Ciselnik = 'formauhrady'")},
        {QStringLiteral("S_CisA"), QStringLiteral("Ciselnik = 'ks'")},
        {QStringLiteral("S_CisA"), QStringLiteral("Ciselnik = 'typcesty'")},
        {QStringLiteral("S_CisB"), QStringLiteral("Ciselnik = 'formauhrady'")},
        {QStringLiteral("S_CisB"), QStringLiteral("Ciselnik = 'ks'")},
        {QStringLiteral("S_CisB"), QStringLiteral("Ciselnik = 'typcesty'")},
        {QStringLiteral("S_Upominky"), QStringLiteral("true")},
    };
    return rows;
}

void BuildFreshDataFile(const QString &path)
{
    auto ws = platform::db::Workspace::create();
    auto db = ws->CreateDatabase(path);
    BuildFromEmpty(*db);
    // The step below 7.0.0 drops F_DofA, which every later conversion creates again
    // empty; the delivered file holds every table of the schema from the start.
    if (!db->tableExists(QStringLiteral("F_DofA")))
        db->Execute(createTableSql(*tableDefinition(QStringLiteral("F_DofA"))), platform::db::dbFailOnError);

    // The settings row at the program's version, with what the steps set on it.
    const QString version = QStringLiteral("%1.%2.%3").arg(platform::kVersionMajor).arg(platform::kVersionMinor).arg(platform::kVersionBuild);
    db->Execute(QStringLiteral("INSERT INTO S_Param (Verze, Inter, Faktura, Objednavka, VyObjednavka, DokladP, DodList, PrijDoklad, "
                               "VydDoklad, JednotneCisloFa, JednotneCisloPFa, JednotneCisloObj, JednotneCisloZak, DomMena, "
                               "KJCasy, JednotneLogo, KurzyCNB, DatumKurzuVyf, DatumKurzuDof, EvidenceSkladu) "
                               "VALUES (%1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 'Kč', true, true, true, 'V', 'V', true)")
                    .arg(modMain::ToSqlLiteral(platform::Variant(version))),
                platform::db::dbFailOnError);
    settleSettingsRow(*db);

    // What a new firm needs for its first invoice today and no step brings: the kinds of
    // VAT rates and currencies, the rates in force from 2024 and three currencies; the
    // domestic one is "Kč", the code the rest of the program and the upgrade use.
    auto exec = [&](const QString &sql) { db->Execute(sql, platform::db::dbFailOnError); };
    exec(QStringLiteral("INSERT INTO S_CisA (Ciselnik, Nazev, Typ) VALUES ('dan', 'Sazby DPH', 'C')"));
    exec(QStringLiteral("INSERT INTO S_CisA (Ciselnik, Nazev, Typ) VALUES ('mena', 'Měny', 'C')"));
    const char *const rates[][5] = {{"12", "0", "", "2024", "Osvobozeno"},
                                    {"13", "12", "", "2024", "Snížená sazba"},
                                    {"14", "21", "A", "2024", "Základní sazba"}};
    for (const auto &r : rates)
        exec(QStringLiteral("INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3, Popis) VALUES ('dan', %1, %2, %3, %4, '', %5)")
                 .arg(QString::fromLatin1(r[0]), upgrade::lit(QString::fromUtf8(r[1])), upgrade::lit(QString::fromUtf8(r[2])),
                      upgrade::lit(QString::fromUtf8(r[3])), upgrade::lit(QString::fromUtf8(r[4]))));
    // Hodnota the code, Ext1 and Ext2 the rate and its reciprocal (set by the rate list),
    // Popis the rounding of invoice totals.
    const char *const currencies[][3] = {{"0", "Kč", "1"}, {"1", "EUR", "0.01"}, {"2", "USD", "0.01"}};
    for (const auto &c : currencies)
        exec(QStringLiteral("INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3, Popis) VALUES ('mena', %1, %2, '', '', '', %3)")
                 .arg(QString::fromLatin1(c[0]), upgrade::lit(QString::fromUtf8(c[1])), upgrade::lit(QString::fromLatin1(c[2]))));

    // The lists the editors and the log book offer, which no upgrade step brings: with a
    // kind of their own, so that the code-list editor can change them. The first row is
    // the one a new document takes.
    struct Row {
        const char *hodnota, *ext1, *popis;
    };
    struct Kind {
        const char *kind, *name;
        std::vector<Row> rows;
    };
    const Kind kinds[] = {
        {"formauhrady", "Forma úhrady",
         {{"Převodem", "A", ""}, {"Hotově", "N", ""}, {"Dobírkou", "N", ""}, {"Platební kartou", "N", ""},
          {"Zálohou", "N", ""}}},
        {"ks", "Konstantní symboly",
         {{"0008", "", "Platby za zboží"}, {"0308", "", "Platby za služby"}, {"0558", "", "Ostatní bezhotovostní platby"}}},
        {"typcesty", "Typ cesty", {{"Služebně", "", ""}, {"Soukromně", "", ""}}},
    };
    for (const Kind &k : kinds) {
        const QString kind = upgrade::lit(QString::fromLatin1(k.kind));
        exec(QStringLiteral("INSERT INTO S_CisA (Ciselnik, Nazev, Typ) VALUES (%1, %2, 'C')")
                 .arg(kind, upgrade::lit(QString::fromUtf8(k.name))));
        int tridit = 0;
        for (const Row &r : k.rows)
            exec(QStringLiteral("INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3, Popis) VALUES (%1, %2, %3, %4, '', '', %5)")
                     .arg(kind)
                     .arg(tridit++)
                     .arg(upgrade::lit(QString::fromUtf8(r.hodnota)), upgrade::lit(QString::fromUtf8(r.ext1)),
                          upgrade::lit(QString::fromUtf8(r.popis))));
    }
    // The e-mail definition the definitions window would make at its first opening, so
    // that the e-mail items are offered from the start.
    modNastavUpominky::InsertDefinition(*db, QStringLiteral("Základní definice"), modNastavUpominky::NewDefinition(),
                                        QStringLiteral("S_Upominky"));
    db->Close();
    ws->Close();
}

} // namespace modData
