#include "rules/startupSteps.h"

namespace modMain {

LaterSteps &laterSteps()
{
    static LaterSteps steps;
    return steps;
}

} // namespace modMain
