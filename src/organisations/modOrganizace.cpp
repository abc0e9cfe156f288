#include "modOrganizace.h"

#include "common/changeHistory.h"
#include "common/modMain.h"
#include "common/modMain_state.h"
#include "common/wBrowser.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"
#include "platform/db/jettypes.h"

#include <QGuiApplication>
#include <QRegularExpression>

using platform::Variant;
using namespace platform::db;

namespace modOrganizace {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
QString lit(int n) { return modMain::ToSqlLiteral(Variant(n)); }
QString lit(double d) { return modMain::ToSqlLiteral(Variant(d)); }
QString bit(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
QString tr(const QString &s) { return modMain::TranslateText(s); }

QString text(Recordset &rs, const char *name)
{
    const Variant v = rs[QString::fromLatin1(name)];
    return v.isNull() || v.isEmpty() ? QString() : v.toString().trimmed();
}
bool flag(Recordset &rs, const char *name)
{
    const Variant v = rs[QString::fromLatin1(name)];
    return !v.isNull() && !v.isEmpty() && v.toBool();
}
double number(Recordset &rs, const char *name)
{
    const Variant v = rs[QString::fromLatin1(name)];
    return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble();
}

// The boxes may hold more than some columns (telephones, the account number): the
// text is cut to the column so that a save never fails on it.
QString fit(const QString &s, int n) { return s.left(n); }

} // namespace

QString FitPostcode(const QString &psc)
{
    QString s = psc;
    s.remove(QLatin1Char(' '));
    return fit(s, 5);
}

namespace {

QString saveErrorText(const std::exception &e)
{
    const auto *vb = dynamic_cast<const platform::VbError *>(&e);
    return tr(QStringLiteral("Při ukládání údajů došlo k chybě.")) + kCrLf +
           (vb ? vb->description() : QString::fromUtf8(e.what()));
}

// The transaction of one save: rolled back unless committed.
class Transaction {
public:
    Transaction() { modMain::gWorkspace->BeginTrans(); }
    ~Transaction()
    {
        if (open_) {
            try {
                modMain::gWorkspace->Rollback();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        modMain::gWorkspace->CommitTrans();
        open_ = false;
    }

private:
    bool open_ = true;
};

bool keyExists(const QString &key)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("Select * from f_organ where ico=") + lit(key),
                                                dbOpenSnapshot);
    return !rs->EOF();
}

QString druhCode(const QString &druh)
{
    if (druh == QLatin1String("D") || druh == QLatin1String("O"))
        return druh;
    return QString();
}

QStringList organLiterals(const OrganisationRecord &r)
{
    const QStringList v = {
        lit(r.ico), lit(fit(r.dic, 50)), lit(fit(r.nazev, 60)), lit(fit(r.jmeno, 60)), lit(fit(r.ulice, 40)),
        lit(fit(r.mesto, 40)), lit(FitPostcode(r.psc)), lit(fit(r.stat, 40)), lit(fit(r.telefon, 25)),
        lit(fit(r.fax, 25)), lit(fit(r.email, 200)), lit(r.sleva), lit(fit(r.predUcet, 6)),
        lit(fit(r.ucet, 10)), lit(fit(r.kodB, 8)), lit(fit(r.mobil, 25)), bit(r.sdani), lit(fit(r.banka, 40)),
        bit(r.dph), lit(druhCode(r.druh)), lit(fit(r.skupina, 20)), lit(fit(r.www, 40)), lit(fit(r.jazyk, 20)),
        lit(fit(r.pozn, 50)), lit(fit(r.iban, 40)), lit(fit(r.bic, 40)), bit(r.archiv), lit(fit(r.icDph, 50)),
        lit(fit(r.mena, 3)), lit(r.splatnost), lit(fit(r.zJmeno, 60)), lit(fit(r.zUlice, 40)),
        lit(fit(r.zMesto, 40)), lit(FitPostcode(r.zPsc)), lit(fit(r.zStat, 40)), lit(fit(r.ucNakup, 10)),
        lit(fit(r.ucProdej, 10)), bit(r.eu), lit(fit(r.ucNakupSluzeb, 10)), lit(fit(r.ucProdejSluzeb, 10)),
        bit(r.ucetNaFakturu), bit(r.registrace)};
    return v;
}

const QStringList &organColumns()
{
    static const QStringList c = {
        "ico", "dic", "nazev", "jmeno", "ulice", "mesto", "psc", "stat", "telefon", "fax", "email",
        "sleva", "preducet", "ucet", "kodb", "mobil", "sdani", "banka", "dph", "druh", "skupina", "www",
        "jazyk", "pozn", "iban", "bic", "archiv", "icdph", "mena", "splatnost", "zjmeno", "zulice", "zmesto",
        "zpsc", "zstat", "ucnakup", "ucprodej", "eu", "ucnakupsluzeb", "ucprodejsluzeb", "ucetnafakturu",
        "registrace"};
    return c;
}

// Writes the row and its main account; throws the engine's error.
void writeRecord(const OrganisationRecord &r, const QString &loadedKey, bool changed)
{
    Database &db = *modMain::gDatabase;
    const QStringList v = organLiterals(r);
    QStringList sets;
    {
        for (int i = 0; i < organColumns().size(); ++i)
            sets << organColumns().at(i) + QLatin1Char('=') + v.at(i);
        long affected = 0;
        if (!loadedKey.isEmpty()) {
            db.Execute(QStringLiteral("Update f_organ set ") + sets.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE ico=") + lit(loadedKey),
                       dbFailOnError);
            affected = db.RecordsAffected();
        }
        if (affected == 0) {
            db.Execute(QStringLiteral("Insert into f_organ (") + organColumns().join(QLatin1Char(',')) +
                           QStringLiteral(") values ( ") + v.join(QStringLiteral(", ")) + QStringLiteral(")"),
                       dbFailOnError);
        } else if (loadedKey != r.ico) {
            // The contacts and the further accounts follow the new key.
            if (loadedKey.compare(r.ico, Qt::CaseInsensitive) != 0) {
                db.Execute(QStringLiteral("Delete * from F_OrganKontakty where ico=") + lit(r.ico), dbFailOnError);
                db.Execute(QStringLiteral("Delete * from F_OrganUcty where ico=") + lit(r.ico), dbFailOnError);
            }
            db.Execute(QStringLiteral("Update F_OrganKontakty set Ico=") + lit(r.ico) + QStringLiteral(" where Ico=") +
                           lit(loadedKey),
                       dbFailOnError);
            db.Execute(QStringLiteral("Update F_OrganUcty set Ico=") + lit(r.ico) + QStringLiteral(" where Ico=") +
                           lit(loadedKey),
                       dbFailOnError);
        }
    }

    db.Execute(QStringLiteral("Update F_OrganUcty set PredUcet=") + lit(fit(r.predUcet, 6)) +
                   QStringLiteral(", Ucet=") + lit(fit(r.ucet, 10)) + QStringLiteral(", KodB=") + lit(fit(r.kodB, 8)) +
                   QStringLiteral(", Banka=") + lit(fit(r.banka, 40)) + QStringLiteral(", Mena=") + lit(fit(r.mena, 3)) +
                   QStringLiteral(", Iban=") + lit(fit(r.iban, 40)) + QStringLiteral(", Bic=") + lit(fit(r.bic, 40)) +
                   QStringLiteral(", Registrace=") + bit(r.registrace) + QStringLiteral(" where Ico=") + lit(r.ico) +
                   QStringLiteral(" and Radek=0"),
               dbFailOnError);
    if (db.RecordsAffected() == 0)
        db.Execute(QStringLiteral("Insert into F_OrganUcty (Ico, Radek, Popis, PredUcet, Ucet,KodB, Banka, Mena, "
                                  "Iban, Bic, Registrace) values (") +
                       QStringList{lit(r.ico), QStringLiteral("0"), lit(fit(tr(QStringLiteral("Hlavní účet")), 40)),
                                   lit(fit(r.predUcet, 6)), lit(fit(r.ucet, 10)), lit(fit(r.kodB, 8)),
                                   lit(fit(r.banka, 40)), lit(fit(r.mena, 3)), lit(fit(r.iban, 40)),
                                   lit(fit(r.bic, 40)), bit(r.registrace)}
                           .join(QLatin1Char(',')) +
                       QStringLiteral(")"),
                   dbFailOnError);

    if (changed)
        modMain::AppendChangeHistory(db, 0, tr(QStringLiteral("Organizace")) + QLatin1Char(' ') + r.ico);
}

} // namespace

bool IsKeyWithoutIc(const QString &key) { return key.trimmed().startsWith(QLatin1String("[[")); }

QString DisplayKey(const QString &key) { return IsKeyWithoutIc(key) ? tr(QStringLiteral("Bez IČ")) : key; }

QString PrintedKey(const QString &key)
{
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    return slash < 0 ? key : key.left(slash);
}

QString NextKeyWithoutIc()
{
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select max(val(mid(ico,3))) as maxic from f_organ where left(ico,2)='[[' and right(ico,2)=']]'"),
        dbOpenSnapshot);
    const Variant v = rs->EOF() ? Variant() : (*rs)[QStringLiteral("maxic")];
    const qint64 maxIc = v.isNull() || v.isEmpty() ? 0 : qint64(v.toDouble());
    for (qint64 k = 1;; ++k) {
        const QString key = QStringLiteral("[[%1]]").arg(maxIc + k);
        if (!keyExists(key))
            return key;
    }
}

