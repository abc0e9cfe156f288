#include "data/emailDefinition.h"

#include "common/modMain.h"
#include "platform/core/variant.h"
#include "platform/db/dao.h"

#include <QStringList>

using platform::Variant;
using platform::db::Database;
using platform::db::dbFailOnError;

namespace modNastavUpominky {

namespace {

const std::pair<int, const char *> kColumns[23] = {
    {999, ""},
    {1, "Rok"},
    {2, "Faktura"},
    {3, "Částka"},
    {1001, "Částka bez daně"},
    {4, "Daň"},
    {1002, "Zbývá uhradit"},
    {34, "Měna"},
    {7, "Název firmy"},
    {8, "Jméno"},
    {48, "Název příjemce"},
    {49, "Jméno příjemce"},
    {12, "Vystavení"},
    {13, "Dat.plnění"},
    {14, "Splatnost"},
    {56, "Dat.posl.platby"},
    {1003, "Po splatnosti"},
    {25, "Poznámka"},
    {21, "Forma úhrady"},
    {15, "Objednávka"},
    {66, "Obj.zákazníka"},
    {69, "VS"},
    {16, "KS"},
};

QString lit(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
QString longLit(const QString &s) { return modMain::ToSqlLiteral(Variant(s), false, true, true); }
QString bit(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

QString captionOf(int code)
{
    for (const EmailColumnCode &c : EmailColumnCodes())
        if (c.code == code)
            return c.caption;
    return QString();
}

} // namespace

std::vector<EmailColumnCode> EmailColumnCodes()
{
    std::vector<EmailColumnCode> out;
    for (const auto &[code, caption] : kColumns) {
        QString text = QString::fromUtf8(caption);
        if (code == 3 && modMain::gVatPayer)
            text += QStringLiteral(" s daní");
        out.push_back({code, text.isEmpty() ? QString() : modMain::TranslateText(text)});
    }
    return out;
}

Definition NewDefinition()
{
    Definition d;
    d.priloha = d.adresa = d.polozky = true;
    d.columns = {2, 3, 1002, 14};
    for (size_t i = 0; i < 4; ++i)
        d.captions[i] = captionOf(d.columns[i]);
    return d;
}

void InsertDefinition(Database &db, const QString &name, const Definition &d, const QString &table)
{
    QStringList values = {bit(d.adresa), longLit(d.hlava)};
    for (int c : d.columns)
        values << QString::number(c);
    values << longLit(d.pata) << lit(name) << lit(d.subjekt) << bit(d.priloha) << bit(d.polozky) << lit(d.odesilatel);
    for (const QString &c : d.captions)
        values << lit(c);
    db.Execute(QStringLiteral("Insert into ") + table +
                   QStringLiteral(" (Adresa, Hlava, Pol1, Pol2, Pol3, Pol4, Pata, Nazev, Subjekt, Priloha, Polozky, Odesilatel, "
                                  "Pol1popis, Pol2popis, Pol3popis, Pol4popis) values (") +
                   values.join(QStringLiteral(", ")) + QLatin1Char(')'),
               dbFailOnError);
}

} // namespace modNastavUpominky
