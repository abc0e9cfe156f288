#include "stockLocks.h"

#include "rules/modMain_locks.h"
#include "common/modMain.h"
#include "platform/core/services.h"
#include "platform/db/dao.h"

namespace stocklocks {

bool RefusedWhileOthersWork(std::initializer_list<const char *> codes, const QString &title)
{
    static const std::pair<const char *, const char *> texts[] = {
        {"SP", "V příjmu na sklad pracuje jiný uživatel"},
        {"SV", "Ve výdeji ze skladu pracuje jiný uživatel"},
        {"SU", "V uzávěrce skladu pracuje jiný uživatel"},
        {"SI", "V inventuře skladu pracuje jiný uživatel"},
    };
    for (const char *code : codes) {
        if (!modMain::IsFunctionInUse(QString::fromLatin1(code)))
            continue;
        for (const auto &[c, text] : texts)
            if (qstrcmp(c, code) == 0)
                platform::messages().msgBox(modMain::TranslateText(QString::fromUtf8(text)), platform::vbInformation, title);
        return true;
    }
    return false;
}

} // namespace stocklocks