double LeadingNumber(const QString &text)
{
    QString s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    static const QRegularExpression num(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = num.match(s);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

bool LoadOrganisation(const QString &key, OrganisationRecord &r)
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from F_Organ where ico=") + lit(key),
                                                dbOpenSnapshot);
    if (rs->EOF())
        return false;
    Recordset &x = *rs;
    r.ico = text(x, "ICO");
    r.dic = text(x, "DIC");
    r.nazev = text(x, "Nazev");
    r.jmeno = text(x, "Jmeno");
    r.ulice = text(x, "Ulice");
    r.mesto = text(x, "Mesto");
    r.psc = text(x, "PSC");
    r.stat = text(x, "Stat");
    r.telefon = text(x, "Telefon");
    r.fax = text(x, "Fax");
    r.email = text(x, "EMail");
    r.sleva = number(x, "Sleva");
    r.predUcet = text(x, "PredUcet");
    r.ucet = text(x, "Ucet");
    r.kodB = text(x, "KodB");
    r.mobil = text(x, "Mobil");
    r.sdani = flag(x, "Sdani");
    r.banka = text(x, "Banka");
    r.dph = flag(x, "Dph");
    r.druh = text(x, "Druh");
    r.skupina = text(x, "Skupina");
    r.www = text(x, "Www");
    r.jazyk = text(x, "Jazyk");
    r.pozn = text(x, "Pozn");
    r.iban = text(x, "Iban");
    r.bic = text(x, "Bic");
    r.archiv = flag(x, "Archiv");
    r.icDph = text(x, "IcDph");
    r.mena = text(x, "Mena");
    r.splatnost = int(number(x, "Splatnost"));
    r.zJmeno = text(x, "ZJmeno");
    r.zUlice = text(x, "ZUlice");
    r.zMesto = text(x, "ZMesto");
    r.zPsc = text(x, "ZPSC");
    r.zStat = text(x, "ZStat");
    r.ucNakup = text(x, "UcNakup");
    r.ucProdej = text(x, "UcProdej");
    r.eu = flag(x, "EU");
    r.ucNakupSluzeb = text(x, "UcNakupSluzeb");
    r.ucProdejSluzeb = text(x, "UcProdejSluzeb");
    r.ucetNaFakturu = flag(x, "UcetNaFakturu");
    r.registrace = flag(x, "Registrace");
    return true;
}

