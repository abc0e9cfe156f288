#include "common/runReported.h"

#include "platform/core/vberror.h"

namespace modMain {

bool RunReported(const QString &title, int style, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const platform::VbError &e) {
        platform::messages().msgBox(e.description(), style, title);
    }
    return false;
}

} // namespace modMain
