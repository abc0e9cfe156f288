#pragma once

// The logged-in user's denied functions and the archive view for one test or one case:
// rows of S_Prist for gUserLogin in the program's database, as the users window writes
// them, taken out again at the end (nothing denied, the current data), so no later
// test inherits them. Header only: the test programs that use it link the program.

#include "common/modMain.h"
#include "common/modMain_state.h"
#include "platform/db/dao.h"

#include <QStringList>

namespace testsupport {

class DeniedRights {
public:
    explicit DeniedRights(const QStringList &codes, bool archive = false)
    {
        for (const QString &code : codes)
            modMain::gDatabase->Execute(QStringLiteral("Insert into S_Prist (Login, KodFunkce) values (") +
                                            modMain::ToSqlLiteral(platform::Variant(modMain::gUserLogin)) +
                                            QLatin1Char(',') + modMain::ToSqlLiteral(platform::Variant(code)) +
                                            QLatin1Char(')'),
                                        platform::db::dbFailOnError);
        modMain::gArchiveMode = archive;
    }
    ~DeniedRights()
    {
        modMain::gDatabase->Execute(QStringLiteral("Delete * from S_Prist"), platform::db::dbFailOnError);
        modMain::gArchiveMode = false;
    }
    DeniedRights(const DeniedRights &) = delete;
    DeniedRights &operator=(const DeniedRights &) = delete;
};

} // namespace testsupport