SaveResult SaveOrganisation(OrganisationRecord rec, const QString &loadedKey, bool withIc, bool changed,
                            const QString &title)
{
    auto &msg = platform::messages();
    SaveResult result;
    const QString duplicate = tr(QStringLiteral("Organizace s tímto identifikačním číslem je již založena."));
    try {
        if (withIc) {
            if (rec.ico.isEmpty()) {
                msg.msgBox(tr(QStringLiteral("Identifikační číslo organizace musí být vyplněno!")),
                           platform::vbExclamation, title);
                result.status = SaveStatus::MissingIc;
                return result;
            }
            if (rec.ico != loadedKey && keyExists(rec.ico)) {
                msg.msgBox(duplicate, platform::vbExclamation, title);
                result.status = SaveStatus::DuplicateIc;
                return result;
            }
        }
        const bool generated = !withIc && !IsKeyWithoutIc(loadedKey);
        if (!withIc)
            rec.ico = generated ? NextKeyWithoutIc() : loadedKey;

        if (gBeforeWrite)
            gBeforeWrite();
        // Another station may take the same key between the check and the write: the
        // key's uniqueness in the table decides, and a generated key simply moves on.
        for (int attempt = 0;; ++attempt) {
            try {
                Transaction t;
                writeRecord(rec, loadedKey, changed);
                t.commit();
                break;
            } catch (const DbError &e) {
                if (e.number() != jeterr::DuplicateKey)
                    throw;
                if (generated && attempt < 100) {
                    rec.ico = NextKeyWithoutIc();
                    continue;
                }
                msg.msgBox(duplicate, platform::vbExclamation, title);
                result.status = SaveStatus::DuplicateIc;
                return result;
            }
        }
        result.status = SaveStatus::Saved;
        result.key = rec.ico;
        return result;
    } catch (const std::exception &e) {
        msg.msgBox(saveErrorText(e), platform::vbInformation, title);
        result.status = SaveStatus::Failed;
        return result;
    }
}

