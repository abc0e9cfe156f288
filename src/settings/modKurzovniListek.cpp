#include "settings/modKurzovniListek.h"

#include "common/modMain.h"
#include "common/saveTransaction.h"

#include "platform/db/dao.h"

#include <QStringList>

namespace modKurzovniListek {

using platform::Variant;

QString CellText(int col, const QString &typed)
{
    QString t = typed;
    switch (col) {
    case colDatum:
    case colDatumDo:
        return modMain::NormalizeDateInput(typed, false);
    case colMnozstvi:
        return modMain::FormatNumber(modMain::RoundNumber(modMain::ParseDecimal(t), 0, 0), QStringLiteral("#0"));
    case colKurz: {
        const double rate = modMain::ParseDecimal(t);
        return modMain::FormatNumber(rate == 0 ? 1.0 : rate, QStringLiteral("#0.000000"));
    }
    default:
        return typed;
    }
}

QString CheckRates(const std::vector<RateRow> &rows)
{
    for (const RateRow &r : rows) {
        if (r[colState] == QLatin1String("D") || r[colKod].trimmed().isEmpty())
            continue;
        QString rate = r[colKurz];
        if (modMain::ParseDecimal(rate) == 0)
            return modMain::TranslateText(QStringLiteral("Měna s kódem")) + QLatin1Char(' ') + r[colKod].trimmed() +
                   QLatin1Char(' ') + modMain::TranslateText(QStringLiteral("nemá zadaný kurz. Změny nebyly uloženy."));
    }
    return QString();
}

namespace {
QString text(const QString &s) { return modMain::ToSqlLiteral(Variant(s)); }
QString number(const QString &s) { return modMain::ToSqlLiteral(Variant(s), true); }

QString values(const RateRow &r)
{
    return QStringList{text(r[colDatum]), text(r[colDatumDo]), text(r[colZeme]), text(r[colMena]),
                       number(r[colMnozstvi]), text(r[colKod]), number(r[colKurz])}
        .join(QLatin1Char(','));
}
} // namespace

bool SaveRates(const std::vector<RateRow> &rows, const QString &title)
{
    return modMain::RunSaveTransaction(title, [&](platform::db::Database &db) {
        for (const RateRow &r : rows) {
            const QString &state = r[colState];
            if (state == QLatin1String("N")) {
                db.Execute(QStringLiteral("Insert into F_Kurzy (Datum, DatumDo, Zeme, Mena, Mnozstvi, Kod, Kurz) values (") +
                               values(r) + QLatin1Char(')'),
                           platform::db::dbFailOnError);
            } else if (state == QLatin1String("U")) {
                db.Execute(QStringLiteral("Update F_Kurzy set Datum=") + text(r[colDatum]) + QStringLiteral(",DatumDo=") +
                               text(r[colDatumDo]) + QStringLiteral(",Zeme=") + text(r[colZeme]) + QStringLiteral(",Mena=") +
                               text(r[colMena]) + QStringLiteral(",Mnozstvi=") + number(r[colMnozstvi]) +
                               QStringLiteral(",Kod=") + text(r[colKod]) + QStringLiteral(",Kurz=") + number(r[colKurz]) +
                               QStringLiteral(" where Inter=") + number(r[colInter]),
                           platform::db::dbFailOnError);
            } else if (state == QLatin1String("D")) {
                // A row added and deleted before the save has no Inter: 0 matches nothing.
                db.Execute(QStringLiteral("Delete * from F_Kurzy where Inter=") + number(r[colInter]),
                           platform::db::dbFailOnError);
            }
        }
    });
}

} // namespace modKurzovniListek
