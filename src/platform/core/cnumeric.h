#pragma once

// While a CNumericScope lives, the C library writes and reads numbers on this thread
// with a decimal point (printf's %f and %g, strtod), whatever locale the desktop set
// through setlocale(). File formats need that; the libraries that write them (the
// spreadsheet writer, for one) format their numbers with printf.

#include <locale.h>

namespace platform {

class CNumericScope {
public:
    CNumericScope();
    ~CNumericScope();
    CNumericScope(const CNumericScope &) = delete;
    CNumericScope &operator=(const CNumericScope &) = delete;

private:
    locale_t previous_ = nullptr;
};

// strtod under the C locale: a decimal point, never the desktop's comma.
double cStrtod(const char *text, char **end = nullptr);

} // namespace platform