bool DeleteOrganisation(const QString &key, const QString &title)
{
    try {
        Transaction t;
        Database &db = *modMain::gDatabase;
        db.Execute(QStringLiteral("delete * from f_organ where ico=") + lit(key), dbFailOnError);
        db.Execute(QStringLiteral("Delete * from F_OrganKontakty Where ico=") + lit(key), dbFailOnError);
        db.Execute(QStringLiteral("Delete * from F_OrganUcty Where ico=") + lit(key), dbFailOnError);
        t.commit();
        return true;
    } catch (const std::exception &e) {
        platform::messages().msgBox(saveErrorText(e), platform::vbInformation, title);
        return false;
    }
}

std::vector<ContactRow> LoadContacts(const QString &key)
{
    std::vector<ContactRow> rows;
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("Select * From F_OrganKontakty Where ico=") + lit(key) + QStringLiteral(" Order by Jmeno"),
        dbOpenDynaset);
    for (; !rs->EOF(); rs->MoveNext())
        rows.push_back({text(*rs, "Jmeno"), text(*rs, "Mobil"), text(*rs, "Telefon"), text(*rs, "Fax"),
                        text(*rs, "EMail"), text(*rs, "Pozn")});
    return rows;
}

namespace {
AccountRow accountFrom(Recordset &rs)
{
    AccountRow a;
    a.popis = text(rs, "Popis");
    a.registrace = flag(rs, "Registrace");
    a.predUcet = text(rs, "PredUcet");
    a.ucet = text(rs, "Ucet");
    a.kodB = text(rs, "KodB");
    a.banka = text(rs, "Banka");
    a.mena = text(rs, "Mena");
    a.iban = text(rs, "Iban");
    a.bic = text(rs, "Bic");
    return a;
}
} // namespace

std::vector<AccountRow> LoadAccounts(const QString &key)
{
    std::vector<AccountRow> rows;
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select * from F_OrganUcty where ico=") + lit(key) + QStringLiteral(" Order by Radek"),
        dbOpenDynaset);
    for (; !rs->EOF(); rs->MoveNext())
        rows.push_back(accountFrom(*rs));
    return rows;
}

bool LoadMainAccount(const QString &key, AccountRow &row)
{
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select * from F_OrganUcty where ico=") + lit(key) + QStringLiteral(" and Radek=0"),
        dbOpenSnapshot);
    if (rs->EOF())
        return false;
    row = accountFrom(*rs);
    return true;
}

namespace {
// Delete all rows of the key, insert the kept ones numbered from 0.
template <class Row, class Values>
bool replaceRows(const QString &table, const QString &columns, const QString &key, const std::vector<Row> &rows,
                 const QString &title, Values values)
{
    if (key.trimmed().isEmpty())
        return false;
    try {
        if (rows.size() > 32767)
            throw platform::VbError(6, QStringLiteral("Přetečení"));
        Transaction t;
        Database &db = *modMain::gDatabase;
        db.Execute(QStringLiteral("Delete * from ") + table + QStringLiteral(" Where ico=") + lit(key), dbFailOnError);
        int radek = 0;
        for (const Row &r : rows) {
            db.Execute(QStringLiteral("Insert into ") + table + QStringLiteral(" (") + columns +
                           QStringLiteral(") values (") + lit(key) + QLatin1Char(',') + lit(radek) + QLatin1Char(',') +
                           values(r) + QStringLiteral(")"),
                       dbFailOnError);
            ++radek;
        }
        t.commit();
        return true;
    } catch (const std::exception &e) {
        platform::messages().msgBox(saveErrorText(e), platform::vbInformation, title);
        return false;
    }
}
} // namespace

bool SaveContacts(const QString &key, const std::vector<ContactRow> &rows, const QString &title)
{
    return replaceRows(QStringLiteral("F_OrganKontakty"), QStringLiteral("Ico, Radek, Jmeno, Mobil, Telefon, Fax, Email, Pozn"),
                       key, rows, title, [](const ContactRow &r) {
                           return QStringList{lit(r.jmeno), lit(r.mobil), lit(r.telefon), lit(r.fax), lit(r.email),
                                              lit(r.pozn)}
                               .join(QLatin1Char(','));
                       });
}

