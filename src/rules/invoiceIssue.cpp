#include "invoiceIssue.h"

#include "common/changeHistory.h"
#include "common/modMain.h"
#include "common/modMain_state.h"

#include "platform/db/dao.h"
#include "platform/db/jettypes.h"

namespace invoiceIssue {

namespace {

QString lit(const QString &s) { return modMain::ToSqlLiteral(platform::Variant(s)); }

QString text(const platform::Variant &v) { return v.isNull() ? QString() : v.toString(); }

platform::db::Database &db() { return *modMain::gDatabase; }

} // namespace

QString composeNumber(const QString &prefix, qint64 counter) { return prefix.trimmed() + QString::number(counter); }

DocumentKind invoiceKind(const QString &smer)
{
    const bool issued = smer == QLatin1String("V");
    return {issued ? QStringLiteral("s_farady") : QStringLiteral("s_pfarady"),
            smer,
            smer + QStringLiteral("F."),
            issued ? QStringLiteral("VYF") : QStringLiteral("DOF"),
            QStringLiteral("f_vyfa"),
            QStringLiteral("smer=") + lit(smer),
            QStringLiteral("farada"),
            QStringLiteral("faktura")};
}

Result issue(const DocumentKind &kind, const QString &series, qint32 inter, int year)
{
    Result r;
    const QString &table = kind.seriesTable;
    const QString seriesWhere = QStringLiteral(" where zakaz='A' and nazevrady=") + lit(series);
    try {
        if (db().OpenRecordset(QStringLiteral("select * from ") + table + seriesWhere, platform::db::dbOpenSnapshot)->EOF()) {
            r.status = Result::SeriesMissing;
            return r;
        }
        // The right to the series is checked as the combo offers it.
        const QString denied = QStringLiteral("select * from s_prist where login=") + lit(modMain::gUserLogin) +
                               QStringLiteral(" and kodfunkce=") + lit(kind.rightPrefix + series);
        if (!db().OpenRecordset(denied, platform::db::dbOpenSnapshot)->EOF()) {
            r.status = Result::Denied;
            return r;
        }
    } catch (const platform::VbError &e) {
        r.error = e.description();
        return r;
    }

    platform::db::Workspace &ws = *modMain::gWorkspace;
    try {
        ws.BeginTrans();
    } catch (const platform::VbError &e) {
        r.status = e.number() == platform::db::jeterr::Locked ? Result::Locked : Result::Failed;
        r.error = e.description();
        return r;
    }
    try {
        auto row = db().OpenRecordset(QStringLiteral("select * from ") + table + seriesWhere, platform::db::dbOpenSnapshot);
        if (row->EOF())
            throw platform::db::DbError(platform::db::jeterr::NoCurrentRecord);
        QString number = composeNumber(text(row->Fields(QStringLiteral("Prefix")).Value()),
                                       row->Fields(QStringLiteral("Cislo")).Value().toInt64());
        const QString group = text(row->Fields(QStringLiteral("Skupina")).Value()).trimmed();
        const QString groupWhere = QStringLiteral(" where typ=") + lit(kind.groupType) + QStringLiteral(" and skupina=") + lit(group);
        auto groupRow = db().OpenRecordset(QStringLiteral("select * from S_SkupinyRad") + groupWhere, platform::db::dbOpenSnapshot);
        if (groupRow->EOF())
            throw platform::db::DbError(platform::db::jeterr::NoCurrentRecord);
        const qint64 common = groupRow->Fields(QStringLiteral("JednotneCislo")).Value().toInt64();
        if (common > 0)
            number = composeNumber(text(groupRow->Fields(QStringLiteral("JednotnyPrefix")).Value()), common);
        const QString taken = QStringLiteral("select * from ") + kind.headTable + QStringLiteral(" where ") +
                              kind.sideCondition + QStringLiteral(" and ") + kind.seriesColumn + QStringLiteral("=") +
                              lit(series) + QStringLiteral(" and ") + kind.numberColumn + QStringLiteral("=") + lit(number) +
                              QStringLiteral(" and rok=") + QString::number(year);
        r.number = number;
        if (!db().OpenRecordset(taken, platform::db::dbOpenSnapshot)->EOF()) {
            ws.Rollback();
            r.status = Result::Taken;
            return r;
        }
        // The series too: a document stored while numbering was off has none yet.
        db().Execute(QStringLiteral("Update ") + kind.headTable + QStringLiteral(" set ") + kind.numberColumn +
                         QStringLiteral("=") + lit(number) + QStringLiteral(", ") + kind.seriesColumn + QStringLiteral("=") +
                         lit(series) + QStringLiteral(" where inter=") + QString::number(inter),
                     platform::db::dbFailOnError);
        if (common > 0)
            db().Execute(QStringLiteral("Update s_skupinyrad set JednotneCislo=JednotneCislo+1") + groupWhere,
                         platform::db::dbFailOnError);
        else
            db().Execute(QStringLiteral("Update ") + table + QStringLiteral(" set cislo=cislo+1 where nazevrady=") + lit(series),
                         platform::db::dbFailOnError);
        modMain::AppendChangeHistory(db(), inter,
                                     modMain::TranslateText(kind.historyWord) +
                                         QStringLiteral("(") + number + QStringLiteral(") ") +
                                         modMain::TranslateText(QStringLiteral("vystavení dokladu")));
        ws.CommitTrans();
        r.status = Result::Issued;
    } catch (const std::exception &e) {
        try {
            ws.Rollback();
        } catch (...) {
            // the first failure is the one to tell
        }
        const auto *vb = dynamic_cast<const platform::VbError *>(&e);
        r = Result{};
        r.error = vb ? vb->description() : QString::fromLocal8Bit(e.what());
    }
    return r;
}

} // namespace invoiceIssue
