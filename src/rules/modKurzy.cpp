#include "rules/modKurzy.h"

#include "common/modMain.h"
#include "rules/modMain_care.h"
#include "common/wBrowser.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

#include <QStringList>
#include <cmath>
#include <new>
#include <limits>

using namespace platform::db;
using platform::Variant;

namespace modKurzy {

namespace {

// A number as the list writes it: decimal comma (a point is read too), nothing else.
// "nan" and "inf" are no rates.
bool readNumber(const QString &field, double &value)
{
    QString t = field.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && !t.isEmpty() && std::isfinite(value);
}

} // namespace

bool ParseDailyList(const QString &text, DailyList &list, QString &error)
{
    constexpr double kMaxRatePerUnit = 100000;
    list = DailyList();
    bool ok = false;
    const QDate date = modMain::ParseDateDMY(text.left(10), &ok);
    if (text.size() < 10 || !ok || !date.isValid()) {
        error.clear();
        return false;
    }
    list.date = date;
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList rows = normal.split(QLatin1Char('\n'));
    // The first line is the date, the second the column titles.
    for (int i = 2; i < rows.size(); ++i) {
        const QString row = rows[i].trimmed();
        if (row.isEmpty())
            continue;
        const QStringList f = row.split(QLatin1Char('|'));
        if (f.size() != 5) {
            error = QStringLiteral("Chybný řádek kurzovního lístku: ") + row;
            return false;
        }
        RateLine line;
        line.zeme = f[0].trimmed();
        line.mena = f[1].trimmed();
        line.kod = f[3].trimmed();
        double amount = 0;
        if (!readNumber(f[2], amount) || !readNumber(f[4], line.kurz)) {
            error = QStringLiteral("Type mismatch: ") + row;
            return false;
        }
        // A rate is for a positive whole amount that its Long column holds, and is
        // itself positive and within its Single column.
        if (amount <= 0 || amount > std::numeric_limits<qint32>::max() || amount != std::floor(amount) ||
            line.kurz <= 0 || line.kurz > std::numeric_limits<float>::max()) {
            error = QStringLiteral("Chybný řádek kurzovního lístku: ") + row;
            return false;
        }
        // No currency is worth more than this many crowns a unit: a larger figure is a
        // broken or forged answer, and would price every invoice in it wrongly.
        if (line.kurz / amount > kMaxRatePerUnit) {
            error = QStringLiteral("Kurz mimo přípustný rozsah (nejvýše 100 000 Kč za jednotku): ") + row;
            return false;
        }
        line.mnozstvi = int(amount);
        list.lines.push_back(line);
    }
    return true;
}

const RateLine *FindCurrency(const DailyList &list, const QString &code)
{
    const QString wanted = code.trimmed();
    for (const RateLine &l : list.lines)
        if (l.kod.compare(wanted, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

QDate ValidUntil(const QDate &from)
{
    QDate d = from;
    while (d.dayOfWeek() >= 6 || modMain::IsPublicHoliday(d))
        d = d.addDays(1);
    return d;
}

namespace {

std::optional<double> storedRate(const QString &code, const QDate &date)
{
    const QString d = modMain::ToSqlLiteral(Variant(date));
    auto rs = modMain::gDatabase->OpenRecordset(QStringLiteral("select * from f_kurzy where datum<=") + d +
                                                    QStringLiteral(" and datumdo>=") + d + QStringLiteral(" and kod=") +
                                                    modMain::ToSqlLiteral(Variant(code)),
                                                dbOpenSnapshot);
    if (rs->EOF())
        return std::nullopt;
    const Variant kurz = rs->Fields(QStringLiteral("Kurz")).Value();
    const Variant amount = rs->Fields(QStringLiteral("Mnozstvi")).Value();
    // Kurz is a Single: its 7 significant digits, so 25.12 stays 25.12.
    const double rate = kurz.isNull() ? 1.0 : QString::number(kurz.toDouble(), 'g', 7).toDouble();
    const double units = amount.isNull() ? 0.0 : amount.toDouble();
    return units > 0 ? rate / units : rate;
}

} // namespace

std::optional<double> StoredRateOnDate(const QString &code, const QDate &date) { return storedRate(code, date); }

std::optional<double> RateOnDate(const QString &code, const QDate &date, const QDate &downloadDate)
{
    if (auto rate = storedRate(code, date))
        return rate;
    modMain::LoadExchangeRates(Variant(downloadDate));
    return storedRate(code, date);
}

} // namespace modKurzy

namespace modMain {

void LoadExchangeRates(const Variant &requestedDate)
{
    QString errorText;
    try {
        Database &db = *gDatabase;
        {
            Variant on;
            if (!ReadParamField(db, QStringLiteral("KurzyCNB"), on))
                return;
            if (on.isNull() || on.isEmpty() || !on.toBool())
                return;
        }
        const Variant date = requestedDate.isEmpty() ? Variant(platform::appClock().today()) : requestedDate;
        const QString answer = wBrowser::Kontrola(wBrowser::ExchangeRates, date);
        modKurzy::DailyList list;
        if (answer.isEmpty() || !modKurzy::ParseDailyList(answer, list, errorText))
            throw platform::VbError(13, errorText);

        const QDate from = list.date.addDays(1);
        const QDate until = modKurzy::ValidUntil(from);
        {
            auto stored = db.OpenRecordset(QStringLiteral("select * from f_kurzy where datum=") + ToSqlLiteral(Variant(from)),
                                           dbOpenSnapshot);
            if (!stored->EOF())
                return;
        }
        QStringList inserts;
        auto codes = db.OpenRecordset(QStringLiteral("select * from s_cisb where ciselnik=") + ToSqlLiteral(Variant("mena")),
                                      dbOpenSnapshot);
        for (; !codes->EOF(); codes->MoveNext()) {
            const Variant v = codes->Fields(QStringLiteral("Hodnota")).Value();
            const QString code = v.isNull() ? QString() : v.toString().trimmed();
            if (code.isEmpty())
                continue;
            const modKurzy::RateLine *line = modKurzy::FindCurrency(list, code);
            if (!line)
                continue;
            inserts << QStringLiteral("Insert into f_kurzy ( Datum, DatumDo, Zeme, Mena, Mnozstvi, Kod, Kurz ) values ( ") +
                           QStringList{ToSqlLiteral(Variant(from)), ToSqlLiteral(Variant(until)), ToSqlLiteral(Variant(line->zeme)),
                                       ToSqlLiteral(Variant(line->mena)), ToSqlLiteral(Variant(line->mnozstvi)),
                                       ToSqlLiteral(Variant(line->kod)), ToSqlLiteral(Variant(line->kurz))}
                               .join(QStringLiteral(", ")) +
                           QStringLiteral(" )");
        }
        codes->Close();
        // One list is stored whole or not at all, so a failed run is tried again next time.
        Workspace &ws = db.workspace();
        ws.BeginTrans();
        try {
            for (const QString &sql : inserts)
                db.Execute(sql, dbFailOnError);
            ws.CommitTrans();
        } catch (...) {
            ws.Rollback();
            throw;
        }
        return;
    } catch (const platform::VbError &e) {
        errorText = e.description();
    } catch (const std::bad_alloc &) {
        errorText = QStringLiteral("Na obsah odpovědi nestačí paměť.");
    }
    const QString text = TranslateText(QStringLiteral("Aktualizace kurzovního lístku nebyla provedena. Zkontrolujte připojení k internetu.")) +
                         QStringLiteral("\r\n") + errorText;
    AppendToLog(text);
    platform::messages().msgBox(text, platform::vbInformation | platform::vbOKOnly,
                                TranslateText(QStringLiteral("Aktualizace kurzovního lístku")));
}

} // namespace modMain