bool SaveAccounts(const QString &key, const std::vector<AccountRow> &rows, const QString &title)
{
    return replaceRows(QStringLiteral("F_OrganUcty"),
                       QStringLiteral("Ico, Radek, Popis, PredUcet, Ucet,KodB, Banka, Mena, Iban, Bic, Registrace"), key,
                       rows, title, [](const AccountRow &r) {
                           return QStringList{lit(r.popis), lit(r.predUcet), lit(r.ucet), lit(r.kodB), lit(r.banka),
                                              lit(r.mena), lit(r.iban), lit(r.bic), bit(r.registrace)}
                               .join(QLatin1Char(','));
                       });
}

// ---- the business register ----

namespace {
// The register writes "&" and "<" in names as character references.
QString tagValue(const QString &xml, const QString &tag)
{
    QString t = tag;
    return wBrowser::DecodeEntities(modMain::XmlTagValue(xml, t));
}
} // namespace

RegisterAnswer ReadRegisterAnswer(const QString &answer, RegisterRecord &rec)
{
    if (answer.isEmpty())
        return RegisterAnswer::Empty;
    if (answer == QLatin1String("TimeOut"))
        return RegisterAnswer::TimeOut;
    if (wBrowser::IsErrorAnswer(answer))
        return RegisterAnswer::Unreachable;
    if (tagValue(answer, QStringLiteral("D:PZA")) != QLatin1String("1"))
        return RegisterAnswer::NotFound;
    rec = RegisterRecord();
    rec.dic = tagValue(answer, QStringLiteral("D:DIC zdroj=\"DPH\""));
    rec.nazev = tagValue(answer, QStringLiteral("D:OF zdroj=\"OR\""));
    if (rec.nazev.isEmpty())
        rec.nazev = tagValue(answer, QStringLiteral("D:OF zdroj=\"RZP\""));
    rec.ulice = tagValue(answer, QStringLiteral("D:NU")) + QLatin1Char(' ') + tagValue(answer, QStringLiteral("D:CD"));
    const QString co = tagValue(answer, QStringLiteral("D:CO"));
    if (!co.isEmpty())
        rec.ulice += QLatin1Char('/') + co;
    rec.mesto = tagValue(answer, QStringLiteral("D:N"));
    rec.psc = tagValue(answer, QStringLiteral("D:PSC"));
    rec.stat = tagValue(answer, QStringLiteral("D:NS"));
    const QString psu = tagValue(answer, QStringLiteral("D:PSU"));
    rec.vatPayer = psu.size() >= 6 && (psu.at(5) == QLatin1Char('A') || psu.at(5) == QLatin1Char('S'));
    // A record without a name is no record to fill the editor with.
    if (rec.nazev.isEmpty()) {
        rec = RegisterRecord();
        return RegisterAnswer::NotFound;
    }
    return RegisterAnswer::Found;
}

bool IsQueryableIc(const QString &ic)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+(/[0-9A-Za-z]+)?$"));
    return re.match(ic).hasMatch();
}

RegisterAnswer QueryRegister(const QString &ic, RegisterRecord &rec, int timeoutMs)
{
    const QString answer = IsQueryableIc(ic) ? wBrowser::Query(wBrowser::CompanyRecord, Variant(ic), timeoutMs)
                                             : QStringLiteral("?");
    RegisterRecord read;
    const RegisterAnswer a = ReadRegisterAnswer(answer, read);
    if (a == RegisterAnswer::Found)
        rec = read;
    if (a == RegisterAnswer::Unreachable)
        platform::messages().msgBox(tr(QStringLiteral("Registr ARES se nepodařilo kontaktovat.")) + kCrLf + answer,
                                    platform::vbExclamation, tr(QStringLiteral("Načtení dat z ARES")));
    if (a == RegisterAnswer::TimeOut || a == RegisterAnswer::NotFound)
        platform::messages().msgBox(
            tr(a == RegisterAnswer::TimeOut ? QStringLiteral("Data se nepodařilo načíst v nastaveném časovém intervalu.")
                                            : QStringLiteral("Organizace s daným IČ nebyla nalezena")),
            platform::vbInformation, tr(QStringLiteral("Načtení dat z ARES")));
    return a;
}

} // namespace modOrganizace
