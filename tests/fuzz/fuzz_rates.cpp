// Any text as the central bank's daily exchange-rate list.
#include "rules/modKurzy.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    modKurzy::DailyList list;
    QString error;
    if (!modKurzy::ParseDailyList(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)), list, error))
        return 0;
    // What is accepted can be stored: a positive rate of a positive whole amount.
    for (const modKurzy::RateLine &l : list.lines)
        if (!(l.kurz > 0) || !std::isfinite(l.kurz) || l.mnozstvi <= 0 || l.kurz / l.mnozstvi > 100000)
            __builtin_trap();
    return 0;
}
