#include "documentSave.h"

#include "common/modMain.h"
#include "common/modMain_sql.h"
#include "common/modMain_state.h"

#include "platform/db/dao.h"

namespace documentSave {

QString Text(const QString &text) { return modMain::ToSqlLiteral(platform::Variant(text)); }
QString LongText(const QString &text) { return modMain::ToSqlLiteral(platform::Variant(text), false, true, true); }
QString Number(const QString &text) { return modMain::ToSqlLiteral(platform::Variant(text), true); }
QString Date(const QString &text) { return text.trimmed().isEmpty() ? QStringLiteral("null") : Text(text); }
QString Boolean(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString Integer(qint64 value) { return QString::number(value); }

std::vector<double> RatesOfYear(platform::db::Database &db, int year)
{
    std::vector<double> rates;
    int valid = 0;
    auto rs = db.OpenRecordset(QStringLiteral("select ext2, hodnota from s_cisb where ciselnik='dan'"),
                               platform::db::dbOpenSnapshot);
    std::vector<std::pair<int, QString>> rows;
    for (; !rs->EOF(); rs->MoveNext()) {
        bool numericYear = false;
        const int y = int(modMain::PlainNumberText(rs->Fields(0).Value().toString().trimmed(), &numericYear).toDouble());
        if (!numericYear)
            continue;
        rows.emplace_back(y, rs->Fields(1).Value().toString());
        if (y <= year && y > valid)
            valid = y;
    }
    for (const auto &r : rows) {
        bool ok = false;
        const double rate = modMain::PlainNumberText(r.second.trimmed(), &ok).toDouble();
        if (r.first == valid && valid > 0 && ok)
            rates.push_back(rate);
    }
    return rates;
}

QString WorkTable(const QString &prefix)
{
    QString station = modMain::gStation;
    for (QChar &c : station)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return prefix + modMain::gTempSuffix + QStringLiteral("_") + station;
}

LineWriter::LineWriter(platform::db::Database &db, const QString &table, const QString &columns, qint64 key, bool stored)
    : db_(db)
{
    const QString inter = Integer(key);
    if (stored)
        db.Execute(QStringLiteral("delete from ") + table + QStringLiteral(" where Inter=") + inter, platform::db::dbFailOnError);
    head_ = QStringLiteral("insert into ") + table + QStringLiteral(" (Inter, ") + columns + QStringLiteral(") values (") +
            inter + QLatin1Char(',');
    sql_ = head_;
}

void LineWriter::add(const QString &literal)
{
    sql_ += literal;
    sql_ += QLatin1Char(',');
}

void LineWriter::text(const QString &cell)
{
    modMain::AppendSqlLiteral(sql_, cell);
    sql_ += QLatin1Char(',');
}

void LineWriter::longText(const QString &cell)
{
    modMain::AppendSqlLiteral(sql_, cell, false, true, true);
    sql_ += QLatin1Char(',');
}

void LineWriter::number(const QString &cell)
{
    modMain::AppendSqlLiteral(sql_, cell, true);
    sql_ += QLatin1Char(',');
}

void LineWriter::store()
{
    sql_[sql_.size() - 1] = QLatin1Char(')');
    db_.Execute(sql_, platform::db::dbFailOnError);
    sql_.resize(0);
    sql_ += head_;
}

} // namespace documentSave
