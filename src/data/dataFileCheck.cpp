#include "data/dataFileCheck.h"

#include "platform/db/dao.h"

namespace modData {

const QStringList &BaseTables()
{
    static const QStringList tables{QStringLiteral("S_Param"), QStringLiteral("F_VyfA"), QStringLiteral("F_Organ")};
    return tables;
}

DataFileProblem CheckDataFile(const QString &path, bool quickCheck)
{
    using namespace platform::db;
    DBEngine::FileCheck check;
    try {
        check = DBEngine::InspectFile(path, quickCheck);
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
    return check.sound ? DataFileProblem::None : DataFileProblem::Damaged;
}

} // namespace modData
