// Any text as the business register's answer to a company ID.
#include "organisations/modOrganizace.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    modOrganizace::RegisterRecord rec;
    modOrganizace::ReadRegisterAnswer(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)), rec);
    return 0;
}
