#include "settings/modMajitel.h"

#include "common/mainWindowHooks.h"
#include "common/modMain.h"
#include "common/saveTransaction.h"

#include "platform/db/dao.h"
#include "platform/forms/menu.h"

#include <QStringList>

namespace modMajitel {

using platform::Variant;

namespace {

QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
QString bit(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

QString text(platform::db::Recordset &rs, const char *name)
{
    const Variant v = rs[QString::fromLatin1(name)];
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The columns the window writes, with their values in the same order.
struct Assignments {
    QStringList columns, values;
    void add(const char *column, const QString &value)
    {
        columns << QString::fromLatin1(column);
        values << value;
    }
};

Assignments assignmentsOf(const OwnFirm &f)
{
    Assignments a;
    a.add("Ico", lit(f.ico));
    a.add("Dic", lit(f.dic));
    a.add("Nazev", lit(f.nazev));
    a.add("Ulice", lit(f.ulice));
    a.add("Mesto", lit(f.mesto));
    a.add("Psc", lit(f.psc));
    a.add("Dph", bit(!f.dph.isNull() && f.dph.toBool()));
    a.add("WwwPoznamka", lit(f.wwwPoznamka));
    a.add("Www", lit(f.www));
    a.add("Email", lit(f.email));
    a.add("Registrace", lit(f.registrace));
    a.add("Telefon", lit(f.telefon));
    a.add("Fax", lit(f.fax));
    a.add("Stat", lit(f.stat));
    a.add("EanRegion", lit(f.eanRegion));
    a.add("EanFirma", lit(f.eanFirma));
    a.add("IcDph", lit(f.icDph));
    a.add("PDP", bit(f.pdp));
    return a;
}

// The text columns a new row gets empty: the window does not edit them.
const char *const kOtherTexts[] = {
    "PredUcet1", "Ucet1", "KodB1", "Banka1", "Iban1", "Bic1", "Mena1", "KlientAbo1",
    "PredUcet2", "Ucet2", "KodB2", "Banka2", "Iban2", "Bic2", "Mena2", "KlientAbo2",
    "PredUcet3", "Ucet3", "KodB3", "Banka3", "Iban3", "Bic3", "Mena3", "KlientAbo3",
    "Mena", "TiskPoznamka", "TiskPSDph", "TiskPBDph", "TiskPenalizace",
};

} // namespace

QString TableOf(const QString &language)
{
    const QString l = language.trimmed();
    if (l.size() != 1 || l.at(0) < QLatin1Char('1') || l.at(0) > QLatin1Char('4'))
        return QString();
    return QStringLiteral("F_Majitel") + l;
}

bool LoadOwnFirm(const QString &language, OwnFirm &firm)
{
    firm = OwnFirm();
    const QString table = TableOf(language);
    if (table.isEmpty())
        throw platform::VbError(3078, QStringLiteral("Tabulka F_Majitel") + language + QStringLiteral(" neexistuje."));
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from ") + table, platform::db::dbOpenSnapshot);
    if (rs->EOF())
        return false;
    firm.ico = text(*rs, "Ico");
    firm.dic = text(*rs, "Dic");
    firm.icDph = text(*rs, "IcDph");
    firm.nazev = text(*rs, "Nazev");
    firm.ulice = text(*rs, "Ulice");
    firm.mesto = text(*rs, "Mesto");
    firm.psc = text(*rs, "Psc");
    firm.stat = text(*rs, "Stat");
    firm.registrace = text(*rs, "Registrace");
    firm.www = text(*rs, "Www");
    firm.email = text(*rs, "Email");
    firm.telefon = text(*rs, "Telefon");
    firm.fax = text(*rs, "Fax");
    firm.wwwPoznamka = text(*rs, "WwwPoznamka");
    firm.eanRegion = text(*rs, "EanRegion");
    firm.eanFirma = text(*rs, "EanFirma");
    const Variant dph = (*rs)[QStringLiteral("Dph")];
    firm.dph = dph.isNull() ? Variant() : Variant(dph.toBool());
    const Variant pdp = (*rs)[QStringLiteral("PDP")];
    firm.pdp = !pdp.isNull() && pdp.toBool();
    return true;
}

bool AnyInvoiceWithVat()
{
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select top 1 KcDan from F_VyfA where KcDan>0"),
                                                platform::db::dbOpenSnapshot);
    return !rs->EOF();
}

bool SaveOwnFirm(const QString &language, const OwnFirm &firm, bool setOrganisationsVat, const QString &title)
{
    const QString table = TableOf(language);
    const Assignments a = assignmentsOf(firm);
    return modMain::RunSaveTransaction(title, [&](platform::db::Database &db) {
        if (table.isEmpty())
            throw platform::VbError(3078, QStringLiteral("Tabulka F_Majitel") + language + QStringLiteral(" neexistuje."));
        QStringList sets;
        for (int i = 0; i < a.columns.size(); ++i)
            sets << a.columns[i] + QLatin1Char('=') + a.values[i];
        db.Execute(QStringLiteral("Update ") + table + QStringLiteral(" set ") + sets.join(QLatin1Char(',')),
                   platform::db::dbFailOnError);
        if (db.RecordsAffected() == 0) {
            QStringList columns = a.columns, values = a.values;
            for (const char *c : kOtherTexts) {
                columns << QString::fromLatin1(c);
                values << QStringLiteral("''");
            }
            columns << QStringLiteral("PoznPlusUzivatel") << QStringLiteral("Kurz");
            values << QStringLiteral("0") << QStringLiteral("null");
            db.Execute(QStringLiteral("Insert into ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(',')) +
                           QStringLiteral(") values (") + values.join(QLatin1Char(',')) + QLatin1Char(')'),
                       platform::db::dbFailOnError);
        }
        // The IČ and the name are common to every language that has a record.
        for (int n = 1; n <= 4; ++n)
            db.Execute(QStringLiteral("Update F_Majitel%1 set Ico=").arg(n) + lit(firm.ico) + QStringLiteral(",Nazev=") +
                           lit(firm.nazev),
                       platform::db::dbFailOnError);
        if (setOrganisationsVat)
            db.Execute(QStringLiteral("Update f_organ set sdani=") + bit(!firm.dph.isNull() && firm.dph.toBool()),
                       platform::db::dbFailOnError);
    });
}

namespace {
// The language number of "1" to "4"; 0 for any other text.
int languageNumber(const QString &language)
{
    const QString table = TableOf(language);
    return table.isEmpty() ? 0 : table.right(1).toInt();
}
} // namespace

std::vector<OwnAccount> LoadOwnAccounts(const QString &language)
{
    std::vector<OwnAccount> rows;
    const int n = languageNumber(language);
    auto rs = modMain::gDatabase->OpenRecordset(
        QStringLiteral("select * from F_MajitelUcty where Jazyk=%1 order by Popis").arg(n), platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        OwnAccount a;
        a.popis = text(*rs, "Popis");
        a.predUcet = text(*rs, "PredUcet");
        a.ucet = text(*rs, "Ucet");
        a.kodB = text(*rs, "KodB");
        a.banka = text(*rs, "Banka");
        a.mena = text(*rs, "Mena");
        a.iban = text(*rs, "Iban");
        a.bic = text(*rs, "Bic");
        a.klientAbo = text(*rs, "KlientAbo");
        const Variant reg = (*rs)[QStringLiteral("Registrace")];
        a.registrace = !reg.isNull() && reg.toBool();
        rows.push_back(a);
    }
    return rows;
}

bool LacksCurrency(const OwnAccount &a)
{
    auto filled = [](const QString &s) { return !s.trimmed().isEmpty(); };
    return !filled(a.mena) && (filled(a.predUcet) || filled(a.ucet) || filled(a.kodB) || filled(a.banka));
}

bool SaveOwnAccounts(const QString &language, const std::vector<OwnAccount> &rows, const QString &title)
{
    const int n = languageNumber(language);
    return modMain::RunSaveTransaction(title, [&](platform::db::Database &db) {
        if (n == 0)
            throw platform::VbError(3078, QStringLiteral("Jazyk dokladů ") + language + QStringLiteral(" neexistuje."));
        db.Execute(QStringLiteral("Delete * from F_MajitelUcty where Jazyk=%1").arg(n), platform::db::dbFailOnError);
        for (const OwnAccount &a : rows)
            db.Execute(QStringLiteral("Insert into F_MajitelUcty (Jazyk, Popis, PredUcet, Ucet, KodB, Banka, Mena, Iban, Bic, "
                                      "KlientAbo, Registrace) values (%1,")
                               .arg(n) +
                           QStringList{lit(a.popis), lit(a.predUcet), lit(a.ucet), lit(a.kodB), lit(a.banka), lit(a.mena),
                                       lit(a.iban), lit(a.bic), lit(a.klientAbo), bit(a.registrace)}
                               .join(QLatin1Char(',')) +
                           QLatin1Char(')'),
                       platform::db::dbFailOnError);
    });
}

void ShowReverseChargeReports(bool visible)
{
    MainWindowHooks *m = mainWindowHooks();
    if (!m)
        return;
    for (const char *name : {"mnuVyfVykazPDP", "mnuDofVykazPDP"})
        if (m->hasMenu(QString::fromLatin1(name)))
            m->menu(QString::fromLatin1(name)).setVisible(visible);
}

} // namespace modMajitel
