#include "documentRecord.h"

#include "rules/modVat.h"
#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QDate>

using platform::Variant;

namespace documentRecord {

QStringList InsertColumns(const std::vector<Column> &columns, bool templateTable)
{
    QStringList out;
    for (const Column &c : columns)
        out << QString::fromLatin1(c.name);
    if (templateTable)
        out << QStringLiteral("Vzor");
    return out;
}

QStringList UpdateColumns(const std::vector<Column> &columns, bool templateTable)
{
    QStringList out;
    for (const Column &c : columns)
        if (c.write == WriteRule::Always)
            out << QString::fromLatin1(c.name);
    if (templateTable)
        out << QStringLiteral("Vzor");
    return out;
}

QString loadText(const Variant &value, LoadRule rule)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    switch (rule) {
    case LoadRule::Trim:
        return value.toString().trimmed();
    case LoadRule::AsStored:
        return value.toString();
    case LoadRule::Date:
        return modMain::FormatDateDMY(value.toDate());
    case LoadRule::Money:
        return modMain::FormatNumber(value.toDouble(), QStringLiteral("#0.00"));
    case LoadRule::NotRead:
    case LoadRule::Coded:
        break;
    }
    return QString();
}

double single7(double value)
{
    return QString::number(value, 'g', 7).toDouble();
}

QString rateText(const Variant &kurz)
{
    const double rate = kurz.isNull() || kurz.isEmpty() ? 1.0 : single7(kurz.toDouble());
    return modMain::FormatNumber(rate, QStringLiteral("#0.000000"));
}

Discount decodeDiscount(const Variant &sleva)
{
    Discount d;
    d.percent = sleva.isNull() || sleva.isEmpty() ? 0.0 : single7(sleva.toDouble());
    if (d.percent == 0) {
        d.text = QStringLiteral("0");
    } else {
        d.on = true;
        if (d.percent > 0)
            d.text = modMain::DisplayNumberText(d.percent, true);
    }
    return d;
}

double encodeDiscount(bool on, double percent) { return on && percent == 0 ? -1.0 : percent; }

int storedVatMode(const Variant &pdp, const Variant &dph)
{
    if (!pdp.isNull() && !pdp.isEmpty() && pdp.toBool())
        return ReverseCharge;
    return dph.isNull() || dph.isEmpty() || dph.toBool() ? WithVat : WithoutVat;
}

QString firmProfile(const Variant &jazyk, const QString &docLanguage)
{
    const QString p = jazyk.isNull() ? QString() : jazyk.toString().trimmed();
    if (p.size() == 1 && p[0] >= QLatin1Char('1') && p[0] <= QLatin1Char('4'))
        return p;
    return docLanguage;
}

bool pricesWithVat(const QString &setting) { return setting.trimmed().toLower() == QLatin1String("true"); }

YearRates RatesOfDate(platform::db::Database &db, const QString &dateText, float previousReduced)
{
    // The year of the date as it will stand in the box, so digits typed without dots
    // give the rates of the year they name.
    const QString normal = modMain::NormalizeDateInput(dateText);
    int year = normal.isEmpty() ? 0 : modMain::ParseDateDMY(normal).year();
    if (year < 1950)
        year = platform::appClock().now().date().year();
    const modMain::VatRatesInForce r = modMain::ReadVatRatesInForce(db, year, true);
    YearRates out;
    out.defaultRate = r.defaultRate ? *r.defaultRate : -1.0f;
    out.reduced = previousReduced;
    if (r.rates.empty()) {
        out.basic = float(modMain::gBasicVatRate);
        out.reduced = float(modMain::gReducedVatRate);
    } else {
        out.basic = r.rates[0];
        if (r.rates.size() > 1)
            out.reduced = r.rates[1];
    }
    return out;
}

std::array<std::optional<QString>, 4> DefaultTexts(platform::db::Database &db, const QString &language,
                                                   const BlockNames &czechNames)
{
    std::array<std::optional<QString>, 4> out;
    auto rs = db.OpenRecordset(QStringLiteral("select DefaultBlok, Popis from S_DefiniceTextu where Jazyk=") +
                                   QString::number(qint64(modMain::LeadingNumber(language))) +
                                   QStringLiteral(" and DefaultBlok<>''"),
                               platform::db::dbOpenSnapshot);
    for (; !rs->EOF(); rs->MoveNext()) {
        const Variant b = rs->Fields(0).Value();
        if (b.isNull())
            continue;
        const QString block = b.toString();
        for (size_t i = 0; i < czechNames.size(); ++i) {
            const QString &name = czechNames[i];
            if (name.isEmpty() || (block != name && block != modMain::TranslateText(name)))
                continue;
            const Variant text = rs->Fields(1).Value();
            out[i] = text.isNull() ? QString() : text.toString();
        }
    }
    return out;
}

} // namespace documentRecord
