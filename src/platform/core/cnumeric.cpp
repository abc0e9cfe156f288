#include "cnumeric.h"

#include <stdlib.h>

namespace platform {

namespace {

locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

} // namespace

CNumericScope::CNumericScope()
{
    if (locale_t c = cLocale())
        previous_ = uselocale(c);
}

CNumericScope::~CNumericScope()
{
    if (previous_)
        uselocale(previous_);
}

double cStrtod(const char *text, char **end)
{
    return strtod_l(text, end, cLocale());
}

} // namespace platform
