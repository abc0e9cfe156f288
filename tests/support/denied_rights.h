#pragma once

// The logged-in user's denied functions and the archive view for one test or one case:
// set as a login denied these codes has them, and given back at the end (nothing
// denied, the current data), so no later test inherits them. Header only: the test
// programs that use it link the program.

#include "common/modMain_state.h"
#include "rules/userRights.h"

#include <QStringList>

namespace testsupport {

class DeniedRights {
public:
    explicit DeniedRights(const QStringList &codes, bool archive = false)
    {
        modMain::SetDeniedRights(codes);
        modMain::gArchiveMode = archive;
    }
    ~DeniedRights()
    {
        modMain::SetDeniedRights({});
        modMain::gArchiveMode = false;
    }
    DeniedRights(const DeniedRights &) = delete;
    DeniedRights &operator=(const DeniedRights &) = delete;
};

} // namespace testsupport
