#include "data/dataFileCheck.h"

#include "platform/db/dao.h"

#include <vector>

namespace modData {

namespace {

struct BaseTable {
    QString name;
    QStringList columns;
};

// A few columns of each that its first version had already; another program's table
// of the same name lacks them.
const std::vector<BaseTable> &baseTables()
{
    static const std::vector<BaseTable> tables{
        {QStringLiteral("S_Param"), {QStringLiteral("Inter"), QStringLiteral("Faktura")}},
        {QStringLiteral("F_VyfA"), {QStringLiteral("Inter"), QStringLiteral("Faktura"), QStringLiteral("ICO"), QStringLiteral("Kc")}},
        {QStringLiteral("F_Organ"), {QStringLiteral("ICO"), QStringLiteral("Nazev")}},
    };
    return tables;
}

// Whether the check found in each base table the columns it had in the first version.
bool hasBaseColumns(const platform::db::DBEngine::FileCheck &check)
{
    for (const BaseTable &table : baseTables()) {
        const auto found = check.columns.find(table.name);
        if (found == check.columns.end())
            return false;
        for (const QString &column : table.columns)
            if (!found->second.contains(column, Qt::CaseInsensitive))
                return false;
    }
    return true;
}

} // namespace

const QStringList &BaseTables()
{
    static const QStringList names = [] {
        QStringList out;
        for (const BaseTable &table : baseTables())
            out << table.name;
        return out;
    }();
    return names;
}

DataFileProblem CheckDataFile(const QString &path, bool quickCheck)
{
    using namespace platform::db;
    DBEngine::FileCheck check;
    try {
        check = DBEngine::InspectFile(path, quickCheck, BaseTables());
    } catch (const DbError &e) {
        if (e.number() == jeterr::NotADatabase)
            return DataFileProblem::NotADatabase;
        if (e.number() == jeterr::DamagedFile)
            return DataFileProblem::Damaged;
        return DataFileProblem::None;  // not openable now: the opening tells why
    }
    return ProblemOf(check);
}

DataFileProblem ProblemOf(const platform::db::DBEngine::FileCheck &check)
{
    if (!check.determined)
        return DataFileProblem::None;
    for (const QString &table : BaseTables())
        if (!check.tables.contains(table, Qt::CaseInsensitive))
            return DataFileProblem::Foreign;
    if (!hasBaseColumns(check))
        return DataFileProblem::ForeignColumns;
    return check.sound ? DataFileProblem::None : DataFileProblem::Damaged;
}

} // namespace modData
