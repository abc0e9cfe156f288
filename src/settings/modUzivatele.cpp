#include "settings/modUzivatele.h"

#include "rules/modPasswords.h"
#include "common/modMain.h"
#include "common/saveTransaction.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

namespace modUzivatele {

using platform::Variant;
using platform::db::Database;
using platform::db::dbFailOnError;
using platform::db::dbOpenSnapshot;

namespace {

QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
QString tx(const char *s) { return modMain::TranslateText(QString::fromUtf8(s)); }

void dropIgnoringErrors(Database &db, const QString &table)
{
    try {
        db.Execute(QStringLiteral("Drop table ") + table);
    } catch (const platform::VbError &) {
    }
}

bool isOn(const Variant &v) { return !v.isNull() && !v.isEmpty() && v.toBool(); }

std::vector<RightRow> readPane(Database &db, const QString &sql)
{
    std::vector<RightRow> rows;
    auto rs = db.OpenRecordset(sql, dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        RightRow r;
        r.text = rs->Fields(0).Value().toString().trimmed();
        r.access = rs->Fields(1).Value().toString().trimmed();
        r.code = rs->Fields(2).Value().toString().trimmed();
        rows.push_back(r);
    }
    return rows;
}

} // namespace

const std::vector<FunctionCode> &FunctionCodes()
{
    static const std::vector<FunctionCode> codes = [] {
        static const char *const table[][2] = {
            {"AktOdb", "Evidence organizací - aktualizace"},
            {"ProOdb", "Evidence organizací - prohlížení"},
            {"PohlZav", "Evidence organizací - pohledávky a závazky"},
            {"NavFak", "Vydané faktury - navedení"},
            {"PrehFak", "Vydané faktury - přehled"},
            {"PlatbaFak", "Vydané faktury - platba"},
            {"Pohledavky", "Vydané faktury - kniha pohledávek"},
            {"RozFak", "Vydané faktury - rozbor fakturace"},
            {"VFpdp", "Vydané faktury - výkaz PDP"},
            {"VFExport", "Vydané faktury - export do účetnictví"},
            {"AktDoF", "Přijaté faktury - navedení"},
            {"PrehDoF", "Přijaté faktury - přehled"},
            {"PlatbaDoF", "Přijaté faktury - platba"},
            {"Zavazky", "Přijaté faktury - kniha závazků"},
            {"DFpdp", "Přijaté faktury - výkaz PDP"},
            {"DFExport", "Přijaté faktury - export do účetnictví"},
            {"NavPD", "Příjmové doklady - navedení"},
            {"PrehPD", "Příjmové doklady - přehled"},
            {"NavVD", "Výdajové doklady - navedení"},
            {"PrehVD", "Výdajové doklady - přehled"},
            {"NavObj", "Objednávky - navedení"},
            {"PrehObj", "Objednávky - přehled"},
            {"NavZak", "Zakázky - navedení"},
            {"PrehZak", "Zakázky - přehled"},
            {"AktPU", "Příkazy k úhradě - navedení"},
            {"PrehPU", "Příkazy k úhradě - přehled"},
            {"AktVyp", "Bankovní výpisy - načtení"},
            {"PrehVyp", "Bankovní výpisy - přehled"},
            {"AktKJ", "Kniha jízd - aktuální rok"},
            {"MinKJ", "Kniha jízd - minulá období"},
            {"SklCenik", "Sklad - ceník"},
            {"SklStav", "Sklad - stav položek"},
            {"SklPrijem", "Sklad - příjem na sklad"},
            {"SklVydej", "Sklad - výdej ze skladu"},
            {"SklPohyby", "Sklad - přehled pohybů"},
            {"SklUI", "Sklad - uzávěrka a inventura"},
            {"AktMaj", "Systém - údaje majitele"},
            {"UctyMaj", "Systém - účty majitele"},
            {"Cis", "Systém - nastavení parametrů"},
            {"Def", "Systém - definice"},
            {"Uzi", "Systém - aktualizace uživatelů"},
            {"Historie", "Systém - historie změn dokladů"},
            {"Udrzba", "Systém - údržba dat"},
            {"ArchZal", "Systém - záloha dat"},
            {"ArchObn", "Systém - obnova dat"},
        };
        std::vector<FunctionCode> v;
        for (const auto &row : table)
            v.push_back({QString::fromLatin1(row[0]), QString::fromUtf8(row[1])});
        return v;
    }();
    return codes;
}

QString UserRightsTable() { return QStringLiteral("tmp_user") + modMain::gTempSuffix; }
QString SeriesRightsTable() { return QStringLiteral("tmp_rady") + modMain::gTempSuffix; }

QStringList OfferedSeriesCodes(Database &db)
{
    struct Kind {
        const char *sw, *table, *prefix;
    };
    static const Kind kinds[] = {{"CislovatFa", "S_FaRady", "VF."},
                                 {"CislovatPFa", "S_PFaRady", "PF."},
                                 {"CislovatZak", "S_ZakRady", "ZA."},
                                 {"CislovatObj", "S_ObjRady", "OB."}};
    QStringList codes;
    auto param = db.OpenRecordset(QStringLiteral("Select * from S_Param"), dbOpenSnapshot);
    if (param->EOF())
        return codes;
    for (const Kind &k : kinds) {
        if (!isOn(param->Fields(QString::fromLatin1(k.sw)).Value()))
            continue;
        auto rs = db.OpenRecordset(QStringLiteral("Select NazevRady, Zakaz from ") + QString::fromLatin1(k.table) +
                                       QStringLiteral(" Order by Tridit"),
                                   dbOpenSnapshot);
        for (; !rs->EOF(); rs->MoveNext()) {
            const Variant hidden = rs->Fields(1).Value();
            if (!hidden.isNull() && hidden.toString().trimmed().compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
                continue;
            const Variant name = rs->Fields(0).Value();
            codes << QString::fromLatin1(k.prefix) + (name.isNull() ? QString() : name.toString().trimmed());
        }
    }
    return codes;
}

void CreateWorkTables(Database &db)
{
    const QString users = UserRightsTable();
    const QString series = SeriesRightsTable();
    dropIgnoringErrors(db, users);
    dropIgnoringErrors(db, series);
    db.Execute(QStringLiteral("Create table ") + users +
                   QStringLiteral(" (KodFunkce Varchar(20), Popis Varchar(50), Pristup Varchar(3), Zmena Varchar(1))"),
               dbFailOnError);
    // A series code is a prefix of three and a name of up to 30 characters.
    db.Execute(QStringLiteral("Create table ") + series +
                   QStringLiteral(" (Rada Varchar(40), Pristup Varchar(3), Zmena Varchar(1))"),
               dbFailOnError);
    // A working table has no key: the row order is the order of the inserts.
    for (const FunctionCode &f : FunctionCodes())
        db.Execute(QStringLiteral("Insert into ") + users + QStringLiteral(" (KodFunkce, Popis, Pristup, Zmena) values (") +
                       lit(f.code) + QLatin1Char(',') + lit(f.description) + QStringLiteral(",'','')"),
                   dbFailOnError);
    for (const QString &code : OfferedSeriesCodes(db))
        db.Execute(QStringLiteral("Insert into ") + series + QStringLiteral(" (Rada, Pristup, Zmena) values (") + lit(code) +
                       QStringLiteral(",'','')"),
                   dbFailOnError);
}

void DropWorkTables(Database &db)
{
    dropIgnoringErrors(db, UserRightsTable());
    dropIgnoringErrors(db, SeriesRightsTable());
}

void MarkRights(Database &db, const QString &login, std::vector<RightRow> &functions, std::vector<RightRow> &series)
{
    const QString users = UserRightsTable();
    const QString seriesTable = SeriesRightsTable();
    const QString denied = QStringLiteral(" in (Select KodFunkce from S_Prist where Login=") + lit(login) + QLatin1Char(')');
    db.Execute(QStringLiteral("Update ") + users + QStringLiteral(" set Pristup='ANO'"), dbFailOnError);
    db.Execute(QStringLiteral("Update ") + users + QStringLiteral(" set Pristup='NE' where KodFunkce") + denied, dbFailOnError);
    db.Execute(QStringLiteral("Update ") + seriesTable + QStringLiteral(" set Pristup='ANO'"), dbFailOnError);
    db.Execute(QStringLiteral("Update ") + seriesTable + QStringLiteral(" set Pristup='NE' where Rada") + denied, dbFailOnError);
    // The rowid keeps the order of the inserts.
    functions = readPane(db, QStringLiteral("Select Popis, Pristup, KodFunkce from ") + users);
    series = readPane(db, QStringLiteral("Select Rada, Pristup, Rada from ") + seriesTable);
}

QString CheckUsers(const std::vector<UserRow> &rows)
{
    QStringList seen;
    for (const UserRow &r : rows) {
        if (r.mark == QLatin1String("D"))
            continue;
        const QString login = r.login.trimmed();
        if (login.isEmpty())
            return tx("Uživatel bez loginu nelze uložit. Zadejte login nebo řádek zrušte.");
        for (const QString &other : seen)
            if (other.compare(login, Qt::CaseInsensitive) == 0)
                return tx("Login") + QLatin1Char(' ') + login + QLatin1Char(' ') + tx("má již jiný uživatel. Změny nebyly uloženy.");
        seen << login;
        const bool stored = r.mark != QLatin1String("N");
        if (!stored && r.newPassword.isEmpty())
            return tx("Nový uživatel") + QLatin1Char(' ') + login + QLatin1Char(' ') +
                   tx("nemá zadané heslo. Změny nebyly uloženy.");
    }
    return QString();
}

namespace {

void insertUser(Database &db, const UserRow &r, const QString &password)
{
    db.Execute(QStringLiteral("Insert into S_Users (Login, Pristup, Jmeno, Prijmeni) values (") + lit(r.login.trimmed()) +
                   QLatin1Char(',') + lit(password) + QLatin1Char(',') + lit(r.name) + QStringLiteral(",'')"),
               dbFailOnError);
}

void writeRights(Database &db, const QString &login, const std::vector<RightChange> &changes)
{
    for (const RightChange &c : changes) {
        const QString where = QStringLiteral(" where Login=") + lit(login) + QStringLiteral(" and KodFunkce=") + lit(c.code);
        if (c.mark == QLatin1String("A")) {
            db.Execute(QStringLiteral("Delete * from S_Prist") + where, dbFailOnError);
        } else if (c.mark == QLatin1String("N")) {
            if (db.OpenRecordset(QStringLiteral("Select Login from S_Prist") + where, dbOpenSnapshot)->EOF())
                db.Execute(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values (") + lit(login) + QLatin1Char(',') +
                               lit(c.code) + QLatin1Char(')'),
                           dbFailOnError);
        }
    }
}

} // namespace

bool SaveUsers(std::vector<UserRow> &rows, const QString &rightsLogin, const std::vector<RightChange> &functionRights,
               const std::vector<RightChange> &seriesRights, const QString &title)
{
    // Hashes are made before the write begins; a system without random salts stores nothing.
    std::vector<QString> written(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const UserRow &r = rows[i];
        written[i] = r.storedPassword;
        if (r.mark == QLatin1String("D") || r.mark == QLatin1String("X") || r.newPassword.isEmpty())
            continue;
        written[i] = modMain::HashPassword(r.newPassword);
        if (written[i].isEmpty()) {
            platform::messages().msgBox(tx("Heslo nelze zašifrovat. Změny nebyly uloženy."), platform::vbCritical, title);
            return false;
        }
    }
    const bool ok = modMain::RunSaveTransaction(title, [&](Database &db) {
        for (const UserRow &r : rows) {
            if (r.mark != QLatin1String("D") || r.storedLogin.isEmpty())
                continue;
            db.Execute(QStringLiteral("Delete * from S_Users where Login=") + lit(r.storedLogin), dbFailOnError);
            db.Execute(QStringLiteral("Delete * from S_Prist where Login=") + lit(r.storedLogin), dbFailOnError);
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            const UserRow &r = rows[i];
            const QString login = r.login.trimmed();
            if (r.mark == QLatin1String("N")) {
                insertUser(db, r, written[i]);
            } else if (r.mark == QLatin1String("U")) {
                QString set = QStringLiteral("Update S_Users set Login=") + lit(login) + QStringLiteral(", Jmeno=") + lit(r.name);
                if (!r.newPassword.isEmpty())
                    set += QStringLiteral(", Pristup=") + lit(written[i]);
                db.Execute(set + QStringLiteral(" where Login=") + lit(r.storedLogin), dbFailOnError);
                if (db.RecordsAffected() == 0)
                    insertUser(db, r, written[i]);
                if (!r.storedLogin.isEmpty() && r.storedLogin != login)
                    db.Execute(QStringLiteral("Update S_Prist set Login=") + lit(login) + QStringLiteral(" where Login=") +
                                   lit(r.storedLogin),
                               dbFailOnError);
            }
        }
        writeRights(db, rightsLogin.trimmed(), functionRights);
        writeRights(db, rightsLogin.trimmed(), seriesRights);
    });
    if (!ok)
        return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        UserRow &r = rows[i];
        if (r.mark == QLatin1String("D")) {
            // Deleted now: a later save must not delete a login another row has taken since.
            r.storedLogin.clear();
            continue;
        }
        r.login = r.login.trimmed();
        r.storedLogin = r.login;
        r.storedPassword = written[i];
        r.newPassword.clear();
        r.mark = QStringLiteral("X");
    }
    return true;
}

} // namespace modUzivatele
